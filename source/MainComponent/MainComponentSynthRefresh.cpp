// The SYNTH-8 panel refresh: the part head, the sound engine with its section
// selectors and envelope curves, and the step sequence, which is held apart
// from the program and is the one refresh that notifies the edit listeners.
#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/Tables.h"
#include "MainComponent/ProgramRefreshRows.h"

using namespace ProgramRows;

namespace
{
/** Sections of the engine that show one of two sets of controls. */
enum class Section
{
    osc, env, lfo, other
};

/** The curve a byte shapes. */
enum class Curve
{
    none, amp, mod
};

struct EngineRow
{
    int byte;      // program byte, 368 .. 431
    Family family; // synthKnob, synthCombo or synthButton
    int index;
    Form form;
    Section section;
    Curve curve;
};

// Every engine control in refresh order.
constexpr EngineRow engineRows[] {
    { 371, synthCombo, 0, Form::comboIndex, Section::osc, Curve::none },   // OSC 1 Shape
    { 375, synthCombo, 1, Form::comboIndex, Section::osc, Curve::none },   // OSC 2 Shape
    { 372, synthKnob, 0, Form::centredKnob, Section::osc, Curve::none },   // OSC 1 Coarse
    { 376, synthKnob, 3, Form::centredKnob, Section::osc, Curve::none },   // OSC 2 Coarse
    { 373, synthKnob, 1, Form::centredKnob, Section::osc, Curve::none },   // OSC 1 Fine
    { 377, synthKnob, 4, Form::centredKnob, Section::osc, Curve::none },   // OSC 2 Fine
    { 374, synthKnob, 2, Form::knob, Section::osc, Curve::none },          // OSC 1 Level
    { 378, synthKnob, 5, Form::knob, Section::osc, Curve::none },          // OSC 2 Level
    { 421, synthButton, 0, Form::toggle, Section::osc, Curve::none },      // OSC 1 Keytrack
    { 422, synthButton, 1, Form::toggle, Section::osc, Curve::none },      // OSC 2 Keytrack
    { 370, synthButton, 2, Form::toggle, Section::osc, Curve::none },      // Osc Sync

    { 380, synthKnob, 6, Form::knob, Section::other, Curve::none },        // RING MOD Level
    { 379, synthKnob, 8, Form::knob, Section::other, Curve::none },        // NOISE Level
    { 408, synthKnob, 7, Form::knob, Section::other, Curve::none },        // NOISE Decay

    { 383, synthCombo, 2, Form::comboIndex, Section::other, Curve::none }, // FILTER Type
    { 381, synthKnob, 9, Form::knob, Section::other, Curve::none },        // Cutoff
    { 382, synthKnob, 10, Form::knob, Section::other, Curve::none },       // Reso
    { 384, synthKnob, 11, Form::knob, Section::other, Curve::none },       // Drive
    { 385, synthKnob, 12, Form::knob, Section::other, Curve::none },       // Keytrack
    { 419, synthKnob, 13, Form::knob, Section::other, Curve::none },       // Velocity

    { 403, synthKnob, 14, Form::knob, Section::env, Curve::amp },          // AMP ENV Attack
    { 404, synthKnob, 15, Form::knob, Section::env, Curve::amp },          // Decay
    { 405, synthKnob, 16, Form::knob, Section::env, Curve::amp },          // Sustain
    { 406, synthKnob, 17, Form::knob, Section::env, Curve::amp },          // Release
    { 407, synthKnob, 18, Form::knob, Section::env, Curve::none },         // Velocity
    { 398, synthKnob, 19, Form::knob, Section::env, Curve::mod },          // MOD ENV Attack
    { 399, synthKnob, 20, Form::knob, Section::env, Curve::mod },          // Decay
    { 400, synthKnob, 21, Form::centredKnob, Section::env, Curve::none },  // Filter Amt
    { 401, synthKnob, 22, Form::centredKnob, Section::env, Curve::none },  // Pitch Amt
    { 402, synthKnob, 23, Form::knob, Section::env, Curve::none },         // Velocity

    { 386, synthCombo, 3, Form::comboIndex, Section::lfo, Curve::none },   // LFO 1 Shape
    { 392, synthCombo, 5, Form::comboIndex, Section::lfo, Curve::none },   // LFO 2 Shape
    { 388, synthKnob, 24, Form::knob, Section::lfo, Curve::none },         // LFO 1 Rate
    { 394, synthKnob, 27, Form::knob, Section::lfo, Curve::none },         // LFO 2 Rate
    { 390, synthKnob, 25, Form::knob, Section::lfo, Curve::none },         // LFO 1 Delay
    { 396, synthKnob, 28, Form::knob, Section::lfo, Curve::none },         // LFO 2 Delay
    { 389, synthKnob, 26, Form::knob, Section::lfo, Curve::none },         // LFO 1 Amount
    { 395, synthKnob, 29, Form::knob, Section::lfo, Curve::none },         // LFO 2 Amount
    { 391, synthButton, 3, Form::toggle, Section::lfo, Curve::none },      // LFO 1 Sync
    { 397, synthButton, 4, Form::toggle, Section::lfo, Curve::none },      // LFO 2 Sync
    { 387, synthCombo, 4, Form::comboIndex, Section::lfo, Curve::none },   // LFO 1 Lfo Destination
    { 393, synthCombo, 6, Form::comboIndex, Section::lfo, Curve::none },   // LFO 2 Lfo Destination

    { 412, synthCombo, 7, Form::comboIndex, Section::other, Curve::none }, // VOICE Voice Mode
    { 411, synthKnob, 30, Form::knob, Section::other, Curve::none },       // Port Time
    { 420, synthKnob, 31, Form::knob, Section::other, Curve::none },       // PB Range

    { 416, synthCombo, 8, Form::comboIndex, Section::other, Curve::none }, // ARP Mode
    { 413, synthButton, 5, Form::toggle, Section::other, Curve::none },    // On/Off
    { 414, synthKnob, 32, Form::knob, Section::other, Curve::none },       // Tempo
    { 415, synthButton, 6, Form::toggle, Section::other, Curve::none },    // Hold
    { 418, synthButton, 7, Form::toggle, Section::other, Curve::none },    // Restart
    { 417, synthButton, 8, Form::toggle, Section::other, Curve::none },    // Sync
};

static_assert (std::size (engineRows) == 51, "one row per engine parameter (19 .. 69)");

constexpr int synthHeadAssignBytes[4] { 255, 256, 257, 258 };

// Envelope boxes: 21.75 pixels per stage across, 37 high; y grows downwards.
constexpr float stageWidth = 21.75f;
constexpr float boxHeight = 37.0f;
constexpr float cornerRadius = 5.0f;

float across (int byte) noexcept { return (float) byte * stageWidth / 127.0f; }
float down (int byte) noexcept { return (float) byte * boxHeight / 127.0f; }

juce::Path finished (juce::Path path, float x, float y)
{
    path.applyTransform (juce::AffineTransform::translation (x, y));
    return path.createPathWithRoundedCorners (cornerRadius);
}
} // namespace

//==============================================================================
bool MainComponent::setProgSynthEngineByte (int programByte)
{
    for (const auto& row : engineRows)
    {
        if (row.byte != programByte)
            continue;

        ProgramRows::show (progRowControl (row.family, row.index), row.form, programParams.bytes()[programByte]);

        if (row.curve == Curve::amp)
            setProgS8AmpEnvADSR();
        else if (row.curve == Curve::mod)
            setProgS8ModEnvADSR();

        return true;
    }

    return false;
}

void MainComponent::setProgSynth()
{
    setProgPartHead (PART_S8);

    for (int byte : synthHeadAssignBytes)
        setProgPartByte (PART_S8, byte);

    // Each pair keeps the set chosen with its selector buttons; the second set lies on an overlay.
    auto showSelection = [this] (int firstButton, int selection, juce::Component& overlay)
    {
        synthSelectButtons[firstButton + (selection != 0 ? 1 : 0)].setToggleState (true, juce::dontSendNotification);
        overlay.setVisible (selection != 0);
    };

    auto section = Section::other;

    for (const auto& row : engineRows)
    {
        if (row.section != section)
        {
            section = row.section;

            if (section == Section::osc)
                showSelection (0, synthOscSelect, synthOsc2Panel);
            else if (section == Section::env)
                showSelection (2, synthEnvSelect, synthModEnvPanel);
            else if (section == Section::lfo)
                showSelection (4, synthLfoSelect, synthLfo2Panel);
        }

        setProgSynthEngineByte (row.byte);
    }
}

//==============================================================================
void MainComponent::setProgS8AmpEnvADSR()
{
    const auto& engine = programParams.s8Preset;
    const float sustainY = down (127 - engine.ampEnvSustain);

    juce::Path path;
    path.startNewSubPath (across (127 - engine.ampEnvAttack), boxHeight);
    path.lineTo (stageWidth, 0.0f);
    path.lineTo (stageWidth + across (engine.ampEnvDecay), sustainY);
    path.lineTo (3.0f * stageWidth, sustainY);
    path.lineTo (3.0f * stageWidth + across (engine.ampEnvRelease), boxHeight);

    ampEnvPath.setPath (finished (path, 112.0f, 901.0f));
}

void MainComponent::setProgS8ModEnvADSR()
{
    const auto& engine = programParams.s8Preset;

    // The peak lies at x 21.0, a little left of the amplitude curve's.
    juce::Path path;
    path.startNewSubPath (across (127 - engine.modEnvAttack), boxHeight);
    path.lineTo (21.0f, 0.0f);
    path.lineTo (21.0f + across (engine.modEnvDecay), boxHeight);
    path.lineTo (3.0f * stageWidth, boxHeight);

    modEnvPath.setPath (finished (path, 25.0f, 15.0f));
}

//==============================================================================
void MainComponent::setProgSynthSequence()
{
    // A cell that takes a new value tells its listeners at once; unchanged cells tell nobody.
    // Bytes without a table entry (128 and above) show "END" on the note row.
    for (int step = 0; step < SEQ_STEPS; ++step)
        seqCells[step].setValue (VALUE_TO_ARP_STEP_NOTE[sequenceParams.step[0][step]]);

    for (int row = 1; row < SEQ_ROWS; ++row)
    {
        auto& destination = seqDestCombos[row - 1];
        const int index = VALUE_TO_SEQ_DEST[sequenceParams.dest[row]];

        // The destination's listener runs later, from the message queue. A code
        // without an entry selects nothing and tells nobody: the listener would
        // store another destination in its place.
        if (index >= 0)
            destination.setSelectedItemIndex (index, juce::sendNotificationAsync);
        else
            destination.setSelectedId (0, juce::dontSendNotification);

        // Controller steps are signed bytes: 128 .. 255 fall below the cell's range, to 0.
        for (int step = 0; step < SEQ_STEPS; ++step)
            seqCells[row * SEQ_STEPS + step].setValue (DisplayForms::signedByte (sequenceParams.step[row][step]));
    }
}
