// The yardstick of the start-up benchmark: an empty JUCE window of the
// editor's size and style, built from the same JUCE objects and settings.
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
class EmptyWindowApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Corvane Empty Window"; }
    const juce::String getApplicationVersion() override { return "1.03"; }

    void initialise (const juce::String&) override
    {
        window = std::make_unique<juce::DocumentWindow> (getApplicationName(), juce::Colours::black,
                                                         juce::DocumentWindow::minimiseButton
                                                             | juce::DocumentWindow::closeButton,
                                                         true);
        window->setUsingNativeTitleBar (true);
        auto content = std::make_unique<juce::Component>();
        content->setSize (1024, 715);
        window->setContentOwned (content.release(), true);
        window->centreWithSize (window->getWidth(), window->getHeight());
        window->setVisible (true);
    }

    void shutdown() override { window = nullptr; }
    void systemRequestedQuit() override { quit(); }

private:
    std::unique_ptr<juce::DocumentWindow> window;
};
} // namespace

START_JUCE_APPLICATION (EmptyWindowApplication)
