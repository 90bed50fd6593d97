// The Program page refresh: the program record shown in the controls of the
// Program page and of the Live mixer, the refresh of one part parameter from
// the instrument, the SYNTH-8 curves and the step sequence.
#include <gtest/gtest.h>

#include "Const/DisplayForms.h"
#include "Const/ParamMaps.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"
#include "EditorTestSupport.h"

#include <functional>
#include <map>
#include <set>

// Writes bytes straight into the editor's program and sequence records, calls a refresh, and then
// checks what the controls show. The probe hands out references to the live members of the editor,
// and the base fixture builds a new editor for each test. Exact tests take a snapshot of the
// component tree before and after the call and compare the set of changed controls, so a control
// that moves without reason fails as surely as one that stays still. Writing a byte redraws
// nothing by itself, so bytes come first and the refresh second. The sequence tests also count
// listener calls, both at once and after posted messages have run.
struct ProgramRefreshTag;

template <>
struct EditorProbe<ProgramRefreshTag>
{
    // Keeps a reference to the editor and does not own it, so a probe must be gone before the
    // editor is destroyed.
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// Returning auto& keeps the array type of a member, so tests can index the result and also run a
// range-for over it. It also lets a test assign through the call, as in p.currentProgPanel() =
// PROG_PANEL_COMMON.
#define PROBE(name) auto& name() { return ed.name; }
    PROBE (programButton) PROBE (progTabButtons) PROBE (progTabLeds) PROBE (progPartTabButtons)
    PROBE (splitPointLabels) PROBE (masterTempoLabel) PROBE (masterTempoMinusButton) PROBE (masterTempoPlusButton)
    PROBE (keyRangeBars) PROBE (partOnOffButtons) PROBE (partTimbreCombos) PROBE (partVolumeSliders) PROBE (partVolumeDisplays)
    PROBE (partOutputCombos) PROBE (epDisplays) PROBE (epSwitchButtons) PROBE (extDisplays)
    PROBE (extControllerCombos) PROBE (synthKnobs) PROBE (ampEnvPath) PROBE (modEnvPath) PROBE (seqCells)
    PROBE (seqDestCombos) PROBE (liveSetPads) PROBE (mixerButton) PROBE (mixerOutputLabels)
    PROBE (mixerVolumeSliders) PROBE (mixerValueLabels) PROBE (mixerOnOffButtons) PROBE (mixerTimbreLabels)
    PROBE (reverbTypeCombo) PROBE (reverbDisplays) PROBE (epEnableButtons) PROBE (apEnableButtons) PROBE (clEnableButtons)
    PROBE (scEnableButtons) PROBE (extEnableButtons) PROBE (synthEnableButtons) PROBE (apDisplays)
    PROBE (clDisplays) PROBE (scDisplays) PROBE (synthPartDisplays) PROBE (synthCombos) PROBE (synthButtons)
    PROBE (epAmpModelCombo) PROBE (clRockerButtons) PROBE (clMuteButton) PROBE (synthAssignCombos)
    PROBE (programParams) PROBE (sequenceParams) PROBE (currentProgram) PROBE (currentProgPanel)
    PROBE (currentSoundColLayer) PROBE (currentExternalZone) PROBE (currentLiveMode) PROBE (pendingRequests)
    PROBE (selectedLiveSetPad) PROBE (liveSets)
#undef PROBE

    void setProgram() { ed.setProgram(); }
    void showProgramAsked (const Asked::Program& asked) { ed.showProgramAsked (asked, true); }
    void setParameter (int code) { ed.setParameter (code); }
    void setProgSoundCol() { ed.setProgSoundCol(); }
    void setProgExternal() { ed.setProgExternal(); }
    void setProgSynthSequence() { ed.setProgSynthSequence(); }
    // The index is the position in the program record, not a wire code. Assigning through the
    // reference alters the record alone, and the controls keep their old state until a refresh is
    // called.
    juce::uint8& byte (int index) { return ed.programParams.bytes()[index]; }
};

namespace
{
using Probe = EditorProbe<ProgramRefreshTag>;

/** What a control shows, as one text per component of the editor. */
using Snapshot = std::map<const juce::Component*, juce::String>;

// Walks the component tree depth first and stores one line of text for each component. A class
// that matches none of the casts is recorded by its visible and enabled flags alone, so a change
// of colour, such as a lit pad, does not show in a snapshot.
void takeSnapshot (const juce::Component& c, Snapshot& shot)
{
    juce::String state;
    // isVisible gives the component's own flag, so a control on a hidden panel is still compared
    // like the others. isEnabled also takes the parents into account, so disabling a panel marks
    // the controls inside it as changed too.
    state << (c.isVisible() ? "shown " : "hidden ") << (c.isEnabled() ? "enabled " : "disabled ");

    if (auto* box = dynamic_cast<const juce::ComboBox*> (&c))
        state << "combo " << box->getSelectedId() << " " << box->getText();
    else if (auto* slider = dynamic_cast<const juce::Slider*> (&c))
        state << "slider " << slider->getValue();
    else if (auto* label = dynamic_cast<const juce::Label*> (&c))
        state << "label " << label->getText();
    else if (auto* button = dynamic_cast<const juce::Button*> (&c))
        state << "button " << (int) button->getToggleState();
    else if (auto* bar = dynamic_cast<const KeyRange*> (&c))
        state << "keys " << bar->getLowKey() << " " << bar->getHighKey() << " " << (int) bar->isSelected();
    else if (auto* path = dynamic_cast<const juce::DrawablePath*> (&c))
        state << "path " << path->getPath().toString();

    // The key is the address of the component, so a snapshot has meaning only while the editor
    // that it was taken from exists.
    shot[&c] = state;

    // A combo box or a slider is one control: its inner label and buttons follow it.
    if (dynamic_cast<const juce::ComboBox*> (&c) != nullptr || dynamic_cast<const juce::Slider*> (&c) != nullptr)
        return;

    // Hidden children are walked as well, which is how a redraw on a panel that is not in front
    // gets noticed.
    for (auto* child : c.getChildren())
        takeSnapshot (*child, shot);
}

// The root itself is part of the result, along with what lies below it.
Snapshot snapshotOf (const juce::Component& root)
{
    Snapshot shot;
    takeSnapshot (root, shot);
    return shot;
}

// Goes through the later snapshot, so a component that was added counts as changed, while one that
// was removed in between is not reported.
std::set<const juce::Component*> changedBetween (const Snapshot& before, const Snapshot& after)
{
    std::set<const juce::Component*> changed;
    for (auto& [component, state] : after)
    {
        // The missing entry has to be tested first, because the iterator may not be dereferenced
        // when it equals end().
        auto it = before.find (component);
        if (it == before.end() || it->second != state)
            changed.insert (component);
    }
    return changed;
}

/** The changed components, for failure messages. */
juce::String describe (const std::set<const juce::Component*>& components)
{
    juce::String text;
    for (auto* c : components)
    {
        // The state is read when the message is built, so it shows the value after the change.
        // Walking the component also stores its children in this map, but only the entry of the
        // component itself goes into the text.
        Snapshot one;
        one[c] = {};
        takeSnapshot (*c, one);
        text << typeid (*c).name() << " [" << one[c] << "]\n";
    }
    return text;
}

// Base of the fixtures in this file. The harness owns the editor, while the plain pointer and the
// probe only borrow it.
class ProgramRefresh : public ::testing::Test
{
protected:
    // The probe binds to the editor, so the harness has to create the editor first. Derived
    // fixtures that override this call it before they touch the probe.
    void SetUp() override
    {
        harness.create();
        editor = harness.editor.get();
        probe = std::make_unique<Probe> (*editor);
    }

    // The probe is dropped before the harness destroys the editor it refers to.
    void TearDown() override
    {
        probe = nullptr;
        harness.destroy();
    }

    /** The components whose state the action changes. */
    std::set<const juce::Component*> changedBy (const std::function<void()>& action)
    {
        // The whole editor is compared, not just the panel in question. A test that expects an
        // exact set therefore also proves that no other control changed its recorded state.
        const auto before = snapshotOf (*editor);
        action();
        return changedBetween (before, snapshotOf (*editor));
    }

    EditorTest::EditorHarness harness;
    MainComponent* editor = nullptr;
    std::unique_ptr<Probe> probe;
};

using Components = std::set<const juce::Component*>;

//==============================================================================
TEST (PartPanelForms, ShowTheByteAsThePanelsDo)
{
    using namespace DisplayForms;
    struct Case
    {
        const char* what;
        juce::String shown, expected;
    };

    // The bank byte is stored one too high so that 0 can mean off: 128 shows as 127. The sync
    // division is the byte divided by eight: 127 / 8 is 15, the last entry, while 128 / 8 is 16
    // and falls past the list, which gives an empty text.
    const Case cases[] {
        { "channel 0 is the first", channel (0), "1" },
        { "channel 15 is the last", channel (15), "16" },
        { "bank 0 is off", offOrMinusOne (0), "OFF" },
        { "bank 1 is zero", offOrMinusOne (1), "0" },
        { "bank 128 in full", offOrMinusOne (128), "127" },
        { "sync division of the lowest byte", syncDivision (0), "1/1" },
        { "sync division by eights", syncDivision (127), "1/64" },
        { "sync division past the list", syncDivision (128), "" },
        { "sync division of a negative byte", syncDivision (-8), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.shown, c.expected) << c.what;

    // Bytes from 128 up stand for negative numbers: 200 - 256 is -56. The largest positive value
    // is 127, and the next byte, 128, is already -128.
    EXPECT_EQ (signedByte (8), 8);
    EXPECT_EQ (signedByte (127), 127);
    EXPECT_EQ (signedByte (128), -128);
    EXPECT_EQ (signedByte (200), -56);
    // A stored 0 turns into -1, the index that a combo box takes as nothing selected, and a stored
    // 1 into the first entry.
    EXPECT_EQ (oneBasedIndex (0), -1);
    EXPECT_EQ (oneBasedIndex (1), 0);
    EXPECT_TRUE (isOn (255));
    EXPECT_FALSE (isOn (0));
}

//==============================================================================
// Display forms, each through a whole-program refresh of the default program
// with a few bytes changed.
struct FormCase
{
    // Also serves as the name of the generated test, so it has to be unique in the table and made
    // of letters and digits.
    const char* name;
    // Written over the default program before the refresh. Bytes that are not listed keep their
    // default, so a case has to set whatever its display depends on, such as byte 87 for the
    // tremolo speed or byte 358 for the zone on show.
    std::vector<std::pair<int, int>> bytes; // program byte, value
    // Runs after the refresh and turns one control, or several joined by a bar, into a text that
    // can be compared.
    std::function<juce::String (Probe&)> shown;
    juce::String expected;
};

// Joins index and text so that a wrong entry and a wrong name both show up. With nothing selected
// the result is "-1 " with an empty name, which is what itemState (-1, {}) builds.
juce::String comboState (juce::ComboBox& box)
{
    return juce::String (box.getSelectedItemIndex()) + " " + box.getText();
}

juce::String itemState (int index, const juce::String& text)
{
    return juce::String (index) + " " + text;
}

const std::vector<FormCase>& formCases()
{
    // The table is built on the first call. Detune counts from 64, so 14 gives -50 and 65 gives
    // "+1". The tremolo speed maps 0 to 127 onto 0 to 10 with one decimal: 64 gives 5.04, shown as
    // "5.0", and 1 gives 0.08, shown as "0.1". Zone 1 sits in part combo 4 but on mixer strip 5,
    // because the two sound layers share one combo and have a strip each.
    static const std::vector<FormCase> cases {
        { "DetuneMiddleIsZero", { { 73, 64 } }, [] (Probe& p) { return p.epDisplays()[2].getText(); }, "0" },
        { "DetuneAboveHasPlus", { { 73, 65 } }, [] (Probe& p) { return p.epDisplays()[2].getText(); }, "+1" },
        { "DetuneLowest", { { 73, 14 } }, [] (Probe& p) { return p.epDisplays()[2].getText(); }, "-50" },
        { "BassGainBottom", { { 92, 0 } }, [] (Probe& p) { return p.epDisplays()[8].getText(); }, "-5.0" },
        { "TremSpeedTop", { { 85, 127 }, { 87, 0 } }, [] (Probe& p) { return p.epDisplays()[5].getText(); }, "10.0" },
        { "TremSpeedMiddle", { { 85, 64 }, { 87, 0 } }, [] (Probe& p) { return p.epDisplays()[5].getText(); }, "5.0" },
        { "TremSpeedBottom", { { 85, 1 }, { 87, 0 } }, [] (Probe& p) { return p.epDisplays()[5].getText(); }, "0.1" },
        { "TremSpeedSyncedShowsDivision", { { 85, 127 }, { 87, 1 } },
          [] (Probe& p) { return p.epDisplays()[5].getText(); }, "1/64" },
        { "ChannelFirst", { { 358, 0 }, { 195, 0 } }, [] (Probe& p) { return p.extDisplays()[0].getText(); }, "1" },
        { "ChannelLast", { { 358, 0 }, { 195, 15 } }, [] (Probe& p) { return p.extDisplays()[0].getText(); }, "16" },
        { "BankOff", { { 358, 0 }, { 198, 0 } }, [] (Probe& p) { return p.extDisplays()[2].getText(); }, "OFF" },
        { "BankZero", { { 358, 0 }, { 198, 1 } }, [] (Probe& p) { return p.extDisplays()[2].getText(); }, "0" },
        { "BankTop", { { 358, 0 }, { 198, 128 } }, [] (Probe& p) { return p.extDisplays()[2].getText(); }, "127" },
        { "BankLsbOfZoneTwo", { { 358, 1 }, { 221, 6 } }, [] (Probe& p) { return p.extDisplays()[3].getText(); }, "5" },
        { "Ctrl1SelectsController7", { { 358, 0 }, { 207, 8 } },
          [] (Probe& p) { return comboState (p.extControllerCombos()[0]); }, itemState (8, PROG_CTRL_LIST_NAME[8]) },
        { "Ctrl1ReadSignedSelectsNothing", { { 358, 0 }, { 207, 200 } },
          [] (Probe& p) { return comboState (p.extControllerCombos()[0]); }, itemState (-1, {}) },
        { "OutputZeroSelectsNothing", { { 71, 0 } },
          [] (Probe& p) { return comboState (p.partOutputCombos()[0]) + "|" + p.mixerOutputLabels()[0].getText(); },
          itemState (-1, {}) + "|" },
        { "OutputOneIsFirstEntry", { { 71, 1 } },
          [] (Probe& p) { return comboState (p.partOutputCombos()[0]) + "|" + p.mixerOutputLabels()[0].getText(); },
          itemState (0, PROG_OUTPUT_LIST_NAME[0]) + "|" + PROG_OUTPUT_LIST_NAME[0] },
        { "ZonePortOnMixer", { { 358, 0 }, { 194, 1 } },
          [] (Probe& p) { return comboState (p.partOutputCombos()[4]) + "|" + p.mixerOutputLabels()[5].getText(); },
          itemState (1, "USB") + "|USB" },
        { "ReverbFamilyAndType", { { 345, 1 }, { 346, 2 } },
          [] (Probe& p) { return juce::String (p.reverbTypeCombo().getSelectedId()); }, "11" },
        { "ReverbTypeWithoutItem", { { 345, 0 }, { 346, 5 } },
          [] (Probe& p) { return juce::String (p.reverbTypeCombo().getSelectedId()); }, "0" },
        { "ReverbLevelsAndGains", { { 347, 127 }, { 348, 0 }, { 351, 64 }, { 349, 4 }, { 350, 65 } },
          [] (Probe& p)
          {
              // The five displays follow the order of the bytes as listed in the case: 347, 348,
              // 351, 349, 350. The last two fit 0.2 per step around 64: (4 - 64) * 0.2 is -12.0
              // and (65 - 64) * 0.2 is +0.2.
              juce::StringArray texts;
              for (auto& display : p.reverbDisplays())
                  texts.add (display.getText());
              return texts.joinIntoString ("|");
          },
          "10.0|0.0|5.0|-12.0|+0.2" },
        { "SplitPointName", { { 21, 61 } }, [] (Probe& p) { return p.splitPointLabels()[1].getText(); }, "C#4" },
        { "MasterTempoAbove127", { { 27, 0 }, { 28, 250 } },
          [] (Probe& p) { return p.masterTempoLabel().getText(); }, "250" },
    };
    return cases;
}

class ProgramRefreshForm : public ProgramRefresh, public ::testing::WithParamInterface<FormCase>
{
};

TEST_P (ProgramRefreshForm, ShowsTheByteInThePanelsForm)
{
    // The bytes are set on a newly created editor, so cases cannot influence one another.
    const auto& c = GetParam();
    for (auto [index, value] : c.bytes)
        probe->byte (index) = (juce::uint8) value;

    probe->setProgram();
    EXPECT_EQ (c.shown (*probe), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Forms, ProgramRefreshForm, ::testing::ValuesIn (formCases()),
                          [] (const ::testing::TestParamInfo<FormCase>& info) { return std::string (info.param.name); });

// The tempo byte stays at 120 throughout and only the clock byte changes. The second half proves
// that the dashes and the disabled buttons are undone when the clock is internal again, and that
// the tempo was still in the record.
TEST_F (ProgramRefresh, MasterTempoIsDisabledWhileTheClockIsExternal)
{
    auto& p = *probe;
    p.byte (28) = 120;

    p.byte (27) = 1;
    p.setProgram();
    EXPECT_EQ (p.masterTempoLabel().getText(), "----");
    EXPECT_FALSE (p.masterTempoLabel().isEnabled());
    EXPECT_FALSE (p.masterTempoMinusButton().isEnabled());
    EXPECT_FALSE (p.masterTempoPlusButton().isEnabled());

    p.byte (27) = 0;
    p.setProgram();
    EXPECT_EQ (p.masterTempoLabel().getText(), "120");
    EXPECT_TRUE (p.masterTempoLabel().isEnabled());
    EXPECT_TRUE (p.masterTempoMinusButton().isEnabled());
    EXPECT_TRUE (p.masterTempoPlusButton().isEnabled());
}

//==============================================================================
// The shared SOUND COLLECTION and EXTERNAL panels

TEST_F (ProgramRefresh, AHiddenLayerChangesOnlyItsMixerStripAndLamp)
{
    auto& p = *probe;
    // Sets the layer on show directly. The selector in byte 357 matters to setProgram, whereas
    // this test calls the refresh of the sound panel alone.
    p.currentSoundColLayer() = 0;

    // Every field of layer 2 changes.
    for (int b = PROG_SC2_BYTE; b < PROG_SC2_BYTE + 20; ++b)
        p.byte (b) = (juce::uint8) (p.byte (b) == 0 ? 1 : p.byte (b) - 1);
    p.byte (PROG_SC2_BYTE + 3) = 33; // volume

    // Family, sound, volume and the other fields of layer 2 differ now, yet the shared panel
    // belongs to layer 1. The mixer strip and the lamp exist once per layer, so they must follow
    // even while the layer is hidden.
    const auto changed = changedBy ([&] { p.setProgSoundCol(); });
    EXPECT_EQ (changed, (Components { &p.mixerOnOffButtons()[4], &p.progTabLeds()[4], &p.mixerVolumeSliders()[4],
                                      &p.mixerValueLabels()[4], &p.mixerOutputLabels()[4],
                                      &p.mixerTimbreLabels()[4] }))
        << describe (changed);
}

TEST_F (ProgramRefresh, ALayersFamilyAndSoundSelectOneItem)
{
    // A combo item has the id family * 128 + sound + 1, here 2 * 128 + 5 + 1 = 262. The added 1
    // keeps the first sound of family 0 away from id 0, which JUCE reserves for no selection.
    auto& p = *probe;
    p.byte (357) = 0;
    p.byte (144) = 2; // family Choir
    p.byte (145) = 5;

    p.setProgram();
    EXPECT_EQ (p.partTimbreCombos()[3].getSelectedId(), 262);
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), PROG_SC_CHOIR_LIST_NAME[5]);
}

TEST_F (ProgramRefresh, TheSecondLayerShownFillsThePanelAndTheFirstOnlyItsStrip)
{
    // The two layers get different families and sounds, so a mix-up would be visible. The shared
    // combo must show 3 * 128 + 5 + 1 = 390 from layer 2, while the two mixer labels name one
    // layer each.
    auto& p = *probe;
    p.byte (357) = 1;
    p.byte (144) = 0, p.byte (145) = 1;  // layer 1: Pad, second sound
    p.byte (168) = 3, p.byte (169) = 5;  // layer 2: Brass, sixth sound

    p.setProgram();
    EXPECT_EQ (p.currentSoundColLayer(), 1);
    EXPECT_EQ (p.partTimbreCombos()[3].getSelectedId(), 3 * 128 + 5 + 1);
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), PROG_SC_PAD_LIST_NAME[1]);
    EXPECT_EQ (p.mixerTimbreLabels()[4].getText(), PROG_SC_BRASS_LIST_NAME[5]);
}

TEST_F (ProgramRefresh, AnySelectorByteButZeroShowsTheSecondAndIsKept)
{
    // The selectors are read as zero or not zero. The refresh must not write a tidied 1 back,
    // because the record would then no longer hold the bytes it was given.
    auto& p = *probe;
    p.byte (357) = 0x7F;
    p.byte (358) = 0xFF;

    p.setProgram();
    EXPECT_EQ (p.currentSoundColLayer(), 1);
    EXPECT_EQ (p.currentExternalZone(), 1);
    EXPECT_EQ (p.byte (357), 0x7F);
    EXPECT_EQ (p.byte (358), 0xFF);
}

TEST_F (ProgramRefresh, AHiddenZonesPortChangesOnlyItsMixerLabel)
{
    // Byte 218 is the port of zone 2, 24 bytes after the port of zone 1 in byte 194. With zone 1
    // on show, the shared port combo must stay as it is, and mixer strip 6 takes the new name.
    auto& p = *probe;
    p.currentExternalZone() = 0;
    p.byte (218) = p.byte (218) == 0 ? 1 : 0;

    const auto changed = changedBy ([&] { p.setProgExternal(); });
    EXPECT_EQ (changed, (Components { &p.mixerOutputLabels()[6] }));
}

TEST_F (ProgramRefresh, ThePartTabOfTheShownLayerLightsOnlyOnItsSubPanel)
{
    auto& p = *probe;
    // Lights the first tab without a notification, so no click handler runs and the state is known
    // before the refresh.
    p.progPartTabButtons()[0].setToggleState (true, juce::dontSendNotification);
    p.byte (357) = 1;

    // Layer 2 is selected in the record in both halves and only the panel in front differs. The
    // tab may move from the first to the second only once the sound panel is the current one.
    p.currentProgPanel() = PROG_PANEL_COMMON;
    p.setProgram();
    EXPECT_TRUE (p.progPartTabButtons()[0].getToggleState());

    p.currentProgPanel() = PROG_PANEL_SOUND_COL;
    p.setProgram();
    EXPECT_TRUE (p.progPartTabButtons()[1].getToggleState());
    EXPECT_FALSE (p.progPartTabButtons()[0].getToggleState());
}

//==============================================================================
// KEY RANGE bars

TEST_F (ProgramRefresh, BarsFollowTheSplitOrTheZones)
{
    auto& p = *probe;
    // The bars are ordered like the mixer strips and not like the parts, so part 3 has bar 1 and
    // part 5 has bar 7.
    auto& ePianoBar = p.keyRangeBars()[0];  // part 0
    auto& aPianoBar = p.keyRangeBars()[1];  // part 3
    auto& synthBar = p.keyRangeBars()[7];   // part 5

    // With the split on, byte 21 is the last key of the lower half. Split at 60, a lower part
    // spans 21 to 60 and an upper part 61 to 108, whatever its own key zone says.
    p.byte (20) = 1;
    p.byte (21) = 60;
    p.byte (54 + PART_EP) = 1;   // Lower
    p.byte (54 + PART_AP) = 0;   // Upper
    p.byte (54 + PART_S8) = 7;   // any value but 1 is Upper
    p.setProgram();
    EXPECT_EQ (std::make_pair (ePianoBar.getLowKey(), ePianoBar.getHighKey()), std::make_pair (21, 60));
    EXPECT_EQ (std::make_pair (aPianoBar.getLowKey(), aPianoBar.getHighKey()), std::make_pair (61, 108));
    EXPECT_EQ (std::make_pair (synthBar.getLowKey(), synthBar.getHighKey()), std::make_pair (61, 108));

    // With the split off, a part uses its own pair of bytes, low key at 36 + 2 * part and high key
    // right after it. The range 0 to 127 is cut to the 88 keys, 21 to 108, while 40 to 50 lies
    // inside and stays as it is.
    p.byte (20) = 0;
    p.byte (36 + 2 * PART_EP) = 0;
    p.byte (37 + 2 * PART_EP) = 127;
    p.byte (36 + 2 * PART_AP) = 40;
    p.byte (37 + 2 * PART_AP) = 50;
    p.setProgram();
    EXPECT_EQ (std::make_pair (ePianoBar.getLowKey(), ePianoBar.getHighKey()), std::make_pair (21, 108));
    EXPECT_EQ (std::make_pair (aPianoBar.getLowKey(), aPianoBar.getHighKey()), std::make_pair (40, 50));
}

//==============================================================================
// Live set pads

class ProgramRefreshLiveSet : public ProgramRefresh
{
protected:
    // The base call has to come first because it creates the probe. The pads then hold 100, 101
    // and so on, so a program number belongs to one pad, apart from 42, which is placed on pads 3
    // and 17 on purpose.
    void SetUp() override
    {
        ProgramRefresh::SetUp();
        auto& p = *probe;
        p.currentLiveMode() = LIVE_MODE_SET_1;
        for (int i = 0; i < LIVE_SET_PADS; ++i)
            p.liveSets()[0].program[i] = 100 + i;
        p.liveSets()[0].program[3] = 42;
        p.liveSets()[0].program[17] = 42;
        p.liveSets()[1].program[0] = 42; // the other set is not looked at
    }

    // Reads the colour from the pad itself, since the snapshots do not record colours.
    juce::Colour padColour (int pad) { return probe->liveSetPads()[pad].findColour (Pad::padColourId); }

    const juce::Colour selected { 0xFF388AF9 }, unselected { 0xFF323232 };
};

TEST_F (ProgramRefreshLiveSet, TheFirstPadHoldingTheProgramLights)
{
    // Pad index -1 means that no pad is lit. Both pad 3 and pad 17 hold program 42, and the lower
    // index wins. The mixer button is enabled as long as a pad is selected.
    auto& p = *probe;
    p.selectedLiveSetPad() = -1;
    p.currentProgram() = 42;

    p.setProgram();
    EXPECT_EQ (p.selectedLiveSetPad(), 3);
    EXPECT_EQ (padColour (3), selected);
    EXPECT_NE (padColour (17), selected);
    EXPECT_TRUE (p.mixerButton().isEnabled());
}

TEST_F (ProgramRefreshLiveSet, AProgramOnNoPadClearsTheLitPad)
{
    // The first refresh lights pad 3, so that the second one has something to clear. Program 7 is
    // in neither set, which must put the index back to -1, restore the pad's colour and disable
    // the mixer button.
    auto& p = *probe;
    p.selectedLiveSetPad() = -1;
    p.currentProgram() = 42;
    p.setProgram();

    p.currentProgram() = 7;
    p.setProgram();
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
    EXPECT_EQ (padColour (3), unselected);
    EXPECT_FALSE (p.mixerButton().isEnabled());
}

TEST_F (ProgramRefreshLiveSet, TheAnswerToAPadsRequestKeepsThatPadLit)
{
    // A search for program 42 would stop at pad 3, although the request came from pad 17. The
    // request carries the live mode it was made in, and while that equals the current mode the
    // selected pad is kept.
    auto& p = *probe;
    p.selectedLiveSetPad() = -1;
    p.currentProgram() = 100; // pad 0
    p.setProgram();

    // Pad 17 asked for program 42, which pad 3 holds too.
    p.selectedLiveSetPad() = 17;
    // Copies the current mode into the request, which is what marks the answer as belonging to the
    // set on show.
    Asked::Program request { 42, p.currentLiveMode() };
    p.currentProgram() = 42;
    p.showProgramAsked (request);
    EXPECT_EQ (p.selectedLiveSetPad(), 17);
    EXPECT_NE (padColour (3), selected);

    // Asked in the other set's mode: the pad of this set that holds it lights.
    request.liveMode = p.currentLiveMode() == LIVE_MODE_SET_1 ? LIVE_MODE_SET_2 : LIVE_MODE_SET_1;
    // The mode no longer matches, so the selected pad 17 says nothing about this answer. The
    // search runs again and finds pad 3 first.
    p.showProgramAsked (request);
    EXPECT_EQ (p.selectedLiveSetPad(), 3);
    EXPECT_EQ (padColour (3), selected);
}

TEST_F (ProgramRefreshLiveSet, OtherLiveModesLeaveThePadsAlone)
{
    // The request names a set mode and pads of that set hold program 42, but the current mode is
    // not a set mode. The current mode decides, so the selection stays at -1.
    auto& p = *probe;
    p.currentLiveMode() = LIVE_MODE_PROGRAM;
    p.selectedLiveSetPad() = -1;
    Asked::Program request { 42, LIVE_MODE_SET_1 };
    p.currentProgram() = 42;

    p.showProgramAsked (request);
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
}

//==============================================================================
// SYNTH-8

TEST_F (ProgramRefresh, EnvelopeCurvesSpanTheirBoxes)
{
    auto& p = *probe;
    // Writes one value to the six envelope times and levels that shape the two curves, then
    // refreshes the whole program.
    const auto setEnvelopes = [&] (int value)
    {
        for (int b : { 398, 399, 403, 404, 405, 406 })
            p.byte (b) = (juce::uint8) value;
        p.setProgram();
    };

    // The corners are rounded; the bounds still reach the corner points.
    setEnvelopes (0);
    // The amplitude curve lives in a box at 112, 901 that is 87 wide and 37 high. A quarter of the
    // width is 21.75, so with zeros the curve spans from one quarter to three quarters, 65.25.
    // With 127 it reaches from edge to edge, 112 to 199.
    auto amp = p.ampEnvPath().getPath().getBounds();
    EXPECT_FLOAT_EQ (amp.getX(), 112.0f + 21.75f);
    EXPECT_FLOAT_EQ (amp.getRight(), 112.0f + 65.25f);
    EXPECT_FLOAT_EQ (amp.getY(), 901.0f);
    EXPECT_FLOAT_EQ (amp.getBottom(), 901.0f + 37.0f);
    auto mod = p.modEnvPath().getPath().getBounds();
    EXPECT_FLOAT_EQ (mod.getX(), 25.0f + 21.0f); // the peak lies left of the start
    EXPECT_FLOAT_EQ (mod.getRight(), 25.0f + 65.25f);
    EXPECT_FLOAT_EQ (mod.getY(), 15.0f);
    EXPECT_FLOAT_EQ (mod.getBottom(), 15.0f + 37.0f);

    setEnvelopes (127);
    // getBounds returns a copy, so the rectangles have to be read again after the second refresh.
    amp = p.ampEnvPath().getPath().getBounds();
    EXPECT_FLOAT_EQ (amp.getX(), 112.0f);
    EXPECT_FLOAT_EQ (amp.getRight(), 112.0f + 87.0f);
    EXPECT_FLOAT_EQ (amp.getY(), 901.0f);
    EXPECT_FLOAT_EQ (amp.getBottom(), 901.0f + 37.0f);
    mod = p.modEnvPath().getPath().getBounds();
    EXPECT_FLOAT_EQ (mod.getX(), 25.0f);
    EXPECT_FLOAT_EQ (mod.getRight(), 25.0f + 65.25f);
}

TEST_F (ProgramRefresh, KnobsClampWhatTheyCannotShow)
{
    // The coarse, pitch and amount bytes are centred on 64. Byte 0 would be -64, which the coarse
    // knob stops at its lower end of -24, while the filter amount can show -64 in full. Byte 70 is
    // 6, and the pitch bend range does not go below 1.
    auto& p = *probe;
    p.byte (372) = 0;  // OSC 1 Coarse
    p.byte (376) = 70; // OSC 2 Coarse
    p.byte (420) = 0;  // PB Range
    p.byte (400) = 0;  // MOD ENV Filter Amt

    p.setProgram();
    EXPECT_EQ (p.synthKnobs()[0].getValue(), -24.0);
    EXPECT_EQ (p.synthKnobs()[3].getValue(), 6.0);
    EXPECT_EQ (p.synthKnobs()[3].getTextFromValue (6.0), "+6");
    EXPECT_EQ (p.synthKnobs()[31].getValue(), 1.0);
    EXPECT_EQ (p.synthKnobs()[21].getValue(), -64.0);
}

//==============================================================================
// Refresh by wire address

TEST_F (ProgramRefresh, CodesWithoutAParameterChangeNothing)
{
    auto& p = *probe;
    // Every byte of the record differs from what the controls show.
    for (int b = 0; b < PROGRAM_PARAMS_SIZE; ++b)
        p.byte (b) = (juce::uint8) (p.byte (b) == 0 ? 1 : p.byte (b) - 1);

    // A code is part * 256 + parameter: 276 asks for parameter 20 of part 1, and 2048 would be the
    // first code of a ninth part. As the whole record was altered beforehand, a code that was
    // wrongly mapped to some field would show up as a changed control.
    const auto changed = changedBy ([&]
    {
        for (int code : { -1, 27, 255, 276, 536, 786, 1045, 1350, 1556, 1813, 2048, 0x7FFFFFFF })
            p.setParameter (code);
    });
    EXPECT_TRUE (changed.empty()) << changed.size() << " controls changed";
}

TEST_F (ProgramRefresh, ALayersSoundRedrawsTheComboOnlyWhileThatLayerIsShown)
{
    // Code 257 is parameter 1 of part 1, the sound of layer 1. With that layer on show, the combo
    // takes id 1 * 128 + 2 + 1 = 131 and the mixer label takes the name.
    auto& p = *probe;
    p.currentSoundColLayer() = 0;
    p.byte (144) = 1;
    p.byte (145) = 2;
    auto changed = changedBy ([&] { p.setParameter (257); });
    EXPECT_EQ (changed, (Components { &p.partTimbreCombos()[3], &p.mixerTimbreLabels()[3] }));
    EXPECT_EQ (p.partTimbreCombos()[3].getSelectedId(), 1 * 128 + 2 + 1);
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), PROG_SC_STRINGS_LIST_NAME[2]);

    // Changing the layer variable redraws nothing by itself. The sound byte moves on to 3, so the
    // label has something new to show, while the combo must be left alone because it now stands
    // for layer 2.
    p.currentSoundColLayer() = 1;
    p.byte (145) = 3;
    changed = changedBy ([&] { p.setParameter (257); });
    EXPECT_EQ (changed, (Components { &p.mixerTimbreLabels()[3] }));
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), PROG_SC_STRINGS_LIST_NAME[3]);
}

TEST_F (ProgramRefresh, TremSyncRedrawsTheSpeedAsADivision)
{
    // The first refresh shows the speed as a number. Turning on sync leaves the speed byte at 127
    // but changes how it reads, so the display has to follow the switch: 127 / 8 picks entry 15.
    auto& p = *probe;
    p.byte (85) = 127;
    p.byte (87) = 0;
    p.setProgram();

    p.byte (87) = 1;
    const auto changed = changedBy ([&] { p.setParameter (20); });
    EXPECT_EQ (changed, (Components { &p.epSwitchButtons()[1], &p.epDisplays()[5] }));
    EXPECT_TRUE (p.epSwitchButtons()[1].getToggleState());
    EXPECT_EQ (p.epDisplays()[5].getText(), TAB_SYNC_SPEED_NAME[15]);
}

TEST_F (ProgramRefresh, AmpEnvelopeAttackRedrawsTheCurveButVelocityOnlyItsKnob)
{
    // Both bytes are changed before the first call, with 10 or 20 chosen so that the value is sure
    // to differ. The velocity call must then leave the attack knob and the curve as they were,
    // which shows that only the field asked for is read.
    auto& p = *probe;
    p.byte (403) = (juce::uint8) (p.byte (403) == 10 ? 20 : 10); // attack
    p.byte (407) = (juce::uint8) (p.byte (407) == 10 ? 20 : 10); // velocity

    auto changed = changedBy ([&] { p.setParameter (5 * 256 + 40); });
    EXPECT_EQ (changed, (Components { &p.synthKnobs()[18] }));

    changed = changedBy ([&] { p.setParameter (5 * 256 + 36); });
    EXPECT_EQ (changed, (Components { &p.synthKnobs()[14], &p.ampEnvPath() }));
}

TEST_F (ProgramRefresh, AHiddenZonesControllerChangesNothing)
{
    // Byte 192 + 15 is the first controller of zone 1. It has a control on the shared panel alone,
    // and that panel shows zone 2, so the change is not visible anywhere.
    auto& p = *probe;
    p.currentExternalZone() = 1;
    p.byte (192 + 15) = (juce::uint8) (p.byte (192 + 15) + 1);

    EXPECT_TRUE (changedBy ([&] { p.setParameter (4 * 256 + 15); }).empty());
}

TEST_F (ProgramRefresh, EveryPartParameterRedrawsWhatShowsIt)
{
    // Goes through the parameter tables instead of a fixed list, so a field that is added to a
    // table without a control to show it fails here.
    auto& p = *probe;

    for (int part = 0; part < NUM_PARTS; ++part)
    {
        // The shared panels show the part being checked.
        p.byte (357) = part == PART_SC2 ? 1 : 0;
        p.byte (358) = part == PART_EXT2 ? 1 : 0;
        // Brings the controls in line with the record and puts the right layer and zone on the
        // shared panels before single parameters are tried.
        p.setProgram();

        for (int param = 0; param < partParamCount (part); ++param)
        {
            SCOPED_TRACE ("part " + std::to_string (part) + " parameter " + std::to_string (param));
            const int byte = partParamByte (part, param);
            ASSERT_GE (byte, 0);

            // A neighbour of the stored byte shows differently, or the middle value
            // where a knob clamps both neighbours.
            const int old = p.byte (byte);
            // Tries up to three values and stops at the first that changes a control. One hit is
            // enough, because this test asks whether a parameter is shown at all; the tests below
            // check which control shows it.
            bool redrawn = false;
            for (int value : { old == 0 ? 1 : old - 1, old + 1, 64 })
            {
                p.byte (byte) = (juce::uint8) value;
                redrawn = ! changedBy ([&] { p.setParameter (part * 256 + param); }).empty();
                if (redrawn)
                    break;
            }
            EXPECT_TRUE (redrawn);

            // Restores the byte and redraws it, so the next parameter starts from controls that
            // agree with the record.
            p.byte (byte) = (juce::uint8) old;
            p.setParameter (part * 256 + param);
        }
    }
}

TEST_F (ProgramRefresh, EachPedalSwitchAndDisplayParameterRedrawsItsOwnControl)
{
    auto& p = *probe;

    // Wire parameters of Sustain Pedal, Pitch Bend, Mod. Wheel, Foot Switch 1 and 2,
    // Foot Control 1 and 2, Alt. Keyb, then Reverb Send, Note Shift, Detune and
    // Velocity Sens; -1 where the part has no such field.
    struct Fields
    {
        int part;
        // Points to the first element of an array of buttons, as the next field does for displays.
        // The arrays belong to the editor, and both layers, like both zones, point to the same
        // ones.
        juce::ImageButton* switches;
        CustomLabel* displays;
        int params[12];
    };

    const Fields parts[] {
        { PART_EP, p.epEnableButtons(), p.epDisplays(), { 11, 9, 10, 12, 13, 14, 15, 8, 4, 6, 5, 7 } },
        { PART_SC1, p.scEnableButtons(), p.scDisplays(), { 12, 10, 11, 13, 14, 15, 16, 9, 5, 7, 6, 8 } },
        { PART_CL, p.clEnableButtons(), p.clDisplays(), { 11, 9, 10, 12, 13, 14, 15, 8, 4, 6, 5, 7 } },
        { PART_AP, p.apEnableButtons(), p.apDisplays(), { 11, 9, 10, 12, 13, 14, 15, 8, 4, 6, 5, 7 } },
        { PART_EXT1, p.extEnableButtons(), p.extDisplays(), { 10, 8, 9, 11, 12, 13, 14, -1, -1, 4, -1, -1 } },
        { PART_S8, p.synthEnableButtons(), p.synthPartDisplays(), { 10, 8, 9, 11, 12, 13, 14, 7, 3, 5, 4, 6 } },
        { PART_SC2, p.scEnableButtons(), p.scDisplays(), { 12, 10, 11, 13, 14, 15, 16, 9, 5, 7, 6, 8 } },
        { PART_EXT2, p.extEnableButtons(), p.extDisplays(), { 10, 8, 9, 11, 12, 13, 14, -1, -1, 4, -1, -1 } },
    };

    for (const auto& fields : parts)
    {
        // Selects the layer or zone that owns the row, and the two refreshes below then fill the
        // shared panels from it. Without them the panels would still show the other layer or zone.
        p.currentSoundColLayer() = fields.part == PART_SC2 ? 1 : 0;
        p.currentExternalZone() = fields.part == PART_EXT2 ? 1 : 0;
        p.setProgSoundCol();
        p.setProgExternal();

        // Slots 0 to 7 stand for the switches in order, and slots 8 to 11 for displays 0 to 3.
        // Note Shift in slot 9 is therefore display 1.
        for (int k = 0; k < 12; ++k)
        {
            const int param = fields.params[k];
            if (param < 0)
                continue;

            SCOPED_TRACE ("part " + std::to_string (fields.part) + " parameter " + std::to_string (param));
            const int byte = partParamByte (fields.part, param);
            // A switch flips between 0 and 1 and a larger value drops by one, without wrapping
            // below zero. The byte is not put back, which does no harm as the rows of a part name
            // different parameters.
            p.byte (byte) = (juce::uint8) (p.byte (byte) == 0 ? 1 : p.byte (byte) - 1);

            // External zones show Note Shift in their second display.
            const juce::Component* expected = k < 8 ? static_cast<juce::Component*> (&fields.switches[k])
                                                    : &fields.displays[fields.switches == p.extEnableButtons() ? 1 : k - 8];
            // The expected set holds a single control, so a parameter that also touched a
            // neighbour would fail.
            const auto changed = changedBy ([&] { p.setParameter (fields.part * 256 + param); });
            EXPECT_EQ (changed, (Components { expected })) << describe (changed);
        }
    }
}

TEST_F (ProgramRefresh, EachPanelRowParameterRedrawsItsOwnControl)
{
    auto& p = *probe;
    p.currentSoundColLayer() = 0;
    p.currentExternalZone() = 0;

    struct Entry
    {
        int part, param;
        // The complete set of controls that must change. Fields that appear in several places,
        // such as a volume with its slider, its display and its mixer strip, list them together.
        Components expected;
    };

    const Entry entries[] {
        { PART_EP, 16, { &p.epSwitchButtons()[0] } },                        // Tremolo Switch
        { PART_EP, 17, { &p.epDisplays()[4] } },                             // Trem Intensity
        { PART_EP, 18, { &p.epDisplays()[5] } },                             // Trem Speed
        { PART_EP, 19, { &p.epDisplays()[6] } },                             // Trem Wave
        { PART_EP, 20, { &p.epSwitchButtons()[1], &p.epDisplays()[5] } },    // Trem Sync
        { PART_EP, 21, { &p.epSwitchButtons()[2] } },                        // Trem Stereo
        { PART_EP, 22, { &p.epSwitchButtons()[3] } },                        // Amp Switch
        { PART_EP, 23, { &p.epAmpModelCombo() } },                           // Amp Model
        { PART_EP, 24, { &p.epDisplays()[7] } },                             // Amp Drive
        { PART_EP, 25, { &p.epDisplays()[8] } },                             // Bass Gain
        { PART_EP, 26, { &p.epDisplays()[9] } },                             // Treble Gain
        { PART_AP, 16, { &p.apDisplays()[4] } },                             // Dynamic
        { PART_AP, 17, { &p.apDisplays()[5] } },                             // Brilliance
        { PART_CL, 16, { &p.clRockerButtons()[0] } },                        // BRILLIANT
        { PART_CL, 19, { &p.clRockerButtons()[3] } },                        // SOFT
        { PART_CL, 21, { &p.clRockerButtons()[5] } },                        // A/B
        { PART_CL, 22, { &p.clMuteButton() } },                              // MUTE
        { PART_CL, 23, { &p.clDisplays()[4] } },                             // Mute Value
        { PART_SC1, 17, { &p.scDisplays()[4] } },                            // Knob 1
        { PART_SC1, 19, { &p.scDisplays()[6] } },                            // Knob 3
        { PART_EXT1, 3, { &p.extDisplays()[0] } },                           // Channel
        { PART_EXT1, 5, { &p.extDisplays()[3] } },                           // Bank LSB
        { PART_EXT1, 6, { &p.extDisplays()[2] } },                           // Bank MSB
        { PART_EXT1, 15, { &p.extControllerCombos()[0] } },                  // Ctrl1 CC
        { PART_EXT1, 16, { &p.extDisplays()[4] } },                          // Ctrl1 Value
        { PART_EXT1, 19, { &p.extControllerCombos()[2] } },                  // Ctrl3 CC
        { PART_EXT1, 20, { &p.extDisplays()[6] } },                          // Ctrl3 Value
        { PART_S8, 15, { &p.synthAssignCombos()[0] } },                      // Assign 1
        { PART_S8, 18, { &p.synthAssignCombos()[3] } },                      // Assign 4
        { PART_EP, 1, { &p.progTabLeds()[0], &p.partOnOffButtons()[0], &p.mixerOnOffButtons()[0] } },
        { PART_AP, 2, { &p.partVolumeSliders()[1], &p.partVolumeDisplays()[1], &p.mixerVolumeSliders()[1],
                        &p.mixerValueLabels()[1] } },
        { PART_CL, 3, { &p.partOutputCombos()[2], &p.mixerOutputLabels()[2] } },
        { PART_S8, 0, { &p.progTabLeds()[7], &p.partOnOffButtons()[5], &p.mixerOnOffButtons()[7] } },
        { PART_EXT1, 7, { &p.partTimbreCombos()[4], &p.mixerTimbreLabels()[5] } },
        { PART_EXT2, 2, { &p.mixerOutputLabels()[6] } },                     // zone 2 is not shown
    };

    for (const auto& e : entries)
    {
        SCOPED_TRACE ("part " + std::to_string (e.part) + " parameter " + std::to_string (e.param));
        // Far enough from the stored byte that a 0-10 scale shows another text.
        const int byte = partParamByte (e.part, e.param);
        // One step can vanish in a display with one decimal: on the 0 to 10 scale 64 gives 5.04
        // and 63 gives 4.96, both shown as "5.0". A stored 0 or 1 is flipped instead, which suits
        // switches, and larger values move by 20, away from the ends: 127 becomes 107.
        const int old = p.byte (byte);
        p.byte (byte) = (juce::uint8) (old <= 1 ? 1 - old : (old < 64 ? old + 20 : old - 20));

        const auto changed = changedBy ([&] { p.setParameter (e.part * 256 + e.param); });
        EXPECT_EQ (changed, e.expected) << describe (changed);
    }
}

TEST_F (ProgramRefresh, EachSynthEngineParameterRedrawsItsOwnControl)
{
    auto& p = *probe;
    struct Engine
    {
        int param;
        juce::Component* control;
        // The envelope path that is redrawn along with the control, or null where the parameter
        // shapes no curve.
        juce::Component* curve;
    };

    std::vector<Engine> engine;
    // Pairs of wire parameter and index in the control array. The order on the panel differs from
    // the wire order in places, for example parameters 60, 62 and 61 for knobs 6, 7 and 8.
    const std::pair<int, int> knobs[] { { 20, 0 }, { 21, 1 }, { 22, 2 }, { 25, 3 }, { 26, 4 }, { 27, 5 }, { 60, 6 },
                                        { 62, 7 }, { 61, 8 }, { 30, 9 }, { 31, 10 }, { 33, 11 }, { 34, 12 },
                                        { 35, 13 }, { 36, 14 }, { 37, 15 }, { 38, 16 }, { 39, 17 }, { 40, 18 },
                                        { 41, 19 }, { 42, 20 }, { 43, 21 }, { 44, 22 }, { 45, 23 }, { 47, 24 },
                                        { 50, 25 }, { 48, 26 }, { 53, 27 }, { 56, 28 }, { 54, 29 }, { 59, 30 },
                                        { 63, 31 }, { 65, 32 } };
    const std::pair<int, int> combos[] { { 19, 0 }, { 24, 1 }, { 32, 2 }, { 46, 3 }, { 49, 4 },
                                         { 52, 5 }, { 55, 6 }, { 58, 7 }, { 67, 8 } };
    const std::pair<int, int> buttons[] { { 23, 0 }, { 28, 1 }, { 29, 2 }, { 51, 3 }, { 57, 4 },
                                          { 64, 5 }, { 66, 6 }, { 69, 7 }, { 68, 8 } };
    for (auto [param, index] : knobs)
    {
        // AMP ENV Attack .. Release and MOD ENV Attack and Decay shape a curve.
        juce::Component* curve = param >= 36 && param <= 39 ? static_cast<juce::Component*> (&p.ampEnvPath())
                               : param == 41 || param == 42 ? &p.modEnvPath() : nullptr;
        engine.push_back ({ param, &p.synthKnobs()[index], curve });
    }
    for (auto [param, index] : combos)
        engine.push_back ({ param, &p.synthCombos()[index], nullptr });
    for (auto [param, index] : buttons)
        engine.push_back ({ param, &p.synthButtons()[index], nullptr });
    // The 33 knobs, 9 combos and 9 buttons cover parameters 19 to 69 once each, which makes 51. A
    // row lost from one of the tables is caught here.
    ASSERT_EQ (engine.size(), 51u);

    for (const auto& e : engine)
    {
        SCOPED_TRACE ("parameter " + std::to_string (e.param));
        const int byte = partParamByte (PART_S8, e.param);
        // Writes 64, or 66 where the byte already holds 64, so the stored value is sure to change.
        p.byte (byte) = (juce::uint8) (p.byte (byte) == 64 ? 66 : 64);

        // Starts with the control and adds the curve where there is one, so a curve that fails to
        // follow its knob and a curve redrawn for no reason both fail.
        Components expected { e.control };
        if (e.curve != nullptr)
            expected.insert (e.curve);
        const auto changed = changedBy ([&] { p.setParameter (5 * 256 + e.param); });
        EXPECT_EQ (changed, expected) << describe (changed);
    }
}

//==============================================================================
// The step sequence

class ProgramRefreshSequence : public ProgramRefresh,
                               private juce::Label::Listener,
                               private juce::ComboBox::Listener
{
protected:
    // The listeners are added after the base has created the editor, so calls made while it
    // started up are not counted.
    void SetUp() override
    {
        ProgramRefresh::SetUp();
        for (auto& cell : probe->seqCells())
            cell.addListener (this);
        for (auto& box : probe->seqDestCombos())
            box.addListener (this);
    }

    // The listeners come off first, because the base call drops the probe that these loops go
    // through and destroys the controls.
    void TearDown() override
    {
        for (auto& cell : probe->seqCells())
            cell.removeListener (this);
        for (auto& box : probe->seqDestCombos())
            box.removeListener (this);
        ProgramRefresh::TearDown();
    }

    // Stores the label that called, in the order of the calls, so tests can check who called, how
    // often and when.
    void labelTextChanged (juce::Label* label) override { cellCalls.push_back (label); }
    void comboBoxChanged (juce::ComboBox* box) override { destinationCalls.push_back (box); }

    SEQUENCE_PARAMS& sequence() { return probe->sequenceParams(); }

    std::vector<juce::Label*> cellCalls;
    std::vector<juce::ComboBox*> destinationCalls;
};

TEST_F (ProgramRefreshSequence, TheSameSequenceAgainCallsNobody)
{
    // The record is unchanged since start-up. Posted messages are run before the check, since a
    // destination calls its listener later and would otherwise go unnoticed.
    probe->setProgSynthSequence();
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_TRUE (cellCalls.empty());
    EXPECT_TRUE (destinationCalls.empty());
}

TEST_F (ProgramRefreshSequence, AChangedStepCallsItsCellAtOnce)
{
    // The cells lie row by row with 16 steps to a row, so row 2, step 5 is cell 2 * 16 + 5 = 37.
    // The listener must have been called before the refresh returned, and running the posted
    // messages afterwards must not add a second call.
    sequence().step[2][5] = 70;
    probe->setProgSynthSequence();
    ASSERT_EQ (cellCalls.size(), 1u);
    EXPECT_EQ (cellCalls[0], &probe->seqCells()[2 * 16 + 5]);
    EXPECT_EQ (probe->seqCells()[2 * 16 + 5].getValue(), 70.0);

    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (cellCalls.size(), 1u);
    EXPECT_TRUE (destinationCalls.empty());
}

TEST_F (ProgramRefreshSequence, NoteStepsShowTheirNames)
{
    // Cell 4 belongs to row 0, whose steps are shown by name, while the cells of the other rows
    // hold plain values.
    auto& cell = probe->seqCells()[4];
    sequence().step[0][4] = 3;
    probe->setProgSynthSequence();
    EXPECT_EQ (cell.getText(), "-60");

    // No entry beyond 127: the step ends the sequence, as 125 .. 127 do.
    sequence().step[0][4] = 200;
    probe->setProgSynthSequence();
    EXPECT_EQ (cell.getText(), "END");
    // One call for each of the two changes, as the text was different both times.
    EXPECT_EQ (cellCalls.size(), 2u);
}

TEST_F (ProgramRefreshSequence, ControllerStepsAboveTheSignedRangeShowZero)
{
    // Cell 16 + 9 is step 9 of row 1. A controller step above 127 falls back to 0, unlike a note
    // step, where the same byte ends the sequence.
    auto& cell = probe->seqCells()[16 + 9];
    sequence().step[1][9] = 200;
    probe->setProgSynthSequence();
    EXPECT_EQ (cell.getValue(), 0.0);
}

TEST_F (ProgramRefreshSequence, AChangedDestinationCallsItsListenerAfterTheRefresh)
{
    // Both conditions are needed for a call to be expected at all: code 3 must have a list entry,
    // and that entry must differ from the one on show.
    ASSERT_GE (VALUE_TO_SEQ_DEST[3], 0);
    ASSERT_NE (VALUE_TO_SEQ_DEST[3], probe->seqDestCombos()[1].getSelectedItemIndex());

    // Row 0 has no destination box, so the box index is one less than the row: dest[2] belongs to
    // box 1.
    sequence().dest[2] = 3;
    probe->setProgSynthSequence();
    // The box shows the new entry as soon as the refresh returns, but its listener is called from
    // a posted message. Code that reacts to a destination therefore runs after the refresh is
    // complete.
    EXPECT_TRUE (destinationCalls.empty());
    EXPECT_EQ (probe->seqDestCombos()[1].getSelectedItemIndex(), VALUE_TO_SEQ_DEST[3]);

    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (destinationCalls, (std::vector<juce::ComboBox*> { &probe->seqDestCombos()[1] }));
    EXPECT_TRUE (cellCalls.empty());
}

TEST_F (ProgramRefreshSequence, ChangedDestinationsCallInRowOrder)
{
    // Three codes with entries, each other than what the rows show now.
    std::vector<int> codes;
    for (int code = 0; code < 128 && codes.size() < 3; ++code)
        if (VALUE_TO_SEQ_DEST[code] >= 0 && VALUE_TO_SEQ_DEST[code] != VALUE_TO_SEQ_DEST[sequence().dest[1]])
            codes.push_back (code);
    // The loop below reads three codes, so a shorter list has to stop the test here.
    ASSERT_EQ (codes.size(), 3u);

    for (int row = 1; row <= 3; ++row)
        sequence().dest[row] = (juce::uint8) codes[(size_t) row - 1];
    probe->setProgSynthSequence();
    EXPECT_TRUE (TestUtil::runPosted());

    auto& boxes = probe->seqDestCombos();
    // The three calls are posted separately, and the order in which they arrive must match the
    // rows from top to bottom.
    EXPECT_EQ (destinationCalls, (std::vector<juce::ComboBox*> { &boxes[0], &boxes[1], &boxes[2] }));
}

TEST_F (ProgramRefreshSequence, ADestinationWithoutAnEntrySelectsNothingAndCallsNobody)
{
    // Code 50 is a gap inside the table, and 250 lies beyond the codes up to 127. Both must clear
    // the box without calling its listener, and the record keeps the code although no entry stands
    // for it.
    ASSERT_EQ (VALUE_TO_SEQ_DEST[50], -1);

    sequence().dest[1] = 50;
    sequence().dest[3] = 250;
    probe->setProgSynthSequence();
    EXPECT_TRUE (TestUtil::runPosted());
    EXPECT_EQ (probe->seqDestCombos()[0].getSelectedItemIndex(), -1);
    EXPECT_EQ (probe->seqDestCombos()[2].getSelectedItemIndex(), -1);
    EXPECT_TRUE (destinationCalls.empty());
    EXPECT_EQ (sequence().dest[1], 50);
}

//==============================================================================
// Records the refreshes cannot show

class ProgramRefreshFill : public ProgramRefresh, public ::testing::WithParamInterface<int>
{
};

// Fills both records with a single byte, so selectors, families, sounds and list indices are out
// of range together. Read as signed numbers the two fills are -1 and -128.
TEST_P (ProgramRefreshFill, EveryByteTheSameRefreshesWithoutChangingTheRecord)
{
    auto& p = *probe;
    const auto fill = (juce::uint8) GetParam();
    std::fill_n (p.programParams().bytes(), PROGRAM_PARAMS_SIZE, fill);
    std::fill_n (p.sequenceParams().bytes(), SEQUENCE_PARAMS_SIZE, fill);
    // This makes a copy, since auto drops the reference. The comparison at the end needs the
    // record as it was before the refreshes.
    const auto program = p.programParams();

    // A set mode is chosen so that the search for a pad runs too, and the loop then refreshes with
    // each of the four panels in front.
    p.currentLiveMode() = LIVE_MODE_SET_2;
    for (int panel : { PROG_PANEL_COMMON, PROG_PANEL_SOUND_COL, PROG_PANEL_EXTERNAL, PROG_PANEL_EFFECTS })
    {
        p.currentProgPanel() = panel;
        p.setProgram();
    }

    // Ends at 7 * 256 + 20 = 1812. The range includes the gaps between the parts, so codes without
    // a parameter are tried as well.
    for (int code = 0; code <= 1812; ++code)
        p.setParameter (code);

    // Showing a value that no control can represent must not correct it in the record. Names that
    // do not exist come out as empty text and as no selection.
    EXPECT_EQ (std::memcmp (p.programParams().bytes(), program.bytes(), PROGRAM_PARAMS_SIZE), 0);
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), "");
    EXPECT_EQ (p.partTimbreCombos()[0].getSelectedItemIndex(), -1);

    // Both fill bytes are above 127, so the first note step reads as the end of the sequence and
    // the first destination has no entry.
    p.setProgSynthSequence();
    EXPECT_EQ (p.seqCells()[0].getText(), "END");
    EXPECT_EQ (p.seqDestCombos()[0].getSelectedItemIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P (Records, ProgramRefreshFill, ::testing::Values (0xFF, 0x80),
                          [] (const ::testing::TestParamInfo<int>& info)
                          { return info.param == 0xFF ? std::string ("AllFF") : std::string ("All80"); });

//==============================================================================
// After start-up

TEST_F (ProgramRefresh, TheDefaultProgramIsShownOnEverySideTab)
{
    // Nothing is written to the record here, so the test checks what start-up left on the
    // controls. Each side tab is clicked to prove that it can be selected.
    auto& p = *probe;
    EditorTest::click (p.programButton());

    for (auto& tab : p.progTabButtons())
    {
        EditorTest::click (tab);
        EXPECT_TRUE (tab.getToggleState());
    }

    EXPECT_EQ (p.masterTempoLabel().getText(), "120");
    EXPECT_EQ (p.splitPointLabels()[0].getText(), "C4");
    EXPECT_EQ (p.epDisplays()[2].getText(), "0");

    // Lamps, mixer strips and bars agree with the record.
    for (int part = 0; part < NUM_PARTS; ++part)
    {
        SCOPED_TRACE (part);
        // Maps a part number to its mixer strip, for instance part 1 to strip 3. The lamps and the
        // key range bars use the same order. The two tables below give the record positions of the
        // on/off and volume bytes by part number.
        static constexpr int strips[NUM_PARTS] { 0, 3, 2, 1, 5, 7, 4, 6 };
        static constexpr int onOff[NUM_PARTS] { 69, 146, 117, 97, 192, 240, 170, 216 };
        static constexpr int volume[NUM_PARTS] { 70, 147, 118, 98, 193, 241, 171, 217 };
        const int strip = strips[part];
        EXPECT_EQ (p.progTabLeds()[strip].getToggleState(), p.byte (onOff[part]) != 0);
        EXPECT_EQ (p.mixerOnOffButtons()[strip].getToggleState(), p.byte (onOff[part]) != 0);
        EXPECT_EQ (p.mixerVolumeSliders()[strip].getValue(), (double) p.byte (volume[part]));
        EXPECT_EQ (p.mixerValueLabels()[strip].getText(), juce::String (p.byte (volume[part])));

        auto& bar = p.keyRangeBars()[strip];
        // The key zones apply only while the split is off; with the split on, the bars would
        // follow the split point.
        if (p.byte (20) == 0)
        {
            // The low key may go up to 109 and the high key down to 20, one step beyond the
            // keyboard. A zone above the top key, such as 110 to 127, becomes 109 to 108 and so
            // covers no key at all.
            EXPECT_EQ (bar.getLowKey(), juce::jlimit (21, 109, (int) p.byte (36 + 2 * part)));
            EXPECT_EQ (bar.getHighKey(), juce::jlimit (20, 108, (int) p.byte (37 + 2 * part)));
        }
    }
    EXPECT_EQ (p.partOnOffButtons()[0].getToggleState(), p.byte (69) != 0);
    // The part panel has one slider for the two layers and one for the two zones, so the
    // synthesizer, part 5, has slider 5 here but strip 7 on the mixer.
    EXPECT_EQ (p.partVolumeSliders()[5].getValue(), (double) p.byte (241));

    // Showing a program and moving through the tabs must not send anything to the instrument, as a
    // control that answered its own refresh would do.
    EXPECT_TRUE (harness.instrument.getReceived().empty());
}
} // namespace
