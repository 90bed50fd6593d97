#pragma once

#include "TextLists.h"

#include <array>
#include <cstdint>

/** A constant table of numbers indexed by a byte value.

    operator[] is checked: an index without an entry gives the table's
    'outside' value (stated with each table below) instead of reading past the
    end. Callers that must do nothing for such an index ask contains() first.

        if (TAB_COMP_RELEASE.contains (v))
            text = juce::String (TAB_COMP_RELEASE[v]) + " ms";
*/
template <typename T, int N>
class ValueTable
{
public:
    using value_type = T;

    constexpr ValueTable (const std::array<T, (size_t) N>& values, T valueOutside) noexcept
        : entries (values), outside (valueOutside)
    {
    }

    static constexpr int size() noexcept { return N; }
    constexpr bool contains (int index) const noexcept { return index >= 0 && index < N; }
    constexpr T operator[] (int index) const noexcept { return contains (index) ? entries[(size_t) index] : outside; }
    constexpr T outsideValue() const noexcept { return outside; }

    const T* begin() const noexcept { return entries.data(); }
    const T* end() const noexcept { return entries.data() + N; }

private:
    std::array<T, (size_t) N> entries;
    T outside;
};

/** The eleven tune-stretch curves: row = stretch setting + 5 (step - 59), then
    one tuning offset per MIDI key (64 = none). */
class TuneStretchTable
{
public:
    static constexpr int numRows = 11;
    static constexpr int numKeys = 128;
    using Row = std::array<std::uint8_t, (size_t) numKeys>;

    constexpr explicit TuneStretchTable (const std::array<Row, (size_t) numRows>& curves) noexcept : rows (curves) {}

    constexpr bool contains (int row) const noexcept { return row >= 0 && row < numRows; }

    /** The 128 bytes of a row, or nullptr when there is no such row (send nothing then). */
    const std::uint8_t* getRow (int row) const noexcept { return contains (row) ? rows[(size_t) row].data() : nullptr; }

    /** One key's offset; 64 (no offset) outside the table. */
    constexpr std::uint8_t get (int row, int key) const noexcept
    {
        return (contains (row) && key >= 0 && key < numKeys) ? rows[(size_t) row][(size_t) key] : std::uint8_t (64);
    }

private:
    std::array<Row, (size_t) numRows> rows;
};

using StepToRawTable = ValueTable<std::uint8_t, 11>;  // raw value per timbre step 59..69 (index step - 59)
using RawToStepTable = ValueTable<std::uint8_t, 128>; // timbre step 59..69 per raw value 0..127

//==============================================================================
// Value texts: text lists indexed by the value byte; "" outside.
inline constexpr TextList TAB_128_TO_10 { TextLists::Id::tab128To10 };             // "0.0" .. "10.0"
inline constexpr TextList TAB_128_TO_5 { TextLists::Id::tab128To5 };               // "-5.0" .. "+5.0"
inline constexpr TextList TAB_DELAY_TIME { TextLists::Id::tabDelayTime };          // "1.50 s  40" .. " 20 ms 750"
inline constexpr TextList SONG_LIST_NAME { TextLists::Id::songListName };          // "LIST 1" .. "LIST 9"
inline constexpr TextList SYS_FINETUNING_NAME { TextLists::Id::sysFineTuningName }; // index: system byte 1 - 14

//==============================================================================
// Numeric tables, indexed by the value byte (outside value in brackets).
extern const ValueTable<std::uint16_t, 128> TAB_COMP_ATTACK;  // ms 0..200 [0]
extern const ValueTable<std::uint16_t, 128> TAB_COMP_RELEASE; // ms 25..2000 [0]
extern const ValueTable<float, 128> TAB_ROTARY_SLOW;          // RPM 30.0..60.0 [0]
extern const ValueTable<float, 128> TAB_ROTARY_FAST;          // RPM 360.0..420.0 [0]
extern const ValueTable<std::uint8_t, 128> TAB_LRPHASE;       // degrees 0..180 [0]
extern const ValueTable<float, 128> TAB_PREDELAY;             // ms 1.0..50.0 [0]
extern const ValueTable<float, 16> TAB_PROG_EQ_Q;             // 0.5..8.0 in 0..14; entry 15 is 0.0 [0]
extern const ValueTable<std::uint16_t, 128> EQ_FREQ_NAME;     // Hz 16..23600 [0]

// Timbre steps: step-to-raw (index step - 59) [0] and raw-to-step [64].
extern const StepToRawTable GENERIC_TO_VAL;
extern const StepToRawTable AGE_TO_VAL;
extern const StepToRawTable DAMPER_RES_TO_VAL;
extern const StepToRawTable RELEASE_TIME_TO_VAL;
extern const StepToRawTable LAYER_LEV_TO_VAL;
extern const StepToRawTable PEDAL_NOISE_TO_VAL;
extern const StepToRawTable PEDAL_NOISE_OFF_TO_VAL; // companion value of an E.Piano pedal-noise change; no inverse
extern const RawToStepTable VAL_TO_GENERIC;
extern const RawToStepTable VAL_TO_AGE;
extern const RawToStepTable VAL_TO_DAMPER_RES;
extern const RawToStepTable VAL_TO_RELEASE_TIME;
extern const RawToStepTable VAL_TO_LAYER_LEV;
extern const RawToStepTable VAL_TO_PEDAL_NOISE;

extern const TuneStretchTable TUNE_STRETCH_TABLE;

// Step sequencer and arpeggiator.
extern const ValueTable<std::uint8_t, 21> SEQ_DEST_VALUE;          // list index -> device value [127, "OFF"]
extern const ValueTable<std::int8_t, 128> VALUE_TO_SEQ_DEST;       // device value -> list index, -1 none [-1]
extern const ValueTable<std::int8_t, 128> VALUE_TO_ARP_STEP_NOTE;  // device value -> PROG_S8_ARP_STEP_NOTE index [0, "END"]
extern const ValueTable<std::uint8_t, 124> ARP_STEP_NOTE_TO_VALUE; // PROG_S8_ARP_STEP_NOTE index -> device value [0]

//==============================================================================
/** Turning typed numbers back into values. The arguments are doubles so that
    any parsed number (1e99, inf, nan) is clamped in floating point before it
    becomes an integer; a NaN gives the lowest value of the range. */
namespace Conversions
{
/** 0.0..10.0 scale: trunc (x * 12.7 + 0.5) in single precision, clamped. */
int scale10ToValue (double x, int minValue = 0, int maxValue = 127) noexcept;

/** -5.0..+5.0 scale: trunc ((x + 5) * 12.7 + 0.5) in single precision, clamped. */
int scale5ToValue (double x, int minValue = 0, int maxValue = 127) noexcept;

/** EQ gain in dB: x rounded to single precision, then trunc (x / 0.2 + 64 + 0.5)
    in double precision, clamped to the control's range (4..124 for +-12 dB). */
int eqGainToValue (double x, int minValue = 4, int maxValue = 124) noexcept;

/** Nearest entry of an ascending table among the entries minIndex..maxIndex
    (the control's range), compared in single precision; an exact tie takes the
    greater entry. Below the first entry gives minIndex, above the last gives
    the last searched index. The search stops where the table stops ascending,
    so TAB_PROG_EQ_Q's unused entry 15 is never found. */
int nearestEntry (const float* entries, int numEntries, double x, int minIndex, int maxIndex) noexcept;

template <typename T, int N>
int nearestEntry (const ValueTable<T, N>& table, double x, int minIndex = 0, int maxIndex = N - 1) noexcept
{
    std::array<float, (size_t) N> values {};
    for (int i = 0; i < N; ++i)
        values[(size_t) i] = (float) table[i];
    return nearestEntry (values.data(), N, x, minIndex, maxIndex);
}

/** A typed timbre step -5..+5 (clamped) as the stored step 59..69. */
int timbreStepFromTyped (int x) noexcept;

/** The raw value sent for a stored step 59..69, or -1 for a step outside (send nothing). */
int timbreStepToRaw (const StepToRawTable& table, int step) noexcept;
} // namespace Conversions
