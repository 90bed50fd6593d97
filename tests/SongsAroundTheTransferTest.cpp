#include "ConnectFixture.h"

// The song the instrument plays once CONNECT's transfer has come: what the user chose
// while the transfer was on its way, answered right behind it or later, and what is
// left of a choice asked of a link that has gone.

using namespace ConnectSupport;

namespace
{
void expectTheSongTheInstrumentPlays (ConnectFixture& f)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentList(), f.sim.currentList);
    EXPECT_EQ (p.currentSong(), f.sim.currentSong);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), f.sim.currentList);
}
} // namespace

TEST (ASongListChosenDuringTheTransfer, IsShownWhenItsAcknowledgementComesRightBehindTheTransfer)
{
    ConnectFixture f;
    auto p = f.probe();
    pressConnectAndHoldTheTransfer (f);

    EditorTest::click (p.songButton());
    p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());

    f.sim.answerHeld(); // the transfer, then the list select's acknowledgement
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());

    EXPECT_EQ (f.sim.currentList, 5);
    EXPECT_EQ (f.sim.currentSong, 0);
    expectTheSongTheInstrumentPlays (f);
    EXPECT_EQ (p.songListCombo().getText(), juce::String ("LIST 6"));
    EXPECT_EQ (p.songNumberLabel().getText(), juce::String ("SNG01"));
}

TEST (ASongChosenDuringTheTransfer, IsTheOneShownOnceTheTransferHasCome)
{
    ConnectFixture f;
    auto p = f.probe();
    pressConnectAndHoldTheTransfer (f);

    EditorTest::click (p.songButton());
    const int listBefore = p.currentList();
    p.songListBox().selectRow (4);
    ASSERT_TRUE (TestUtil::runPosted());

    f.sim.answerHeld();
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());

    EXPECT_EQ (f.sim.currentList, listBefore);
    EXPECT_EQ (f.sim.currentSong, 4);
    expectTheSongTheInstrumentPlays (f);
    EXPECT_EQ (p.songNumberLabel().getText(), juce::String ("SNG05"));
}

TEST (ASongChosenAfterTheLinkWent, ShowsItsOwnListNotOneAskedForBefore)
{
    ConnectFixture f;
    f.connect();
    auto p = f.probe();
    EditorTest::click (p.songButton());
    f.sim.holdAnswers = true;
    p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync); // LIST 6, never answered
    ASSERT_TRUE (TestUtil::runPosted());

    EditorTest::click (p.connectButton()); // CONNECT off: the link goes
    ASSERT_TRUE (TestUtil::runPosted());
    ASSERT_EQ (p.midiOutput(), nullptr);

    p.songListBox().selectRow (4); // SNG05 of the list the box shows
    ASSERT_TRUE (TestUtil::runPosted());

    EXPECT_EQ (p.currentList(), 2);
    EXPECT_EQ (p.currentSong(), 4);
    EXPECT_EQ (p.songListCombo().getText(), juce::String ("LIST 3"));
    EXPECT_TRUE (p.pendingRequests().isEmpty());
}

TEST (ASongNameTyped, GivesWayOnThePageToTheInstrumentsNameWhenItsListIsAnswered)
{
    ConnectFixture f;
    f.connect();
    auto p = f.probe();
    EditorTest::click (p.songButton());
    p.songNameLabel().setText ("Ballad", juce::sendNotificationSync);
    ASSERT_EQ (getSongName (p.songLists()[2].songs[17]), "Ballad");

    // The list shown asked for as EDIT LIST's source: the instrument never had the name.
    EditorTest::click (p.editListButton());
    p.sourceListCombo().setSelectedItemIndex (0, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle());
    p.sourceListCombo().setSelectedItemIndex (2, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle());

    const juce::String instruments ("L2 Song 17");
    EXPECT_EQ (getSongName (p.songLists()[2].songs[17]), instruments);
    EXPECT_EQ (p.songNameLabel().getText(), instruments);
    ASSERT_NE (p.songListBox().getItem (17), nullptr);
    EXPECT_EQ (p.songListBox().getItem (17)->secondText, instruments);
}
