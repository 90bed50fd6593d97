#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** What every minus/plus pair and every switch of the Program sub-panels
    does, as data: one descriptor per control with its record byte, bounds,
    kind of stepping, message and redraw, and the pure rules that turn a
    click into the byte to store.

    The editor binds each descriptor to its controls by the element index it
    names; the index orders of the editor's control arrays are not the orders
    of these tables, and each descriptor carries the caption drawn beside its
    control so that the binding can be checked against the panel pictures. */
namespace ProgramSteps
{
/** How a minus or plus click computes the byte it stores. */
enum class Step
{
    plain,       // clamp (v -/+ 1, lo, hi)
    divisions,   // whole tempo divisions while the row's sync byte is not 0, else plain
    autoWah,     // divisions while the wah mode is Auto (1) and the sync byte is not 0, else plain
    lowKey,      // plain; plus does nothing while the low key equals the high key
    highKey,     // plain; minus does nothing while the high key equals the low key
    splitPart    // minus stores 1 (Lower); plus stores v - 1 kept within 0..1 (Upper)
};

/** clamp (value -/+ 1, lo, hi): a value outside the bounds goes to the nearer one. */
int plainStep (int value, bool up, int lo, int hi) noexcept;

/** One tempo division (8 byte steps) down or up from the value rounded down
    to a multiple of 8, within 0..127: up from 120-127 gives 127, down 112. */
int divisionStep (int value, bool up) noexcept;

/** The byte a click stores, or nothing when the click does nothing at all.
    `divide` says whether division stepping applies now (divisions, autoWah);
    `otherKey` is the zone's other key (lowKey, highKey). */
std::optional<int> next (Step step, int value, bool up, int lo, int hi, bool divide = false, int otherKey = -1) noexcept;

//==============================================================================
/** Which message a control sends. */
enum class Wire
{
    part,    // part parameter: the part shown, the parameter, the value in two bytes
    common,  // common parameter p
    keyZone, // key zone of the selected bar; the parameter is the kind (0 section, 1 low, 2 high)
    reverb   // reverb parameter p = byte - 344
};

/** How a control is redrawn after its byte changed. */
enum class Redraw
{
    // Texts written into the control's own display (see text()).
    decimal,     // the byte in decimal
    channel,     // the byte + 1 in decimal
    bank,        // "OFF" for 0, else the byte - 1
    scale10,     // 0.0 .. 10.0
    scale5,      // -5.0 .. +5.0
    lfoWave,     // TAB_LFO_WAVE entry
    eqGain,      // (v - 64) x 0.2 dB
    // The panel's refresh operations.
    reverbSend,  // setProgReverbSend (part)
    detune,      // setProgDetune (part)
    noteShift,   // setProgNoteShift (part)
    velSens,     // setProgVelSens (part)
    tremoloSpeed,// setProgEPTremoloSpeed
    masterTempo, // setProgMasterTempo
    splitPoint,  // both split-point displays show the key name, then setProgSplitMode
    lowKey,      // the key name, then setProgKeyRangeBar (zone)
    highKey,     // the key name, then setProgKeyRangeBar (zone)
    splitPart,   // "Lower" / "Upper", then setProgSplitMode
    // Switches.
    none,        // the switch shows its own state
    onOff,       // setProgOnOff (part): side-tab lamp and mixer switch
    reverbLamp   // the Reverb lamp of the side tabs
};

/** The text of a text redraw for a byte (empty for the others, and for a
    byte without an entry). */
juce::String text (Redraw redraw, int value);

/** Which family of switches of a panel a switch descriptor names. */
enum class Member
{
    enable,      // the panel's controller enables (Sustain Pedal, Pitch Bend, ...)
    partSwitch,  // the E.PIANO tremolo and amplifier switches
    rocker,      // the CLAVI pickup rockers
    mute,        // the CLAVI MUTE switch
    engine,      // the SYNTH-8 sound engine switches
    module,      // the part's on/off switch in the panel header
    reverbOnOff  // the REVERB on/off switch
};

/** A minus/plus pair and its value display. */
struct Pair
{
    const char* caption; // drawn beside the display
    int element;         // element of the panel's display, minus and plus arrays
    Wire wire;
    int byte;            // program byte (layer 1 / zone 1; key zones: zone 0)
    int param;           // wire parameter (key zones: the kind)
    int lo, hi;
    Step step;
    Redraw redraw;
    int syncByte = -1;   // divisions: the program byte whose non-zero value turns them on
    int zoneStride = 0;  // key zones: record bytes per zone
};

/** An on/off switch. */
struct Switch
{
    const char* caption;
    Member member;
    int element;
    Wire wire;
    int byte;            // program byte (layer 1 / zone 1)
    int param;
    Redraw redraw;
};

/** The pairs and switches of one Program sub-panel. */
struct Panel
{
    int panel;           // ProgPanel
    int parts[2];        // the part of the first and second layer or zone; -1 for none
    std::vector<Pair> pairs;
    std::vector<Switch> switches;
};

/** Record bytes between a first and a second layer or zone. */
constexpr int secondLayerOffset = 24;

/** The table of a sub-panel: COMMON .. SYNTH-8 and REVERB; nullptr for
    EFFECTS (see EffectSteps) and any other value. */
const Panel* panel (int progPanel);

/** Every table, in ProgPanel order. */
const std::vector<Panel>& panels();
} // namespace ProgramSteps

/** The same for the twelve effect views of the EFFECTS sub-panel. Bytes are
    bytes 0-19 of the effect slot shown; each view's controls are found by the
    slot byte their display shows (Const/LayoutEffects.h). */
namespace EffectSteps
{
using ProgramSteps::Step;

constexpr int onOffByte = 0;
constexpr int reverbSendByte = 3;
constexpr int wahModeByte = 6;
constexpr int autoWahMode = 1;

struct Pair
{
    const char* caption; // drawn beside the display
    int slotByte;
    int lo, hi;
    Step step;           // plain, divisions or autoWah (with the view's sync byte)
};

struct Switch
{
    const char* caption;
    int slotByte;
    int redrawByte;      // the slot byte whose display is rewritten after the switch; -1 none
};

struct View
{
    int view;            // EffectsView
    int syncByte;        // -1 for none
    std::vector<Pair> pairs;
    std::vector<Switch> switches;
};

/** The table of view 0-11; nullptr outside. */
const View* view (int effectsView);

const std::vector<View>& views();
} // namespace EffectSteps
