#include "AnswersFixture.h"

// What an answer leaves shown once it has come: the part a song stored starts on, the
// places STORE SONG offers, the part a whole transfer ends on, and the song a part's
// program goes into once everything asked has been answered.

using namespace ConnectSupport;

namespace
{
/** The part tab pressed as the mouse does. */
void pressPartTab (ConnectFixture& f, int part)
{
    EditorTest::click (f.probe().songPartTabButtons()[part]);
    ASSERT_TRUE (f.settle (3000));
}
} // namespace

//==============================================================================
// STORE SONG's CONFIRM selects the song stored, from its first part.

enum class StoredSongsSelect { answered, connectOffBeforeItsAnswer };

struct ASongStoredWhileAnotherPartIsPlayed : ::testing::TestWithParam<StoredSongsSelect>
{
};

TEST_P (ASongStoredWhileAnotherPartIsPlayed, IsPlayedFromItsFirstPartWithItsSelectAnsweredOrNot)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectOnTheSongPage());
    auto p = f.probe();
    ASSERT_NO_FATAL_FAILURE (pressPartTab (f, 2));
    ASSERT_NO_FATAL_FAILURE (expectPartPlayed (f, 2));

    f.sim.holdAnswers = true;
    EditorTest::click (p.storeSongButton());
    p.storeSongLocationCombo().setSelectedItemIndex (5, juce::sendNotificationSync); // SNG06
    EditorTest::click (p.storeSongConfirmButton());
    ASSERT_TRUE (TestUtil::runPosted());

    if (GetParam() == StoredSongsSelect::answered)
    {
        ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());
        f.expectTheInstrumentsSongAndRecords();
    }
    else
    {
        EditorTest::click (p.connectButton());
        ASSERT_TRUE (TestUtil::runPosted());
        ASSERT_EQ (p.midiOutput(), nullptr);
    }

    EXPECT_EQ (p.currentList(), 2);
    EXPECT_EQ (p.currentSong(), 5);
    expectPartPlayed (f, 0);
}

INSTANTIATE_TEST_SUITE_P (Songs, ASongStoredWhileAnotherPartIsPlayed,
                          ::testing::Values (StoredSongsSelect::answered, StoredSongsSelect::connectOffBeforeItsAnswer),
                          [] (const ::testing::TestParamInfo<StoredSongsSelect>& info)
                          {
                              return std::string (info.param == StoredSongsSelect::answered ? "Answered"
                                                                                            : "CONNECTOffBeforeItsAnswer");
                          });

//==============================================================================
TEST (STORESONGsPlaces, AreTheInstrumentsNamesOnceTheListChosenInItIsAnswered)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectOnTheSongPage());
    auto p = f.probe();

    // A name typed on the page, never stored: the instrument's song keeps its own.
    p.songNameLabel().setText ("Typed Only", juce::sendNotificationSync);
    ASSERT_EQ (getSongName (p.songLists()[2].songs[17]), "Typed Only");

    f.sim.holdAnswers = true;
    EditorTest::click (p.storeSongButton());
    // Another list, then the song's own again: each is asked for, and the places are the
    // editor's copy until the answer comes.
    p.storeSongListCombo().setSelectedItemIndex (0, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
    p.storeSongListCombo().setSelectedItemIndex (2, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
    ASSERT_EQ (countSent (f.sim, { 0xF0, 0x31, 0x1C, 0x22, 0x00, 0x00, 0x00, 0x02, 0xF7 }), 1);
    p.storeSongLocationCombo().setSelectedItemIndex (9, juce::sendNotificationSync); // chosen as the answer comes
    ASSERT_EQ (p.storeSongLocationCombo().getItemText (17), "SNG18  Typed Only");

    ASSERT_NO_FATAL_FAILURE (f.giveEverythingHeld());

    ASSERT_TRUE (p.storeSongLocationCombo().getParentComponent()->isVisible()); // the dialog, still open
    ASSERT_EQ (p.storeSongLocationCombo().getNumItems(), SONGS_PER_LIST);
    EXPECT_EQ (p.storeSongLocationCombo().getItemText (17), "SNG18  L2 Song 17");
    for (int song = 0; song < SONGS_PER_LIST; ++song)
        EXPECT_EQ (p.storeSongLocationCombo().getItemText (song),
                   songNumberText (song) + "  " + SimulatedInstrument::songNameFor (2, song))
            << "place " << song;
    EXPECT_EQ (p.storeSongLocationCombo().getSelectedItemIndex(), 9);

    EditorTest::click (p.storeSongCancelButton());
}

//==============================================================================
TEST (AWholeTransferTheInstrumentSendsUnasked, EndsOnTheFirstPartOfItsSongNotOneThePanelReportedBefore)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectOnTheSongPage());
    auto p = f.probe();

    f.sim.setSongPartOnPanel (2, 50);
    ASSERT_TRUE (f.settle (3000));
    ASSERT_NO_FATAL_FAILURE (expectPartPlayed (f, 2));

    f.sim.currentList = 4;
    f.sim.currentSong = 9;
    for (const auto& m : f.sim.makeTransfer())
        f.sim.deliver (m);
    ASSERT_TRUE (f.settle());

    ASSERT_TRUE (p.connected());
    f.expectTheInstrumentsSongAndRecords();
    EXPECT_EQ (p.songNumberLabel().getText(), "SNG10");
    expectPartPlayed (f, 0);
}

//==============================================================================
TEST (ASongPartsProgramChosenOnceAListSelectWasAnsweredAndThePanelChoseASong, GoesIntoThePanelsSong)
{
    AnswersFixture f;
    ASSERT_NO_FATAL_FAILURE (f.connectOnTheSongPage());
    auto p = f.probe();

    // LIST 2 chosen and answered: nothing sent is on its way any more.
    p.songListCombo().setSelectedItemIndex (1, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (p.currentList(), 1);
    ASSERT_EQ (p.currentSong(), 0);

    f.sim.chooseSongOnPanel (4, 9);
    ASSERT_TRUE (f.settle (3000));
    ASSERT_EQ (p.currentList(), 4);
    ASSERT_EQ (p.currentSong(), 9);

    f.sim.clearReceived();
    p.songPartCombos()[1].setSelectedItemIndex (77, juce::sendNotificationSync);
    ASSERT_TRUE (f.settle (3000));

    EXPECT_EQ (sentBy (f.sim), (std::vector<std::vector<int>> { { 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x01, 0x00, 77, 0xF7 } }));
    EXPECT_EQ (p.songLists()[4].songs[9].getProgram (1), 77);
    EXPECT_EQ (f.sim.songRecord (4, 9)[28], 0);
    EXPECT_EQ (f.sim.songRecord (4, 9)[29], 77);
    f.expectTheInstrumentsSongAndRecords();
}
