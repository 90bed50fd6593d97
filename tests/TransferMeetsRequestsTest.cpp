#include "AnswersFixture.h"

// Where the dump request, the longest request, meets the others, as a user meets it on a
// busy instrument that answers in the order asked: a song part's program set while the
// transfer still decides its song, an edit made after the dump request with a program
// answer asked before it, an edit made between two attempts' dump requests, a choice of
// ports since closed answered on the next ones, and an instrument that never answers after
// Cancel. Each request completes once, from where it was asked.

using namespace ConnectSupport;

namespace
{
void runPosted() { ASSERT_TRUE (TestUtil::runPosted()); }

constexpr int c14 = 2 * PROGRAMS_PER_BANK + 13;

/** The E.Piano volume the editor holds and its slider shows. */
void expectEPianoVolume (ConnectFixture& f, int volume)
{
    auto p = f.probe();
    EXPECT_EQ ((int) p.programParams().ep.volume, volume);
    EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), volume);
}

void onTheEPianoPanel (ConnectFixture& f)
{
    EditorTest::click (f.probe().programButton());
    EditorTest::click (f.probe().progTabButtons()[PROG_PANEL_EPIANO]);
}

void setEPianoVolume (ConnectFixture& f, int volume)
{
    f.probe().partVolumeSliders()[0].setValue (volume, juce::sendNotificationSync);
    runPosted();
}

/** CONNECT off and on (the third attempt): the second attempt's identity reply asks for
    the third's transfer, and the second's transfer, made before what was done since its
    dump request, comes and connects the editor. */
void letTheSecondTransferConnectAfterCONNECTOffAndOn (ConnectFixture& f)
{
    EditorTest::click (f.probe().connectButton());
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (f.probe().connected());
}

/** A keep-alive period passes: every timer of the editor that runs fires once. */
void aKeepAlivePeriodPasses (ConnectFixture& f)
{
    auto p = f.probe();
    for (int id = 0; id < 8; ++id)
        if (p.isTimerRunning (id))
            p.timerCallback (id);
    runPosted();
}
} // namespace

//==============================================================================
TEST (ASongPartsProgramChosenWhileTheTransferIsOnItsWayThenARowClicked, StaysInTheSongShownWhenItWentOnceCONNECTIsOff)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.holdTheTransferOnTheSongPage());
    auto p = f.probe();
    ASSERT_EQ (p.currentList(), 0);
    ASSERT_EQ (p.currentSong(), 0);
    const int sixthsPart = p.songLists()[0].songs[5].getProgram (2);

    // Part 3 to 77 on LIST 1 SNG01, then SNG06 clicked, then CONNECT off before any answer.
    p.songPartCombos()[2].setSelectedItemIndex (77, juce::sendNotificationSync);
    runPosted();
    p.songListBox().selectRow (5);
    runPosted();
    EditorTest::click (p.connectButton());
    runPosted();
    ASSERT_EQ (p.midiOutput(), nullptr);

    EXPECT_EQ (p.songLists()[0].songs[0].getProgram (2), 77);
    EXPECT_EQ (p.songLists()[0].songs[5].getProgram (2), sixthsPart);
    EXPECT_EQ (p.currentSong(), 5);
    EXPECT_EQ (p.songPartCombos()[2].getSelectedItemIndex(), sixthsPart);
}

TEST (ASongPartsProgramChosenWhileADumpRequestIsLeftOverThenARowClicked, StaysInTheSongTheInstrumentSetItIn)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));
    ASSERT_NO_FATAL_FAILURE (f.giveTheTransferAlone());
    EditorTest::click (p.songButton());
    ASSERT_EQ (p.currentList(), 2);
    ASSERT_EQ (p.currentSong(), 17);

    // On LIST 3 SNG18, part 3 to 77; SNG06 clicked; everything held given, then two
    // keep-alive rounds.
    p.songPartCombos()[2].setSelectedItemIndex (77, juce::sendNotificationSync);
    runPosted();
    p.songListBox().selectRow (5);
    runPosted();
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    for (int round = 0; round < 2; ++round)
    {
        p.timerCallback (TIMER_KEEP_ALIVE);
        ASSERT_TRUE (f.settle());
        ASSERT_TRUE (p.connected());
    }

    ASSERT_EQ (f.sim.songRecord (2, 17)[26 + 2 * 2] * 128 + f.sim.songRecord (2, 17)[27 + 2 * 2], 77);
    EXPECT_EQ (p.songLists()[2].songs[17].getProgram (2), 77);
    EXPECT_NE (p.songLists()[2].songs[5].getProgram (2), 77);
    f.expectTheInstrumentsSongAndRecords();
}

TEST (AnEditMadeAfterTheDumpRequest, GoesOverTheProgramAnswerAskedBeforeIt)
{
    AnswersFixture f;
    onTheEPianoPanel (f);
    f.sim.holdAnswers = true;

    // C14 chosen while CONNECT searches; the reply asks for the transfer; the volume to 5.
    f.pressConnect();
    f.probe().programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
    runPosted();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f));
    setEPianoVolume (f, 5);
    ASSERT_EQ (f.sim.currentProgram, c14);
    ASSERT_EQ (f.sim.program[PROG_EP_BYTE + 2], 5);

    // C14's answer.
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.settle());
    EXPECT_EQ (f.probe().currentProgram(), c14);
    expectEPianoVolume (f, 5);

    // CONNECT off before the transfer ends.
    EditorTest::click (f.probe().connectButton());
    runPosted();
    expectEPianoVolume (f, 5);
}

TEST (AnOlderTransferThatConnects, HoldsTheEditMadeBetweenTwoDumpRequests)
{
    AnswersFixture f;
    onTheEPianoPanel (f);
    f.sim.holdAnswers = true;

    // CONNECT, off, on: the first attempt's reply asks for the second's transfer.
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    setEPianoVolume (f, 5);
    ASSERT_EQ (f.sim.program[PROG_EP_BYTE + 2], 5);

    // The second's transfer, made before the edit, connects.
    ASSERT_NO_FATAL_FAILURE (letTheSecondTransferConnectAfterCONNECTOffAndOn (f));
    expectEPianoVolume (f, 5);

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    expectEPianoVolume (f, 5);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

TEST (AListChosenOnPortsSinceClosed, IsNotTakenAgainWhenItsAcknowledgementComesOnTheNextPorts)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    auto p = f.probe();

    // LIST 5 chosen, CONNECT off: LIST 5 stands.
    p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
    runPosted();
    EditorTest::click (p.connectButton());
    runPosted();
    ASSERT_EQ (p.currentList(), 4);
    ASSERT_EQ (p.currentSong(), 0);

    // LIST 2 SNG04 chosen with no instrument; CONNECT on; LIST 5's acknowledgement comes.
    p.songListCombo().setSelectedItemIndex (1, juce::sendNotificationSync);
    runPosted();
    p.songListBox().selectRow (3);
    runPosted();
    ASSERT_EQ (p.currentList(), 1);
    ASSERT_EQ (p.currentSong(), 3);
    f.pressConnect();
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.settle());

    EXPECT_EQ (p.currentList(), 1);
    EXPECT_EQ (p.currentSong(), 3);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 1);
    EXPECT_EQ (p.songNumberLabel().getText(), songNumberText (3));

    // The transfer then brings the song the instrument plays.
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    f.expectTheInstrumentsSongAndRecords();
}

TEST (ChoicesMadeAfterCancelWithAnInstrumentThatNeverAnswers, AreTakenOnceNothingHasAnsweredForAKeepAlivePeriod)
{
    AnswersFixture f;
    auto p = f.probe();
    f.sim.silent = true;
    f.pressConnect();
    runPosted();
    f.boxes().press ("Cancel");
    runPosted();
    ASSERT_NE (p.midiOutput(), nullptr); // the ports stay open

    EditorTest::click (p.songButton());
    p.songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
    runPosted();
    EditorTest::click (p.programButton());
    p.programListCombo().setSelectedItemIndex (c14, juce::sendNotificationSync);
    runPosted();

    // Each has waited a whole period once two have passed.
    aKeepAlivePeriodPasses (f);
    aKeepAlivePeriodPasses (f);

    EXPECT_EQ (p.currentList(), 4);
    EXPECT_EQ (p.currentSong(), 0);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 4);
    EXPECT_EQ (p.currentProgram(), c14);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), c14);
    EXPECT_FALSE (p.connected());
}

TEST (AnOlderTransferThatConnects, HoldsASongPartSetAfterItsDumpRequestInTheSongItTells)
{
    const int j13 = 9 * PROGRAMS_PER_BANK + 12;

    for (const bool rowClickedAfter : { false, true })
    {
        SCOPED_TRACE (rowClickedAfter ? "a row clicked after it" : "nothing after it");
        AnswersFixture f;
        auto p = f.probe();
        f.sim.holdAnswers = true;

        // CONNECT, off, on: the first attempt's reply asks for the second's transfer.
        ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));

        // The editor shows LIST 1 SNG01, the instrument plays LIST 3 SNG18: part 1 to J13 goes
        // into SNG18 there.
        EditorTest::click (p.songButton());
        ASSERT_EQ (p.currentList(), 0);
        ASSERT_EQ (p.currentSong(), 0);
        ASSERT_EQ (f.sim.currentList, 2);
        ASSERT_EQ (f.sim.currentSong, 17);
        p.songPartCombos()[0].setSelectedItemIndex (j13, juce::sendNotificationSync);
        runPosted();
        ASSERT_EQ (f.sim.songRecord (2, 17)[26] * 128 + f.sim.songRecord (2, 17)[27], j13);
        if (rowClickedAfter)
        {
            p.songListBox().selectRow (5);
            runPosted();
        }

        // The second's transfer, made before the part was set, connects.
        ASSERT_NO_FATAL_FAILURE (letTheSecondTransferConnectAfterCONNECTOffAndOn (f));
        EXPECT_EQ (p.songLists()[2].songs[17].getProgram (0), j13);
        expectTheEditorHoldsWhatTheInstrumentHolds (f);

        ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
        f.expectTheInstrumentsSongAndRecords();
    }
}

TEST (ATransferComingAfterAnEditAndAProgramChosenOnPortsSinceClosed, HoldsTheProgramChosenWithoutTheEdit)
{
    AnswersFixture f;
    auto p = f.probe();
    onTheEPianoPanel (f);
    f.sim.holdAnswers = true;
    const int o04 = 14 * PROGRAMS_PER_BANK + 3;

    // CONNECT, off, on: the first attempt's reply asks for the second's transfer; the volume
    // to 5, then O04 chosen, which the instrument loads as it is stored.
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    setEPianoVolume (f, 5);
    p.programListCombo().setSelectedItemIndex (o04, juce::sendNotificationSync);
    runPosted();
    ASSERT_EQ (f.sim.currentProgram, o04);
    ASSERT_NE (f.sim.program[PROG_EP_BYTE + 2], 5);

    // Off; what is held given while it is off, lost; CONNECT again.
    EditorTest::click (p.connectButton());
    f.sim.answerHeld();
    ASSERT_TRUE (f.sim.waitUntilIdle());
    f.connect();
    EXPECT_EQ (p.currentProgram(), o04);
    expectEPianoVolume (f, f.sim.program[PROG_EP_BYTE + 2]);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

//==============================================================================
// A song part's program set before the transfer comes, with a dump request left over.

enum class LeftOverEnds { keepAliveReply, connectOff };

struct ASongPartsProgramSetBeforeTheTransferWithADumpRequestLeftOver : ::testing::TestWithParam<LeftOverEnds>
{
};

TEST_P (ASongPartsProgramSetBeforeTheTransferWithADumpRequestLeftOver, StaysInTheSongTheTransferToldWhenTheLeftOverRequestEnds)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.songButton());
    ASSERT_NO_FATAL_FAILURE (loseAReplyAndATransferThenAskAgain (f));
    ASSERT_EQ (p.currentList(), 0); // the editor shows LIST 1 SNG01, the instrument plays LIST 3 SNG18
    ASSERT_EQ (p.currentSong(), 0);

    p.songPartCombos()[3].setSelectedItemIndex (77, juce::sendNotificationSync);
    runPosted();
    ASSERT_NO_FATAL_FAILURE (f.giveTheTransferAlone());
    ASSERT_EQ (f.sim.songRecord (2, 17)[26 + 2 * 3] * 128 + f.sim.songRecord (2, 17)[27 + 2 * 3], 77);

    if (GetParam() == LeftOverEnds::keepAliveReply)
    {
        ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
        for (int round = 0; round < 2; ++round)
        {
            p.timerCallback (TIMER_KEEP_ALIVE);
            ASSERT_TRUE (f.settle());
        }
        EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (p.pendingRequests()));
    }
    else
    {
        EditorTest::click (p.connectButton());
        runPosted();
    }

    EXPECT_EQ (p.songLists()[2].songs[17].getProgram (3), 77);
    EXPECT_EQ (p.songLists()[0].songs[0].getProgram (3), f.sim.songRecord (0, 0)[26 + 2 * 3] * 128 + f.sim.songRecord (0, 0)[27 + 2 * 3]);
    if (GetParam() == LeftOverEnds::keepAliveReply)
        f.expectTheInstrumentsSongAndRecords();
}

INSTANTIATE_TEST_SUITE_P (OnABusyInstrument, ASongPartsProgramSetBeforeTheTransferWithADumpRequestLeftOver,
                          ::testing::Values (LeftOverEnds::keepAliveReply, LeftOverEnds::connectOff),
                          [] (const auto& info)
                          { return std::string (info.param == LeftOverEnds::keepAliveReply ? "ByTheKeepAlivesReply" : "ByCONNECTOff"); });

TEST (ASongPartsProgramSetWhileANewerTransferIsOnItsWay, GoesIntoTheSongChosenSinceTheOlderTransferToldItsSong)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.songButton());
    f.sim.holdAnswers = true;

    // The first attempt's reply asks for the second attempt's transfer, made on LIST 3 SNG18;
    // then SNG06 of LIST 1 clicked, and the instrument plays it.
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    p.songListBox().selectRow (5);
    runPosted();
    ASSERT_EQ (f.sim.currentList, 0);
    ASSERT_EQ (f.sim.currentSong, 5);

    // The second attempt's reply asks for the third's transfer; part 2 set to 77 while both
    // transfers are on their way.
    EditorTest::click (p.connectButton());
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));
    p.songPartCombos()[2].setSelectedItemIndex (77, juce::sendNotificationSync);
    runPosted();
    ASSERT_EQ (f.sim.songRecord (0, 5)[26 + 2 * 2] * 128 + f.sim.songRecord (0, 5)[27 + 2 * 2], 77);

    // The older transfer comes and tells LIST 3 SNG18; the newer one is lost with CONNECT off.
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.settle());
    EditorTest::click (p.connectButton());
    runPosted();

    EXPECT_EQ (p.songLists()[0].songs[5].getProgram (2), 77);
    for (const auto& [list, song] : { std::pair { 0, 5 }, std::pair { 2, 17 } })
        EXPECT_EQ (bytesOf (Sysex::songDump (list, song, p.songLists()[list].songs[song])), f.sim.songRecord (list, song))
            << "list " << list << " song " << song;
}
