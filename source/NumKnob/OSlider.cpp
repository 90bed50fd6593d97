/*
 * Paints a slider as a rounded bar that grows with the value, with a picture as the thumb on top.
 * Half the picture's width serves both as the radius reported to the framework and as the drawing
 * offset, which keeps the picture centred on the slider position.
 */
#include "OSlider.h"

OSlider::OSlider()
{
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    setSliderStyle (juce::Slider::LinearHorizontal);
    lookAndFeel = std::make_unique<SliderLookAndFeel> (thumbImage);
    setLookAndFeel (lookAndFeel.get());
}

OSlider::~OSlider()
{
    // Detached first, because the base class is destroyed after the look-and-feel.
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void OSlider::setThumbImage (const juce::Image& image)
{
    thumbImage = image;
    // The thumb radius decides the travel: let the framework lay the slider out again.
    resized();
    repaint();
}

void OSlider::setTrackFill (juce::Rectangle<int> area, int cornerSize)
{
    lookAndFeel->trackFill = area;
    lookAndFeel->trackFillCorner = cornerSize;
    repaint();
}

int OSlider::SliderLookAndFeel::getSliderThumbRadius (juce::Slider&)
{
    return thumb.isValid() ? thumb.getWidth() / 2 : 0;
}

void OSlider::SliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int, int y, int, int, float sliderPos,
                                                   float minSliderPos, float, juce::Slider::SliderStyle,
                                                   juce::Slider& slider)
{
    // The area's width only switches the bar on; its length comes from the thumb. With the lower
    // position at 10 and the thumb at 60, 50 pixels are filled.
    if (trackFill.getWidth() > 0 && trackFill.getHeight() > 0)
    {
        // Grows rightwards by the thumb's distance from the lower position.
        const auto width = (int) (sliderPos - minSliderPos);
        if (width > 0)
        {
            g.setColour (slider.findColour (juce::Slider::trackColourId));
            g.fillRoundedRectangle ((float) trackFill.getX(), (float) trackFill.getY(), (float) width,
                                    (float) trackFill.getHeight(), (float) trackFillCorner);
        }
    }

    if (thumb.isValid())
        g.drawImageAt (thumb, (int) (sliderPos - (float) getSliderThumbRadius (slider)), y);
}
