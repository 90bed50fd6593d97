/*
 * Drives the editor through its page controls against a simulated instrument that can hold its
 * answers, so that a test decides what arrives before and after a click. A typical case holds the
 * answers, acts as the user, runs the posted messages so that the requests go out, gives or loses
 * what is held, and then compares editor and instrument. Parameterised cases carry their actions
 * and expectations as functions, which the shared test bodies call at fixed steps. List, song,
 * part and program numbers are zero-based indices here, while the texts on the pages count from
 * one.
 */
#include "AnswersFixture.h"

#include "Const/ProgramFiles.h"

// The instrument answers in the order it is asked, across CONNECT off and on. What the
// user asks, stores or chooses while CONNECT's transfer is on its way, as the link
// closes or before it opens again leaves the editor's copy, names, list and song as the
// instrument holds them, or, with nothing left to answer, as the user chose.

using namespace ConnectSupport;

namespace
{
using EditorTest::isLit;

// ASSERT_TRUE leaves only the function it stands in. A failure in here is recorded, but the
// calling test goes on with its next line unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
void runPosted() { ASSERT_TRUE (TestUtil::runPosted()); }

/** A song part's program chosen on the Song page, as the user does. */
void chooseSongPartProgram (ConnectFixture& f, int part, int program)
{
    auto p = f.probe();
    // The synchronous notification runs the combo's listeners before the call returns, so the
    // editor has already reacted to the choice when the wait below starts.
    p.songPartCombos()[part].setSelectedItemIndex (program, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle (3000));
}

//==============================================================================
// Asked for while the transfer is on its way.

struct AskedDuringTheTransfer
{
    // Becomes the last part of the test's name through the generator at the end of the
    // instantiation. GoogleTest accepts only letters, digits and underscores there, and no two
    // cases of one suite may share a name.
    const char* name;
    // Runs with the transfer held. The test body runs the posted messages afterwards, so a
    // function needs to do that itself only between two steps whose order on the wire matters.
    std::function<void (ConnectFixture&)> ask;
    // Runs once everything held has been given, before the general comparison of song and records.
    // It holds only what is particular to the case.
    std::function<void (ConnectFixture&)> expectAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure; without it the parameter would be shown as raw bytes.
void PrintTo (const AskedDuringTheTransfer& c, std::ostream* os) { *os << c.name; }

// Only ties the parameter type to the suite. The simulated instrument and the editor live in the
// AnswersFixture that the test body creates, so they are built anew for each case.
struct WhatIsAskedDuringTheTransfer : ::testing::TestWithParam<AskedDuringTheTransfer>
{
};

// The request is made behind a transfer that is still held, so its answer comes after the
// transfer's. Whatever the transfer brings must not leave the editor on a state older than the one
// the instrument reached by answering the request.
TEST_P (WhatIsAskedDuringTheTransfer, LeavesTheEditorOnWhatTheInstrumentHolds)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));

    GetParam().ask (f);
    // Lets what the case asked for go out before the held answers are given. Otherwise the
    // requests would leave after the transfer had already come, and the case would no longer test
    // the overlap.
    runPosted();
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    GetParam().expectAfter (f);
    f.expectTheInstrumentsSongAndRecords();

    // A part's program chosen next goes into the same song on both.
    chooseSongPartProgram (f, 2, 99);
    // Comparing again after one more edit catches an editor that shows the right song but writes
    // into another one: such a mistake would be invisible in the comparison before.
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, WhatIsAskedDuringTheTransfer,
    ::testing::Values (
        AskedDuringTheTransfer { "AListForEditList",
                                 [] (ConnectFixture& f)
                                 {
                                     auto p = f.probe();
                                     EditorTest::click (p.songButton());
                                     EditorTest::click (p.editListButton());
                                     // Choosing a source asks for the list's contents without
                                     // selecting it on the instrument. That is why the case
                                     // expects the instrument to stay on list 2, song 17, while
                                     // row 39 of the source shows a song of list 5.
                                     p.sourceListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
                                 },
                                 [] (ConnectFixture& f)
                                 {
                                     EXPECT_EQ (f.sim.currentList, 2);
                                     EXPECT_EQ (f.sim.currentSong, 17);
                                     auto p = f.probe();
                                     // The item is null when the box has no such row, so this must
                                     // stop the function before the next line dereferences it.
                                     ASSERT_NE (p.sourceListBox().getItem (39), nullptr);
                                     EXPECT_EQ (p.sourceListBox().getItem (39)->secondText, "L5 Song 39");
                                 } },
        AskedDuringTheTransfer { "AListThenARowOfTheListShown",
                                 [] (ConnectFixture& f)
                                 {
                                     auto p = f.probe();
                                     EditorTest::click (p.songButton());
                                     p.songListCombo().setSelectedItemIndex (1, juce::sendNotificationSync);
                                     // Sends the list select before the row is clicked, so the
                                     // instrument gets the two choices in that order.
                                     ASSERT_TRUE (TestUtil::runPosted());
                                     p.songListBox().selectRow (7); // the rows still show LIST 1
                                 },
                                 [] (ConnectFixture& f)
                                 {
                                     // Two choices were made: list 1, then row 7 of the rows still
                                     // on screen. Those rows belong to list 0, so the second
                                     // choice means list 0, song 7, and takes the instrument back
                                     // from list 1. Index 7 is the one the label shows as SNG08.
                                     EXPECT_EQ (f.sim.currentList, 0);
                                     EXPECT_EQ (f.sim.currentSong, 7);
                                     EXPECT_EQ (f.probe().songListCombo().getText(), "LIST 1");
                                     EXPECT_EQ (f.probe().songNumberLabel().getText(), "SNG08");
                                 } },
        AskedDuringTheTransfer { "ARowThenAList",
                                 [] (ConnectFixture& f)
                                 {
                                     auto p = f.probe();
                                     EditorTest::click (p.songButton());
                                     p.songListBox().selectRow (7);
                                     ASSERT_TRUE (TestUtil::runPosted());
                                     p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
                                 },
                                 [] (ConnectFixture& f)
                                 {
                                     // The reverse order of the case before: here the list is the
                                     // later choice, so it wins over the row, and a newly chosen
                                     // list starts on its first song, index 0.
                                     EXPECT_EQ (f.sim.currentList, 4);
                                     EXPECT_EQ (f.sim.currentSong, 0);
                                 } },
        AskedDuringTheTransfer { "AProgramOfItsOwn",
                                 [] (ConnectFixture& f)
                                 {
                                     auto p = f.probe();
                                     EditorTest::click (p.programButton());
                                     p.programListCombo().setSelectedItemIndex (50, juce::sendNotificationSync);
                                     EditorTest::click (p.songButton());
                                 },
                                 [] (ConnectFixture& f)
                                 {
                                     EXPECT_EQ (f.sim.currentProgram, 50);
                                     EXPECT_EQ (f.probe().programListCombo().getSelectedItemIndex(), 50);
                                 } },
        AskedDuringTheTransfer { "ALoadConfirmed",
                                 [] (ConnectFixture& f)
                                 {
                                     // Returns once the question has been answered Yes and its box
                                     // has closed. The transfer is still held then, so the store
                                     // goes to the instrument behind it.
                                     loadConfirmed (f, programFile (f, 33));
                                     EditorTest::click (f.probe().songButton());
                                 },
                                 [] (ConnectFixture& f)
                                 {
                                     // Stored into A01, the program the editor was on, and named after the file.
                                     auto p = f.probe();
                                     EXPECT_EQ (f.sim.programNameHeld (0), "Loaded");
                                     EXPECT_EQ (p.programNames()[0], "Loaded");
                                     EXPECT_EQ (p.programListCombo().getText(), "A01  Loaded");
                                     EXPECT_EQ (p.programParams().ep.volume, 33);
                                 } }),
    [] (const ::testing::TestParamInfo<AskedDuringTheTransfer>& info) { return std::string (info.param.name); });

// The panel opens on list 0 while the transfer is still held, and the user never touches its
// source selector. The rows must therefore be refilled by the transfer's arrival, not by a change
// of the selector.
TEST (EDITLISTOpenWhileTheTransferComes, ShowsTheInstrumentsSongsInItsSourceOnceItHasCome)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (f.holdTheTransferOnTheSongPage());
    EditorTest::click (p.editListButton());
    // The loop below compares with the songs of list 0, so it has a meaning only if the source
    // starts there.
    ASSERT_EQ (p.sourceListCombo().getSelectedItemIndex(), 0);

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    for (int s = 0; s < SONGS_PER_LIST; ++s)
    {
        ASSERT_NE (p.sourceListBox().getItem (s), nullptr);
        EXPECT_EQ (p.sourceListBox().getItem (s)->secondText, SimulatedInstrument::songNameFor (0, s)) << "row " << s;
    }
}

//==============================================================================
// Chosen or stored, then CONNECT off before the instrument answers.

struct ClosedBeforeTheAnswer
{
    const char* name;
    // Makes the choice on a connected instrument that holds its answers. It must not wait for an
    // answer, since none comes before CONNECT goes off.
    std::function<void (ConnectFixture&)> choose;
    // Runs with the ports closed and nothing left to answer, so it looks only at the editor. The
    // helpers used here also change the editor, by a load or a rename, so checks of the earlier
    // state have to come before them.
    std::function<void (ConnectFixture&)> expectChoiceStands;
};

void PrintTo (const ClosedBeforeTheAnswer& c, std::ostream* os) { *os << c.name; }

// The suite for choices whose answer can no longer arrive: the editor has to settle them by itself
// when the link closes.
struct AChoiceAwaitedWhenCONNECTGoesOff : ::testing::TestWithParam<ClosedBeforeTheAnswer>
{
};

// Index of the program the selector shows as C14: banks and programs both count from zero, so bank
// C is 2 and number 14 is 13. With 16 programs to a bank, as C06 for index 37 further down
// implies, this is 2 * 16 + 13 = 45.
constexpr int c14 = 2 * PROGRAMS_PER_BANK + 13;
// Worked out the same way: bank D is 3 and number 03 is 2, which gives 3 * 16 + 2 = 50.
constexpr int d03 = 3 * PROGRAMS_PER_BANK + 2;

/** The editor is on this program: the selector, the record LOAD replaces and renames. */
void expectOnProgram (ConnectFixture& f, int program, const juce::String& text)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentProgram(), program);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), program);
    // Only the beginning is compared, because the caller gives the position, such as C14, and not
    // the program's name that follows it.
    EXPECT_TRUE (p.programListCombo().getText().startsWith (text)) << p.programListCombo().getText();

    // Taken before the load, so that the loop below can tell the one name the load may change from
    // all the others.
    const auto names = p.programNames();
    // The count before the load. An unchanged count afterwards shows that no question was asked,
    // without depending on boxes opened earlier in the test.
    const int boxes = f.boxes().getNumBoxes();
    pressLoad (f, programFile (f, 44, "Offline Load"));
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (f.boxes().getNumBoxes(), boxes); // nothing to confirm with no instrument
    EXPECT_EQ (p.programNames()[program], "Offline Load");
    // A load that went by an outdated program number would rename another entry, so all the other
    // names are compared with those taken before.
    for (int n = 0; n < NUM_PROGRAMS; ++n)
    {
        if (n != program)
        {
            EXPECT_EQ (p.programNames()[n], names[n]) << "program " << n;
        }
    }
    EXPECT_EQ (p.programParams().ep.volume, 44);
    // Position and name are joined by two spaces in the selector, so "C14" becomes "C14  Offline
    // Load".
    EXPECT_TRUE (p.programListCombo().getText().startsWith (text + "  Offline Load"));
}

/** The editor is on this list and song: the selector, the rows, the song's name. */
void expectOnSong (ConnectFixture& f, int list, int song, const juce::String& name)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentList(), list);
    EXPECT_EQ (p.currentSong(), song);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), list);
    for (int s = 0; s < SONGS_PER_LIST; ++s)
    {
        // Stops before a missing row is dereferenced. The rows are compared with the editor's own
        // records, which shows that the page was redrawn for this list.
        ASSERT_NE (p.songListBox().getItem (s), nullptr);
        EXPECT_EQ (p.songListBox().getItem (s)->secondText, getSongName (p.songLists()[list].songs[s])) << "row " << s;
    }
    // The loop above would also pass if rows and records were wrong together. This name comes from
    // the caller and pins the pair down.
    EXPECT_EQ (p.songListBox().getItem (song)->secondText, name);
    EXPECT_EQ (p.songNameLabel().getText(), name);
    EXPECT_EQ (p.songNumberLabel().getText(), songNumberText (song));

    // A rename goes into the song shown.
    p.songNameLabel().setText ("Renamed", juce::sendNotificationSync);
    // Shows that the label writes into the record of the song on screen. It alters that record, so
    // it has to stay behind the name comparisons above.
    EXPECT_EQ (getSongName (p.songLists()[list].songs[song]), "Renamed");
}

// The choice is sent and its answer held; then CONNECT goes off, so the answer will not reach the
// editor. The choice must then stand as if it had been made with no instrument connected:
// selector, record and later edits all agree on it.
TEST_P (AChoiceAwaitedWhenCONNECTGoesOff, StandsAsOneMadeWithNoInstrument)
{
    AnswersFixture f;
    // Connecting completes before the holding starts, so the only answers held are those to what
    // comes after it.
    ASSERT_NO_FATAL_FAILURE (f.connectThenHold());

    GetParam().choose (f);
    runPosted();

    EditorTest::click (f.probe().connectButton()); // CONNECT off before the answer
    runPosted();
    // A null output shows that the ports are closed. Only then does the expectation below test the
    // editor alone.
    ASSERT_EQ (f.probe().midiOutput(), nullptr);

    GetParam().expectChoiceStands (f);
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, AChoiceAwaitedWhenCONNECTGoesOff,
    ::testing::Values (
        ClosedBeforeTheAnswer { "AProgramInTheSelector",
                                [] (ConnectFixture& f)
                                {
                                    EditorTest::click (f.probe().programButton());
                                    f.probe().programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
                                },
                                [] (ConnectFixture& f) { expectOnProgram (f, c14, "C14"); } },
        ClosedBeforeTheAnswer { "AProgramOnAProgramModePad",
                                [] (ConnectFixture& f)
                                {
                                    auto p = f.probe();
                                    EditorTest::click (p.liveButton());
                                    EditorTest::click (p.liveModeTabs()[LIVE_MODE_PROGRAM]);
                                    // The bank pad comes first, then the program pad within it:
                                    // bank 2 and pad 13 are the program that c14 names, reached
                                    // here without the selector.
                                    EditorTest::click (p.bankPads()[2]);
                                    EditorTest::click (p.programPads()[13]);
                                },
                                [] (ConnectFixture& f)
                                {
                                    // Looked at while the Live page is still the one shown. The
                                    // Program page is opened afterwards, for the selector and the
                                    // load that expectOnProgram() uses.
                                    EXPECT_TRUE (isLit (f.probe().programPads()[13]));
                                    EditorTest::click (f.probe().programButton());
                                    expectOnProgram (f, c14, "C14");
                                } },
        ClosedBeforeTheAnswer { "AList",
                                [] (ConnectFixture& f)
                                {
                                    EditorTest::click (f.probe().songButton());
                                    // No song is chosen here. The list alone puts the editor on
                                    // the list's first song, so the expectation is list 3, song 0.
                                    f.probe().songListCombo().setSelectedItemIndex (3, juce::sendNotificationSync);
                                },
                                [] (ConnectFixture& f) { expectOnSong (f, 3, 0, "L3 Song 0"); } },
        ClosedBeforeTheAnswer { "AStoreSong",
                                [] (ConnectFixture& f)
                                {
                                    auto p = f.probe();
                                    EditorTest::click (p.songButton());
                                    EditorTest::click (p.storeSongButton());
                                    // Location and name are filled in without notification; the
                                    // click on the confirm button is the step that stores. The
                                    // list stays the instrument's list 2, and the editor moves to
                                    // the song stored into, index 13.
                                    p.storeSongLocationCombo().setSelectedItemIndex (13, juce::dontSendNotification);
                                    p.storeSongNameLabel().setText ("Stored Here", juce::dontSendNotification);
                                    EditorTest::click (p.storeSongConfirmButton());
                                },
                                [] (ConnectFixture& f) { expectOnSong (f, 2, 13, "Stored Here"); } },
        ClosedBeforeTheAnswer { "AStoreProgram",
                                [] (ConnectFixture& f)
                                {
                                    auto p = f.probe();
                                    EditorTest::click (p.programButton());
                                    EditorTest::click (p.progStoreButton());
                                    p.storeProgramNameLabel().setText ("Kept", juce::dontSendNotification);
                                    p.storeProgramLocationCombo().setSelectedItemIndex (c14, juce::dontSendNotification);
                                    EditorTest::click (p.storeProgramConfirmButton());
                                },
                                [] (ConnectFixture& f)
                                {
                                    // Has to come before expectOnProgram(), whose load gives this
                                    // same program the name "Offline Load".
                                    EXPECT_EQ (f.probe().programNames()[c14], "Kept");
                                    expectOnProgram (f, c14, "C14");
                                } },
        ClosedBeforeTheAnswer { "TwoProgramsInTurn",
                                [] (ConnectFixture& f)
                                {
                                    EditorTest::click (f.probe().programButton());
                                    f.probe().programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
                                    // Both requests are unanswered when CONNECT goes off. The
                                    // later one must stand: settling them in the wrong order, or
                                    // only the first, would leave the editor on C14.
                                    f.probe().programListCombo().setSelectedItemIndex (d03, juce::sendNotificationSync);
                                },
                                [] (ConnectFixture& f) { expectOnProgram (f, d03, "D03"); } },
        ClosedBeforeTheAnswer { "TwoListsInTurn",
                                [] (ConnectFixture& f)
                                {
                                    EditorTest::click (f.probe().songButton());
                                    f.probe().songListCombo().setSelectedItemIndex (3, juce::sendNotificationSync);
                                    // The same for lists: of two unanswered selects the second
                                    // decides, so the editor ends on list 6 and its first song.
                                    f.probe().songListCombo().setSelectedItemIndex (6, juce::sendNotificationSync);
                                },
                                [] (ConnectFixture& f) { expectOnSong (f, 6, 0, "L6 Song 0"); } }),
    [] (const ::testing::TestParamInfo<ClosedBeforeTheAnswer>& info) { return std::string (info.param.name); });

/** A choice asked of the instrument, then one made once CONNECT is off. */
struct ChoiceAfterTheLinkWent
{
    const char* name;
    // Made while connected, with the answer held. Closing the ports settles this choice in the
    // editor, though the instrument's answer is still outstanding.
    std::function<void (ConnectFixture&)> askOnline;
    // Made with the ports closed, so nothing is sent. It replaces the choice that closing the
    // ports has just settled.
    std::function<void (ConnectFixture&)> chooseOffline;
    // Runs after a second CONNECT has been switched off as well, and must find the offline choice,
    // not the one asked before.
    std::function<void (ConnectFixture&)> expectOfflineChoiceStands;
};

void PrintTo (const ChoiceAfterTheLinkWent& c, std::ostream* os) { *os << c.name; }

// The suite for requests that were settled once already and must not be settled a second time.
struct AChoiceOfPortsClosedBefore : ::testing::TestWithParam<ChoiceAfterTheLinkWent>
{
};

// Closing the ports settles an unanswered choice. If the editor kept that choice as still to be
// settled, the next closing would apply it again and overwrite what the user chose in between.
// With program C14 asked online and D03 chosen offline, the editor must still be on D03 at the
// end.
TEST_P (AChoiceOfPortsClosedBefore, IsNotTakenAgainWhenTheNextCONNECTGoesOff)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHold());

    GetParam().askOnline (f);
    runPosted();
    EditorTest::click (f.probe().connectButton()); // off: the choice taken, its answer still held
    runPosted();
    GetParam().chooseOffline (f);
    runPosted();

    // CONNECT on, its identity request held, and off again with nothing answered.
    f.pressConnect();
    // Lets the new attempt begin before it is switched off. Since its identity request stays
    // unanswered, this second closing brings nothing new from the instrument.
    runPosted();
    EditorTest::click (f.probe().connectButton());
    runPosted();
    ASSERT_EQ (f.probe().midiOutput(), nullptr);

    GetParam().expectOfflineChoiceStands (f);
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, AChoiceOfPortsClosedBefore,
    ::testing::Values (
        ChoiceAfterTheLinkWent { "AProgram",
                                 [] (ConnectFixture& f)
                                 {
                                     EditorTest::click (f.probe().programButton());
                                     // The first program, C14, is sent and stays unanswered. The
                                     // second, D03, is chosen with the ports closed and is the
                                     // only one expected at the end.
                                     f.probe().programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
                                 },
                                 [] (ConnectFixture& f)
                                 { f.probe().programListCombo().setSelectedItemIndex (d03, juce::sendNotificationSync); },
                                 [] (ConnectFixture& f) { expectOnProgram (f, d03, "D03"); } },
        ChoiceAfterTheLinkWent { "AList",
                                 [] (ConnectFixture& f)
                                 {
                                     EditorTest::click (f.probe().songButton());
                                     // The first list, index 3, is sent and stays unanswered. The
                                     // second, index 6, is chosen offline, and its first song is
                                     // expected.
                                     f.probe().songListCombo().setSelectedItemIndex (3, juce::sendNotificationSync);
                                 },
                                 [] (ConnectFixture& f)
                                 { f.probe().songListCombo().setSelectedItemIndex (6, juce::sendNotificationSync); },
                                 [] (ConnectFixture& f) { expectOnSong (f, 6, 0, "L6 Song 0"); } }),
    [] (const ::testing::TestParamInfo<ChoiceAfterTheLinkWent>& info) { return std::string (info.param.name); });

//==============================================================================
// Answers of the ports closed, arriving on the next.

struct AProgramAnswerOfTheClosedPorts : ::testing::TestWithParam<bool>
{
};

// A program is asked for, the ports close, and its answer arrives on the next connection, ahead of
// the new identity reply. The editor must not take that late answer for the program of the new
// transfer, or the volume moved while the transfer is under way would be judged against the wrong
// record.
TEST_P (AProgramAnswerOfTheClosedPorts, IsNotTakenForTheNextTransfersProgram)
{
    // When true, a keep-alive question goes out before the program request, so its reply stands in
    // front of the program's answer.
    const bool behindAKeepAlive = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHold());
    auto p = f.probe();
    if (behindAKeepAlive)
    {
        p.timerCallback (TIMER_KEEP_ALIVE); // the last reply counted: asks again
        runPosted();
    }
    EditorTest::click (p.programButton());
    p.programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync); // answered late
    runPosted();
    EditorTest::click (p.connectButton());
    runPosted();

    // CONNECT again: the instrument answers in order, the keep-alive and the program
    // first, then the new identity request.
    f.pressConnect();
    // One answer more is outstanding in this variant. The order given is keep-alive reply,
    // program, identity reply; without the keep-alive the program's answer is the oldest one.
    if (behindAKeepAlive)
    {
        ASSERT_TRUE (f.sim.answerNextHeld());
    }
    ASSERT_TRUE (f.sim.answerNextHeld());
    // The second dump request of this test: connecting at the start made the first.
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));

    // The E.Piano volume while the transfer is on its way.
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    p.partVolumeSliders()[0].setValue (5, juce::sendNotificationSync);
    runPosted();
    // The edit has reached the instrument while the transfer is still held. This makes sure that
    // the volume of 5 expected at the end is one that both sides have to agree on.
    ASSERT_EQ (f.sim.program[PROG_EP_BYTE + 2], 5);

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.programParams().ep.volume, 5);
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), 5);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

// Bool() runs the test with false and with true; the generator turns the two values into readable
// names.
INSTANTIATE_TEST_SUITE_P (OnABusyInstrument, AProgramAnswerOfTheClosedPorts, ::testing::Bool(),
                          [] (const auto& info)
                          { return std::string (info.param ? "BehindAKeepAlivesReply" : "AloneBeforeTheIdentityReply"); });

// List, source and program requests are left unanswered when the ports close, and their answers
// are then lost for good. The next connection must not wait for them or lay them over what it
// receives: its transfer alone decides what the pages show.
TEST (AnInstrumentThatNeverAnswersTheClosedPorts, StillConnectsWithItsWholeTransferShown)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();
    p.songListCombo().setSelectedItemIndex (6, juce::sendNotificationSync);
    EditorTest::click (p.editListButton());
    p.sourceListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
    EditorTest::click (p.programButton());
    p.programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
    runPosted();
    EditorTest::click (p.connectButton());
    runPosted();

    // Switched off and on in between: what it was asked before is gone.
    SimulatedInstrument fresh;
    // Given while the editor's ports are closed, so these answers reach nobody. Waiting until the
    // instrument is idle keeps them from arriving after the ports open again.
    f.sim.answerHeld();
    ASSERT_TRUE (f.sim.waitUntilIdle());
    f.sim.clearReceived();

    // Chosen to differ from everything asked before: list 6, source 4 and program C14. If one of
    // those turned up on a page, it could only come from an old request.
    f.sim.currentList = 5;
    f.sim.currentSong = 9;
    f.sim.currentProgram = 77;
    // The record played has to be changed together with its number, or the instrument would report
    // program 77 with the contents of another one.
    f.sim.program = f.sim.programFor (77);
    f.connect();

    f.expectTheInstrumentsSongAndRecords();
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 77);
}

// Two dump requests have gone out but only one transfer comes, so the editor may count that
// transfer for the earlier request and still await another. Replies to questions asked later show
// that nothing more can come before them, and the leftover must then be dropped.
TEST (ATransferTakenForAnEarlierDumpRequest, LeavesNoneAwaitedOnceTheKeepAlivesFirstRepliesHaveCome)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    // No keep-alive timer has run: the replies the connection's own question brings do it.
    EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (p.pendingRequests()));
}

// The editor cannot tell which of its two dump requests the transfer answers. An edit made before
// it arrives must survive either way, so the volume of 5 has to be found in the editor and on the
// instrument alike.
TEST (AnEditWhileATransferOfUnknownRequestComes, GoesOverWhicheverTransferComes)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));

    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    // Set while the transfer is held, so the edit goes out behind the dump request whose answer is
    // still to come.
    p.partVolumeSliders()[0].setValue (5, juce::sendNotificationSync);
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.programParams().ep.volume, 5);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

// After the transfer one dump request is still counted as open. A list chosen in that state must
// be shown when the instrument acknowledges it, and not be put off until a transfer that will
// never arrive.
TEST (AListChosenWhileADumpRequestIsLeftOver, IsShownWhenItsAcknowledgementComes)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));

    // The transfer, then the keep-alive's question held with the list chosen next.
    ASSERT_NO_FATAL_FAILURE (f.giveTheTransferAlone());
    EditorTest::click (p.songButton());
    p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
    // Sends the list select while the instrument still holds its answers, so it queues behind the
    // question asked on connecting.
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (f.sim.currentList, 4);
    f.expectTheInstrumentsSongAndRecords();
}

// A leftover dump request must not disturb normal work after connecting: a program chosen then is
// shown as soon as its answer comes, and the leftover request itself disappears after a few
// keep-alive replies.
TEST (ATransferLostWhileCONNECTWasOff, LeavesNoTransferAwaitedOnceTheEditorIsConnected)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    // A program chosen now is shown when it comes.
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    p.programListCombo().setSelectedItemIndex (50, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle());
    EXPECT_EQ (p.currentProgram(), 50);
    // Compared with the byte in the instrument's record, not with a fixed number: the slider has
    // to follow the program that arrived, whatever its volume is.
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), (int) f.sim.program[PROG_EP_BYTE + 2]);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);

    // The keep-alive's replies, in their turn, show what was asked before them answered
    // (which reply was lost cannot be told, so they catch up one keep-alive late).
    for (int round = 0; round < 2; ++round)
    {
        // Calls the timer's callback directly, so the test does not wait for real time to pass.
        // Settling after each call lets the reply come in before the next question is asked.
        p.timerCallback (TIMER_KEEP_ALIVE);
        ASSERT_TRUE (f.settle());
    }
    EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (p.pendingRequests()));
    // The program request counts too: one that stayed open could make the editor take a later
    // program for the answer to it.
    EXPECT_FALSE (EditorTest::awaits<Asked::Program> (p.pendingRequests()));
}

// Edits sent while a transfer is under way are laid over it when it comes. If that transfer is
// lost, they must be forgotten: the instrument has already applied them, and the next transfer
// contains the result. Laying them again would put a part meant for the earlier song into the
// first song of list 8.
TEST (WhatWasSentBeforeALostTransfer, IsNotLaidAgainOverTheTransferOfTheNextCONNECT)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.songButton());
    f.sim.holdAnswers = true;

    // CONNECT on and off before the identity reply; on again, and the first reply comes.
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));

    // While that transfer is on its way: the third part's pad, then LIST 9.
    EditorTest::click (p.songPartTabButtons()[2]);
    // Index 8 is LIST 9. The part was set before this, so on the instrument it belongs to the song
    // played until then and not to the new list.
    p.songListCombo().setSelectedItemIndex (8, juce::sendNotificationSync);
    runPosted();
    EditorTest::click (p.connectButton());
    f.sim.answerHeld(); // given while CONNECT is off: lost
    ASSERT_TRUE (f.sim.waitUntilIdle());

    // The instrument set the part in the song it played then, before LIST 9.
    f.connect();
    // The list select had reached the instrument although its answer was lost, so the new transfer
    // reports list 8.
    EXPECT_EQ (p.currentList(), 8);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

// Both the keep-alive reply and the program's answer are lost, so the editor still has a program
// request open when it connects again. The program that comes with the new transfer must not be
// used up as the answer to that old request, since the volume moved meanwhile has to be kept on
// top of it.
TEST (AProgramRequestOfTheClosedPortsLeftUnanswered, IsNotTakenForTheNextTransfersProgram)
{
    AnswersFixture f;
    // The keep-alive's question and a program chosen, their answers lost as CONNECT goes off.
    ASSERT_NO_FATAL_FAILURE (f.connectThenHold());
    auto p = f.probe();
    // Asked before the program, so the lost answers are a keep-alive reply followed by a program.
    p.timerCallback (TIMER_KEEP_ALIVE);
    EditorTest::click (p.programButton());
    p.programListCombo().setSelectedItemIndex (50, juce::sendNotificationSync);
    runPosted();
    EditorTest::click (p.connectButton());
    // The ports are closed by now, so the held answers are given to nobody. The instrument has
    // still carried out the program change, which is why program 50 is expected below.
    f.sim.answerHeld();
    ASSERT_TRUE (f.sim.waitUntilIdle());

    // CONNECT again; the instrument still plays program 50, and its volume moves meanwhile.
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    // Moved after the dump was asked for and before its transfer is given, so the edit has to
    // outlive the arriving record.
    p.partVolumeSliders()[0].setValue (5, juce::sendNotificationSync);
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.currentProgram(), 50);
    EXPECT_EQ (p.programParams().ep.volume, 5);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

// All of the transfer but its closing acknowledgement arrives, and then CONNECT goes off. The
// records received are already in the editor, so the pages must be redrawn from them, or they
// would go on showing the state from before CONNECT.
TEST (ATransferCutOffByCONNECTOff, IsShownAsFarAsItCame)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
    deliverTheTransferButItsAcknowledgement (f);
    // First the messages have to be delivered, then the editor's posted work has to run. Switching
    // CONNECT off earlier would cut off more than the acknowledgement.
    ASSERT_TRUE (f.sim.waitUntilIdle());
    runPosted();

    EditorTest::click (p.connectButton());
    runPosted();

    EXPECT_EQ (p.currentProgram(), f.sim.currentProgram);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), f.sim.currentProgram);
    // Index 37 is 2 * 16 + 5, which the selector shows as bank C, number 06.
    EXPECT_EQ (p.programListCombo().getText(), "C06  " + SimulatedInstrument::programNameFor (37));
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), (int) f.sim.program[PROG_EP_BYTE + 2]);
}

//==============================================================================
// A program the instrument sends while CONNECT is searching, then the attempt ends.

enum class AttemptEnd { connectOff, cancel };

// The parameter says only how the attempt ends; what arrives during the search is the same in both
// cases.
struct AProgramSentWhileCONNECTSearches : ::testing::TestWithParam<AttemptEnd>
{
};

// A program arrives unasked while the identity reply is still awaited. Once the attempt has ended
// without a connection, selector, slider and saved file must all come from that program, so that
// what the user sees is also what SAVE writes.
TEST_P (AProgramSentWhileCONNECTSearches, IsWhatThePagesShowAndSAVEWritesOnceTheAttemptEnds)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    const int volumeBefore = p.programParams().ep.volume;

    f.sim.holdAnswers = true; // the identity reply never comes
    f.pressConnect();
    runPosted();
    auto sent = f.sim.programFor (99);
    // Worked out from the volume shown before, so the value is sure to differ from it: a page that
    // was not redrawn cannot pass by chance.
    sent[PROG_EP_BYTE + 2] = (juce::uint8) (volumeBefore + 21);
    f.sim.deliver (SimulatedInstrument::programDump (99, sent));
    // Waits until the message has been delivered; the call after it lets the editor handle it. The
    // attempt must not end before both have happened.
    ASSERT_TRUE (f.sim.waitUntilIdle());
    runPosted();

    // The same attempt can be ended with the CONNECT button or from the box shown while searching.
    // The expectations below do not depend on which one was used.
    if (GetParam() == AttemptEnd::connectOff)
        EditorTest::click (p.connectButton());
    else
        f.boxes().press ("Cancel");
    runPosted();

    EXPECT_EQ (p.currentProgram(), 99);
    EXPECT_EQ (p.programParams().ep.volume, volumeBefore + 21);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 99);
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), volumeBefore + 21);

    const auto file = f.folder.getChildFile ("Shown.CVP");
    // The file dialog's answer has to be queued before SAVE is clicked, because the click is what
    // asks for it.
    f.dialogs.answers.push_back (file);
    EditorTest::click (p.progSaveButton());
    runPosted();
    // The expected bytes are built from the editor's parameters. Those were compared with the
    // program sent further up, so an equal file means that the program sent was saved.
    const auto image = ProgramFiles::programImage (p.programParams());
    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    EXPECT_EQ (written, juce::MemoryBlock (image.data(), image.size()));
}

INSTANTIATE_TEST_SUITE_P (OnABusyInstrument, AProgramSentWhileCONNECTSearches,
                          ::testing::Values (AttemptEnd::connectOff, AttemptEnd::cancel),
                          [] (const auto& info)
                          { return std::string (info.param == AttemptEnd::connectOff ? "CONNECTOff" : "Cancel"); });

//==============================================================================
// A song part's program chosen in the editor is a change of the current song.

/** A song part's program chosen on the Song page between other choices, their answers
    held: where the instrument sets it, and the song it plays at the end. */
struct PartChosenBetween
{
    const char* name;
    bool duringTheTransfer;                     // CONNECT's transfer held, or connected
    std::function<void (ConnectProbe&)> before; // chosen before the part's program
    // Zero-based: 0 and 149 mean the first part and program index 149. The part is changed on the
    // Song page between the two functions around this field.
    int part, program;
    std::function<void (ConnectProbe&)> after;  // chosen after it (null: nothing)
    int list, song;                             // the song the instrument sets the part in
    int listPlayed, songPlayed;                 // the song it plays at the end
    int otherListAsked = -1;                    // a list asked for, whose same song keeps its part
};

void PrintTo (const PartChosenBetween& c, std::ostream* os) { *os << c.name; }

// The suite for the question which song a part's program belongs to when list and song choices are
// still unanswered.
struct ASongPartsProgramChosenWhileAnswersAreOnTheirWay : ::testing::TestWithParam<PartChosenBetween>
{
};

// The instrument handles requests in order, so a part's program goes into the song it has reached
// by then, which need not be the song on the editor's screen. The editor must write it into the
// same record. Example: list 7, then program 149 for part 0, then row 37 of the list shown puts
// the program into list 7, song 0, while the song played at the end is list 2, song 37.
TEST_P (ASongPartsProgramChosenWhileAnswersAreOnTheirWay, GoesIntoTheSongTheInstrumentSetItIn)
{
    const auto& c = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.holdOnTheSongPage (c.duringTheTransfer));
    auto p = f.probe();

    // Called without a check for null, so every case has to supply this function; only the one
    // after the part's program may be left out. The wrapper stops the test when an assertion
    // inside the function fails.
    ASSERT_NO_FATAL_FAILURE (c.before (p));
    p.songPartCombos()[c.part].setSelectedItemIndex (c.program, juce::sendNotificationSync);
    if (c.after != nullptr)
        c.after (p);
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (f.sim.currentList, c.listPlayed);
    EXPECT_EQ (f.sim.currentSong, c.songPlayed);
    // Checks the record and not the page, since the song that was changed may not be the one shown
    // at the end.
    EXPECT_EQ (p.songLists()[c.list].songs[c.song].getProgram (c.part), c.program);
    // The combo shows the song played, so it can be compared only when that is also the song in
    // which the part was set.
    if (c.list == c.listPlayed && c.song == c.songPlayed)
    {
        EXPECT_EQ (p.songPartCombos()[c.part].getSelectedItemIndex(), c.program);
    }
    // The default of -1 skips this. Otherwise the list that was merely asked for must still hold
    // its original program at the same song index: with 5 and song 17, a program written into list
    // 5 instead of list 2 would be found here.
    if (c.otherListAsked >= 0)
    {
        EXPECT_EQ (p.songLists()[c.otherListAsked].songs[c.song].getProgram (c.part),
                   SimulatedInstrument::songProgramsFor (c.otherListAsked, c.song)[(size_t) c.part]);
    }
    f.expectTheInstrumentsSongAndRecords();
}

/** EDIT LIST's source asked for these lists in turn, and the panel closed. */
void askForSources (ConnectProbe& p, std::initializer_list<int> lists)
{
    EditorTest::click (p.editListButton());
    // A combo box does not notify when the index is already the selected one. That is why a case
    // passes 0 before 2: the request for list 2 then goes out even if the source started on it.
    for (const int list : lists)
        p.sourceListCombo().setSelectedItemIndex (list, juce::sendNotificationSync);
    // Proves that a list request is really open when the part is chosen; without one the case
    // would pass without testing anything.
    ASSERT_TRUE (EditorTest::awaits<Asked::List> (p.pendingRequests()));
    // Closes the panel without applying anything. The request stays open, so its answer still
    // arrives among the others.
    EditorTest::click (p.listCancelButton());
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, ASongPartsProgramChosenWhileAnswersAreOnTheirWay,
    ::testing::Values (
        // LIST 8, its first song, then a song of the list shown, LIST 3.
        PartChosenBetween { "AfterAListThenAnotherSong", false,
                            [] (ConnectProbe& p)
                            {
                                p.songListCombo().setSelectedItemIndex (7, juce::sendNotificationSync);
                                // Sends the list select on its own first. The part's program
                                // follows it, and the instrument is by then on song 0 of list 7.
                                runPosted();
                            },
                            0, 149, [] (ConnectProbe& p) { p.songListBox().selectRow (37); },
                            7, 0, 2, 37 },
        // LIST 5 on its way, then SNG07 of the list shown, LIST 3.
        PartChosenBetween { "AfterAListThenARowOfTheListShown", false,
                            [] (ConnectProbe& p)
                            {
                                p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
                                runPosted();
                                // The rows still show list 2, because the answer for list 4 is
                                // held. Row 6 therefore means list 2, song 6, and the part chosen
                                // next belongs there.
                                p.songListBox().selectRow (6);
                                runPosted();
                            },
                            0, 150, nullptr, 2, 6, 2, 6 },
        // LIST 6 chosen, then asked for as EDIT LIST's source; then its first song's part.
        PartChosenBetween { "AfterAListSelectAndAListRequestOfIt", false,
                            [] (ConnectProbe& p)
                            {
                                // List 5 is open twice here, as the list selected and as a source
                                // asked for. The part still belongs to its song 0, because the
                                // select came first and the source request does not move the
                                // instrument.
                                p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
                                askForSources (p, { 5 });
                            },
                            1, 88, nullptr, 5, 0, 5, 0 },
        // LIST 6 asked for as EDIT LIST's source; then a part of LIST 3 SNG18, the song played.
        PartChosenBetween { "AfterAnotherListIsAskedFor", false, [] (ConnectProbe& p) { askForSources (p, { 5 }); },
                            1, 88, nullptr, 2, 17, 2, 17, 5 },
        // LIST 3, the instrument's, asked for as EDIT LIST's source (LIST 1 first, should the
        // source start on LIST 3); then a part of its current song.
        PartChosenBetween { "AfterTheListPlayedIsAskedFor", false, [] (ConnectProbe& p) { askForSources (p, { 0, 2 }); },
                            2, 51, nullptr, 2, 17, 2, 17 },
        PartChosenBetween { "AfterTheListPlayedIsAskedForDuringTheTransfer", true,
                            [] (ConnectProbe& p) { askForSources (p, { 0, 2 }); },
                            2, 51, nullptr, 2, 17, 2, 17 },
        // SNG06 stored (its list select on its way), the part's program, then SNG06 chosen.
        PartChosenBetween { "AfterStoreSongThenItsSongChosen", false,
                            [] (ConnectProbe& p)
                            {
                                // The store moves the instrument to song 5 before the part's
                                // program reaches it. Choosing row 5 afterwards names the same
                                // song again, so the part must be found in list 2, song 5, both in
                                // the record and on the page.
                                EditorTest::click (p.storeSongButton());
                                p.storeSongLocationCombo().setSelectedItemIndex (5, juce::dontSendNotification);
                                EditorTest::click (p.storeSongConfirmButton());
                            },
                            3, 123, [] (ConnectProbe& p) { p.songListBox().selectRow (5); },
                            2, 5, 2, 5 }),
    [] (const ::testing::TestParamInfo<PartChosenBetween>& info) { return std::string (info.param.name); });

// With CONNECT off no transfer will say which song is played, so a part's program must not be kept
// waiting for one: it goes at once into the song the editor shows.
TEST (ASongPartsProgramChosenWithTheTransferCutOff, GoesIntoTheSongShown)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (f.holdTheTransferOnTheSongPage());
    EditorTest::click (p.connectButton()); // CONNECT off: the transfer will not come
    runPosted();

    p.songPartCombos()[1].setSelectedItemIndex (38, juce::sendNotificationSync);
    runPosted();
    // List and song are read from the editor instead of being fixed, because the rule is about the
    // song shown, whichever that is.
    EXPECT_EQ (p.songLists()[p.currentList()].songs[p.currentSong()].getProgram (1), 38);
}

// Without held answers, a part's program has to be written into the editor's record and not only
// shown in the combo. Leaving the song, coming back and redrawing after a load all rebuild the
// combo from that record, so each would bring back the old program if the record had been missed.
TEST (ASongPartsProgramChosen, StaysInItsSongOnTheInstrumentAndInTheEditor)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectOnTheSongPage());
    auto p = f.probe();
    chooseSongPartProgram (f, 1, 77);
    EXPECT_EQ (p.songLists()[2].songs[17].getProgram (1), 77);

    // To another song and back.
    p.songListBox().selectRow (3);
    // Waits for the change of song to finish, so that going back to row 17 is a choice of its own
    // and not one that overtakes the first.
    ASSERT_TRUE (f.settle (3000));
    p.songListBox().selectRow (17);
    ASSERT_TRUE (f.settle (3000));
    EXPECT_EQ (p.songPartCombos()[1].getSelectedItemIndex(), 77);

    // A LOAD redraws the Song page from the record.
    loadConfirmed (f, programFile (f, 33));
    ASSERT_TRUE (f.settle());
    EXPECT_EQ (p.songPartCombos()[1].getSelectedItemIndex(), 77);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

// Storing into the song that is being played changes neither list nor song, only the name. The new
// name must appear straight after the confirmation, while the answers are still held, and must
// remain once they have come.
TEST (TheSongPlayedStoredUnderANewName, ShowsItInItsNameFromCONFIRMOn)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();
    EditorTest::click (p.storeSongButton());
    // The panel has to offer the song played, index 17, by itself; otherwise the store would go
    // into another song and the case would not be the one named.
    ASSERT_EQ (p.storeSongLocationCombo().getSelectedItemIndex(), 17);
    p.storeSongNameLabel().setText ("Stored Here", juce::dontSendNotification);
    EditorTest::click (p.storeSongConfirmButton());
    runPosted();

    EXPECT_EQ (p.songNameLabel().getText(), "Stored Here");
    ASSERT_NE (p.songListBox().getItem (17), nullptr);
    // Label and row are separate views of the name, so both are compared before any answer is
    // given.
    EXPECT_EQ (p.songListBox().getItem (17)->secondText, "Stored Here");

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.songNameLabel().getText(), "Stored Here");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

//==============================================================================
// The song and part played once the transfer has come.

struct SongChoiceDuringTheTransfer
{
    const char* name;
    // Acts on the Song page with the transfer held, before the test runs the posted messages.
    std::function<void (ConnectFixture&)> choose;
    // The part is an index, so 2 is the third tab. Both a tab click and a change of a part's
    // program make that part the one played.
    int list, song, part; // played once the transfer and the choice's answer have come
};

void PrintTo (const SongChoiceDuringTheTransfer& c, std::ostream* os) { *os << c.name; }

// The suite for what remains selected when a choice and the transfer overlap.
struct ASongChoiceDuringTheTransfer : ::testing::TestWithParam<SongChoiceDuringTheTransfer>
{
};

// The transfer brings a song of its own, but the user has already chosen another song or part
// behind it. Once both have been handled, the later choice must be the one on the pages and on the
// instrument, with exactly one tab and one pad lit.
TEST_P (ASongChoiceDuringTheTransfer, IsTheSongAndPartPlayedOnceItHasCome)
{
    const auto& c = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.holdTheTransferOnTheSongPage());

    c.choose (f);
    runPosted();
    // All messages are received before the editor handles the first, so the answer to the choice
    // is already there when the end of the transfer is shown. This is the order in which the
    // transfer could most easily hide the choice.
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeldAtOnce());

    EXPECT_EQ (f.sim.currentList, c.list);
    EXPECT_EQ (f.sim.currentSong, c.song);
    expectPartPlayed (f, c.part);
    f.expectTheInstrumentsSongAndRecords();
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, ASongChoiceDuringTheTransfer,
    ::testing::Values (
        SongChoiceDuringTheTransfer { "APartsTab",
                                      [] (ConnectFixture& f) { EditorTest::click (f.probe().songPartTabButtons()[2]); },
                                      2, 17, 2 },
        SongChoiceDuringTheTransfer { "APartsTabThenAList",
                                      [] (ConnectFixture& f)
                                      {
                                          auto p = f.probe();
                                          EditorTest::click (p.songPartTabButtons()[2]);
                                          // The list comes after the tab, and the case expects
                                          // list 4, song 0 with part 2 still played: choosing a
                                          // list does not send the part back to the first.
                                          p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
                                      },
                                      4, 0, 2 },
        SongChoiceDuringTheTransfer { "AListThenAPartsProgram",
                                      [] (ConnectFixture& f)
                                      {
                                          auto p = f.probe();
                                          p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
                                          // Changes the third part's program in the first song of
                                          // list 4, which is not on screen yet. No tab is clicked:
                                          // the program change alone makes this the part played.
                                          p.songPartCombos()[2].setSelectedItemIndex (99, juce::sendNotificationSync);
                                      },
                                      4, 0, 2 },
        SongChoiceDuringTheTransfer { "APartsTabThenEDITLISTsSource",
                                      [] (ConnectFixture& f)
                                      {
                                          auto p = f.probe();
                                          EditorTest::click (p.songPartTabButtons()[2]);
                                          EditorTest::click (p.editListButton());
                                          // Asks for another list's contents behind the tab click.
                                          // The answer must disturb neither the song, list 2 and
                                          // song 17, nor the part.
                                          p.sourceListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
                                          EditorTest::click (p.listCancelButton());
                                      },
                                      2, 17, 2 }),
    [] (const ::testing::TestParamInfo<SongChoiceDuringTheTransfer>& info) { return std::string (info.param.name); });

// The transfer's songs have arrived but its acknowledgement has not, so the editor is between its
// old song, list 0 song 0, and the instrument's, list 2 song 17. A part's program chosen in that
// gap belongs to the instrument's song.
TEST (ASongPartsProgramChosenAfterTheTransfersSongsBeforeItsEnd, GoesIntoTheSongTheTransferPlays)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.songButton()); // LIST 1 SNG01 before CONNECT
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
    ASSERT_NO_FATAL_FAILURE (giveTheTransferButItsAcknowledgement (f));

    p.songPartCombos()[1].setSelectedItemIndex (123, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle());
    // The missing end of the transfer. Delivering it only now puts the choice above before the
    // moment the editor counts as connected.
    f.sim.deliver (syncAck());
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());

    EXPECT_EQ (p.songLists()[2].songs[17].getProgram (1), 123);
    // The song the editor was on before CONNECT must keep its own program; a choice written there
    // by mistake would show up here.
    EXPECT_EQ (p.songLists()[0].songs[0].getProgram (1), SimulatedInstrument::songProgramsFor (0, 0)[1]);
    EXPECT_EQ (p.songPartCombos()[1].getSelectedItemIndex(), 123);
    f.expectTheInstrumentsSongAndRecords();
}

/** The player's part 3 on the instrument's panel, then a song it sends. */
struct SongDumpAfterAPart
{
    const char* name;
    // Makes the instrument send a song, after the test has brought the editor to its third part.
    std::function<void (ConnectFixture&)> sendSong;
};

void PrintTo (const SongDumpAfterAPart& c, std::ostream* os) { *os << c.name; }

// The suite for songs that come from the instrument, in contrast to those chosen in the editor.
struct ASongSentAfterAPartWasPlayed : ::testing::TestWithParam<SongDumpAfterAPart>
{
};

// A song the instrument sends starts on its first part. The third part, played before it arrived,
// must not stay lit on the new song.
TEST_P (ASongSentAfterAPartWasPlayed, IsPlayedFromItsFirstPart)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectOnTheSongPage());
    auto p = f.probe();
    // Part 3 of the song played, with the program it holds: the records stay the instrument's.
    f.sim.deliver (*Sysex::songPad (2, SimulatedInstrument::songProgramsFor (2, 17)[2]));
    ASSERT_TRUE (f.settle());
    // Without this the final check could pass simply because the editor had never left the first
    // part.
    ASSERT_NO_FATAL_FAILURE (expectPartPlayed (f, 2));

    GetParam().sendSong (f);
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());

    expectPartPlayed (f, 0);
    f.expectTheInstrumentsSongAndRecords();
}

INSTANTIATE_TEST_SUITE_P (Songs, ASongSentAfterAPartWasPlayed,
                          ::testing::Values (SongDumpAfterAPart { "ChosenOnThePanel",
                                                                  [] (ConnectFixture& f)
                                                                  { f.sim.chooseSongOnPanel (3, 5); } },
                                             SongDumpAfterAPart { "InTheNextCONNECTsTransfer",
                                                                  [] (ConnectFixture& f)
                                                                  {
                                                                      EditorTest::click (f.probe().connectButton());
                                                                      // Lets the closing of the link be handled before the
                                                                      // next CONNECT, so the song really comes with a new
                                                                      // transfer.
                                                                      runPosted();
                                                                      f.connect();
                                                                  } }),
                          [] (const ::testing::TestParamInfo<SongDumpAfterAPart>& info)
                          { return std::string (info.param.name); });

// During the transfer the panel reports the third part, and then the user chooses another song.
// The report belongs to the song before that choice, so it must not be carried over when the end
// of the transfer is shown.
TEST (ASongChosenDuringTheTransfer, StartsOnItsFirstPartNotOneThePanelReportedBefore)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.songButton());
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
    // The acknowledgement is kept back and delivered by hand further down, so the panel's report
    // and the user's choice both fall before the end of the transfer.
    const auto acknowledgement = deliverTheTransferButItsAcknowledgement (f);
    f.sim.deliver (*Sysex::songPad (2, 40)); // the player's part 3 on the instrument's panel
    // The report has to be received and handled before the row is clicked; the case depends on
    // this order.
    ASSERT_TRUE (f.sim.waitUntilIdle());
    runPosted();

    p.songListBox().selectRow (4);
    runPosted();
    f.sim.deliver (acknowledgement);
    // Waits for the connection itself first, since the end of the transfer is handled some time
    // after its delivery; settling then takes in whatever follows from it.
    ASSERT_TRUE (TestUtil::pumpUntil ([&f] { return f.probe().connected(); }));
    ASSERT_TRUE (f.settle());

    EXPECT_EQ (p.currentSong(), 4);
    expectPartPlayed (f, 0);
}
} // namespace
