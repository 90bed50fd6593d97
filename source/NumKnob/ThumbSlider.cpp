/*
 * Gives a linear slider without a text box its own look: a rounded fill bar with a thumb picture
 * on top. The look-and-feel refers to the slider's image member, so assigning a new picture is
 * enough for it to be seen. Bar area and corner are written straight into the look-and-feel, and
 * the repaint that follows brings the framework back to drawLinearSlider().
 */
#include "ThumbSlider.h"

ThumbSlider::ThumbSlider (SliderStyle style)
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderStyle (style);
    lookAndFeel = std::make_unique<ThumbLookAndFeel> (thumbImage, style == juce::Slider::LinearVertical);
    setLookAndFeel (lookAndFeel.get());
}

ThumbSlider::~ThumbSlider()
{
    // The slider must let go of the look-and-feel before the object is destroyed, or it would keep
    // a dangling pointer.
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void ThumbSlider::setThumbImage (const juce::Image& image)
{
    thumbImage = image;
    // The thumb radius decides the travel: let the framework lay the slider out again.
    resized();
    repaint();
}

void ThumbSlider::setTrackFill (juce::Rectangle<int> area, int cornerSize)
{
    lookAndFeel->trackFill = area;
    lookAndFeel->trackFillCorner = cornerSize;
    repaint();
}

int ThumbSlider::ThumbLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    if (! thumb.isValid())
        return 0;

    return (vertical ? thumb.getHeight() : thumb.getWidth()) / 2;
}

void ThumbSlider::ThumbLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int, int, float sliderPos,
                                                      float minSliderPos, float, juce::Slider::SliderStyle,
                                                      juce::Slider& slider)
{
    if (trackFill.getWidth() > 0 && trackFill.getHeight() > 0)
    {
        const auto pos = (int) sliderPos; // truncated toward zero
        // Vertical, a thumb centre at 30 and a bar bottom at 100 give a height of 70; a centre
        // below the bottom gives 0, not a negative height.
        const auto bar = vertical
            ? juce::Rectangle<int> (trackFill.getX(), pos, trackFill.getWidth(), juce::jmax (0, trackFill.getBottom() - pos))
            : juce::Rectangle<int> (trackFill.getX(), trackFill.getY(), (int) (sliderPos - minSliderPos), trackFill.getHeight());

        if (! bar.isEmpty())
        {
            g.setColour (slider.findColour (juce::Slider::trackColourId));
            g.fillRoundedRectangle (bar.toFloat(), (float) trackFillCorner);
        }
    }

    if (thumb.isValid())
    {
        const auto thumbStart = (int) (sliderPos - (float) getSliderThumbRadius (slider));
        g.drawImageAt (thumb, vertical ? x : thumbStart, vertical ? thumbStart : y);
    }
}
