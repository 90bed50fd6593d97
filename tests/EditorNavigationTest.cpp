// Page tabs, Program side tabs, live-mode and Timbre tabs through the one
// button handler, and the module slot layout.
#include "EditorTestSupport.h"

using namespace EditorTest;

namespace
{
/** Records every click report of a set of buttons, in order, with the state. */
struct ClickLog : juce::Button::Listener
{
    // Holds the state as it was when the report came, since a later click in the same radio group
    // may change the button again before the test looks.
    std::vector<std::pair<juce::Button*, bool>> clicks;

    void watch (std::initializer_list<juce::Button*> buttons)
    {
        for (auto* b : buttons)
        {
            b->addListener (this);
            watched.push_back (b);
        }
    }

    // Takes this listener off each watched button, because a button keeps a bare pointer to its
    // listeners. The buttons must therefore outlive the log; in the test they do, as the editor
    // belongs to the fixture and the log is a local.
    ~ClickLog() override
    {
        for (auto* b : watched)
            b->removeListener (this);
    }

    void buttonClicked (juce::Button* b) override { clicks.emplace_back (b, b->getToggleState()); }

    std::vector<juce::Button*> watched;
};

// GoogleTest makes a new fixture for each test, so a test starts on its own editor, temporary home
// and instrument, and may write straight into the editor's members through the probe.
class EditorNavigation : public ::testing::Test
{
protected:
    void SetUp() override { harness.create(); }

    // A probe holds just a reference to the editor, and its accessors return references to the
    // members themselves. Copies of it see the same state, and assigning to an accessor's result
    // changes the editor without running any handler.
    Probe probe() { return Probe (*harness.editor); }

    // The tabs of these pages are built with the pages themselves.
    bool livePageBuilt() { return probe().liveModeTabs()[0].getRadioGroupId() == 4; }
    // A JUCE button has radio group 0 until it is given one, so finding the group id on the first
    // tab shows that the tab was set up. Tests that click these tabs assert this first.
    bool timbrePageBuilt() { return probe().timbreTabButtons()[0].getRadioGroupId() == 6; }

    EditorHarness harness;
};
} // namespace

TEST_F (EditorNavigation, AnUnlitPageTabHidesTheOldPageThenShowsTheNewOne)
{
    auto p = probe();
    ClickLog log;
    // Both buttons share one log, so the order between their reports can be checked as well as the
    // reports themselves.
    log.watch ({ &p.liveButton(), &p.programButton() });

    click (p.programButton());

    // The old tab reports first with its state off, then the clicked one with its state on.
    ASSERT_EQ (log.clicks.size(), 2u);
    // The casts make make_pair produce the element type of the log; a pair with an ImageButton
    // pointer would be a different type.
    EXPECT_EQ (log.clicks[0], std::make_pair ((juce::Button*) &p.liveButton(), false));
    EXPECT_EQ (log.clicks[1], std::make_pair ((juce::Button*) &p.programButton(), true));

    EXPECT_EQ (p.currentPage(), PAGE_PROGRAM);
    EXPECT_FALSE (p.livePanel().isVisible());
    EXPECT_TRUE (p.progToolbar().isVisible());
    EXPECT_TRUE (p.progSideBar().isVisible());
    EXPECT_TRUE (p.progCommonPanel().isVisible());
    EXPECT_FALSE (p.liveButton().getToggleState());
    // Changing the page is purely local: the simulated instrument must have been sent nothing.
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}

TEST_F (EditorNavigation, EveryPageTabShowsItsPage)
{
    auto p = probe();

    // One row per page: the tab to click, the page number it must set, and a component whose
    // visibility stands for that page.
    struct Case
    {
        juce::ImageButton* tab;
        int page;
        juce::Component* shown;
    };

    // The order matters. The editor starts on Live, so Live comes last: it is then reached by a
    // real change of page, and its panel is seen both hidden and shown again.
    const Case cases[] {
        { &p.songButton(), PAGE_SONG, &p.songPanel() },
        { &p.timbreButton(), PAGE_TIMBRE, &p.timbreToolbar() },
        { &p.systemButton(), PAGE_SYSTEM, &p.systemPanel() },
        { &p.programButton(), PAGE_PROGRAM, &p.progToolbar() },
        { &p.liveButton(), PAGE_LIVE, &p.livePanel() },
    };

    juce::Component* previous = &p.livePanel();

    for (auto& c : cases)
    {
        click (*c.tab);
        EXPECT_EQ (p.currentPage(), c.page);
        EXPECT_TRUE (c.shown->isVisible()) << c.page;

        // The old component must be hidden only when the page's component really changes; one
        // shown by both rows would rightly stay visible.
        if (previous != c.shown)

        {
            EXPECT_FALSE (previous->isVisible()) << c.page;

        }

        previous = c.shown;
    }
}

// JUCE reports a click on a radio button that is already on, although its state does not change.
// The handler must then reset the Key Range selection and leave the page, the side tab and the
// sub-panel as they were.
TEST_F (EditorNavigation, ClickingTheLitTabRunsItsHandlerAgain)
{
    auto p = probe();
    click (p.programButton());
    click (p.progTabButtons()[PROG_PANEL_KEY_RANGE]);
    ASSERT_EQ (p.currentProgPanel(), PROG_PANEL_KEY_RANGE);

    // A selection made on the KEY RANGE panel...
    p.currentKeyRangePart() = 2;
    // The selection is spread over the part index, the bar pointer, the bar's own flag and the
    // open zone panel. All are set by hand here so that the click has a complete selection to
    // undo.
    p.selectedKeyRange() = &p.keyRangeBars()[2];
    p.keyRangeBars()[2].setSelected (true);
    p.keyRangeZonePanel().setVisible (true);

    // ...is cleared by a click on the lit page tab,
    click (p.programButton());
    EXPECT_TRUE (p.programButton().getToggleState());
    EXPECT_EQ (p.currentPage(), PAGE_PROGRAM);
    // -1 stands for no part selected; 0 would be a valid part index.
    EXPECT_EQ (p.currentKeyRangePart(), -1);
    EXPECT_FALSE (p.keyRangeBars()[2].isSelected());
    EXPECT_FALSE (p.keyRangeZonePanel().isVisible());
    EXPECT_TRUE (p.progKeyRangePanel().isVisible());

    // ...and by a click on the lit side tab.
    p.currentKeyRangePart() = 5;
    // The split panel is opened this time, so the two halves of the test cover both panels that a
    // selection can open.
    p.keyRangeSplitPanel().setVisible (true);
    click (p.progTabButtons()[PROG_PANEL_KEY_RANGE]);
    EXPECT_TRUE (p.progTabButtons()[PROG_PANEL_KEY_RANGE].getToggleState());
    EXPECT_EQ (p.currentKeyRangePart(), -1);
    EXPECT_FALSE (p.keyRangeSplitPanel().isVisible());
    EXPECT_TRUE (p.progKeyRangePanel().isVisible());
}

TEST_F (EditorNavigation, SideTabsSwapTheSubPanelsAndMoveTheDestinationLabels)
{
    auto p = probe();
    click (p.programButton());

    click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_EPIANO);
    EXPECT_FALSE (p.progCommonPanel().isVisible());
    EXPECT_TRUE (p.progEPianoPanel().isVisible());

    click (p.progTabButtons()[PROG_PANEL_APIANO]);
    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_APIANO);
    EXPECT_FALSE (p.progEPianoPanel().isVisible());
    EXPECT_TRUE (p.progAPianoPanel().isVisible());

    // There is one set of destination labels for all module panels, and it is re-parented when the
    // side tab changes. A label still under another panel's content would not show on this one.
    for (auto& label : p.pedalDestLabels())
    {
        EXPECT_EQ (label.getParentComponent(), &p.partContents()[1]);
        EXPECT_TRUE (label.isVisible());
    }

    // EXTERNAL has no alternative-keyboard field: that label stays behind.
    click (p.progTabButtons()[PROG_PANEL_EXTERNAL]);
    // Labels 0 to 4 move to the External content (part 4), while label 5 keeps the A.Piano content
    // (part 1) it was given by the click before.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (p.pedalDestLabels()[i].getParentComponent(), &p.partContents()[4]) << i;
    EXPECT_EQ (p.pedalDestLabels()[5].getParentComponent(), &p.partContents()[1]);

    click (p.progTabButtons()[PROG_PANEL_SYNTH]);
    EXPECT_TRUE (p.progSynthPanel().isVisible());
    EXPECT_FALSE (p.progExternalPanel().isVisible());
    // The Synth panel takes the whole set, including label 5 that External left behind, so a label
    // need not come from the panel shown just before.
    for (auto& label : p.pedalDestLabels())
        EXPECT_EQ (label.getParentComponent(), &p.progSynthContent());

    click (p.progTabButtons()[PROG_PANEL_REVERB]);
    EXPECT_TRUE (p.progReverbPanel().isVisible());
    EXPECT_FALSE (p.progSynthPanel().isVisible());
}

TEST_F (EditorNavigation, SharedPanelsShowThePartTabsAndFollowTheProgramsSelectors)
{
    auto p = probe();
    // The values 1, 0, 1 alternate in the order the panels are visited below. The lit part tab
    // must change at each step, so an index carried over from the previous panel would be noticed.
    p.programParams().panel.soundColLayer = 1;
    p.programParams().panel.externalZone = 0;
    p.programParams().panel.efxSlot = 1;
    click (p.programButton());

    click (p.progTabButtons()[PROG_PANEL_SOUND_COL]);
    EXPECT_TRUE (p.progSoundColPanel().isVisible());
    EXPECT_TRUE (p.progPartTabButtons()[0].isVisible());
    EXPECT_TRUE (p.progPartTabButtons()[1].isVisible());
    EXPECT_EQ (p.currentSoundColLayer(), 1);
    EXPECT_TRUE (p.progPartTabButtons()[1].getToggleState());

    // Sound Collection left part tab 1 lit; External has to put the light back on tab 0 from its
    // own selector.
    click (p.progTabButtons()[PROG_PANEL_EXTERNAL]);
    EXPECT_EQ (p.currentExternalZone(), 0);
    EXPECT_TRUE (p.progPartTabButtons()[0].getToggleState());
    EXPECT_TRUE (p.progPartTabButtons()[0].isVisible());

    click (p.progTabButtons()[PROG_PANEL_EFFECTS]);
    EXPECT_TRUE (p.progEffectsPanel().isVisible());
    EXPECT_EQ (p.currentEffectsSlot(), 1);
    EXPECT_TRUE (p.progPartTabButtons()[1].getToggleState());

    // Leaving for a panel without part tabs hides them.
    click (p.progTabButtons()[PROG_PANEL_COMMON]);
    EXPECT_FALSE (p.progEffectsPanel().isVisible());
    EXPECT_FALSE (p.progPartTabButtons()[0].isVisible());
    EXPECT_FALSE (p.progPartTabButtons()[1].isVisible());
    EXPECT_TRUE (p.progCommonPanel().isVisible());

    // Hiding the Sound Collection panel still re-reads the layer.
    click (p.progTabButtons()[PROG_PANEL_SOUND_COL]);
    // The layer was read as 1 when the panel was shown. It is changed behind the panel's back, so
    // the 0 expected below can only come from the click that leaves the panel.
    p.programParams().panel.soundColLayer = 0;
    click (p.progTabButtons()[PROG_PANEL_COMMON]);
    EXPECT_EQ (p.currentSoundColLayer(), 0);
}

TEST_F (EditorNavigation, ControlsOfAnotherPageAreNotActedOn)
{
    auto p = probe();
    ASSERT_EQ (p.currentPage(), PAGE_LIVE);

    // A side tab switched on while the Live page is current only moves the light.
    p.progTabButtons()[PROG_PANEL_REVERB].setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_COMMON);
    EXPECT_FALSE (p.progReverbPanel().isVisible());
    // isVisible() reports a component's own flag and ignores its parents, so a Program sub-panel
    // can count as visible while the Live page is the current one.
    EXPECT_TRUE (p.progCommonPanel().isVisible());

    // So does a live-mode tab while the Program page is current.
    click (p.programButton());
    p.liveModeTabs()[LIVE_MODE_PROGRAM].setToggleState (true, juce::sendNotificationSync);
    // Song is the mode the editor starts in, so finding it here means that the mode was not
    // touched.
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SONG);
    EXPECT_FALSE (p.livePanel().isVisible());
}

// The song list and its selector exist once and are handed between two parents. Besides the
// parent, each page sets its own place: x is 108 on Live and 195 on Song, and the list is 414 or
// 506 high.
TEST_F (EditorNavigation, SongControlsMoveBetweenTheSongAndLivePages)
{
    auto p = probe();
    EXPECT_EQ (p.songListBox().getParentComponent(), &p.livePanel());
    EXPECT_EQ (p.songListBox().getBounds(), juce::Rectangle<int> (108, 78, 323, 414));
    EXPECT_EQ (p.songListCombo().getPosition(), juce::Point<int> (108, 24));

    // Opened by hand so that the click on the Song tab has something to close.
    p.listPanel().setVisible (true);
    click (p.songButton());
    EXPECT_EQ (p.songListBox().getParentComponent(), &p.songPanel());
    EXPECT_EQ (p.songListCombo().getParentComponent(), &p.songPanel());
    EXPECT_EQ (p.songListBox().getBounds(), juce::Rectangle<int> (195, 78, 323, 506));
    EXPECT_EQ (p.songListCombo().getPosition(), juce::Point<int> (195, 24));
    EXPECT_FALSE (p.listPanel().isVisible());
    EXPECT_TRUE (p.songListBox().isVisible());

    // The way back must restore the Live geometry too, or the list would keep the larger Song
    // height.
    click (p.liveButton());
    EXPECT_EQ (p.songListBox().getParentComponent(), &p.livePanel());
    EXPECT_EQ (p.songListBox().getBounds(), juce::Rectangle<int> (108, 78, 323, 414));
}

TEST_F (EditorNavigation, LiveModeTabsLayTheLivePageOut)
{
    ASSERT_TRUE (livePageBuilt());

    auto p = probe();
    // Programs are counted from 0 in banks of 16: 37 is 2 * 16 + 5, the sixth program of the third
    // bank, so its pad reads C06. In the same way 255 is 15 * 16 + 15, which gives P16.
    p.programNames().set (37, "Warm Pad");
    p.liveSets()[0].program[0] = 37;
    p.liveSets()[0].program[1] = 255;
    p.liveSets()[0].program[2] = 300; // from a settings file: no program
    // Below the range, as 300 is above it. Both must leave the pad's lines empty instead of being
    // turned into a bank letter or a name index.
    p.liveSets()[0].program[3] = -4;

    click (p.liveModeTabs()[LIVE_MODE_PROGRAM]);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_PROGRAM);
    EXPECT_TRUE (p.livePanel().isVisible());
    EXPECT_TRUE (p.mixerButton().isVisible());
    EXPECT_TRUE (p.mixerButton().isEnabled());
    // The mixer toggle starts off in this mode, which is why the mixer panel is expected to be
    // hidden further down although its position is already set.
    EXPECT_FALSE (p.mixerButton().getToggleState());
    EXPECT_TRUE (p.programPads()[0].isVisible());
    EXPECT_TRUE (p.bankPads()[15].isVisible());
    EXPECT_FALSE (p.songPartPads()[0].isVisible());
    EXPECT_FALSE (p.songListBox().isVisible());
    EXPECT_FALSE (p.mixerPanel().isVisible());
    // The offset is read from the editor rather than written as a number, because it depends on
    // the module layout in force.
    EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (280 + p.mixerOffsetX(), 67));

    // Switched on silently, so the mixer's own handler does not run and the change of mode alone
    // has to switch it off again.
    p.mixerButton().setToggleState (true, juce::dontSendNotification);
    click (p.liveModeTabs()[LIVE_MODE_SET_1]);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SET_1);
    EXPECT_FALSE (p.mixerButton().getToggleState());
    EXPECT_FALSE (p.mixerButton().isEnabled());
    EXPECT_FALSE (p.programPads()[0].isVisible());
    EXPECT_EQ (p.selectedLiveSetPad(), -1);

    for (auto& pad : p.liveSetPads())
        EXPECT_TRUE (pad.isVisible());

    EXPECT_EQ (p.liveSetPads()[0].getLineText (1), "C06");
    EXPECT_EQ (p.liveSetPads()[0].getLineText (2), "Warm Pad");
    EXPECT_EQ (p.liveSetPads()[1].getLineText (1), "P16");
    EXPECT_TRUE (p.liveSetPads()[2].getLineText (1).isEmpty());
    EXPECT_TRUE (p.liveSetPads()[2].getLineText (2).isEmpty());
    EXPECT_TRUE (p.liveSetPads()[3].getLineText (1).isEmpty());
    // Pad 4 was not given a value, so it shows program 0 as A01; 0 is a real program and not a
    // mark for an empty pad.
    EXPECT_EQ (p.liveSetPads()[4].getLineText (1), "A01");
    // The value from the settings is kept as it was.
    EXPECT_EQ (p.liveSets()[0].program[2], 300);

    click (p.liveModeTabs()[LIVE_MODE_SONG]);
    EXPECT_EQ (p.currentLiveMode(), LIVE_MODE_SONG);
    EXPECT_FALSE (p.mixerButton().isVisible());
    EXPECT_TRUE (p.mixerPanel().isVisible());
    // Song mode uses a fixed place without the layout offset, and shows the mixer permanently
    // instead of through the toggle.
    EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (450, 23));
    EXPECT_TRUE (p.liveSongListFrame().isVisible());
    EXPECT_TRUE (p.songPartPads()[3].isVisible());
    EXPECT_FALSE (p.liveSetPads()[0].isVisible());
    EXPECT_TRUE (p.songListBox().isVisible());
    EXPECT_EQ (p.songListBox().getParentComponent(), &p.livePanel());
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}

// Calls the layout method itself with the mode set by hand, so the result depends on the mode
// alone and not on the tab handler. The test before this one goes through the tabs.
TEST_F (EditorNavigation, TheLivePageIsLaidOutForEachMode)
{
    auto p = probe();
    p.liveSets()[1].program[0] = 17;
    // An out-of-range value on the last of the 24 pads, checking that the fill runs to the end of
    // the set and blanks such a pad there too.
    p.liveSets()[1].program[23] = 1000;
    p.selectedLiveSetPad() = 3;

    struct Case
    {
        int mode;
        bool songPads, programPads, setPads, mixerToggle, mixerEnabled, songList;
    };

    // mixerEnabled is compared only where mixerToggle is true, so its value in the Song row has no
    // effect.
    const Case cases[] {
        { LIVE_MODE_PROGRAM, false, true, false, true, true, false },
        { LIVE_MODE_SET_2, false, false, true, true, false, false },
        { LIVE_MODE_SONG, true, false, false, false, false, true },
    };

    for (auto& c : cases)
    {
        p.currentLiveMode() = c.mode;
        // Switched on again before each layout, so that an off state afterwards is the work of
        // showLivePanel and not left over from the previous row.
        p.mixerButton().setToggleState (true, juce::dontSendNotification);
        p.showLivePanel (true);

        EXPECT_TRUE (p.livePanel().isVisible()) << c.mode;
        EXPECT_EQ (p.songPartPads()[0].isVisible(), c.songPads) << c.mode;
        EXPECT_EQ (p.programPads()[15].isVisible(), c.programPads) << c.mode;
        EXPECT_EQ (p.bankPads()[0].isVisible(), c.programPads) << c.mode;
        EXPECT_EQ (p.liveSetPads()[23].isVisible(), c.setPads) << c.mode;
        EXPECT_EQ (p.mixerButton().isVisible(), c.mixerToggle) << c.mode;
        EXPECT_EQ (p.songListBox().isVisible(), c.songList) << c.mode;
        EXPECT_EQ (p.songListCombo().isVisible(), c.songList) << c.mode;
        EXPECT_EQ (p.liveSongListFrame().isVisible(), c.songList) << c.mode;
        EXPECT_EQ (p.mixerPanel().isVisible(), c.mode == LIVE_MODE_SONG) << c.mode;
        // No row expects the backdrop: in the Program and set modes the mixer is closed by the
        // layout, and in Song mode the mixer is shown without one.
        EXPECT_FALSE (p.mixerBackground().isVisible()) << c.mode;

        if (c.mixerToggle)
        {
            EXPECT_FALSE (p.mixerButton().getToggleState()) << c.mode;
            EXPECT_EQ (p.mixerButton().isEnabled(), c.mixerEnabled) << c.mode;
            EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (280 + p.mixerOffsetX(), 67)) << c.mode;
        }
        else
        {
            EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (450, 23));
        }
    }

    // Live set 2 filled its pads from the second set and cleared the highlight.
    EXPECT_EQ (p.liveSetPads()[0].getLineText (1), "B02");
    EXPECT_TRUE (p.liveSetPads()[23].getLineText (1).isEmpty());
    EXPECT_EQ (p.selectedLiveSetPad(), -1);

    // Hiding the page in a set mode lays the pads out just the same.
    p.currentLiveMode() = LIVE_MODE_SET_1;
    // Pad 0 last read B02 from the second set. Reading A01 after the call shows that hiding the
    // page also refilled the pads, here from the first set.
    p.selectedLiveSetPad() = 2;
    p.showLivePanel (false);
    EXPECT_FALSE (p.livePanel().isVisible());
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
    EXPECT_EQ (p.liveSetPads()[0].getLineText (1), "A01");
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}

TEST_F (EditorNavigation, ClickingTheLitLiveTabInASetModeClearsTheHighlight)
{
    ASSERT_TRUE (livePageBuilt());

    auto p = probe();
    click (p.liveModeTabs()[LIVE_MODE_SET_2]);
    // Highlighted by hand. The Live tab is already lit, so the cleared highlight shows that its
    // handler laid the page out again.
    p.selectedLiveSetPad() = 7;
    click (p.liveButton());
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
    EXPECT_TRUE (p.livePanel().isVisible());
}

TEST_F (EditorNavigation, TimbreTabsShowTheirSelectorAndPanel)
{
    ASSERT_TRUE (timbrePageBuilt());

    auto p = probe();
    click (p.timbreButton());
    EXPECT_TRUE (p.timbreToolbar().isVisible());
    EXPECT_TRUE (p.timbreSideBar().isVisible());
    EXPECT_TRUE (p.timbreListCombos()[0].isVisible());
    EXPECT_TRUE (p.timbreRdPanel().isVisible()); // no selection shows the 0-4 panel

    // Timbre tabs are indexed in the order E.Piano, A.Piano, Clavi, Sound Collection. Each change
    // must swap both the list selector in the toolbar and the panel below it.
    click (p.timbreTabButtons()[1]);
    EXPECT_EQ (p.currentTimbrePanel(), TIMBRE_PANEL_APIANO);
    EXPECT_FALSE (p.timbreListCombos()[0].isVisible());
    EXPECT_FALSE (p.timbreRdPanel().isVisible());
    EXPECT_TRUE (p.timbreListCombos()[1].isVisible());
    EXPECT_TRUE (p.timbreAPianoPanel().isVisible());

    click (p.timbreTabButtons()[3]);
    EXPECT_EQ (p.currentTimbrePanel(), TIMBRE_PANEL_SOUND_COL);
    EXPECT_TRUE (p.timbreSoundColPanel().isVisible());
    EXPECT_FALSE (p.timbreAPianoPanel().isVisible());

    // Leaving the page hides the sub-panel that was open as well as the toolbar.
    click (p.liveButton());
    EXPECT_FALSE (p.timbreToolbar().isVisible());
    EXPECT_FALSE (p.timbreSoundColPanel().isVisible());
}

TEST_F (EditorNavigation, EPianoTimbrePanelFollowsTheSelector)
{
    ASSERT_TRUE (timbrePageBuilt());

    auto p = probe();
    auto& selector = p.timbreListCombos()[0];
    // Refilled with eight known entries so that the index chosen below does not depend on what the
    // editor has loaded. Ids start at 1 because JUCE keeps id 0 for no selection.
    selector.clear (juce::dontSendNotification);
    for (int i = 0; i < 8; ++i)
        selector.addItem ("Timbre " + juce::String (i + 1), i + 1);

    click (p.timbreButton());

    struct Case
    {
        int index;
        juce::Component* panel;
    };

    // The indexes sit on the borders between the models: 4 is the last of the first panel, 5 and 6
    // belong to the second, and 7 to the third.
    for (auto c : { Case { 4, &p.timbreRdPanel() }, Case { 5, &p.timbreWrPanel() },
                    Case { 6, &p.timbreWrPanel() }, Case { 7, &p.timbreEgPanel() } })
    {
        // The selection is made silently, so nothing is switched until the click on the tab makes
        // the editor read the selector.
        selector.setSelectedItemIndex (c.index, juce::dontSendNotification);
        click (p.timbreTabButtons()[0]);

        // Checks all three panels for each row: the expected one is visible and the other two are
        // hidden.
        for (auto* panel : { &p.timbreRdPanel(), &p.timbreWrPanel(), &p.timbreEgPanel() })
            EXPECT_EQ (panel->isVisible(), panel == c.panel) << c.index;
    }
}

TEST_F (EditorNavigation, StoreProgramOpensOnlyWhileConnected)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    auto p = probe();
    auto& programs = p.programListCombo();
    programs.clear (juce::dontSendNotification);
    juce::PopupMenu bankA, bankB;
    for (int i = 0; i < 3; ++i)
    {
        // Item ids are the program number plus 1, since 0 is not usable as an id: A01 is 1, and
        // the second bank starts at 17.
        bankA.addItem (i + 1, "A0" + juce::String (i + 1));
        bankB.addItem (17 + i, "B0" + juce::String (i + 1));
    }
    // PopupMenu is passed by value, so each bank has to be filled before it is added; items added
    // to it later would not reach the selector.
    programs.getRootMenu()->addSubMenu ("A", bankA);
    programs.getRootMenu()->addSubMenu ("B", bankB);
    // The page shows B02 (program 17); the selector has moved on to a program still asked for.
    p.currentProgram() = 4;
    programs.setSelectedItemIndex (0, juce::dontSendNotification);
    p.programNames().set (4, "Fourth");

    // The button is put in the state a click would leave it in. Without a connection, the method
    // must switch it off again and open nothing.
    p.progStoreButton().setToggleState (true, juce::dontSendNotification);
    p.showStoreProgram();
    EXPECT_FALSE (p.progStoreButton().getToggleState());
    EXPECT_FALSE (p.storeProgramDialog().isVisible());

    // Marks the editor as connected without opening any port, which is enough for the dialog to
    // open.
    p.connected() = true;
    p.progStoreButton().setToggleState (true, juce::dontSendNotification);
    p.showStoreProgram();
    EXPECT_TRUE (p.storeProgramDialog().isVisible());
    EXPECT_TRUE (p.storeProgramDialog().isCurrentlyModal());
    EXPECT_TRUE (p.progStoreButton().getToggleState());
    EXPECT_EQ (p.storeProgramNameLabel().getText(), "Fourth");
    // Three programs in each of the two banks; the items inside the submenus are counted.
    EXPECT_EQ (p.storeProgramLocationCombo().getNumItems(), 6);
    EXPECT_EQ (p.storeProgramLocationCombo().getSelectedId(), 18);

    // The dialog is modal, so it is ended by hand and the message loop is run afterwards. What the
    // closing posts is then handled while the editor still exists.
    p.storeProgramDialog().exitModalState (0);
    p.storeProgramDialog().setVisible (false);
    p.connected() = false;
    TestUtil::pumpMessages (20);
}

//==============================================================================
namespace
{
// One slot layout and where everything must end up. The arrays use two different orders: sideTabY
// goes by module type number, stripX by mixer strip.
struct SlotCase
{
    const char* name;
    // Module type per slot: 0 E.Piano, 1 Sound Collection, 2 Clavi, 3 A.Piano, 4 External, 5
    // Synth. 127 marks an empty slot, which takes no room.
    std::array<juce::uint8, 5> slots;
    int sideTabY[6];  // E.Piano, SC, Clavi, A.Piano, External, Synth; -1 hidden
    int stripX[6];    // mixer strips E.Piano, A.Piano, Clavi, SC, External, Synth; -1 hidden
    // 40 pixels for each of the seven columns left unused, which centres the strips. Sound
    // Collection and External take two columns and the others one: 0, 3, 5 and External make 5
    // columns, so the offset is 40 * 2 = 80.
    int mixerOffsetX;
    bool timbrePanelNone;
};

// Translates a module type number into the index of its side tab, as the two are numbered
// differently. The default stands for type 5; the caller passes 0 to 5.
int sideTabOf (int module)
{
    switch (module)
    {
        case 0: return PROG_PANEL_EPIANO;
        case 1: return PROG_PANEL_SOUND_COL;
        case 2: return PROG_PANEL_CLAVI;
        case 3: return PROG_PANEL_APIANO;
        case 4: return PROG_PANEL_EXTERNAL;
        default: return PROG_PANEL_SYNTH;
    }
}
} // namespace

TEST_F (EditorNavigation, SlotLayoutPlacesTheModulesInSlotOrder)
{
    // External is placed last even when no slot names it, so every row expects a place for it. An
    // unknown type such as 9 is not shown but still uses up one place and one column, which moves
    // the E.Piano behind it to y 280 and x 80.
    const SlotCase cases[] {
        { "default", { 0, 1, 2, 3, 4 }, { 228, 280, 332, 384, 436, -1 }, { 0, 320, 240, 80, 400, -1 }, 0, false },
        { "External absent", { 0, 3, 5, 127, 127 }, { 228, -1, -1, 280, 384, 332 }, { 0, 80, -1, -1, 240, 160 }, 80, false },
        { "no timbre module", { 1, 4, 127, 127, 127 }, { -1, 228, -1, -1, 280, -1 }, { -1, -1, -1, 0, 160, -1 }, 120, true },
        { "unknown type in slot 0", { 9, 0, 127, 127, 4 }, { 280, -1, -1, -1, 332, -1 }, { 80, -1, -1, -1, 160, -1 }, 120, false },
        { "empty slots first", { 127, 127, 2, 127, 5 }, { -1, -1, 228, -1, 332, 280 }, { -1, -1, 0, -1, 160, 80 }, 120, false },
        // The later placement of a module in two slots wins; its first place stays empty.
        { "one module twice", { 0, 0, 127, 127, 127 }, { 280, -1, -1, -1, 332, -1 }, { 80, -1, -1, -1, 160, -1 }, 120, false },
    };

    for (auto& c : cases)
    {
        auto p = probe();
        // All rows run on the same editor, so this is put back each time; the row without timbre
        // modules would otherwise leave no panel selected for the rows after it. Sharing the
        // editor also checks that a layout undoes the one before.
        p.currentTimbrePanel() = TIMBRE_PANEL_EPIANO;
        std::copy (c.slots.begin(), c.slots.end(), p.slotParams().slot);
        p.setSlots();

        for (int module = 0; module < 6; ++module)
        {
            auto& tab = p.progTabButtons()[sideTabOf (module)];
            EXPECT_EQ (tab.isVisible(), c.sideTabY[module] >= 0) << c.name << " module " << module;

            if (c.sideTabY[module] >= 0)
            {
                EXPECT_EQ (tab.getY(), c.sideTabY[module]) << c.name << " module " << module;
                // The KEY RANGE row of the k-th module is at 89 + 78 k.
                const int k = (c.sideTabY[module] - 228) / 52;
                // Key Range rows are kept in the order of the mixer strips, so types 1 and 3 trade
                // places when a type number is turned into a row.
                const int row[6] { 0, 3, 2, 1, 4, 5 };
                EXPECT_EQ (p.keyRangeRows()[row[module]].getY(), 89 + 78 * k) << c.name;
                EXPECT_TRUE (p.keyRangeRows()[row[module]].isVisible()) << c.name;
            }
        }

        for (int strip = 0; strip < 6; ++strip)
        {
            auto& image = p.mixerStripImages()[strip];
            EXPECT_EQ (image.isVisible(), c.stripX[strip] >= 0) << c.name << " strip " << strip;

            if (c.stripX[strip] >= 0)

            {
                EXPECT_EQ (image.getPosition(), juce::Point<int> (c.stripX[strip], 0)) << c.name << " strip " << strip;

            }
        }

        EXPECT_EQ (p.mixerOffsetX(), c.mixerOffsetX) << c.name;
        EXPECT_EQ (p.currentTimbrePanel() == TIMBRE_PANEL_NONE, c.timbrePanelNone) << c.name;
    }
}

TEST_F (EditorNavigation, SlotLayoutShowsOnlyTheTimbreTabsOfPresentModules)
{
    auto p = probe();
    // A.Piano comes before Clavi here, so the tabs must follow the slots and close the gap left by
    // the absent E.Piano.
    const juce::uint8 slots[5] { 3, 2, 127, 127, 127 };
    std::copy (std::begin (slots), std::end (slots), p.slotParams().slot);
    p.setSlots();

    EXPECT_FALSE (p.timbreTabButtons()[0].isVisible()); // E.Piano absent
    EXPECT_TRUE (p.timbreTabButtons()[1].isVisible());  // A.Piano at k 0
    EXPECT_EQ (p.timbreTabButtons()[1].getY(), 228);
    EXPECT_TRUE (p.timbreTabButtons()[2].isVisible());  // Clavi at k 1
    EXPECT_EQ (p.timbreTabButtons()[2].getY(), 280);
    EXPECT_FALSE (p.timbreTabButtons()[3].isVisible());

    // The E.Piano, A.Piano and Clavi selectors and panels are hidden by the layout.
    EXPECT_FALSE (p.timbreListCombos()[0].isVisible());
    // The Live page is current, so the layout has no reason to show these again after hiding them.
    EXPECT_FALSE (p.timbreRdPanel().isVisible());
}

TEST_F (EditorNavigation, SlotLayoutPlacesTheMixerByLiveMode)
{
    auto p = probe();
    const juce::uint8 slots[5] { 0, 3, 127, 127, 127 };

    // Song mode: the mixer stays at its song-mode place.
    std::copy (std::begin (slots), std::end (slots), p.slotParams().slot);
    p.setSlots();
    EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (450, 23));
    EXPECT_FALSE (p.mixerBackground().isVisible());

    // Other modes: centred by the offset, the backdrop following the mixer.
    p.currentLiveMode() = LIVE_MODE_PROGRAM;
    // The backdrop belongs to an open mixer, so the mixer is made visible before the second
    // layout.
    p.mixerPanel().setVisible (true);
    p.setSlots();
    // E.Piano and A.Piano take one column each and External, placed although no slot has it, takes
    // two: 4 of 7 columns.
    EXPECT_EQ (p.mixerOffsetX(), 40 * (7 - 4));
    EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (280 + 120, 67));
    EXPECT_TRUE (p.mixerBackground().isVisible());
}

// The arguments after the type are the module's place and the extra columns used up by wider
// modules before it. The result tells the caller how far to advance: a 2 means one more extra
// column for the next module.
TEST_F (EditorNavigation, ShowModuleReturnsTheColumnsItTakes)
{
    auto p = probe();
    EXPECT_EQ (p.showModule (MODULE_SC, 0, 0, true), 2);
    EXPECT_EQ (p.showModule (MODULE_EXT, 1, 1, true), 2);
    EXPECT_EQ (p.showModule (MODULE_EP, 2, 2, true), 1);
    // Types outside the known range, above or below, still count as one column, so the modules
    // behind them keep their distance.
    EXPECT_EQ (p.showModule (9, 3, 2, true), 1);
    EXPECT_EQ (p.showModule (-1, 3, 2, true), 1);
    // Strip 4 is External, placed at index 1 with one extra column before it: 80 * (1 + 1) = 160.
    EXPECT_EQ (p.mixerStripImages()[4].getPosition(), juce::Point<int> (160, 0));
}

TEST_F (EditorNavigation, SlotLayoutShowsTheTimbreSubPanelAgainWhileTheTimbrePageIsShown)
{
    auto p = probe();
    click (p.timbreButton());
    ASSERT_EQ (p.currentPage(), PAGE_TIMBRE);
    ASSERT_TRUE (p.timbreListCombos()[0].isVisible());

    // A new layout hides the E.Piano selector and model panels, then shows them again.
    p.setSlots();
    EXPECT_TRUE (p.timbreListCombos()[0].isVisible());
    EXPECT_TRUE (p.timbreRdPanel().isVisible());
    EXPECT_TRUE (p.timbreToolbar().isVisible());

    // Without a module that has timbres the empty panel is shown instead.
    const juce::uint8 slots[5] { 1, 4, 127, 127, 127 };
    // Replaces the layout while the Timbre page stays current, so the panel shown has to change
    // without a click on any tab.
    std::copy (std::begin (slots), std::end (slots), p.slotParams().slot);
    p.setSlots();
    EXPECT_EQ (p.currentTimbrePanel(), TIMBRE_PANEL_NONE);
    EXPECT_TRUE (p.timbreEmptyPanel().isVisible());
    EXPECT_FALSE (p.timbreListCombos()[0].isVisible());
    EXPECT_FALSE (p.timbreRdPanel().isVisible());

    // On another page the layout shows nothing of the Timbre page.
    click (p.liveButton());
    // The previous layout left no timbre panel selected. Choosing E.Piano again and restoring the
    // default slots, which include it, leaves the current page as the sole reason for the selector
    // and panel to stay hidden.
    p.currentTimbrePanel() = TIMBRE_PANEL_EPIANO;
    std::copy (std::begin (DEFAULT_SLOTS.slot), std::end (DEFAULT_SLOTS.slot), p.slotParams().slot);
    p.setSlots();
    EXPECT_FALSE (p.timbreListCombos()[0].isVisible());
    EXPECT_FALSE (p.timbreRdPanel().isVisible());
}
