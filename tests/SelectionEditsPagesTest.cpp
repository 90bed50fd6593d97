/*
 * Checks what a choice on the editor's pages stores, shows and sends, from song lists, drops and
 * key ranges to mixer labels, live banks, timbres and system settings. The tests prepare the
 * editor's data through a probe, call connect() where messages are to be recorded, make the choice
 * and compare stored bytes, widgets and the full list of messages. Tests of the state without an
 * output leave connect() out. Plain selector ids start at 1 and go out as values from 0, and a
 * number above 127 is split into a high part and a low seven-bit part. Tables drive the songs,
 * timbres and system settings, where many cases follow one rule.
 */
#include "SelectionEditsSupport.h"

#include "Const/TextLists.h"

using namespace SelectionEdits;

namespace
{
//==============================================================================
// Song lists and song parts

using SongSelections = EditorOnInstrument;

// Turns a false result into a failed expectation; the calling test carries on, so its later checks
// are still reported.
void runPosted() { EXPECT_TRUE (TestUtil::runPosted()); }

// Choosing a list while connected only starts a request. The editor's own list, song and part may
// change when the answer arrives, not before, so that the page never claims something the
// instrument is not playing.
TEST_F (SongSelections, AListChosenOnTheSongPageIsSelectedWithItsFirstSongAndShownWhenAcknowledged)
{
    auto p = probe();
    showPage (p.songButton());
    connect();
    // Song 17 and part 2 differ from the first song and first part, so a reset that comes too
    // early would be noticed.
    p.currentSong() = 17;
    p.currentSongPart() = 2;
    const int shown = p.currentList();

    pick (p.songListCombo(), 5); // "LIST 5"

    // Until the instrument acknowledges, the page shows the list and song it plays.
    EXPECT_EQ (p.currentList(), shown);
    EXPECT_EQ (p.currentSong(), 17);
    EXPECT_EQ (p.currentSongPart(), 2);
    EXPECT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x21, 0, 0, 0, 4) }));
}

TEST_F (SongSelections, AListChosenOnTheLivePageIsSelectedToo)
{
    connect(); // the editor starts on the Live page in song mode
    auto p = probe();

    pick (p.songListCombo(), 9);

    EXPECT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 8); // the list chosen, until its answer shows it
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x21, 0, 0, 0, 8) }));
}

// The counterpart of the acknowledged selection: with no connect() there is nobody to wait for, so
// the editor must take the list itself and leave no request pending.
TEST_F (SongSelections, WithoutAnOutputAListChosenAsksNothingAndIsTakenAtOnce)
{
    auto p = probe();
    showPage (p.songButton());
    fillRows (p.songListBox());
    // Written after the rows were filled, so "Third 1" can only appear in row 0 if the choice
    // fills the rows again from list index 2.
    setFixedName (p.songLists()[2].songs[0].name, SONG_NAME_LENGTH, "Third 1");
    runPosted();

    pick (p.songListCombo(), 3);
    runPosted();

    // Nothing will answer: the rows are the chosen list's at once.
    EXPECT_EQ (p.currentList(), 2);
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    ASSERT_NE (p.songListBox().getItem (0), nullptr);
    EXPECT_EQ (p.songListBox().getItem (0)->secondText, "Third 1");
    EXPECT_TRUE (sent().empty());
}

// These selectors only fetch the contents of a list, with command 0x22, and do not make the
// instrument switch to it as 0x21 does.
TEST_F (SongSelections, TheListSelectorsForLaterCommandsAskForTheirList)
{
    auto p = probe();
    showPage (p.songButton());
    connect();

    pick (p.storeSongListCombo(), 3);
    EXPECT_TRUE (EditorTest::awaits<Asked::List> (p.pendingRequests()));

    pick (p.sourceListCombo(), 7);
    EXPECT_TRUE (EditorTest::awaits<Asked::List> (p.pendingRequests()));

    // The two messages tell the requests apart: ids 3 and 7 ask for the lists at index 2 and 6, in
    // the order chosen.
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x22, 0, 0, 0, 2), message (0x22, 0, 0, 0, 6) }));
}

TEST_F (SongSelections, ASongPartProgramShowsOnItsPadIsSentAndGoesIntoTheCurrentSong)
{
    auto p = probe();
    showPage (p.songButton());
    fillProgramMenu (p.songPartCombos()[2]);
    connect();
    // A copy, not a reference: it becomes the expected song, while the editor's own song stays
    // untouched until the selector is used.
    auto song = p.songLists()[p.currentList()].songs[p.currentSong()];
    song.setProgram (2, 200); // as the instrument sets it in the song it plays

    // Program 200 is 12 * 16 + 8, which gives the thirteenth bank, M, and its ninth program. On
    // the wire it is 1 * 128 + 72, hence the bytes 1 and 0x48.
    pick (p.songPartCombos()[2], 201); // program 200: bank M, program 9

    EXPECT_EQ (p.currentSongPart(), 2);
    EXPECT_EQ (p.songPartPads()[2].getLineText (1), "M09");
    EXPECT_TRUE (p.songPartTabButtons()[2].getToggleState());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (isLit (p.songPartPads()[k]), k == 2) << "pad " << k;
    // Comparing the whole record shows that part 2 got the program and that the name and the other
    // parts kept their values.
    EXPECT_EQ (0, std::memcmp (song.bytes(), p.songLists()[p.currentList()].songs[p.currentSong()].bytes(),
                               SONG_PARAMS_SIZE));
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x1D, 0, 2, 1, 0x48) }));
}

TEST_F (SongSelections, ListSelectorsWithoutAChoiceAskForNothing)
{
    auto p = probe();
    showPage (p.songButton());
    connect();
    const int list = p.currentList();
    // The part selector needs entries first, otherwise clearing its selection would change nothing
    // and the handler would not be put to the test.
    fillProgramMenu (p.songPartCombos()[1]);

    // A selector without a selection reports index -1, which must be taken neither as a list nor
    // as a program to send.
    unselect (p.songListCombo());
    unselect (p.songPartCombos()[1]);
    unselect (p.storeSongListCombo());
    unselect (p.sourceListCombo());

    EXPECT_EQ (p.currentList(), list);
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    EXPECT_TRUE (sent().empty());
}

// The song selectors keep existing while another page is shown. Changes to them there must not
// reach the instrument, so each pick is made with the System page in front.
TEST_F (SongSelections, SongSelectorsOfAnotherPageAreIgnored)
{
    auto p = probe();
    showPage (p.systemButton());
    connect();

    fillProgramMenu (p.songPartCombos()[0]);
    pick (p.songListCombo(), 4);
    pick (p.songPartCombos()[0], 20);
    pick (p.sourceListCombo(), 2);

    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
/** A song chosen in the song list box: the list, the row and the number sent. */
struct SongCase
{
    const char* name;
    int list, row, hi, lo;
};

/** Failures name the case, not its bytes. */
void PrintTo (const SongCase& c, std::ostream* os) { *os << c.name; }

class SongChosen : public EditorOnInstrument,
                   public ::testing::WithParamInterface<SongCase>
{
};

// Choosing a song always goes back to its first part. The test therefore starts with part 3
// current and its tab on, and checks the lamps of all four pads so that no second one stays lit.
TEST_P (SongChosen, IsSelectedOnTheInstrumentWithTheFirstPartLit)
{
    const auto& c = GetParam();
    auto p = probe();
    showPage (p.songButton());
    fillRows (p.songListBox());
    p.currentList() = c.list;
    p.currentSongPart() = 3;
    p.songPartTabButtons()[3].setToggleState (true, juce::dontSendNotification);
    // The modulo keeps the starting row inside the list: for row 39 the selection starts at row 0,
    // for row 0 at row 1.
    p.songListBox().selectRowWithoutNotification ((c.row + 1) % SONGS_PER_LIST); // the click is a change
    connect();

    p.songListBox().selectRow (c.row); // as a click does

    EXPECT_EQ (p.currentSong(), c.row);
    EXPECT_EQ (p.currentSongPart(), 0);
    EXPECT_TRUE (p.songPartTabButtons()[0].getToggleState());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (isLit (p.songPartPads()[k]), k == 0) << "pad " << k;
    EXPECT_EQ (p.songListBox().getSelectedRow(), c.row);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x1F, 0, 1, c.hi, c.lo) }));
}

// The cases cover a number that fits the low part, one that needs both parts, and zero, where a
// missing song must not be confused with the first one.
INSTANTIATE_TEST_SUITE_P (SelectionEdits, SongChosen,
                          ::testing::Values (SongCase { "SongTwelveOfListThree", 2, 11, 0, 0x5B },
                                             SongCase { "SongFortyOfListNine", 8, 39, 2, 0x67 },
                                             SongCase { "FirstSongOfFirstList", 0, 0, 0, 0 }),
                          [] (const ::testing::TestParamInfo<SongCase>& info) { return std::string (info.param.name); });

// Clearing the selection also notifies the editor, but with no valid row. The current song has to
// survive that, and row 4 is selected beforehand so that the clearing is a real change.
TEST_F (SongSelections, ASongListWithNoRowSelectedChoosesNothing)
{
    auto p = probe();
    showPage (p.songButton());
    fillRows (p.songListBox());
    p.songListBox().selectRowWithoutNotification (4);
    p.currentSong() = 4;
    connect();

    p.songListBox().deselectAllRows();

    EXPECT_EQ (p.currentSong(), 4);
    EXPECT_TRUE (sent().empty());
}

// The choice is kept locally even when it cannot be sent, so the editor stays usable without an
// instrument.
TEST_F (SongSelections, WithoutAnOutputTheSongIsChosenAndNothingSent)
{
    auto p = probe();
    showPage (p.songButton());
    fillRows (p.songListBox());

    p.songListBox().selectRow (7);

    EXPECT_EQ (p.currentSong(), 7);
    EXPECT_TRUE (sent().empty());
}

// The editor uses this helper to show a song by itself. If the selection were notified like a
// click, the editor would choose the song again and send it back to the instrument.
TEST_F (SongSelections, SelectingASongRowScrollsItIntoViewWithoutTellingTheEditor)
{
    auto p = probe();
    showPage (p.songButton());
    fillRows (p.songListBox());
    // The view starts at row 15, away from the top, so the helper has to scroll from where the
    // user left the list.
    p.songListBox().getViewport()->setViewPosition (0, p.songListBox().getRowHeight() * 15);
    p.currentSong() = 3;
    connect();

    SelProbe::selectSong (&p.songListBox(), 39);

    EXPECT_EQ (p.songListBox().getSelectedRow(), 39);
    EXPECT_EQ (p.songListBox().getNumSelectedRows(), 1);
    const auto* viewport = p.songListBox().getViewport();
    const int rowTop = p.songListBox().getRowHeight() * 39;
    // Row 39 has to be visible in full: its top may not lie above the view, and its bottom, at 40
    // row heights, may not lie below it.
    EXPECT_LE (viewport->getViewPositionY(), rowTop);
    EXPECT_GE (viewport->getViewPositionY() + viewport->getViewHeight(), rowTop + p.songListBox().getRowHeight());
    EXPECT_EQ (p.currentSong(), 3);
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
// Drops into the edited list

class SongDrops : public EditorOnInstrument
{
protected:
    void SetUp() override
    {
        EditorOnInstrument::SetUp();
        auto p = probe();

        // Every song of every list is told apart by its name and programs.
        for (int l = 0; l < NUM_SONG_LISTS; ++l)
        {
            for (int s = 0; s < SONGS_PER_LIST; ++s)
            {
                auto& song = p.songLists()[l].songs[s];
                std::memset (song.name, 0, sizeof (song.name));
                const auto name = "L" + juce::String (l) + "S" + juce::String (s);
                std::memcpy (song.name, name.toRawUTF8(), (size_t) name.length());
                for (int k = 0; k < 4; ++k)
                    song.setProgram (k, l * 40 + s + k);
            }
        }

        p.editList() = LIST_PARAMS {};
        p.sourceListCombo().setSelectedId (4, juce::dontSendNotification); // LIST 4
        fillRows (p.editListBox());
        // Row 3 is selected without a notification so that a test can drop on another row and see
        // that the selection stays where it was.
        p.editListBox().selectRowWithoutNotification (3);
        connect();
    }

    // Compares the stored records byte by byte, so name and programs both have to match; the list
    // box itself is not consulted.
    bool editSongIs (int row, int list, int song)
    {
        auto p = probe();
        return std::memcmp (p.editList().songs[row].bytes(), p.songLists()[list].songs[song].bytes(),
                            SONG_PARAMS_SIZE) == 0;
    }

    // Relies on SetUp() having reset the edited list: a row equal to a fresh record has not been
    // written since.
    bool editSongIsEmpty (int row)
    {
        const SONG_PARAMS_0 empty {};
        return std::memcmp (probe().editList().songs[row].bytes(), empty.bytes(), SONG_PARAMS_SIZE) == 0;
    }
};

// A drag of several rows arrives as a comma-separated text. Only the 5 in front counts: song 5
// goes to row 0, while 6 and 7 must not spill into rows 1 and 2.
TEST_F (SongDrops, OnlyTheFirstDraggedSongIsCopiedOverTheRowDroppedOn)
{
    auto p = probe();

    p.listBoxItemDropped (p.editListBox(), 0, "5,6,7");

    EXPECT_TRUE (editSongIs (0, 3, 5));
    EXPECT_TRUE (editSongIsEmpty (1));
    EXPECT_TRUE (editSongIsEmpty (2));
    EXPECT_EQ (p.editListBox().getSelectedRow(), 3);
    EXPECT_TRUE (sent().empty());
}

// Goes through the list box instead of calling the editor's handler directly, so it also covers
// the step from a point to a row.
TEST_F (SongDrops, ADropOnTheEditedListBoxLandsOnTheRowUnderThePoint)
{
    auto p = probe();
    auto& box = p.editListBox();
    const int rowHeight = box.getRowHeight();

    // The point lies two and a half row heights down, in the middle of row 2, so rounding at a row
    // border cannot decide the result.
    box.itemDropped (juce::DragAndDropTarget::SourceDetails ("12", &p.sourceListBox(), { 20, rowHeight * 2 + rowHeight / 2 }));

    EXPECT_TRUE (editSongIs (2, 3, 12));
    EXPECT_TRUE (editSongIsEmpty (0));
    EXPECT_TRUE (sent().empty());
}

// Target row, dragged text and source list each have to be valid before anything is written. Rows
// run from 0 to 39, so 40 is the first one too far on both sides.
TEST_F (SongDrops, ADropThatNamesNoSongWritesNothing)
{
    auto p = probe();

    p.listBoxItemDropped (p.editListBox(), -1, "5");    // right of the box or below its rows
    p.listBoxItemDropped (p.editListBox(), 40, "5");
    p.listBoxItemDropped (p.editListBox(), 1, "40");    // no such source row
    // Neither an empty text nor "x" holds a number, yet a plain conversion to an integer gives 0
    // for both. They must not be mistaken for song 0.
    p.listBoxItemDropped (p.editListBox(), 1, "");
    p.listBoxItemDropped (p.editListBox(), 1, "-1");
    p.listBoxItemDropped (p.editListBox(), 1, "x,2");
    p.sourceListCombo().setSelectedId (0, juce::dontSendNotification);
    p.listBoxItemDropped (p.editListBox(), 1, "5");     // no source list

    for (int row = 0; row < SONGS_PER_LIST; ++row)
        EXPECT_TRUE (editSongIsEmpty (row)) << "row " << row;
}

// The same handler is called for all the list boxes, so it has to look at which box was the
// target; only the edited list accepts songs.
TEST_F (SongDrops, DropsOnTheOtherListBoxesDoNothing)
{
    auto p = probe();
    // Copied by value before the drops, because a reference would compare the list with itself
    // afterwards.
    const auto lists = p.songLists()[3];

    p.listBoxItemDropped (p.songListBox(), 0, "5");
    p.listBoxItemDropped (p.sourceListBox(), 0, "5");

    for (int row = 0; row < SONGS_PER_LIST; ++row)
        EXPECT_TRUE (editSongIsEmpty (row)) << "row " << row;
    EXPECT_EQ (0, std::memcmp (lists.bytes(), p.songLists()[3].bytes(), sizeof (LIST_PARAMS)));
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
// Key-range bars

class KeyRangeBars : public EditorOnInstrument
{
protected:
    void click (KeyRange& bar)
    {
        bar.mouseDown (WidgetTest::mouseEvent (bar, { 40.0f, 10.0f }));
    }
};

// One bar is selected at a time. The click has to release bar 0, select bar 7 and move the part
// being edited along with it, and it is a matter of display only: nothing is sent.
TEST_F (KeyRangeBars, TheFirstClickMovesTheSelectionToTheBarClicked)
{
    auto p = probe();
    showProgramPanel (PROG_PANEL_KEY_RANGE);
    connect();
    auto& zone = p.programParams().zone;
    // The full range makes the labels easy to check: key 0 is named C-1 and key 127 is G9.
    zone.range[PART_S8] = { 0, 127 };
    p.programParams().common.splitMode = 0;

    click (p.keyRangeBars()[7]); // Synth

    EXPECT_FALSE (p.keyRangeBars()[0].isSelected());
    EXPECT_TRUE (p.keyRangeBars()[7].isSelected());
    EXPECT_EQ (p.selectedKeyRange(), &p.keyRangeBars()[7]);
    EXPECT_EQ (p.currentKeyRangePart(), PART_S8);
    EXPECT_EQ (p.zoneLowLabel().getText(), "C-1");
    EXPECT_EQ (p.zoneHighLabel().getText(), "G9");
    EXPECT_TRUE (sent().empty());
}

// The label has to follow the part behind the bar and not the bar's position: section 1 reads
// "Lower" and 0 reads "Upper". Two bars with different sections show that it is read anew at each
// click.
TEST_F (KeyRangeBars, TheSplitPartShowsTheSectionOfTheBarsPart)
{
    auto p = probe();
    showProgramPanel (PROG_PANEL_KEY_RANGE);
    auto& zone = p.programParams().zone;
    zone.section[PART_SC2] = 1;
    zone.section[PART_AP] = 0;

    click (p.keyRangeBars()[4]); // SC layer 2
    EXPECT_EQ (p.currentKeyRangePart(), PART_SC2);
    EXPECT_EQ (p.splitSectionLabel().getText(), "Lower");

    click (p.keyRangeBars()[1]); // A.Piano
    EXPECT_EQ (p.currentKeyRangePart(), PART_AP);
    EXPECT_EQ (p.splitSectionLabel().getText(), "Upper");
    EXPECT_FALSE (p.keyRangeBars()[4].isSelected());
}

// A second click must not act as a toggle. The labels have to keep showing the range of the part,
// keys 48 to 60.
TEST_F (KeyRangeBars, ClickingTheSelectedBarAgainKeepsItSelected)
{
    auto p = probe();
    showProgramPanel (PROG_PANEL_KEY_RANGE);
    p.programParams().zone.range[PART_EXT2] = { 48, 60 };

    click (p.keyRangeBars()[6]);
    click (p.keyRangeBars()[6]);

    EXPECT_TRUE (p.keyRangeBars()[6].isSelected());
    EXPECT_EQ (p.currentKeyRangePart(), PART_EXT2);
    EXPECT_EQ (p.zoneLowLabel().getText(), PIANO_KEY_NAME[48]);
    EXPECT_EQ (p.zoneHighLabel().getText(), PIANO_KEY_NAME[60]);
}

// Bar 7 is clicked both times and only the split mode changes in between. A click on the selected
// bar therefore still has to update the panels: zones for mode 0, split for mode 1, never both.
TEST_F (KeyRangeBars, TheZonePanelMatchingTheSplitIsShown)
{
    auto p = probe();
    showProgramPanel (PROG_PANEL_KEY_RANGE);

    p.programParams().common.splitMode = 0;
    click (p.keyRangeBars()[7]);
    EXPECT_TRUE (p.keyRangeZonePanel().isVisible());
    EXPECT_FALSE (p.keyRangeSplitPanel().isVisible());

    p.programParams().common.splitMode = 1;
    click (p.keyRangeBars()[7]);
    EXPECT_FALSE (p.keyRangeZonePanel().isVisible());
    EXPECT_TRUE (p.keyRangeSplitPanel().isVisible());
}

//==============================================================================
// Mixer labels

class MixerLabels : public EditorOnInstrument
{
protected:
    void doubleClick (ButtonLabel& label)
    {
        label.mouseDoubleClick (WidgetTest::mouseEvent (label, { 5.0f, 5.0f }, 2));
    }
};

TEST_F (MixerLabels, LayerTwoOpensTheSoundCollectionPanelOnItsTab)
{
    auto p = probe();
    // Another panel is opened first and the stored layer is 0, so both the switch of the panel and
    // tab 1 must come from the label that was clicked.
    showProgramPanel (PROG_PANEL_EXTERNAL);
    showPage (p.liveButton());
    p.programParams().panel.soundColLayer = 0;

    doubleClick (p.mixerTimbreLabels()[4]);

    EXPECT_EQ (p.currentPage(), PAGE_PROGRAM);
    EXPECT_TRUE (p.programButton().getToggleState());
    EXPECT_FALSE (p.liveButton().getToggleState());
    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_SOUND_COL);
    EXPECT_TRUE (p.progSoundColPanel().isVisible());
    EXPECT_FALSE (p.progExternalPanel().isVisible());
    EXPECT_TRUE (p.progPartTabButtons()[1].getToggleState());
    EXPECT_FALSE (p.progPartTabButtons()[0].getToggleState());
}

// Here the wanted panel is already the current one. The page must still change from Live to
// Program, and the panel must not be hidden or its tab switched off on the way.
TEST_F (MixerLabels, ThePanelAlreadyShownOnlyBringsBackTheProgramPage)
{
    auto p = probe();
    showProgramPanel (PROG_PANEL_EPIANO);
    showPage (p.liveButton());

    doubleClick (p.mixerTimbreLabels()[0]);

    EXPECT_EQ (p.currentPage(), PAGE_PROGRAM);
    EXPECT_EQ (p.currentProgPanel(), PROG_PANEL_EPIANO);
    EXPECT_TRUE (p.progEPianoPanel().isVisible());
    EXPECT_TRUE (p.progTabButtons()[PROG_PANEL_EPIANO].getToggleState());
}

TEST_F (MixerLabels, EachLabelOpensItsPartsPanel)
{
    auto p = probe();
    // A partTab of -1 marks a panel whose part tabs are not checked. Sound Collection and External
    // use the same tab buttons, so labels 3 and 5 both expect tab 0; label 4 has its own test.
    const struct { int label, panel, partTab; } rows[] {
        { 0, PROG_PANEL_EPIANO, -1 },   { 1, PROG_PANEL_APIANO, -1 },   { 2, PROG_PANEL_CLAVI, -1 },
        { 3, PROG_PANEL_SOUND_COL, 0 }, { 5, PROG_PANEL_EXTERNAL, 0 },  { 6, PROG_PANEL_EXTERNAL, 1 },
        { 7, PROG_PANEL_SYNTH, -1 },
    };

    for (auto& r : rows)
    {
        // Back to the Live page before every label, so that each row of the table has to switch
        // the page itself.
        showPage (p.liveButton());
        doubleClick (p.mixerTimbreLabels()[r.label]);

        EXPECT_EQ (p.currentPage(), PAGE_PROGRAM) << "label " << r.label;
        EXPECT_EQ (p.currentProgPanel(), r.panel) << "label " << r.label;
        EXPECT_TRUE (p.progTabButtons()[r.panel].getToggleState()) << "label " << r.label;
        if (r.partTab >= 0)
        {
            EXPECT_TRUE (p.progPartTabButtons()[r.partTab].getToggleState()) << "label " << r.label;
        }
    }
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
// Live banks

class LiveBanks : public EditorOnInstrument
{
protected:
    /** A bank pad is drawn selected by its light text on the grey ground. */
    static bool bankPadSelected (Pad& pad)
    {
        const auto image = WidgetTest::render (pad);
        // Looks for one bright pixel inside the text area. The limits are also held against the
        // image size, so a smaller pad is searched only as far as it was drawn.
        for (int y = 3; y < 37 && y < image.getHeight(); ++y)
            for (int x = 9; x < 129 && x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.85f)
                    return true;
        return false;
    }
};

TEST_F (LiveBanks, TheBankOfTheCurrentProgramHighlightsItsPad)
{
    auto p = probe();
    // 54 is 3 * 16 + 6, so pad 6 of bank 3 has to light up, labelled D07.
    p.currentProgram() = 54; // D07

    p.selectLiveProgModeBank (3);

    EXPECT_EQ (p.currentBank(), 3);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (isLit (p.programPads()[i]), i == 6) << "program pad " << i;
        EXPECT_EQ (p.programPads()[i].getLineText (1), "D" + juce::String (i + 1).paddedLeft ('0', 2));
    }
    EXPECT_TRUE (bankPadSelected (p.bankPads()[3]));
    EXPECT_EQ (p.selectedProgramPad(), 6);

    // Looking at another bank does not change the program. No pad of bank 4 may light up, but the
    // selected pad is still remembered as 6 for the return to bank 3.
    p.selectLiveProgModeBank (4);

    EXPECT_EQ (p.currentBank(), 4);
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE (isLit (p.programPads()[i])) << "program pad " << i;
    EXPECT_TRUE (bankPadSelected (p.bankPads()[4]));
    EXPECT_FALSE (bankPadSelected (p.bankPads()[3]));
    EXPECT_EQ (p.selectedProgramPad(), 6);
}

// When the old and the new bank are the same pad, clearing the old highlight must not wipe out the
// new one. Program 20 is 1 * 16 + 4, so pad 4 of bank 1 also stays lit.
TEST_F (LiveBanks, TheCurrentBankChosenAgainStaysSelected)
{
    auto p = probe();
    p.currentProgram() = 20; // B05
    p.selectLiveProgModeBank (1);

    p.selectLiveProgModeBank (1);

    EXPECT_TRUE (bankPadSelected (p.bankPads()[1]));
    EXPECT_TRUE (isLit (p.programPads()[4]));
}

// Valid banks are 0 to 15, so 16 and -1 lie just outside. They have to be refused before they are
// used as a pad index.
TEST_F (LiveBanks, ABankOutsideTheSixteenDoesNothing)
{
    auto p = probe();
    p.selectLiveProgModeBank (2);

    p.selectLiveProgModeBank (16);
    p.selectLiveProgModeBank (-1);

    EXPECT_EQ (p.currentBank(), 2);
    EXPECT_TRUE (bankPadSelected (p.bankPads()[2]));
}

//==============================================================================
// Timbre page

/** A choice on the Timbre page with the program's piano timbres set. */
struct TimbreCase
{
    const char* name;
    int ep, ap, cl;                              // program bytes 68, 96, 116
    // A function and not a reference, because the table is built before the editor and its
    // selectors exist.
    std::function<juce::ComboBox& (SelProbe&)> combo;
    int id;
    // The record index counts through all three pianos: electric pianos start at 0, acoustic ones
    // at 8 and clavis at 16. Acoustic timbre 3 is therefore record 11 and clavi timbre 1 is record
    // 17.
    int timbreRecord, model;                     // -1: no timbre record changes
    std::vector<ByteValue> programBytes;
    std::vector<Bytes> messages;
};

/** Failures name the case, not its bytes. */
void PrintTo (const TimbreCase& c, std::ostream* os) { *os << c.name; }

class TimbreChoice : public EditorOnInstrument,
                     public ::testing::WithParamInterface<TimbreCase>
{
};

// A model belongs to a timbre record and a timbre to the program, so one choice may change only
// one of them. All records are compared, which also catches a model written to a neighbouring one.
TEST_P (TimbreChoice, StoresTheModelOrTimbreAndSendsIt)
{
    const auto& c = GetParam();
    auto p = probe();
    p.programParams().ep.timbre = (juce::uint8) c.ep;
    p.programParams().ap.timbre = (juce::uint8) c.ap;
    p.programParams().cl.timbre = (juce::uint8) c.cl;
    // All models start at 0, and the models expected in the table are above 0, so a stored one
    // cannot go unnoticed.
    for (auto& t : p.timbreParams())
        t.model = 0;
    showPage (p.timbreButton());
    connect();
    const auto timbresBefore = std::vector<TIMBRE_PARAMS> (std::begin (p.timbreParams()), std::end (p.timbreParams()));

    pick (c.combo (p), c.id);

    // With a timbreRecord of -1 the index never matches, so every record is held against its state
    // before the choice.
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (p.timbreParams()[t].model, t == c.timbreRecord ? c.model : timbresBefore[(size_t) t].model) << "timbre " << t;
    for (auto& b : c.programBytes)
        EXPECT_EQ (p.programParams().bytes()[b.offset], b.value) << "program byte " << b.offset;
    EXPECT_EQ (sent(), c.messages);
}

// The electric piano models are numbered across their selectors: the second starts at 5 and the
// third at 7, so id 2 of the second is 5 + 1 = 6. Command 0x15 carries piano, timbre and model.
// The last three cases use timbres 9, 8 and 2, which have no record of their own; storing there
// would hit another piano's record or run past the table.
INSTANTIATE_TEST_SUITE_P (
    SelectionEdits, TimbreChoice,
    ::testing::Values (
        TimbreCase { "RdModel", 2, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[0]; },
                     3, 2, 2, {}, { message (0x15, 0, 2, 0, 2) } },
        TimbreCase { "WrSecondModelIsSix", 5, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[1]; },
                     2, 5, 6, {}, { message (0x15, 0, 5, 0, 6) } },
        TimbreCase { "EgModelIsSeven", 7, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[2]; },
                     1, 7, 7, {}, { message (0x15, 0, 7, 0, 7) } },
        TimbreCase { "APianoModel", 0, 3, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[3]; },
                     4, 11, 3, {}, { message (0x15, 1, 3, 0, 3) } },
        TimbreCase { "ClaviModel", 0, 0, 1, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[4]; },
                     2, 17, 1, {}, { message (0x15, 2, 1, 0, 1) } },
        TimbreCase { "EPianoTimbre", 0, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreListCombos()[0]; },
                     3, -1, 0, { { 68, 2 } }, { message (0x08, 0, 0, 0, 2) } },
        TimbreCase { "APianoTimbre", 0, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreListCombos()[1]; },
                     4, -1, 0, { { 96, 3 } }, { message (0x08, 3, 0, 0, 3) } },
        TimbreCase { "ClaviTimbre", 0, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreListCombos()[2]; },
                     2, -1, 0, { { 116, 1 } }, { message (0x08, 2, 0, 0, 1) } },
        TimbreCase { "SoundCollectionHasNoRule", 0, 0, 0, [] (SelProbe& p) -> juce::ComboBox& { return p.timbreListCombos()[3]; },
                     2, -1, 0, { { 144, DEFAULT_PROGRAM.sc1.family }, { 145, DEFAULT_PROGRAM.sc1.sound } }, {} },
        TimbreCase { "EPianoModelOfATimbreOutsideTheTableIsNotStored", 9, 0, 0,
                     [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[0]; }, 3, -1, 0, {}, {} },
        TimbreCase { "APianoModelOfATimbreOutsideTheTableIsNotStored", 0, 8, 0,
                     [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[3]; }, 2, -1, 0, {}, {} },
        TimbreCase { "ClaviModelOfATimbreOutsideTheTableIsNotStored", 0, 0, 2,
                     [] (SelProbe& p) -> juce::ComboBox& { return p.timbreModelCombos()[4]; }, 2, -1, 0, {}, {} }),
    [] (const ::testing::TestParamInfo<TimbreCase>& info) { return std::string (info.param.name); });

using TimbreSelections = EditorOnInstrument;

// Panel and timbre selector are hidden by hand first, so the model choice itself has to make both
// visible.
TEST_F (TimbreSelections, AnAPianoModelShowsTheAPianoPanel)
{
    auto p = probe();
    showPage (p.timbreButton());
    p.timbreAPianoPanel().setVisible (false);
    p.timbreListCombos()[1].setVisible (false);

    pick (p.timbreModelCombos()[3], 2);

    EXPECT_TRUE (p.timbreAPianoPanel().isVisible());
    EXPECT_TRUE (p.timbreListCombos()[1].isVisible());
}

//==============================================================================
// System page

struct SystemCase
{
    const char* name;
    int entry, id, systemByte, wire;
};

/** Failures name the case, not its bytes. */
void PrintTo (const SystemCase& c, std::ostream* os) { *os << c.name; }

class SystemChoice : public EditorOnInstrument,
                     public ::testing::WithParamInterface<SystemCase>
{
};

// The stored and the sent value are both the id less one. Exactly one message is expected, so
// refreshing other selectors must not send anything.
TEST_P (SystemChoice, StoresThePlaceAndSendsTheSystemParameter)
{
    const auto& c = GetParam();
    auto p = probe();
    showPage (p.systemButton());
    connect();

    pick (p.sysCombos()[c.entry], c.id);

    EXPECT_EQ (p.systemParams().bytes()[c.systemByte], c.id - 1);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x0E, 0, c.wire, 0, c.id - 1) }));
}

// Up to ControlPort the byte and the parameter number are equal; from MultiChannels on they drift
// apart, 12 against 13, and the program pedal even uses byte 38 for number 29. A fixed offset
// would therefore not do.
INSTANTIATE_TEST_SUITE_P (SelectionEdits, SystemChoice,
                          ::testing::Values (SystemCase { "VelocityCurve", 0, 3, 2, 2 },
                                             SystemCase { "EqFilterType", 1, 2, 4, 4 },
                                             SystemCase { "EqLowQ", 2, 2, 6, 6 },
                                             SystemCase { "EqMidQ", 3, 2, 8, 8 },
                                             SystemCase { "EqHighQ", 4, 2, 10, 10 },
                                             SystemCase { "ControlPort", 5, 2, 11, 11 },
                                             SystemCase { "MultiChannels", 6, 2, 12, 13 },
                                             SystemCase { "LocalControl", 7, 2, 14, 15 },
                                             SystemCase { "ProgramChanges", 8, 2, 15, 16 },
                                             SystemCase { "Controllers", 9, 2, 16, 17 },
                                             SystemCase { "SoftThru", 10, 2, 17, 18 },
                                             SystemCase { "SustainPolarity", 12, 2, 19, 20 },
                                             SystemCase { "ProgramPedalType", 13, 2, 38, 29 },
                                             SystemCase { "ProgramPedalPolarity", 14, 2, 37, 28 },
                                             SystemCase { "FootSwitchOnePolarity", 15, 2, 20, 22 },
                                             SystemCase { "FootSwitchTwoPolarity", 16, 2, 21, 23 },
                                             SystemCase { "FootControlOneType", 17, 2, 22, 24 },
                                             SystemCase { "FootControlTwoType", 18, 2, 25, 26 },
                                             SystemCase { "SustainType", 11, 2, 18, 19 }),
                          [] (const ::testing::TestParamInfo<SystemCase>& info) { return std::string (info.param.name); });

using SystemSelections = EditorOnInstrument;

// The third sustain type has no polarity list. The polarity selector has to be emptied, not left
// with the entries of the previous type, and emptying it must not send a polarity: only the type
// goes out.
TEST_F (SystemSelections, ASustainTypeWithoutPolaritiesLeavesThePolaritySelectorEmpty)
{
    auto p = probe();
    showPage (p.systemButton());
    connect();

    pick (p.sysCombos()[11], 3);

    EXPECT_EQ (p.systemParams().sustainType, 2);
    EXPECT_EQ (p.sysCombos()[11].getSelectedItemIndex(), 2);
    EXPECT_EQ (p.sysCombos()[12].getNumItems(), 0);
    EXPECT_EQ (p.sysCombos()[12].getSelectedId(), 0);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x0E, 0, 19, 0, 2) }));
}

// Types 1 and 2 each bring their own polarity names. The counts are asserted first because the
// item texts are read by index afterwards, and a list appended to the old one would show up there.
TEST_F (SystemSelections, TheSustainTypeChoosesThePolarityList)
{
    auto p = probe();
    showPage (p.systemButton());

    pick (p.sysCombos()[11], 1);
    ASSERT_EQ (p.sysCombos()[12].getNumItems(), SYS_HD_PEDPOLARITY_LIST_NAME.size());
    EXPECT_EQ (p.sysCombos()[12].getItemText (0), SYS_HD_PEDPOLARITY_LIST_NAME[0]);
    EXPECT_EQ (p.sysCombos()[12].getItemId (0), 1);

    pick (p.sysCombos()[11], 2);
    ASSERT_EQ (p.sysCombos()[12].getNumItems(), SYS_SW_PEDPOLARITY_LIST_NAME.size());
    EXPECT_EQ (p.sysCombos()[12].getItemText (0), SYS_SW_PEDPOLARITY_LIST_NAME[0]);
}

// An emptied selector has index -1. Stored in the polarity it would replace the valid 1, so the
// handler has to leave the value alone and stay silent.
TEST_F (SystemSelections, AnEmptiedPolaritySelectorStoresNothing)
{
    auto p = probe();
    showPage (p.systemButton());
    p.systemParams().sustainPolarity = 1;
    connect();

    unselect (p.sysCombos()[12]);

    EXPECT_EQ (p.systemParams().sustainPolarity, 1);
    EXPECT_TRUE (sent().empty());
}
} // namespace
