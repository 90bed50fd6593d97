#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace juce
{
/** Files show as their paths in test failures. */
inline void PrintTo (const File& file, std::ostream* os) { *os << file.getFullPathName(); }
} // namespace juce

namespace TestUtil
{
/** The bytes of a message that may not have been made: none when it was not. */
inline std::vector<juce::uint8> bytesOf (const std::optional<juce::MidiMessage>& message)
{
    if (! message.has_value())
        return {};
    return std::vector<juce::uint8> (message->getRawData(), message->getRawData() + message->getRawDataSize());
}

/** The lines of a captured standard-error stream that the editor writes itself, each
    with its line end: the message-box callback's result and the reports that start with
    "Corvane: ". Everything else there, such as a Debug build's framework and X11 output,
    is left out. */
inline std::string editorLinesOf (const std::string& captured)
{
    std::string lines;

    for (size_t start = 0; start < captured.size();)
    {
        const auto end = captured.find ('\n', start);
        const auto next = end == std::string::npos ? captured.size() : end + 1;
        const auto line = captured.substr (start, next - start);

        if (line.rfind ("Corvane: ", 0) == 0 || line.rfind ("messageBoxCallback: exit with result = ", 0) == 0)
            lines += line;

        start = next;
    }

    return lines;
}

/** Runs the message loop for a while so that posted and asynchronous work happens. */
inline void pumpMessages (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Puts a component on the screen in a window of its own, as the editor's window holds
    its controls: whatever takes the keyboard focus (a label's editor, a modal dialog)
    has to be showing. The component's destructor takes the window away again. */
inline void showOnScreen (juce::Component& component)
{
    component.addToDesktop (0);
    component.setVisible (true);
}

/** Pumps until the condition holds or the time runs out; returns the condition. */
template <typename Condition>
bool pumpUntil (Condition condition, int timeoutMs = 3000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        pumpMessages (5);
    }
    return true;
}

/** Runs the loop until everything posted to it so far has run, and what that posted
    in turn, a few hands deep: a marker goes through the loop that many times, each
    posted once the one before has run. A check that nothing happened comes after
    this, not after a fixed wait. False when a marker does not come back in time. */
inline bool runPosted (int hands = 4, int timeoutMs = 3000)
{
    for (int i = 0; i < hands; ++i)
    {
        auto ran = std::make_shared<std::atomic<bool>> (false);
        juce::MessageManager::callAsync ([ran] { *ran = true; });
        if (! pumpUntil ([ran] { return ran->load(); }, timeoutMs))
            return false;
    }
    return true;
}

/** Runs the loop until the simulated instrument has nothing left to deliver and
    all of it is handled: once it is idle, markers go through the loop after its last
    delivery, and it has to be idle still, with nothing more delivered or received.
    False when that takes longer than the timeout. */
template <typename Instrument>
bool settle (Instrument& sim, int timeoutMs = 8000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        pumpMessages (1);
        if (sim.waitUntilIdle (1))
        {
            const auto delivered = sim.getDeliveredCount();
            const auto received = sim.getReceived().size();
            if (! runPosted())
                return false;
            if (sim.waitUntilIdle (1) && sim.getDeliveredCount() == delivered && sim.getReceived().size() == received)
                return true;
        }
        if (juce::Time::getMillisecondCounter() > end)
            return false;
    }
}

/** A named pipe that the code under test must refuse without waiting on it.
    Should the code still be waiting for a writer after the timeout, the watchdog
    opens the pipe as one (again and again until finish()), so that the read
    returns and the test ends by itself; finish() then says it had to. */
class FifoWatchdog
{
public:
    explicit FifoWatchdog (const juce::File& file, int timeoutMs = 3000)
        : path (file.getFullPathName().toStdString()),
          created (::mkfifo (path.c_str(), 0600) == 0)
    {
        watcher = std::thread ([this, timeoutMs] { watch (std::chrono::milliseconds (timeoutMs)); });
    }

    ~FifoWatchdog() { finish(); }

    bool wasCreated() const { return created; }

    /** Ends the watch; true when a blocked reader had to be released. */
    bool finish()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }
        wake.notify_all();

        if (watcher.joinable())
            watcher.join();

        return released;
    }

private:
    void watch (std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock (mutex);

        if (wake.wait_for (lock, timeout, [this] { return done; }))
            return;

        while (! done)
        {
            lock.unlock();

            // Non-blocking: it succeeds only while a reader waits on the pipe.
            if (const int fd = ::open (path.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
            {
                released = true;
                ::close (fd);
            }

            lock.lock();
            wake.wait_for (lock, std::chrono::milliseconds (20), [this] { return done; });
        }
    }

    const std::string path;
    const bool created;
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> released { false };
    std::thread watcher;

    JUCE_DECLARE_NON_COPYABLE (FifoWatchdog)
};
} // namespace TestUtil
