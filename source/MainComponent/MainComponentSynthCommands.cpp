#include "MainComponent/MainComponent.h"

#include "MainComponent/ControlIndex.h"

// SYNTH-8 sub-panel: the part head's pairs and switches and the engine
// switches go through the descriptor tables (MainComponentPartCommands.cpp);
// the three selector pairs only choose which set of engine controls is shown.

bool MainComponent::synthButtonClicked (juce::Button* button)
{
    if (const int i = indexOfControl (synthSelectButtons, button); i >= 0)
    {
        // A radio button switched off by its twin's click does nothing.
        if (button->getToggleState())
            selectSynthSet (i / 2, i % 2);
        return true;
    }

    return stepProgramPanel (PROG_PANEL_SYNTH, button);
}

void MainComponent::selectSynthSet (int pair, int value)
{
    if (pair < 0 || pair > 2 || value < 0 || value > 1)
        return;

    int* members[] { &synthOscSelect, &synthEnvSelect, &synthLfoSelect };
    juce::Component* overlays[] { &synthOsc2Panel, &synthModEnvPanel, &synthLfo2Panel };

    synthSelectButtons[pair * 2 + 1 - value].setToggleState (false, juce::dontSendNotification);
    *members[pair] = value;
    synthSelectButtons[pair * 2 + value].setToggleState (true, juce::dontSendNotification);
    overlays[pair]->setVisible (value == 1);
}
