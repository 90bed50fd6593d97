// Selections on the Program page: the selectors of every sub-panel, the part
// volume sliders and the synth engine knobs. Most selectors follow one rule
// (store, re-select, redraw, send), so they are rows of a table; the few that
// store two bytes or send two messages have a function of their own.
#include "MainComponent/MainComponent.h"

#include "Const/ParamMaps.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"
#include "MainComponent/ControlIndex.h"

#include <functional>

namespace
{
/** The message a selector row sends with its stored byte. */
enum class Wire
{
    part,   // CMD_PART_PARAM: part, parameter
    common, // CMD_COMMON_PARAM: parameter
    effect  // CMD_EFX1_PARAM or CMD_EFX2_PARAM for the slot shown: parameter
};

/** What a row stores: the item's id - 1 (its place in a plain list) or the id itself
    (the 1-based output bytes). */
enum class Stored
{
    position,
    id
};

/** One engine knob of the SYNTH-8 panel, in synthKnobs order. */
struct KnobRow
{
    int engineByte;   // byte of PROG_S8_PRESET_PARAMS
    int parameter;    // synth part parameter
    bool bipolar;     // the knob shows -n..+n, the byte holds value + 64
    enum Curve { none, amp, mod } curve;
};

constexpr KnobRow knobRows[33] {
    { 4, 20, true, KnobRow::none },   { 5, 21, true, KnobRow::none },   { 6, 22, false, KnobRow::none },  // OSC 1
    { 8, 25, true, KnobRow::none },   { 9, 26, true, KnobRow::none },   { 10, 27, false, KnobRow::none }, // OSC 2
    { 12, 60, false, KnobRow::none },                                                                    // RING MOD Level
    { 40, 62, false, KnobRow::none }, { 11, 61, false, KnobRow::none },                                  // NOISE Decay, Level
    { 13, 30, false, KnobRow::none }, { 14, 31, false, KnobRow::none }, { 16, 33, false, KnobRow::none }, // FILTER
    { 17, 34, false, KnobRow::none }, { 51, 35, false, KnobRow::none },
    { 35, 36, false, KnobRow::amp },  { 36, 37, false, KnobRow::amp },  { 37, 38, false, KnobRow::amp },  // AMP ENV
    { 38, 39, false, KnobRow::amp },  { 39, 40, false, KnobRow::none },
    { 30, 41, false, KnobRow::mod },  { 31, 42, false, KnobRow::mod },  { 32, 43, true, KnobRow::none },  // MOD ENV
    { 33, 44, true, KnobRow::none },  { 34, 45, false, KnobRow::none },
    { 20, 47, false, KnobRow::none }, { 22, 50, false, KnobRow::none }, { 21, 48, false, KnobRow::none }, // LFO 1 Rate, Delay, Amount
    { 26, 53, false, KnobRow::none }, { 28, 56, false, KnobRow::none }, { 27, 54, false, KnobRow::none }, // LFO 2 Rate, Delay, Amount
    { 43, 59, false, KnobRow::none }, { 52, 63, false, KnobRow::none },                                  // VOICE Port Time, PB Range
    { 46, 65, false, KnobRow::none },                                                                    // ARP Tempo
};

/** The engine selectors, in synthCombos order: engine byte and synth part parameter. */
constexpr struct { int engineByte, parameter; } synthComboRows[9] {
    { 3, 19 },  { 7, 24 },                          // OSC 1, OSC 2 shape
    { 15, 32 },                                     // FILTER type
    { 18, 46 }, { 19, 49 }, { 24, 52 }, { 25, 55 }, // LFO 1 shape, destination; LFO 2 shape, destination
    { 44, 58 }, { 48, 67 },                         // VOICE mode, ARP mode
};

/** A byte of a knob's value: bipolar knobs add 64, then the value is truncated
    toward zero and kept to 8 bits. */
int knobByte (double value, bool bipolar)
{
    return ((int) (bipolar ? value + 64.0 : value)) & 0xFF;
}
} // namespace

//==============================================================================
bool MainComponent::programComboChanged (juce::ComboBox* combo)
{
    const int id = combo->getSelectedId();
    const int v = id - 1;
    auto* program = programParams.bytes();

    // The twin panels edit the layer, zone or slot they show.
    const int layer = currentSoundColLayer != 0 ? 1 : 0;
    const int zone = currentExternalZone != 0 ? 1 : 0;
    const int slot = currentEffectsSlot != 0 ? 1 : 0;
    const int scPart = layer == 0 ? PART_SC1 : PART_SC2;
    const int extPart = zone == 0 ? PART_EXT1 : PART_EXT2;
    const int sc = PROG_SC1_BYTE + 24 * layer;
    const int ext = PROG_EXT1_BYTE + 24 * zone;
    const int efx = PROG_EFX1_BYTE + PROG_EFX_SIZE * slot;

    //--------------------------------------------------------------------------
    // Selectors with a rule of their own.
    if (combo == &programListCombo)
    {
        // The page is redrawn when the program arrives (at once with no instrument); the
        // bank of program pads follows the choice now.
        showBankOfProgramShown (programListCombo.getSelectedItemIndex(), ProgramCame::chosen);
        requestProgram();
        return true;
    }

    if (combo == &partTimbreCombos[3])
    {
        soundColTimbreChosen (id);
        return true;
    }

    // No rule for these: they only ever show what the editor holds.
    if (combo == &partOutputCombos[5])
    {
        combo->setSelectedItemIndex (program[PROG_S8_BYTE + 2] - 1, juce::dontSendNotification);
        return true;
    }

    if (const int i = indexOfControl (synthAssignCombos, combo); i >= 0)
    {
        combo->setSelectedItemIndex (programParams.s8.assign[i], juce::dontSendNotification);
        return true;
    }

    if (const int row = indexOfControl (seqDestCombos, combo); row >= 0)
    {
        seqDestinationChosen (row + 1, v);
        return true;
    }

    if (combo == &efxConfigCombo)
    {
        // One configuration for both slots; the instrument hears it for the slot shown.
        program[PROG_EFX1_BYTE + 1] = (juce::uint8) v;
        program[PROG_EFX2_BYTE + 1] = (juce::uint8) v;
        combo->setSelectedId (id, juce::dontSendNotification);
        setProgEffectsOutput();
        setProgEffectsReverbSend();
        Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, 1, v));
        return true;
    }

    if (combo == &efxTypeCombo)
    {
        effectTypeChosen (id);
        return true;
    }

    if (combo == &reverbTypeCombo)
    {
        reverbTypeChosen (id);
        return true;
    }

    //--------------------------------------------------------------------------
    // The general rule: store one byte, re-select, redraw, send.
    struct Row
    {
        juce::ComboBox* combo;
        int byte;                   // program byte, for the layer, zone or slot shown
        Stored stored;
        bool reselect;
        std::function<void()> redraw;
        Wire wire;
        int part;                   // Wire::part only
        int parameter;
    };

    auto pedalLabel = [this] (int entry, const TextList& list, int value)
    {
        return [this, entry, &list, value] { pedalDestLabels[entry].setText (list[value], juce::dontSendNotification); };
    };
    auto mixerOutput = [this] (int strip, int output)
    {
        return [this, strip, output]
        { mixerOutputLabels[strip].setText (PROG_OUTPUT_LIST_NAME[output - 1], juce::dontSendNotification); };
    };
    auto partRedraw = [this] (void (MainComponent::*redraw) (int), int part)
    {
        return [this, redraw, part] { (this->*redraw) (part); };
    };
    auto call = [this] (void (MainComponent::*redraw)())
    {
        return [this, redraw] { (this->*redraw)(); };
    };

    using P = Stored;
    std::vector<Row> rows {
        { &commonCombos[0], PROG_COMMON_BYTE + 2, P::position, true, pedalLabel (0, PROG_FSDEST_LIST_NAME, v), Wire::common, 0, 2 },
        { &commonCombos[1], PROG_COMMON_BYTE + 3, P::position, true, pedalLabel (1, PROG_FSDEST_LIST_NAME, v), Wire::common, 0, 3 },
        { &commonCombos[2], PROG_COMMON_BYTE + 4, P::position, true, pedalLabel (2, PROG_FCDEST_LIST_NAME, v), Wire::common, 0, 4 },
        { &commonCombos[3], PROG_COMMON_BYTE + 5, P::position, true, pedalLabel (3, PROG_FCDEST_LIST_NAME, v), Wire::common, 0, 5 },
        { &commonCombos[4], PROG_COMMON_BYTE + 6, P::position, true, pedalLabel (4, PROG_FCDEST_LIST_NAME, v), Wire::common, 0, 6 },
        { &commonCombos[5], PROG_COMMON_BYTE + 7, P::position, true, call (&MainComponent::setProgMasterTempo), Wire::common, 0, 7 },

        { &partTimbreCombos[0], PROG_EP_BYTE, P::position, false, partRedraw (&MainComponent::setProgTimbre, PART_EP), Wire::part, PART_EP, 0 },
        { &partTimbreCombos[1], PROG_AP_BYTE, P::position, false, partRedraw (&MainComponent::setProgTimbre, PART_AP), Wire::part, PART_AP, 0 },
        { &partTimbreCombos[2], PROG_CL_BYTE, P::position, false, partRedraw (&MainComponent::setProgTimbre, PART_CL), Wire::part, PART_CL, 0 },
        { &partTimbreCombos[4], ext + 7, P::position, false, partRedraw (&MainComponent::setProgTimbre, extPart), Wire::part, extPart, 7 },

        { &partOutputCombos[0], PROG_EP_BYTE + 3, P::id, true, mixerOutput (0, id), Wire::part, PART_EP, 3 },
        { &partOutputCombos[1], PROG_AP_BYTE + 3, P::id, true, mixerOutput (1, id), Wire::part, PART_AP, 3 },
        { &partOutputCombos[2], PROG_CL_BYTE + 3, P::id, true, mixerOutput (2, id), Wire::part, PART_CL, 3 },
        { &partOutputCombos[3], sc + 4, P::id, false, partRedraw (&MainComponent::setProgOutput, scPart), Wire::part, scPart, 4 },
        { &partOutputCombos[4], ext + 2, P::position, false, partRedraw (&MainComponent::setProgOutput, extPart), Wire::part, extPart, 2 },

        { &epAmpModelCombo, PROG_EP_BYTE + 22, P::position, false, {}, Wire::part, PART_EP, 23 },

        { &extControllerCombos[0], ext + 15, P::position, false, {}, Wire::part, extPart, 15 },
        { &extControllerCombos[1], ext + 17, P::position, false, {}, Wire::part, extPart, 17 },
        { &extControllerCombos[2], ext + 19, P::position, false, {}, Wire::part, extPart, 19 },

        { &efxOutputCombo, efx + 2, P::id, false, call (&MainComponent::setProgEffectsOutput), Wire::effect, 0, 2 },
        // Tremolo: only the first sub-type has an LFO wave to set.
        { &efxSubTypeCombos[0], efx + 6, P::position, false,
          [this, v] { efxTremoloWaveCover.setVisible (v != 0); }, Wire::effect, 0, 6 },
        { &efxSubTypeCombos[4], efx + 6, P::position, false, call (&MainComponent::setProgEffectsWahControl), Wire::effect, 0, 6 },
    };

    for (int i = 0; i < 9; ++i)
        rows.push_back ({ &synthCombos[i], PROG_S8_PRESET_BYTE + synthComboRows[i].engineByte, P::position, false, {},
                          Wire::part, PART_S8, synthComboRows[i].parameter });

    for (int i : { 1, 2, 3, 5, 6 }) // chorus, flanger, phaser, amp, delay
        rows.push_back ({ &efxSubTypeCombos[i], efx + 6, P::position, false, {}, Wire::effect, 0, 6 });

    // Preset selectors: tremolo, chorus, flanger, phaser, wah, delay, PEQ3, PEQ5, GEQ5, compressor, rotary.
    void (MainComponent::*presetViews[11])() {
        &MainComponent::setProgEffectsTremolo, &MainComponent::setProgEffectsChorus, &MainComponent::setProgEffectsFlanger,
        &MainComponent::setProgEffectsPhaser,  &MainComponent::setProgEffectsWah,    &MainComponent::setProgEffectsDelay,
        &MainComponent::setProgEffectsPEq3,    &MainComponent::setProgEffectsPEq5,   &MainComponent::setProgEffectsGEq5,
        &MainComponent::setProgEffectsComp,    &MainComponent::setProgEffectsRotary
    };
    for (int i = 0; i < 11; ++i)
        rows.push_back ({ &efxPresetCombos[i], efx + 5, P::position, false, call (presetViews[i]), Wire::effect, 0, 5 });

    for (auto& row : rows)
    {
        if (row.combo != combo)
            continue;

        const int value = row.stored == Stored::id ? id : v;
        program[row.byte] = (juce::uint8) value;

        if (row.reselect)
            combo->setSelectedId (id, juce::dontSendNotification);

        if (row.redraw)
            row.redraw();

        switch (row.wire)
        {
            case Wire::part:   Sysex::send (midiOutput.get(), Sysex::partParameter (row.part, row.parameter, value)); break;
            case Wire::common: Sysex::send (midiOutput.get(), Sysex::commonParameter (row.parameter, value)); break;
            case Wire::effect: Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, row.parameter, value)); break;
        }

        return true;
    }

    return false;
}

//==============================================================================
void MainComponent::soundColTimbreChosen (int id)
{
    // Item ids are family x 128 + sound + 1, across one sub-menu per family.
    const int v = id - 1;
    const int layer = currentSoundColLayer != 0 ? 1 : 0;
    const int part = layer == 0 ? PART_SC1 : PART_SC2;
    auto& block = layer == 0 ? programParams.sc1 : programParams.sc2;

    block.family = (juce::uint8) (v >> 7);
    block.sound = (juce::uint8) (v & 0x7F);

    // A new sound starts with its three knobs centred.
    for (auto& knob : block.knob)
        knob = 64;

    setProgTimbre (part);

    Sysex::send (midiOutput.get(), Sysex::partParameter (part, 0, block.family));
    Sysex::send (midiOutput.get(), Sysex::partParameter (part, 1, block.sound));

    for (int i = 4; i < 7; ++i) // Knob 1, Knob 2, Knob 3
        scDisplays[i].setText ("64", juce::dontSendNotification);
}

void MainComponent::effectTypeChosen (int id)
{
    // Items 1-7 are the types 0-6; items 8-12 the five kinds of type 7.
    const int v = id - 1;
    const int slot = currentEffectsSlot != 0 ? 1 : 0;
    auto& block = programParams.efx[slot];

    if (v < EFX_OTHERS)
    {
        block.type = (juce::uint8) v;
        setProgEffectsType();
        Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, 4, v));
        return;
    }

    block.subType = (juce::uint8) (id - 8);
    block.type = EFX_OTHERS;
    setProgEffectsType();

    // The instrument takes the item's place (7-11) as the type and then the kind.
    Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, 4, v));
    Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, 6, id - 8));
}

void MainComponent::reverbTypeChosen (int id)
{
    // Item ids are family x 8 + type + 1, across one sub-menu per family.
    const int v = id - 1;
    programParams.rev.family = (juce::uint8) (v / 8);
    programParams.rev.type = (juce::uint8) (v % 8);

    Sysex::send (midiOutput.get(), Sysex::reverbParameter (1, programParams.rev.family));
    Sysex::send (midiOutput.get(), Sysex::reverbParameter (2, programParams.rev.type));
}

void MainComponent::seqDestinationChosen (int row, int position)
{
    if (! SEQ_DEST_VALUE.contains (position))
        return;

    auto& destination = sequenceParams.dest[row];
    destination = SEQ_DEST_VALUE[position];

    // The instrument takes a new destination with the row's first step.
    Sysex::send (midiOutput.get(), Sysex::seqParameter (row, destination, 0, sequenceParams.step[row][0]));
}

//==============================================================================
void MainComponent::programSliderMoved (juce::Slider* slider)
{
    const int layer = currentSoundColLayer != 0 ? 1 : 0;
    const int zone = currentExternalZone != 0 ? 1 : 0;

    // The volume sliders edit a mixer strip's volume; the twin panels, the layer or zone shown.
    const int strips[6] { 0, 1, 2, 3 + layer, 5 + zone, 7 };

    if (const int i = indexOfControl (partVolumeSliders, slider); i >= 0)
    {
        const auto& strip = MIXER_STRIPS[strips[i]];
        volumeEdited (strip.volumeByte, strip.part, strip.volumeParameter, slider->getValue());
        return;
    }

    if (const int i = indexOfControl (synthKnobs, slider); i >= 0)
    {
        const auto& knob = knobRows[i];
        const int value = knobByte (slider->getValue(), knob.bipolar);
        programParams.bytes()[PROG_S8_PRESET_BYTE + knob.engineByte] = (juce::uint8) value;

        if (knob.curve == KnobRow::amp)
            setProgS8AmpEnvADSR();
        else if (knob.curve == KnobRow::mod)
            setProgS8ModEnvADSR();

        Sysex::send (midiOutput.get(), Sysex::partParameter (PART_S8, knob.parameter, value));
        return;
    }
}
