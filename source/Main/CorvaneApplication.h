#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class CorvaneApplication : public juce::JUCEApplication
{
public:
    CorvaneApplication() = default;

    const juce::String getApplicationName() override { return "Corvane Editor"; }
    const juce::String getApplicationVersion() override { return "1.03"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;
    void anotherInstanceStarted (const juce::String&) override {}

    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        void closeButtonPressed() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

private:
    std::unique_ptr<MainWindow> mainWindow;
};
