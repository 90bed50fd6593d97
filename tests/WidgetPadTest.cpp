/*
 * Renders a Pad into an image to check its border, text lines and disabled look, and feeds it
 * mouse events to check how a double click is reported. A double click sets a flag and posts one
 * more button click; the owner calls consumeDoubleClick in its click callback to learn which kind
 * it got. Reading clears the flag, so the posted messages must run before the extra click can be
 * seen.
 */
#include <gtest/gtest.h>

#include "NumKnob/Pad.h"
#include "WidgetTest.h"

namespace
{
// Reads the flag inside the callback, as an owner would, so each entry belongs to one click. The
// cast is valid only while the recorder is attached to Pad objects.
struct ClickRecorder : juce::Button::Listener
{
    void buttonClicked (juce::Button* b) override { flags.push_back (static_cast<Pad*> (b)->consumeDoubleClick()); }
    std::vector<bool> flags;
};
} // namespace

TEST (Pad, BorderIsThePadColourBrighterByATenth)
{
    struct Case
    {
        juce::uint32 fill;
        juce::uint32 border;
    };

    for (auto c : { Case { 0xFF323232, 0xFF444444 }, Case { 0xFF388AF9, 0xFF4A94F9 } })
    {
        // Brightening moves each channel towards 255: for 0x32 (50) it is 255 - 205 / 1.1 = 68.6,
        // cut to 68, which is 0x44.
        EXPECT_EQ (juce::Colour (c.fill).brighter (0.1f).getARGB(), c.border);

        Pad pad;
        pad.setSize (218, 84);
        pad.setColour (Pad::padColourId, juce::Colour (c.fill));
        const auto image = WidgetTest::render (pad);

        // The 2-pixel stroke is centred on the edge, so the outer row is all border.
        EXPECT_EQ (image.getPixelAt (109, 0).getARGB(), c.border);
        EXPECT_EQ (image.getPixelAt (0, 42).getARGB(), c.border);
        EXPECT_EQ (image.getPixelAt (109, 42).getARGB(), c.fill);
        // Rounded corners leave the very corner empty.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    }
}

TEST (Pad, DrawsItsLinesInTheirAreasAndLooksTheSameWhenDisabled)
{
    Pad pad;
    pad.setSize (218, 84);
    pad.setColour (Pad::padColourId, juce::Colour (0xFF323232));
    pad.setLineFont (1, juce::Font (34.0f, juce::Font::bold));
    pad.setLineColour (1, juce::Colours::white);
    pad.setLineArea (1, { 9, 8, 70, 34 });
    pad.setLineText (1, "A01");

    const auto plain = WidgetTest::render (pad);
    // Brightness above 0.9 picks out the white text alone, since the fill and its slightly
    // brighter border stay far below that.
    auto whiteInside = 0, whiteOutside = 0;
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            if (plain.getPixelAt (x, y).getBrightness() > 0.9f)
                (juce::Rectangle<int> (9, 8, 70, 34).contains (x, y) ? whiteInside : whiteOutside)++;

    EXPECT_GT (whiteInside, 20);
    EXPECT_EQ (whiteOutside, 0);

    pad.setEnabled (false);
    // Disabled and pressed are set together, so neither state may change a single pixel.
    pad.setState (juce::Button::buttonDown);
    const auto disabled = WidgetTest::render (pad);
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            ASSERT_EQ (disabled.getPixelAt (x, y), plain.getPixelAt (x, y));
}

TEST (Pad, TextWiderThanItsAreaEndsWithAnEllipsis)
{
    Pad pad;
    pad.setSize (218, 84);
    pad.setColour (Pad::padColourId, juce::Colours::black);
    pad.setLineColour (2, juce::Colours::white);
    pad.setLineFont (2, juce::Font (28.0f));
    pad.setLineArea (2, { 9, 48, 100, 28 });
    pad.setLineText (2, "WWWWWWWWWWWWWWWWWWWW");
    const auto image = WidgetTest::render (pad);

    // Tells whether column x has a bright pixel from y0 up to, but not including, y1. On a black
    // pad the border is still dark, so only text passes 0.5.
    auto ink = [&image] (int x, int y0, int y1)
    {
        for (int y = y0; y < y1; ++y)
            if (image.getPixelAt (x, y).getBrightness() > 0.5f)
                return true;
        return false;
    };

    // Ends as the rightmost column with text, or stays -1 when nothing was drawn, which the
    // assertion below catches.
    int last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (ink (x, 48, 76))
            last = x;

    ASSERT_GT (last, 9);
    EXPECT_LT (last, 9 + 100);
    // The text ends in dots: ink near the baseline only, where a cut W would reach the top.
    EXPECT_FALSE (ink (last - 1, 48, 62));
    EXPECT_TRUE (ink (last - 1, 62, 76));
}

TEST (Pad, DoubleClickReachesTheOwnerThreeTimesWithTheFlagOnTheThird)
{
    Pad pad;
    pad.setSize (218, 84);
    pad.setVisible (true);
    // With this setting the press itself clicks, so the two presses give two clicks and the
    // releases add none.
    pad.setTriggeredOnMouseDown (true);
    ClickRecorder recorder;
    pad.addListener (&recorder);

    const juce::Point<float> p (20, 20);
    // The press and release handlers are protected in juce::Button but public in juce::Component,
    // hence the call through the base class.
    auto& c = static_cast<juce::Component&> (pad);
    c.mouseDown (WidgetTest::mouseEvent (pad, p, 1));
    c.mouseUp (WidgetTest::mouseEvent (pad, p, 1));
    c.mouseDown (WidgetTest::mouseEvent (pad, p, 2));
    pad.mouseDoubleClick (WidgetTest::mouseEvent (pad, p, 2));
    c.mouseUp (WidgetTest::mouseEvent (pad, p, 2));

    // The added click is posted.
    EXPECT_EQ (recorder.flags, std::vector<bool> ({ false, false }));
    TestUtil::pumpUntil ([&] { return recorder.flags.size() == 3; });
    EXPECT_EQ (recorder.flags, std::vector<bool> ({ false, false, true }));
    // The recorder already took the flag during the third click, so nothing is left to read.
    EXPECT_FALSE (pad.consumeDoubleClick());
}

TEST (Pad, AnUnreadFlagIsReturnedByTheNextRead)
{
    Pad pad;
    pad.setSize (100, 50);
    pad.mouseDoubleClick (WidgetTest::mouseEvent (pad, { 5, 5 }, 2));
    // The posted click runs with no listener to take the flag, so it must survive until the first
    // read below, which then clears it.
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (pad.consumeDoubleClick());
    EXPECT_FALSE (pad.consumeDoubleClick());
}
