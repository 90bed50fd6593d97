#include <benchmark/benchmark.h>

#include "MainComponent/MainComponent.h"
#include "NumKnob/MessageBoxHost.h"
#include "NumKnob/MessageBoxPresenter.h"
#include "SimulatedInstrument.h"
#include "TestUtil.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <utility>

// What the user waits for: (a) the initial transfer, from the instrument's first
// reply to every page refreshed; (b) one typed edit, from the display's callback
// to the bytes handed to the MIDI seam. Both on a headless editor connected as the
// user connects it (CONNECT pressed, the instrument's answers through the MIDI
// callback), CPU time of the message thread.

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

    /** CONNECT switched on or off as a click switches it. */
    void setConnect (bool on) { ed.connectButton.setToggleState (on, juce::sendNotificationSync); }

    bool connected() const { return ed.isConnected(); }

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

/** The editor's boxes (CONNECT's searching box) while it lives: boxes nobody sees, with
    no window, that end as the framework ends them (the callback later, then the box goes).
    The figures are the editor's work, not the window system's. */
struct ScopedUnseenBoxes
{
    class Box final : public MessageBoxView
    {
    public:
        explicit Box (const juce::String& t) : title (t) {}

        juce::String getTitle() const override { return title; }
        juce::String getMessage() const override { return message; }
        void setMessage (const juce::String& m) override { message = m; }
        void addButton (const juce::String& text, int) override { buttons.add (text); }
        int getNumButtons() const override { return buttons.size(); }
        juce::String getButtonText (int index) const override { return buttons[index]; }

        void dismiss (int result) override
        {
            if (std::exchange (dismissed, true) || callback == nullptr)
                return;

            std::shared_ptr<Box> owner (this);
            juce::MessageManager::callAsync ([owner, result] { owner->callback (result); });
        }

        int runModal() override { return 0; } // the editor's connection opens no modal box
        void showAsync (std::function<void (int)> onDismissed) override { callback = std::move (onDismissed); }

    private:
        juce::String title, message;
        juce::StringArray buttons;
        bool dismissed = false;
        std::function<void (int)> callback;
    };

    struct Presenter final : MessageBoxPresenter
    {
        std::unique_ptr<MessageBoxView> createBox (const juce::String& title) override
        {
            return std::make_unique<Box> (title);
        }
    };

    ScopedUnseenBoxes() { MessageBoxHost::setDefaultPresenterFactory ([] { return std::make_unique<Presenter>(); }); }
    ~ScopedUnseenBoxes() { MessageBoxHost::setDefaultPresenterFactory ({}); }
};

/** The editor's lines on standard error (each CONNECT's searching box ending) dropped
    while it lives, so that the figures are not lost among them. */
struct ScopedQuietEditorLines
{
    ScopedQuietEditorLines() : old (std::cerr.rdbuf (&none)) {}
    ~ScopedQuietEditorLines() { std::cerr.rdbuf (old); }

    struct : std::streambuf
    {
        int overflow (int c) override { return traits_type::not_eof (c); }
    } none;
    std::streambuf* old;
};

/** The instrument's ports, as CONNECT finds them by name: the input delivers nothing of
    its own (the benchmark hands the instrument's answers to the editor's MIDI callback
    on the message thread), the output keeps the last message handed to it. */
class BenchPorts final : public MidiSeam
{
public:
    juce::MidiMessage last;
    int count = 0;

    juce::StringArray getInputNames() override { return { SimulatedInstrument::PORT_NAME }; }
    juce::StringArray getOutputNames() override { return { SimulatedInstrument::PORT_NAME }; }

    std::unique_ptr<Input> openInput (int, juce::MidiInputCallback*) override
    {
        struct Silent final : Input
        {
            void start() override {}
            void stop() override {}
        };
        return std::make_unique<Silent>();
    }

    std::unique_ptr<Output> openOutput (int) override
    {
        struct Keeper final : Output
        {
            explicit Keeper (BenchPorts& s) : seam (s) {}
            void sendMessageNow (const juce::MidiMessage& m) override
            {
                seam.last = m;
                ++seam.count;
            }
            BenchPorts& seam;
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

/** Runs the loop until what was posted so far has run, without waiting in between: the
    next timed run starts as warm as the editor is while the instrument sends. */
void handlePosted()
{
    bool ran = false;
    juce::MessageManager::callAsync ([&ran] { ran = true; });
    auto* mm = juce::MessageManager::getInstance();
    for (int i = 0; i < 100000 && ! ran; ++i)
        mm->runDispatchLoopUntil (0);
}

/** What the instrument sends once CONNECT has asked who it is: the identity reply, then
    the transfer ending with the acknowledgement. */
std::vector<juce::MidiMessage> connectAnswers (const SimulatedInstrument& sim)
{
    std::vector<juce::MidiMessage> answers { identityReply (sim) };
    for (auto& m : sim.makeTransfer())
        answers.push_back (m);
    return answers;
}

/** The instrument answers the identity request the editor sends once connected, as it
    answers every one: nothing is left on its way. */
void answerKeepAlive (BenchProbe& probe, const SimulatedInstrument& sim)
{
    probe.deliver (identityReply (sim));
    handlePosted();
}

/** CONNECT pressed and the whole transfer handled; false when it did not end connected. */
bool connect (BenchProbe& probe, const SimulatedInstrument& sim)
{
    probe.setConnect (true);
    for (auto& m : connectAnswers (sim))
        probe.deliver (m);
    if (! drainUntilConnected (probe))
        return false;
    answerKeepAlive (probe, sim);
    return true;
}

void BM_InitialTransferWithEveryPageRefreshed (benchmark::State& state)
{
    ScopedBenchHome home;
    ScopedUnseenBoxes boxes;
    ScopedQuietEditorLines quiet;
    SimulatedInstrument sim; // makes the instrument's messages; the editor is on the bench's ports
    BenchPorts ports;
    auto editor = std::make_unique<MainComponent> (ports);
    BenchProbe probe (*editor);
    TestUtil::pumpMessages (50);

    const auto answers = connectAnswers (sim);

    for (auto _ : state)
    {
        // CONNECT pressed again, as the user does: the identity request goes out.
        state.PauseTiming();
        probe.setConnect (false);
        probe.setConnect (true);
        state.ResumeTiming();

        for (auto& m : answers)
            probe.deliver (m);

        if (! drainUntilConnected (probe))
        {
            state.SkipWithError ("the transfer did not end connected");
            break;
        }

        state.PauseTiming();
        answerKeepAlive (probe, sim);
        state.ResumeTiming();
    }

    probe.setConnect (false);
    state.counters["messages"] = (double) answers.size();
}
BENCHMARK (BM_InitialTransferWithEveryPageRefreshed)->Unit (benchmark::kMillisecond);

void BM_TypedEditToTheSeam (benchmark::State& state)
{
    ScopedBenchHome home;
    ScopedUnseenBoxes boxes;
    ScopedQuietEditorLines quiet;
    SimulatedInstrument sim;
    BenchPorts ports;
    auto editor = std::make_unique<MainComponent> (ports);
    BenchProbe probe (*editor);
    TestUtil::pumpMessages (50);

    if (! connect (probe, sim))
    {
        state.SkipWithError ("the transfer did not end connected");
        return;
    }

    probe.showEPianoPanel();
    const int sentBefore = ports.count;

    for (auto _ : state)
        probe.typeIntoEPianoDetune ("+3");

    const juce::uint8 expected[] { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x05, 0x00, 0x43, 0xF7 };
    if (ports.count == sentBefore || ports.last.getRawDataSize() != (int) sizeof (expected)
        || std::memcmp (ports.last.getRawData(), expected, sizeof (expected)) != 0)
        state.SkipWithError ("the edit did not hand F0 31 1C 08 00 05 00 43 F7 to the seam");

    probe.setConnect (false);
}
BENCHMARK (BM_TypedEditToTheSeam)->Unit (benchmark::kMicrosecond);
} // namespace
