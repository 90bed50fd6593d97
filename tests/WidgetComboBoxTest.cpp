/*
 * Checks where the combo box puts its text, how its arrow is drawn, which fonts it uses and what
 * becomes of its menu when the box is deleted. Positions come from the bounds of the child label,
 * while the arrow is measured by rendering the box with its other colours transparent and looking
 * for red pixels. The menu test opens a real pop-up and counts desktop windows, so it has to let
 * posted messages run between its steps.
 */
#include <gtest/gtest.h>

#include "NumKnob/CustomComboBox.h"
#include "WidgetTest.h"

namespace
{
juce::Label* textLabelOf (juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

// Makes the arrow the only thing that can leave a red pixel, so that redArea measures the arrow
// alone.
void colourForArrowOnly (CustomComboBox& box)
{
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
}

/** Bounds of the red pixels. */
juce::Rectangle<int> redArea (const juce::Image& image)
{
    juce::Rectangle<int> area;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getRed() > 0 && image.getPixelAt (x, y).getAlpha() > 0)
            {
                // The first red pixel starts the area and later ones widen it. As a pixel counts
                // as a 1 x 1 square, the right and bottom edges lie one past the last red pixel;
                // with no red at all the area stays empty.
                area = any ? area.getUnion ({ x, y, 1, 1 }) : juce::Rectangle<int> (x, y, 1, 1);
                any = true;
            }
    return area;
}

/** The pop-up menu windows on the desktop (the framework names each "menu"); only
    those shown, or hidden ones too. */
int menuWindowsOnTheDesktop (bool shownOnly)
{
    auto& desktop = juce::Desktop::getInstance();
    int windows = 0;
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && (c->isVisible() || ! shownOnly))
            ++windows;
    return windows;
}
} // namespace

TEST (CustomComboBox, TextLabelLeavesRoomForTheArrowOnlyWhenItIsShown)
{
    CustomComboBox box;
    box.setBounds (0, 0, 200, 35);
    auto* label = textLabelOf (box);
    ASSERT_NE (label, nullptr);
    // The text ends at 4 + 177 = 181, where the arrow's area begins; without the arrow it runs on
    // to 198.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (4, 1, 177, 33));

    box.setShowArrow (false);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (4, 1, 194, 33));
}

TEST (CustomComboBox, ArrowIsCentredInTheAreaRightOfTheText)
{
    CustomComboBox box;
    box.setBounds (0, 0, 200, 35);
    colourForArrowOnly (box);

    // Button area x 181, width 19: the arrow is 9.5 wide and 8.75 high around (190.5, 17.5).
    const auto area = redArea (WidgetTest::render (box));
    // Exact edges would be 185.75 to 195.25 across and 13.125 to 21.875 down. Partly covered edge
    // pixels are red too, hence the tolerance of 1.
    EXPECT_NEAR (area.getX(), 185, 1);
    EXPECT_NEAR (area.getRight(), 196, 1);
    EXPECT_NEAR (area.getY(), 13, 1);
    EXPECT_NEAR (area.getBottom(), 22, 1);

    box.setShowArrow (false);
    EXPECT_TRUE (redArea (WidgetTest::render (box)).isEmpty());
}

TEST (CustomComboBox, DisabledArrowHasThirtyPercentAlphaAndTheBoxIsUnchanged)
{
    CustomComboBox box;
    box.setBounds (0, 0, 200, 35);
    colourForArrowOnly (box);
    // An opaque background gives the faded arrow something to blend with, and gives the box a
    // pixel to compare away from the arrow.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xFF202020));

    const auto enabled = WidgetTest::render (box);
    box.setEnabled (false);
    const auto disabled = WidgetTest::render (box);

    EXPECT_EQ (disabled.getPixelAt (20, 17), enabled.getPixelAt (20, 17));
    // Over the dark background the arrow's red is blended at 77 / 255.
    const auto red = disabled.getPixelAt (190, 16).getRed();
    // 32 + 223 * 77 / 255 comes to 99.
    EXPECT_NEAR (red, 0x20 + (255 - 0x20) * 77 / 255, 3);
    EXPECT_EQ (enabled.getPixelAt (190, 16).getRed(), 255);
}

TEST (CustomComboBox, FontsComeFromTheOwnerAndSetTheMenuRowHeight)
{
    CustomComboBox box;
    box.setBounds (0, 0, 200, 35);
    const juce::Font font (23.0f);
    box.setFonts (font, font);

    auto& lf = box.getCBLookAndFeel();
    EXPECT_EQ (&box.getLookAndFeel(), &lf);
    EXPECT_EQ (lf.getComboBoxFont (box).getHeight(), 23.0f);
    EXPECT_EQ (lf.getPopupMenuFont().getHeight(), 23.0f);
    EXPECT_EQ (textLabelOf (box)->getFont().getHeight(), 23.0f);

    int width = 0, height = 0;
    lf.getIdealPopupMenuItemSize ("Grand", false, 17, width, height);
    EXPECT_EQ (height, 30); // 23 x 1.3 = 29.9
    EXPECT_EQ (width, (int) std::ceil (font.getStringWidthFloat ("Grand")) + 60);

    // A separator ignores the text width and the font: it is 50 wide, and 12 high for a row height
    // of 24, or 10 when no row height is given.
    lf.getIdealPopupMenuItemSize ({}, true, 24, width, height);
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 12);
    lf.getIdealPopupMenuItemSize ({}, true, 0, width, height);
    EXPECT_EQ (height, 10);
}

TEST (CustomComboBox, DeletingABoxWhoseMenuIsShownLeavesNoDanglingLookAndFeel)
{
    auto box = std::make_unique<CustomComboBox>();
    box->setBounds (0, 0, 200, 35);
    box->addItem ("One", 1);
    box->addItem ("Two", 2);
    // The box becomes a desktop window itself, so windowsBefore includes it.
    box->addToDesktop (0);
    box->setVisible (true);
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();
    box->showPopup();
    ASSERT_TRUE (TestUtil::pumpUntil ([] { return menuWindowsOnTheDesktop (true) == 1; }));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore + 1);

    // The menu goes with the box at once, and then its window and the box's leave the desktop.
    box.reset();
    EXPECT_EQ (menuWindowsOnTheDesktop (true), 0);
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (menuWindowsOnTheDesktop (false), 0);
    // One fewer than before the menu opened, because the box's own window has gone as well.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore - 1);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}
