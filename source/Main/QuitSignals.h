#pragma once

#include <juce_events/juce_events.h>

#include <functional>
#include <memory>

/** SIGTERM and SIGHUP, with which logout, shutdown, service managers and closed
    terminals end programs, made into a request to quit on the message thread, as
    the window's close button makes it (the framework does so for SIGINT).

    A handler may do nothing but what is safe in a signal: it only sets a flag,
    which a timer takes. One at a time; the handlers that were there before come
    back when it goes. */
class QuitSignals : private juce::Timer
{
public:
    explicit QuitSignals (std::function<void()> requestQuit);
    ~QuitSignals() override;

private:
    void timerCallback() override;

    std::function<void()> requestQuit;

    struct Previous;
    std::unique_ptr<Previous> previous;

    JUCE_DECLARE_NON_COPYABLE (QuitSignals)
};
