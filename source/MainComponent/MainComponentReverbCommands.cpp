#include "MainComponent/MainComponent.h"

// REVERB sub-panel commands.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::reverbButtonClicked (juce::Button*) { return false; }
