#pragma once

#include "Tables.h"

/** Byte-to-text forms shared by every panel that shows record bytes. Pure
    functions: a byte without an entry gives the empty text, never a read past
    a table. */
namespace DisplayForms
{
/** The byte in decimal; values above 127 show in full. */
juce::String decimal (int value);

/** The byte minus 64, with "+" in front above zero: "+3", "0", "-12". */
juce::String centred (int value);

/** "0.0" .. "10.0": the byte on the 0..10 scale. */
juce::String scale10 (int value);

/** "-5.0" .. "+5.0": the byte on the -5..+5 scale. */
juce::String scale5 (int value);

/** A number with one decimal: trunc (|x| * 10 + 0.5), the point before the
    last digit, "-" in front when x is negative. */
juce::String oneDecimal (double x);

/** The list's entry at the index, or the empty text. */
juce::String listText (const TextList& list, int index);
} // namespace DisplayForms
