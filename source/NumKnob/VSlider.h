#pragma once

#include "ThumbSlider.h"

/** Vertical fader: a thumb picture over a rounded bar filled from the thumb down. */
class VSlider : public ThumbSlider
{
public:
    using SliderLookAndFeel = ThumbLookAndFeel;

    VSlider() : ThumbSlider (juce::Slider::LinearVertical) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VSlider)
};
