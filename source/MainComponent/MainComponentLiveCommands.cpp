#include "MainComponent/MainComponent.h"

// Live page commands: MIXER, song-part, bank, program and live-set pads, mixer switches.
// Placeholder until these commands land; returns false for buttons it does not take.

bool MainComponent::liveButtonClicked (juce::Button*) { return false; }

void MainComponent::popupItemChosenCallback (int, MainComponent*) {}
