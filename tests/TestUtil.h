#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace TestUtil
{
/** Runs the message loop for a while so that posted and asynchronous work happens. */
inline void pumpMessages (int milliseconds = 50)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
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

/** Runs the loop until the simulated instrument has nothing left to deliver and
    all of it is handled; false when that takes longer than the timeout. */
template <typename Instrument>
bool settle (Instrument& sim, int timeoutMs = 8000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    for (;;)
    {
        pumpMessages (10);
        if (sim.waitUntilIdle (1))
        {
            pumpMessages (30);
            if (sim.waitUntilIdle (1))
                return true;
        }
        if (juce::Time::getMillisecondCounter() > end)
            return false;
    }
}
} // namespace TestUtil
