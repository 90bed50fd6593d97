/*
 * Checks two labels: one that can be edited, with an input filter, an editor border and change
 * listeners, and one that only reports double clicks. The editing tests put the label on screen,
 * open its editor and work on that editor directly. The listener tests count calls and hook a
 * callback into them, which lets a listener delete the label in the middle of a notification. In
 * both labels the last listener added is told first, and the walk must stop once the label is
 * gone.
 */
#include <gtest/gtest.h>

#include "NumKnob/ButtonLabel.h"
#include "NumKnob/CustomLabel.h"
#include "WidgetTest.h"

namespace
{
// The count is raised before onChange runs and nothing is touched after it, so onChange may delete
// the label that is calling.
struct CountingLabelListener : CustomLabel::Listener
{
    void buttonClicked (juce::Button*) override {}
    void labelTextChanged (juce::Label*) override
    {
        ++calls;
        if (onChange)
            onChange();
    }

    int calls = 0;
    std::function<void()> onChange;
};

// One run of the filter: the restrictions, the text already in the editor, whether it is selected,
// what is typed and what the editor should then hold.
struct FilterCase
{
    // Also becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Limits the whole text in the editor, not just the piece typed; 0 means no limit.
    int maxLength;
    juce::String allowed;
    bool upperCase;
    juce::String inEditor;
    // When false, the caret goes to the end and the input is added after the existing text.
    bool selectAll;
    juce::String typed;
    juce::String expected;
};

// Printed by name in test listings.
void PrintTo (const FilterCase& c, std::ostream* os) { *os << c.name; }

class CustomLabelFilter : public ::testing::TestWithParam<FilterCase>
{
};
} // namespace

TEST_P (CustomLabelFilter, InsertsWhatTheFilterAllows)
{
    const auto& c = GetParam();
    CustomLabel label;
    label.setSize (200, 30);
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    label.setInputRestrictions (c.maxLength, c.allowed);
    label.setUpperCase (c.upperCase);
    label.showEditor();

    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    // Puts the starting text in place without a change message. The filter comes into play only
    // with insertTextAtCaret below.
    editor->setText (c.inEditor, false);
    if (c.selectAll)
        editor->selectAll();
    else
        editor->moveCaretToEnd();

    editor->insertTextAtCaret (c.typed);
    EXPECT_EQ (editor->getText(), c.expected);
}

// The last case goes through all three steps in order: "xg#9z1" is upper-cased to "XG#9Z1", loses
// X and Z to become "G#91", and is cut at three to "G#9". Cutting before filtering would leave
// only "G#".
INSTANTIATE_TEST_SUITE_P (
    Cases, CustomLabelFilter,
    ::testing::Values (
        // Full editor, nothing selected: nothing more fits.
        FilterCase { "FullEditorTakesNothingMore", 20, "", false, "ABCDEFGHIJKLMNOPQRST", false, "xyz", "ABCDEFGHIJKLMNOPQRST" },
        // Full editor, all selected: the input replaces it, up to 20 characters.
        FilterCase { "SelectedTextIsReplacedUpToTheLimit", 20, "", false, "ABCDEFGHIJKLMNOPQRST", true, "0123456789012345678901234", "01234567890123456789" },
        // Partly full: only the room left is taken.
        FilterCase { "OnlyTheRoomLeftIsTaken", 5, "", false, "abc", false, "defgh", "abcde" },
        // Length 0: no limit.
        FilterCase { "LengthZeroHasNoLimit", 0, "", false, "", false, "a long name that goes on and on", "a long name that goes on and on" },
        // Digits only: pasted a1b2 gives 12.
        FilterCase { "DigitsOnlyKeepTheDigits", 0, "0123456789", false, "", false, "a1b2", "12" },
        // Upper-casing comes first, so lower-case letters pass an upper-case set.
        FilterCase { "UpperCasingComesFirst", 0, "ABCDEFG#0123456789", true, "", false, "c#4", "C#4" },
        FilterCase { "UpperCaseSetCutAtThree", 3, "ABCDEFG#0123456789", true, "", false, "xg#9z1", "G#9" }),
    [] (const ::testing::TestParamInfo<FilterCase>& info) { return std::string (info.param.name); });

TEST (CustomLabel, ListenerAddedOnceNullIgnoredNotifiedPerCommittedChange)
{
    CustomLabel label;
    CountingLabelListener listener;
    // Must be ignored, otherwise the first change below would call through a null pointer.
    label.addListener (nullptr);
    label.addListener (&listener);
    label.addListener (&listener);

    label.setText ("abc", juce::sendNotificationSync);
    // One call although the listener was added twice.
    EXPECT_EQ (listener.calls, 1);

    // Same text again: the framework label reports no change.
    label.setText ("abc", juce::sendNotificationSync);
    EXPECT_EQ (listener.calls, 1);

    // The text changes but nobody is told, so the count stays at 1.
    label.setText ("def", juce::dontSendNotification);
    EXPECT_EQ (listener.calls, 1);

    // A typed and committed edit.
    label.setSize (200, 30);
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    label.setEditable (true);
    label.showEditor();
    label.getCurrentTextEditor()->setText ("typed", false);
    // False means the typed text is kept; this commit brings the second call, as setting the
    // editor's text sent no message.
    label.hideEditor (false);
    EXPECT_EQ (listener.calls, 2);
    EXPECT_EQ (label.getText(), "typed");
}

TEST (CustomLabel, LastAddedIsToldFirstAndDeletionStopsTheWalk)
{
    auto label = std::make_unique<CustomLabel>();
    CountingLabelListener first, second;
    std::vector<int> order;
    first.onChange = [&] { order.push_back (1); };
    // Runs first and deletes the label while its notification is still going on, so the walk has
    // to notice this before it reaches the other listener.
    second.onChange = [&] { order.push_back (2); label.reset(); };

    label->addListener (&first);
    label->addListener (&second);
    label->setText ("x", juce::sendNotificationSync);

    EXPECT_EQ (order, std::vector<int> ({ 2 }));
    EXPECT_EQ (label, nullptr);
    EXPECT_EQ (first.calls, 0);
}

TEST (CustomLabel, EditorGetsBorderNoIndentsAndBorderChangesApplyAtNextOpening)
{
    CustomLabel label;
    label.setSize (200, 30);
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    label.setEditorBorder ({ 6, 5, 0, 0 });
    label.showEditor();

    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getBorder(), juce::BorderSize<int> (6, 5, 0, 0));
    // With both indents at zero, the border alone decides where the text starts.
    EXPECT_EQ (editor->getLeftIndent(), 0);
    EXPECT_EQ (editor->getTopIndent(), 0);

    label.setEditorBorder ({ 3, 5, 0, 0 });
    // An open editor keeps the border it was opened with; the new one is used when the next editor
    // is created.
    EXPECT_EQ (label.getCurrentTextEditor()->getBorder(), juce::BorderSize<int> (6, 5, 0, 0));

    label.hideEditor (true);
    label.showEditor();
    EXPECT_EQ (label.getCurrentTextEditor()->getBorder(), juce::BorderSize<int> (3, 5, 0, 0));
}

TEST (CustomLabel, RestrictionsChangeAnEditorAlreadyOpen)
{
    CustomLabel label;
    label.setSize (200, 30);
    TestUtil::showOnScreen (label); // the label's editor takes the keyboard focus
    label.showEditor();
    // Unlike the border, the restrictions reach an editor that is already open: of "abcd" only two
    // characters fit.
    label.setInputRestrictions (2, "");

    auto* editor = label.getCurrentTextEditor();
    editor->setText ("", false);
    editor->insertTextAtCaret ("abcd");
    EXPECT_EQ (editor->getText(), "ab");
}

//==============================================================================
namespace
{
// Counts like the listener above, and also keeps the label it was given so that a test can check
// which one reported.
struct DoubleClickListener : ButtonLabel::Listener
{
    void labelDoubleClicked (ButtonLabel* l, const juce::MouseEvent&) override
    {
        ++calls;
        last = l;
        if (onClick)
            onClick();
    }

    int calls = 0;
    ButtonLabel* last = nullptr;
    std::function<void()> onClick;
};
} // namespace

TEST (ButtonLabel, DoubleClickReportsOncePerListenerAndOpensNoEditor)
{
    ButtonLabel label;
    label.setSize (76, 20);
    label.setEditable (false, true); // even a label editable by double click opens nothing
    DoubleClickListener a, b;
    label.addListener (&a);
    label.addListener (&a);
    label.addListener (&b);

    label.mouseDown (WidgetTest::mouseEvent (label, { 5, 5 }));
    // The call is made through Component, where mouseUp is public. A press and release alone must
    // not count as a double click.
    static_cast<juce::Component&> (label).mouseUp (WidgetTest::mouseEvent (label, { 5, 5 }));
    EXPECT_EQ (a.calls, 0);

    label.mouseDoubleClick (WidgetTest::mouseEvent (label, { 5, 5 }, 2));
    // Added twice but told once.
    EXPECT_EQ (a.calls, 1);
    EXPECT_EQ (b.calls, 1);
    EXPECT_EQ (a.last, &label);
    EXPECT_FALSE (label.isBeingEdited());
}

TEST (ButtonLabel, WithoutListenersADoubleClickDoesNothing)
{
    ButtonLabel label;
    label.setSize (76, 20);
    // The walk over an empty listener list must simply end, and still open no editor.
    label.mouseDoubleClick (WidgetTest::mouseEvent (label, { 5, 5 }, 2));
    EXPECT_FALSE (label.isBeingEdited());
}

TEST (ButtonLabel, ListenerDeletingTheLabelEndsTheWalk)
{
    auto label = std::make_unique<ButtonLabel>();
    DoubleClickListener first, second;
    second.onClick = [&] { label.reset(); };
    label->addListener (&first);
    label->addListener (&second);

    // The listener empties the unique_ptr during the call, so a plain pointer is taken first; it
    // dangles once the call returns.
    auto* raw = label.get();
    raw->mouseDoubleClick (WidgetTest::mouseEvent (*raw, { 5, 5 }, 2));
    EXPECT_EQ (second.calls, 1);
    // The first listener added would have been told last, and the label is gone by then.
    EXPECT_EQ (first.calls, 0);
}
