#pragma once

#include "ThumbSlider.h"

/** Horizontal slider: a thumb picture over a rounded bar filled from the left edge. */
class OSlider : public ThumbSlider
{
public:
    using SliderLookAndFeel = ThumbLookAndFeel;

    OSlider() : ThumbSlider (juce::Slider::LinearHorizontal) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OSlider)
};
