#include "CustomAlertWindow.h"

void AWLookAndFeel::setAlertFont (const juce::Font& font)
{
    alertFont = font;
}

void AWLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                          bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    juce::LookAndFeel_V3::drawButtonBackground (g, button, backgroundColour, shouldDrawButtonAsHighlighted,
                                                shouldDrawButtonAsDown);
}

juce::Font AWLookAndFeel::getTextButtonFont (juce::TextButton&, int)
{
    return alertFont.withHeight (juce::jlimit (0.1f, 10000.0f, alertFont.getHeight() * 0.8f));
}

void AWLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button,
                                    bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    juce::LookAndFeel_V3::drawButtonText (g, button, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}

void AWLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& window, const juce::Rectangle<int>& textArea,
                                  juce::TextLayout& textLayout)
{
    g.fillAll (window.findColour (juce::AlertWindow::backgroundColourId));

    // No room is kept for an icon: the message gets the whole text area.
    g.setColour (window.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, textArea.toFloat());

    g.setColour (window.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (0, 0, window.getWidth(), window.getHeight(), 1);
}

int AWLookAndFeel::getAlertWindowButtonHeight()
{
    return (int) (alertFont.getHeight() * 1.4f);
}

juce::Font AWLookAndFeel::getAlertWindowMessageFont()
{
    return alertFont;
}

juce::Font AWLookAndFeel::getAlertWindowFont()
{
    return alertFont;
}

//==============================================================================
CustomAlertWindow::CustomAlertWindow (const juce::String& title)
    : juce::AlertWindow (title, juce::String(), juce::MessageBoxIconType::NoIcon, nullptr),
      lookAndFeel (std::make_unique<AWLookAndFeel>())
{
    setLookAndFeel (lookAndFeel.get());
    setOpaque (false);
}

CustomAlertWindow::~CustomAlertWindow()
{
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void CustomAlertWindow::setMessage (const juce::String& message)
{
    // The framework breaks lines at white space only, balancing their lengths,
    // and sizes the box to its longest line; a no-break space keeps the words
    // around it together.
    juce::AlertWindow::setMessage (message);
}
