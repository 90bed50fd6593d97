// The Live page's pads, MIXER and mixer switches, the live-set program menu,
// the Song page's part tabs and STORE SONG, the List panel and STORE LIST,
// on the simulated instrument through the seam.
#include "EditorTestSupport.h"

#include "Const/ListEdits.h"

// Never defined: the tag only picks the EditorProbe specialisation below.
struct LiveSongCommandsTag;

// Gives the tests direct access to the editor's members. The accessors return references, so a
// test can set a member as well as read it. A probe holds only a reference to the editor and must
// not be used once that editor has been destroyed.
template <>
struct EditorProbe<LiveSongCommandsTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    MainComponent& ed;

// Each use defines a function that has the member's own name and returns it by reference. The name
// must therefore be spelled exactly as in MainComponent.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (songButton) CORVANE_PROBE (liveModeTabs) CORVANE_PROBE (mixerButton)
    CORVANE_PROBE (mixerPanel) CORVANE_PROBE (mixerBackground) CORVANE_PROBE (mixerOffsetX)
    CORVANE_PROBE (songPartPads) CORVANE_PROBE (programPads) CORVANE_PROBE (bankPads)
    CORVANE_PROBE (liveSetPads) CORVANE_PROBE (mixerOnOffButtons) CORVANE_PROBE (progTabLeds)
    CORVANE_PROBE (partOnOffButtons) CORVANE_PROBE (programListCombo) CORVANE_PROBE (songPartTabButtons)
    CORVANE_PROBE (songPartCombos) CORVANE_PROBE (songListCombo) CORVANE_PROBE (songListBox)
    CORVANE_PROBE (storeSongButton) CORVANE_PROBE (storeSongDialog) CORVANE_PROBE (storeSongNameLabel)
    CORVANE_PROBE (storeSongListCombo) CORVANE_PROBE (storeSongLocationCombo)
    CORVANE_PROBE (storeSongConfirmButton) CORVANE_PROBE (storeSongCancelButton)
    CORVANE_PROBE (editListButton) CORVANE_PROBE (listPanel) CORVANE_PROBE (listClearButton)
    CORVANE_PROBE (listCopyButton) CORVANE_PROBE (listRemoveButton) CORVANE_PROBE (listInsertButton)
    CORVANE_PROBE (listMoveUpButton) CORVANE_PROBE (listMoveDownButton) CORVANE_PROBE (listStoreButton)
    CORVANE_PROBE (listCancelButton) CORVANE_PROBE (editListCombo) CORVANE_PROBE (editListBox)
    CORVANE_PROBE (sourceListCombo) CORVANE_PROBE (sourceListBox) CORVANE_PROBE (storeListDialog)
    CORVANE_PROBE (storeListMessageLabel) CORVANE_PROBE (storeListConfirmButton)
    CORVANE_PROBE (storeListCancelButton)
    CORVANE_PROBE (midiOutput) CORVANE_PROBE (pendingRequests)
    CORVANE_PROBE (currentLiveMode) CORVANE_PROBE (currentBank) CORVANE_PROBE (currentProgram)
    CORVANE_PROBE (currentSoundColLayer) CORVANE_PROBE (currentExternalZone) CORVANE_PROBE (selectedLiveSetPad)
    CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong) CORVANE_PROBE (currentSongPart)
    CORVANE_PROBE (liveSets) CORVANE_PROBE (programParams) CORVANE_PROBE (songLists) CORVANE_PROBE (editList)
#undef CORVANE_PROBE

    juce::Rectangle<int> liveSetMenuArea (int pad) const { return ed.liveSetMenuArea (pad); }
    void showLiveSetMenu (int pad) { ed.showLiveSetMenu (pad); }
    /** The menu opened from pad `pad` of live set `set` closing with this result. */
    static void menuChosen (int result, MainComponent* editor, int set, int pad)
    {
        // Set and pad travel as one number, set * LIVE_SET_PADS + pad, so with 24 pads, pad 5 of
        // set 1 is 29. A result of 0 means the menu was dismissed; otherwise it is the program
        // number plus one.
        MainComponent::popupItemChosenCallback (result, editor, set * LIVE_SET_PADS + pad);
    }
    void selectSong (CustomListBox& box, int row) { MainComponent::selectSong (&box, row); }
    void setLiveSetPad (int i) { ed.setLiveSetPad (i); }

    CORVANE_PROBE_OPEN_PORTS_QUIETLY

    /** As a successful CONNECT leaves the ports, keep-alive running. */
    void openPorts (MidiSeam& seam, int index)
    {
        openPortsQuietly (seam, index);
        // From here on identity requests can go out whenever the message loop runs, which is why
        // sent() filters them.
        ed.startTimer (TIMER_KEEP_ALIVE, TIMER_KEEP_ALIVE_MS);
    }
};

namespace
{
using Bytes = std::vector<int>;
using LSProbe = EditorProbe<LiveSongCommandsTag>;

Bytes bytesOf (const juce::MidiMessage& m)
{
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

bool isSelected (Pad& pad)
{
    return pad.findColour (Pad::padColourId).getARGB() == 0xFF388AF9;
}

/** A 35-byte song dump as the editor sends it. */
Bytes songDump (int list, int song, const juce::String& name, std::array<int, 4> programs)
{
    // Six bytes up to the song number, 20 for the name, eight for the programs and the closing
    // 0xF7 make 35. A shorter name is filled up with zeros, a longer one is cut at 20.
    Bytes b { 0xF0, 0x31, 0x1C, 0x1E, list, song };
    for (int i = 0; i < 20; ++i)
        b.push_back (i < name.length() ? (int) name[i] : 0);
    for (auto p : programs)
    {
        // Data bytes hold seven bits, so a program is split into high and low part: 255 becomes 1
        // and 127, 128 becomes 1 and 0.
        b.push_back (p >> 7);
        b.push_back (p & 0x7F);
    }
    b.push_back (0xF7);
    return b;
}

/** A program dump of the simulated instrument's program `number`, as it answers a request. */
juce::MidiMessage programDumpOf (const SimulatedInstrument& instrument, int number)
{
    const auto record = instrument.programFor (number);
    // The program number is split in the same way: 200 is sent as 1 and 72.
    std::vector<juce::uint8> b { 0xF0, 0x31, 0x1C, 0x11, (juce::uint8) (number >> 7), (juce::uint8) (number & 0x7F) };
    const int topBytes[] = { 28, 197, 198, 199, 221, 222, 223 };
    juce::uint8 top = 0;
    // Gathers bit 7 of these seven record bytes into one, from bit 0 for byte 28 to bit 6 for byte
    // 223. The order of topBytes is part of the format and must not change.
    for (int bit = 0; bit < 7; ++bit)
        if ((record[(size_t) topBytes[bit]] & 0x80) != 0)
            top = (juce::uint8) (top | (1 << bit));
    // The gathered byte takes the place of record byte 367, and the others lose their top bit. The
    // message is 6 + 432 + 1 = 439 bytes long.
    for (int k = 0; k < 432; ++k)
        b.push_back (k == 367 ? top : (juce::uint8) (record[(size_t) k] & 0x7F));
    b.push_back (0xF7);
    return juce::MidiMessage (b.data(), (int) b.size());
}

juce::MidiMessage ackOf (int command, int value)
{
    // The command being acknowledged and its value each fill one data byte, so both have to lie
    // between 0 and 127.
    const juce::uint8 b[] { 0xF0, 0x31, 0x1C, 0x00, 0x00, (juce::uint8) command, 0x00, (juce::uint8) value, 0xF7 };
    return juce::MidiMessage (b, (int) sizeof (b));
}

// Each test starts with a newly created editor that is not connected; a test that skips connect()
// runs offline. The simulated instrument belongs to the harness and can still be asked after the
// editor has been destroyed.
class LiveSongCommands : public ::testing::Test
{
protected:
    void SetUp() override { h.create(); }
    void TearDown() override { h.destroy(); }

    // Made anew from the current editor at each call, so a call after a restart reaches the new
    // one.
    LSProbe probe() { return LSProbe (*h.editor); }

    void connect()
    {
        // Index 1 is the instrument; the simulator lists another port before it. The log is
        // emptied afterwards so that a test counts only its own messages.
        probe().openPorts (h.instrument, 1);
        h.instrument.clearReceived();
    }

    /** What the editor sent since the last clear, keep-alive requests left out. */
    std::vector<Bytes> sent()
    {
        std::vector<Bytes> out;
        // The fourth byte is the command. A message too short to have one is kept, and the size
        // test comes first so that nothing is read past its end.
        for (auto& m : h.instrument.getReceived())
            if (m.getRawDataSize() < 4 || m.getRawData()[3] != CMD_IDENTITY_REQUEST)
                out.push_back (bytesOf (m));
        return out;
    }

    void liveMode (int mode)
    {
        EditorTest::click (probe().liveModeTabs()[mode]);
        // A failed assertion leaves only this helper. The failure is recorded, but the calling
        // test runs on.
        ASSERT_EQ (probe().currentLiveMode(), mode);
    }

    void songPage()
    {
        EditorTest::click (probe().songButton());
    }

    /** Names S1 .. S40, programs 1, 2, 3, 4 + the song's position, in list `list`. */
    void fillNumberedList (int list)
    {
        auto& songs = probe().songLists()[list].songs;
        for (int s = 0; s < SONGS_PER_LIST; ++s)
        {
            setFixedName (songs[s].name, SONG_NAME_LENGTH, "S" + juce::String (s + 1));
            // Song 0 gets the programs 1 to 4 and song 39 gets 40 to 43, so songs stored in the
            // wrong place are told apart by their programs as well as by their names.
            for (int k = 0; k < 4; ++k)
                songs[s].setProgram (k, k + 1 + s);
        }
    }

    static juce::StringArray namesOf (const LIST_PARAMS& list)
    {
        juce::StringArray names;
        for (auto& song : list.songs)
            names.add (getSongName (song));
        return names;
    }

    EditorTest::EditorHarness h;
};
} // namespace

//==============================================================================
// Pads

TEST_F (LiveSongCommands, ProgramPadSixOfBankCRequestsC06AndSelectsIt)
{
    connect();
    liveMode (LIVE_MODE_PROGRAM);
    auto p = probe();

    EditorTest::click (p.bankPads()[2]);
    EXPECT_EQ (p.currentBank(), 2);
    EXPECT_TRUE (sent().empty()); // a bank pad only shows

    h.instrument.clearReceived();
    // Bank C is index 2, so this pad is program 2 * 16 + 5 = 37, the 0x25 in the request, with a
    // high byte of 0.
    EditorTest::click (p.programPads()[5]);

    ASSERT_FALSE (sent().empty());
    EXPECT_EQ (sent().front(), (Bytes { 0xF0, 0x31, 0x1C, 0x12, 0x00, 0x25, 0x00, 0x01, 0xF7 }));
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 37);
    EXPECT_TRUE (p.programListCombo().getText().startsWith ("C06"));
    EXPECT_TRUE (isSelected (p.programPads()[5]));
    EXPECT_FALSE (isSelected (p.programPads()[0]));
}

TEST_F (LiveSongCommands, AProgramFromBankIOnTravelsWithHighByteOne)
{
    connect();
    liveMode (LIVE_MODE_PROGRAM);
    auto p = probe();

    EditorTest::click (p.bankPads()[12]);
    h.instrument.clearReceived();
    EditorTest::click (p.programPads()[8]); // M09 = 200

    ASSERT_FALSE (sent().empty());
    // 12 * 16 + 8 is 200, which splits into 200 >> 7 = 1 and 200 & 0x7F = 72, or 0x48.
    EXPECT_EQ (sent().front(), (Bytes { 0xF0, 0x31, 0x1C, 0x12, 0x01, 0x48, 0x00, 0x01, 0xF7 }));
}

TEST_F (LiveSongCommands, SongPartPadFourSendsItsProgramAndLightsTheFourthTab)
{
    connect();
    liveMode (LIVE_MODE_SONG);
    auto p = probe();
    // Set without a notification, so the selector itself sends nothing and the message below can
    // only come from the pad.
    p.songPartCombos()[3].setSelectedItemIndex (0, juce::dontSendNotification); // A01

    EditorTest::click (p.songPartPads()[3]);

    // The sixth byte is the part, counted from 0, and the two after the 0x00 or 0x03 pair's start
    // are the split program, here 0 for A01.
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x03, 0x00, 0x00, 0xF7 } }));
    EXPECT_EQ (p.currentSongPart(), 3);
    EXPECT_TRUE (p.songPartTabButtons()[3].getToggleState());
    EXPECT_FALSE (p.songPartTabButtons()[0].getToggleState());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (isSelected (p.songPartPads()[k]), k == 3) << k;
}

TEST_F (LiveSongCommands, ASongPartWithoutAProgramIsLitAndSendsNothing)
{
    connect();
    liveMode (LIVE_MODE_SONG);
    auto p = probe();
    // Id 0 is the combo box's state without a selection, so there is no program to send for this
    // part.
    p.songPartCombos()[2].setSelectedId (0, juce::dontSendNotification);

    EditorTest::click (p.songPartPads()[2]);

    EXPECT_TRUE (sent().empty());
    EXPECT_TRUE (p.songPartTabButtons()[2].getToggleState());
    EXPECT_TRUE (isSelected (p.songPartPads()[2]));
    // The part becomes the current one even though there was nothing to send.
    EXPECT_EQ (p.currentSongPart(), 2);
}

TEST_F (LiveSongCommands, TheSongPageTabOfPartThreeSendsThatPartsProgram)
{
    connect();
    songPage();
    auto p = probe();
    p.songPartCombos()[2].setSelectedItemIndex (130, juce::dontSendNotification);

    EditorTest::click (p.songPartTabButtons()[2]);

    // Program 130 is 1 * 128 + 2, hence the bytes 0x01 and 0x02 after part 2.
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x1D, 0x00, 0x02, 0x01, 0x02, 0xF7 } }));
    // The tab belongs to the Song page, yet the part pads of the Live page have to follow it.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (isSelected (p.songPartPads()[k]), k == 2) << k;
    EXPECT_EQ (p.currentSongPart(), 2);
}

//==============================================================================
// MIXER and the mixer switches

TEST_F (LiveSongCommands, MixerOpensBesideTheSongListInSongModeAndOverThePadsOtherwise)
{
    auto p = probe();
    liveMode (LIVE_MODE_SONG);
    EditorTest::click (p.mixerButton());
    EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (450, 23));
    // Compared with the button's state and not with true, so the check holds whichever way the
    // click switched the button.
    EXPECT_EQ (p.mixerPanel().isVisible(), p.mixerButton().getToggleState());
    EXPECT_FALSE (p.mixerBackground().isVisible());

    liveMode (LIVE_MODE_PROGRAM);
    EditorTest::click (p.mixerButton());
    ASSERT_TRUE (p.mixerButton().getToggleState());
    // Outside SONG mode the horizontal position depends on mixerOffsetX, so the expected value is
    // worked out from the editor's own offset.
    EXPECT_EQ (p.mixerPanel().getPosition(), juce::Point<int> (280 + p.mixerOffsetX(), 67));
    EXPECT_TRUE (p.mixerPanel().isVisible());
    EXPECT_TRUE (p.mixerBackground().isVisible());

    EditorTest::click (p.mixerButton());
    EXPECT_FALSE (p.mixerPanel().isVisible());
    EXPECT_FALSE (p.mixerBackground().isVisible());
}

TEST_F (LiveSongCommands, EachMixerSwitchWritesItsPartsOnOffByteAndSendsItsParameter)
{
    // index picks the mixer switch and its LED, byte is the on/off byte in the program record, and
    // part and parameter are what the message must carry.
    struct Case
    {
        const char* name;
        int index, byte, part, parameter;
    };

    // Part numbers do not follow the order of the switches: A.Piano is switch 1 but part 3, SC 1
    // is switch 3 but part 1. The parameter number differs between the groups too, so neither can
    // be computed from the index.
    const Case cases[] {
        { "E.Piano", 0, 69, 0, 1 }, { "A.Piano", 1, 97, 3, 1 }, { "Clavi", 2, 117, 2, 1 },
        { "SC 1", 3, 146, 1, 2 },   { "SC 2", 4, 170, 6, 2 },   { "EXT 1", 5, 192, 4, 0 },
        { "EXT 2", 6, 216, 7, 0 },  { "Synth", 7, 240, 5, 0 },
    };

    connect();
    liveMode (LIVE_MODE_PROGRAM);
    auto p = probe();

    for (auto& c : cases)
    {
        for (bool on : { true, false })
        {
            auto& button = p.mixerOnOffButtons()[c.index];
            // The click toggles, so the button starts in the opposite state. The record byte is
            // set to the opposite value as well; otherwise a switch that never wrote it could
            // pass.
            button.setToggleState (! on, juce::dontSendNotification);
            p.programParams().bytes()[c.byte] = on ? 0 : 1;
            h.instrument.clearReceived();

            EditorTest::click (button);

            EXPECT_EQ (p.programParams().bytes()[c.byte], on ? 1 : 0) << c.name;
            EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x08, c.part, c.parameter, 0, on ? 1 : 0, 0xF7 } }))
                << c.name;
            EXPECT_EQ (p.progTabLeds()[c.index].getToggleState(), on) << c.name;
            EXPECT_EQ (button.getToggleState(), on) << c.name;
        }
    }
}

TEST_F (LiveSongCommands, TurningLayerTwoOffWhileLayerOneIsShownKeepsThePanelSwitch)
{
    connect();
    liveMode (LIVE_MODE_PROGRAM);
    auto p = probe();
    ASSERT_EQ (p.currentSoundColLayer(), 0);

    // Byte 170 and mixer switch 4 belong to SC 2, as in the table of the test above. The shown
    // layer is 0, the first one, so the on/off switch in the panel describes that layer and must
    // not follow the second.
    p.programParams().bytes()[170] = 1;
    p.mixerOnOffButtons()[4].setToggleState (true, juce::dontSendNotification);
    p.progTabLeds()[4].setToggleState (true, juce::dontSendNotification);
    auto& panelSwitch = p.partOnOffButtons()[3];
    panelSwitch.setToggleState (true, juce::dontSendNotification);

    EditorTest::click (p.mixerOnOffButtons()[4]);

    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x08, 0x06, 0x02, 0x00, 0x00, 0xF7 } }));
    EXPECT_FALSE (p.progTabLeds()[4].getToggleState());
    EXPECT_TRUE (panelSwitch.getToggleState());
}

TEST_F (LiveSongCommands, OfflineEveryPadAndSwitchChangesTheViewAndNothingIsSent)
{
    auto p = probe();
    liveMode (LIVE_MODE_PROGRAM);
    // There is no connect() in this test. Bank 3 with pad 6 gives 3 * 16 + 6 = 54, the program the
    // selector has to show.
    EditorTest::click (p.bankPads()[3]);
    EditorTest::click (p.programPads()[6]);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 54);
    EXPECT_TRUE (isSelected (p.programPads()[6]));

    p.mixerOnOffButtons()[0].setToggleState (true, juce::dontSendNotification);
    EditorTest::click (p.mixerOnOffButtons()[0]);
    EXPECT_EQ (p.programParams().bytes()[69], 0);

    liveMode (LIVE_MODE_SET_2);
    p.liveSets()[1].program[4] = 99;
    EditorTest::click (p.liveSetPads()[4]);
    EXPECT_EQ (p.selectedLiveSetPad(), 4);
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 99);
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests())); // nothing asked, nothing awaited

    liveMode (LIVE_MODE_SONG);
    EditorTest::click (p.songPartPads()[1]);
    EXPECT_EQ (p.currentSongPart(), 1);

    // Looks at the unfiltered log: offline, not even a keep-alive request may have gone out.
    EXPECT_TRUE (h.instrument.getReceived().empty());
}

//==============================================================================
// Live-set pads and their program menu

TEST_F (LiveSongCommands, ALiveSetPadRequestsItsProgramAndEnablesTheMixer)
{
    connect();
    auto p = probe();
    // 140 is 128 + 12, so the request carries the bytes 0x01 and 0x0C.
    p.liveSets()[0].program[7] = 140;
    liveMode (LIVE_MODE_SET_1);
    EXPECT_FALSE (p.mixerButton().isEnabled());
    // Without an answer the request stays pending, which the last check of this test relies on.
    h.instrument.silent = true;

    EditorTest::click (p.liveSetPads()[7]);

    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x12, 0x01, 0x0C, 0x00, 0x01, 0xF7 } }));
    EXPECT_TRUE (isSelected (p.liveSetPads()[7]));
    EXPECT_EQ (p.selectedLiveSetPad(), 7);
    EXPECT_TRUE (p.mixerButton().isEnabled());
    EXPECT_TRUE (EditorTest::awaits<Asked::Program> (p.pendingRequests()));
}

TEST_F (LiveSongCommands, ALiveSetEntryThatNamesNoProgramOnlyHighlightsItsPad)
{
    connect();
    auto p = probe();
    p.liveSets()[0].program[2] = 300; // from a hand-edited settings file
    liveMode (LIVE_MODE_SET_1);
    // Remembered because the pad must leave the program selector where it was; 300 is no index in
    // a list of 256 programs.
    const int selectedBefore = p.programListCombo().getSelectedItemIndex();

    EditorTest::click (p.liveSetPads()[2]);

    EXPECT_TRUE (sent().empty());
    EXPECT_TRUE (isSelected (p.liveSetPads()[2]));
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), selectedBefore);
    EXPECT_FALSE (EditorTest::awaits<Asked::Program> (p.pendingRequests()));
}

TEST_F (LiveSongCommands, TheProgramMenuCoversThePadFromTwoPixelsAboveToTwoBelow)
{
    auto p = probe();
    liveMode (LIVE_MODE_SET_1);

    // Pad 4 (the fifth) sits at (108, 124) in the Live panel, which is 78 px below the editor's top.
    EXPECT_EQ (p.liveSetMenuArea (4), juce::Rectangle<int> (108, 78 + 124 - 2, 216, 89));
    // Pads stand four to a row, so pad 23 is in the last column, three steps of 228 to the right
    // of pad 4 and four rows of 100 further down: 124 + 400 = 524. The height of 89 is the pad's
    // 85 plus two pixels at each end.
    EXPECT_EQ (p.liveSetMenuArea (23), juce::Rectangle<int> (108 + 228 * 3, 78 + 524 - 2, 216, 89));
}

TEST_F (LiveSongCommands, ProgramP16ChosenFromTheMenuIsStoredShownRequestedAndKeptAfterARestart)
{
    connect();
    liveMode (LIVE_MODE_SET_1);
    auto p = probe();
    EditorTest::click (p.liveSetPads()[3]);
    // Lets the answer to the click come in and drops its request from the log, so the first
    // message afterwards is the one the menu choice causes.
    ASSERT_TRUE (TestUtil::settle (h.instrument));
    h.instrument.clearReceived();

    // Menu results start at 1 because 0 stands for a dismissed menu: 256 is program 255, which
    // splits into 0x01 and 0x7F.
    LSProbe::menuChosen (256, h.editor.get(), 0, 3);

    EXPECT_EQ (p.liveSets()[0].program[3], 255);
    EXPECT_EQ (p.liveSetPads()[3].getLineText (1), "P16");
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), 255);
    ASSERT_FALSE (sent().empty());
    EXPECT_EQ (sent().front(), (Bytes { 0xF0, 0x31, 0x1C, 0x12, 0x01, 0x7F, 0x00, 0x01, 0xF7 }));

    // Nothing but the stored settings connects the two editors, so the mode and the entry must
    // have been saved by the first and loaded by the second.
    h.destroy();
    h.create();

    // A second probe is needed, since p still refers to the editor that was destroyed.
    auto q = probe();
    EXPECT_EQ (q.currentLiveMode(), LIVE_MODE_SET_1);
    EXPECT_EQ (q.liveSets()[0].program[3], 255);
    EXPECT_EQ (q.liveSetPads()[3].getLineText (1), "P16");
}

TEST_F (LiveSongCommands, ADismissedMenuOrAGoneEditorChangesNothing)
{
    connect();
    auto p = probe();
    p.liveSets()[0].program[1] = 40;
    liveMode (LIVE_MODE_SET_1);
    EditorTest::click (p.liveSetPads()[1]);
    ASSERT_TRUE (TestUtil::settle (h.instrument));
    h.instrument.clearReceived();

    LSProbe::menuChosen (0, h.editor.get(), 0, 1);
    // A null editor is what the callback gets once the component it was tied to is gone. The 12 is
    // a valid choice, so only the missing editor keeps it from being stored.
    LSProbe::menuChosen (12, nullptr, 0, 1);

    EXPECT_EQ (p.liveSets()[0].program[1], 40);
    EXPECT_TRUE (sent().empty());

    // A menu still open when the editor goes reports to nobody.
    p.showLiveSetMenu (1);
    // The editor goes first, then the menu is dismissed and the message loop run, so the menu's
    // callback comes when there is no editor left to receive it. From here on p must not be used.
    h.destroy();
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (h.instrument.getReceived().empty());
}

TEST_F (LiveSongCommands, AMenuChoiceOutsideTheLiveSetModesChangesNothing)
{
    connect();
    auto p = probe();
    liveMode (LIVE_MODE_SET_2);
    EditorTest::click (p.liveSetPads()[0]);
    liveMode (LIVE_MODE_PROGRAM);
    ASSERT_TRUE (TestUtil::settle (h.instrument));
    h.instrument.clearReceived();
    const auto before = p.liveSets()[1].program[0];

    // Both the choice and the packed pad are valid here, so it is the current mode alone that has
    // to turn the choice away.
    LSProbe::menuChosen (9, h.editor.get(), 1, 0);

    EXPECT_EQ (p.liveSets()[1].program[0], before);
    EXPECT_TRUE (sent().empty());
}

TEST_F (LiveSongCommands, ADoubleClickOpensTheMenuAndItsChoiceGoesToThePadItOpenedFrom)
{
    connect();
    auto p = probe();
    // Two pads hold the same program on purpose: a reply matched by its program number alone could
    // light pad 2 in place of the pad that was pressed.
    p.liveSets()[0].program[2] = 77;
    p.liveSets()[0].program[5] = 77;
    liveMode (LIVE_MODE_SET_1);
    h.instrument.silent = true; // the test orders the replies

    // The two presses of the double click.
    EditorTest::click (p.liveSetPads()[5]);
    EditorTest::click (p.liveSetPads()[5]);
    EXPECT_EQ (sent().size(), 2u);
    // The call returns whether a menu was open, so false shows that two presses by themselves do
    // not open one.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    // Both replies arrive after the second press: each answers one press, and the pad
    // pressed stays lit, though pad 2 holds program 77 too.
    h.instrument.deliver (programDumpOf (h.instrument, 77));
    h.instrument.deliver (programDumpOf (h.instrument, 77));
    ASSERT_TRUE (TestUtil::settle (h.instrument));
    EXPECT_EQ (p.selectedLiveSetPad(), 5);
    EXPECT_TRUE (isSelected (p.liveSetPads()[5]));
    EXPECT_FALSE (isSelected (p.liveSetPads()[2]));
    EXPECT_TRUE (EditorTest::nothingAwaited (p.pendingRequests()));

    // The click the double click adds opens the menu and sends nothing.
    const auto sentBefore = sent().size();
    // Built by hand with pad 5 as the component and a click count of 2, since the two clicks above
    // are plain presses and not a double click.
    const juce::MouseEvent doubleClick (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, &p.liveSetPads()[5], &p.liveSetPads()[5],
                                        juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 2, false);
    p.liveSetPads()[5].mouseDoubleClick (doubleClick);
    // Waits up to 1000 ms for the menu, but the result is left unused on purpose; the comment
    // below gives the reason.
    TestUtil::pumpUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; },
                         1000);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (TestUtil::runPosted());
    // The editor took the added click as the double click's (the one way to the menu)
    // and asked for nothing. Whether the menu is still open is not asked: another test's
    // window taking the focus of the shared display closes an open menu, as switching
    // to another application does.
    EXPECT_FALSE (p.liveSetPads()[5].consumeDoubleClick());
    EXPECT_EQ (sent().size(), sentBefore);

    // The menu itself opens at once.
    p.showLiveSetMenu (5);
    EXPECT_GT (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (TestUtil::runPosted());

    // Another pad lit meanwhile; the choice still goes to the pad the menu opened from.
    EditorTest::click (p.liveSetPads()[2]);
    EXPECT_EQ (p.selectedLiveSetPad(), 2);
    // 11 is program 10, or A11. The packed number names pad 5 although pad 2 is selected by now,
    // so the choice must follow the number and not the selection.
    LSProbe::menuChosen (11, h.editor.get(), 0, 5);
    EXPECT_EQ (p.liveSets()[0].program[5], 10);
    EXPECT_EQ (p.liveSets()[0].program[2], 77);
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "A11");
    EXPECT_EQ (p.selectedLiveSetPad(), 5);
    EXPECT_TRUE (isSelected (p.liveSetPads()[5]));
    EXPECT_FALSE (isSelected (p.liveSetPads()[2]));
}

//==============================================================================
// STORE SONG

namespace
{
struct NameCase
{
    const char* testName;
    const char* typed;
    const char* stored; // the 20-byte field up to its first zero
};

// Inherits the fixture with its helpers and adds the typed and the expected name as the test's
// parameter.
class SongStoreNames : public LiveSongCommands,
                       public ::testing::WithParamInterface<NameCase>
{
};
} // namespace

TEST_F (LiveSongCommands, StoringBalladAsSong12OfList4SendsTheSongThenSelectsTheList)
{
    TestUtil::showOnScreen (*h.editor); // the dialog takes the keyboard focus
    connect();
    songPage();
    auto p = probe();
    h.instrument.silent = true; // the acknowledgement comes when the test says

    // Chosen on both sides of the seven-bit limit: 5 and 17 have a high byte of 0, 128 becomes 1
    // and 0, and 255 becomes 1 and 127.
    const int programs[] { 5, 17, 128, 255 };
    for (int k = 0; k < 4; ++k)
        p.songPartCombos()[k].setSelectedItemIndex (programs[k], juce::dontSendNotification);

    EditorTest::click (p.storeSongButton());
    ASSERT_TRUE (p.storeSongDialog().isVisible());
    EXPECT_TRUE (p.storeSongButton().getToggleState());
    EXPECT_EQ (p.storeSongNameLabel().getText(), "Init Song");
    EXPECT_EQ (p.storeSongListCombo().getSelectedItemIndex(), 0);
    EXPECT_EQ (p.storeSongLocationCombo().getSelectedItemIndex(), 0);

    // The selectors count from 0, so LIST 4 is index 3 and song 12 is index 11.
    p.storeSongListCombo().setSelectedItemIndex (3, juce::dontSendNotification);
    p.storeSongLocationCombo().setSelectedItemIndex (11, juce::dontSendNotification);
    p.storeSongNameLabel().setText ("Ballad", juce::dontSendNotification);
    EditorTest::click (p.storeSongConfirmButton());

    // The order is checked as well as the bytes: the song goes out before its list is selected.
    // The second message carries song 0x0B and list 0x03.
    EXPECT_EQ (sent(), (std::vector<Bytes> { songDump (3, 11, "Ballad", { 5, 17, 128, 255 }),
                                             { 0xF0, 0x31, 0x1C, 0x21, 0x00, 0x0B, 0x00, 0x03, 0xF7 } }));
    EXPECT_EQ (getSongName (p.songLists()[3].songs[11]), "Ballad");
    EXPECT_FALSE (p.storeSongDialog().isVisible());
    EXPECT_FALSE (p.storeSongButton().getToggleState());
    EXPECT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));

    // Until the instrument acknowledges, the old list and song stay.
    EXPECT_EQ (p.currentList(), 0);
    EXPECT_EQ (p.currentSong(), 0);
    EXPECT_EQ (p.songListCombo().getSelectedItemIndex(), 0);

    // The acknowledgement names only the list. Song 11, expected below, must therefore come from
    // the request the editor kept.
    h.instrument.deliver (ackOf (CMD_LIST_SELECT, 3));
    ASSERT_TRUE (h.instrument.waitUntilIdle());
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return EditorTest::nothingAwaited (p.pendingRequests()); }));

    EXPECT_EQ (p.currentList(), 3);
    EXPECT_EQ (p.currentSong(), 11);
    EXPECT_EQ (p.currentSongPart(), 0);
    EXPECT_EQ (p.songListCombo().getText(), "LIST 4");
    EXPECT_EQ (p.songListBox().getSelectedRow(), 11);
    EXPECT_EQ (p.songListBox().getItem (11)->secondText, "Ballad");
}

TEST_P (SongStoreNames, TheNameFieldIsZeroedThenFilledOneBytePerCharacter)
{
    TestUtil::showOnScreen (*h.editor); // the dialog and the name's editor take the keyboard focus
    connect();
    songPage();
    auto p = probe();
    EditorTest::click (p.storeSongButton());

    // A name still being typed counts: CONFIRM takes no focus.
    p.storeSongNameLabel().showEditor();
    ASSERT_NE (p.storeSongNameLabel().getCurrentTextEditor(), nullptr);
    // The false suppresses the change notification, so the label is not told of the new text while
    // its editor is still open.
    p.storeSongNameLabel().getCurrentTextEditor()->setText (GetParam().typed, false);
    EditorTest::click (p.storeSongConfirmButton());

    ASSERT_FALSE (sent().empty());
    // The part selectors were not touched, so the programs are the ones already shown, 0 to 3, and
    // the song goes to the first place of the first list.
    EXPECT_EQ (sent().front(), songDump (0, 0, GetParam().stored, { 0, 1, 2, 3 }));
}

INSTANTIATE_TEST_SUITE_P (Names, SongStoreNames,
                          ::testing::Values (NameCase { "TwentyCharacters", "Twenty chars exactly", "Twenty chars exactly" },
                                             NameCase { "FiveCharacters", "Intro", "Intro" }),
                          [] (const auto& info) { return std::string (info.param.testName); });

TEST_F (LiveSongCommands, APartSelectorWithoutAProgramKeepsTheStoredNumber)
{
    TestUtil::showOnScreen (*h.editor); // the dialog takes the keyboard focus
    connect();
    songPage();
    auto p = probe();
    // The selector lists 256 programs and cannot show 300, so this number can survive only if
    // storing leaves the part alone.
    p.songLists()[0].songs[0].setProgram (1, 300);
    p.songPartCombos()[1].setSelectedId (0, juce::dontSendNotification);
    p.songPartCombos()[2].setSelectedItemIndex (9, juce::dontSendNotification);

    EditorTest::click (p.storeSongButton());
    EditorTest::click (p.storeSongConfirmButton());

    // An empty selector has the index -1. Part 1 must keep its 300 and not take that over, while
    // part 2 takes the program chosen for it.
    EXPECT_EQ (p.songLists()[0].songs[0].getProgram (1), 300);
    EXPECT_EQ (p.songLists()[0].songs[0].getProgram (2), 9);
}

TEST_F (LiveSongCommands, ConfirmWithoutALocationStoresNothingAndClosesAsCancel)
{
    TestUtil::showOnScreen (*h.editor); // the dialog takes the keyboard focus
    connect();
    songPage();
    auto p = probe();
    // A copy, not a reference, so the comparison at the end is with the list as it was before the
    // dialog opened.
    const auto before = p.songLists()[0];
    EditorTest::click (p.storeSongButton());
    // Clears the location, so the dialog names a list but no song to replace.
    p.storeSongLocationCombo().setSelectedId (0, juce::dontSendNotification);
    p.storeSongNameLabel().setText ("Lost", juce::dontSendNotification);

    EditorTest::click (p.storeSongConfirmButton());

    EXPECT_TRUE (sent().empty());
    EXPECT_EQ (std::memcmp (before.bytes(), p.songLists()[0].bytes(), sizeof (LIST_PARAMS)), 0);
    EXPECT_FALSE (p.storeSongDialog().isVisible());
    EXPECT_FALSE (p.storeSongButton().getToggleState());
    EXPECT_FALSE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));
}

TEST_F (LiveSongCommands, StoreSongOfflineOnlySwitchesItselfOff)
{
    songPage();
    auto p = probe();

    // The click itself turns the button on. As no dialog opens offline, the editor has to turn it
    // off again, or it would stay lit.
    EditorTest::click (p.storeSongButton());

    EXPECT_FALSE (p.storeSongDialog().isVisible());
    EXPECT_FALSE (p.storeSongButton().getToggleState());
}

TEST_F (LiveSongCommands, CancelClosesTheSongDialogAndChangesNothing)
{
    TestUtil::showOnScreen (*h.editor); // the dialog takes the keyboard focus
    connect();
    songPage();
    auto p = probe();
    // A song other than the first, so a cancel that went back to song 0 would be noticed.
    p.currentSong() = 6;
    const auto before = p.songLists()[0];
    EditorTest::click (p.storeSongButton());
    p.storeSongNameLabel().setText ("Other", juce::dontSendNotification);

    EditorTest::click (p.storeSongCancelButton());

    EXPECT_FALSE (p.storeSongDialog().isVisible());
    EXPECT_FALSE (p.storeSongButton().getToggleState());
    EXPECT_EQ (p.currentSong(), 6);
    EXPECT_EQ (std::memcmp (before.bytes(), p.songLists()[0].bytes(), sizeof (LIST_PARAMS)), 0);
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
// The List panel

namespace
{
/** S1 .. S40 with the songs at the given positions (0-39) replaced. */
juce::StringArray numberedWith (std::initializer_list<std::pair<int, int>> changes)
{
    juce::StringArray names;
    for (int i = 1; i <= 40; ++i)
        names.add ("S" + juce::String (i));
    // Positions count from 0 and names from 1: { 4, 6 } puts S6 into row 4. The number 0 stands
    // for an emptied place and gives "Init Song".
    for (auto [position, n] : changes)
        names.set (position, n == 0 ? juce::String ("Init Song") : "S" + juce::String (n));
    return names;
}

// One row of the table: the button to press, the row selected before, the names expected
// afterwards and the row that must then be selected.
struct ListCase
{
    const char* testName;
    int button;        // 0 CLEAR, 1 COPY, 2 REMOVE, 3 INSERT, 4 MOVE UP, 5 MOVE DN
    int row;
    juce::StringArray (*expected)(); // made when the case runs: the cases themselves outlive the leak check
    int selectedAfter;
};

juce::StringArray allInitSongs()
{
    juce::StringArray names;
    for (int i = 0; i < 40; ++i)
        names.add ("Init Song");
    return names;
}

juce::StringArray removedFirst()
{
    juce::StringArray names;
    // 39 songs move up by one, and the empty song at the end brings the list back to 40.
    for (int i = 2; i <= 40; ++i)
        names.add ("S" + juce::String (i));
    names.add ("Init Song");
    return names;
}

juce::StringArray insertedAt10()
{
    juce::StringArray names;
    for (int i = 1; i <= 10; ++i)
        names.add ("S" + juce::String (i));
    names.add ("Init Song");
    // Ends at 39: ten songs, the new one and 29 more fill the 40 places, so S40 falls off the end.
    for (int i = 11; i <= 39; ++i)
        names.add ("S" + juce::String (i));
    return names;
}

juce::StringArray sourceList()
{
    juce::StringArray names;
    for (int i = 0; i < 40; ++i)
        names.add ("Src " + juce::String (i));
    return names;
}

class ListOperations : public LiveSongCommands,
                       public ::testing::WithParamInterface<ListCase>
{
};
} // namespace

TEST_P (ListOperations, EditTheCopyOnlyAndKeepARowSelected)
{
    // Offline: every edit works on the copy and nothing is sent.
    auto p = probe();
    fillNumberedList (0);
    // The fifth list gets names of its own, so COPY can be seen to take the list in the source
    // selector and not the one being edited.
    for (int s = 0; s < SONGS_PER_LIST; ++s)
        setFixedName (p.songLists()[4].songs[s].name, SONG_NAME_LENGTH, "Src " + juce::String (s));
    const auto listBefore = p.songLists()[0];

    songPage();
    EditorTest::click (p.editListButton());
    ASSERT_TRUE (p.listPanel().isVisible());
    p.sourceListCombo().setSelectedItemIndex (4, juce::dontSendNotification);
    p.selectSong (p.editListBox(), GetParam().row);

    // The order must match the numbers in ListCase::button, which index this array.
    juce::ImageButton* buttons[] { &p.listClearButton(), &p.listCopyButton(), &p.listRemoveButton(),
                                   &p.listInsertButton(), &p.listMoveUpButton(), &p.listMoveDownButton() };
    EditorTest::click (*buttons[GetParam().button]);

    const auto expected = GetParam().expected();
    EXPECT_EQ (namesOf (p.editList()), expected);
    EXPECT_EQ (p.editListBox().getSelectedRow(), GetParam().selectedAfter);
    // The list box is checked apart from the record, because an edit could change the copy without
    // refreshing the rows. The first, the edited and the last row stand for the others.
    for (int row : { 0, GetParam().row, 39 })
        EXPECT_EQ (p.editListBox().getItem (row)->secondText, expected[row]) << row;

    EXPECT_EQ (std::memcmp (listBefore.bytes(), p.songLists()[0].bytes(), sizeof (LIST_PARAMS)), 0);
    EXPECT_TRUE (h.instrument.getReceived().empty());
}

// The cases lie mostly at the ends of the list, where an edit must not reach past it. MoveUpRow5
// swaps rows 4 and 5, so S6 stands in row 4 and S5 in row 5, and the selection moves with the song
// to row 4. Inserting at the last row pushes S40 out and so gives the same list as removing it.
INSTANTIATE_TEST_SUITE_P (
    Table, ListOperations,
    ::testing::Values (ListCase { "ClearList", 0, 7, allInitSongs, 7 },
                       ListCase { "CopyListTakesTheSourceSelector", 1, 3, sourceList, 3 },
                       ListCase { "RemoveFirstRow", 2, 0, removedFirst, 0 },
                       ListCase { "RemoveLastRow", 2, 39, [] { return numberedWith ({ { 39, 0 } }); }, 39 },
                       ListCase { "InsertAtRow10", 3, 10, insertedAt10, 10 },
                       ListCase { "InsertAtLastRow", 3, 39, [] { return numberedWith ({ { 39, 0 } }); }, 39 },
                       ListCase { "MoveUpFirstRowChangesNothing", 4, 0, [] { return numberedWith ({}); }, 0 },
                       ListCase { "MoveUpRow5", 4, 5, [] { return numberedWith ({ { 4, 6 }, { 5, 5 } }); }, 4 },
                       ListCase { "MoveDownLastRowChangesNothing", 5, 39, [] { return numberedWith ({}); }, 39 },
                       ListCase { "MoveDownRow5", 5, 5, [] { return numberedWith ({ { 5, 7 }, { 6, 6 } }); }, 6 }),
    [] (const auto& info) { return std::string (info.param.testName); });

TEST (ListEdits, WithoutARowOrACopySourceNothingChanges)
{
    LIST_PARAMS list = DEFAULT_LIST;
    setFixedName (list.songs[0].name, SONG_NAME_LENGTH, "Kept");
    const auto before = list;

    // Walks through the operations by number, so it depends on clearList being the first and
    // moveDown the last of consecutive values.
    for (int op = ListEdits::clearList; op <= ListEdits::moveDown; ++op)
    {
        // -1 and 40 lie on either side of the valid rows 0 to 39. The return value -1 means that
        // no row is to be selected.
        EXPECT_EQ (ListEdits::apply (list, (ListEdits::Operation) op, -1, &before), -1) << op;
        EXPECT_EQ (ListEdits::apply (list, (ListEdits::Operation) op, 40, &before), -1) << op;
    }
    EXPECT_EQ (ListEdits::apply (list, ListEdits::copyList, 3, nullptr), -1);
    // One comparison at the end covers the calls above, since a change made by an earlier one
    // would still be there.
    EXPECT_EQ (std::memcmp (before.bytes(), list.bytes(), sizeof (LIST_PARAMS)), 0);
}

TEST_F (LiveSongCommands, EditListStartsFromTheCurrentListAndStaysLit)
{
    auto p = probe();
    fillNumberedList (2);
    p.currentList() = 2;
    p.currentSong() = 9;
    // The selector is set by hand because currentList was written directly, which does not move
    // it.
    p.songListCombo().setSelectedItemIndex (2, juce::dontSendNotification);
    songPage();

    EditorTest::click (p.editListButton());
    EXPECT_TRUE (p.listPanel().isVisible());
    EXPECT_TRUE (p.editListButton().getToggleState());
    EXPECT_EQ (p.editListCombo().getText(), "LIST 3");
    // The selector only shows which list is being edited; it cannot be changed while the panel is
    // open.
    EXPECT_FALSE (p.editListCombo().isEnabled());
    EXPECT_EQ (p.sourceListCombo().getSelectedItemIndex(), 2);
    EXPECT_EQ (p.editListBox().getSelectedRow(), 9);
    EXPECT_EQ (p.sourceListBox().getSelectedRow(), 9);
    EXPECT_EQ (p.editListBox().getItem (9)->secondText, "S10");
    EXPECT_EQ (p.sourceListBox().getItem (0)->secondText, "S1");

    // A second EDIT LIST (its click turns it off) starts again and ends lit.
    p.selectSong (p.editListBox(), 0);
    EditorTest::click (p.listClearButton());
    EditorTest::click (p.editListButton());
    EXPECT_TRUE (p.editListButton().getToggleState());
    // The copy had just been cleared, so equal names mean that it was taken again from the stored
    // list.
    EXPECT_EQ (namesOf (p.editList()), namesOf (p.songLists()[2]));

    EditorTest::click (p.listCancelButton());
    EXPECT_FALSE (p.listPanel().isVisible());
    EXPECT_FALSE (p.editListButton().getToggleState());
}

//==============================================================================
// STORE LIST

TEST_F (LiveSongCommands, StoringList2Sends40SongsThenSelectsTheListAndTheInstrumentKeepsThem)
{
    TestUtil::showOnScreen (*h.editor); // the dialog takes the keyboard focus
    connect();
    auto p = probe();
    fillNumberedList (1);
    p.currentList() = 1;
    p.currentSong() = 0;
    songPage();
    EditorTest::click (p.editListButton());
    p.selectSong (p.editListBox(), 0);
    // Row 0 trades places with row 1 and the selection goes along to row 1. The stored list must
    // nevertheless be shown from song 0 later.
    EditorTest::click (p.listMoveDownButton()); // S2, S1, S3 ...
    // Taken by value before the store, since the expected messages and the later comparisons are
    // built from it.
    const auto edited = p.editList();

    EditorTest::click (p.listStoreButton());
    ASSERT_TRUE (p.storeListDialog().isVisible());
    EXPECT_TRUE (p.listStoreButton().getToggleState());
    EXPECT_EQ (p.storeListMessageLabel().getText(),
               "LIST 2 will be replaced with the edited list. \nDo you want to proceed?  ");

    h.instrument.silent = true; // the acknowledgement comes when the test says
    EditorTest::click (p.storeListConfirmButton());

    // The log must hold exactly 41 messages: the 40 songs in order, then the list select with song
    // 0 and list 1.
    std::vector<Bytes> expected;
    for (int s = 0; s < SONGS_PER_LIST; ++s)
    {
        std::array<int, 4> programs;
        for (int k = 0; k < 4; ++k)
            programs[(size_t) k] = edited.songs[s].getProgram (k);
        expected.push_back (songDump (1, s, getSongName (edited.songs[s]), programs));
    }
    expected.push_back ({ 0xF0, 0x31, 0x1C, 0x21, 0x00, 0x00, 0x00, 0x01, 0xF7 });
    EXPECT_EQ (sent(), expected);

    // The editor's own list is replaced at once, without waiting for the acknowledgement, which is
    // still to come here.
    EXPECT_EQ (std::memcmp (edited.bytes(), p.songLists()[1].bytes(), sizeof (LIST_PARAMS)), 0);
    EXPECT_EQ (p.currentList(), 1);
    EXPECT_EQ (p.currentSong(), 0);
    EXPECT_EQ (p.currentSongPart(), 0);
    EXPECT_TRUE (EditorTest::awaits<Asked::ListSelect> (p.pendingRequests()));
    EXPECT_EQ (p.songListBox().getSelectedRow(), 0);
    EXPECT_FALSE (p.listPanel().isVisible());
    EXPECT_FALSE (p.storeListDialog().isVisible());
    EXPECT_FALSE (p.editListButton().getToggleState());
    EXPECT_FALSE (p.listStoreButton().getToggleState());

    // The acknowledgement shows the stored list from its first song.
    h.instrument.deliver (ackOf (CMD_LIST_SELECT, 1));
    ASSERT_TRUE (h.instrument.waitUntilIdle());
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return EditorTest::nothingAwaited (p.pendingRequests()); }));
    EXPECT_EQ (p.songListCombo().getText(), "LIST 2");
    EXPECT_EQ (p.songListBox().getItem (0)->secondText, "S2");
    EXPECT_EQ (p.songListBox().getItem (1)->secondText, "S1");

    // A later request for the list gives back the songs stored.
    h.instrument.silent = false;
    // Resets the editor's list first, so the equality below can only come from the songs the
    // instrument sends back.
    p.songLists()[1] = DEFAULT_LIST;
    Sysex::send (p.midiOutput().get(), Sysex::listRequest (1));
    ASSERT_TRUE (TestUtil::settle (h.instrument));
    EXPECT_EQ (std::memcmp (edited.bytes(), p.songLists()[1].bytes(), sizeof (LIST_PARAMS)), 0);
}

TEST_F (LiveSongCommands, StoreListOfflineOnlySwitchesItselfOff)
{
    auto p = probe();
    songPage();
    EditorTest::click (p.editListButton());

    EditorTest::click (p.listStoreButton());

    EXPECT_FALSE (p.storeListDialog().isVisible());
    EXPECT_FALSE (p.listStoreButton().getToggleState());
    // The panel stays open, so the edited copy is still there to work on.
    EXPECT_TRUE (p.listPanel().isVisible());
}

TEST_F (LiveSongCommands, CancellingTheListDialogKeepsThePanelAndTheCopy)
{
    TestUtil::showOnScreen (*h.editor); // the dialog takes the keyboard focus
    connect();
    auto p = probe();
    fillNumberedList (0);
    songPage();
    EditorTest::click (p.editListButton());
    p.selectSong (p.editListBox(), 3);
    EditorTest::click (p.listRemoveButton());
    // The copy without its fourth song, kept to show that cancelling the dialog does not undo the
    // edit.
    const auto edited = p.editList();

    EditorTest::click (p.listStoreButton());
    EditorTest::click (p.storeListCancelButton());

    EXPECT_FALSE (p.storeListDialog().isVisible());
    EXPECT_FALSE (p.listStoreButton().getToggleState());
    EXPECT_TRUE (p.listPanel().isVisible());
    EXPECT_EQ (std::memcmp (edited.bytes(), p.editList().bytes(), sizeof (LIST_PARAMS)), 0);
    // Row 3 of the stored list still holds S4, although the edited copy no longer has that song.
    EXPECT_EQ (getSongName (p.songLists()[0].songs[3]), "S4");
    EXPECT_TRUE (sent().empty());
}
