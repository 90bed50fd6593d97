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

/** A choice made on the Song page while CONNECT's transfer is on its way. */
struct ChoiceDuringTheTransfer
{
    const char* name;
    std::function<void (ConnectProbe&)> choose;
    int list;              // the list the instrument plays then (-1: the one the page showed)
    int song;              // the song it plays
    const char* songLabel; // the song's number as the page shows it
};

void PrintTo (const ChoiceDuringTheTransfer& c, std::ostream* os) { *os << c.name; }
} // namespace

class AChoiceOnTheSongPageDuringTheTransfer : public ::testing::TestWithParam<ChoiceDuringTheTransfer>
{
};

TEST_P (AChoiceOnTheSongPageDuringTheTransfer, IsTheSongShownOnceTheTransferHasCome)
{
    const auto& c = GetParam();
    ConnectFixture f;
    auto p = f.probe();
    pressConnectAndHoldTheTransfer (f);

    EditorTest::click (p.songButton());
    const int listShown = p.currentList();
    c.choose (p);
    ASSERT_TRUE (TestUtil::runPosted());

    f.sim.answerHeld(); // the transfer, then the choice's answer if it has one
    ASSERT_TRUE (f.settle());
    ASSERT_TRUE (p.connected());

    const int list = c.list >= 0 ? c.list : listShown;
    EXPECT_EQ (f.sim.currentList, list);
    EXPECT_EQ (f.sim.currentSong, c.song);
    expectTheSongTheInstrumentPlays (f);
    EXPECT_EQ (p.songListCombo().getText(), "LIST " + juce::String (list + 1));
    EXPECT_EQ (p.songNumberLabel().getText(), juce::String (c.songLabel));
}

INSTANTIATE_TEST_SUITE_P (
    Songs, AChoiceOnTheSongPageDuringTheTransfer,
    ::testing::Values (
        ChoiceDuringTheTransfer { "AListShownWhenItsAcknowledgementComesRightBehindTheTransfer",
                                  [] (ConnectProbe& p)
                                  { p.songListCombo().setSelectedItemIndex (5, juce::sendNotificationSync); },
                                  5, 0, "SNG01" },
        ChoiceDuringTheTransfer { "ASongOfTheListShown",
                                  [] (ConnectProbe& p) { p.songListBox().selectRow (4); },
                                  -1, 4, "SNG05" }),
    [] (const ::testing::TestParamInfo<ChoiceDuringTheTransfer>& info) { return std::string (info.param.name); });

TEST (ASongChosenAfterTheLinkWent, IsOneOfTheListChosenBeforeWhichStandsAsOneMadeWithNoInstrument)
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
    EXPECT_EQ (p.currentList(), 5);
    EXPECT_FALSE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests())); // nothing awaited on ports open now

    p.songListBox().selectRow (4); // SNG05 of the list the box shows
    ASSERT_TRUE (TestUtil::runPosted());

    EXPECT_EQ (p.currentList(), 5);
    EXPECT_EQ (p.currentSong(), 4);
    EXPECT_EQ (p.songListCombo().getText(), juce::String ("LIST 6"));
    EXPECT_EQ (p.songNameLabel().getText(), getSongName (p.songLists()[5].songs[4]));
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
