#include "MainComponent/MainComponent.h"

// Edit handling. Placeholders until the edit handlers land; whoever implements
// one of these in its own file removes it from here.

// Typed values
void MainComponent::labelTextChanged (juce::Label*) {}
