/*
 * Checks how a ScrollableLabel turns drags, calls and typed text into a value, and how that value
 * becomes text. Changes pass through the range, which snaps and clamps, and listeners hear of a
 * change only when the resulting number differs. With value names set, the value is an index into
 * the list: its name is shown, and typed text is searched for among the names. Typing goes through
 * the label's real text editor, so the label must be on screen first and posted messages must run
 * before results are read.
 */
#include <gtest/gtest.h>

#include "NumKnob/ScrollableLabel.h"
#include "WidgetTest.h"

namespace
{
struct ChangeCounter : juce::Label::Listener
{
    void labelTextChanged (juce::Label*) override { ++calls; }
    int calls = 0;
};

/** The controller-row names of the step sequencer: END, -127, -124 .. +124 in steps of 2, +127. */
juce::StringArray controllerNames()
{
    // After the two fixed entries a number v sits at index 2 + (v + 124) / 2, so -4 is at 62 and
    // +6 at 67. The list has 128 names, which fits a range of 0 to 127.
    juce::StringArray names { "END", "-127" };
    for (int v = -124; v <= 124; v += 2)
        names.add (v > 0 ? "+" + juce::String (v) : juce::String (v));
    names.add ("+127");
    return names;
}

/** The note-row names: END, P, H, -60 .. +60. */
juce::StringArray noteNames()
{
    // Here v sits at index v + 63: -60 at 3, 0 at 63 and +60 at 123, the last one.
    juce::StringArray names { "END", "P", "H" };
    for (int v = -60; v <= 60; ++v)
        names.add (v > 0 ? "+" + juce::String (v) : juce::String (v));
    return names;
}

// Sends one press and one drag event without a release, so a test can send further drag events for
// the same press. Moving up, to a smaller y, raises the value.
void drag (ScrollableLabel& label, float fromY, float toY)
{
    label.mouseDown (WidgetTest::mouseEvent (label, { 10.0f, fromY }));
    label.mouseDrag (WidgetTest::mouseEvent (label, { 10.0f, toY }, { 10.0f, fromY }, 1, true));
}

void typeAndReturn (ScrollableLabel& label, const juce::String& text)
{
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    // A failed assertion leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_NE (editor, nullptr);
    // Passing true makes the editor announce the new text as it would for typing.
    editor->setText (text, true);
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (TestUtil::runPosted()); // the editor posts its notifications
}
} // namespace

TEST (ScrollableLabel, DragChangesOneUnitPerFivePixelsFromThePressPosition)
{
    ScrollableLabel label;
    label.setSize (40, 20);
    label.setRange (0, 127, 1);
    label.setValue (10);
    ChangeCounter counter;
    label.addListener (&counter);

    drag (label, 100, 97); // 10.6 snaps to 11
    // 3 pixels up is 3 / 5 = 0.6 of a unit, added to the value 10 held at the press.
    EXPECT_EQ (label.getValue(), 11);
    EXPECT_EQ (label.getText(), "11");
    EXPECT_EQ (counter.calls, 1);

    // Further drag events are measured from the press, never accumulated.
    label.mouseDrag (WidgetTest::mouseEvent (label, { 10, 88 }, { 10, 100 }, 1, true)); // 10 + 2.4
    EXPECT_EQ (label.getValue(), 12);
    EXPECT_EQ (counter.calls, 2);

    label.mouseDrag (WidgetTest::mouseEvent (label, { 10, 89 }, { 10, 100 }, 1, true)); // 10 + 2.2: still 12
    EXPECT_EQ (counter.calls, 2);

    label.mouseDrag (WidgetTest::mouseEvent (label, { 10, 100 }, { 10, 100 }, 1, true)); // back at the press
    EXPECT_EQ (label.getValue(), 10);
    EXPECT_EQ (counter.calls, 3);

    label.mouseDrag (WidgetTest::mouseEvent (label, { 10, 160 }, { 10, 100 }, 1, true)); // 60 down: never below 0
    // 60 / 5 = 12 units down from 10 would be -2, which is clamped.
    EXPECT_EQ (label.getValue(), 0);

    // 2 pixels up from 0 is 0.4: no step yet, nobody told.
    const auto before = counter.calls;
    // A new press takes the current value 0 as its start, not the 10 of the earlier press.
    drag (label, 50, 48);
    EXPECT_EQ (label.getValue(), 0);
    EXPECT_EQ (counter.calls, before);
}

TEST (ScrollableLabel, SetValueSnapsClampsAndNotifiesOnlyOnChange)
{
    ScrollableLabel label;
    label.setRange (0, 127, 1);
    ChangeCounter counter;
    label.addListener (&counter);

    label.setValue (200);
    EXPECT_EQ (label.getValue(), 127);
    EXPECT_EQ (counter.calls, 1);
    // 126.6 snaps to 127, the value already held, so the comparison must come after snapping or
    // listeners would hear of a change that is none.
    label.setValue (126.6);
    EXPECT_EQ (label.getValue(), 127);
    EXPECT_EQ (counter.calls, 1);
    label.setValue (-3);
    EXPECT_EQ (label.getValue(), 0);
    EXPECT_EQ (counter.calls, 2);

    // A range whose minimum is not below its maximum pins the value to the minimum.
    label.setRange (5, 5, 1);
    // The new range moves the value from 0 to 5 at once, without a call to setValue.
    EXPECT_EQ (label.getValue(), 5);
    label.setValue (9);
    EXPECT_EQ (label.getValue(), 5);
}

TEST (ScrollableLabel, NamesGiveTheTextAndAValueOutsideThemShowsNothing)
{
    ScrollableLabel label;
    // The range reaches past the 124 names on purpose, so 200 is a valid value that has no name.
    label.setRange (0, 300, 1);
    label.setValueNames (noteNames());
    label.setValue (3);
    EXPECT_EQ (label.getText(), "-60");
    label.setValue (63);
    EXPECT_EQ (label.getText(), "0");
    label.setValue (200);
    EXPECT_EQ (label.getText(), "");
}

TEST (ScrollableLabel, SetRangeWithTheSameNumbersTouchesNothing)
{
    ScrollableLabel label;
    label.setRange (0, 127, 1);
    label.setValue (12);
    // The text now differs from the value 12, so any refresh by the next setRange would show up as
    // "12".
    label.setText ("custom", juce::dontSendNotification);
    label.setRange (0, 127, 1);
    EXPECT_EQ (label.getText(), "custom");

    // A new range that moves the value rewrites the text quietly.
    ChangeCounter counter;
    label.addListener (&counter);
    label.setRange (0, 10, 1);
    EXPECT_EQ (label.getValue(), 10);
    EXPECT_EQ (label.getText(), "10");
    EXPECT_EQ (counter.calls, 0);
}

TEST (ScrollableLabel, NamesAreShownAfterTheNextChange)
{
    ScrollableLabel label;
    label.setRange (0, 127, 1);
    label.setValue (1);
    // Setting names leaves the shown text as it is; code that needs them at once has to call
    // updateText.
    label.setValueNames (controllerNames());
    EXPECT_EQ (label.getText(), "1");
    label.updateText();
    EXPECT_EQ (label.getText(), "-127");
}

namespace
{
// Both values are indexes into controllerNames, not the numbers the names spell.
struct TypedCase
{
    const char* name;
    juce::String typed;
    int startValue;
    int expectedValue;
};

// Printed by name in test listings.
void PrintTo (const TypedCase& c, std::ostream* os) { *os << c.name; }

class ScrollableLabelTypedName : public ::testing::TestWithParam<TypedCase>
{
};
} // namespace

TEST_P (ScrollableLabelTypedName, FindsTheNameByTheTypedRules)
{
    const auto& c = GetParam();
    const auto names = controllerNames();
    ScrollableLabel label;
    label.setSize (40, 20);
    label.setRange (0, names.size() - 1, 1);
    label.setValueNames (names);
    label.setUpperCaseWhileEditing (true);
    label.setEditable (true);
    // Set before the listener is added, so the starting value is not counted as a change.
    label.setValue (c.startValue);
    ChangeCounter counter;
    label.addListener (&counter);

    typeAndReturn (label, c.typed);

    EXPECT_EQ ((int) label.getValue(), c.expectedValue) << names[(int) label.getValue()];
    EXPECT_FALSE (label.isBeingEdited());
    EXPECT_EQ (counter.calls, c.expectedValue != c.startValue ? 1 : 0);
    // Rejected text must go too: after "125" the label shows the name at index 10 again, "-108".
    EXPECT_EQ (label.getText(), names[c.expectedValue]);
}

// On the controller row, index of "+6" is 67, "-4" is 62, "0" is 64, "END" is 0, "+124" is 126.
INSTANTIATE_TEST_SUITE_P (
    ControllerRow, ScrollableLabelTypedName,
    ::testing::Values (TypedCase { "ExactName", "+6", 10, 67 },   // exact name
                       TypedCase { "SignedForm", "6", 10, 67 },    // signed form
                       TypedCase { "NextNumberWhenNeitherFits", "5", 10, 67 },    // neither 5 nor +5: then n + 1 = 6
                       TypedCase { "MinusFiveFindsMinusFour", "-5", 10, 62 },   // -5 fails, -4 matches
                       TypedCase { "NothingMatchesKeepsTheValue", "125", 10, 10 },  // nothing matches: unchanged
                       TypedCase { "LettersReadAsZero", "abc", 10, 64 },  // reads as 0
                       TypedCase { "LowerCaseIsUpperCased", "end", 10, 0 },   // upper-cased while typing
                       TypedCase { "LeadingSpacesAndTrailingLetters", "  124xyz", 10, 126 }),
    [] (const ::testing::TestParamInfo<TypedCase>& info) { return std::string (info.param.name); });

TEST (ScrollableLabel, TypingWithoutNamesReadsTheLeadingInteger)
{
    struct Case
    {
        const char* typed;
        int expected;
    };

    // Reading stops at the first character that is no digit, so "3.7" gives 3 and "x" gives 0; the
    // range then clamps 500 and -9. The start value 50 is none of the results, so an ignored entry
    // cannot pass.
    for (auto c : { Case { "+3", 3 }, Case { "3.7", 3 }, Case { "x", 0 }, Case { "500", 127 }, Case { "-9", 0 } })
    {
        ScrollableLabel label;
        label.setSize (40, 20);
        label.setRange (0, 127, 1);
        label.setValue (50);
        typeAndReturn (label, c.typed);
        EXPECT_EQ ((int) label.getValue(), c.expected) << c.typed;
    }
}

TEST (ScrollableLabel, UpperCasesWhileTypingAndEscapeDiscards)
{
    ScrollableLabel label;
    label.setSize (40, 20);
    label.setRange (0, 127, 1);
    label.setValue (20);
    label.setUpperCaseWhileEditing (true);
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    label.showEditor();

    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("", false);
    // Inserted at the caret like typed text. Upper-casing happens when the posted change notice is
    // handled, so the messages must run before the text is compared.
    editor->insertTextAtCaret ("end");
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (editor->getText(), "END");

    editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_FALSE (label.isBeingEdited());
    // Without names "END" would be read as 0, so 20 proves that the text was dropped and not taken
    // over.
    EXPECT_EQ (label.getValue(), 20);
}

TEST (ScrollableLabel, EditorGetsTheBorderAndNoIndents)
{
    ScrollableLabel label;
    label.setSize (40, 20);
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    // The order is top, left, bottom, right. It is set before the editor opens because showEditor
    // creates the editor that receives it.
    label.setEditorBorder ({ 7, 4, 0, 0 });
    label.showEditor();
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (7, 4, 0, 0));
    EXPECT_EQ (editor->getLeftIndent(), 0);
    EXPECT_EQ (editor->getTopIndent(), 0);
}
