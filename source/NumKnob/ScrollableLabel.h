#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label holding a numeric value (optionally an index into value names), changed by a
    vertical drag or by typing; every change notifies the label's juce::Label::Listeners. */
class ScrollableLabel : public juce::Label
{
public:
    ScrollableLabel();
    ~ScrollableLabel() override;

    /** Snaps and clamps; when the value changes the text is rewritten and listeners told. */
    void setValue (double newValue);
    double getValue() const noexcept { return value; }

    void setRange (double newMinimum, double newMaximum, double newInterval);
    double getMinimum() const noexcept { return minimum; }
    double getMaximum() const noexcept { return maximum; }
    double getInterval() const noexcept { return interval; }

    /** Replaces the names; the text follows at the next change of the value. */
    void setValueNames (const juce::StringArray& names);
    const juce::StringArray& getValueNames() const noexcept { return valueNames; }

    void setUpperCaseWhileEditing (bool shouldUpperCase);
    void setEditorBorder (juce::BorderSize<int> border);

    /** Rewrites the shown text from the value, without notification. */
    void updateText();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

protected:
    juce::TextEditor* createEditorComponent() override;
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;

private:
    double snapAndClamp (double v) const;
    void changeValue (double candidate, bool notify);

    float dragStartY = 0.0f;
    double dragStartValue = 0.0;
    double minimum = 0.0;
    double maximum = 100.0;
    double value = 0.0;
    double interval = 1.0;
    int decimals = 0;
    juce::String suffix;
    bool showPlus = false;
    bool upperCaseWhileEditing = false;
    juce::StringArray valueNames;
    juce::BorderSize<int> editorBorder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScrollableLabel)
};
