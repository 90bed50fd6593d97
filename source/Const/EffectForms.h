#pragma once

#include "DisplayForms.h"

/** Byte-to-text forms of the effect slots' parameters, and which form each
    byte of each effect view is shown in. Pure functions: a table form given a
    byte without an entry gives the empty text, never a read past a table or
    the table's fallback number; computed forms (EQ gain, threshold) show
    whatever value they are given. The plain forms (decimal, 0-10, -5..+5,
    list text) are those of DisplayForms. */
namespace EffectForms
{
/** (v - 64) x 0.2 in single precision, one decimal, "+" above zero, no unit: "+0.2". */
juce::String eqGain (int value);

/** The frequency of EQ_FREQ_NAME and " Hz": "630 Hz". */
juce::String eqFrequency (int value);

/** The Q of TAB_PROG_EQ_Q with one decimal: "1.5" (entry 15 reads "0.0"). */
juce::String eqQ (int value);

/** The degrees of TAB_LRPHASE and " deg": "90 deg". */
juce::String phase (int value);

/** The milliseconds of TAB_PREDELAY with one decimal and " ms": "10.0 ms". */
juce::String preDelay (int value);

/** Rotor speeds of TAB_ROTARY_SLOW and TAB_ROTARY_FAST with one decimal and " RPM". */
juce::String rotorSlow (int value);
juce::String rotorFast (int value);

/** A speed: the division of TAB_SYNC_SPEED_NAME at value >> 3 while the sync
    byte is not 0, else the 0-10 scale. */
juce::String syncSpeed (int value, int syncByte);

/** The delay time: while the sync byte is not 0 the division at t >> 3, two
    spaces and the tempo in decimal ("1/4  120"); else the TAB_DELAY_TIME
    entry ("500 ms 120"). Empty for a time byte outside 0-127. */
juce::String delayTime (int time, int syncByte, int tempo);

/** The compressor threshold, 127 = 0 dB: "-48 dB"; a byte above 127 shows
    its excess without a sign. */
juce::String threshold (int value);

/** The milliseconds of TAB_COMP_ATTACK and TAB_COMP_RELEASE and " ms". */
juce::String attack (int value);
juce::String release (int value);

/** "Slow" for 0, "Fast" for any other value. */
juce::String speedSwitch (int value);

/** The wah's control display by the wah mode: 0 the byte in decimal, 1 the
    speed with the sync byte, 2 the 0-10 scale. Modes 3 and up have no text
    (the display keeps what it shows). */
juce::String wahControl (int value, int mode, int syncByte);

//==============================================================================
/** How an effect view shows one byte of its slot. */
enum class Form
{
    none,        // the byte has no display in the view
    decimal,
    scale10,
    scale5,
    eqGain,
    eqFrequency,
    eqQ,
    phase,
    preDelay,
    rotorSlow,
    rotorFast,
    syncSpeed,   // with the view's sync byte
    delayTime,   // with the view's sync byte and the program's tempo
    threshold,
    attack,
    release,
    lfoWave,     // TAB_LFO_WAVE
    filterType,  // TAB_FILTER_TYPE
    compRatio,   // TAB_COMP_RATIO
    speedSwitch,
    wahControl   // by the wah mode (slot byte 6) and the sync byte
};

constexpr int slotBytes = 20; // the bytes of an effect slot that a view can show

/** The form of slot byte 0-19 in view 0-11 (EffectsView); none outside. */
Form formOf (int view, int slotByte);

/** The slot byte whose non-zero value makes the view's speeds tempo divisions; -1 for none. */
int syncByteOf (int view);

/** The text of a display of the given form from the slot's 24 bytes. The
    sync byte is the view's; the tempo is the program's master tempo. */
juce::String text (Form, const juce::uint8* slot, int slotByte, int syncByte, int tempo);
} // namespace EffectForms
