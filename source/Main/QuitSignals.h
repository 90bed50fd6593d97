#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

/** SIGTERM and SIGHUP, with which logout, shutdown, service managers and closed
    terminals end programs, made into a request to quit on the message thread, as
    the window's close button makes it (the framework does so for SIGINT).

    A quit signal the editor was started ignoring stays ignored (nohup ignores SIGHUP;
    a script starts its background jobs ignoring SIGINT and SIGQUIT), so that it goes
    on as the one who started it asked.

    A handler may do nothing but what is safe in a signal: it only sets a flag,
    which a timer takes. One at a time; the handlers that were there before come
    back when it goes. */
class QuitSignals : private juce::Timer
{
public:
    explicit QuitSignals (std::function<void()> requestQuit);
    ~QuitSignals() override;

    /** Ignores again the quit signals the program was started ignoring: the framework
        sets its own SIGINT handler, whatever was inherited, as it starts. Called as
        soon as the application runs. */
    static void keepIgnoredSignalsIgnored();

private:
    void timerCallback() override;

    std::function<void()> requestQuit;

    struct Previous;
    std::unique_ptr<Previous> previous;

    JUCE_DECLARE_NON_COPYABLE (QuitSignals)
};
