// The Program sub-panels as the editor builds them: places, parents, ranges,
// lists and first states of the controls that matter, the SYNTH-8 knobs and
// overlays, and the step sequencer.
#include <gtest/gtest.h>

#include "Const/Resources.h"
#include "Const/TextLists.h"
#include "EditorTestSupport.h"

#include <cstdlib>
#include <set>

// Builds the whole editor against a simulated instrument and checks how the Program page is laid
// out and set up, without playing anything. The fixture creates a harness for every test and wraps
// its editor in a probe, whose accessors hand the tests references to the editor's own members.
// Most checks are tables of expected parents and bounds run through one helper. Others compare
// menus with the shared text lists, or read ranges, input filters and stacking order. The last
// tests render pictures of the page and sample the background picture under the selectors.
struct ProgramPanelsTag;

/** The members these tests look at. */
template <>
struct EditorProbe<ProgramPanelsTag>
{
    // Holds a reference to the editor, so a probe must not outlive the editor it was built from.
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// Each use defines an accessor named after the member it returns. The result is auto&, so tests
// work on the live control or array with its real type and no copy is made. The macro is undefined
// after the list so that its short name does not leak into the tests.
#define PROBE(name) auto& name() { return ed.name; }
    PROBE (programButton) PROBE (progTabButtons) PROBE (progPartTabButtons)
    PROBE (progCommonPanel) PROBE (splitButtons) PROBE (splitPointLabels) PROBE (masterTempoLabel)
    PROBE (splitPointMinusButton) PROBE (splitPointPlusButton) PROBE (masterTempoMinusButton)
    PROBE (masterTempoPlusButton) PROBE (commonCombos) PROBE (pedalDestLabels)
    PROBE (progKeyRangePanel) PROBE (keyRangeRows) PROBE (keyRangeBars) PROBE (keyRangeZonePanel)
    PROBE (keyRangeSplitPanel) PROBE (zoneLowLabel) PROBE (zoneHighLabel) PROBE (splitSectionLabel)
    PROBE (zoneHighPlusButton) PROBE (splitSectionMinusButton)
    PROBE (partContents) PROBE (partViewports) PROBE (partOnOffButtons) PROBE (partTimbreCombos)
    PROBE (partVolumeSliders) PROBE (partVolumeDisplays) PROBE (partOutputCombos)
    PROBE (progEPianoPanel) PROBE (epDisplays) PROBE (epMinusButtons) PROBE (epPlusButtons)
    PROBE (epEnableButtons) PROBE (epSwitchButtons) PROBE (epAmpModelCombo)
    PROBE (progAPianoPanel) PROBE (apDisplays) PROBE (apPlusButtons) PROBE (apEnableButtons)
    PROBE (progClaviPanel) PROBE (clDisplays) PROBE (clMinusButtons) PROBE (clEnableButtons)
    PROBE (clRockerButtons) PROBE (clMuteButton)
    PROBE (progSoundColPanel) PROBE (scDisplays) PROBE (scEnableButtons)
    PROBE (progExternalPanel) PROBE (extDisplays) PROBE (extMinusButtons) PROBE (extPlusButtons)
    PROBE (extEnableButtons) PROBE (extControllerCombos)
    PROBE (progSynthPanel) PROBE (progSynthViewport) PROBE (progSynthContent) PROBE (synthOsc2Panel)
    PROBE (synthModEnvPanel) PROBE (synthLfo2Panel) PROBE (synthPresetSaveButton) PROBE (synthPresetLoadButton)
    PROBE (synthPartDisplays) PROBE (synthPartMinusButtons) PROBE (synthEnableButtons) PROBE (synthAssignCombos)
    PROBE (synthSelectButtons) PROBE (synthKnobs) PROBE (synthCombos) PROBE (synthButtons)
    PROBE (ampEnvPath) PROBE (modEnvPath) PROBE (seqCells) PROBE (seqDestCombos)
    PROBE (seqLoadButton) PROBE (seqSaveButton)
    PROBE (progReverbPanel) PROBE (reverbOnOffButton) PROBE (reverbTypeCombo) PROBE (reverbDisplays)
    PROBE (reverbMinusButtons) PROBE (reverbPlusButtons)
#undef PROBE
};

namespace
{
using Probe = EditorProbe<ProgramPanelsTag>;

class ProgramPanels : public ::testing::Test
{
protected:
    // The order matters: the editor pointer can be read only after the harness has created the
    // editor, and the probe then binds to what that pointer refers to.
    void SetUp() override
    {
        harness.create();
        editor = harness.editor.get();
        probe = std::make_unique<Probe> (*editor);
    }

    // The probe goes first because it holds a reference into the editor, which the harness is
    // about to tear down.
    void TearDown() override
    {
        probe = nullptr;
        harness.destroy();
    }

    // Must stay declared above instrument: members are initialised in declaration order, and that
    // reference is bound to a part of this object.
    EditorTest::EditorHarness harness;
    MainComponent* editor = nullptr;
    SimulatedInstrument& instrument = harness.instrument;
    std::unique_ptr<Probe> probe;
};

// One row of a layout table: a control, the parent it must sit in, and its rectangle in that
// parent's coordinates. The text is used only to label a failure.
struct Placed
{
    const char* what;
    juce::Component* control;
    juce::Component* parent;
    juce::Rectangle<int> bounds;
};

// Checks parent and bounds together, since getBounds() is relative to the parent and the numbers
// mean nothing under another one. EXPECT rather than ASSERT lets the rest of the table run after a
// mismatch, with the row's label in the message.
void expectPlaced (const std::vector<Placed>& table)
{
    for (auto& p : table)
    {
        EXPECT_EQ (p.control->getParentComponent(), p.parent) << p.what;
        EXPECT_EQ (p.control->getBounds(), p.bounds) << p.what;
    }
}

int itemCount (juce::ComboBox& box)
{
    return box.getNumItems();
}

/** Every item id of a menu, sub-menus included. */
std::set<int> itemIds (const juce::PopupMenu& menu)
{
    std::set<int> ids;
    // The second iterator argument makes it descend into sub-menus. Id 0 is skipped because JUCE
    // uses it for entries that cannot be chosen, such as sub-menu headings. The set merges
    // repeated ids, so callers learn which ids occur and not how often.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().itemID != 0)
            ids.insert (it.getItem().itemID);
    return ids;
}

// True only for a label that opens its editor on a single click and has the separate double-click
// flag off; a label with both flags set fails.
bool isEditableOnSingleClick (juce::Label& label)
{
    return label.isEditableOnSingleClick() && ! label.isEditableOnDoubleClick();
}
} // namespace

TEST_F (ProgramPanels, SubPanelsAreHiddenFramesOfTheEditor)
{
    // COMMON has to stay first: the visibility loop at the end starts at index 1 to leave it out.
    juce::Component* frames[] { &probe->progCommonPanel(), &probe->progKeyRangePanel(), &probe->progEPianoPanel(),
                                &probe->progAPianoPanel(), &probe->progClaviPanel(), &probe->progSoundColPanel(),
                                &probe->progExternalPanel(), &probe->progSynthPanel(), &probe->progReverbPanel() };
    for (auto* f : frames)
    {
        EXPECT_EQ (f->getParentComponent(), editor);
        // All nine frames share one rectangle, so they lie on top of each other and the page
        // switching has to decide which one is seen.
        EXPECT_EQ (f->getBounds(), juce::Rectangle<int> (134, 149, 890, 566));
    }
    // Only the current sub-panel (COMMON after start-up) may be shown; its
    // visibility belongs to the page switching.
    for (int i = 1; i < 9; ++i)
        EXPECT_FALSE (frames[i]->isVisible()) << i;
}

TEST_F (ProgramPanels, CommonAndKeyRangeControls)
{
    auto& p = *probe;
    auto& common = p.progCommonPanel();
    auto& keys = p.progKeyRangePanel();
    // The zone and split panels occupy the same rectangle of the key range panel, and their first
    // labels have the same local place. Both therefore land at x = 128 + 139 = 267, y = 2 + 33 =
    // 35 in that panel. The split mode button and split point label exist twice: index 0 on
    // COMMON, index 1 on the KEY RANGE side.
    expectPlaced ({
        { "split mode", &p.splitButtons()[0], &common, { 177, 29, 92, 38 } },
        { "split point", &p.splitPointLabels()[0], &common, { 187, 116, 76, 21 } },
        { "split point -", &p.splitPointMinusButton(), &common, { 283, 108, 48, 38 } },
        { "split point +", &p.splitPointPlusButton(), &common, { 344, 108, 48, 38 } },
        { "master tempo", &p.masterTempoLabel(), &common, { 187, 272, 76, 21 } },
        { "master tempo +", &p.masterTempoPlusButton(), &common, { 344, 264, 48, 38 } },
        { "FS1 dest", &p.commonCombos()[0], &common, { 608, 28, 225, 40 } },
        { "M.Wheel dest", &p.commonCombos()[4], &common, { 608, 340, 225, 40 } },
        { "master clock", &p.commonCombos()[5], &common, { 178, 184, 225, 40 } },
        { "SPLIT", &p.splitButtons()[1], &keys, { 32, 27, 82, 37 } },
        { "zone panel", &p.keyRangeZonePanel(), &keys, { 128, 2, 715, 87 } },
        { "split panel", &p.keyRangeSplitPanel(), &keys, { 128, 2, 715, 87 } },
        { "low key", &p.zoneLowLabel(), &p.keyRangeZonePanel(), { 139, 33, 76, 21 } },
        { "high key +", &p.zoneHighPlusButton(), &p.keyRangeZonePanel(), { 650, 25, 48, 38 } },
        { "split point 2", &p.splitPointLabels()[1], &p.keyRangeSplitPanel(), { 139, 33, 76, 21 } },
        { "split part -", &p.splitSectionMinusButton(), &p.keyRangeSplitPanel(), { 589, 25, 48, 38 } },
    });

    // FS1, FS2, FC1, FC2, M.Wheel, master clock.
    const int sizes[6] { PROG_FSDEST_LIST_NAME.size(), PROG_FSDEST_LIST_NAME.size(), PROG_FCDEST_LIST_NAME.size(),
                         PROG_FCDEST_LIST_NAME.size(), PROG_FCDEST_LIST_NAME.size(), 2 };
    // Five of the sizes come from the shared lists, so a longer list needs no change here as long
    // as the menu is filled from it. The master clock menu is compared with a plain 2.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (itemCount (p.commonCombos()[i]), sizes[i]) << i;
    // getItemText() takes a position counted from 0, not an item id, so this is the second entry.
    EXPECT_EQ (p.commonCombos()[5].getItemText (1), "External");

    // Typed entry: note names upper-cased, tempo digits.
    EXPECT_TRUE (isEditableOnSingleClick (p.splitPointLabels()[0]));
    EXPECT_TRUE (p.splitPointLabels()[0].getInputFilter().upperCase);
    // Four characters are enough for a note name with both a sharp and a minus sign, such as
    // "C#-1". The allowed letters are capitals, which is why the upper-case flag matters for this
    // field.
    EXPECT_EQ (p.splitPointLabels()[0].getInputFilter().maxLength, 4);
    EXPECT_EQ (p.splitPointLabels()[0].getInputFilter().allowedCharacters, "CDEFGAB0123456789-#");
    EXPECT_EQ (p.masterTempoLabel().getInputFilter().allowedCharacters, "0123456789-+");
    EXPECT_FALSE (p.masterTempoLabel().getInputFilter().upperCase);
    EXPECT_EQ (p.splitSectionLabel().getInputFilter().maxLength, 8);
    EXPECT_FALSE (p.splitSectionLabel().getInputFilter().upperCase);

    // The bars: parts 0, 3, 2, 1, 6, 4, 7, 5 in their rows.
    const int parts[8] { 0, 3, 2, 1, 6, 4, 7, 5 };
    // Rows 3 and 4 hold two bars each and the others one. With a height of 32, a pair at y 5 and
    // 39 covers 5 to 37 and 39 to 71, leaving a 2 pixel gap; a single bar sits at 22, halfway
    // between the two.
    const int rows[8] { 0, 1, 2, 3, 3, 4, 4, 5 };
    const int ys[8] { 22, 22, 22, 5, 39, 5, 39, 22 };
    for (int i = 0; i < 8; ++i)
    {
        auto& bar = p.keyRangeBars()[i];
        // A bar carries its part number as its component name, and that number differs from its
        // index: bar 4 belongs to part 6.
        EXPECT_EQ (bar.getName(), juce::String (parts[i]));
        EXPECT_EQ (bar.getParentComponent(), &p.keyRangeRows()[rows[i]]);
        EXPECT_EQ (bar.getBounds(), juce::Rectangle<int> (122, ys[i], 706, 32));
    }
}

TEST_F (ProgramPanels, PartPanelsShareOneStructure)
{
    auto& p = *probe;
    // The order here is the part index used by all the shared arrays: frame i goes with switch i,
    // combo i, viewport i and so on. Index 5 is the synth, which is checked separately below.
    juce::Component* frames[5] { &p.progEPianoPanel(), &p.progAPianoPanel(), &p.progClaviPanel(),
                                 &p.progSoundColPanel(), &p.progExternalPanel() };
    const int heights[5] { 926, 614, 770, 692, 692 };
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE (i);
        auto& viewport = p.partViewports()[i];
        EXPECT_EQ (viewport.getParentComponent(), frames[i]);
        EXPECT_EQ (viewport.getBounds(), juce::Rectangle<int> (10, 92, 867, 458));
        EXPECT_EQ (viewport.getViewedComponent(), &p.partContents()[i]);
        // The contents are all taller than the 458 pixel viewport, so they scroll vertically,
        // while the 850 pixel width leaves 17 of the viewport's 867 free beside them. The position
        // is 0, 0 only while nothing has been scrolled, because a viewport moves its viewed
        // component.
        EXPECT_EQ (p.partContents()[i].getBounds(), juce::Rectangle<int> (0, 0, 850, heights[i]));
        // The switch, timbre, slider and volume are children of the frame and stay put while the
        // contents scroll. The output selector is a child of the contents and scrolls with them.
        expectPlaced ({
            { "switch", &p.partOnOffButtons()[i], frames[i], { 18, 26, 62, 44 } },
            { "timbre", &p.partTimbreCombos()[i], frames[i], { 178, 27, 225, 40 } },
            { "slider", &p.partVolumeSliders()[i], frames[i], { 533, 29, 250, 40 } },
            { "volume", &p.partVolumeDisplays()[i], frames[i], { 786, 37, 60, 21 } },
            { "output", &p.partOutputCombos()[i], &p.partContents()[i], { 168, 14, 225, 40 } },
        });
    }
    // The synth's header members sit on its own frame.
    EXPECT_EQ (p.partOnOffButtons()[5].getParentComponent(), &p.progSynthPanel());
    EXPECT_EQ (p.partVolumeSliders()[5].getParentComponent(), &p.progSynthPanel());
    // Same split as for the other parts: the output selector belongs to the scrolled content, not
    // to the frame.
    EXPECT_EQ (p.partOutputCombos()[5].getParentComponent(), &p.progSynthContent());

    // Timbre / program and output lists.
    EXPECT_EQ (itemCount (p.partTimbreCombos()[0]), 8);
    EXPECT_EQ (p.partTimbreCombos()[0].getItemText (7), "E.Grand");
    EXPECT_EQ (itemCount (p.partTimbreCombos()[1]), 8);
    EXPECT_EQ (itemCount (p.partTimbreCombos()[2]), 2);
    // 129 is the "OFF" entry at position 0 plus 128 further entries.
    EXPECT_EQ (itemCount (p.partTimbreCombos()[4]), 129);
    EXPECT_EQ (p.partTimbreCombos()[4].getItemText (0), "OFF");
    EXPECT_EQ (itemCount (p.partOutputCombos()[4]), 2); // MIDI, USB
    EXPECT_EQ (itemCount (p.partOutputCombos()[0]), PROG_OUTPUT_LIST_NAME.size());
    for (auto& c : p.extControllerCombos())
        EXPECT_EQ (itemCount (c), 121);
    EXPECT_EQ (itemCount (p.epAmpModelCombo()), 13);

    // Sound Collection: one sub-menu per family, id = family x 128 + sound + 1.
    const auto ids = itemIds (*p.partTimbreCombos()[3].getRootMenu());
    // The id is 3 x 128 + 5 + 1 = 390. Going back, (390 - 1) / 128 gives family 3 and the
    // remainder 5 gives the sound. The added 1 keeps the first sound of the first family off id 0,
    // which JUCE reserves for "nothing selected".
    EXPECT_EQ (ids.count (3 * 128 + 5 + 1), 1u); // Brass, sixth sound
    EXPECT_EQ (ids.count (1), 1u);
    for (int id : ids)
        EXPECT_LT ((id - 1) % 128, 128);
    // getNumItems() counts the top level only, so this is the number of families and not of
    // sounds.
    EXPECT_EQ (p.partTimbreCombos()[3].getRootMenu()->getNumItems(), 8);

    // Fields that differ between the panels.
    auto& ep = p.partContents()[0];
    auto& cl = p.partContents()[2];
    auto& ext = p.partContents()[4];
    // Array index and place on screen do not follow each other: EP display 1 (note shift, y 258)
    // lies below display 2 (detune, y 180). Most fields sit on a 78 pixel row pitch, for example
    // treble gain at 102 + 10 x 78 = 882, and a +/- button starts 8 pixels above its display, here
    // at 874.
    expectPlaced ({
        { "EP reverb send", &p.epDisplays()[0], &ep, { 177, 102, 76, 21 } },
        { "EP detune", &p.epDisplays()[2], &ep, { 177, 180, 76, 21 } },
        { "EP note shift", &p.epDisplays()[1], &ep, { 177, 258, 76, 21 } },
        { "EP treble gain", &p.epDisplays()[9], &ep, { 607, 882, 76, 21 } },
        { "EP treble gain -", &p.epMinusButtons()[9], &ep, { 703, 874, 48, 38 } },
        { "EP trem stereo", &p.epSwitchButtons()[2], &ep, { 167, 874, 92, 38 } },
        { "EP alt keyb", &p.epEnableButtons()[7], &ep, { 597, 484, 92, 38 } },
        { "AP brilliance +", &p.apPlusButtons()[5], &p.partContents()[1], { 334, 562, 48, 38 } },
        { "AP alt keyb", &p.apEnableButtons()[7], &p.partContents()[1], { 597, 484, 92, 38 } },
        { "CL rocker A-B", &p.clRockerButtons()[5], &cl, { 477, 588, 82, 137 } },
        { "CL mute", &p.clMuteButton(), &cl, { 597, 591, 92, 38 } },
        { "CL mute value -", &p.clMinusButtons()[4], &cl, { 703, 674, 48, 38 } },
        { "SC knob 3", &p.scDisplays()[6], &p.partContents()[3], { 177, 648, 76, 21 } },
        { "EXT channel", &p.extDisplays()[0], &ext, { 177, 102, 76, 21 } },
        { "EXT bank LSB", &p.extDisplays()[3], &ext, { 177, 336, 76, 21 } },
        { "EXT ctrl3 CC", &p.extControllerCombos()[2], &ext, { 168, 638, 225, 40 } },
        { "EXT ctrl3 value +", &p.extPlusButtons()[6], &ext, { 764, 640, 48, 38 } },
        { "EXT FC2", &p.extEnableButtons()[6], &ext, { 597, 406, 92, 38 } },
    });

    // Typed entry: N for the common fields, D for gains, T for the tremolo names.
    EXPECT_EQ (p.epDisplays()[0].getInputFilter().allowedCharacters, "0123456789-+");
    EXPECT_EQ (p.epDisplays()[0].getInputFilter().maxLength, 4);
    // Gain fields also accept a decimal point and one more character, so a text such as "-12.5"
    // just fits.
    EXPECT_EQ (p.epDisplays()[4].getInputFilter().allowedCharacters, "0123456789-+.");
    EXPECT_EQ (p.epDisplays()[4].getInputFilter().maxLength, 5);
    // This display shows a name rather than a number, hence the longer limit.
    EXPECT_EQ (p.epDisplays()[5].getInputFilter().maxLength, 8);
    EXPECT_EQ (p.apDisplays()[5].getInputFilter().maxLength, 5);
    EXPECT_EQ (p.clDisplays()[4].getInputFilter().maxLength, 4);
    for (auto& d : p.extDisplays())
        EXPECT_TRUE (isEditableOnSingleClick (d));
    EXPECT_TRUE (isEditableOnSingleClick (p.partVolumeDisplays()[3]));

    // Rockers and toggles start off; displays show "0".
    for (auto& r : p.clRockerButtons())
        EXPECT_FALSE (r.getToggleState());
    // The rocker flips its own state when clicked, so its toggle state can be read as the current
    // setting.
    EXPECT_TRUE (p.clRockerButtons()[0].getClickingTogglesState());
}

TEST_F (ProgramPanels, SynthPartControlsAndSelectors)
{
    auto& p = *probe;
    auto& content = p.progSynthContent();
    EXPECT_EQ (p.progSynthViewport().getParentComponent(), &p.progSynthPanel());
    EXPECT_EQ (p.progSynthViewport().getViewedComponent(), &content);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 850, 1528));

    // Controls inside an overlay are given relative to that overlay. OSC 2 sync at 471, 4 in the
    // panel at 87, 702 appears at 558, 706 in the content, in the same column as ARP sync. The LFO
    // 2 overlay ends at 87 + 763 = 850, the full width of the content.
    expectPlaced ({
        { "reverb send", &p.synthPartDisplays()[0], &content, { 177, 102, 76, 21 } },
        { "note shift", &p.synthPartDisplays()[1], &content, { 177, 258, 76, 21 } },
        { "detune", &p.synthPartDisplays()[2], &content, { 177, 180, 76, 21 } },
        { "vel sens -", &p.synthPartMinusButtons()[3], &content, { 273, 328, 48, 38 } },
        { "sustain", &p.synthEnableButtons()[0], &content, { 167, 406, 92, 38 } },
        { "alt keyb", &p.synthEnableButtons()[7], &content, { 597, 484, 92, 38 } },
        { "assign 3", &p.synthAssignCombos()[2], &content, { 598, 560, 225, 40 } },
        { "save preset", &p.synthPresetSaveButton(), &p.progSynthPanel(), { 178, 28, 85, 40 } },
        { "load preset", &p.synthPresetLoadButton(), &p.progSynthPanel(), { 275, 28, 85, 40 } },
        { "OSC 1", &p.synthSelectButtons()[0], &content, { 7, 710, 76, 36 } },
        { "LFO 2", &p.synthSelectButtons()[5], &content, { 7, 1022, 76, 36 } },
        { "OSC 2 overlay", &p.synthOsc2Panel(), &content, { 87, 702, 534, 87 } },
        { "MOD ENV overlay", &p.synthModEnvPanel(), &content, { 87, 886, 534, 87 } },
        { "LFO 2 overlay", &p.synthLfo2Panel(), &content, { 87, 978, 763, 87 } },
        { "LFO 2 destination", &p.synthCombos()[6], &p.synthLfo2Panel(), { 617, 17, 130, 35 } },
        { "ARP mode", &p.synthCombos()[8], &content, { 98, 1087, 115, 35 } },
        { "OSC 2 sync", &p.synthButtons()[2], &p.synthOsc2Panel(), { 471, 4, 44, 60 } },
        { "ARP sync", &p.synthButtons()[8], &content, { 558, 1074, 44, 60 } },
        { "load seq", &p.seqLoadButton(), &content, { 710, 1480, 96, 38 } },
        { "save seq", &p.seqSaveButton(), &content, { 600, 1480, 96, 38 } },
    });
    EXPECT_EQ (p.ampEnvPath().getParentComponent(), &content);
    // The modulation envelope's curve is a child of its overlay, so it shows and hides with it;
    // the amplifier envelope's curve stays on the content underneath.
    EXPECT_EQ (p.modEnvPath().getParentComponent(), &p.synthModEnvPanel());

    // Selector pairs: one radio group each, none on after construction.
    const int groups[6] { 7, 7, 8, 8, 9, 9 };
    for (int i = 0; i < 6; ++i)
    {
        // JUCE switches off the other buttons of the same parent that share a radio group id. The
        // three pairs need three different ids, otherwise choosing an oscillator would also clear
        // the envelope or LFO choice.
        EXPECT_EQ (p.synthSelectButtons()[i].getRadioGroupId(), groups[i]);
        EXPECT_TRUE (p.synthSelectButtons()[i].getClickingTogglesState());
    }

    // Engine selectors: list sizes, no arrow text colour check beyond the list.
    const int sizes[9] { PROG_S8_OSC_SHAPE_LIST_NAME.size(), PROG_S8_OSC_SHAPE_LIST_NAME.size(),
                         PROG_S8_FLT_TYPE_LIST_NAME.size(), PROG_S8_LFO_SHAPE_LIST_NAME.size(),
                         PROG_S8_LFO_DEST_LIST_NAME.size(), PROG_S8_LFO_SHAPE_LIST_NAME.size(),
                         PROG_S8_LFO_DEST_LIST_NAME.size(), PROG_S8_VOICE_MODE_LIST_NAME.size(),
                         PROG_S8_ARP_MODE_LIST_NAME.size() };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (itemCount (p.synthCombos()[i]), sizes[i]) << i;
    // The loop above compares a menu with its list and would follow any change to that list. These
    // plain numbers pin the length itself, so an entry added or lost by mistake is noticed.
    EXPECT_EQ (itemCount (p.synthCombos()[0]), 16);
    EXPECT_EQ (itemCount (p.synthCombos()[8]), 52);
    EXPECT_EQ (itemCount (p.synthCombos()[4]), 6);
    EXPECT_EQ (itemCount (p.synthAssignCombos()[0]), PROG_S8_ASSIGN_LIST_NAME.size());
}

TEST_F (ProgramPanels, SynthKnobsRangesFilmstripsAndPlaces)
{
    auto& p = *probe;
    auto& content = p.progSynthContent();
    // Expected range, parent and top left corner of one knob. The size is left out because all
    // knobs share 68 x 60.
    struct Knob { int min, max; juce::Component* parent; juce::Point<int> at; };
    juce::Component* c = &content;
    juce::Component* osc2 = &p.synthOsc2Panel();
    juce::Component* mod = &p.synthModEnvPanel();
    juce::Component* lfo2 = &p.synthLfo2Panel();
    // The position in this table is the knob's index, which does not follow the screen: knob 6
    // lies in the row at y 1073, while 7 and 8 lie at y 889. Places are relative to the parent
    // given in the same entry.
    const Knob knobs[33] {
        { -24, 24, c, { 228, 705 } },   { -50, 50, c, { 308, 705 } },   { 0, 127, c, { 388, 705 } },
        { -24, 24, osc2, { 141, 3 } },  { -50, 50, osc2, { 221, 3 } },  { 0, 127, osc2, { 301, 3 } },
        { 0, 127, c, { 774, 1073 } },   { 0, 127, c, { 694, 889 } },    { 0, 127, c, { 774, 889 } },
        { 0, 127, c, { 228, 797 } },    { 0, 127, c, { 308, 797 } },    { 0, 127, c, { 388, 797 } },
        { 0, 127, c, { 468, 797 } },    { 0, 127, c, { 548, 797 } },
        { 0, 127, c, { 228, 889 } },    { 0, 127, c, { 308, 889 } },    { 0, 127, c, { 388, 889 } },
        { 0, 127, c, { 468, 889 } },    { 0, 127, c, { 548, 889 } },
        { 0, 127, mod, { 141, 3 } },    { 0, 127, mod, { 221, 3 } },    { -64, 63, mod, { 301, 3 } },
        { -64, 63, mod, { 381, 3 } },   { 0, 127, mod, { 461, 3 } },
        { 0, 127, c, { 228, 981 } },    { 0, 127, c, { 308, 981 } },    { 0, 127, c, { 388, 981 } },
        { 0, 127, lfo2, { 141, 3 } },   { 0, 127, lfo2, { 221, 3 } },   { 0, 127, lfo2, { 301, 3 } },
        { 0, 127, c, { 694, 797 } },    { 1, 12, c, { 774, 797 } },     { 0, 127, c, { 308, 1073 } },
    };

    const auto unipolar = Resources::getImage (54);
    const auto bipolar = Resources::getImage (55);
    // These are exactly the knobs whose minimum in the table is negative. Knob 31 starts at 1
    // rather than 0 but still counts as unipolar.
    const std::set<int> bipolarKnobs { 0, 1, 3, 4, 21, 22 };
    int bipolarCount = 0;

    for (int i = 0; i < 33; ++i)
    {
        SCOPED_TRACE (i);
        auto& k = p.synthKnobs()[i];
        EXPECT_EQ (k.getMinimum(), knobs[i].min);
        EXPECT_EQ (k.getMaximum(), knobs[i].max);
        EXPECT_EQ (k.getInterval(), 1.0);
        EXPECT_EQ (k.getParentComponent(), knobs[i].parent);
        EXPECT_EQ (k.getBounds(), juce::Rectangle<int> (knobs[i].at.x, knobs[i].at.y, 68, 60));
        // Tells an enclosing viewport with drag-to-scroll to ignore drags that start on the knob,
        // so that turning it does not scroll the content as well.
        EXPECT_TRUE (k.getViewportIgnoreDragFlag());

        const bool isBipolar = bipolarKnobs.count (i) > 0;
        // juce::Image compares the shared pixel data it refers to, not the pixels. The check
        // therefore also needs the knob and Resources::getImage() to hand out the same image, not
        // two equal copies.
        EXPECT_TRUE (k.getKnobImage() == (isBipolar ? bipolar : unipolar));
        bipolarCount += k.getKnobImage() == bipolar ? 1 : 0;
    }
    // Guards the comparison above: if both resources came back as the same image, or both as null,
    // every knob would match and the count would be 33 instead of 6.
    EXPECT_EQ (bipolarCount, 6);

    // Overlay knobs lie exactly over their twins.
    const std::pair<int, int> twins[] { { 0, 3 }, { 1, 4 }, { 2, 5 }, { 14, 19 }, { 15, 20 }, { 16, 21 },
                                        { 17, 22 }, { 18, 23 }, { 24, 27 }, { 25, 28 }, { 26, 29 } };
    for (auto [first, second] : twins)
    {
        auto& a = p.synthKnobs()[first];
        auto& b = p.synthKnobs()[second];
        // The knobs of a pair have different parents, so both rectangles are converted to content
        // coordinates first. Knob 3 at 141, 3 inside the overlay at 87, 702 becomes 228, 705,
        // which is where knob 0 lies.
        EXPECT_EQ (content.getLocalArea (&a, a.getLocalBounds()), content.getLocalArea (&b, b.getLocalBounds()))
            << first << " / " << second;
    }
}

TEST_F (ProgramPanels, ArpTempoKnobShowsTheTempoNames)
{
    auto& knob = probe->synthKnobs()[32];
    // The box shows a name taken from a list, so typing into it is switched off.
    EXPECT_FALSE (knob.isTextBoxEditable());
    // Both ends of the range and two values between them; the value is used directly as the index
    // into the tempo names.
    for (int v : { 0, 40, 64, 127 })
    {
        // No notification, so moving the knob here does not call its listeners.
        knob.setValue (v, juce::dontSendNotification);
        EXPECT_EQ (knob.getTextFromValue (v), PROG_S8_ARP_TEMPO[v]) << v;
    }
    // Another knob still shows numbers, with "+" on a bipolar range.
    EXPECT_EQ (probe->synthKnobs()[0].getTextFromValue (6), "+6");
    // The sign depends on the range: knob 0 runs from -24 to 24 and shows "+6", knob 2 runs from 0
    // to 127 and shows a bare "6".
    EXPECT_EQ (probe->synthKnobs()[2].getTextFromValue (6), "6");
}

TEST_F (ProgramPanels, OverlaysCoverTheirRowsAndStartHidden)
{
    auto& p = *probe;
    auto& content = p.progSynthContent();
    // The child index is the stacking order in JUCE: a higher index is drawn later and lies in
    // front. Comparing two indices makes sense because overlays and covered controls are children
    // of the same content.
    auto indexIn = [&content] (juce::Component& c) { return content.getIndexOfChildComponent (&c); };

    // An overlay with the controls of the first oscillator, envelope or LFO that it has to hide
    // when shown.
    struct Cover { juce::Component* overlay; std::vector<juce::Component*> covered; };
    const Cover covers[] {
        { &p.synthOsc2Panel(), { &p.synthCombos()[0], &p.synthKnobs()[0], &p.synthKnobs()[1], &p.synthKnobs()[2],
                                 &p.synthButtons()[0] } },
        { &p.synthModEnvPanel(), { &p.synthKnobs()[14], &p.synthKnobs()[15], &p.synthKnobs()[16], &p.synthKnobs()[17],
                                   &p.synthKnobs()[18], &p.ampEnvPath() } },
        { &p.synthLfo2Panel(), { &p.synthCombos()[3], &p.synthCombos()[4], &p.synthKnobs()[24], &p.synthKnobs()[25],
                                 &p.synthKnobs()[26], &p.synthButtons()[3] } },
    };
    for (auto& cover : covers)
    {
        EXPECT_FALSE (cover.overlay->isVisible());
        for (auto* c : cover.covered)
        {
            EXPECT_GT (indexIn (*cover.overlay), indexIn (*c)) << c->getName();
            // The covered controls stay visible all the time; the overlay hides them by lying in
            // front, not by switching them off. This is why the stacking order above matters.
            EXPECT_TRUE (c->isVisible());
            // The envelope curve is checked for stacking order only, and its bounds are not
            // compared with the overlay's.
            if (c != &p.ampEnvPath())
            {
                EXPECT_TRUE (cover.overlay->getBounds().contains (c->getBounds()));
            }
        }
    }
    // Nothing outside the rows is covered: VOICE and ARP lie beside or below.
    EXPECT_FALSE (p.synthOsc2Panel().getBounds().intersects (p.synthCombos()[7].getBounds()));
    // The ARP selector starts at y 1087, below the overlay's end at 978 + 87 = 1065.
    EXPECT_FALSE (p.synthLfo2Panel().getBounds().intersects (p.synthCombos()[8].getBounds()));
}

TEST_F (ProgramPanels, StepSequencerCellsAndRowDestinations)
{
    auto& p = *probe;
    auto& content = p.progSynthContent();
    for (int k = 0; k < 64; ++k)
    {
        SCOPED_TRACE (k);
        auto& cell = p.seqCells()[k];
        // The 64 cells are stored row by row, 16 steps each. Cell 37 is row 2, step 5.
        const int row = k / 16, step = k % 16;
        EXPECT_EQ (cell.getParentComponent(), &content);
        // Cell 37 lies at x = 136 + 44 x 5 = 356, y = 1217 + 70 x 2 = 1357. A width of 41 on a
        // pitch of 44 leaves 3 pixels between steps, and the last step ends at 837, inside the 850
        // wide content.
        EXPECT_EQ (cell.getBounds(), juce::Rectangle<int> (136 + 44 * step, 1217 + 70 * row, 41, 33));
        EXPECT_EQ (cell.getMinimum(), 0.0);
        // The first row holds notes and stops at 123, with its own list of value names; the other
        // three rows hold controller values up to 127 and share another list.
        EXPECT_EQ (cell.getMaximum(), row == 0 ? 123.0 : 127.0);
        EXPECT_EQ (cell.getValueNames().size(), row == 0 ? PROG_S8_ARP_STEP_NOTE.size() : PROG_S8_ARP_STEP_CTRL.size());
        EXPECT_TRUE (cell.getViewportIgnoreDragFlag());
        EXPECT_TRUE (isEditableOnSingleClick (cell));
        EXPECT_EQ (cell.getJustificationType(), juce::Justification::centred);
        EXPECT_EQ (cell.getBorderSize(), juce::BorderSize<int> (0));
        EXPECT_EQ (cell.findColour (juce::TextEditor::highlightColourId), juce::Colour (0xFF388AF9));
    }
    // Value 0 of the note row is shown as the word "END", not as a note.
    EXPECT_EQ (p.seqCells()[0].getValueNames()[0], "END");

    for (int r = 0; r < 3; ++r)
    {
        auto& combo = p.seqDestCombos()[r];
        EXPECT_EQ (combo.getParentComponent(), &content);
        // Only rows 1 to 3 have a destination, so combo r belongs to cell row r + 1: combo 0 at y
        // 1288 stands beside the cells at 1217 + 70 = 1287. It ends at x 125, just before the
        // first cell at 136.
        EXPECT_EQ (combo.getBounds(), juce::Rectangle<int> (10, 1288 + 70 * r, 115, 35));
        EXPECT_EQ (itemCount (combo), 21);
    }
}

TEST_F (ProgramPanels, ReverbPanel)
{
    auto& p = *probe;
    auto& panel = p.progReverbPanel();
    // These controls sit directly on the panel, with no viewport between. The EQ fields form a
    // second column 430 pixels to the right: display 187 becomes 617 and the minus button 283
    // becomes 713.
    expectPlaced ({
        { "switch", &p.reverbOnOffButton(), &panel, { 18, 26, 62, 44 } },
        { "type", &p.reverbTypeCombo(), &panel, { 178, 27, 225, 40 } },
        { "time", &p.reverbDisplays()[0], &panel, { 187, 116, 76, 21 } },
        { "high damp", &p.reverbDisplays()[1], &panel, { 187, 194, 76, 21 } },
        { "dry/wet", &p.reverbDisplays()[2], &panel, { 187, 272, 76, 21 } },
        { "EQ low", &p.reverbDisplays()[3], &panel, { 617, 116, 76, 21 } },
        { "EQ high", &p.reverbDisplays()[4], &panel, { 617, 194, 76, 21 } },
        { "time -", &p.reverbMinusButtons()[0], &panel, { 283, 108, 48, 38 } },
        { "dry/wet +", &p.reverbPlusButtons()[2], &panel, { 344, 264, 48, 38 } },
        { "EQ high -", &p.reverbMinusButtons()[4], &panel, { 713, 186, 48, 38 } },
        { "EQ high +", &p.reverbPlusButtons()[4], &panel, { 774, 186, 48, 38 } },
    });
    for (auto& d : p.reverbDisplays())
    {
        EXPECT_TRUE (isEditableOnSingleClick (d));
        EXPECT_EQ (d.getInputFilter().maxLength, 5);
        EXPECT_EQ (d.getInputFilter().allowedCharacters, "0123456789-+.");
    }

    // Six family sub-menus, ids family x 8 + type + 1.
    auto& menu = *p.reverbTypeCombo().getRootMenu();
    EXPECT_EQ (menu.getNumItems(), 6);
    const auto ids = itemIds (menu);
    // The order of the lists gives the family number used in the ids, so it must match the order
    // of the sub-menus.
    const juce::StringArray* families[6] { &PROG_REV_ROOM_LIST_NAME.get(), &PROG_REV_HALL_LIST_NAME.get(),
                                           &PROG_REV_STAGE_LIST_NAME.get(), &PROG_REV_PLATE_LIST_NAME.get(),
                                           &PROG_REV_SPRING_LIST_NAME.get(), &PROG_REV_TAPE_LIST_NAME.get() };
    // The expected ids are rebuilt from the lists. Hall is family 1, so its third type gets 1 x 8
    // + 2 + 1 = 11. A step of 8 leaves room for eight types per family before ids would run into
    // the next one.
    std::set<int> expected;
    for (int f = 0; f < 6; ++f)
        for (int k = 0; k < families[f]->size(); ++k)
            expected.insert (f * 8 + k + 1);
    // Comparing whole sets catches a missing id as well as an extra one.
    EXPECT_EQ (ids, expected);
    EXPECT_EQ (ids.count (11), 1u); // the Hall family's third type
    // Id 3 would be a third type of the first family, which has none. The ids therefore have gaps
    // and cannot be used as running positions.
    EXPECT_EQ (ids.count (3), 0u);
}

// The body only looks at the result: SetUp has already built the editor, so anything sent during
// construction would be in the instrument's list by now.
TEST_F (ProgramPanels, BuildingSendsNothing)
{
    // No port is open while the editor is built, and no listener sent anything.
    EXPECT_TRUE (instrument.getReceived().empty());
}

TEST_F (ProgramPanels, SnapshotsOfEverySubPanel)
{
    // Renders the Program page with each side tab on, and the whole SYNTH-8
    // content with and without its overlays. The pictures are written only
    // when CORVANE_SNAPSHOT_DIR names a folder (for looking at them).
    const char* dirName = std::getenv ("CORVANE_SNAPSHOT_DIR");
    // Without the variable this is an empty juce::File, which the save helper takes as the sign to
    // write nothing.
    const juce::File dir = dirName != nullptr ? juce::File (dirName) : juce::File();
    auto save = [&dir] (const juce::Image& image, const juce::String& name)
    {
        // Checked before the early return, so every picture is still rendered and tested when no
        // folder is set.
        EXPECT_TRUE (image.isValid()) << name;
        if (dir == juce::File())
            return;
        dir.createDirectory();
        juce::FileOutputStream out (dir.getChildFile (name + ".png"));
        // A juce::FileOutputStream opens an existing file at its end. Going back to 0 and
        // truncating replaces the old picture; without these two calls a second run would append a
        // new PNG behind the old one.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (image, out);
    };

    auto& p = *probe;
    // The synchronous notification runs the page switch before the call returns. Pumping messages
    // afterwards lets work that was only queued finish before a picture is taken.
    p.programButton().setToggleState (true, juce::sendNotificationSync);
    TestUtil::pumpMessages (20);

    // Must follow the order of the side tabs. Entries 2 to 6 are used again below to name the five
    // part contents, hence names[2 + i].
    const char* names[10] { "common", "keyrange", "epiano", "apiano", "clavi", "soundcol", "external",
                            "synth", "effects", "reverb" };
    for (int i = 0; i < 10; ++i)
    {
        p.progTabButtons()[i].setToggleState (true, juce::sendNotificationSync);
        TestUtil::pumpMessages (10);
        save (editor->createComponentSnapshot (editor->getLocalBounds()), juce::String ("program-") + names[i]);
    }

    // Rendering the content itself gives its full height, while the editor pictures show only the
    // part inside the viewport.
    for (int i = 0; i < 5; ++i)
        save (p.partContents()[i].createComponentSnapshot (p.partContents()[i].getLocalBounds()),
              juce::String ("content-") + names[2 + i]);

    auto& content = p.progSynthContent();
    // Taken before the overlays are shown, since they stay visible from here on and would cover
    // the first oscillator, envelope and LFO.
    save (content.createComponentSnapshot (content.getLocalBounds()), "content-synth");
    p.synthOsc2Panel().setVisible (true);
    p.synthModEnvPanel().setVisible (true);
    p.synthLfo2Panel().setVisible (true);
    save (content.createComponentSnapshot (content.getLocalBounds()), "content-synth-overlays");

    // The KEY RANGE edit panels.
    p.progTabButtons()[1].setToggleState (true, juce::sendNotificationSync);
    p.keyRangeZonePanel().setVisible (true);
    save (editor->createComponentSnapshot (editor->getLocalBounds()), "program-keyrange-zone");
    // Both edit panels fill the same rectangle, so the first is hidden before the second is shown
    // and photographed.
    p.keyRangeZonePanel().setVisible (false);
    p.keyRangeSplitPanel().setVisible (true);
    save (editor->createComponentSnapshot (editor->getLocalBounds()), "program-keyrange-split");
}

TEST_F (ProgramPanels, DropDownArrowsUnderTheSynthContentSelectors)
{
    // The selectors draw no arrow of their own (arrow colour transparent): a
    // selector that shows one relies on the picture under it. Output Routing
    // and the four Assign selectors are drop-downs; the engine selectors and
    // the row destinations show none.
    const auto picture = Resources::getImage (167);
    // Stops the test here because pixels of an invalid image read as black, and the selectors
    // expected to have no arrow would then pass for the wrong reason.
    ASSERT_TRUE (picture.isValid());

    // Brightness at the middle of where the arrow goes, in content coordinates.
    auto arrowBrightness = [&picture] (juce::Component& box)
    {
        // The box's bounds are used directly as picture coordinates, which works only for direct
        // children of the content. For the Assign 3 box at 598, 560 with size 225 x 40, x = 823 -
        // (40 - 16) / 2 = 811 and y = 560 + 40 x 45 / 100 = 578.
        const auto r = box.getBounds();
        const int x = r.getRight() - (r.getHeight() - 16) / 2;
        const int y = r.getY() + r.getHeight() * 45 / 100;
        return picture.getPixelAt (x, y).getBrightness();
    };

    auto& p = *probe;
    juce::Component* withArrow[] { &p.partOutputCombos()[5], &p.synthAssignCombos()[0], &p.synthAssignCombos()[1],
                                   &p.synthAssignCombos()[2], &p.synthAssignCombos()[3] };
    for (auto* box : withArrow)
    {
        // Confirms that the bounds are in content coordinates before they are used to pick a
        // pixel.
        ASSERT_EQ (box->getParentComponent(), &p.progSynthContent());
        // The cast is unchecked, so only CustomComboBox objects may be listed in the array above.
        // The flag says that the selector counts on an arrow, and the next check that the picture
        // really has a bright spot there.
        EXPECT_TRUE (static_cast<CustomComboBox*> (box)->getCBLookAndFeel().showArrow);
        EXPECT_GT (arrowBrightness (*box), 0.5f) << box->getBounds().toString();
    }

    // A sample of the selectors without an arrow. They are 35 high, so for the ARP mode box at 98,
    // 1087 the pixel is x = 213 - 9 = 204, y = 1087 + 15 = 1102, and it has to be dark.
    juce::Component* withoutArrow[] { &p.synthCombos()[0], &p.synthCombos()[2], &p.synthCombos()[8],
                                      &p.seqDestCombos()[0] };
    for (auto* box : withoutArrow)
        EXPECT_LT (arrowBrightness (*box), 0.5f) << box->getBounds().toString();
}
