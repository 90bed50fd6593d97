#include "AnswersFixture.h"

// Where the requests on their way and their answers cross, as a user meets it on a busy
// instrument that answers in the order asked: a dump request whose transfer never comes,
// a song stored while a transfer made before the store is on its way, a choice made
// between an answer's arrival and its handling, a song part's program chosen while an
// answer still decides its song and then CONNECT off, a LOAD whose file gives no program
// name, and a list stored then a row chosen. The editor ends holding what the instrument
// holds, or, offline, the choice shown.

using namespace ConnectSupport;

namespace
{
void runPosted() { ASSERT_TRUE (TestUtil::runPosted()); }

constexpr int c14 = 2 * PROGRAMS_PER_BANK + 13;

/** The next message the instrument sends arrives, and the user does this in that same turn
    of the message loop: after the editor has received the message and before it has
    handled it. MIDI arrives on a thread of its own, so a click falls there in ordinary
    timing; here the action is posted right behind the message's receipt. */
void arriveThenInTheSameTurn (ConnectFixture& f, std::function<void()> userAction)
{
    ASSERT_TRUE (f.sim.deliverNextQueued());
    juce::MessageManager::callAsync (std::move (userAction));
    runPosted();
}

/** The rows of the Song page are the names of this list's records. */
void expectRowsOfTheRecords (ConnectFixture& f, int list)
{
    auto p = f.probe();
    for (int s = 0; s < SONGS_PER_LIST; ++s)
    {
        ASSERT_NE (p.songListBox().getItem (s), nullptr) << "row " << s;
        EXPECT_EQ (p.songListBox().getItem (s)->secondText, getSongName (p.songLists()[list].songs[s])) << "row " << s;
    }
}

//==============================================================================
// A dump request whose transfer never comes.

TEST (AProgramChosenOnceALaterTransferHasConnected, IsTheInstrumentsWithNothingLaidOverIt)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));

    ASSERT_NO_FATAL_FAILURE (f.giveTheTransferAlone());

    // The E.Piano volume moved, then another program chosen.
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    p.partVolumeSliders()[0].setValue (5, juce::sendNotificationSync);
    p.programListCombo().setSelectedItemIndex (50, juce::sendNotificationSync);
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.currentProgram(), 50);
    EXPECT_EQ ((int) p.programParams().ep.volume, (int) f.sim.program[PROG_EP_BYTE + 2]);
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), (int) f.sim.program[PROG_EP_BYTE + 2]);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

TEST (AProgramChosenAsCONNECTSearchesAfterATransferLostWithItsPorts, TakesTheEditsMadeWhileTheNextTransferCame)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    f.sim.holdAnswers = true;

    // CONNECT on and off before its reply; on again, and the first attempt's reply asks for
    // the transfer; off, and everything held is given to the closed ports.
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    EditorTest::click (p.connectButton());
    runPosted();
    f.sim.answerHeld();
    ASSERT_TRUE (f.sim.waitUntilIdle());
    f.sim.holdAnswers = true;

    // CONNECT on, C14 chosen before the reply; the reply asks for the transfer, and the
    // E.Piano volume moves while it is on its way.
    f.pressConnect();
    p.programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
    runPosted();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));
    p.partVolumeSliders()[0].setValue (5, juce::sendNotificationSync);
    runPosted();
    ASSERT_EQ (f.sim.program[PROG_EP_BYTE + 2], 5);

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.currentProgram(), c14);
    EXPECT_EQ (p.programParams().ep.volume, 5);
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), 5);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

//==============================================================================
// A song stored while a transfer made before the store is on its way.

struct StoreBeforeATransfer
{
    const char* name;
    std::function<void (ConnectProbe&)> store;
    int song;               // a song of LIST 3 stored
    const char* storedName; // under this name
};

void PrintTo (const StoreBeforeATransfer& c, std::ostream* os) { *os << c.name; }

struct ASongStoredWhileATransferMadeBeforeItIsOnItsWay : ::testing::TestWithParam<StoreBeforeATransfer>
{
};

TEST_P (ASongStoredWhileATransferMadeBeforeItIsOnItsWay, StaysAsStoredOnceTheTransferHasCome)
{
    const auto& c = GetParam();
    AnswersFixture f;
    EditorTest::click (f.probe().songButton());
    ASSERT_NO_FATAL_FAILURE (connectWithALaterTransferStillToCome (f));
    auto p = f.probe();

    c.store (p);
    runPosted();
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    EXPECT_EQ (getSongName (p.songLists()[2].songs[c.song]), c.storedName);
    ASSERT_NE (p.songListBox().getItem (c.song), nullptr);
    EXPECT_EQ (p.songListBox().getItem (c.song)->secondText, c.storedName);
    expectRowsOfTheRecords (f, 2);
    f.expectTheInstrumentsSongAndRecords();
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, ASongStoredWhileATransferMadeBeforeItIsOnItsWay,
    ::testing::Values (
        // The song played, LIST 3 SNG18, stored into SNG06.
        StoreBeforeATransfer { "ByStoreSong",
                               [] (ConnectProbe& p)
                               {
                                   EditorTest::click (p.storeSongButton());
                                   p.storeSongLocationCombo().setSelectedItemIndex (5, juce::dontSendNotification);
                                   EditorTest::click (p.storeSongConfirmButton());
                               },
                               5, "L2 Song 17" },
        // LIST 3 with its SNG06 copied onto SNG01, stored.
        StoreBeforeATransfer { "ByEditListsStore",
                               [] (ConnectProbe& p)
                               {
                                   EditorTest::click (p.editListButton());
                                   p.dropOnEditList (0, "5");
                                   EditorTest::click (p.listStoreButton());
                                   EditorTest::click (p.storeListConfirmButton());
                               },
                               0, "L2 Song 5" }),
    [] (const ::testing::TestParamInfo<StoreBeforeATransfer>& info) { return std::string (info.param.name); });

//==============================================================================
// A choice made between an answer's arrival and its handling.

struct ClickBehindAnAnswer
{
    const char* name;
    bool duringTheTransfer;                 // the transfer's acknowledgement, or a list select's
    std::function<void (ConnectProbe&)> ask; // what the acknowledgement answers (the transfer asks itself)
};

void PrintTo (const ClickBehindAnAnswer& c, std::ostream* os) { *os << c.name; }

struct ARowClickedAsAnAcknowledgementArrives : ::testing::TestWithParam<ClickBehindAnAnswer>
{
};

TEST_P (ARowClickedAsAnAcknowledgementArrives, IsTheSongPlayed)
{
    const auto& c = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.holdOnTheSongPageThen (c.duringTheTransfer, c.ask));
    auto p = f.probe();

    // Everything held arrives up to the acknowledgement, and is handled.
    f.sim.setManualDelivery (true);
    f.sim.answerHeld();
    const int before = c.duringTheTransfer ? (int) f.sim.makeTransfer().size() - 1 : 0;
    for (int i = 0; i < before; ++i)
        ASSERT_TRUE (f.sim.deliverNextQueued());
    runPosted();

    // SNG08 of the list the rows show, clicked as the acknowledgement arrives.
    ASSERT_NO_FATAL_FAILURE (arriveThenInTheSameTurn (f, [&p] { p.songListBox().selectRow (7); }));
    f.sim.setManualDelivery (false);
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());

    EXPECT_EQ (f.sim.currentSong, 7);
    f.expectTheInstrumentsSongAndRecords();
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, ARowClickedAsAnAcknowledgementArrives,
    ::testing::Values (ClickBehindAnAnswer { "AListSelects", false,
                                             [] (ConnectProbe& p)
                                             { p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync); } },
                       ClickBehindAnAnswer { "TheTransfers", true, nullptr }),
    [] (const ::testing::TestParamInfo<ClickBehindAnAnswer>& info) { return std::string (info.param.name); });

TEST (ASongPartsProgramThePanelSendsRightBehindAListSelectsAnswer, GoesIntoTheSongSelected)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();
    p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync); // LIST 5 SNG01
    runPosted();

    // The acknowledgement, and right behind it the player's part 3 on the instrument's panel,
    // both arrived before the editor handles either.
    f.sim.setManualDelivery (true);
    f.sim.answerHeld();
    f.sim.setSongPartOnPanel (2, 40);
    ASSERT_TRUE (f.sim.deliverNextQueued());
    ASSERT_TRUE (f.sim.deliverNextQueued());
    f.sim.setManualDelivery (false);
    ASSERT_TRUE (f.settle());

    EXPECT_EQ (p.songLists()[4].songs[0].getProgram (2), 40);
    EXPECT_EQ (p.songLists()[2].songs[17].getProgram (2), SimulatedInstrument::songProgramsFor (2, 17)[2]);
    EXPECT_EQ (p.songPartCombos()[2].getSelectedItemIndex(), 40);
    expectPartPlayed (f, 2);
    f.expectTheInstrumentsSongAndRecords();
}

//==============================================================================
// A song part's program chosen while an answer still decides its song, then CONNECT off.

struct PartChosenThenOffline
{
    const char* name;
    bool duringTheTransfer;
    std::function<void (ConnectProbe&)> choose; // before the part's program (null: nothing)
    int list, song;                             // the song shown once CONNECT is off
};

void PrintTo (const PartChosenThenOffline& c, std::ostream* os) { *os << c.name; }

struct ASongPartsProgramChosenWhileAnAnswerDecidesItsSong : ::testing::TestWithParam<PartChosenThenOffline>
{
};

TEST_P (ASongPartsProgramChosenWhileAnAnswerDecidesItsSong, StaysInTheSongShownOnceCONNECTIsOff)
{
    const auto& c = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.holdOnTheSongPageThen (c.duringTheTransfer, c.choose));
    auto p = f.probe();
    p.songPartCombos()[1].setSelectedItemIndex (77, juce::sendNotificationSync);
    runPosted();

    EditorTest::click (p.connectButton()); // off before any answer
    runPosted();
    ASSERT_EQ (p.midiOutput(), nullptr);

    EXPECT_EQ (p.currentList(), c.list);
    EXPECT_EQ (p.currentSong(), c.song);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), c.list);
    EXPECT_EQ (p.songNumberLabel().getText(), songNumberText (c.song));
    EXPECT_EQ (p.songLists()[c.list].songs[c.song].getProgram (1), 77);
    EXPECT_EQ (p.songPartCombos()[1].getSelectedItemIndex(), 77);
    expectPartPlayed (f, 1);
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, ASongPartsProgramChosenWhileAnAnswerDecidesItsSong,
    ::testing::Values (PartChosenThenOffline { "AfterAList", false,
                                               [] (ConnectProbe& p)
                                               { p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync); },
                                               4, 0 },
                       PartChosenThenOffline { "AfterStoreSong", false,
                                               [] (ConnectProbe& p)
                                               {
                                                   EditorTest::click (p.storeSongButton());
                                                   p.storeSongLocationCombo().setSelectedItemIndex (13, juce::dontSendNotification);
                                                   EditorTest::click (p.storeSongConfirmButton());
                                               },
                                               2, 13 },
                       PartChosenThenOffline { "WhileTheTransferIsOnItsWay", true, nullptr, 0, 0 }),
    [] (const ::testing::TestParamInfo<PartChosenThenOffline>& info) { return std::string (info.param.name); });

//==============================================================================
// A LOAD during the transfer of a file whose name gives no program name.

TEST (ALoadDuringTheTransferOfAFileWhoseNameGivesNoProgramName, LeavesTheProgramStoredWithNoName)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));

    // "@" is no character of a program name: the program loaded is named "".
    ASSERT_NO_FATAL_FAILURE (loadConfirmed (f, programFile (f, 33, "@@@")));
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    // Stored into A01, the program the editor was on.
    EXPECT_EQ (f.sim.programNameHeld (0), "");
    EXPECT_EQ (p.programNames()[0], "");
    EXPECT_EQ (p.programListCombo().getText(), "A01  ");
    EXPECT_EQ (p.programParams().ep.volume, 33);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

//==============================================================================
// A song or a list stored: its rows show what was stored from CONFIRM on, whatever
// becomes of the list select the store sends.

struct StoredThenShown
{
    const char* name;
    std::function<void (ConnectProbe&)> store; // into LIST 3, the list played
    int song;                                  // the song of LIST 3 stored
    const char* storedName;                    // under this name
};

void PrintTo (const StoredThenShown& c, std::ostream* os) { *os << c.name; }

enum class AfterTheStore { aRowThenTheAnswers, aRowThenCONNECTOff, CONNECTOff };

const StoredThenShown storesShown[] {
    // LIST 3's SNG14 stored under a new name by STORE SONG.
    { "ASong",
      [] (ConnectProbe& p)
      {
          EditorTest::click (p.storeSongButton());
          p.storeSongLocationCombo().setSelectedItemIndex (13, juce::dontSendNotification);
          p.storeSongNameLabel().setText ("L0 Song 27", juce::dontSendNotification);
          EditorTest::click (p.storeSongConfirmButton());
      },
      13, "L0 Song 27" },
    // LIST 3 with its SNG22 copied onto SNG04, stored by EDIT LIST's STORE.
    { "AList",
      [] (ConnectProbe& p)
      {
          EditorTest::click (p.editListButton());
          p.dropOnEditList (3, "21");
          EditorTest::click (p.listStoreButton());
          EditorTest::click (p.storeListConfirmButton());
      },
      3, "L2 Song 21" },
};

struct Stored : ::testing::TestWithParam<std::tuple<StoredThenShown, AfterTheStore>>
{
};

std::string storedCaseName (const ::testing::TestParamInfo<Stored::ParamType>& info)
{
    static const char* const afters[] { "ThenARowAndTheAnswers", "ThenARowAndCONNECTOff", "ThenCONNECTOff" };
    return std::string (std::get<0> (info.param).name) + afters[(int) std::get<1> (info.param)];
}

TEST_P (Stored, IsShownInItsRowsWhateverBecomesOfItsListSelect)
{
    const auto& [c, after] = GetParam();
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();

    c.store (p);
    runPosted();
    ASSERT_EQ (getSongName (p.songLists()[2].songs[c.song]), c.storedName);
    expectRowsOfTheRecords (f, 2);

    // A row chosen before the list select is answered.
    if (after != AfterTheStore::CONNECTOff)
    {
        p.songListBox().selectRow (9);
        runPosted();
        expectRowsOfTheRecords (f, 2);
    }

    if (after == AfterTheStore::aRowThenTheAnswers)
    {
        ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
        EXPECT_EQ (f.sim.currentSong, 9);
        f.expectTheInstrumentsSongAndRecords();
    }
    else
    {
        EditorTest::click (p.connectButton());
        runPosted();
    }

    EXPECT_EQ (getSongName (p.songLists()[2].songs[c.song]), c.storedName);
    ASSERT_NE (p.songListBox().getItem (c.song), nullptr);
    EXPECT_EQ (p.songListBox().getItem (c.song)->secondText, c.storedName);
    expectRowsOfTheRecords (f, 2);
}

INSTANTIATE_TEST_SUITE_P (OnABusyInstrument, Stored,
                          ::testing::Combine (::testing::ValuesIn (storesShown),
                                              ::testing::Values (AfterTheStore::aRowThenTheAnswers,
                                                                 AfterTheStore::aRowThenCONNECTOff,
                                                                 AfterTheStore::CONNECTOff)),
                          storedCaseName);
} // namespace

//==============================================================================
// A request the instrument passed over is done with before the answer that passes it.

TEST (AProgramRequestWhoseAnswerNeverCame, LeavesTheNextProgramsAnswerCurrent)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHold());
    auto p = f.probe();
    EditorTest::click (p.programButton());

    p.programListCombo().setSelectedItemIndex (13, juce::sendNotificationSync);
    p.programListCombo().setSelectedItemIndex (20, juce::sendNotificationSync);
    runPosted();

    // Only the second answer reaches the editor: the first was lost on the way.
    p.deliver (SimulatedInstrument::programDump (20, f.sim.programFor (20)));
    runPosted();

    EXPECT_EQ (p.currentProgram(), 20);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 20);
    const auto program = bytesOfRecord (p.programParams()), answer = f.sim.programFor (20);
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
    {
        if (i != PROG_MSB_BYTE)
        {
            EXPECT_EQ ((int) program[(size_t) i], (int) answer[(size_t) i]) << "program byte " << i;
        }
    }
    EXPECT_FALSE (EditorTest::awaits<Asked::Program> (p.pendingRequests()));
}

TEST (AnInstrumentThatNeverAnswersItsProgramRequests, LeavesNoneAwaitedAfterEachKeepAlive)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connect());
    auto p = f.probe();
    EditorTest::click (p.programButton());
    f.sim.dropsProgramAnswers = true;

    // 200 programs chosen over 40 keep-alive rounds: each reply shows the requests
    // asked before it were passed over.
    int peak = 0;
    for (int round = 0; round < 40; ++round)
    {
        for (int k = 0; k < 5; ++k)
        {
            p.programListCombo().setSelectedItemIndex ((round * 5 + k) % NUM_PROGRAMS, juce::sendNotificationSync);
            peak = std::max (peak, (int) EditorTest::awaited (p.pendingRequests()).size());
        }
        ASSERT_TRUE (f.settle());
        p.timerCallback (TIMER_KEEP_ALIVE);
        peak = std::max (peak, (int) EditorTest::awaited (p.pendingRequests()).size());
        ASSERT_TRUE (f.settle());
        ASSERT_TRUE (p.connected());
    }

    EXPECT_LE (peak, 6);
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    // The last program asked for stands, as the instrument loaded it.
    EXPECT_EQ (p.currentProgram(), 199);
    EXPECT_EQ (f.sim.currentProgram, 199);
}

TEST (ASongPartsProgramChosenAfterAListSelectWhoseEarlierRequestWasAnswered, GoesIntoTheListsSong)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();

    // A keep-alive on its way, then LIST 1 chosen; the keep-alive's reply comes first.
    p.timerCallback (TIMER_KEEP_ALIVE);
    p.songListCombo().setSelectedItemIndex (0, juce::sendNotificationSync);
    runPosted();
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));

    // The part's program goes into the song the list select plays.
    p.songPartCombos()[2].setSelectedItemIndex (51, juce::sendNotificationSync);
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (f.sim.currentList, 0);
    EXPECT_EQ (p.songLists()[0].songs[0].getProgram (2), 51);
    f.expectTheInstrumentsSongAndRecords();
}

TEST (APieceOfTheTransferHandledOnceCONNECTIsOff, IsShownWithWhatItBrought)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
    auto p = f.probe();

    // The transfer's first name was on its way from the input when CONNECT went off: it is
    // handled after.
    EditorTest::click (p.connectButton());
    runPosted();
    p.deliver (f.sim.makeTransfer().front());
    runPosted();

    const auto name = SimulatedInstrument::programNameFor (0);
    ASSERT_EQ (p.programNames()[0], name);
    EXPECT_EQ (p.programListCombo().getItemText (0), "A01  " + name);
    EXPECT_EQ (p.songPartCombos()[0].getItemText (0), "A01  " + name);
}

TEST (ASongPartsProgramChosenAfterTheInstrumentsPanelChoseASong, GoesIntoThatSong)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();

    // A keep-alive on its way while a row is chosen; then the player chooses LIST 5 SNG03
    // on the instrument's panel.
    p.timerCallback (TIMER_KEEP_ALIVE);
    p.songListBox().selectRow (7);
    runPosted();
    f.sim.chooseSongOnPanel (4, 2);
    ASSERT_TRUE (f.settle());
    ASSERT_EQ (p.currentList(), 4);
    ASSERT_EQ (p.currentSong(), 2);

    p.songPartCombos()[1].setSelectedItemIndex (77, juce::sendNotificationSync);
    runPosted();

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.songLists()[4].songs[2].getProgram (1), 77);
    f.expectTheInstrumentsSongAndRecords();
}
