#include "MainComponent/MainComponent.h"

// REVERB sub-panel: the on/off switch and the five pairs, from the descriptor
// table of the panel (MainComponentPartCommands.cpp).

bool MainComponent::reverbButtonClicked (juce::Button* button)
{
    return stepProgramPanel (PROG_PANEL_REVERB, button);
}
