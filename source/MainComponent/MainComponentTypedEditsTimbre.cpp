#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "Const/TimbreRows.h"
#include "Const/TypedValues.h"
#include "MainComponent/ControlIndex.h"

// Typed values of the Timbre page: every display edits the timbre that the
// program's part uses, as a step 59..69, and sends it converted for the
// instrument (Sysex::timbreChange knows each parameter's conversion).

void MainComponent::typeTimbreValue (juce::Label& label, const juce::String& text)
{
    struct Panel
    {
        int table;
        int firstTimbre, lastTimbre; // the part's timbres this panel shows
        const TimbreRows::Row* rows;
        int display;
    };

    std::optional<Panel> panel;

    if (int i = indexOfControl (timbreRdDisplays, &label); i >= 0)
        panel = Panel { TIMBRE_TABLE_EP, 0, 4, TimbreRows::rd, i };
    else if (i = indexOfControl (timbreWrDisplays, &label); i >= 0)
        panel = Panel { TIMBRE_TABLE_EP, 5, 6, TimbreRows::wr, i };
    else if (i = indexOfControl (timbreEgDisplays, &label); i >= 0)
        panel = Panel { TIMBRE_TABLE_EP, 7, 7, TimbreRows::eg, i };
    else if (i = indexOfControl (timbreAPianoDisplays, &label); i >= 0)
        panel = Panel { TIMBRE_TABLE_AP, 0, 7, TimbreRows::ap, i };
    else if (i = indexOfControl (timbreClaviDisplays, &label); i >= 0)
        panel = Panel { TIMBRE_TABLE_CL, 0, 1, TimbreRows::cl, i };

    if (! panel)
        return;

    const int timbre = panel->table == TIMBRE_TABLE_EP ? programParams.ep.timbre
                     : panel->table == TIMBRE_TABLE_AP ? programParams.ap.timbre
                                                       : programParams.cl.timbre;

    const int index = timbreRecordIndex (panel->table, timbre);

    // A timbre byte that names no timbre of this panel edits nothing; the panel shows its refresh.
    if (index < 0 || timbre < panel->firstTimbre || timbre > panel->lastTimbre)
    {
        if (panel->table == TIMBRE_TABLE_EP)
            setTimbreEPianoPanel();
        else if (panel->table == TIMBRE_TABLE_AP)
            setTimbreAPianoPanel();
        else
            setTimbreClaviPanel();
        return;
    }

    auto& record = timbreToEdit (index);
    const auto& row = panel->rows[panel->display];
    const int byte = row.byte;
    const int parameter = byte - TIMBRE_MODEL_BYTE;

    if (row.typed)
        setRecordByte (record, byte, *TypedValues::parse ({ TypedValues::Kind::timbreStep }, text));

    const auto stored = getRecordByte (record, byte);
    setTimbreParameter (&label, stored);

    // A display without a typed value only shows its byte again.
    if (! row.typed)
        return;

    if (! row.tuneStretch)
        Sysex::send (midiOutput.get(), Sysex::timbreChange (panel->table, timbre, parameter, stored));
    else if (panel->table == TIMBRE_TABLE_EP)
        sendEGrandTuneStretching (timbre, false);
    else
        sendAPianoTuneStretching (timbre, false);
}
