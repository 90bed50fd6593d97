/*
 * Matches a clicked button to a table row by comparing pointers, then turns that row into a byte
 * offset, a redraw and a message. stepProgramPanel searches the pairs, then the switches, and
 * passes the row number on; the stepping and switching methods look the row up again and check it.
 * The lookups at the end turn a row's element number into a control of the given panel, or null
 * where nothing fits. The byte is written to programParams before the redraw, because most setProg
 * functions read it back from there.
 */
#include "MainComponent/MainComponent.h"

#include "Const/ProgramSteps.h"

// The minus/plus pairs and the switches of the Program sub-panels, driven by
// the descriptor tables of Const/ProgramSteps.h: a click stores one byte of
// the program, redraws it and sends one message when the output is open. The
// COMMON to EXTERNAL sub-panels come here from partPanelButtonClicked; the
// SYNTH-8 and REVERB handlers use the same path for their pairs and switches.

namespace
{
using namespace ProgramSteps;

// Has to agree with the reverb entry's place in tabLamps and with the index setProgReverb uses.
constexpr int reverbLampIndex = 10; // progTabLeds: ..., FX1, FX2, Reverb

// Takes the array by reference so that its size is deduced; an element outside it gives null
// instead of a stray pointer.
template <typename Control, size_t N>
Control* elementOf (Control (&controls)[N], int element) noexcept
{
    return element >= 0 && element < (int) N ? &controls[element] : nullptr;
}

// Null for a panel without a table and for a row outside it. The result points into the table
// itself, not to a copy.
const Pair* pairRow (int progPanel, int row) noexcept
{
    auto* table = ProgramSteps::panel (progPanel);
    return table != nullptr && row >= 0 && row < (int) table->pairs.size() ? &table->pairs[(size_t) row] : nullptr;
}

const Switch* switchRow (int progPanel, int row) noexcept
{
    auto* table = ProgramSteps::panel (progPanel);
    return table != nullptr && row >= 0 && row < (int) table->switches.size() ? &table->switches[(size_t) row]
                                                                               : nullptr;
}
} // namespace

//==============================================================================
bool MainComponent::partPanelButtonClicked (juce::Button* button)
{
    // The range test relies on the panel constants from COMMON to EXTERNAL being consecutive.
    if (currentProgPanel < PROG_PANEL_COMMON || currentProgPanel > PROG_PANEL_EXTERNAL)
        return false;

    return stepProgramPanel (currentProgPanel, button);
}

// Returns true as soon as a row owns the button, even if the step then changes nothing, for
// example at the end of a range.
bool MainComponent::stepProgramPanel (int progPanel, juce::Button* button)
{
    auto* table = ProgramSteps::panel (progPanel);
    if (table == nullptr || button == nullptr)
        return false;

    for (int row = 0; row < (int) table->pairs.size(); ++row)
    {
        for (bool up : { false, true })
        {
            // stepButton gives null for a row without a control. As button was checked for null
            // above, such a row can never match.
            if (button == stepButton (progPanel, row, up))
            {
                stepProgramPair (progPanel, row, up);
                return true;
            }
        }
    }

    for (int row = 0; row < (int) table->switches.size(); ++row)
    {
        if (button == switchButton (progPanel, row))
        {
            // The button has already toggled when the click arrives, so its state is the new value
            // and is not inverted here.
            setProgramSwitch (progPanel, row, button->getToggleState());
            return true;
        }
    }

    return false;
}

void MainComponent::stepProgramPair (int progPanel, int pairIndex, bool up)
{
    auto* table = ProgramSteps::panel (progPanel);
    auto* row = pairRow (progPanel, pairIndex);
    if (row == nullptr)
        return;

    // The KEY RANGE edit panels belong to the selected bar: without one, no button there acts.
    if (progPanel == PROG_PANEL_KEY_RANGE && (currentKeyRangePart < 0 || currentKeyRangePart >= NUM_PARTS))
        return;

    // 0 or 1: which of the two layers or zones is on screen. It selects both the part addressed in
    // the message and the copy of the byte to change.
    const int twin = shownTwin (progPanel);
    const int part = table->parts[twin];
    auto* bytes = programParams.bytes();
    int zone = -1;
    int byte = row->byte;

    switch (row->wire)
    {
        case Wire::part:
            // The row holds the first layer's byte; the second layer's copy lies a fixed distance
            // further on.
            byte += twin * secondLayerOffset;
            break;

        case Wire::keyZone:
            zone = currentKeyRangePart;
            if (zone < 0 || zone >= NUM_PARTS)
                return;
            // Each part has its own zone entry: with a stride of 2, the bar of part 3 adds 6 to
            // the row's byte.
            byte += zone * row->zoneStride;
            break;

        case Wire::common:
        case Wire::reverb:
            break;
    }

    if (byte < 0 || byte >= PROGRAM_PARAMS_SIZE)
        return;

    const int value = bytes[byte];
    // A negative syncByte means the row has no sync switch. Otherwise a nonzero sync byte makes
    // the value step as a note division.
    const bool divide = row->syncByte >= 0 && bytes[row->syncByte] != 0;
    // A zone's low key is stored directly before its high key, so each finds the other one byte
    // away. Other steps pass -1.
    const int otherKey = row->step == Step::lowKey ? bytes[byte + 1] : row->step == Step::highKey ? bytes[byte - 1] : -1;

    // An empty result ends the step here: the byte, the display and the instrument all stay as
    // they were.
    const auto stored = next (row->step, value, up, row->lo, row->hi, divide, otherKey);
    if (! stored.has_value())
        return;

    const int v = *stored;
    bytes[byte] = (juce::uint8) v;

    // May be null; showValue then skips the text, and the message is still sent.
    auto* display = stepDisplay (progPanel, pairIndex);
    auto showValue = [display, row, v]
    {
        if (display != nullptr)
            display->setText (text (row->redraw, v), juce::dontSendNotification);
    };

    switch (row->redraw)
    {
        case Redraw::reverbSend:   setProgReverbSend (part); break;
        case Redraw::detune:       setProgDetune (part); break;
        case Redraw::noteShift:    setProgNoteShift (part); break;
        case Redraw::velSens:      setProgVelSens (part); break;
        case Redraw::tremoloSpeed: setProgEPTremoloSpeed(); break;
        case Redraw::masterTempo:  setProgMasterTempo(); break;

        // Writes both split point labels and redraws the bars, so showValue is not needed.
        case Redraw::splitPoint: setProgSplitPoint(); break;

        // The bar is redrawn from the stored zone keys, but with the split on it follows the split
        // point instead.
        case Redraw::lowKey:
        case Redraw::highKey:
            showValue();
            setProgKeyRangeBar (zone);
            break;

        // The section decides which side of the split the bar covers: with split point 60, section
        // 1 (Lower) gives keys 0 to 60, any other section 61 to 127.
        case Redraw::splitPart:
            showValue();
            setProgSplitMode();
            break;

        default:
            showValue();
            break;
    }

    Sysex::Message message;
    switch (row->wire)
    {
        // Both layers use the same parameter number; the part number tells them apart, whereas in
        // the record the byte offset does.
        case Wire::part:    message = Sysex::partParameter (part, row->param, v); break;
        case Wire::common:  message = Sysex::commonParameter (row->param, v); break;
        case Wire::keyZone: message = Sysex::keyZone (zone, row->param, v); break;
        case Wire::reverb:  message = Sysex::reverbParameter (row->param, v); break;
    }

    Sysex::send (midiOutput.get(), message);
}

// Sets an absolute state rather than flipping the old one, and sends the message even if the byte
// already had that value.
void MainComponent::setProgramSwitch (int progPanel, int switchIndex, bool on)
{
    auto* table = ProgramSteps::panel (progPanel);
    auto* row = switchRow (progPanel, switchIndex);
    if (row == nullptr)
        return;

    const int twin = shownTwin (progPanel);
    const int part = table->parts[twin];
    const int byte = row->byte + (row->wire == Wire::part ? twin * secondLayerOffset : 0);
    if (byte < 0 || byte >= PROGRAM_PARAMS_SIZE)
        return;

    const int v = on ? 1 : 0;
    programParams.bytes()[byte] = (juce::uint8) v;

    // Brings the button into line when the call did not come from its own click. Without
    // notification, so that it does not trigger another click.
    if (auto* button = switchButton (progPanel, switchIndex))
        button->setToggleState (on, juce::dontSendNotification);

    switch (row->redraw)
    {
        // The sync switch changes how the speed is written, as a division or as a scaled number,
        // so the speed text is redrawn although its byte is unchanged.
        case Redraw::tremoloSpeed: setProgEPTremoloSpeed(); break;
        // Also updates the tab lamp and the mixer strip, which show the same on/off byte.
        case Redraw::onOff:        setProgOnOff (part); break;
        case Redraw::reverbLamp:   progTabLeds[reverbLampIndex].setToggleState (on, juce::dontSendNotification); break;
        default:                   break;
    }

    // Switch rows are taken to be either reverb or part rows; the other wires have no branch here.
    Sysex::send (midiOutput.get(), row->wire == Wire::reverb ? Sysex::reverbParameter (row->param, v)
                                                              : Sysex::partParameter (part, row->param, v));
}

//==============================================================================
// Which controls a descriptor drives

int MainComponent::shownTwin (int progPanel) const noexcept
{
    switch (progPanel)
    {
        // Any nonzero layer counts as the second, which keeps the result usable as an index into
        // the table's two parts.
        case PROG_PANEL_SOUND_COL: return currentSoundColLayer != 0 ? 1 : 0;
        case PROG_PANEL_EXTERNAL:  return currentExternalZone != 0 ? 1 : 0;
        default:                   return 0;
    }
}

juce::Label* MainComponent::stepDisplay (int progPanel, int pairIndex) noexcept
{
    auto* row = pairRow (progPanel, pairIndex);
    if (row == nullptr)
        return nullptr;

    // The control's place in its array, which need not equal the row's place in the table.
    const int e = row->element;
    switch (progPanel)
    {
        case PROG_PANEL_COMMON:
        {
            // These controls are separate members, so a local array gives them element numbers.
            // The order must match the minus and plus arrays in stepButton, or a button would
            // change one value and show another.
            juce::Label* common[] { &splitPointLabels[0], &masterTempoLabel };
            return e >= 0 && e < 2 ? common[e] : nullptr;
        }
        case PROG_PANEL_KEY_RANGE:
        {
            juce::Label* keyRange[] { &splitPointLabels[1], &zoneLowLabel, &zoneHighLabel, &splitSectionLabel };
            return e >= 0 && e < 4 ? keyRange[e] : nullptr;
        }
        case PROG_PANEL_EPIANO:    return elementOf (epDisplays, e);
        case PROG_PANEL_APIANO:    return elementOf (apDisplays, e);
        case PROG_PANEL_CLAVI:     return elementOf (clDisplays, e);
        case PROG_PANEL_SOUND_COL: return elementOf (scDisplays, e);
        // Laid out differently from the other part panels: channel is 0, note shift 1, bank MSB 2,
        // bank LSB 3 and the controller values 4 to 6.
        case PROG_PANEL_EXTERNAL:  return elementOf (extDisplays, e);
        case PROG_PANEL_SYNTH:     return elementOf (synthPartDisplays, e);
        // Same order as setProgReverb writes: time, high damp, dry/wet, low EQ gain, high EQ gain.
        case PROG_PANEL_REVERB:    return elementOf (reverbDisplays, e);
        default:                   return nullptr;
    }
}

juce::Button* MainComponent::stepButton (int progPanel, int pairIndex, bool plus) noexcept
{
    auto* row = pairRow (progPanel, pairIndex);
    if (row == nullptr)
        return nullptr;

    const int e = row->element;
    switch (progPanel)
    {
        case PROG_PANEL_COMMON:
        {
            juce::Button* minus[] { &splitPointMinusButton, &masterTempoMinusButton };
            juce::Button* plusButtons[] { &splitPointPlusButton, &masterTempoPlusButton };
            return e >= 0 && e < 2 ? (plus ? plusButtons[e] : minus[e]) : nullptr;
        }
        case PROG_PANEL_KEY_RANGE:
        {
            // Element order as in stepDisplay: split point, zone low, zone high, section.
            juce::Button* minus[] { &keyRangeSplitPointMinusButton, &zoneLowMinusButton, &zoneHighMinusButton,
                                    &splitSectionMinusButton };
            juce::Button* plusButtons[] { &keyRangeSplitPointPlusButton, &zoneLowPlusButton, &zoneHighPlusButton,
                                          &splitSectionPlusButton };
            return e >= 0 && e < 4 ? (plus ? plusButtons[e] : minus[e]) : nullptr;
        }
        case PROG_PANEL_EPIANO:    return plus ? elementOf (epPlusButtons, e) : elementOf (epMinusButtons, e);
        case PROG_PANEL_APIANO:    return plus ? elementOf (apPlusButtons, e) : elementOf (apMinusButtons, e);
        case PROG_PANEL_CLAVI:     return plus ? elementOf (clPlusButtons, e) : elementOf (clMinusButtons, e);
        case PROG_PANEL_SOUND_COL: return plus ? elementOf (scPlusButtons, e) : elementOf (scMinusButtons, e);
        case PROG_PANEL_EXTERNAL:  return plus ? elementOf (extPlusButtons, e) : elementOf (extMinusButtons, e);
        case PROG_PANEL_SYNTH:
            return plus ? elementOf (synthPartPlusButtons, e) : elementOf (synthPartMinusButtons, e);
        case PROG_PANEL_REVERB:    return plus ? elementOf (reverbPlusButtons, e) : elementOf (reverbMinusButtons, e);
        default:                   return nullptr;
    }
}

juce::Button* MainComponent::switchButton (int progPanel, int switchIndex) noexcept
{
    auto* row = switchRow (progPanel, switchIndex);
    if (row == nullptr)
        return nullptr;

    const int e = row->element;
    // A panel can have several groups of switches, so the member picks the group and the element
    // the button in it. The panel tests stop a row from reaching another panel's controls.
    switch (row->member)
    {
        case Member::enable:
            switch (progPanel)
            {
                case PROG_PANEL_EPIANO:    return elementOf (epEnableButtons, e);
                case PROG_PANEL_APIANO:    return elementOf (apEnableButtons, e);
                case PROG_PANEL_CLAVI:     return elementOf (clEnableButtons, e);
                case PROG_PANEL_SOUND_COL: return elementOf (scEnableButtons, e);
                case PROG_PANEL_EXTERNAL:  return elementOf (extEnableButtons, e);
                case PROG_PANEL_SYNTH:     return elementOf (synthEnableButtons, e);
                default:                   return nullptr;
            }

        case Member::partSwitch:  return progPanel == PROG_PANEL_EPIANO ? elementOf (epSwitchButtons, e) : nullptr;
        case Member::rocker:      return progPanel == PROG_PANEL_CLAVI ? elementOf (clRockerButtons, e) : nullptr;
        case Member::mute:        return progPanel == PROG_PANEL_CLAVI && e == 0 ? &clMuteButton : nullptr;
        case Member::engine:      return progPanel == PROG_PANEL_SYNTH ? elementOf (synthButtons, e) : nullptr;
        // One array serves all part panels, indexed by panel family, so the element alone decides
        // and the panel is not checked.
        case Member::module:      return elementOf (partOnOffButtons, e);
        // There is a single button, so the element is ignored.
        case Member::reverbOnOff: return progPanel == PROG_PANEL_REVERB ? &reverbOnOffButton : nullptr;
    }

    return nullptr;
}
