/*
 * Drives the editor's MIDI link against a simulated instrument, in both directions, and compares
 * exact bytes and records. Each test creates an editor in a harness and wraps it in a probe that
 * reaches its ports, senders and records; a test that needs ports opens them through the probe.
 * Outgoing messages can be read from the instrument as soon as a sender returns. Incoming ones are
 * only queued by the MIDI callback, so a test must pump the message loop before it reads the
 * records they change.
 */
#include "EditorTestSupport.h"

#include "Const/Tables.h"
#include "Link/Commands.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

// Never defined, as it only selects the EditorProbe specialisation below, which keeps this probe a
// separate type from one made with another tag.
struct LinkEditorTag;

template <>
struct EditorProbe<LinkEditorTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

    /** The ports as CONNECT opens them, for a new attempt that hasn't asked anything yet. */
    void openPorts (MidiSeam& seam)
    {
        // The attempt number goes up by one and the inbox is tagged with the same number, so the
        // two must be set together. Both are in place before the input starts, since a message may
        // arrive from then on.
        ed.connection = ConnectAttempt { ed.connection.number + 1, ConnectionState::searching };
        ed.sysexInbox.setTag (ed.connection.number);
        ed.midiInput = seam.openInput (1, static_cast<juce::MidiInputCallback*> (&ed));
        ed.midiOutput = ed.notingSent (seam.openOutput (1));
        ed.midiInput->start();
    }

    void deliver (const juce::MidiMessage& m)
    {
        static_cast<juce::MidiInputCallback&> (ed).handleIncomingMidiMessage (nullptr, m);
    }

    void startConnectTimer() { ed.startTimer (TIMER_CONNECT, TIMER_CONNECT_MS); }
    bool isTimerRunning (int id) const { return ed.isTimerRunning (id); }

    void sendProgram() { ed.sendProgram(); }
    void sendSong (int l, int s) { ed.sendSong (l, s); }
    void sendProgramRequest (bool afterStore)
    {
        if (afterStore)
            ed.requestProgramAfterStore();
        else
            ed.requestProgram();
    }
    void sendEGrandTuneStretching (int t, bool stored) { ed.sendEGrandTuneStretching (t, stored); }
    void sendAPianoTuneStretching (int t, bool stored) { ed.sendAPianoTuneStretching (t, stored); }

// Each accessor returns a reference to the editor's own member, so a test can change a record in
// place just before a sender reads it.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (midiInput) CORVANE_PROBE (midiOutput) CORVANE_PROBE (pendingRequests)
    CORVANE_PROBE (programParams) CORVANE_PROBE (timbreParams) CORVANE_PROBE (systemParams) CORVANE_PROBE (songLists)
    CORVANE_PROBE (slotParams) CORVANE_PROBE (programNames) CORVANE_PROBE (versionNumbers) CORVANE_PROBE (firmwareVersion)
    CORVANE_PROBE (modelIndex) CORVANE_PROBE (ackListIndex) CORVANE_PROBE (receivedSong) CORVANE_PROBE (currentProgram)
    CORVANE_PROBE (sysexBuffer) CORVANE_PROBE (programListCombo) CORVANE_PROBE (keepAliveReceived)
#undef CORVANE_PROBE
    CORVANE_PROBE_CONNECTED
};

namespace
{
using LinkProbe = EditorProbe<LinkEditorTag>;

// Widened to int so that the bytes compare directly with lists of int literals and a failure
// prints numbers, not characters.
std::vector<int> bytesOf (const juce::MidiMessage& m)
{
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

} // namespace

TEST (LinkEditor, InitialTransferReachesTheEditorsRecords)
{
    EditorTest::EditorHarness h;
    h.create();
    LinkProbe p (*h.editor);
    p.openPorts (h.instrument);
    p.startConnectTimer();
    // Only this first request is sent by hand. The editor sends the rest itself as answers arrive,
    // so sent[1] below is its own first message.
    Sysex::send (p.midiOutput().get(), Sysex::identityRequest());
    ASSERT_TRUE (TestUtil::settle (h.instrument));

    const auto sent = h.instrument.getReceived();
    ASSERT_GE (sent.size(), 2u);
    EXPECT_EQ (bytesOf (sent[1]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x27, 0, 0, 0, 0, 0xF7 }));
    EXPECT_FALSE (p.isTimerRunning (TIMER_CONNECT));

    EXPECT_EQ (p.firmwareVersion(), 200);
    for (int n = 0; n < 256; ++n)
        ASSERT_EQ (p.programNames()[n], SimulatedInstrument::programNameFor (n)) << n;
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (p.timbreParams()[t].head[0], h.instrument.timbres[(size_t) t][0]) << t;
    EXPECT_EQ (0, std::memcmp (p.systemParams().bytes(), h.instrument.system.data(), 52));
    EXPECT_EQ (0, std::memcmp (p.slotParams().bytes(), h.instrument.slots.data(), 5));
    EXPECT_EQ (p.versionNumbers()[2], h.instrument.versions[2]);
    // Song 39 of list 8 is the last of the last list, so a transfer that stopped early would show
    // here.
    EXPECT_EQ (p.songLists()[8].songs[39].getProgram (3), SimulatedInstrument::songProgramsFor (8, 39)[3]);
    EXPECT_EQ (p.ackListIndex(), h.instrument.currentList);
    EXPECT_EQ (p.receivedSong(), h.instrument.currentSong);
    EXPECT_EQ (p.currentProgram(), h.instrument.currentProgram);
    // 250 and 130 don't fit in a 7-bit data byte, so they come out right only if the top bits,
    // sent apart from their fields, are put back.
    EXPECT_EQ (p.programParams().bytes()[28], 250);
    EXPECT_EQ (p.programParams().bytes()[199], 130);

    h.destroy(); // with the input still open and nothing left in flight
}

TEST (LinkEditor, MidiThreadOnlyHandsOver)
{
    EditorTest::EditorHarness h;
    h.create();
    LinkProbe p (*h.editor);
    const auto before = p.programParams().bytes()[73];

    // Called off the message thread, as the platform does: nothing is written there.
    std::atomic<bool> done { false };
    std::thread midi ([&]
    {
        p.deliver (*Sysex::partParameter (0, 5, 70));
        done = true;
    });
    midi.join();
    EXPECT_TRUE (done.load());
    // This thread has only waited in join() and has not pumped, so an unchanged byte shows that
    // the callback itself wrote nothing. The value 70 appears once the loop runs.
    EXPECT_EQ (p.programParams().bytes()[73], before);
    EXPECT_TRUE (TestUtil::pumpUntil ([&] { return p.programParams().bytes()[73] == 70; }));

    // A message that doesn't fit the buffer, or isn't System Exclusive, never reaches it.
    std::vector<juce::uint8> tooLong (1025, 0);
    tooLong[0] = 0xF0;
    tooLong[1] = 0x31;
    tooLong[2] = 0x1C;
    tooLong[3] = 0x2D;
    tooLong[5] = 1;
    tooLong[6] = 9;
    tooLong.back() = 0xF7;
    p.deliver (juce::MidiMessage (tooLong.data(), (int) tooLong.size()));
    p.deliver (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100));
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (p.versionNumbers()[1], 0);
    // The buffer still starts with 0x31, the byte after F0 of a System Exclusive message; a note
    // on would have put 0x90 there.
    EXPECT_EQ (p.sysexBuffer()[0], 0x31);
}

TEST (LinkEditor, SendersSendTheRecordsOnlyWithAnOutput)
{
    EditorTest::EditorHarness h;
    h.create();
    LinkProbe p (*h.editor);

    // No output: nothing at all.
    p.sendProgram();
    p.sendSong (0, 0);
    p.sendProgramRequest (false);
    p.sendEGrandTuneStretching (7, false);
    EXPECT_TRUE (h.instrument.getReceived().empty());

    // The expected bytes further down are built from the editor's records after the sends, so no
    // answer may alter those records in between.
    h.instrument.silent = true;
    p.openPorts (h.instrument);

    p.programParams().bytes()[28] = 250;
    p.programParams().bytes()[223] = 200;
    p.sendProgram();

    auto& song = p.songLists()[3].songs[5];
    for (int i = 0; i < 4; ++i)
        song.setProgram (i, i);
    p.sendSong (3, 5);
    p.sendSong (9, 0);  // no such list: nothing
    p.sendSong (0, 40); // no such song: nothing

    auto& combo = p.programListCombo();
    if (combo.getNumItems() != 256) // the program menu may not be filled at this stage
    {
        combo.clear (juce::dontSendNotification);
        for (int i = 0; i < 256; ++i)
            combo.addItem (juce::String (i), i + 1);
    }
    // Program 255 goes out as two 7-bit halves: 255 >> 7 is 0x01 and 255 & 0x7F is 0x7F. The two
    // requests differ only in the last data byte, 1 for the plain one and 0 after a store.
    combo.setSelectedItemIndex (255, juce::dontSendNotification);
    p.sendProgramRequest (false);
    p.sendProgramRequest (true);

    p.timbreParams()[7].bytes()[18] = 69;
    p.sendEGrandTuneStretching (7, true);
    // The A.Piano timbres start at record 8, so record 10 is timbre 2 of table 1 on the wire.
    p.timbreParams()[8 + 2].bytes()[18] = 60;
    p.sendAPianoTuneStretching (2, false);
    p.sendAPianoTuneStretching (8, false); // no such timbre: nothing
    p.timbreParams()[1].bytes()[18] = 70;
    p.sendEGrandTuneStretching (1, false); // no such step: nothing

    const auto sent = h.instrument.getReceived();
    // One program, one song, two requests, and a parameter plus a curve for each of the two valid
    // stretch calls.
    ASSERT_EQ (sent.size(), 8u);

    // The whole dump, packed by hand: the seven top-bit fields lose bit 7, which byte 367 carries.
    std::vector<int> expectedProgram { 0xF0, 0x31, 0x1C, 0x11, 0, 0 };
    // The order matters: a field's position here is its bit in byte 367. Fields 28 (250) and 223
    // (200) set bits 0 and 6, hence the 0x41 check, and travel as 122 and 72.
    const int topBitFields[] = { 28, 197, 198, 199, 221, 222, 223 };
    int packed = 0;
    for (int i = 0; i < 7; ++i)
        if ((p.programParams().bytes()[topBitFields[i]] & 0x80) != 0)
            packed |= 1 << i;
    EXPECT_EQ (packed & 0x41, 0x41);
    for (int k = 0; k < PROGRAM_PARAMS_SIZE; ++k)
    {
        const int b = p.programParams().bytes()[k];
        const bool topBit = std::find (std::begin (topBitFields), std::end (topBitFields), k) != std::end (topBitFields);
        expectedProgram.push_back (k == 367 ? packed : (topBit ? (b & 0x7F) : b));
    }
    expectedProgram.push_back (0xF7);
    EXPECT_EQ (bytesOf (sent[0]), expectedProgram);
    EXPECT_EQ (expectedProgram[6 + 28], 122);
    EXPECT_EQ (expectedProgram[6 + 223], 72);

    std::vector<int> expectedSong { 0xF0, 0x31, 0x1C, 0x1E, 3, 5 };
    for (int i = 0; i < 20; ++i)
        expectedSong.push_back (song.name[i]);
    // Each of the four programs takes two bytes, high half first, so programs 0 to 3 read 0 0, 0
    // 1, 0 2, 0 3.
    for (int v : { 0, 0, 0, 1, 0, 2, 0, 3, 0xF7 })
        expectedSong.push_back (v);
    EXPECT_EQ (bytesOf (sent[1]), expectedSong);

    EXPECT_EQ (bytesOf (sent[2]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x12, 0x01, 0x7F, 0, 1, 0xF7 }));
    EXPECT_EQ (bytesOf (sent[3]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x12, 0x01, 0x7F, 0, 0, 0xF7 }));

    EXPECT_EQ (bytesOf (sent[4]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x15, 0, 7, 2, 0x45, 0xF7 }));
    auto curve = bytesOf (sent[5]);
    ASSERT_EQ (curve.size(), 135u);
    EXPECT_EQ (curve[3], 0x2C);
    EXPECT_EQ (curve[4], 0);
    EXPECT_EQ (curve[5], 0);
    // The table row is the stored value less 59: 69 gives row 10 here and 60 gives row 1 for the
    // A.Piano curve. The 70 tried above would need row 11 and sends nothing.
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ (curve[(size_t) (6 + k)], TUNE_STRETCH_TABLE.get (10, k));

    EXPECT_EQ (bytesOf (sent[6]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x15, 1, 2, 2, 60, 0xF7 }));
    std::vector<int> expectedApCurve { 0xF0, 0x31, 0x1C, 0x2B, 3, 2 };
    for (int k = 0; k < 128; ++k)
        expectedApCurve.push_back (TUNE_STRETCH_TABLE.get (1, k));
    expectedApCurve.push_back (0xF7);
    EXPECT_EQ (bytesOf (sent[7]), expectedApCurve);
}

TEST (LinkEditor, SendProgramRequestNeedsASelectedProgram)
{
    EditorTest::EditorHarness h;
    h.create();
    LinkProbe p (*h.editor);
    h.instrument.silent = true;
    p.openPorts (h.instrument);
    // Id 0 means no selection in a JUCE combo box, so there is no program number to ask for.
    p.programListCombo().setSelectedId (0, juce::dontSendNotification);
    p.sendProgramRequest (false);
    EXPECT_TRUE (h.instrument.getReceived().empty());
}

TEST (LinkEditor, RandomMessagesThroughTheEditor)
{
    EditorTest::EditorHarness h;
    h.create();
    LinkProbe p (*h.editor);
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random (77);
    auto chance = [&random] (int n) { return (int) (random() % (unsigned) n); };
    const int commands[] = { 0x00, 0x02, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11,
                             0x13, 0x16, 0x1D, 0x1E, 0x24, 0x26, 0x28, 0x2D, 0x31 };

    for (int round = 0; round < 3000; ++round)
    {
        const int cmd = commands[chance ((int) std::size (commands))];
        if (cmd == 0x00 && chance (4) != 0)
            continue; // keep the end-of-transfer refreshes rare
        std::vector<juce::uint8> m { 0xF0, 0x31, 0x1C, (juce::uint8) cmd };
        // One byte short of the command's minimum, exactly the minimum, or one over, counting F0
        // and F7. The header and F7 are added regardless, so no message is under five bytes.
        const int length = Commands::of (cmd).minimumLength + chance (3) - 1;
        // Three quarters of the data bytes are 0 to 11, which hit low indexes often; the rest span
        // the full 0 to 127.
        while ((int) m.size() < length - 1)
            m.push_back ((juce::uint8) (chance (4) == 0 ? chance (128) : chance (12)));
        m.push_back (0xF7);
        p.connected() = chance (2) == 0;
        p.deliver (juce::MidiMessage (m.data(), (int) m.size()));
        // Pumping only now and then lets messages queue up, so many are handled in one go.
        if (round % 50 == 0)
            TestUtil::pumpMessages (1);
    }
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (p.programNames().size(), 256);
}
