/*
 * Stores text, font, colour, area and justification per line and paints them over a rounded panel.
 * The setters ignore an index outside 0 to 2. A click handler calls consumeDoubleClick to tell the
 * click added by a double click from ordinary ones.
 */
#include "Pad.h"

Pad::Pad()
    : juce::Button (juce::String())
{
}

Pad::~Pad() = default;

void Pad::setLineText (int line, const juce::String& text)
{
    if (isValidLine (line))
        lineText[line] = text;
}

void Pad::setLineFont (int line, const juce::Font& font)
{
    if (isValidLine (line))
        lineFont[line] = font;
}

void Pad::setLineColour (int line, juce::Colour colour)
{
    if (isValidLine (line))
        lineColour[line] = colour;
}

void Pad::setLineArea (int line, juce::Rectangle<int> area)
{
    if (isValidLine (line))
        lineArea[line] = area;
}

void Pad::setLineJustification (int line, juce::Justification justification)
{
    if (isValidLine (line))
        lineJustification[line] = justification;
}

juce::String Pad::getLineText (int line) const
{
    return isValidLine (line) ? lineText[line] : juce::String();
}

// Several double clicks between two calls count as one.
bool Pad::consumeDoubleClick()
{
    const auto wasDoubleClicked = doubleClicked;
    doubleClicked = false;
    return wasDoubleClicked;
}

void Pad::mouseDoubleClick (const juce::MouseEvent&)
{
    // The added click is posted, so it arrives after the clicks of the two presses.
    doubleClicked = true;
    // Posted after the flag is set, so the handler of this click finds it.
    triggerClick();
}

void Pad::resized()
{
}

void Pad::paintButton (juce::Graphics& g, bool, bool)
{
    // A pad looks the same in every state.
    const auto colour = findColour (padColourId);
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (colour);
    g.fillRoundedRectangle (bounds, 8.0f);

    g.setColour (colour.brighter (0.1f));
    // The 2-pixel outline is centred on the edge, so its outer half is clipped.
    g.drawRoundedRectangle (bounds, 7.0f, 2.0f);

    // Where areas overlap, the later line covers the earlier one; text too long for its area ends
    // in an ellipsis.
    for (int i = 0; i < numLines; ++i)
    {
        g.setColour (lineColour[i]);
        g.setFont (lineFont[i]);
        g.drawText (lineText[i], lineArea[i].toFloat(), lineJustification[i], true);
    }
}
