/*
 * Builds the editor's single window at start-up and takes it down at the end. The close button and
 * the quit signals both arrive at systemRequestedQuit, which only asks the message loop to stop.
 * The window is deleted later, in shutdown, before the signal handlers are put back.
 */
#include "Main/CorvaneApplication.h"

#include "Const/Resources.h"
#include "Main/WindowEvents.h"
#include "MainComponent/MainComponent.h"

CorvaneApplication::~CorvaneApplication()
{
    mainWindow = nullptr;
}

void CorvaneApplication::initialise (const juce::String&)
{
    // Has to precede the making of QuitSignals below, whose constructor leaves alone a signal it
    // finds ignored.
    QuitSignals::keepIgnoredSignalsIgnored();
    Resources::startLoadingFaces();
    Resources::installDefaultLookAndFeel();

    auto window = std::make_unique<MainWindow> (getApplicationName());
    window->setUsingNativeTitleBar (true);
    // The window takes ownership of the released component and, through the true, its size, which
    // the next line reads back to centre it.
    window->setContentOwned (std::make_unique<MainComponent>().release(), true);
    window->centreWithSize (window->getWidth(), window->getHeight());
    window->setName (getApplicationName() + " v" + getApplicationVersion());
    window->setVisible (true);
    mainWindow = std::move (window);

    // From the moment the session can change anything.
    quitSignals = std::make_unique<QuitSignals> ([this] { systemRequestedQuit(); });
}

void CorvaneApplication::shutdown()
{
    // Deleting the window deletes the editor, which writes the settings.
    mainWindow = nullptr;
    // Only then do the signals end the process outright again.
    quitSignals = nullptr;
    Resources::releaseDefaultLookAndFeel();
}

void CorvaneApplication::systemRequestedQuit()
{
    quit();
}

//==============================================================================
namespace
{
juce::Colour windowBackground()
{
    // findColour asserts on a colour the look and feel has not set, so that is checked first and
    // black stands in.
    auto& lf = juce::Desktop::getInstance().getDefaultLookAndFeel();
    return lf.isColourSpecified (juce::ResizableWindow::backgroundColourId)
               ? lf.findColour (juce::ResizableWindow::backgroundColourId)
               : juce::Colours::black;
}
} // namespace

CorvaneApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (name, windowBackground(), DocumentWindow::minimiseButton | DocumentWindow::closeButton, true)
     #if JUCE_LINUX || JUCE_BSD
      , windowEventsReadAhead (this, [] { WindowEvents::handleReadAhead(); })
     #endif
{
}

CorvaneApplication::MainWindow::~MainWindow() = default;

void CorvaneApplication::MainWindow::closeButtonPressed()
{
    // Goes through the application instead of deleting the window, which is still running this
    // callback.
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
