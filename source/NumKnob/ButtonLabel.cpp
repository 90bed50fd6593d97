/*
 * Keeps its own list of double-click listeners beside the framework label's and passes each double
 * click to them.
 */
#include "ButtonLabel.h"

ButtonLabel::ButtonLabel()
    : juce::Label (juce::String(), juce::String())
{
}

ButtonLabel::~ButtonLabel() = default;

void ButtonLabel::addListener (Listener* listener)
{
    // A null listener is ignored, here and on removal.
    if (listener != nullptr)
        listeners.add (listener);
}

void ButtonLabel::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void ButtonLabel::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Replaces the framework label's handling: a double click never opens the editor.
    juce::Component::BailOutChecker checker (this);
    // The checker stops the round if a listener deletes this label.
    listeners.callChecked (checker, [this, &e] (Listener& l) { l.labelDoubleClicked (this, e); });
}
