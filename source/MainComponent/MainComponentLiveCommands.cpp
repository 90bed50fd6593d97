#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "MainComponent/ControlIndex.h"

// Live page commands: MIXER, song-part, bank, program and live-set pads, the
// mixer switches and the program menu of a live-set pad. Every view change
// happens offline too; messages go only while the output is open.

namespace
{
bool isProgramNumber (int number) noexcept
{
    return number >= 0 && number < NUM_PROGRAMS;
}
} // namespace

//==============================================================================
bool MainComponent::liveButtonClicked (juce::Button* button)
{
    if (button == &mixerButton)
    {
        mixerButtonClicked();
        return true;
    }

    if (const int k = indexOfControl (songPartPads, button); k >= 0)
    {
        selectSongPart (k);
        return true;
    }

    if (const int k = indexOfControl (bankPads, button); k >= 0)
    {
        selectLiveProgModeBank (k);
        return true;
    }

    if (const int k = indexOfControl (programPads, button); k >= 0)
    {
        programPadClicked (k);
        return true;
    }

    if (const int k = indexOfControl (liveSetPads, button); k >= 0)
    {
        liveSetPadClicked (k);
        return true;
    }

    if (const int i = indexOfControl (mixerOnOffButtons, button); i >= 0)
    {
        mixerSwitchClicked (i, button->getToggleState());
        return true;
    }

    return false;
}

void MainComponent::mixerButtonClicked()
{
    const bool on = mixerButton.getToggleState();

    if (currentLiveMode == LIVE_MODE_SONG)
    {
        mixerPanel.setTopLeftPosition (450, 23);
        mixerBackground.setVisible (false);
    }
    else
    {
        mixerPanel.setTopLeftPosition (280 + mixerOffsetX, 67);
        mixerBackground.setVisible (on);
    }

    mixerPanel.setVisible (on);
}

void MainComponent::selectSongPart (int part)
{
    if (part < 0 || part >= NUM_SONG_PARTS)
        return;

    currentSongPart = part;
    const int program = songPartCombos[part].getSelectedItemIndex();

    songPartTabButtons[part].setToggleState (true, juce::dontSendNotification);

    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        selectLiveProgramPad (&songPartPads[k], k == part);

    // A song may name a program that the menu doesn't hold: there is nothing to send then.
    if (isProgramNumber (program))
        sendSongPad (part, program);
}

void MainComponent::programPadClicked (int pad)
{
    const int program = currentBank * PROGRAMS_PER_BANK + pad;
    showBankOfProgramShown (program, ProgramCame::chosen);

    if (selectedProgramPad >= 0 && selectedProgramPad < PROGRAMS_PER_BANK)
        selectLiveProgramPad (&programPads[selectedProgramPad], false);

    selectLiveProgramPad (&programPads[pad], true);
    selectedProgramPad = pad;

    // The combo listener ignores the program selector on the Live page.
    programListCombo.setSelectedItemIndex (program, juce::sendNotificationAsync);
    requestProgram();
}

void MainComponent::liveSetPadClicked (int pad)
{
    // The live sets belong to the two live-set modes only.
    if (currentLiveMode != LIVE_MODE_SET_1 && currentLiveMode != LIVE_MODE_SET_2)
        return;

    // The extra click of a double click: the two presses before it have already
    // highlighted the pad and requested its program.
    if (liveSetPads[pad].consumeDoubleClick())
    {
        showLiveSetMenu (pad);
        return;
    }

    lightLiveSetPad (pad);

    // An entry from a hand-edited settings file may name no program: nothing to ask for.
    const int program = liveSets[currentLiveMode - LIVE_MODE_SET_1].program[pad];

    if (isProgramNumber (program))
        requestLiveSetProgram (program);
}

void MainComponent::lightLiveSetPad (int pad)
{
    if (selectedLiveSetPad >= 0 && selectedLiveSetPad < LIVE_SET_PADS)
        selectLiveProgramPad (&liveSetPads[selectedLiveSetPad], false);

    selectLiveProgramPad (&liveSetPads[pad], true);
    selectedLiveSetPad = pad;

    if (! mixerButton.isEnabled())
        mixerButton.setEnabled (true);
}

void MainComponent::requestLiveSetProgram (int program)
{
    showBankOfProgramShown (program, ProgramCame::chosen);
    programListCombo.setSelectedItemIndex (program, juce::sendNotificationAsync);
    requestLiveSetPadProgram();
}

void MainComponent::mixerSwitchClicked (int index, bool on)
{
    // The switches follow the mixer strips, not the part numbers of the wire.
    const auto* strip = mixerStrip (index);
    if (strip == nullptr)
        return;

    const juce::uint8 value = on ? 1 : 0;

    programParams.bytes()[strip->onOffByte] = value;
    // The side-tab lamp, the panel's switch while it shows this part, and the mixer switch.
    setProgOnOff (strip->part);
    Sysex::send (midiOutput.get(), Sysex::partParameter (strip->part, strip->onOffParameter, value));
}

//==============================================================================
// The program menu of a live-set pad

juce::Rectangle<int> MainComponent::liveSetMenuArea (int pad) const
{
    if (pad < 0 || pad >= LIVE_SET_PADS)
        return {};

    return liveSetPads[pad].getBounds().translated (livePanel.getX(), livePanel.getY()).expanded (0, 2);
}

void MainComponent::showLiveSetMenu (int pad)
{
    if (currentLiveMode != LIVE_MODE_SET_1 && currentLiveMode != LIVE_MODE_SET_2)
        return;

    // The choice goes to the pad the menu opened from, whichever pad is lit when it closes.
    const int setAndPad = (currentLiveMode - LIVE_MODE_SET_1) * LIVE_SET_PADS + pad;

    // The program selector's own menu, drawn in the selector's look.
    auto* menu = programListCombo.getRootMenu();
    menu->setLookAndFeel (&programListCombo.getLookAndFeel());

    // Bound to the editor: the callback gets null if the editor has gone meanwhile.
    menu->showMenuAsync (juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea (localAreaToGlobal (liveSetMenuArea (pad))),
                         juce::ModalCallbackFunction::forComponent (popupItemChosenCallback, this, setAndPad));

    menu->setLookAndFeel (nullptr);
}

void MainComponent::popupItemChosenCallback (int result, MainComponent* editor, int setAndPad)
{
    // 0: the menu was dismissed.
    if (result == 0 || editor == nullptr)
        return;

    editor->liveSetProgramChosen (setAndPad / LIVE_SET_PADS, setAndPad % LIVE_SET_PADS, result - 1);
}

void MainComponent::liveSetProgramChosen (int set, int pad, int program)
{
    // The mode may have changed while the menu was open: its set is no longer shown.
    if (! juce::isPositiveAndBelow (set, 2) || currentLiveMode != LIVE_MODE_SET_1 + set
        || ! juce::isPositiveAndBelow (pad, LIVE_SET_PADS) || ! isProgramNumber (program))
        return;

    liveSets[set].program[pad] = program;
    setLiveProgramPad (&liveSetPads[pad], program / PROGRAMS_PER_BANK, program % PROGRAMS_PER_BANK);

    // The pad the menu opened from is lit, and asks for its new program.
    lightLiveSetPad (pad);
    requestLiveSetProgram (program);
}
