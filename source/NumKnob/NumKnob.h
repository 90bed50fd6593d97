#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The synth section's rotary knob: a vertically dragged slider drawn as one frame of a
    filmstrip (frames of 60 pixels stacked vertically), with its value as text in the middle. */
class NumKnob : public juce::Slider
{
public:
    class SliderLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        SliderLookAndFeel() = default;
        ~SliderLookAndFeel() override = default;

        juce::Font getLabelFont (juce::Label&) override;
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        /** The frame drawn for a proportional position 0..1. */
        static int frameForProportion (double proportion) noexcept;

        juce::Image knobImage;
    };

    static constexpr int frameHeight = 60;
    static constexpr int numFrames = 128;
    static constexpr int defaultImageIndex = 54;

    NumKnob();
    ~NumKnob() override;

    void setKnobImage (const juce::Image& image);
    const juce::Image& getKnobImage() const noexcept { return lookAndFeel->knobImage; }

    /** When not empty, the text is the name at the value (index = value). */
    void setValueNames (const juce::StringArray& names);

    juce::String getTextFromValue (double value) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    std::unique_ptr<SliderLookAndFeel> lookAndFeel;
    juce::StringArray valueNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumKnob)
};
