#include "Main/QuitSignals.h"

#include <atomic>
#include <iterator>

#include <signal.h>

namespace
{
// A lock-free atomic is all a handler may touch besides the async-signal-safe calls.
std::atomic<bool> quitSignalled { false };
static_assert (std::atomic<bool>::is_always_lock_free);

void noteQuitSignal (int)
{
    quitSignalled.store (true);
}

constexpr int quitSignals[] = { SIGTERM, SIGHUP };
constexpr int pollIntervalMs = 100;

// The flag and the handlers are the process's own: one object may hold them.
bool installed = false;

/** Which quit signals the program was started ignoring, read as it is loaded: before
    main, and so before the framework sets any handler. Only SIG_IGN survives exec. */
struct IgnoredAtStart
{
    IgnoredAtStart()
    {
        for (size_t i = 0; i < std::size (signals); ++i)
        {
            struct sigaction action {};
            ignored[i] = ::sigaction (signals[i], nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
        }
    }

    static constexpr int signals[] = { SIGTERM, SIGHUP, SIGINT, SIGQUIT };
    bool ignored[std::size (signals)] {};
};

const IgnoredAtStart ignoredAtStart;
} // namespace

void QuitSignals::keepIgnoredSignalsIgnored()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset (&ignore.sa_mask);

    for (size_t i = 0; i < std::size (IgnoredAtStart::signals); ++i)
        if (ignoredAtStart.ignored[i])
            ::sigaction (IgnoredAtStart::signals[i], &ignore, nullptr);
}

struct QuitSignals::Previous
{
    struct sigaction actions[std::size (quitSignals)];
};

QuitSignals::QuitSignals (std::function<void()> request)
    : requestQuit (std::move (request)),
      previous (std::make_unique<Previous>())
{
    jassert (! installed);
    installed = true;
    quitSignalled.store (false);

    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset (&action.sa_mask);
    // Other threads' system calls go on as if nothing had come.
    action.sa_flags = SA_RESTART;

    // A signal the editor was started ignoring (nohup) stays ignored.
    for (size_t i = 0; i < std::size (quitSignals); ++i)
        if (::sigaction (quitSignals[i], nullptr, &previous->actions[i]) == 0 && previous->actions[i].sa_handler != SIG_IGN)
            ::sigaction (quitSignals[i], &action, nullptr);

    startTimer (pollIntervalMs);
}

QuitSignals::~QuitSignals()
{
    stopTimer();

    for (size_t i = 0; i < std::size (quitSignals); ++i)
        ::sigaction (quitSignals[i], &previous->actions[i], nullptr);

    installed = false;
}

void QuitSignals::timerCallback()
{
    // Signals that come between two looks ask once; one that comes while the editor
    // quits asks again, which changes nothing.
    if (quitSignalled.exchange (false) && requestQuit != nullptr)
        requestQuit();
}
