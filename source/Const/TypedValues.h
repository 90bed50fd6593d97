#pragma once

#include "Tables.h"

#include <cstdint>
#include <optional>

/** Turning the text typed into a value display into the byte to store.

    Two readers of our own underlie every rule: the framework's getIntValue()
    drops a leading "+", and getDoubleValue() reads words such as "inf" and
    "nan", so neither reads typed numbers the way the displays need.

    Every rule is pure: it gets the committed text (and, for the tempo-synced
    speeds, whether sync is on) and returns the byte to store, or nothing when
    the text names nothing and the stored byte must stay. Numbers never fail:
    text without a number reads 0 and is clamped like any other number. */
namespace TypedValues
{
/** White space skipped, an optional "+" or "-", then decimal digits up to the
    first other character; no digits give 0. "3.9" reads 3, "0x10" reads 0.
    A number too long for an int saturates. */
int leadingInteger (const juce::String& text) noexcept;

/** White space skipped, an optional sign, digits with an optional decimal
    point and fraction, and an optional exponent; nothing numeric gives 0.
    Words ("inf", "nan") read 0; a number beyond the double range saturates,
    so the result is always finite. */
double leadingNumber (const juce::String& text) noexcept;

/** How a display reads its text. */
enum class Kind
{
    integer,     // leading integer clamped to [min, max]
    centred,     // leading integer clamped to -max..+max, stored + 64
    scale10,     // 0.0..10.0 scale, stored 0..127
    scale5,      // -5.0..+5.0 scale, stored 0..127
    decibel,     // EQ gain in dB, stored clamped to [min, max]
    nearest,     // nearest entry of an ascending table, index clamped to [min, max]
    name,        // an item of a text list, whole text, any letter case
    noteName,    // a key name of PIANO_KEY_NAME ("C-1" .. "G9")
    sectionWord, // "LOWER" 1, "UPPER" 0, after upper-casing
    syncSpeed,   // with sync on: a division name stored as index * 8; else scale10
    timbreStep,  // leading integer clamped -5..+5, stored + 64
    bank,        // leading integer up to 127: negative stores 0 ("OFF"), else + 1
    channel,     // leading integer clamped 1..16, stored - 1
    threshold    // leading integer: positive becomes 0, then at least -48; stored + 127
};

/** The table or list a rule reads. */
enum class Source
{
    none,
    lfoWave,      // TAB_LFO_WAVE
    filterType,   // TAB_FILTER_TYPE
    compRatio,    // TAB_COMP_RATIO
    rotarySpeed,  // TAB_ROT_SPEED
    lrPhase,      // TAB_LRPHASE, typed whole degrees
    compAttack,   // TAB_COMP_ATTACK, typed whole milliseconds
    compRelease,  // TAB_COMP_RELEASE, typed whole milliseconds
    preDelay,     // TAB_PREDELAY
    rotarySlow,   // TAB_ROTARY_SLOW
    rotaryFast,   // TAB_ROTARY_FAST
    eqFrequency,  // EQ_FREQ_NAME
    eqQ           // TAB_PROG_EQ_Q, its 15 used entries
};

/** The text list of a name source (lfoWave, filterType, compRatio,
    rotarySpeed); an empty list for any other source. */
const juce::StringArray& listOf (Source source);

/** One display's reading: the kind, its bounds and what it looks up. */
struct Rule
{
    Kind kind = Kind::integer;
    int min = 0;
    int max = 127;
    Source source = Source::none;
};

/** The byte the text stores under the rule, or nothing when the stored byte
    stays (a name or word that matches nothing). syncOn matters only to
    Kind::syncSpeed. */
std::optional<int> parse (const Rule& rule, const juce::String& text, bool syncOn = false);

/** The wah control display, whose reading follows the wah mode (slot byte 6):
    0 Control: a negative number keeps the byte, otherwise at most 127;
    1 Auto: a sync speed; 2 Touch: the 0..10 scale. Another mode keeps the byte. */
std::optional<int> wahControl (const juce::String& text, int wahMode, bool syncOn);

/** Writes a typed name into a fixed name field: the field zeroed, then the
    text's UTF-8 bytes from the first byte, whole characters only, at most
    fieldLength bytes (a name that fills the field has no zero byte). */
void writeNameField (std::uint8_t* field, int fieldLength, const juce::String& text) noexcept;
} // namespace TypedValues
