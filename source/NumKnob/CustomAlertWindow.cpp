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

namespace
{
enum class Breaks
{
    insideWideWords, // only where a word is wider than a line may be
    atSpacesToo      // and wherever the next word would pass the line's end
};

/** The longest start of the word that fits in the width (one character at
    least), ending after its last path separator where one fits after a name. */
int pieceThatFits (const juce::String& word, const juce::Font& font, float width)
{
    int fits = 1;

    for (int low = 2, high = word.length(); low <= high;)
    {
        const auto middle = (low + high) / 2;

        if (font.getStringWidthFloat (word.substring (0, middle)) <= width)
        {
            fits = middle;
            low = middle + 1;
        }
        else
        {
            high = middle - 1;
        }
    }

    const auto separator = word.substring (0, fits).lastIndexOfChar (juce::File::getSeparatorChar());

    // Not where the piece would hold nothing but the quote and separators.
    if (separator > 0 && word.substring (0, separator).removeCharacters ("\"'/\\").isNotEmpty())
        return separator + 1;

    return fits;
}

/** The text with line breaks put in, so that no line is wider than the width
    (as the framework measures words: runs of characters between white space). */
juce::String withLinesFitting (const juce::String& text, const juce::Font& font, float width, Breaks breaks)
{
    juce::String fitted;
    float x = 0; // where the next word would start on its line
    bool lineHasWord = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        if (*p == '\n' || *p == '\r')
        {
            fitted += *p;
            ++p;
            x = 0;
            lineHasWord = false;
            continue;
        }

        const bool white = juce::CharacterFunctions::isWhitespace (*p);
        auto end = p;

        while (! end.isEmpty() && *end != '\n' && *end != '\r' && juce::CharacterFunctions::isWhitespace (*end) == white)
            ++end;

        auto run = juce::String (p, end);
        p = end;

        if (white)
        {
            fitted << run;
            x += font.getStringWidthFloat (run);
            continue;
        }

        // A word after another starts a line of its own when it does not fit;
        // the framework does so too where it breaks at spaces.
        if (lineHasWord && (breaks == Breaks::insideWideWords || x + font.getStringWidthFloat (run) > width))
        {
            if (breaks == Breaks::atSpacesToo)
                fitted << "\n";

            x = 0;
        }

        while (run.length() > 1 && x + font.getStringWidthFloat (run) > width)
        {
            const auto piece = pieceThatFits (run, font, width - x);
            fitted << run.substring (0, piece) << "\n";
            run = run.substring (piece);
            x = 0;
        }

        fitted << run;
        x += font.getStringWidthFloat (run);
        lineHasWord = true;
    }

    return fitted;
}
} // namespace

void CustomAlertWindow::setMessage (const juce::String& message)
{
    // The framework breaks lines at white space only, balancing their lengths,
    // and sizes the box to its longest line, but to no more than 0.7 of the
    // screen's width, with the text 10 pixels inside each side; a line wider
    // than that runs past the box. One pixel is kept for its rounding.
    const auto font = getLookAndFeel().getAlertWindowMessageFont();
    const auto widest = (float) ((int) ((float) getParentWidth() * 0.7f) - 2 * 10 - 1);
    auto fitted = withLinesFitting (message, font, widest, Breaks::insideWideWords);

    // Its lines are no wider than its first try, which grows with the text.
    const auto longest = juce::jmax (font.getStringWidth (fitted), font.getStringWidth (getName()));
    const auto firstTry = 300 + 2 * (int) std::sqrt (font.getHeight() * (float) longest);

    if ((float) firstTry > widest)
        fitted = withLinesFitting (message, font, widest, Breaks::atSpacesToo);

    juce::AlertWindow::setMessage (fitted);
}
