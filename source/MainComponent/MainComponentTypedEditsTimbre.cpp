#include "MainComponent/MainComponent.h"

#include "Const/TypedValues.h"

// Typed values of the Timbre page: every display edits the timbre that the
// program's part uses, as a step 59..69, and sends it converted for the
// instrument (Sysex::timbreChange knows each parameter's conversion).

namespace
{
enum class TimbreEntry
{
    step,        // stored, then sent through its conversion (pedal noise: two messages)
    tuneStretch, // stored, then sent with its curve
    none         // no typed value: the display shows its byte again
};

struct TimbreRow
{
    int parameter; // byte 16 + parameter of the timbre record
    TimbreEntry entry;
};

constexpr TimbreRow step (int p) { return { p, TimbreEntry::step }; }

// In the order of each panel's display array.
const TimbreRow rdRows[] = { step (7), step (1), step (4), step (3), step (5), step (2), step (8), step (6) };
const TimbreRow wrRows[] = { step (7), step (1), step (4), step (3), step (2), step (8), step (6) };
const TimbreRow egRows[] = { { 2, TimbreEntry::tuneStretch }, step (6), step (5), { 8, TimbreEntry::none }, step (3) };
const TimbreRow apRows[] = { { 2, TimbreEntry::tuneStretch }, step (6), step (5), { 8, TimbreEntry::none },
                             step (3), step (7) };
const TimbreRow clRows[] = { step (5), step (1), step (4), step (3), step (2) };

template <size_t N>
int indexIn (const CustomLabel (&labels)[N], const juce::Label& label)
{
    for (size_t i = 0; i < N; ++i)
        if (&labels[i] == &label)
            return (int) i;
    return -1;
}
} // namespace

void MainComponent::typeTimbreValue (juce::Label& label, const juce::String& text)
{
    struct Panel
    {
        int table;
        int firstTimbre, lastTimbre; // the part's timbres this panel shows
        int firstRecord;             // record of the table's timbre 0
        const TimbreRow* rows;
        int display;
    };

    std::optional<Panel> panel;

    if (int i = indexIn (timbreRdDisplays, label); i >= 0)
        panel = Panel { TIMBRE_TABLE_EP, 0, 4, 0, rdRows, i };
    else if (i = indexIn (timbreWrDisplays, label); i >= 0)
        panel = Panel { TIMBRE_TABLE_EP, 5, 6, 0, wrRows, i };
    else if (i = indexIn (timbreEgDisplays, label); i >= 0)
        panel = Panel { TIMBRE_TABLE_EP, 7, 7, 0, egRows, i };
    else if (i = indexIn (timbreAPianoDisplays, label); i >= 0)
        panel = Panel { TIMBRE_TABLE_AP, 0, 7, 8, apRows, i };
    else if (i = indexIn (timbreClaviDisplays, label); i >= 0)
        panel = Panel { TIMBRE_TABLE_CL, 0, 1, 16, clRows, i };

    if (! panel)
        return;

    const int timbre = panel->table == TIMBRE_TABLE_EP ? programParams.ep.timbre
                     : panel->table == TIMBRE_TABLE_AP ? programParams.ap.timbre
                                                       : programParams.cl.timbre;

    // A timbre byte that names no timbre of this panel edits nothing; the panel shows its refresh.
    if (timbre < panel->firstTimbre || timbre > panel->lastTimbre)
    {
        if (panel->table == TIMBRE_TABLE_EP)
            setTimbreEPianoPanel();
        else if (panel->table == TIMBRE_TABLE_AP)
            setTimbreAPianoPanel();
        else
            setTimbreClaviPanel();
        return;
    }

    auto& record = timbreParams[panel->firstRecord + timbre];
    const auto& row = panel->rows[panel->display];
    const int byte = TIMBRE_MODEL_BYTE + row.parameter;

    if (row.entry != TimbreEntry::none)
        setRecordByte (record, byte, *TypedValues::parse ({ TypedValues::Kind::timbreStep }, text));

    const auto stored = getRecordByte (record, byte);
    setTimbreParameter (&label, stored);

    switch (row.entry)
    {
        case TimbreEntry::step:
            Sysex::send (midiOutput.get(), Sysex::timbreChange (panel->table, timbre, row.parameter, stored));
            break;
        case TimbreEntry::tuneStretch:
            if (panel->table == TIMBRE_TABLE_EP)
                sendEGrandTuneStretching (timbre, false);
            else
                sendAPianoTuneStretching (timbre, false);
            break;
        case TimbreEntry::none:
            break;
    }
}
