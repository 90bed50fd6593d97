// The Live, Song, List, System and Timbre pages and the store dialogs of the
// editor as it is built.
#include "EditorTestSupport.h"

#include "Const/Layout.h"
#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "MainComponent/TimbreModelMenu.h"

// Only a name for picking the specialization below, so it needs no definition.
struct PagesTestTag;

template <>
struct EditorProbe<PagesTestTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    // Borrowed from the harness, which must outlive the probe.
    MainComponent& ed;

// Accessors return references, so a test can also change the editor's data, as the slot layout
// test does with slotParams.
#define PAGES_PROBE(name) auto& name() { return ed.name; }
    PAGES_PROBE (storeProgramDialog) PAGES_PROBE (storeProgramNameLabel) PAGES_PROBE (storeProgramLocationCombo)
    PAGES_PROBE (storeProgramConfirmButton) PAGES_PROBE (storeProgramCancelButton)
    PAGES_PROBE (songPanel) PAGES_PROBE (songNumberLabel) PAGES_PROBE (songNameLabel) PAGES_PROBE (editListButton)
    PAGES_PROBE (storeSongButton) PAGES_PROBE (songListCombo) PAGES_PROBE (songPartTabButtons)
    PAGES_PROBE (songPartNumberLabels) PAGES_PROBE (songPartCombos) PAGES_PROBE (songListBox)
    PAGES_PROBE (storeSongDialog) PAGES_PROBE (storeSongNameLabel) PAGES_PROBE (storeSongListCombo)
    PAGES_PROBE (storeSongLocationCombo) PAGES_PROBE (storeSongConfirmButton) PAGES_PROBE (storeSongCancelButton)
    PAGES_PROBE (listPanel) PAGES_PROBE (listClearButton) PAGES_PROBE (listCopyButton) PAGES_PROBE (listRemoveButton)
    PAGES_PROBE (listInsertButton) PAGES_PROBE (listMoveUpButton) PAGES_PROBE (listMoveDownButton)
    PAGES_PROBE (listStoreButton) PAGES_PROBE (listCancelButton) PAGES_PROBE (sourceListCombo)
    PAGES_PROBE (editListCombo) PAGES_PROBE (sourceListBox) PAGES_PROBE (editListBox)
    PAGES_PROBE (storeListDialog) PAGES_PROBE (storeListMessageLabel) PAGES_PROBE (storeListConfirmButton)
    PAGES_PROBE (storeListCancelButton)
    PAGES_PROBE (livePanel) PAGES_PROBE (liveSongListFrame) PAGES_PROBE (liveModeTabs) PAGES_PROBE (mixerButton)
    PAGES_PROBE (songPartPads) PAGES_PROBE (programPads) PAGES_PROBE (bankPads) PAGES_PROBE (liveSetPads)
    PAGES_PROBE (mixerPanel) PAGES_PROBE (mixerBackground) PAGES_PROBE (mixerStripImages)
    PAGES_PROBE (mixerOutputLabels) PAGES_PROBE (mixerVolumeSliders) PAGES_PROBE (mixerValueLabels)
    PAGES_PROBE (mixerOnOffButtons) PAGES_PROBE (mixerTimbreLabels)
    PAGES_PROBE (systemPanel) PAGES_PROBE (sysContent) PAGES_PROBE (sysStoreButton) PAGES_PROBE (sysViewport)
    PAGES_PROBE (sysDisplays) PAGES_PROBE (sysMinusButtons) PAGES_PROBE (sysPlusButtons) PAGES_PROBE (sysCombos)
    PAGES_PROBE (storeSystemDialog) PAGES_PROBE (storeSystemMessageLabel) PAGES_PROBE (storeSystemOkButton)
    PAGES_PROBE (timbreToolbar) PAGES_PROBE (timbreSideBar) PAGES_PROBE (timbreStoreButton)
    PAGES_PROBE (storeTimbreDialog) PAGES_PROBE (storeTimbreMessageLabel) PAGES_PROBE (storeTimbreConfirmButton)
    PAGES_PROBE (storeTimbreCancelButton)
    PAGES_PROBE (timbreTabButtons) PAGES_PROBE (timbreEmptyPanel) PAGES_PROBE (timbreRdPanel)
    PAGES_PROBE (timbreWrPanel) PAGES_PROBE (timbreEgPanel) PAGES_PROBE (timbreAPianoPanel)
    PAGES_PROBE (timbreClaviPanel) PAGES_PROBE (timbreSoundColPanel) PAGES_PROBE (timbreLayerCover)
    PAGES_PROBE (timbreModelCombos) PAGES_PROBE (timbreRdDisplays) PAGES_PROBE (timbreRdMinusButtons)
    PAGES_PROBE (timbreRdPlusButtons) PAGES_PROBE (timbreWrDisplays) PAGES_PROBE (timbreEgDisplays)
    PAGES_PROBE (timbreAPianoDisplays) PAGES_PROBE (timbreAPianoMinusButtons) PAGES_PROBE (timbreAPianoPlusButtons)
    PAGES_PROBE (timbreClaviDisplays) PAGES_PROBE (timbreClaviMinusButtons) PAGES_PROBE (timbreClaviPlusButtons)
    PAGES_PROBE (timbreListCombos)
    PAGES_PROBE (slotParams) PAGES_PROBE (mixerOffsetX) PAGES_PROBE (currentLiveMode)
#undef PAGES_PROBE

    void setSlots() { ed.setSlots(); }
};

using namespace EditorTest;

namespace
{
using PagesProbe = EditorProbe<PagesTestTag>;

class Pages : public ::testing::Test
{
protected:
    // Each test gets a freshly built editor, so panels shown or slots changed by one test cannot
    // reach the next.
    void SetUp() override { harness.create(); }

    EditorHarness harness;
    PagesProbe probe() { return PagesProbe (*harness.editor); }
    MainComponent& editor() { return *harness.editor; }
};

juce::StringArray itemTexts (juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add (box.getItemText (i));
    return texts;
}

// Ids are read apart from the texts because a menu can show the right names and still report wrong
// ids to its handler.
juce::Array<int> itemIds (juce::ComboBox& box)
{
    juce::Array<int> ids;
    for (int i = 0; i < box.getNumItems(); ++i)
        ids.add (box.getItemId (i));
    return ids;
}

// Names one member of a family: row ("songPartCombos", 2) is "songPartCombos.2". It labels
// failures and also serves as a key into the layout table.
juce::String row (const char* family, int index)
{
    return juce::String (family) + "." + juce::String (index);
}

// The raw pointer belongs to the caller's string, which lives through the call.
juce::Rectangle<int> layoutRow (const juce::String& name)
{
    return Layout::boundsOf (name.toRawUTF8());
}

// One expected control: its label for failure messages, the component, the parent it must sit in,
// and its bounds in that parent's coordinates.
struct Placement
{
    juce::String what;
    juce::Component* control;
    juce::Component* parent;
    juce::Rectangle<int> bounds;
};

// Uses EXPECT and not ASSERT, so one run reports every misplaced row of the table. The parent is
// checked as well, since equal bounds in another parent would be another place on screen.
void expectPlacements (const std::vector<Placement>& table)
{
    for (auto& p : table)
    {
        EXPECT_EQ (p.control->getParentComponent(), p.parent) << p.what;
        EXPECT_EQ (p.control->getBounds(), p.bounds) << p.what;
    }
}
} // namespace

TEST_F (Pages, FramesSitOnTheWindowGrid)
{
    auto p = probe();
    auto* ed = &editor();
    // The pages start at y 78 and end at 78 + 637 = 715. The timbre page divides that area:
    // toolbar 71 high, side bar 134 wide, and a panel from (134, 149) that reaches the same right
    // and bottom edges, 134 + 890 = 1024 and 149 + 566 = 715. The dialogs are centred across: 272
    // + 480 + 272 = 1024.
    const juce::Rectangle<int> page { 0, 78, 1024, 637 }, panel { 134, 149, 890, 566 }, dialog { 272, 197, 480, 320 };

    expectPlacements ({
        { "songPanel", &p.songPanel(), ed, page },
        { "listPanel", &p.listPanel(), ed, page },
        { "livePanel", &p.livePanel(), ed, page },
        { "systemPanel", &p.systemPanel(), ed, page },
        { "timbreToolbar", &p.timbreToolbar(), ed, { 0, 78, 1024, 71 } },
        { "timbreSideBar", &p.timbreSideBar(), ed, { 0, 149, 134, 566 } },
        { "timbreEmptyPanel", &p.timbreEmptyPanel(), ed, panel },
        { "timbreRdPanel", &p.timbreRdPanel(), ed, panel },
        { "timbreWrPanel", &p.timbreWrPanel(), ed, panel },
        { "timbreEgPanel", &p.timbreEgPanel(), ed, panel },
        { "timbreAPianoPanel", &p.timbreAPianoPanel(), ed, panel },
        { "timbreClaviPanel", &p.timbreClaviPanel(), ed, panel },
        { "timbreSoundColPanel", &p.timbreSoundColPanel(), ed, panel },
        { "storeProgramDialog", &p.storeProgramDialog(), ed, dialog },
        { "storeSongDialog", &p.storeSongDialog(), ed, dialog },
        { "storeListDialog", &p.storeListDialog(), ed, dialog },
        { "storeSystemDialog", &p.storeSystemDialog(), ed, dialog },
        { "storeTimbreDialog", &p.storeTimbreDialog(), ed, dialog },
    });
}

TEST_F (Pages, SongPageAndListPanelControls)
{
    auto p = probe();
    auto* song = &p.songPanel();
    auto* list = &p.listPanel();

    std::vector<Placement> table {
        { "songNumberLabel", &p.songNumberLabel(), song, { 590, 29, 110, 40 } },
        { "songNameLabel", &p.songNameLabel(), song, { 710, 29, 270, 40 } },
        { "editListButton", &p.editListButton(), song, { 65, 540, 96, 38 } },
        { "storeSongButton", &p.storeSongButton(), song, { 928, 540, 76, 38 } },
        { "listClearButton", &p.listClearButton(), list, { 42, 94, 121, 38 } },
        { "listCopyButton", &p.listCopyButton(), list, { 42, 144, 121, 38 } },
        { "listRemoveButton", &p.listRemoveButton(), list, { 42, 224, 121, 38 } },
        { "listInsertButton", &p.listInsertButton(), list, { 42, 274, 121, 38 } },
        { "listMoveUpButton", &p.listMoveUpButton(), list, { 42, 354, 121, 38 } },
        { "listMoveDownButton", &p.listMoveDownButton(), list, { 42, 404, 121, 38 } },
        { "listStoreButton", &p.listStoreButton(), list, { 85, 490, 76, 38 } },
        { "listCancelButton", &p.listCancelButton(), list, { 65, 540, 96, 38 } },
        { "editListCombo", &p.editListCombo(), list, { 195, 24, 308, 44 } },
        { "editListBox", &p.editListBox(), list, { 195, 78, 323, 506 } },
        { "sourceListCombo", &p.sourceListCombo(), list, { 655, 24, 308, 44 } },
        { "sourceListBox", &p.sourceListBox(), list, { 655, 78, 323, 506 } },
    };
    // The four parts repeat every 80 pixels, so part 3 has its tab at y 324 and its combo at y
    // 337. Tab and combo are both children of the page, while the number label sits in the tab
    // button and so has the same bounds for every part.
    for (int k = 0; k < 4; ++k)
    {
        table.push_back ({ row ("songPartTabButtons", k), &p.songPartTabButtons()[k], song, { 574, 84 + 80 * k, 410, 70 } });
        table.push_back ({ row ("songPartCombos", k), &p.songPartCombos()[k], song, { 683, 97 + 80 * k, 290, 44 } });
        table.push_back ({ row ("songPartNumberLabels", k), &p.songPartNumberLabels()[k], &p.songPartTabButtons()[k],
                           { 27, 19, 30, 30 } });
    }
    expectPlacements (table);

    // The song name can be typed in with a single click; the number cannot.
    EXPECT_TRUE (p.songNameLabel().isEditableOnSingleClick());
    EXPECT_FALSE (p.songNameLabel().isEditableOnDoubleClick());
    EXPECT_FALSE (p.songNumberLabel().isEditable());

    // Only the source list hands out songs to drag.
    EXPECT_TRUE (p.sourceListBox().isDragEnabled());
    EXPECT_FALSE (p.editListBox().isDragEnabled());
    EXPECT_FALSE (p.songListBox().isDragEnabled());

    // Both stay hidden after construction, even though their controls have been placed.
    EXPECT_FALSE (p.listPanel().isVisible());
    EXPECT_FALSE (p.songPanel().isVisible());
}

TEST_F (Pages, ATypedSongNameCanBeReadOnItsBar)
{
    auto p = probe();
    auto& name = p.songNameLabel();
    TestUtil::showOnScreen (editor()); // the name's editor takes the keyboard focus
    // The page starts hidden, and a text editor inside a hidden parent cannot take the keyboard
    // focus.
    p.songPanel().setVisible (true);

    name.showEditor();
    auto* typing = name.getCurrentTextEditor();
    // There is no text editor if the label did not open one, and the lines below use the pointer.
    ASSERT_NE (typing, nullptr);
    // An opened label has all its text selected. Clearing the selection lets the insertion add to
    // the text instead of replacing it.
    typing->setHighlightedRegion ({});
    typing->insertTextAtCaret ("Ballad");

    // The picture behind the label, and the colour the typed letters get.
    const auto bar = Resources::getImage (199).getPixelAt (name.getX() + 20, name.getBounds().getCentreY());
    // The colour is asked of the open text editor and not of the label, because the two can have
    // different ones.
    const auto letters = typing->findColour (juce::TextEditor::textColourId);
    // Perceived brightness runs from 0 to 1, so more than half of the range has to lie between the
    // letters and the bar. The sampled pixel is 20 to the right of the label's left edge at half
    // its height, with the label's position used directly as a position in the picture.
    EXPECT_GT (std::abs (bar.getPerceivedBrightness() - letters.getPerceivedBrightness()), 0.5f)
        << "letters " << letters.toDisplayString (true) << " on " << bar.toDisplayString (true);
    EXPECT_EQ (letters, juce::Colour (0xFF000000));

    // Passing true throws the typed text away, so the name is not changed on the way out.
    name.hideEditor (true);
}

TEST_F (Pages, TheFourListSelectorsOfferTheNineLists)
{
    auto p = probe();
    const juce::StringArray names { "LIST 1", "LIST 2", "LIST 3", "LIST 4", "LIST 5",
                                    "LIST 6", "LIST 7", "LIST 8", "LIST 9" };
    // Ids start at 1 because a JUCE combo box uses 0 for "nothing selected"; list i therefore has
    // id i + 1.
    const juce::Array<int> ids { 1, 2, 3, 4, 5, 6, 7, 8, 9 };

    // The same order in all four menus lets one list index be used with any of them.
    for (auto* box : { &p.songListCombo(), &p.storeSongListCombo(), &p.editListCombo(), &p.sourceListCombo() })
    {
        EXPECT_EQ (itemTexts (*box), names);
        EXPECT_EQ (itemIds (*box), ids);
    }
}

TEST_F (Pages, LivePageControls)
{
    auto p = probe();
    auto* live = &p.livePanel();

    std::vector<Placement> table {
        { "liveSongListFrame", &p.liveSongListFrame(), live, { 108, 24, 308, 468 } },
        { "mixerButton", &p.mixerButton(), live, { 10, 335, 76, 62 } },
        { "mixerBackground", &p.mixerBackground(), live, { 86, 15, 932, 604 } },
    };
    // Tabs are 62 high on a pitch of 63, which leaves one pixel between them: y 19, 82, 145 and
    // 208.
    for (int k = 0; k < 4; ++k)
        table.push_back ({ row ("liveModeTabs", k), &p.liveModeTabs()[k], live, { 10, 19 + 63 * k, 76, 62 } });
    // Columns are 228 apart and pads 216 wide, so the gap is 12. The fourth pad runs from x 792 to
    // 1008.
    for (int k = 0; k < 4; ++k)
        table.push_back ({ row ("songPartPads", k), &p.songPartPads()[k], live, { 108 + 228 * k, 524, 216, 85 } });
    // Both groups fill four rows of four, the column being k % 4 and the row k / 4. Program pad 15
    // lands at (792, 524), exactly on song part pad 3, so the two groups cannot be shown together.
    for (int k = 0; k < 16; ++k)
    {
        table.push_back ({ row ("programPads", k), &p.programPads()[k], live,
                           { 108 + 228 * (k % 4), 224 + 100 * (k / 4), 216, 85 } });
        table.push_back ({ row ("bankPads", k), &p.bankPads()[k], live, { 108 + 228 * (k % 4), 24 + 48 * (k / 4), 216, 40 } });
    }
    // Six rows of four: pad 23 is at (792, 524). These pads cover the area of the bank, program
    // and song part pads.
    for (int k = 0; k < 24; ++k)
        table.push_back ({ row ("liveSetPads", k), &p.liveSetPads()[k], live,
                           { 108 + 228 * (k % 4), 24 + 100 * (k / 4), 216, 85 } });
    expectPlacements (table);

    EXPECT_EQ (p.mixerPanel().getParentComponent(), live);
    // Only the size is checked here. 560 is what the default slot layout needs: its last strip
    // starts at 400 and is 160 wide.
    EXPECT_EQ (p.mixerPanel().getBounds().getWidth(), 560);
    EXPECT_EQ (p.mixerPanel().getBounds().getHeight(), 470);

    // The pads carry their number, and the bank pads their bank.
    EXPECT_EQ (p.songPartPads()[3].getLineText (0), "4");
    EXPECT_EQ (p.programPads()[15].getLineText (0), "16");
    EXPECT_EQ (p.liveSetPads()[23].getLineText (0), "24");
    EXPECT_EQ (p.bankPads()[0].getLineText (1), "Bank A");
    EXPECT_EQ (p.bankPads()[15].getLineText (1), "Bank P");

    // The mode tabs form one radio group; the mixer, above the pads, opens
    // the backdrop first and the strips on it.
    for (auto& tab : p.liveModeTabs())
        EXPECT_EQ (tab.getRadioGroupId(), 4);
    EXPECT_TRUE (p.mixerButton().getClickingTogglesState());
    // A higher child index means nearer to the front in JUCE.
    EXPECT_GT (live->getIndexOfChildComponent (&p.mixerBackground()), live->getIndexOfChildComponent (&p.liveSetPads()[23]));
    EXPECT_GT (live->getIndexOfChildComponent (&p.mixerPanel()), live->getIndexOfChildComponent (&p.mixerBackground()));
}

TEST_F (Pages, MixerChannelsSitInTheirStrips)
{
    auto p = probe();

    // Channel order E.Piano, A.Piano, Clavi, SC 1, SC 2, EXT 1, EXT 2, Synth;
    // the second layer and zone are the right half of their strip.
    const int strip[8] { 0, 1, 2, 3, 3, 4, 4, 5 };
    const int offset[8] { 0, 0, 0, 0, 80, 0, 80, 0 };

    for (int ch = 0; ch < 8; ++ch)
    {
        // Channel 4 shares strip 3 with channel 3, so its controls are expected in that strip
        // shifted by 80: its slider is at x 102.
        auto* s = &p.mixerStripImages()[strip[ch]];
        const int c = offset[ch];
        // Bounds are relative to the strip image, so these values hold wherever the slot layout
        // puts the strip.
        expectPlacements ({
            { row ("mixerOutputLabels", ch), &p.mixerOutputLabels()[ch], s, { 2 + c, 5, 76, 20 } },
            { row ("mixerVolumeSliders", ch), &p.mixerVolumeSliders()[ch], s, { 22 + c, 61, 36, 250 } },
            { row ("mixerValueLabels", ch), &p.mixerValueLabels()[ch], s, { 12 + c, 311, 56, 23 } },
            { row ("mixerOnOffButtons", ch), &p.mixerOnOffButtons()[ch], s, { 10 + c, 363, 62, 44 } },
            { row ("mixerTimbreLabels", ch), &p.mixerTimbreLabels()[ch], s, { 2 + c, 446, 76, 20 } },
        });
        EXPECT_TRUE (p.mixerOutputLabels()[ch].isVisible());
        EXPECT_TRUE (p.mixerTimbreLabels()[ch].isVisible());
    }

    // Strips 3 and 4 carry two channels each and are twice as wide as the others.
    const int widths[6] { 80, 80, 80, 160, 160, 80 };
    for (int s = 0; s < 6; ++s)
    {
        EXPECT_EQ (p.mixerStripImages()[s].getParentComponent(), &p.mixerPanel());
        EXPECT_EQ (p.mixerStripImages()[s].getWidth(), widths[s]);
        EXPECT_EQ (p.mixerStripImages()[s].getHeight(), 470);
    }
}

TEST_F (Pages, MixerStripsFollowTheSlotLayout)
{
    auto p = probe();
    auto& strips = p.mixerStripImages();
    // The order has to match that of mixerStripImages and of Case::x, as these values index both.
    enum { ep, ap, cl, sc, ext, s8 };

    struct Case
    {
        // The module in each slot. In these cases 127 stands for an empty slot, which takes up no
        // column.
        std::array<juce::uint8, 5> slots;
        std::array<int, 6> x; // -1: hidden
        // Half of the width left over from 560, which centres the strips. Three 80 wide strips and
        // one of 160 make 400, so the offset is (560 - 400) / 2 = 80.
        int offset;
    };

    // Strips follow the slots from left to right, not the strip order. In the first case slot 1
    // holds module 1, which is the sc strip: it starts at 80, is 160 wide, and so the next one
    // starts at 240. In the last case the unknown module 9 uses up 80 pixels with nothing shown,
    // which puts cl at 80 and ext at 160; the total of 320 gives an offset of 120.
    const Case cases[] {
        { { 0, 1, 2, 3, 4 }, { 0, 320, 240, 80, 400, -1 }, 0 },          // the default
        { { 0, 3, 5, 127, 127 }, { 0, 80, -1, -1, 240, 160 }, 80 },      // External added after the others
        { { 1, 4, 127, 127, 127 }, { -1, -1, -1, 0, 160, -1 }, 120 },
        { { 9, 2, 127, 127, 127 }, { -1, -1, 80, -1, 160, -1 }, 120 },   // an unknown module keeps its column
    };

    // The cases share one editor, so each also checks that the layout before it is undone: the
    // synth strip shown by the second case must be hidden again in the third.
    for (auto& c : cases)
    {
        for (int i = 0; i < 5; ++i)
            p.slotParams().slot[i] = c.slots[(size_t) i];
        // Writing the slots moves nothing by itself; the strips are laid out by this call.
        p.setSlots();

        for (int s = ep; s <= s8; ++s)
        {
            const auto x = c.x[(size_t) s];
            EXPECT_EQ (strips[s].isVisible(), x >= 0) << "strip " << s;
            // A hidden strip may be left at any position, so only visible ones are compared.
            if (x >= 0)
            {
                EXPECT_EQ (strips[s].getPosition(), juce::Point<int> (x, 0)) << "strip " << s;
            }
        }
        EXPECT_EQ (p.mixerOffsetX(), c.offset);
    }
}

TEST_F (Pages, SystemPageControls)
{
    auto p = probe();
    auto* content = &p.sysContent();

    EXPECT_EQ (p.sysStoreButton().getParentComponent(), &p.systemPanel());
    EXPECT_EQ (p.sysStoreButton().getBounds(), juce::Rectangle<int> (928, 581, 76, 38));
    EXPECT_EQ (p.sysViewport().getParentComponent(), &p.systemPanel());
    EXPECT_EQ (p.sysViewport().getBounds(), juce::Rectangle<int> (18, 24, 987, 533));
    EXPECT_EQ (p.sysViewport().getViewedComponent(), content);
    EXPECT_EQ (content->getWidth(), 970);
    EXPECT_EQ (content->getHeight(), 834);
    // The content is taller than the viewport, 834 against 533, so it scrolls up and down. Its
    // width of 970 still fits beside a bar of 10, as 987 - 10 = 977, and no bar is needed for the
    // other direction.
    EXPECT_EQ (p.sysViewport().getScrollBarThickness(), 10);

    // The buttons are placed from the display's y and a separate minusX, because the distance from
    // a display to its buttons differs between the two columns.
    struct Display
    {
        int x, y, width, minusX;
    };
    const Display displays[8] { { 180, 70, 140, 340 }, { 180, 130, 140, 340 }, { 180, 250, 140, 340 },
                                { 630, 130, 80, 732 },  { 630, 190, 80, 732 },  { 630, 250, 80, 732 },
                                { 180, 440, 140, 340 }, { 180, 560, 140, 340 } };
    // Buttons start 5 above their display, and plus stands 61 to the right of minus. Display 3 at
    // y 130 therefore has minus at (732, 125) and plus at (793, 125), with 13 pixels between them.
    for (int i = 0; i < 8; ++i)
    {
        auto& d = displays[i];
        expectPlacements ({
            { row ("sysDisplays", i), &p.sysDisplays()[i], content, { d.x, d.y, d.width, 23 } },
            { row ("sysMinusButtons", i), &p.sysMinusButtons()[i], content, { d.minusX, d.y - 5, 48, 38 } },
            { row ("sysPlusButtons", i), &p.sysPlusButtons()[i], content, { d.minusX + 61, d.y - 5, 48, 38 } },
        });
        // System values change through the buttons alone, unlike the timbre displays, which can be
        // typed into.
        EXPECT_FALSE (p.sysDisplays()[i].isEditable());
    }

    struct Combo
    {
        int x, y, width;
        // The list the menu must show, item by item; null where only the placement is checked.
        const TextList* list;
    };
    // The order is that of sysCombos, so a row moved here would be compared with another combo.
    // The lowest row ends at 792 + 40 = 832, just inside the content's height of 834.
    const Combo combos[19] {
        { 176, 182, 274, &SYS_VELCURVE_LIST_NAME }, { 626, 62, 214, &SYS_FILTERTYPE_LIST_NAME },
        { 890, 122, 80, &SYS_EQ_Q_LIST_NAME },      { 890, 182, 80, &SYS_EQ_Q_LIST_NAME },
        { 890, 242, 80, &SYS_EQ_Q_LIST_NAME },      { 176, 372, 274, &SYS_CTRLPORT_LIST_NAME },
        { 176, 492, 274, &ON_OFF_LIST_NAME },       { 176, 612, 274, &ON_OFF_LIST_NAME },
        { 176, 672, 274, &ON_OFF_LIST_NAME },       { 176, 732, 274, &ON_OFF_LIST_NAME },
        { 176, 792, 274, &SYS_SOFTTHRU_LIST_NAME }, { 626, 372, 142, &SYS_SUSTTYPE_LIST_NAME },
        { 860, 372, 110, nullptr },                 { 626, 432, 142, &SYS_PROGTYPE_LIST_NAME },
        { 860, 432, 110, &SYS_SW_PEDPOLARITY_LIST_NAME }, { 626, 492, 142, &SYS_SW_PEDPOLARITY_LIST_NAME },
        { 626, 552, 142, &SYS_SW_PEDPOLARITY_LIST_NAME }, { 626, 612, 142, &SYS_FCTYPE_LIST_NAME },
        { 626, 672, 142, &SYS_FCTYPE_LIST_NAME },
    };
    for (int i = 0; i < 19; ++i)
    {
        auto& c = combos[i];
        expectPlacements ({ { row ("sysCombos", i), &p.sysCombos()[i], content, { c.x, c.y, c.width, 40 } } });
        // The sustain polarity menu depends on the sustain type shown.
        if (c.list != nullptr)
        {
            EXPECT_EQ (itemTexts (p.sysCombos()[i]), c.list->get()) << "sysCombos " << i;
        }
    }
}

TEST_F (Pages, TimbrePageControls)
{
    auto p = probe();

    EXPECT_EQ (p.timbreStoreButton().getParentComponent(), &p.timbreToolbar());
    EXPECT_EQ (p.timbreStoreButton().getBounds(), juce::Rectangle<int> (465, 18, 76, 38));

    // In the order of the tab buttons: list k belongs to tab k.
    const TextList* lists[4] { &TIMBRE_EP_NAME_LIST, &TIMBRE_AP_NAME_LIST, &TIMBRE_CL_NAME_LIST, &TIMBRE_SC_NAME_LIST };
    for (int k = 0; k < 4; ++k)
    {
        auto& box = p.timbreListCombos()[k];
        EXPECT_EQ (box.getParentComponent(), &p.timbreToolbar());
        // All four combos have the same bounds in the toolbar, so which timbre list the user sees
        // depends on which of them is visible.
        EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (134, 14, 290, 44));
        EXPECT_EQ (itemTexts (box), lists[k]->get());
        EXPECT_EQ (p.timbreTabButtons()[k].getParentComponent(), &p.timbreSideBar());
        // Group 6 keeps these tabs apart from the live mode tabs, which use group 4.
        EXPECT_EQ (p.timbreTabButtons()[k].getRadioGroupId(), 6);
    }

    // One model panel with its value displays. The pointer is to the first display of an array, so
    // count must not be larger than that array.
    struct Panel
    {
        juce::Component* frame;
        CustomLabel* displays;
        int count;
        const char* family;
        const TextList* models;
    };
    // Five panels for four tabs, since Rd, Wr and Eg are separate models with panels of their own.
    // The order must match timbreModelCombos, which is read with the same index.
    const Panel panels[5] {
        { &p.timbreRdPanel(), p.timbreRdDisplays(), 8, "timbreRd", &TMB_RD_MODEL_LIST_NAME },
        { &p.timbreWrPanel(), p.timbreWrDisplays(), 7, "timbreWr", &TMB_WR_MODEL_LIST_NAME },
        { &p.timbreEgPanel(), p.timbreEgDisplays(), 5, "timbreEg", &TMB_EG_MODEL_LIST_NAME },
        { &p.timbreAPianoPanel(), p.timbreAPianoDisplays(), 6, "timbreAPiano", nullptr },
        { &p.timbreClaviPanel(), p.timbreClaviDisplays(), 5, "timbreClavi", &TMB_CL_MODEL_LIST_NAME },
    };

    for (int i = 0; i < 5; ++i)
    {
        auto& panel = panels[i];
        auto& model = p.timbreModelCombos()[i];
        EXPECT_EQ (model.getParentComponent(), panel.frame);
        EXPECT_EQ (model.getBounds(), juce::Rectangle<int> (178, 28, 225, 40));
        if (panel.models != nullptr)
        {
            EXPECT_EQ (itemTexts (model), panel.models->get());
        }
        else
        {
            // The same count that fillAPianoModelMenu gives for version 0, tested further down.
            EXPECT_EQ (model.getNumItems(), 13); // A.Piano, before the firmware has told its version
        }

        for (int d = 0; d < panel.count; ++d)
        {
            auto& label = panel.displays[d];
            // The key is built from the family, such as "timbreRdDisplays.3". The expected bounds
            // come from the layout table itself, so this checks that the table was applied; the
            // fixed numbers below check some of the values.
            const auto where = layoutRow (row ((juce::String (panel.family) + "Displays").toRawUTF8(), d));
            EXPECT_EQ (label.getParentComponent(), panel.frame) << panel.family << " " << d;
            EXPECT_EQ (label.getBounds(), where) << panel.family << " " << d;
            EXPECT_TRUE (label.isEditableOnSingleClick());
        }
    }

    // The Layer Level row (display 5) with its buttons, and the cover over it.
    expectPlacements ({
        { "timbreAPianoDisplays.5", &p.timbreAPianoDisplays()[5], &p.timbreAPianoPanel(), { 617, 349, 76, 21 } },
        { "timbreAPianoMinusButtons.5", &p.timbreAPianoMinusButtons()[5], &p.timbreAPianoPanel(), { 713, 342, 48, 38 } },
        { "timbreAPianoPlusButtons.5", &p.timbreAPianoPlusButtons()[5], &p.timbreAPianoPanel(), { 774, 342, 48, 38 } },
        { "timbreLayerCover", &p.timbreLayerCover(), &p.timbreAPianoPanel(), { 458, 330, 400, 60 } },
        { "timbreRdPlusButtons.0", &p.timbreRdPlusButtons()[0], &p.timbreRdPanel(), { 344, 108, 48, 38 } },
        { "timbreClaviMinusButtons.4", &p.timbreClaviMinusButtons()[4], &p.timbreClaviPanel(), { 283, 420, 48, 38 } },
    });

    // Default models (0) are not layered: the cover is up and takes the clicks.
    EXPECT_TRUE (p.timbreLayerCover().isVisible());
    // Finding a component at a point skips hidden ones, so the panel has to be made visible first.
    auto& apPanel = p.timbreAPianoPanel();
    apPanel.setVisible (true);
    // The point (20, 20) in the plus button is (794, 362) in the panel, which lies inside the
    // cover's area of 458 to 858 by 330 to 390. Getting the cover back means that the button below
    // cannot be clicked.
    EXPECT_EQ (apPanel.getComponentAt (apPanel.getLocalPoint (&p.timbreAPianoPlusButtons()[5], juce::Point<int> (20, 20))),
               &p.timbreLayerCover());
}

TEST (TimbreModelMenu, TheAPianoMenuGrowsWithTheFirmware)
{
    CustomComboBox box;
    // A leftover item with an id outside the expected range, and selected, so that a fill which
    // only appended or kept the selection would be noticed.
    box.addItem ("old", 99);
    box.setSelectedId (99, juce::dontSendNotification);

    // Pairs of firmware version and item count, with a value on each side of the steps: 199 gives
    // 13 and 200 gives 15, 299 gives 15 and 300 gives 17.
    const std::pair<int, int> cases[] { { 0, 13 }, { 199, 13 }, { 200, 15 }, { 299, 15 }, { 300, 17 }, { 450, 17 } };
    for (auto [version, count] : cases)
    {
        // The same box is filled again for each version, so the count also shows that the earlier
        // items are gone.
        fillAPianoModelMenu (box, version);
        EXPECT_EQ (box.getNumItems(), count) << version;
        // Filling leaves nothing selected. A caller that wants a model shown has to select it
        // again afterwards.
        EXPECT_EQ (box.getSelectedId(), 0) << version;
        for (int i = 0; i < box.getNumItems(); ++i)
        {
            // An item's id is its model index plus one, and its text is taken from the same index
            // of the name list.
            EXPECT_EQ (box.getItemId (i), i + 1);
            EXPECT_EQ (box.getItemText (i), TMB_AP_MODEL_LIST_NAME[i]);
        }
    }
}

TEST_F (Pages, StoreDialogControls)
{
    auto p = probe();
    // Shared by the dialogs, in dialog coordinates. The system dialog has a single button, which
    // stands in the cancel position.
    const juce::Rectangle<int> confirm { 226, 258, 96, 38 }, cancel { 352, 258, 96, 38 }, message { 20, 60, 440, 100 };

    expectPlacements ({
        { "storeProgramNameLabel", &p.storeProgramNameLabel(), &p.storeProgramDialog(), { 151, 81, 230, 36 } },
        { "storeProgramLocationCombo", &p.storeProgramLocationCombo(), &p.storeProgramDialog(), { 149, 154, 290, 44 } },
        { "storeProgramConfirmButton", &p.storeProgramConfirmButton(), &p.storeProgramDialog(), confirm },
        { "storeProgramCancelButton", &p.storeProgramCancelButton(), &p.storeProgramDialog(), cancel },
        { "storeSongNameLabel", &p.storeSongNameLabel(), &p.storeSongDialog(), { 151, 81, 230, 36 } },
        { "storeSongListCombo", &p.storeSongListCombo(), &p.storeSongDialog(), { 149, 139, 290, 44 } },
        { "storeSongLocationCombo", &p.storeSongLocationCombo(), &p.storeSongDialog(), { 149, 194, 290, 44 } },
        { "storeSongConfirmButton", &p.storeSongConfirmButton(), &p.storeSongDialog(), confirm },
        { "storeSongCancelButton", &p.storeSongCancelButton(), &p.storeSongDialog(), cancel },
        { "storeListMessageLabel", &p.storeListMessageLabel(), &p.storeListDialog(), message },
        { "storeListConfirmButton", &p.storeListConfirmButton(), &p.storeListDialog(), confirm },
        { "storeListCancelButton", &p.storeListCancelButton(), &p.storeListDialog(), cancel },
        { "storeSystemMessageLabel", &p.storeSystemMessageLabel(), &p.storeSystemDialog(), message },
        { "storeSystemOkButton", &p.storeSystemOkButton(), &p.storeSystemDialog(), cancel },
        { "storeTimbreMessageLabel", &p.storeTimbreMessageLabel(), &p.storeTimbreDialog(), message },
        { "storeTimbreConfirmButton", &p.storeTimbreConfirmButton(), &p.storeTimbreDialog(), confirm },
        { "storeTimbreCancelButton", &p.storeTimbreCancelButton(), &p.storeTimbreDialog(), cancel },
    });

    // Push buttons that act on the press and leave the focus alone.
    for (auto* b : { &p.storeProgramConfirmButton(), &p.storeSongCancelButton(), &p.storeListConfirmButton(),
                     &p.storeSystemOkButton(), &p.storeTimbreCancelButton() })
    {
        EXPECT_FALSE (b->getClickingTogglesState());
        // A click that took the focus would close an open name field before the button had acted.
        EXPECT_FALSE (b->getMouseClickGrabsKeyboardFocus());
    }

    // Name fields open on a single click and keep the name characters only.
    for (auto* name : { &p.storeProgramNameLabel(), &p.storeSongNameLabel() })
    {
        EXPECT_TRUE (name->isEditableOnSingleClick());
        EXPECT_FALSE (name->isEditableOnDoubleClick());
    }

    for (auto* text : { &p.storeListMessageLabel(), &p.storeSystemMessageLabel(), &p.storeTimbreMessageLabel() })
    {
        // The message labels are empty as built; their text has to be set by the time a dialog is
        // shown.
        EXPECT_TRUE (text->getText().isEmpty());
        EXPECT_FALSE (text->isEditable());
    }
}

TEST_F (Pages, StoreDialogsStartHiddenAndOpenAboveEveryPage)
{
    auto p = probe();
    auto& ed = editor();
    // A hidden editor would give no component at any point, and every hit check below would fail.
    ed.setVisible (true);

    juce::Component* dialogs[] { &p.storeProgramDialog(), &p.storeSongDialog(), &p.storeListDialog(),
                                 &p.storeSystemDialog(), &p.storeTimbreDialog() };
    for (auto* d : dialogs)
        EXPECT_FALSE (d->isVisible());

    // Every page and panel at once, as far as possible over the dialog area.
    juce::Component* pages[] { &p.songPanel(), &p.listPanel(), &p.livePanel(), &p.systemPanel(),
                               &p.timbreToolbar(), &p.timbreSideBar(), &p.timbreEmptyPanel(),
                               &p.timbreRdPanel(), &p.timbreAPianoPanel(), &p.timbreSoundColPanel() };
    // The pages are made visible directly, without their buttons, to put as many as possible under
    // the dialogs at the same time.
    for (auto* page : pages)
        page->setVisible (true);

    // One dialog at a time, hidden again at the end of the round: they share the same bounds, so
    // one left open could cover the next and take its hits.
    for (auto* d : dialogs)
    {
        d->setVisible (true);
        // False leaves the keyboard focus where it is; only the modal state matters here.
        d->enterModalState (false);

        // The bottom right corner of a rectangle lies just outside it. For bounds of 272 + 480 and
        // 197 + 320 it is (752, 517), and taking off one pixel each way gives (751, 516), the last
        // point inside.
        for (auto corner : { d->getBounds().getTopLeft(), d->getBounds().getBottomRight() - juce::Point<int> (1, 1),
                             d->getBounds().getCentre() })
        {
            auto* hit = ed.getComponentAt (corner);
            // The point may fall on a control of the dialog, so a descendant counts too. If
            // nothing is hit the pointer is null, and the check fails without using it.
            EXPECT_TRUE (hit == d || d->isParentOf (hit)) << d->getName() << " at " << corner.toString();
        }
        EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), d);

        // The modal state has to end before the next dialog enters its own.
        d->exitModalState (0);
        d->setVisible (false);
    }
}

TEST_F (Pages, WhatIsShownOnceTheEditorHasOpenedOnTheLivePage)
{
    // isVisible() reports a component's own flag, whatever its parents' flags are. That is why
    // controls of hidden pages are expected to be visible further down, while the pages that
    // contain them are not.
    auto p = probe();

    // Pages, panels and dialogs other than the Live page wait for their button.
    for (auto* hidden : std::initializer_list<juce::Component*> {
             &p.songPanel(), &p.listPanel(), &p.systemPanel(), &p.timbreToolbar(), &p.timbreSideBar(),
             &p.timbreEmptyPanel(), &p.timbreSoundColPanel(), &p.storeProgramDialog(), &p.storeSongDialog(),
             &p.storeListDialog(), &p.storeSystemDialog(), &p.storeTimbreDialog(), &p.timbreTabButtons()[3] })
        EXPECT_FALSE (hidden->isVisible());

    // The controls inside them are visible and appear with their parent.
    for (auto* shown : std::initializer_list<juce::Component*> {
             &p.editListButton(), &p.storeSongButton(), &p.songNameLabel(), &p.songPartTabButtons()[3],
             &p.songPartCombos()[0], &p.listClearButton(), &p.listStoreButton(), &p.sourceListBox(),
             &p.sysViewport(), &p.sysStoreButton(), &p.sysCombos()[18], &p.sysPlusButtons()[7],
             &p.timbreStoreButton(), &p.timbreRdDisplays()[7], &p.timbreModelCombos()[4],
             &p.storeProgramNameLabel(), &p.storeSongLocationCombo(), &p.storeListConfirmButton(),
             &p.storeSystemOkButton(), &p.storeTimbreCancelButton(), &p.liveModeTabs()[0] })
        EXPECT_TRUE (shown->isVisible());

    // SONG MODE, the mode of a fresh settings file: the song pads only.
    ASSERT_EQ (p.currentLiveMode(), LIVE_MODE_SONG);
    // The live page is the one page shown without a click on its button.
    EXPECT_TRUE (p.livePanel().isVisible());
    for (auto& pad : p.songPartPads())
        EXPECT_TRUE (pad.isVisible());
    // Both arrays decay to pointers in this list, so their length of 16 has to be written out.
    for (auto* pads : { p.programPads(), p.bankPads() })
        for (int k = 0; k < 16; ++k)
            EXPECT_FALSE (pads[k].isVisible());
    for (auto& pad : p.liveSetPads())
        EXPECT_FALSE (pad.isVisible());
    // The mixer button is hidden too, so the mixer cannot be opened from this mode.
    EXPECT_FALSE (p.mixerButton().isVisible());
    EXPECT_FALSE (p.mixerBackground().isVisible());
}
