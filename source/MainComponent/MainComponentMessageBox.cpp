#include "MainComponent/MainComponent.h"

// The one message-box operation, shown through messageBoxHost. The editor's
// destructor shuts the host down (and clears messageBox) before anything else.

int MainComponent::openMessageBox (juce::String title, juce::String message,
                                   const juce::String& button1Text, int button1Result,
                                   const juce::String& button2Text, int button2Result,
                                   const juce::String& button3Text, int button3Result,
                                   void (*callback) (int, void*))
{
    // messageBox mirrors the host's open box: set while a box is open, empty once it ends.
    messageBoxHost.onOpenBoxChanged = [this]
    {
        messageBox = messageBoxHost.getOpenWindow();

        // A connection failure held back while the user answered a box shows once it has ended
        // (and after whatever the answer does).
        if (! messageBoxHost.isOpen() && deferredFailureText.isNotEmpty())
            juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<MainComponent> (this)]
                                             {
                                                 if (safe != nullptr)
                                                     safe->showDeferredConnectionFailure();
                                             });
    };

    return messageBoxHost.open (title, message, button1Text, button1Result, button2Text, button2Result,
                                button3Text, button3Result, callback, this);
}
