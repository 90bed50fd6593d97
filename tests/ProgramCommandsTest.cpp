/*
 * Drives a real MainComponent through its Program page and checks what a click leaves behind:
 * bytes in the program record, lamps and menus, files on disk and SysEx messages at a simulated
 * instrument. The ProgramCommands fixture holds the editor, the instrument, a queue of file dialog
 * answers and recorded message boxes, and a probe reaches the editor's own members. A test sets up
 * state, queues dialog and box answers, clicks, lets the posted work settle and then compares.
 * Answers must be queued before the click, because the dialog or box opens during it. Tables of
 * cases cover the lamps, refused loads, bad files and unanswered questions.
 */
#include "Const/ProgramFiles.h"
#include "Const/TextLists.h"
#include "EditorTestSupport.h"
#include "NumKnob/MessageBoxHost.h"

#include <gtest/gtest-spi.h>

#include <cstring>
#include <deque>

using ProgramFiles::Bytes;

namespace
{
/** What the editor sends: whole messages as byte lists. */
using Wire = std::vector<std::vector<int>>;

std::vector<int> bytesOf (const juce::MidiMessage& m)
{
    // The raw data includes the 0xF0 at the front and the 0xF7 at the end, so lists built here
    // compare directly with those from param().
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

// A message that could not be built gives an empty list. It then compares unequal to whatever
// arrived on the wire, so the test fails instead of reading an empty optional.
std::vector<int> bytesOf (const Sysex::Message& m)
{
    return m.has_value() ? bytesOf (*m) : std::vector<int>();
}

Bytes fileBytes (const juce::File& f)
{
    // A file that cannot be read leaves the block empty and yields no bytes, so a comparison with
    // an expected image fails plainly.
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    auto* p = static_cast<const juce::uint8*> (block.getData());
    return Bytes (p, p + block.getSize());
}

// Copies the record, so a snapshot taken before a click stays as it was while the editor changes
// its own record.
Bytes recordBytes (const PROGRAM_PARAMS& p)
{
    return Bytes (p.bytes(), p.bytes() + PROGRAM_PARAMS_SIZE);
}

// Builds the nine-byte parameter message. The command sits at index 3 and the value at index 7,
// which is where the lamp test patches in 0 or 1. A number above 127, such as a program location,
// must be split by the caller: 255 goes as 0x01, 0x7F.
std::vector<int> param (int command, int d4, int d5, int d6, int d7)
{
    return { 0xF0, 0x31, 0x1C, command, d4, d5, d6, d7, 0xF7 };
}
} // namespace

// Needs no definition, as it is used purely as a template argument that gives this test its own
// specialisation of EditorProbe.
struct ProgramCommandsTag;

// Stands outside the unnamed namespace because an explicit specialisation has to be declared in a
// scope that encloses its primary template.
template <>
struct EditorProbe<ProgramCommandsTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    // A plain reference that does not own the editor. The fixture therefore drops the probe before
    // it destroys or replaces the editor.
    MainComponent& ed;

// Each accessor has the name of the editor member it returns and hands out a reference, so a test
// can write as well as read. probe->programParams().sc2.onOff = 0 changes the editor's own record
// without a click and without a message.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (programButton) CORVANE_PROBE (progTabButtons) CORVANE_PROBE (progTabLeds)
    CORVANE_PROBE (progPartTabButtons) CORVANE_PROBE (partOnOffButtons) CORVANE_PROBE (mixerOnOffButtons)
    CORVANE_PROBE (efxOnOffButton) CORVANE_PROBE (reverbOnOffButton) CORVANE_PROBE (splitButtons)
    CORVANE_PROBE (progStoreButton) CORVANE_PROBE (progSaveButton) CORVANE_PROBE (progLoadButton)
    CORVANE_PROBE (storeProgramDialog) CORVANE_PROBE (storeProgramNameLabel)
    CORVANE_PROBE (storeProgramLocationCombo) CORVANE_PROBE (storeProgramConfirmButton)
    CORVANE_PROBE (storeProgramCancelButton) CORVANE_PROBE (programListCombo) CORVANE_PROBE (programNames)
    CORVANE_PROBE (programParams) CORVANE_PROBE (sequenceParams) CORVANE_PROBE (currentDirectory)
    CORVANE_PROBE (currentProgram) CORVANE_PROBE (currentExternalZone) CORVANE_PROBE (currentSoundColLayer)
    CORVANE_PROBE (currentEffectsSlot) 
    CORVANE_PROBE (synthPresetSaveButton) CORVANE_PROBE (synthPresetLoadButton) CORVANE_PROBE (seqSaveButton)
    CORVANE_PROBE (seqLoadButton) CORVANE_PROBE (seqCells)
#undef CORVANE_PROBE

    CORVANE_PROBE_OPEN_PORTS_QUIETLY

    int openMessageBox (const juce::String& title, const juce::String& text)
    {
        // Opens a box by way of the editor's own function, with a single OK button. RefusedLoads
        // uses it to push a pending question aside.
        return ed.openMessageBox (title, text, "OK", 1, {}, 0, {}, 0);
    }
};

namespace
{
using Probe = EditorProbe<ProgramCommandsTag>;

/** The editor on the simulated instrument with scripted dialogs and recorded boxes,
    on the Program page. */
using EditorTest::ScriptedDialogs;

// RecordedBoxes is a base class, so it is constructed before the members below and destroyed after
// them. An editor that opens a box while it starts or closes still finds the recorder in place.
struct ProgramCommands : ::testing::Test, EditorTest::RecordedBoxes
{
    // currentDirectory is set after the editor exists, because the editor starts with the folder
    // from its settings. Without this line the dialogs would not open in the test's own folder.
    ProgramCommands()
    {
        folder.createDirectory();
        createEditor();
        probe->currentDirectory() = folder;
    }

    // The probe refers to the editor and goes first. The editor goes before the folder is deleted,
    // so whatever it does while closing still finds the folder on disk.
    ~ProgramCommands() override
    {
        probe = nullptr;
        editor = nullptr;
        folder.deleteRecursively();
    }

    // Also serves as a restart in the middle of a test. The old editor is destroyed before the new
    // one is built, so the settings it saves at exit are there to be read. A bare assignment from
    // make_unique would build the new editor while the old one was still alive.
    void createEditor()
    {
        probe = nullptr;
        editor = nullptr;
        editor = std::make_unique<MainComponent> (instrument, dialogs);
        probe = std::make_unique<Probe> (*editor);
        // Start-up work that the constructor posted has to run before the first click, or it could
        // overwrite what a test sets.
        EXPECT_TRUE (TestUtil::runPosted());
        EditorTest::click (probe->programButton());
    }

    void showPanel (int panel) { EditorTest::click (probe->progTabButtons()[panel]); }

    /** Connected on the simulated instrument; the wire starts empty. */
    void connect()
    {
        // Opening the ports starts an exchange with the instrument. It has to finish before
        // clearReceived, or late start-up messages would turn up in a test's exact comparison of
        // the wire.
        probe->openPortsQuietly (instrument, 1);
        settle();
        instrument.clearReceived();
    }

    // Call this after a click and before reading the wire or the instrument. Messages and replies
    // arrive by posted work, not during the click itself.
    void settle()
    {
        EXPECT_TRUE (TestUtil::settle (instrument));
    }

    // Returns what has arrived since the last clearReceived, in order of arrival. Reading does not
    // empty the list, so a second call shows the earlier messages again, followed by the new ones.
    Wire wire() const
    {
        Wire out;
        for (auto& m : instrument.getReceived())
            out.push_back (bytesOf (m));
        return out;
    }

    /** Answers the next dialog with this file (nothing: cancel). */
    void choose (std::optional<juce::File> file) { dialogs.answers.push_back (std::move (file)); }

    /** Presses this button of every box as soon as it shows; a box without it fails the test. */
    void answerBoxesWith (const juce::String& button) { EditorTest::answerBoxesWith (*boxes, button); }

    // Writes straight to disk without the editor, so a test can supply images that the editor
    // would not write itself.
    juce::File file (const juce::String& name, const Bytes& bytes) const
    {
        auto f = folder.getChildFile (name);
        f.replaceWithData (bytes.data(), bytes.size());
        return f;
    }

    // Declared before the editor, so the temporary home is in place when the editor reads its
    // settings and outlives the editor when it saves them.
    EditorTest::ScopedTempHome home;
    SimulatedInstrument instrument;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainComponent> editor;
    std::unique_ptr<Probe> probe;
    // A unique path for each test. createTempFile merely picks the name, and the constructor makes
    // the directory.
    juce::File folder { juce::File::createTempFile ("corvane-program-files") };
};
} // namespace

//==============================================================================
// Lamps, switches and tabs

struct LampCase
{
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores and
    // must be unique within the table.
    const char* label;
    // led is the index into progTabLeds. byte is the offset of the on/off flag in the program
    // record, as the test reads it through bytes().
    int led, byte;
    std::vector<int> message; // as sent when switched on
};

class TabLamps : public ProgramCommands, public ::testing::WithParamInterface<LampCase> {};

TEST_P (TabLamps, SwitchTheirModuleAndSendOneMessage)
{
    const auto& c = GetParam();
    connect();
    auto& led = probe->progTabLeds()[c.led];

    // On comes first and then off, so both directions are checked on the same editor.
    for (bool on : { true, false })
    {
        instrument.clearReceived();
        // Set to the opposite state without notification, so the click is what brings the lamp to
        // the wanted state. For on = true the lamp starts off and the click turns it on.
        led.setToggleState (! on, juce::dontSendNotification);
        EditorTest::click (led);
        settle();

        EXPECT_EQ (probe->programParams().bytes()[c.byte], on ? 1 : 0);
        EXPECT_EQ (led.getToggleState(), on);
        auto expected = c.message;
        // Index 7 is the value byte of param(). For the ePiano row the two rounds expect 08 00 01
        // 00 01 and then 08 00 01 00 00 between the header and 0xF7.
        expected[7] = on ? 1 : 0;
        // Comparing the whole wire also catches a lamp that sends its message twice, for instance
        // once for itself and once for a mirrored switch.
        EXPECT_EQ (wire(), Wire ({ expected }));
    }
}

// The module number in the message does not follow the lamp order: lamp 1 sends 3, lamp 3 sends 1
// and lamp 4 sends 6. The effects and reverb rows differ in the command instead, 0x0B, 0x0C and
// 0x0D, with zeros after it. A new lamp needs its own row with both numbers.
INSTANTIATE_TEST_SUITE_P (
    EveryLamp, TabLamps,
    ::testing::Values (LampCase { "ePiano", 0, 69, param (0x08, 0, 1, 0, 1) },
                       LampCase { "aPiano", 1, 97, param (0x08, 3, 1, 0, 1) },
                       LampCase { "clavi", 2, 117, param (0x08, 2, 1, 0, 1) },
                       LampCase { "soundColLayer1", 3, 146, param (0x08, 1, 2, 0, 1) },
                       LampCase { "soundColLayer2", 4, 170, param (0x08, 6, 2, 0, 1) },
                       LampCase { "externalZone1", 5, 192, param (0x08, 4, 0, 0, 1) },
                       LampCase { "externalZone2", 6, 216, param (0x08, 7, 0, 0, 1) },
                       LampCase { "synth", 7, 240, param (0x08, 5, 0, 0, 1) },
                       LampCase { "effects1", 8, 296, param (0x0B, 0, 0, 0, 1) },
                       LampCase { "effects2", 9, 320, param (0x0C, 0, 0, 0, 1) },
                       LampCase { "reverb", 10, 344, param (0x0D, 0, 0, 0, 1) }),
    [] (const auto& info) { return std::string (info.param.label); });

TEST_F (ProgramCommands, TheSecondLayerLampLightsItsStripButNotTheSwitchOfTheLayerShown)
{
    connect();
    showPanel (PROG_PANEL_SOUND_COL);
    ASSERT_EQ (probe->currentSoundColLayer(), 0);
    probe->programParams().sc2.onOff = 0;
    probe->progTabLeds()[4].setToggleState (false, juce::dontSendNotification);
    probe->mixerOnOffButtons()[4].setToggleState (false, juce::dontSendNotification);
    // partOnOffButtons()[3] serves both sound collection layers and shows the one selected, here
    // layer 0. Its state is noted before the click, because the lamp of the other layer must leave
    // it alone.
    const bool panelSwitch = probe->partOnOffButtons()[3].getToggleState();
    instrument.clearReceived();

    EditorTest::click (probe->progTabLeds()[4]);
    settle();

    // Byte 170 is the flag of the second layer, the same one that was cleared above as sc2.onOff.
    EXPECT_EQ (probe->programParams().bytes()[170], 1);
    EXPECT_TRUE (probe->progTabLeds()[4].getToggleState());
    EXPECT_TRUE (probe->mixerOnOffButtons()[4].getToggleState());
    EXPECT_EQ (probe->partOnOffButtons()[3].getToggleState(), panelSwitch);
    EXPECT_EQ (wire(), Wire ({ { 0xF0, 0x31, 0x1C, 0x08, 0x06, 0x02, 0x00, 0x01, 0xF7 } }));
}

TEST_F (ProgramCommands, TheReverbLampOffSwitchesThePanelSwitchOff)
{
    connect();
    // The record, the lamp and the panel switch are all set to on, so each has to move for the
    // checks to pass.
    probe->programParams().rev.onOff = 1;
    probe->progTabLeds()[10].setToggleState (true, juce::dontSendNotification);
    probe->reverbOnOffButton().setToggleState (true, juce::dontSendNotification);

    EditorTest::click (probe->progTabLeds()[10]);
    settle();

    EXPECT_EQ (probe->programParams().bytes()[344], 0);
    EXPECT_FALSE (probe->reverbOnOffButton().getToggleState());
    EXPECT_EQ (wire(), Wire ({ param (0x0D, 0, 0, 0, 0) }));
}

TEST_F (ProgramCommands, AnEffectLampMovesThePanelSwitchOnlyForTheSlotShown)
{
    showPanel (PROG_PANEL_EFFECTS);
    ASSERT_EQ (probe->currentEffectsSlot(), 0);
    probe->efxOnOffButton().setToggleState (false, juce::dontSendNotification);
    probe->progTabLeds()[9].setToggleState (false, juce::dontSendNotification);

    // Slot 0 is shown, so lamp 9 changes the record for slot 1 but must not touch the switch,
    // which describes slot 0. The click on lamp 8 afterwards does move it.
    EditorTest::click (probe->progTabLeds()[9]); // FX2, not shown
    EXPECT_FALSE (probe->efxOnOffButton().getToggleState());

    probe->progTabLeds()[8].setToggleState (false, juce::dontSendNotification);
    EditorTest::click (probe->progTabLeds()[8]);
    EXPECT_TRUE (probe->efxOnOffButton().getToggleState());
    // No instrument is connected in this test, so the record follows the lamps with or without a
    // connection.
    EXPECT_EQ (probe->programParams().efx[0].onOff, 1);
    EXPECT_EQ (probe->programParams().efx[1].onOff, 1);
}

TEST_F (ProgramCommands, PanelSwitchesStoreTheirPartAndMirrorItsLampAndStrip)
{
    connect();
    showPanel (PROG_PANEL_EPIANO);
    probe->programParams().ep.onOff = 1;
    probe->partOnOffButtons()[0].setToggleState (true, juce::dontSendNotification);
    probe->progTabLeds()[0].setToggleState (true, juce::dontSendNotification);
    probe->mixerOnOffButtons()[0].setToggleState (true, juce::dontSendNotification);

    // The reverse of the lamp tests: the click is on the panel switch, and the lamp and the mixer
    // strip have to follow. The single message on the wire shows that the mirrored controls do not
    // send again.
    EditorTest::click (probe->partOnOffButtons()[0]);
    settle();
    EXPECT_EQ (probe->programParams().bytes()[69], 0);
    EXPECT_FALSE (probe->progTabLeds()[0].getToggleState());
    EXPECT_FALSE (probe->mixerOnOffButtons()[0].getToggleState());
    EXPECT_EQ (wire(), Wire ({ param (0x08, 0, 1, 0, 0) }));

    // The EXTERNAL switch acts on the zone shown.
    showPanel (PROG_PANEL_EXTERNAL);
    // Selects zone two, so the shared EXTERNAL switch at index 4 now stands for byte 216 and lamp
    // 6 instead of zone one's byte 192 and lamp 5.
    EditorTest::click (probe->progPartTabButtons()[1]);
    probe->programParams().ext2.onOff = 0;
    probe->partOnOffButtons()[4].setToggleState (false, juce::dontSendNotification);
    settle();
    // The part tab has sent a message of its own by now, and the check on the switch expects
    // exactly one.
    instrument.clearReceived();

    EditorTest::click (probe->partOnOffButtons()[4]);
    settle();
    EXPECT_EQ (probe->programParams().bytes()[216], 1);
    EXPECT_TRUE (probe->progTabLeds()[6].getToggleState());
    EXPECT_TRUE (probe->partOnOffButtons()[4].getToggleState());
    EXPECT_EQ (wire(), Wire ({ param (0x08, 7, 0, 0, 1) }));
}

TEST_F (ProgramCommands, SwitchesAndFileButtonsOfASubPanelNotShownDoNothing)
{
    connect();
    showPanel (PROG_PANEL_COMMON);
    const auto before = recordBytes (probe->programParams());

    // These controls belong to panels other than COMMON. A click still reaches the hidden button,
    // so its handler has to check which panel is shown before it acts.
    EditorTest::click (probe->partOnOffButtons()[1]);
    EditorTest::click (probe->progPartTabButtons()[1]);
    EditorTest::click (probe->splitButtons()[1]);
    EditorTest::click (probe->seqLoadButton());
    settle();

    EXPECT_EQ (recordBytes (probe->programParams()), before);
    EXPECT_TRUE (wire().empty());
    // The sequence LOAD button must stop before it opens a dialog, not merely drop the file
    // afterwards.
    EXPECT_TRUE (dialogs.requests.empty());
}

TEST_F (ProgramCommands, PartTabTwoOnExternalShowsZoneTwoAndSendsEachTime)
{
    connect();
    showPanel (PROG_PANEL_EXTERNAL);
    instrument.clearReceived();

    EditorTest::click (probe->progPartTabButtons()[1]);
    settle();
    // The record remembers the selected tab too: byte 358 for the external zone, 357 for the sound
    // collection layer and 356 for the effects slot. The messages tell them apart by 2, 1 and 0 in
    // the third place after the command.
    EXPECT_EQ (probe->programParams().bytes()[358], 1);
    EXPECT_EQ (probe->currentExternalZone(), 1);
    EXPECT_EQ (wire(), Wire ({ param (0x0F, 0, 2, 0, 1) }));

    // A click on the tab that is already selected sends the same message again. The wire was not
    // cleared in between, so two equal messages are expected.
    EditorTest::click (probe->progPartTabButtons()[1]);
    settle();
    EXPECT_EQ (wire(), Wire ({ param (0x0F, 0, 2, 0, 1), param (0x0F, 0, 2, 0, 1) }));

    // Back to "1": only the tab coming on acts.
    instrument.clearReceived();
    // Selecting tab one also turns tab two off. A handler that acted on both changes would send a
    // second message here.
    EditorTest::click (probe->progPartTabButtons()[0]);
    settle();
    EXPECT_EQ (probe->programParams().bytes()[358], 0);
    EXPECT_EQ (probe->currentExternalZone(), 0);
    EXPECT_EQ (wire(), Wire ({ param (0x0F, 0, 2, 0, 0) }));
}

TEST_F (ProgramCommands, PartTabsOfSoundCollectionAndEffectsSelectTheirLayerAndSlot)
{
    connect();
    showPanel (PROG_PANEL_SOUND_COL);
    EditorTest::click (probe->progPartTabButtons()[1]);
    showPanel (PROG_PANEL_EFFECTS);
    EditorTest::click (probe->progPartTabButtons()[1]);
    settle();

    EXPECT_EQ (probe->currentSoundColLayer(), 1);
    EXPECT_EQ (probe->currentEffectsSlot(), 1);
    EXPECT_EQ (probe->programParams().bytes()[357], 1);
    EXPECT_EQ (probe->programParams().bytes()[356], 1);
    // The two messages are in click order: the layer first, with 1 in the third place, and then
    // the slot, with 0.
    EXPECT_EQ (wire(), Wire ({ param (0x0F, 0, 1, 0, 1), param (0x0F, 0, 0, 0, 1) }));
}

TEST_F (ProgramCommands, SplitFromTheKeyRangePanelTurnsOnTheCommonSwitchToo)
{
    connect();
    showPanel (PROG_PANEL_KEY_RANGE);
    probe->programParams().common.splitMode = 0;
    probe->splitButtons()[0].setToggleState (false, juce::dontSendNotification);
    probe->splitButtons()[1].setToggleState (false, juce::dontSendNotification);

    // Index 1 is the split switch on the key range panel and index 0 the one on COMMON. Both show
    // the same splitMode, so a click on either has to move the other.
    EditorTest::click (probe->splitButtons()[1]);
    settle();
    EXPECT_EQ (probe->programParams().common.splitMode, 1);
    EXPECT_TRUE (probe->splitButtons()[0].getToggleState());
    EXPECT_EQ (wire(), Wire ({ { 0xF0, 0x31, 0x1C, 0x09, 0x00, 0x00, 0x00, 0x01, 0xF7 } }));

    showPanel (PROG_PANEL_COMMON);
    EditorTest::click (probe->splitButtons()[0]);
    EXPECT_EQ (probe->programParams().common.splitMode, 0);
    EXPECT_FALSE (probe->splitButtons()[1].getToggleState());
}

//==============================================================================
// STORE PROGRAM

TEST_F (ProgramCommands, StoreWhileNotConnectedOpensNothing)
{
    // The button toggles on when clicked, so a refused store also has to switch it back off.
    EditorTest::click (probe->progStoreButton());
    EXPECT_FALSE (probe->storeProgramDialog().isVisible());
    EXPECT_FALSE (probe->progStoreButton().getToggleState());
}

TEST_F (ProgramCommands, StoringWarmPad2AtB03ReachesTheMenusAndTheInstrument)
{
    TestUtil::showOnScreen (*editor); // the dialog takes the keyboard focus
    connect();
    EditorTest::click (probe->progStoreButton());
    ASSERT_TRUE (probe->storeProgramDialog().isVisible());
    EXPECT_TRUE (probe->progStoreButton().getToggleState());

    probe->storeProgramNameLabel().setText ("Warm Pad 2", juce::dontSendNotification);
    // Sixteen locations make a bank, so B03 is 1 * 16 + 2 = 18.
    probe->storeProgramLocationCombo().setSelectedItemIndex (18, juce::dontSendNotification);
    // The expected dump comes from a copy made before the click. Afterwards the instrument's
    // answer to the request replaces the editor's record, so that would be no independent source.
    auto sentProgram = probe->programParams();
    setProgramName (sentProgram, "Warm Pad 2");

    EditorTest::click (probe->storeProgramConfirmButton());

    const auto* name = probe->programParams().name;
    // The name field is 20 bytes, and the rest of it must be zeros. Leftover letters of a longer
    // old name would show up here.
    EXPECT_EQ (Bytes (name, name + 20), Bytes ({ 'W', 'a', 'r', 'm', ' ', 'P', 'a', 'd', ' ', '2', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ (probe->programNames()[18], "Warm Pad 2");
    EXPECT_EQ (probe->programListCombo().getSelectedItemIndex(), 18);
    EXPECT_TRUE (probe->programListCombo().getText().contains ("Warm Pad 2"));
    EXPECT_FALSE (probe->storeProgramDialog().isVisible());
    EXPECT_FALSE (probe->progStoreButton().getToggleState());

    settle();
    const auto sent = wire();
    // The order matters: the dump carries the edit over, 0x14 stores it at the location and 0x12
    // asks for that location back. Asking before storing would bring back the old program and lose
    // the edit.
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0].size(), 439u);
    EXPECT_EQ (sent[0], bytesOf (Sysex::programDump (sentProgram)));
    // The location goes as two 7-bit halves: 18 >> 7 is 0 and 18 & 0x7F is 0x12.
    EXPECT_EQ (sent[1], param (0x14, 0x00, 0x12, 0, 0));
    EXPECT_EQ (sent[2], param (0x12, 0x00, 0x12, 0, 0));

    // The instrument kept it and answered the request with it.
    ASSERT_EQ (instrument.storedPrograms.count (18), 1u);
    const auto& stored = instrument.storedPrograms[18];
    EXPECT_EQ (Bytes (stored.begin(), stored.begin() + 20), Bytes (name, name + 20));
    EXPECT_EQ (probe->currentProgram(), 18);
    EXPECT_EQ (getProgramName (probe->programParams()), "Warm Pad 2");
}

TEST_F (ProgramCommands, StoringAtP16WithATwentyCharacterName)
{
    TestUtil::showOnScreen (*editor); // the dialog takes the keyboard focus
    connect();
    EditorTest::click (probe->progStoreButton());
    probe->storeProgramNameLabel().setText ("ABCDEFGHIJKLMNOPQRST", juce::dontSendNotification);
    // P16 is the last location, 15 * 16 + 15 = 255. It is above 127, so the high half of the
    // location is used: 255 = 1 * 128 + 127, sent as 0x01, 0x7F.
    probe->storeProgramLocationCombo().setSelectedItemIndex (255, juce::dontSendNotification);
    EditorTest::click (probe->storeProgramConfirmButton());
    settle();

    const Bytes letters { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T' };
    // Twenty letters fill the field with no room for a closing zero, so code that reads the name
    // has to stop at 20 bytes.
    EXPECT_EQ (Bytes (probe->programParams().name, probe->programParams().name + 20), letters);
    const auto sent = wire();
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[1], param (0x14, 0x01, 0x7F, 0, 0));
    EXPECT_EQ (sent[2], param (0x12, 0x01, 0x7F, 0, 0));
}

TEST_F (ProgramCommands, CancelLeavesRecordNamesAndInstrumentAlone)
{
    TestUtil::showOnScreen (*editor); // the dialog takes the keyboard focus
    connect();
    // The record and the name list are both copied before the dialog opens, so a change made on
    // opening would be noticed as well as one made on Cancel.
    const auto before = recordBytes (probe->programParams());
    const auto names = probe->programNames();
    EditorTest::click (probe->progStoreButton());
    probe->storeProgramNameLabel().setText ("Other", juce::dontSendNotification);
    EditorTest::click (probe->storeProgramCancelButton());
    settle();

    EXPECT_EQ (recordBytes (probe->programParams()), before);
    EXPECT_EQ (probe->programNames(), names);
    EXPECT_TRUE (wire().empty());
    EXPECT_FALSE (probe->storeProgramDialog().isVisible());
    EXPECT_FALSE (probe->progStoreButton().getToggleState());
}

TEST_F (ProgramCommands, NoStoreAndNoRenameFollowADumpThatCouldNotGo)
{
    TestUtil::showOnScreen (*editor); // the dialog takes the keyboard focus
    connect();
    const auto names = probe->programNames();
    const int shown = probe->programListCombo().getSelectedItemIndex();
    // A SysEx data byte may not exceed 0x7F, so a record with 0x90 here cannot be turned into a
    // dump.
    probe->programParams().bytes()[100] = 0x90; // no dump can carry it
    EditorTest::click (probe->progStoreButton());
    // Picks a location other than the one shown, so a selection that moved by mistake is visible.
    // It is 9, or 10 when 9 is already selected.
    probe->storeProgramLocationCombo().setSelectedItemIndex (shown == 9 ? 10 : 9, juce::dontSendNotification);
    probe->storeProgramNameLabel().setText ("Renamed", juce::dontSendNotification);
    EditorTest::click (probe->storeProgramConfirmButton());
    settle();

    // Nothing reaches the instrument (a program request would replace the edit with
    // the old stored program), and the name list still shows what the instrument holds.
    EXPECT_TRUE (wire().empty());
    EXPECT_TRUE (instrument.storedPrograms.empty());
    EXPECT_EQ (probe->programNames(), names);
    EXPECT_EQ (probe->programListCombo().getSelectedItemIndex(), shown);
    EXPECT_FALSE (probe->storeProgramDialog().isVisible());
}

//==============================================================================
// Program file

TEST_F (ProgramCommands, SaveOffersTheNameInTheLastFolderAndWritesTheImage)
{
    probe->programParams() = DEFAULT_PROGRAM;
    setProgramName (probe->programParams(), "Mk.II");
    choose (folder.getChildFile ("Mk.II.CVP"));

    EditorTest::click (probe->progSaveButton());

    ASSERT_EQ (dialogs.requests.size(), 1u);
    const auto& r = dialogs.requests[0];
    EXPECT_EQ (r.title, "Save Program File");
    EXPECT_EQ (r.pattern, "*.CVP;*.cvp");
    // The suggested file is the program's name plus the extension. The dot inside "Mk.II" belongs
    // to the name and must not be taken for an extension and cut off.
    EXPECT_EQ (r.initialFile, folder.getChildFile ("Mk.II.CVP"));
    EXPECT_TRUE (r.mode == FileDialogSeam::Mode::save);
    EXPECT_FALSE (probe->progSaveButton().getToggleState());

    const auto written = fileBytes (folder.getChildFile ("Mk.II.CVP"));
    EXPECT_EQ (written, ProgramFiles::programImage (probe->programParams()));
    // The image is a 12-byte header followed by the 432 bytes of the record. File byte 379 is
    // therefore record byte 367, the msb field, which is 0 as long as no value needs an eighth
    // bit.
    ASSERT_EQ (written.size(), 444u);
    EXPECT_EQ (written[379], 0);
}

TEST_F (ProgramCommands, SaveForcesTheExtensionAndAnEmptyNameOffersTheFolder)
{
    // Without a name there is nothing to suggest as a file name, so the dialog gets the bare
    // folder.
    setProgramName (probe->programParams(), "");
    auto sub = folder.getChildFile ("sub");
    sub.createDirectory();
    choose (sub.getChildFile ("mine.txt"));

    EditorTest::click (probe->progSaveButton());

    EXPECT_EQ (dialogs.requests.at (0).initialFile, folder);
    EXPECT_TRUE (sub.getChildFile ("mine.CVP").existsAsFile());
    EXPECT_FALSE (sub.getChildFile ("mine.txt").exists());
    // The remembered folder follows the file chosen, not the folder the dialog opened in.
    EXPECT_EQ (probe->currentDirectory(), sub);
}

TEST_F (ProgramCommands, ANameThatLooksLikeAHomePathIsOfferedAndSavedInTheFolder)
{
    const auto offered = folder.getChildFile ("_x.CVP");
    // On POSIX systems JUCE takes a path that starts with "~" as an absolute home path, so passing
    // the raw name to getChildFile would leave the folder. The offered name has to be changed to
    // "_x" first.
    setProgramName (probe->programParams(), "~/x");
    // No box is expected. This gives an error box an answer, and the count of boxes below then
    // reports it.
    answerBoxesWith ("OK");
    choose (offered);

    EditorTest::click (probe->progSaveButton());

    // The file offered is the one accepted.
    ASSERT_EQ (dialogs.requests.size(), 1u);
    ASSERT_EQ (dialogs.requests[0].initialFile, offered);
    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_EQ (fileBytes (offered), ProgramFiles::programImage (probe->programParams()));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
    // Looks in the temporary home as well, since that is where a file named with "~/" would land.
    EXPECT_EQ (home.getFolder().getNumberOfChildFiles (juce::File::findFiles, "*.CVP"), 0);
    EXPECT_EQ (probe->currentDirectory(), folder);
}

TEST_F (ProgramCommands, ProgramsAndPresetsSaveUnderTheLongestLegalName)
{
    showPanel (PROG_PANEL_SYNTH);
    // Common file systems allow 255 bytes in a file name: 251 letters plus ".CVP" make 255, and so
    // do 250 plus ".CVSP". A save that needed a longer name along the way, say for a temporary
    // file beside the target, would fail here.
    const auto program = folder.getChildFile (juce::String::repeatedString ("p", 251) + ".CVP");
    const auto preset = folder.getChildFile (juce::String::repeatedString ("s", 250) + ".CVSP");
    ASSERT_EQ (program.getFileName().getNumBytesAsUTF8(), 255u);
    ASSERT_EQ (preset.getFileName().getNumBytesAsUTF8(), 255u);
    answerBoxesWith ("OK");

    choose (program);
    EditorTest::click (probe->progSaveButton());
    choose (preset);
    EditorTest::click (probe->synthPresetSaveButton());

    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_EQ (fileBytes (program), ProgramFiles::programImage (probe->programParams()));
    EXPECT_EQ (fileBytes (preset), ProgramFiles::presetImage (probe->programParams()));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}

TEST_F (ProgramCommands, ASavedProgramLoadsBackWholeAfterARestartInTheSameFolder)
{
    auto& program = probe->programParams();
    // Three values above 127 are stored, at record bytes 28, 199 and 223. Their eighth bits cannot
    // stay in place and have to be gathered elsewhere.
    program.common.masterTempo = 200;
    program.bytes()[223] = 128;
    program.bytes()[199] = 130;
    setProgramName (program, "Tempo");
    const auto saved = program;
    choose (folder.getChildFile ("Tempo.CVP"));
    EditorTest::click (probe->progSaveButton());
    const auto written = fileBytes (folder.getChildFile ("Tempo.CVP"));
    ASSERT_EQ (written.size(), 444u);
    // Each file position is the record offset plus 12. 200 keeps 0x48, 130 keeps 0x02 and 128
    // keeps 0x00, the low seven bits of each. The three lost bits are collected in byte 379 as
    // 0x49, which has exactly three bits set.
    EXPECT_EQ ((std::vector<int> { written[40], written[211], written[235], written[379] }),
               (std::vector<int> { 0x48, 0x02, 0x00, 0x49 }));

    // A new editor on the same settings opens its dialog in the folder saved at exit.
    createEditor();
    EXPECT_EQ (probe->currentDirectory(), folder);

    choose (folder.getChildFile ("Tempo.CVP"));
    EditorTest::click (probe->progLoadButton());

    const auto& r = dialogs.requests.back();
    EXPECT_EQ (r.title, "Open Program File");
    EXPECT_EQ (r.pattern, "*.CVP;*.cvp");
    EXPECT_EQ (r.initialFile, folder);
    EXPECT_TRUE (r.mode == FileDialogSeam::Mode::open);

    auto expected = saved;
    // The loaded record keeps the msb byte as it was in the file, while the copy taken before
    // saving does not have it yet. This field is set by hand so that the rest can be compared byte
    // for byte.
    expected.msb = 0x49;
    EXPECT_EQ (recordBytes (probe->programParams()), recordBytes (expected));
    // With no instrument the editor's copy is all there is: its entry takes the name.
    EXPECT_EQ (probe->programNames()[probe->currentProgram()], "Tempo");
    EXPECT_TRUE (probe->programListCombo().getText().endsWith ("  Tempo"));
    EXPECT_FALSE (probe->progLoadButton().getToggleState());
    EXPECT_EQ (boxes->getNumBoxes(), 0); // not connected: nothing asked
}

TEST_F (ProgramCommands, TheDialogOpensInTheNearestFolderThatStillExists)
{
    // Neither "gone" nor "deeper" exists, so the search has to climb two levels to reach the
    // test's folder.
    probe->currentDirectory() = folder.getChildFile ("gone/deeper");
    EditorTest::click (probe->progLoadButton());

    ASSERT_EQ (dialogs.requests.size(), 1u);
    EXPECT_EQ (dialogs.requests[0].initialFile, folder);
    EXPECT_EQ (probe->currentDirectory(), folder.getChildFile ("gone/deeper")); // cancelled: kept
    EXPECT_FALSE (probe->progLoadButton().getToggleState());
}

TEST_F (ProgramCommands, ALoadWhileConnectedAnsweredYesStoresIntoTheInstrument)
{
    connect();
    auto loaded = DEFAULT_PROGRAM;
    // A value that differs from the default is used, so it can be recognised later in the
    // instrument's stored bytes.
    loaded.ep.volume = 33;
    const auto f = file ("Loaded.CVP", ProgramFiles::programImage (loaded));
    const int current = probe->currentProgram();
    // Read before the load, because the question quotes the entry that is about to be lost and the
    // load renames that entry.
    const auto shown = probe->programListCombo().getText();
    answerBoxesWith ("Yes");
    choose (f);

    EditorTest::click (probe->progLoadButton());
    settle();

    ASSERT_EQ (boxes->getNumBoxes(), 1);
    EXPECT_EQ (boxes->getBox (0).title, "Confirm File Load");
    EXPECT_EQ (boxes->getBox (0).message, "  Program: \"" + shown + "\" will be lost.  Are you sure?  ");
    EXPECT_EQ (boxes->getBox (0).buttonTexts, juce::StringArray ({ "Yes", "No" }));
    EXPECT_EQ (probe->programNames()[current], "Loaded");

    // The program takes its name from the file, "Loaded.CVP", and the dump must already carry it.
    setProgramName (loaded, "Loaded");
    const auto sent = wire();
    ASSERT_EQ (sent.size(), 3u);
    EXPECT_EQ (sent[0], bytesOf (Sysex::programDump (loaded)));
    // The load is stored at the current location by the same three steps as STORE: dump, store,
    // request.
    EXPECT_EQ (sent[1], param (0x14, current >> 7, current & 0x7F, 0, 0));
    EXPECT_EQ (sent[2], param (0x12, current >> 7, current & 0x7F, 0, 0));
    ASSERT_EQ (instrument.storedPrograms.count (current), 1u);
    EXPECT_EQ (instrument.storedPrograms[current][PROG_EP_BYTE + 2], 33);
    EXPECT_FALSE (probe->progLoadButton().getToggleState());
}

struct RefusedLoad
{
    const char* label;
    bool outputOnly;    // the output open, the connection not finished
    const char* answer; // "No", or empty: the editor ends the box itself
};

// A load that is not answered with Yes has to leave the record, the names and the wire untouched,
// however the question came to an end.
class RefusedLoads : public ProgramCommands, public ::testing::WithParamInterface<RefusedLoad> {};

TEST_P (RefusedLoads, ChangeNothing)
{
    const auto& c = GetParam();
    connect();
    // The ports stay open and just the flag is cleared. The question is still expected, so it
    // cannot depend on this flag alone.
    probe->connected() = ! c.outputOnly;
    const auto before = recordBytes (probe->programParams());
    const auto names = probe->programNames();
    const auto f = file ("Other.CVP", ProgramFiles::programImage (DEFAULT_PROGRAM));

    // An empty answer stands for the case where nobody presses a button on the question and a
    // second box ends it.
    if (juce::String (c.answer).isNotEmpty())
        answerBoxesWith (c.answer);
    else
        boxes->onShown = [this] (const RecordingMessageBoxPresenter::Record& r)
        {
            // Another box, as a connection failure opens, ends the question with 0.
            if (r.title == "Confirm File Load")
                juce::MessageManager::callAsync ([this] { probe->openMessageBox ("Connection Failed", "  x  "); });
            else if (EditorTest::expectButton (r, "OK"))
                juce::MessageManager::callAsync ([this] { boxes->press ("OK"); });
        };

    choose (f);
    EditorTest::click (probe->progLoadButton());
    settle();

    // At least one, because the case in which the editor ends the box itself also records the
    // second box.
    ASSERT_GE (boxes->getNumBoxes(), 1);
    EXPECT_EQ (boxes->getBox (0).title, "Confirm File Load");
    EXPECT_EQ (recordBytes (probe->programParams()), before);
    EXPECT_EQ (probe->programNames(), names);
    EXPECT_TRUE (wire().empty());
    EXPECT_FALSE (probe->progLoadButton().getToggleState());
}

INSTANTIATE_TEST_SUITE_P (Answers, RefusedLoads,
                          ::testing::Values (RefusedLoad { "answeredNo", false, "No" },
                                             RefusedLoad { "answeredNoWithOnlyTheOutputOpen", true, "No" },
                                             RefusedLoad { "boxEndedByTheEditor", false, "" }),
                          [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
// Synth preset and sequence files

TEST_F (ProgramCommands, APresetSavedAsLeadTxtIsLeadCvsp)
{
    showPanel (PROG_PANEL_SYNTH);
    // The 64 engine bytes start at record offset 368 and run to the end of the record. The values
    // 1 to 64 are all different, so a shifted or shortened copy shows, and all stay below 0x80.
    for (int i = 0; i < 64; ++i)
        probe->programParams().bytes()[368 + i] = (juce::uint8) (i + 1);
    choose (folder.getChildFile ("lead.txt"));

    EditorTest::click (probe->synthPresetSaveButton());

    const auto& r = dialogs.requests.at (0);
    EXPECT_EQ (r.title, "Save Synth Preset File");
    EXPECT_EQ (r.pattern, "*.CVSP;*.cvsp");
    // A preset has no name of its own to suggest, so the dialog gets the bare folder.
    EXPECT_EQ (r.initialFile, folder);
    EXPECT_TRUE (r.mode == FileDialogSeam::Mode::save);

    // A preset image is these 8 header bytes followed by the 64 engine bytes, 72 in all.
    Bytes expected { 0x20, 0x46, 0x50, 0x53, 0x01, 0x00, 0x00, 0x00 };
    for (int i = 0; i < 64; ++i)
        expected.push_back ((juce::uint8) (i + 1));
    EXPECT_EQ (fileBytes (folder.getChildFile ("lead.CVSP")), expected);
    EXPECT_FALSE (folder.getChildFile ("lead.txt").exists());
    EXPECT_FALSE (probe->synthPresetSaveButton().getToggleState());
}

TEST_F (ProgramCommands, APresetLoadChangesOnlyTheEngineAndSendsTheDumpWithoutAsking)
{
    connect();
    showPanel (PROG_PANEL_SYNTH);
    auto source = DEFAULT_PROGRAM;
    for (int i = 0; i < 64; ++i)
        source.bytes()[368 + i] = (juce::uint8) (100 - i);
    const auto f = file ("bass.cvsp", ProgramFiles::presetImage (source));
    // Starts from the editor's current record and replaces just the engine block, so a load that
    // touched the name or another module would fail the comparison.
    auto expected = probe->programParams();
    std::memcpy (expected.bytes() + 368, source.bytes() + 368, 64);
    settle();
    instrument.clearReceived();
    choose (f);

    EditorTest::click (probe->synthPresetLoadButton());
    settle();

    EXPECT_EQ (dialogs.requests.at (0).title, "Open Synth Preset File");
    EXPECT_EQ (recordBytes (probe->programParams()), recordBytes (expected));
    // A single dump and no store or request: a preset changes the edit in progress, not a stored
    // program, and so no question is needed.
    EXPECT_EQ (wire(), Wire ({ bytesOf (Sysex::programDump (expected)) }));
    EXPECT_EQ (boxes->getNumBoxes(), 0);
    EXPECT_FALSE (probe->synthPresetLoadButton().getToggleState());
}

TEST_F (ProgramCommands, ASequenceRoundTripsAndALoadWhileConnectedSendsItsDump)
{
    showPanel (PROG_PANEL_SYNTH);
    auto& seq = probe->sequenceParams();
    // Row 1, step 3 is shown in cell 1 * 16 + 3 = 19, which is checked after the load.
    seq.step[1][3] = 77;
    const auto saved = seq;
    // Chosen without an extension, so the save has to add ".seq".
    choose (folder.getChildFile ("pattern"));
    EditorTest::click (probe->seqSaveButton());

    EXPECT_EQ (dialogs.requests.at (0).title, "Save Sequence File");
    EXPECT_EQ (dialogs.requests.at (0).initialFile, folder.getChildFile ("sequence"));
    EXPECT_EQ (dialogs.requests.at (0).pattern, "*.seq;*.SEQ");
    EXPECT_EQ (fileBytes (folder.getChildFile ("pattern.seq")), ProgramFiles::sequenceImage (saved));
    EXPECT_FALSE (probe->seqSaveButton().getToggleState());

    connect();
    // seq refers to the editor's own sequence, so this wipes the 77 and the load has to bring it
    // back.
    seq = DEFAULT_SEQUENCE;
    choose (folder.getChildFile ("pattern.seq"));
    EditorTest::click (probe->seqLoadButton());
    settle();

    EXPECT_EQ (dialogs.requests.at (1).title, "Open Sequence File");
    EXPECT_EQ (ProgramFiles::sequenceImage (probe->sequenceParams()), ProgramFiles::sequenceImage (saved));
    EXPECT_EQ (probe->seqCells()[16 + 3].getText(), PROG_S8_ARP_STEP_CTRL[77]);
    const auto sent = wire();
    ASSERT_FALSE (sent.empty());
    // Checks the last message, so other messages may come before the dump.
    EXPECT_EQ (sent.back(), bytesOf (Sysex::seqDump (saved)));
    EXPECT_EQ (sent.back().size(), 75u);
    EXPECT_FALSE (probe->seqLoadButton().getToggleState());
}

TEST_F (ProgramCommands, ASequenceLoadWithoutAConnectionSendsNoDump)
{
    showPanel (PROG_PANEL_SYNTH);
    connect();
    // The ports stay open, so a dump sent in spite of the cleared flag would reach the instrument
    // and be seen.
    probe->connected() = false;
    auto sequence = DEFAULT_SEQUENCE;
    sequence.step[0][0] = 5;
    choose (file ("s.SEQ", ProgramFiles::sequenceImage (sequence)));

    EditorTest::click (probe->seqLoadButton());
    settle();

    EXPECT_EQ (probe->sequenceParams().step[0][0], 5);
    // Index 3 is the command byte. Other messages are allowed here, so the wire is searched for
    // 0x34 and not expected to be empty.
    for (auto& m : wire())
        EXPECT_NE (m[3], 0x34);
}

//==============================================================================
// Bad input through the editor: its box, and nothing else changes.

struct EditorBadFile
{
    const char* label;
    // Selects the button to click and also the kind of valid image the case starts from.
    int button;        // 0 program LOAD, 1 preset LOAD, 2 sequence LOAD
    const char* fileName;
    // Sizes from 0 up are byte counts: 443 cuts the last byte off a program image, and 10241 pads
    // it with zeros.
    int size;          // the valid image cut or padded to this size; -1 a folder, -2 no file, -3 a named pipe
    // Counted from the start of the file, header included. 12 + 300 is byte 300 of the program
    // record, and 20 in a preset is engine byte 12 behind its 8-byte header. It has to be below
    // size, as the byte is set after resizing.
    int highByte;      // a byte set to 0x80, or -1
    const char* message;
};

class EditorBadFiles : public ProgramCommands, public ::testing::WithParamInterface<EditorBadFile> {};

TEST_P (EditorBadFiles, ShowTheirBoxAndChangeNothing)
{
    const auto& c = GetParam();
    connect();
    showPanel (PROG_PANEL_SYNTH);
    // A subfolder of its own, so the last check can tell that the remembered folder moved away
    // from the fixture's.
    auto sub = folder.getChildFile ("bad");
    sub.createDirectory();
    auto f = sub.getChildFile (c.fileName);

    Bytes bytes = c.button == 0 ? ProgramFiles::programImage (DEFAULT_PROGRAM)
                : c.button == 1 ? ProgramFiles::presetImage (DEFAULT_PROGRAM)
                                : ProgramFiles::sequenceImage (DEFAULT_SEQUENCE);
    std::unique_ptr<TestUtil::FifoWatchdog> pipe;

    // Size -2 matches none of the branches, so nothing is created and the load meets a missing
    // file.
    if (c.size == -3)
    {
        pipe = std::make_unique<TestUtil::FifoWatchdog> (f);
        ASSERT_TRUE (pipe->wasCreated());
    }
    else if (c.size == -1)
        f.createDirectory();
    else if (c.size >= 0)
    {
        bytes.resize ((size_t) c.size, 0);
        if (c.highByte >= 0)
            bytes[(size_t) c.highByte] = 0x80;
        f.replaceWithData (bytes.data(), bytes.size());
    }

    // The panel change and the connection are finished before the snapshots, so a difference found
    // later comes from the load.
    settle();
    instrument.clearReceived();
    const auto program = recordBytes (probe->programParams());
    const auto sequence = ProgramFiles::sequenceImage (probe->sequenceParams());
    const auto names = probe->programNames();
    answerBoxesWith ("OK");
    choose (f);

    juce::Button* buttons[] { &probe->progLoadButton(), &probe->synthPresetLoadButton(), &probe->seqLoadButton() };
    EditorTest::click (*buttons[c.button]);

    if (pipe != nullptr)
    {
        // Opening a named pipe for reading normally waits until someone opens it for writing. The
        // load therefore has to recognise the pipe without opening it that way, or the editor
        // would hang.
        EXPECT_FALSE (pipe->finish()) << "the load waited for a writer on the pipe";
    }

    settle();

    ASSERT_EQ (boxes->getNumBoxes(), 1);
    EXPECT_EQ (boxes->getBox (0).title, "Corvane");
    EXPECT_EQ (boxes->getBox (0).message, juce::String (c.message));
    EXPECT_EQ (boxes->getBox (0).buttonTexts, juce::StringArray ({ "OK" }));
    EXPECT_EQ (recordBytes (probe->programParams()), program);
    EXPECT_EQ (ProgramFiles::sequenceImage (probe->sequenceParams()), sequence);
    EXPECT_EQ (probe->programNames(), names);
    EXPECT_TRUE (wire().empty());
    EXPECT_FALSE (buttons[c.button]->getToggleState());
    EXPECT_EQ (probe->currentDirectory(), sub); // follows the file chosen, also when it is refused
}

const char* const notValid = "  The selected file is not valid.  ";
const char* const corrupted = "  The selected file is corrupted.  ";
const char* const unsupported = "  This file version is not supported.  ";

// The wording depends on the kind of file as well as on the fault: a program one byte short is
// "corrupted", while a preset or sequence of the wrong size is "not valid". The ".CVP.bak" row has
// a full 444-byte image, so its name alone is what gets it refused.
INSTANTIATE_TEST_SUITE_P (
    Table, EditorBadFiles,
    ::testing::Values (EditorBadFile { "programBackup", 0, "a.CVP.bak", 444, -1, notValid },
                       EditorBadFile { "program10241Bytes", 0, "a.CVP", 10241, -1, notValid },
                       EditorBadFile { "program443Bytes", 0, "a.CVP", 443, -1, corrupted },
                       EditorBadFile { "programVersionByte0x80", 0, "a.CVP", 444, 4, unsupported },
                       EditorBadFile { "programRecordByte0x80", 0, "a.CVP", 444, 12 + 300, corrupted },
                       EditorBadFile { "programMissing", 0, "gone.CVP", -2, -1, corrupted },
                       EditorBadFile { "programNamedPipe", 0, "x.CVP", -3, -1, notValid },
                       EditorBadFile { "preset73Bytes", 1, "a.CVSP", 73, -1, notValid },
                       EditorBadFile { "presetFolder", 1, "d.CVSP", -1, -1, notValid },
                       EditorBadFile { "presetEngineByte0x80", 1, "a.CVSP", 72, 20, corrupted },
                       EditorBadFile { "presetNamedPipe", 1, "x.CVSP", -3, -1, notValid },
                       EditorBadFile { "sequenceShort", 2, "a.seq", 67, -1, notValid },
                       EditorBadFile { "sequenceByte0x80", 2, "a.seq", 68, 10, corrupted },
                       EditorBadFile { "sequenceNamedPipe", 2, "x.seq", -3, -1, notValid }),
    [] (const auto& info) { return std::string (info.param.label); });

TEST_F (ProgramCommands, AFailedSaveSaysSoAndKeepsTheOlderFileAndItsNeighbours)
{
    // CI runs as root, who may write anywhere: the failures come from the paths' shapes.
    showPanel (PROG_PANEL_SYNTH);
    // Three entries stand in the folder before the saves: this file, "plain" and the directory
    // "taken.seq". The count of 3 at the end shows that the failed saves neither added nor removed
    // one.
    const auto older = file ("old.CVP", Bytes (444, 3));
    const auto plain = file ("plain", Bytes (5, 1));
    const auto folderTarget = folder.getChildFile ("taken.seq");
    folderTarget.createDirectory();
    answerBoxesWith ("OK");

    // The parent folder does not exist, and the save must not create it.
    choose (folder.getChildFile ("missing/a.CVP"));
    EditorTest::click (probe->progSaveButton());
    // The parent of this target is an ordinary file, so no file can be made below it.
    choose (plain.getChildFile ("a.CVSP"));
    EditorTest::click (probe->synthPresetSaveButton());
    // The target itself is a directory, which must be neither replaced nor removed.
    choose (folderTarget);
    EditorTest::click (probe->seqSaveButton());

    ASSERT_EQ (boxes->getNumBoxes(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (boxes->getBox (i).title, "Corvane");
        // The text is checked up to the start of the third line, as the detail after it varies
        // with the failure.
        EXPECT_TRUE (boxes->getBox (i).message.startsWith ("  The file could not be written.  \n  "));
        EXPECT_EQ (boxes->getBox (i).buttonTexts, juce::StringArray ({ "OK" }));
    }

    EXPECT_EQ (fileBytes (older), Bytes (444, 3));
    EXPECT_EQ (fileBytes (plain), Bytes (5, 1));
    EXPECT_TRUE (folderTarget.isDirectory());
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 3);
    EXPECT_FALSE (probe->progSaveButton().getToggleState());
    EXPECT_FALSE (probe->synthPresetSaveButton().getToggleState());
    EXPECT_FALSE (probe->seqSaveButton().getToggleState());
}

TEST_F (ProgramCommands, SavingOverAnOlderFileReplacesItWhole)
{
    // 600 bytes are longer than the 444 of a program image. A save that wrote over the start
    // without shortening the file would leave a tail of 3s.
    const auto older = file ("Same.CVP", Bytes (600, 3));
    choose (older);
    answerBoxesWith ("Replace");
    EditorTest::click (probe->progSaveButton());

    ASSERT_EQ (boxes->getNumBoxes(), 1);
    EXPECT_EQ (boxes->getBox (0).message, "  \"Same.CVP\" already exists. Do you want to replace it?  ");
    EXPECT_EQ (fileBytes (older), ProgramFiles::programImage (probe->programParams()));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

// The guard of every test that answers boxes: a question it does not answer (here the
// save's over an older file) fails it at once, and closing the box keeps the older file.
class UnansweredQuestions : public ProgramCommands, public ::testing::WithParamInterface<const char*> {};

TEST_P (UnansweredQuestions, FailTheTestAtOnceAndKeepTheOlderFile)
{
    const auto older = file ("Same.CVP", Bytes (600, 3));
    choose (older);

    // With an empty parameter no answer is arranged at all, so the fixture's own guard has to deal
    // with the box. With "OK" there is an answer, but the box has no such button.
    if (juce::String (GetParam()).isNotEmpty())
        answerBoxesWith (GetParam());

    // Passes when the click causes exactly one non-fatal failure containing this text. No failure,
    // or a second one, fails the test.
    EXPECT_NONFATAL_FAILURE (EditorTest::click (probe->progSaveButton()), "a box the test did not expect");
    // Work posted by closing the box has to run before the box and the file are checked.
    ASSERT_TRUE (TestUtil::runPosted());

    ASSERT_EQ (boxes->getNumBoxes(), 1);
    EXPECT_EQ (boxes->getBox (0).buttonTexts, juce::StringArray ({ "Replace", "Cancel" }));
    EXPECT_FALSE (boxes->getBox (0).open);
    EXPECT_EQ (fileBytes (older), Bytes (600, 3));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

// A test name may not have an empty part, so the empty parameter gets the name NoAnswer and "OK"
// becomes AnsweredWithOK.
INSTANTIATE_TEST_SUITE_P (Answers, UnansweredQuestions, ::testing::Values ("OK", ""),
                          [] (const ::testing::TestParamInfo<const char*>& info)
                          { return juce::String (info.param).isEmpty() ? std::string ("NoAnswer") : std::string ("AnsweredWith") + info.param; });

TEST_F (ProgramCommands, CancellingEveryDialogChangesNothing)
{
    showPanel (PROG_PANEL_SYNTH);
    const auto before = recordBytes (probe->programParams());
    // The synth panel is shown, so the preset and sequence buttons are active as well as the two
    // program buttons.
    juce::Button* buttons[] { &probe->progSaveButton(), &probe->progLoadButton(), &probe->synthPresetSaveButton(),
                              &probe->synthPresetLoadButton(), &probe->seqSaveButton(), &probe->seqLoadButton() };

    for (auto* b : buttons)
    {
        // No answer has been queued, and the scripted dialog then ends as a cancel.
        EditorTest::click (*b);
        EXPECT_FALSE (b->getToggleState());
    }

    // One request for each of the six buttons shows that the dialogs really opened, so the
    // unchanged state is due to the cancel and not to a click that was ignored.
    EXPECT_EQ (dialogs.requests.size(), 6u);
    EXPECT_EQ (recordBytes (probe->programParams()), before);
    EXPECT_EQ (probe->currentDirectory(), folder);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
    EXPECT_EQ (boxes->getNumBoxes(), 0);
}
