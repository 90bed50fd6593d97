#pragma once

#include <cstddef>

/*  Which of a page's arrays of controls a listener callback came from: the
    callbacks hand over the control as its base class (juce::Button,
    juce::ComboBox, juce::Label ...), the pages keep them in arrays. */

/** The index of the control among the first count, or -1. */
template <typename Control, typename Base>
int indexOfControl (const Control* controls, int count, const Base* control) noexcept
{
    for (int i = 0; i < count; ++i)
        if (static_cast<const Base*> (&controls[i]) == control)
            return i;

    return -1;
}

/** The index of the control in the array, or -1. */
template <typename Control, size_t N, typename Base>
int indexOfControl (const Control (&controls)[N], const Base* control) noexcept
{
    return indexOfControl (controls, (int) N, control);
}
