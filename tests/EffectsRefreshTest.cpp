// The EFFECTS sub-panel refreshed from the effect slot shown: the shared slot
// controls, the view and its layout, every control in its display form, and
// single parameters received from the instrument.
#include "EditorTestSupport.h"

#include "Const/EffectForms.h"
#include "Const/Resources.h"

#include <cstring>
#include <functional>

using namespace EditorTest;

// Drives the effects panel's refresh through the editor and checks the texts, pictures, lamps and
// layout it produces from the program record. Tests write bytes into an effect slot, then run the
// full refresh, one view's refresher, or setEfxParameter, which redraws what a single byte
// affects. The byte has to be in the record before the call, since none of these carries a value.
// The fixture's show combines the steps for a view and a preset. Some tests also compare the
// record or look at what the instrument received, because showing values should change neither.
struct EffectsRefreshTestTag;

template <>
struct EditorProbe<EffectsRefreshTestTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// These are references to live members: assigning through programParams or currentEffectsSlot
// changes the editor's state, and the screen follows when a test calls a refresh.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (programParams) CORVANE_PROBE (currentEffectsSlot) CORVANE_PROBE (currentEffectsView)
    CORVANE_PROBE (programButton) CORVANE_PROBE (progTabButtons) CORVANE_PROBE (progTabLeds)
    CORVANE_PROBE (progPartTabButtons) CORVANE_PROBE (progEffectsPanel) CORVANE_PROBE (efxAmpPlaceholder)
    CORVANE_PROBE (efxPanels) CORVANE_PROBE (progEffectsViewport) CORVANE_PROBE (efxOnOffButton)
    CORVANE_PROBE (efxTypeCombo) CORVANE_PROBE (efxOutputCombo) CORVANE_PROBE (efxConfigCombo)
    CORVANE_PROBE (efxReverbSendLabel) CORVANE_PROBE (efxReverbSendPlusButton)
    CORVANE_PROBE (efxReverbSendMinusButton) CORVANE_PROBE (efxPresetCombos) CORVANE_PROBE (efxSubTypeCombos)
    CORVANE_PROBE (efxTremoloWaveCover) CORVANE_PROBE (wahControlCaption) CORVANE_PROBE (wahSyncCover)
    CORVANE_PROBE (reverbOnOffButton)
#undef CORVANE_PROBE

    CORVANE_PROBE_EFFECT_VIEW_MEMBERS

    juce::uint8* slot (int s) { return reinterpret_cast<juce::uint8*> (&ed.programParams.efx[s]); }

    void setProgEffectsType() { ed.setProgEffectsType(); }
    // The code names a slot in its high byte and an offset into that slot in its low byte; the
    // value itself is read from the record, so it must be stored there first.
    void setEfxParameter (int code) { ed.setEfxParameter (code); }

    /** The refresher of one view, whatever the slot's type byte says; the
        amp view is filled through the full refresh only. */
    void refreshView (int view)
    {
        // Calling a view's own refresher goes round the choice by type byte, so one slot content
        // can be pushed through the views in turn.
        switch (view)
        {
            case 0: ed.setProgEffectsTremolo(); break;
            case 1: ed.setProgEffectsChorus(); break;
            case 2: ed.setProgEffectsFlanger(); break;
            case 3: ed.setProgEffectsPhaser(); break;
            case 4: ed.setProgEffectsWah(); break;
            case 6: ed.setProgEffectsDelay(); break;
            case 7: ed.setProgEffectsPEq3(); break;
            case 8: ed.setProgEffectsPEq5(); break;
            case 9: ed.setProgEffectsGEq5(); break;
            case 10: ed.setProgEffectsComp(); break;
            case 11: ed.setProgEffectsRotary(); break;
            default:
                // This changes the record: the type byte is overwritten in the slot shown, so a
                // test that compares bytes afterwards has to restore it. currentEffectsSlot must
                // be 0 or 1 here, as it is used directly as an index.
                slot (ed.currentEffectsSlot)[4] = EFX_AMP;
                ed.setProgEffectsType();
                break;
        }
    }
};

using RefreshProbe = EditorProbe<EffectsRefreshTestTag>;

namespace
{
using R = juce::Rectangle<int>;
using F = EffectForms::Form;

constexpr int fx1Lamp = 8, fx2Lamp = 9, reverbLamp = 10;

/** The effect type and sub-type bytes that show a view. */
std::pair<int, int> typeFor (int view)
{
    // The first seven views have a type byte of their own; the last five share the type EFX_OTHERS
    // and are numbered from 0 by the sub-type. The delay gives (6, 0), PEQ3 (7, 0) and the rotary
    // (7, 4).
    return view <= EFX_VIEW_DELAY ? std::make_pair (view, 0) : std::make_pair ((int) EFX_OTHERS, view - EFX_VIEW_PEQ3);
}

// FX1 answers to high byte 11 and FX2 to 12: code (0, 7) is 11 * 256 + 7 = 2823 and code (1, 0) is
// 12 * 256 = 3072.
int code (int slot, int p)
{
    return (11 + slot) * 256 + p;
}

// Creates the editor within an expression, so that the fixture can build its probe in a member
// initializer.
MainComponent& createdEditor (EditorHarness& harness)
{
    harness.create();
    return *harness.editor;
}

class EffectsRefresh : public ::testing::Test
{
protected:
    /** Gives the shown slot the type of the view and the preset, then refreshes it all. */
    void show (int view, int preset = 0)
    {
        auto* s = p.slot (p.currentEffectsSlot());
        s[4] = (juce::uint8) typeFor (view).first;
        // Byte 6 is written just for the five views that are told apart by it. For the others it
        // is the sub-type or mode, which tests set before calling show, so it must survive the
        // call.
        if (view >= EFX_VIEW_PEQ3)
            s[6] = (juce::uint8) typeFor (view).second;
        s[5] = (juce::uint8) preset;
        p.setProgEffectsType();
    }

    juce::String text (int view, int index) { return p.members (view).labels[index].getText(); }

    // Members are initialised in declaration order, so harness has to stay above p: the probe's
    // initializer creates the editor through it.
    EditorHarness harness;
    RefreshProbe p { createdEditor (harness) };
};

// The x depends on the half of the panel and the y is 8 above the display. A display at (607, 180)
// has its minus button at (703, 172) and its plus button at (764, 172).
R buttonAt (juce::Point<int> display, bool minus)
{
    const bool left = display.x < 425;
    return { minus ? (left ? 273 : 703) : (left ? 334 : 764), display.y - 8, 48, 38 };
}
} // namespace

TEST_F (EffectsRefresh, OpeningEffectsAfterStartUpShowsFx1sTremoloInItsFullLayout)
{
    // The three switches are set to 1, 0 and 1 so that FX2's lamp cannot pass by showing FX1's
    // state. The record is written before the clicks, since opening the tab runs the refresh that
    // reads it.
    p.programParams().efx[0].onOff = 1;
    p.programParams().efx[1].onOff = 0;
    p.programParams().rev.onOff = 1;

    click (p.programButton());
    click (p.progTabButtons()[PROG_PANEL_EFFECTS]);

    ASSERT_TRUE (p.progEffectsPanel().isVisible());
    EXPECT_EQ (p.currentEffectsSlot(), 0);
    EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_TREMOLO);
    auto& tremolo = p.efxPanels()[EFX_VIEW_TREMOLO];
    EXPECT_EQ (p.progEffectsViewport().getViewedComponent(), &tremolo);
    EXPECT_EQ (tremolo.getBounds(), R (0, 0, 850, 458));
    EXPECT_TRUE (tremolo.getImage() == Resources::getImage (147));

    EXPECT_EQ (p.efxTypeCombo().getText(), "Tremolo");
    EXPECT_EQ (p.efxPresetCombos()[0].getText(), "Custom");
    EXPECT_TRUE (p.efxPresetCombos()[0].isVisible());
    EXPECT_EQ (p.efxSubTypeCombos()[0].getText(), "Tremolo");
    EXPECT_EQ (p.efxOutputCombo().getText(), "Main L-R");
    EXPECT_EQ (p.efxConfigCombo().getText(), "Parallel");
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "100");

    const juce::String shown[] = { "5.0", "5.0", "Triangle", "0 deg", "0.0", "0.0" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (text (EFX_VIEW_TREMOLO, i), shown[i]) << i;
    EXPECT_FALSE (p.efxTremoloWaveCover().isVisible());

    EXPECT_TRUE (p.efxOnOffButton().getToggleState());
    EXPECT_TRUE (p.progTabLeds()[fx1Lamp].getToggleState());
    EXPECT_FALSE (p.progTabLeds()[fx2Lamp].getToggleState());
    EXPECT_TRUE (p.progTabLeds()[reverbLamp].getToggleState());
    EXPECT_TRUE (p.reverbOnOffButton().getToggleState());

    // Opening the panel sets combo boxes, labels and switches; none of that may go out to the
    // instrument as if the user had changed a value.
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}

// Every display of every view from its own byte in its own form.
TEST_F (EffectsRefresh, EveryDisplayShowsItsByteInItsForm)
{
    // slotByte is the offset in the effect slot that the display reads. syncByte is the offset of
    // the switch that changes how the value is shown, or -1 for displays without one.
    struct Shown
    {
        int view, index, slotByte;
        F form;
        int syncByte;
    };
    // Display order is not byte order: display 0 of PEQ3 reads byte 8 and display 4 reads byte 7.
    // The same byte also differs in meaning by view: byte 9 is a wave for the tremolo and a
    // pre-delay for the chorus.
    const Shown cases[] = {
        { 0, 0, 7, F::scale10, -1 }, { 0, 1, 8, F::syncSpeed, 11 }, { 0, 2, 9, F::lfoWave, -1 },
        { 0, 3, 10, F::phase, -1 }, { 0, 4, 12, F::eqGain, -1 }, { 0, 5, 13, F::eqGain, -1 },

        { 1, 0, 7, F::scale10, -1 }, { 1, 1, 8, F::syncSpeed, 11 }, { 1, 2, 9, F::preDelay, -1 },
        { 1, 3, 10, F::phase, -1 }, { 1, 4, 12, F::eqGain, -1 }, { 1, 5, 13, F::eqGain, -1 },
        { 1, 6, 14, F::scale10, -1 },

        { 2, 0, 7, F::scale10, -1 }, { 2, 1, 8, F::syncSpeed, 12 }, { 2, 2, 9, F::scale5, -1 },
        { 2, 3, 10, F::preDelay, -1 }, { 2, 4, 11, F::phase, -1 }, { 2, 5, 13, F::eqGain, -1 },
        { 2, 6, 14, F::eqGain, -1 }, { 2, 7, 15, F::scale10, -1 },

        { 3, 0, 7, F::scale10, -1 }, { 3, 1, 8, F::syncSpeed, 12 }, { 3, 2, 9, F::scale10, -1 },
        { 3, 3, 10, F::scale10, -1 }, { 3, 4, 11, F::phase, -1 }, { 3, 5, 13, F::eqGain, -1 },
        { 3, 6, 14, F::eqGain, -1 }, { 3, 7, 15, F::scale10, -1 },

        { 4, 0, 7, F::scale10, -1 }, { 4, 1, 8, F::scale10, -1 }, { 4, 2, 9, F::scale10, -1 },
        { 4, 3, 10, F::filterType, -1 }, { 4, 4, 13, F::eqGain, -1 }, { 4, 5, 14, F::eqGain, -1 },
        { 4, 6, 11, F::syncSpeed, 12 }, // wah mode 1 (Auto)

        { 5, 0, 7, F::scale10, -1 }, { 5, 1, 8, F::decimal, -1 }, { 5, 2, 9, F::eqGain, -1 },
        { 5, 3, 10, F::eqGain, -1 }, { 5, 4, 11, F::eqGain, -1 },

        { 6, 0, 7, F::delayTime, 10 }, { 6, 1, 8, F::scale10, -1 }, { 6, 2, 13, F::scale10, -1 },
        { 6, 3, 9, F::scale10, -1 }, { 6, 4, 11, F::eqGain, -1 }, { 6, 5, 12, F::eqGain, -1 },

        { 7, 0, 8, F::eqGain, -1 }, { 7, 1, 10, F::eqGain, -1 }, { 7, 2, 13, F::eqGain, -1 },
        { 7, 3, 11, F::eqQ, -1 }, { 7, 4, 7, F::eqFrequency, -1 }, { 7, 5, 9, F::eqFrequency, -1 },
        { 7, 6, 12, F::eqFrequency, -1 },

        { 8, 0, 8, F::eqGain, -1 }, { 8, 1, 7, F::eqFrequency, -1 }, { 8, 2, 19, F::eqGain, -1 },
        { 8, 3, 18, F::eqFrequency, -1 }, { 8, 4, 10, F::eqGain, -1 }, { 8, 5, 9, F::eqFrequency, -1 },
        { 8, 6, 11, F::eqQ, -1 }, { 8, 7, 13, F::eqGain, -1 }, { 8, 8, 12, F::eqFrequency, -1 },
        { 8, 9, 14, F::eqQ, -1 }, { 8, 10, 16, F::eqGain, -1 }, { 8, 11, 15, F::eqFrequency, -1 },
        { 8, 12, 17, F::eqQ, -1 },

        { 9, 0, 7, F::eqGain, -1 }, { 9, 1, 8, F::eqGain, -1 }, { 9, 2, 9, F::eqGain, -1 },
        { 9, 3, 10, F::eqGain, -1 }, { 9, 4, 11, F::eqGain, -1 },

        { 10, 0, 7, F::threshold, -1 }, { 10, 1, 8, F::compRatio, -1 }, { 10, 2, 11, F::decimal, -1 },
        { 10, 3, 9, F::attack, -1 }, { 10, 4, 10, F::release, -1 }, { 10, 5, 12, F::eqGain, -1 },
        { 10, 6, 13, F::eqGain, -1 },

        { 11, 0, 9, F::scale10, -1 }, { 11, 1, 10, F::scale10, -1 }, { 11, 2, 11, F::rotorSlow, -1 },
        { 11, 3, 12, F::rotorFast, -1 }, { 11, 4, 13, F::scale10, -1 }, { 11, 5, 16, F::scale10, -1 },
        { 11, 6, 8, F::speedSwitch, -1 }, { 11, 7, 14, F::rotorSlow, -1 }, { 11, 8, 15, F::rotorFast, -1 },
        { 11, 9, 17, F::eqGain, -1 }, { 11, 10, 18, F::eqGain, -1 },
    };

    // Distinct bytes that every form can show (lists and EQ Q in range).
    const juce::uint8 pattern[13] = { 100, 5, 3, 2, 7, 60, 70, 11, 90, 110, 13, 120, 30 };
    // Both slots get the pattern at bytes 7 to 19, so entry b belongs to byte 7 + b; byte 12, for
    // example, holds entry 5, which is 60.
    for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 13; ++b)
            p.slot (s)[7 + b] = pattern[b];
    // Sub-type 1 puts the wah in Auto, the mode in which display 6 follows the Sync byte, and it
    // is the item the sub-type selectors are checked for below.
    p.slot (0)[6] = 1;
    p.programParams().common.masterTempo = 96;

    for (int view = 0; view < 12; ++view)
    {
        p.refreshView (view);
        EXPECT_EQ (p.currentEffectsView(), view);
        for (auto& c : cases)
        {
            if (c.view != view)
                continue;
            // The formatter supplies the expected text, so this proves that each display reads the
            // right byte in the right form; literal texts are checked in the tests further down.
            // The tempo passed here must match the masterTempo set above.
            const auto expected = EffectForms::text (c.form, p.slot (0), c.slotByte, c.syncByte, 96);
            ASSERT_TRUE (expected.isNotEmpty()) << view << "/" << c.index;
            EXPECT_EQ (text (view, c.index), expected) << "view " << view << " display " << c.index;
        }

        if (auto* toggle = p.members (view).toggle)
        {
            // A byte other than 0 counts as on, whatever its value: the delay's switch reads 2
            // from byte 10 and the flanger's reads 60 from byte 12.
            EXPECT_TRUE (toggle->getToggleState()) << view;
        }
        if (view <= EFX_VIEW_DELAY)
        {
            EXPECT_EQ (p.efxSubTypeCombos()[view].getSelectedItemIndex(), 1) << view;
        }
    }

    // The switches follow their own bytes.
    const std::pair<int, int> switches[] = { { 0, 11 }, { 1, 11 }, { 2, 12 }, { 3, 12 }, { 4, 12 }, { 6, 10 }, { 11, 7 } };
    for (auto [view, byte] : switches)
    {
        p.slot (0)[byte] = 0;
        p.refreshView (view);
        EXPECT_FALSE (p.members (view).toggle->getToggleState()) << view;
        // Puts the pattern back before the next pair, as views share bytes: 12 is the Sync byte of
        // the flanger, the phaser and the wah.
        p.slot (0)[byte] = pattern[byte - 7];
    }
}

// Each view in both layouts: the panel, the hidden and the moved displays
// with their buttons, the preset selected, the shared controls moved in.
TEST_F (EffectsRefresh, EachViewIsLaidOutByItsPreset)
{
    struct Move
    {
        int index;
        juce::Point<int> full, reduced;
    };
    // hidden and moved hold display indexes. A display in neither list has the same place in both
    // layouts, though it may fall below the reduced panel's edge.
    struct LayoutCase
    {
        int view, fullHeight, fullImage, reducedImage;
        std::vector<int> hidden;
        std::vector<Move> moved;
    };
    // The amp repeats its picture number 124 because it has one layout. The rotary has two
    // pictures but empty lists, since none of its displays is hidden or moved; its switch moves
    // instead and is checked at the end.
    const LayoutCase cases[] = {
        { 0, 458, 147, 146, { 3 }, { { 0, { 177, 258 }, { 177, 180 } }, { 1, { 177, 336 }, { 607, 180 } } } },
        { 1, 458, 127, 126, { 3 }, { { 6, { 607, 414 }, { 177, 180 } }, { 1, { 177, 336 }, { 607, 180 } } } },
        { 2, 536, 133, 132, { 4 }, { { 7, { 607, 414 }, { 177, 180 } }, { 1, { 177, 336 }, { 607, 180 } } } },
        { 3, 536, 142, 141, { 4 }, { { 2, { 177, 414 }, { 177, 180 } }, { 1, { 177, 336 }, { 607, 180 } } } },
        { 4, 458, 150, 149, { 3 }, { { 2, { 177, 414 }, { 177, 180 } }, { 6, { 607, 414 }, { 607, 180 } } } },
        { 5, 380, 124, 124, {}, {} },
        { 6, 458, 131, 130, { 3 }, { { 2, { 177, 414 }, { 177, 180 } }, { 0, { 169, 258 }, { 599, 180 } } } },
        { 7, 380, 138, 137, { 0, 3, 4 }, { { 1, { 177, 258 }, { 177, 180 } }, { 5, { 607, 258 }, { 607, 180 } } } },
        { 8, 770, 140, 139, { 0 }, { { 4, { 607, 102 }, { 177, 180 } } } },
        { 9, 302, 135, 134, { 0, 2 }, { { 1, { 177, 258 }, { 177, 180 } } } },
        { 10, 380, 129, 128, { 3, 4 }, { { 2, { 177, 336 }, { 607, 180 } } } },
        { 11, 614, 145, 144, {}, {} },
    };

    // Preset 0 (Custom) gives the full layout, presets 1 and 2 the reduced one. The order starts
    // reduced and returns to full twice, so the moves are run in both directions, and the 2 shows
    // that the layout does not hang on preset 1 alone.
    for (int preset : { 1, 0, 2, 0 })
    {
        for (auto& c : cases)
        {
            const bool reduced = preset != 0 && c.view != EFX_VIEW_AMP;
            SCOPED_TRACE (juce::String ("view ") + juce::String (c.view) + " preset " + juce::String (preset));
            show (c.view, preset);

            auto& panel = p.efxPanels()[c.view];
            EXPECT_EQ (p.currentEffectsView(), c.view);
            EXPECT_EQ (p.progEffectsViewport().getViewedComponent(), &panel);
            EXPECT_EQ (panel.getBounds(), R (0, 0, 850, reduced ? 224 : c.fullHeight));
            EXPECT_TRUE (panel.getImage() == Resources::getImage (reduced ? c.reducedImage : c.fullImage));

            auto m = p.members (c.view);
            for (int i : c.hidden)
                for (juce::Component* control : { (juce::Component*) &m.labels[i], (juce::Component*) &m.minus[i],
                                                  (juce::Component*) &m.plus[i] })
                    EXPECT_EQ (control->isVisible(), ! reduced) << "display " << i;

            for (auto& move : c.moved)
            {
                const auto at = reduced ? move.reduced : move.full;
                EXPECT_EQ (m.labels[move.index].getPosition(), at) << "display " << move.index;
                EXPECT_EQ (m.minus[move.index].getBounds(), buttonAt (at, true)) << "display " << move.index;
                EXPECT_EQ (m.plus[move.index].getBounds(), buttonAt (at, false)) << "display " << move.index;
                EXPECT_TRUE (m.labels[move.index].isVisible());
            }

            // The preset selector of the view (the amp shows its placeholder), at the preset byte.
            const int presetBox = c.view < EFX_VIEW_AMP ? c.view : c.view - 1;
            // For the amp, presetBox comes out as 4, the wah's selector, so the view is tested
            // too: none of the eleven may show then.
            for (int i = 0; i < 11; ++i)
                EXPECT_EQ (p.efxPresetCombos()[i].isVisible(), c.view != EFX_VIEW_AMP && i == presetBox) << i;
            EXPECT_EQ (p.efxAmpPlaceholder().isVisible(), c.view == EFX_VIEW_AMP);
            if (c.view != EFX_VIEW_AMP)
            {
                EXPECT_EQ (p.efxPresetCombos()[presetBox].getSelectedItemIndex(), preset);
            }

            // The sub-type selector (not the amp type) goes with the reduced layout.
            if (c.view <= EFX_VIEW_DELAY)
            {
                EXPECT_EQ (p.efxSubTypeCombos()[c.view].isVisible(), c.view == EFX_VIEW_AMP || ! reduced);
            }

            for (juce::Component* shared : { (juce::Component*) &p.efxOutputCombo(), (juce::Component*) &p.efxConfigCombo(),
                                             (juce::Component*) &p.efxReverbSendLabel(),
                                             (juce::Component*) &p.efxReverbSendMinusButton(),
                                             (juce::Component*) &p.efxReverbSendPlusButton() })
            {
                EXPECT_EQ (shared->getParentComponent(), &panel);
                EXPECT_TRUE (shared->isVisible());
            }
            EXPECT_EQ (p.efxOutputCombo().getBounds(), R (168, 14, 225, 40));
            EXPECT_EQ (p.efxReverbSendMinusButton().getBounds(), R (273, 94, 48, 38));
        }

        // Controls below row 3 keep their places outside the reduced panel.
        show (EFX_VIEW_TREMOLO, preset);
        EXPECT_EQ (p.members (EFX_VIEW_TREMOLO).labels[2].getBounds(), R (177, 414, 76, 21));
        EXPECT_EQ (p.members (EFX_VIEW_TREMOLO).plus[2].getBounds(), R (334, 406, 48, 38));
        show (EFX_VIEW_ROTARY, preset);
        // In the full layout the rotary's switch sits at 250, below the reduced panel's 224, so it
        // has to move up to stay in reach.
        EXPECT_EQ (p.members (EFX_VIEW_ROTARY).toggle->getBounds(),
                   preset != 0 ? R (597, 94, 92, 38) : R (597, 250, 92, 38));
        show (EFX_VIEW_WAH, preset);
        EXPECT_EQ (p.wahControlCaption().getPosition(), preset != 0 ? juce::Point<int> (430, 156) : juce::Point<int> (430, 390));
    }
}

TEST_F (EffectsRefresh, Fx1InSeriesHasNoOutputOrReverbSendOfItsOwn)
{
    // The two slots get different outputs, sends and types, so a value taken from the wrong slot
    // cannot pass.
    p.programParams().efx[0].config = 1;
    p.programParams().efx[0].output = 2;
    p.programParams().efx[0].reverbSend = 30;
    p.programParams().efx[1].config = 1;
    p.programParams().efx[1].output = 3;
    p.programParams().efx[1].reverbSend = 40;
    p.programParams().efx[1].type = EFX_CHORUS;

    p.setProgEffectsType();
    EXPECT_EQ (p.efxConfigCombo().getText(), "Serial");
    EXPECT_EQ (p.efxOutputCombo().getText(), "----");
    // The dashes are not an item of the list, so the selector reports id 0. The output byte itself
    // stays 2 in the record and is shown again when FX1 returns to parallel.
    EXPECT_EQ (p.efxOutputCombo().getSelectedId(), 0);
    EXPECT_FALSE (p.efxOutputCombo().isEnabled());
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "----");
    for (juce::Component* c : { (juce::Component*) &p.efxReverbSendLabel(), (juce::Component*) &p.efxReverbSendMinusButton(),
                                (juce::Component*) &p.efxReverbSendPlusButton() })
        EXPECT_FALSE (c->isEnabled());

    // FX2's own configuration changes nothing but its selector.
    p.currentEffectsSlot() = 1;
    p.setProgEffectsType();
    EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_CHORUS);
    EXPECT_EQ (p.efxConfigCombo().getText(), "Serial");
    // The output byte is the item id, counted from 1: 3 is Aux2 Mono, 2 is Aux1 Mono and 1 is Main
    // L-R.
    EXPECT_EQ (p.efxOutputCombo().getText(), "Aux2 Mono");
    EXPECT_TRUE (p.efxOutputCombo().isEnabled());
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "40");
    for (juce::Component* c : { (juce::Component*) &p.efxReverbSendLabel(), (juce::Component*) &p.efxReverbSendMinusButton(),
                                (juce::Component*) &p.efxReverbSendPlusButton() })
        EXPECT_TRUE (c->isEnabled());

    // FX1 in parallel shows its own values again.
    p.currentEffectsSlot() = 0;
    p.programParams().efx[0].config = 0;
    p.setProgEffectsType();
    EXPECT_EQ (p.efxOutputCombo().getText(), "Aux1 Mono");
    EXPECT_TRUE (p.efxOutputCombo().isEnabled());
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "30");

    // Output byte 0 selects nothing; 1 is the first output.
    p.programParams().efx[0].output = 0;
    p.setProgEffectsType();
    EXPECT_EQ (p.efxOutputCombo().getSelectedId(), 0);
    EXPECT_EQ (p.efxOutputCombo().getText(), "");
    p.programParams().efx[0].output = 1;
    p.setProgEffectsType();
    EXPECT_EQ (p.efxOutputCombo().getText(), "Main L-R");
}

TEST_F (EffectsRefresh, TypeSevenChoosesTheViewBySubTypeAndUnknownTypesKeepThePanel)
{
    // Starts from a view other than the start-up one, so that keeping the view differs from
    // falling back to the tremolo.
    show (EFX_VIEW_COMP);
    EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_COMP);
    EXPECT_EQ (p.efxTypeCombo().getText(), "Comp");
    EXPECT_EQ (p.progEffectsViewport().getViewedComponent(), &p.efxPanels()[EFX_VIEW_COMP]);

    struct Unknown
    {
        const char* what;
        int type, subType;
    };
    // Sub-types 0 to 4 exist under type 7, so 5 is the first unknown one.
    const Unknown unknown[] = { { "type 7 with sub-type 5", 7, 5 }, { "type 9", 9, 0 }, { "type 255", 255, 3 } };
    for (auto& u : unknown)
    {
        auto* s = p.slot (0);
        s[4] = (juce::uint8) u.type;
        s[6] = (juce::uint8) u.subType;
        s[3] = 77; // the shared controls still follow the slot
        p.setProgEffectsType();
        // An unknown type clears the selector but keeps the last view and its panel, so the
        // viewport is not left empty. The byte stays as it was received; the refresh does not
        // correct it.
        EXPECT_EQ (p.efxTypeCombo().getSelectedId(), 0) << u.what;
        EXPECT_EQ (p.efxTypeCombo().getText(), "") << u.what;
        EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_COMP) << u.what;
        EXPECT_EQ (p.progEffectsViewport().getViewedComponent(), &p.efxPanels()[EFX_VIEW_COMP]) << u.what;
        EXPECT_EQ (p.efxReverbSendLabel().getText(), "77") << u.what;
        EXPECT_EQ (p.slot (0)[4], u.type) << "the byte is kept";
    }

    const char* const texts[] = { "Tremolo", "Chorus", "Flanger", "Phaser", "Wah", "Amp", "Delay",
                                  "PEQ3", "PEQ5", "GEQ5", "Comp", "Rotary" };
    for (int view = 0; view < 12; ++view)
    {
        show (view);
        EXPECT_EQ (p.efxTypeCombo().getText(), texts[view]);
    }
}

TEST_F (EffectsRefresh, WahModeChoosesTheControlCaptionFormAndSyncSwitch)
{
    struct Mode
    {
        int mode;
        int captionImage; // -1: none
        const char* text;
        bool syncShown;
    };
    // Byte 11 stays at 100 throughout. Mode 0 shows the number itself; on the 0 to 10 scale of the
    // other two it gives 100 * 10 / 127 = 7.87, shown as 7.9.
    const Mode modes[] = {
        { 0, 148, "100", false },
        { 1, -1, "7.9", true }, // Sync off: the 0-10 scale
        { 2, 151, "7.9", false },
    };

    auto* s = p.slot (0);
    s[11] = 100;
    s[12] = 0;
    for (auto& m : modes)
    {
        SCOPED_TRACE (m.mode);
        s[6] = (juce::uint8) m.mode;
        show (EFX_VIEW_WAH);
        EXPECT_EQ (text (EFX_VIEW_WAH, 6), m.text);
        EXPECT_EQ (p.efxSubTypeCombos()[EFX_VIEW_WAH].getSelectedItemIndex(), m.mode);
        if (m.captionImage < 0)
        {
            EXPECT_FALSE (p.wahControlCaption().getImage().isValid());
        }
        else
        {
            EXPECT_TRUE (p.wahControlCaption().getImage() == Resources::getImage (m.captionImage));
        }
        EXPECT_EQ (p.members (EFX_VIEW_WAH).toggle->isVisible(), m.syncShown);
        // Cover and switch are never visible together here: the cover shows in the modes without
        // Sync.
        EXPECT_EQ (p.wahSyncCover().isVisible(), ! m.syncShown);
    }

    // Auto with Sync on reads a division.
    s[6] = 1;
    // The same 100 now reads 1/16 instead of 7.9, since byte 12 turns display 6 into a note
    // division.
    s[12] = 1;
    show (EFX_VIEW_WAH);
    EXPECT_EQ (text (EFX_VIEW_WAH, 6), "1/16");
    EXPECT_TRUE (p.members (EFX_VIEW_WAH).toggle->getToggleState());

    // Mode 3 and up leave the caption, the display and the switch as they were.
    s[6] = 3;
    // A new value that must not appear: with an unknown mode the display keeps the 1/16 drawn for
    // 100.
    s[11] = 5;
    show (EFX_VIEW_WAH);
    EXPECT_EQ (text (EFX_VIEW_WAH, 6), "1/16");
    EXPECT_FALSE (p.wahControlCaption().getImage().isValid());
    EXPECT_TRUE (p.members (EFX_VIEW_WAH).toggle->isVisible());
    EXPECT_FALSE (p.wahSyncCover().isVisible());
    EXPECT_EQ (p.efxSubTypeCombos()[EFX_VIEW_WAH].getText(), "");
}

TEST_F (EffectsRefresh, TremoloWaveCoverFollowsTheSubTypeAndTheAmpIgnoresThePreset)
{
    // Runs in the full and the reduced layout, because the cover follows the sub-type and not the
    // preset: Vibrato shows it in both.
    for (int layout : { 0, 1 })
    {
        p.slot (0)[6] = 1;
        show (EFX_VIEW_TREMOLO, layout);
        EXPECT_TRUE (p.efxTremoloWaveCover().isVisible()) << layout;
        EXPECT_EQ (p.efxSubTypeCombos()[0].getText(), "Vibrato");
        p.slot (0)[6] = 0;
        show (EFX_VIEW_TREMOLO, layout);
        EXPECT_FALSE (p.efxTremoloWaveCover().isVisible()) << layout;
    }

    p.slot (0)[6] = 2;
    // A preset other than 0 gives the other views the reduced layout; the amp stays at its full
    // 380 even with 3.
    show (EFX_VIEW_AMP, 3);
    EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_AMP);
    EXPECT_EQ (p.efxPanels()[EFX_VIEW_AMP].getBounds(), R (0, 0, 850, 380));
    EXPECT_TRUE (p.efxAmpPlaceholder().isVisible());
    for (auto& box : p.efxPresetCombos())
        EXPECT_FALSE (box.isVisible());
    EXPECT_EQ (p.efxSubTypeCombos()[EFX_VIEW_AMP].getSelectedItemIndex(), 2);
}

TEST_F (EffectsRefresh, EachLampFollowsItsOwnSlotAndTheSwitchTheSlotShown)
{
    p.programParams().efx[0].onOff = 0;
    p.programParams().efx[1].onOff = 1;
    p.programParams().rev.onOff = 0;
    // Switched on by hand first, so the later check proves that the refresh turns the lamp off
    // rather than finding it off. The change is made without a notification, so no listener acts
    // on it.
    p.progTabLeds()[reverbLamp].setToggleState (true, juce::dontSendNotification);

    p.setProgEffectsType();
    EXPECT_FALSE (p.efxOnOffButton().getToggleState());
    EXPECT_FALSE (p.progTabLeds()[fx1Lamp].getToggleState());
    EXPECT_TRUE (p.progTabLeds()[fx2Lamp].getToggleState()) << "FX2's lamp from byte 320";
    EXPECT_FALSE (p.progTabLeds()[reverbLamp].getToggleState());
    EXPECT_FALSE (p.reverbOnOffButton().getToggleState());

    // Changing the slot moves the on/off switch to FX2's state, while the lamps stay bound to
    // their own slots.
    p.currentEffectsSlot() = 1;
    p.setProgEffectsType();
    EXPECT_TRUE (p.efxOnOffButton().getToggleState());
    EXPECT_FALSE (p.progTabLeds()[fx1Lamp].getToggleState());
    EXPECT_TRUE (p.progTabLeds()[fx2Lamp].getToggleState());
}

TEST_F (EffectsRefresh, ASlotSelectorByteOtherThanZeroShowsFx2)
{
    // Neither 0 nor 1, to show that the byte is tested against zero: the 7 selects slot index 1.
    // The record keeps the 7; just the editor's own slot number is brought into range.
    p.programParams().panel.efxSlot = 7;
    p.programParams().efx[1].reverbSend = 41;
    click (p.programButton());
    click (p.progTabButtons()[PROG_PANEL_EFFECTS]);
    EXPECT_EQ (p.currentEffectsSlot(), 1);
    EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_FLANGER);
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "41");
    EXPECT_EQ (p.programParams().panel.efxSlot, 7);

    // Even a slot number set out of range elsewhere shows FX2, never reads past the slots.
    p.currentEffectsSlot() = 5;
    p.setProgEffectsType();
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "41");
}

//==============================================================================
// Parameters received from the instrument

TEST_F (EffectsRefresh, AParameterOfTheSlotNotShownChangesOnlyItsLampAndOnlyForOnOff)
{
    show (EFX_VIEW_TREMOLO);
    const auto depth = text (EFX_VIEW_TREMOLO, 0);

    // FX2 gets the same type and a full depth, so a redraw from the wrong slot would turn the text
    // into 10.0.
    p.slot (1)[7] = 127;
    p.slot (1)[4] = EFX_TREMOLO;
    p.setEfxParameter (code (1, 7));
    EXPECT_EQ (text (EFX_VIEW_TREMOLO, 0), depth);

    p.slot (1)[0] = 1;
    p.setEfxParameter (code (1, 0));
    EXPECT_TRUE (p.progTabLeds()[fx2Lamp].getToggleState());
    EXPECT_FALSE (p.efxOnOffButton().getToggleState());
    EXPECT_FALSE (p.progTabLeds()[fx1Lamp].getToggleState());

    // The shown slot: its parameter redraws the one display, its switch both.
    p.slot (0)[7] = 127;
    p.slot (0)[12] = 70; // stored but not announced
    p.setEfxParameter (code (0, 7));
    EXPECT_EQ (text (EFX_VIEW_TREMOLO, 0), "10.0");
    // Byte 12 belongs to display 4 and holds 70, but no code named it, so the old 0.0 stays: a
    // parameter redraws its own control, not the whole view.
    EXPECT_EQ (text (EFX_VIEW_TREMOLO, 4), "0.0");
    p.slot (0)[0] = 1;
    p.setEfxParameter (code (0, 0));
    EXPECT_TRUE (p.efxOnOffButton().getToggleState());
    EXPECT_TRUE (p.progTabLeds()[fx1Lamp].getToggleState());

    // High bytes other than 11 and 12 match no slot.
    p.slot (0)[7] = 0;
    // Low byte 7 is a real parameter and slot byte 7 now holds 0, so a wrongly accepted high byte
    // would change 10.0 to 0.0.
    for (int high : { 0, 10, 13, 255 })
        p.setEfxParameter (high * 256 + 7);
    EXPECT_EQ (text (EFX_VIEW_TREMOLO, 0), "10.0");
}

TEST_F (EffectsRefresh, ConfigurationParameterAppliesTheSerialRuleAndUndoesIt)
{
    show (EFX_VIEW_TREMOLO);
    // Offset 1 is the configuration. Its change has to redraw the output and send controls too,
    // although their own bytes 2 and 3 did not change; those bytes supply the texts again once the
    // configuration is back at 0.
    p.slot (0)[1] = 1;
    p.setEfxParameter (code (0, 1));
    EXPECT_EQ (p.efxConfigCombo().getText(), "Serial");
    EXPECT_EQ (p.efxOutputCombo().getText(), "----");
    EXPECT_FALSE (p.efxOutputCombo().isEnabled());
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "----");
    EXPECT_FALSE (p.efxReverbSendPlusButton().isEnabled());

    p.slot (0)[1] = 0;
    p.setEfxParameter (code (0, 1));
    EXPECT_EQ (p.efxConfigCombo().getText(), "Parallel");
    EXPECT_EQ (p.efxOutputCombo().getText(), "Main L-R");
    EXPECT_TRUE (p.efxOutputCombo().isEnabled());
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "100");
    EXPECT_TRUE (p.efxReverbSendPlusButton().isEnabled());

    p.slot (0)[2] = 4;
    p.setEfxParameter (code (0, 2));
    EXPECT_EQ (p.efxOutputCombo().getText(), "Aux1-2");
    p.slot (0)[3] = 12;
    p.setEfxParameter (code (0, 3));
    EXPECT_EQ (p.efxReverbSendLabel().getText(), "12");
}

TEST_F (EffectsRefresh, TypeAndPresetParametersWaitForTheNextFullRefresh)
{
    show (EFX_VIEW_TREMOLO);
    // Preset 2 would bring the reduced layout, with height 224 and display 3 hidden. A single
    // parameter leaves the layout alone; the next setProgEffectsType applies it.
    p.slot (0)[5] = 2;
    p.setEfxParameter (code (0, 5));
    EXPECT_EQ (p.efxPanels()[EFX_VIEW_TREMOLO].getHeight(), 458);
    EXPECT_EQ (p.efxPresetCombos()[0].getSelectedItemIndex(), 0);
    EXPECT_TRUE (p.members (EFX_VIEW_TREMOLO).labels[3].isVisible());

    p.slot (0)[4] = EFX_CHORUS;
    p.setEfxParameter (code (0, 4));
    EXPECT_EQ (p.currentEffectsView(), (int) EFX_VIEW_TREMOLO);
    EXPECT_EQ (p.efxTypeCombo().getText(), "Tremolo");

    // A byte of the chorus drawn into the view laid out: byte 9 is the tremolo's LFO Wave.
    p.slot (0)[9] = 3;
    // The view laid out, not the type byte, decides how a byte is drawn: the chorus would read
    // byte 9 as a pre-delay, while for the tremolo wave 3 is Square.
    p.setEfxParameter (code (0, 9));
    EXPECT_EQ (text (EFX_VIEW_TREMOLO, 2), "Square");
}

TEST_F (EffectsRefresh, ParametersRedrawTheirControlsAndWhatDependsOnThem)
{
    struct Step
    {
        const char* what;
        int view, slotByte, value;
        std::function<void()> check;
    };

    auto* s = p.slot (0);
    // The 0 to 10 scale turns 64 into 64 * 10 / 127 = 5.04, shown as 5.0. The two EQ gains fit 0.2
    // per step around 64: 70 gives 6 * 0.2 = +1.2 and 54 gives -10 * 0.2 = -2.0. With sync on, a
    // speed of 127 reads 1/64 and a speed of 0 reads 1/1.
    const Step steps[] = {
        { "tremolo sub-type covers the wave", EFX_VIEW_TREMOLO, 6, 1, [&] {
             EXPECT_EQ (p.efxSubTypeCombos()[0].getText(), "Vibrato");
             EXPECT_TRUE (p.efxTremoloWaveCover().isVisible()); } },
        { "tremolo speed with sync off", EFX_VIEW_TREMOLO, 8, 64, [&] { EXPECT_EQ (text (0, 1), "5.0"); } },
        { "chorus sync redraws the speed", EFX_VIEW_CHORUS, 11, 1, [&] {
             EXPECT_TRUE (p.members (EFX_VIEW_CHORUS).toggle->getToggleState());
             EXPECT_EQ (text (EFX_VIEW_CHORUS, 1), "1/64"); } },
        { "flanger sync redraws the speed", EFX_VIEW_FLANGER, 12, 1, [&] { EXPECT_EQ (text (EFX_VIEW_FLANGER, 1), "1/64"); } },
        { "phaser speed reads the sync byte", EFX_VIEW_PHASER, 8, 0, [&] { EXPECT_EQ (text (EFX_VIEW_PHASER, 1), "1/1"); } },
        { "wah mode Touch", EFX_VIEW_WAH, 6, 2, [&] {
             EXPECT_EQ (p.efxSubTypeCombos()[EFX_VIEW_WAH].getText(), "Touch");
             EXPECT_TRUE (p.wahControlCaption().getImage() == Resources::getImage (151));
             EXPECT_FALSE (p.members (EFX_VIEW_WAH).toggle->isVisible());
             EXPECT_EQ (text (EFX_VIEW_WAH, 6), "10.0"); } },
        { "wah control value", EFX_VIEW_WAH, 11, 64, [&] { EXPECT_EQ (text (EFX_VIEW_WAH, 6), "5.0"); } },
        { "delay sync redraws the time", EFX_VIEW_DELAY, 10, 1, [&] {
             EXPECT_TRUE (p.members (EFX_VIEW_DELAY).toggle->getToggleState());
             EXPECT_EQ (text (EFX_VIEW_DELAY, 0), "1/1  120"); } },
        { "delay time", EFX_VIEW_DELAY, 7, 41, [&] { EXPECT_EQ (text (EFX_VIEW_DELAY, 0), "500 ms 120"); } },
        { "comp threshold", EFX_VIEW_COMP, 7, 79, [&] { EXPECT_EQ (text (EFX_VIEW_COMP, 0), "-48 dB"); } },
        { "comp attack", EFX_VIEW_COMP, 9, 127, [&] { EXPECT_EQ (text (EFX_VIEW_COMP, 3), "200 ms"); } },
        { "comp release", EFX_VIEW_COMP, 10, 127, [&] { EXPECT_EQ (text (EFX_VIEW_COMP, 4), "2000 ms"); } },
        { "comp EQ low gain", EFX_VIEW_COMP, 12, 70, [&] { EXPECT_EQ (text (EFX_VIEW_COMP, 5), "+1.2"); } },
        { "comp EQ high gain", EFX_VIEW_COMP, 13, 54, [&] { EXPECT_EQ (text (EFX_VIEW_COMP, 6), "-2.0"); } },
        { "rotary speed", EFX_VIEW_ROTARY, 8, 1, [&] { EXPECT_EQ (text (EFX_VIEW_ROTARY, 6), "Fast"); } },
        { "rotary brake", EFX_VIEW_ROTARY, 7, 1, [&] { EXPECT_TRUE (p.members (EFX_VIEW_ROTARY).toggle->getToggleState()); } },
        { "PEQ5 mid3 Q", EFX_VIEW_PEQ5, 17, 14, [&] { EXPECT_EQ (text (EFX_VIEW_PEQ5, 12), "8.0"); } },
        { "amp type", EFX_VIEW_AMP, 6, 3, [&] { EXPECT_EQ (p.efxSubTypeCombos()[EFX_VIEW_AMP].getSelectedItemIndex(), 3); } },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        // A slot that the parameter visibly changes.
        std::memset (s + 6, 0, 14);
        // The speed must be drawn again when Sync changes, although its own byte stays at 127; the
        // division 1/64 then replaces the scale value.
        if (step.view == EFX_VIEW_CHORUS || step.view == EFX_VIEW_FLANGER)
            s[8] = 127;
        if (step.view == EFX_VIEW_PHASER)
        {
            // Sync is on from the start and the step then sets the speed to 0, so 1/1 proves that
            // redrawing the speed looks at byte 12 as well.
            s[8] = 64;
            s[12] = 1;
        }
        if (step.view == EFX_VIEW_WAH)
        {
            s[6] = 1; // Auto, so that Touch changes the caption
            s[11] = 127;
        }
        // The full refresh draws the old content. The new byte is stored afterwards, so it can
        // reach the screen just through setEfxParameter.
        show (step.view);
        s[step.slotByte] = (juce::uint8) step.value;
        p.setEfxParameter (code (0, step.slotByte));
        step.check();
    }
}

// Any byte in any slot byte through every view, and every code: nothing is
// read past a table or a slot, and no record byte changes.
TEST_F (EffectsRefresh, AnyByteThroughEveryViewAndEveryCodeLeavesTheRecord)
{
    for (int value = 0; value < 256; ++value)
    {
        // Filling the 24 bytes of a slot sets its type, preset and sub-type along with the
        // parameters. From 7 up the pair of type and sub-type names no view: type 7 ends at
        // sub-type 4, and higher types are unknown.
        for (int s = 0; s < 2; ++s)
            std::memset (p.slot (s), value, 24);
        p.programParams().common.masterTempo = (juce::uint8) value;

        for (int view = 0; view < 12; ++view)
        {
            p.currentEffectsSlot() = value % 2;
            p.refreshView (view);
            std::memset (p.slot (value % 2), value, 24); // the amp refresh set the type byte
            // Copied after the type byte is restored, so the comparison covers the full refresh
            // and the 48 codes below, not the amp step above.
            const auto before = p.programParams();
            // Runs with the filled type byte. When that type is unknown, the view chosen by
            // refreshView stays, and the codes that follow are drawn into it.
            p.setProgEffectsType();
            for (int slot = 0; slot < 2; ++slot)
                for (int param = 0; param < 24; ++param)
                    p.setEfxParameter (code (slot, param));
            EXPECT_EQ (std::memcmp (&before, &p.programParams(), sizeof (before)), 0) << value << "/" << view;
        }
    }

    const auto before = p.programParams();
    // Covers the 16-bit codes from end to end, including FX1's and FX2's high bytes with offsets
    // beyond the slot's 24 bytes and high bytes that match no slot.
    for (int c = 0; c < 65536; ++c)
        p.setEfxParameter (c);
    // A negative code and the largest int lie outside the 16 bits that a code fills.
    p.setEfxParameter (-1);
    p.setEfxParameter (0x7FFFFFFF);
    EXPECT_EQ (std::memcmp (&before, &p.programParams(), sizeof (before)), 0);
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}
