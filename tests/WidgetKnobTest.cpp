/*
 * Checks the rotary knob: the filmstrip frame it draws for a value, the text it shows, typing into
 * its value box and its deafness to the mouse wheel. Drawing is tested with a synthetic strip that
 * carries the frame number in its red channel, so one rendered pixel tells which frame was used.
 * The value box is a label among the slider's children, and the tests find it by searching them.
 */
#include <gtest/gtest.h>

#include "NumKnob/NumKnob.h"
#include "WidgetTest.h"

namespace
{
/** The frame shown: frames of the synthetic strip carry their number in red. */
int shownFrame (NumKnob& knob)
{
    // This pixel lies outside the value box, which starts at (15, 22), so the text cannot cover
    // the frame's colour.
    const auto pixel = WidgetTest::render (knob).getPixelAt (2, 2);
    // Blue 200 at full opacity marks a pixel of the synthetic strip; anything else gives -1, which
    // no frame number can match.
    return pixel.getBlue() == 200 && pixel.getAlpha() == 255 ? pixel.getRed() : -1;
}
} // namespace

TEST (NumKnob, LoadsTheDefaultFilmstripAndIsARotaryOf0To127)
{
    // The provider has to be in place before the knob is built, since the knob has its filmstrip
    // as soon as it exists. Only index 54 yields a picture.
    WidgetTest::ScopedImages images ([] (int index)
                                     { return index == 54 ? WidgetTest::frameCodedStrip (64, 128) : juce::Image(); });
    NumKnob knob;
    // 128 frames of 60 pixels each.
    EXPECT_EQ (knob.getKnobImage().getHeight(), 7680);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getMinimum(), 0.0);
    EXPECT_EQ (knob.getMaximum(), 127.0);
    EXPECT_EQ (knob.getInterval(), 1.0);
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 68, 60));
    EXPECT_FALSE (knob.isScrollWheelEnabled());
}

TEST (NumKnob, DrawsTheFrameOfItsPositionUnscaled)
{
    NumKnob knob;
    knob.setKnobImage (WidgetTest::frameCodedStrip (64, 128));

    knob.setValue (0, juce::dontSendNotification);
    EXPECT_EQ (shownFrame (knob), 0);
    // The frame is the value's proportion of the range times 127, plus 0.5, truncated: the ends
    // give frames 0 and 127, and 64 gives 64.5, so frame 64.
    knob.setValue (127, juce::dontSendNotification);
    EXPECT_EQ (shownFrame (knob), 127);
    knob.setValue (64, juce::dontSendNotification);
    EXPECT_EQ (shownFrame (knob), 64);

    // Proportion 0.5: 63.5 + 0.5 truncated is frame 64.
    knob.setRange (0.0, 1.0, 0.0);
    knob.setValue (0.5, juce::dontSendNotification);
    EXPECT_EQ (shownFrame (knob), 64);

    // The strip is 64 wide: the rest of the 68-pixel knob stays empty, and the frame is 60 high.
    const auto image = WidgetTest::render (knob);
    EXPECT_EQ (image.getPixelAt (63, 2).getBlue(), 200);
    EXPECT_EQ (image.getPixelAt (65, 2).getAlpha(), 0);
    // Row 59 is the frame's last; a strip cut one row too low would show frame 65 here.
    EXPECT_EQ (image.getPixelAt (2, 59).getRed(), 64);
}

TEST (NumKnob, ReplacingTheFilmstripChangesOnlyThatKnob)
{
    NumKnob a, b;
    a.setKnobImage (WidgetTest::frameCodedStrip (64, 128));
    b.setKnobImage (WidgetTest::frameCodedStrip (64, 128));
    // A plain strip has no frame number to read, so its colour is compared directly. It has the
    // same size as the coded one, and is green wherever a frame is cut from it.
    b.setKnobImage (WidgetTest::solidImage (64, 7680, juce::Colours::green));
    a.setValue (10, juce::dontSendNotification);
    EXPECT_EQ (shownFrame (a), 10);
    EXPECT_EQ (WidgetTest::render (b).getPixelAt (2, 2), juce::Colours::green);
}

TEST (NumKnob, TextShowsAPlusOnlyWhenTheRangeGoesBelowZero)
{
    NumKnob knob;
    EXPECT_EQ (knob.getTextFromValue (5), "5");
    EXPECT_EQ (knob.getTextFromValue (0), "0");

    // The sign depends on the range and not on the value: 5 reads "5" in 0 to 127 but "+5" in -64
    // to 63. Zero never gets a plus.
    knob.setRange (-64, 63, 1);
    EXPECT_EQ (knob.getTextFromValue (5), "+5");
    EXPECT_EQ (knob.getTextFromValue (0), "0");
    EXPECT_EQ (knob.getTextFromValue (-5), "-5");
    EXPECT_EQ (knob.getTextFromValue (-12), "-12");

    knob.setValue (12, juce::dontSendNotification);
    EXPECT_EQ (knob.getTextFromValue (knob.getValue()), "+12");

    juce::StringArray names;
    for (int i = 0; i < 128; ++i)
        names.add ("T" + juce::String (i));
    // Back to 0 to 127, so that the 128 names match the values one to one; a name then replaces
    // the number.
    knob.setRange (0, 127, 1);
    knob.setValueNames (names);
    EXPECT_EQ (knob.getTextFromValue (40), "T40");
}

TEST (NumKnob, ValueBoxSitsInTheMiddleAndPassesClicksToTheKnob)
{
    NumKnob knob;
    juce::Label* box = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            box = l;

    ASSERT_NE (box, nullptr);
    // The box is centred on x 15 + 17 = 32, the middle of the 64-pixel strip and not of the
    // 68-pixel knob.
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (15, 22, 34, 48));
    EXPECT_EQ (box->getJustificationType(), juce::Justification (12));
    EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colour (0xFFF0F0F0));
    // The label draws with its look-and-feel's label font: the shared knob font at 21.
    EXPECT_EQ (box->getLookAndFeel().getLabelFont (*box).getHeight(), 21.0f);

    // Both start as true, so a false afterwards must have come from the box.
    bool self = true, children = true;
    box->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);
}

TEST (NumKnob, DoubleClickOpensTheValueForTypingOnlyWhenEditable)
{
    NumKnob knob;
    knob.setValue (30, juce::dontSendNotification);
    knob.setSize (60, 60);
    TestUtil::showOnScreen (knob); // the value's editor takes the keyboard focus
    juce::Label* box = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            box = l;
    ASSERT_NE (box, nullptr);

    knob.mouseDoubleClick (WidgetTest::mouseEvent (knob, { 30, 30 }, 2));
    EXPECT_TRUE (box->isBeingEdited());
    EXPECT_EQ (knob.getValue(), 30.0); // no reset to a default
    // Discards the edit and closes the editor; left open, it would make the check after the second
    // double click fail.
    box->hideEditor (true);

    knob.setTextBoxIsEditable (false);
    knob.mouseDoubleClick (WidgetTest::mouseEvent (knob, { 30, 30 }, 2));
    EXPECT_FALSE (box->isBeingEdited());
}

TEST (NumKnob, TypedValueIsSnappedAndClamped)
{
    NumKnob knob;
    knob.setRange (-24, 24, 1);
    knob.setValue (0, juce::dontSendNotification);
    juce::Label* box = nullptr;
    for (auto* child : knob.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            box = l;
    ASSERT_NE (box, nullptr);

    // Setting the label's text with a notification takes the same path as a committed edit. The
    // plus sign is accepted, and 7.4 snaps to 7 on the interval of 1.
    box->setText ("+7.4", juce::sendNotificationSync);
    EXPECT_EQ (knob.getValue(), 7.0);
    // 99 is above the range and ends at its maximum, 24.
    box->setText ("99", juce::sendNotificationSync);
    EXPECT_EQ (knob.getValue(), 24.0);
}

TEST (NumKnob, TheMouseWheelDoesNotTurnIt)
{
    NumKnob knob;
    knob.setValue (50, juce::dontSendNotification);
    // A full step of vertical movement, which would turn a slider that listens to the wheel.
    juce::MouseWheelDetails wheel { 0.0f, 1.0f, false, false, false };
    knob.mouseWheelMove (WidgetTest::mouseEvent (knob, { 30, 30 }), wheel);
    EXPECT_EQ (knob.getValue(), 50.0);
}

TEST (NumKnob, UsesTheEmbeddedFilmstripAndKnobFont)
{
    NumKnob knob;
    EXPECT_EQ (knob.getKnobImage().getWidth(), 64);
    EXPECT_EQ (knob.getKnobImage().getHeight(), 7680);
    // The same address twice shows that the font is shared and not built anew for each call.
    EXPECT_EQ (&WidgetResources::getKnobFont(), &WidgetResources::getKnobFont());
    EXPECT_EQ (WidgetResources::getKnobFont().getHeight(), 21.0f);
}
