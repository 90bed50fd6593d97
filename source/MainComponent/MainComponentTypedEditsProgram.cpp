/*
 * Turns a value typed into one of the program page's sub-panel displays into a record byte, then
 * redraws the display and sends the byte to the instrument. Most handlers here share one path: a
 * rule parses the text, a successful parse writes programParams, and the byte read back from there
 * drives both the display and the message. Text that does not parse leaves the byte alone, so the
 * stored value is shown and sent again. The sequencer cells differ, taking the cell's own number
 * and writing to sequenceParams.
 */
#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/ParamMaps.h"
#include "Const/TypedValues.h"
#include "MainComponent/ControlIndex.h"

#include <optional>

// Typed values of the COMMON, KEY RANGE, part, SYNTH-8 and REVERB sub-panels.

namespace
{
using TypedValues::Kind;
using TypedValues::Rule;

/** How a part panel's display is rewritten from its stored byte. */
enum class PartForm
{
    // These six yield a text that typePartPanelValue puts in the label itself; the six below call
    // a setProg operation instead.
    decimal, scale10, scale5, lfoWave, channel, bank,
    volume, reverbSend, detune, noteShift, velSens, tremoloSpeed // the refresh operations
};

/** One typed display of a part panel. The wire parameter follows from the byte. */
struct PartRow
{
    int display;   // index in the panel's display array; -1 for the header's Volume display
    Rule rule;
    int blockByte; // byte of the part's block
    PartForm form;
    int syncByte;  // block byte of the tempo-sync switch the reading depends on; -1 none
};

constexpr Rule integer127 { Kind::integer, 0, 127 };
constexpr Rule detune { Kind::centred, 0, 50 };
constexpr Rule noteShift { Kind::centred, 0, 48 };
constexpr Rule velSens { Kind::centred, 0, 5 };
constexpr Rule scale10 { Kind::scale10 };
constexpr Rule scale5 { Kind::scale5 };

// Display indices follow the panels' display arrays (MainComponent.h).
const PartRow ePianoRows[] = {
    { -1, integer127, 2, PartForm::volume, -1 },
    { 0, integer127, 4, PartForm::decimal, -1 },       // Reverb Send
    { 1, noteShift, 6, PartForm::noteShift, -1 },
    { 2, detune, 5, PartForm::detune, -1 },
    { 3, velSens, 7, PartForm::velSens, -1 },
    { 4, scale10, 16, PartForm::scale10, -1 },         // Trem Intensity
    { 5, { Kind::syncSpeed }, 17, PartForm::tremoloSpeed, 19 },
    { 6, { Kind::name, 0, 127, TypedValues::Source::lfoWave }, 18, PartForm::lfoWave, -1 },
    { 7, scale10, 23, PartForm::scale10, -1 },         // Amp Drive
    { 8, scale5, 24, PartForm::scale5, -1 },           // Bass Gain
    { 9, scale5, 25, PartForm::scale5, -1 },           // Treble Gain
};

// Rows are found by display index, not by position. Display order is not byte order: display 1 is
// the note shift at byte 6, display 2 the detune at byte 5.
const PartRow aPianoRows[] = {
    { -1, integer127, 2, PartForm::volume, -1 },
    { 0, integer127, 4, PartForm::decimal, -1 },
    { 1, noteShift, 6, PartForm::noteShift, -1 },
    { 2, detune, 5, PartForm::detune, -1 },
    { 3, velSens, 7, PartForm::velSens, -1 },
    { 4, scale5, 15, PartForm::scale5, -1 },           // Dynamic
    { 5, scale5, 16, PartForm::scale5, -1 },           // Brilliance
};

const PartRow claviRows[] = {
    { -1, integer127, 2, PartForm::volume, -1 },
    { 0, integer127, 4, PartForm::decimal, -1 },
    { 1, noteShift, 6, PartForm::noteShift, -1 },
    { 2, detune, 5, PartForm::detune, -1 },
    { 3, velSens, 7, PartForm::velSens, -1 },
    { 4, { Kind::integer, 30, 127 }, 22, PartForm::decimal, -1 }, // Mute Value
};

// Common fields sit one byte later than on the piano panels (volume at 3, not 2), because the
// sound takes two bytes at the start of the block.
const PartRow soundColRows[] = {
    { -1, integer127, 3, PartForm::volume, -1 },
    { 0, integer127, 5, PartForm::reverbSend, -1 },
    { 1, noteShift, 7, PartForm::noteShift, -1 },
    { 2, detune, 6, PartForm::detune, -1 },
    { 3, velSens, 8, PartForm::velSens, -1 },
    { 4, integer127, 16, PartForm::decimal, -1 },      // Knob 1 .. 3
    { 5, integer127, 17, PartForm::decimal, -1 },
    { 6, integer127, 18, PartForm::decimal, -1 },
};

// The bank displays run against the byte order: MSB is display 2 at byte 6, LSB is display 3 at
// byte 5.
const PartRow externalRows[] = {
    { -1, integer127, 1, PartForm::volume, -1 },
    { 0, { Kind::channel }, 3, PartForm::channel, -1 },
    { 1, noteShift, 4, PartForm::noteShift, -1 },
    { 2, { Kind::bank }, 6, PartForm::bank, -1 },      // Bank MSB
    { 3, { Kind::bank }, 5, PartForm::bank, -1 },      // Bank LSB
    { 4, integer127, 16, PartForm::decimal, -1 },      // Ctrl1 .. Ctrl3 Value
    { 5, integer127, 18, PartForm::decimal, -1 },
    { 6, integer127, 20, PartForm::decimal, -1 },
};

/** REVERB: display index, reading, byte of the reverb block (also the wire parameter). */
struct ReverbRow
{
    int display;
    Rule rule;
    int blockByte;
};

// Dry/Wet is display 2 but byte 7, after the two EQ gains, so an index must not be used as a byte.
const ReverbRow reverbRows[] = {
    { 0, scale10, 3 },                     // Time
    { 1, scale10, 4 },                     // High Damping
    { 2, scale10, 7 },                     // Dry/Wet
    { 3, { Kind::decibel, 4, 124 }, 5 },   // EQ Low Gain
    { 4, { Kind::decibel, 4, 124 }, 6 },   // EQ High Gain
};

// Returns a pointer into the static table, or nullptr when no row has that index. A negative
// index, for a control outside the array, matches nothing.
template <typename Row, size_t N>
const Row* findRow (const Row (&rows)[N], int display)
{
    // The reference matters: the address returned must be that of the table's element, not of a
    // loop copy.
    for (auto& r : rows)
        if (r.display == display)
            return &r;
    return nullptr;
}
} // namespace

//==============================================================================
void MainComponent::typeSplitPoint (const juce::String& text)
{
    constexpr int splitPointByte = PROG_COMMON_BYTE + 1;

    if (auto key = TypedValues::parse ({ Kind::noteName }, text))
        setRecordByte (programParams, splitPointByte, *key);

    setProgSplitPoint();
    Sysex::send (midiOutput.get(), Sysex::commonParameter (1, getRecordByte (programParams, splitPointByte)));
}

// Edits one field of the zone selected in the key range bar. The field numbers 0 (section), 1 (low
// key) and 2 (high key) serve both keyZoneByte and Sysex::keyZone, so they must stay in step.
void MainComponent::typeKeyZoneValue (juce::Label& label, const juce::String& text)
{
    const int zone = currentKeyRangePart;

    // No bar selected: the zone displays edit nothing.
    if (! juce::isPositiveAndBelow (zone, NUM_PARTS))
        return;

    const int lowByte = keyZoneByte (zone, 1), highByte = keyZoneByte (zone, 2);
    const int sectionByte = keyZoneByte (zone, 0);

    if (&label == &zoneLowLabel || &label == &zoneHighLabel)
    {
        const bool low = (&label == &zoneLowLabel);
        const int byte = low ? lowByte : highByte;

        if (auto key = TypedValues::parse ({ Kind::noteName }, text))
        {
            // A zone never turns inside out: the typed key stops at the other end.
            const int other = getRecordByte (programParams, low ? highByte : lowByte);
            // With a zone of 40..60, typing key 72 as the low end stores 60, and typing 30 as the
            // high end stores 40. Equal ends are allowed and leave a zone of one key.
            setRecordByte (programParams, byte, low ? juce::jmin (*key, other) : juce::jmax (*key, other));
        }

        // Read back after the limit, so the label and the message carry the key that was kept, not
        // the one typed.
        const auto stored = getRecordByte (programParams, byte);
        label.setText (DisplayForms::listText (PIANO_KEY_NAME, stored), juce::dontSendNotification);
        setProgKeyRangeBar (zone);
        Sysex::send (midiOutput.get(), Sysex::keyZone (zone, low ? 1 : 2, stored));
    }
    else if (&label == &splitSectionLabel)
    {
        if (auto section = TypedValues::parse ({ Kind::sectionWord }, text))
            setRecordByte (programParams, sectionByte, *section);

        const auto stored = getRecordByte (programParams, sectionByte);
        // Only 1 reads as Lower; every other stored byte shows as Upper.
        label.setText (stored == 1 ? "Lower" : "Upper", juce::dontSendNotification);
        setProgSplitMode();
        Sysex::send (midiOutput.get(), Sysex::keyZone (zone, 0, stored));
    }
}

// Finds the edited byte in two steps: the current panel gives the part, its displays and its row
// table, then the label's address within those displays gives the index that picks the row.
void MainComponent::typePartPanelValue (juce::Label& label, const juce::String& text)
{
    // Holds what differs between the five panels, so that the parsing, redrawing and sending below
    // are written once.
    struct Panel
    {
        int part;
        int volumeDisplay;        // index in partVolumeDisplays
        CustomLabel* displays;
        int numDisplays;
        const PartRow* rows;
        int numRows;
    };

    // The shared panels edit the layer or zone shown; any value but 0 means the second.
    const int layer = currentSoundColLayer != 0 ? 1 : 0;
    const int zone = currentExternalZone != 0 ? 1 : 0;

    auto panelFor = [&] (int panel) -> Panel
    {
        switch (panel)
        {
            case PROG_PANEL_EPIANO:
                return { PART_EP, 0, epDisplays, (int) std::size (epDisplays), ePianoRows, (int) std::size (ePianoRows) };
            case PROG_PANEL_APIANO:
                return { PART_AP, 1, apDisplays, (int) std::size (apDisplays), aPianoRows, (int) std::size (aPianoRows) };
            case PROG_PANEL_CLAVI:
                return { PART_CL, 2, clDisplays, (int) std::size (clDisplays), claviRows, (int) std::size (claviRows) };
            case PROG_PANEL_SOUND_COL:
                // Both layers share the same displays and rows; the part alone decides whose block
                // is edited.
                return { layer == 0 ? PART_SC1 : PART_SC2, 3, scDisplays, (int) std::size (scDisplays),
                         soundColRows, (int) std::size (soundColRows) };
            case PROG_PANEL_EXTERNAL:
            // Panel numbers not listed above are treated as External too, so panelFor returns a
            // filled Panel for every value.
            default:
                return { zone == 0 ? PART_EXT1 : PART_EXT2, 4, extDisplays, (int) std::size (extDisplays),
                         externalRows, (int) std::size (externalRows) };
        }
    };

    const auto panel = panelFor (currentProgPanel);

    // -2 stands for "not found": it matches no row, whereas -1 would pick the volume row.
    int display = -2;
    if (&label == &partVolumeDisplays[panel.volumeDisplay])
        display = -1;
    else
        for (int i = 0; i < panel.numDisplays; ++i)
            if (&label == &panel.displays[i])
                display = i;

    const PartRow* row = nullptr;
    for (int i = 0; i < panel.numRows; ++i)
        if (panel.rows[i].display == display)
            row = &panel.rows[i];

    // Reached with no row when the label is not on the current panel or its display has no table
    // entry; nothing is then stored, redrawn or sent.
    if (row == nullptr)
        return;

    const int part = panel.part;
    const int block = partBlockByte (part);
    // Row bytes count from the start of the part's block: with a block at 68, a volume row of 2
    // gives program byte 70. This lets one table serve both layers or both zones.
    const int byte = block + row->blockByte;
    // The test for -1 comes first, since a row without a switch would otherwise read the byte just
    // before the block.
    const bool syncOn = row->syncByte >= 0 && getRecordByte (programParams, block + row->syncByte) > 0;

    if (auto v = TypedValues::parse (row->rule, text, syncOn))
        setRecordByte (programParams, byte, *v);

    const auto stored = getRecordByte (programParams, byte);

    // The forms with a refresh of their own redraw through it; the others show their text here.
    std::optional<juce::String> shown;
    // Channel and bank shift the number: a stored channel 0 shows 1, while a stored bank 0 shows
    // OFF and 1 shows 0.
    switch (row->form)
    {
        case PartForm::decimal:      shown = DisplayForms::decimal (stored); break;
        case PartForm::scale10:      shown = DisplayForms::scale10 (stored); break;
        case PartForm::scale5:       shown = DisplayForms::scale5 (stored); break;
        case PartForm::lfoWave:      shown = DisplayForms::listText (TAB_LFO_WAVE, stored); break;
        case PartForm::channel:      shown = DisplayForms::decimal (stored + 1); break;
        case PartForm::bank:         shown = stored == 0 ? juce::String ("OFF") : DisplayForms::decimal (stored - 1); break;
        case PartForm::volume:       setProgVolume (part); break;
        case PartForm::reverbSend:   setProgReverbSend (part); break;
        case PartForm::detune:       setProgDetune (part); break;
        case PartForm::noteShift:    setProgNoteShift (part); break;
        case PartForm::velSens:      setProgVelSens (part); break;
        case PartForm::tremoloSpeed: setProgEPTremoloSpeed(); break;
    }

    if (shown.has_value())
        label.setText (*shown, juce::dontSendNotification);

    // partParamForByte is given the program byte, not the row's offset within the block.
    Sysex::send (midiOutput.get(), Sysex::partParameter (part, partParamForByte (part, byte), stored));
}

// Takes no text: a sequencer cell already holds its number, and the other displays handled here
// just return to their stored value.
void MainComponent::typeSynthValue (juce::Label& label)
{
    const int cell = indexOfControl (seqCells, &label);

    if (cell >= 0)
    {
        // Cells are numbered row by row: with 16 steps, cell 18 would be row 1, step 2.
        const int row = cell / SEQ_STEPS, step = cell % SEQ_STEPS;
        const int value = (int) seqCells[cell].getValue();

        // The note row holds the instrument's step values, which skip 3.
        if (row == 0 && ! ARP_STEP_NOTE_TO_VALUE.contains (value))
            return;

        // The table lookup relies on the check above, which lets through only notes the table
        // contains. Other rows are limited instead, so 200 becomes 127.
        const int stored = row == 0 ? (int) ARP_STEP_NOTE_TO_VALUE[value] : juce::jlimit (0, 127, value);
        sequenceParams.step[row][step] = (juce::uint8) stored;

        Sysex::send (midiOutput.get(),
                     Sysex::seqParameter (row, sequenceParams.dest[row], step, sequenceParams.step[row][step]));
        return;
    }

    // The synth part's own displays take no typed value: they show their byte again at once.
    if (&label == &partVolumeDisplays[5])
    {
        // Nothing is sent for these displays, because the record has not changed.
        setProgVolume (PART_S8);
        return;
    }

    switch (indexOfControl (synthPartDisplays, &label))
    {
        case 0: setProgReverbSend (PART_S8); break;
        case 1: setProgNoteShift (PART_S8); break;
        case 2: setProgDetune (PART_S8); break;
        case 3: setProgVelSens (PART_S8); break;
        default: break;
    }
}

void MainComponent::typeReverbValue (juce::Label& label, const juce::String& text)
{
    const auto* row = findRow (reverbRows, indexOfControl (reverbDisplays, &label));
    if (row == nullptr)
        return;

    // The record needs the program byte, the message the offset alone: High Damping is
    // PROG_REV_BYTE + 4 here and parameter 4 when sent.
    const int byte = PROG_REV_BYTE + row->blockByte;

    if (auto v = TypedValues::parse (row->rule, text))
        setRecordByte (programParams, byte, *v);

    const auto stored = getRecordByte (programParams, byte);

    // The else branch fits because the table's remaining rows are all scale10; a row of another
    // kind would need a branch of its own.
    if (row->rule.kind == Kind::decibel)
        setProgEffectsEQGain (&label, (juce::uint8) stored);
    else
        label.setText (DisplayForms::scale10 (stored), juce::dontSendNotification);

    Sysex::send (midiOutput.get(), Sysex::reverbParameter (row->blockByte, stored));
}
