#include "MainComponent/MainComponent.h"

// Song page commands (part tabs, STORE SONG) and the List panel with STORE LIST.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::songPageButtonClicked (juce::Button*) { return false; }
