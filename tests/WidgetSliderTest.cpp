/*
 * Renders VSlider and OSlider into images and measures where the bar and the thumb land. The thumb
 * image sets the travel: half its length along the slider is the radius, and the thumb centre
 * stays that far from both ends. The vertical bar runs from the thumb centre down to the bottom of
 * its area, while the horizontal one grows from the left edge of its area by the distance the
 * thumb has moved.
 */
#include <gtest/gtest.h>

#include "NumKnob/OSlider.h"
#include "NumKnob/VSlider.h"
#include "WidgetTest.h"

namespace
{
const juce::Colour barColour (0xFF388AF9);

// The match is exact, so a pixel blended with another colour does not count as bar.
bool isBar (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y) == barColour;
}

/** First and last row of the bar in one column, or {-1, -1}. */
std::pair<int, int> barRows (const juce::Image& image, int x)
{
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (isBar (image, x, y))
        {
            if (first < 0)
                first = y;
            last = y;
        }
    return { first, last };
}

// The same scan along one row. Gaps between the first and last match go unnoticed, and {-1, -1}
// means no bar.
std::pair<int, int> barColumns (const juce::Image& image, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x)
        if (isBar (image, x, y))
        {
            if (first < 0)
                first = x;
            last = x;
        }
    return { first, last };
}

void setUpFader (VSlider& fader, const juce::Image& thumb)
{
    fader.setThumbImage (thumb);
    // The bar area covers x 12 to 23 and y 9 to 236, so column 18 runs through its middle.
    fader.setTrackFill ({ 12, 9, 12, 228 }, 2);
    fader.setColour (juce::Slider::trackColourId, barColour);
    fader.setRange (0, 127, 1);
    fader.setBounds (0, 0, 36, 250);
}
} // namespace

TEST (VSlider, BarRunsFromTheThumbCentreToTheBarBottom)
{
    VSlider fader;
    // A see-through thumb of the mixer's size, so the bar under it shows.
    setUpFader (fader, juce::Image (juce::Image::ARGB, 36, 30, true));
    EXPECT_EQ (fader.getLookAndFeel().getSliderThumbRadius (fader), 15);
    EXPECT_EQ (fader.getTextBoxPosition(), juce::Slider::NoTextBox);

    fader.setValue (127, juce::dontSendNotification);
    EXPECT_EQ (barRows (WidgetTest::render (fader), 18), std::make_pair (15, 236)); // 222 pixels from y 15

    fader.setValue (0, juce::dontSendNotification);
    auto rows = barRows (WidgetTest::render (fader), 18);
    EXPECT_EQ (rows.second - rows.first + 1, 2);
    // At 0 the thumb centre is at 250 - 15 = 235 and the area ends after row 236, which leaves two
    // rows.
    EXPECT_EQ (rows.first, 235);
}

TEST (VSlider, ThumbIsDrawnAtTheSliderPositionLessItsRadius)
{
    VSlider fader;
    setUpFader (fader, WidgetTest::solidImage (36, 30, juce::Colours::red));
    fader.setValue (127, juce::dontSendNotification);
    const auto image = WidgetTest::render (fader);
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_EQ (image.getPixelAt (35, 29), juce::Colours::red);
    // The bar starts at the thumb centre, y 15, but the opaque thumb is painted over it down to
    // row 29.
    EXPECT_EQ (barRows (image, 18).first, 30); // the bar continues below the thumb
}

TEST (VSlider, WithoutThumbAndBarNothingIsDrawn)
{
    VSlider fader;
    fader.setBounds (0, 0, 36, 250);
    fader.setColour (juce::Slider::trackColourId, barColour);
    EXPECT_EQ (fader.getLookAndFeel().getSliderThumbRadius (fader), 0);

    const auto image = WidgetTest::render (fader);
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);
}

TEST (VSlider, AThumbBelowTheBarDrawsNoBar)
{
    VSlider fader;
    setUpFader (fader, juce::Image (juce::Image::ARGB, 36, 30, true));
    // The area now ends at y 109 while the thumb centre at 0 is at 235, so the height would be
    // negative and nothing may be drawn.
    fader.setTrackFill ({ 12, 9, 12, 100 }, 2);
    fader.setValue (0, juce::dontSendNotification);
    EXPECT_EQ (barRows (WidgetTest::render (fader), 18).first, -1);
}

TEST (OSlider, BarGrowsFromTheLeftEdgeByTheThumbTravel)
{
    OSlider slider;
    slider.setThumbImage (juce::Image (juce::Image::ARGB, 30, 40, true));
    slider.setTrackFill ({ 9, 12, 228, 12 }, 2);
    slider.setColour (juce::Slider::trackColourId, barColour);
    slider.setRange (0, 127, 1);
    slider.setBounds (0, 0, 250, 40);
    // For a horizontal slider the radius comes from the image width, 30 / 2, not from its height
    // of 40.
    EXPECT_EQ (slider.getLookAndFeel().getSliderThumbRadius (slider), 15);

    slider.setValue (0, juce::dontSendNotification);
    EXPECT_EQ (barColumns (WidgetTest::render (slider), 18).first, -1);

    slider.setValue (127, juce::dontSendNotification);
    // The travel is 250 - 30 = 220 pixels, so the bar covers x 9 to 228 and stops short of the
    // thumb centre at 235.
    EXPECT_EQ (barColumns (WidgetTest::render (slider), 18), std::make_pair (9, 228)); // 220 wide
}

TEST (OSlider, ChangingTheThumbChangesItsTravel)
{
    OSlider slider;
    slider.setThumbImage (WidgetTest::solidImage (30, 40, juce::Colours::red));
    slider.setRange (0, 127, 1);
    slider.setBounds (0, 0, 250, 40);
    slider.setValue (127, juce::dontSendNotification);
    EXPECT_EQ (WidgetTest::render (slider).getPixelAt (249, 20), juce::Colours::red);

    // Neither bounds nor value are set again, so the new image alone must update the layout. With
    // radius 5 the centre moves to 245 and the thumb covers x 240 to 249; the old radius would
    // have left it at 230 to 239.
    slider.setThumbImage (WidgetTest::solidImage (10, 40, juce::Colours::green));
    const auto image = WidgetTest::render (slider);
    EXPECT_EQ (image.getPixelAt (249, 20), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (239, 20).getAlpha(), 0);
}
