/*
 * Draws a combo box and its pop-up menu from fonts and an arrow flag kept in a look-and-feel that
 * each box owns. The setters write straight into that object and then call resized(), which makes
 * the framework come back to positionComboBoxText(), where the label picks the new values up. The
 * look-and-feel has to stay alive for as long as it is installed.
 */
#include "CustomComboBox.h"

juce::Font CBLookAndFeel::getPopupMenuFont()
{
    return popupFont;
}

void CBLookAndFeel::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                               int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }

    // The font alone sets the row height; the standard item height is not used for items.
    idealHeight = juce::roundToInt (popupFont.getHeight() * 1.3f);
    // One row height is left free on each side of the text: a font 20 high gives rows of 26, and a
    // text 80.2 wide gives 81 + 52 = 133.
    idealWidth = (int) std::ceil (popupFont.getStringWidthFloat (text)) + 2 * idealHeight;
}

void CBLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool /*isButtonDown*/,
                                  int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 3.0f);

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (0, width - 1), (float) juce::jmax (0, height - 1),
                            3.0f, 1.0f);

    if (! showArrow)
        return;

    // A button area of 20 by 20 gives a triangle 10 wide and 5 high, centred in it and pointing
    // down.
    const auto aw = (float) buttonW * 0.5f;
    const auto ah = (float) buttonH * 0.25f;
    const auto bx = (float) buttonX;
    const auto by = (float) buttonY;
    const auto bw = (float) buttonW;
    const auto bh = (float) buttonH;

    juce::Path arrow;
    arrow.addTriangle (bx + (bw - aw) * 0.5f, by + (bh - ah) * 0.5f,
                       bx + (bw + aw) * 0.5f, by + (bh - ah) * 0.5f,
                       bx + bw * 0.5f, by + (bh + ah) * 0.5f);

    auto colour = box.findColour (juce::ComboBox::arrowColourId);
    // A disabled box keeps 30% of the arrow's alpha. The cast picks the withAlpha() that takes 0
    // to 255, not the float one that takes 0 to 1.
    if (! box.isEnabled())
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt (colour.getAlpha() * 0.3f)));

    g.setColour (colour);
    g.fillPath (arrow);
}

juce::Font CBLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return comboFont;
}

void CBLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A box of 100 by 20 gives the label 92 pixels beside the arrow and 94 without it.
    if (showArrow)
        label.setBounds (4, 1, box.getWidth() - box.getHeight() + 12, box.getHeight() - 2);
    else
        label.setBounds (4, 1, box.getWidth() - 6, box.getHeight() - 2);

    label.setFont (getComboBoxFont (box));
}

CustomComboBox::CustomComboBox()
    : juce::ComboBox (juce::String()),
      lookAndFeel (std::make_unique<CBLookAndFeel>())
{
    setLookAndFeel (lookAndFeel.get());
}

CustomComboBox::~CustomComboBox()
{
    // The pop-up menu refers to the look-and-feel while it is shown.
    hidePopup();
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

void CustomComboBox::setFonts (juce::Font comboFont, juce::Font popupFont)
{
    lookAndFeel->comboFont = comboFont;
    lookAndFeel->popupFont = popupFont;
    // Let the framework re-place the text label with the new font.
    resized();
}

void CustomComboBox::setShowArrow (bool shouldShowArrow)
{
    lookAndFeel->showArrow = shouldShowArrow;
    resized();
    repaint();
}

void CustomComboBox::focusGained (juce::Component::FocusChangeType)
{
}
