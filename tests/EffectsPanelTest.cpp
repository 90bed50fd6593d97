// The EFFECTS sub-panel as built: the frame, the shared slot controls and the
// twelve effect views in their full and reduced layouts.
#include "EditorTestSupport.h"

#include "Const/LayoutEffects.h"
#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "MainComponent/EffectsLayout.h"

using namespace EditorTest;

// Checks a freshly created editor's effects frame against fixed coordinates, pictures and lists,
// then takes it through its twelve views. EffectsProbe exposes the editor's members by reference,
// and its showView puts one view into the viewport in the full or the reduced layout without
// running the editor's own refresh. The tests compare the result with displayPlaces and inputSets,
// ordered by view and display, and with buttonAt, which derives button places from a display's
// position. The fixture makes a new editor for every test, while within a test the shared controls
// sit on whichever panel was shown last.
struct EffectsPanelTestTag;

// The tag is declared but never defined: it serves as a name that makes this specialization of
// EditorProbe distinct from those written with another tag.
template <>
struct EditorProbe<EffectsPanelTestTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    // A reference, so a probe is valid only while its editor lives; after the harness destroys and
    // rebuilds the editor a new probe is needed.
    MainComponent& ed;

#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (progEffectsPanel) CORVANE_PROBE (efxAmpPlaceholder) CORVANE_PROBE (efxPanels)
    CORVANE_PROBE (progEffectsViewport) CORVANE_PROBE (efxOnOffButton) CORVANE_PROBE (efxTypeCombo)
    CORVANE_PROBE (efxOutputCombo) CORVANE_PROBE (efxConfigCombo) CORVANE_PROBE (efxReverbSendLabel)
    CORVANE_PROBE (efxReverbSendPlusButton) CORVANE_PROBE (efxReverbSendMinusButton)
    CORVANE_PROBE (efxPresetCombos) CORVANE_PROBE (efxSubTypeCombos) CORVANE_PROBE (efxTremoloWaveCover)
    CORVANE_PROBE (wahControlCaption) CORVANE_PROBE (wahSyncCover)
#undef CORVANE_PROBE

    CORVANE_PROBE_EFFECT_VIEW_MEMBERS

    /** What the view refresh does to the frame for a view: its preset
        selector (or the amp placeholder), the shared controls moved in, its
        layout, the viewport on its panel. */
    void showView (int view, bool reduced)
    {
        // The preset selectors share one place on the frame, so the one of the previous view has
        // to go first, or two would lie on top of each other.
        for (auto& box : ed.efxPresetCombos)
            box.setVisible (false);
        // Negative for the amp view, which has no preset selector; the index must be checked
        // before it reaches efxPresetCombos.
        const int preset = EffectsViews::view (view).presetCombo;
        ed.efxAmpPlaceholder.setVisible (preset < 0);
        if (preset >= 0)
            ed.efxPresetCombos[preset].setVisible (true);

        auto& panel = ed.efxPanels[view];
        // Adding a component to a JUCE parent takes it away from its former one, so a single set
        // of shared controls serves all the panels in turn. The casts give the braced list one
        // element type, which the loop needs to deduce it.
        for (juce::Component* c : { (juce::Component*) &ed.efxReverbSendLabel, (juce::Component*) &ed.efxReverbSendPlusButton,
                                    (juce::Component*) &ed.efxReverbSendMinusButton, (juce::Component*) &ed.efxOutputCombo,
                                    (juce::Component*) &ed.efxConfigCombo })
            panel.addAndMakeVisible (c);
        EffectsLayout::apply (panel, view, reduced);
        // The false keeps the viewport from deleting the panel when another takes its place: the
        // panels are members of the editor and are shown again later.
        ed.progEffectsViewport.setViewedComponent (&panel, false);
    }
};

using EffectsProbe = EditorProbe<EffectsPanelTestTag>;

namespace
{
using R = juce::Rectangle<int>;

class EffectsPanel : public ::testing::Test
{
protected:
    void SetUp() override { harness.create(); }

    EditorHarness harness;
    EffectsProbe probe() { return EffectsProbe (*harness.editor); }
};

// Every display of every view as the panel tables place it: full place and
// width, and what the reduced layout does ('s' stays, 'h' hidden, 'm' moved).
struct DisplayPlace
{
    // The view picks the panel and the index picks the display within it, along with the minus and
    // plus buttons of the same index.
    int view, index, x, y, width;
    char reduced;
    int rx = 0, ry = 0;
};

// Rows are 78 apart (102, 180, 258 and so on) in a left column near x 177 and a right one near
// 607. The reduced panel is 224 high, so the row at 180 is the last to fit: 180 + 21 = 201, while
// the next starts at 258. Every move therefore ends at y 180, often in the place of a hidden
// display: in view 0, display 3 leaves (607, 180) and display 1 arrives there from (177, 336).
const DisplayPlace displayPlaces[] = {
    { 0, 0, 177, 258, 76, 'm', 177, 180 }, { 0, 1, 177, 336, 76, 'm', 607, 180 }, { 0, 2, 177, 414, 76, 's' },
    { 0, 3, 607, 180, 76, 'h' }, { 0, 4, 607, 258, 76, 's' }, { 0, 5, 607, 336, 76, 's' },

    { 1, 0, 177, 258, 76, 's' }, { 1, 1, 177, 336, 76, 'm', 607, 180 }, { 1, 2, 177, 414, 76, 's' },
    { 1, 3, 607, 180, 76, 'h' }, { 1, 4, 607, 258, 76, 's' }, { 1, 5, 607, 336, 76, 's' },
    { 1, 6, 607, 414, 76, 'm', 177, 180 },

    { 2, 0, 177, 258, 76, 's' }, { 2, 1, 177, 336, 76, 'm', 607, 180 }, { 2, 2, 177, 414, 76, 's' },
    { 2, 3, 177, 492, 76, 's' }, { 2, 4, 607, 180, 76, 'h' }, { 2, 5, 607, 258, 76, 's' },
    { 2, 6, 607, 336, 76, 's' }, { 2, 7, 607, 414, 76, 'm', 177, 180 },

    { 3, 0, 177, 258, 76, 's' }, { 3, 1, 177, 336, 76, 'm', 607, 180 }, { 3, 2, 177, 414, 76, 'm', 177, 180 },
    { 3, 3, 177, 492, 76, 's' }, { 3, 4, 607, 180, 76, 'h' }, { 3, 5, 607, 258, 76, 's' },
    { 3, 6, 607, 336, 76, 's' }, { 3, 7, 607, 414, 76, 's' },

    { 4, 0, 177, 258, 76, 's' }, { 4, 1, 177, 336, 76, 's' }, { 4, 2, 177, 414, 76, 'm', 177, 180 },
    { 4, 3, 607, 180, 76, 'h' }, { 4, 4, 607, 258, 76, 's' }, { 4, 5, 607, 336, 76, 's' },
    { 4, 6, 607, 414, 76, 'm', 607, 180 },

    { 5, 0, 177, 258, 76, 's' }, { 5, 1, 177, 336, 76, 's' }, { 5, 2, 607, 102, 76, 's' },
    { 5, 3, 607, 180, 76, 's' }, { 5, 4, 607, 258, 76, 's' },

    { 6, 0, 169, 258, 88, 'm', 599, 180 }, { 6, 1, 177, 336, 76, 's' }, { 6, 2, 177, 414, 76, 'm', 177, 180 },
    { 6, 3, 607, 180, 76, 'h' }, { 6, 4, 607, 258, 76, 's' }, { 6, 5, 607, 336, 76, 's' },

    { 7, 0, 177, 180, 76, 'h' }, { 7, 1, 177, 258, 76, 'm', 177, 180 }, { 7, 2, 177, 336, 76, 's' },
    { 7, 3, 607, 102, 76, 'h' }, { 7, 4, 607, 180, 76, 'h' }, { 7, 5, 607, 258, 76, 'm', 607, 180 },
    { 7, 6, 607, 336, 76, 's' },

    { 8, 0, 177, 180, 76, 'h' }, { 8, 1, 177, 258, 76, 's' }, { 8, 2, 177, 336, 76, 's' },
    { 8, 3, 177, 414, 76, 's' }, { 8, 4, 607, 102, 76, 'm', 177, 180 }, { 8, 5, 607, 180, 76, 's' },
    { 8, 6, 607, 258, 76, 's' }, { 8, 7, 607, 336, 76, 's' }, { 8, 8, 607, 414, 76, 's' },
    { 8, 9, 607, 492, 76, 's' }, { 8, 10, 607, 570, 76, 's' }, { 8, 11, 607, 648, 76, 's' },
    { 8, 12, 607, 726, 76, 's' },

    { 9, 0, 177, 180, 76, 'h' }, { 9, 1, 177, 258, 76, 'm', 177, 180 }, { 9, 2, 607, 102, 76, 'h' },
    { 9, 3, 607, 180, 76, 's' }, { 9, 4, 607, 258, 76, 's' },

    { 10, 0, 177, 180, 76, 's' }, { 10, 1, 177, 258, 76, 's' }, { 10, 2, 177, 336, 76, 'm', 607, 180 },
    { 10, 3, 607, 102, 76, 'h' }, { 10, 4, 607, 180, 76, 'h' }, { 10, 5, 607, 258, 76, 's' },
    { 10, 6, 607, 336, 76, 's' },

    { 11, 0, 177, 180, 76, 's' }, { 11, 1, 177, 258, 76, 's' }, { 11, 2, 170, 336, 86, 's' },
    { 11, 3, 170, 414, 86, 's' }, { 11, 4, 177, 492, 76, 's' }, { 11, 5, 177, 570, 76, 's' },
    { 11, 6, 607, 180, 76, 's' }, { 11, 7, 600, 336, 86, 's' }, { 11, 8, 600, 414, 86, 's' },
    { 11, 9, 607, 492, 76, 's' }, { 11, 10, 607, 570, 76, 's' },
};

// Input sets of the displays ("D", "T", "N", "-" not editable), per view in index order.
const char* const inputSets[12] = { "DTTTDD", "DTDTDDD", "DTDDTDDD", "DTDDTDDD", "DDDTDDT", "DNDDD",
                                    "-DDDDD", "DDDDTTT", "DTDTDTDDTDDTD", "DDDDD", "NTNTTDD", "DDTTDDTTTDD" };

// Takes a display's position and returns one of its two buttons. The x comes from the half of the
// 850 wide panel the display is in, not from its exact x, so the wider displays at 169 or 600 use
// the same button columns as the rest. The 38 high button starts 8 above the 21 high display,
// which centres the two to within a pixel: a display at (177, 258) gives minus at (273, 250) and
// plus at (334, 250).
R buttonAt (int displayX, int displayY, bool minus)
{
    const bool left = displayX < 425;
    return { minus ? (left ? 273 : 703) : (left ? 334 : 764), displayY - 8, 48, 38 };
}
} // namespace

// The frame is hidden until its tab is chosen, yet children of it report visible: isVisible reads
// a component's own flag, not that of its parents. The checks on the children therefore tell how
// they will look once the frame is opened.
TEST_F (EffectsPanel, FrameHoldsSwitchSelectorsViewportAndPlaceholder)
{
    auto p = probe();
    auto& frame = p.progEffectsPanel();
    EXPECT_EQ (frame.getParentComponent(), harness.editor.get());
    EXPECT_EQ (frame.getBounds(), R (134, 149, 890, 566));
    EXPECT_FALSE (frame.isVisible());
    // Images compare equal when they share the same pixel data, so this expects the panel to hold
    // the very image that Resources hands out, not an equal looking copy.
    EXPECT_TRUE (frame.getImage() == Resources::getImage (125));

    EXPECT_EQ (p.efxAmpPlaceholder().getParentComponent(), &frame);
    EXPECT_EQ (p.efxAmpPlaceholder().getBounds(), R (526, 20, 330, 60));
    EXPECT_FALSE (p.efxAmpPlaceholder().isVisible());
    EXPECT_TRUE (p.efxAmpPlaceholder().getImage() == Resources::getImage (143));

    EXPECT_EQ (p.progEffectsViewport().getParentComponent(), &frame);
    EXPECT_EQ (p.progEffectsViewport().getBounds(), R (10, 92, 867, 458));
    // The start-up refresh lays out the default program's FX1 effect, a tremolo with the Custom preset.
    EXPECT_EQ (p.progEffectsViewport().getViewedComponent(), &p.efxPanels()[EFX_VIEW_TREMOLO]);

    EXPECT_EQ (p.efxOnOffButton().getParentComponent(), &frame);
    EXPECT_EQ (p.efxOnOffButton().getBounds(), R (18, 26, 62, 44));
    EXPECT_TRUE (p.efxOnOffButton().isVisible());

    // The selectors lie on top of each other, so just one may be visible. The others have selected
    // id 0, which in a JUCE combo box means no selection; id 1 is the first item, Custom.
    for (auto& box : p.efxPresetCombos())
    {
        EXPECT_EQ (box.getParentComponent(), &frame);
        EXPECT_EQ (box.getBounds(), R (608, 27, 225, 40));
        const bool tremoloPresets = &box == &p.efxPresetCombos()[0];
        EXPECT_EQ (box.isVisible(), tremoloPresets);
        EXPECT_EQ (box.getSelectedId(), tremoloPresets ? 1 : 0);
    }
}

// Ids run from 1 in view order because id 0 stands for no selection. The item count and the
// lookups by index reach into the sub-menu as well, hence 12 entries although seven sit at the top
// level.
TEST_F (EffectsPanel, TypeSelectorListsSevenTypesAndTheOthersSubMenu)
{
    auto p = probe();
    auto& box = p.efxTypeCombo();
    EXPECT_EQ (box.getParentComponent(), &p.progEffectsPanel());
    EXPECT_EQ (box.getBounds(), R (178, 27, 225, 40));
    EXPECT_TRUE (box.isVisible());
    EXPECT_FALSE (box.isTextEditable());
    EXPECT_EQ (box.getSelectedId(), 1); // the default program's tremolo

    const char* const texts[] = { "Tremolo", "Chorus", "Flanger", "Phaser", "Wah", "Amp", "Delay",
                                  "PEQ3", "PEQ5", "GEQ5", "Comp", "Rotary" };
    ASSERT_EQ (box.getNumItems(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (box.getItemId (i), i + 1);
        EXPECT_EQ (box.getItemText (i), texts[i]);
    }

    // The last five live in a sub-menu named "Others".
    int subMenus = 0;
    // Without its recursive flag the iterator stays at the top level, where it meets the seven
    // direct types and one entry that carries a sub-menu. That entry is a heading and not one of
    // the 12 items: 7 + 5 = 12.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
        if (it.getItem().subMenu != nullptr)
        {
            ++subMenus;
            EXPECT_EQ (it.getItem().text, "Others");
            EXPECT_TRUE (it.getItem().isEnabled);
            EXPECT_EQ (it.getItem().subMenu->getNumItems(), 5);
        }
    EXPECT_EQ (subMenus, 1);
}

TEST_F (EffectsPanel, SharedSlotControlsAreBuiltOnTheTremoloPanel)
{
    auto p = probe();
    auto& tremolo = p.efxPanels()[EFX_VIEW_TREMOLO];
    struct Case { juce::Component* c; R bounds; };
    // The send buttons obey the rule of buttonAt: the label at y 102 puts them at 102 - 8 = 94, in
    // the left half's columns 273 and 334.
    const Case cases[] = {
        { &p.efxOutputCombo(), { 168, 14, 225, 40 } },
        { &p.efxConfigCombo(), { 598, 14, 225, 40 } },
        { &p.efxReverbSendLabel(), { 177, 102, 76, 21 } },
        { &p.efxReverbSendMinusButton(), { 273, 94, 48, 38 } },
        { &p.efxReverbSendPlusButton(), { 334, 94, 48, 38 } },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (c.c->getParentComponent(), &tremolo);
        EXPECT_EQ (c.c->getBounds(), c.bounds);
        EXPECT_TRUE (c.c->isVisible());
    }
    EXPECT_EQ (p.efxOutputCombo().getNumItems(), PROG_FXOUT_LIST_NAME.size());
    EXPECT_EQ (p.efxConfigCombo().getNumItems(), PROG_FXCONFIG_LIST_NAME.size());
    EXPECT_EQ (p.efxOutputCombo().getItemText (0), "Main L-R");
    EXPECT_EQ (p.efxConfigCombo().getItemText (1), "Serial");

    auto& send = p.efxReverbSendLabel();
    // One click opens the text editor, and leaving the field keeps what was typed instead of
    // dropping it.
    EXPECT_TRUE (send.isEditableOnSingleClick());
    EXPECT_FALSE (send.isEditableOnDoubleClick());
    EXPECT_FALSE (send.doesLossOfFocusDiscardChanges());
    EXPECT_EQ (send.getInputFilter().maxLength, 4);
    EXPECT_EQ (send.getInputFilter().allowedCharacters, "0123456789-+");
    EXPECT_EQ (send.getText(), "100"); // the default program's FX1 reverb send
}

TEST_F (EffectsPanel, PanelsStartFullSizedWithTheirFullPictureAndNoParent)
{
    auto p = probe();
    // Full heights by view. Apart from the amp's 380, each is the view's lowest display row plus
    // 44: the tremolo gets 414 + 44 = 458, which just fills the 458 high viewport, and PEQ5 gets
    // 726 + 44 = 770, which has to scroll.
    const int heights[] = { 458, 458, 536, 536, 458, 380, 458, 380, 770, 302, 380, 614 };
    const int images[] = { 147, 127, 133, 142, 150, 124, 131, 138, 140, 135, 129, 145 };
    for (int v = 0; v < 12; ++v)
    {
        auto& panel = p.efxPanels()[v];
        EXPECT_EQ (panel.getBounds(), R (0, 0, 850, heights[v])) << v;
        EXPECT_TRUE (panel.getImage() == Resources::getImage (images[v])) << v;
        // Only the viewed panel (the default program's tremolo) has a parent, the viewport's content holder.
        if (v != EFX_VIEW_TREMOLO)
        {
            EXPECT_EQ (panel.getParentComponent(), nullptr) << v;
        }
    }
}

TEST_F (EffectsPanel, SelectorsOfEachViewHoldTheirLists)
{
    auto p = probe();
    // Eleven lists for twelve views: the amp has none, so from the delay on a list's index is one
    // less than its view (the delay is view 6 and list 5).
    const juce::StringArray* presets[] = {
        &PROG_EFX_TREMOLO_PRESET_LIST_NAME.get(), &PROG_EFX_CHORUS_PRESET_LIST_NAME.get(),
        &PROG_EFX_FLANGER_PRESET_LIST_NAME.get(), &PROG_EFX_PHASER_PRESET_LIST_NAME.get(),
        &PROG_EFX_WAH_PRESET_LIST_NAME.get(), &PROG_EFX_DELAY_PRESET_LIST_NAME.get(),
        &PROG_EFX_PEQ3_PRESET_LIST_NAME.get(), &PROG_EFX_PEQ5_PRESET_LIST_NAME.get(),
        &PROG_EFX_GEQ5_PRESET_LIST_NAME.get(), &PROG_EFX_COMP_PRESET_LIST_NAME.get(),
        &PROG_EFX_ROTARY_PRESET_LIST_NAME.get() };
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ (p.efxPresetCombos()[i].getNumItems(), presets[i]->size()) << i;
        EXPECT_EQ (p.efxPresetCombos()[i].getItemText (0), "Custom") << i;
    }

    const juce::StringArray* types[] = {
        &PROG_EFX_TREMOLO_TYPE_LIST_NAME.get(), &PROG_EFX_CHORUS_TYPE_LIST_NAME.get(),
        &PROG_EFX_FLANGER_TYPE_LIST_NAME.get(), &PROG_EFX_PHASER_TYPE_LIST_NAME.get(),
        &PROG_EFX_WAH_TYPE_LIST_NAME.get(), &PROG_EFX_AMP_TYPE_LIST_NAME.get(),
        &PROG_EFX_DELAY_TYPE_LIST_NAME.get() };
    for (int i = 0; i < 7; ++i)
    {
        auto& box = p.efxSubTypeCombos()[i];
        EXPECT_EQ (box.getParentComponent(), &p.efxPanels()[i]) << i;
        EXPECT_EQ (box.getBounds(), R (168, 170, 225, 40)) << i;
        EXPECT_TRUE (box.isVisible());
        EXPECT_EQ (box.getNumItems(), types[i]->size()) << i;
    }
    EXPECT_EQ (p.efxSubTypeCombos()[EFX_VIEW_WAH].getItemText (2), "Touch");
}

TEST_F (EffectsPanel, DisplaysAreEditableByTheirInputSet)
{
    auto p = probe();
    for (int v = 0; v < 12; ++v)
    {
        auto m = p.members (v);
        const juce::String sets (inputSets[v]);
        for (int i = 0; i < sets.length(); ++i)
        {
            auto& label = m.labels[i];
            SCOPED_TRACE (label.getComponentID());
            const auto set = sets[i];
            // The view laid out at start-up shows the default program's values.
            if (v != EFX_VIEW_TREMOLO)
            {
                EXPECT_EQ (label.getText(), "0");
            }
            EXPECT_EQ (label.getFont().getHeight(), 21.0f);
            // Such a display takes no typing, so the length and character checks below do not
            // apply. Display 0 of the delay is the one entry of this kind.
            if (set == '-')
            {
                EXPECT_FALSE (label.isEditableOnSingleClick());
                EXPECT_FALSE (label.isEditableOnDoubleClick());
                continue;
            }
            EXPECT_TRUE (label.isEditableOnSingleClick());
            EXPECT_FALSE (label.isEditableOnDoubleClick());
            EXPECT_FALSE (label.doesLossOfFocusDiscardChanges());
            // D allows 5 characters, T 8 and N 4; a wave name such as Triangle fills the 8 of a T
            // display exactly.
            const int length = set == 'D' ? 5 : set == 'T' ? 8 : 4;
            EXPECT_EQ (label.getInputFilter().maxLength, length);
            EXPECT_EQ (label.getInputFilter().allowedCharacters,
                       juce::String (EffectsViews::allowedCharacters (set == 'D' ? EffectsViews::Input::D
                                                                      : set == 'T' ? EffectsViews::Input::T
                                                                                   : EffectsViews::Input::N)));
        }
    }
    // The expectation in the loop comes from EffectsViews itself, so the D and T sets are also
    // spelled out here; otherwise a changed set would agree with itself.
    EXPECT_EQ (juce::String (EffectsViews::allowedCharacters (EffectsViews::Input::D)), "0123456789-+.");
    EXPECT_EQ (juce::String (EffectsViews::allowedCharacters (EffectsViews::Input::T)),
               " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_:/");
}

// Each view in both layouts: every display with its buttons where the tables
// put it and visible unless the reduced layout hides it.
TEST_F (EffectsPanel, DisplaysSitWhereEachLayoutPutsThem)
{
    auto p = probe();
    // Full comes round a second time to prove that leaving the reduced layout undoes its moves and
    // shows the hidden displays again.
    for (bool reduced : { false, true, false })
    {
        // The views are all laid out before the first check, so the layout of a panel has to last
        // while other views are shown.
        for (int v = 0; v < 12; ++v)
            p.showView (v, reduced);

        for (auto& d : displayPlaces)
        {
            auto m = p.members (d.view);
            auto& panel = p.efxPanels()[d.view];
            const bool isReduced = reduced && d.view != EFX_VIEW_AMP;
            const bool moved = isReduced && d.reduced == 'm';
            const int x = moved ? d.rx : d.x, y = moved ? d.ry : d.y;
            const bool visible = ! (isReduced && d.reduced == 'h');
            SCOPED_TRACE (juce::String ("view ") + juce::String (d.view) + " display " + juce::String (d.index)
                          + (reduced ? " reduced" : " full"));

            auto& label = m.labels[d.index];
            EXPECT_EQ (label.getParentComponent(), &panel);
            EXPECT_EQ (label.getBounds(), R (x, y, d.width, 21));
            EXPECT_EQ (label.isVisible(), visible);
            EXPECT_EQ (m.minus[d.index].getParentComponent(), &panel);
            EXPECT_EQ (m.minus[d.index].getBounds(), buttonAt (x, y, true));
            EXPECT_EQ (m.minus[d.index].isVisible(), visible);
            EXPECT_EQ (m.plus[d.index].getParentComponent(), &panel);
            EXPECT_EQ (m.plus[d.index].getBounds(), buttonAt (x, y, false));
            EXPECT_EQ (m.plus[d.index].isVisible(), visible);
            // Displays that stay below the cut keep their visible flag and are clipped by the
            // panel's edge: one at 180 ends at 201 and lies inside the 224, one at 258 does not.
            if (isReduced && visible)
            {
                // Seen only when it lies on the reduced panel.
                EXPECT_EQ (panel.getLocalBounds().contains (label.getBounds()), y < 224);
            }
        }
    }
}

TEST_F (EffectsPanel, PanelsTakeTheirPictureAndHeightByLayout)
{
    auto p = probe();
    for (int v = 0; v < 12; ++v)
    {
        const auto& info = EffectsViews::view (v);
        p.showView (v, true);
        auto& panel = p.efxPanels()[v];
        const bool hasReduced = v != EFX_VIEW_AMP;
        EXPECT_EQ (panel.getHeight(), hasReduced ? 224 : 380) << v;
        EXPECT_TRUE (panel.getImage() == Resources::getImage (hasReduced ? info.reducedImage : info.fullImage)) << v;
        EXPECT_EQ (p.progEffectsViewport().getViewedComponent(), &panel);
        // The shared controls moved in and kept their places.
        EXPECT_EQ (p.efxOutputCombo().getParentComponent(), &panel);
        EXPECT_EQ (p.efxOutputCombo().getBounds(), R (168, 14, 225, 40));
        EXPECT_EQ (p.efxReverbSendPlusButton().getBounds(), R (334, 94, 48, 38));

        // Going back must restore both size and picture, since the same panel object is used for
        // both layouts.
        p.showView (v, false);
        EXPECT_EQ (panel.getBounds(), R (0, 0, 850, info.fullHeight)) << v;
        EXPECT_TRUE (panel.getImage() == Resources::getImage (info.fullImage)) << v;
    }
}

TEST_F (EffectsPanel, SwitchesSelectorsAndPatchesByLayout)
{
    auto p = probe();
    struct Switch { int view; R full; R reduced; };
    // Views 5 and 7 to 10 have no switch and are left out. The rotary's is the one that moves:
    // from the row at 258 (258 - 8 = 250) up to the row at 102 (102 - 8 = 94), as it would
    // otherwise fall below the reduced panel's 224.
    const Switch switches[] = {
        { 0, { 597, 94, 92, 38 }, { 597, 94, 92, 38 } }, { 1, { 597, 94, 92, 38 }, { 597, 94, 92, 38 } },
        { 2, { 597, 94, 92, 38 }, { 597, 94, 92, 38 } }, { 3, { 597, 94, 92, 38 }, { 597, 94, 92, 38 } },
        { 4, { 597, 94, 92, 38 }, { 597, 94, 92, 38 } }, { 6, { 597, 94, 92, 38 }, { 597, 94, 92, 38 } },
        { 11, { 597, 250, 92, 38 }, { 597, 94, 92, 38 } },
    };
    for (bool reduced : { false, true, false })
    {
        SCOPED_TRACE (reduced ? "reduced" : "full");
        for (int v = 0; v < 12; ++v)
            p.showView (v, reduced);

        for (auto& s : switches)
        {
            auto* button = p.members (s.view).toggle;
            EXPECT_EQ (button->getParentComponent(), &p.efxPanels()[s.view]);
            EXPECT_EQ (button->getBounds(), reduced ? s.reduced : s.full) << s.view;
            EXPECT_TRUE (button->getClickingTogglesState());
            EXPECT_FALSE (button->getToggleState());
        }
        // The wah Sync switch is visible from construction; the wah mode refresh hides it.
        EXPECT_TRUE (p.members (EFX_VIEW_WAH).toggle->isVisible());

        for (int i = 0; i < 7; ++i)
        {
            // The amp type selector has no reduced layout.
            EXPECT_EQ (p.efxSubTypeCombos()[i].isVisible(), ! reduced || i == EFX_VIEW_AMP) << i;
        }

        EXPECT_EQ (p.efxTremoloWaveCover().getParentComponent(), &p.efxPanels()[EFX_VIEW_TREMOLO]);
        // The cover spans the left half from y 390 to 468, which takes in the wave display at 414
        // and its buttons from 406 to 444. Its place does not depend on the layout.
        EXPECT_EQ (p.efxTremoloWaveCover().getBounds(), R (0, 390, 425, 78));
        EXPECT_FALSE (p.efxTremoloWaveCover().isVisible());
        EXPECT_TRUE (p.efxTremoloWaveCover().getImage() == Resources::getImage (136));

        EXPECT_EQ (p.wahControlCaption().getParentComponent(), &p.efxPanels()[EFX_VIEW_WAH]);
        // The caption travels with the wah's display 6: both move up by 234 (390 to 156 and 414 to
        // 180), so it stays 24 above the display.
        EXPECT_EQ (p.wahControlCaption().getBounds(), reduced ? R (430, 156, 160, 68) : R (430, 390, 160, 68));
        EXPECT_TRUE (p.wahControlCaption().isVisible());
        EXPECT_FALSE (p.wahControlCaption().getImage().isValid());

        EXPECT_EQ (p.wahSyncCover().getParentComponent(), &p.efxPanels()[EFX_VIEW_WAH]);
        EXPECT_EQ (p.wahSyncCover().getBounds(), R (462, 90, 130, 45));
        EXPECT_FALSE (p.wahSyncCover().isVisible());
        EXPECT_TRUE (p.wahSyncCover().getImage() == Resources::getImage (152));
    }
}

TEST_F (EffectsPanel, PresetSelectorOrPlaceholderFollowsTheView)
{
    auto p = probe();
    for (int v = 0; v < 12; ++v)
    {
        p.showView (v, false);
        // Counting the visible selectors also catches one left over from the view before, which a
        // look at the expected selector alone would miss.
        int shown = 0;
        for (auto& box : p.efxPresetCombos())
            shown += box.isVisible() ? 1 : 0;
        EXPECT_EQ (shown, v == EFX_VIEW_AMP ? 0 : 1) << v;
        EXPECT_EQ (p.efxAmpPlaceholder().isVisible(), v == EFX_VIEW_AMP) << v;
    }
}

TEST_F (EffectsPanel, BuildingSendsNothing)
{
    // Made again with the ports open before anything the building posts has run.
    harness.destroy();
    harness.build();
    Probe p (*harness.editor);
    p.openPortsQuietly (harness.instrument, 1);
    // Fatal, because without an open output nothing could be received and the final check would
    // pass for the wrong reason.
    ASSERT_NE (p.midiOutput(), nullptr);

    ASSERT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}

// Pictures of every view in both layouts, for looking at: set
// CORVANE_SCREENSHOTS to a folder to write them.
TEST_F (EffectsPanel, Screenshots)
{
    const char* folder = std::getenv ("CORVANE_SCREENSHOTS");
    if (folder == nullptr)
        GTEST_SKIP() << "CORVANE_SCREENSHOTS not set";

    auto p = probe();
    const juce::File dir (folder);
    dir.createDirectory();
    p.progEffectsPanel().setVisible (true);

    auto save = [&] (juce::Component& c, const juce::String& name)
    {
        auto image = c.createComponentSnapshot (c.getLocalBounds());
        // A FileOutputStream on an existing file starts at its end, so the position is set back
        // and the old content cut off; otherwise a second run would append to the first picture.
        juce::FileOutputStream out (dir.getChildFile (name));
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    };

    for (int v = 0; v < 12; ++v)
        for (bool reduced : { false, true })
        {
            if (reduced && v == EFX_VIEW_AMP)
                continue;
            p.showView (v, reduced);
            if (v == EFX_VIEW_TREMOLO)
                p.efxTremoloWaveCover().setVisible (reduced);
            // showView does not run the wah's mode refresh, so the state of mode 0 is set by hand:
            // caption picture 148, the Sync cover shown and the switch hidden.
            if (v == EFX_VIEW_WAH)
            {
                p.wahControlCaption().setImage (Resources::getImage (148));
                p.wahSyncCover().setVisible (true);
                p.members (v).toggle->setVisible (false);
            }
            const auto name = juce::String::formatted ("efx-%02d-%s", v, reduced ? "reduced" : "full");
            // The frame picture shows what the viewport lets through; the panel picture has the
            // whole height, such as PEQ5's 770 against the viewport's 458.
            save (p.progEffectsPanel(), name + "-frame.png");
            save (p.efxPanels()[v], name + "-panel.png");
        }
}
