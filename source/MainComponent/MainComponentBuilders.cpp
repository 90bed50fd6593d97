/*
 * Configures child controls of MainComponent: the builders take controls that already exist, give
 * them images, fonts, bounds, colours and starting content, and, apart from background images, add
 * them to a parent. Repeated steps sit in the helpers of the unnamed namespace, so a change to
 * setUpImageButton, setUpCombo or addListItems reaches every builder that calls it. Where a
 * control reports back, MainComponent itself is registered as the listener. Label texts are set
 * with juce::dontSendNotification, so setting up does not look like a user edit. Controls added
 * with addChildComponent stay hidden until something makes them visible.
 */
#include "MainComponent/MainComponent.h"

#include "Const/Resources.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"

namespace
{
const juce::Colour lightText { 0xFFF0F0F0 };
const juce::Colour darkText { 0xFF000000 };
const juce::Colour accent { 0xFF388AF9 };
const juce::Colour synthText { 0xFFE29047 };
const juce::Colour thumbColour { 0xFFDDDDDD };
const juce::Colour envelopeColour { 0xFFCD8546 };
const juce::Colour transparent { 0x00000000 };
const juce::Colour invisibleGrey { 0x00CCCCCC };

juce::Font arial (float height, bool bold = false)
{
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}

// With none, a click leaves the keyboard focus where it was. With frameworkDefault, JUCE's normal
// rule applies and the clicked button can take the focus away from an open text editor.
enum class Focus
{
    none,
    frameworkDefault
};

// The builders fill this by position, so the field order matters: visible and repeats are both
// bool, and swapping them would still compile but change which buttons show and which repeat.
struct ButtonLook
{
    // Resource numbers for Resources::getImage. The down image also stands for the on state, since
    // juce::ImageButton draws it while the toggle state is set.
    int normal, hover, down;
    bool toggles;
    // 0 means no group. Equal non-zero numbers exclude one another only among children of the same
    // parent; 1 and 3 have to differ because both kinds of button are added to MainComponent
    // itself.
    int radioGroup;
    Focus focus;
    bool visible;
    bool repeats;
};

/** The image-button recipe shared by every image-button builder. */
void setUpImageButton (juce::ImageButton& button, juce::Point<int> position, const ButtonLook& look,
                       juce::Button::Listener* listener, juce::Component& parent)
{
    const auto none = juce::Colours::transparentBlack;
    // The first flag sizes the button to its normal image, which is why builders pass a position
    // and no size. The closing 0.0f makes the whole rectangle clickable, transparent pixels
    // included.
    button.setImages (true, false, false,
                      Resources::getImage (look.normal), 1.0f, none,
                      Resources::getImage (look.hover), 1.0f, none,
                      Resources::getImage (look.down), 1.0f, none,
                      0.0f);
    button.setTopLeftPosition (position);

    if (look.toggles)
        button.setClickingTogglesState (true);

    // The click, and with it any toggle, takes effect on the press and not on the release.
    button.setTriggeredOnMouseDown (true);

    // Holding the button sends further clicks: the first after 400 ms, the next at intervals that
    // start from 50 ms.
    if (look.repeats)
        button.setRepeatSpeed (400, 50, 0);

    if (look.radioGroup != 0)
        button.setRadioGroupId (look.radioGroup, juce::dontSendNotification);

    button.addListener (listener);

    if (look.focus == Focus::none)
        button.setMouseClickGrabsKeyboardFocus (false);

    if (look.visible)
        parent.addAndMakeVisible (button);
    else
        parent.addChildComponent (button);
}

// Text at rest and highlighted text are light for display and dark for song, and song also gets a
// dark caret. The other colours are the same in both sets.
enum class LabelColours
{
    display,
    song
};

void setLabelColours (juce::Label& label, LabelColours set)
{
    const auto text = set == LabelColours::display ? lightText : darkText;
    label.setColour (juce::Label::textColourId, text);
    label.setColour (juce::Label::backgroundColourId, transparent);
    label.setColour (juce::Label::outlineColourId, transparent);
    label.setColour (juce::Label::textWhenEditingColourId, lightText);
    label.setColour (juce::Label::backgroundWhenEditingColourId, transparent);
    label.setColour (juce::Label::outlineWhenEditingColourId, transparent);
    // TextEditor colours are set on the label because juce::Label copies its explicitly set
    // colours to the editor it opens.
    label.setColour (juce::TextEditor::backgroundColourId, transparent);
    label.setColour (juce::TextEditor::focusedOutlineColourId, transparent);
    label.setColour (juce::TextEditor::textColourId, lightText);
    label.setColour (juce::TextEditor::highlightedTextColourId, set == LabelColours::display ? lightText : darkText);
    label.setColour (juce::TextEditor::highlightColourId, accent);
    label.setColour (juce::TextEditor::shadowColourId, transparent);

    if (set == LabelColours::song)
        label.setColour (juce::CaretComponent::caretColourId, darkText);
}

void setPlainColours (juce::Label& label, juce::Colour text)
{
    label.setColour (juce::Label::textColourId, text);
    label.setColour (juce::Label::backgroundColourId, transparent);
    label.setColour (juce::Label::outlineColourId, transparent);
}

/** Font, bounds, look-and-feel colours, text colour, not editable, justification. */
void setUpCombo (CustomComboBox& box, float fontHeight, juce::Rectangle<int> bounds, juce::Colour text,
                 juce::Justification justification)
{
    const auto font = arial (fontHeight);
    box.setFonts (font, font);
    box.setBounds (bounds);

    // Frame, button and arrow colours go to the look-and-feel returned by the box, while the text
    // colour is set on the box itself, where it takes precedence over a look-and-feel colour.
    auto& lf = box.getCBLookAndFeel();
    lf.setColour (juce::ComboBox::backgroundColourId, transparent);
    lf.setColour (juce::ComboBox::outlineColourId, invisibleGrey);
    lf.setColour (juce::ComboBox::buttonColourId, invisibleGrey);
    lf.setColour (juce::ComboBox::arrowColourId, transparent);
    lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, accent);
    box.setColour (juce::ComboBox::textColourId, text);

    box.setEditableText (false);
    box.setJustificationType (justification);
}

/** Item i gets the id i + 1 and the list's text i, empty texts included. */
void addListItems (CustomComboBox& box, const juce::StringArray& items)
{
    // Filling the root menu directly keeps empty texts, which juce::ComboBox::addItem would drop.
    // Ids start at 1 because 0 means no selection. For the list "A", "", "C" the ids are 1, 2 and
    // 3, so the list index is the id minus 1. Items already in the menu stay, so callers that may
    // run twice have to clear the box first.
    auto* menu = box.getRootMenu();
    for (int i = 0; i < items.size(); ++i)
        menu->addItem (i + 1, items[i]);
}
} // namespace

//==============================================================================
void MainComponent::initBackground (juce::ImageComponent& component, int image, juce::Rectangle<int> bounds)
{
    // doNotResize keeps the image at its own size, centred across the bounds and aligned to the
    // top; larger bounds leave a margin and do not stretch it.
    component.setImage (Resources::getImage (image),
                        juce::RectanglePlacement (juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop
                                                  | juce::RectanglePlacement::doNotResize));
    component.setBounds (bounds);
}

//==============================================================================
// Image buttons

void MainComponent::initMenuButton (juce::ImageButton& button, int x, int normalImage, int hoverImage, int downImage)
{
    setUpImageButton (button, { x, 0 }, { normalImage, hoverImage, downImage, true, 1, Focus::none, true, false },
                      this, *this);
}

// The first image serves for normal and hover, so nothing changes as the pointer passes over; the
// second shows while pressed or switched on. Group 0 lets the button toggle independently of
// others.
void MainComponent::initCommandButton (juce::ImageButton& button, int x, int y, int firstImage, int secondImage,
                                       juce::Component& parent)
{
    setUpImageButton (button, { x, y },
                      { firstImage, firstImage, secondImage, true, 0, Focus::frameworkDefault, true, false },
                      this, parent);
}

void MainComponent::initProgOnOffButton (juce::ImageButton& button, int x, int y, juce::Component& parent)
{
    setUpImageButton (button, { x, y }, { 21, 21, 22, true, 0, Focus::frameworkDefault, true, false }, this, parent);
}

void MainComponent::initProgMinusButton (juce::ImageButton& button, int x, int y, juce::Component& parent)
{
    // Does not toggle, but repeats: a held button keeps sending clicks, and image 24 shows only
    // during the press. Focus::none lets this happen without moving the keyboard focus.
    setUpImageButton (button, { x, y }, { 23, 23, 24, false, 0, Focus::none, true, true }, this, parent);
}

void MainComponent::initProgPlusButton (juce::ImageButton& button, int x, int y, juce::Component& parent)
{
    setUpImageButton (button, { x, y }, { 33, 33, 34, false, 0, Focus::frameworkDefault, true, true }, this, parent);
}

void MainComponent::initProgModuleOnOffButton (juce::ImageButton& button, juce::Component& parent)
{
    setUpImageButton (button, { 18, 26 }, { 5, 5, 6, true, 0, Focus::frameworkDefault, true, false }, this, parent);
}

void MainComponent::initProgBasculeButton (juce::ImageButton& button, int x, juce::Component& parent)
{
    setUpImageButton (button, { x, 588 }, { 1, 1, 2, true, 0, Focus::frameworkDefault, true, false }, this, parent);
}

void MainComponent::initProgSynthButton (juce::ImageButton& button, int x, int y, juce::Component& parent)
{
    setUpImageButton (button, { x, y }, { 56, 56, 57, true, 0, Focus::frameworkDefault, true, false }, this, parent);
}

void MainComponent::initTabButton (int radioGroup, juce::ImageButton& button, int y, int normalImage, int hoverImage,
                                   int downImage, juce::Component& parent)
{
    // The caller supplies the group, so separate sets of tabs can share one parent. The buttons
    // start hidden.
    setUpImageButton (button, { 4, y }, { normalImage, hoverImage, downImage, true, radioGroup, Focus::none, false, false },
                      this, parent);
}

void MainComponent::initTabLedButton (juce::ImageButton& button, int y, juce::Component& parent)
{
    setUpImageButton (button, { 6, y }, { 189, 189, 190, true, 0, Focus::none, true, false }, this, parent);
}

void MainComponent::initProgPartTabButton (juce::ImageButton& button, int x, int normalImage, int hoverImage,
                                           int downImage)
{
    setUpImageButton (button, { x, 117 },
                      { normalImage, hoverImage, downImage, true, 3, Focus::frameworkDefault, false, false },
                      this, *this);
}

void MainComponent::initListButton (juce::ImageButton& button, int x, int y, int firstImage, int secondImage)
{
    setUpImageButton (button, { x, y },
                      { firstImage, firstImage, secondImage, false, 0, Focus::frameworkDefault, true, false },
                      this, listPanel);
}

void MainComponent::initLiveTabButton (juce::ImageButton& button, int y, int normalImage, int hoverImage, int downImage)
{
    setUpImageButton (button, { 10, y },
                      { normalImage, hoverImage, downImage, true, 4, Focus::frameworkDefault, true, false },
                      this, livePanel);
}

void MainComponent::initLiveMixerButton (juce::ImageButton& button, int x, juce::Component& parent)
{
    // Uses the same images as initProgModuleOnOffButton, 5 and 6, so replacing those resources
    // changes both.
    setUpImageButton (button, { x, 363 }, { 5, 5, 6, true, 0, Focus::frameworkDefault, true, false }, this, parent);
}

//==============================================================================
// Labels

void MainComponent::initProgDisplay (juce::Label& label, int x, int y, juce::Component& parent)
{
    label.setFont (arial (21));
    label.setBounds (x, y, 76, 21);
    setLabelColours (label, LabelColours::display);
    label.setJustificationType (juce::Justification::right);
    label.addListener (static_cast<juce::Label::Listener*> (this));
    parent.addAndMakeVisible (label);
    label.setText ("0", juce::dontSendNotification);
}

void MainComponent::initProgVolDisplay (CustomLabel& label, juce::Component& parent)
{
    // initProgDisplay sets a width of 76, so the setSize call has to follow it for the width of 60
    // to hold.
    initProgDisplay (label, 786, 37, parent);
    label.setSize (60, 21);
    // A single click opens the editor, and losing the focus keeps the typed text because the last
    // flag is false.
    label.setEditable (true, false, false);
    label.setInputRestrictions (4, "0123456789-+");
}

void MainComponent::initProgDestDisplay (juce::Label& label, int y, juce::Component& parent)
{
    label.setFont (arial (21));
    label.setBounds (707, y, 120, 21);
    setPlainColours (label, lightText);
    label.setJustificationType (juce::Justification::horizontallyCentred);
    parent.addAndMakeVisible (label);
    label.setText ({}, juce::dontSendNotification);
}

void MainComponent::initSongLabel (CustomLabel& label, int x, int width, bool bold)
{
    label.setFont (arial (34, bold));
    label.setBounds (x, 29, width, 40);
    setLabelColours (label, LabelColours::song);
    label.setEditorBorder (juce::BorderSize<int> (3, 5, 0, 0));
    // Neither a single nor a double click starts editing, so the editing colours and the input
    // limits matter only once code opens the editor.
    label.setEditable (false, false, false);
    label.setInputRestrictions (20, " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_");
    label.addListener (static_cast<CustomLabel::Listener*> (this));
    songPanel.addAndMakeVisible (label);
    label.setText ({}, juce::dontSendNotification);
}

void MainComponent::initLiveMixerOutput (juce::Label& label, int x, juce::Component& parent)
{
    label.setFont (arial (16, true));
    label.setBounds (x, 5, 76, 20);
    setPlainColours (label, lightText);
    label.setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (label);
    label.setText ("Main L/R", juce::dontSendNotification);
}

void MainComponent::initLiveMixerDisplay (juce::Label& label, int x, juce::Component& parent)
{
    label.setFont (arial (21));
    label.setBounds (x, 311, 56, 23);
    setPlainColours (label, lightText);
    label.setJustificationType (juce::Justification::centred);
    parent.addAndMakeVisible (label);
    label.setText ("0", juce::dontSendNotification);
}

void MainComponent::initLiveMixerTimbre (ButtonLabel& label, int x, juce::Component& parent)
{
    label.setFont (arial (16, true));
    label.setBounds (x, 446, 76, 20);
    setPlainColours (label, lightText);
    label.setJustificationType (juce::Justification::centred);
    label.addListener (static_cast<ButtonLabel::Listener*> (this));
    parent.addAndMakeVisible (label);
    label.setText ("---", juce::dontSendNotification);
}

void MainComponent::initSysDisplay (juce::Label& label, int x, int y, int width)
{
    label.setFont (arial (23));
    label.setBounds (x, y, width, 23);
    setPlainColours (label, darkText);
    label.setJustificationType (juce::Justification::centredRight);
    sysContent.addAndMakeVisible (label);
    label.setText ("0", juce::dontSendNotification);
}

//==============================================================================
// Combo boxes

void MainComponent::initProgramListCombo (CustomComboBox& box, int x, int y, juce::Component& parent)
{
    setUpCombo (box, 25, { x, y, 290, 44 }, lightText, juce::Justification::left);
    box.addListener (this);
    parent.addAndMakeVisible (box);
}

void MainComponent::initProgCombo (CustomComboBox& box, int x, int y, const juce::StringArray& items,
                                   juce::Component& parent)
{
    setUpCombo (box, 23, { x, y, 225, 40 }, lightText, juce::Justification::left);
    // Clearing first makes a repeated call replace the items instead of appending them again.
    // dontSendNotification keeps a listener from an earlier call from hearing about it.
    box.clear (juce::dontSendNotification);
    addListItems (box, items);
    box.addListener (this);
    parent.addAndMakeVisible (box);
}

void MainComponent::initProgSynthCombo (CustomComboBox& box, int x, int y, int width, const juce::StringArray& items,
                                        juce::Component& parent)
{
    setUpCombo (box, 21, { x, y, width, 35 }, synthText, juce::Justification::centred);
    box.setShowArrow (false);
    box.clear (juce::dontSendNotification);
    addListItems (box, items);
    box.addListener (this);
    parent.addAndMakeVisible (box);
}

void MainComponent::initProgEfxPresetCombo (CustomComboBox& box, const juce::StringArray& items)
{
    setUpCombo (box, 23, { 608, 27, 225, 40 }, lightText, juce::Justification::left);
    box.clear (juce::dontSendNotification);
    addListItems (box, items);
    box.addListener (this);
    progEffectsPanel.addAndMakeVisible (box);
}

void MainComponent::initSongCombo (CustomComboBox& box, int x, int y, int width, juce::Component& parent)
{
    setUpCombo (box, 25, { x, y, width, 44 }, lightText, juce::Justification::left);

    // Empty names are skipped, but the id still follows the array index. If entry 1 is empty,
    // entries 0 and 2 get ids 1 and 3 at positions 0 and 1, so find a name by id minus 1 and not
    // by the selected position. SONG_LIST_NAME must hold at least nine entries.
    for (int i = 0; i < 9; ++i)
        if (SONG_LIST_NAME[i].isNotEmpty())
            box.addItem (SONG_LIST_NAME[i], i + 1);

    box.addListener (this);
    parent.addAndMakeVisible (box);
}

void MainComponent::initSysCombo (CustomComboBox& box, int x, int y, int width, const juce::StringArray& items,
                                  juce::Component& parent)
{
    setUpCombo (box, 23, { x, y, width, 40 }, darkText, juce::Justification::left);
    // The box is not cleared first, so a second call on the same box would append the items again
    // with the same ids. The same holds for initTimbreListCombo.
    addListItems (box, items);
    box.addListener (this);
    parent.addAndMakeVisible (box);
}

void MainComponent::initTimbreListCombo (CustomComboBox& box, juce::StringArray items)
{
    setUpCombo (box, 25, { 134, 14, 290, 44 }, lightText, juce::Justification::left);
    addListItems (box, items);
    box.addListener (this);
    timbreToolbar.addChildComponent (box);
}

//==============================================================================
// Other controls

void MainComponent::initProgKeyRangeBar (KeyRange& bar, int y, int part, juce::Component& parent)
{
    // The part number is kept as the component name, which lets one shared listener tell the bars
    // apart.
    bar.setName (juce::String (part));
    bar.setBounds (122, y, 706, 32);
    parent.addAndMakeVisible (bar);
    // Counting both ends, 21 to 108 covers 88 keys.
    bar.setMinMaxKeyRange (21, 108);
    bar.addListener (this);
}

// The thumb colour has to be set before the viewport joins its parent: from then on
// getLookAndFeel() could return one inherited from the parent.
void MainComponent::initProgViewport (juce::Viewport& viewport, juce::Component& content, juce::Component& parent)
{
    viewport.setBounds (10, 92, 867, 458);
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    viewport.setScrollBarsShown (true, true, true, false);
    viewport.setScrollBarThickness (10);
    // Without a parent the viewport uses the default look-and-feel, so every
    // scroll bar on it gets this thumb colour.
    viewport.getLookAndFeel().setColour (juce::ScrollBar::thumbColourId, thumbColour);
    // false leaves ownership of content with the caller; the viewport will not delete it.
    viewport.setViewedComponent (&content, false);
    parent.addAndMakeVisible (viewport);
}

void MainComponent::initProgSlider (OSlider& slider, juce::Component& parent)
{
    slider.setBounds (533, 29, 250, 40);
    slider.setThumbImage (Resources::getImage (170));
    // The fill area has to stay inside the 250 by 40 bounds: it runs from x 9 to 9 + 228 = 237,
    // which leaves 13 pixels on the right.
    slider.setTrackFill ({ 9, 12, 228, 12 }, 2);
    slider.setColour (juce::Slider::trackColourId, accent);
    slider.setRange (0.0, 127.0, 1.0);
    slider.addListener (this);
    parent.addAndMakeVisible (slider);
}

void MainComponent::initLiveMixerVolume (VSlider& slider, int x, juce::Component& parent)
{
    slider.setBounds (x, 61, 36, 250);
    slider.setThumbImage (Resources::getImage (78));
    // The upright counterpart of the area in initProgSlider, with x and y, and width and height,
    // swapped: it runs from y 9 to 237 within a height of 250.
    slider.setTrackFill ({ 12, 9, 12, 228 }, 2);
    slider.setColour (juce::Slider::trackColourId, accent);
    slider.setRange (0.0, 127.0, 1.0);
    slider.addListener (this);
    parent.addAndMakeVisible (slider);
}

void MainComponent::initProgSynthADSR (juce::DrawablePath& path, juce::Component& parent)
{
    // Sets the style only; the curve itself is not touched. The transparent fill leaves just the 3
    // pixel outline, with bevelled corners and rounded ends.
    path.setFill (juce::FillType (juce::Colours::transparentBlack));
    path.setStrokeFill (juce::FillType (envelopeColour));
    path.setStrokeType (juce::PathStrokeType (3.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded));
    parent.addAndMakeVisible (path);
}

void MainComponent::initSongList (CustomListBox& box, int x, juce::Component& parent)
{
    box.setBounds (x, 78, 323, 506);
    box.setColour (juce::ListBox::backgroundColourId, transparent);
    box.setColour (juce::ListBox::textColourId, darkText);
    box.setColour (juce::ListBox::outlineColourId, darkText);
    box.setColour (CustomListBox::selectedRowColourId, accent);
    box.setColour (juce::ScrollBar::thumbColourId, thumbColour);
    box.setColumnFonts (arial (25, true), arial (25));
    // The height of 506 holds exactly 11 rows of 46 pixels; changing one number alone can leave
    // part of a row at the bottom.
    box.setRowHeight (46);
    box.addListener (this);
    parent.addAndMakeVisible (box);
}

void MainComponent::initSongPart (int part)
{
    // part counts from 0 and must be a valid index for the label, button and combo arrays. Rows
    // are 80 pixels apart: part 2 puts the tab at y 244 and the combo at y 257, and shows the
    // number 3.
    auto& number = songPartNumberLabels[part];
    auto& tab = songPartTabButtons[part];

    number.setFont (arial (25, true));
    number.setBounds (27, 19, 30, 30);
    number.setText (juce::String (part + 1), juce::dontSendNotification);
    number.setColour (juce::Label::textColourId, darkText);
    // The number lies on top of the tab button as its child, so it has to let clicks through, or
    // pressing on the digit would not reach the tab.
    number.setInterceptsMouseClicks (false, false);
    tab.addAndMakeVisible (number);

    setUpImageButton (tab, { 574, 84 + 80 * part }, { 202, 202, 203, true, 5, Focus::frameworkDefault, true, false },
                      this, songPanel);

    initProgramListCombo (songPartCombos[part], 683, 97 + 80 * part, songPanel);
}

void MainComponent::initLiveProgramPad (Pad& pad, int x, int y, int number)
{
    pad.setBounds (x, y, 216, 85);
    pad.setLineArea (0, { 188, 9, 20, 16 });
    pad.setLineArea (1, { 9, 8, 70, 34 });
    pad.setLineArea (2, { 9, 48, 200, 28 });
    pad.setLineFont (0, arial (16));
    pad.setLineFont (1, arial (34, true));
    pad.setLineFont (2, arial (28));
    pad.setLineText (0, juce::String (number));
    pad.setLineJustification (0, juce::Justification::right);
    pad.setTriggeredOnMouseDown (true);
    pad.setColour (Pad::padColourId, juce::Colour (0xFF323232));
    pad.setLineColour (0, juce::Colour (0xFFDDDDDD));
    pad.setLineColour (1, juce::Colour (0xFFFFFFFF));
    pad.setLineColour (2, juce::Colour (0xFFE0E0E0));
    pad.repaint();
    pad.addListener (this);
    livePanel.addChildComponent (pad);
}

void MainComponent::initLiveBankPad (Pad& pad, int x, int y, int bank)
{
    pad.setBounds (x, y, 216, 40);
    pad.setLineArea (1, { 9, 3, 120, 34 });
    pad.setLineFont (1, arial (34, true));
    // bank counts from 0 and becomes a letter: 0 gives "Bank A" and 2 gives "Bank C". Values from
    // 0 to 25 stay within A to Z.
    pad.setLineText (1, "Bank " + juce::String::charToString ((juce::juce_wchar) ('A' + bank)));
    pad.setLineJustification (1, juce::Justification::centredLeft);
    pad.repaint();
    pad.setTriggeredOnMouseDown (true);
    pad.setColour (Pad::padColourId, juce::Colour (0xFFA0A0A0));
    pad.setLineColour (1, juce::Colour (0xFF1E1E1E));
    pad.setLineColour (2, juce::Colour (0xFF1E1E1E));
    pad.repaint();
    pad.addListener (this);
    // Like the program pads, bank pads are added hidden, so the ones wanted have to be made
    // visible later.
    livePanel.addChildComponent (pad);
}
