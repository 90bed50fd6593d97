/*
 * Shows a slider as one picture out of a vertical strip with its value written over it. The slider
 * asks its look-and-feel for the layout, the text label and the frame to paint, while the knob
 * itself turns values into text, by name or by number. The strip image lives only in the
 * look-and-feel, so that object must exist before an image is set and must be detached before it
 * is destroyed.
 */
#include "NumKnob.h"
#include "CustomLabel.h"
#include "WidgetResources.h"

namespace
{
const juce::Colour knobTextColour (0xFFF0F0F0);
const juce::Colour knobHighlightColour (0xFF388AF9);

// The size limit keeps the cast within the range of int64; infinity and NaN fail the test and
// never reach it. 64.0 gives "64" and 0.5 gives "0.5".
juce::String numberText (double v)
{
    // A whole value shows no decimal point.
    if (v == std::floor (v) && std::abs (v) < 1.0e15)
        return juce::String ((juce::int64) v);

    return juce::String (v);
}
} // namespace

//==============================================================================
int NumKnob::SliderLookAndFeel::frameForProportion (double proportion) noexcept
{
    // Adding 0.5 rounds to the nearest frame: 0.5 * 127 + 0.5 is 64, so the middle shows frame 64.
    // The limit keeps proportions outside 0..1 on the first or last frame.
    return juce::jlimit (0, numFrames - 1, (int) (proportion * (numFrames - 1) + 0.5));
}

juce::Font NumKnob::SliderLookAndFeel::getLabelFont (juce::Label&)
{
    return WidgetResources::getKnobFont();
}

void NumKnob::SliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPosProportional,
                                                   float, float, juce::Slider&)
{
    if (! knobImage.isValid())
        return;

    const auto frame = frameForProportion ((double) sliderPosProportional);

    // Source parts outside the 64-pixel-wide strip are clipped, so the frame is drawn unscaled.
    g.drawImage (knobImage, 0, 0, 68, frameHeight, 0, frameHeight * frame, 68, frameHeight);
}

juce::Label* NumKnob::SliderLookAndFeel::createSliderTextBox (juce::Slider&)
{
    // The slider takes ownership of the returned label.
    auto* label = new CustomLabel();

    label->setEditorBorder ({ 0, 0, 0, 0 });
    label->setBorderSize ({ 0, 0, 0, 0 });
    // A click on the text goes to the knob and starts a drag.
    label->setInterceptsMouseClicks (false, false);
    // 12 is horizontallyCentred (4) plus top (8), so the text hangs from the upper edge of the
    // text box.
    label->setJustificationType (juce::Justification (12));
    label->setKeyboardType (juce::TextInputTarget::decimalKeyboard);

    label->setColour (juce::Label::textColourId, knobTextColour);
    label->setColour (juce::Label::textWhenEditingColourId, knobTextColour);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::transparentBlack);
    label->setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::textColourId, knobTextColour);
    label->setColour (juce::TextEditor::highlightedTextColourId, knobTextColour);
    label->setColour (juce::TextEditor::highlightColourId, knobHighlightColour);

    return label;
}

juce::Slider::SliderLayout NumKnob::SliderLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    // Fixed for the 68 by 60 knob; resizing the slider does not move the text.
    layout.textBoxBounds = { 15, 22, 34, 48 };
    return layout;
}

//==============================================================================
NumKnob::NumKnob()
{
    setBounds (0, 0, 68, 60);
    setScrollWheelEnabled (false);
    setSliderStyle (juce::Slider::RotaryVerticalDrag);

    lookAndFeel = std::make_unique<SliderLookAndFeel>();
    WidgetResources::getKnobFont().setHeight (21.0f);
    setLookAndFeel (lookAndFeel.get());

    lookAndFeel->knobImage = WidgetResources::getImage (defaultImageIndex);
    // 128 possible values match the 128 frames: value v has proportion v / 127 and so shows frame
    // v.
    setRange (0.0, 127.0, 1.0);
}

NumKnob::~NumKnob()
{
    // The base class outlives this member, so it must stop using the look-and-feel before that is
    // deleted.
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void NumKnob::setKnobImage (const juce::Image& image)
{
    // Does not repaint; the new strip appears with the next paint.
    lookAndFeel->knobImage = image;
}

void NumKnob::setValueNames (const juce::StringArray& names)
{
    valueNames = names;
    updateText();
}

juce::String NumKnob::getTextFromValue (double v)
{
    // The cast truncates toward zero, so -0.5 gives name 0 and 2.9 gives name 2. A value beyond
    // the list falls through to the number.
    if (! valueNames.isEmpty() && v > -1.0 && v < (double) valueNames.size())
        return valueNames[(int) v];

    // The plus sign appears only where negative values are possible: 5 reads "+5" in a range of
    // -64 to 63, but "5" in 0 to 127.
    if (v > 0.0 && getMinimum() < 0.0)
        return "+" + numberText (v);

    return numberText (v);
}

void NumKnob::mouseDoubleClick (const juce::MouseEvent&)
{
    // Opens the value for typing instead of the framework's double-click reset.
    if (isTextBoxEditable() && getTextBoxPosition() != juce::Slider::NoTextBox)
        showTextBox();
}
