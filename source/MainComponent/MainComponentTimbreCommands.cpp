#include "MainComponent/MainComponent.h"

// Timbre page commands: stepping buttons and STORE TIMBRE.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::timbrePageButtonClicked (juce::Button*) { return false; }
