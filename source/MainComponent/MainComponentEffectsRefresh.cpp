#include "MainComponent/MainComponent.h"

#include "Const/EffectForms.h"
#include "Const/LayoutEffects.h"
#include "Const/Resources.h"
#include "MainComponent/EffectsLayout.h"

// The EFFECTS sub-panel refreshed from the effect slot shown: the slot's
// shared controls, the choice and layout of its view, and every control of
// the view in its display form. Which control shows which slot byte comes from
// the view tables of Const/LayoutEffects.h, the form of each byte from
// Const/EffectForms.h. Controls are written without notification; nothing is
// sent and no record is written.

namespace
{
constexpr int fx1Lamp = 8, reverbLamp = 10; // progTabLeds: FX1, FX2 (9), Reverb
constexpr int serialConfig = 1;

/** The view that an effect type and sub-type show, or -1 when they show none. */
int viewForType (int type, int subType)
{
    if (type >= EFX_TREMOLO && type <= EFX_DELAY)
        return type;
    if (type == EFX_OTHERS && subType >= 0 && subType <= EFX_VIEW_ROTARY - EFX_VIEW_PEQ3)
        return EFX_VIEW_PEQ3 + subType;
    return -1;
}

/** The control of a view that shows this slot byte as a display, or nullptr. */
const EffectsViews::Control* displayOf (int view, int slotByte)
{
    for (auto& c : EffectsViews::view (view).controls)
        if (c.kind == EffectsViews::Kind::display && c.slotByte == slotByte)
            return &c;
    return nullptr;
}
} // namespace

//==============================================================================
// Forms with operations of their own

void MainComponent::setProgEffectsEQGain (juce::Label* label, juce::uint8 value)
{
    if (label != nullptr)
        label->setText (EffectForms::eqGain (value), juce::dontSendNotification);
}

void MainComponent::setProgEffectsEQFreq (juce::Label* label, juce::uint8 value)
{
    if (label != nullptr)
        label->setText (EffectForms::eqFrequency (value), juce::dontSendNotification);
}

void MainComponent::setProgEffectsLRPhase (juce::Label* label, juce::uint8 value)
{
    if (label != nullptr)
        label->setText (EffectForms::phase (value), juce::dontSendNotification);
}

void MainComponent::setProgEffectsPreDelay (juce::Label* label, juce::uint8 value)
{
    if (label != nullptr)
        label->setText (EffectForms::preDelay (value), juce::dontSendNotification);
}

void MainComponent::setProgEffectsRotarySlow (juce::Label* label, juce::uint8 value)
{
    if (label != nullptr)
        label->setText (EffectForms::rotorSlow (value), juce::dontSendNotification);
}

void MainComponent::setProgEffectsRotaryFast (juce::Label* label, juce::uint8 value)
{
    if (label != nullptr)
        label->setText (EffectForms::rotorFast (value), juce::dontSendNotification);
}

void MainComponent::setProgEffectsDelayTime()
{
    setProgEffectsViewByte (EFX_VIEW_DELAY, 7);
}

void MainComponent::setProgEffectsCompThreshold()
{
    setProgEffectsViewByte (EFX_VIEW_COMP, 7);
}

void MainComponent::setProgEffectsCompAttack()
{
    setProgEffectsViewByte (EFX_VIEW_COMP, 9);
}

void MainComponent::setProgEffectsCompRelease()
{
    setProgEffectsViewByte (EFX_VIEW_COMP, 10);
}

//==============================================================================
// The slot's shared controls

void MainComponent::setProgEffectsType()
{
    const auto* slot = shownEffectsBytes();

    // The switch follows the slot shown; each lamp always follows its own slot.
    efxOnOffButton.setToggleState (slot[0] != 0, juce::dontSendNotification);
    for (int s = 0; s < 2; ++s)
        progTabLeds[fx1Lamp + s].setToggleState (programParams.efx[s].onOff != 0, juce::dontSendNotification);

    // Type selector positions are the view numbers ("Others" items counted in).
    const int view = viewForType (slot[4], slot[6]);
    selectEntry (efxTypeCombo, view);
    selectEntry (efxConfigCombo, slot[1]);
    setProgEffectsOutput();

    reverbOnOffButton.setToggleState (programParams.rev.onOff != 0, juce::dontSendNotification);
    progTabLeds[reverbLamp].setToggleState (programParams.rev.onOff != 0, juce::dontSendNotification);
    setProgEffectsReverbSend();

    // A type without a view leaves the panel laid out as it was.
    switch (view)
    {
        case EFX_VIEW_TREMOLO: setProgEffectsTremolo(); break;
        case EFX_VIEW_CHORUS:  setProgEffectsChorus(); break;
        case EFX_VIEW_FLANGER: setProgEffectsFlanger(); break;
        case EFX_VIEW_PHASER:  setProgEffectsPhaser(); break;
        case EFX_VIEW_WAH:     setProgEffectsWah(); break;
        case EFX_VIEW_AMP:     setProgEffectsView (EFX_VIEW_AMP); break;
        case EFX_VIEW_DELAY:   setProgEffectsDelay(); break;
        case EFX_VIEW_PEQ3:    setProgEffectsPEq3(); break;
        case EFX_VIEW_PEQ5:    setProgEffectsPEq5(); break;
        case EFX_VIEW_GEQ5:    setProgEffectsGEq5(); break;
        case EFX_VIEW_COMP:    setProgEffectsComp(); break;
        case EFX_VIEW_ROTARY:  setProgEffectsRotary(); break;
        default:               break;
    }
}

void MainComponent::setProgEffectsOutput()
{
    const auto* slot = shownEffectsBytes();

    // In series FX1 feeds FX2, so FX1 has no output of its own.
    if (shownEffectsSlot() == 0 && slot[1] == serialConfig)
    {
        efxOutputCombo.setEnabled (false);
        efxOutputCombo.setText ("----", juce::dontSendNotification);
        return;
    }

    efxOutputCombo.setEnabled (true);
    selectEntry (efxOutputCombo, slot[2] - 1);
}

void MainComponent::setProgEffectsReverbSend()
{
    const auto* slot = shownEffectsBytes();
    const bool serial = shownEffectsSlot() == 0 && slot[1] == serialConfig;

    for (juce::Component* c : { (juce::Component*) &efxReverbSendLabel, (juce::Component*) &efxReverbSendMinusButton,
                                (juce::Component*) &efxReverbSendPlusButton })
        c->setEnabled (! serial);

    efxReverbSendLabel.setText (serial ? juce::String ("----") : DisplayForms::decimal (slot[3]), juce::dontSendNotification);
}

void MainComponent::showProgEffectsPresetCombo()
{
    for (auto& box : efxPresetCombos)
        box.setVisible (false);
    efxAmpPlaceholder.setVisible (false);

    // The amp view, and a view that does not exist, have no preset selector.
    const int preset = currentEffectsView >= 0 && currentEffectsView < EffectsViews::viewCount
                           ? EffectsViews::view (currentEffectsView).presetCombo
                           : -1;
    if (preset >= 0)
        efxPresetCombos[preset].setVisible (true);
    else
        efxAmpPlaceholder.setVisible (true);
}

//==============================================================================
// The views

void MainComponent::setProgEffectsTremolo() { setProgEffectsView (EFX_VIEW_TREMOLO); }
void MainComponent::setProgEffectsChorus()  { setProgEffectsView (EFX_VIEW_CHORUS); }
void MainComponent::setProgEffectsFlanger() { setProgEffectsView (EFX_VIEW_FLANGER); }
void MainComponent::setProgEffectsPhaser()  { setProgEffectsView (EFX_VIEW_PHASER); }
void MainComponent::setProgEffectsWah()     { setProgEffectsView (EFX_VIEW_WAH); }
void MainComponent::setProgEffectsDelay()   { setProgEffectsView (EFX_VIEW_DELAY); }
void MainComponent::setProgEffectsPEq3()    { setProgEffectsView (EFX_VIEW_PEQ3); }
void MainComponent::setProgEffectsPEq5()    { setProgEffectsView (EFX_VIEW_PEQ5); }
void MainComponent::setProgEffectsGEq5()    { setProgEffectsView (EFX_VIEW_GEQ5); }
void MainComponent::setProgEffectsComp()    { setProgEffectsView (EFX_VIEW_COMP); }
void MainComponent::setProgEffectsRotary()  { setProgEffectsView (EFX_VIEW_ROTARY); }

void MainComponent::setProgEffectsView (int view)
{
    if (view < 0 || view >= EffectsViews::viewCount)
        return;

    const auto& table = EffectsViews::view (view);
    const auto* slot = shownEffectsBytes();
    auto& panel = efxPanels[view];

    currentEffectsView = view;
    showProgEffectsPresetCombo();

    // The shared slot controls belong to the panel laid out last; they keep their places.
    for (juce::Component* c : { (juce::Component*) &efxReverbSendLabel, (juce::Component*) &efxReverbSendPlusButton,
                                (juce::Component*) &efxReverbSendMinusButton, (juce::Component*) &efxOutputCombo,
                                (juce::Component*) &efxConfigCombo })
        panel.addAndMakeVisible (c);

    // A preset other than Custom gives the reduced layout; the amp view has only the full one.
    EffectsLayout::apply (panel, view, view != EFX_VIEW_AMP && slot[5] != 0);
    progEffectsViewport.setViewedComponent (&panel, false);

    if (table.presetCombo >= 0)
        selectEntry (efxPresetCombos[table.presetCombo], slot[5]);

    // Every control of the view's table; the wah's control display ends with
    // its caption and Sync switch (setProgEffectsWahControl).
    for (int b = 0; b < EffectForms::slotBytes; ++b)
        setProgEffectsViewByte (view, b);
}

void MainComponent::setProgEffectsViewByte (int view, int slotByte)
{
    if (view < 0 || view >= EffectsViews::viewCount || slotByte < 0 || slotByte >= EffectForms::slotBytes)
        return;

    using namespace EffectsViews;
    const auto& table = EffectsViews::view (view);
    const auto* slot = shownEffectsBytes();
    const int value = slot[slotByte];
    const int syncByte = EffectForms::syncByteOf (view);
    const int tempo = programParams.common.masterTempo;

    for (auto& c : table.controls)
    {
        if (c.slotByte != slotByte)
            continue;

        switch (c.kind)
        {
            case Kind::selector:
                selectEntry (efxSubTypeCombos[table.subTypeCombo], value);
                break;

            case Kind::toggle:
                if (auto* button = effectsViewSwitch (view))
                    button->setToggleState (value != 0, juce::dontSendNotification);
                break;

            case Kind::display:
            {
                const auto form = EffectForms::formOf (view, slotByte);
                if (form == EffectForms::Form::wahControl)
                    setProgEffectsWahControl();
                else if (auto* labels = effectsViewLabels (view))
                    labels[c.index].setText (EffectForms::text (form, slot, slotByte, syncByte, tempo), juce::dontSendNotification);
                break;
            }

            case Kind::patch:
                break;
        }
    }

    // The LFO Wave row means nothing for the vibrato.
    if (view == EFX_VIEW_TREMOLO && slotByte == 6)
        efxTremoloWaveCover.setVisible (value != 0);
}

void MainComponent::setProgEffectsWahControl()
{
    const auto* slot = shownEffectsBytes();
    const int mode = slot[6];
    if (mode > 2)
        return; // no such mode: the display, its caption and the switch stay as they are

    const auto* control = displayOf (EFX_VIEW_WAH, 11);
    if (control == nullptr)
        return;

    efxWahLabels[control->index].setText (EffectForms::wahControl (slot[11], mode, slot[12]), juce::dontSendNotification);

    // Mode 1 (Auto) shows the panel's own "LFO Speed" caption and the Sync switch.
    const int caption = mode == 0 ? EffectsViews::wahControlCaptionImage : EffectsViews::wahSensitivityCaptionImage;
    wahControlCaption.setImage (mode == 1 ? juce::Image() : Resources::getImage (caption),
                                juce::RectanglePlacement (juce::RectanglePlacement::xMid | juce::RectanglePlacement::yTop
                                                          | juce::RectanglePlacement::doNotResize));
    efxWahSyncButton.setVisible (mode == 1);
    wahSyncCover.setVisible (mode != 1);
}

//==============================================================================
// A parameter received from the instrument

void MainComponent::setEfxParameter (int code)
{
    const int slot = ((code >> 8) - 11) & 0xFF;
    const int p = code & 0xFF;

    // A lamp shows its own slot's switch whichever slot is shown.
    if (p == 0 && (slot == 0 || slot == 1))
        progTabLeds[fx1Lamp + slot].setToggleState (programParams.efx[slot].onOff != 0, juce::dontSendNotification);

    if (slot != shownEffectsSlot())
        return;

    const auto* bytes = shownEffectsBytes();
    switch (p)
    {
        case 0: efxOnOffButton.setToggleState (bytes[0] != 0, juce::dontSendNotification); break;
        case 1:
            selectEntry (efxConfigCombo, bytes[1]);
            setProgEffectsOutput();
            setProgEffectsReverbSend();
            break;
        case 2: setProgEffectsOutput(); break;
        case 3: setProgEffectsReverbSend(); break;
        default: break;
    }

    // The view laid out decides, not the type byte; type and preset wait for the next full refresh.
    const int view = currentEffectsView;
    setProgEffectsViewByte (view, p);

    // A new sync byte changes how the speeds read.
    if (p == EffectForms::syncByteOf (view))
    {
        if (view == EFX_VIEW_WAH)
            setProgEffectsWahControl();
        else if (view == EFX_VIEW_DELAY)
            setProgEffectsDelayTime();
        else
            setProgEffectsViewByte (view, 8);
    }
    else if (view == EFX_VIEW_WAH && p == 6)
    {
        setProgEffectsWahControl();
    }
}

//==============================================================================
// Helpers

juce::uint8* MainComponent::shownEffectsBytes() noexcept
{
    return reinterpret_cast<juce::uint8*> (&programParams.efx[shownEffectsSlot()]);
}

CustomLabel* MainComponent::effectsViewLabels (int view) noexcept
{
    switch (view)
    {
        case EFX_VIEW_TREMOLO: return efxTremoloLabels;
        case EFX_VIEW_CHORUS:  return efxChorusLabels;
        case EFX_VIEW_FLANGER: return efxFlangerLabels;
        case EFX_VIEW_PHASER:  return efxPhaserLabels;
        case EFX_VIEW_WAH:     return efxWahLabels;
        case EFX_VIEW_AMP:     return efxAmpLabels;
        case EFX_VIEW_DELAY:   return efxDelayLabels;
        case EFX_VIEW_PEQ3:    return efxPEq3Labels;
        case EFX_VIEW_PEQ5:    return efxPEq5Labels;
        case EFX_VIEW_GEQ5:    return efxGEq5Labels;
        case EFX_VIEW_COMP:    return efxCompLabels;
        case EFX_VIEW_ROTARY:  return efxRotaryLabels;
        default:               return nullptr;
    }
}

juce::ImageButton* MainComponent::effectsViewSwitch (int view) noexcept
{
    switch (view)
    {
        case EFX_VIEW_TREMOLO: return &efxTremoloSyncButton;
        case EFX_VIEW_CHORUS:  return &efxChorusSyncButton;
        case EFX_VIEW_FLANGER: return &efxFlangerSyncButton;
        case EFX_VIEW_PHASER:  return &efxPhaserSyncButton;
        case EFX_VIEW_WAH:     return &efxWahSyncButton;
        case EFX_VIEW_DELAY:   return &efxDelaySyncButton;
        case EFX_VIEW_ROTARY:  return &efxRotaryBrakeButton;
        default:               return nullptr;
    }
}

void MainComponent::selectEntry (juce::ComboBox& box, int position)
{
    // getItemId counts through sub-menus and gives 0 (no selection, empty text) past the end.
    box.setSelectedId (position >= 0 ? box.getItemId (position) : 0, juce::dontSendNotification);
}
