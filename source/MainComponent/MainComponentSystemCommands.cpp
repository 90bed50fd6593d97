#include "MainComponent/MainComponent.h"

// System page commands: stepping buttons and STORE SYSTEM.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::systemPageButtonClicked (juce::Button*) { return false; }
