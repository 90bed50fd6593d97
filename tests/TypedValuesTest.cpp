/*
 * Checks how typed text becomes stored bytes through the TypedValues functions. The two number
 * readers are tested first, since the numeric rules rest on what they make of odd text. Rules are
 * then run through parse, where a result is either a byte to store or nothing, and -1 stands for
 * nothing in the case tables. The last two tests cover wahControl, whose reading depends on a mode
 * and a sync flag, and writeNameField, which fills a fixed field of bytes. The case tables feed
 * parameterized tests or plain loops, so one failing case does not hide the others.
 */
#include <gtest/gtest.h>

#include "Const/TypedValues.h"

#include <limits>

using TypedValues::Kind;
using TypedValues::Rule;
using TypedValues::Source;

namespace
{
struct IntegerCase
{
    // Becomes the last part of the test's name, as in
    // Readers/LeadingIntegerReads.TheNumberAtTheStartOfTheText/MinusSign. GoogleTest accepts
    // letters and digits here and needs the names to be unique within one instantiation.
    const char* name;
    // The struct is copied into GoogleTest's registry and used later, so this pointer must outlive
    // the table. String literals do.
    const char* text;
    int expected;
};

class LeadingIntegerReads : public ::testing::TestWithParam<IntegerCase> {};

TEST_P (LeadingIntegerReads, TheNumberAtTheStartOfTheText)
{
    EXPECT_EQ (TypedValues::leadingInteger (juce::CharPointer_UTF8 (GetParam().text)), GetParam().expected);
}

// Reading stops at the first character that cannot continue the number: "12abc" gives 12, and
// "0x10" gives 0 because the x ends it. A blank is skipped before the sign but not after it, so "-
// 3" gives 0. Overlong input saturates symmetrically: the negative end is -2147483647, not the
// lowest int, so the result can be negated without overflow.
INSTANTIATE_TEST_SUITE_P (
    Readers, LeadingIntegerReads,
    ::testing::Values (IntegerCase { "EmptyTextIsZero", "", 0 },
                       IntegerCase { "PlusSignIsKept", "+3", 3 },
                       IntegerCase { "MinusSign", "-12", -12 },
                       IntegerCase { "FractionIsCutOff", "3.9", 3 },
                       IntegerCase { "LeadingBlanksAreSkipped", "  7", 7 },
                       IntegerCase { "HexPrefixReadsZero", "0x10", 0 },
                       IntegerCase { "WordsReadZero", "inf", 0 },
                       IntegerCase { "TrailingLettersStop", "12abc", 12 },
                       IntegerCase { "SignAloneIsZero", "+", 0 },
                       IntegerCase { "BlankAfterSignIsZero", "- 3", 0 },
                       IntegerCase { "TooLongSaturates", "99999999999999999999", std::numeric_limits<int>::max() },
                       IntegerCase { "TooLongNegativeSaturates", "-99999999999999999999", -std::numeric_limits<int>::max() }),
    [] (const ::testing::TestParamInfo<IntegerCase>& info) { return std::string (info.param.name); });

struct NumberCase
{
    const char* name;
    const char* text;
    double expected;
};

class LeadingNumberReads : public ::testing::TestWithParam<NumberCase> {};

TEST_P (LeadingNumberReads, TheNumberAtTheStartOfTheText)
{
    // Compares within four units in the last place, since a value such as 1.5e-1 may be assembled
    // by arithmetic that differs from the compiler's literal in the last bit.
    EXPECT_DOUBLE_EQ (TypedValues::leadingNumber (juce::CharPointer_UTF8 (GetParam().text)), GetParam().expected);
}

// An exponent counts only when digits follow it: "1e" stays 1, while "1e+2x" reads 100 and stops
// at the x. Words that the C library would accept as numbers, such as "inf" and "nan", read as 0,
// so later scaling and clamping never meet them. Exponents beyond the range of double are expected
// to give the largest finite value with the sign kept.
INSTANTIATE_TEST_SUITE_P (
    Readers, LeadingNumberReads,
    ::testing::Values (NumberCase { "EmptyTextIsZero", "", 0.0 },
                       NumberCase { "Fraction", "0.7", 0.7 },
                       NumberCase { "NegativeFraction", "-4.8", -4.8 },
                       NumberCase { "PointFirst", ".5", 0.5 },
                       NumberCase { "PointLast", "5.", 5.0 },
                       NumberCase { "PlusSignAndBlanks", "  +2", 2.0 },
                       NumberCase { "Exponent", "1e3", 1000.0 },
                       NumberCase { "NegativeExponent", "1.5e-1", 0.15 },
                       NumberCase { "ExponentWithoutDigitsIsIgnored", "1e", 1.0 },
                       NumberCase { "ExponentThenLetters", "1e+2x", 100.0 },
                       NumberCase { "InfinityIsAWord", "inf", 0.0 },
                       NumberCase { "NegativeInfinityIsAWord", "-inf", 0.0 },
                       NumberCase { "NotANumberIsAWord", "nan", 0.0 },
                       NumberCase { "HexPrefixReadsZero", "0x10", 0.0 },
                       NumberCase { "HugeNumberStaysFinite", "1e99", 1e99 },
                       NumberCase { "BeyondTheRangeSaturates", "1e99999999999", std::numeric_limits<double>::max() },
                       NumberCase { "BeyondTheRangeNegativeSaturates", "-1e400", -std::numeric_limits<double>::max() }),
    [] (const ::testing::TestParamInfo<NumberCase>& info) { return std::string (info.param.name); });

//==============================================================================
struct ParseCase
{
    const char* name;
    Rule rule;
    const char* text;
    // Changes the reading in the syncSpeed cases: with it on, "1/4t" is looked up as a division
    // and "50" matches nothing; with it off, "5" is read on the ten scale.
    bool syncOn;
    int expected; // -1: nothing, the stored byte stays
};

class ParseRule : public ::testing::TestWithParam<ParseCase> {};

TEST_P (ParseRule, GivesTheByteToStoreOrNothing)
{
    const auto& c = GetParam();
    const auto result = TypedValues::parse (c.rule, juce::CharPointer_UTF8 (c.text), c.syncOn);

    // The two outcomes are checked apart so that an expected "nothing" is tested on the optional
    // itself. In the other branch expected is zero or more, so an empty result turns into -1 and
    // fails the comparison instead of throwing.
    if (c.expected < 0)
        EXPECT_FALSE (result.has_value());
    else
        EXPECT_EQ (result.value_or (-1), c.expected);
}

// These rules are constants, so they are ready before the case table below is built during static
// initialization. For an integer rule the two numbers are the lowest and highest byte, and text
// outside them is clamped: "300" gives 127 here and 250 for tempo.
constexpr Rule volume { Kind::integer, 0, 127 };
constexpr Rule tempo { Kind::integer, 25, 250 };
// For a centred rule the last number is the distance allowed on either side of 64, not a byte.
// "+12" gives 64 + 12 = 76, and "-60" is held at -50, giving 64 - 50 = 14.
constexpr Rule detune { Kind::centred, 0, 50 };
// Ten units span 0 to 127, so "5" is 63.5 and rounds to 64. Display and entry do not round trip
// exactly: byte 2 is about 0.157 and shows as 0.2, but typing 0.2 gives 2.54 and stores 3. Huge
// input has to be clamped before the conversion to an integer, because converting an out-of-range
// double is undefined.
constexpr Rule s10 { Kind::scale10 };
// The same span as the ten scale, shifted to run from -5 to 5: "-4.8" is 0.2 above the bottom,
// which is 2.54 and stores 3.
constexpr Rule s5 { Kind::scale5 };
// Five steps per decibel around 64, so 5 dB gives 64 + 25 = 89 and the bounds 4 and 124 are -12
// and +12 dB. 0.7 dB falls on 67.5, right on a rounding boundary, so the precision of the
// arithmetic decides the byte; 67 is the one expected.
constexpr Rule dB { Kind::decibel, 4, 124 };
// For a nearest rule the bounds limit which table entries may be chosen, and the stored byte is
// the entry's index. The three bands share one table, so 500 typed into the high band gives its
// lowest index, 84, rather than a closer entry outside the band. Ties go up: in the middle band
// 1020 gives 72 but 1030 gives 73.
constexpr Rule lowBand { Kind::nearest, 16, 56, Source::eqFrequency };
constexpr Rule midBand { Kind::nearest, 23, 108, Source::eqFrequency };
constexpr Rule highBand { Kind::nearest, 84, 120, Source::eqFrequency };
constexpr Rule eqQ { Kind::nearest, 0, 14, Source::eqQ };
// Phase text is expected to be read as a whole number first, so 3.9 counts as 3. The pre-delay and
// rotor cases below are typed with decimals instead.
constexpr Rule phase { Kind::nearest, 0, 127, Source::lrPhase };
constexpr Rule attack { Kind::nearest, 0, 127, Source::compAttack };
constexpr Rule release { Kind::nearest, 0, 127, Source::compRelease };
constexpr Rule preDelay { Kind::nearest, 0, 127, Source::preDelay };
constexpr Rule slowRpm { Kind::nearest, 0, 127, Source::rotarySlow };
// A name has to match in full, though in any case: "sine" gives 1, while "Sine " with its trailing
// blank gives nothing and leaves the stored byte alone.
constexpr Rule wave { Kind::name, 0, 127, Source::lfoWave };
constexpr Rule speed { Kind::name, 0, 127, Source::rotarySpeed };
constexpr Rule ratio { Kind::name, 0, 127, Source::compRatio };
constexpr Rule filter { Kind::name, 0, 127, Source::filterType };

// The later cases fix offsets that are easy to get wrong. A bank is stored plus one so that 0 can
// mean off: "127" gives 128, "-1" gives 0, and "OFF" has no leading number, reads as bank 0 and
// gives 1. A channel is stored minus one after clamping, so "17" gives 15. A threshold counts down
// from 127: "-12" gives 115, and "-60" is held at -48, giving 79. Timbre steps sit around 64 and
// stop at five, so "+7" gives 69.
INSTANTIATE_TEST_SUITE_P (
    Kinds, ParseRule,
    ::testing::Values (
        ParseCase { "EmptyVolumeIsZero", volume, "", false, 0 },
        ParseCase { "VolumeAboveTheTopIsClamped", volume, "300", false, 127 },
        ParseCase { "TempoAboveTheTopIsClamped", tempo, "300", false, 250 },
        ParseCase { "EmptyTempoIsTheBottom", tempo, "", false, 25 },
        ParseCase { "DetuneWithPlusSign", detune, "+3", false, 67 },
        ParseCase { "DetunePlusTwelve", detune, "+12", false, 76 },
        ParseCase { "DetuneBelowTheRangeIsClamped", detune, "-60", false, 14 },
        ParseCase { "NoteShiftIsCentredOnItsOwnRange", { Kind::centred, 0, 48 }, "99", false, 112 },
        ParseCase { "FiveOnTheTenScaleIsTheMiddle", s10, "5", false, 64 },
        ParseCase { "TextShownForTwoStoresThree", s10, "0.2", false, 3 },
        ParseCase { "HugeOnTheTenScaleClampsInFloatingPoint", s10, "1e99", false, 127 },
        ParseCase { "HugeNegativeOnTheTenScaleClamps", s10, "-1e99", false, 0 },
        ParseCase { "NotANumberOnTheTenScaleReadsZero", s10, "nan", false, 0 },
        ParseCase { "ZeroOnTheFiveScaleIsTheMiddle", s5, "0", false, 64 },
        ParseCase { "MinusFourPointEightOnTheFiveScale", s5, "-4.8", false, 3 },
        ParseCase { "DecibelsInSinglePrecision", dB, "0.7", false, 67 },
        ParseCase { "FiveDecibels", dB, "5", false, 89 },
        ParseCase { "TwentyDecibelsClampToTwelve", dB, "20", false, 124 },
        ParseCase { "MinusTwentyDecibelsClampToMinusTwelve", dB, "-20", false, 4 },
        ParseCase { "HugeDecibelsClamp", dB, "1e99", false, 124 },
        ParseCase { "InfinityDecibelsIsAWord", dB, "inf", false, 64 },
        ParseCase { "LowBandBelowItsBottom", lowBand, "10", false, 16 },
        ParseCase { "HighBandAboveItsTop", highBand, "30000", false, 120 },
        ParseCase { "HighBandBelowItsBottom", highBand, "500", false, 84 },
        ParseCase { "FrequencyExactEntry", midBand, "1000", false, 72 },
        ParseCase { "FrequencyHalfwayTakesTheHigherEntry", midBand, "1030", false, 73 },
        ParseCase { "FrequencyNearerTheLowerEntry", midBand, "1020", false, 72 },
        ParseCase { "QBetweenEntries", eqQ, "0.55", false, 1 },
        ParseCase { "QAboveTheTopIsTheLastUsedEntry", eqQ, "9", false, 14 },
        ParseCase { "QZero", eqQ, "0", false, 0 },
        ParseCase { "PhaseHalfwayTakesTheHigherEntry", phase, "3", false, 3 },
        ParseCase { "PhaseReadsWholeDegrees", phase, "3.9", false, 3 },
        ParseCase { "AttackHalfwayTakesTheHigherEntry", attack, "66", false, 66 },
        ParseCase { "ReleaseHalfwayTakesTheHigherEntry", release, "1010", false, 89 },
        ParseCase { "PreDelayWithDecimals", preDelay, "10.05", false, 45 },
        ParseCase { "RotorSpeedWithDecimals", slowRpm, "37.2", false, 30 },
        ParseCase { "WaveNameInAnyCase", wave, "sine", false, 1 },
        ParseCase { "WaveNameWithATrailingBlankMatchesNothing", wave, "Sine ", false, -1 },
        ParseCase { "SpeedWord", speed, "FAST", false, 1 },
        ParseCase { "RatioName", ratio, "3:1", false, 2 },
        ParseCase { "FilterName", filter, "hp", false, 2 },
        ParseCase { "NoteNameInLowerCase", { Kind::noteName }, "c4", false, 60 },
        ParseCase { "NoteNameWithABlankMatchesNothing", { Kind::noteName }, "C 4", false, -1 },
        ParseCase { "LowestNoteName", { Kind::noteName }, "C-1", false, 0 },
        ParseCase { "SectionWordLower", { Kind::sectionWord }, "lower", false, 1 },
        ParseCase { "SectionWordUpper", { Kind::sectionWord }, "Upper", false, 0 },
        ParseCase { "SectionWordWithALeadingBlankMatchesNothing", { Kind::sectionWord }, " lower", false, -1 },
        ParseCase { "SyncedSpeedFindsTheDivisionInAnyCase", { Kind::syncSpeed }, "1/4t", true, 64 },
        ParseCase { "SyncedSpeedNumberMatchesNothing", { Kind::syncSpeed }, "50", true, -1 },
        ParseCase { "FreeSpeedIsTheTenScale", { Kind::syncSpeed }, "5", false, 64 },
        ParseCase { "TimbreStepAboveTheTopIsClamped", { Kind::timbreStep }, "+7", false, 69 },
        ParseCase { "TimbreStepWithoutANumberIsZero", { Kind::timbreStep }, "x", false, 64 },
        ParseCase { "BankTopIsStoredPlusOne", { Kind::bank }, "127", false, 128 },
        ParseCase { "NegativeBankIsOff", { Kind::bank }, "-1", false, 0 },
        ParseCase { "TheWordOffReadsBankZero", { Kind::bank }, "OFF", false, 1 },
        ParseCase { "ChannelZeroIsChannelOne", { Kind::channel }, "0", false, 0 },
        ParseCase { "ChannelSeventeenIsChannelSixteen", { Kind::channel }, "17", false, 15 },
        ParseCase { "PositiveThresholdIsZeroDecibels", { Kind::threshold }, "10", false, 127 },
        ParseCase { "ThresholdBelowTheBottomIsClamped", { Kind::threshold }, "-60", false, 79 },
        ParseCase { "ThresholdInRange", { Kind::threshold }, "-12", false, 115 }),
    [] (const ::testing::TestParamInfo<ParseCase>& info) { return std::string (info.param.name); });

//==============================================================================
TEST (WahControl, ReadsByTheWahMode)
{
    struct Case
    {
        const char* text;
        int mode;
        bool syncOn;
        int expected; // -1: the byte stays
    };

    // Mode 0 takes a plain number and ignores sync; it clamps at the top, but a negative number is
    // refused rather than raised to 0. Modes 1 and 2 use the ten scale when free and a division
    // when synced, yet they store the same "1/8" differently, as 72 and 13. Modes outside 0 to 2
    // give nothing.
    for (auto c : { Case { "200", 0, false, 127 }, Case { "-1", 0, false, -1 }, Case { "40", 0, true, 40 },
                    Case { "1/8", 1, true, 72 }, Case { "50", 1, true, -1 }, Case { "5", 1, false, 64 },
                    Case { "10", 2, false, 127 }, Case { "1/8", 2, true, 13 }, Case { "5", 3, false, -1 },
                    Case { "5", -1, false, -1 } })
    {
        const auto result = TypedValues::wahControl (c.text, c.mode, c.syncOn);
        // value_or converts -1 to the optional's own value type, so this check relies on a type
        // that can hold -1. The streamed text and mode identify the failing case, since the loop
        // gives the cases no names.
        EXPECT_EQ (result.value_or (-1), c.expected) << c.text << " in mode " << c.mode;
    }
}

//==============================================================================
TEST (NameField, TakesWholeCharactersUpToTheFieldAndZeroesTheRest)
{
    // The explicit UTF-8 pointer is needed because JUCE's plain char constructor is meant for
    // ASCII text.
    const juce::String e (juce::CharPointer_UTF8 ("\xc3\xa9")); // two bytes in UTF-8

    struct Case
    {
        juce::String text;
        std::vector<std::uint8_t> expected; // the whole 20-byte field
    };

    // Builds the expected field by copying raw bytes, with no regard for character boundaries.
    // Callers therefore pass text already shortened to whole characters.
    auto bytesOf = [] (const juce::String& s)
    {
        std::vector<std::uint8_t> v (20, 0);
        auto* utf8 = s.toRawUTF8();
        // The index is tested before the byte is read, and a text of exactly twenty bytes fills
        // the field with no terminating zero.
        for (size_t i = 0; i < 20 && utf8[i] != 0; ++i)
            v[i] = (std::uint8_t) utf8[i];
        return v;
    };

    const auto twenty = juce::String ("ABCDEFGHIJKLMNOPQRST");

    // The two-byte character shows where the cut must fall. Eleven of them are 22 bytes and shrink
    // to ten, which fill the field exactly. "abc" plus nine is 21 bytes; cutting at 20 would split
    // the last character, so eight are kept, making 19 bytes and one zero.
    for (auto& c : { Case { "Hi", bytesOf ("Hi") },
                     Case { twenty, bytesOf (twenty) },
                     Case { twenty + "UV", bytesOf (twenty) },
                     Case { juce::String::repeatedString (e, 10), bytesOf (juce::String::repeatedString (e, 10)) },
                     Case { juce::String::repeatedString (e, 11), bytesOf (juce::String::repeatedString (e, 10)) },
                     Case { "abc" + juce::String::repeatedString (e, 9), bytesOf ("abc" + juce::String::repeatedString (e, 8)) },
                     Case { "", bytesOf ("") } })
    {
        std::uint8_t field[20];
        // Filling with a non-zero byte first exposes any position that writeNameField leaves
        // untouched; a zeroed buffer would hide it.
        std::fill (std::begin (field), std::end (field), (std::uint8_t) 'x');

        TypedValues::writeNameField (field, 20, c.text);

        EXPECT_EQ (std::vector<std::uint8_t> (std::begin (field), std::end (field)), c.expected) << c.text;
    }
}
} // namespace
