// The Program page refresh: the whole program into the controls of the
// Program page and into the program-dependent controls of the Live page, and
// the per-part operations that redraw one field of one part wherever it is
// shown. Every control is set without notification and nothing is sent; no
// record is written. Bytes are shown as stored: a byte without a list entry
// gives an empty text or a selector with nothing selected.
#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/ParamMaps.h"
#include "Const/TextLists.h"
#include "MainComponent/ProgramRefreshRows.h"

using namespace ProgramRows;

namespace
{
// The rows of each panel beyond the per-part fields, in refresh order; block bytes.
constexpr Row ePianoRows[] {
    { 15, epSwitch, 0, Form::toggle },        // Tremolo Switch
    { 16, epDisplay, 4, Form::scale10 },      // Trem Intensity
    { 17, epDisplay, 5, Form::tremoloSpeed }, // Trem Speed
    { 18, epDisplay, 6, Form::lfoWave },      // Trem Wave
    { 19, epSwitch, 1, Form::toggle },        // Trem Sync
    { 20, epSwitch, 2, Form::toggle },        // Trem Stereo
    { 21, epSwitch, 3, Form::toggle },        // Amp Switch
    { 22, epAmpModel, 0, Form::comboIndex },  // Amp Model
    { 23, epDisplay, 7, Form::scale10 },      // Amp Drive
    { 24, epDisplay, 8, Form::scale5 },       // Bass Gain
    { 25, epDisplay, 9, Form::scale5 },       // Treble Gain
};

constexpr Row aPianoRows[] {
    { 15, apDisplay, 4, Form::scale5 }, // Dynamic
    { 16, apDisplay, 5, Form::scale5 }, // Brilliance
};

constexpr Row claviRows[] {
    { 15, clRocker, 0, Form::toggle },   // BRILLIANT
    { 16, clRocker, 1, Form::toggle },   // TREBLE
    { 17, clRocker, 2, Form::toggle },   // MEDIUM
    { 18, clRocker, 3, Form::toggle },   // SOFT
    { 19, clRocker, 4, Form::toggle },   // C/D
    { 20, clRocker, 5, Form::toggle },   // A/B
    { 21, clMute, 0, Form::toggle },     // MUTE
    { 22, clDisplay, 4, Form::decimal }, // Mute Value
};

constexpr Row soundColRows[] {
    { 16, scDisplay, 4, Form::decimal }, // Knob 1
    { 17, scDisplay, 5, Form::decimal }, // Knob 2
    { 18, scDisplay, 6, Form::decimal }, // Knob 3
};

constexpr Row externalRows[] {
    { 3, extDisplay, 0, Form::channel },               // Channel
    { 5, extDisplay, 3, Form::offOrMinusOne },         // Bank LSB
    { 6, extDisplay, 2, Form::offOrMinusOne },         // Bank MSB
    { 15, extController, 0, Form::signedComboIndex },  // Ctrl1 CC
    { 17, extController, 1, Form::signedComboIndex },  // Ctrl2 CC
    { 19, extController, 2, Form::signedComboIndex },  // Ctrl3 CC
    { 16, extDisplay, 4, Form::decimal },              // Ctrl1 Value
    { 18, extDisplay, 5, Form::decimal },              // Ctrl2 Value
    { 20, extDisplay, 6, Form::decimal },              // Ctrl3 Value
};

constexpr Row synthHeadRows[] {
    { 15, synthAssign, 0, Form::comboIndex }, // Assign 1
    { 16, synthAssign, 1, Form::comboIndex }, // Assign 2
    { 17, synthAssign, 2, Form::comboIndex }, // Assign 3
    { 18, synthAssign, 3, Form::comboIndex }, // Assign 4
};

struct PanelRows
{
    const Row* rows;
    int count;
};

template <size_t N>
constexpr PanelRows rowsOf (const Row (&rows)[N]) noexcept
{
    return { rows, (int) N };
}

// By panel family: the rows above, the value displays and the enable switches.
constexpr PanelRows panelRows[6] { rowsOf (ePianoRows), rowsOf (aPianoRows), rowsOf (claviRows),
                                   rowsOf (soundColRows), rowsOf (externalRows), rowsOf (synthHeadRows) };
constexpr Family displayFamilies[6] { epDisplay, apDisplay, clDisplay, scDisplay, extDisplay, synthPartDisplay };
constexpr Family enableFamilies[6] { epEnable, apEnable, clEnable, scEnable, extEnable, synthEnable };

/** Display index of Reverb Send, Note Shift, Detune and Velocity Sens on a
    panel: 0-3 everywhere but EXTERNAL, whose Note Shift is display 1. */
int displayIndexOf (int family, int field) noexcept
{
    if (family == familyExternal)
        return field == fieldNoteShift ? 1 : -1;

    switch (field)
    {
        case fieldReverbSend: return 0;
        case fieldNoteShift:  return 1;
        case fieldDetune:     return 2;
        case fieldVelSens:    return 3;
        default:              return -1;
    }
}

constexpr int tremoloSyncBlockByte = 19;

/** The KEY RANGE bars in their order: parts E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth. */
constexpr int barOrder[NUM_PARTS] { PART_EP, PART_AP, PART_CL, PART_SC1, PART_SC2, PART_EXT1, PART_EXT2, PART_S8 };
} // namespace

//==============================================================================
// Where the parts are shown

bool MainComponent::isProgPartShown (int part) const noexcept
{
    switch (part)
    {
        case PART_SC1:  return currentSoundColLayer == 0;
        case PART_SC2:  return currentSoundColLayer == 1;
        case PART_EXT1: return currentExternalZone == 0;
        case PART_EXT2: return currentExternalZone == 1;
        default:        return isPart (part);
    }
}

juce::Component* MainComponent::progRowControl (int family, int index) noexcept
{
    auto pick = [index] (auto& controls) -> juce::Component*
    {
        return index >= 0 && index < (int) std::size (controls) ? &controls[index] : nullptr;
    };

    switch (family)
    {
        case epDisplay:        return pick (epDisplays);
        case epEnable:         return pick (epEnableButtons);
        case epSwitch:         return pick (epSwitchButtons);
        case epAmpModel:       return index == 0 ? &epAmpModelCombo : nullptr;
        case apDisplay:        return pick (apDisplays);
        case apEnable:         return pick (apEnableButtons);
        case clDisplay:        return pick (clDisplays);
        case clEnable:         return pick (clEnableButtons);
        case clRocker:         return pick (clRockerButtons);
        case clMute:           return index == 0 ? &clMuteButton : nullptr;
        case scDisplay:        return pick (scDisplays);
        case scEnable:         return pick (scEnableButtons);
        case extDisplay:       return pick (extDisplays);
        case extEnable:        return pick (extEnableButtons);
        case extController:    return pick (extControllerCombos);
        case synthPartDisplay: return pick (synthPartDisplays);
        case synthEnable:      return pick (synthEnableButtons);
        case synthAssign:      return pick (synthAssignCombos);
        case synthKnob:        return pick (synthKnobs);
        case synthCombo:       return pick (synthCombos);
        case synthButton:      return pick (synthButtons);
        default:               return nullptr;
    }
}

//==============================================================================
// Per-part operations

void MainComponent::setProgVolume (int part)
{
    if (! isPart (part))
        return;

    const auto& place = partPlaces[part];
    const int value = programParams.bytes()[fieldBytes[part][fieldVolume]];
    const auto text = DisplayForms::decimal (value);

    mixerVolumeSliders[place.strip].setValue (value, juce::dontSendNotification);
    mixerValueLabels[place.strip].setText (text, juce::dontSendNotification);

    if (isProgPartShown (part))
    {
        partVolumeSliders[place.family].setValue (value, juce::dontSendNotification);
        partVolumeDisplays[place.family].setText (text, juce::dontSendNotification);
    }
}

void MainComponent::setProgPartDisplay (int part, int field)
{
    if (! isPart (part) || field < 0 || field >= numFields || fieldBytes[part][field] < 0 || ! isProgPartShown (part))
        return;

    const int family = partPlaces[part].family;
    const auto form = field == fieldReverbSend ? Form::decimal : Form::centred;
    ProgramRows::show (progRowControl (displayFamilies[family], displayIndexOf (family, field)), form,
          programParams.bytes()[fieldBytes[part][field]]);
}

void MainComponent::setProgNoteShift (int part)  { setProgPartDisplay (part, fieldNoteShift); }
void MainComponent::setProgDetune (int part)     { setProgPartDisplay (part, fieldDetune); }
void MainComponent::setProgVelSens (int part)    { setProgPartDisplay (part, fieldVelSens); }
void MainComponent::setProgReverbSend (int part) { setProgPartDisplay (part, fieldReverbSend); }

void MainComponent::setProgPartEnable (int part, int enable)
{
    if (! isPart (part) || enable < 0 || enable >= numEnables || fieldBytes[part][enable] < 0
        || ! isProgPartShown (part))
        return;

    ProgramRows::show (progRowControl (enableFamilies[partPlaces[part].family], enable), Form::toggle,
          programParams.bytes()[fieldBytes[part][enable]]);
}

void MainComponent::setProgSustainPedal (int part) { setProgPartEnable (part, fieldSustain); }
void MainComponent::setProgPitchBend (int part)    { setProgPartEnable (part, fieldPitchBend); }
void MainComponent::setProgModWheel (int part)     { setProgPartEnable (part, fieldModWheel); }
void MainComponent::setProgFS1Pedal (int part)     { setProgPartEnable (part, fieldFS1); }
void MainComponent::setProgFS2Pedal (int part)     { setProgPartEnable (part, fieldFS2); }
void MainComponent::setProgFC1Pedal (int part)     { setProgPartEnable (part, fieldFC1); }
void MainComponent::setProgFC2Pedal (int part)     { setProgPartEnable (part, fieldFC2); }

void MainComponent::setProgOnOff (int part)
{
    if (! isPart (part))
        return;

    const auto& place = partPlaces[part];
    const bool on = DisplayForms::isOn (programParams.bytes()[fieldBytes[part][fieldOnOff]]);

    progTabLeds[place.strip].setToggleState (on, juce::dontSendNotification);
    mixerOnOffButtons[place.strip].setToggleState (on, juce::dontSendNotification);

    if (isProgPartShown (part))
        partOnOffButtons[place.family].setToggleState (on, juce::dontSendNotification);
}

void MainComponent::setProgOutput (int part)
{
    if (! isPart (part))
        return;

    const auto& place = partPlaces[part];
    const int value = programParams.bytes()[fieldBytes[part][fieldOutput]];

    // External zones choose a port by its position; the others an output, 1-based.
    const bool port = place.family == familyExternal;
    const int index = port ? value : DisplayForms::oneBasedIndex (value);

    if (isProgPartShown (part))
        partOutputCombos[place.family].setSelectedItemIndex (index, juce::dontSendNotification);

    mixerOutputLabels[place.strip].setText (DisplayForms::listText (port ? PROG_PORT_LIST_NAME : PROG_OUTPUT_LIST_NAME,
                                                                    index),
                                            juce::dontSendNotification);
}

void MainComponent::setProgTimbre (int part)
{
    if (! isPart (part) || fieldBytes[part][fieldTimbre] < 0)
        return;

    const auto& place = partPlaces[part];
    const auto* b = programParams.bytes();
    const int timbreByte = fieldBytes[part][fieldTimbre];
    auto& mixerLabel = mixerTimbreLabels[place.strip];

    switch (place.family)
    {
        case familyEPiano:
        case familyAPiano:
        case familyClavi:
        {
            const int timbre = b[timbreByte];
            auto& box = partTimbreCombos[place.family];
            box.setSelectedItemIndex (timbre, juce::dontSendNotification);
            mixerLabel.setText (box.getText(), juce::dontSendNotification);

            // The E.Piano panel sets its own selector and follows any byte: beyond the
            // list it shows the Rd panel and reads no record.
            if (place.family == familyEPiano)
            {
                setTimbreEPianoPanel();
                return;
            }

            timbreListCombos[place.family].setSelectedItemIndex (timbre, juce::dontSendNotification);

            // The other panels stay as they are for a timbre beyond the list.
            if (timbre < box.getNumItems())
            {
                if (place.family == familyAPiano)
                    setTimbreAPianoPanel();
                else
                    setTimbreClaviPanel();
            }
            return;
        }

        case familySoundCol:
        {
            // One item per family and sound: id = family x 128 + sound + 1.
            auto& box = partTimbreCombos[familySoundCol];
            const int id = b[timbreByte] * 128 + b[timbreByte + 1] + 1;
            const int index = box.indexOfItemId (id);

            if (isProgPartShown (part))
                box.setSelectedId (index >= 0 ? id : 0, juce::dontSendNotification);

            mixerLabel.setText (index >= 0 ? box.getItemText (index) : juce::String(), juce::dontSendNotification);
            return;
        }

        case familyExternal:
        {
            const int programChange = b[timbreByte];

            if (isProgPartShown (part))
                partTimbreCombos[familyExternal].setSelectedItemIndex (programChange, juce::dontSendNotification);

            mixerLabel.setText (DisplayForms::listText (PROG_PC_LIST_NAME, programChange), juce::dontSendNotification);
            return;
        }

        default:
            return;
    }
}

//==============================================================================
// One byte of one part

void MainComponent::setProgPartByte (int part, int programByte)
{
    if (! isPart (part))
        return;

    const auto& place = partPlaces[part];

    for (int field = 0; field < numFields; ++field)
    {
        if (fieldBytes[part][field] != programByte)
            continue;

        switch (field)
        {
            case fieldTimbre:     setProgTimbre (part); break;
            case fieldOnOff:      setProgOnOff (part); break;
            case fieldVolume:     setProgVolume (part); break;
            case fieldOutput:     setProgOutput (part); break;
            case fieldReverbSend:
            case fieldDetune:
            case fieldNoteShift:
            case fieldVelSens:    setProgPartDisplay (part, field); break;
            default:              setProgPartEnable (part, field); break;
        }
        return;
    }

    // The Timbre combo shows a layer's family and sound together.
    if (place.family == familySoundCol && programByte == fieldBytes[part][fieldTimbre] + 1)
    {
        setProgTimbre (part);
        return;
    }

    if (place.family == familySynth && programByte >= PROG_S8_PRESET_BYTE)
    {
        setProgSynthEngineByte (programByte);
        return;
    }

    if (! isProgPartShown (part))
        return;

    const int blockByte = programByte - place.block;
    const auto& rows = panelRows[place.family];

    for (int i = 0; i < rows.count; ++i)
    {
        const auto& row = rows.rows[i];

        if (row.byte != blockByte)
            continue;

        if (row.form == Form::tremoloSpeed)
            setProgEPTremoloSpeed();
        else
            ProgramRows::show (progRowControl (row.family, row.index), row.form, programParams.bytes()[programByte]);

        // Trem Speed changes form with the sync switch.
        if (place.family == familyEPiano && blockByte == tremoloSyncBlockByte)
            setProgEPTremoloSpeed();
        return;
    }
}

void MainComponent::setProgPartHead (int part)
{
    setProgTimbre (part);
    setProgVolume (part);
    setProgOnOff (part);
    setProgOutput (part);
    setProgReverbSend (part);
    setProgNoteShift (part);
    setProgDetune (part);
    setProgVelSens (part);

    for (int enable = 0; enable < numEnables; ++enable)
        setProgPartEnable (part, enable);
}

void MainComponent::setParameter (int code)
{
    // code = part x 256 + parameter; a parameter the part does not have gives no byte.
    if (code < 0)
        return;

    const int byte = partParamByte (code >> 8, code & 0xFF);

    if (byte >= 0)
        setProgPartByte (code >> 8, byte);
}

//==============================================================================
// COMMON and KEY RANGE

void MainComponent::setProgMasterTempo()
{
    // An external clock sets the tempo: the display and its buttons have nothing to offer then.
    const bool internal = programParams.common.masterClock == 0;

    masterTempoLabel.setEnabled (internal);
    masterTempoMinusButton.setEnabled (internal);
    masterTempoPlusButton.setEnabled (internal);
    masterTempoLabel.setText (internal ? DisplayForms::decimal (programParams.common.masterTempo) : juce::String ("----"),
                              juce::dontSendNotification);
}

void MainComponent::setProgSplitMode()
{
    const bool split = DisplayForms::isOn (programParams.common.splitMode);

    for (auto& button : splitButtons)
        button.setToggleState (split, juce::dontSendNotification);

    // With a bar selected, the edit panel follows the split.
    if (currentKeyRangePart != -1)
    {
        keyRangeZonePanel.setVisible (! split);
        keyRangeSplitPanel.setVisible (split);
        setProgKeyZoneDisplays();
    }

    for (int part : barOrder)
        setProgKeyRangeBar (part);
}

void MainComponent::setProgSplitPoint()
{
    const auto key = DisplayForms::listText (PIANO_KEY_NAME, programParams.common.splitPoint);
    for (auto& label : splitPointLabels)
        label.setText (key, juce::dontSendNotification);

    // With the split on, the bars and the chosen bar's displays follow the point.
    setProgSplitMode();
}

void MainComponent::setProgKeyZoneDisplays()
{
    const int part = currentKeyRangePart;
    if (! isPart (part))
        return;

    // The chosen bar's section and keys as the record holds them, whatever replaced it.
    const auto& zone = programParams.zone;
    splitSectionLabel.setText (zone.section[part] == 1 ? "Lower" : "Upper", juce::dontSendNotification);
    zoneLowLabel.setText (DisplayForms::listText (PIANO_KEY_NAME, zone.range[part].lowKey), juce::dontSendNotification);
    zoneHighLabel.setText (DisplayForms::listText (PIANO_KEY_NAME, zone.range[part].highKey), juce::dontSendNotification);
}

void MainComponent::setProgKeyRangeBar (int part)
{
    if (! isPart (part))
        return;

    const auto& common = programParams.common;
    const auto& zone = programParams.zone;
    int low = zone.range[part].lowKey, high = zone.range[part].highKey;

    if (DisplayForms::isOn (common.splitMode))
    {
        // Any section byte but 1 (Lower) plays above the split.
        const bool lower = zone.section[part] == 1;
        low = lower ? 0 : common.splitPoint + 1;
        high = lower ? common.splitPoint : 127;
    }

    keyRangeBars[partPlaces[part].strip].setKeyRange (low, high);
}

//==============================================================================
// E.PIANO

void MainComponent::setProgEPTremoloSpeed()
{
    const auto& ep = programParams.ep;
    epDisplays[5].setText (DisplayForms::isOn (ep.tremoloSync) ? DisplayForms::syncDivision (ep.tremoloSpeed)
                                                               : DisplayForms::scale10 (ep.tremoloSpeed),
                           juce::dontSendNotification);
}

//==============================================================================
// SOUND COLLECTION and EXTERNAL

void MainComponent::setProgSharedPanelParts (int first, int second)
{
    // Both layers or zones have their own switch, volume, output and timbre on the Live mixer.
    for (int part : { first, second })
        setProgOnOff (part);
    for (int part : { first, second })
        setProgVolume (part);
    for (int part : { first, second })
        setProgOutput (part);
    for (int part : { first, second })
        setProgTimbre (part);
}

void MainComponent::setProgSoundCol()
{
    setProgSharedPanelParts (PART_SC1, PART_SC2);

    // The rest of the panel belongs to the layer shown.
    const int part = currentSoundColLayer == 0 ? PART_SC1 : (currentSoundColLayer == 1 ? PART_SC2 : -1);

    if (part < 0)
        return;

    setProgReverbSend (part);
    setProgNoteShift (part);
    setProgDetune (part);
    setProgVelSens (part);

    for (int enable = 0; enable < numEnables; ++enable)
        setProgPartEnable (part, enable);

    for (const auto& row : soundColRows)
        setProgPartByte (part, partPlaces[part].block + row.byte);
}

void MainComponent::setProgExternal()
{
    setProgSharedPanelParts (PART_EXT1, PART_EXT2);

    const int part = currentExternalZone == 0 ? PART_EXT1 : (currentExternalZone == 1 ? PART_EXT2 : -1);

    if (part < 0)
        return;

    setProgNoteShift (part);

    for (int enable = 0; enable < numEnables; ++enable)
        setProgPartEnable (part, enable);

    for (const auto& row : externalRows)
        setProgPartByte (part, partPlaces[part].block + row.byte);
}

//==============================================================================
// REVERB

void MainComponent::setProgReverb()
{
    const auto& rev = programParams.rev;
    const bool on = DisplayForms::isOn (rev.onOff);

    reverbOnOffButton.setToggleState (on, juce::dontSendNotification);
    progTabLeds[10].setToggleState (on, juce::dontSendNotification);

    // One item per family and type: id = family x 8 + type + 1.
    const int id = rev.family * 8 + rev.type + 1;
    reverbTypeCombo.setSelectedId (reverbTypeCombo.indexOfItemId (id) >= 0 ? id : 0, juce::dontSendNotification);

    reverbDisplays[0].setText (DisplayForms::scale10 (rev.time), juce::dontSendNotification);
    reverbDisplays[1].setText (DisplayForms::scale10 (rev.highDamp), juce::dontSendNotification);
    setProgEffectsEQGain (&reverbDisplays[3], rev.eqLowGain);
    setProgEffectsEQGain (&reverbDisplays[4], rev.eqHighGain);
    reverbDisplays[2].setText (DisplayForms::scale10 (rev.dryWet), juce::dontSendNotification);
}

//==============================================================================
// Live page

void MainComponent::setProgLiveSetHighlight()
{
    if (currentLiveMode != LIVE_MODE_SET_1 && currentLiveMode != LIVE_MODE_SET_2)
        return;

    const auto& set = liveSets[currentLiveMode - LIVE_MODE_SET_1];

    // The program a live-set pad of this mode asked for: the lit pad keeps its light while it
    // holds that program (the pad pressed, of those that hold it). If the light moved meanwhile
    // (a program the instrument chose on its own, a later press), the answer lights its pad below.
    if (liveSetPadAnswered && selectedLiveSetPad >= 0 && selectedLiveSetPad < LIVE_SET_PADS
        && set.program[selectedLiveSetPad] == currentProgram)
        return;

    int match = -1;

    for (int i = 0; i < LIVE_SET_PADS && match < 0; ++i)
        if (set.program[i] == currentProgram)
            match = i;

    if (selectedLiveSetPad != -1)
    {
        if (selectedLiveSetPad >= 0 && selectedLiveSetPad < LIVE_SET_PADS)
            selectLiveProgramPad (&liveSetPads[selectedLiveSetPad], false);

        mixerButton.setEnabled (false);
        selectedLiveSetPad = -1;
    }

    if (match >= 0)
    {
        selectLiveProgramPad (&liveSetPads[match], true);
        mixerButton.setEnabled (true);
        selectedLiveSetPad = match;
    }
}

//==============================================================================
// The whole program

void MainComponent::setProgram (ProgramCame came)
{
    const auto& common = programParams.common;
    const auto* b = programParams.bytes();

    programListCombo.setSelectedItemIndex (currentProgram, juce::dontSendNotification);
    setProgSplitMode();

    const auto splitKey = DisplayForms::listText (PIANO_KEY_NAME, common.splitPoint);
    for (auto& label : splitPointLabels)
        label.setText (splitKey, juce::dontSendNotification);

    // FS1, FS2, FC1, FC2 and the modulation wheel, each with the label beside its switch.
    for (int i = 0; i < 5; ++i)
    {
        const int destination = b[PROG_COMMON_BYTE + 2 + i];
        commonCombos[i].setSelectedItemIndex (destination, juce::dontSendNotification);
        pedalDestLabels[i].setText (DisplayForms::listText (i < 2 ? PROG_FSDEST_LIST_NAME : PROG_FCDEST_LIST_NAME,
                                                            destination),
                                    juce::dontSendNotification);
    }
    commonCombos[5].setSelectedItemIndex (common.masterClock, juce::dontSendNotification);

    setProgMasterTempo();

    for (int part = 0; part < NUM_PARTS; ++part)
        setProgKeyRangeBar (part);

    for (int part : { PART_EP, PART_AP, PART_CL })
    {
        setProgPartHead (part);

        const auto& rows = panelRows[partPlaces[part].family];
        for (int i = 0; i < rows.count; ++i)
            setProgPartByte (part, partPlaces[part].block + rows.rows[i].byte);
    }

    // The layer, zone and slot that the instrument's own panel shows; any byte but 0 is the second.
    currentSoundColLayer = programParams.panel.soundColLayer != 0 ? 1 : 0;
    if (currentProgPanel == PROG_PANEL_SOUND_COL)
        progPartTabButtons[currentSoundColLayer].setToggleState (true, juce::dontSendNotification);
    setProgSoundCol();

    currentExternalZone = programParams.panel.externalZone != 0 ? 1 : 0;
    if (currentProgPanel == PROG_PANEL_EXTERNAL)
        progPartTabButtons[currentExternalZone].setToggleState (true, juce::dontSendNotification);
    setProgExternal();

    setProgSynth();

    currentEffectsSlot = programParams.panel.efxSlot != 0 ? 1 : 0;
    if (currentProgPanel == PROG_PANEL_EFFECTS)
        progPartTabButtons[currentEffectsSlot].setToggleState (true, juce::dontSendNotification);
    setProgEffectsType();

    setProgReverb();

    showBankOfProgramShown (currentProgram, came);
    setProgLiveSetHighlight();
}
