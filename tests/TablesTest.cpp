/*
 * Pins the lookup tables and the conversions between stored values, displayed texts and typed
 * numbers. The table tests check end points, places where the step size changes, and entries that
 * depart from the general rule. Paired tables are run through each other to show that one undoes
 * the other. The typed-value tests then cover rounding, clamping, ties and input that is infinite
 * or not a number. The tests keep no state between them, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "Const/Tables.h"

#include <climits>
#include <limits>

using namespace Conversions;

namespace
{
const double notANumber = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();
} // namespace

//==============================================================================
TEST (ValueTexts, ScaleTextsAtTheEndsAndTheException)
{
    EXPECT_EQ (TAB_128_TO_10[0], "0.0");
    EXPECT_EQ (TAB_128_TO_10[2], "0.2");
    EXPECT_EQ (TAB_128_TO_10[3], "0.2");
    // The texts are index * 10 / 127 rounded to one decimal: 3 gives 0.236 and 4 gives 0.315.
    // Neighbouring indices can therefore share a text, as 2 and 3 do.
    EXPECT_EQ (TAB_128_TO_10[4], "0.3");
    EXPECT_EQ (TAB_128_TO_10[64], "5.0");
    EXPECT_EQ (TAB_128_TO_10[126], "9.9");
    EXPECT_EQ (TAB_128_TO_10[127], "10.0");

    EXPECT_EQ (TAB_128_TO_5[0], "-5.0");
    EXPECT_EQ (TAB_128_TO_5[2], "-4.8");
    EXPECT_EQ (TAB_128_TO_5[3], "-4.8");
    EXPECT_EQ (TAB_128_TO_5[4], "-4.8"); // the rule would give -4.7
    EXPECT_EQ (TAB_128_TO_5[5], "-4.6");
    EXPECT_EQ (TAB_128_TO_5[62], "-0.1");
    // The rule is index * 10 / 127 - 5, so 63 and 64 give -0.04 and +0.04. Both must read "0.0"
    // without a sign.
    EXPECT_EQ (TAB_128_TO_5[63], "0.0");
    EXPECT_EQ (TAB_128_TO_5[64], "0.0");
    EXPECT_EQ (TAB_128_TO_5[65], "+0.1");
    EXPECT_EQ (TAB_128_TO_5[127], "+5.0");
}

TEST (ValueTexts, DelayTimesAreTenCharactersWithTheListedSections)
{
    // Shorter numbers are padded with spaces to keep this width, as in " 99 ms 152".
    for (const auto& text : TAB_DELAY_TIME)
        EXPECT_EQ (text.length(), 10) << text;

    // The second number is a rounded quotient whose dividend changes by section: 60000 / ms up to
    // index 70, 30000 / ms from 71 and 15000 / ms from 91. So 380 ms gives 158, while 375 ms gives
    // 80 and not 160.
    const std::pair<int, const char*> cases[] = {
        { 0, "1.50 s  40" }, { 10, "1.00 s  60" }, { 11, "950 ms  63" }, { 41, "500 ms 120" },
        { 69, "385 ms 156" }, { 70, "380 ms 158" }, { 71, "375 ms  80" }, { 90, "197 ms 152" },
        { 91, "188 ms  80" }, { 105, "104 ms 144" }, { 106, " 99 ms 152" }, { 127, " 20 ms 750" },
    };
    for (const auto& [index, text] : cases)
        EXPECT_EQ (TAB_DELAY_TIME[index], text) << index;
}

TEST (ValueTexts, FineTuningAndSongLists)
{
    // The entries run from -50 to +50, so the offset is the index minus 50. The frequency is 440 *
    // 2^(offset / 1200): offset +14 gives 443.6.
    EXPECT_EQ (SYS_FINETUNING_NAME.size(), 101);
    EXPECT_EQ (SYS_FINETUNING_NAME[0], "-50  427.5 Hz");
    EXPECT_EQ (SYS_FINETUNING_NAME[41], " -9  437.7 Hz");
    EXPECT_EQ (SYS_FINETUNING_NAME[50], "  0  440.0 Hz");
    EXPECT_EQ (SYS_FINETUNING_NAME[51], " +1  440.3 Hz");
    EXPECT_EQ (SYS_FINETUNING_NAME[64], "+14  443.6 Hz");
    EXPECT_EQ (SYS_FINETUNING_NAME[100], "+50  452.9 Hz");

    EXPECT_EQ (SONG_LIST_NAME.size(), 9);
    EXPECT_EQ (SONG_LIST_NAME[0], "LIST 1");
    EXPECT_EQ (SONG_LIST_NAME[8], "LIST 9");
}

TEST (ValueTexts, IndexWithoutEntryGivesEmptyText)
{
    // The extreme integers are included so that a bounds check that does arithmetic on the index
    // first would be caught.
    for (int index : { -1, 128, 255, INT_MIN, INT_MAX })
    {
        EXPECT_EQ (TAB_128_TO_10[index], "");
        EXPECT_EQ (TAB_DELAY_TIME[index], "");
    }
    // An index equal to the size is the first one without an entry, so these two catch an
    // off-by-one in the shorter lists.
    EXPECT_EQ (SYS_FINETUNING_NAME[101], "");
    EXPECT_EQ (SONG_LIST_NAME[9], "");
}

//==============================================================================
TEST (NumericTables, RuleEntriesAndExceptions)
{
    EXPECT_EQ (TAB_COMP_ATTACK[65], 65);
    EXPECT_EQ (TAB_COMP_ATTACK[66], 67);
    EXPECT_EQ (TAB_COMP_ATTACK[91], 97);
    EXPECT_EQ (TAB_COMP_ATTACK[94], 100);
    // From 94 to 126 the values rise by 96 over 32 entries, 3 on average; the last entry rises by
    // 4 to end on 200.
    EXPECT_EQ (TAB_COMP_ATTACK[126], 196);
    EXPECT_EQ (TAB_COMP_ATTACK[127], 200);

    // The pairs sit on both sides of each change of step: 5 ms up to index 31, 10 up to 63, 20 up
    // to 93, then 25 up to 126. For example, 25 + 31 * 5 = 180. The last entry jumps by 75 to
    // reach 2000.
    const std::pair<int, int> release[] = { { 0, 25 }, { 31, 180 }, { 32, 190 }, { 63, 500 }, { 64, 520 },
                                            { 93, 1100 }, { 94, 1125 }, { 126, 1925 }, { 127, 2000 } };
    for (const auto& [index, ms] : release)
        EXPECT_EQ (TAB_COMP_RELEASE[index], ms) << index;

    EXPECT_EQ (TAB_ROTARY_SLOW[0], 30.0f);
    EXPECT_EQ (TAB_ROTARY_SLOW[29], 36.9f);
    EXPECT_EQ (TAB_ROTARY_SLOW[30], 37.2f); // the rule would give 37.1
    EXPECT_EQ (TAB_ROTARY_SLOW[31], 37.3f);
    EXPECT_EQ (TAB_ROTARY_SLOW[127], 60.0f);
    EXPECT_EQ (TAB_ROTARY_FAST[0], 360.0f);
    EXPECT_EQ (TAB_ROTARY_FAST[1], 360.5f);
    EXPECT_EQ (TAB_ROTARY_FAST[127], 420.0f);

    EXPECT_EQ (TAB_LRPHASE[3], 4);
    // The rule index * 180 / 127 is cut off, not rounded: 64 gives 90.7 and the table holds 90.
    EXPECT_EQ (TAB_LRPHASE[64], 90);
    EXPECT_EQ (TAB_LRPHASE[127], 180);

    EXPECT_EQ (TAB_PREDELAY[0], 1.0f);
    // The step grows along the table: 0.2 up to index 45, 0.3 from 46 to 81 and 0.4 from there to
    // 109. For example, 10.2 + 35 * 0.3 = 20.7.
    EXPECT_EQ (TAB_PREDELAY[45], 10.0f);
    EXPECT_EQ (TAB_PREDELAY[46], 10.2f);
    EXPECT_EQ (TAB_PREDELAY[81], 20.7f);
    EXPECT_EQ (TAB_PREDELAY[109], 31.9f);
    EXPECT_EQ (TAB_PREDELAY[127], 50.0f);

    EXPECT_EQ (TAB_PROG_EQ_Q.size(), 16);
    EXPECT_EQ (TAB_PROG_EQ_Q[12], 6.5f);
    EXPECT_EQ (TAB_PROG_EQ_Q[14], 8.0f);
    // The last entry drops back to 0.0, which breaks the ascending order; searches and the order
    // check below therefore stop at 14.
    EXPECT_EQ (TAB_PROG_EQ_Q[15], 0.0f);

    EXPECT_EQ (EQ_FREQ_NAME[0], 16);
    EXPECT_EQ (EQ_FREQ_NAME[32], 100);
    EXPECT_EQ (EQ_FREQ_NAME[64], 630);
    EXPECT_EQ (EQ_FREQ_NAME[72], 1000);
    EXPECT_EQ (EQ_FREQ_NAME[112], 10000);
    EXPECT_EQ (EQ_FREQ_NAME[127], 23600);
}

TEST (NumericTables, AscendingTablesAscend)
{
    // The nearest-entry match relies on it.
    auto ascending = [] (const auto& table, int last)
    {
        for (int i = 1; i <= last; ++i)
            if (! (table[i - 1] < table[i]))
                return i;
        return 0;
    };
    EXPECT_EQ (ascending (TAB_COMP_ATTACK, 127), 0);
    EXPECT_EQ (ascending (TAB_COMP_RELEASE, 127), 0);
    EXPECT_EQ (ascending (TAB_ROTARY_SLOW, 127), 0);
    EXPECT_EQ (ascending (TAB_ROTARY_FAST, 127), 0);
    EXPECT_EQ (ascending (TAB_LRPHASE, 127), 0);
    EXPECT_EQ (ascending (TAB_PREDELAY, 127), 0);
    EXPECT_EQ (ascending (TAB_PROG_EQ_Q, 14), 0);
    EXPECT_EQ (ascending (EQ_FREQ_NAME, 127), 0);
}

TEST (NumericTables, IndexWithoutEntryIsCheckedNotRead)
{
    EXPECT_FALSE (TAB_COMP_RELEASE.contains (128));
    EXPECT_FALSE (TAB_COMP_RELEASE.contains (-1));
    EXPECT_EQ (TAB_COMP_RELEASE[128], 0);
    EXPECT_EQ (TAB_PROG_EQ_Q[16], 0.0f);
    EXPECT_EQ (EQ_FREQ_NAME[INT_MIN], 0);
    // The fallback is -1 here because 0 is a real index, the one for OFF.
    EXPECT_EQ (VALUE_TO_SEQ_DEST[200], -1);
    EXPECT_EQ (VALUE_TO_ARP_STEP_NOTE[-5], 0);
    // The fallback is 64, the middle step, and not 0, which lies outside the steps 59 to 69.
    EXPECT_EQ (VAL_TO_GENERIC[128], 64);
    EXPECT_EQ (GENERIC_TO_VAL[11], 0);
}

//==============================================================================
TEST (TimbreSteps, RawToStepIsTheInverseOfStepToRaw)
{
    // Each pair holds a table from entry 0..10 to a raw value and the table that leads back. The
    // way back yields the step number 59..69 and not the entry, hence the 59 + k below.
    const std::pair<const StepToRawTable*, const RawToStepTable*> families[] = {
        { &GENERIC_TO_VAL, &VAL_TO_GENERIC },         { &AGE_TO_VAL, &VAL_TO_AGE },
        { &DAMPER_RES_TO_VAL, &VAL_TO_DAMPER_RES },   { &RELEASE_TIME_TO_VAL, &VAL_TO_RELEASE_TIME },
        { &LAYER_LEV_TO_VAL, &VAL_TO_LAYER_LEV },     { &PEDAL_NOISE_TO_VAL, &VAL_TO_PEDAL_NOISE },
    };
    for (const auto& [toRaw, toStep] : families)
        for (int k = 0; k < 11; ++k)
            EXPECT_EQ ((*toStep)[(*toRaw)[k]], 59 + k);

    // Between two entries the lower step; below entry 0 the lowest.
    EXPECT_EQ (VAL_TO_GENERIC[12], 59);
    // Raw 13 is where the second step begins, so 12 still belongs to step 59. Likewise 126 stays
    // at 68, since the top step is reached at 127.
    EXPECT_EQ (VAL_TO_GENERIC[13], 60);
    EXPECT_EQ (VAL_TO_GENERIC[126], 68);
    EXPECT_EQ (VAL_TO_DAMPER_RES[0], 59);
    EXPECT_EQ (VAL_TO_DAMPER_RES[127], 69);
}

TEST (TimbreSteps, ReleaseTimeSaturatesAtBothEnds)
{
    for (int raw = 0; raw <= 59; ++raw)
        EXPECT_EQ (VAL_TO_RELEASE_TIME[raw], 59) << raw;
    for (int raw = 69; raw <= 127; ++raw)
        EXPECT_EQ (VAL_TO_RELEASE_TIME[raw], 69) << raw;
    EXPECT_EQ (VAL_TO_RELEASE_TIME[64], 64);
}

TEST (TimbreSteps, TypedStepsAndTheirRawValues)
{
    // A typed number is an offset from the middle step 64, clamped to 59..69: 3 gives 67, and -9
    // would give 55 and becomes 59. With INT_MAX the addition would overflow unless the number is
    // limited first.
    EXPECT_EQ (timbreStepFromTyped (0), 64);
    EXPECT_EQ (timbreStepFromTyped (3), 67);
    EXPECT_EQ (timbreStepFromTyped (-9), 59);
    EXPECT_EQ (timbreStepFromTyped (INT_MAX), 69);
    EXPECT_EQ (timbreStepFromTyped (INT_MIN), 59);

    // The entry is the step minus 59, so 64 reads entry 5 and 66 reads entry 7.
    EXPECT_EQ (timbreStepToRaw (GENERIC_TO_VAL, 59), 0);
    EXPECT_EQ (timbreStepToRaw (GENERIC_TO_VAL, 64), 64);
    EXPECT_EQ (timbreStepToRaw (AGE_TO_VAL, 66), 70);
    EXPECT_EQ (timbreStepToRaw (PEDAL_NOISE_OFF_TO_VAL, 69), 26);
    // Steps just outside the range give -1, which cannot be mistaken for a raw value; they are not
    // clamped to the nearest step.
    for (int step : { 58, 70, 0, 127, INT_MIN, INT_MAX })
        EXPECT_EQ (timbreStepToRaw (GENERIC_TO_VAL, step), -1) << step;
}

//==============================================================================
TEST (TuneStretch, FlatMiddleRowAndNegativeCurves)
{
    // A row is the setting plus 5, so row 5 is setting 0 and leaves each key at the centre value
    // 64.
    for (int key = 0; key < 128; ++key)
        EXPECT_EQ (TUNE_STRETCH_TABLE.get (5, key), 64);

    // setting -1: 67 x 26, 66 x 9, 65 x 12, 64 x 43, 63 x 8 ... 56 x 19
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 25), 67);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 26), 66);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 89), 64);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 90), 63);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 106), 59);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 108), 57);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 109), 56);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (4, 127), 56);

    // setting -5 ends with 14, 1, then 0 for the top 21 keys
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 0), 102);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 22), 100);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 105), 14);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 106), 1);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 107), 0);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 127), 0);

    // setting -4 ends with 4 x 19
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (1, 108), 11);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (1, 109), 4);
}

TEST (TuneStretch, PositiveRowsMirrorTheNegativeOnes)
{
    // A mirrored value is 128 minus the original, which reflects it around 64: 102 becomes 26. An
    // original 0 would give 128, which does not fit in seven bits, so it is capped at 127.
    for (int k = 1; k <= 5; ++k)
        for (int key = 0; key < 128; ++key)
            EXPECT_EQ (TUNE_STRETCH_TABLE.get (5 + k, key),
                       std::min (127, 128 - TUNE_STRETCH_TABLE.get (5 - k, key)));

    // Row 0 holds 1 at key 106 and 0 above it. The cap turns both into 127, so row 10 is flat from
    // here on.
    for (int key = 106; key < 128; ++key)
        EXPECT_EQ (TUNE_STRETCH_TABLE.get (10, key), 127) << key;
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (10, 0), 26);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (6, 0), 61);
}

TEST (TuneStretch, RowOutsideGivesNothingToSend)
{
    // This is an ASSERT because the next line reads through the pointer.
    ASSERT_NE (TUNE_STRETCH_TABLE.getRow (0), nullptr);
    EXPECT_EQ (TUNE_STRETCH_TABLE.getRow (0)[127], 0);
    EXPECT_EQ (TUNE_STRETCH_TABLE.getRow (10)[0], 26);
    EXPECT_EQ (TUNE_STRETCH_TABLE.getRow (11), nullptr);
    EXPECT_EQ (TUNE_STRETCH_TABLE.getRow (-1), nullptr);
    // get() answers a bad row or key with the neutral 64, whereas getRow() returns null, so a
    // caller of getRow() has to check before reading.
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (11, 0), 64);
    EXPECT_EQ (TUNE_STRETCH_TABLE.get (0, 128), 64);
}

//==============================================================================
TEST (Sequencer, DestinationsBothWays)
{
    EXPECT_EQ (SEQ_DEST_VALUE[0], 127); // OFF
    EXPECT_EQ (SEQ_DEST_VALUE[1], 126); // Velocity
    EXPECT_EQ (SEQ_DEST_VALUE[20], 35);

    // Counting the values that have an index, and checking that each index leads back to its
    // value, shows that the 21 indices are all different. A duplicate index would fail the
    // comparison.
    int found = 0;
    for (int value = 0; value < 128; ++value)
    {
        const int index = VALUE_TO_SEQ_DEST[value];
        if (index >= 0)
        {
            ++found;
            EXPECT_EQ (SEQ_DEST_VALUE[index], value);
        }
    }
    EXPECT_EQ (found, 21);
    EXPECT_EQ (VALUE_TO_SEQ_DEST[50], -1);
    EXPECT_EQ (VALUE_TO_SEQ_DEST[127], 0);
}

TEST (Sequencer, ArpeggiatorNoteSteps)
{
    // Index and value agree up to 2. Value 3 has no index of its own and shares index 3 with value
    // 4, so from there on the index is the value minus 1. Values above 124 fall back to index 0.
    const std::pair<int, int> toIndex[] = { { 0, 0 }, { 2, 2 }, { 3, 3 }, { 4, 3 }, { 5, 4 },
                                            { 124, 123 }, { 125, 0 }, { 127, 0 } };
    for (const auto& [value, index] : toIndex)
        EXPECT_EQ (VALUE_TO_ARP_STEP_NOTE[value], index) << value;

    EXPECT_EQ (ARP_STEP_NOTE_TO_VALUE.size(), 124);
    EXPECT_EQ (ARP_STEP_NOTE_TO_VALUE[2], 2);
    EXPECT_EQ (ARP_STEP_NOTE_TO_VALUE[3], 4);   // "-60"
    EXPECT_EQ (ARP_STEP_NOTE_TO_VALUE[123], 124); // "+60"
    for (int i = 0; i < 124; ++i)
    {
        // Going from index to value skips 3, so a stored 3 that is converted to an index and back
        // becomes 4.
        EXPECT_NE (ARP_STEP_NOTE_TO_VALUE[i], 3);
        EXPECT_EQ (VALUE_TO_ARP_STEP_NOTE[ARP_STEP_NOTE_TO_VALUE[i]], i);
    }
}

//==============================================================================
TEST (TypedValues, ScaleTenIsComputedInSinglePrecision)
{
    // 12.7f is just below 12.7; only rounding the product to single
    // precision brings 5 * 12.7f up to 63.5. Kept in double it stays below.
    EXPECT_EQ ((int) (5.0 * (double) 12.7f + 0.5), 63);
    EXPECT_EQ (scale10ToValue (5.0), 64);

    EXPECT_EQ (scale10ToValue (0.0), 0);
    // 0.2 * 12.7 + 0.5 = 3.04, which truncates to 3. A value of 2 whose text is typed back
    // therefore becomes 3.
    EXPECT_EQ (scale10ToValue (0.2), 3); // "0.2" is shown for 2 and 3
    EXPECT_EQ (scale10ToValue (10.0), 127);
    EXPECT_EQ (scale10ToValue (10.5), 127);
    EXPECT_EQ (scale10ToValue (-0.01), 0);
    EXPECT_EQ (scale10ToValue (-3.0), 0);
}

TEST (TypedValues, ScaleFive)
{
    EXPECT_EQ (scale5ToValue (0.0), 64);
    // (-4.8 + 5) * 12.7 + 0.5 = 3.04 gives 3, although the texts of 2 and 4 read "-4.8" too.
    EXPECT_EQ (scale5ToValue (-4.8), 3);
    EXPECT_EQ (scale5ToValue (-5.0), 0);
    EXPECT_EQ (scale5ToValue (5.0), 127);
    EXPECT_EQ (scale5ToValue (-7.0), 0);
}

TEST (TypedValues, EqGainRoundsTheNumberToSinglePrecisionFirst)
{
    EXPECT_EQ (eqGainToValue (0.0), 64);
    EXPECT_EQ (eqGainToValue (0.2), 65);
    EXPECT_EQ (eqGainToValue (-0.2), 63);
    // 12.0 / 0.2 + 64 = 124, so the default limits 4 and 124 are the values for -12 and +12. The
    // optional arguments replace these limits, as the call with 0 and 127 shows.
    EXPECT_EQ (eqGainToValue (12.0), 124);
    EXPECT_EQ (eqGainToValue (-12.0), 4);
    EXPECT_EQ (eqGainToValue (20.0), 124);
    EXPECT_EQ (eqGainToValue (-20.0), 4);
    EXPECT_EQ (eqGainToValue (20.0, 0, 127), 127);

    // -0.1 as a float lies just below -0.1: 63.99999999 truncates to 63;
    // the same sum in double precision alone would give 64.
    EXPECT_EQ ((int) (-0.1 / 0.2 + 64 + 0.5), 64);
    EXPECT_EQ (eqGainToValue (-0.1), 63);
}

TEST (TypedValues, HugeAndNonNumbersClamp)
{
    // 1e39 is a valid double but too large for a float, so rounding it to single precision gives
    // infinity. Converting that, or not-a-number, to an int is undefined in C++, so the clamp has
    // to come before the conversion.
    for (const auto& text : { "1e99", "1e39", "inf", "-1e99", "-inf", "nan" })
    {
        const double x = juce::String (text).getDoubleValue();
        // Not-a-number compares false here, so the low end is expected for it.
        const bool high = x > 0;
        SCOPED_TRACE (text);
        EXPECT_EQ (scale10ToValue (x), high ? 127 : 0);
        EXPECT_EQ (scale5ToValue (x), high ? 127 : 0);
        EXPECT_EQ (eqGainToValue (x), high ? 124 : 4);
    }
    EXPECT_EQ (scale10ToValue (notANumber), 0);
    EXPECT_EQ (scale5ToValue (infinity), 127);
    EXPECT_EQ (eqGainToValue (notANumber), 4);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, notANumber), 0);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, infinity), 127);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, -infinity), 0);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1e99), 127);
    EXPECT_EQ (nearestEntry (TAB_LRPHASE, -1e99), 0);
}

TEST (TypedValues, NearestEntryOfAnAscendingTable)
{
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1000.0), 72);
    // 1030 lies midway between 1000 at index 72 and 1060 at index 73.
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1030.0), 73); // tie: the greater entry
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1020.0), 72);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1.0), 0);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 16.0), 0);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 23600.0), 127);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 99999.0), 127);

    EXPECT_EQ (nearestEntry (TAB_LRPHASE, 90), 64);
    EXPECT_EQ (nearestEntry (TAB_LRPHASE, 91), 65); // 90 and 92: tie
    EXPECT_EQ (nearestEntry (TAB_COMP_RELEASE, 30), 1);
    // The last two entries are 1925 and 2000, with their midpoint at 1962.5, so 1960 goes down and
    // 1963 goes up.
    EXPECT_EQ (nearestEntry (TAB_COMP_RELEASE, 1960), 126);
    EXPECT_EQ (nearestEntry (TAB_COMP_RELEASE, 1963), 127);
    EXPECT_EQ (nearestEntry (TAB_PREDELAY, 10.0), 45);
    EXPECT_EQ (nearestEntry (TAB_ROTARY_SLOW, 37.2), 30);
    EXPECT_EQ (nearestEntry (TAB_ROTARY_FAST, 400.0), 85);
}

TEST (TypedValues, NearestEntryStaysInTheControlRange)
{
    // The effect EQ Q uses entries 0..14; entry 15 (0.0) is never found.
    EXPECT_EQ (nearestEntry (TAB_PROG_EQ_Q, 9.0, 0, 14), 14);
    EXPECT_EQ (nearestEntry (TAB_PROG_EQ_Q, 7.5, 0, 14), 14);
    EXPECT_EQ (nearestEntry (TAB_PROG_EQ_Q, 0.0, 0, 14), 0);
    EXPECT_EQ (nearestEntry (TAB_PROG_EQ_Q, 1.0, 0, 14), 3);
    EXPECT_EQ (nearestEntry (TAB_PROG_EQ_Q, 9.0), 14);
    EXPECT_EQ (nearestEntry (TAB_PROG_EQ_Q, -1.0), 0);

    // An EQ band of 16..56 (40 Hz..400 Hz).
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1000.0, 16, 56), 56);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 10.0, 16, 56), 16);
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 100.0, 16, 56), 32);

    // A range outside the table is pulled into it.
    EXPECT_EQ (nearestEntry (EQ_FREQ_NAME, 1000.0, -5, 500), 72);
}
