#include "AnswersFixture.h"

// CONNECT off with a dump request on its way, the instrument's answers given while it is
// off (lost), and its panel used before CONNECT goes on again: the next attempt's transfer
// comes after a reply that may be the lost attempt's, and is taken first for the lost
// dump request's. Once the replies that follow show that the new dump request was
// answered by it, the editor asks for the transfer once more.

using namespace ConnectSupport;

namespace
{
void runPosted() { ASSERT_TRUE (TestUtil::runPosted()); }

struct SentThenChangedOnThePanel
{
    const char* name;
    int page;
    std::function<void (ConnectProbe&)> sentAfterTheDumpRequest;
    std::function<void (SimulatedInstrument&)> onThePanelWhileOff;
};

void PrintTo (const SentThenChangedOnThePanel& c, std::ostream* os) { *os << c.name; }

struct WhatWasSentBeforeCONNECTOffWithItsAnswersLostAndThePanelUsed
    : ::testing::TestWithParam<SentThenChangedOnThePanel>
{
};

/** CONNECT on and off before the identity reply, on again, and the first reply asks for
    the transfer, held; then this is sent, and CONNECT goes off. */
void sendAfterTheDumpRequestThenSwitchOff (AnswersFixture& f, const SentThenChangedOnThePanel& c)
{
    auto p = f.probe();
    juce::Button* pages[] { &p.liveButton(), &p.songButton(), &p.programButton() };
    EditorTest::click (*pages[c.page]);
    if (c.page == PAGE_PROGRAM)
        EditorTest::click (p.progTabButtons()[PROG_PANEL_EPIANO]);
    f.sim.holdAnswers = true;
    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    c.sentAfterTheDumpRequest (p);
    runPosted();
    EditorTest::click (p.connectButton());
    runPosted();
}
} // namespace

TEST_P (WhatWasSentBeforeCONNECTOffWithItsAnswersLostAndThePanelUsed, LeavesTheEditorOnWhatTheInstrumentHoldsOnceConnected)
{
    AnswersFixture f;
    const auto& c = GetParam();
    ASSERT_NO_FATAL_FAILURE (sendAfterTheDumpRequestThenSwitchOff (f, c));

    // Everything it held given while CONNECT is off, and its panel used: nobody gets them.
    f.sim.answerHeld();
    ASSERT_TRUE (f.sim.waitUntilIdle());
    c.onThePanelWhileOff (f.sim);
    ASSERT_TRUE (f.sim.waitUntilIdle());

    ASSERT_NO_FATAL_FAILURE (f.connect());
    f.expectTheInstrumentsSongAndRecords();
    // The dump requests of the second and third attempts, and the one asked again.
    EXPECT_EQ (countSent (f.sim, dumpRequest), 3);
    EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (f.probe().pendingRequests()));
}

INSTANTIATE_TEST_SUITE_P (
    OnABusyInstrument, WhatWasSentBeforeCONNECTOffWithItsAnswersLostAndThePanelUsed,
    ::testing::Values (
        SentThenChangedOnThePanel { "AListChosenThenAnotherSongOnThePanel", PAGE_SONG,
                                    [] (ConnectProbe& p) { p.songListCombo().setSelectedItemIndex (3, juce::sendNotificationSync); },
                                    [] (SimulatedInstrument& sim) { sim.chooseSongOnPanel (1, 34); } },
        SentThenChangedOnThePanel { "APartsTabThenAnotherSongOnThePanel", PAGE_SONG,
                                    [] (ConnectProbe& p) { EditorTest::click (p.songPartTabButtons()[3]); },
                                    [] (SimulatedInstrument& sim) { sim.chooseSongOnPanel (0, 30); } },
        SentThenChangedOnThePanel { "AnEPianoVolumeThenAnotherOnThePanel", PAGE_PROGRAM,
                                    [] (ConnectProbe& p) { p.partVolumeSliders()[0].setValue (5, juce::sendNotificationSync); },
                                    [] (SimulatedInstrument& sim) { sim.setProgramParameterOnPanel (PART_EP, 2, 47); } }),
    [] (const ::testing::TestParamInfo<SentThenChangedOnThePanel>& info) { return std::string (info.param.name); });

namespace
{
/** LIST 4 chosen on the Song page, with nothing changed on the panel after. */
SentThenChangedOnThePanel listThreeChosen()
{
    return { "", PAGE_SONG,
             [] (ConnectProbe& p) { p.songListCombo().setSelectedItemIndex (3, juce::sendNotificationSync); }, nullptr };
}
} // namespace

TEST (ATransferOfPortsSinceClosedThatComesOnTheNextPorts, IsNotAskedForAgain)
{
    AnswersFixture f;
    const auto listChosen = listThreeChosen();
    ASSERT_NO_FATAL_FAILURE (sendAfterTheDumpRequestThenSwitchOff (f, listChosen));

    // Nothing given while CONNECT is off: the older transfer comes on the next ports, then
    // the newer one, each laid over with what was sent after its own request.
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
    f.expectTheInstrumentsSongAndRecords();
    EXPECT_EQ (f.sim.currentList, 3);
    EXPECT_EQ (countSent (f.sim, dumpRequest), 2);
    EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (f.probe().pendingRequests()));
}

TEST (ADumpRequestAskedAgainThatTheInstrumentNeverAnswers, IsNotAskedForAThirdTimeAsTheKeepAliveGoesOn)
{
    AnswersFixture f;
    const auto listChosen = listThreeChosen();
    ASSERT_NO_FATAL_FAILURE (sendAfterTheDumpRequestThenSwitchOff (f, listChosen));
    f.sim.answerHeld();
    ASSERT_TRUE (f.sim.waitUntilIdle());
    f.sim.chooseSongOnPanel (1, 34);
    ASSERT_TRUE (f.sim.waitUntilIdle());

    // It answers the third attempt's dump request, and no later one.
    f.sim.dumpAnswersLeft = 1;
    ASSERT_NO_FATAL_FAILURE (f.connect());
    auto p = f.probe();
    for (int round = 0; round < 3; ++round)
    {
        p.timerCallback (TIMER_KEEP_ALIVE);
        ASSERT_TRUE (f.settle());
    }
    EXPECT_EQ (countSent (f.sim, dumpRequest), 3);
    EXPECT_FALSE (EditorTest::awaits<Asked::Transfer> (p.pendingRequests()));
}
