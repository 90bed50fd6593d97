/*
 * Builds the widget tree for five pages and their store dialogs. Each builder first creates a
 * hidden picture frame under the editor, then looks up each control's rectangle by name through
 * rowOf and hands it, with picture numbers and a parent, to an init helper. Controls become
 * children of their frame, so showing or hiding the frame carries them along, and their
 * coordinates count from its top left corner. The order of calls matters where components overlap,
 * because a child added later lies in front. Repeated controls are driven by small local tables,
 * whose index also forms the layout row name.
 */
#include "MainComponent/MainComponent.h"

#include "Const/Layout.h"
#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "MainComponent/TimbreModelMenu.h"

// Construction of the store dialogs and of the Song, List, Live (with the
// mixer), System and Timbre pages. Controls on a picture take their bounds
// from the layout rows that also draw their captions into that picture.

namespace
{
// The area from y 78 to 715 across the full 1024 width. The Timbre page does not use this
// constant, but its toolbar, side bar and panels tile the same area, so a change here must be
// carried over there by hand.
const juce::Rectangle<int> pageBounds { 0, 78, 1024, 637 };
// Centred across the 1024 width, with 272 pixels left on either side (272 + 480 + 272). Vertically
// the dialog ends at 517, which leaves 197 above it and 198 down to the pages' lower edge at 715.
const juce::Rectangle<int> dialogBounds { 272, 197, 480, 320 };

// The characters a program or song name may contain, passed to setInputRestrictions in
// initNameField. The space comes first and is a legal character.
const juce::String nameCharacters (" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_");

juce::Font arial (float height, bool bold = false)
{
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}

/** The bounds of one member of a control family, from its layout row. */
juce::Rectangle<int> rowOf (const char* family, int index)
{
    // Row names are the family, a dot and an index from zero: rowOf ("programPads", 3) looks up
    // "programPads.3". The string is kept in a local because toRawUTF8 returns a pointer into it,
    // which must stay valid during the lookup.
    const auto name = juce::String (family) + "." + juce::String (index);
    return Layout::boundsOf (name.toRawUTF8());
}

// For controls that stand alone, whose row name has no index.
juce::Rectangle<int> rowOf (const char* name)
{
    return Layout::boundsOf (name);
}

/** A page, panel or dialog frame: the picture unscaled at the top, hidden. */
void initFrame (juce::ImageComponent& frame, int image, juce::Rectangle<int> bounds, juce::Component& parent)
{
    frame.setImage (Resources::getImage (image),
                    juce::RectanglePlacement (juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop
                                              | juce::RectanglePlacement::doNotResize));
    frame.setBounds (bounds);
    // A juce component starts out invisible and addChildComponent leaves it so, unlike
    // addAndMakeVisible. Whoever opens the page has to call setVisible on the frame.
    parent.addChildComponent (frame);
}

/** A store dialog frame. It stays in front of every page added after it, so
    that when it is shown modally it can always be seen and answered. */
void initDialogFrame (juce::ImageComponent& dialog, int image, juce::Component& editor)
{
    // Controls in the dialog are placed relative to this frame. A button whose row says 100, 250
    // therefore appears at 372, 447 in the editor (272 + 100, 197 + 250).
    initFrame (dialog, image, dialogBounds, editor);
    dialog.setAlwaysOnTop (true);
}

/** CONFIRM, CANCEL and OK: a push button the size of its picture that acts
    on the press and leaves the keyboard focus where it is. */
void initDialogButton (juce::ImageButton& button, int normal, int pressed, juce::Point<int> position,
                       juce::Button::Listener* listener, juce::Component& dialog)
{
    const auto none = juce::Colours::transparentBlack;
    const auto image = Resources::getImage (normal);
    // The first argument sizes the button to its picture at once, which is why only a position has
    // to be set afterwards. Normal and hover share one picture, so nothing changes under the mouse
    // until the press, and the transparent overlay colours add no tint.
    button.setImages (true, false, false,
                      image, 1.0f, none,
                      image, 1.0f, none,
                      Resources::getImage (pressed), 1.0f, none,
                      0.0f);
    button.setTopLeftPosition (position);
    button.setTriggeredOnMouseDown (true);
    button.setMouseClickGrabsKeyboardFocus (false);
    button.addListener (listener);
    dialog.addAndMakeVisible (button);
}

/** The name field of the STORE PROGRAM and STORE SONG dialogs. */
void initNameField (CustomLabel& label, juce::Rectangle<int> bounds, CustomLabel::Listener* listener,
                    juce::Component& dialog)
{
    const juce::Colour black (0xFF000000), transparent (0x00000000);

    label.setFont (arial (25));
    label.setBounds (bounds);
    label.setColour (juce::Label::textColourId, black);
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0xFFDDDDDD));
    label.setColour (juce::Label::outlineColourId, transparent);
    label.setColour (juce::Label::textWhenEditingColourId, black);
    // While a name is typed, a text editor lies over the label. Its background and outlines have
    // alpha zero, so it paints no box of its own over the field.
    label.setColour (juce::Label::backgroundWhenEditingColourId, transparent);
    label.setColour (juce::Label::outlineWhenEditingColourId, transparent);
    // A juce::Label copies the colours set on it to the editor it creates, so the TextEditor ids
    // set from here on affect the typing state and not the label at rest.
    label.setColour (juce::TextEditor::backgroundColourId, transparent);
    label.setColour (juce::TextEditor::focusedOutlineColourId, transparent);
    label.setColour (juce::TextEditor::shadowColourId, transparent);
    label.setColour (juce::TextEditor::textColourId, black);
    label.setColour (juce::TextEditor::highlightedTextColourId, black);
    label.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xFF388AF9));
    label.setColour (juce::CaretComponent::caretColourId, black);
    // One click starts editing and a double click is not needed. The last false means that losing
    // the focus keeps the typed text instead of discarding it.
    label.setEditable (true, false, false);
    // The order is top, left, bottom, right: the typed text is moved down by 6 pixels and right by
    // 5.
    label.setEditorBorder (juce::BorderSize<int> (6, 5, 0, 0));
    // A name holds at most 20 characters.
    label.setInputRestrictions (20, nameCharacters);
    label.addListener (listener);
    dialog.addAndMakeVisible (label);
}

/** The message of the STORE LIST, STORE SYSTEM and STORE TIMBRE dialogs;
    empty until the dialog opens. */
void initMessageField (juce::Label& label, juce::Rectangle<int> bounds, juce::Component& dialog)
{
    label.setFont (arial (25));
    label.setBounds (bounds);
    label.setColour (juce::Label::textColourId, juce::Colour (0xFFFFFFFF));
    label.setEditable (false, false, false);
    dialog.addAndMakeVisible (label);
    label.setText ({}, juce::dontSendNotification);
}

} // namespace

// Refills the model menu for an instrument version and leaves nothing selected, so the caller has
// to choose an item afterwards. An item's id is its list index plus one, because juce reserves id
// 0 for no selection. Empty names are skipped without renumbering: if index 4 is empty, id 5 is
// missing and index 5 still gets id 6. Ids can therefore always be turned back into list indices
// by subtracting one.
void fillAPianoModelMenu (CustomComboBox& box, int versionNumber)
{
    // The number of leading list entries on offer: version 199 gives 13, 200 to 299 give 15, and
    // 300 upwards gives 17. The loop below also stops at the end of the list if that is shorter.
    const int count = versionNumber < 200 ? 13 : (versionNumber < 300 ? 15 : 17);
    // Both calls are silent, so refilling the menu is not reported to listeners as a choice by the
    // user.
    box.clear (juce::dontSendNotification);
    box.setSelectedId (0, juce::dontSendNotification);

    for (int i = 0; i < count && i < TMB_AP_MODEL_LIST_NAME.size(); ++i)
        if (TMB_AP_MODEL_LIST_NAME[i].isNotEmpty())
            box.addItem (TMB_AP_MODEL_LIST_NAME[i], i + 1);
}

//==============================================================================
void MainComponent::buildStoreProgramDialog()
{
    initDialogFrame (storeProgramDialog, 205, *this);

    initNameField (storeProgramNameLabel, rowOf ("storeProgramNameLabel"),
                   static_cast<CustomLabel::Listener*> (this), storeProgramDialog);

    const auto location = rowOf ("storeProgramLocationCombo");
    // Only the row's position is passed on, so changing the width or height in this layout row has
    // no effect here. The same holds for the other calls of this helper.
    initProgramListCombo (storeProgramLocationCombo, location.getX(), location.getY(), storeProgramDialog);

    // Pictures 9 and 10 are the normal and pressed faces of every confirm button here, and 7 and 8
    // those of every cancel button. Replacing one of them changes all the dialogs that use it.
    initDialogButton (storeProgramConfirmButton, 9, 10, rowOf ("storeProgramConfirmButton").getPosition(), this,
                      storeProgramDialog);
    initDialogButton (storeProgramCancelButton, 7, 8, rowOf ("storeProgramCancelButton").getPosition(), this,
                      storeProgramDialog);
}

//==============================================================================
void MainComponent::buildSongPage()
{
    initFrame (songPanel, 199, pageBounds, *this);

    // The song labels take only x and width from their rows; y and height are not passed from
    // here.
    initSongLabel (songNumberLabel, rowOf ("songNumberLabel").getX(), rowOf ("songNumberLabel").getWidth(), true);
    initSongLabel (songNameLabel, rowOf ("songNameLabel").getX(), rowOf ("songNameLabel").getWidth(), false);
    // The song's name can be typed in; the number cannot. The light editing
    // text of the song labels would vanish on the light bar behind them, so
    // the name is typed in black, as in the store dialogs' name fields.
    songNameLabel.setEditable (true, false, false);
    // These colours have to be set after initSongLabel, which would otherwise overwrite them with
    // the light ones. Both ids are set so that the label's editing colour and the editor's own
    // text colour agree.
    songNameLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xFF000000));
    songNameLabel.setColour (juce::TextEditor::textColourId, juce::Colour (0xFF000000));

    const auto editList = rowOf ("editListButton");
    initCommandButton (editListButton, editList.getX(), editList.getY(), 200, 201, songPanel);
    const auto store = rowOf ("storeSongButton");
    // Pictures 43 and 44 are the two faces of the store button on the Song, List, System and
    // Timbre pages alike.
    initCommandButton (storeSongButton, store.getX(), store.getY(), 43, 44, songPanel);

    const auto list = rowOf ("songListCombo");
    initSongCombo (songListCombo, list.getX(), list.getY(), list.getWidth(), songPanel);

    for (int part = 0; part < 4; ++part)
        initSongPart (part);

    initSongList (songListBox, rowOf ("songListBox").getX(), songPanel);
}

//==============================================================================
void MainComponent::buildStoreSongDialog()
{
    initDialogFrame (storeSongDialog, 206, *this);

    initNameField (storeSongNameLabel, rowOf ("storeSongNameLabel"),
                   static_cast<CustomLabel::Listener*> (this), storeSongDialog);

    const auto list = rowOf ("storeSongListCombo");
    initSongCombo (storeSongListCombo, list.getX(), list.getY(), list.getWidth(), storeSongDialog);
    const auto location = rowOf ("storeSongLocationCombo");
    initProgramListCombo (storeSongLocationCombo, location.getX(), location.getY(), storeSongDialog);

    initDialogButton (storeSongConfirmButton, 9, 10, rowOf ("storeSongConfirmButton").getPosition(), this,
                      storeSongDialog);
    initDialogButton (storeSongCancelButton, 7, 8, rowOf ("storeSongCancelButton").getPosition(), this,
                      storeSongDialog);
}

//==============================================================================
void MainComponent::buildListPanel()
{
    initFrame (listPanel, 58, pageBounds, *this);

    // One row per button of the panel's edit commands, so that the loop below can treat them
    // alike.
    struct ListButton
    {
        // A reference, so the loop sets up the member buttons themselves.
        juce::ImageButton& button;
        const char* name;
        // Picture numbers, normal face first. Their numerical order is no guide: in the first six
        // rows the pressed face has the lower number (62, 61), in the cancel row the higher one
        // (59, 60).
        int normal, pressed;
    };

    const ListButton buttons[] {
        { listClearButton, "listClearButton", 62, 61 },
        { listCopyButton, "listCopyButton", 64, 63 },
        { listRemoveButton, "listRemoveButton", 72, 71 },
        { listInsertButton, "listInsertButton", 66, 65 },
        { listMoveUpButton, "listMoveUpButton", 70, 69 },
        { listMoveDownButton, "listMoveDownButton", 68, 67 },
        { listCancelButton, "listCancelButton", 59, 60 },
    };

    for (auto& b : buttons)
    {
        const auto r = rowOf (b.name);
        initListButton (b.button, r.getX(), r.getY(), b.normal, b.pressed);
    }

    // Held down, a move repeats after 400 ms and then every 100 ms.
    listMoveUpButton.setRepeatSpeed (400, 100);
    listMoveDownButton.setRepeatSpeed (400, 100);

    const auto edit = rowOf ("editListCombo");
    initSongCombo (editListCombo, edit.getX(), edit.getY(), edit.getWidth(), listPanel);
    initSongList (editListBox, rowOf ("editListBox").getX(), listPanel);

    const auto source = rowOf ("sourceListCombo");
    initSongCombo (sourceListCombo, source.getX(), source.getY(), source.getWidth(), listPanel);
    initSongList (sourceListBox, rowOf ("sourceListBox").getX(), listPanel);
    // The two list boxes are otherwise set up by the same helper; in this method dragging is
    // switched on for the source list alone.
    sourceListBox.setDragEnabled (true);

    const auto store = rowOf ("listStoreButton");
    initCommandButton (listStoreButton, store.getX(), store.getY(), 43, 44, listPanel);
}

//==============================================================================
void MainComponent::buildStoreListDialog()
{
    // The dialog is a child of the editor and not of listPanel, so its visibility does not depend
    // on that of the page behind it.
    initDialogFrame (storeListDialog, 204, *this);
    initMessageField (storeListMessageLabel, rowOf ("storeListMessageLabel"), storeListDialog);
    initDialogButton (storeListConfirmButton, 9, 10, rowOf ("storeListConfirmButton").getPosition(), this,
                      storeListDialog);
    initDialogButton (storeListCancelButton, 7, 8, rowOf ("storeListCancelButton").getPosition(), this,
                      storeListDialog);
}

//==============================================================================
void MainComponent::buildLivePage()
{
    initFrame (livePanel, 73, pageBounds, *this);
    // The frame is nested in livePanel, so its row counts from the page's corner and not from the
    // editor's. It can be shown or hidden separately while the page stays open.
    initFrame (liveSongListFrame, 74, rowOf ("liveSongListFrame"), livePanel);

    static constexpr int tabImages[4][2] { { 93, 94 }, { 87, 88 }, { 89, 90 }, { 91, 92 } };
    // Each tab passes its first picture twice, for normal and hover, and its second for the
    // pressed face. Only y comes from the layout row.
    for (int k = 0; k < 4; ++k)
        initLiveTabButton (liveModeTabs[k], rowOf ("liveModeTabs", k).getY(), tabImages[k][0], tabImages[k][0],
                           tabImages[k][1]);

    {
        const auto none = juce::Colours::transparentBlack;
        const auto image = Resources::getImage (85);
        mixerButton.setImages (true, false, false,
                               image, 1.0f, none,
                               image, 1.0f, none,
                               Resources::getImage (86), 1.0f, none,
                               0.0f);
        mixerButton.setTopLeftPosition (rowOf ("mixerButton").getPosition());
        // The button flips its state on each press, and an ImageButton also draws its down picture
        // while it is on. Picture 86 therefore stays visible as long as the mixer button is
        // switched on.
        mixerButton.setClickingTogglesState (true);
        mixerButton.setTriggeredOnMouseDown (true);
        mixerButton.addListener (this);
        // Added hidden, unlike the dialog buttons, so it has to be made visible separately from
        // livePanel.
        livePanel.addChildComponent (mixerButton);
    }

    for (int k = 0; k < 4; ++k)
    {
        const auto r = rowOf ("songPartPads", k);
        // The pads are numbered from 1 while arrays and layout rows count from 0: songPartPads[0]
        // uses row "songPartPads.0" and gets the number 1.
        initLiveProgramPad (songPartPads[k], r.getX(), r.getY(), k + 1);
    }
    for (int k = 0; k < 16; ++k)
    {
        const auto r = rowOf ("programPads", k);
        initLiveProgramPad (programPads[k], r.getX(), r.getY(), k + 1);
    }
    for (int k = 0; k < 16; ++k)
    {
        const auto r = rowOf ("bankPads", k);
        // Bank pads receive the index itself, 0 to 15, where the program and live set pads receive
        // k + 1.
        initLiveBankPad (bankPads[k], r.getX(), r.getY(), k);
    }
    for (int k = 0; k < 24; ++k)
    {
        const auto r = rowOf ("liveSetPads", k);
        initLiveProgramPad (liveSetPads[k], r.getX(), r.getY(), k + 1);
    }

    // The mixer lies over the pads: its backdrop first, then its strips.
    initFrame (mixerBackground, 75, rowOf ("mixerBackground"), livePanel);
    // A plain container without a picture. It is added after the backdrop and so lies in front of
    // it, and the strips are placed relative to its corner.
    mixerPanel.setBounds (rowOf ("mixerPanel"));
    livePanel.addChildComponent (mixerPanel);

    struct Strip
    {
        // x and width are in pixels inside mixerPanel. The six strips adjoin without gaps: the
        // widths 80, 80, 80, 160, 160 and 80 add up to 640.
        int image, x, width;
    };

    // E.Piano, A.Piano, Clavi, Sound Collection, External, Synth at their
    // first places; the slot layout moves and shows those of the modules present.
    static constexpr Strip strips[6] { { 81, 0, 80 }, { 79, 80, 80 }, { 80, 160, 80 },
                                       { 84, 240, 160 }, { 82, 400, 160 }, { 83, 560, 80 } };
    for (int s = 0; s < 6; ++s)
        initFrame (mixerStripImages[s], strips[s].image, { strips[s].x, 0, strips[s].width, 470 }, mixerPanel);

    // Channel order: E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth;
    // the second layer or zone is the right half of its module's strip.
    static constexpr int channelStrip[8] { 0, 1, 2, 3, 3, 4, 4, 5 };
    for (int ch = 0; ch < 8; ++ch)
    {
        // Controls are children of the strip, so their rows give x within it and they travel along
        // when the strip is moved. Channel 6 (EXT 2) maps to strip 4, which starts at 400; a row x
        // of 90 would put its control at 490 in mixerPanel.
        auto& strip = mixerStripImages[channelStrip[ch]];
        initLiveMixerOutput (mixerOutputLabels[ch], rowOf ("mixerOutputLabels", ch).getX(), strip);
        initLiveMixerVolume (mixerVolumeSliders[ch], rowOf ("mixerVolumeSliders", ch).getX(), strip);
        initLiveMixerDisplay (mixerValueLabels[ch], rowOf ("mixerValueLabels", ch).getX(), strip);
        initLiveMixerButton (mixerOnOffButtons[ch], rowOf ("mixerOnOffButtons", ch).getX(), strip);
        initLiveMixerTimbre (mixerTimbreLabels[ch], rowOf ("mixerTimbreLabels", ch).getX(), strip);
    }
}

//==============================================================================
void MainComponent::buildSystemPage()
{
    initFrame (systemPanel, 209, pageBounds, *this);

    const auto store = rowOf ("sysStoreButton");
    initCommandButton (sysStoreButton, store.getX(), store.getY(), 43, 44, systemPanel);

    // Set up without initFrame because this picture is not added to a parent here: the viewport
    // takes it in below.
    sysContent.setImage (Resources::getImage (210),
                         juce::RectanglePlacement (juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop
                                                   | juce::RectanglePlacement::doNotResize));
    // At 834 pixels the content is taller than the 637 pixel page, so its lower rows are reached
    // by scrolling.
    sysContent.setBounds (18, 24, 970, 834);

    sysViewport.setBounds (rowOf ("sysViewport"));
    // With this mode a drag with the mouse scrolls the content too, not just a drag on a touch
    // screen.
    sysViewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::all);
    // Both bars appear when needed. The third argument lets the content scroll vertically even
    // without a visible bar, and the fourth does not allow that horizontally.
    sysViewport.setScrollBarsShown (true, true, true, false);
    sysViewport.setScrollBarThickness (10);
    // The colour is stored in the look-and-feel object the viewport uses, so other components
    // sharing that object draw their scroll bar thumbs with it as well, unless they set their own.
    sysViewport.getLookAndFeel().setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFFDDDDDD));
    // The false keeps ownership here: sysContent is a member, and a viewport that owned it would
    // try to delete it.
    sysViewport.setViewedComponent (&sysContent, false);
    systemPanel.addAndMakeVisible (sysViewport);

    // Sets up display i together with its plus and minus buttons, which share its index in their
    // own arrays and layout families.
    auto display = [this] (int i)
    {
        const auto r = rowOf ("sysDisplays", i);
        initSysDisplay (sysDisplays[i], r.getX(), r.getY(), r.getWidth());
        const auto plus = rowOf ("sysPlusButtons", i);
        initProgPlusButton (sysPlusButtons[i], plus.getX(), plus.getY(), sysContent);
        const auto minus = rowOf ("sysMinusButtons", i);
        initProgMinusButton (sysMinusButtons[i], minus.getX(), minus.getY(), sysContent);
    };

    // The index selects both the member of sysCombos and its layout row, while the list is given
    // separately. The calls below need not run in index order: 13 comes before 12.
    auto combo = [this] (int i, const juce::StringArray& items)
    {
        const auto r = rowOf ("sysCombos", i);
        initSysCombo (sysCombos[i], r.getX(), r.getY(), r.getWidth(), items, sysContent);
    };

    // Displays: Transpose, Fine Tuning, Fixed Velocity, Low, Mid, High Freq,
    // Global Channel, Alt. Keyb Ch.
    display (0);
    display (1);
    display (2);
    combo (0, SYS_VELCURVE_LIST_NAME);
    display (3);
    display (4);
    display (5);
    combo (1, SYS_FILTERTYPE_LIST_NAME);
    combo (2, SYS_EQ_Q_LIST_NAME);
    combo (3, SYS_EQ_Q_LIST_NAME);
    combo (4, SYS_EQ_Q_LIST_NAME);
    combo (5, SYS_CTRLPORT_LIST_NAME);
    display (6);
    combo (6, ON_OFF_LIST_NAME);  // Multi Channels
    display (7);
    combo (7, ON_OFF_LIST_NAME);  // Local Control
    combo (8, ON_OFF_LIST_NAME);  // Tx/Rx Program
    combo (9, ON_OFF_LIST_NAME);  // Tx/Rx CC
    combo (10, SYS_SOFTTHRU_LIST_NAME);
    combo (11, SYS_SUSTTYPE_LIST_NAME);
    combo (13, SYS_PROGTYPE_LIST_NAME);
    combo (12, SYS_SW_PEDPOLARITY_LIST_NAME); // Sustain Polarity, refilled by the sustain type
    combo (14, SYS_SW_PEDPOLARITY_LIST_NAME); // Prog +/- Polarity
    combo (15, SYS_SW_PEDPOLARITY_LIST_NAME); // FS1 Polarity
    combo (16, SYS_SW_PEDPOLARITY_LIST_NAME); // FS2 Polarity
    combo (17, SYS_FCTYPE_LIST_NAME);
    combo (18, SYS_FCTYPE_LIST_NAME);
}

//==============================================================================
void MainComponent::buildStoreSystemDialog()
{
    initDialogFrame (storeSystemDialog, 207, *this);
    initMessageField (storeSystemMessageLabel, rowOf ("storeSystemMessageLabel"), storeSystemDialog);
    // This dialog has a single button with its own picture pair, so it can only be acknowledged
    // and not cancelled.
    initDialogButton (storeSystemOkButton, 27, 28, rowOf ("storeSystemOkButton").getPosition(), this,
                      storeSystemDialog);
}

//==============================================================================
void MainComponent::buildTimbrePage()
{
    // This page has no frame of its own that holds everything. The toolbar covers y 78 to 149, the
    // side bar x 0 to 134 below it, and the panels the remaining 890 by 566 pixels. Each is a
    // direct child of the editor, so they have to be shown and hidden one by one.
    initFrame (timbreToolbar, 218, { 0, 78, 1024, 71 }, *this);
    initFrame (timbreSideBar, 197, { 0, 149, 134, 566 }, *this);

    const auto store = rowOf ("timbreStoreButton");
    initCommandButton (timbreStoreButton, store.getX(), store.getY(), 43, 44, timbreToolbar);

    static constexpr int tabImages[4][2] { { 181, 182 }, { 175, 176 }, { 177, 178 }, { 195, 196 } };
    // The tab positions are computed and not read from the layout: 228, 280, 332 and 384 for k
    // from 0 to 3.
    for (int k = 0; k < 4; ++k)
        initTabButton (6, timbreTabButtons[k], 228 + 52 * k, tabImages[k][0], tabImages[k][0], tabImages[k][1],
                       timbreSideBar);

    // Shared by the empty panel, the five model panels and the Sound Collection panel. They lie on
    // top of each other, so the visible one is decided by setVisible and not by position.
    const juce::Rectangle<int> panelBounds { 134, 149, 890, 566 };
    initFrame (timbreEmptyPanel, 215, panelBounds, *this);

    // Describes one model panel, so that a single loop can build all five although they differ in
    // their number of settings.
    struct Panel
    {
        juce::ImageComponent& frame;
        int image;
        // The prefix of the layout rows: "timbreRd" with "Displays" and index 0 gives
        // "timbreRdDisplays.0". The same prefix serves the minus and plus buttons.
        const char* family;
        int model; // index in timbreModelCombos
        const juce::StringArray& models;
        CustomLabel* displays;
        juce::ImageButton* minusButtons;
        juce::ImageButton* plusButtons;
        // The number of settings in the panel. The three pointers above carry no length, so this
        // must not exceed the size of any of their arrays, and each index below it needs its three
        // layout rows.
        int count;
    };

    const Panel panels[] {
        { timbreRdPanel, 216, "timbreRd", 0, TMB_RD_MODEL_LIST_NAME,
          timbreRdDisplays, timbreRdMinusButtons, timbreRdPlusButtons, 8 },
        { timbreWrPanel, 219, "timbreWr", 1, TMB_WR_MODEL_LIST_NAME,
          timbreWrDisplays, timbreWrMinusButtons, timbreWrPlusButtons, 7 },
        { timbreEgPanel, 214, "timbreEg", 2, TMB_EG_MODEL_LIST_NAME,
          timbreEgDisplays, timbreEgMinusButtons, timbreEgPlusButtons, 5 },
        { timbreAPianoPanel, 211, "timbreAPiano", 3, TMB_AP_MODEL_LIST_NAME,
          timbreAPianoDisplays, timbreAPianoMinusButtons, timbreAPianoPlusButtons, 6 },
        { timbreClaviPanel, 213, "timbreClavi", 4, TMB_CL_MODEL_LIST_NAME,
          timbreClaviDisplays, timbreClaviMinusButtons, timbreClaviPlusButtons, 5 },
    };

    for (auto& p : panels)
    {
        initFrame (p.frame, p.image, panelBounds, *this);

        const auto model = rowOf ("timbreModelCombos", p.model);
        // The combo is first filled with the complete model list. For the A.Piano panel this is
        // provisional, as fillAPianoModelMenu replaces the items after the loop.
        initProgCombo (timbreModelCombos[p.model], model.getX(), model.getY(), p.models, p.frame);

        const juce::String family (p.family);
        for (int i = 0; i < p.count; ++i)
        {
            const auto d = rowOf ((family + "Displays").toRawUTF8(), i);
            initProgDisplay (p.displays[i], d.getX(), d.getY(), p.frame);
            p.displays[i].setEditable (true, false, false);
            // Whole numbers with a sign, at most four characters, such as -127.
            p.displays[i].setInputRestrictions (4, "0123456789-+");

            const auto minus = rowOf ((family + "MinusButtons").toRawUTF8(), i);
            initProgMinusButton (p.minusButtons[i], minus.getX(), minus.getY(), p.frame);
            const auto plus = rowOf ((family + "PlusButtons").toRawUTF8(), i);
            initProgPlusButton (p.plusButtons[i], plus.getX(), plus.getY(), p.frame);
        }
    }

    // The layered models have one more setting; the cover hides its row
    // (display and buttons) for all other models.
    fillAPianoModelMenu (timbreModelCombos[3], versionNumbers[2]);
    // The cover must be created after the loop, since it hides the row only by lying in front of
    // controls that were added to the same panel earlier.
    initFrame (timbreLayerCover, 212, rowOf ("timbreLayerCover"), timbreAPianoPanel);
    // initFrame leaves the cover hidden. Showing it here makes the extra setting start out covered
    // until it is uncovered for a layered model.
    timbreLayerCover.setVisible (true);

    // Kept out of the table above because it gets no model selector, value displays or buttons in
    // this loop's pattern, only its picture.
    initFrame (timbreSoundColPanel, 217, panelBounds, *this);

    initTimbreListCombo (timbreListCombos[0], TIMBRE_EP_NAME_LIST);
    initTimbreListCombo (timbreListCombos[1], TIMBRE_AP_NAME_LIST);
    initTimbreListCombo (timbreListCombos[2], TIMBRE_CL_NAME_LIST);
    initTimbreListCombo (timbreListCombos[3], TIMBRE_SC_NAME_LIST);

    // Unlike the other store dialogs, this one has no builder of its own and is created together
    // with its page.
    initDialogFrame (storeTimbreDialog, 208, *this);
    initMessageField (storeTimbreMessageLabel, rowOf ("storeTimbreMessageLabel"), storeTimbreDialog);
    initDialogButton (storeTimbreConfirmButton, 9, 10, rowOf ("storeTimbreConfirmButton").getPosition(), this,
                      storeTimbreDialog);
    initDialogButton (storeTimbreCancelButton, 7, 8, rowOf ("storeTimbreCancelButton").getPosition(), this,
                      storeTimbreDialog);
}
