#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Look of the editor's combo boxes: a flat rounded box with an optional small arrow,
    and separate fonts for the box text and the pop-up menu items. */
class CBLookAndFeel : public juce::LookAndFeel_V3
{
public:
    CBLookAndFeel() = default;
    ~CBLookAndFeel() override = default;

    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Font comboFont;
    juce::Font popupFont;
    bool showArrow = true;
};

/** The editor's drop-down selector with its own look-and-feel. */
class CustomComboBox : public juce::ComboBox
{
public:
    CustomComboBox();
    ~CustomComboBox() override;

    void setFonts (juce::Font comboFont, juce::Font popupFont);
    void setShowArrow (bool shouldShowArrow);

    CBLookAndFeel& getCBLookAndFeel() noexcept { return *lookAndFeel; }

    /** The box is not repainted when it gains the focus. */
    void focusGained (juce::Component::FocusChangeType) override;

private:
    std::unique_ptr<CBLookAndFeel> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomComboBox)
};
