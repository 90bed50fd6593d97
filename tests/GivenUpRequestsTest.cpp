#include "AnswersFixture.h"

#include "Const/ParamMaps.h"

// Cancel on a busy instrument, then edits and choices, and keep-alive periods with nothing
// answered: the requests on their way are given up, as with no instrument, and their
// answers, however late, still get what was sent after them; the period ends only on a
// silence from what was asked, and runs only while something is awaited.

using namespace ConnectSupport;

namespace
{
void runPosted() { ASSERT_TRUE (TestUtil::runPosted()); }

constexpr int c14 = 2 * PROGRAMS_PER_BANK + 13;
constexpr int d03 = 3 * PROGRAMS_PER_BANK + 2;
constexpr int epVolume = PROG_EP_BYTE + 2;

/** On the Program page's E.Piano panel. */
void onTheEPianoPanel (ConnectProbe& p)
{
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
}

/** CONNECT on a busy instrument, the transfer held, then Cancel; the quiet period that
    follows ends only when the test says. */
void cancelWithTheTransferHeld (ConnectFixture& f)
{
    ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (f));
    f.boxes().press ("Cancel");
    runPosted();
    f.probe().holdQuietPeriod();
}

void setEPianoVolume (ConnectFixture& f, int volume)
{
    f.probe().partVolumeSliders()[0].setValue (volume, juce::sendNotificationSync);
    runPosted();
    ASSERT_EQ ((int) f.sim.program[epVolume], volume);
}

void chooseProgram (ConnectFixture& f, int number)
{
    f.probe().programListCombo().setSelectedItemIndex (number, juce::sendNotificationSync);
    runPosted();
}

/** The transfer held given one message at a time: these first ones now, the rest returned
    for later. */
void giveTheFirstMessagesOfTheTransfer (ConnectFixture& f, int count)
{
    f.sim.setManualDelivery (true);
    ASSERT_TRUE (f.sim.answerNextHeld());
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE (f.sim.deliverNextQueued());
    runPosted();
}

void giveTheRestOfTheTransfer (ConnectFixture& f)
{
    f.sim.setManualDelivery (false);
    ASSERT_TRUE (f.settle());
}

/** On the Timbre page, the E.Piano's timbre and then that timbre's model chosen, for each
    of these timbres in turn: one parameter of each. */
void chooseTheModelOfEachEPianoTimbre (ConnectFixture& f, std::initializer_list<int> timbres, int model)
{
    auto p = f.probe();
    EditorTest::click (p.timbreButton());
    EditorTest::click (p.timbreTabButtons()[0]);
    for (const int timbre : timbres)
    {
        p.timbreListCombos()[0].setSelectedItemIndex (timbre, juce::sendNotificationSync);
        p.timbreModelCombos()[0].setSelectedItemIndex (model, juce::sendNotificationSync);
        runPosted();
        ASSERT_EQ ((int) f.sim.timbres[(size_t) timbreRecordIndex (TIMBRE_TABLE_EP, timbre)][(size_t) TIMBRE_MODEL_BYTE], model);
    }
}

void chooseSongPartProgram (ConnectFixture& f, int part, int program)
{
    f.probe().songPartCombos()[part].setSelectedItemIndex (program, juce::sendNotificationSync);
    runPosted();
}

//==============================================================================
// An answer that comes after a quiet period gave its request up.

struct GivenUpThenAnswered
{
    const char* name;
    bool onTheSongPage;
    std::function<void (ConnectFixture&)> afterCancel; // edits, choices and quiet periods
};

void PrintTo (const GivenUpThenAnswered& c, std::ostream* os) { *os << c.name; }

struct AnAnswerThatComesAfterAQuietPeriodGaveItsRequestUp : ::testing::TestWithParam<GivenUpThenAnswered>
{
};

TEST_P (AnAnswerThatComesAfterAQuietPeriodGaveItsRequestUp, ConnectsTheEditorWithWhatWasSentMeanwhile)
{
    const auto& c = GetParam();
    AnswersFixture f;
    auto p = f.probe();
    if (c.onTheSongPage)
        EditorTest::click (p.songButton());
    else
        onTheEPianoPanel (p);

    ASSERT_NO_FATAL_FAILURE (cancelWithTheTransferHeld (f));
    ASSERT_NO_FATAL_FAILURE (c.afterCancel (f));

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    f.expectTheInstrumentsSongAndRecords();
    if (! c.onTheSongPage)
    {
        EXPECT_EQ ((int) p.partVolumeSliders()[0].getValue(), (int) f.sim.program[epVolume]);
    }
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, AnAnswerThatComesAfterAQuietPeriodGaveItsRequestUp,
    ::testing::Values (
        GivenUpThenAnswered { "AnEdit", false,
                              [] (ConnectFixture& f)
                              {
                                  ASSERT_NO_FATAL_FAILURE (setEPianoVolume (f, 5));
                                  f.probe().quietPeriodEnds();
                              } },
        GivenUpThenAnswered { "AProgramChosenThenAnEdit", false,
                              [] (ConnectFixture& f)
                              {
                                  ASSERT_NO_FATAL_FAILURE (chooseProgram (f, c14));
                                  ASSERT_NO_FATAL_FAILURE (setEPianoVolume (f, 5));
                                  f.probe().quietPeriodEnds();
                                  f.probe().quietPeriodEnds();
                              } },
        GivenUpThenAnswered { "AnEditWhileTheTransferPausesForAPeriod", false,
                              [] (ConnectFixture& f)
                              {
                                  ASSERT_NO_FATAL_FAILURE (giveTheFirstMessagesOfTheTransfer (f, 50));
                                  ASSERT_NO_FATAL_FAILURE (setEPianoVolume (f, 5));
                                  f.probe().quietPeriodEnds(); // the transfer was heard in it
                                  f.probe().quietPeriodEnds(); // silence
                                  ASSERT_NO_FATAL_FAILURE (giveTheRestOfTheTransfer (f));
                              } },
        GivenUpThenAnswered { "ASongPartSet", true,
                              [] (ConnectFixture& f)
                              {
                                  f.probe().songPartCombos()[0].setSelectedItemIndex (179, juce::sendNotificationSync);
                                  runPosted();
                                  f.probe().quietPeriodEnds();
                              } },
        GivenUpThenAnswered { "AListChosen", true,
                              [] (ConnectFixture& f)
                              {
                                  f.probe().songListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
                                  runPosted();
                                  f.probe().quietPeriodEnds();
                                  f.probe().quietPeriodEnds();
                              } },
        GivenUpThenAnswered { "ASongPartSetOnceTheTransferWasGivenUp", true,
                              [] (ConnectFixture& f)
                              {
                                  f.probe().quietPeriodEnds();
                                  f.probe().songPartCombos()[0].setSelectedItemIndex (179, juce::sendNotificationSync);
                                  runPosted();
                              } },
        GivenUpThenAnswered { "ASongPartSetInTheSongShownOnceThePausedTransferHadBroughtIt", true,
                              [] (ConnectFixture& f)
                              {
                                  // The names, the timbres, the system, and the first lists' songs.
                                  ASSERT_NO_FATAL_FAILURE (giveTheFirstMessagesOfTheTransfer (f, 340));
                                  f.probe().quietPeriodEnds(); // the transfer was heard in it
                                  f.probe().quietPeriodEnds(); // silence
                                  f.probe().songPartCombos()[0].setSelectedItemIndex (179, juce::sendNotificationSync);
                                  runPosted();
                                  ASSERT_NO_FATAL_FAILURE (giveTheRestOfTheTransfer (f));
                              } },
        GivenUpThenAnswered { "ASongPartSetBeforeThePausedTransferBroughtTheSongShown", true,
                              [] (ConnectFixture& f)
                              {
                                  f.probe().songPartCombos()[0].setSelectedItemIndex (179, juce::sendNotificationSync);
                                  runPosted();
                                  ASSERT_NO_FATAL_FAILURE (giveTheFirstMessagesOfTheTransfer (f, 340));
                                  f.probe().quietPeriodEnds();
                                  f.probe().quietPeriodEnds();
                                  ASSERT_NO_FATAL_FAILURE (giveTheRestOfTheTransfer (f));
                              } },
        GivenUpThenAnswered { "OneParameterOfTwoTimbres", false,
                              [] (ConnectFixture& f)
                              {
                                  ASSERT_NO_FATAL_FAILURE (chooseTheModelOfEachEPianoTimbre (f, { 2, 3 }, 3));
                                  f.probe().quietPeriodEnds();
                              } },
        GivenUpThenAnswered { "APartSetInASongBroughtAndChosenThenTheSamePartAfterAListChosen", true,
                              [] (ConnectFixture& f)
                              {
                                  // Every song brought; SNG05 of the list shown chosen, and its
                                  // second part set; then LIST 6 chosen, unanswered, and the
                                  // second part set again: in LIST 6's first song, the page
                                  // still showing SNG05.
                                  const int transfer = (int) f.sim.makeTransfer().size();
                                  ASSERT_NO_FATAL_FAILURE (giveTheFirstMessagesOfTheTransfer (f, transfer - 1));
                                  f.probe().songListBox().selectRow (4);
                                  runPosted();
                                  ASSERT_NO_FATAL_FAILURE (chooseSongPartProgram (f, 1, 179));
                                  f.probe().songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
                                  runPosted();
                                  ASSERT_NO_FATAL_FAILURE (chooseSongPartProgram (f, 1, 100));
                                  ASSERT_EQ (f.probe().currentSong(), 4);
                                  ASSERT_NO_FATAL_FAILURE (giveTheRestOfTheTransfer (f));
                              } },
        GivenUpThenAnswered { "ASongPartSetTwiceInTheSongShownOnceThePausedTransferHadBroughtIt", true,
                              [] (ConnectFixture& f)
                              {
                                  ASSERT_NO_FATAL_FAILURE (giveTheFirstMessagesOfTheTransfer (f, 340));
                                  f.probe().quietPeriodEnds();
                                  f.probe().quietPeriodEnds();
                                  f.probe().songPartCombos()[0].setSelectedItemIndex (179, juce::sendNotificationSync);
                                  f.probe().songPartCombos()[0].setSelectedItemIndex (100, juce::sendNotificationSync);
                                  runPosted();
                                  ASSERT_NO_FATAL_FAILURE (giveTheRestOfTheTransfer (f));
                              } }),
    [] (const ::testing::TestParamInfo<GivenUpThenAnswered>& info) { return std::string (info.param.name); });

//==============================================================================
// What ends a quiet period, and when one runs.

/** What the instrument's panel sends in a period, the second time in the second. None of
    it answers anything asked. */
struct PanelChoice
{
    const char* name;
    std::function<void (SimulatedInstrument&, int period)> send;
};

void PrintTo (const PanelChoice& c, std::ostream* os) { *os << c.name; }

struct AnInstrumentWhosePanelSendsWhileItAnswersNothing : ::testing::TestWithParam<PanelChoice>
{
};

TEST_P (AnInstrumentWhosePanelSendsWhileItAnswersNothing, LeavesTheChoicesMadeTakenAfterAQuietPeriod)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (cancelWithTheTransferHeld (f));

    EditorTest::click (p.songButton());
    p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
    onTheEPianoPanel (p);
    ASSERT_NO_FATAL_FAILURE (chooseProgram (f, c14));

    for (int period = 0; period < 2; ++period)
    {
        GetParam().send (f.sim, period);
        ASSERT_TRUE (f.settle());
        p.quietPeriodEnds();
        runPosted();
    }

    // The list chosen, then what the panel chose after it.
    EXPECT_EQ (p.currentProgram(), c14);
    EXPECT_EQ (p.currentList(), f.sim.currentList);
    EXPECT_EQ (p.currentSong(), f.sim.currentSong);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), f.sim.currentList);
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    EXPECT_FALSE (p.isTimerRunning (TIMER_UNANSWERED));
}

INSTANTIATE_TEST_SUITE_P (
    OnItsPanel, AnInstrumentWhosePanelSendsWhileItAnswersNothing,
    ::testing::Values (
        PanelChoice { "ASystemParameter",
                      [] (SimulatedInstrument& sim, int period) { sim.setSystemParameterOnPanel (2, 40 + period); } },
        PanelChoice { "ASongChosen", [] (SimulatedInstrument& sim, int period) { sim.chooseSongOnPanel (7, 3 + period); } },
        PanelChoice { "AListChosen", [] (SimulatedInstrument& sim, int period) { sim.chooseListOnPanel (3 + period); } }),
    [] (const ::testing::TestParamInfo<PanelChoice>& info) { return std::string (info.param.name); });

/** A transfer still arriving after Cancel: on its way, or given up by a period before
    anything was asked behind it, its answer then a late one. */
struct ATransferStillArrivingAfterCancel : ::testing::TestWithParam<bool>
{
};

TEST_P (ATransferStillArrivingAfterCancel, KeepsTheQuietPeriodFromGivingUpWhatWasAskedBehindIt)
{
    const bool givenUpFirst = GetParam();
    AnswersFixture f;
    auto p = f.probe();
    onTheEPianoPanel (p);
    const int before = p.currentProgram();
    ASSERT_NO_FATAL_FAILURE (cancelWithTheTransferHeld (f));
    if (givenUpFirst)
    {
        p.quietPeriodEnds();
        ASSERT_FALSE (p.pendingRequests().awaitsAnswer());
    }
    ASSERT_NO_FATAL_FAILURE (chooseProgram (f, c14));
    p.holdQuietPeriod();

    // Two periods, the transfer arriving in each.
    ASSERT_NO_FATAL_FAILURE (giveTheFirstMessagesOfTheTransfer (f, 50));
    p.quietPeriodEnds();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE (f.sim.deliverNextQueued());
    runPosted();
    p.quietPeriodEnds();
    EXPECT_EQ (p.currentProgram(), before) << "C14 was taken before its answer came";

    ASSERT_NO_FATAL_FAILURE (giveTheRestOfTheTransfer (f));
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    EXPECT_EQ (p.currentProgram(), c14);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

INSTANTIATE_TEST_SUITE_P (AfterCancel, ATransferStillArrivingAfterCancel, ::testing::Values (false, true),
                          [] (const ::testing::TestParamInfo<bool>& info)
                          { return std::string (info.param ? "GivenUpFirst" : "OnItsWay"); });

TEST (AListChosenAsAQuietPeriodBegins, IsGivenUpOnlyAfterAWholePeriod)
{
    AnswersFixture f;
    auto p = f.probe();
    EditorTest::click (p.songButton());
    ASSERT_NO_FATAL_FAILURE (cancelWithTheTransferHeld (f));
    p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync); // the first thing sent in the period
    runPosted();

    p.quietPeriodEnds(); // the transfer asked before it is given up
    EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (p.pendingRequests()));
    EXPECT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));
    p.quietPeriodEnds();
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));
    EXPECT_EQ (p.currentList(), 5);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 5);
    EXPECT_FALSE (p.isTimerRunning (TIMER_UNANSWERED));
}

TEST (AQuietPeriod, RunsOnlyWhileSomethingIsAwaited)
{
    AnswersFixture f;
    auto p = f.probe();
    onTheEPianoPanel (p);
    ASSERT_NO_FATAL_FAILURE (cancelWithTheTransferHeld (f));
    EXPECT_TRUE (p.isTimerRunning (TIMER_UNANSWERED));

    p.quietPeriodEnds();
    EXPECT_FALSE (p.isTimerRunning (TIMER_UNANSWERED)) << "nothing is awaited";

    ASSERT_NO_FATAL_FAILURE (chooseProgram (f, c14));
    EXPECT_TRUE (p.isTimerRunning (TIMER_UNANSWERED));
    p.holdQuietPeriod();
    p.quietPeriodEnds();
    EXPECT_EQ (p.currentProgram(), c14);
    EXPECT_FALSE (p.isTimerRunning (TIMER_UNANSWERED));
}

TEST (AProgramRequestGivenUpWhenCONNECTWentOff, IsNotCompletedAgainByTheNextQuietPeriod)
{
    AnswersFixture f;
    auto p = f.probe();
    onTheEPianoPanel (p);
    ASSERT_NO_FATAL_FAILURE (f.connectThenHold());
    ASSERT_NO_FATAL_FAILURE (chooseProgram (f, c14));
    EditorTest::click (p.connectButton()); // off: C14 is taken with no answer
    runPosted();
    ASSERT_EQ (p.currentProgram(), c14);
    f.sim.answerHeld(); // to the closed ports: lost
    ASSERT_TRUE (f.sim.waitUntilIdle());
    ASSERT_NO_FATAL_FAILURE (chooseProgram (f, d03)); // with no instrument: taken at once
    ASSERT_EQ (p.currentProgram(), d03);

    // CONNECT again, and Cancel before the instrument replies.
    f.sim.holdAnswers = true;
    f.pressConnect();
    runPosted();
    f.boxes().press ("Cancel");
    runPosted();
    p.holdQuietPeriod();
    p.quietPeriodEnds();
    p.quietPeriodEnds();

    EXPECT_EQ (p.currentProgram(), d03);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), d03);
}
} // namespace

//==============================================================================
// Late answers on the next ports: reports, shown where they belong.

namespace
{
/** Gives the answers held before the reply to the identity request of the CONNECT now
    searching: those the instrument still owed for requests of the ports since closed. */
void giveTheAnswersOwedToTheClosedPorts (ConnectFixture& f)
{
    while (f.sim.getHeldCount() > 1)
    {
        ASSERT_TRUE (f.sim.answerNextHeld());
        ASSERT_TRUE (f.settle());
    }
    ASSERT_EQ (f.sim.getHeldCommands(), std::vector<int> { 0x02 });
}
} // namespace

TEST (ALateListAnswerOnTheNextPorts, IsShownInItsRowsAndLeavesTheSongShownWithTheNameTheRecordSays)
{
    AnswersFixture f;
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (f.connectThenHoldOnTheSongPage());
    ASSERT_EQ (p.currentList(), 2);
    ASSERT_EQ (p.currentSong(), 17);

    // STORE SONG's list asks for another list, then the list played; the dialog closed, a
    // name typed and not stored.
    EditorTest::click (p.storeSongButton());
    p.storeSongListCombo().setSelectedItemIndex (3, juce::sendNotificationSync);
    p.storeSongListCombo().setSelectedItemIndex (2, juce::sendNotificationSync);
    runPosted();
    EditorTest::click (p.storeSongCancelButton());
    p.songNameLabel().setText ("Typed Only", juce::sendNotificationSync);
    runPosted();

    EditorTest::click (p.connectButton());
    runPosted();
    f.pressConnect();
    runPosted();
    ASSERT_NO_FATAL_FAILURE (giveTheAnswersOwedToTheClosedPorts (f));

    EXPECT_EQ (p.currentList(), 2);
    EXPECT_EQ (p.currentSong(), 17);
    for (int s = 0; s < SONGS_PER_LIST; ++s)
    {
        EXPECT_EQ (bytesOf (Sysex::songDump (2, s, p.songLists()[2].songs[s])), f.sim.songRecord (2, s)) << "song " << s;
        ASSERT_NE (p.songListBox().getItem (s), nullptr);
        EXPECT_EQ (p.songListBox().getItem (s)->secondText, getSongName (p.songLists()[2].songs[s])) << "row " << s;
    }
    EXPECT_EQ (p.songNameLabel().getText(), getSongName (p.songLists()[2].songs[17]));
    EXPECT_EQ (p.songNumberLabel().getText(), songNumberText (17));
}

TEST (ASongPartSetWhileCONNECTSearchesAfterATransferOfPortsSinceClosed, GoesIntoTheSongTheInstrumentPlays)
{
    constexpr int j15 = 9 * PROGRAMS_PER_BANK + 14;
    AnswersFixture f;
    auto p = f.probe();
    f.sim.holdAnswers = true;
    EditorTest::click (p.songButton());

    // CONNECT, off and on; the first attempt's reply comes late on the next ports and asks
    // for a transfer; off and on again, then a part set while CONNECT searches.
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    EditorTest::click (p.connectButton());
    f.pressConnect();
    ASSERT_NE (p.currentList(), f.sim.currentList) << "the editor shows another song than the instrument plays";
    p.songPartCombos()[2].setSelectedItemIndex (j15, juce::sendNotificationSync);
    runPosted();
    ASSERT_EQ (f.sim.songRecord (f.sim.currentList, f.sim.currentSong)[26 + 2 * 2] * 128
                   + f.sim.songRecord (f.sim.currentList, f.sim.currentSong)[27 + 2 * 2],
               j15);

    // Off, what is held lost; on again, and every answer given.
    EditorTest::click (p.connectButton());
    while (f.sim.getHeldCount() > 0)
        ASSERT_NO_FATAL_FAILURE (loseTheOldestAnswer (f));
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    f.expectTheInstrumentsSongAndRecords();
}
