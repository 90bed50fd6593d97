#include "MainComponent/MainComponent.h"

// Program page: tab lamps, STORE PROGRAM, program file LOAD and SAVE, and the
// switches, part tabs and stepping buttons of the COMMON to EXTERNAL sub-panels.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::programFrameButtonClicked (juce::Button*) { return false; }
