/*
 * Turns bytes into display text by arithmetic or by table lookup; the lookups all go through
 * listText, which gives empty text for an index outside the list.
 */
#include "Const/DisplayForms.h"

#include <cmath>

namespace DisplayForms
{
juce::String decimal (int value)
{
    return juce::String (value);
}

juce::String centred (int value)
{
    const int v = value - 64;
    return v > 0 ? "+" + juce::String (v) : juce::String (v);
}

juce::String scale10 (int value)
{
    return listText (TAB_128_TO_10, value);
}

juce::String scale5 (int value)
{
    return listText (TAB_128_TO_5, value);
}

juce::String oneDecimal (double x)
{
    // NaN and infinities stop here, because converting them to an integer below would be
    // undefined.
    if (! std::isfinite (x))
        return {};

    // Saturate rather than overflow: no value shown here comes near it.
    const double scaled = std::abs (x) * 10.0 + 0.5;
    const auto n = scaled >= 9.0e18 ? (juce::int64) 9.0e18 : (juce::int64) scaled;
    // At least two digits, so that one stands before the point: 0.34 scales to 3.9, is cut to 3
    // and padded to "03", giving "0.3".
    auto digits = juce::String (n).paddedLeft ('0', 2);
    auto text = digits.dropLastCharacters (1) + "." + digits.getLastCharacters (1);
    return x < 0.0 ? "-" + text : text;
}

juce::String listText (const TextList& list, int index)
{
    return list.isValidIndex (index) ? list[index] : juce::String();
}

juce::String channel (int value)
{
    return juce::String (value + 1);
}

juce::String offOrMinusOne (int value)
{
    return value == 0 ? juce::String ("OFF") : juce::String (value - 1);
}

// Eight neighbouring bytes share one division: 16 to 23 all give entry 2.
juce::String syncDivision (int value)
{
    // Negative bytes do not occur; the guard keeps the shift defined.
    return value < 0 ? juce::String() : listText (TAB_SYNC_SPEED_NAME, value >> 3);
}
} // namespace DisplayForms
