/*
 * Builds the fixed value tables at compile time and converts typed numbers into the raw values or
 * indexes that belong to them. The builders in the unnamed namespace turn formulas, literal lists
 * and run-length curves into arrays, which the table constants further down wrap. Timbre tables
 * exist in both directions and come from the same arrays, so the two stay in step. The conversion
 * functions deal with not-a-number first, then limit the input, then do the arithmetic, because
 * later steps rely on finite values. They keep no state, so they can be called in any order.
 */
#include "Tables.h"

#include <cmath>
#include <limits>

namespace
{
using U8 = std::uint8_t;
using U16 = std::uint16_t;
using I8 = std::int8_t;

//==============================================================================
// Effect and system value tables

constexpr std::array<U16, 128> makeCompAttack()
{
    // 0..65 equal their index; then rising by 2 and four times by 1, then by 3.
    constexpr U16 tail[] = {
        67, 68, 69, 70, 71, 73, 74, 75, 76, 77, 79, 80, 81, 82, 83, 85,
        86, 87, 88, 89, 91, 92, 93, 94, 95, 97, 98, 99, 100, 103, 106, 109,
        112, 115, 118, 121, 124, 127, 130, 133, 136, 139, 142, 145, 148, 151, 154, 157,
        160, 163, 166, 169, 172, 175, 178, 181, 184, 187, 190, 193, 196, 200,
    };
    // The loop below reads exactly 62 tail entries. Without this check an extra entry would be
    // dropped silently.
    static_assert (sizeof (tail) / sizeof (tail[0]) == 128 - 66, "attack tail");

    std::array<U16, 128> t {};
    for (int i = 0; i < 66; ++i)
        t[(size_t) i] = (U16) i;
    for (int i = 66; i < 128; ++i)
        t[(size_t) i] = tail[i - 66];
    return t;
}

// Straight segments of growing slope, joined so that the values keep rising: index 31 gives 180
// and 32 gives 190, 63 gives 500 and 64 gives 520, 93 gives 1100 and 94 gives 1125. Index 126
// gives 1925; the last entry leaves the slope and is set to 2000.
constexpr std::array<U16, 128> makeCompRelease()
{
    std::array<U16, 128> t {};
    for (int i = 0; i < 128; ++i)
    {
        int ms = 0;
        if (i <= 31)        ms = 25 + 5 * i;
        else if (i <= 63)   ms = 190 + 10 * (i - 32);
        else if (i <= 93)   ms = 520 + 20 * (i - 64);
        else if (i <= 126)  ms = 1125 + 25 * (i - 94);
        else                ms = 2000;
        t[(size_t) i] = (U16) ms;
    }
    return t;
}

/** base + i * span / 127 rounded to a tenth (halves up), as the float nearest that decimal. */
constexpr std::array<float, 128> makeRotary (int baseTenths, int spanTenths)
{
    std::array<float, 128> t {};
    for (int i = 0; i < 128; ++i)
    {
        // Doubling both sides of the division and adding 127, half of 254, rounds to nearest in
        // pure integers. For i = 30 and a span of 300 this is 18127 / 254 = 71, so a base of 300
        // gives 37.1. The span must not be negative, as integer division truncates toward zero.
        const int tenths = (2 * i * spanTenths + 127) / 254;
        // The sum stays an integer until this one division, so no rounding error builds up along
        // the table.
        t[(size_t) i] = (float) (baseTenths + tenths) / 10.0f;
    }
    return t;
}

constexpr std::array<float, 128> makeRotarySlow()
{
    auto t = makeRotary (300, 300);
    t[30] = 37.2f; // the instrument's own value; the rule gives 37.1
    return t;
}

// Spreads 0 to 180 over the 128 indexes, rounding down: index 64 gives 90 (from 90.7), and only
// index 127 reaches 180.
constexpr std::array<U8, 128> makeLRPhase()
{
    std::array<U8, 128> t {};
    for (int i = 0; i < 128; ++i)
        t[(size_t) i] = (U8) (i * 180 / 127);
    return t;
}

constexpr std::array<float, 128> predelayMs {
    1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f, 3.0f, 3.2f,
    3.4f, 3.6f, 3.8f, 4.0f, 4.2f, 4.4f, 4.6f, 4.8f, 5.0f, 5.2f, 5.4f, 5.6f,
    5.8f, 6.0f, 6.2f, 6.4f, 6.6f, 6.8f, 7.0f, 7.2f, 7.4f, 7.6f, 7.8f, 8.0f,
    8.2f, 8.4f, 8.6f, 8.8f, 9.0f, 9.2f, 9.4f, 9.6f, 9.8f, 10.0f, 10.2f, 10.5f,
    10.8f, 11.1f, 11.4f, 11.7f, 12.0f, 12.3f, 12.6f, 12.9f, 13.2f, 13.5f, 13.8f, 14.1f,
    14.4f, 14.7f, 15.0f, 15.3f, 15.6f, 15.9f, 16.2f, 16.5f, 16.8f, 17.1f, 17.4f, 17.7f,
    18.0f, 18.3f, 18.6f, 18.9f, 19.2f, 19.5f, 19.8f, 20.1f, 20.4f, 20.7f, 21.1f, 21.5f,
    21.9f, 22.3f, 22.7f, 23.1f, 23.5f, 23.9f, 24.3f, 24.7f, 25.1f, 25.5f, 25.9f, 26.3f,
    26.7f, 27.1f, 27.5f, 27.9f, 28.3f, 28.7f, 29.1f, 29.5f, 29.9f, 30.3f, 30.7f, 31.1f,
    31.5f, 31.9f, 32.4f, 32.9f, 33.4f, 34.0f, 34.6f, 35.3f, 36.0f, 36.8f, 37.6f, 38.5f,
    39.6f, 40.8f, 42.1f, 43.5f, 45.0f, 46.6f, 48.3f, 50.0f,
};

// Values must stay within 16 bits, and ascending if the table is to be searched with
// nearestEntry(), which stops at the first drop.
constexpr std::array<U16, 128> eqFrequencyHz {
    16, 17, 18, 19, 20, 21, 22, 24, 25, 27, 28, 30,
    32, 33, 35, 38, 40, 42, 45, 47, 50, 53, 56, 60,
    63, 67, 71, 75, 80, 85, 90, 95, 100, 106, 112, 118,
    125, 132, 140, 150, 160, 170, 180, 190, 200, 212, 224, 236,
    250, 265, 280, 300, 315, 335, 355, 375, 400, 425, 450, 475,
    500, 530, 560, 600, 630, 670, 710, 750, 800, 850, 900, 950,
    1000, 1060, 1120, 1180, 1250, 1320, 1400, 1500, 1600, 1700, 1800, 1900,
    2000, 2120, 2240, 2360, 2500, 2650, 2800, 3000, 3150, 3350, 3550, 3750,
    4000, 4250, 4500, 4750, 5000, 5300, 5600, 6000, 6300, 6700, 7100, 7500,
    8000, 8500, 9000, 9500, 10000, 10600, 11200, 11800, 12500, 13200, 14000, 15000,
    16000, 17000, 18000, 19000, 20000, 21200, 22400, 23600,
};

//==============================================================================
// Timbre steps

constexpr std::array<U8, 128> invertSteps (const std::array<U8, 11>& toRaw)
{
    // Each raw value gets the highest step whose entry does not exceed it, not the nearest one.
    // With genericToVal, 50 still belongs to entry 3 (38) and gives 62, while 51 reaches entry 4
    // and gives 63. The scan runs to the end and keeps the last match, so the entries must ascend.
    std::array<U8, 128> t {};
    for (int r = 0; r < 128; ++r)
    {
        int k = 0; // below entry 0 gives the lowest step as well
        for (int s = 0; s < 11; ++s)
            if (toRaw[(size_t) s] <= r)
                k = s;
        // Steps are stored as 59 to 69, with 64 in the middle, the same form that
        // timbreStepToRaw() accepts.
        t[(size_t) r] = (U8) (59 + k);
    }
    return t;
}

constexpr std::array<U8, 11> genericToVal     { 0, 13, 26, 38, 51, 64, 77, 89, 102, 114, 127 };
// Two slopes meet at the middle step: about 6 per step up to 32, then 19 per step up to 127. The
// middle step is therefore raw 32 here, not 64.
constexpr std::array<U8, 11> ageToVal         { 0, 6, 13, 19, 26, 32, 51, 70, 89, 108, 127 };
constexpr std::array<U8, 11> damperResToVal   { 10, 13, 16, 20, 23, 26, 29, 31, 34, 36, 39 };
// Raw values and steps coincide here, so the inverse table only clamps: below 59 it gives 59,
// above 69 it gives 69.
constexpr std::array<U8, 11> releaseTimeToVal { 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69 };
constexpr std::array<U8, 11> layerLevToVal    { 34, 40, 46, 52, 58, 64, 71, 78, 86, 93, 100 };
constexpr std::array<U8, 11> pedalNoiseToVal  { 0, 3, 6, 8, 11, 14, 21, 28, 36, 43, 50 };
constexpr std::array<U8, 11> pedalNoiseOffToVal { 0, 1, 3, 4, 6, 8, 12, 15, 19, 22, 26 };

//==============================================================================
// Tune stretch: the negative settings as runs of equal offsets from key 0.

struct StretchRun
{
    int value;
    int count;
};

// The first run covers keys 0 to 25 with 67, the next keys 26 to 34 with 66, and the last keys 109
// to 127 with 56. Changing one count shifts every later run, so another count must make up for it.
constexpr StretchRun stretchMinus1[] = {
    { 67, 26 }, { 66, 9 }, { 65, 12 }, { 64, 43 }, { 63, 8 }, { 62, 4 }, { 61, 2 }, { 60, 2 },
    { 59, 1 }, { 58, 1 }, { 57, 1 }, { 56, 19 },
};

constexpr StretchRun stretchMinus2[] = {
    { 72, 22 }, { 71, 4 }, { 70, 3 }, { 69, 4 }, { 68, 3 }, { 67, 4 }, { 66, 6 }, { 65, 10 },
    { 64, 29 }, { 63, 6 }, { 62, 4 }, { 61, 3 }, { 60, 2 }, { 59, 1 }, { 58, 1 }, { 57, 1 },
    { 56, 1 }, { 55, 1 }, { 54, 1 }, { 51, 1 }, { 49, 1 }, { 46, 1 }, { 44, 19 },
};

constexpr StretchRun stretchMinus3[] = {
    { 75, 24 }, { 74, 2 }, { 73, 2 }, { 72, 3 }, { 71, 2 }, { 70, 2 }, { 69, 3 }, { 68, 3 },
    { 67, 4 }, { 66, 3 }, { 65, 9 }, { 64, 26 }, { 63, 6 }, { 62, 3 }, { 61, 3 }, { 60, 2 },
    { 59, 1 }, { 58, 1 }, { 57, 2 }, { 56, 1 }, { 54, 1 }, { 52, 1 }, { 51, 1 }, { 49, 1 },
    { 45, 1 }, { 41, 1 }, { 38, 1 }, { 34, 19 },
};

constexpr StretchRun stretchMinus4[] = {
    { 87, 22 }, { 86, 1 }, { 85, 1 }, { 84, 2 }, { 83, 1 }, { 82, 1 }, { 81, 1 }, { 80, 1 },
    { 79, 1 }, { 78, 2 }, { 77, 1 }, { 76, 1 }, { 75, 1 }, { 74, 1 }, { 73, 1 }, { 72, 2 },
    { 71, 2 }, { 70, 2 }, { 69, 2 }, { 68, 1 }, { 67, 2 }, { 66, 7 }, { 65, 3 }, { 64, 21 },
    { 63, 5 }, { 62, 3 }, { 61, 2 }, { 60, 1 }, { 59, 2 }, { 58, 1 }, { 57, 1 }, { 56, 1 },
    { 55, 1 }, { 54, 1 }, { 53, 1 }, { 51, 1 }, { 49, 1 }, { 47, 1 }, { 44, 1 }, { 41, 1 },
    { 37, 1 }, { 34, 1 }, { 26, 1 }, { 19, 1 }, { 11, 1 }, { 4, 19 },
};

constexpr StretchRun stretchMinus5[] = {
    { 102, 22 }, { 100, 1 }, { 99, 1 }, { 98, 1 }, { 97, 1 }, { 95, 1 }, { 93, 1 }, { 92, 1 },
    { 90, 1 }, { 89, 1 }, { 88, 1 }, { 87, 1 }, { 85, 1 }, { 84, 1 }, { 82, 1 }, { 81, 1 },
    { 79, 1 }, { 78, 1 }, { 77, 1 }, { 76, 1 }, { 75, 1 }, { 74, 1 }, { 73, 1 }, { 72, 2 },
    { 71, 1 }, { 70, 1 }, { 69, 1 }, { 68, 5 }, { 67, 2 }, { 66, 1 }, { 65, 3 }, { 64, 19 },
    { 63, 3 }, { 62, 3 }, { 61, 2 }, { 60, 2 }, { 59, 1 }, { 58, 1 }, { 56, 1 }, { 55, 1 },
    { 54, 1 }, { 52, 1 }, { 51, 1 }, { 49, 1 }, { 48, 1 }, { 45, 1 }, { 42, 1 }, { 39, 1 },
    { 36, 1 }, { 31, 1 }, { 25, 1 }, { 20, 1 }, { 14, 1 }, { 1, 1 }, { 0, 21 },
};

template <size_t R>
constexpr int runLength (const StretchRun (&runs)[R])
{
    int n = 0;
    for (const auto& r : runs)
        n += r.count;
    return n;
}

// expandRuns() would leave missing keys at 0, a large offset rather than a neutral one, and would
// cut off surplus keys. Neither would show at run time, so the totals are checked here.
static_assert (runLength (stretchMinus1) == 128 && runLength (stretchMinus2) == 128
                   && runLength (stretchMinus3) == 128 && runLength (stretchMinus4) == 128
                   && runLength (stretchMinus5) == 128,
               "every curve covers the 128 keys");

template <size_t R>
constexpr TuneStretchTable::Row expandRuns (const StretchRun (&runs)[R])
{
    TuneStretchTable::Row row {};
    int key = 0;
    for (const auto& r : runs)
        for (int n = 0; n < r.count && key < 128; ++n)
            row[(size_t) key++] = (U8) r.value;
    return row;
}

// The row index is the setting plus 5, so row 0 is -5, row 5 is neutral and row 10 is +5. The
// negative rows must be filled first, because the positive ones are computed from them.
constexpr std::array<TuneStretchTable::Row, 11> makeTuneStretch()
{
    std::array<TuneStretchTable::Row, 11> rows {};
    rows[0] = expandRuns (stretchMinus5);
    rows[1] = expandRuns (stretchMinus4);
    rows[2] = expandRuns (stretchMinus3);
    rows[3] = expandRuns (stretchMinus2);
    rows[4] = expandRuns (stretchMinus1);

    for (int key = 0; key < 128; ++key)
        rows[5][(size_t) key] = 64;

    // A positive setting mirrors the negative one around 64, at most 127.
    for (int k = 1; k <= 5; ++k)
        for (int key = 0; key < 128; ++key)
        {
            // An offset above 64 becomes the same offset below it: 102 gives 26. The limit matters
            // for the entries of 0 in the -5 curve, which would mirror to 128 and no longer fit a
            // 7-bit value.
            const int mirrored = 128 - rows[(size_t) (5 - k)][(size_t) key];
            rows[(size_t) (5 + k)][(size_t) key] = (U8) (mirrored > 127 ? 127 : mirrored);
        }

    return rows;
}

//==============================================================================
// Step sequencer and arpeggiator

constexpr std::array<U8, 21> seqDestValue { 127, 126, 3, 8, 47, 48, 11, 12, 14, 17, 18, 19, 20, 22, 23, 24, 25, 28, 29, 34, 35 };

// Inverts seqDestValue: 127 gives index 0, 126 gives 1 and 3 gives 2. Every slot is first set to
// -1, since 0 is a real index and could not mark a value that is no destination.
constexpr std::array<I8, 128> makeValueToSeqDest()
{
    std::array<I8, 128> t {};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 21; ++i)
        t[seqDestValue[(size_t) i]] = (I8) i;
    return t;
}

// Values 3 and 4 share index 3, so from 4 on the index is one less than the value: 124 gives 123.
// Values 125 to 127 fall back to index 0.
constexpr std::array<I8, 128> makeValueToArpStepNote()
{
    std::array<I8, 128> t {};
    for (int v = 0; v < 128; ++v)
        t[(size_t) v] = (I8) (v <= 3 ? v : (v <= 124 ? v - 1 : 0));
    return t;
}

// Index 3 is written as 4, the upper of the two values that read as 3. An index thus survives a
// trip through both tables, but a raw 3 comes back as 4.
constexpr std::array<U8, 124> makeArpStepNoteToValue()
{
    std::array<U8, 124> t {};
    for (int i = 0; i < 124; ++i)
        t[(size_t) i] = (U8) (i <= 2 ? i : i + 1);
    return t;
}

//==============================================================================
/** A parsed number limited to a span wide enough for every conversion, so that
    no infinite or huge value reaches float or integer arithmetic. */
double limited (double x, double span) noexcept
{
    // Not-a-number fails both comparisons and passes through unchanged, which is why callers test
    // for it before or after this call.
    return x < -span ? -span : (x > span ? span : x);
}

// The range is checked while the number is still a double, because converting one that an int
// cannot hold is undefined. Callers add 0.5 beforehand to turn the truncation into rounding.
int clampToInt (double v, int minValue, int maxValue) noexcept
{
    if (std::isnan (v) || v < (double) minValue)
        return minValue;
    if (v > (double) maxValue)
        return maxValue;
    return (int) v; // truncates toward zero, in range by now
}
} // namespace

//==============================================================================
constexpr ValueTable<std::uint16_t, 128> TAB_COMP_ATTACK { makeCompAttack(), 0 };
constexpr ValueTable<std::uint16_t, 128> TAB_COMP_RELEASE { makeCompRelease(), 0 };
constexpr ValueTable<float, 128> TAB_ROTARY_SLOW { makeRotarySlow(), 0.0f };
constexpr ValueTable<float, 128> TAB_ROTARY_FAST { makeRotary (3600, 600), 0.0f };
constexpr ValueTable<std::uint8_t, 128> TAB_LRPHASE { makeLRPhase(), 0 };
constexpr ValueTable<float, 128> TAB_PREDELAY { predelayMs, 0.0f };
// The closing 0.0 breaks the ascending order, so a nearestEntry() search starting at index 0 ends
// at index 14, and a typed 9 selects 8.0.
constexpr ValueTable<float, 16> TAB_PROG_EQ_Q {
    { 0.5f, 0.6f, 0.8f, 1.0f, 1.2f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 5.0f, 6.5f, 7.0f, 8.0f, 0.0f }, 0.0f
};
constexpr ValueTable<std::uint16_t, 128> EQ_FREQ_NAME { eqFrequencyHz, 0 };

constexpr StepToRawTable GENERIC_TO_VAL { genericToVal, 0 };
constexpr StepToRawTable AGE_TO_VAL { ageToVal, 0 };
constexpr StepToRawTable DAMPER_RES_TO_VAL { damperResToVal, 0 };
constexpr StepToRawTable RELEASE_TIME_TO_VAL { releaseTimeToVal, 0 };
constexpr StepToRawTable LAYER_LEV_TO_VAL { layerLevToVal, 0 };
constexpr StepToRawTable PEDAL_NOISE_TO_VAL { pedalNoiseToVal, 0 };
constexpr StepToRawTable PEDAL_NOISE_OFF_TO_VAL { pedalNoiseOffToVal, 0 };
// Built from the same arrays as the tables above, so an edit to one array changes both directions.
// As the entries strictly ascend, a step converted to raw and back is unchanged.
constexpr RawToStepTable VAL_TO_GENERIC { invertSteps (genericToVal), 64 };
constexpr RawToStepTable VAL_TO_AGE { invertSteps (ageToVal), 64 };
constexpr RawToStepTable VAL_TO_DAMPER_RES { invertSteps (damperResToVal), 64 };
constexpr RawToStepTable VAL_TO_RELEASE_TIME { invertSteps (releaseTimeToVal), 64 };
constexpr RawToStepTable VAL_TO_LAYER_LEV { invertSteps (layerLevToVal), 64 };
constexpr RawToStepTable VAL_TO_PEDAL_NOISE { invertSteps (pedalNoiseToVal), 64 };

constexpr TuneStretchTable TUNE_STRETCH_TABLE { makeTuneStretch() };

constexpr ValueTable<std::uint8_t, 21> SEQ_DEST_VALUE { seqDestValue, 127 };
constexpr ValueTable<std::int8_t, 128> VALUE_TO_SEQ_DEST { makeValueToSeqDest(), -1 };
constexpr ValueTable<std::int8_t, 128> VALUE_TO_ARP_STEP_NOTE { makeValueToArpStepNote(), 0 };
constexpr ValueTable<std::uint8_t, 124> ARP_STEP_NOTE_TO_VALUE { makeArpStepNoteToValue(), 0 };

//==============================================================================
namespace Conversions
{
int scale10ToValue (double x, int minValue, int maxValue) noexcept
{
    if (std::isnan (x))
        return minValue;

    // Single precision throughout: 5 * 12.7f rounds to 63.5f, so 5.0 gives 64.
    const float xf = (float) limited (x, 1.0e6);
    // Storing each intermediate result in a float rounds the product before the half is added.
    // Merging these lines or using double could move values that lie on a half.
    const float scaled = xf * 12.7f;
    const float v = scaled + 0.5f;
    return clampToInt ((double) v, minValue, maxValue);
}

// Maps -5 to 5 onto 0 to 127 by shifting to 0 to 10 first: -5 gives 0, 0 gives 64 and 5 gives 127,
// before the caller's limits apply.
int scale5ToValue (double x, int minValue, int maxValue) noexcept
{
    if (std::isnan (x))
        return minValue;

    const float xf = (float) limited (x, 1.0e6);
    const float shifted = xf + 5.0f;
    const float scaled = shifted * 12.7f;
    const float v = scaled + 0.5f;
    return clampToInt ((double) v, minValue, maxValue);
}

int eqGainToValue (double x, int minValue, int maxValue) noexcept
{
    if (std::isnan (x))
        return minValue;

    // Rounding to single precision before the double division decides the halves: -0.1 becomes
    // slightly more negative as a float, so it gives 63, where plain double arithmetic would give
    // 64. One raw step is 0.2, so 12 gives 124.
    const double xd = (double) (float) limited (x, 1.0e6);
    return clampToInt (xd / 0.2 + 64.0 + 0.5, minValue, maxValue);
}

int nearestEntry (const float* entries, int numEntries, double x, int minIndex, int maxIndex) noexcept
{
    if (entries == nullptr || numEntries <= 0)
        return 0;

    // The lower bound is settled first and then limits the upper one, so a reversed pair shrinks
    // to the single index minIndex and the range is never empty.
    minIndex = juce::jlimit (0, numEntries - 1, minIndex);
    maxIndex = juce::jlimit (minIndex, numEntries - 1, maxIndex);

    // Only the ascending run is searched (the effect EQ Q's unused last entry is 0.0).
    int last = minIndex;
    while (last < maxIndex && entries[last + 1] >= entries[last])
        ++last;
    maxIndex = last;

    if (std::isnan (x))
        return minIndex;

    // A double beyond the range of float must not be converted, so it is cut to the largest float,
    // which still compares correctly with the entries.
    const float xf = (float) limited (x, (double) std::numeric_limits<float>::max());

    // Stops at the first entry greater than x, so an entry equal to x is the lower neighbour, at
    // distance 0, and wins. For 2.25 in the EQ Q table the neighbours 2.0 and 2.5 tie, and index 7
    // is returned.
    int i = minIndex;
    while (i <= maxIndex && ! (entries[i] > xf))
        ++i;

    if (i > maxIndex)
        return maxIndex;
    // There is no lower neighbour within the range here, and at index 0 reading entries[i - 1]
    // would leave the array.
    if (i == minIndex)
        return minIndex;

    const float below = xf - entries[i - 1];
    const float above = entries[i] - xf;
    return below < above ? i - 1 : i; // an exact tie takes the greater entry
}

// Limiting before adding keeps the sum from overflowing, whatever was typed: 9 gives 69 and -9
// gives 59.
int timbreStepFromTyped (int x) noexcept
{
    return juce::jlimit (-5, 5, x) + 64;
}

// Returns -1 for anything outside 59 to 69, which cannot be confused with a raw value, as those
// start at 0. Step 64 reads entry 5, which is 64 in the generic table but 32 in the age table.
int timbreStepToRaw (const StepToRawTable& table, int step) noexcept
{
    if (step < 59 || step > 69)
        return -1;
    return (int) table[step - 59];
}
} // namespace Conversions
