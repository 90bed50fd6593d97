#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Vertical fader: a thumb picture over a rounded bar filled from the thumb down. */
class VSlider : public juce::Slider
{
public:
    class SliderLookAndFeel : public juce::LookAndFeel_V3
    {
    public:
        explicit SliderLookAndFeel (const juce::Image& thumbImage) : thumb (thumbImage) {}
        ~SliderLookAndFeel() override = default;

        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;
        int getSliderThumbRadius (juce::Slider&) override;

        const juce::Image& thumb;
        juce::Rectangle<int> trackFill;
        int trackFillCorner = 0;
    };

    VSlider();
    ~VSlider() override;

    void setThumbImage (const juce::Image& image);
    void setTrackFill (juce::Rectangle<int> area, int cornerSize);

    const juce::Image& getThumbImage() const noexcept { return thumbImage; }

private:
    juce::Image thumbImage;
    std::unique_ptr<SliderLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VSlider)
};
