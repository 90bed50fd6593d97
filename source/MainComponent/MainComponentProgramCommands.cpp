#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "MainComponent/ControlIndex.h"

// Program page: the tab lamps, STORE PROGRAM, the program file's LOAD and SAVE,
// and the sub-panel switches and tabs that no stepping table holds: the module
// switches of E.PIANO to EXTERNAL, both split switches, the part tabs and the
// SYNTH-8 file buttons.

namespace
{
/** What a tab lamp switches: a part's on/off byte (its wire parameter is the
    byte's place in the part's block), an effect slot's or the reverb's. */
struct TabLamp
{
    enum Kind { partSwitch, effectSwitch, reverbSwitch } kind;
    int part;      // Part, or the effect slot
    int byte;      // program byte
    int parameter; // wire parameter
};

/** The first eight lamps are the mixer strips' part switches. */
constexpr TabLamp partLamp (int strip) noexcept
{
    const auto& s = MIXER_STRIPS[strip];
    return { TabLamp::partSwitch, s.part, s.onOffByte, s.onOffParameter };
}

constexpr TabLamp tabLamps[11] {
    partLamp (0), partLamp (1), partLamp (2), partLamp (3),
    partLamp (4), partLamp (5), partLamp (6), partLamp (7),
    { TabLamp::effectSwitch, 0, PROG_EFX1_BYTE, 0 },
    { TabLamp::effectSwitch, 1, PROG_EFX2_BYTE, 0 },
    { TabLamp::reverbSwitch, 0, PROG_REV_BYTE, 0 },
};

/** The lamp of a part, or -1. */
int lampOfPart (int part) noexcept
{
    for (int i = 0; i < NUM_MIXER_STRIPS; ++i)
        if (tabLamps[i].part == part)
            return i;

    return -1;
}
} // namespace

//==============================================================================
bool MainComponent::programFrameButtonClicked (juce::Button* button)
{
    if (const int led = indexOfControl (progTabLeds, button); led >= 0)
    {
        programTabLedClicked (led, button->getToggleState());
        return true;
    }

    if (button == &progStoreButton)
        showStoreProgram (true);
    else if (button == &storeProgramConfirmButton)
        confirmStoreProgram();
    else if (button == &storeProgramCancelButton)
        closeStoreProgram();
    else if (button == &progLoadButton)
        loadProgramFile();
    else if (button == &progSaveButton)
        saveProgramFile();
    else
        return false;

    return true;
}

void MainComponent::programTabLedClicked (int led, bool on)
{
    if (! juce::isPositiveAndBelow (led, (int) std::size (tabLamps)))
        return;

    const auto& lamp = tabLamps[led];
    const int value = on ? 1 : 0;
    programParams.bytes()[lamp.byte] = (juce::uint8) value;

    switch (lamp.kind)
    {
        case TabLamp::partSwitch:
            // The lamp, the mixer strip and the panel's switch while that part is shown.
            setProgOnOff (lamp.part);
            Sysex::send (midiOutput.get(), Sysex::partParameter (lamp.part, lamp.parameter, value));
            break;

        case TabLamp::effectSwitch:
            progTabLeds[led].setToggleState (on, juce::dontSendNotification);
            if (shownEffectsSlot() == lamp.part)
                efxOnOffButton.setToggleState (on, juce::dontSendNotification);
            Sysex::send (midiOutput.get(), Sysex::effectParameter (lamp.part, lamp.parameter, value));
            break;

        case TabLamp::reverbSwitch:
            progTabLeds[led].setToggleState (on, juce::dontSendNotification);
            reverbOnOffButton.setToggleState (on, juce::dontSendNotification);
            Sysex::send (midiOutput.get(), Sysex::reverbParameter (lamp.parameter, value));
            break;
    }
}

//==============================================================================
bool MainComponent::programPanelSwitchClicked (juce::Button* button)
{
    const bool on = button->getToggleState();

    // The module switches of E.PIANO, A.PIANO, CLAVI, SOUND COLLECTION and
    // EXTERNAL (0-4), each on its own sub-panel; SYNTH-8's is a stepping-table switch.
    if (const int family = indexOfControl (partOnOffButtons, button); family >= 0 && family <= 4)
    {
        if (currentProgPanel != PROG_PANEL_EPIANO + family)
            return false;

        const int parts[] { PART_EP, PART_AP, PART_CL,
                            currentSoundColLayer != 0 ? PART_SC2 : PART_SC1,
                            currentExternalZone != 0 ? PART_EXT2 : PART_EXT1 };
        programTabLedClicked (lampOfPart (parts[family]), on);
        return true;
    }

    if ((button == &splitButtons[0] && currentProgPanel == PROG_PANEL_COMMON)
        || (button == &splitButtons[1] && currentProgPanel == PROG_PANEL_KEY_RANGE))
    {
        programParams.common.splitMode = on ? 1 : 0;
        setProgSplitMode();
        Sysex::send (midiOutput.get(), Sysex::commonParameter (0, on ? 1 : 0));
        return true;
    }

    if (const int tab = indexOfControl (progPartTabButtons, button); tab >= 0)
    {
        if (currentProgPanel != PROG_PANEL_SOUND_COL && currentProgPanel != PROG_PANEL_EXTERNAL
            && currentProgPanel != PROG_PANEL_EFFECTS)
            return false;

        // The tab going off in the radio group does nothing.
        if (on)
            programPartTabClicked (tab);

        return true;
    }

    if (currentProgPanel != PROG_PANEL_SYNTH)
        return false;

    if (button == &synthPresetSaveButton)
        saveSynthPresetFile();
    else if (button == &synthPresetLoadButton)
        loadSynthPresetFile();
    else if (button == &seqSaveButton)
        saveSequenceFile();
    else if (button == &seqLoadButton)
        loadSequenceFile();
    else
        return false;

    return true;
}

void MainComponent::programPartTabClicked (int value)
{
    const auto v = (juce::uint8) (value != 0 ? 1 : 0);

    switch (currentProgPanel)
    {
        case PROG_PANEL_SOUND_COL:
            currentSoundColLayer = v;
            programParams.panel.soundColLayer = v;
            setProgSoundCol();
            Sysex::send (midiOutput.get(), Sysex::panelSelect (1, v));
            break;

        case PROG_PANEL_EXTERNAL:
            currentExternalZone = v;
            programParams.panel.externalZone = v;
            setProgExternal();
            Sysex::send (midiOutput.get(), Sysex::panelSelect (2, v));
            break;

        case PROG_PANEL_EFFECTS:
            currentEffectsSlot = v;
            programParams.panel.efxSlot = v;
            setProgEffectsType();
            Sysex::send (midiOutput.get(), Sysex::panelSelect (0, v));
            break;

        default:
            break;
    }
}

//==============================================================================
// STORE PROGRAM. STORE opens the dialog only while connected (showStoreProgram).

void MainComponent::confirmStoreProgram()
{
    // The program the dialog opened with, under the dialog's name, into the dialog's place.
    // CONFIRM takes no focus: a name still being typed is read from its editor.
    auto record = storeProgramRecord;
    setProgramName (record, storeProgramNameLabel.getText (true));
    const int location = storeProgramLocationCombo.getSelectedItemIndex();

    // The editor follows the store only when the instrument was sent the program to store.
    if (juce::isPositiveAndBelow (location, NUM_PROGRAMS) && sendProgramAndStore (record, location))
    {
        // The instrument's edit buffer now holds the stored program; so does the editor's.
        const bool edited = std::memcmp (programParams.bytes(), record.bytes(), PROGRAM_PARAMS_SIZE) != 0;
        programParams = record;
        if (edited)
            setProgram();

        // The place stored into is the program chosen, then asked for.
        showBankOfProgramShown (location, ProgramCame::chosen);
        programStored (location);
    }

    closeStoreProgram();
}

void MainComponent::closeStoreProgram()
{
    storeProgramDialog.setVisible (false);
    storeProgramDialog.exitModalState (0);
    progStoreButton.setToggleState (false, juce::dontSendNotification);
}

bool MainComponent::sendProgramAndStore (const PROGRAM_PARAMS& record, int location)
{
    // The instrument must never store an edit buffer that the editor did not send.
    return Sysex::send (midiOutput.get(), Sysex::programDump (record))
           && Sysex::send (midiOutput.get(), Sysex::programStore (location));
}

void MainComponent::programStored (int location)
{
    takeProgramName (location);
    requestProgramAfterStore();
}

void MainComponent::takeProgramName (int location)
{
    programNames.set (location, getProgramName (programParams));
    showProgramName (location);
    programListCombo.setSelectedItemIndex (location, juce::dontSendNotification);
    setSong();
}
