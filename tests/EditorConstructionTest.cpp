// The editor right after construction, its families of controls, the header and
// the builders' fixed properties.
#include "EditorTestSupport.h"

#include "Const/Resources.h"

using namespace EditorTest;

namespace
{
// Each test gets a fresh fixture, so SetUp gives it an editor that no other test has touched. The
// harness owns that editor, and tests reach its inner state through a Probe.
class EditorConstruction : public ::testing::Test
{
protected:
    void SetUp() override { harness.create(); }

    EditorHarness harness;
    // Dereferences the harness's current editor, so the editor must exist, and a test that
    // rebuilds it has to take its probe after the rebuild.
    Probe probe() { return Probe (*harness.editor); }
};

// Reads the bounds through the Component base. getBounds is not virtual, so the static type of the
// argument plays no part in which version is called.
juce::Rectangle<int> boundsOf (juce::Component& c) { return c.getBounds(); }
} // namespace

// Looks at the editor twice: straight after it is built, and again once ports are open and the
// queued start-up messages have run. The second look is what shows that start-up sends nothing.
TEST_F (EditorConstruction, StartsIdleAndSendsNothing)
{
    // Made again, with nothing of its start-up run yet: the ports are open before
    // the asynchronous notifications of the start-up state run.
    harness.destroy();
    harness.build();

    // Taken only now because the editor that SetUp made is gone.
    auto p = probe();
    EXPECT_EQ (harness.editor->getWidth(), 1024);
    EXPECT_EQ (harness.editor->getHeight(), 715);
    EXPECT_FALSE (p.connected());
    EXPECT_EQ (p.midiInput(), nullptr);
    EXPECT_EQ (p.midiOutput(), nullptr);
    EXPECT_EQ (p.messageBox(), nullptr);
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_FALSE (p.isTimerRunning (TIMER_KEEP_ALIVE));

    // Whatever the start-up left to the message loop would reach the instrument now.
    p.openPortsQuietly (harness.instrument, 1);
    // Fatal on purpose: without an output port the received list would be empty anyway, and the
    // check below would prove nothing.
    ASSERT_NE (p.midiOutput(), nullptr);
    // Must come after the ports are opened and before the received list is read, so that anything
    // the start-up queued has had its chance to send.
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (harness.instrument.getReceived().empty());
    // Checked a second time because the notifications that have just run could have started a
    // timer.
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_FALSE (p.isTimerRunning (TIMER_KEEP_ALIVE));
}

// Compares the stored page and tab values with the toggle states and visibility flags, since each
// is held separately and they could drift apart.
TEST_F (EditorConstruction, OpensOnTheLivePageWithTheFirstTabsOfEachPage)
{
    auto p = probe();
    EXPECT_EQ (p.currentPage(), PAGE_LIVE);
    EXPECT_TRUE (p.liveButton().getToggleState());
    EXPECT_TRUE (p.livePanel().isVisible());
    EXPECT_TRUE (p.liveModeTabs()[LIVE_MODE_SONG].getToggleState());

    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_COMMON);
    EXPECT_TRUE (p.progTabButtons()[PROG_PANEL_COMMON].getToggleState());
    // isVisible reports a component's own flag, not whether its parents are showing. The common
    // panel can therefore be visible here while the editor is on the live page and the program
    // toolbar and side bar are hidden.
    EXPECT_TRUE (p.progCommonPanel().isVisible());
    EXPECT_TRUE (p.progPartTabButtons()[0].getToggleState());
    EXPECT_FALSE (p.progToolbar().isVisible());
    EXPECT_FALSE (p.progSideBar().isVisible());

    EXPECT_EQ (p.currentTimbrePanel(), TIMBRE_PANEL_EPIANO);
    EXPECT_TRUE (p.timbreTabButtons()[0].getToggleState());
    EXPECT_FALSE (p.timbreToolbar().isVisible());

    // The braced list compiles only while the three accessors return the same type, because auto
    // has to deduce a single element type for it.
    for (auto* page : { &p.songPanel(), &p.systemPanel(), &p.listPanel() })
        EXPECT_FALSE (page->isVisible());

    // -1 is not an index, so no part is current here, although the next check finds the first bar
    // already selected.
    EXPECT_EQ (p.currentKeyRangePart(), -1);
    // Compares addresses: it has to be the first bar of the family itself, not one with equal
    // contents.
    EXPECT_EQ (p.selectedKeyRange(), &p.keyRangeBars()[0]);
    EXPECT_EQ (p.selectedLiveSetPad(), 0);
    EXPECT_EQ (p.programNames().size(), 256);
}

// Pins the element counts that fixed loops elsewhere rely on. The side bar test, for instance,
// indexes 10 tabs and 11 lamps, and would read past the end if either family shrank.
TEST_F (EditorConstruction, FamiliesHaveTheirSizes)
{
    auto p = probe();
    struct Family
    {
        const char* name;
        size_t size, expected;
    };

    // std::size takes built-in arrays as well as containers with a size method, so a family can
    // change its storage without changing its row. Adding or removing a control means changing the
    // number here and any loop that runs over the family.
    const Family families[] {
        { "progTabButtons", std::size (p.progTabButtons()), 10 },
        { "progTabLeds", std::size (p.progTabLeds()), 11 },
        { "progPartTabButtons", std::size (p.progPartTabButtons()), 2 },
        { "pedalDestLabels", std::size (p.pedalDestLabels()), 6 },
        { "commonCombos", std::size (p.commonCombos()), 6 },
        { "splitButtons", std::size (p.splitButtons()), 2 },
        { "keyRangeRows", std::size (p.keyRangeRows()), 6 },
        { "keyRangeBars", std::size (p.keyRangeBars()), 8 },
        { "partContents", std::size (p.partContents()), 5 },
        { "seqCells", std::size (p.seqCells()), 64 },
        { "synthKnobs", std::size (p.synthKnobs()), 33 },
        { "efxPanels", std::size (p.efxPanels()), 12 },
        { "efxPresetCombos", std::size (p.efxPresetCombos()), 11 },
        { "efxSubTypeCombos", std::size (p.efxSubTypeCombos()), 7 },
        { "songPartTabButtons", std::size (p.songPartTabButtons()), 4 },
        { "songPartCombos", std::size (p.songPartCombos()), 4 },
        { "liveModeTabs", std::size (p.liveModeTabs()), 4 },
        { "songPartPads", std::size (p.songPartPads()), 4 },
        { "programPads", std::size (p.programPads()), 16 },
        { "bankPads", std::size (p.bankPads()), 16 },
        { "liveSetPads", std::size (p.liveSetPads()), 24 },
        { "mixerStripImages", std::size (p.mixerStripImages()), 6 },
        { "mixerOnOffButtons", std::size (p.mixerOnOffButtons()), 8 },
        { "sysDisplays", std::size (p.sysDisplays()), 8 },
        { "sysCombos", std::size (p.sysCombos()), 19 },
        { "timbreTabButtons", std::size (p.timbreTabButtons()), 4 },
        { "timbreModelCombos", std::size (p.timbreModelCombos()), 5 },
        { "timbreListCombos", std::size (p.timbreListCombos()), 4 },
        { "liveSets", std::size (p.liveSets()), 2 },
    };

    // The name goes into the failure message because two bare numbers would not tell which family
    // is wrong.
    for (auto& f : families)
        EXPECT_EQ (f.size, f.expected) << f.name;
}

// Covers the geometry, pictures and grouping of the header, then the toolbar and side bar beneath
// it. Several of the numbers depend on each other, so moving one control usually means moving its
// neighbours too.
TEST_F (EditorConstruction, HeaderButtonsSitSideBySideInOneRadioGroup)
{
    auto p = probe();
    // Listed from left to right, because the loop derives each x position from the index.
    juce::ImageButton* pageButtons[] { &p.liveButton(), &p.songButton(), &p.programButton(),
                                       &p.timbreButton(), &p.systemButton() };

    for (int i = 0; i < 5; ++i)
    {
        auto& b = *pageButtons[i];
        // The x values run 242, 346, 450, 554, 658. The last button ends at 658 + 104 = 762, which
        // is where the connect button starts.
        EXPECT_EQ (b.getBounds(), juce::Rectangle<int> (242 + 104 * i, 0, 104, 78)) << i;
        // JUCE applies a radio group among children of one parent, so switching one page on clears
        // the others only while they share both this id and the parent checked below.
        EXPECT_EQ (b.getRadioGroupId(), 1) << i;
        EXPECT_TRUE (b.getClickingTogglesState()) << i;
        EXPECT_FALSE (b.getMouseClickGrabsKeyboardFocus()) << i;
        EXPECT_EQ (b.getParentComponent(), harness.editor.get()) << i;
        EXPECT_TRUE (b.isVisible()) << i;
    }

    // Normal, hover and pressed faces of LIVE, SONG, PROGRAM, TIMBRE, SYSTEM, CONNECT.
    const int faces[6][3] { { 99, 101, 100 }, { 105, 107, 106 }, { 102, 104, 103 },
                            { 111, 113, 112 }, { 108, 110, 109 }, { 96, 98, 97 } };
    // Same order as the rows of faces, with the connect button added as the sixth.
    juce::ImageButton* headerButtons[] { &p.liveButton(), &p.songButton(), &p.programButton(),
                                         &p.timbreButton(), &p.systemButton(), &p.connectButton() };
    for (int i = 0; i < 6; ++i)
    {
        // Comparing two juce::Image objects asks whether they share the same pixel data, not
        // whether the pixels look alike. These checks therefore need getImage to hand out the same
        // shared image each time it is asked for a number.
        EXPECT_EQ (headerButtons[i]->getNormalImage(), Resources::getImage (faces[i][0])) << i;
        EXPECT_EQ (headerButtons[i]->getOverImage(), Resources::getImage (faces[i][1])) << i;
        EXPECT_EQ (headerButtons[i]->getDownImage(), Resources::getImage (faces[i][2])) << i;
    }

    EXPECT_EQ (p.connectButton().getBounds(), juce::Rectangle<int> (762, 0, 104, 78));
    // Group 0 means no radio group in JUCE, so connecting does not clear the page selection.
    EXPECT_EQ (p.connectButton().getRadioGroupId(), 0);
    EXPECT_FALSE (p.connectButton().getToggleState());

    EXPECT_EQ (boundsOf (p.headerImage()), juce::Rectangle<int> (0, 0, 1024, 78));
    EXPECT_EQ (boundsOf (p.connectionImage()), juce::Rectangle<int> (975, 11, 35, 18));
    // The two labels are stacked: this one ends at 36 + 16 = 52 and the firmware label starts at
    // 53.
    EXPECT_EQ (boundsOf (p.modelLabel()), juce::Rectangle<int> (872, 36, 140, 16));
    EXPECT_EQ (boundsOf (p.firmwareLabel()), juce::Rectangle<int> (872, 53, 140, 16));
    EXPECT_TRUE (p.modelLabel().getText().isEmpty());
    EXPECT_TRUE (p.firmwareLabel().getText().isEmpty());
    EXPECT_EQ (p.modelLabel().findColour (juce::Label::textColourId), juce::Colour (0xFFF0F0F0));
    EXPECT_EQ (p.firmwareLabel().findColour (juce::Label::textColourId), juce::Colour (0xFFA0A0A0));

    // The pictures: header 95, no-connection indicator 45, toolbar 198, side bar 197,
    // each unscaled at the top of its component.
    const std::pair<juce::ImageComponent*, int> pictures[] { { &p.headerImage(), 95 }, { &p.connectionImage(), 45 },
                                                             { &p.progToolbar(), 198 }, { &p.progSideBar(), 197 } };
    for (auto& [component, image] : pictures)
    {
        EXPECT_EQ (component->getImage(), Resources::getImage (image)) << image;
        // Equal rectangles mean the component has exactly the size of its picture. With
        // doNotResize a component of another size would crop the picture or leave a margin.
        EXPECT_EQ (component->getImage().getBounds(), component->getLocalBounds()) << image;
    }
    EXPECT_EQ (p.headerImage().getImagePlacement().getFlags(),
               juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop | juce::RectanglePlacement::doNotResize);

    // The vertical positions chain together: the header is 78 high, the toolbar covers 78 to 149,
    // and the side bar covers 149 to 715, the height of the editor.
    EXPECT_EQ (boundsOf (p.progToolbar()), juce::Rectangle<int> (0, 78, 1024, 71));
    EXPECT_EQ (boundsOf (p.progSideBar()), juce::Rectangle<int> (0, 149, 134, 566));
    // These bounds are relative to the toolbar. As the toolbar starts at x 0, the combo's left
    // edge at 134 lines up with the right edge of the side bar.
    EXPECT_EQ (p.programListCombo().getBounds(), juce::Rectangle<int> (134, 14, 290, 44));
    EXPECT_EQ (p.programListCombo().getParentComponent(), &p.progToolbar());
    EXPECT_EQ (p.progStoreButton().getPosition(), juce::Point<int> (465, 18));
    EXPECT_EQ (p.progSaveButton().getPosition(), juce::Point<int> (555, 18));
    EXPECT_EQ (p.progLoadButton().getPosition(), juce::Point<int> (645, 18));
}

// Exercises the grouping by behaviour instead of by id: the connect toggle and the page toggles
// are changed in turn, and after each change the other side must still be as it was.
TEST_F (EditorConstruction, ConnectAndThePageButtonsDoNotAffectEachOther)
{
    auto p = probe();
    // dontSendNotification keeps click and state callbacks from reaching listeners, so only the
    // toggle changes and no handler runs.
    p.connectButton().setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (p.liveButton().getToggleState());

    // Even without notification JUCE switches off the other buttons of the group, which is why the
    // live button is expected to be off next.
    p.songButton().setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (p.liveButton().getToggleState());
    EXPECT_TRUE (p.connectButton().getToggleState());

    p.connectButton().setToggleState (false, juce::dontSendNotification);
    EXPECT_TRUE (p.songButton().getToggleState());
}

// Checks the side bar tabs, the lamps on them, the two part tabs and the pedal labels against
// tables indexed like the families themselves.
TEST_F (EditorConstruction, SideBarTabsLampsAndPartTabs)
{
    auto p = probe();
    // Indexed by tab, not by place on screen. Sorted, the values run from 20 to 488 in steps of
    // 52, giving the order 0, 1, 8, 9, 2, 5, 4, 3, 6, 7 from top to bottom. A tab is 46 high, so 6
    // pixels stay free between neighbours.
    const int tabY[10] { 20, 72, 228, 384, 332, 280, 436, 488, 124, 176 };

    for (int i = 0; i < 10; ++i)
    {
        auto& tab = p.progTabButtons()[i];
        EXPECT_EQ (tab.getParentComponent(), &p.progSideBar()) << i;
        EXPECT_EQ (tab.getRadioGroupId(), 2) << i;
        EXPECT_EQ (tab.getX(), 4) << i;
        EXPECT_FALSE (tab.getMouseClickGrabsKeyboardFocus()) << i;

        // The module tabs follow the default slot layout 0, 1, 2, 3, 4.
        if (i != PROG_PANEL_SYNTH)
        {
            // The synth tab is left out of this comparison, so its entry in tabY only keeps the
            // later entries at their index.
            EXPECT_EQ (tab.getY(), tabY[i]) << i;
        }
    }

    // Only these four tabs are required to be visible, and the synth tab to be hidden. The
    // visibility of the remaining tabs is not pinned here.
    for (auto panel : { PROG_PANEL_COMMON, PROG_PANEL_KEY_RANGE, PROG_PANEL_EFFECTS, PROG_PANEL_REVERB })
        EXPECT_TRUE (p.progTabButtons()[panel].isVisible()) << panel;

    EXPECT_FALSE (p.progTabButtons()[PROG_PANEL_SYNTH].isVisible());

    // Faces in ProgPanel order: normal and hover, then on.
    const int faces[10][2] { { 179, 180 }, { 187, 188 }, { 181, 182 }, { 175, 176 }, { 177, 178 },
                             { 195, 196 }, { 183, 184 }, { 193, 194 }, { 185, 186 }, { 191, 192 } };
    // Hover repeats the normal face. ImageButton also draws its down image while toggled on, so
    // the second column is what marks the selected tab.
    for (int i = 0; i < 10; ++i)
    {
        auto& tab = p.progTabButtons()[i];
        EXPECT_EQ (tab.getNormalImage(), Resources::getImage (faces[i][0])) << i;
        EXPECT_EQ (tab.getOverImage(), Resources::getImage (faces[i][0])) << i;
        EXPECT_EQ (tab.getDownImage(), Resources::getImage (faces[i][1])) << i;
        EXPECT_EQ (tab.getWidth(), 132) << i;
        EXPECT_EQ (tab.getHeight(), 46) << i;
    }

    for (int i = 0; i < 2; ++i)
    {
        // Each tab has a pair of consecutive pictures: 171 and 172 for the first, 173 and 174 for
        // the second.
        EXPECT_EQ (p.progPartTabButtons()[i].getNormalImage(), Resources::getImage (171 + 2 * i)) << i;
        EXPECT_EQ (p.progPartTabButtons()[i].getDownImage(), Resources::getImage (172 + 2 * i)) << i;
    }

    // Gives the tab that carries each lamp. Tabs 5, 6 and 8 carry two lamps, tabs 2, 3, 4, 7 and 9
    // carry one, and tabs 0 and 1 carry none, which makes 3 * 2 + 5 = 11.
    const int lampTab[11] { 2, 3, 4, 5, 5, 6, 6, 7, 8, 8, 9 };
    // A single lamp sits at 18, near the middle of the 46 pixel tab, and a pair sits at 8 and 27.
    // With lamps 11 high, a pair leaves 8 pixels above and 8 below.
    const int lampY[11] { 18, 18, 18, 8, 27, 8, 27, 18, 8, 27, 18 };

    for (int i = 0; i < 11; ++i)
    {
        auto& lamp = p.progTabLeds()[i];
        EXPECT_EQ (lamp.getParentComponent(), &p.progTabButtons()[lampTab[i]]) << i;
        EXPECT_EQ (lamp.getPosition(), juce::Point<int> (6, lampY[i])) << i;
        EXPECT_TRUE (lamp.isVisible()) << i;
        EXPECT_FALSE (lamp.getToggleState()) << i;
        // Without a radio group, two lamps on the same tab can be lit together.
        EXPECT_EQ (lamp.getRadioGroupId(), 0) << i;
    }

    for (int i = 0; i < 2; ++i)
    {
        auto& tab = p.progPartTabButtons()[i];
        // The part tabs are children of the editor, not of the toolbar, so hiding the toolbar does
        // not hide them. Their own flag has to be off, as checked below.
        EXPECT_EQ (tab.getParentComponent(), harness.editor.get());
        EXPECT_EQ (tab.getPosition(), juce::Point<int> (i == 0 ? 841 : 934, 117));
        EXPECT_EQ (tab.getRadioGroupId(), 3);
        EXPECT_FALSE (tab.isVisible());
    }

    // Entries 0 to 3 go down in steps of 78 from 180. Entries 4 and 5 continue the same spacing at
    // both ends: 180 - 78 = 102 and 414 + 78 = 492.
    const int destY[6] { 180, 258, 336, 414, 102, 492 };
    for (int i = 0; i < 6; ++i)
    {
        auto& label = p.pedalDestLabels()[i];
        EXPECT_EQ (label.getParentComponent(), &p.partContents()[0]) << i;
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (707, destY[i], 120, 21)) << i;
        EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::horizontallyCentred));
    }
}

//==============================================================================
namespace
{
// One row of the builder table: how to call the builder, and what the button must look like
// afterwards.
struct ImageButtonCase
{
    const char* builder;
    // A common signature for builders with different parameters. Those that take no parent are
    // wrapped in a lambda that ignores the component.
    std::function<void (Probe&, juce::ImageButton&, juce::Component&)> build;
    juce::Point<int> position;
    juce::Point<int> size; // of the normal picture
    bool toggles;
    int radioGroup;
    bool takesFocus;
    bool visible;
    // False for builders that choose a parent themselves. For those the test only requires that
    // some parent was set.
    bool parentIsScratch;
    int images[3]; // normal, hover, down (pressed or on)
};
} // namespace

// Runs each builder on a new button and reads the properties back, so the table records what a
// builder gives before any further setup by its caller.
TEST_F (EditorConstruction, ImageButtonBuildersGiveTheirFixedProperties)
{
    auto p = probe();

    // The first row passes 346 and expects it back as x, the second header slot at 242 + 104. The
    // other builders take no position, so their coordinates are fixed defaults. Rows that look
    // alike can still differ: the minus button does not take focus on a click while the plus
    // button does, and the list button's down picture has a lower number than its normal one.
    const ImageButtonCase cases[] {
        { "initMenuButton", [] (Probe& q, juce::ImageButton& b, juce::Component&) { q.initMenuButton (b, 346); },
          { 346, 0 }, { 104, 78 }, true, 1, false, true, false, { 99, 101, 100 } },
        { "initCommandButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initCommandButton (b, c); },
          { 3, 4 }, { 76, 38 }, true, 0, true, true, true, { 43, 43, 44 } },
        { "initProgOnOffButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initProgOnOffButton (b, c); },
          { 3, 4 }, { 92, 38 }, true, 0, true, true, true, { 21, 21, 22 } },
        { "initProgMinusButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initProgMinusButton (b, c); },
          { 3, 4 }, { 48, 38 }, false, 0, false, true, true, { 23, 23, 24 } },
        { "initProgPlusButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initProgPlusButton (b, c); },
          { 3, 4 }, { 48, 38 }, false, 0, true, true, true, { 33, 33, 34 } },
        { "initProgModuleOnOffButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initProgModuleOnOffButton (b, c); },
          { 18, 26 }, { 62, 44 }, true, 0, true, true, true, { 5, 5, 6 } },
        { "initProgBasculeButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initProgBasculeButton (b, c); },
          { 27, 588 }, { 82, 137 }, true, 0, true, true, true, { 1, 1, 2 } },
        { "initProgSynthButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initProgSynthButton (b, c); },
          { 3, 4 }, { 44, 60 }, true, 0, true, true, true, { 56, 56, 57 } },
        { "initTabButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initTabButton (b, c); },
          { 4, 40 }, { 132, 46 }, true, 6, false, false, true, { 181, 181, 182 } },
        { "initTabLedButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initTabLedButton (b, c); },
          { 6, 8 }, { 14, 11 }, true, 0, false, true, true, { 189, 189, 190 } },
        { "initProgPartTabButton", [] (Probe& q, juce::ImageButton& b, juce::Component&) { q.initProgPartTabButton (b); },
          { 841, 117 }, { 86, 34 }, true, 3, true, false, false, { 171, 171, 172 } },
        { "initListButton", [] (Probe& q, juce::ImageButton& b, juce::Component&) { q.initListButton (b); },
          { 42, 94 }, { 121, 38 }, false, 0, true, true, false, { 62, 62, 61 } },
        { "initLiveTabButton", [] (Probe& q, juce::ImageButton& b, juce::Component&) { q.initLiveTabButton (b); },
          { 10, 19 }, { 76, 62 }, true, 4, true, true, false, { 93, 93, 94 } },
        { "initLiveMixerButton", [] (Probe& q, juce::ImageButton& b, juce::Component& c) { q.initLiveMixerButton (b, c); },
          { 10, 363 }, { 62, 44 }, true, 0, true, true, true, { 5, 5, 6 } },
    };

    for (auto& c : cases)
    {
        // New objects for each row keep properties from carrying over. The button is declared last
        // and so destroyed first, which detaches it from its parent, be it scratch or part of the
        // editor, while that parent still exists.
        juce::Component scratch;
        juce::ImageButton button;
        c.build (p, button, scratch);

        EXPECT_EQ (button.getPosition(), c.position) << c.builder;
        EXPECT_EQ (button.getWidth(), c.size.x) << c.builder;
        EXPECT_EQ (button.getHeight(), c.size.y) << c.builder;
        EXPECT_EQ (button.getClickingTogglesState(), c.toggles) << c.builder;
        EXPECT_TRUE (button.getTriggeredOnMouseDown()) << c.builder;
        EXPECT_EQ (button.getRadioGroupId(), c.radioGroup) << c.builder;
        EXPECT_EQ (button.getMouseClickGrabsKeyboardFocus(), c.takesFocus) << c.builder;
        EXPECT_EQ (button.isVisible(), c.visible) << c.builder;
        // Checked for each row, as a button without a parent would never appear on screen.
        EXPECT_NE (button.getParentComponent(), nullptr) << c.builder;

        if (c.parentIsScratch)

        {
            EXPECT_EQ (button.getParentComponent(), &scratch) << c.builder;

        }

        // The whole rectangle is clickable.
        EXPECT_TRUE (static_cast<juce::Component&> (button).hitTest (0, 0)) << c.builder;

        EXPECT_EQ (button.getNormalImage(), Resources::getImage (c.images[0])) << c.builder;
        EXPECT_EQ (button.getOverImage(), Resources::getImage (c.images[1])) << c.builder;
        EXPECT_EQ (button.getDownImage(), Resources::getImage (c.images[2])) << c.builder;
    }
}

// Builds one label of each kind and reads back its bounds, text, font, colours and editing rules.
// Some builders add the label to the component passed in, while the song label goes straight into
// the song panel.
TEST_F (EditorConstruction, LabelBuildersGiveTheirFixedProperties)
{
    auto p = probe();
    juce::Component scratch;

    juce::Label display;
    p.initProgDisplay (display, scratch);
    EXPECT_EQ (display.getBounds(), juce::Rectangle<int> (177, 102, 76, 21));
    EXPECT_EQ (display.getText(), "0");
    EXPECT_EQ (display.getFont().getHeight(), 21.0f);
    EXPECT_EQ (display.getJustificationType(), juce::Justification (juce::Justification::right));
    EXPECT_EQ (display.findColour (juce::Label::textColourId), juce::Colour (0xFFF0F0F0));
    EXPECT_EQ (display.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xFF388AF9));
    EXPECT_FALSE (display.isEditableOnSingleClick());
    EXPECT_TRUE (display.isVisible());

    // Unlike the plain display above, this label opens its editor on a single click, so its input
    // filter matters: four characters hold a sign and three digits.
    CustomLabel volume;
    p.initProgVolDisplay (volume, scratch);
    EXPECT_EQ (volume.getBounds(), juce::Rectangle<int> (786, 37, 60, 21));
    EXPECT_TRUE (volume.isEditableOnSingleClick());
    EXPECT_FALSE (volume.isEditableOnDoubleClick());
    EXPECT_EQ (volume.getInputFilter().maxLength, 4);
    EXPECT_EQ (volume.getInputFilter().allowedCharacters, "0123456789-+");

    juce::Label dest;
    p.initProgDestDisplay (dest, scratch);
    EXPECT_EQ (dest.getBounds(), juce::Rectangle<int> (707, 180, 120, 21));
    EXPECT_TRUE (dest.getText().isEmpty());

    // Neither a single nor a double click opens an editor on this label, yet the length limit, the
    // permitted characters and the editor's border and caret colour are still set.
    CustomLabel song;
    p.initSongLabel (song);
    EXPECT_EQ (song.getBounds(), juce::Rectangle<int> (590, 29, 110, 40));
    EXPECT_TRUE (song.getFont().isBold());
    EXPECT_EQ (song.getFont().getHeight(), 34.0f);
    EXPECT_FALSE (song.isEditableOnSingleClick());
    EXPECT_FALSE (song.isEditableOnDoubleClick());
    EXPECT_EQ (song.getInputFilter().maxLength, 20);
    EXPECT_EQ (song.getInputFilter().allowedCharacters,
               " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_");
    EXPECT_TRUE (song.getFont().getTypefaceName() == "Arial");
    EXPECT_EQ (song.getEditorBorder(), juce::BorderSize<int> (3, 5, 0, 0));
    EXPECT_EQ (song.findColour (juce::Label::textColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (song.findColour (juce::CaretComponent::caretColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (song.getParentComponent(), &p.songPanel());

    // These three share a vertical axis within a strip: 2 + 76 / 2 and 12 + 56 / 2 both give 40.
    juce::Label output, value;
    ButtonLabel timbre;
    p.initLiveMixerOutput (output, scratch);
    p.initLiveMixerDisplay (value, scratch);
    p.initLiveMixerTimbre (timbre, scratch);
    EXPECT_EQ (output.getBounds(), juce::Rectangle<int> (2, 5, 76, 20));
    EXPECT_EQ (output.getText(), "Main L/R");
    EXPECT_TRUE (output.getFont().isBold());
    EXPECT_EQ (value.getBounds(), juce::Rectangle<int> (12, 311, 56, 23));
    EXPECT_EQ (value.getText(), "0");
    EXPECT_EQ (timbre.getBounds(), juce::Rectangle<int> (2, 446, 76, 20));
    EXPECT_EQ (timbre.getText(), "---");

    juce::Label sys;
    p.initSysDisplay (sys);
    EXPECT_EQ (sys.getBounds(), juce::Rectangle<int> (180, 70, 140, 23));
    EXPECT_EQ (sys.getJustificationType(), juce::Justification (juce::Justification::centredRight));
    EXPECT_EQ (sys.findColour (juce::Label::textColourId), juce::Colour (0xFF000000));
    EXPECT_EQ (sys.getText(), "0");
    EXPECT_EQ (sys.getFont().getHeight(), 23.0f);
}

// Builds one combo of each kind and checks its own settings first. The fonts are compared together
// at the end, so the combos must stay alive until then.
TEST_F (EditorConstruction, ComboBuildersGiveTheirFixedProperties)
{
    auto p = probe();
    juce::Component scratch;

    CustomComboBox programs;
    p.initProgramListCombo (programs, scratch);
    EXPECT_EQ (programs.getBounds(), juce::Rectangle<int> (134, 14, 290, 44));
    // This builder takes no entries and leaves the list empty, so filling it is up to the caller.
    EXPECT_EQ (programs.getNumItems(), 0);
    EXPECT_EQ (programs.getCBLookAndFeel().comboFont.getHeight(), 25.0f);
    EXPECT_EQ (programs.getCBLookAndFeel().findColour (juce::PopupMenu::highlightedBackgroundColourId),
               juce::Colour (0xFF388AF9));
    EXPECT_FALSE (programs.isTextEditable());

    // Empty entries of a list still become items.
    CustomComboBox plain;
    p.initProgCombo (plain, { "One", "", "Three" }, scratch);
    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (168, 14, 225, 40));
    // Fatal because the next lines read the item at index 1.
    ASSERT_EQ (plain.getNumItems(), 3);
    // Item ids are the index plus one, since JUCE reserves id 0 for no selection. That is also why
    // a selected id of 0 below means that nothing has been chosen yet.
    EXPECT_EQ (plain.getItemId (1), 2);
    EXPECT_TRUE (plain.getItemText (1).isEmpty());
    EXPECT_EQ (plain.getSelectedId(), 0);
    EXPECT_EQ (plain.getJustificationType(), juce::Justification (juce::Justification::left));

    CustomComboBox synth;
    p.initProgSynthCombo (synth, { "Saw", "Square" }, scratch);
    EXPECT_EQ (synth.getBounds(), juce::Rectangle<int> (98, 719, 115, 35));
    EXPECT_FALSE (synth.getCBLookAndFeel().showArrow);
    EXPECT_EQ (synth.findColour (juce::ComboBox::textColourId), juce::Colour (0xFFE29047));
    EXPECT_EQ (synth.getJustificationType(), juce::Justification (juce::Justification::centred));

    CustomComboBox preset;
    // Takes no parent: the builder places the combo in the effects panel itself.
    p.initProgEfxPresetCombo (preset, { "Custom", "Soft" });
    EXPECT_EQ (preset.getBounds(), juce::Rectangle<int> (608, 27, 225, 40));
    EXPECT_EQ (preset.getParentComponent(), &p.progEffectsPanel());
    EXPECT_EQ (preset.getNumItems(), 2);

    CustomComboBox lists;
    p.initSongCombo (lists, scratch);
    EXPECT_EQ (lists.getBounds(), juce::Rectangle<int> (195, 24, 308, 44));
    // The builder supplies these nine entries itself, and the last, at index 8, has id 9.
    ASSERT_EQ (lists.getNumItems(), 9);
    EXPECT_EQ (lists.getItemText (0), "LIST 1");
    EXPECT_EQ (lists.getItemId (8), 9);

    CustomComboBox sys;
    p.initSysCombo (sys, { "Off", "On" }, scratch);
    EXPECT_EQ (sys.getBounds(), juce::Rectangle<int> (176, 182, 274, 40));
    EXPECT_EQ (sys.findColour (juce::ComboBox::textColourId), juce::Colour (0xFF000000));

    CustomComboBox timbre;
    // Has the same bounds as the program list combo but sits in the timbre toolbar and starts
    // hidden, so whoever needs it has to show it.
    p.initTimbreListCombo (timbre, { "A", "B" });
    EXPECT_EQ (timbre.getBounds(), juce::Rectangle<int> (134, 14, 290, 44));
    EXPECT_FALSE (timbre.isVisible());
    EXPECT_EQ (timbre.getParentComponent(), &p.timbreToolbar());

    // Text and pop-up menu share one "Arial" font of the builder's height.
    const std::pair<CustomComboBox*, float> fonts[] { { &programs, 25.0f }, { &plain, 23.0f }, { &synth, 21.0f },
                                                      { &preset, 23.0f }, { &lists, 25.0f }, { &sys, 23.0f },
                                                      { &timbre, 25.0f } };
    for (auto& [box, height] : fonts)
    {
        auto& lf = box->getCBLookAndFeel();
        EXPECT_EQ (lf.comboFont.getHeight(), height) << height;
        EXPECT_EQ (lf.popupFont.getHeight(), height) << height;
        EXPECT_EQ (lf.comboFont.getTypefaceName(), "Arial");
        EXPECT_FALSE (lf.comboFont.isBold());
    }
}

// Covers the builders of the remaining controls: key range bar, viewport, sliders, list box and
// pads. Each control is a local object, so anything that refers to another local must let go
// before that one is destroyed.
TEST_F (EditorConstruction, OtherBuildersGiveTheirFixedProperties)
{
    auto p = probe();
    juce::Component scratch;

    KeyRange bar;
    p.initProgKeyRangeBar (bar, scratch);
    EXPECT_EQ (bar.getName(), "6");
    EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (122, 22, 706, 32));
    // Keys 21 to 108 are the MIDI notes of an 88-key piano, both ends included.
    EXPECT_EQ (bar.getFirstKey(), 21);
    EXPECT_EQ (bar.getLastKey(), 108);

    juce::Component content;
    // Sized before it goes into the viewport: 926 is more than the 458 visible, so it scrolls
    // vertically, while 850 still fits beside a 10 pixel scroll bar in a width of 867.
    content.setSize (850, 926);
    juce::Viewport viewport;
    p.initProgViewport (viewport, content, scratch);
    EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (10, 92, 867, 458));
    EXPECT_EQ (viewport.getViewedComponent(), &content);
    EXPECT_EQ (viewport.getScrollBarThickness(), 10);
    EXPECT_EQ (viewport.getScrollOnDragMode(), juce::Viewport::ScrollOnDragMode::all);
    // The content lives on the stack, so the viewport must not own it, and it is let go here while
    // both still exist. The false belongs to the null component being set, not to the content.
    viewport.setViewedComponent (nullptr, false);

    OSlider slider;
    p.initProgSlider (slider, scratch);
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (533, 29, 250, 40));
    EXPECT_EQ (slider.getMaximum(), 127.0);
    EXPECT_EQ (slider.getInterval(), 1.0);

    VSlider fader;
    p.initLiveMixerVolume (fader, scratch);
    // The fader ends at 61 + 250 = 311, exactly where the mixer's value label begins, and its
    // centre 22 + 36 / 2 = 40 matches that label's.
    EXPECT_EQ (fader.getBounds(), juce::Rectangle<int> (22, 61, 36, 250));
    EXPECT_EQ (fader.findColour (juce::Slider::trackColourId), juce::Colour (0xFF388AF9));

    CustomListBox list;
    p.initSongList (list, scratch);
    EXPECT_EQ (list.getBounds(), juce::Rectangle<int> (195, 78, 323, 506));
    // The list's height of 506 is exactly eleven rows of 46.
    EXPECT_EQ (list.getRowHeight(), 46);
    EXPECT_EQ (list.findColour (CustomListBox::selectedRowColourId), juce::Colour (0xFF388AF9));

    Pad pad;
    p.initLiveProgramPad (pad);
    EXPECT_EQ (pad.getBounds(), juce::Rectangle<int> (108, 524, 216, 85));
    EXPECT_EQ (pad.getLineText (0), "3");
    EXPECT_EQ (pad.findColour (Pad::padColourId), juce::Colour (0xFF323232));
    // The pad is added to the live panel but starts hidden, so being its child is not enough to
    // make it appear.
    EXPECT_FALSE (pad.isVisible());
    EXPECT_EQ (pad.getParentComponent(), &p.livePanel());

    Pad bank;
    p.initLiveBankPad (bank);
    EXPECT_EQ (bank.getBounds(), juce::Rectangle<int> (108, 24, 216, 40));
    // Lines are counted from 0, so this is the second line of the pad.
    EXPECT_EQ (bank.getLineText (1), "Bank P");
    EXPECT_EQ (bank.findColour (Pad::padColourId), juce::Colour (0xFFA0A0A0));
}
