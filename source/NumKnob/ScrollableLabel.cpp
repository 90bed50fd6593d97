/*
 * Holds a number that is shown as label text and changed by vertical dragging, by typing or by
 * setValue. Each route ends in changeValue, which snaps and clamps the candidate and does nothing
 * further if the value stays the same. Listeners hear of changes from all of these, but not of one
 * forced by setRange.
 */
#include "ScrollableLabel.h"

#include "Const/TypedValues.h"

namespace
{
juce::String signedForm (int n)
{
    return n > 0 ? "+" + juce::String (n) : juce::String (n);
}
} // namespace

ScrollableLabel::ScrollableLabel()
    : juce::Label (juce::String(), juce::String())
{
}

ScrollableLabel::~ScrollableLabel() = default;

double ScrollableLabel::snapAndClamp (double v) const
{
    if (interval > 0.0)
        v = std::floor ((v - minimum) / interval + 0.5) * interval + minimum;

    if (v <= minimum || minimum >= maximum)
        return minimum;

    return juce::jmin (v, maximum);
}

void ScrollableLabel::changeValue (double candidate, bool notify)
{
    const auto v = snapAndClamp (candidate);

    if (v == value)
        return;

    value = v;
    updateText();

    if (notify)
        callChangeListeners();
}

void ScrollableLabel::setValue (double newValue)
{
    changeValue (newValue, true);
}

void ScrollableLabel::setRange (double newMinimum, double newMaximum, double newInterval)
{
    if (newMinimum == minimum && newMaximum == maximum && newInterval == interval)
        return;

    minimum = newMinimum;
    maximum = newMaximum;
    interval = newInterval;
    // A new range resets the number format, so decimals and showPlus have to be set after it; the
    // same range again leaves them alone.
    decimals = 0;
    showPlus = false;
    changeValue (value, false);
}

void ScrollableLabel::setValueNames (const juce::StringArray& names)
{
    // The shown text stays as it is until updateText runs.
    valueNames = names;
}

void ScrollableLabel::setUpperCaseWhileEditing (bool shouldUpperCase)
{
    upperCaseWhileEditing = shouldUpperCase;
}

void ScrollableLabel::setEditorBorder (juce::BorderSize<int> border)
{
    editorBorder = border;
}

void ScrollableLabel::updateText()
{
    juce::String text;

    if (! valueNames.isEmpty())
    {
        // The index is the value truncated toward zero; outside the names the text is empty.
        if (value > -1.0 && value < (double) valueNames.size())
            text = valueNames[(int) value];
    }
    else
    {
        if (decimals > 0)
            text = juce::String (value, decimals);
        else
            text = juce::String ((juce::int64) std::nearbyint (value)); // halves to even

        text += suffix;

        if (value > 0.0 && showPlus)
            text = "+" + text;
    }

    if (text != getText())
        setText (text, juce::dontSendNotification);
}

void ScrollableLabel::mouseDown (const juce::MouseEvent& e)
{
    dragStartY = e.position.y;
    dragStartValue = value;
}

void ScrollableLabel::mouseDrag (const juce::MouseEvent& e)
{
    // Always from the press position, never accumulated.
    const auto delta = (dragStartY - e.position.y) * 0.2f;
    // Five pixels upward add 1. Measuring from the press keeps small moves from being lost to
    // snapping: at interval 1, 2 pixels (0.4) change nothing and 3 pixels (0.6) make a step.
    changeValue (dragStartValue + (double) delta, true);
}

juce::TextEditor* ScrollableLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setBorder (editorBorder);
    editor->setIndents (0, 0);
    return editor;
}

void ScrollableLabel::textEditorTextChanged (juce::TextEditor& editor)
{
    // Replaces the framework's handler: losing the focus neither commits nor closes.
    if (! upperCaseWhileEditing)
        return;

    const auto upper = editor.getText().toUpperCase();
    // Setting the text can report another change; this comparison ends that second round.
    if (upper != editor.getText())
        editor.setText (upper, true);
}

void ScrollableLabel::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    const auto typed = editor.getText();
    bool found = false;
    double candidate = value;

    if (! valueNames.isEmpty())
    {
        auto t = typed;

        // The first pass looks for the text as typed, then for its number in signed form, so 3
        // finds "+3". The second repeats this with the number plus one: if 0 is not a name, "1" is
        // tried. Without a match the value stays.
        for (int pass = 0; pass < 2 && ! found; ++pass)
        {
            auto index = valueNames.indexOf (t, false);
            const auto n = TypedValues::leadingInteger (t);

            if (index < 0)
                index = valueNames.indexOf (signedForm (n), false);

            if (index >= 0)
            {
                found = true;
                candidate = index;
            }
            else
            {
                t = juce::String ((juce::int64) n + 1);
            }
        }
    }
    else
    {
        found = true;
        candidate = TypedValues::leadingInteger (typed);
    }

    // The typed text is already copied, as hiding discards the editor. Hiding can also run code
    // that deletes this label, hence the check before the value is changed.
    juce::Component::SafePointer<ScrollableLabel> safeThis (this);
    hideEditor (true);

    if (safeThis != nullptr && found)
        changeValue (candidate, true);
}
