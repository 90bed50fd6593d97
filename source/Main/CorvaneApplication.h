#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Main/QuitSignals.h"

/** The application object: one main window whose content is the editor. */
class CorvaneApplication : public juce::JUCEApplication
{
public:
    CorvaneApplication() = default;
    ~CorvaneApplication() override;

    const juce::String getApplicationName() override { return "Corvane Editor"; }
    const juce::String getApplicationVersion() override { return "1.03"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String&) override {}
    void systemRequestedQuit() override;

    /** The editor's window: native title bar, minimise and close, fixed size. */
    class MainWindow : public juce::DocumentWindow
    {
    public:
        explicit MainWindow (const juce::String& name);
        ~MainWindow() override;

        void closeButtonPressed() override;

    private:
       #if JUCE_LINUX || JUCE_BSD
        // Once a frame, before the window draws what needs drawing: only X needs it.
        juce::VBlankAttachment windowEventsReadAhead;
       #endif

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainWindow)
    };

    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    std::unique_ptr<QuitSignals> quitSignals;
    std::unique_ptr<MainWindow> mainWindow;
};
