#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The editor's linear sliders, OSlider and VSlider: a slider without a text
    box whose own look-and-feel draws a thumb picture over a rounded bar filled
    in the slider's track colour. The two differ only in their direction. */
class ThumbSlider : public juce::Slider
{
public:
    class ThumbLookAndFeel : public juce::LookAndFeel_V3
    {
    public:
        ThumbLookAndFeel (const juce::Image& thumbImage, bool isVertical)
            : thumb (thumbImage), vertical (isVertical)
        {
        }

        ~ThumbLookAndFeel() override = default;

        /** Vertical: the bar from the thumb centre down to its bottom edge, the
            thumb at x. Horizontal: the bar from its left edge, as long as the
            thumb's distance from the lower position, the thumb at y. */
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

        /** Half the thumb's height (vertical) or width (horizontal); 0 without a thumb. */
        int getSliderThumbRadius (juce::Slider&) override;

        const juce::Image& thumb; // the slider's own image, so a new one is seen at once
        const bool vertical;
        juce::Rectangle<int> trackFill;
        int trackFillCorner = 0;
    };

    ~ThumbSlider() override;

    void setThumbImage (const juce::Image& image);
    void setTrackFill (juce::Rectangle<int> area, int cornerSize);

    const juce::Image& getThumbImage() const noexcept { return thumbImage; }

protected:
    /** LinearHorizontal or LinearVertical. */
    explicit ThumbSlider (SliderStyle style);

private:
    juce::Image thumbImage;
    std::unique_ptr<ThumbLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThumbSlider)
};
