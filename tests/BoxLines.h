#pragma once

#include <gtest/gtest.h>

#include "NumKnob/MessageBoxPresenter.h"
#include "WidgetTest.h"

#include <cstring>

/** The lines of a message box as its own look lays them out and draws them,
    and the checks every box's lines must pass. */
namespace BoxLines
{
/** The box's own look, noting what it draws: its text area, the layout's
    width and each line of the laid-out text with its width. */
class NotingLookAndFeel final : public AWLookAndFeel
{
public:
    struct Line
    {
        juce::Range<int> characters; // in the title, two line breaks and the message, as the box lays them out
        float width;
    };

    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& window, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& layout) override
    {
        area = textArea;
        layoutWidth = layout.getWidth();
        lines.clear();

        for (const auto& line : layout)
            lines.push_back ({ line.stringRange, line.getLineBoundsX().getLength() });

        AWLookAndFeel::drawAlertBox (g, window, textArea, layout);
    }

    juce::Rectangle<int> area;
    float layoutWidth = 0;
    std::vector<Line> lines;
};

/** What a box drew for a message. */
struct Drawn
{
    /** Draws the window with a noting copy of its own look. */
    Drawn (CustomAlertWindow& window, const juce::String& shownMessage) : message (shownMessage)
    {
        noting.setAlertFont (window.getAWLookAndFeel().getAlertFont());
        window.setLookAndFeel (&noting);
        WidgetTest::render (window);
        window.setLookAndFeel (&window.getAWLookAndFeel());

        // The framework gives the text it lays out to the screen reader, after the title.
        const auto title = window.getName();
        laidOutMessage = window.getDescription().fromFirstOccurrenceOf (title + ". ", false, false);
        laidOut = title + "\n\n" + laidOutMessage;
        messageStart = title.length() + 2;

        for (const auto& line : noting.lines)
            lines.add (laidOut.substring (line.characters.getStart(), line.characters.getEnd()));
    }

    /** The line holding the laid-out text's character at this index. */
    int lineOf (int index) const
    {
        for (size_t i = 0; i < noting.lines.size(); ++i)
            if (noting.lines[i].characters.contains (index))
                return (int) i;

        return -1;
    }

    /** For each character of the message, where the box lays it out; empty
        when the box changed more than putting line breaks in before words or
        between two characters of one. */
    std::vector<int> placesOfTheMessage() const
    {
        std::vector<int> places;
        int at = 0;

        for (int i = 0; i < message.length(); ++i, ++at)
        {
            const auto c = message[i];

            // A break put between two characters of a word.
            if (laidOutMessage[at] == '\n' && c != '\n' && c != ' ')
                ++at;

            if (laidOutMessage[at] != c)
                return {};

            places.push_back (messageStart + at);
        }

        if (at != laidOutMessage.length())
            return {};

        return places;
    }

    juce::String report() const
    {
        return "\"" + message + "\" laid out as:\n" + lines.joinIntoString ("|\n");
    }

    juce::String message, laidOutMessage, laidOut;
    int messageStart = 0;
    NotingLookAndFeel noting;
    juce::StringArray lines;
};

/** A box of the editor showing the message with one button, as a failure
    is shown, and what it drew. */
struct LaidOutBox
{
    explicit LaidOutBox (const juce::String& message) : box (AlertWindowPresenter().createBox ("Corvane"))
    {
        box->setMessage (message);
        box->addButton ("OK", 1);
        drawn = std::make_unique<Drawn> (*box->getWindow(), message);
    }

    std::unique_ptr<MessageBoxView> box;
    std::unique_ptr<Drawn> drawn;
};

/** Whether two boxes broke their lines at the same places. */
inline ::testing::AssertionResult sameLineBreaks (const Drawn& a, const Drawn& b)
{
    auto same = a.noting.lines.size() == b.noting.lines.size();

    for (size_t i = 0; same && i < a.noting.lines.size(); ++i)
        same = a.noting.lines[i].characters == b.noting.lines[i].characters;

    if (same)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << a.report() << "\nand\n" << b.report();
}

/** The message with the spaces of each of the system's words that it holds
    (any error's text) as the plain spaces they are in the system's own text. */
inline juce::String withPlainSpaces (const juce::String& message)
{
    return message.replaceCharacter ((juce::juce_wchar) 0x00A0, ' ');
}

/** Every line of the box inside its text area, the whole message laid out
    with nothing changed but line breaks, and no line break inside the
    system's words (of any error) wherever the message holds them. */
inline void expectEveryLineInside (const Drawn& drawn)
{
    const auto& noted = drawn.noting;
    const auto report = drawn.report();
    ASSERT_FALSE (noted.lines.empty()) << report;

    EXPECT_EQ (noted.lines.back().characters.getEnd(), drawn.laidOut.length()) << report;
    EXPECT_LE (noted.layoutWidth, (float) noted.area.getWidth()) << report;

    for (size_t i = 0; i < noted.lines.size(); ++i)
        EXPECT_LE (noted.lines[i].width, (float) noted.area.getWidth()) << report << "\nline " << (int) i;

    const auto places = drawn.placesOfTheMessage();
    ASSERT_EQ ((int) places.size(), drawn.message.length()) << "more than line breaks changed: " << report;

    const auto plain = withPlainSpaces (drawn.message);

    for (int error = 1; error < 256; ++error)
    {
        if (const juce::String words (std::strerror (error)); ! words.startsWith ("Unknown error"))
        {
            for (int at = plain.indexOf (words); at >= 0; at = plain.indexOf (at + 1, words))
                EXPECT_EQ (drawn.lineOf (places[(size_t) at]), drawn.lineOf (places[(size_t) (at + words.length() - 1)]))
                    << report << "\n" << words;
        }
    }
}
} // namespace BoxLines
