#include "MainComponent/MainComponent.h"

// CONNECT: finding, opening and closing the instrument's ports.
// Placeholder until these commands land; returns false for buttons it does not take.

void MainComponent::connectButtonClicked() {}
