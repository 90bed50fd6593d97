#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The Live page's button: a rounded coloured panel with three independently styled text
    lines. A double click sets a flag (read once with consumeDoubleClick) and adds one click. */
class Pad : public juce::Button
{
public:
    enum ColourIds
    {
        padColourId = 0x1002850
    };

    static constexpr int numLines = 3;

    Pad();
    ~Pad() override;

    // Line index 0 to 2; none of these repaints.
    void setLineText (int line, const juce::String& text);
    void setLineFont (int line, const juce::Font& font);
    void setLineColour (int line, juce::Colour colour);
    void setLineArea (int line, juce::Rectangle<int> area);
    void setLineJustification (int line, juce::Justification justification);

    juce::String getLineText (int line) const;

    /** Returns whether a double click happened since the last call, and clears the flag. */
    bool consumeDoubleClick();

    void mouseDoubleClick (const juce::MouseEvent&) override;
    void resized() override;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    static bool isValidLine (int line) noexcept { return line >= 0 && line < numLines; }

    juce::String lineText[numLines];
    juce::Font lineFont[numLines];
    juce::Colour lineColour[numLines];
    juce::Rectangle<int> lineArea[numLines];
    juce::Justification lineJustification[numLines] { juce::Justification (33), juce::Justification (33),
                                                      juce::Justification (33) };
    bool doubleClicked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pad)
};
