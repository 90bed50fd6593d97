#include "MainComponent/MainComponent.h"

#include "Const/LayoutEffects.h"
#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "MainComponent/EffectsLayout.h"

// Construction of the EFFECTS sub-panel: the frame with the slot switch, the
// type and preset selectors, the viewport, the five shared slot controls and
// the twelve effect views. Every place comes from the view tables of
// Const/LayoutEffects.h, from which the pictures' captions are drawn too.

namespace
{
const juce::Colour lightText { 0xFFF0F0F0 };
const juce::Colour accent { 0xFF388AF9 };
const juce::Colour transparent { 0x00000000 };
const juce::Colour invisibleGrey { 0x00CCCCCC };

/** Preset list of each view (none for amp), in EffectsView order. */
const juce::StringArray& presetList (int view)
{
    static const juce::StringArray none;
    switch (view)
    {
        case EFX_VIEW_TREMOLO: return PROG_EFX_TREMOLO_PRESET_LIST_NAME;
        case EFX_VIEW_CHORUS:  return PROG_EFX_CHORUS_PRESET_LIST_NAME;
        case EFX_VIEW_FLANGER: return PROG_EFX_FLANGER_PRESET_LIST_NAME;
        case EFX_VIEW_PHASER:  return PROG_EFX_PHASER_PRESET_LIST_NAME;
        case EFX_VIEW_WAH:     return PROG_EFX_WAH_PRESET_LIST_NAME;
        case EFX_VIEW_DELAY:   return PROG_EFX_DELAY_PRESET_LIST_NAME;
        case EFX_VIEW_PEQ3:    return PROG_EFX_PEQ3_PRESET_LIST_NAME;
        case EFX_VIEW_PEQ5:    return PROG_EFX_PEQ5_PRESET_LIST_NAME;
        case EFX_VIEW_GEQ5:    return PROG_EFX_GEQ5_PRESET_LIST_NAME;
        case EFX_VIEW_COMP:    return PROG_EFX_COMP_PRESET_LIST_NAME;
        case EFX_VIEW_ROTARY:  return PROG_EFX_ROTARY_PRESET_LIST_NAME;
        default:               return none;
    }
}

/** Sub-type (amp: amp type) list of the views that have a selector. */
const juce::StringArray& subTypeList (int view)
{
    static const juce::StringArray none;
    switch (view)
    {
        case EFX_VIEW_TREMOLO: return PROG_EFX_TREMOLO_TYPE_LIST_NAME;
        case EFX_VIEW_CHORUS:  return PROG_EFX_CHORUS_TYPE_LIST_NAME;
        case EFX_VIEW_FLANGER: return PROG_EFX_FLANGER_TYPE_LIST_NAME;
        case EFX_VIEW_PHASER:  return PROG_EFX_PHASER_TYPE_LIST_NAME;
        case EFX_VIEW_WAH:     return PROG_EFX_WAH_TYPE_LIST_NAME;
        case EFX_VIEW_AMP:     return PROG_EFX_AMP_TYPE_LIST_NAME;
        case EFX_VIEW_DELAY:   return PROG_EFX_DELAY_TYPE_LIST_NAME;
        default:               return none;
    }
}

/** Display x of the column a display belongs to (the builders' place). */
int columnX (int x)
{
    return x < 425 ? 177 : 607;
}

/** A single click edits; typed text is kept when the focus goes. */
void makeEditable (CustomLabel& label, EffectsViews::Input input)
{
    label.setEditable (true, false, false);
    label.setInputRestrictions (EffectsViews::maxLength (input), EffectsViews::allowedCharacters (input));
}
} // namespace

void MainComponent::buildEffectsPanel()
{
    using namespace EffectsViews;

    // 1. Frame, hidden until its side-bar tab shows it, and the amp placeholder.
    initBackground (progEffectsPanel, frameImage, { 134, 149, 890, 566 });
    addChildComponent (progEffectsPanel);
    initBackground (efxAmpPlaceholder, ampPlaceholderImage, ampPlaceholderBounds);
    progEffectsPanel.addChildComponent (efxAmpPlaceholder);

    // 2. The view panels with their full pictures; the viewport shows one at
    //    a time, so none has a parent. The rotary panel comes seventh.
    for (int v : { 0, 1, 2, 3, 4, 5, 11, 6, 7, 8, 9, 10 })
        EffectsLayout::setPicture (efxPanels[v], v, false);

    // 3. Viewport.
    initProgViewport (progEffectsViewport, efxPanels[EFX_VIEW_PEQ3], progEffectsPanel);
    progEffectsViewport.setBounds (viewportBounds);

    // 4. Slot switch, type selector and the shared slot controls, built on the
    //    tremolo panel and moved into whichever panel is laid out.
    initProgModuleOnOffButton (efxOnOffButton, progEffectsPanel);

    {
        const auto font = juce::Font ("Arial", 23.0f, juce::Font::plain);
        efxTypeCombo.setFonts (font, font);
        efxTypeCombo.setBounds (typeComboBounds);
        auto& lf = efxTypeCombo.getCBLookAndFeel();
        lf.setColour (juce::ComboBox::backgroundColourId, transparent);
        lf.setColour (juce::ComboBox::outlineColourId, invisibleGrey);
        lf.setColour (juce::ComboBox::buttonColourId, invisibleGrey);
        lf.setColour (juce::ComboBox::arrowColourId, transparent);
        lf.setColour (juce::PopupMenu::highlightedBackgroundColourId, accent);
        efxTypeCombo.setColour (juce::ComboBox::textColourId, lightText);
        efxTypeCombo.setEditableText (false);
        efxTypeCombo.setJustificationType (juce::Justification::left);

        // Types 0-6 are items 1-7; the five kinds of type 7 follow in "Others".
        const char* const types[] = { "Tremolo", "Chorus", "Flanger", "Phaser", "Wah", "Amp", "Delay" };
        auto* menu = efxTypeCombo.getRootMenu();
        for (int i = 0; i < 7; ++i)
            menu->addItem (i + 1, types[i]);
        juce::PopupMenu others;
        for (int i = 0; i < PROG_EFX_OTHERS_LIST_NAME.size(); ++i)
            others.addItem (8 + i, PROG_EFX_OTHERS_LIST_NAME[i]);
        menu->addSubMenu ("Others", others, true);

        efxTypeCombo.addListener (this);
        progEffectsPanel.addAndMakeVisible (efxTypeCombo);
    }

    auto& home = efxPanels[EFX_VIEW_TREMOLO];
    auto at = [] (const char* name) { return Layout::boundsOf (name).getPosition(); };

    initProgCombo (efxOutputCombo, at ("efxOutputCombo").x, at ("efxOutputCombo").y, PROG_FXOUT_LIST_NAME, home);
    initProgCombo (efxConfigCombo, at ("efxConfigCombo").x, at ("efxConfigCombo").y, PROG_FXCONFIG_LIST_NAME, home);
    initProgDisplay (efxReverbSendLabel, at ("efxReverbSendLabel").x, at ("efxReverbSendLabel").y, home);
    makeEditable (efxReverbSendLabel, Input::N);
    initProgPlusButton (efxReverbSendPlusButton, at ("efxReverbSendPlusButton").x, at ("efxReverbSendPlusButton").y, home);
    initProgMinusButton (efxReverbSendMinusButton, at ("efxReverbSendMinusButton").x,
                         at ("efxReverbSendMinusButton").y, home);

    // 5. The views, each from its table: preset selector, sub-type selector,
    //    displays, switch, minus/plus pairs, then the view's patches.
    struct Members
    {
        CustomLabel* labels;
        juce::ImageButton* minus;
        juce::ImageButton* plus;
        juce::ImageButton* toggle;
    };
    const Members members[viewCount] = {
        { efxTremoloLabels, efxTremoloMinusButtons, efxTremoloPlusButtons, &efxTremoloSyncButton },
        { efxChorusLabels, efxChorusMinusButtons, efxChorusPlusButtons, &efxChorusSyncButton },
        { efxFlangerLabels, efxFlangerMinusButtons, efxFlangerPlusButtons, &efxFlangerSyncButton },
        { efxPhaserLabels, efxPhaserMinusButtons, efxPhaserPlusButtons, &efxPhaserSyncButton },
        { efxWahLabels, efxWahMinusButtons, efxWahPlusButtons, &efxWahSyncButton },
        { efxAmpLabels, efxAmpMinusButtons, efxAmpPlusButtons, nullptr },
        { efxDelayLabels, efxDelayMinusButtons, efxDelayPlusButtons, &efxDelaySyncButton },
        { efxPEq3Labels, efxPEq3MinusButtons, efxPEq3PlusButtons, nullptr },
        { efxPEq5Labels, efxPEq5MinusButtons, efxPEq5PlusButtons, nullptr },
        { efxGEq5Labels, efxGEq5MinusButtons, efxGEq5PlusButtons, nullptr },
        { efxCompLabels, efxCompMinusButtons, efxCompPlusButtons, nullptr },
        { efxRotaryLabels, efxRotaryMinusButtons, efxRotaryPlusButtons, &efxRotaryBrakeButton },
    };

    for (auto& v : views())
    {
        auto& panel = efxPanels[v.view];
        const auto& m = members[v.view];

        if (v.view == EFX_VIEW_WAH)
        {
            // The control caption has no picture until the wah mode gives it one.
            wahControlCaption.setBounds (wahControlCaptionBounds);
            EffectsLayout::tagControl (wahControlCaption, "wahControlCaption");
            panel.addAndMakeVisible (wahControlCaption);
            initBackground (wahSyncCover, wahSyncCoverImage, wahSyncCoverBounds);
            EffectsLayout::tagControl (wahSyncCover, "wahSyncCover");
            panel.addChildComponent (wahSyncCover);
        }

        if (v.presetCombo >= 0)
            initProgEfxPresetCombo (efxPresetCombos[v.presetCombo], presetList (v.view));

        for (auto& c : v.controls)
            if (c.kind == Kind::selector)
            {
                auto& box = efxSubTypeCombos[v.subTypeCombo];
                initProgCombo (box, c.bounds.getX(), c.bounds.getY(), subTypeList (v.view), panel);
                EffectsLayout::tagControl (box, c.name);
            }

        for (auto& c : v.controls)
            if (c.kind == Kind::display)
            {
                auto& label = m.labels[c.index];
                initProgDisplay (label, columnX (c.bounds.getX()), c.bounds.getY(), panel);
                label.setBounds (c.bounds); // the delay Time and the rotor speeds are wider
                if (c.input != Input::none)
                    makeEditable (label, c.input);
                EffectsLayout::tagControl (label, c.name);
            }

        for (auto& c : v.controls)
            if (c.kind == Kind::toggle && m.toggle != nullptr)
            {
                initProgOnOffButton (*m.toggle, c.bounds.getX(), c.bounds.getY(), panel);
                EffectsLayout::tagControl (*m.toggle, c.name);
            }

        for (auto& c : v.controls)
            if (c.kind == Kind::display)
            {
                const auto minus = Control::minusBoundsFor (c.bounds.getPosition());
                const auto plus = Control::plusBoundsFor (c.bounds.getPosition());
                initProgMinusButton (m.minus[c.index], minus.getX(), minus.getY(), panel);
                initProgPlusButton (m.plus[c.index], plus.getX(), plus.getY(), panel);
                EffectsLayout::tagControl (m.minus[c.index], c.minusName);
                EffectsLayout::tagControl (m.plus[c.index], c.plusName);
            }

        if (v.view == EFX_VIEW_TREMOLO)
        {
            initBackground (efxTremoloWaveCover, tremoloCoverImage, tremoloCoverBounds);
            EffectsLayout::tagControl (efxTremoloWaveCover, "efxTremoloWaveCover");
            panel.addChildComponent (efxTremoloWaveCover);
        }
    }
}
