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

/** A switch is on for any byte but 0. */
constexpr bool isOn (int value) noexcept { return value != 0; }

/** The list position of a 1-based byte (outputs): byte - 1, so 0 is no entry. */
constexpr int oneBasedIndex (int value) noexcept { return value - 1; }

/** A byte read as a signed 8-bit number: 128..255 become -128..-1. */
constexpr int signedByte (int value) noexcept { return (int) (std::int8_t) (std::uint8_t) value; }

/** A MIDI channel byte 0..15 shown as 1..16. */
juce::String channel (int value);

/** "OFF" for 0, else the byte - 1 (bank numbers are stored as 1..128). */
juce::String offOrMinusOne (int value);

/** A tempo-synchronised speed: its division, TAB_SYNC_SPEED_NAME at byte / 8. */
juce::String syncDivision (int value);
} // namespace DisplayForms
