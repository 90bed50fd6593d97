/*
 * Makes one change per test through a fader, knob, selector or list row and checks that the other
 * views of the same value follow. A test takes a probe onto the editor, brings the page or panel
 * it needs to the front, makes the change as a user would, then reads the widgets that mirror it.
 * Plain selectors number their ids from 1 while stored values and indexes start at 0, so id 5 is
 * expected as entry 4. Only the last test switches on the instrument's answers and has to wait for
 * them.
 */
#include "SelectionEditsSupport.h"

#include "Const/TextLists.h"

using namespace SelectionEdits;

namespace
{
// What a choice shows at once wherever it appears: the views that the
// handlers redraw through the page refreshes.
using SelectionDisplay = EditorOnInstrument;

TEST_F (SelectionDisplay, AMixerFaderMovesThePanelSliderAndBothValueLabels)
{
    connect(); // the editor starts on the Live page
    auto p = probe();

    move (p.mixerVolumeSliders()[0], 100);

    EXPECT_EQ (p.programParams().bytes()[70], 100);
    EXPECT_EQ (p.partVolumeSliders()[0].getValue(), 100.0);
    EXPECT_EQ (p.mixerValueLabels()[0].getText(), "100");
    EXPECT_EQ (p.partVolumeDisplays()[0].getText(), "100");
    // The messages are compared as a whole list: the panel slider that follows the fader must not
    // send the volume a second time.
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x08, 0, 2, 0, 100) }));
}

TEST_F (SelectionDisplay, TheSoundCollectionSliderOfLayerTwoMovesItsMixerFader)
{
    // The layer is stored before the panel is shown. With the value 1, part slider 3 drives mixer
    // strip 4; strip 3 belongs to layer one and must not take the new volume.
    probe().programParams().panel.soundColLayer = 1;
    showProgramPanel (PROG_PANEL_SOUND_COL);
    auto p = probe();

    move (p.partVolumeSliders()[3], 90);

    EXPECT_EQ (p.mixerVolumeSliders()[4].getValue(), 90.0);
    EXPECT_EQ (p.mixerValueLabels()[4].getText(), "90");
    EXPECT_NE (p.mixerValueLabels()[3].getText(), "90");
}

TEST_F (SelectionDisplay, ATimbreShowsOnTheMixerAndTheTimbrePage)
{
    showProgramPanel (PROG_PANEL_EPIANO);
    auto p = probe();

    pick (p.partTimbreCombos()[0], 5);

    EXPECT_EQ (p.mixerTimbreLabels()[0].getText(), PROG_EP_TIMBRE_LIST_NAME[4]);
    EXPECT_EQ (p.timbreListCombos()[0].getSelectedItemIndex(), 4);
}

TEST_F (SelectionDisplay, ASoundOfLayerTwoShowsInItsSelectorAndOnItsMixerStrip)
{
    probe().programParams().panel.soundColLayer = 1;
    showProgramPanel (PROG_PANEL_SOUND_COL);
    auto p = probe();

    pick (p.partTimbreCombos()[3], 267); // Choir, sound 10

    EXPECT_EQ (p.partTimbreCombos()[3].getSelectedId(), 267);
    EXPECT_EQ (p.mixerTimbreLabels()[4].getText(), PROG_SC_CHOIR_LIST_NAME[10]);
}

TEST_F (SelectionDisplay, AnExternalPortShowsOnItsMixerStrip)
{
    // The value 1 stands for the second zone, so output selector 4 must reach mixer strip 6 and
    // not strip 5, which is zone one's.
    probe().programParams().panel.externalZone = 1;
    showProgramPanel (PROG_PANEL_EXTERNAL);
    auto p = probe();

    pick (p.partOutputCombos()[4], 2);

    EXPECT_EQ (p.mixerOutputLabels()[6].getText(), PROG_PORT_LIST_NAME[1]);
    EXPECT_EQ (p.partOutputCombos()[4].getSelectedItemIndex(), 1);
}

TEST_F (SelectionDisplay, AnExternalClockDisablesTheMasterTempo)
{
    showProgramPanel (PROG_PANEL_COMMON);
    auto p = probe();

    pick (p.commonCombos()[5], 2);

    EXPECT_EQ (p.masterTempoLabel().getText(), "----");
    EXPECT_FALSE (p.masterTempoLabel().isEnabled());
}

TEST_F (SelectionDisplay, AnAmplitudeEnvelopeKnobRedrawsTheCurve)
{
    showProgramPanel (PROG_PANEL_SYNTH);
    auto p = probe();

    // Starting from 0 guarantees that the move to 127 is a real change, whatever value the program
    // held before.
    move (p.synthKnobs()[14], 0); // Attack
    const auto before = p.ampEnvPath().getPath();
    move (p.synthKnobs()[14], 127);

    EXPECT_FALSE (p.ampEnvPath().getPath() == before);
}

TEST_F (SelectionDisplay, AModulationEnvelopeKnobRedrawsItsCurve)
{
    showProgramPanel (PROG_PANEL_SYNTH);
    auto p = probe();

    move (p.synthKnobs()[20], 0); // Decay
    const auto before = p.modEnvPath().getPath();
    move (p.synthKnobs()[20], 127);

    EXPECT_FALSE (p.modEnvPath().getPath() == before);
}

TEST_F (SelectionDisplay, AnEffectTypeFromOthersShowsItsView)
{
    showProgramPanel (PROG_PANEL_EFFECTS);
    auto p = probe();

    pick (p.efxTypeCombo(), 9); // PEQ5

    EXPECT_EQ (p.currentEffectsView(), EFX_VIEW_PEQ5);
}

TEST_F (SelectionDisplay, AChosenSongShowsItsNumberAndName)
{
    auto p = probe();
    showPage (p.songButton());
    auto& song = p.songLists()[2].songs[11];
    // The name is copied without a terminator, so the field is cleared first; otherwise the tail
    // of an older, longer name would show after it.
    std::memset (song.name, 0, sizeof (song.name));
    std::memcpy (song.name, "Ballad", 6);
    p.currentList() = 2;
    fillRows (p.songListBox());

    p.songListBox().selectRow (11);

    EXPECT_EQ (p.songNumberLabel().getText(), "SNG12");
    EXPECT_EQ (p.songNameLabel().getText(), "Ballad");
}

TEST_F (SelectionDisplay, ADroppedSongShowsInTheEditedList)
{
    auto p = probe();
    auto& song = p.songLists()[3].songs[5];
    std::memset (song.name, 0, sizeof (song.name));
    std::memcpy (song.name, "Encore", 6);
    // Id 4 is the list at index 3. The selector is set silently because the drop only has to find
    // its state, not run its handler.
    p.sourceListCombo().setSelectedId (4, juce::dontSendNotification);
    fillRows (p.editListBox());

    p.listBoxItemDropped (p.editListBox(), 0, "5");

    ASSERT_NE (p.editListBox().getItem (0), nullptr);
    EXPECT_EQ (p.editListBox().getItem (0)->secondText, "Encore");
}

TEST_F (SelectionDisplay, TheSustainTypeSelectsTheStoredPolarity)
{
    auto p = probe();
    showPage (p.systemButton());
    // Stored after the page was drawn, so the polarity selector does not know of it yet. Only the
    // refill caused by choosing the type can bring up entry 1.
    p.systemParams().sustainPolarity = 1;

    pick (p.sysCombos()[11], 1);

    EXPECT_EQ (p.sysCombos()[12].getSelectedItemIndex(), 1);
}

TEST_F (SelectionDisplay, AnAnsweredListSelectionShowsTheListWithItsFirstSong)
{
    auto p = probe();
    showPage (p.songButton());
    for (int s = 0; s < SONGS_PER_LIST; ++s)
    {
        auto& song = p.songLists()[4].songs[s];
        std::memset (song.name, 0, sizeof (song.name));
        const auto name = "Five " + juce::String (s);
        std::memcpy (song.name, name.toRawUTF8(), (size_t) name.length());
    }
    // The list and its first song appear only once the instrument has acknowledged the selection,
    // so it has to answer here.
    h.instrument.silent = false;
    connect();

    pick (p.songListCombo(), 5);

    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return EditorTest::nothingAwaited (p.pendingRequests()); }));
    // The end of the request does not mean the page is redrawn; work posted to the message queue
    // has to run before the rows are read.
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 4);
    ASSERT_EQ (p.songListBox().getNumItems(), SONGS_PER_LIST);
    EXPECT_EQ (p.songListBox().getItem (0)->secondText, "Five 0");
    EXPECT_EQ (p.songListBox().getSelectedRow(), 0);
}
} // namespace
