#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look of the message boxes: one alert font sets the message, the buttons and their height;
    the box is drawn plainly (background, message, thin outline, no icon). */
class AWLookAndFeel : public juce::LookAndFeel_V3
{
public:
    AWLookAndFeel() = default;
    ~AWLookAndFeel() override = default;

    void setAlertFont (const juce::Font& font);
    const juce::Font& getAlertFont() const noexcept { return alertFont; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

private:
    juce::Font alertFont;
};

/** The window of every message box; owns and installs its AWLookAndFeel. */
class CustomAlertWindow : public juce::AlertWindow
{
public:
    explicit CustomAlertWindow (const juce::String& title);
    ~CustomAlertWindow() override;

    AWLookAndFeel& getAWLookAndFeel() noexcept { return *lookAndFeel; }

    /** Shows the message, its lines broken between words by the framework,
        and within a word only where it is wider than a line of the box may be
        (after a path separator where one fits): no line runs past the box. A
        no-break space keeps the words around it on one line (the system's
        words of a failure). The box is as wide as its longest line. */
    void setMessage (const juce::String& message);

private:
    std::unique_ptr<AWLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAlertWindow)
};
