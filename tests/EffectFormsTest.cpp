/*
 * Checks how stored effect bytes are turned into display text, then which form each byte of each
 * effect view uses. The first tests call the formatting functions directly with short case tables.
 * Later ones go through text(), which takes the value and its sync byte from a slot array by
 * index. The last ones compare formOf and syncByteOf with expected values and with the displays
 * that EffectsViews lists. Two behaviours run through the cases: forms backed by a table give
 * empty text past their last entry, while computed forms such as gain and threshold keep counting.
 */
#include <gtest/gtest.h>

#include "Const/EffectForms.h"
#include "Const/LayoutEffects.h"
#include "Const/Types.h"

#include <set>

namespace
{
// The formatting call runs while the case list is being built, so a case holds the finished text
// and not the byte it came from.
struct Case
{
    const char* what;
    juce::String shown, expected;
};

// EXPECT_EQ does not stop the loop, so one run reports each case that fails. All failures carry
// the same source position, which leaves the printed label as the way to tell them apart.
void expectAll (std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (c.shown, c.expected) << c.what;
}
} // namespace

TEST (EffectForms, EqGainStepsByAFifthOfADecibelWithASignAboveZero)
{
    using EffectForms::eqGain;
    // The value is (byte - 64) * 0.2 with one decimal: 124 gives 60 * 0.2 = +12.0, and 200 gives
    // 136 * 0.2 = +27.2. Nothing is clamped, neither at the ends of the range in use nor at 127.
    expectAll ({
        { "the middle has no sign", eqGain (64), "0.0" },
        { "one step up", eqGain (65), "+0.2" },
        { "one step down", eqGain (63), "-0.2" },
        { "the lowest value in use", eqGain (4), "-12.0" },
        { "the highest value in use", eqGain (124), "+12.0" },
        { "byte 0", eqGain (0), "-12.8" },
        { "byte 127", eqGain (127), "+12.6" },
        { "a byte past the data still shows its value", eqGain (200), "+27.2" },
    });
}

TEST (EffectForms, EqFrequencyAndQComeFromTheirTables)
{
    using namespace EffectForms;
    // Q entry 15 exists and reads 0.0, while 16 has no entry and reads empty. The two cases
    // together fix the table length at 16.
    expectAll ({
        { "lowest frequency", eqFrequency (0), "16 Hz" },
        { "middle frequency", eqFrequency (64), "630 Hz" },
        { "highest frequency", eqFrequency (127), "23600 Hz" },
        { "frequency without an entry", eqFrequency (200), "" },
        { "Q entry 0", eqQ (0), "0.5" },
        { "Q entry 3", eqQ (3), "1.0" },
        { "Q entry 5", eqQ (5), "1.5" },
        { "Q entry 13", eqQ (13), "7.0" },
        { "Q entry 14", eqQ (14), "8.0" },
        { "Q entry 15, unused", eqQ (15), "0.0" },
        { "Q without an entry", eqQ (16), "" },
        { "Q far past the table", eqQ (200), "" },
    });
}

TEST (EffectForms, PhasePreDelayAndRotorSpeedsCarryTheirUnits)
{
    using namespace EffectForms;
    // These values are not one even step throughout. Pre-delay moves by 0.2 ms from 45 to 46, but
    // 0.2 ms steps from 1.0 ms would end at 26.4 ms and not at 50.0 ms. An even spread of the slow
    // rotor would give 37.1 RPM at byte 30, where 37.2 is expected.
    expectAll ({
        { "phase 0", phase (0), "0 deg" },
        { "phase 64", phase (64), "90 deg" },
        { "phase 127", phase (127), "180 deg" },
        { "phase without an entry", phase (200), "" },
        { "pre-delay 0", preDelay (0), "1.0 ms" },
        { "pre-delay 45", preDelay (45), "10.0 ms" },
        { "pre-delay 46", preDelay (46), "10.2 ms" },
        { "pre-delay 127", preDelay (127), "50.0 ms" },
        { "pre-delay without an entry", preDelay (200), "" },
        { "rotor slow 0", rotorSlow (0), "30.0 RPM" },
        { "rotor slow 30", rotorSlow (30), "37.2 RPM" },
        { "rotor slow 127", rotorSlow (127), "60.0 RPM" },
        { "rotor slow without an entry", rotorSlow (200), "" },
        { "rotor fast 0", rotorFast (0), "360.0 RPM" },
        { "rotor fast 127", rotorFast (127), "420.0 RPM" },
        { "rotor fast without an entry", rotorFast (200), "" },
    });
}

TEST (EffectForms, SpeedsReadAsDivisionsWhileSyncIsOn)
{
    using EffectForms::syncSpeed;
    // The second argument is the sync byte, and anything but 0 turns sync on. Bytes 7 and 8 mark
    // the edge between the first two divisions. With eight bytes to a division, 48 falls in the
    // seventh and 127 in the sixteenth.
    expectAll ({
        { "sync on, 0", syncSpeed (0, 1), "1/1" },
        { "sync on, 7 is still the first division", syncSpeed (7, 1), "1/1" },
        { "sync on, 8 is the second division", syncSpeed (8, 1), "1/2D" },
        { "sync on, 48", syncSpeed (48, 1), "1/4" },
        { "sync on, 127", syncSpeed (127, 1), "1/64" },
        { "any sync byte but 0 is on", syncSpeed (127, 200), "1/64" },
        { "sync on without an entry", syncSpeed (200, 1), "" },
        { "sync off reads the 0-10 scale", syncSpeed (64, 0), "5.0" },
        { "sync off, 127", syncSpeed (127, 0), "10.0" },
        { "sync off without an entry", syncSpeed (200, 0), "" },
    });
}

TEST (EffectForms, DelayTimeIsTheTableEntryOrTheDivisionAndTheTempo)
{
    using EffectForms::delayTime;
    // Without sync, the number after the time fits 60000 / ms, so 500 ms gives 120. Below 100 ms
    // it fits a quarter of that: 60000 / 20 / 4 = 750. It is padded to three places, as in "1.50 s
    // 40". With sync on, the passed tempo follows the division after two fixed spaces, so 96 gets
    // no extra padding.
    expectAll ({
        { "longest time", delayTime (0, 0, 120), "1.50 s  40" },
        { "500 ms", delayTime (41, 0, 120), "500 ms 120" },
        { "first time under 100 ms", delayTime (106, 0, 120), " 99 ms 152" },
        { "shortest time", delayTime (127, 0, 120), " 20 ms 750" },
        { "the table ignores the tempo", delayTime (41, 0, 96), "500 ms 120" },
        { "synced quarter at 120", delayTime (48, 1, 120), "1/4  120" },
        { "synced eighth at 96", delayTime (72, 1, 96), "1/8  96" },
        { "synced at a tempo above 127", delayTime (0, 1, 250), "1/1  250" },
        { "without an entry", delayTime (200, 0, 120), "" },
        { "synced without an entry", delayTime (200, 1, 120), "" },
    });
}

TEST (EffectForms, CompressorFormsShowDecibelsAndMilliseconds)
{
    using namespace EffectForms;
    // Threshold is byte - 127, so 79 gives -48. Unlike the EQ gain, a positive result has no plus
    // sign: 128 reads "1 dB".
    expectAll ({
        { "threshold 0 dB", threshold (127), "0 dB" },
        { "threshold one below", threshold (126), "-1 dB" },
        { "threshold lowest in use", threshold (79), "-48 dB" },
        { "threshold above 127 shows its excess", threshold (128), "1 dB" },
        { "threshold byte 0", threshold (0), "-127 dB" },
        { "attack 0", attack (0), "0 ms" },
        { "attack 127", attack (127), "200 ms" },
        { "attack without an entry", attack (200), "" },
        { "release 0", release (0), "25 ms" },
        { "release 127", release (127), "2000 ms" },
        { "release without an entry", release (200), "" },
    });
}

TEST (EffectForms, SpeedSwitchAndWahControlTexts)
{
    using namespace EffectForms;
    // The arguments are value, wah mode and sync byte. Sync matters only in mode 1, where the
    // value reads as a speed; mode 2 gives 5.0 for 64 even though sync is on.
    expectAll ({
        { "speed 0", speedSwitch (0), "Slow" },
        { "speed 1", speedSwitch (1), "Fast" },
        { "any other speed", speedSwitch (200), "Fast" },
        { "wah Control mode is decimal", wahControl (100, 0, 1), "100" },
        { "wah Auto mode with sync", wahControl (127, 1, 1), "1/64" },
        { "wah Auto mode without sync", wahControl (127, 1, 0), "10.0" },
        { "wah Touch mode is the 0-10 scale", wahControl (64, 2, 1), "5.0" },
        { "no such wah mode", wahControl (64, 3, 0), "" },
    });
}

// Every form that reads a table or list shows the empty text for a byte past it.
TEST (EffectForms, EveryTableFormShowsNothingForAByteWithoutAnEntry)
{
    using F = EffectForms::Form;
    // The forms for EQ gain, threshold and the speed switch are absent because they still produce
    // text for byte 200, for example "+27.2".
    const F tableForms[] = { F::scale10, F::scale5, F::eqFrequency, F::eqQ, F::phase, F::preDelay,
                             F::rotorSlow, F::rotorFast, F::syncSpeed, F::delayTime, F::attack,
                             F::release, F::lfoWave, F::filterType, F::compRatio };
    // Synced speeds and delay times read a different list than unsynced ones, so the missing entry
    // has to be tried in both states.
    for (int sync : { 0, 1 })
    {
        juce::uint8 slot[24] {};
        // Byte 7 is the value under test and byte 10 the sync byte, matching the indices handed to
        // text() below.
        slot[7] = 200;
        slot[10] = (juce::uint8) sync;
        for (auto form : tableForms)
            EXPECT_EQ (EffectForms::text (form, slot, 7, 10, 120), "") << "form " << (int) form << " sync " << sync;
    }
}

TEST (EffectForms, ATextReadsTheSyncByteOfTheViewAndTheWahMode)
{
    using F = EffectForms::Form;
    // Bytes 11 and 12 hold opposite sync states, so the resulting text reveals which index was
    // read. The value 127 at byte 8 stays the same throughout.
    juce::uint8 slot[24] {};
    slot[6] = 2;   // wah Touch
    slot[8] = 127;
    slot[11] = 0;
    slot[12] = 1;
    EXPECT_EQ (EffectForms::text (F::syncSpeed, slot, 8, 12, 120), "1/64");
    EXPECT_EQ (EffectForms::text (F::syncSpeed, slot, 8, 11, 120), "10.0") << "another view's sync byte";
    // An index of -1 means the view has no sync byte, and text() then formats as if sync were off.
    EXPECT_EQ (EffectForms::text (F::syncSpeed, slot, 8, -1, 120), "10.0") << "a view without sync";
    EXPECT_EQ (EffectForms::text (F::wahControl, slot, 8, 12, 120), "10.0") << "Touch ignores the sync";
    // Only the mode changes here. The same value and sync byte now give a division where Touch
    // gave 10.0.
    slot[6] = 1;   // wah Auto
    EXPECT_EQ (EffectForms::text (F::wahControl, slot, 8, 12, 120), "1/64");
    EXPECT_EQ (EffectForms::text (F::none, slot, 8, 12, 120), "");
    // Byte 20 still lies inside the 24-byte array, so the empty text has to come from the limit on
    // shown bytes.
    EXPECT_EQ (EffectForms::text (F::decimal, slot, 20, 12, 120), "") << "past the slot's shown bytes";
}

TEST (EffectForms, ViewsShowTheirBytesInTheirOwnForms)
{
    using F = EffectForms::Form;
    struct FormCase
    {
        const char* what;
        int view, slotByte;
        F form;
    };
    // The form depends on view and byte together: byte 11 is a Q in PEQ3, a gain in GEQ5, a plain
    // number in the compressor and a rotor speed in the rotary. The closing rows check that
    // switches, header bytes and out-of-range views or bytes yield none.
    const FormCase cases[] = {
        { "tremolo LFO Depth", EFX_VIEW_TREMOLO, 7, F::scale10 },
        { "tremolo LFO Speed", EFX_VIEW_TREMOLO, 8, F::syncSpeed },
        { "tremolo LFO Wave", EFX_VIEW_TREMOLO, 9, F::lfoWave },
        { "tremolo L/R Phase", EFX_VIEW_TREMOLO, 10, F::phase },
        { "chorus Pre Delay", EFX_VIEW_CHORUS, 9, F::preDelay },
        { "flanger Feedback on the -5..+5 scale", EFX_VIEW_FLANGER, 9, F::scale5 },
        { "phaser Feedback on the 0-10 scale", EFX_VIEW_PHASER, 9, F::scale10 },
        { "wah Filter Type", EFX_VIEW_WAH, 10, F::filterType },
        { "wah control", EFX_VIEW_WAH, 11, F::wahControl },
        { "amp Output Level", EFX_VIEW_AMP, 8, F::decimal },
        { "amp Treble", EFX_VIEW_AMP, 11, F::eqGain },
        { "delay Time", EFX_VIEW_DELAY, 7, F::delayTime },
        { "PEQ3 Mid Q", EFX_VIEW_PEQ3, 11, F::eqQ },
        { "PEQ5 High Freq", EFX_VIEW_PEQ5, 18, F::eqFrequency },
        { "PEQ5 High Gain", EFX_VIEW_PEQ5, 19, F::eqGain },
        { "GEQ5 EQ5 Gain", EFX_VIEW_GEQ5, 11, F::eqGain },
        { "comp Threshold", EFX_VIEW_COMP, 7, F::threshold },
        { "comp Ratio", EFX_VIEW_COMP, 8, F::compRatio },
        { "comp Attack", EFX_VIEW_COMP, 9, F::attack },
        { "comp Release", EFX_VIEW_COMP, 10, F::release },
        { "comp Output Level", EFX_VIEW_COMP, 11, F::decimal },
        { "rotary Speed", EFX_VIEW_ROTARY, 8, F::speedSwitch },
        { "rotary Drum Slow", EFX_VIEW_ROTARY, 11, F::rotorSlow },
        { "rotary Horn Fast", EFX_VIEW_ROTARY, 15, F::rotorFast },
        { "the rotary Brake is a switch", EFX_VIEW_ROTARY, 7, F::none },
        { "the type byte", EFX_VIEW_PEQ3, 4, F::none },
        { "the preset byte", EFX_VIEW_TREMOLO, 5, F::none },
        { "GEQ5 shows nothing past EQ5", EFX_VIEW_GEQ5, 12, F::none },
        { "no such view", 12, 7, F::none },
        { "no such byte", EFX_VIEW_PEQ5, 20, F::none },
    };
    // The casts to int make a failure print the two form numbers.
    for (auto& c : cases)
        EXPECT_EQ ((int) EffectForms::formOf (c.view, c.slotByte), (int) c.form) << c.what;

    // Indexed by view number, with -1 for a view without a sync byte. An invalid view number gives
    // the same -1, as the check after the loop shows.
    const int syncBytes[] = { 11, 11, 12, 12, 12, -1, 10, -1, -1, -1, -1, -1 };
    for (int v = 0; v < 12; ++v)
        EXPECT_EQ (EffectForms::syncByteOf (v), syncBytes[v]) << "view " << v;
    EXPECT_EQ (EffectForms::syncByteOf (-1), -1);
}

// The forms table and the view tables describe the same bytes: every display
// has a form, and every byte with a form has a display.
TEST (EffectForms, EveryDisplayOfEveryViewHasAForm)
{
    for (auto& v : EffectsViews::views())
    {
        // Collected afresh for each view, because the same byte number can be a display in one
        // view and a switch in another.
        std::set<int> displayed;
        for (auto& c : v.controls)
            if (c.kind == EffectsViews::Kind::display)
            {
                displayed.insert (c.slotByte);
                EXPECT_NE ((int) EffectForms::formOf (v.view, c.slotByte), (int) EffectForms::Form::none)
                    << c.name;
            }

        // The reverse direction: a form left behind for a byte that lost its display would pass
        // the loop above and is caught only here.
        for (int b = 0; b < EffectForms::slotBytes; ++b)
            if (EffectForms::formOf (v.view, b) != EffectForms::Form::none)
            {
                EXPECT_EQ (displayed.count (b), 1u) << "view " << v.view << " byte " << b;
            }
    }
}
