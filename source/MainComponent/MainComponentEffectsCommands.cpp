#include "MainComponent/MainComponent.h"

// EFFECTS sub-panel commands.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::effectsButtonClicked (juce::Button*) { return false; }
