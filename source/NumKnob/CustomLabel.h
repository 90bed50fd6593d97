#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An editable label whose text editor gets a border, no indents and an input filter
    (upper-casing, allowed characters, maximum length), with its own listener interface.

    Note: addListener (CustomLabel::Listener*) hides juce::Label::addListener. To register as
    a plain juce::Label::Listener use static_cast<juce::Label&> (label).addListener (...);
    either way the owner's labelTextChanged is called once per committed change.
*/
class CustomLabel : public juce::Label,
                    private juce::Label::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Part of the interface so that an owner can share its button handler; never called. */
        virtual void buttonClicked (juce::Button*) = 0;
        virtual void labelTextChanged (juce::Label*) = 0;
    };

    class CustomInputFilter : public juce::TextEditor::InputFilter
    {
    public:
        ~CustomInputFilter() override = default;
        juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;

        juce::String allowedCharacters; // empty: every character
        int maxLength = 0;              // 0 or less: no limit
        bool upperCase = false;
    };

    CustomLabel();
    ~CustomLabel() override;

    /** Null is ignored; a listener already present is not added again. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void setInputRestrictions (int maxLength, const juce::String& allowedCharacters);
    void setUpperCase (bool shouldUpperCase);
    void setEditorBorder (juce::BorderSize<int> border);

    juce::BorderSize<int> getEditorBorder() const noexcept { return editorBorder; }
    const CustomInputFilter& getInputFilter() const noexcept { return inputFilter; }

protected:
    juce::TextEditor* createEditorComponent() override;
    void editorShown (juce::TextEditor*) override;

private:
    void labelTextChanged (juce::Label*) override;

    juce::ListenerList<Listener> listeners;
    juce::BorderSize<int> editorBorder;
    CustomInputFilter inputFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLabel)
};
