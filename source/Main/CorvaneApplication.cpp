#include "Main/CorvaneApplication.h"

void CorvaneApplication::initialise (const juce::String&)
{
    mainWindow = std::make_unique<MainWindow> (getApplicationName() + " v" + getApplicationVersion());
}

void CorvaneApplication::shutdown()
{
    mainWindow = nullptr;
}

void CorvaneApplication::systemRequestedQuit()
{
    quit();
}

CorvaneApplication::MainWindow::MainWindow (const juce::String& name)
    : DocumentWindow (name,
                      juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                      DocumentWindow::minimiseButton | DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    auto content = std::make_unique<juce::Component>();
    content->setSize (1024, 715);
    setContentOwned (content.release(), true);
    setResizable (false, false);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

void CorvaneApplication::MainWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}
