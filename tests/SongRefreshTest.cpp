// Song list boxes, the Song page, the STORE SONG location menu, the program
// menus and the silent song selection.
#include "PageRefreshProbe.h"

#include <cstring>

using namespace PageRefresh;

namespace
{
/** A song with a name of raw bytes (copied as given, at most 20) and four programs. */
SONG_PARAMS_0 makeSong (const char* nameBytes, size_t length, std::initializer_list<int> programs)
{
    // The zeroed record ends a short name with zeros, while a name of 20 bytes fills the field and
    // has no zero after it.
    SONG_PARAMS_0 song {};
    // A byte copy keeps bytes above 0x7F as they are, and the limit keeps a longer name from
    // running into the programs.
    std::memcpy (song.name, nameBytes, juce::jmin (length, (size_t) SONG_NAME_LENGTH));
    // Programs go to parts 0, 1, 2, 3 in the order given, so a caller must pass no more than four.
    int part = 0;
    for (int program : programs)
        song.setProgram (part++, program);
    return song;
}

// Builds expected text from character codes, one character per code, so that 0xE9 is a single
// character whatever encoding this source is read in.
juce::String latin1 (std::initializer_list<int> codes)
{
    juce::String text;
    for (int c : codes)
        text += juce::String::charToString ((juce::juce_wchar) c);
    return text;
}

// fillList writes into the editor's song lists and refreshes nothing itself; a test that uses it
// then calls the display method it checks.
class SongRefresh : public EditorFixture
{
protected:
    const juce::String twentyLetters { "ABCDEFGHIJKLMNOPQRST" };

    /** List 2 holds the cases; the rest is the default list. */
    void fillList()
    {
        auto& songs = probe().songLists()[2].songs;
        // 20 letters with no zero after them: the programs follow at once.
        songs[0] = makeSong (twentyLetters.toRawUTF8(), 20, { 1, 2, 3, 4 });
        // An empty name: the row or menu entry must still show its number.
        songs[6] = makeSong ("", 0, { 0, 0, 0, 0 });
        // 0xE9 alone is not valid UTF-8, so this name comes out right only if its bytes are read
        // as one character each.
        songs[9] = makeSong ("Caf\xe9", 4, { 0, 0, 0, 0 });
        // The program menus hold 0 to 255: 300 and 256 lie outside them, 255 is the last entry and
        // 54 an ordinary one.
        songs[12] = makeSong ("Big", 3, { 300, 54, 255, 256 });
    }
};
} // namespace

// Fills the box straight from the records and compares the two texts of chosen rows: a full-length
// name, an empty one, one with a high byte, a short one and an untouched default.
TEST_F (SongRefresh, ListRowsShowTheSongNumberAndTheNameBytesUpToTheFirstZero)
{
    fillList();
    auto p = probe();
    auto& box = p.songListBox();
    p.initSongListItems (box, p.songLists()[2].songs);

    ASSERT_EQ (box.getNumItems(), 40);
    ASSERT_EQ (box.getNumRows(), 40);

    struct Row
    {
        int row;
        const char* number;
        juce::String name;
    };

    // The number shown is the row plus one in two digits, so row 6 reads SNG07.
    for (auto& r : { Row { 0, "SNG01", twentyLetters }, Row { 6, "SNG07", {} },
                     Row { 9, "SNG10", latin1 ({ 'C', 'a', 'f', 0xE9 }) }, Row { 12, "SNG13", "Big" },
                     Row { 39, "SNG40", "Init Song" } })
    {
        EXPECT_EQ (box.getItem (r.row)->firstText, r.number);
        EXPECT_EQ (box.getItem (r.row)->secondText, r.name) << r.number;
    }

    // Checks the code itself: the high byte must end up as one character.
    EXPECT_EQ (box.getItem (9)->secondText.getLastCharacter(), (juce::juce_wchar) 0xE9);
}

TEST_F (SongRefresh, RefillingAListBoxKeepsItsSelectedRowAndTellsNoOne)
{
    fillList();
    auto p = probe();
    auto& box = p.editListBox();
    p.initSongListItems (box, p.songLists()[0].songs);
    // Selected before the listener below is attached, so the count covers the refill alone.
    box.selectRowWithoutNotification (2);

    ListBoxChanges changes (box);
    p.initSongListItems (box, p.songLists()[2].songs);

    EXPECT_EQ (box.getSelectedRow(), 2);
    EXPECT_EQ (box.getNumSelectedRows(), 1);
    // Shows that the rows were really replaced, so the kept selection does not come from a refill
    // that did nothing.
    EXPECT_EQ (box.getItem (0)->secondText, twentyLetters);
    EXPECT_EQ (changes.count, 0);
}

TEST_F (SongRefresh, TheSongPageShowsTheCurrentSongOfTheInstrumentsList)
{
    fillList();
    auto p = probe();
    // Both are indexes from 0, so song 0 of list 2 is shown as SNG01.
    p.currentList() = 2;
    p.currentSong() = 0;
    // The copy under edit is never shown here.
    p.editList().songs[0] = makeSong ("Edited", 6, { 9, 9, 9, 9 });

    ComboChanges changes (p.songPartCombos()[0]);
    p.setSong();

    EXPECT_EQ (p.songNumberLabel().getText(), "SNG01");
    EXPECT_EQ (p.songNameLabel().getText(), twentyLetters);
    // Part k holds program k + 1, and a menu id is the program plus one: part 0 has program 1,
    // which is id 2 and A02.
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_EQ (p.songPartCombos()[k].getSelectedId(), k + 2) << k;
        EXPECT_EQ (p.songPartPads()[k].getLineText (1), "A0" + juce::String (k + 2)) << k;
    }
    EXPECT_EQ (p.songPartCombos()[1].getText(), "A03  " + p.programNames()[2]);
    EXPECT_EQ (changes.count, 0);
    // Showing a song is not an edit, so no message may go to the instrument.
    EXPECT_TRUE (nothingSent());
}

// The pads work out bank and number from the program itself, so they can still name one that the
// menus have no entry for.
TEST_F (SongRefresh, AProgramTheMenusDoNotHoldLeavesItsComboUnselected)
{
    fillList();
    auto p = probe();
    p.currentList() = 2;
    p.currentSong() = 12;
    p.setSong();

    EXPECT_EQ (p.songNameLabel().getText(), "Big");
    EXPECT_EQ (p.songNumberLabel().getText(), "SNG13");

    auto& combos = p.songPartCombos();
    // Id 0 is what a combo box gives when nothing is selected.
    EXPECT_EQ (combos[0].getSelectedId(), 0);
    EXPECT_EQ (combos[0].getText(), "");
    EXPECT_EQ (p.songPartPads()[0].getLineText (1), "S13"); // 300 = bank 18, program 12
    EXPECT_EQ (p.songPartPads()[0].getLineText (2), "");
    EXPECT_EQ (combos[1].getSelectedItemIndex(), 54);
    // 54 is 3 * 16 + 6: the fourth bank, D, and its seventh program.
    EXPECT_EQ (p.songPartPads()[1].getLineText (1), "D07");
    EXPECT_EQ (combos[2].getSelectedItemIndex(), 255);
    EXPECT_EQ (combos[3].getSelectedId(), 0);
    // 256 is 16 * 16 + 0, the first program of a seventeenth bank, one past the end of the menus.
    EXPECT_EQ (p.songPartPads()[3].getLineText (1), "Q01");
}

TEST_F (SongRefresh, TheStoreLocationMenuListsTheFortySongsOfTheList)
{
    fillList();
    auto p = probe();
    auto& combo = p.storeSongLocationCombo();
    // A selection made beforehand, so that the id 0 expected below shows the refill clears it.
    combo.setSelectedId (5, juce::dontSendNotification);

    ComboChanges changes (combo);
    p.setSongStoreLocation (2);

    const auto texts = itemTexts (combo);
    ASSERT_EQ (texts.size(), 40);
    EXPECT_EQ (texts[0], "SNG01  " + twentyLetters);
    // With an empty name the number and its two spaces remain.
    EXPECT_EQ (texts[6], "SNG07  ");
    EXPECT_EQ (texts[9], "SNG10  " + latin1 ({ 'C', 'a', 'f', 0xE9 }));
    EXPECT_EQ (texts[39], "SNG40  Init Song");
    for (int s = 0; s < 40; ++s)
        EXPECT_EQ (combo.getItemId (s), s + 1);
    EXPECT_EQ (combo.getSelectedId(), 0);
    EXPECT_EQ (changes.count, 0);

    // A list the instrument does not have leaves the menu empty.
    p.setSongStoreLocation (9);
    // The forty entries of the call before must be gone too.
    EXPECT_EQ (combo.getNumItems(), 0);
}

TEST_F (SongRefresh, ProgramMenusHoldSixteenBanksOfSixteenNamedPrograms)
{
    auto p = probe();
    auto& names = p.programNames();
    names.clear();
    for (int i = 0; i < 200; ++i) // a short list: the rest reads as empty
        names.add ("Name " + juce::String (i));

    // Two of the menus start with a selection, to show that the refill drops it without telling
    // the listener.
    p.programListCombo().setSelectedId (3, juce::dontSendNotification);
    p.songPartCombos()[2].setSelectedId (7, juce::dontSendNotification);
    ComboChanges changes (p.programListCombo());

    p.initProgramNames();

    for (auto* combo : { &p.programListCombo(), &p.songPartCombos()[0], &p.songPartCombos()[1],
                         &p.songPartCombos()[2], &p.songPartCombos()[3] })
    {
        EXPECT_EQ (combo->getSelectedId(), 0);
        EXPECT_EQ (combo->getText(), "");

        const auto texts = itemTexts (*combo);
        ASSERT_EQ (texts.size(), 256);
        EXPECT_EQ (texts[0], "A01  Name 0");
        // The label comes from the index: 54 is 3 * 16 + 6, so D07, and 199 is 12 * 16 + 7, so
        // M08.
        EXPECT_EQ (texts[54], "D07  Name 54");
        EXPECT_EQ (texts[199], "M08  Name 199");
        EXPECT_EQ (texts[200], "M09  ");
        EXPECT_EQ (texts[255], "P16  ");
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (combo->getItemId (i), i + 1);

        // The 256 entries sit in submenus, so the root menu itself counts just the sixteen banks.
        auto* root = combo->getRootMenu();
        ASSERT_EQ (root->getNumItems(), 16);
        juce::StringArray titles;
        // The iterator stays on the top level unless asked to search submenus, so it meets the
        // bank titles and not the programs.
        for (juce::PopupMenu::MenuItemIterator it (*root); it.next();)
        {
            EXPECT_NE (it.getItem().subMenu, nullptr);
            EXPECT_TRUE (it.getItem().isEnabled);
            titles.add (it.getItem().text);
        }
        EXPECT_EQ (titles[0], "Program  A01 - A16");
        EXPECT_EQ (titles[15], "Program  P01 - P16");
    }

    EXPECT_EQ (changes.count, 0);
}

// Calls no display method first: what is checked is what the editor shows once it has been
// created.
TEST_F (SongRefresh, AtStartTheProgramMenusAndTheSongPageShowTheDefaults)
{
    auto p = probe();
    EXPECT_EQ (itemTexts (p.programListCombo())[0], "A01  EMPTY");
    EXPECT_EQ (itemTexts (p.songPartCombos()[3])[0], "A01  EMPTY");
    EXPECT_EQ (p.songListCombo().getText(), "LIST 1");
    EXPECT_EQ (p.songNumberLabel().getText(), "SNG01");
    EXPECT_EQ (p.songNameLabel().getText(), "Init Song");

    auto& box = p.songListBox();
    ASSERT_EQ (box.getNumItems(), 40);
    for (int s = 0; s < 40; ++s)
        EXPECT_EQ (box.getItem (s)->secondText, "Init Song");
    EXPECT_EQ (box.getSelectedRow(), 0);
    EXPECT_EQ (p.songPartPads()[2].getLineText (1), "A03");
}

TEST_F (SongRefresh, SelectingASongScrollsFromTheTopAndTellsNoOne)
{
    auto p = probe();
    auto& box = p.songListBox();
    // The height is fixed so that forty rows cannot fit; without that there would be nothing to
    // scroll, which the assertion below guards.
    box.setSize (323, 414);
    p.initSongListItems (box, p.songLists()[0].songs);
    auto* view = box.getViewport();
    ListBoxChanges changes (box);

    const int rowHeight = box.getRowHeight();
    const int viewHeight = view->getViewHeight();
    ASSERT_LT (viewHeight, 40 * rowHeight);

    // From the middle, a row near the top is reached from the top: the view ends there.
    view->setViewPosition (0, 15 * rowHeight);
    // Scrolling up just far enough would leave row 5 at the top edge, at 5 * rowHeight; position 0
    // shows that the view went to the top first.
    RefreshProbe::selectSong (box, 5);
    EXPECT_EQ (view->getViewPositionY(), 0);
    EXPECT_EQ (box.getSelectedRow(), 5);

    view->setViewPosition (0, 15 * rowHeight);
    RefreshProbe::selectSong (box, 39);
    EXPECT_EQ (box.getSelectedRow(), 39);
    EXPECT_EQ (box.getNumSelectedRows(), 1);
    // Row 39 spans 39 * rowHeight to 40 * rowHeight, and both of its edges must be inside the
    // view.
    EXPECT_LE (view->getViewPositionY(), 39 * rowHeight);
    EXPECT_GE (view->getViewPositionY() + viewHeight, 40 * rowHeight);

    // A row outside the list selects none.
    RefreshProbe::selectSong (box, 40);
    EXPECT_EQ (box.getNumSelectedRows(), 0);

    EXPECT_EQ (changes.count, 0);
}

TEST_F (SongRefresh, SongsOfAllOnesShowWithoutReadingPastTheirRecords)
{
    auto p = probe();
    // No name in this list has a zero to stop at, and the program values are the largest the
    // records can hold.
    std::memset (p.songLists()[4].bytes(), 0xFF, sizeof (LIST_PARAMS));
    const auto before = p.songLists()[4];

    // Song 39 is the last of its list, where reading too far would leave the songs altogether.
    p.currentList() = 4;
    p.currentSong() = 39;
    p.setSong();
    p.initSongListItems (p.songListBox(), p.songLists()[4].songs);
    p.setSongStoreLocation (4);

    // The expected name stops at 20 characters; a reader that looked for a zero would run on into
    // the program bytes, which are 0xFF as well.
    juce::String twentyY;
    for (int i = 0; i < 20; ++i)
        twentyY += juce::String::charToString ((juce::juce_wchar) 0xFF);

    EXPECT_EQ (p.songNameLabel().getText(), twentyY);
    EXPECT_EQ (p.songListBox().getItem (39)->secondText, twentyY);
    EXPECT_EQ (itemTexts (p.storeSongLocationCombo())[39], "SNG40  " + twentyY);
    EXPECT_EQ (p.songPartCombos()[0].getSelectedId(), 0);
    // The program reads as 65535, which is 4095 * 16 + 15: the bank character is 65 + 4095 and the
    // number is 16.
    EXPECT_EQ (p.songPartPads()[0].getLineText (1),
               juce::String::charToString ((juce::juce_wchar) (65 + 4095)) + "16");
    // Displaying the list must leave its bytes untouched.
    EXPECT_EQ (std::memcmp (before.bytes(), p.songLists()[4].bytes(), sizeof (LIST_PARAMS)), 0);
}

// Runs the same arriving dump against four screen layouts, then checks the current song, the
// rewritten row and its neighbours, and the boxes of the List panel.
TEST_F (SongRefresh, ASongOfTheCurrentListArrivingAloneRewritesItsRowInEveryBoxShowingThatList)
{
    struct Case
    {
        const char* name;
        bool songPage, listPanel;
        int sourceList;
    };

    // At start the Live page shows its song mode, the list box on it.
    for (auto c : { Case { "Live page in song mode", false, false, 0 }, Case { "Song page", true, false, 0 },
                    Case { "Song page with the List panel open", true, true, 0 },
                    Case { "List panel with another source list", true, true, 3 } })
    {
        SCOPED_TRACE (c.name);
        // Each case gets an editor and instrument of its own, so no open page, selection or song
        // carries over to the next.
        EditorTest::EditorHarness h;
        h.create();
        RefreshProbe p (*h.editor);

        if (c.songPage)
            EditorTest::click (p.songButton());
        if (c.listPanel)
            EditorTest::click (p.editListButton());
        if (c.sourceList != 0)
        {
            // As the answer to a source list request leaves it.
            p.songLists()[c.sourceList].songs[5] = makeSong ("Third", 5, { 0, 0, 0, 0 });
            // Set without notification, so that the change does not set off the menu's own
            // handling; the box is filled by hand instead.
            p.sourceListCombo().setSelectedItemIndex (c.sourceList, juce::dontSendNotification);
            p.initSongListItems (p.sourceListBox(), p.songLists()[c.sourceList].songs);
        }
        // One song list box serves both pages, so its parent tells which page has it now.
        ASSERT_EQ (p.songListBox().getParentComponent(), c.songPage ? &p.songPanel() : &p.livePanel());
        ASSERT_EQ (p.listPanel().isVisible(), c.listPanel);
        ASSERT_EQ (p.currentList(), 0);

        auto& box = p.songListBox();
        ASSERT_EQ (box.getItem (5)->secondText, "Init Song");
        // The neighbours' item pointers are kept, since equal texts alone would not show whether
        // those rows were built again.
        const auto* rowFour = box.getItem (4);
        const auto* rowSix = box.getItem (6);

        p.openPortsQuietly (h.instrument, 1);
        std::vector<juce::uint8> dump { 0xF0, 0x31, 0x1C, 0x1E, 0x00, 0x05, 'F', 'i', 'f', 't', 'h' };
        // Six bytes come before the name, and zeros fill it up to its 20 bytes.
        dump.resize (6 + 20, 0);
        // Each program takes two 7-bit bytes, high one first: 0x01 0x00 is 128 and 0x01 0x7F is
        // 127 + 128 = 255. With the end byte that makes 26 + 9 = 35.
        for (juce::uint8 b : { 0x00, 0x01, 0x00, 0x02, 0x01, 0x00, 0x01, 0x7F, 0xF7 }) // programs 1, 2, 128, 255
            dump.push_back (b);
        ASSERT_EQ (dump.size(), 35u);
        h.instrument.deliverRaw (dump);
        // The instrument delivers from its own thread, so the checks have to wait until the dump
        // has been dealt with.
        ASSERT_TRUE (TestUtil::settle (h.instrument));

        EXPECT_EQ (p.currentSong(), 5);
        EXPECT_EQ (p.songNameLabel().getText(), "Fifth");
        EXPECT_EQ (box.getItem (5)->firstText, "SNG06");
        EXPECT_EQ (box.getItem (5)->secondText, "Fifth");
        // The dump also makes its song the current one, so the selection moves to it.
        EXPECT_EQ (box.getSelectedRow(), 5);

        // Only the row that changed is rewritten.
        EXPECT_EQ (box.getItem (4), rowFour);
        EXPECT_EQ (box.getItem (6), rowSix);
        EXPECT_EQ (box.getNumItems(), 40);

        if (c.listPanel)
        {
            // The source list shows the instrument's list; the copy under edit stays as it was.
            EXPECT_EQ (p.sourceListBox().getItem (5)->secondText, c.sourceList == 0 ? "Fifth" : "Third");
            EXPECT_EQ (p.editListBox().getItem (5)->secondText, "Init Song");
        }

        // Taking in a song must not make the editor send anything back.
        EXPECT_TRUE (h.instrument.getReceived().empty());
    }
}
