/*
 * Paints a vertical fader: a rounded bar from the thumb centre downwards, then the thumb picture
 * over it. The setters store the picture and the bar's geometry and ask for a repaint; the
 * look-and-feel reads both when it draws.
 */
#include "VSlider.h"

VSlider::VSlider()
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderStyle (juce::Slider::LinearVertical);
    lookAndFeel = std::make_unique<SliderLookAndFeel> (thumbImage);
    setLookAndFeel (lookAndFeel.get());
}

VSlider::~VSlider()
{
    // Detach first: the slider must not point to a look-and-feel that has been destroyed.
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void VSlider::setThumbImage (const juce::Image& image)
{
    thumbImage = image;
    // The thumb radius decides the travel: let the framework lay the slider out again.
    resized();
    repaint();
}

void VSlider::setTrackFill (juce::Rectangle<int> area, int cornerSize)
{
    lookAndFeel->trackFill = area;
    lookAndFeel->trackFillCorner = cornerSize;
    repaint();
}

int VSlider::SliderLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    return thumb.isValid() ? thumb.getHeight() / 2 : 0;
}

void VSlider::SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int, int, int, float sliderPos,
                                                   float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto pos = (int) sliderPos; // truncated toward zero

    if (trackFill.getWidth() > 0 && trackFill.getHeight() > 0)
    {
        // From the thumb centre down to the bar's bottom edge.
        const auto height = juce::jmax (0, trackFill.getBottom() - pos);
        // A bar bottom at 120 and a thumb centre at 50 fill 70 pixels; with the centre at or below
        // the bottom nothing is drawn.
        if (height > 0)
        {
            g.setColour (slider.findColour (juce::Slider::trackColourId));
            g.fillRoundedRectangle ((float) trackFill.getX(), (float) pos, (float) trackFill.getWidth(),
                                    (float) height, (float) trackFillCorner);
        }
    }

    // Drawn last, so it covers the bar's top end. A 21 pixel thumb has radius 10: at 50.6 it
    // starts at 40.
    if (thumb.isValid())
        g.drawImageAt (thumb, x, (int) (sliderPos - (float) getSliderThumbRadius (slider)));
}
