/*
 * Plays the editor's side of the MIDI link against a simulated instrument and compares what
 * arrives with the simulator's own data. Bytes leave through the harness's send; the answers reach
 * the input callback, pass through the inbox to the message thread and are applied there to a
 * LinkTestState. The harness then carries out the outcome: it sends the dump request, logs codes
 * and answered requests and marks the link connected. Because the answers are applied on the
 * message thread, a test has to settle or pump after a send before it looks at the state or the
 * logs. The last test exercises the inbox alone.
 */
#include <gtest/gtest.h>

#include "LinkTestState.h"
#include "SimulatedInstrument.h"
#include "TestUtil.h"

#include <atomic>

namespace
{
/** The editor's side of the link in miniature: the input callback hands the
    bytes to the message thread through the inbox, where the receiver applies
    them and the outcome is carried out. */
class LinkHarness final : private juce::MidiInputCallback, private juce::MessageListener
{
public:
    explicit LinkHarness (MidiSeam& seam)
    {
        // The first name holding the three fragments wins in each list. Without a match the index
        // stays -1 and goes to the seam like that, which for the simulator yields a null port.
        int in = -1, out = -1;
        auto matches = [] (const juce::String& n) { return n.contains ("Orlamo") && n.contains ("Corvane") && n.contains ("2"); };
        auto inputs = seam.getInputNames();
        auto outputs = seam.getOutputNames();
        for (int i = 0; i < inputs.size() && in < 0; ++i)
            if (matches (inputs[i]))
                in = i;
        for (int i = 0; i < outputs.size() && out < 0; ++i)
            if (matches (outputs[i]))
                out = i;
        inputIndex = in;
        input = seam.openInput (in, this);
        output = seam.openOutput (out);
        // Started after the output has been opened, because the answer to the identity request
        // makes handleSysex send through that output.
        if (input != nullptr)
            input->start();
    }

    ~LinkHarness() override
    {
        input.reset(); // no delivery after this
        output.reset();
    }

    // An empty optional or a port that did not open means nothing is sent and nothing is reported;
    // a test notices it only in what the simulator received.
    void send (const Sysex::Message& m)
    {
        if (output != nullptr && m.has_value())
            output->sendMessageNow (*m);
    }

    LinkTestState state;
    int inputIndex = -1;
    // Code and value pairs from two sources: messages that came through handleMessage, and the end
    // of the transfer, which handleSysex enters directly.
    std::vector<std::pair<int, int>> posted;
    std::vector<std::string> completed; // the requests answered, in order
    int dumpRequestsSent = 0;
    bool connectTimerStopped = false;
    // Stays 0 as long as the inbox calls its handler on the message thread. It is atomic because a
    // wrong call would raise it from another thread while the test reads it.
    std::atomic<int> handledOffMessageThread { 0 };
    std::atomic<int> framesPassed { 0 };

private:
    // May run on the thread that delivers the MIDI, so it touches nothing but the inbox and an
    // atomic counter. A message the inbox refuses, such as a note-on, is not counted.
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        if (inbox.post (message))
            ++framesPassed;
    }

    void handleSysex (const juce::uint8* data, int size)
    {
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++handledOffMessageThread;

        const auto outcome = state.receive (std::vector<int> (data, data + size));
        if (outcome.stopConnectTimer)
            connectTimerStopped = true;
        // The request is registered after the send and is still in time: its answer is handled on
        // this same thread, so not before this function has returned.
        if (outcome.sendDumpRequest && output != nullptr)
        {
            ++dumpRequestsSent;
            send (Sysex::dumpRequest());
            state.requests.add (Asked::Transfer {}); // its answer is on its way, as in the editor
        }
        // An answer completes its request where it arrives; the end of the transfer connects.
        for (const auto& done : outcome.completions)
        {
            // A request that ended without an answer is neither logged nor allowed to connect the
            // link.
            if (! done.answered)
                continue;
            if (done.request.as<Asked::Transfer>() != nullptr)
            {
                posted.emplace_back (MSG_SYNC_DONE, 0);
                state.connected = true;
            }
            else if (const auto* list = done.request.as<Asked::List>())
                completed.push_back ("list " + std::to_string (list->list));
            else if (const auto* select = done.request.as<Asked::ListSelect>())
                completed.push_back ("select " + std::to_string (select->list));
            else if (const auto* program = done.request.as<Asked::Program>())
                completed.push_back ("program " + std::to_string (program->program));
        }
        // The listener takes ownership of the message and delivers it in a later turn of the
        // message loop, so its entry in posted needs another pump to appear.
        if (outcome.post)
            postMessage (new InternalMessage (outcome.code, outcome.value));
    }

    void handleMessage (const juce::Message& m) override
    {
        if (auto* im = dynamic_cast<const InternalMessage*> (&m))
        {
            posted.emplace_back (im->code, im->value);
            if (im->code == MSG_SYNC_DONE)
                state.connected = true;
        }
    }

    // Declared before the two ports and therefore destroyed after them: the input callback posts
    // into it for as long as the input exists.
    SysexInbox inbox { [this] (const juce::uint8* d, int n, int) { handleSysex (d, n); } };
    std::unique_ptr<MidiSeam::Input> input;
    std::unique_ptr<MidiSeam::Output> output;
};


bool hasPost (const LinkHarness& h, int code)
{
    for (auto& p : h.posted)
        if (p.first == code)
            return true;
    return false;
}

std::vector<int> bytesOf (const juce::MidiMessage& m)
{
    return std::vector<int> (m.getRawData(), m.getRawData() + m.getRawDataSize());
}
} // namespace

//==============================================================================
TEST (LinkSeam, SimulatorListsTheInstrumentAfterAnotherPort)
{
    SimulatedInstrument sim;
    EXPECT_EQ (sim.getInputNames(), juce::StringArray ({ SimulatedInstrument::OTHER_PORT, SimulatedInstrument::PORT_NAME }));
    EXPECT_EQ (sim.getOutputNames(), sim.getInputNames());
    // The two ports have the indexes 0 and 1, so 2 and -1 are the nearest values outside the
    // range.
    EXPECT_EQ (sim.openInput (2, nullptr), nullptr);
    EXPECT_EQ (sim.openOutput (-1), nullptr);
    LinkHarness link (sim);
    // Index 0 is the other port; 1 shows that the name decided and not the position.
    EXPECT_EQ (link.inputIndex, 1);
}

TEST (LinkSeam, WholeTransferLandsEveryRecord)
{
    SimulatedInstrument sim;
    LinkHarness link (sim);
    // This one request starts the whole exchange: its answer makes the harness send the dump
    // request, and the answer to that is the transfer.
    link.send (Sysex::identityRequest());
    ASSERT_TRUE (TestUtil::settle (sim));

    EXPECT_EQ (link.handledOffMessageThread.load(), 0);
    EXPECT_EQ (link.dumpRequestsSent, 1);
    EXPECT_TRUE (link.connectTimerStopped);
    // During the transfer only its end is posted.
    ASSERT_EQ (link.posted.size(), 1u);
    EXPECT_EQ (link.posted[0], std::make_pair ((int) MSG_SYNC_DONE, 0));

    const auto sent = sim.getReceived();
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_EQ (bytesOf (sent[0]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x01, 0, 0, 0, 1, 0xF7 }));
    EXPECT_EQ (bytesOf (sent[1]), (std::vector<int> { 0xF0, 0x31, 0x1C, 0x27, 0, 0, 0, 0, 0xF7 }));

    auto& s = link.state;
    EXPECT_EQ (s.firmwareVersion, 200);
    EXPECT_EQ (s.modelIndex, 1);
    for (int n = 0; n < 256; ++n)
        ASSERT_EQ (s.programNames[n], SimulatedInstrument::programNameFor (n)) << n;
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (0, std::memcmp (s.timbreParams[t].bytes(), sim.timbres[(size_t) t].data(), 32)) << t;
    EXPECT_EQ (0, std::memcmp (s.systemParams.bytes(), sim.system.data(), 52));
    EXPECT_EQ (0, std::memcmp (s.slotParams.bytes(), sim.slots.data(), 5));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (s.versionNumbers[i], sim.versions[(size_t) i]);
    for (int l = 0; l < NUM_SONG_LISTS; ++l)
    {
        for (int song = 0; song < SONGS_PER_LIST; ++song)
        {
            const auto& rec = s.songLists[l].songs[song];
            const auto name = SimulatedInstrument::songNameFor (l, song);
            // The name is compared over its own length, and the byte after it must be 0, so
            // leftovers of a longer name would be noticed.
            ASSERT_EQ (juce::String ((const char*) rec.name, (size_t) name.length()), name);
            ASSERT_EQ (rec.name[name.length()], 0);
            const auto programs = SimulatedInstrument::songProgramsFor (l, song);
            for (int i = 0; i < 4; ++i)
                ASSERT_EQ (rec.getProgram (i), programs[(size_t) i]);
        }
    }
    EXPECT_EQ (s.ackListIndex, sim.currentList);
    EXPECT_EQ (s.receivedSong, sim.currentSong);
    EXPECT_EQ (s.currentProgram, sim.currentProgram);
    auto expected = sim.program;
    // MIDI data bytes hold seven bits, so byte 367 of a dump carries the top bits of seven others.
    // 0x01 | 0x08 | 0x10 is 0x19, bits 0, 3 and 4, which in the order used by programDumpOf are
    // the bytes 28, 199 and 221.
    expected[367] = 0x01 | 0x08 | 0x10; // the packed byte as received
    EXPECT_EQ (0, std::memcmp (s.programParams.bytes(), expected.data(), 432));
    // A record copied too long would still pass the comparisons above; it shows only in the guard
    // bytes beside it.
    EXPECT_TRUE (s.guardsIntact());
}

TEST (LinkSeam, BadMessagesInsideTheTransferChangeNothing)
{
    SimulatedInstrument sim;
    sim.includeBadMessages = true;
    LinkHarness link (sim);
    link.send (Sysex::identityRequest());
    ASSERT_TRUE (TestUtil::settle (sim));

    ASSERT_EQ (link.posted.size(), 1u);
    EXPECT_EQ (link.posted[0].first, MSG_SYNC_DONE);
    // The state starts with 256 names, so another size would mean that a bad message had added or
    // removed one.
    EXPECT_EQ (link.state.programNames.size(), 256);
    EXPECT_EQ (link.state.ackListIndex, sim.currentList);
    EXPECT_EQ (link.state.receivedSongPart, 0);
    for (int t = 0; t < NUM_TIMBRES; ++t)
        EXPECT_EQ (0, std::memcmp (link.state.timbreParams[t].bytes(), sim.timbres[(size_t) t].data(), 32)) << t;
    // The note-on never reached the message thread; the other maker's message did and was dropped there.
    EXPECT_EQ (link.framesPassed.load(), sim.getDeliveredCount() - 1);
}

TEST (LinkSeam, RefusedConnections)
{
    struct Case { int flag, a, b, error; };
    // The first case sets the refusal flag with firmware 2.0 and expects error 1; the second
    // leaves the flag clear, reports firmware 1.4 and expects error 0.
    for (auto c : { Case { 1, 2, 0, 1 }, Case { 0, 1, 4, 0 } })
    {
        SimulatedInstrument sim;
        sim.refusalFlag = c.flag;
        sim.firmwareMajor = c.a;
        sim.firmwareMinor = c.b;
        LinkHarness link (sim);
        link.send (Sysex::identityRequest());
        ASSERT_TRUE (TestUtil::settle (sim));
        EXPECT_EQ (link.dumpRequestsSent, 0);
        // Only the identity request went out: a refused link does not go on to ask for the dump.
        EXPECT_EQ (sim.getReceived().size(), 1u);
        ASSERT_EQ (link.posted.size(), 1u);
        EXPECT_EQ (link.posted[0], std::make_pair ((int) MSG_VERSION_ERROR, c.error));
    }
}

TEST (LinkSeam, AnswersWhileConnected)
{
    SimulatedInstrument sim;
    LinkHarness link (sim);
    link.send (Sysex::identityRequest());
    ASSERT_TRUE (TestUtil::settle (sim));
    ASSERT_TRUE (link.state.connected);
    link.posted.clear();

    // Keep-alive.
    link.send (Sysex::identityRequest());
    ASSERT_TRUE (TestUtil::settle (sim));
    // The request is the one that made the connection, but with connected set its answer only
    // raises this flag, and the count of dump requests stays at 1.
    EXPECT_TRUE (link.state.keepAliveReceived);
    EXPECT_TRUE (link.posted.empty());
    EXPECT_EQ (link.dumpRequestsSent, 1);

    // A list request for the List panel: songs stored, not posted; then the acknowledgement.
    link.state.requests.add (Asked::List { 6, {} });
    // The transfer has already stored these songs. Without zeroing them first, the check of song
    // 39 would pass even if the answer had never come.
    std::memset (link.state.songLists[6].bytes(), 0, sizeof (LIST_PARAMS));
    link.send (Sysex::listRequest (6));
    ASSERT_TRUE (TestUtil::settle (sim));
    EXPECT_TRUE (link.posted.empty());
    EXPECT_EQ (link.completed, std::vector<std::string> { "list 6" });
    EXPECT_EQ (link.state.songLists[6].songs[39].getProgram (3), SimulatedInstrument::songProgramsFor (6, 39)[3]);

    // With no request pending the same songs are posted one by one, as the instrument's
    // own; the acknowledgement answers nothing asked and shows nothing.
    link.posted.clear();
    link.send (Sysex::listRequest (1));
    ASSERT_TRUE (TestUtil::settle (sim));
    ASSERT_EQ (link.posted.size(), 40u);
    // The value packs list and song into one number: list 1, song 39 gives 1 * 256 + 39 = 295.
    EXPECT_EQ (link.posted[39], std::make_pair ((int) MSG_SONG_DUMP, 1 * 256 + 39));

    // List select.
    link.posted.clear();
    link.send (Sysex::listSelect (8, 3));
    // Adding the request after the send is early enough, since the answer is handled only once
    // settle runs the message loop.
    link.state.requests.add (Asked::ListSelect { 8, 3, {} });
    ASSERT_TRUE (TestUtil::settle (sim));
    EXPECT_TRUE (link.posted.empty());
    // The log is not cleared between the steps, so the earlier list request still stands first.
    EXPECT_EQ (link.completed, (std::vector<std::string> { "list 6", "select 8" }));
    EXPECT_EQ (sim.currentList, 8);

    // Program request.
    link.posted.clear();
    link.send (Sysex::programRequest (200, false));
    ASSERT_TRUE (TestUtil::settle (sim));
    ASSERT_EQ (link.posted.size(), 1u);
    EXPECT_EQ (link.posted[0], std::make_pair ((int) MSG_PROGRAM_DUMP, 0));
    EXPECT_EQ (link.state.currentProgram, 200);
    EXPECT_EQ (link.state.programParams.bytes()[28], 250);
    // 200 % 128 is 72, which makes this byte 200. Like the 250 above it exceeds 127, so it is
    // right only if its top bit was restored from the packed byte.
    EXPECT_EQ (link.state.programParams.bytes()[221], 128 + 200 % 128);
}

TEST (LinkSeam, ScriptedSilenceAndLateAnswers)
{
    {
        SimulatedInstrument sim;
        sim.silent = true;
        LinkHarness link (sim);
        link.send (Sysex::identityRequest());
        ASSERT_TRUE (TestUtil::settle (sim));
        EXPECT_TRUE (link.posted.empty());
        EXPECT_EQ (sim.getReceived().size(), 1u);
        EXPECT_EQ (link.state.firmwareVersion, 0);
    }
    {
        SimulatedInstrument sim;
        sim.identityAnswersLeft = 1; // answers the connection, then stops answering keep-alives
        LinkHarness link (sim);
        link.send (Sysex::identityRequest());
        ASSERT_TRUE (TestUtil::settle (sim));
        ASSERT_TRUE (link.state.connected);
        link.send (Sysex::identityRequest());
        ASSERT_TRUE (TestUtil::settle (sim));
        // The answer that made the connection does not raise this flag, so false shows that the
        // second request stayed unanswered.
        EXPECT_FALSE (link.state.keepAliveReceived);
    }
    {
        // The transfer's acknowledgement comes late: until it arrives the records are
        // in, nothing is posted, the link is not connected and the connection's time
        // limit still runs; then its end is posted once and the time limit stopped.
        SimulatedInstrument sim;
        // The simulator now keeps its answers back. Only the identity answer is released; the
        // transfer is delivered message by message from makeTransfer, so the test decides when its
        // end arrives.
        sim.holdAnswers = true;
        LinkHarness link (sim);
        link.send (Sysex::identityRequest());
        ASSERT_TRUE (sim.answerNextHeld());
        ASSERT_TRUE (TestUtil::pumpUntil ([&] { return link.dumpRequestsSent == 1; }));

        const auto transfer = sim.makeTransfer();
        // Leaves out the last message, the acknowledgement. Comparing i + 1 avoids size() - 1,
        // which would wrap for an empty vector.
        for (size_t i = 0; i + 1 < transfer.size(); ++i)
            sim.deliver (transfer[i]);
        ASSERT_TRUE (TestUtil::settle (sim));

        EXPECT_TRUE (link.posted.empty());
        EXPECT_FALSE (link.state.connected);
        EXPECT_FALSE (link.connectTimerStopped);
        EXPECT_EQ (link.state.firmwareVersion, 200);
        EXPECT_EQ (link.state.programNames[255], SimulatedInstrument::programNameFor (255));
        EXPECT_EQ (link.state.currentProgram, sim.currentProgram);

        sim.deliver (transfer.back());
        ASSERT_TRUE (TestUtil::pumpUntil ([&] { return hasPost (link, MSG_SYNC_DONE); }));
        // Runs on after the end was seen, so that a second posting would have turned up before the
        // count is checked.
        ASSERT_TRUE (TestUtil::settle (sim));
        ASSERT_EQ (link.posted.size(), 1u);
        EXPECT_EQ (link.posted[0], std::make_pair ((int) MSG_SYNC_DONE, 0));
        EXPECT_TRUE (link.state.connected);
        EXPECT_TRUE (link.connectTimerStopped);
        EXPECT_EQ (link.dumpRequestsSent, 1);
    }
}

TEST (LinkSeam, InboxDropsWhatArrivesAfterItIsGone)
{
    int handled = 0;
    auto inbox = std::make_unique<SysexInbox> ([&handled] (const juce::uint8*, int, int) { ++handled; });
    EXPECT_TRUE (inbox->post (*Sysex::dumpRequest()));
    EXPECT_FALSE (inbox->post (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100)));
    // One accepted message is still waiting at this point. Its delivery has to find the inbox gone
    // and leave the handler uncalled.
    inbox.reset();
    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (handled, 0);
}
