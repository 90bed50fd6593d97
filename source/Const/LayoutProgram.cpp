// Rows of the Program sub-panels: COMMON, KEY RANGE, the five part panels,
// SYNTH-8 with its overlays and step sequencer, and REVERB.
#include "Const/Layout.h"

#include <deque>
#include <string>

namespace Layout
{
namespace
{
/** Names built at run time ("seqCells.17") need storage that outlives the
    table; a deque never moves what it already holds. */
const char* keep (const std::string& text)
{
    static std::deque<std::string> pool;
    pool.push_back (text);
    return pool.back().c_str();
}

const char* indexed (const char* family, int index)
{
    return keep (std::string (family) + "." + std::to_string (index));
}

// Picture numbers.
enum
{
    imgCommon = 119,
    imgKeyRange = 154,
    imgRowAPiano = 153,
    imgRowClavi = 155,
    imgZonePanel = 156,
    imgSplitPanel = 157,
    imgRowEPiano = 158,
    imgRowExternal = 159,
    imgRowSynth = 160,
    imgRowSoundCol = 161,
    imgAPianoFrame = 114,
    imgAPianoContent = 115,
    imgClaviFrame = 116,
    imgClaviContent = 117,
    imgEPianoFrame = 120,
    imgEPianoContent = 121,
    imgExternalFrame = 122,
    imgExternalContent = 123,
    imgReverb = 162,
    imgSynthFrame = 163,
    imgLfo2Strip = 164,
    imgModEnvStrip = 165,
    imgOsc2Strip = 166,
    imgSynthContent = 167,
    imgSoundColFrame = 168,
    imgSoundColContent = 169
};

using R = juce::Rectangle<int>;

constexpr int fieldPitch = 78;   // consecutive fields of a part panel's content
constexpr int displayW = 76, displayH = 21;
constexpr int stepW = 48, stepH = 38;          // minus / plus buttons
constexpr int toggleW = 92, toggleH = 38;      // parameter on/off switch
constexpr int comboW = 225, comboH = 40;
constexpr int knobW = 68, knobH = 60;
constexpr int synthSwitchW = 44, synthSwitchH = 60;
constexpr int synthComboH = 35;
constexpr int selectorW = 76, selectorH = 36;

/** Appends the rows of one picture. */
struct Rows
{
    std::vector<Item>& items;
    int image;

    void add (const char* name, R bounds, const char* caption = nullptr,
              Caption place = Caption::none, bool box = false)
    {
        items.push_back ({ image, name, bounds, caption, place, box });
    }

    /** A field tile (a box row without name or caption, 200 x 60 or more).
        Once a picture has one, the generator draws only the tiles it is given. */
    void surface (R bounds)
    {
        add (nullptr, bounds, nullptr, Caption::none, true);
    }

    /** A caption or heading that belongs to no control. */
    void text (R bounds, const char* caption, Caption place = Caption::inside)
    {
        add (nullptr, bounds, caption, place, false);
    }

    /** A value display at (x, y) with its minus button 96 and its plus button
        157 pixels to the right, 8 pixels higher. */
    void display (const char* label, const char* minus, const char* plus, int x, int y, const char* caption,
                  int minusOffset = 96, int plusOffset = 157)
    {
        add (label, { x, y, displayW, displayH }, caption, caption != nullptr ? Caption::left : Caption::none, true);
        add (minus, { x + minusOffset, y - 8, stepW, stepH });
        add (plus, { x + plusOffset, y - 8, stepW, stepH });
    }

    /** The same for element i of a panel's display family ("epDisplays.3"
        with "epMinusButtons.3" and "epPlusButtons.3"). */
    void display (const std::string& family, int i, int x, int y, const char* caption)
    {
        display (indexed ((family + "Displays").c_str(), i), indexed ((family + "MinusButtons").c_str(), i),
                 indexed ((family + "PlusButtons").c_str(), i), x, y, caption);
    }
};

/** The two-column field grid of a part panel's content: a tile 420 x 68 for
    each field, columns at x 0 and 430, 78 pixels apart from y 0. */
struct Fields : Rows
{
    static int top (int row) { return row * fieldPitch; }

    void tile (int column, int row)
    {
        surface ({ column == 0 ? 0 : 430, top (row), 420, 68 });
    }

    void toggle (const char* name, int column, int row, const char* caption)
    {
        tile (column, row);
        add (name, { column == 0 ? 167 : 597, top (row) + 16, toggleW, toggleH }, caption, Caption::left);
    }

    void value (const std::string& family, int i, int column, int row, const char* caption)
    {
        tile (column, row);
        display (family, i, column == 0 ? 177 : 607, top (row) + 24, caption);
    }

    void combo (const char* name, int column, int row, const char* caption)
    {
        tile (column, row);
        add (name, { column == 0 ? 168 : 598, top (row) + 14, comboW, comboH }, caption, Caption::left, true);
    }

    /** A shared pedal destination label; named only on the E.PIANO content,
        where it is first placed (the same place on every part panel). */
    void destination (int element, int row, bool named)
    {
        add (named ? indexed ("pedalDestLabels", element) : nullptr,
             { 707, top (row) + 24, 120, 21 });
    }
};

/** The header band of a part panel's frame. */
void partFrame (std::vector<Item>& items, int image, int element, const char* timbreCaption)
{
    Rows r { items, image };
    r.add (indexed ("partOnOffButtons", element), { 18, 26, 62, 44 });
    if (timbreCaption != nullptr)
        r.add (indexed ("partTimbreCombos", element), { 178, 27, comboW, comboH }, timbreCaption, Caption::left, true);
    r.add (indexed ("partVolumeSliders", element), { 533, 29, 250, 40 }, "Volume", Caption::left);
    r.add (indexed ("partVolumeDisplays", element), { 786, 37, 60, 21 });
}

/** The fields that every sounding part panel shares (E.PIANO, A.PIANO, CLAVI,
    SOUND COLLECTION, SYNTH-8): left rows 0-5, right rows 0-6. Displays 0-3
    are Reverb Send, Note Shift, Detune and Velocity Sens; the enable toggles
    Sustain Pedal, Pitch Bend, Mod. Wheel, Foot Switch 1 and 2, Foot Control
    1 and 2, Alt. Keyb. */
void commonPartFields (Fields& f, const std::string& displays, const std::string& enables, int element,
                       bool namedDestinations)
{
    auto enable = [&] (int k) { return indexed ((enables + "EnableButtons").c_str(), k); };
    f.combo (indexed ("partOutputCombos", element), 0, 0, "Output Routing");
    f.value (displays, 0, 0, 1, "Reverb Send");
    f.value (displays, 2, 0, 2, "Detune");
    f.value (displays, 1, 0, 3, "Note Shift");
    f.value (displays, 3, 0, 4, "Velocity Sens");
    f.toggle (enable (0), 0, 5, "Sustain Pedal");

    f.toggle (enable (1), 1, 0, "Pitch Bend");
    f.toggle (enable (2), 1, 1, "Mod. Wheel");
    f.destination (4, 1, namedDestinations);
    f.toggle (enable (3), 1, 2, "Foot Switch 1");
    f.destination (0, 2, namedDestinations);
    f.toggle (enable (4), 1, 3, "Foot Switch 2");
    f.destination (1, 3, namedDestinations);
    f.toggle (enable (5), 1, 4, "Foot Control 1");
    f.destination (2, 4, namedDestinations);
    f.toggle (enable (6), 1, 5, "Foot Control 2");
    f.destination (3, 5, namedDestinations);
    f.toggle (enable (7), 1, 6, "Alt. Keyb");
    f.destination (5, 6, namedDestinations);
}

void common (std::vector<Item>& items)
{
    Rows r { items, imgCommon };

    r.add ("splitButtons.0", { 177, 29, toggleW, toggleH }, "Split Mode", Caption::left);
    r.display ("splitPointLabels.0", "splitPointMinusButton", "splitPointPlusButton", 187, 116, "Split Point");
    r.add ("commonCombos.5", { 178, 184, comboW, comboH }, "Master Clock", Caption::left, true);
    r.display ("masterTempoLabel", "masterTempoMinusButton", "masterTempoPlusButton", 187, 272, "Master Tempo");

    const char* destCaptions[] = { "FS1 Dest", "FS2 Dest", "FC1 Dest", "FC2 Dest", "M.Wheel Dest" };
    for (int i = 0; i < 5; ++i)
        r.add (indexed ("commonCombos", i), { 608, 28 + 78 * i, comboW, comboH }, destCaptions[i], Caption::left, true);
}

void keyRange (std::vector<Item>& items)
{
    Rows panel { items, imgKeyRange };
    panel.add ("keyRangeKeyboard", { 130, 10, 712, 68 }); // the 88-key picture
    panel.add ("splitButtons.1", { 32, 27, 82, 37 });
    panel.add ("keyRangeRows.0", { 10, 89, 866, 74 });
    panel.add ("keyRangeRows.1", { 10, 167, 866, 74 });
    panel.add ("keyRangeRows.2", { 10, 245, 866, 74 });
    panel.add ("keyRangeRows.3", { 10, 323, 866, 74 });
    panel.add ("keyRangeRows.4", { 10, 401, 866, 74 });
    panel.add ("keyRangeRows.5", { 10, 245, 866, 74 });
    panel.add ("keyRangeZonePanel", { 128, 2, 715, 87 });
    panel.add ("keyRangeSplitPanel", { 128, 2, 715, 87 });

    // The row pictures carry their own captions (E.Piano .. Synth-8, and the
    // layer / zone numbers 1 and 2 beside the two bars).
    struct RowSpec { int image; int bars[2]; int ys[2]; };
    const RowSpec rows[] = {
        { imgRowEPiano,   { 0, -1 }, { 22, 0 } },
        { imgRowAPiano,   { 1, -1 }, { 22, 0 } },
        { imgRowClavi,    { 2, -1 }, { 22, 0 } },
        { imgRowSoundCol, { 3, 4 },  { 5, 39 } },
        { imgRowExternal, { 5, 6 },  { 5, 39 } },
        { imgRowSynth,    { 7, -1 }, { 22, 0 } },
    };
    for (auto& row : rows)
    {
        Rows r { items, row.image };
        for (int b = 0; b < 2; ++b)
            if (row.bars[b] >= 0)
                r.add (indexed ("keyRangeBars", row.bars[b]), { 122, row.ys[b], 706, 32 });
    }

    // The edit panels' buttons stand 100 and 161 pixels right of their display.
    Rows zone { items, imgZonePanel };
    zone.display ("zoneLowLabel", "zoneLowMinusButton", "zoneLowPlusButton", 139, 33, "Low Key", 100, 161);
    zone.display ("zoneHighLabel", "zoneHighMinusButton", "zoneHighPlusButton", 489, 33, "High Key", 100, 161);

    Rows split { items, imgSplitPanel };
    split.display ("splitPointLabels.1", "keyRangeSplitPointMinusButton", "keyRangeSplitPointPlusButton", 139, 33, "Split Point", 100, 161);
    split.display ("splitSectionLabel", "splitSectionMinusButton", "splitSectionPlusButton", 489, 33, "Split Part", 100, 161);
}

void ePiano (std::vector<Item>& items)
{
    partFrame (items, imgEPianoFrame, 0, "Timbre");
    Fields f { { items, imgEPianoContent } };
    commonPartFields (f, "ep", "ep", 0, true);
    f.toggle ("epSwitchButtons.0", 0, 6, "Tremolo Switch");
    f.value ("ep", 4, 0, 7, "Trem Intensity");
    f.value ("ep", 5, 0, 8, "Trem Speed");
    f.value ("ep", 6, 0, 9, "Trem Wave");
    f.toggle ("epSwitchButtons.1", 0, 10, "Trem Sync");
    f.toggle ("epSwitchButtons.2", 0, 11, "Trem Stereo");
    f.toggle ("epSwitchButtons.3", 1, 7, "Amp Switch");
    f.combo ("epAmpModelCombo", 1, 8, "Amp Model");
    f.value ("ep", 7, 1, 9, "Amp Drive");
    f.value ("ep", 8, 1, 10, "Bass Gain");
    f.value ("ep", 9, 1, 11, "Treble Gain");
}

void aPianoAndClavi (std::vector<Item>& items)
{
    partFrame (items, imgAPianoFrame, 1, "Timbre");
    Fields a { { items, imgAPianoContent } };
    commonPartFields (a, "ap", "ap", 1, false);
    a.value ("ap", 4, 0, 6, "Dynamic");
    a.value ("ap", 5, 0, 7, "Brilliance");

    partFrame (items, imgClaviFrame, 2, "Timbre");
    Fields c { { items, imgClaviContent } };
    commonPartFields (c, "cl", "cl", 2, false);
    // Below the two columns: the rockers with their captions, and the mute section.
    c.surface ({ 0, 546, 570, 204 });
    c.surface ({ 580, 546, 270, 204 });
    const char* rockers[] = { "BRILLIANT", "TREBLE", "MEDIUM", "SOFT", "C-D", "A-B" };
    for (int k = 0; k < 6; ++k)
        c.add (indexed ("clRockerButtons", k), { 27 + 90 * k, 588, 82, 137 }, rockers[k], Caption::above);
    // The rockers leave no room at the left of the mute section: its captions
    // stand above the controls.
    c.add ("clMuteButton", { 597, 591, toggleW, toggleH }, "MUTE", Caption::above);
    c.add ("clDisplays.4", { 607, 682, displayW, displayH }, "Mute Value", Caption::above, true);
    c.add ("clMinusButtons.4", { 703, 674, stepW, stepH });
    c.add ("clPlusButtons.4", { 764, 674, stepW, stepH });
}

void soundCollection (std::vector<Item>& items)
{
    partFrame (items, imgSoundColFrame, 3, "Timbre");
    Fields f { { items, imgSoundColContent } };
    commonPartFields (f, "sc", "sc", 3, false);
    f.value ("sc", 4, 0, 6, "Knob 1");
    f.value ("sc", 5, 0, 7, "Knob 2");
    f.value ("sc", 6, 0, 8, "Knob 3");
}

void external (std::vector<Item>& items)
{
    partFrame (items, imgExternalFrame, 4, "Program");
    Fields f { { items, imgExternalContent } };
    f.combo ("partOutputCombos.4", 0, 0, "Output Port");
    f.value ("ext", 0, 0, 1, "Channel");
    f.value ("ext", 1, 0, 2, "Note Shift");
    f.value ("ext", 2, 0, 3, "Bank MSB");
    f.value ("ext", 3, 0, 4, "Bank LSB");
    f.toggle ("extEnableButtons.0", 0, 5, "Sustain Pedal");
    f.combo ("extControllerCombos.0", 0, 6, "Ctrl1 CC");
    f.combo ("extControllerCombos.1", 0, 7, "Ctrl2 CC");
    f.combo ("extControllerCombos.2", 0, 8, "Ctrl3 CC");

    f.toggle ("extEnableButtons.1", 1, 0, "Pitch Bend");
    f.toggle ("extEnableButtons.2", 1, 1, "Mod. Wheel");
    f.destination (4, 1, false);
    f.toggle ("extEnableButtons.3", 1, 2, "Foot Switch 1");
    f.destination (0, 2, false);
    f.toggle ("extEnableButtons.4", 1, 3, "Foot Switch 2");
    f.destination (1, 3, false);
    f.toggle ("extEnableButtons.5", 1, 4, "Foot Control 1");
    f.destination (2, 4, false);
    f.toggle ("extEnableButtons.6", 1, 5, "Foot Control 2");
    f.destination (3, 5, false);
    f.value ("ext", 4, 1, 6, "Ctrl1 Value");
    f.value ("ext", 5, 1, 7, "Ctrl2 Value");
    f.value ("ext", 6, 1, 8, "Ctrl3 Value");
}

void synth (std::vector<Item>& items)
{
    partFrame (items, imgSynthFrame, 5, nullptr);
    Rows frame { items, imgSynthFrame };
    frame.add ("synthPresetSaveButton", { 178, 28, 85, 40 });
    frame.add ("synthPresetLoadButton", { 275, 28, 85, 40 });

    // Part fields.
    Fields f { { items, imgSynthContent } };
    commonPartFields (f, "synthPart", "synth", 5, false);
    f.combo ("synthAssignCombos.0", 0, 7, "Assign 1");
    f.combo ("synthAssignCombos.1", 0, 8, "Assign 2");
    f.combo ("synthAssignCombos.2", 1, 7, "Assign 3");
    f.combo ("synthAssignCombos.3", 1, 8, "Assign 4");

    // Engine: knobs, switches and selectors carry their caption below them.
    Rows c { items, imgSynthContent };
    auto knob = [] (Rows& r, int element, int x, int y, const char* caption)
    {
        r.add (indexed ("synthKnobs", element), { x, y, knobW, knobH }, caption, Caption::below);
    };
    auto toggle = [] (Rows& r, int element, int x, int y, const char* caption)
    {
        r.add (indexed ("synthButtons", element), { x, y, synthSwitchW, synthSwitchH }, caption, Caption::below);
    };
    auto selector = [] (Rows& r, int element, int x, int y, int width, const char* caption)
    {
        r.add (indexed ("synthCombos", element), { x, y, width, synthComboH }, caption, Caption::below, true);
    };

    // The overlays (OSC 2 at 87, 702; MOD ENV at 87, 886; LFO 2 at 87, 978)
    // have no row here: a row would keep the captions of the controls they
    // cover off the picture. Their own pictures follow below.

    // OSC row (y 702), OSC 2 overlay over it.
    c.add ("synthSelectButtons.0", { 7, 710, selectorW, selectorH });
    c.add ("synthSelectButtons.1", { 7, 746, selectorW, selectorH });
    selector (c, 0, 98, 719, 115, "Shape");
    knob (c, 0, 228, 705, "Coarse");
    knob (c, 1, 308, 705, "Fine");
    knob (c, 2, 388, 705, "Level");
    toggle (c, 0, 478, 706, "Keytrack");

    Rows osc2 { items, imgOsc2Strip };
    selector (osc2, 1, 11, 17, 115, "Shape");
    knob (osc2, 3, 141, 3, "Coarse");
    knob (osc2, 4, 221, 3, "Fine");
    knob (osc2, 5, 301, 3, "Level");
    toggle (osc2, 1, 391, 4, "Keytrack");
    toggle (osc2, 2, 471, 4, "Osc Sync");

    // VOICE, right of the OSC and FILTER rows.
    c.text ({ 630, 719, 70, 35 }, "VOICE");
    selector (c, 7, 704, 719, 130, "Voice Mode");
    knob (c, 30, 694, 797, "Port Time");
    knob (c, 31, 774, 797, "PB Range");

    // FILTER row (y 794).
    c.text ({ 7, 811, selectorW, 35 }, "FILTER");
    selector (c, 2, 98, 811, 115, "Type");
    knob (c, 9, 228, 797, "Cutoff");
    knob (c, 10, 308, 797, "Reso");
    knob (c, 11, 388, 797, "Drive");
    knob (c, 12, 468, 797, "Keytrack");
    knob (c, 13, 548, 797, "Velocity");

    // Envelope row (y 886), MOD ENV overlay over it; the curves sit in the
    // box left of the knobs (the paths are drawn 112, 901 into the content).
    c.add ("synthSelectButtons.2", { 7, 894, selectorW, selectorH });
    c.add ("synthSelectButtons.3", { 7, 930, selectorW, selectorH });
    c.add ("ampEnvPath", { 100, 892, 111, 56 }, nullptr, Caption::none, true);
    knob (c, 14, 228, 889, "Attack");
    knob (c, 15, 308, 889, "Decay");
    knob (c, 16, 388, 889, "Sustain");
    knob (c, 17, 468, 889, "Release");
    knob (c, 18, 548, 889, "Velocity");

    Rows modEnv { items, imgModEnvStrip };
    modEnv.add ("modEnvPath", { 13, 6, 111, 56 }, nullptr, Caption::none, true);
    knob (modEnv, 19, 141, 3, "Attack");
    knob (modEnv, 20, 221, 3, "Decay");
    knob (modEnv, 21, 301, 3, "Filter Amt");
    knob (modEnv, 22, 381, 3, "Pitch Amt");
    knob (modEnv, 23, 461, 3, "Velocity");

    // NOISE, right of the envelope row.
    c.text ({ 630, 904, 62, 30 }, "NOISE");
    knob (c, 7, 694, 889, "Decay");
    knob (c, 8, 774, 889, "Level");

    // LFO row (y 978), LFO 2 overlay over the whole row right of the selectors.
    c.add ("synthSelectButtons.4", { 7, 986, selectorW, selectorH });
    c.add ("synthSelectButtons.5", { 7, 1022, selectorW, selectorH });
    selector (c, 3, 98, 995, 115, "Shape");
    knob (c, 24, 228, 981, "Rate");
    knob (c, 25, 308, 981, "Delay");
    knob (c, 26, 388, 981, "Amount");
    toggle (c, 3, 558, 982, "Sync");
    selector (c, 4, 704, 995, 130, "Lfo Destination");

    Rows lfo2 { items, imgLfo2Strip };
    selector (lfo2, 5, 11, 17, 115, "Shape");
    knob (lfo2, 27, 141, 3, "Rate");
    knob (lfo2, 28, 221, 3, "Delay");
    knob (lfo2, 29, 301, 3, "Amount");
    toggle (lfo2, 4, 471, 4, "Sync");
    selector (lfo2, 6, 617, 17, 130, "Lfo Destination");

    // ARP row (y 1070) with RING MOD at its right.
    c.text ({ 7, 1087, selectorW, 35 }, "ARP");
    selector (c, 8, 98, 1087, 115, "Mode");
    toggle (c, 5, 238, 1074, "On/Off");
    knob (c, 32, 308, 1073, "Tempo");
    toggle (c, 6, 398, 1074, "Hold");
    toggle (c, 7, 478, 1074, "Restart");
    toggle (c, 8, 558, 1074, "Sync");
    c.text ({ 630, 1088, 140, 30 }, "RING MOD", Caption::inside);
    knob (c, 6, 774, 1073, "Level");

    // Step sequencer: 4 rows x 16 steps under the step numbers.
    c.text ({ 10, 1168, 115, 24 }, "STEP SEQ");
    c.text ({ 10, 1217, 115, 33 }, "Note Shift");
    for (int row = 0; row < 4; ++row)
        for (int step = 0; step < 16; ++step)
            c.add (indexed ("seqCells", row * 16 + step), { 136 + 44 * step, 1217 + 70 * row, 41, 33 },
                   row == 0 ? keep (std::to_string (step + 1)) : nullptr,
                   row == 0 ? Caption::above : Caption::none, true);
    for (int r = 0; r < 3; ++r)
        c.add (indexed ("seqDestCombos", r), { 10, 1288 + 70 * r, 115, synthComboH }, nullptr, Caption::none, true);
    c.add ("seqSaveButton", { 600, 1480, 96, 38 });
    c.add ("seqLoadButton", { 710, 1480, 96, 38 });
}

void reverb (std::vector<Item>& items)
{
    Rows r { items, imgReverb };
    r.add ("reverbOnOffButton", { 18, 26, 62, 44 });
    r.add ("reverbTypeCombo", { 178, 27, comboW, comboH }, "Reverb", Caption::left, true);
    r.display ("reverb", 0, 187, 116, "Reverb Time");
    r.display ("reverb", 1, 187, 194, "High Damp");
    r.display ("reverb", 2, 187, 272, "Dry/Wet");
    r.display ("reverb", 3, 617, 116, "EQ Low Gain");
    r.display ("reverb", 4, 617, 194, "EQ High Gain");
}
} // namespace

const std::vector<Item>& programItems()
{
    static const std::vector<Item> items = []
    {
        std::vector<Item> v;
        common (v);
        keyRange (v);
        ePiano (v);
        aPianoAndClavi (v);
        soundCollection (v);
        external (v);
        synth (v);
        reverb (v);
        return v;
    }();
    return items;
}
} // namespace Layout
