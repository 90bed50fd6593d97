#include "MainComponent/MainComponent.h"

// The one message-box operation. Note for the implementation: the editor may
// be deleted while an asynchronous box is open (its destructor dismisses the
// box with result 0 and clears messageBox first), so the dismissal wrapper
// must reach the editor through a SafePointer and do nothing once it is gone.

int MainComponent::openMessageBox (juce::String, juce::String,
                                   const juce::String&, int,
                                   const juce::String&, int,
                                   const juce::String&, int,
                                   void (*) (int, void*))
{
    return 0;
}

void MainComponent::messageBoxCallback (int, void*) {}
