/*
 * Sets up the fixed frame around the editor's pages: header image, menu buttons, connection
 * status, then the program toolbar, side bar, tabs and lamps. Positions come from the Layout table
 * by name, while image numbers are written here beside the control that uses them. The header
 * method places the toolbar and side bar, and the side bar method then hands its tabs to that side
 * bar and its lamps to those tabs. Array order matters throughout, because other code reaches the
 * same tabs and lamps by index.
 */
#include "MainComponent/MainComponent.h"

#include "Const/Layout.h"
#include "Const/Resources.h"

namespace
{
// Keeps only the position of the layout entry and drops its width and height. The raw pointer is
// used within the call only, so a temporary string from member() is fine as the argument.
juce::Point<int> topLeftOf (const juce::String& name)
{
    return Layout::boundsOf (name.toRawUTF8()).getPosition();
}

// Builds the layout key of one array element: "progTabLeds" and 3 give "progTabLeds.3".
juce::String member (const char* family, int index)
{
    return juce::String (family) + "." + juce::String (index);
}
} // namespace

//==============================================================================
void MainComponent::buildHeaderAndProgramFrame()
{
    initBackground (headerImage, 95, Layout::boundsOf ("headerImage"));
    addAndMakeVisible (headerImage);

    // Rows list their images as normal, down, hover, but initMenuButton is called with normal,
    // hover, down. The live button's 99, 100, 101 is therefore passed as 99, 101, 100. All three
    // are plain ints, so the compiler would accept a row in the wrong order.
    struct MenuButton
    {
        juce::ImageButton& button;
        const char* name;
        int normal, down, hover;
    };

    const MenuButton menuButtons[] {
        { liveButton, "liveButton", 99, 100, 101 },
        { songButton, "songButton", 105, 106, 107 },
        { programButton, "programButton", 102, 103, 104 },
        { timbreButton, "timbreButton", 111, 112, 113 },
        { systemButton, "systemButton", 108, 109, 110 },
        { connectButton, "connectButton", 96, 97, 98 },
    };

    // Only x is read from the layout; a changed y in these entries has no effect here.
    for (auto& m : menuButtons)
        initMenuButton (m.button, topLeftOf (m.name).x, m.normal, m.hover, m.down);

    // CONNECT is an on/off toggle of its own; only the five page buttons form a group.
    connectButton.setRadioGroupId (0, juce::dontSendNotification);

    initBackground (connectionImage, 45, Layout::boundsOf ("connectionImage"));
    addAndMakeVisible (connectionImage);

    const juce::Font statusFont ("Arial", 16.0f, juce::Font::bold);
    modelLabel.setFont (statusFont);
    firmwareLabel.setFont (statusFont);
    modelLabel.setBounds (Layout::boundsOf ("modelLabel"));
    firmwareLabel.setBounds (Layout::boundsOf ("firmwareLabel"));
    modelLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFF0F0F0));
    firmwareLabel.setColour (juce::Label::textColourId, juce::Colour (0xFFA0A0A0));
    modelLabel.setJustificationType (juce::Justification::right);
    firmwareLabel.setJustificationType (juce::Justification::right);
    modelLabel.setWantsKeyboardFocus (false);
    firmwareLabel.setWantsKeyboardFocus (false);
    modelLabel.setMouseClickGrabsKeyboardFocus (false);
    firmwareLabel.setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (modelLabel);
    addAndMakeVisible (firmwareLabel);

    // addChildComponent, unlike addAndMakeVisible, leaves the visible flag alone, so adding the
    // toolbar and side bar does not show them.
    initBackground (progToolbar, 198, Layout::boundsOf ("progToolbar"));
    addChildComponent (progToolbar);
    initBackground (progSideBar, 197, Layout::boundsOf ("progSideBar"));
    addChildComponent (progSideBar);

    const auto combo = topLeftOf ("programListCombo");
    initProgramListCombo (programListCombo, combo.x, combo.y, progToolbar);

    const auto store = topLeftOf ("progStoreButton");
    const auto save = topLeftOf ("progSaveButton");
    const auto load = topLeftOf ("progLoadButton");
    initCommandButton (progStoreButton, store.x, store.y, 43, 44, progToolbar);
    initCommandButton (progSaveButton, save.x, save.y, 35, 36, progToolbar);
    initCommandButton (progLoadButton, load.x, load.y, 15, 16, progToolbar);
}

//==============================================================================
void MainComponent::buildProgramSideBar()
{
    // The destination labels start in the E.PIANO content; each part panel's
    // show operation takes them into its own content.
    for (int i = 0; i < 6; ++i)
        initProgDestDisplay (pedalDestLabels[i], topLeftOf (member ("pedalDestLabels", i)).y, partContents[0]);

    // Tab faces in ProgPanel order: normal and hover, on.
    static constexpr int tabImages[10][2] {
        { 179, 180 }, { 187, 188 }, { 181, 182 }, { 175, 176 }, { 177, 178 },
        { 195, 196 }, { 183, 184 }, { 193, 194 }, { 185, 186 }, { 191, 192 },
    };

    for (int i = 0; i < 10; ++i)
        initTabButton (2, progTabButtons[i], topLeftOf (member ("progTabButtons", i)).y,
                       tabImages[i][0], tabImages[i][0], tabImages[i][1], progSideBar);

    // The tab each lamp sits on.
    static constexpr int lampTabs[11] { PROG_PANEL_EPIANO, PROG_PANEL_APIANO, PROG_PANEL_CLAVI,
                                        PROG_PANEL_SOUND_COL, PROG_PANEL_SOUND_COL,
                                        PROG_PANEL_EXTERNAL, PROG_PANEL_EXTERNAL,
                                        PROG_PANEL_SYNTH, PROG_PANEL_EFFECTS, PROG_PANEL_EFFECTS,
                                        PROG_PANEL_REVERB };

    // The index is the lamp number used by the effects code: 8 and 9 are FX1 and FX2, both on the
    // EFFECTS tab, and 10 is Reverb. Reordering lampTabs would put lamps on the wrong tabs.
    for (int i = 0; i < 11; ++i)
        initTabLedButton (progTabLeds[i], topLeftOf (member ("progTabLeds", i)).y, progTabButtons[lampTabs[i]]);

    // The sections that every instrument has; the module tabs wait for the slot layout.
    for (auto panel : { PROG_PANEL_COMMON, PROG_PANEL_KEY_RANGE, PROG_PANEL_EFFECTS, PROG_PANEL_REVERB })
        progTabButtons[panel].setVisible (true);

    static constexpr int partTabImages[2][2] { { 171, 172 }, { 173, 174 } };
    const auto toolbarOrigin = Layout::boundsOf ("progToolbar").getPosition();

    // The layout position is taken relative to the toolbar, so the toolbar's origin is added. With
    // a toolbar at x 100 and an entry at x 20, the tab would get 120.
    for (int i = 0; i < 2; ++i)
        initProgPartTabButton (progPartTabButtons[i],
                               (topLeftOf (member ("progPartTabButtons", i)) + toolbarOrigin).x,
                               partTabImages[i][0], partTabImages[i][0], partTabImages[i][1]);
}
