#include "Const/EffectForms.h"

#include "Const/Types.h"

namespace EffectForms
{
namespace
{
/** An entry of a numeric table with its unit, or the empty text when the byte has no entry. */
template <typename Table>
juce::String wholeEntry (const Table& table, int value, const char* unit)
{
    return table.contains (value) ? juce::String ((int) table[value]) + unit : juce::String();
}

/** Float entries are widened to double before the one-decimal rule. */
template <typename Table>
juce::String oneDecimalEntry (const Table& table, int value, const char* unit)
{
    return table.contains (value) ? DisplayForms::oneDecimal ((double) table[value]) + unit : juce::String();
}
} // namespace

juce::String eqGain (int value)
{
    // Single precision on purpose: the instrument's own step is 0.2f.
    const float gain = (float) (value - 64) * 0.2f;
    const auto text = DisplayForms::oneDecimal ((double) gain);
    return gain > 0.0f ? "+" + text : text;
}

juce::String eqFrequency (int value)
{
    return wholeEntry (EQ_FREQ_NAME, value, " Hz");
}

juce::String eqQ (int value)
{
    return oneDecimalEntry (TAB_PROG_EQ_Q, value, "");
}

juce::String phase (int value)
{
    return wholeEntry (TAB_LRPHASE, value, " deg");
}

juce::String preDelay (int value)
{
    return oneDecimalEntry (TAB_PREDELAY, value, " ms");
}

juce::String rotorSlow (int value)
{
    return oneDecimalEntry (TAB_ROTARY_SLOW, value, " RPM");
}

juce::String rotorFast (int value)
{
    return oneDecimalEntry (TAB_ROTARY_FAST, value, " RPM");
}

juce::String syncSpeed (int value, int syncByte)
{
    if (syncByte != 0)
        return value >= 0 ? DisplayForms::listText (TAB_SYNC_SPEED_NAME, value >> 3) : juce::String();

    return DisplayForms::scale10 (value);
}

juce::String delayTime (int time, int syncByte, int tempo)
{
    if (! TAB_DELAY_TIME.isValidIndex (time))
        return {};

    if (syncByte != 0)
        return DisplayForms::listText (TAB_SYNC_SPEED_NAME, time >> 3) + "  " + DisplayForms::decimal (tempo);

    return TAB_DELAY_TIME[time];
}

juce::String threshold (int value)
{
    const int dB = value - 127;
    return (dB >= 0 ? juce::String (dB) : "-" + juce::String (127 - value)) + " dB";
}

juce::String attack (int value)
{
    return wholeEntry (TAB_COMP_ATTACK, value, " ms");
}

juce::String release (int value)
{
    return wholeEntry (TAB_COMP_RELEASE, value, " ms");
}

juce::String speedSwitch (int value)
{
    return TAB_ROT_SPEED[value != 0 ? 1 : 0];
}

juce::String wahControl (int value, int mode, int syncByte)
{
    switch (mode)
    {
        case 0:  return DisplayForms::decimal (value);
        case 1:  return syncSpeed (value, syncByte);
        case 2:  return DisplayForms::scale10 (value);
        default: return {};
    }
}

//==============================================================================
namespace
{
struct ViewForms
{
    int syncByte;
    Form forms[slotBytes];
};

constexpr auto n = Form::none;
constexpr auto dec = Form::decimal;
constexpr auto s10 = Form::scale10;
constexpr auto s5 = Form::scale5;
constexpr auto gain = Form::eqGain;
constexpr auto freq = Form::eqFrequency;
constexpr auto q = Form::eqQ;
constexpr auto ph = Form::phase;
constexpr auto pre = Form::preDelay;
constexpr auto slow = Form::rotorSlow;
constexpr auto fast = Form::rotorFast;
constexpr auto spd = Form::syncSpeed;

// Bytes 0-6 are the slot's shared controls, its preset and its selector: no display form.
const ViewForms viewForms[12] = {
    // tremolo: depth, speed, wave, phase, (sync), EQ low, EQ high
    { 11, { n, n, n, n, n, n, n, s10, spd, Form::lfoWave, ph, n, gain, gain } },
    // chorus: depth, speed, pre-delay, phase, (sync), EQ low, EQ high, dry/wet
    { 11, { n, n, n, n, n, n, n, s10, spd, pre, ph, n, gain, gain, s10 } },
    // flanger: depth, speed, feedback (-5..+5), pre-delay, phase, (sync), EQ low, EQ high, dry/wet
    { 12, { n, n, n, n, n, n, n, s10, spd, s5, pre, ph, n, gain, gain, s10 } },
    // phaser: depth, speed, feedback, manual, phase, (sync), EQ low, EQ high, dry/wet
    { 12, { n, n, n, n, n, n, n, s10, spd, s10, s10, ph, n, gain, gain, s10 } },
    // wah: bottom, top, resonance, filter type, control, (sync), EQ low, EQ high
    { 12, { n, n, n, n, n, n, n, s10, s10, s10, Form::filterType, Form::wahControl, n, gain, gain } },
    // amp: drive, output level, bass, middle, treble
    { -1, { n, n, n, n, n, n, n, s10, dec, gain, gain, gain } },
    // delay: time, feedback, high damp, (sync), EQ low, EQ high, dry/wet
    { 10, { n, n, n, n, n, n, n, Form::delayTime, s10, s10, n, gain, gain, s10 } },
    // PEQ3: low freq, low gain, mid freq, mid gain, mid Q, high freq, high gain
    { -1, { n, n, n, n, n, n, n, freq, gain, freq, gain, q, freq, gain } },
    // PEQ5: low, mid1, mid2, mid3 (freq, gain, Q), high (freq, gain)
    { -1, { n, n, n, n, n, n, n, freq, gain, freq, gain, q, freq, gain, q, freq, gain, q, freq, gain } },
    // GEQ5: the five band gains
    { -1, { n, n, n, n, n, n, n, gain, gain, gain, gain, gain } },
    // compressor: threshold, ratio, attack, release, output level, EQ low, EQ high
    { -1, { n, n, n, n, n, n, n, Form::threshold, Form::compRatio, Form::attack, Form::release, dec, gain, gain } },
    // rotary: (brake), speed, drive, D/H balance, drum slow, drum fast, drum rise/fall,
    // horn slow, horn fast, horn rise/fall, EQ low, EQ high
    { -1, { n, n, n, n, n, n, n, n, Form::speedSwitch, s10, s10, slow, fast, s10, slow, fast, s10, gain, gain } },
};

static_assert (sizeof (viewForms) / sizeof (viewForms[0]) == EFX_VIEW_ROTARY + 1, "one entry per effect view");
} // namespace

Form formOf (int view, int slotByte)
{
    if (view < 0 || view > EFX_VIEW_ROTARY || slotByte < 0 || slotByte >= slotBytes)
        return Form::none;

    return viewForms[view].forms[slotByte];
}

int syncByteOf (int view)
{
    return view >= 0 && view <= EFX_VIEW_ROTARY ? viewForms[view].syncByte : -1;
}

juce::String text (Form form, const juce::uint8* slot, int slotByte, int syncByte, int tempo)
{
    if (slot == nullptr || slotByte < 0 || slotByte >= slotBytes)
        return {};

    const int v = slot[slotByte];
    const int sync = syncByte >= 0 && syncByte < slotBytes ? slot[syncByte] : 0;

    switch (form)
    {
        case Form::none:        return {};
        case Form::decimal:     return DisplayForms::decimal (v);
        case Form::scale10:     return DisplayForms::scale10 (v);
        case Form::scale5:      return DisplayForms::scale5 (v);
        case Form::eqGain:      return eqGain (v);
        case Form::eqFrequency: return eqFrequency (v);
        case Form::eqQ:         return eqQ (v);
        case Form::phase:       return phase (v);
        case Form::preDelay:    return preDelay (v);
        case Form::rotorSlow:   return rotorSlow (v);
        case Form::rotorFast:   return rotorFast (v);
        case Form::syncSpeed:   return syncSpeed (v, sync);
        case Form::delayTime:   return delayTime (v, sync, tempo);
        case Form::threshold:   return threshold (v);
        case Form::attack:      return attack (v);
        case Form::release:     return release (v);
        case Form::lfoWave:     return DisplayForms::listText (TAB_LFO_WAVE, v);
        case Form::filterType:  return DisplayForms::listText (TAB_FILTER_TYPE, v);
        case Form::compRatio:   return DisplayForms::listText (TAB_COMP_RATIO, v);
        case Form::speedSwitch: return speedSwitch (v);
        case Form::wahControl:  return wahControl (v, slot[6], sync);
    }
    return {};
}
} // namespace EffectForms
