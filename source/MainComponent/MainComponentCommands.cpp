#include "MainComponent/MainComponent.h"

#include "MainComponent/ControlIndex.h"

#include <algorithm>
#include <iterator>

//==============================================================================
void MainComponent::buttonClicked (juce::Button* button)
{
    // Header step. The header buttons belong to no page, so a match ends the call.
    if (button == &programButton || button == &songButton || button == &liveButton
        || button == &timbreButton || button == &systemButton)
    {
        pageTabClicked (*button);
        return;
    }

    if (button == &connectButton)
    {
        connectButtonClicked();
        return;
    }

    // Page step: only the controls of the page shown are acted on.
    switch (currentPage)
    {
        case PAGE_LIVE:
            if (! liveModeTabClicked (button))
                liveButtonClicked (button);
            break;

        case PAGE_SONG:
            songPageButtonClicked (button);
            break;

        case PAGE_PROGRAM:
            if (programSideTabClicked (button) || programFrameButtonClicked (button)
                || programPanelSwitchClicked (button))
                break;

            switch (currentProgPanel)
            {
                case PROG_PANEL_COMMON:
                case PROG_PANEL_KEY_RANGE:
                case PROG_PANEL_EPIANO:
                case PROG_PANEL_APIANO:
                case PROG_PANEL_CLAVI:
                case PROG_PANEL_SOUND_COL:
                case PROG_PANEL_EXTERNAL:
                    partPanelButtonClicked (button);
                    break;

                case PROG_PANEL_SYNTH:   synthButtonClicked (button); break;
                case PROG_PANEL_EFFECTS: effectsButtonClicked (button); break;
                case PROG_PANEL_REVERB:  reverbButtonClicked (button); break;
                default: break;
            }
            break;

        case PAGE_TIMBRE:
            if (! timbreTabClicked (button))
                timbrePageButtonClicked (button);
            break;

        case PAGE_SYSTEM:
            systemPageButtonClicked (button);
            break;

        default:
            break;
    }
}

//==============================================================================
// Page tabs. A click on an unlit tab runs the lit tab's handler first with its
// state off (its page is hidden), then the clicked one's with its state on.

void MainComponent::pageTabClicked (juce::Button& tab)
{
    // In page order, PAGE_LIVE .. PAGE_SYSTEM.
    const juce::Button* const tabs[] { &liveButton, &songButton, &programButton, &timbreButton, &systemButton };
    const auto found = std::find (std::begin (tabs), std::end (tabs), &tab);
    if (found == std::end (tabs))
        return;

    const int page = (int) std::distance (std::begin (tabs), found);

    const bool on = tab.getToggleState();

    // The instrument's mode lights a tab without showing its page, so the page shown
    // may not be the lit tab's: it is hidden here too.
    if (on && page != currentPage)
        showPage (currentPage, false);

    showPage (page, on);

    if (on)
        currentPage = page;
}

void MainComponent::showPage (int page, bool show)
{
    switch (page)
    {
        case PAGE_LIVE:
            showLivePanel (show);
            break;

        case PAGE_SONG:
            // The song list selector and box come back from the Live page.
            songListCombo.setTopLeftPosition (195, 24);
            songListBox.setBounds (195, 78, 323, 506);
            songPanel.addAndMakeVisible (songListCombo);
            songPanel.addAndMakeVisible (songListBox);
            songPanel.setVisible (show);
            listPanel.setVisible (false);
            break;

        case PAGE_PROGRAM:
            showProgramPanel (show);
            break;

        case PAGE_TIMBRE:
            showTimbrePanel (show);
            break;

        case PAGE_SYSTEM:
            systemPanel.setVisible (show);
            if (show)
                setSystem();
            break;

        default:
            break;
    }
}

//==============================================================================
bool MainComponent::programSideTabClicked (juce::Button* button)
{
    const int tab = indexOfControl (progTabButtons, button);

    if (tab < 0)
        return false;

    const bool on = button->getToggleState();

    if (on)
        currentProgPanel = tab;

    showProgSubPanel (tab, on);
    return true;
}

bool MainComponent::liveModeTabClicked (juce::Button* button)
{
    const int tab = indexOfControl (liveModeTabs, button);

    if (tab < 0)
        return false;

    const bool on = button->getToggleState();

    if (on)
        currentLiveMode = tab;

    showLivePanel (on);
    return true;
}

bool MainComponent::timbreTabClicked (juce::Button* button)
{
    const int tab = indexOfControl (timbreTabButtons, button);

    if (tab < 0)
        return false;

    const bool on = button->getToggleState();
    timbreEmptyPanel.setVisible (false);

    switch (tab)
    {
        case 0:
            showTimbreEPianoPanel (on);
            break;

        case 1:
            timbreListCombos[1].setVisible (on);
            timbreAPianoPanel.setVisible (on);
            break;

        case 2:
            timbreListCombos[2].setVisible (on);
            timbreClaviPanel.setVisible (on);
            break;

        case 3:
            timbreListCombos[3].setVisible (on);
            timbreSoundColPanel.setVisible (on);
            break;

        default:
            break;
    }

    if (on)
        currentTimbrePanel = tab + 1;

    return true;
}
