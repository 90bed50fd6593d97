/*
 * Holds the stepping rules and control tables that turn a plus or minus click into a stored byte,
 * for the Program panels and for the effect views. The flow starts with panel() or view(), which
 * hand out a table whose rows carry byte, bounds and Step; those values feed next(), and for panel
 * rows text() can turn the resulting byte into a display string. The rules are pure functions
 * without state. The tables are built once, on first use, and stay constant, so pointers into them
 * remain valid. Panels are found by searching for their id, effect views by position, so the order
 * of the views matters.
 */
#include "Const/ProgramSteps.h"

#include "Const/DisplayForms.h"
#include "Const/EffectForms.h"
#include "Const/Types.h"

namespace ProgramSteps
{
// The step is taken first and clamped afterwards, so a value at a bound stays there and a stray
// one is pulled in: with bounds 14..114, a stored 5 stepped up becomes 6 and then 14. lo must not
// exceed hi, as jlimit requires.
int plainStep (int value, bool up, int lo, int hi) noexcept
{
    return juce::jlimit (lo, hi, value + (up ? 1 : -1));
}

int divisionStep (int value, bool up) noexcept
{
    // Clearing the low three bits rounds down to a multiple of 8 before the step. From 61 the base
    // is 56, so up gives 64 and down gives 48, not 56.
    const int division = value & ~7;
    // The limits are fixed instead of taken from the row, which works because the rows that use
    // division stepping all have bounds 0..127. A row with narrower bounds would be able to leave
    // them here. From 5, down gives 0 - 8 and is held at 0.
    return juce::jlimit (0, 127, division + (up ? 8 : -8));
}

// An empty result comes only from the two key steps. Elsewhere a click at a bound returns the
// unchanged value, such as 127 for plus at 127, so a caller that wants to know whether the byte
// changed has to compare. lo and hi count only where plainStep is reached; division and split-part
// steps ignore them.
std::optional<int> next (Step step, int value, bool up, int lo, int hi, bool divide, int otherKey) noexcept
{
    switch (step)
    {
        case Step::divisions:
        // Both kinds act alike here. What sets them apart, the extra wah mode condition, has to be
        // settled by the caller before it passes divide; with the default of false they step by
        // one.
        case Step::autoWah:
            return divide ? divisionStep (value, up) : plainStep (value, up, lo, hi);

        case Step::lowKey:
            // The test looks at the value before the step, so the keys may meet but not cross:
            // with low 59 and high 60, plus stores 60, and the next plus returns nothing. That
            // holds because a step moves by one. The default otherKey of -1 matches no key in
            // 0..127, so leaving it out disables the stop.
            if (up && value == otherKey)
                return std::nullopt;
            break;

        case Step::highKey:
            // Mirror of the low key rule: minus is refused once the high key has come down to the
            // low key, while plus stays free to move away from it.
            if (! up && value == otherKey)
                return std::nullopt;
            break;

        case Step::splitPart:
            // Runs against the usual direction, since Lower is 1 and Upper is 0: plus turns 1 into
            // 0 and leaves 0 at 0, while minus stores 1 whatever was there. A stray byte of 5
            // becomes 4 on plus and is clamped to 1, so it takes a second plus to reach Upper.
            return up ? juce::jlimit (0, 1, value - 1) : 1;

        case Step::plain:
            break;
    }

    // Shared ending for the plain step and for key steps that were not refused above.
    return plainStep (value, up, lo, hi);
}

// Gives a string only for redraws that write straight into a control's display. The key redraws
// and the split part also need a panel refresh afterwards, which is not done here.
juce::String text (Redraw redraw, int value)
{
    switch (redraw)
    {
        case Redraw::decimal:    return DisplayForms::decimal (value);
        case Redraw::channel:    return DisplayForms::decimal (value + 1);
        // The byte is shifted by one to make room for OFF: 0 reads OFF, 1 reads 0 and 128 reads
        // 127. That is why the bank rows have an upper bound of 128 instead of 127.
        case Redraw::bank:       return value == 0 ? juce::String ("OFF") : DisplayForms::decimal (value - 1);
        case Redraw::scale10:    return DisplayForms::scale10 (value);
        case Redraw::scale5:     return DisplayForms::scale5 (value);
        case Redraw::lfoWave:    return DisplayForms::listText (TAB_LFO_WAVE, value);
        case Redraw::eqGain:     return EffectForms::eqGain (value);
        case Redraw::splitPoint:
        case Redraw::lowKey:
        case Redraw::highKey:    return DisplayForms::listText (PIANO_KEY_NAME, value);
        // Anything other than 1 reads Upper, so an out-of-range byte still gets a caption.
        case Redraw::splitPart:  return value == 1 ? "Lower" : "Upper";
        // Refresh and switch redraws end here with an empty string. A new text redraw that is not
        // given its own case would also end here, and the default keeps the compiler from warning
        // about it.
        default:                 return {};
    }
}

namespace
{
constexpr auto part = Wire::part;
constexpr auto common = Wire::common;
constexpr auto keyZone = Wire::keyZone;
constexpr auto reverb = Wire::reverb;
constexpr auto plain = Step::plain;
constexpr auto enable = Member::enable;

// Elements of the display arrays that the sounding parts share: Reverb Send,
// Note Shift, Detune, Velocity Sens. The controller enables: Sustain Pedal,
// Pitch Bend, Mod. Wheel, Foot Switch 1, Foot Switch 2, Foot Control 1,
// Foot Control 2, Alt. Keyb.
enum { reverbSend = 0, noteShift = 1, detune = 2, velSens = 3 };
// Element order is not record order. In the E.PIANO table Sustain Pedal is element 0 but byte 78,
// while Pitch Bend is element 1 and byte 76, so neither number can be worked out from the other.
enum { sustain = 0, pitchBend = 1, modWheel = 2, fs1 = 3, fs2 = 4, fc1 = 5, fc2 = 6, altKeyb = 7 };

// Pair rows list caption, element, wire, byte, parameter, lower and upper bound, step and redraw,
// then optionally sync byte and zone stride. Most are plain ints, so two swapped numbers still
// compile. Key range rows pass -1 as sync byte just to reach the stride: the low key of zone 3 is
// at 36 + 3 x 2 = 42, its split part at 54 + 3 = 57.
std::vector<Panel> makePanels()
{
    std::vector<Panel> all;

    // Neither row belongs to a part, hence the two -1 entries. Master Tempo runs up to 250, so its
    // byte must be read as unsigned: taken as signed, 250 would be -6 and a click would clamp it
    // to 25.
    all.push_back ({ PROG_PANEL_COMMON, { -1, -1 },
        {
            { "Split Point",  0, common, 21, 1, 0, 127, plain, Redraw::splitPoint },
            { "Master Tempo", 1, common, 28, 8, 25, 250, plain, Redraw::masterTempo },
        },
        {} });

    // Low Key, High Key and Split Part address the zone of the selected bar.
    all.push_back ({ PROG_PANEL_KEY_RANGE, { -1, -1 },
        {
            { "Split Point", 0, common, 21, 1, 0, 127, plain, Redraw::splitPoint },
            { "Low Key",     1, keyZone, 36, 1, 0, 127, Step::lowKey, Redraw::lowKey, -1, 2 },
            { "High Key",    2, keyZone, 37, 2, 0, 127, Step::highKey, Redraw::highKey, -1, 2 },
            { "Split Part",  3, keyZone, 54, 0, 0, 1, Step::splitPart, Redraw::splitPart, -1, 1 },
        },
        {} });

    // Trem Speed names byte 87 as its sync byte, the same byte the Trem Sync switch stores, and
    // that switch redraws the speed display; the two rows must change together. Parameters do not
    // follow the bytes by one offset: Velocity Sens is byte 75 and parameter 7, but Pitch Bend is
    // byte 76 and parameter 9, because Alt. Keyb takes 8 from byte 94.
    all.push_back ({ PROG_PANEL_EPIANO, { PART_EP, -1 },
        {
            { "Reverb Send",    reverbSend, part, 72, 4, 0, 127, plain, Redraw::decimal },
            { "Detune",         detune,     part, 73, 5, 14, 114, plain, Redraw::detune },
            { "Note Shift",     noteShift,  part, 74, 6, 16, 112, plain, Redraw::noteShift },
            { "Velocity Sens",  velSens,    part, 75, 7, 59, 69, plain, Redraw::velSens },
            { "Trem Intensity", 4, part, 84, 17, 0, 127, plain, Redraw::scale10 },
            { "Trem Speed",     5, part, 85, 18, 0, 127, Step::divisions, Redraw::tremoloSpeed, 87 },
            { "Trem Wave",      6, part, 86, 19, 0, 5, plain, Redraw::lfoWave },
            { "Amp Drive",      7, part, 91, 24, 0, 127, plain, Redraw::scale10 },
            { "Bass Gain",      8, part, 92, 25, 0, 127, plain, Redraw::scale5 },
            { "Treble Gain",    9, part, 93, 26, 0, 127, plain, Redraw::scale5 },
        },
        {
            { "Pitch Bend",     enable, pitchBend, part, 76, 9, Redraw::none },
            { "Mod. Wheel",     enable, modWheel,  part, 77, 10, Redraw::none },
            { "Sustain Pedal",  enable, sustain,   part, 78, 11, Redraw::none },
            { "Foot Switch 1",  enable, fs1,       part, 79, 12, Redraw::none },
            { "Foot Switch 2",  enable, fs2,       part, 80, 13, Redraw::none },
            { "Foot Control 1", enable, fc1,       part, 81, 14, Redraw::none },
            { "Foot Control 2", enable, fc2,       part, 82, 15, Redraw::none },
            { "Alt. Keyb",      enable, altKeyb,   part, 94, 8, Redraw::none },
            { "Tremolo Switch", Member::partSwitch, 0, part, 83, 16, Redraw::none },
            { "Trem Sync",      Member::partSwitch, 1, part, 87, 20, Redraw::tremoloSpeed },
            { "Trem Stereo",    Member::partSwitch, 2, part, 88, 21, Redraw::none },
            { "Amp Switch",     Member::partSwitch, 3, part, 89, 22, Redraw::none },
        } });

    // The shared controls keep the parameters of the E.PIANO table, 4 to 15, while their bytes
    // move up by 28, from 72 to 100 for Reverb Send. Alt. Keyb breaks the pattern, going from 94
    // to 113. Elements from 4 up belong to this panel alone and mean something else in the other
    // tables.
    all.push_back ({ PROG_PANEL_APIANO, { PART_AP, -1 },
        {
            { "Reverb Send",   reverbSend, part, 100, 4, 0, 127, plain, Redraw::decimal },
            { "Detune",        detune,     part, 101, 5, 14, 114, plain, Redraw::detune },
            { "Note Shift",    noteShift,  part, 102, 6, 16, 112, plain, Redraw::noteShift },
            { "Velocity Sens", velSens,    part, 103, 7, 59, 69, plain, Redraw::velSens },
            { "Dynamic",       4, part, 111, 16, 0, 127, plain, Redraw::scale5 },
            { "Brilliance",    5, part, 112, 17, 0, 127, plain, Redraw::scale5 },
        },
        {
            { "Pitch Bend",     enable, pitchBend, part, 104, 9, Redraw::none },
            { "Mod. Wheel",     enable, modWheel,  part, 105, 10, Redraw::none },
            { "Sustain Pedal",  enable, sustain,   part, 106, 11, Redraw::none },
            { "Foot Switch 1",  enable, fs1,       part, 107, 12, Redraw::none },
            { "Foot Switch 2",  enable, fs2,       part, 108, 13, Redraw::none },
            { "Foot Control 1", enable, fc1,       part, 109, 14, Redraw::none },
            { "Foot Control 2", enable, fc2,       part, 110, 15, Redraw::none },
            { "Alt. Keyb",      enable, altKeyb,   part, 113, 8, Redraw::none },
        } });

    // Mute Value starts at 30, so a stored 10 jumps to 30 on a click in either direction. The MUTE
    // switch has a byte of its own, 137, next to the value at 138. Its element is 0 again, like
    // BRILLIANT's, because elements count within each Member family.
    all.push_back ({ PROG_PANEL_CLAVI, { PART_CL, -1 },
        {
            { "Reverb Send",   reverbSend, part, 120, 4, 0, 127, plain, Redraw::decimal },
            { "Detune",        detune,     part, 121, 5, 14, 114, plain, Redraw::detune },
            { "Note Shift",    noteShift,  part, 122, 6, 16, 112, plain, Redraw::noteShift },
            { "Velocity Sens", velSens,    part, 123, 7, 59, 69, plain, Redraw::velSens },
            { "Mute Value",    4, part, 138, 23, 30, 127, plain, Redraw::decimal },
        },
        {
            { "Pitch Bend",     enable, pitchBend, part, 124, 9, Redraw::none },
            { "Mod. Wheel",     enable, modWheel,  part, 125, 10, Redraw::none },
            { "Sustain Pedal",  enable, sustain,   part, 126, 11, Redraw::none },
            { "Foot Switch 1",  enable, fs1,       part, 127, 12, Redraw::none },
            { "Foot Switch 2",  enable, fs2,       part, 128, 13, Redraw::none },
            { "Foot Control 1", enable, fc1,       part, 129, 14, Redraw::none },
            { "Foot Control 2", enable, fc2,       part, 130, 15, Redraw::none },
            { "Alt. Keyb",      enable, altKeyb,   part, 139, 8, Redraw::none },
            { "BRILLIANT",      Member::rocker, 0, part, 131, 16, Redraw::none },
            { "TREBLE",         Member::rocker, 1, part, 132, 17, Redraw::none },
            { "MEDIUM",         Member::rocker, 2, part, 133, 18, Redraw::none },
            { "SOFT",           Member::rocker, 3, part, 134, 19, Redraw::none },
            { "C-D",            Member::rocker, 4, part, 135, 20, Redraw::none },
            { "A-B",            Member::rocker, 5, part, 136, 21, Redraw::none },
            { "MUTE",           Member::mute,   0, part, 137, 22, Redraw::none },
        } });

    // Bytes of layer 1; layer 2 is 24 bytes higher.
    all.push_back ({ PROG_PANEL_SOUND_COL, { PART_SC1, PART_SC2 },
        {
            { "Reverb Send",   reverbSend, part, 149, 5, 0, 127, plain, Redraw::reverbSend },
            { "Detune",        detune,     part, 150, 6, 14, 114, plain, Redraw::detune },
            { "Note Shift",    noteShift,  part, 151, 7, 16, 112, plain, Redraw::noteShift },
            { "Velocity Sens", velSens,    part, 152, 8, 59, 69, plain, Redraw::velSens },
            { "Knob 1",        4, part, 160, 17, 0, 127, plain, Redraw::decimal },
            { "Knob 2",        5, part, 161, 18, 0, 127, plain, Redraw::decimal },
            { "Knob 3",        6, part, 162, 19, 0, 127, plain, Redraw::decimal },
        },
        {
            { "Pitch Bend",     enable, pitchBend, part, 153, 10, Redraw::none },
            { "Mod. Wheel",     enable, modWheel,  part, 154, 11, Redraw::none },
            { "Sustain Pedal",  enable, sustain,   part, 155, 12, Redraw::none },
            { "Foot Switch 1",  enable, fs1,       part, 156, 13, Redraw::none },
            { "Foot Switch 2",  enable, fs2,       part, 157, 14, Redraw::none },
            { "Foot Control 1", enable, fc1,       part, 158, 15, Redraw::none },
            { "Foot Control 2", enable, fc2,       part, 159, 16, Redraw::none },
            { "Alt. Keyb",      enable, altKeyb,   part, 163, 9, Redraw::none },
        } });

    // Bytes of zone 1; zone 2 is 24 bytes higher. The display array holds
    // Channel, Note Shift, Bank MSB, Bank LSB, then the three controller values.
    all.push_back ({ PROG_PANEL_EXTERNAL, { PART_EXT1, PART_EXT2 },
        {
            { "Channel",     0, part, 195, 3, 0, 15, plain, Redraw::channel },
            { "Note Shift",  1, part, 196, 4, 16, 112, plain, Redraw::noteShift },
            { "Bank LSB",    3, part, 197, 5, 0, 128, plain, Redraw::bank },
            { "Bank MSB",    2, part, 198, 6, 0, 128, plain, Redraw::bank },
            { "Ctrl1 Value", 4, part, 208, 16, 0, 127, plain, Redraw::decimal },
            { "Ctrl2 Value", 5, part, 210, 18, 0, 127, plain, Redraw::decimal },
            { "Ctrl3 Value", 6, part, 212, 20, 0, 127, plain, Redraw::decimal },
        },
        {
            { "Pitch Bend",     enable, pitchBend, part, 200, 8, Redraw::none },
            { "Mod. Wheel",     enable, modWheel,  part, 201, 9, Redraw::none },
            { "Sustain Pedal",  enable, sustain,   part, 202, 10, Redraw::none },
            { "Foot Switch 1",  enable, fs1,       part, 203, 11, Redraw::none },
            { "Foot Switch 2",  enable, fs2,       part, 204, 12, Redraw::none },
            { "Foot Control 1", enable, fc1,       part, 205, 13, Redraw::none },
            { "Foot Control 2", enable, fc2,       part, 206, 14, Redraw::none },
        } });

    // The engine switches in the order of their array: OSC 1 Keytrack, OSC 2
    // Keytrack, Osc Sync, LFO 1 Sync, LFO 2 Sync, ARP On/Off, Hold, Restart, Sync.
    all.push_back ({ PROG_PANEL_SYNTH, { PART_S8, -1 },
        {
            { "Reverb Send",   reverbSend, part, 243, 3, 0, 127, plain, Redraw::decimal },
            { "Detune",        detune,     part, 244, 4, 14, 114, plain, Redraw::detune },
            { "Note Shift",    noteShift,  part, 245, 5, 16, 112, plain, Redraw::noteShift },
            { "Velocity Sens", velSens,    part, 246, 6, 59, 69, plain, Redraw::velSens },
        },
        {
            { nullptr,          Member::module, PART_S8, part, 240, 0, Redraw::onOff },
            { "Alt. Keyb",      enable, altKeyb,   part, 247, 7, Redraw::none },
            { "Pitch Bend",     enable, pitchBend, part, 248, 8, Redraw::none },
            { "Mod. Wheel",     enable, modWheel,  part, 249, 9, Redraw::none },
            { "Sustain Pedal",  enable, sustain,   part, 250, 10, Redraw::none },
            { "Foot Switch 1",  enable, fs1,       part, 251, 11, Redraw::none },
            { "Foot Switch 2",  enable, fs2,       part, 252, 12, Redraw::none },
            { "Foot Control 1", enable, fc1,       part, 253, 13, Redraw::none },
            { "Foot Control 2", enable, fc2,       part, 254, 14, Redraw::none },
            { "Keytrack",       Member::engine, 0, part, 421, 23, Redraw::none }, // OSC 1
            { "Keytrack",       Member::engine, 1, part, 422, 28, Redraw::none }, // OSC 2
            { "Osc Sync",       Member::engine, 2, part, 370, 29, Redraw::none },
            { "Sync",           Member::engine, 3, part, 391, 51, Redraw::none }, // LFO 1
            { "Sync",           Member::engine, 4, part, 397, 57, Redraw::none }, // LFO 2
            { "On/Off",         Member::engine, 5, part, 413, 64, Redraw::none }, // ARP
            { "Hold",           Member::engine, 6, part, 415, 66, Redraw::none },
            { "Sync",           Member::engine, 8, part, 417, 68, Redraw::none }, // ARP
            { "Restart",        Member::engine, 7, part, 418, 69, Redraw::none },
        } });

    // The display array holds Time, High Damp, Dry/Wet, EQ Low Gain, EQ High Gain.
    all.push_back ({ PROG_PANEL_REVERB, { -1, -1 },
        {
            { "Reverb Time",  0, reverb, 347, 3, 0, 127, plain, Redraw::scale10 },
            { "High Damp",    1, reverb, 348, 4, 0, 127, plain, Redraw::scale10 },
            { "EQ Low Gain",  3, reverb, 349, 5, 4, 124, plain, Redraw::eqGain },
            { "EQ High Gain", 4, reverb, 350, 6, 4, 124, plain, Redraw::eqGain },
            { "Dry/Wet",      2, reverb, 351, 7, 0, 127, plain, Redraw::scale10 },
        },
        {
            { nullptr, Member::reverbOnOff, 0, reverb, 344, 0, Redraw::reverbLamp },
        } });

    return all;
}
} // namespace

// The local static is filled on the first call, and C++ makes that initialisation thread-safe.
// Returning a reference matters: panel() hands out addresses inside this vector, which would
// dangle if a copy were returned.
const std::vector<Panel>& panels()
{
    static const std::vector<Panel> all = makePanels();
    return all;
}

// Searches by the stored id instead of indexing, because EFFECTS has no table here and positions
// therefore need not match ids. Callers have to handle a null result for it.
const Panel* panel (int progPanel)
{
    for (auto& p : panels())
        if (p.panel == progPanel)
            return &p;
    return nullptr;
}
} // namespace ProgramSteps

//==============================================================================
namespace EffectSteps
{
namespace
{
constexpr auto plain = Step::plain;
constexpr auto divisions = Step::divisions;

/** The two EQ gains that close most views. */
Pair eqLow (int slotByte)  { return { "EQ Low Gain", slotByte, 4, 124, plain }; }
// Both gains use 4..124, evenly spaced around 64. On the (v - 64) x 0.2 dB scale of Redraw::eqGain
// that is -12 dB to +12 dB. The slot byte is an argument because the views place their EQ at
// different positions.
Pair eqHigh (int slotByte) { return { "EQ High Gain", slotByte, 4, 124, plain }; }

// The views must be pushed in the order of their EFX_VIEW_ numbers, because view() uses the number
// as an index; a row in the wrong place would silently return another effect's table. Where a view
// has a sync byte, the same number appears again as the slot byte of its Sync switch, and both
// have to agree.
std::vector<View> makeViews()
{
    std::vector<View> all;

    // Sync takes byte 11, so the EQ continues at 12. Its switch names byte 8 for redrawing, since
    // LFO Speed changes meaning with it: plus on 61 gives 64 with sync on and 62 with it off.
    all.push_back ({ EFX_VIEW_TREMOLO, 11,
        { { "LFO Depth", 7, 0, 127, plain }, { "LFO Speed", 8, 0, 127, divisions }, { "LFO Wave", 9, 0, 5, plain },
          { "L/R Phase", 10, 0, 127, plain }, eqLow (12), eqHigh (13) },
        { { "Sync", 11, 8 } } });

    // Laid out like the tremolo view, except that byte 9 is Pre Delay instead of LFO Wave and a
    // Dry/Wet follows the EQ at 14.
    all.push_back ({ EFX_VIEW_CHORUS, 11,
        { { "LFO Depth", 7, 0, 127, plain }, { "LFO Speed", 8, 0, 127, divisions }, { "Pre Delay", 9, 0, 127, plain },
          { "L/R Phase", 10, 0, 127, plain }, eqLow (12), eqHigh (13), { "Dry/Wet", 14, 0, 127, plain } },
        { { "Sync", 11, 8 } } });

    // Feedback at byte 9 pushes the later rows up by one compared with the chorus, so the sync
    // byte becomes 12 in both places. LFO Speed stays at 8, and so does the redraw byte.
    all.push_back ({ EFX_VIEW_FLANGER, 12,
        { { "LFO Depth", 7, 0, 127, plain }, { "LFO Speed", 8, 0, 127, divisions }, { "Feedback", 9, 0, 127, plain },
          { "Pre Delay", 10, 0, 127, plain }, { "L/R Phase", 11, 0, 127, plain }, eqLow (13), eqHigh (14),
          { "Dry/Wet", 15, 0, 127, plain } },
        { { "Sync", 12, 8 } } });

    // Same bytes and bounds as the flanger; only byte 10 differs, holding Manual instead of Pre
    // Delay.
    all.push_back ({ EFX_VIEW_PHASER, 12,
        { { "LFO Depth", 7, 0, 127, plain }, { "LFO Speed", 8, 0, 127, divisions }, { "Feedback", 9, 0, 127, plain },
          { "Manual", 10, 0, 127, plain }, { "L/R Phase", 11, 0, 127, plain }, eqLow (13), eqHigh (14),
          { "Dry/Wet", 15, 0, 127, plain } },
        { { "Sync", 12, 8 } } });

    // The control value's display is captioned by the wah mode; the panel's own caption is "LFO Speed".
    all.push_back ({ EFX_VIEW_WAH, 12,
        { { "Bottom", 7, 0, 127, plain }, { "Top", 8, 0, 127, plain }, { "Resonance", 9, 0, 127, plain },
          { "Filter Type", 10, 0, 2, plain }, { "LFO Speed", 11, 0, 127, Step::autoWah }, eqLow (13), eqHigh (14) },
        { { "Sync", 12, 11 } } });

    // A sync byte of -1 goes with rows that are all plain, for which next() never looks at divide.
    all.push_back ({ EFX_VIEW_AMP, -1,
        { { "Drive", 7, 0, 127, plain }, { "Output Level", 8, 0, 127, plain }, { "Bass", 9, 4, 124, plain },
          { "Middle", 10, 4, 124, plain }, { "Treble", 11, 4, 124, plain } },
        {} });

    // Here the synced control is Time at byte 7, so the Sync switch redraws 7 and not 8 as in the
    // modulation effects.
    all.push_back ({ EFX_VIEW_DELAY, 10,
        { { "Time", 7, 0, 127, divisions }, { "Feedback", 8, 0, 127, plain }, { "High Damp", 9, 0, 127, plain },
          eqLow (11), eqHigh (12), { "Dry/Wet", 13, 0, 127, plain } },
        { { "Sync", 10, 7 } } });

    // Each band has its own frequency bounds, and they overlap: 16..56, 23..108 and 84..120. A low
    // band byte of 0 goes to 16 on the first click.
    all.push_back ({ EFX_VIEW_PEQ3, -1,
        { { "Low Freq", 7, 16, 56, plain }, { "Low Gain", 8, 4, 124, plain }, { "Mid Freq", 9, 23, 108, plain },
          { "Mid Gain", 10, 4, 124, plain }, { "Mid Q", 11, 0, 14, plain }, { "High Freq", 12, 84, 120, plain },
          { "High Gain", 13, 4, 124, plain } },
        {} });

    // The middle bands repeat in groups of three bytes, frequency, gain and Q, starting at 9, 12
    // and 15. High Gain lands on 19, the last byte of the slot, so this view has no room for
    // another row.
    all.push_back ({ EFX_VIEW_PEQ5, -1,
        { { "Low Freq", 7, 16, 56, plain }, { "Low Gain", 8, 4, 124, plain },
          { "Mid1 Freq", 9, 23, 108, plain }, { "Mid1 Gain", 10, 4, 124, plain }, { "Mid1 Q", 11, 0, 14, plain },
          { "Mid2 Freq", 12, 23, 108, plain }, { "Mid2 Gain", 13, 4, 124, plain }, { "Mid2 Q", 14, 0, 14, plain },
          { "Mid3 Freq", 15, 23, 108, plain }, { "Mid3 Gain", 16, 4, 124, plain }, { "Mid3 Q", 17, 0, 14, plain },
          { "High Freq", 18, 84, 120, plain }, { "High Gain", 19, 4, 124, plain } },
        {} });

    all.push_back ({ EFX_VIEW_GEQ5, -1,
        { { "EQ1 Gain", 7, 4, 124, plain }, { "EQ2 Gain", 8, 4, 124, plain }, { "EQ3 Gain", 9, 4, 124, plain },
          { "EQ4 Gain", 10, 4, 124, plain }, { "EQ5 Gain", 11, 4, 124, plain } },
        {} });

    // Threshold 79..127 is -48 dB to 0 dB.
    all.push_back ({ EFX_VIEW_COMP, -1,
        { { "Threshold", 7, 79, 127, plain }, { "Ratio", 8, 0, 7, plain }, { "Attack", 9, 0, 127, plain },
          { "Release", 10, 0, 127, plain }, { "Output Level", 11, 0, 127, plain }, eqLow (12), eqHigh (13) },
        {} });

    // Speed 0..1: plus always Fast, minus Slow from 0 or 1 and Fast from any larger byte.
    all.push_back ({ EFX_VIEW_ROTARY, -1,
        { { "Speed", 8, 0, 1, plain }, { "Drive", 9, 0, 127, plain }, { "D/H Balance", 10, 0, 127, plain },
          { "Drum Slow", 11, 0, 127, plain }, { "Drum Fast", 12, 0, 127, plain },
          { "Drum Rise/Fall", 13, 0, 127, plain }, { "Horn Slow", 14, 0, 127, plain },
          { "Horn Fast", 15, 0, 127, plain }, { "Horn Rise/Fall", 16, 0, 127, plain }, eqLow (17), eqHigh (18) },
        { { "Brake", 7, -1 } } });

    return all;
}
} // namespace

// Built once like the panel tables, which keeps the addresses returned by view() valid for the
// rest of the run.
const std::vector<View>& views()
{
    static const std::vector<View> all = makeViews();
    return all;
}

const View* view (int effectsView)
{
    // Needed because operator[] does not check its index. The negative test also protects the cast
    // below, where -1 would turn into a huge unsigned number.
    if (effectsView < 0 || effectsView >= (int) views().size())
        return nullptr;
    return &views()[(size_t) effectsView];
}
} // namespace EffectSteps
