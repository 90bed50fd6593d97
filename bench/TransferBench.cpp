#include <benchmark/benchmark.h>

#include "MainComponent/MainComponent.h"
#include "SimulatedInstrument.h"
#include "TestUtil.h"

#include <cstdlib>

// What the user waits for: (a) the initial transfer, from the instrument's first
// reply to every page refreshed; (b) one typed edit, from the display's callback
// to the bytes handed to the MIDI seam. Both on a headless editor, CPU time of
// the message thread.

struct TransferBenchTag;

template <>
struct EditorProbe<TransferBenchTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

    void deliver (const juce::MidiMessage& m)
    {
        static_cast<juce::MidiInputCallback&> (ed).handleIncomingMidiMessage (nullptr, m);
    }

    /** The editor waiting for the instrument's answer to CONNECT's identity request. */
    void startAttempt()
    {
        ed.stopTimer (TIMER_KEEP_ALIVE);
        ed.connection = ConnectAttempt { ed.connection.number + 1, ConnectionState::searching };
        ed.sysexInbox.setTag (ed.connection.number);
        ed.pendingRequests.clear();
    }

    bool connected() const { return ed.isConnected(); }

    void openOutput (MidiSeam& seam) { ed.midiOutput = seam.openOutput (0); }
    void closeOutput() { ed.midiOutput = nullptr; }

    /** The E.PIANO sub-panel of the Program page, shown as the user's clicks show it. */
    void showEPianoPanel()
    {
        ed.programButton.setToggleState (true, juce::sendNotificationSync);
        ed.progTabButtons[PROG_PANEL_EPIANO].setToggleState (true, juce::sendNotificationSync);
    }

    void typeIntoEPianoDetune (const juce::String& text)
    {
        auto& label = ed.epDisplays[2];
        label.setText (text, juce::dontSendNotification);
        static_cast<juce::Label::Listener&> (ed).labelTextChanged (&label);
    }
};

namespace
{
using BenchProbe = EditorProbe<TransferBenchTag>;

/** HOME points at a fresh folder while the editor lives, so no real settings are touched. */
struct ScopedBenchHome
{
    ScopedBenchHome() : folder (juce::File::createTempFile ("corvane-bench-home"))
    {
        folder.createDirectory();
        if (const char* old = std::getenv ("HOME"))
            oldHome = old;
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedBenchHome()
    {
        ::setenv ("HOME", oldHome.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    juce::File folder;
    juce::String oldHome;
};

/** A seam whose one output keeps the last message handed to it. */
class LastMessageSeam final : public MidiSeam
{
public:
    juce::MidiMessage last;
    int count = 0;

    juce::StringArray getInputNames() override { return {}; }
    juce::StringArray getOutputNames() override { return { "bench" }; }
    std::unique_ptr<Input> openInput (int, juce::MidiInputCallback*) override { return nullptr; }

    std::unique_ptr<Output> openOutput (int) override
    {
        struct Keeper final : Output
        {
            explicit Keeper (LastMessageSeam& s) : seam (s) {}
            void sendMessageNow (const juce::MidiMessage& m) override
            {
                seam.last = m;
                ++seam.count;
            }
            LastMessageSeam& seam;
        };
        return std::make_unique<Keeper> (*this);
    }
};

juce::MidiMessage identityReply (const SimulatedInstrument& sim)
{
    const juce::uint8 bytes[] { 0xF0, 0x31, 0x1C, 0x02, 0, 0, 0, (juce::uint8) sim.firmwareMajor,
                                (juce::uint8) sim.firmwareMinor, (juce::uint8) sim.model, 0xF7 };
    return juce::MidiMessage (bytes, (int) sizeof (bytes));
}

/** Runs the loop until the editor shows itself connected (or gives up). */
bool drainUntilConnected (BenchProbe& probe)
{
    auto* mm = juce::MessageManager::getInstance();
    for (int i = 0; i < 100000 && ! probe.connected(); ++i)
        mm->runDispatchLoopUntil (0);
    return probe.connected();
}

void BM_InitialTransferWithEveryPageRefreshed (benchmark::State& state)
{
    ScopedBenchHome home;
    SimulatedInstrument sim;
    auto editor = std::make_unique<MainComponent> (sim);
    BenchProbe probe (*editor);
    TestUtil::pumpMessages (50);

    // As the instrument sends it: the identity reply, then the transfer ending with the acknowledgement.
    std::vector<juce::MidiMessage> transfer { identityReply (sim) };
    for (auto& m : sim.makeTransfer())
        transfer.push_back (m);

    // An output that goes nowhere: the dump request goes out, so its transfer is awaited.
    probe.openOutput (sim);

    for (auto _ : state)
    {
        probe.startAttempt();

        for (auto& m : transfer)
            probe.deliver (m);

        if (! drainUntilConnected (probe))
        {
            state.SkipWithError ("the transfer did not end connected");
            break;
        }
    }

    probe.startAttempt(); // stops the keep-alive timer
    probe.closeOutput();
    state.counters["messages"] = (double) transfer.size();
}
BENCHMARK (BM_InitialTransferWithEveryPageRefreshed)->Unit (benchmark::kMillisecond);

void BM_TypedEditToTheSeam (benchmark::State& state)
{
    ScopedBenchHome home;
    LastMessageSeam seam;
    auto editor = std::make_unique<MainComponent> (seam);
    BenchProbe probe (*editor);
    TestUtil::pumpMessages (50);
    probe.showEPianoPanel();
    probe.openOutput (seam);

    for (auto _ : state)
        probe.typeIntoEPianoDetune ("+3");

    const juce::uint8 expected[] { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x05, 0x00, 0x43, 0xF7 };
    if (seam.count == 0 || seam.last.getRawDataSize() != (int) sizeof (expected)
        || std::memcmp (seam.last.getRawData(), expected, sizeof (expected)) != 0)
        state.SkipWithError ("the edit did not hand F0 31 1C 08 00 05 00 43 F7 to the seam");

    probe.closeOutput();
}
BENCHMARK (BM_TypedEditToTheSeam)->Unit (benchmark::kMicrosecond);
} // namespace
