#include "ConnectFixture.h"

#include "WidgetTest.h"

#include "Const/ParamMaps.h"

// A busy instrument answers in the order it is asked, with what it held when it was
// asked, and applies what the editor sends after a request once it has made that
// answer. Whatever the editor sent in the meantime, its copy ends as the instrument's.
//
// The simulated instrument plays LIST 3 / SNG18 and program C06 after the transfer.

using namespace ConnectSupport;

namespace
{
using Probe = ConnectProbe;

constexpr int shownList = 2, shownSong = 17, askedProgram = 13; // A14

void releaseAnswers (ConnectFixture& f)
{
    f.sim.answerHeld();
    ASSERT_TRUE (f.settle());
}

/** The Program page on this panel, A14 chosen while the instrument holds its answers. */
void askForA14OnPanel (ConnectFixture& f, int panel, std::function<void (Probe&)> onPanel = nullptr)
{
    auto p = f.probe();
    EditorTest::click (p.programButton());
    EditorTest::click (p.progTabButtons()[panel]);
    if (onPanel != nullptr)
        onPanel (p);
    f.sim.holdAnswers = true;
    p.programListCombo().setSelectedItemIndex (askedProgram, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
}

void expectSongPage (ConnectFixture& f, int list, int song, const juce::String& name)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentList(), list);
    EXPECT_EQ (p.currentSong(), song);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), list);
    EXPECT_EQ (p.songNameLabel().getText(), name);
    const auto* item = p.songListBox().getItem (song);
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->secondText, name);
    EXPECT_EQ (f.sim.currentList, list);
    EXPECT_EQ (f.sim.currentSong, song);
}

//==============================================================================
// Program edits sent after a program request.

void chooseTheEPianoBar (Probe& p)
{
    auto& bar = p.keyRangeBars()[0];
    bar.mouseDown (WidgetTest::mouseEvent (bar, { 40.0f, 10.0f }));
    ASSERT_EQ (p.currentKeyRangePart(), 0);
}

void aVolumeSentAwayAndBack (ConnectFixture& f)
{
    auto p = f.probe();
    askForA14OnPanel (f, PROG_PANEL_EPIANO);
    auto& volume = p.partVolumeSliders()[0];
    ASSERT_EQ (p.programParams().ep.volume, 39);

    volume.setValue (60, juce::sendNotificationSync);
    volume.setValue (39, juce::sendNotificationSync);
    releaseAnswers (f);

    EXPECT_EQ (p.currentProgram(), askedProgram);
    EXPECT_EQ (p.programListCombo().getText(), "A14  Sim 13");
    EXPECT_EQ (p.programParams().ep.volume, 39);
    EXPECT_EQ (volume.getValue(), 39.0);
    EXPECT_EQ (f.sim.program[PROG_EP_BYTE + 2], 39);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

void twoEditsAfterOneRequest (ConnectFixture& f)
{
    auto p = f.probe();
    askForA14OnPanel (f, PROG_PANEL_EPIANO);
    p.partVolumeSliders()[0].setValue (60, juce::sendNotificationSync);
    EditorTest::click (p.progTabButtons()[PROG_PANEL_KEY_RANGE]);
    chooseTheEPianoBar (p);
    EditorTest::click (p.zoneLowPlusButton());
    releaseAnswers (f);

    // Both went over A14, in the order sent.
    EXPECT_EQ (p.currentProgram(), askedProgram);
    EXPECT_EQ (p.programParams().ep.volume, 60);
    EXPECT_EQ (f.sim.program[PROG_EP_BYTE + 2], 60);
    // The low key stepped up from the C#3 shown: D3 went out.
    EXPECT_EQ (p.programParams().bytes()[keyZoneByte (0, 1)], 50);
    EXPECT_EQ (f.sim.program[(size_t) keyZoneByte (0, 1)], 50);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

void everyKindOfOneKeyZoneAfterOneRequest (ConnectFixture& f)
{
    // The low key, the high key and the section of the E.Piano zone: three bytes of one
    // zone, each its own edit over A14.
    auto p = f.probe();
    askForA14OnPanel (f, PROG_PANEL_KEY_RANGE, chooseTheEPianoBar);
    const int low = keyZoneByte (0, 1), high = keyZoneByte (0, 2), section = keyZoneByte (0, 0);
    const int sectionTyped = p.programParams().bytes()[section] == 1 ? 0 : 1;

    p.zoneLowLabel().setText ("C1", juce::sendNotificationSync);
    p.zoneHighLabel().setText ("C7", juce::sendNotificationSync);
    p.splitSectionLabel().setText (sectionTyped == 1 ? "Lower" : "Upper", juce::sendNotificationSync);
    releaseAnswers (f);

    EXPECT_EQ (p.currentProgram(), askedProgram);
    EXPECT_EQ (f.sim.program[(size_t) low], 24);
    EXPECT_EQ (f.sim.program[(size_t) high], 96);
    EXPECT_EQ (f.sim.program[(size_t) section], sectionTyped);
    EXPECT_EQ (p.zoneLowLabel().getText(), "C1");
    EXPECT_EQ (p.zoneHighLabel().getText(), "C7");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

void anEditAfterTwoProgramRequests (ConnectFixture& f)
{
    auto p = f.probe();
    askForA14OnPanel (f, PROG_PANEL_EPIANO);
    p.programListCombo().setSelectedItemIndex (askedProgram + 1, juce::sendNotificationSync); // A15
    ASSERT_TRUE (TestUtil::runPosted());
    p.partVolumeSliders()[0].setValue (60, juce::sendNotificationSync);
    releaseAnswers (f);

    // It went over A15, the program the instrument had loaded when it came.
    EXPECT_EQ (p.currentProgram(), askedProgram + 1);
    EXPECT_EQ (p.programParams().ep.volume, 60);
    EXPECT_EQ (f.sim.program[PROG_EP_BYTE + 2], 60);
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

/** C06's E.Piano low key (C#3) sent away and back after A14 was asked for. */
void aLowKeySentAwayAndBack (ConnectFixture& f, std::function<void (Probe&)> awayAndBack)
{
    auto p = f.probe();
    askForA14OnPanel (f, PROG_PANEL_KEY_RANGE, chooseTheEPianoBar);
    const int byte = keyZoneByte (0, 1);
    ASSERT_EQ (p.programParams().bytes()[byte], 49);
    ASSERT_EQ (p.zoneLowLabel().getText(), "C#3");

    awayAndBack (p);
    ASSERT_EQ (p.programParams().bytes()[byte], 49);
    releaseAnswers (f);

    EXPECT_EQ (p.programParams().bytes()[byte], 49);
    EXPECT_EQ (f.sim.program[(size_t) byte], 49);
    EXPECT_EQ (p.zoneLowLabel().getText(), "C#3");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

void aZoneSteppedUpThenDown (ConnectFixture& f)
{
    aLowKeySentAwayAndBack (f,
                            [] (Probe& p)
                            {
                                EditorTest::click (p.zoneLowPlusButton());
                                ASSERT_EQ (p.zoneLowLabel().getText(), "D3");
                                EditorTest::click (p.zoneLowMinusButton());
                            });
}

void aValueTypedThenTypedBack (ConnectFixture& f)
{
    aLowKeySentAwayAndBack (f,
                            [] (Probe& p)
                            {
                                p.zoneLowLabel().setText ("C1", juce::sendNotificationSync);
                                ASSERT_EQ (p.programParams().bytes()[keyZoneByte (0, 1)], 24);
                                p.zoneLowLabel().setText ("C#3", juce::sendNotificationSync);
                            });
}

void aPresetLoadedOnTheSynthPanel (ConnectFixture& f)
{
    auto p = f.probe();
    auto preset = DEFAULT_PROGRAM;
    for (int i = 0; i < 64; ++i)
        preset.bytes()[368 + i] = (juce::uint8) (100 - i);
    const auto file = f.folder.getChildFile ("bass.CVSP");
    const auto image = ProgramFiles::presetImage (preset);
    ASSERT_TRUE (file.replaceWithData (image.data(), image.size()));

    askForA14OnPanel (f, PROG_PANEL_SYNTH);
    f.dialogs.answers.push_back (file);
    EditorTest::click (p.synthPresetLoadButton());
    releaseAnswers (f);

    // The whole edit buffer went out after the request: the instrument holds all of it.
    EXPECT_EQ (std::memcmp (p.programParams().bytes() + 368, preset.bytes() + 368, 64), 0);
    EXPECT_EQ (getProgramName (p.programParams()), "Sim 37");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

//==============================================================================
// Songs stored after a list request.

/** STORE SONG open on the Song page, its list selector on LIST 6 while the instrument
    holds its answers. */
void askForList6InStoreSong (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    EditorTest::click (p.storeSongButton());
    f.sim.holdAnswers = true;
    p.storeSongListCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
}

void aSongStoredInTheListItsSelectorAskedFor (ConnectFixture& f)
{
    auto p = f.probe();
    askForList6InStoreSong (f);
    p.storeSongLocationCombo().setSelectedItemIndex (7, juce::sendNotificationSync);
    EditorTest::click (p.storeSongConfirmButton());
    releaseAnswers (f);

    expectSongPage (f, 5, 7, "L2 Song 17");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

void aListStoredOverTheListTheSourceSelectorAskedFor (ConnectFixture& f)
{
    auto p = f.probe();
    EditorTest::click (p.songButton());
    EditorTest::click (p.editListButton());
    f.sim.holdAnswers = true;
    p.sourceListCombo().setSelectedItemIndex (4, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
    EditorTest::click (p.listCopyButton()); // LIST 5 becomes the edited list
    p.sourceListCombo().setSelectedItemIndex (shownList, juce::sendNotificationSync);
    ASSERT_TRUE (TestUtil::runPosted());
    EditorTest::click (p.listStoreButton());
    EditorTest::click (p.storeListConfirmButton());
    releaseAnswers (f);

    expectSongPage (f, shownList, 0, "L4 Song 0");
    EXPECT_EQ (p.songListBox().getItem (39)->secondText, "L4 Song 39");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

void aSongChosenOnTheInstrumentBeforeTheListsAnswer (ConnectFixture& f)
{
    auto p = f.probe();
    askForList6InStoreSong (f);

    f.sim.chooseSongOnPanel (5, 2); // LIST 6 / SNG03, before the answer to LIST 6
    ASSERT_TRUE (f.settle (3000));
    releaseAnswers (f);
    EditorTest::click (p.storeSongCancelButton());
    ASSERT_TRUE (f.settle (3000));

    expectSongPage (f, 5, 2, "L5 Song 2");
    expectTheEditorHoldsWhatTheInstrumentHolds (f);
}

struct SentAfterARequest : ::testing::TestWithParam<FixtureCase>
{
};

TEST_P (SentAfterARequest, LeavesTheEditorsCopyAsTheInstrumentHoldsIt)
{
    ConnectFixture f;
    f.connect();
    ASSERT_EQ (f.probe().currentList(), shownList);
    ASSERT_EQ (f.probe().currentSong(), shownSong);
    GetParam().run (f);
}

INSTANTIATE_TEST_SUITE_P (
    InTurn, SentAfterARequest,
    ::testing::Values (FixtureCase { "AVolumeSentAwayAndBack", aVolumeSentAwayAndBack },
                       FixtureCase { "AZoneSteppedUpThenDown", aZoneSteppedUpThenDown },
                       FixtureCase { "AValueTypedThenTypedBack", aValueTypedThenTypedBack },
                       FixtureCase { "APresetLoadedOnTheSynthPanel", aPresetLoadedOnTheSynthPanel },
                       FixtureCase { "TwoEditsAfterOneRequest", twoEditsAfterOneRequest },
                       FixtureCase { "EveryKindOfOneKeyZoneAfterOneRequest", everyKindOfOneKeyZoneAfterOneRequest },
                       FixtureCase { "AnEditAfterTwoProgramRequests", anEditAfterTwoProgramRequests },
                       FixtureCase { "ASongStoredInTheListItsSelectorAskedFor", aSongStoredInTheListItsSelectorAskedFor },
                       FixtureCase { "AListStoredOverTheListTheSourceSelectorAskedFor",
                                     aListStoredOverTheListTheSourceSelectorAskedFor },
                       FixtureCase { "ASongChosenOnTheInstrumentBeforeTheListsAnswer",
                                     aSongChosenOnTheInstrumentBeforeTheListsAnswer }),
    fixtureCaseName);
} // namespace
