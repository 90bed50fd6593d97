#pragma once

// The editor on a busy instrument, for the tests of answers given in the order asked:
// how their cases begin (connected, or CONNECT's transfer held, and the instrument
// holding its answers) and end (everything held given, and the editor found holding
// what the instrument holds, on the song it plays).

#include "ConnectFixture.h"

namespace ConnectSupport
{
/** The song the instrument plays is the one the editor is on, and every page shows it. */
inline void expectTheEditorOnTheInstrumentsSong (ConnectFixture& f)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentList(), f.sim.currentList);
    EXPECT_EQ (p.currentSong(), f.sim.currentSong);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), f.sim.currentList);
    EXPECT_EQ (p.songNumberLabel().getText(), songNumberText (f.sim.currentSong));

    const auto played = f.sim.songRecord (f.sim.currentList, f.sim.currentSong);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
        EXPECT_EQ (p.songPartCombos()[k].getSelectedItemIndex(), played[(size_t) (26 + 2 * k)] * 128 + played[(size_t) (27 + 2 * k)])
            << "part " << k;
}

/** The editor on the simulated instrument, with how the cases begin and end: the
    instrument made busy (it holds its answers) at the step a case names, everything it
    holds given in order, and the editor found holding what it holds. */
struct AnswersFixture : ConnectFixture
{
    /** Connected; from here on the instrument holds its answers. */
    void connectThenHold()
    {
        ASSERT_NO_FATAL_FAILURE (connect());
        sim.holdAnswers = true;
    }

    /** Connected and on the Song page. */
    void connectOnTheSongPage()
    {
        ASSERT_NO_FATAL_FAILURE (connect());
        EditorTest::click (probe().songButton());
    }

    /** Connected and on the Song page; from here on the instrument holds its answers. */
    void connectThenHoldOnTheSongPage()
    {
        ASSERT_NO_FATAL_FAILURE (connectOnTheSongPage());
        sim.holdAnswers = true;
    }

    /** CONNECT pressed on a busy instrument, its transfer held; then the Song page. */
    void holdTheTransferOnTheSongPage()
    {
        ASSERT_NO_FATAL_FAILURE (pressConnectAndHoldTheTransfer (*this));
        EditorTest::click (probe().songButton());
    }

    /** The oldest answer held alone, the transfer: the editor connects with the instrument
        still busy. */
    void giveTheTransferAlone()
    {
        ASSERT_TRUE (sim.answerNextHeld());
        ASSERT_TRUE (settle());
        ASSERT_TRUE (probe().connected());
    }

    /** On the Song page of a busy instrument: with CONNECT's transfer held, or connected. */
    void holdOnTheSongPage (bool duringTheTransfer)
    {
        if (duringTheTransfer)
        {
            ASSERT_NO_FATAL_FAILURE (holdTheTransferOnTheSongPage());
        }
        else
        {
            ASSERT_NO_FATAL_FAILURE (connectThenHoldOnTheSongPage());
        }
    }

    /** On the Song page of a busy instrument, as holdOnTheSongPage() leaves it, then this
        first step of a case (null: none), and what it sends gone out. */
    void holdOnTheSongPageThen (bool duringTheTransfer, const std::function<void (ConnectProbe&)>& first)
    {
        ASSERT_NO_FATAL_FAILURE (holdOnTheSongPage (duringTheTransfer));
        if (first != nullptr)
        {
            auto p = probe();
            first (p);
        }
        ASSERT_TRUE (TestUtil::runPosted());
    }

    /** Everything held (the transfer, then the answers behind it) given in order and
        handled: the editor is connected. */
    void giveEverythingHeld()
    {
        sim.answerHeld();
        ASSERT_TRUE (settle());
        ASSERT_TRUE (probe().connected());
    }

    /** The same, every message received before the editor handles any of them: what the
        receiver reads after the transfer's end is there before the end is shown. */
    void giveEverythingHeldAtOnce()
    {
        sim.setManualDelivery (true);
        sim.answerHeld();
        while (sim.deliverNextQueued())
        {
        }
        sim.setManualDelivery (false);
        ASSERT_TRUE (settle());
        ASSERT_TRUE (probe().connected());
    }

    /** The song played, the pages that show it and every record are the instrument's. */
    void expectTheInstrumentsSongAndRecords()
    {
        expectTheEditorOnTheInstrumentsSong (*this);
        expectTheEditorHoldsWhatTheInstrumentHolds (*this);
    }
};

/** Three CONNECTs on a busy instrument: the first attempt's reply asks for the second's
    transfer, the second's reply for the third's; the second's transfer comes and connects
    the editor while the third's, made before anything sent from here on, is still to come.
    `beforeTheThirdIsMade`, if given, runs when the second's transfer has been made. */
inline void connectWithALaterTransferStillToCome (ConnectFixture& f, const std::function<void()>& beforeTheThirdIsMade = nullptr)
{
    auto p = f.probe();
    f.sim.holdAnswers = true;

    ASSERT_NO_FATAL_FAILURE (letTheFirstAttemptsReplyAskForTheSecondsTransfer (f));
    EditorTest::click (p.connectButton());
    if (beforeTheThirdIsMade != nullptr)
        beforeTheThirdIsMade();
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));

    ASSERT_TRUE (f.sim.answerNextHeld()); // the second attempt's transfer
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());
}

/** The part the editor plays: its tab and pad lit, and no other. */
inline void expectPartPlayed (ConnectFixture& f, int part)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentSongPart(), part);
    for (int k = 0; k < NUM_SONG_PARTS; ++k)
    {
        EXPECT_EQ (p.songPartTabButtons()[k].getToggleState(), k == part) << "tab " << k;
        EXPECT_EQ (EditorTest::isLit (p.songPartPads()[k]), k == part) << "pad " << k;
    }
}

/** LOAD, its question answered Yes, with this file. */
inline void loadConfirmed (ConnectFixture& f, const juce::File& file)
{
    f.whileBoxTitled ("Confirm File Load", nullptr, "Yes");
    pressLoad (f, file);
    ASSERT_TRUE (TestUtil::pumpUntil ([&f] { return f.boxes().getNumBoxes() > 0 && ! f.lastBox().open; }));
    ASSERT_TRUE (TestUtil::runPosted());
}

/** Answers the oldest answer held while the ports are closed: nobody gets it. */
inline void loseTheOldestAnswer (ConnectFixture& f)
{
    ASSERT_EQ (f.probe().midiInput(), nullptr);
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (f.sim.waitUntilIdle());
}

/** CONNECT on and off with its identity reply lost; on again, with the transfer asked for
    and lost; and on a third time, the dump request sent and its transfer held. Which of
    the two dump requests the transfer held answers cannot be told when it comes. */
inline void loseAReplyAndATransferThenAskAgain (ConnectFixture& f)
{
    auto p = f.probe();
    f.sim.holdAnswers = true;

    f.pressConnect();
    EditorTest::click (p.connectButton());
    ASSERT_NO_FATAL_FAILURE (loseTheOldestAnswer (f));

    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 1));
    EditorTest::click (p.connectButton());
    ASSERT_NO_FATAL_FAILURE (loseTheOldestAnswer (f));

    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 2));
}
} // namespace ConnectSupport
