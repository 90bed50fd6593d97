/*
 * Turns text typed into an effect display into a byte of the current slot, then rewrites the
 * display from the record and sends the byte. typeEffectsValue finds the label in the views' label
 * arrays, slotByteOf gives the slot byte shown at that position, and rowFor gives the rule that
 * reads the text and the form that writes it back. The three steps share one view number, so the
 * label arrays, the row tables and the view tables must keep the same order. The reverb send
 * belongs to the slot and not to a view, and is handled before the search.
 */
#include "MainComponent/MainComponent.h"

#include "Const/DisplayForms.h"
#include "Const/EffectForms.h"
#include "Const/LayoutEffects.h"
#include "Const/ParamMaps.h"
#include "Const/TypedValues.h"

// Typed values of the EFFECTS sub-panel. Each view's rows are keyed by the
// slot byte (also the wire parameter); which display shows which byte comes
// from the view tables the panel is built from.

namespace
{
using TypedValues::Kind;
using TypedValues::Rule;
using TypedValues::Source;

/** How an effect display is rewritten from its stored byte. */
enum class EffectForm
{
    // Each form needs its case in the switch at the end of typeEffectsValue; without one the typed
    // text would stay in the display as entered.
    decimal, scale10, scale5, list, speedSwitch, eqQ, syncSpeed,
    eqGain, eqFrequency, lrPhase, preDelay, rotarySlow, rotaryFast,   // the label formatters
    wahControl, compThreshold, compAttack, compRelease                 // the slot refreshes
};

// One editable display of a view. The byte counts from the start of the slot's block, so the same
// row serves both slots.
struct EffectRow
{
    int byte;       // slot byte and wire parameter
    Rule rule;
    EffectForm form;
};

constexpr Rule s10 { Kind::scale10 };
constexpr Rule s5 { Kind::scale5 };
constexpr Rule dB { Kind::decibel, 4, 124 };
constexpr Rule int127 { Kind::integer, 0, 127 };
constexpr Rule sync { Kind::syncSpeed };
constexpr Rule lrPhase { Kind::nearest, 0, 127, Source::lrPhase };
constexpr Rule preDelay { Kind::nearest, 0, 127, Source::preDelay };
constexpr Rule slowRpm { Kind::nearest, 0, 127, Source::rotarySlow };
constexpr Rule fastRpm { Kind::nearest, 0, 127, Source::rotaryFast };
// The three bands share one frequency source and differ only in their byte bounds, which overlap:
// byte 23 (60 Hz) lies in the low and middle bands, byte 84 (2000 Hz) in the middle and high ones.
constexpr Rule lowBand { Kind::nearest, 16, 56, Source::eqFrequency };    // 40 Hz .. 400 Hz
constexpr Rule midBand { Kind::nearest, 23, 108, Source::eqFrequency };   // 60 Hz .. 8000 Hz
constexpr Rule highBand { Kind::nearest, 84, 120, Source::eqFrequency };  // 2000 Hz .. 16000 Hz
constexpr Rule eqQ { Kind::nearest, 0, 14, Source::eqQ };

// Shorthand that keeps rule and form together: gain (12) is the row { 12, dB, EffectForm::eqGain
// }.
constexpr EffectRow gain (int byte) { return { byte, dB, EffectForm::eqGain }; }
constexpr EffectRow level10 (int byte) { return { byte, s10, EffectForm::scale10 }; }

// Indexed by EffectsView.
const std::vector<EffectRow> viewRows[NUM_EFFECTS_VIEWS] = {
    // Tremolo
    { level10 (7), { 8, sync, EffectForm::syncSpeed },
      { 9, { Kind::name, 0, 127, Source::lfoWave }, EffectForm::list },
      { 10, lrPhase, EffectForm::lrPhase }, gain (12), gain (13) },
    // Chorus
    { level10 (7), { 8, sync, EffectForm::syncSpeed }, { 9, preDelay, EffectForm::preDelay },
      { 10, lrPhase, EffectForm::lrPhase }, gain (12), gain (13), level10 (14) },
    // Flanger
    { level10 (7), { 8, sync, EffectForm::syncSpeed }, { 9, s5, EffectForm::scale5 },
      { 10, preDelay, EffectForm::preDelay }, { 11, lrPhase, EffectForm::lrPhase },
      gain (13), gain (14), level10 (15) },
    // Phaser
    { level10 (7), { 8, sync, EffectForm::syncSpeed }, level10 (9), level10 (10),
      { 11, lrPhase, EffectForm::lrPhase }, gain (13), gain (14), level10 (15) },
    // Wah: the control display (11) reads by the wah mode
    { level10 (7), level10 (8), level10 (9), { 10, { Kind::name, 0, 127, Source::filterType }, EffectForm::list },
      { 11, s10, EffectForm::wahControl }, gain (13), gain (14) },
    // Amp
    { level10 (7), { 8, int127, EffectForm::decimal }, gain (9), gain (10), gain (11) },
    // Delay: its Time display (7) takes no typed value
    { level10 (8), level10 (9), gain (11), gain (12), level10 (13) },
    // PEQ3
    { { 7, lowBand, EffectForm::eqFrequency }, gain (8), { 9, midBand, EffectForm::eqFrequency }, gain (10),
      { 11, eqQ, EffectForm::eqQ }, { 12, highBand, EffectForm::eqFrequency }, gain (13) },
    // PEQ5
    { { 7, lowBand, EffectForm::eqFrequency }, gain (8), { 9, midBand, EffectForm::eqFrequency }, gain (10),
      { 11, eqQ, EffectForm::eqQ }, { 12, midBand, EffectForm::eqFrequency }, gain (13),
      { 14, eqQ, EffectForm::eqQ }, { 15, midBand, EffectForm::eqFrequency }, gain (16),
      { 17, eqQ, EffectForm::eqQ }, { 18, highBand, EffectForm::eqFrequency }, gain (19) },
    // GEQ5
    { gain (7), gain (8), gain (9), gain (10), gain (11) },
    // Compressor
    { { 7, { Kind::threshold }, EffectForm::compThreshold },
      { 8, { Kind::name, 0, 127, Source::compRatio }, EffectForm::list },
      { 9, { Kind::nearest, 0, 127, Source::compAttack }, EffectForm::compAttack },
      { 10, { Kind::nearest, 0, 127, Source::compRelease }, EffectForm::compRelease },
      { 11, int127, EffectForm::decimal }, gain (12), gain (13) },
    // Rotary
    { { 8, { Kind::name, 0, 127, Source::rotarySpeed }, EffectForm::speedSwitch }, level10 (9), level10 (10),
      { 11, slowRpm, EffectForm::rotarySlow }, { 12, fastRpm, EffectForm::rotaryFast }, level10 (13),
      { 14, slowRpm, EffectForm::rotarySlow }, { 15, fastRpm, EffectForm::rotaryFast }, level10 (16),
      gain (17), gain (18) },
};

/** The slot byte that display i of a view shows, or -1. */
int slotByteOf (int view, int display)
{
    // The kind is tested along with the index, so a control of another kind with the same index is
    // passed over.
    for (auto& c : EffectsViews::view (view).controls)
        if (c.kind == EffectsViews::Kind::display && c.index == display)
            return c.slotByte;
    // No row has a negative byte, so rowFor finds nothing for -1 and the edit ends there.
    return -1;
}

// Returns a pointer into the constant table, or null when the byte takes no typed value. The
// Delay's Time display is such a case: its byte 7 has no row in that view.
const EffectRow* rowFor (int view, int byte)
{
    for (auto& r : viewRows[view])
        if (r.byte == byte)
            return &r;
    return nullptr;
}
} // namespace

void MainComponent::typeEffectsValue (juce::Label& label, const juce::String& text)
{
    // Any value but 0 means the second slot.
    const int slot = currentEffectsSlot != 0 ? 1 : 0;
    // Where the slot's bytes begin in the program record. The record is addressed by block plus
    // offset, the message by slot and offset separately.
    const int block = efxSlotByte (slot);

    if (&label == &efxReverbSendLabel)
    {
        // Lies below the bytes of the view rows, which start at 7, so no row covers it.
        constexpr int reverbSend = 3;
        setRecordByte (programParams, block + reverbSend, *TypedValues::parse (int127, text));
        setProgEffectsReverbSend();
        // The value is read back from the record, so the message carries what was stored.
        Sysex::send (midiOutput.get(),
                     Sysex::effectParameter (slot, reverbSend, getRecordByte (programParams, block + reverbSend)));
        return;
    }

    // Every view's displays are handled while EFFECTS is shown, whichever view is laid out.
    struct Family
    {
        CustomLabel* labels; // indexed as CustomLabels
        int count;
    };

    // Position v must mean the same effect here, in viewRows and in EffectsViews::view, as with
    // the Delay at 6 in the first two. Otherwise a text would be read by another effect's rule and
    // stored in the wrong byte.
    const Family families[NUM_EFFECTS_VIEWS] = {
        { efxTremoloLabels, (int) std::size (efxTremoloLabels) }, { efxChorusLabels, (int) std::size (efxChorusLabels) },
        { efxFlangerLabels, (int) std::size (efxFlangerLabels) }, { efxPhaserLabels, (int) std::size (efxPhaserLabels) },
        { efxWahLabels, (int) std::size (efxWahLabels) },         { efxAmpLabels, (int) std::size (efxAmpLabels) },
        { efxDelayLabels, (int) std::size (efxDelayLabels) },     { efxPEq3Labels, (int) std::size (efxPEq3Labels) },
        { efxPEq5Labels, (int) std::size (efxPEq5Labels) },       { efxGEq5Labels, (int) std::size (efxGEq5Labels) },
        { efxCompLabels, (int) std::size (efxCompLabels) },       { efxRotaryLabels, (int) std::size (efxRotaryLabels) },
    };

    const EffectRow* row = nullptr;
    // Kept after the search, because the sync byte is looked up by view.
    int view = -1;

    // The search stops on the view and not on the row, since a label can be found and still have
    // no row.
    for (int v = 0; v < NUM_EFFECTS_VIEWS && view < 0; ++v)
        for (int i = 0; i < families[v].count; ++i)
            if (&label == &families[v].labels[i])
            {
                view = v;
                row = rowFor (v, slotByteOf (v, i));
            }

    // Reached with null for a label outside these arrays and for a display without a row; neither
    // case stores, redraws or sends anything.
    if (row == nullptr)
        return;

    const int byte = block + row->byte;
    const int syncByte = EffectForms::syncByteOf (view);
    // A view without a sync byte counts as sync off. The value is needed twice: as on or off to
    // read the text, and in full to write a speed back.
    const int sync = syncByte >= 0 ? getRecordByte (programParams, block + syncByte) : 0;
    const bool syncOn = sync > 0;

    std::optional<int> typed;

    // What the text means here depends on the wah mode as well as on sync, so the s10 rule in this
    // row is not used.
    if (row->form == EffectForm::wahControl)
    {
        constexpr int wahMode = 6;
        typed = TypedValues::wahControl (text, getRecordByte (programParams, block + wahMode), syncOn);
    }
    else
    {
        typed = TypedValues::parse (row->rule, text, syncOn);
    }

    // Text that gives no value leaves the record alone. The steps below still run, so the display
    // returns to the stored value and that value is sent again.
    if (typed)
        setRecordByte (programParams, byte, *typed);

    // Read after the store, so that the display and the message both follow the record and not the
    // typed text.
    const auto stored = getRecordByte (programParams, byte);
    const auto v = (juce::uint8) stored;
    // Without notification, since a notified change would call labelTextChanged again from inside
    // this edit.
    auto show = [&label] (const juce::String& t) { label.setText (t, juce::dontSendNotification); };

    switch (row->form)
    {
        case EffectForm::decimal:     show (DisplayForms::decimal (stored)); break;
        case EffectForm::scale10:     show (DisplayForms::scale10 (stored)); break;
        case EffectForm::scale5:      show (DisplayForms::scale5 (stored)); break;
        // Taken from the source named in the row's rule, so reading and display use the same list.
        case EffectForm::list:        show (TypedValues::listOf (row->rule.source)[stored]); break; // "" beyond the list
        case EffectForm::speedSwitch: show (EffectForms::speedSwitch (stored)); break;
        case EffectForm::eqQ:         show (EffectForms::eqQ (stored)); break;
        // The same speed byte can read differently with sync on, so the sync value goes along with
        // it.
        case EffectForm::syncSpeed:   show (EffectForms::syncSpeed (stored, sync)); break;
        // The formatters from here to rotaryFast take the label because several displays can share
        // a form: PEQ5 alone has five gains.
        case EffectForm::eqGain:        setProgEffectsEQGain (&label, v); break;
        case EffectForm::eqFrequency:   setProgEffectsEQFreq (&label, v); break;
        case EffectForm::lrPhase:       setProgEffectsLRPhase (&label, v); break;
        case EffectForm::preDelay:      setProgEffectsPreDelay (&label, v); break;
        case EffectForm::rotarySlow:    setProgEffectsRotarySlow (&label, v); break;
        case EffectForm::rotaryFast:    setProgEffectsRotaryFast (&label, v); break;
        // The last four forms each belong to a single row in the tables, so their refreshes need
        // no label.
        case EffectForm::wahControl:    setProgEffectsWahControl(); break;
        case EffectForm::compThreshold: setProgEffectsCompThreshold(); break;
        case EffectForm::compAttack:    setProgEffectsCompAttack(); break;
        case EffectForm::compRelease:   setProgEffectsCompRelease(); break;
    }

    // Sends the offset within the slot, not the record position: row byte 12 of the second slot
    // goes out as slot 1, parameter 12.
    Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, row->byte, stored));
}
