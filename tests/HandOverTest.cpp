/*
 * Puts an editor into a known state, gives it one message at a time and compares its fields and
 * controls with what that message should change. Many messages carry just a number that says which
 * bytes to look at, so the tests write the version, parameter or step values first and send the
 * message after. Inputs that must be ignored follow valid ones, so the state left by the valid one
 * proves that nothing moved. Most tests call the handler directly; the last one sends raw MIDI
 * bytes through opened ports, which also covers the path from reception to display.
 */
#include "EditorTestSupport.h"

#include "Const/ParamMaps.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"

// What the editor shows for each message the receiver hands over, message by message.

struct HandOverTag;

// The tag makes this specialization a type of its own, so its set of accessors cannot clash with a
// probe that another test file defines under another tag. It holds a reference, so the editor has
// to outlive it.
template <>
struct EditorProbe<HandOverTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

    // Runs the handler within the call, so a test can check the result in its next statement
    // without waiting for a message queue. The attempt number matters to messages tied to a
    // connection attempt, such as MSG_VERSION_ERROR; the others here leave it at 0.
    void handle (int code, int value, int attempt = 0) { ed.handleMessage (InternalMessage (code, value, attempt)); }
    /** A request answered, done with as it is where its answer arrives. */
    void answer (Request::Asking asked, std::optional<SongPlayed> played = {})
    {
        ed.complete ({ Request { std::move (asked), 0 }, true, played }, 0);
    }
    /** A live attempt that has sent its identity request and waits, as CONNECT leaves it. */
    int startSearching()
    {
        // Takes the number after the current one, so the attempt differs from the one before it.
        // The caller has to pass the returned number on to handle() for its message to count as
        // part of this attempt.
        ed.connection = ConnectAttempt { ed.connection.number + 1, ConnectionState::searching };
        return ed.connection.number;
    }
    bool isTimerRunning (int id) const { return ed.isTimerRunning (id); }
    void startConnectTimer() { ed.startTimer (TIMER_CONNECT, TIMER_CONNECT_MS); }

// Each accessor returns a reference to the editor's own member, so tests can write state as well
// as read it. With auto& an array member stays an array, which lets a test loop over it or index
// it directly.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (songButton) CORVANE_PROBE (programButton) CORVANE_PROBE (liveButton) CORVANE_PROBE (livePanel)
    CORVANE_PROBE (currentPage) CORVANE_PROBE (currentProgPanel) CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong)
    CORVANE_PROBE (currentSongPart) CORVANE_PROBE (songListCombo) CORVANE_PROBE (songPartTabButtons)
    CORVANE_PROBE (songPartPads) CORVANE_PROBE (pendingRequests) CORVANE_PROBE (versionNumbers)
    CORVANE_PROBE (timbreModelCombos) CORVANE_PROBE (currentLiveMode) CORVANE_PROBE (liveSetPads)
    CORVANE_PROBE (selectedLiveSetPad) CORVANE_PROBE (mixerButton) CORVANE_PROBE (liveSets)
    CORVANE_PROBE (seqCells) CORVANE_PROBE (seqStepPlaying) CORVANE_PROBE (midiInput)
    CORVANE_PROBE (midiOutput) CORVANE_PROBE (messageBox)
    CORVANE_PROBE (systemParams) CORVANE_PROBE (sysCombos) CORVANE_PROBE (sysDisplays) CORVANE_PROBE (pedalDestLabels)
    CORVANE_PROBE (programParams) CORVANE_PROBE (splitPointLabels) CORVANE_PROBE (commonCombos)
    CORVANE_PROBE (reverbOnOffButton) CORVANE_PROBE (progTabLeds) CORVANE_PROBE (reverbDisplays)
    CORVANE_PROBE (reverbTypeCombo) CORVANE_PROBE (progPartTabButtons) CORVANE_PROBE (currentSoundColLayer)
    CORVANE_PROBE (currentKeyRangePart) CORVANE_PROBE (splitSectionLabel) CORVANE_PROBE (zoneLowLabel)
    CORVANE_PROBE (zoneHighLabel) CORVANE_PROBE (ackListIndex) CORVANE_PROBE (currentEffectsSlot)
    CORVANE_PROBE (currentExternalZone) CORVANE_PROBE (efxOnOffButton)
#undef CORVANE_PROBE
    CORVANE_PROBE_OPEN_PORTS_QUIETLY // defines connected() too
};

namespace
{
using HandOverProbe = EditorProbe<HandOverTag>;

// Creates the editor during construction, so that a fixture member initialized after this one can
// already dereference the editor pointer.
struct CreatedHarness : EditorTest::EditorHarness
{
    CreatedHarness() { create(); }
};

// The order of the members matters: the harness must come before the probe, whose initializer
// dereferences harness.editor. Each test gets a new fixture, so no state carries over from one
// test to the next.
struct HandOver : public ::testing::Test
{
    CreatedHarness harness;
    HandOverProbe p { *harness.editor };

    // Recognizes a highlighted pad by its exact fill colour; a change of that colour in the editor
    // has to be repeated here.
    bool highlighted (Pad& pad) { return pad.findColour (Pad::padColourId) == juce::Colour (0xFF388AF9); }
};
} // namespace

TEST_F (HandOver, TheInstrumentsModeLightsAPageTabButLeavesThePageShown)
{
    p.handle (MSG_MODE, 1);
    EXPECT_TRUE (p.songButton().getToggleState());
    EXPECT_FALSE (p.liveButton().getToggleState());
    EXPECT_EQ (p.currentPage(), PAGE_LIVE);
    EXPECT_TRUE (p.livePanel().isVisible());

    p.handle (MSG_MODE, 0);
    EXPECT_TRUE (p.programButton().getToggleState());
    EXPECT_FALSE (p.songButton().getToggleState());

    p.handle (MSG_MODE, 2); // no such mode
    EXPECT_TRUE (p.programButton().getToggleState());
    EXPECT_EQ (p.currentPage(), PAGE_LIVE);

    p.handle (16, 0); // above the last code: nothing
    EXPECT_EQ (p.currentPage(), PAGE_LIVE);
}

TEST_F (HandOver, ASongTheInstrumentReportsIsShownWithPartOneWhateverItsListAndNothingIsAsked)
{
    // Starts from a part other than the first, so that the return to part 0 below is a visible
    // change.
    p.currentSongPart() = 2;
    p.handle (MSG_SONG_DUMP, 0 * 256 + 12);
    EXPECT_EQ (p.currentSong(), 12);
    EXPECT_EQ (p.currentSongPart(), 0);
    EXPECT_TRUE (p.songPartTabButtons()[0].getToggleState());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (highlighted (p.songPartPads()[k]), k == 0) << k;

    // The value packs the list above the song: 4 * 256 + 3 = 1027 gives list 4 and song 3.
    p.handle (MSG_SONG_DUMP, 4 * 256 + 3);
    EXPECT_EQ (p.currentList(), 4);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 4);
    EXPECT_EQ (p.currentSong(), 3);

    p.handle (MSG_SONG_DUMP, 9 * 256 + 3); // no such list
    EXPECT_EQ (p.currentList(), 4);

    p.handle (MSG_SONG_PAD, 3);
    EXPECT_EQ (p.currentSongPart(), 3);
    EXPECT_TRUE (p.songPartTabButtons()[3].getToggleState());
    EXPECT_FALSE (p.songPartTabButtons()[0].getToggleState());
    EXPECT_TRUE (highlighted (p.songPartPads()[3]));
    p.handle (MSG_SONG_PAD, 4); // no such part
    EXPECT_EQ (p.currentSongPart(), 3);
}

TEST_F (HandOver, AListAcknowledgementShowsTheListOnlyWhenItAnswersAListSelection)
{
    // Sets the field without touching the tabs, so the lit tab 1 below shows that the answer
    // redraws the part and, unlike a song dump, does not reset it to 0.
    p.currentSongPart() = 1;
    p.answer (Asked::ListSelect { 6, 0, {} }, SongPlayed { { 6, 0 }, {} });
    EXPECT_EQ (p.currentList(), 6);
    EXPECT_EQ (p.currentSong(), 0);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 6);
    EXPECT_TRUE (p.songPartTabButtons()[1].getToggleState());

    // A list request's answer shows that list's names, and leaves the list played.
    p.answer (Asked::List { 1, {} });
    EXPECT_EQ (p.currentList(), 6);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 6);
}

TEST_F (HandOver, TheEndOfATransferSizesTheAPianoModelMenuByTheThirdVersion)
{
    // The pairs sit on both sides of each step: 199 still gives 13 models and 200 gives 15, which
    // holds up to 299, and 300 gives 17.
    const std::pair<int, int> cases[] { { 199, 13 }, { 200, 15 }, { 299, 15 }, { 300, 17 } };
    for (auto [version, models] : cases)
    {
        p.versionNumbers()[2] = (juce::int16) version;
        p.handle (MSG_SYNC_DONE, 0);
        EXPECT_EQ (p.timbreModelCombos()[3].getNumItems(), models) << version;
    }

    // Without an attempt, the end of a transfer connects nothing.
    EXPECT_FALSE (p.connected());
    EXPECT_FALSE (p.isTimerRunning (TIMER_KEEP_ALIVE));
}

TEST_F (HandOver, TheEndOfATransferRefillsTheLiveSetPadsOnlyInTheSetModes)
{
    // Sixteen programs per letter, both counted from zero: 36 = 16 * 2 + 4 is the third letter, C,
    // and the fifth program, shown as 05.
    p.liveSets()[1].program[5] = 16 * 2 + 4; // C05
    p.ackListIndex() = 3;

    p.currentLiveMode() = LIVE_MODE_PROGRAM;
    // A marker text that no refill would produce, so finding it again proves the pad was not
    // written.
    p.liveSetPads()[5].setLineText (1, "old");
    p.handle (MSG_SYNC_DONE, 0);
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "old");
    // The acknowledged list is taken over in this mode too, although the pads are left alone.
    EXPECT_EQ (p.currentList(), 3);

    p.currentLiveMode() = LIVE_MODE_SET_2;
    // A selected pad and an enabled mixer button are set up so that the refill has something to
    // clear: the selection goes to -1 and the button is disabled with it.
    p.selectedLiveSetPad() = 7;
    p.mixerButton().setEnabled (true);
    p.handle (MSG_SYNC_DONE, 0);
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "C05");
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
    EXPECT_FALSE (p.mixerButton().isEnabled());
    EXPECT_FALSE (highlighted (p.liveSetPads()[7]));
    for (auto& pad : p.liveSetPads())
        EXPECT_TRUE (pad.isVisible());
}

TEST_F (HandOver, TheSequencerPositionColoursTheStepPlayingOnTheSynthPanelOnly)
{
    // The cells lie row after row, 16 to a row, so row 2, step 1 is cell 33.
    const auto colourOf = [&] (int row, int step)
    { return p.seqCells()[row * 16 + step].findColour (juce::Label::backgroundColourId); };
    const juce::Colour playing (0xFFBA6E23), none (0x00000000);

    // One entry per row, holding the step being played. 127 means that the row plays none, which
    // is why row 1 must stay uncoloured in all 16 cells.
    const juce::uint8 steps[4] { 3, 127, 0, 15 };
    std::copy (std::begin (steps), std::end (steps), p.seqStepPlaying());
    p.handle (MSG_SEQ_POSITION, 0); // on the Live page: nothing
    EXPECT_NE (colourOf (0, 3), playing);

    p.currentPage() = PAGE_PROGRAM;
    p.currentProgPanel() = PROG_PANEL_SYNTH;
    p.handle (MSG_SEQ_POSITION, 0);
    EXPECT_EQ (colourOf (0, 3), playing);
    EXPECT_EQ (colourOf (2, 0), playing);
    EXPECT_EQ (colourOf (3, 15), playing);
    for (int s = 0; s < 16; ++s)
        EXPECT_NE (colourOf (1, s), playing) << s;

    // Row 0 stops; row 2 moves on.
    p.seqStepPlaying()[0] = 127;
    // Moving on has to clear the old cell as well as colour the new one, while row 3, unchanged at
    // step 15, keeps its colour.
    p.seqStepPlaying()[2] = 1;
    p.handle (MSG_SEQ_POSITION, 0);
    EXPECT_EQ (colourOf (0, 3), none);
    EXPECT_EQ (colourOf (2, 0), none);
    EXPECT_EQ (colourOf (2, 1), playing);
    EXPECT_EQ (colourOf (3, 15), playing);
}

TEST_F (HandOver, ARefusalWithoutABoxDisconnectsSilentlyAndOutsideAnAttemptDoesNothing)
{
    p.handle (MSG_VERSION_ERROR, 0); // no attempt: nothing at all
    EXPECT_EQ (p.messageBox(), nullptr);

    // Ports and the connect timer are set up by hand, so that the null pointers and the stopped
    // timer below can be put down to the refusal.
    p.midiInput() = harness.instrument.openInput (1, nullptr);
    p.midiOutput() = harness.instrument.openOutput (1);
    const int attempt = p.startSearching();
    p.startConnectTimer();
    p.handle (MSG_VERSION_ERROR, 0, attempt);
    EXPECT_EQ (p.midiInput(), nullptr);
    EXPECT_EQ (p.midiOutput(), nullptr);
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));
    EXPECT_FALSE (p.connected());
    EXPECT_EQ (p.messageBox(), nullptr);
    // Nothing is sent to the instrument on the way out either.
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}

TEST_F (HandOver, SystemParametersRefreshTheirOwnControls)
{
    auto* sys = p.systemParams().bytes();
    // Messages name a parameter by its wire number, but the editor stores it at another byte, so
    // each test value has to go through this table.
    const auto byteOf = [] (int wire) { return SYS_PAR_TO_VAR[wire]; };

    sys[byteOf (2)] = 1;
    p.handle (MSG_SYSTEM_PARAM, 2);
    EXPECT_EQ (p.sysCombos()[0].getSelectedItemIndex(), 1);

    sys[byteOf (1)] = 14;
    p.handle (MSG_SYSTEM_PARAM, 1);
    EXPECT_EQ (p.sysDisplays()[1].getText(), "-50  427.5 Hz");

    sys[byteOf (12)] = 0;
    p.handle (MSG_SYSTEM_PARAM, 12);
    EXPECT_EQ (p.sysDisplays()[6].getText(), "OFF");
    sys[byteOf (12)] = 16;
    p.handle (MSG_SYSTEM_PARAM, 12);
    EXPECT_EQ (p.sysDisplays()[6].getText(), "16");

    // One byte feeds two controls, and both must follow the single message. The value counts from
    // zero, so 2 reads as MIDI 3.
    sys[byteOf (14)] = 2;
    p.handle (MSG_SYSTEM_PARAM, 14);
    EXPECT_EQ (p.sysDisplays()[7].getText(), "MIDI 3");
    EXPECT_EQ (p.pedalDestLabels()[5].getText(), "MIDI 3");

    // The sustain type picks the polarity names.
    const std::pair<int, juce::StringArray> polarity[] { { 0, { "Auto", "Type1", "Type2" } },
                                                         { 1, { "Auto", "Open", "Closed" } },
                                                         { 2, {} } };
    for (auto& [type, names] : polarity)
    {
        sys[byteOf (19)] = (juce::uint8) type;
        p.handle (MSG_SYSTEM_PARAM, 19);
        auto& combo = p.sysCombos()[12];
        // Stops the test on a wrong count, since the loop below would otherwise ask for items that
        // are not there. Type 2 expects an empty menu, so its loop does not run.
        ASSERT_EQ (combo.getNumItems(), names.size()) << type;
        for (int i = 0; i < names.size(); ++i)
        {
            EXPECT_EQ (combo.getItemText (i), names[i]) << type;
            // Item IDs start at 1 because JUCE keeps 0 for no selection.
            EXPECT_EQ (combo.getItemId (i), i + 1) << type;
        }
    }

    p.handle (MSG_SYSTEM_PARAM, 38); // beyond the wire parameters: nothing, no crash
}

TEST_F (HandOver, CommonReverbPanelAndKeyZoneMessagesShowTheirBytes)
{
    auto* prog = p.programParams().bytes();

    // Common parameter n is read from byte 20 + n, here 21. Note 40 = 3 * 12 + 4 is an E, and with
    // note 60 as C4 its octave is 2.
    prog[21] = 40;
    p.handle (MSG_COMMON_PARAM, 1);
    EXPECT_EQ (p.splitPointLabels()[0].getText(), "E2");
    EXPECT_EQ (p.splitPointLabels()[1].getText(), "E2");

    prog[22] = 3;
    p.handle (MSG_COMMON_PARAM, 2);
    EXPECT_EQ (p.commonCombos()[0].getSelectedItemIndex(), 3);
    EXPECT_EQ (p.pedalDestLabels()[0].getText(), "FX1 ON");
    prog[25] = 2;
    p.handle (MSG_COMMON_PARAM, 5);
    EXPECT_EQ (p.pedalDestLabels()[3].getText(), "Modulation");
    // Changes the byte before the message that must be ignored; a handler that looked at the low
    // byte 2 alone would move the menu from 3 to 1.
    prog[22] = 1;
    p.handle (MSG_COMMON_PARAM, 256 + 2); // message byte 4 not 0: nothing
    EXPECT_EQ (p.commonCombos()[0].getSelectedItemIndex(), 3);

    // Reverb parameter n is read from byte 344 + n. The on/off byte drives both the button and the
    // panel's tab light.
    prog[344] = 1;
    p.handle (MSG_REVERB_PARAM, 0);
    EXPECT_TRUE (p.reverbOnOffButton().getToggleState());
    EXPECT_TRUE (p.progTabLeds()[10].getToggleState());
    prog[347] = 127;
    p.handle (MSG_REVERB_PARAM, 3);
    EXPECT_EQ (p.reverbDisplays()[0].getText(), "10.0");
    // Type and time share one menu, so both bytes are in place before the message, and the message
    // for either has to combine the two.
    prog[345] = 1;
    prog[346] = 2;
    p.handle (MSG_REVERB_PARAM, 2);
    EXPECT_EQ (p.reverbTypeCombo().getSelectedId(), 11); // type 1, time 2: the eleventh item

    // The Sound Collection layer the instrument shows: the tab follows while that panel is current.
    p.currentProgPanel() = PROG_PANEL_SOUND_COL;
    prog[357] = 1;
    p.handle (MSG_PANEL_SELECT, 1);
    EXPECT_EQ (p.currentSoundColLayer(), 1);
    EXPECT_TRUE (p.progPartTabButtons()[1].getToggleState());
    prog[357] = 0;
    p.handle (MSG_PANEL_SELECT, 1);
    EXPECT_EQ (p.currentSoundColLayer(), 0);
    EXPECT_TRUE (p.progPartTabButtons()[0].getToggleState());
    prog[357] = 5; // any value but 0 is the second layer
    p.handle (MSG_PANEL_SELECT, 1);
    EXPECT_EQ (p.currentSoundColLayer(), 1);
    EXPECT_TRUE (p.progPartTabButtons()[1].getToggleState());
    // The choice of layer is made from the byte without rewriting it as 1.
    EXPECT_EQ (prog[357], 5);

    p.currentKeyRangePart() = 3;
    // Zone 3 has its section at byte 54 + 3 and its limits as a pair at 36 + 2 * 3 and 37 + 2 * 3.
    // Note 30 = 2 * 12 + 6 is F#1, and note 70 = 5 * 12 + 10 is A#4.
    prog[54 + 3] = 1;
    prog[36 + 6] = 30;
    prog[37 + 6] = 70;
    p.handle (MSG_KEY_ZONE, 3);
    EXPECT_EQ (p.splitSectionLabel().getText(), "Lower");
    EXPECT_EQ (p.zoneLowLabel().getText(), "F#1");
    EXPECT_EQ (p.zoneHighLabel().getText(), "A#4");
    // Changes the section of the zone shown but announces zone 2, so a refresh that ignored the
    // zone number would replace "Lower".
    prog[54 + 3] = 0;
    p.handle (MSG_KEY_ZONE, 2); // another zone: the labels stay
    EXPECT_EQ (p.splitSectionLabel().getText(), "Lower");
}

// Covers three panels that share one rule: 0 shows the first side and any other value the second.
// The value goes up to 127, the largest a MIDI data byte can hold.
TEST_F (HandOver, APanelSelectFromTheInstrumentShowsTheSecondSlotLayerOrZoneForAnyValueButZero)
{
    struct Case
    {
        const char* name;
        int panel, selector, value, shown;
    };

    const Case cases[] {
        { "effects slot 1", PROG_PANEL_EFFECTS, 0, 0, 0 },
        { "effects slot 2", PROG_PANEL_EFFECTS, 0, 1, 1 },
        { "effects value 5", PROG_PANEL_EFFECTS, 0, 5, 1 },
        { "effects value 127", PROG_PANEL_EFFECTS, 0, 127, 1 },
        { "sound collection value 5", PROG_PANEL_SOUND_COL, 1, 5, 1 },
        { "sound collection layer 1", PROG_PANEL_SOUND_COL, 1, 0, 0 },
        { "external value 5", PROG_PANEL_EXTERNAL, 2, 5, 1 },
        { "external zone 1", PROG_PANEL_EXTERNAL, 2, 0, 0 },
    };

    auto* prog = p.programParams().bytes();
    // Only the second effect slot is on, so the switch tells which slot is shown.
    p.programParams().efx[0].onOff = 0;
    p.programParams().efx[1].onOff = 1;
    p.openPortsQuietly (harness.instrument, 1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        p.currentProgPanel() = c.panel;
        // Start from the other side, so that each case moves the tab.
        const int other = 1 - c.shown;
        p.progPartTabButtons()[other].setToggleState (true, juce::dontSendNotification);
        // The order must match the selector in the message: 0 for the effects slot, 1 for the
        // sound layer, 2 for the external zone.
        int* const current[3] { &p.currentEffectsSlot(), &p.currentSoundColLayer(), &p.currentExternalZone() };
        *current[c.selector] = other;
        // Puts the switch in the state of the other slot, without notifying listeners, so that
        // only the received message can correct it.
        p.efxOnOffButton().setToggleState (other == 1, juce::dontSendNotification);

        // A whole SysEx message, from 0xF0 to 0xF7, with the selector and the value as the two
        // bytes that vary between cases.
        harness.instrument.deliverRaw ({ 0xF0, 0x31, 0x1C, 0x0F, 0x00, (juce::uint8) c.selector, 0x00,
                                         (juce::uint8) c.value, 0xF7 });
        // The bytes arrive through the port rather than by a direct call, so the checks have to
        // wait until they have been handled.
        ASSERT_TRUE (TestUtil::settle (harness.instrument));

        EXPECT_EQ (prog[PROG_PANEL_BYTE + c.selector], c.value); // kept as received
        EXPECT_EQ (*current[c.selector], c.shown);
        EXPECT_TRUE (p.progPartTabButtons()[c.shown].getToggleState());
        EXPECT_FALSE (p.progPartTabButtons()[other].getToggleState());
        // The on/off switch belongs to the effects panel, so the other selectors say nothing about
        // it.
        if (c.selector == 0)
        {
            EXPECT_EQ (p.efxOnOffButton().getToggleState(), c.shown == 1);
        }
    }

    // Checked once after all cases: following the instrument's choice must not send anything back
    // to it.
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}
