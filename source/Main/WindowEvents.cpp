// The framework's X11 layer, which its own modules reach through this switch.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "Main/WindowEvents.h"

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

void WindowEvents::handleReadAhead()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    auto* x11 = juce::X11Symbols::getInstance();
    int queued = 0;

    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        // Only what is queued already: this reads nothing from the connection.
        queued = x11->xEventsQueued (display, QueuedAlready);
    }

    // The framework's own handler for the connection takes them, as if it had become readable.
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11->xConnectionNumber (display));
   #endif
}
