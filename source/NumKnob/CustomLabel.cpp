/*
 * Filters what is typed into an editable label and passes its committed changes on to a listener
 * list of its own. The label registers itself with the framework's list on addListener(), and
 * relays labelTextChanged() from there. The filter is a member shared by every editor the label
 * opens, so new restrictions also hold for one already open.
 */
#include "CustomLabel.h"

juce::String CustomLabel::CustomInputFilter::filterNewText (juce::TextEditor& editor, const juce::String& newInput)
{
    // Upper-case first, so allowed upper-case letters also accept lower-case typing.
    auto t = upperCase ? newInput.toUpperCase() : newInput;

    if (allowedCharacters.isNotEmpty())
        t = t.retainCharacters (allowedCharacters);

    if (maxLength > 0)
    {
        // Selected text that the input replaces does not count against the limit.
        const auto room = maxLength - (editor.getTotalNumChars() - editor.getHighlightedRegion().getLength());
        // With a limit of 8, 6 characters present and 2 of them selected, the room is 4, so only
        // the first 4 characters of a longer paste get in.
        t = room > 0 ? t.substring (0, room) : juce::String();
    }

    return t;
}

CustomLabel::CustomLabel()
    : juce::Label (juce::String(), juce::String())
{
}

CustomLabel::~CustomLabel()
{
    juce::Label::removeListener (this);
}

void CustomLabel::addListener (Listener* listener)
{
    if (listener == nullptr)
        return;

    listeners.add (listener);
    juce::Label::addListener (this); // the framework list ignores repeats
}

void CustomLabel::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void CustomLabel::setInputRestrictions (int maxLength, const juce::String& allowedCharacters)
{
    inputFilter.maxLength = maxLength;
    inputFilter.allowedCharacters = allowedCharacters;
}

void CustomLabel::setUpperCase (bool shouldUpperCase)
{
    inputFilter.upperCase = shouldUpperCase;
}

void CustomLabel::setEditorBorder (juce::BorderSize<int> border)
{
    editorBorder = border;
}

juce::TextEditor* CustomLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setBorder (editorBorder);
    editor->setIndents (0, 0);
    // The false leaves ownership with the label; an editor that deleted this member would corrupt
    // memory.
    editor->setInputFilter (&inputFilter, false);
    return editor;
}

void CustomLabel::editorShown (juce::TextEditor*)
{
    // The label's listeners are not told that the editor opened.
}

void CustomLabel::labelTextChanged (juce::Label*)
{
    // A listener may delete the label, and the checker then ends the loop.
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.labelTextChanged (this); });
}
