// The Program page refresh: the program record shown in the controls of the
// Program page and of the Live mixer, the refresh of one part parameter from
// the instrument, the SYNTH-8 curves and the step sequence.
#include <gtest/gtest.h>

#include "Const/ParamMaps.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"
#include "EditorTestSupport.h"

#include <functional>
#include <map>
#include <set>

struct ProgramRefreshTag;

template <>
struct EditorProbe<ProgramRefreshTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

#define PROBE(name) auto& name() { return ed.name; }
    PROBE (programButton) PROBE (progTabButtons) PROBE (progTabLeds) PROBE (progPartTabButtons)
    PROBE (splitPointLabels) PROBE (masterTempoLabel) PROBE (masterTempoMinusButton) PROBE (masterTempoPlusButton)
    PROBE (keyRangeBars) PROBE (partOnOffButtons) PROBE (partTimbreCombos) PROBE (partVolumeSliders)
    PROBE (partOutputCombos) PROBE (epDisplays) PROBE (epSwitchButtons) PROBE (extDisplays)
    PROBE (extControllerCombos) PROBE (synthKnobs) PROBE (ampEnvPath) PROBE (modEnvPath) PROBE (seqCells)
    PROBE (seqDestCombos) PROBE (liveSetPads) PROBE (mixerButton) PROBE (mixerOutputLabels)
    PROBE (mixerVolumeSliders) PROBE (mixerValueLabels) PROBE (mixerOnOffButtons) PROBE (mixerTimbreLabels)
    PROBE (reverbTypeCombo)
    PROBE (programParams) PROBE (sequenceParams) PROBE (currentProgram) PROBE (currentProgPanel)
    PROBE (currentSoundColLayer) PROBE (currentExternalZone) PROBE (currentLiveMode) PROBE (pendingRequest)
    PROBE (selectedLiveSetPad) PROBE (liveSets)
#undef PROBE

    void setProgram() { ed.setProgram(); }
    void setParameter (int code) { ed.setParameter (code); }
    void setProgSoundCol() { ed.setProgSoundCol(); }
    void setProgExternal() { ed.setProgExternal(); }
    void setProgSynthSequence() { ed.setProgSynthSequence(); }
    juce::uint8& byte (int index) { return ed.programParams.bytes()[index]; }
};

namespace
{
using Probe = EditorProbe<ProgramRefreshTag>;

/** What a control shows, as one text per component of the editor. */
using Snapshot = std::map<const juce::Component*, juce::String>;

void takeSnapshot (const juce::Component& c, Snapshot& shot)
{
    juce::String state;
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

    shot[&c] = state;

    // A combo box or a slider is one control: its inner label and buttons follow it.
    if (dynamic_cast<const juce::ComboBox*> (&c) != nullptr || dynamic_cast<const juce::Slider*> (&c) != nullptr)
        return;

    for (auto* child : c.getChildren())
        takeSnapshot (*child, shot);
}

Snapshot snapshotOf (const juce::Component& root)
{
    Snapshot shot;
    takeSnapshot (root, shot);
    return shot;
}

std::set<const juce::Component*> changedBetween (const Snapshot& before, const Snapshot& after)
{
    std::set<const juce::Component*> changed;
    for (auto& [component, state] : after)
    {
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
        Snapshot one;
        one[c] = {};
        takeSnapshot (*c, one);
        text << typeid (*c).name() << " [" << one[c] << "]\n";
    }
    return text;
}

class ProgramRefresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        harness.create();
        editor = harness.editor.get();
        probe = std::make_unique<Probe> (*editor);
    }

    void TearDown() override
    {
        probe = nullptr;
        harness.destroy();
    }

    /** The components whose state the action changes. */
    std::set<const juce::Component*> changedBy (const std::function<void()>& action)
    {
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
// Display forms, each through a whole-program refresh of the default program
// with a few bytes changed.
struct FormCase
{
    const char* name;
    std::vector<std::pair<int, int>> bytes; // program byte, value
    std::function<juce::String (Probe&)> shown;
    juce::String expected;
};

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
    const auto& c = GetParam();
    for (auto [index, value] : c.bytes)
        probe->byte (index) = (juce::uint8) value;

    probe->setProgram();
    EXPECT_EQ (c.shown (*probe), c.expected);
}

INSTANTIATE_TEST_SUITE_P (Forms, ProgramRefreshForm, ::testing::ValuesIn (formCases()),
                          [] (const ::testing::TestParamInfo<FormCase>& info) { return std::string (info.param.name); });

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
    p.currentSoundColLayer() = 0;

    // Every field of layer 2 changes.
    for (int b = PROG_SC2_BYTE; b < PROG_SC2_BYTE + 20; ++b)
        p.byte (b) = (juce::uint8) (p.byte (b) == 0 ? 1 : p.byte (b) - 1);
    p.byte (PROG_SC2_BYTE + 3) = 33; // volume

    const auto changed = changedBy ([&] { p.setProgSoundCol(); });
    EXPECT_EQ (changed, (Components { &p.mixerOnOffButtons()[4], &p.progTabLeds()[4], &p.mixerVolumeSliders()[4],
                                      &p.mixerValueLabels()[4], &p.mixerOutputLabels()[4],
                                      &p.mixerTimbreLabels()[4] }))
        << describe (changed);
}

TEST_F (ProgramRefresh, ALayersFamilyAndSoundSelectOneItem)
{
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
    auto& p = *probe;
    p.currentExternalZone() = 0;
    p.byte (218) = p.byte (218) == 0 ? 1 : 0;

    const auto changed = changedBy ([&] { p.setProgExternal(); });
    EXPECT_EQ (changed, (Components { &p.mixerOutputLabels()[6] }));
}

TEST_F (ProgramRefresh, ThePartTabOfTheShownLayerLightsOnlyOnItsSubPanel)
{
    auto& p = *probe;
    p.progPartTabButtons()[0].setToggleState (true, juce::dontSendNotification);
    p.byte (357) = 1;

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
    auto& ePianoBar = p.keyRangeBars()[0];  // part 0
    auto& aPianoBar = p.keyRangeBars()[1];  // part 3
    auto& synthBar = p.keyRangeBars()[7];   // part 5

    p.byte (20) = 1;
    p.byte (21) = 60;
    p.byte (54 + PART_EP) = 1;   // Lower
    p.byte (54 + PART_AP) = 0;   // Upper
    p.byte (54 + PART_S8) = 7;   // any value but 1 is Upper
    p.setProgram();
    EXPECT_EQ (std::make_pair (ePianoBar.getLowKey(), ePianoBar.getHighKey()), std::make_pair (21, 60));
    EXPECT_EQ (std::make_pair (aPianoBar.getLowKey(), aPianoBar.getHighKey()), std::make_pair (61, 108));
    EXPECT_EQ (std::make_pair (synthBar.getLowKey(), synthBar.getHighKey()), std::make_pair (61, 108));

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

    juce::Colour padColour (int pad) { return probe->liveSetPads()[pad].findColour (Pad::padColourId); }

    const juce::Colour selected { 0xFF388AF9 }, unselected { 0xFF323232 };
};

TEST_F (ProgramRefreshLiveSet, TheFirstPadHoldingTheProgramLights)
{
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
    auto& p = *probe;
    p.selectedLiveSetPad() = -1;
    p.currentProgram() = 100; // pad 0
    p.setProgram();

    // Pad 17 asked for program 42, which pad 3 holds too.
    p.selectedLiveSetPad() = 17;
    p.pendingRequest() = REQ_LIVE_SET_PROGRAM;
    p.currentProgram() = 42;
    p.setProgram();
    EXPECT_EQ (p.selectedLiveSetPad(), 17);
    EXPECT_EQ (p.pendingRequest(), REQ_NONE);
    EXPECT_NE (padColour (3), selected);
}

TEST_F (ProgramRefreshLiveSet, OtherLiveModesLeaveThePadsAlone)
{
    auto& p = *probe;
    p.currentLiveMode() = LIVE_MODE_PROGRAM;
    p.selectedLiveSetPad() = -1;
    p.pendingRequest() = REQ_LIVE_SET_PROGRAM;
    p.currentProgram() = 42;

    p.setProgram();
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
    EXPECT_EQ (p.pendingRequest(), REQ_LIVE_SET_PROGRAM);
}

//==============================================================================
// SYNTH-8

TEST_F (ProgramRefresh, EnvelopeCurvesSpanTheirBoxes)
{
    auto& p = *probe;
    const auto setEnvelopes = [&] (int value)
    {
        for (int b : { 398, 399, 403, 404, 405, 406 })
            p.byte (b) = (juce::uint8) value;
        p.setProgram();
    };

    // The corners are rounded; the bounds still reach the corner points.
    setEnvelopes (0);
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

    const auto changed = changedBy ([&]
    {
        for (int code : { -1, 27, 255, 276, 536, 786, 1045, 1350, 1556, 1813, 2048, 0x7FFFFFFF })
            p.setParameter (code);
    });
    EXPECT_TRUE (changed.empty()) << changed.size() << " controls changed";
}

TEST_F (ProgramRefresh, ALayersSoundRedrawsTheComboOnlyWhileThatLayerIsShown)
{
    auto& p = *probe;
    p.currentSoundColLayer() = 0;
    p.byte (144) = 1;
    p.byte (145) = 2;
    auto changed = changedBy ([&] { p.setParameter (257); });
    EXPECT_EQ (changed, (Components { &p.partTimbreCombos()[3], &p.mixerTimbreLabels()[3] }));
    EXPECT_EQ (p.partTimbreCombos()[3].getSelectedId(), 1 * 128 + 2 + 1);
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), PROG_SC_STRINGS_LIST_NAME[2]);

    p.currentSoundColLayer() = 1;
    p.byte (145) = 3;
    changed = changedBy ([&] { p.setParameter (257); });
    EXPECT_EQ (changed, (Components { &p.mixerTimbreLabels()[3] }));
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), PROG_SC_STRINGS_LIST_NAME[3]);
}

TEST_F (ProgramRefresh, TremSyncRedrawsTheSpeedAsADivision)
{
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
    auto& p = *probe;
    p.currentExternalZone() = 1;
    p.byte (192 + 15) = (juce::uint8) (p.byte (192 + 15) + 1);

    EXPECT_TRUE (changedBy ([&] { p.setParameter (4 * 256 + 15); }).empty());
}

TEST_F (ProgramRefresh, EveryPartParameterRedrawsWhatShowsIt)
{
    auto& p = *probe;

    for (int part = 0; part < NUM_PARTS; ++part)
    {
        // The shared panels show the part being checked.
        p.byte (357) = part == PART_SC2 ? 1 : 0;
        p.byte (358) = part == PART_EXT2 ? 1 : 0;
        p.setProgram();

        for (int param = 0; param < partParamCount (part); ++param)
        {
            SCOPED_TRACE ("part " + std::to_string (part) + " parameter " + std::to_string (param));
            const int byte = partParamByte (part, param);
            ASSERT_GE (byte, 0);

            // A neighbour of the stored byte shows differently, or the middle value
            // where a knob clamps both neighbours.
            const int old = p.byte (byte);
            bool redrawn = false;
            for (int value : { old == 0 ? 1 : old - 1, old + 1, 64 })
            {
                p.byte (byte) = (juce::uint8) value;
                if (! changedBy ([&] { p.setParameter (part * 256 + param); }).empty())
                    redrawn = true;
            }
            EXPECT_TRUE (redrawn);

            p.byte (byte) = (juce::uint8) old;
            p.setParameter (part * 256 + param);
        }
    }
}

//==============================================================================
// The step sequence

class ProgramRefreshSequence : public ProgramRefresh,
                               private juce::Label::Listener,
                               private juce::ComboBox::Listener
{
protected:
    void SetUp() override
    {
        ProgramRefresh::SetUp();
        for (auto& cell : probe->seqCells())
            cell.addListener (this);
        for (auto& box : probe->seqDestCombos())
            box.addListener (this);
    }

    void TearDown() override
    {
        for (auto& cell : probe->seqCells())
            cell.removeListener (this);
        for (auto& box : probe->seqDestCombos())
            box.removeListener (this);
        ProgramRefresh::TearDown();
    }

    void labelTextChanged (juce::Label* label) override { cellCalls.push_back (label); }
    void comboBoxChanged (juce::ComboBox* box) override { destinationCalls.push_back (box); }

    SEQUENCE_PARAMS& sequence() { return probe->sequenceParams(); }

    std::vector<juce::Label*> cellCalls;
    std::vector<juce::ComboBox*> destinationCalls;
};

TEST_F (ProgramRefreshSequence, TheSameSequenceAgainCallsNobody)
{
    probe->setProgSynthSequence();
    TestUtil::pumpMessages (20);
    EXPECT_TRUE (cellCalls.empty());
    EXPECT_TRUE (destinationCalls.empty());
}

TEST_F (ProgramRefreshSequence, AChangedStepCallsItsCellAtOnce)
{
    sequence().step[2][5] = 70;
    probe->setProgSynthSequence();
    ASSERT_EQ (cellCalls.size(), 1u);
    EXPECT_EQ (cellCalls[0], &probe->seqCells()[2 * 16 + 5]);
    EXPECT_EQ (probe->seqCells()[2 * 16 + 5].getValue(), 70.0);

    TestUtil::pumpMessages (20);
    EXPECT_EQ (cellCalls.size(), 1u);
    EXPECT_TRUE (destinationCalls.empty());
}

TEST_F (ProgramRefreshSequence, NoteStepsShowTheirNames)
{
    auto& cell = probe->seqCells()[4];
    sequence().step[0][4] = 3;
    probe->setProgSynthSequence();
    EXPECT_EQ (cell.getText(), "-60");

    // No entry beyond 127: the step ends the sequence, as 125 .. 127 do.
    sequence().step[0][4] = 200;
    probe->setProgSynthSequence();
    EXPECT_EQ (cell.getText(), "END");
    EXPECT_EQ (cellCalls.size(), 2u);
}

TEST_F (ProgramRefreshSequence, ControllerStepsAboveTheSignedRangeShowZero)
{
    auto& cell = probe->seqCells()[16 + 9];
    sequence().step[1][9] = 200;
    probe->setProgSynthSequence();
    EXPECT_EQ (cell.getValue(), 0.0);
}

TEST_F (ProgramRefreshSequence, AChangedDestinationCallsItsListenerAfterTheRefresh)
{
    ASSERT_GE (VALUE_TO_SEQ_DEST[3], 0);
    ASSERT_NE (VALUE_TO_SEQ_DEST[3], probe->seqDestCombos()[1].getSelectedItemIndex());

    sequence().dest[2] = 3;
    probe->setProgSynthSequence();
    EXPECT_TRUE (destinationCalls.empty());
    EXPECT_EQ (probe->seqDestCombos()[1].getSelectedItemIndex(), VALUE_TO_SEQ_DEST[3]);

    TestUtil::pumpMessages (20);
    EXPECT_EQ (destinationCalls, (std::vector<juce::ComboBox*> { &probe->seqDestCombos()[1] }));
    EXPECT_TRUE (cellCalls.empty());
}

TEST_F (ProgramRefreshSequence, ADestinationWithoutAnEntrySelectsNothingAndCallsNobody)
{
    ASSERT_EQ (VALUE_TO_SEQ_DEST[50], -1);

    sequence().dest[1] = 50;
    sequence().dest[3] = 250;
    probe->setProgSynthSequence();
    TestUtil::pumpMessages (20);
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

TEST_P (ProgramRefreshFill, EveryByteTheSameRefreshesWithoutChangingTheRecord)
{
    auto& p = *probe;
    const auto fill = (juce::uint8) GetParam();
    std::fill_n (p.programParams().bytes(), PROGRAM_PARAMS_SIZE, fill);
    std::fill_n (p.sequenceParams().bytes(), SEQUENCE_PARAMS_SIZE, fill);
    const auto program = p.programParams();

    p.currentLiveMode() = LIVE_MODE_SET_2;
    for (int panel : { PROG_PANEL_COMMON, PROG_PANEL_SOUND_COL, PROG_PANEL_EXTERNAL, PROG_PANEL_EFFECTS })
    {
        p.currentProgPanel() = panel;
        p.setProgram();
    }

    for (int code = 0; code <= 1812; ++code)
        p.setParameter (code);

    EXPECT_EQ (std::memcmp (p.programParams().bytes(), program.bytes(), PROGRAM_PARAMS_SIZE), 0);
    EXPECT_EQ (p.mixerTimbreLabels()[3].getText(), "");
    EXPECT_EQ (p.partTimbreCombos()[0].getSelectedItemIndex(), -1);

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
        static constexpr int strips[NUM_PARTS] { 0, 3, 2, 1, 5, 7, 4, 6 };
        static constexpr int onOff[NUM_PARTS] { 69, 146, 117, 97, 192, 240, 170, 216 };
        static constexpr int volume[NUM_PARTS] { 70, 147, 118, 98, 193, 241, 171, 217 };
        const int strip = strips[part];
        EXPECT_EQ (p.progTabLeds()[strip].getToggleState(), p.byte (onOff[part]) != 0);
        EXPECT_EQ (p.mixerOnOffButtons()[strip].getToggleState(), p.byte (onOff[part]) != 0);
        EXPECT_EQ (p.mixerVolumeSliders()[strip].getValue(), (double) p.byte (volume[part]));
        EXPECT_EQ (p.mixerValueLabels()[strip].getText(), juce::String (p.byte (volume[part])));

        auto& bar = p.keyRangeBars()[strip];
        if (p.byte (20) == 0)
        {
            EXPECT_EQ (bar.getLowKey(), juce::jlimit (21, 109, (int) p.byte (36 + 2 * part)));
            EXPECT_EQ (bar.getHighKey(), juce::jlimit (20, 108, (int) p.byte (37 + 2 * part)));
        }
    }
    EXPECT_EQ (p.partOnOffButtons()[0].getToggleState(), p.byte (69) != 0);
    EXPECT_EQ (p.partVolumeSliders()[5].getValue(), (double) p.byte (241));

    EXPECT_TRUE (harness.instrument.getReceived().empty());
}
} // namespace
