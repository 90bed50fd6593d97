/*
 * Turns text typed into a display into the byte to store. parse() chooses a reading by the rule's
 * kind: number kinds go through leadingInteger() or leadingNumber() and are then clamped or
 * converted, while word kinds are looked up and give nothing on a miss. wahControl() chooses by
 * wah mode instead and shares syncSpeed() with parse(). writeNameField() stands apart and fills a
 * fixed byte field. No call depends on an earlier one.
 */
#include "TypedValues.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace TypedValues
{
namespace
{
using Chars = juce::String::CharPointerType;

Chars skipWhitespace (Chars p) noexcept
{
    while (! p.isEmpty() && juce::CharacterFunctions::isWhitespace (*p))
        ++p;
    return p;
}

// ASCII digits alone count, because the callers compute the digit's value as c - '0'.
bool isDigit (juce::juce_wchar c) noexcept { return c >= '0' && c <= '9'; }

// Returns a table index, which parse() still clamps to the rule's bounds; a source without a
// number table gives 0.
int nearestIndex (Source source, const juce::String& text)
{
    // The tables of whole numbers are typed as whole numbers, the others may carry decimals.
    const auto whole = (double) leadingInteger (text);
    const auto number = leadingNumber (text);

    switch (source)
    {
        case Source::lrPhase:     return Conversions::nearestEntry (TAB_LRPHASE, whole);
        case Source::compAttack:  return Conversions::nearestEntry (TAB_COMP_ATTACK, whole);
        case Source::compRelease: return Conversions::nearestEntry (TAB_COMP_RELEASE, whole);
        case Source::preDelay:    return Conversions::nearestEntry (TAB_PREDELAY, number);
        case Source::rotarySlow:  return Conversions::nearestEntry (TAB_ROTARY_SLOW, number);
        case Source::rotaryFast:  return Conversions::nearestEntry (TAB_ROTARY_FAST, number);
        case Source::eqFrequency: return Conversions::nearestEntry (EQ_FREQ_NAME, number);
        case Source::eqQ:         return Conversions::nearestEntry (TAB_PROG_EQ_Q, number, 0, 14);
        default:                  return 0;
    }
}

// The miss is caught before scaling; otherwise an indexOf() result of -1 with factor 8 would come
// out as -8.
std::optional<int> indexOrNothing (int index, int factor = 1)
{
    if (index < 0)
        return std::nullopt;
    return index * factor;
}

std::optional<int> syncSpeed (const juce::String& text, bool syncOn)
{
    // The factor 8 undoes the byte >> 3 used to index the list, so item 3 is stored as 24.
    if (syncOn)
        return indexOrNothing (TAB_SYNC_SPEED_NAME.indexOf (text, true), 8);
    return Conversions::scale10ToValue (leadingNumber (text));
}
} // namespace

const juce::StringArray& listOf (Source source)
{
    // Static because a reference is returned, so the empty list must outlive the call.
    static const juce::StringArray none;

    switch (source)
    {
        case Source::lfoWave:     return TAB_LFO_WAVE;
        case Source::filterType:  return TAB_FILTER_TYPE;
        case Source::compRatio:   return TAB_COMP_RATIO;
        case Source::rotarySpeed: return TAB_ROT_SPEED;
        default:                  return none;
    }
}

int leadingInteger (const juce::String& text) noexcept
{
    auto p = skipWhitespace (text.getCharPointer());
    bool negative = false;

    if (*p == '+' || *p == '-')
    {
        negative = (*p == '-');
        ++p;
    }

    // Capping after each digit keeps the next n * 10 + 9 well inside 64 bits. "99999999999" ends
    // at 2147483647, and its negation still fits an int.
    juce::int64 n = 0;
    constexpr juce::int64 most = std::numeric_limits<int>::max();

    for (; isDigit (*p); ++p)
        n = juce::jmin (most, n * 10 + (*p - '0'));

    return (int) (negative ? -n : n);
}

// Copies just the checked characters into a clean string, so the framework's reader never sees a
// word or trailing text.
double leadingNumber (const juce::String& text) noexcept
{
    auto p = skipWhitespace (text.getCharPointer());
    juce::String number;

    if (*p == '+' || *p == '-')
        number << juce::String::charToString (*p++);

    // Only digits (or a point and a digit) begin a number: "inf" and "nan" are words.
    if (! (isDigit (*p) || (*p == '.' && isDigit (p[1]))))
        return 0.0;

    for (; isDigit (*p); ++p)
        number << juce::String::charToString (*p);

    // The condition steps before it tests: the first step leaves the point, later ones leave the
    // digit just copied.
    if (*p == '.')
        for (number << "."; isDigit (*++p);)
            number << juce::String::charToString (*p);

    if (*p == 'e' || *p == 'E')
    {
        // Looks ahead with a second pointer, so an "e" without digits after it is dropped: "3em"
        // reads 3.
        auto q = p + 1;
        const bool negativeExponent = (*q == '-');

        if (*q == '+' || *q == '-')
            ++q;

        // A huge exponent is capped here: the double range ends long before.
        int exponent = 0;
        bool anyDigit = false;

        for (; isDigit (*q); ++q, anyDigit = true)
            exponent = juce::jmin (9999, exponent * 10 + (int) (*q - '0'));

        if (anyDigit)
            number << "e" << (negativeExponent ? "-" : "") << juce::String (exponent);
    }

    auto chars = number.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (chars);

    if (std::isnan (value))
        return 0.0;

    // An exponent such as 999 can overflow to infinity; the clamp makes it the largest finite
    // double.
    constexpr auto most = std::numeric_limits<double>::max();
    return juce::jlimit (-most, most, value);
}

std::optional<int> parse (const Rule& rule, const juce::String& text, bool syncOn)
{
    switch (rule.kind)
    {
        case Kind::integer:
            return juce::jlimit (rule.min, rule.max, leadingInteger (text));

        case Kind::centred:
            // The bounds are symmetric and rule.min is not used: with max 63, "-70" becomes -63
            // and is stored as 1.
            return juce::jlimit (-rule.max, rule.max, leadingInteger (text)) + 64;

        case Kind::scale10:
            return Conversions::scale10ToValue (leadingNumber (text));

        case Kind::scale5:
            return Conversions::scale5ToValue (leadingNumber (text));

        case Kind::decibel:
            return Conversions::eqGainToValue (leadingNumber (text), rule.min, rule.max);

        case Kind::nearest:
            return juce::jlimit (rule.min, rule.max, nearestIndex (rule.source, text));

        case Kind::name:
            return indexOrNothing (listOf (rule.source).indexOf (text, true));

        case Kind::noteName:
            return indexOrNothing (PIANO_KEY_NAME.indexOf (text, true));

        case Kind::sectionWord:
        {
            // The whole text must match, so surrounding spaces make it nothing.
            const auto word = text.toUpperCase();
            if (word == "LOWER")
                return 1;
            if (word == "UPPER")
                return 0;
            return std::nullopt;
        }

        case Kind::syncSpeed:
            return syncSpeed (text, syncOn);

        case Kind::timbreStep:
            return Conversions::timbreStepFromTyped (leadingInteger (text));

        case Kind::bank:
        {
            // "-1" stores 0, "0" stores 1 and "200" is capped to 127, then stored as 128.
            const auto bank = juce::jmin (127, leadingInteger (text));
            return bank < 0 ? 0 : bank + 1;
        }

        case Kind::channel:
            return juce::jlimit (1, 16, leadingInteger (text)) - 1;

        case Kind::threshold:
            // "-20" stores 107, "-60" stores 79 and "12" stores 127.
            return juce::jlimit (-48, 0, leadingInteger (text)) + 127;
    }

    return std::nullopt;
}

std::optional<int> wahControl (const juce::String& text, int wahMode, bool syncOn)
{
    switch (wahMode)
    {
        case 0:
        {
            // A negative number is refused here, not clamped to 0 as a rule with min 0 would do.
            const auto n = leadingInteger (text);
            if (n < 0)
                return std::nullopt;
            return juce::jmin (127, n);
        }

        case 1:
            return syncSpeed (text, syncOn);

        case 2:
            return Conversions::scale10ToValue (leadingNumber (text));

        default:
            return std::nullopt;
    }
}

void writeNameField (std::uint8_t* field, int fieldLength, const juce::String& text) noexcept
{
    if (field == nullptr || fieldLength <= 0)
        return;

    // Zeroing first clears the tail of a longer earlier name.
    std::memset (field, 0, (size_t) fieldLength);

    auto p = text.toUTF8();
    int used = 0;

    while (! p.isEmpty())
    {
        // The distance advanced is the character's UTF-8 length. With 4 bytes, "abcé" stops after
        // "abc", since 3 + 2 exceeds 4.
        const auto* start = p.getAddress();
        p.getAndAdvance();
        const auto size = (int) (p.getAddress() - start);

        if (used + size > fieldLength)
            break; // a character that does not fit ends the name

        std::memcpy (field + used, start, (size_t) size);
        used += size;
    }
}
} // namespace TypedValues
