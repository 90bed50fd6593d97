// With no instrument, a list or a program chosen is taken at once: nothing is asked,
// so nothing will answer, and the pages, EDIT LIST, a rename and LOAD act on the choice.
#include "ConnectFixture.h"

#include "Const/ProgramFiles.h"

#include <tuple>

// Drives the editor through its own controls with no instrument connected, then compares its
// stored state with what the pages display. The probe hands out references to the editor's
// members, so the tests can plant data, operate a control and read the result through one object.
// Two parameterised suites pair a way of choosing with something done afterwards, one for lists
// and one for programs, and a third fixture connects first and then drops the link. In the cases
// that use them, the planted names and programs must be in place before the choice, and posted
// messages are run before the results are read.
struct OfflineChoicesTag;

// Specialised on a tag declared just for these tests, so it stays a separate type from a probe
// made with another tag. It holds a reference and so must not outlive the editor it was built
// from.
template <>
struct EditorProbe<OfflineChoicesTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// Makes an accessor with the same name as the member. Since it returns auto&, a test can assign
// through it: p.currentSong() = 17 writes into the editor itself and runs no listener.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (liveButton) CORVANE_PROBE (songButton) CORVANE_PROBE (programButton)
    CORVANE_PROBE (liveModeTabs) CORVANE_PROBE (programPads) CORVANE_PROBE (bankPads) CORVANE_PROBE (liveSetPads)
    CORVANE_PROBE (songPartPads) CORVANE_PROBE (programListCombo) CORVANE_PROBE (songListCombo)
    CORVANE_PROBE (songListBox) CORVANE_PROBE (songNameLabel) CORVANE_PROBE (songNumberLabel)
    CORVANE_PROBE (songPartCombos) CORVANE_PROBE (songPartTabButtons) CORVANE_PROBE (editListButton)
    CORVANE_PROBE (editListCombo) CORVANE_PROBE (editListBox) CORVANE_PROBE (sourceListCombo)
    CORVANE_PROBE (sourceListBox) CORVANE_PROBE (storeSongButton) CORVANE_PROBE (storeSongDialog)
    CORVANE_PROBE (storeSongNameLabel) CORVANE_PROBE (storeSongListCombo) CORVANE_PROBE (storeSongLocationCombo)
    CORVANE_PROBE (storeSongConfirmButton)
    CORVANE_PROBE (midiOutput) CORVANE_PROBE (pendingRequests) CORVANE_PROBE (currentLiveMode)
    CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong) CORVANE_PROBE (currentSongPart)
    CORVANE_PROBE (currentProgram) CORVANE_PROBE (currentBank) CORVANE_PROBE (selectedLiveSetPad)
    CORVANE_PROBE (songLists) CORVANE_PROBE (editList) CORVANE_PROBE (liveSets) CORVANE_PROBE (programNames)
    CORVANE_PROBE (programParams)
#undef CORVANE_PROBE

    void timerCallback (int id) { static_cast<juce::MultiTimer&> (ed).timerCallback (id); }
    void setLiveSetPad (int pad) { ed.setLiveSetPad (pad); }
};

namespace
{
using namespace ConnectSupport;
using Probe = EditorProbe<OfflineChoicesTag>;

using EditorTest::isLit;

// Wraps the helper so that its failure is reported as a test failure. Call it after a choice,
// before checking anything that may be updated by a posted message.
void runPosted() { EXPECT_TRUE (TestUtil::runPosted()); }

/** The list chosen in every case (LIST 4), with names and programs of its own, so that
    whatever still shows the first list tells. */
constexpr int chosenList = 3;
// Four different values, two of them above 127. A program number cut to seven bits would turn 128
// into 0 and 255 into 127, and the comparison of combos and pads would fail.
const std::array<int, NUM_SONG_PARTS> chosenSongPrograms { 5, 17, 128, 255 };

// Takes the index from zero and names from one: index 0 gives "Fourth 1".
juce::String chosenSongName (int song) { return "Fourth " + juce::String (song + 1); }

// Names all songs of the chosen list but sets programs for song 0 alone. The other songs keep the
// programs they had, so checks on them must read the expected programs from the list.
void giveTheChosenListItsOwnSongs (Probe& p)
{
    for (int s = 0; s < SONGS_PER_LIST; ++s)
        setFixedName (p.songLists()[chosenList].songs[s].name, SONG_NAME_LENGTH, chosenSongName (s));

    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        p.songLists()[chosenList].songs[0].setProgram (k, chosenSongPrograms[(size_t) k]);
}

/** Picks an item as the user does: the listener runs at once. */
void pick (juce::ComboBox& combo, int id)
{
    // A combo box notifies when its selection changes. Clearing it silently first means that
    // picking the item already showing still reaches the listener.
    combo.setSelectedId (0, juce::dontSendNotification);
    // A failed ASSERT leaves this helper, not the test that called it, so the caller carries on
    // with nothing picked.
    ASSERT_GE (combo.indexOfItemId (id), 0) << "no item with id " << id;
    combo.setSelectedId (id, juce::sendNotificationSync);
}

/** The current list and song as the list selection leaves them, and the Song page,
    the Live page's song mode and their song list box showing them. */
void expectChosenListShown (Probe& p, int song, int part, const juce::String& songNumber, const juce::String& songName)
{
    EXPECT_EQ (p.currentList(), chosenList);
    EXPECT_EQ (p.currentSong(), song);
    EXPECT_EQ (p.currentSongPart(), part);
    EXPECT_FALSE (! EditorTest::nothingAwaited (p.pendingRequests())); // nothing asked, nothing awaited

    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), chosenList);
    EXPECT_EQ (p.songListCombo().getText(), "LIST 4");
    // Samples the first row, the current row and the last one, enough to tell a list that was
    // refilled in part. With song 0 the first row is simply checked twice. Only the current row
    // may carry a name other than its planted one, as after a rename or a store.
    for (int s : { 0, song, SONGS_PER_LIST - 1 })
    {
        ASSERT_NE (p.songListBox().getItem (s), nullptr);
        EXPECT_EQ (p.songListBox().getItem (s)->secondText, s == song ? songName : chosenSongName (s));
    }
    // Both checks are needed: the size rules out a leftover second selection, and contains rules
    // out a single wrong row.
    const auto rows = p.songListBox().getSelectedRows();
    EXPECT_EQ (rows.size(), 1);
    EXPECT_TRUE (rows.contains (song));
    EXPECT_EQ (p.songNumberLabel().getText(), songNumber);
    EXPECT_EQ (p.songNameLabel().getText(), songName);

    for (int k = 0; k < NUM_SONG_PARTS; ++k)
    {
        // Read from the stored list rather than from chosenSongPrograms, so the same check serves
        // song 4, whose programs were never planted.
        const int program = p.songLists()[chosenList].songs[song].getProgram (k);
        EXPECT_EQ (p.songPartCombos()[k].getSelectedItemIndex(), program) << "part " << k;
        EXPECT_EQ (p.songPartPads()[k].getLineText (1), programNumberText (program)) << "part " << k;
        // Compared for each part, so a second pad left lit fails as surely as the right one left
        // dark.
        EXPECT_EQ (isLit (p.songPartPads()[k]), k == part) << "part " << k;
    }
    EXPECT_TRUE (p.songPartTabButtons()[part].getToggleState());
}

//==============================================================================
// Lists: chosen on the Song page or in the Live page's song mode, then acted on.

enum class ListChoice { songPage, livePage };
enum class ListAct { pageShown, editList, rename };

// GoogleTest finds PrintTo by argument type and uses it to show the parameter in words when a case
// fails.
void PrintTo (ListChoice c, std::ostream* os) { *os << (c == ListChoice::songPage ? "Song page" : "Live page"); }
void PrintTo (ListAct a, std::ostream* os)
{
    *os << (a == ListAct::pageShown ? "the pages" : a == ListAct::editList ? "EDIT LIST" : "a rename");
}

// One case per pair of choice and act. The fixture must be declared before the probe, because
// members are built in that order and the probe binds to the fixture's editor.
class OfflineListChoice : public ::testing::TestWithParam<std::tuple<ListChoice, ListAct>>
{
protected:
    ConnectFixture f;
    Probe p { *f.editor };
};

TEST_P (OfflineListChoice, IsTheListThePagesAndCommandsActOn)
{
    const auto [choice, act] = GetParam();
    ASSERT_EQ (p.midiOutput(), nullptr);
    giveTheChosenListItsOwnSongs (p);
    // A copy taken before anything is chosen, against which the rename case proves that the first
    // list was left alone.
    const auto firstList = p.songLists()[0];
    // Starts away from song 0 and part 0. The song must then be seen to go from 17 to 0 while the
    // part stays at 2; starting from zeros, a reset and a kept value would look alike.
    p.currentSong() = 17;
    p.currentSongPart() = 2;

    EditorTest::click (choice == ListChoice::songPage ? p.songButton() : p.liveButton());
    if (choice == ListChoice::livePage)
        EditorTest::click (p.liveModeTabs()[LIVE_MODE_SONG]);

    // Item ids run one above the index, as an id of 0 means no selection: list index 3 is id 4.
    pick (p.songListCombo(), chosenList + 1);
    runPosted();

    // The list selection: the list chosen, its first song, the part kept.
    expectChosenListShown (p, 0, 2, "SNG01", "Fourth 1");

    switch (act)
    {
        case ListAct::pageShown:
            // The other page shows it too.
            EditorTest::click (choice == ListChoice::songPage ? p.liveButton() : p.songButton());
            expectChosenListShown (p, 0, 2, "SNG01", "Fourth 1");
            break;

        case ListAct::editList:
        {
            // After a choice on the Live page this brings up the Song page, where the edit and
            // rename controls are used.
            EditorTest::click (p.songButton());
            EditorTest::click (p.editListButton());

            // The copy under edit and the source both start on the chosen list.
            EXPECT_EQ (p.editListCombo().getText(), "LIST 4");
            EXPECT_EQ (p.sourceListCombo().getText(), "LIST 4");
            // Compares the whole structure byte by byte, so the edit copy has to match in programs
            // as well as names, not just in the rows displayed.
            EXPECT_EQ (std::memcmp (&p.editList(), &p.songLists()[chosenList], sizeof (LIST_PARAMS)), 0);
            for (auto* box : { &p.editListBox(), &p.sourceListBox() })
            {
                ASSERT_NE (box->getItem (0), nullptr);
                EXPECT_EQ (box->getItem (0)->secondText, chosenSongName (0));
            }
            break;
        }

        case ListAct::rename:
            EditorTest::click (p.songButton());
            // The synchronous notification runs the label's listener, standing in for a user who
            // has finished typing. Without it the text would change on screen and the song would
            // not be told.
            p.songNameLabel().setText ("Renamed", juce::sendNotificationSync);
            runPosted();

            EXPECT_EQ (getSongName (p.songLists()[chosenList].songs[0]), "Renamed");
            // A rename that went to the list shown before the choice would be caught here.
            EXPECT_EQ (std::memcmp (&p.songLists()[0], &firstList, sizeof (LIST_PARAMS)), 0);
            expectChosenListShown (p, 0, 2, "SNG01", "Renamed");
            break;
    }

    // Checked after the act as well as the choice, so a message sent by either one fails the case.
    EXPECT_TRUE (f.sim.getReceived().empty());
}

// Two choices by three acts give six cases. The names are built by hand because GoogleTest wants
// letters and digits, which rules out the spaced PrintTo texts; one case ends in
// OnTheLivePageThenEditList.
INSTANTIATE_TEST_SUITE_P (
    WithNoInstrument, OfflineListChoice,
    ::testing::Combine (::testing::Values (ListChoice::songPage, ListChoice::livePage),
                        ::testing::Values (ListAct::pageShown, ListAct::editList, ListAct::rename)),
    [] (const auto& info)
    {
        const auto choice = std::get<0> (info.param);
        const auto act = std::get<1> (info.param);
        const std::string chosen = choice == ListChoice::songPage ? "OnTheSongPage" : "OnTheLivePage";
        const std::string then = act == ListAct::pageShown ? "ThenThePages"
                                 : act == ListAct::editList ? "ThenEditList"
                                                            : "ThenARename";
        return chosen + then;
    });

//==============================================================================
// Programs: chosen in the program selector, on a PROGRAM MODE pad or a live-set pad,
// then shown on the pages or loaded into.

enum class ProgramChoice { selector, programModePad, liveSetPad };
enum class ProgramAct { pagesShown, load };

void PrintTo (ProgramChoice c, std::ostream* os)
{
    *os << (c == ProgramChoice::selector         ? "selector"
            : c == ProgramChoice::programModePad ? "PROGRAM MODE pad"
                                                 : "live-set pad");
}
void PrintTo (ProgramAct a, std::ostream* os) { *os << (a == ProgramAct::load ? "LOAD" : "the pages"); }

// Each case makes one choice through choose(), may load a file over it, and ends with
// expectProgramShown(), which takes the program number that choose() returned.
class OfflineProgramChoice : public ::testing::TestWithParam<std::tuple<ProgramChoice, ProgramAct>>
{
protected:
    ConnectFixture f;
    Probe p { *f.editor };

    /** Chooses the program as the user does; the program it names. */
    int choose (ProgramChoice choice)
    {
        switch (choice)
        {
            case ProgramChoice::selector:
                EditorTest::click (p.programButton());
                // Id 2 is index 1, the program returned below.
                pick (p.programListCombo(), 2); // A02
                return 1;

            case ProgramChoice::programModePad:
                EditorTest::click (p.liveButton());
                EditorTest::click (p.liveModeTabs()[LIVE_MODE_PROGRAM]);
                EditorTest::click (p.programPads()[1]); // A02
                return 1;

            case ProgramChoice::liveSetPad:
                EditorTest::click (p.liveButton());
                EditorTest::click (p.liveModeTabs()[LIVE_MODE_SET_1]);
                // C is the third bank and 06 its sixth program: 2 * 16 + 5 = 37. Planted before
                // setLiveSetPad and the click, so both work with the new program.
                p.liveSets()[0].program[3] = 37; // C06
                p.setLiveSetPad (3);
                EditorTest::click (p.liveSetPads()[3]);
                EXPECT_EQ (p.selectedLiveSetPad(), 3);
                EXPECT_TRUE (isLit (p.liveSetPads()[3]));
                return 37;
        }
        // Reached by no listed choice. It is no valid program number, so a choice added without
        // its own case would fail the checks that follow.
        return -1;
    }

    /** The selector on the Program page and the PROGRAM MODE pads show the program. */
    void expectProgramShown (int program)
    {
        EXPECT_EQ (p.currentProgram(), program);
        EditorTest::click (p.programButton());
        EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), program);
        // The labels cover just the two programs that choose() returns; a third would need its own
        // text here. Matching the start alone lets the check hold whether or not a load has
        // changed the name.
        EXPECT_TRUE (p.programListCombo().getText().startsWith (program == 1 ? "A02  " : "C06  "));

        EditorTest::click (p.liveButton());
        EditorTest::click (p.liveModeTabs()[LIVE_MODE_PROGRAM]);
        // For program 37 this is bank 2 and, below, pad 5; for program 1, bank 0 and pad 1.
        EXPECT_EQ (p.currentBank(), program / PROGRAMS_PER_BANK);
        for (int pad = 0; pad < PROGRAMS_PER_BANK; ++pad)
            EXPECT_EQ (isLit (p.programPads()[pad]), pad == program % PROGRAMS_PER_BANK) << "pad " << pad;
    }
};

TEST_P (OfflineProgramChoice, IsTheProgramThePagesShowAndLoadReplaces)
{
    const auto [choice, act] = GetParam();
    ASSERT_EQ (p.midiOutput(), nullptr);
    // The choices lead to 1 or 37, so starting from 0 guarantees a visible change, and makes entry
    // 0 the program that a misdirected load would overwrite.
    ASSERT_EQ (p.currentProgram(), 0);
    const auto namesBefore = p.programNames();

    const int program = choose (choice);
    runPosted();

    EXPECT_EQ (p.currentProgram(), program);
    // Checked before any further page is opened, so the selector must have followed a choice made
    // on a pad by itself.
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), program);
    EXPECT_FALSE (! EditorTest::nothingAwaited (p.pendingRequests())); // nothing asked, nothing awaited

    if (act == ProgramAct::load)
    {
        // The volume and the name are both distinctive, so the checks below can tell that the
        // file's settings and its name each arrived.
        const auto file = programFile (f, 33, "Grand Stage");
        ASSERT_TRUE (file.existsAsFile());

        pressLoad (f, file);
        runPosted();

        // Into the program chosen, under the file's name; the one before keeps its name.
        EXPECT_EQ (p.programParams().ep.volume, 33);
        EXPECT_EQ (p.programNames()[program], "Grand Stage");
        EXPECT_EQ (p.programNames()[0], namesBefore[0]);
        EXPECT_EQ (p.programListCombo().getText(), program == 1 ? "A02  Grand Stage" : "C06  Grand Stage");
        EXPECT_EQ (f.boxes().getNumBoxes(), 0); // no instrument: nothing to confirm
    }

    // Runs last because it switches pages itself, and for both acts, so a load must leave the
    // chosen program selected.
    expectProgramShown (program);
    EXPECT_TRUE (f.sim.getReceived().empty());
}

INSTANTIATE_TEST_SUITE_P (
    WithNoInstrument, OfflineProgramChoice,
    ::testing::Combine (::testing::Values (ProgramChoice::selector, ProgramChoice::programModePad,
                                           ProgramChoice::liveSetPad),
                        ::testing::Values (ProgramAct::pagesShown, ProgramAct::load)),
    [] (const auto& info)
    {
        const auto choice = std::get<0> (info.param);
        const auto act = std::get<1> (info.param);
        const std::string chosen = choice == ProgramChoice::selector         ? "InTheSelector"
                                   : choice == ProgramChoice::programModePad ? "OnAProgramModePad"
                                                                             : "OnALiveSetPad";
        return chosen + (act == ProgramAct::load ? "ThenLoad" : "ThenThePages");
    });

//==============================================================================
// A lost link: what STORE SONG selects, and what was still awaited, with nobody to answer.

class OfflineAfterTheLink : public ::testing::Test
{
protected:
    ConnectFixture f;
    Probe p { *f.editor };

    /** The instrument stops answering and the keep-alive finds it gone. */
    void loseTheLink()
    {
        // Arranged before the timer calls, so that the box they lead to finds its answer waiting.
        f.whileBoxTitled ("Connection Failed", nullptr, "OK");
        f.sim.silent = true;
        p.timerCallback (TIMER_KEEP_ALIVE); // the last reply counted: ask again
        p.timerCallback (TIMER_KEEP_ALIVE); // nothing came back
        // Waits for a box beyond the first and for the latest one to be closed. An earlier box
        // alone does not end the wait.
        ASSERT_TRUE (TestUtil::pumpUntil ([&] { return f.boxes().getNumBoxes() > 1 && ! f.lastBox().open; }));
        ASSERT_EQ (p.midiOutput(), nullptr);
        // Drops what was sent while the link was up, so that a later check for silence counts only
        // what follows the loss.
        f.sim.clearReceived();
    }
};

// The dialog is opened while connected and confirmed after the loss, so the store begins with an
// instrument and ends without one.
TEST_F (OfflineAfterTheLink, StoreSongConfirmedMakesTheStoredSongCurrent)
{
    TestUtil::showOnScreen (*f.editor); // the dialog takes the keyboard focus
    f.connect();
    EditorTest::click (p.songButton());
    EditorTest::click (p.storeSongButton());
    ASSERT_TRUE (p.storeSongDialog().isVisible());

    loseTheLink();
    ASSERT_TRUE (p.storeSongDialog().isVisible());

    // Planted after connecting, so that nothing the connection brings in can replace these names.
    giveTheChosenListItsOwnSongs (p);
    pick (p.storeSongListCombo(), chosenList + 1);
    runPosted();
    // Id 5 is index 4, the song checked below and shown as SNG05.
    pick (p.storeSongLocationCombo(), 5);
    // Set without a notification, so confirming has to take the name from the label itself.
    p.storeSongNameLabel().setText ("Stored Offline", juce::dontSendNotification);
    EditorTest::click (p.storeSongConfirmButton());

    EXPECT_FALSE (p.storeSongDialog().isVisible());
    EXPECT_EQ (getSongName (p.songLists()[chosenList].songs[4]), "Stored Offline");
    // The list selection the store sends, taken at once: the stored song, its first part.
    expectChosenListShown (p, 4, 0, "SNG05", "Stored Offline");
    EXPECT_TRUE (f.sim.getReceived().empty());
}

TEST_F (OfflineAfterTheLink, AListChosenIsTakenOverOneStillAwaitedFromTheInstrumentGone)
{
    f.connect();
    EditorTest::click (p.songButton());
    // Must come before the pick: an answer that got through would settle the request, and nothing
    // would be left awaited when the link goes.
    f.sim.holdAnswers = true;
    pick (p.songListCombo(), 6); // LIST 6: the instrument never answers it
    // Makes sure the case is the one intended. Without an outstanding list request the rest would
    // pass as a plain offline choice.
    ASSERT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));

    loseTheLink();

    giveTheChosenListItsOwnSongs (p);
    p.currentSongPart() = 1;
    pick (p.songListCombo(), chosenList + 1);
    runPosted();

    // If the old request still held the selection back, or its list 6 were taken, the index here
    // would not be 3.
    EXPECT_EQ (p.currentList(), chosenList);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), chosenList);
    ASSERT_NE (p.songListBox().getItem (0), nullptr);
    EXPECT_EQ (p.songListBox().getItem (0)->secondText, chosenSongName (0));
    EXPECT_EQ (p.songNameLabel().getText(), chosenSongName (0));
}

TEST (ALiveSetPadWithNoInstrument, LightsThePadPressedNotTheFirstHoldingItsProgram)
{
    ConnectFixture f;
    Probe p { *f.editor };
    EditorTest::click (p.liveButton());
    EditorTest::click (p.liveModeTabs()[LIVE_MODE_SET_1]);
    // Pads 1 and 3 hold the same program, so a search by program number would stop at pad 1. The
    // press on pad 3 must therefore be remembered by pad.
    for (int pad : { 1, 3 })
    {
        p.liveSets()[0].program[pad] = 37;
        p.setLiveSetPad (pad);
    }

    EditorTest::click (p.liveSetPads()[3]);
    runPosted();

    EXPECT_EQ (p.currentProgram(), 37);
    EXPECT_EQ (p.selectedLiveSetPad(), 3);
    EXPECT_TRUE (isLit (p.liveSetPads()[3]));
    // The other half of the check: lighting each pad that holds program 37 would pass the line
    // above and fail here.
    EXPECT_FALSE (isLit (p.liveSetPads()[1]));
}
} // namespace
