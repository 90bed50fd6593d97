#include "MainComponent/MainComponent.h"

// The one message-box operation, shown through messageBoxHost. The editor's
// destructor shuts the host down (and clears messageBox) before anything else.

int MainComponent::openMessageBox (juce::String, juce::String,
                                   const juce::String&, int,
                                   const juce::String&, int,
                                   const juce::String&, int,
                                   void (*) (int, void*))
{
    return 0;
}

void MainComponent::messageBoxCallback (int, void*) {}
