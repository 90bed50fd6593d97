#pragma once

// An editor on the simulated instrument behind ports that can be scripted away,
// its boxes recorded and its file dialogs scripted: the fixture of the tests that
// connect, and of those that use the instrument while a box or dialog is open.

#include "EditorTestSupport.h"

#include "Const/ProgramFiles.h"
#include "Link/Connection.h"

#include <array>
#include <cstring>
#include <functional>

struct ConnectTag;

template <>
struct EditorProbe<ConnectTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

    void timerCallback (int id) { static_cast<juce::MultiTimer&> (ed).timerCallback (id); }
    /** CONNECT handled again while its toggle is still on. */
    void connectAgain() { ed.connectButtonClicked(); }
    /** A message from the instrument, through the editor's MIDI callback. */
    void deliver (const juce::MidiMessage& m)
    {
        static_cast<juce::MidiInputCallback&> (ed).handleIncomingMidiMessage (nullptr, m);
    }
    bool isTimerRunning (int id) const { return ed.isTimerRunning (id); }

    /** The quiet period after Cancel ends only when a test says so: its timer, if the editor
        runs it, is held an hour. */
    void holdQuietPeriod()
    {
        if (ed.isTimerRunning (TIMER_UNANSWERED))
            static_cast<juce::MultiTimer&> (ed).startTimer (TIMER_UNANSWERED, 3600000);
    }
    /** A keep-alive period ends after Cancel, if the editor runs one; the next is held. */
    void quietPeriodEnds()
    {
        if (ed.isTimerRunning (TIMER_UNANSWERED))
            timerCallback (TIMER_UNANSWERED);
        holdQuietPeriod();
    }

#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (connectButton) CORVANE_PROBE (connectionImage) CORVANE_PROBE (modelLabel)
    CORVANE_PROBE (firmwareLabel) CORVANE_PROBE (midiInput) CORVANE_PROBE (midiOutput)
    CORVANE_PROBE (midiInputIndex) CORVANE_PROBE (midiOutputIndex) 
    CORVANE_PROBE (pendingRequests) CORVANE_PROBE (messageBox) CORVANE_PROBE (timbreParams)
    CORVANE_PROBE (timbreModelCombos) CORVANE_PROBE (songListCombo) CORVANE_PROBE (songPartTabButtons)
    CORVANE_PROBE (currentList) CORVANE_PROBE (currentSong) CORVANE_PROBE (currentSongPart)
    CORVANE_PROBE (currentPage) CORVANE_PROBE (currentProgPanel) CORVANE_PROBE (currentTimbrePanel)
    CORVANE_PROBE (currentLiveMode) CORVANE_PROBE (liveModeTabs) CORVANE_PROBE (liveSetPads)
    CORVANE_PROBE (selectedLiveSetPad) CORVANE_PROBE (programPads) CORVANE_PROBE (bankPads)
    CORVANE_PROBE (mixerButton) CORVANE_PROBE (programNames) CORVANE_PROBE (systemParams)
    CORVANE_PROBE (slotParams) CORVANE_PROBE (programParams) CORVANE_PROBE (progTabButtons)
    CORVANE_PROBE (progPartTabButtons) CORVANE_PROBE (timbreTabButtons) CORVANE_PROBE (liveButton)
    CORVANE_PROBE (firmwareVersion) CORVANE_PROBE (songButton) CORVANE_PROBE (programButton)
    CORVANE_PROBE (livePanel) CORVANE_PROBE (programListCombo) CORVANE_PROBE (songNameLabel)
    CORVANE_PROBE (songNumberLabel) CORVANE_PROBE (sysDisplays) CORVANE_PROBE (timbreListCombos)
    CORVANE_PROBE (songPartPads) CORVANE_PROBE (epDisplays) CORVANE_PROBE (progLoadButton)
    CORVANE_PROBE (currentProgram) CORVANE_PROBE (modelIndex) CORVANE_PROBE (currentDirectory)
    // the dialogs, boxes and menus used while the instrument sends
    CORVANE_PROBE (timbreButton) CORVANE_PROBE (progStoreButton) CORVANE_PROBE (progSaveButton)
    CORVANE_PROBE (synthPresetSaveButton) CORVANE_PROBE (storeProgramNameLabel)
    CORVANE_PROBE (storeProgramLocationCombo) CORVANE_PROBE (storeProgramConfirmButton)
    CORVANE_PROBE (storeProgramDialog) CORVANE_PROBE (storeProgramCancelButton)
    CORVANE_PROBE (songPartCombos) CORVANE_PROBE (songLists) CORVANE_PROBE (storeSongButton)
    CORVANE_PROBE (storeSongNameLabel) CORVANE_PROBE (storeSongListCombo) CORVANE_PROBE (storeSongLocationCombo)
    CORVANE_PROBE (storeSongConfirmButton) CORVANE_PROBE (timbreStoreButton) CORVANE_PROBE (storeTimbreConfirmButton)
    CORVANE_PROBE (liveSets) CORVANE_PROBE (editListButton) CORVANE_PROBE (sourceListCombo)
    CORVANE_PROBE (sourceListBox) CORVANE_PROBE (editListBox) CORVANE_PROBE (editList)
    CORVANE_PROBE (songListBox) CORVANE_PROBE (storeSongCancelButton) CORVANE_PROBE (partVolumeSliders)
    CORVANE_PROBE (partTimbreCombos) CORVANE_PROBE (efxTypeCombo)
    CORVANE_PROBE (zoneLowLabel) CORVANE_PROBE (currentKeyRangePart)
    CORVANE_PROBE (selectedProgramPad) CORVANE_PROBE (currentBank)
    CORVANE_PROBE (zoneLowMinusButton) CORVANE_PROBE (synthPresetLoadButton) CORVANE_PROBE (listCopyButton)
    CORVANE_PROBE (listStoreButton) CORVANE_PROBE (storeListConfirmButton) CORVANE_PROBE (listCancelButton)
    // what the instrument's panel changes
    CORVANE_PROBE (systemButton) CORVANE_PROBE (songPanel) CORVANE_PROBE (progToolbar)
    CORVANE_PROBE (keyRangeBars) CORVANE_PROBE (keyRangeZonePanel) CORVANE_PROBE (zoneHighLabel)
    CORVANE_PROBE (splitSectionLabel) CORVANE_PROBE (zoneLowPlusButton) CORVANE_PROBE (timbreWrDisplays)
    CORVANE_PROBE (timbreWrPlusButtons) CORVANE_PROBE (sysCombos) CORVANE_PROBE (sysMinusButtons)
    CORVANE_PROBE (sysPlusButtons) CORVANE_PROBE (pedalDestLabels) CORVANE_PROBE (mixerTimbreLabels)
    CORVANE_PROBE (splitPointLabels) CORVANE_PROBE (keyRangeSplitPointPlusButton) CORVANE_PROBE (mixerPanel)
#undef CORVANE_PROBE
    CORVANE_PROBE_CONNECTED

    void setSystem() { ed.setSystem(); }

    void showLiveSetMenu (int pad) { ed.showLiveSetMenu (pad); }
    /** The live-set menu opened from pad `setAndPad` (set × 24 + pad) closing with this result. */
    static void menuChosen (int result, MainComponent* editor, int setAndPad)
    {
        MainComponent::popupItemChosenCallback (result, editor, setAndPad);
    }
    /** Rows of the source box, as the description of their drag, dropped on a row of the edited list. */
    void dropOnEditList (int row, const juce::String& description)
    {
        static_cast<CustomListBox::Listener&> (ed).listBoxItemDropped (
            &ed.editListBox, row, juce::DragAndDropTarget::SourceDetails (description, &ed.sourceListBox, { 10, 10 }));
    }
};


namespace ConnectSupport
{
using ConnectProbe = EditorProbe<ConnectTag>;
using Boxes = RecordingMessageBoxPresenter;

inline std::vector<int> bytesOf (const juce::MidiMessage& m)
{
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}
using TestUtil::bytesOf;

using ProgramBytes = std::array<juce::uint8, PROGRAM_PARAMS_SIZE>;

inline ProgramBytes bytesOfRecord (const PROGRAM_PARAMS& program)
{
    ProgramBytes r {};
    std::memcpy (r.data(), program.bytes(), r.size());
    return r;
}

inline const std::vector<int> identityRequest { 0xF0, 0x31, 0x1C, 0x01, 0x00, 0x00, 0x00, 0x01, 0xF7 };
inline const std::vector<int> dumpRequest { 0xF0, 0x31, 0x1C, 0x27, 0x00, 0x00, 0x00, 0x00, 0xF7 };

inline juce::MidiMessage syncAck()
{
    const juce::uint8 bytes[] { 0xF0, 0x31, 0x1C, 0x00, 0x00, 0x27, 0x00, 0x00, 0xF7 };
    return juce::MidiMessage (bytes, 9);
}

/** The simulated instrument behind ports that can be scripted away: no output listed,
    an input or output the platform refuses, or no instrument port at all. */
class ScriptedPorts final : public MidiSeam
{
public:
    explicit ScriptedPorts (SimulatedInstrument& s) : sim (s) {}

    bool listInstrumentInput = true, listInstrumentOutput = true;
    bool refuseInput = false, refuseOutput = false;

    juce::StringArray getInputNames() override { return names (sim.getInputNames(), listInstrumentInput); }
    juce::StringArray getOutputNames() override { return names (sim.getOutputNames(), listInstrumentOutput); }

    std::unique_ptr<Input> openInput (int index, juce::MidiInputCallback* cb) override
    {
        return refuseInput ? nullptr : sim.openInput (index, cb);
    }

    std::unique_ptr<Output> openOutput (int index) override
    {
        return refuseOutput ? nullptr : sim.openOutput (index);
    }

private:
    static juce::StringArray names (juce::StringArray all, bool withInstrument)
    {
        if (! withInstrument)
            all.removeString (SimulatedInstrument::PORT_NAME);
        return all;
    }

    SimulatedInstrument& sim;
};

using EditorTest::RecordedBoxes;

/** An editor on the scripted ports, its boxes recorded. */
struct ConnectFixture
{
    RecordedBoxes recorded;
    EditorTest::ScopedTempHome home;
    SimulatedInstrument sim;
    ScriptedPorts ports { sim };
    EditorTest::ScriptedDialogs dialogs;
    juce::File folder { juce::File::createTempFile ("corvane-connect") };
    std::unique_ptr<MainComponent> editor;

    ConnectFixture()
    {
        folder.createDirectory();
        editor = std::make_unique<MainComponent> (ports, dialogs);
        EXPECT_TRUE (TestUtil::runPosted());
    }

    ~ConnectFixture()
    {
        settle (1000);
        editor = nullptr;
        // The boxes the editor still had are deleted, with their windows, by messages of their own.
        TestUtil::runPosted();
        folder.deleteRecursively();
    }

    ConnectProbe probe() { return ConnectProbe (*editor); }
    Boxes& boxes() { return *recorded.boxes; }

    /** Presses CONNECT as the mouse does. */
    void pressConnect() { EditorTest::click (probe().connectButton()); }

    /** Runs the loop until the instrument has nothing left to deliver and all of it is handled. */
    bool settle (int timeoutMs = 8000) { return TestUtil::settle (sim, timeoutMs); }

    /** CONNECT pressed and the whole transfer handled. */
    void connect()
    {
        pressConnect();
        ASSERT_TRUE (settle());
        ASSERT_TRUE (probe().connected());
    }

    /** While the next box that matches waits: run this, then press its button (one without
        it fails the test at once). Boxes that don't match go to whatever waited for boxes before. */
    void whileBox (std::function<bool (const Boxes::Record&)> matches, std::function<void()> during,
                   const juce::String& button)
    {
        auto previous = boxes().onShown;
        boxes().onShown = [this, matches, during, button, previous] (const Boxes::Record& r)
        {
            if (! matches (r))
            {
                if (previous != nullptr)
                    previous (r);
                return;
            }
            if (! EditorTest::expectButton (r, button))
                return;
            juce::MessageManager::callAsync ([this, during, button]
                                             {
                                                 if (during != nullptr)
                                                     during();
                                                 boxes().press (button);
                                             });
        };
    }

    /** While the next modal box waits: run this, then press its button. */
    void whileNextModalBox (std::function<void()> during, const juce::String& button = "OK")
    {
        whileBox ([] (const Boxes::Record& r) { return r.modal; }, std::move (during), button);
    }

    /** While a box with this title waits: run this, then press its button. */
    void whileBoxTitled (const juce::String& title, std::function<void()> during, const juce::String& button)
    {
        whileBox ([title] (const Boxes::Record& r) { return r.title == title; }, std::move (during), button);
    }

    const Boxes::Record& lastBox() { return boxes().getBox (boxes().getNumBoxes() - 1); }
};

inline void expectSearchingBox (const Boxes::Record& box)
{
    EXPECT_EQ (box.title, "Corvane");
    EXPECT_EQ (box.message, "  Searching for the connected device...  ");
    EXPECT_EQ (box.buttonTexts, juce::StringArray ("Cancel"));
    EXPECT_EQ (box.buttonResults, juce::Array<int> (2));
    EXPECT_FALSE (box.modal);
}

inline void expectFailureBox (const Boxes::Record& box, const juce::String& text)
{
    EXPECT_EQ (box.title, "Connection Failed");
    EXPECT_EQ (box.message, text);
    EXPECT_EQ (box.buttonTexts, juce::StringArray ("OK"));
    EXPECT_EQ (box.buttonResults, juce::Array<int> (1));
    EXPECT_TRUE (box.modal);
    EXPECT_FALSE (box.open);
}


inline juce::MidiMessage identityReply (int flag, int major, int minor, int model)
{
    const juce::uint8 bytes[] { 0xF0, 0x31, 0x1C, 0x02, (juce::uint8) flag, 0, 0,
                                (juce::uint8) major, (juce::uint8) minor, (juce::uint8) model, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

/** Everything the editor sent since the last clear, less the keep-alive's identity requests. */
inline std::vector<std::vector<int>> sentBy (const SimulatedInstrument& sim)
{
    std::vector<std::vector<int>> out;
    for (auto& m : sim.getReceived())
        if (bytesOf (m) != identityRequest)
            out.push_back (bytesOf (m));
    return out;
}

/** A named case of a table run on a connected fixture. */
struct FixtureCase
{
    const char* name;
    std::function<void (ConnectFixture&)> run;
};

inline void PrintTo (const FixtureCase& c, std::ostream* os) { *os << c.name; }

inline std::string fixtureCaseName (const ::testing::TestParamInfo<FixtureCase>& info)
{
    return info.param.name;
}

inline int countSent (const SimulatedInstrument& sim, const std::vector<int>& message)
{
    int n = 0;
    for (auto& m : sim.getReceived())
        n += bytesOf (m) == message ? 1 : 0;
    return n;
}

/** A program file holding the default program with this E.Piano volume, under this name. */
inline juce::File programFile (ConnectFixture& f, int volume, const juce::String& name = "Loaded")
{
    auto program = DEFAULT_PROGRAM;
    program.ep.volume = (juce::uint8) volume;
    const auto image = ProgramFiles::programImage (program);
    auto file = f.folder.getChildFile (name + ".CVP");
    file.replaceWithData (image.data(), image.size());
    return file;
}

/** With the instrument holding its answers: gives the answer held first (the reply to
    the identity request) and waits until the editor has asked for everything, the
    `dumpRequests`th time. The transfer's answers are held in their turn. */
inline void giveIdentityReplyAndWaitForTheDumpRequest (ConnectFixture& f, int dumpRequests = 1)
{
    ASSERT_TRUE (f.sim.answerNextHeld());
    ASSERT_TRUE (TestUtil::pumpUntil ([&] { return countSent (f.sim, dumpRequest) == dumpRequests; }));
}

/** With the instrument holding its answers: CONNECT, off and on again before any reply;
    then the first attempt's reply comes on the second's ports and asks for the transfer,
    which the instrument holds. */
inline void letTheFirstAttemptsReplyAskForTheSecondsTransfer (ConnectFixture& f)
{
    f.pressConnect();
    EditorTest::click (f.probe().connectButton());
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, 1));
}

/** CONNECT pressed on a busy instrument: it has made its transfer and holds it. */
inline void pressConnectAndHoldTheTransfer (ConnectFixture& f)
{
    const int dumpRequestsBefore = countSent (f.sim, dumpRequest);
    f.sim.holdAnswers = true;
    f.pressConnect();
    ASSERT_NO_FATAL_FAILURE (giveIdentityReplyAndWaitForTheDumpRequest (f, dumpRequestsBefore + 1));
    ASSERT_FALSE (f.probe().connected());
}

/** Delivers the transfer just asked for up to its acknowledgement, which it returns for
    the test to give at the step it names. */
inline juce::MidiMessage deliverTheTransferButItsAcknowledgement (ConnectFixture& f)
{
    const auto transfer = f.sim.makeTransfer();
    for (size_t i = 0; i + 1 < transfer.size(); ++i)
        f.sim.deliver (transfer[i]);
    return transfer.back();
}

/** Gives the transfer just asked for, but not its acknowledgement, and waits until the
    editor has handled it. The transfer held stays held: from here on the instrument
    answers at once, and the test gives the acknowledgement at the step it names. */
inline void giveTheTransferButItsAcknowledgement (ConnectFixture& f)
{
    f.sim.holdAnswers = false;
    deliverTheTransferButItsAcknowledgement (f);
    ASSERT_TRUE (f.settle());
}

/** The timbres of the simulated instrument as the editor holds them after a transfer:
    in its steps. */
inline std::array<TIMBRE_PARAMS, NUM_TIMBRES> convertedTimbres (const SimulatedInstrument& sim)
{
    std::array<TIMBRE_PARAMS, NUM_TIMBRES> out {};
    for (int t = 0; t < NUM_TIMBRES; ++t)
    {
        std::memcpy (out[(size_t) t].bytes(), sim.timbres[(size_t) t].data(), TIMBRE_PARAMS_SIZE);
        Connection::convertReceivedTimbre (out[(size_t) t], t);
    }
    return out;
}

/** Every record of the editor is the instrument's: the program it plays (the byte that
    packs the top bits on the wire aside), the system, the timbres, every song and the
    names of the programs. */
inline void expectTheEditorHoldsWhatTheInstrumentHolds (ConnectFixture& f)
{
    auto p = f.probe();
    EXPECT_EQ (p.currentProgram(), f.sim.currentProgram);

    const auto program = bytesOfRecord (p.programParams());
    for (int i = 0; i < PROGRAM_PARAMS_SIZE; ++i)
    {
        if (i != PROG_MSB_BYTE)
        {
            EXPECT_EQ ((int) program[(size_t) i], (int) f.sim.program[(size_t) i]) << "program byte " << i;
        }
    }

    for (int i = 0; i < SYSTEM_PARAMS_SIZE; ++i)
        EXPECT_EQ ((int) p.systemParams().bytes()[i], (int) f.sim.system[(size_t) i]) << "system byte " << i;

    const auto timbres = convertedTimbres (f.sim);
    for (int t = 0; t < NUM_TIMBRES; ++t)
        for (int i = 0; i < TIMBRE_PARAMS_SIZE; ++i)
            EXPECT_EQ ((int) p.timbreParams()[t].bytes()[i], (int) timbres[(size_t) t].bytes()[i])
                << "timbre " << t << " byte " << i;

    for (int list = 0; list < NUM_SONG_LISTS; ++list)
        for (int song = 0; song < SONGS_PER_LIST; ++song)
            EXPECT_EQ (bytesOf (Sysex::songDump (list, song, p.songLists()[list].songs[song])),
                       f.sim.songRecord (list, song))
                << "list " << list << " song " << song;

    for (int n = 0; n < NUM_PROGRAMS; ++n)
        EXPECT_EQ (p.programNames()[n], f.sim.programNameHeld (n)) << "program " << n;
}

/** LOAD on the Program toolbar, answered with this file. */
inline void pressLoad (ConnectFixture& f, const juce::File& file)
{
    f.dialogs.answers.push_back (file);
    EditorTest::click (f.probe().programButton());
    EditorTest::click (f.probe().progLoadButton());
}
} // namespace ConnectSupport
