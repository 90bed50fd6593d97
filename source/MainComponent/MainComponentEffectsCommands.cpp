#include "MainComponent/MainComponent.h"

#include "Const/LayoutEffects.h"
#include "Const/ProgramSteps.h"

// EFFECTS sub-panel: the slot's on/off switch and Reverb Send pair, then the
// pairs and the switch of the effect view laid out. Every button writes one
// byte of the slot shown and sends it as that slot's effect parameter; the
// preset byte and the panel's layout stay as they are.

namespace
{
constexpr int fx1Lamp = 8; // progTabLeds: FX1, then FX2

const EffectSteps::Pair* pairOf (const EffectSteps::View& view, int slotByte) noexcept
{
    for (auto& p : view.pairs)
        if (p.slotByte == slotByte)
            return &p;
    return nullptr;
}
} // namespace

bool MainComponent::effectsButtonClicked (juce::Button* button)
{
    // The command is that of the slot shown when the click arrives.
    const int slot = shownEffectsSlot();
    auto* bytes = shownEffectsBytes();

    if (button == &efxOnOffButton)
    {
        const bool on = button->getToggleState();
        bytes[EffectSteps::onOffByte] = on ? 1 : 0;
        efxOnOffButton.setToggleState (on, juce::dontSendNotification);
        progTabLeds[fx1Lamp + slot].setToggleState (on, juce::dontSendNotification);
        Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, EffectSteps::onOffByte, on ? 1 : 0));
        return true;
    }

    if (button == &efxReverbSendMinusButton || button == &efxReverbSendPlusButton)
    {
        const int n = EffectSteps::reverbSendByte;
        const int v = ProgramSteps::plainStep (bytes[n], button == &efxReverbSendPlusButton, 0, 127);
        bytes[n] = (juce::uint8) v;
        setProgEffectsReverbSend();
        Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, n, v));
        return true;
    }

    // Only the buttons of the view laid out are live.
    const int view = currentEffectsView;
    auto* table = EffectSteps::view (view);
    if (table == nullptr)
        return false;

    auto* minus = effectsViewButtons (view, false);
    auto* plus = effectsViewButtons (view, true);

    for (auto& c : EffectsViews::view (view).controls)
    {
        if (c.kind != EffectsViews::Kind::display || minus == nullptr || plus == nullptr)
            continue;

        if (button == &minus[c.index] || button == &plus[c.index])
        {
            stepEffectsPair (view, c.slotByte, button == &plus[c.index]);
            return true;
        }
    }

    // A view has at most one switch: Sync, or the rotary's Brake.
    if (button != nullptr && button == effectsViewSwitch (view) && ! table->switches.empty())
    {
        const auto& s = table->switches.front();
        const bool on = button->getToggleState();
        bytes[s.slotByte] = on ? 1 : 0;
        button->setToggleState (on, juce::dontSendNotification);

        // Sync changes how the speed reads, not the speed byte.
        if (s.redrawByte >= 0)
            setProgEffectsViewByte (view, s.redrawByte);

        Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, s.slotByte, on ? 1 : 0));
        return true;
    }

    return false;
}

void MainComponent::stepEffectsPair (int view, int slotByte, bool up)
{
    auto* table = EffectSteps::view (view);
    auto* row = table != nullptr ? pairOf (*table, slotByte) : nullptr;
    if (row == nullptr)
        return;

    const int slot = shownEffectsSlot();
    auto* bytes = shownEffectsBytes();

    const bool synced = table->syncByte >= 0 && bytes[table->syncByte] != 0;
    const bool divide = row->step == ProgramSteps::Step::autoWah
                            ? synced && bytes[EffectSteps::wahModeByte] == EffectSteps::autoWahMode
                            : synced;

    const auto stored = ProgramSteps::next (row->step, bytes[slotByte], up, row->lo, row->hi, divide);
    if (! stored.has_value())
        return;

    bytes[slotByte] = (juce::uint8) *stored;
    setProgEffectsViewByte (view, slotByte);
    Sysex::send (midiOutput.get(), Sysex::effectParameter (slot, slotByte, *stored));
}

juce::ImageButton* MainComponent::effectsViewButtons (int view, bool plus) noexcept
{
    switch (view)
    {
        case EFX_VIEW_TREMOLO: return plus ? efxTremoloPlusButtons : efxTremoloMinusButtons;
        case EFX_VIEW_CHORUS:  return plus ? efxChorusPlusButtons : efxChorusMinusButtons;
        case EFX_VIEW_FLANGER: return plus ? efxFlangerPlusButtons : efxFlangerMinusButtons;
        case EFX_VIEW_PHASER:  return plus ? efxPhaserPlusButtons : efxPhaserMinusButtons;
        case EFX_VIEW_WAH:     return plus ? efxWahPlusButtons : efxWahMinusButtons;
        case EFX_VIEW_AMP:     return plus ? efxAmpPlusButtons : efxAmpMinusButtons;
        case EFX_VIEW_DELAY:   return plus ? efxDelayPlusButtons : efxDelayMinusButtons;
        case EFX_VIEW_PEQ3:    return plus ? efxPEq3PlusButtons : efxPEq3MinusButtons;
        case EFX_VIEW_PEQ5:    return plus ? efxPEq5PlusButtons : efxPEq5MinusButtons;
        case EFX_VIEW_GEQ5:    return plus ? efxGEq5PlusButtons : efxGEq5MinusButtons;
        case EFX_VIEW_COMP:    return plus ? efxCompPlusButtons : efxCompMinusButtons;
        case EFX_VIEW_ROTARY:  return plus ? efxRotaryPlusButtons : efxRotaryMinusButtons;
        default:               return nullptr;
    }
}
