#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label that reports double clicks to its listeners (and never opens its editor on one). */
class ButtonLabel : public juce::Label
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void labelDoubleClicked (ButtonLabel*, const juce::MouseEvent&) = 0;
    };

    ButtonLabel();
    ~ButtonLabel() override;

    /** Hides juce::Label::addListener; use static_cast<juce::Label&> for a framework listener. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLabel)
};
