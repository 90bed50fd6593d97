#include "MainComponent/MainComponent.h"

// SYNTH-8 sub-panel commands, synth preset and sequence files.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::synthButtonClicked (juce::Button*) { return false; }
