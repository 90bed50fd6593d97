/*
 * Checks what the editor does with text typed into its value displays: the byte it stores, the
 * text it then shows and the SysEx messages it sends. An editor is set up on a simulated
 * instrument, the test sets the page and panel fields, a text is committed to a label, and the
 * records and received messages are compared. Two table-driven tests cover edits that are taken
 * and edits that must be ignored. The tests after them cover step cells, song names, a closed
 * output, sweeps over whole panels and one edit typed through the label's own text editor.
 */
#include "EditorTestSupport.h"

#include "Const/LayoutEffects.h"
#include "Const/ParamMaps.h"
#include "Const/Tables.h"

#include <functional>

struct TypedEditsTag;

// The tag gives this test a specialization of its own, so another test can define EditorProbe with
// a different set of members without the two definitions clashing. It holds a reference to the
// editor and no state of its own, so what a test writes through it is written in the editor
// itself.
template <>
struct EditorProbe<TypedEditsTag>
{
    explicit EditorProbe (MainComponent& e) : ed (e) {}

    MainComponent& ed;

// auto& keeps the member's real type, so an array comes back as an array and not as a pointer;
// sizeof and std::begin on songLists and timbreParams further down depend on that. The reference
// can also be assigned through, as in currentPage() = page.
#define TYPED_PROBE(name) auto& name() { return ed.name; }
    // openPortsQuietly and connected, which the tests also call, are not in this list; they come
    // from the macro placed after the #undef.
    TYPED_PROBE (splitPointLabels) TYPED_PROBE (masterTempoLabel) TYPED_PROBE (zoneLowLabel)
    TYPED_PROBE (zoneHighLabel) TYPED_PROBE (splitSectionLabel) TYPED_PROBE (partVolumeDisplays)
    TYPED_PROBE (epDisplays) TYPED_PROBE (apDisplays) TYPED_PROBE (clDisplays) TYPED_PROBE (scDisplays)
    TYPED_PROBE (extDisplays) TYPED_PROBE (synthPartDisplays) TYPED_PROBE (seqCells)
    TYPED_PROBE (reverbDisplays) TYPED_PROBE (efxReverbSendLabel) TYPED_PROBE (efxTremoloLabels)
    TYPED_PROBE (efxChorusLabels) TYPED_PROBE (efxFlangerLabels) TYPED_PROBE (efxPhaserLabels)
    TYPED_PROBE (efxGEq5Labels) TYPED_PROBE (efxWahLabels) TYPED_PROBE (efxDelayLabels)
    TYPED_PROBE (efxPEq3Labels) TYPED_PROBE (efxPEq5Labels) TYPED_PROBE (efxCompLabels)
    TYPED_PROBE (efxRotaryLabels) TYPED_PROBE (efxAmpLabels) TYPED_PROBE (timbreRdDisplays)
    TYPED_PROBE (timbreWrDisplays) TYPED_PROBE (timbreEgDisplays) TYPED_PROBE (timbreAPianoDisplays)
    TYPED_PROBE (timbreClaviDisplays) TYPED_PROBE (songNameLabel) TYPED_PROBE (storeSongNameLabel)
    TYPED_PROBE (storeProgramNameLabel) TYPED_PROBE (songListCombo) TYPED_PROBE (songListBox)
    TYPED_PROBE (currentPage) TYPED_PROBE (currentProgPanel) TYPED_PROBE (currentKeyRangePart)
    TYPED_PROBE (currentSoundColLayer) TYPED_PROBE (currentExternalZone) TYPED_PROBE (currentEffectsSlot)
    TYPED_PROBE (currentList) TYPED_PROBE (currentSong) TYPED_PROBE (programParams)
    TYPED_PROBE (timbreParams) TYPED_PROBE (sequenceParams) TYPED_PROBE (songLists) TYPED_PROBE (midiOutput)
    TYPED_PROBE (programButton) TYPED_PROBE (progTabButtons)
    
#undef TYPED_PROBE

    CORVANE_PROBE_OPEN_PORTS_QUIETLY

    juce::uint8& programByte (int offset) { return ed.programParams.bytes()[offset]; }

    /** Display i of an effect view, in the order the view is built. */
    juce::Label& efxLabel (int view, int i)
    {
        // The position in this table is the view number: 0 is tremolo, 4 wah and 11 rotary. It has
        // to follow the numbering in EffectsViews::views(), because the sweep over the effect
        // displays passes view.view straight in. A row out of place would commit to one effect's
        // label while the test checks another effect's byte.
        CustomLabel* families[] = { ed.efxTremoloLabels, ed.efxChorusLabels, ed.efxFlangerLabels, ed.efxPhaserLabels,
                                    ed.efxWahLabels, ed.efxAmpLabels, ed.efxDelayLabels, ed.efxPEq3Labels,
                                    ed.efxPEq5Labels, ed.efxGEq5Labels, ed.efxCompLabels, ed.efxRotaryLabels };
        // Neither index is checked: view has to be 0 to 11, and i has to lie within that view's
        // labels.
        return families[view][i];
    }
};

namespace
{
using Probe = EditorProbe<TypedEditsTag>;
using Bytes = std::vector<juce::uint8>;

// Builds the nine-byte message expected for one parameter. SysEx data bytes must stay below 128,
// so a larger program value is split into seven-bit halves: tempo 250 goes as d6 = 1 and d7 =
// 0x7A, since 128 + 122 = 250. In the key-range (0x0A) and timbre (0x15) messages d6 picks the
// field instead, and d7 alone carries the value.
Bytes param (int command, int d4, int d5, int d6, int d7)
{
    return { 0xF0, 0x31, 0x1C, (juce::uint8) command, (juce::uint8) d4, (juce::uint8) d5,
             (juce::uint8) d6, (juce::uint8) d7, 0xF7 };
}

/** The tune-stretch curve message of a stretch step, as the instrument receives it. */
Bytes curve (int step)
{
    // Six leading bytes, then 128 table values and the closing 0xF7 make 135 bytes.
    Bytes b { 0xF0, 0x31, 0x1C, 0x2B, 0x00, 0x00 };
    // The step is the stored byte, where 64 stands for 0. Row 0 of the table therefore belongs to
    // 59 (-5), and the -2 used in the Timbre cases, stored as 62, reads row 3.
    for (int key = 0; key < 128; ++key)
        b.push_back (TUNE_STRETCH_TABLE.get (step - 59, key));
    b.push_back (0xF7);
    return b;
}

/** An editor on the simulated instrument with its output open. */
class TypedEdits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The probe binds to the editor by reference, so the editor has to exist first.
        harness.create();
        probe = std::make_unique<Probe> (*harness.editor);
        probe->openPortsQuietly (harness.instrument, 1);
        // Runs what creating the editor and opening the ports left in the queue; otherwise it
        // could run in the middle of a test, after the test has set its fields.
        EXPECT_TRUE (TestUtil::runPosted());
    }

    void TearDown() override
    {
        // The probe refers to the editor that destroy() takes down, so it is dropped first.
        probe = nullptr;
        harness.destroy();
    }

    // Writes the two fields without a click, so a test can put the editor in a state quickly and
    // without the effects of pressing buttons. The panel is written for pages other than Program
    // too: a call without a panel leaves it at Common.
    void show (int page, int panel = PROG_PANEL_COMMON)
    {
        probe->currentPage() = page;
        probe->currentProgPanel() = panel;
    }

    /** Commits a text as the label's editor does; the text shown first differs, so the label reports it. */
    void commit (juce::Label& label, const juce::String& text)
    {
        label.setText ("~", juce::dontSendNotification);
        // Cleared after the placeholder and just before the real text, so sent() holds this
        // commit's messages and none from the setup or an earlier commit.
        harness.instrument.clearReceived();
        // Synchronous, so the label's handler has run when this returns and the caller can check
        // at once. By then the handler may have replaced the text with the stored value's own
        // form.
        label.setText (text, juce::sendNotificationSync);
    }

    /** Everything sent since the last commit, keep-alive requests left out. */
    std::vector<Bytes> sent() const
    {
        std::vector<Bytes> out;
        for (auto& m : harness.instrument.getReceived())
        {
            auto* d = m.getRawData();
            // Byte 3 is the command. The size is tested first, so a shorter message is kept in the
            // result and not read past its end. Keep-alive requests come on a timer's schedule,
            // and one falling into a test would break the exact comparisons.
            if (m.getRawDataSize() > 3 && d[3] == CMD_IDENTITY_REQUEST)
                continue;
            out.emplace_back (d, d + m.getRawDataSize());
        }
        return out;
    }

    EditorTest::EditorHarness harness;
    std::unique_ptr<Probe> probe;
};

//==============================================================================
/** One typed edit: the state before, the display and text committed, the byte
    it lands in with the value expected there, the text shown afterwards and
    the whole messages sent. */
struct EditCase
{
    // Also becomes the generated test's name, for which GoogleTest takes letters, digits and
    // underscores.
    const char* name;
    // Sets the page, the panel and the bytes the edit depends on. It runs on a new editor, so a
    // case that leaves a field alone relies on its start value, as the slot-one effect cases do
    // with currentEffectsSlot.
    std::function<void (Probe&)> state;
    // Has to return a reference to the editor's own label. That is why the lambdas in the tables
    // spell out their return type: a deduced one would be a label by value.
    std::function<juce::Label& (Probe&)> display;
    const char* text;
    std::function<int (Probe&)> stored;
    // The stored byte, not the number typed. Signed displays sit around 64, so a detune of +3 is
    // 67; an external bank of 127 is stored as 128, because 0 is taken by OFF.
    int expected;
    const char* shown; // nullptr: not checked here
    // Compared whole and in order, so an extra, repeated or missing message fails the case.
    std::vector<Bytes> messages;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo (const EditCase& c, std::ostream* os) { *os << c.name; }

// Makes a reader for one byte of the program record. The offset is fixed when the table is built,
// but the byte is read when the test calls the reader, after the commit. Returning int makes a
// failed comparison print a plain number.
std::function<int (Probe&)> programByte (int offset)
{
    return [offset] (Probe& p) { return (int) p.programByte (offset); };
}

// The 18 timbre records lie in one row: E.Piano from 0, A.Piano from 8 and Clavi from 16. The
// timbre number in the program is added to that start, so program byte 96 = 3 means record 11 and
// program byte 116 = 1 means record 17.
std::function<int (Probe&)> timbreByte (int record, int byte)
{
    return [record, byte] (Probe& p) { return (int) p.timbreParams()[record].bytes()[byte]; };
}

// Builds the state function of a case. The extra step runs last, so it can set further fields or
// bytes once the page and panel stand.
std::function<void (Probe&)> onProgramPanel (int panel, std::function<void (Probe&)> more = {})
{
    return [panel, more] (Probe& p)
    {
        p.currentPage() = PAGE_PROGRAM;
        p.currentProgPanel() = panel;
        // The default is an empty function, and calling one throws std::bad_function_call.
        // onTimbrePage has no default and calls its argument without this test, so it must be
        // given a real function.
        if (more)
            more (p);
    };
}

// Which timbre is edited follows from program bytes 68 (E.Piano), 96 (A.Piano) and 116 (Clavi), so
// the callers set one of them here. The current program panel is left as it was, unless the extra
// step sets it.
std::function<void (Probe&)> onTimbrePage (std::function<void (Probe&)> more)
{
    return [more] (Probe& p)
    {
        p.currentPage() = PAGE_TIMBRE;
        more (p);
    };
}

// TypedEdits already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TypedEdit : public TypedEdits, public ::testing::WithParamInterface<EditCase> {};

// Byte, text and messages are checked together because a text that is turned down still has
// visible effects. With a synced tremolo at 24, typing 50 leaves the byte at 24, puts its name 1/2
// back in the display and sends 24 again.
TEST_P (TypedEdit, StoresTheByteShowsItAndSendsItsMessage)
{
    const auto& c = GetParam();
    c.state (*probe);

    auto& label = c.display (*probe);
    commit (label, c.text);

    EXPECT_EQ (c.stored (*probe), c.expected);
    // The case with wah mode 9, which is outside the list of modes, gives no text to expect.
    if (c.shown != nullptr)
    {
        // This is the stored byte's own text and may differ from what was typed: a reverb gain of
        // 0.7 lands on 67, which reads +0.6.
        EXPECT_EQ (label.getText(), juce::String (c.shown));
    }
    EXPECT_EQ (sent(), c.messages);
}

// These cases go through the ways a text becomes a byte. A number out of range is clamped: tempo
// 300 gives 250 and Clavi mute 5 gives 30. An empty text counts as 0 before clamping, so it gives
// volume 0 but tempo 25. Names match in any case but not with stray spaces: "C 4" finds no key, so
// the stored 48 is sent again and shown as C3. A key typed past the other end of its zone stops
// there: C-1 (0) against a low key of 36 becomes 36, shown as C2.
INSTANTIATE_TEST_SUITE_P (
    Program, TypedEdit,
    ::testing::Values (
        EditCase { "EPianoDetuneWithPlusSign", onProgramPanel (PROG_PANEL_EPIANO),
                   [] (Probe& p) -> juce::Label& { return p.epDisplays()[2]; }, "+3",
                   programByte (73), 67, "+3", { param (0x08, 0, 5, 0, 0x43) } },
        EditCase { "EPianoEmptyVolumeIsZero", onProgramPanel (PROG_PANEL_EPIANO, [] (Probe& p) { p.programByte (70) = 100; }),
                   [] (Probe& p) -> juce::Label& { return p.partVolumeDisplays()[0]; }, "",
                   programByte (70), 0, "0", { param (0x08, 0, 2, 0, 0) } },
        EditCase { "EPianoTremoloWaveName", onProgramPanel (PROG_PANEL_EPIANO),
                   [] (Probe& p) -> juce::Label& { return p.epDisplays()[6]; }, "sine",
                   programByte (86), 1, "Sine", { param (0x08, 0, 19, 0, 1) } },
        EditCase { "EPianoSyncedTremoloSpeedName",
                   onProgramPanel (PROG_PANEL_EPIANO, [] (Probe& p) { p.programByte (87) = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.epDisplays()[5]; }, "1/4t",
                   programByte (85), 64, "1/4T", { param (0x08, 0, 18, 0, 64) } },
        EditCase { "EPianoSyncedTremoloSpeedNumberResendsTheOldByte",
                   onProgramPanel (PROG_PANEL_EPIANO, [] (Probe& p) { p.programByte (87) = 1; p.programByte (85) = 24; }),
                   [] (Probe& p) -> juce::Label& { return p.epDisplays()[5]; }, "50",
                   programByte (85), 24, "1/2", { param (0x08, 0, 18, 0, 24) } },
        EditCase { "EPianoBassGainOnTheFiveScale", onProgramPanel (PROG_PANEL_EPIANO),
                   [] (Probe& p) -> juce::Label& { return p.epDisplays()[8]; }, "-4.8",
                   programByte (92), 3, "-4.8", { param (0x08, 0, 25, 0, 3) } },
        EditCase { "APianoDynamicZeroIsTheMiddle", onProgramPanel (PROG_PANEL_APIANO),
                   [] (Probe& p) -> juce::Label& { return p.apDisplays()[4]; }, "0",
                   programByte (111), 64, "0.0", { param (0x08, 3, 16, 0, 64) } },
        EditCase { "ClaviMuteValueBelowThirtyIsThirty", onProgramPanel (PROG_PANEL_CLAVI),
                   [] (Probe& p) -> juce::Label& { return p.clDisplays()[4]; }, "5",
                   programByte (138), 30, "30", { param (0x08, 2, 23, 0, 30) } },
        EditCase { "SoundCollectionLayerTwoKnob",
                   onProgramPanel (PROG_PANEL_SOUND_COL, [] (Probe& p) { p.currentSoundColLayer() = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.scDisplays()[4]; }, "200",
                   programByte (184), 127, "127", { param (0x08, 6, 17, 0, 127) } },
        EditCase { "SoundCollectionAnyLayerButZeroIsTheSecond",
                   onProgramPanel (PROG_PANEL_SOUND_COL, [] (Probe& p) { p.currentSoundColLayer() = 10; }),
                   [] (Probe& p) -> juce::Label& { return p.scDisplays()[6]; }, "7",
                   programByte (186), 7, "7", { param (0x08, 6, 19, 0, 7) } },
        EditCase { "ExternalZoneTwoBankLsbTop",
                   onProgramPanel (PROG_PANEL_EXTERNAL, [] (Probe& p) { p.currentExternalZone() = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.extDisplays()[3]; }, "127",
                   programByte (221), 128, "127", { param (0x08, 7, 5, 1, 0) } },
        EditCase { "ExternalNegativeBankIsOff",
                   onProgramPanel (PROG_PANEL_EXTERNAL, [] (Probe& p) { p.currentExternalZone() = 1; p.programByte (222) = 9; }),
                   [] (Probe& p) -> juce::Label& { return p.extDisplays()[2]; }, "-1",
                   programByte (222), 0, "OFF", { param (0x08, 7, 6, 0, 0) } },
        EditCase { "ExternalChannelZeroShowsOne", onProgramPanel (PROG_PANEL_EXTERNAL),
                   [] (Probe& p) -> juce::Label& { return p.extDisplays()[0]; }, "0",
                   programByte (195), 0, "1", { param (0x08, 4, 3, 0, 0) } },
        EditCase { "ExternalChannelSeventeenShowsSixteen", onProgramPanel (PROG_PANEL_EXTERNAL),
                   [] (Probe& p) -> juce::Label& { return p.extDisplays()[0]; }, "17",
                   programByte (195), 15, "16", { param (0x08, 4, 3, 0, 15) } },
        EditCase { "MasterTempoAboveTheTop", onProgramPanel (PROG_PANEL_COMMON),
                   [] (Probe& p) -> juce::Label& { return p.masterTempoLabel(); }, "300",
                   programByte (28), 250, "250", { param (0x09, 0, 8, 1, 0x7A) } },
        EditCase { "MasterTempoEmptyIsTheBottom", onProgramPanel (PROG_PANEL_COMMON),
                   [] (Probe& p) -> juce::Label& { return p.masterTempoLabel(); }, "",
                   programByte (28), 25, "25", { param (0x09, 0, 8, 0, 25) } },
        EditCase { "CommonSplitPointInLowerCase", onProgramPanel (PROG_PANEL_COMMON),
                   [] (Probe& p) -> juce::Label& { return p.splitPointLabels()[0]; }, "c4",
                   programByte (21), 60, "C4", { param (0x09, 0, 1, 0, 60) } },
        EditCase { "KeyRangeSplitPointThatMatchesNothingResends",
                   onProgramPanel (PROG_PANEL_KEY_RANGE, [] (Probe& p) { p.programByte (21) = 48; }),
                   [] (Probe& p) -> juce::Label& { return p.splitPointLabels()[1]; }, "C 4",
                   programByte (21), 48, "C3", { param (0x09, 0, 1, 0, 48) } },
        EditCase { "KeyRangeHighKeyBelowTheLowKeyIsRaised",
                   onProgramPanel (PROG_PANEL_KEY_RANGE, [] (Probe& p)
                                   { p.currentKeyRangePart() = 3; p.programByte (42) = 36; p.programByte (43) = 100; }),
                   [] (Probe& p) -> juce::Label& { return p.zoneHighLabel(); }, "C-1",
                   programByte (43), 36, "C2", { param (0x0A, 0, 3, 2, 0x24) } },
        EditCase { "KeyRangeLowKeyAboveTheHighKeyIsLowered",
                   onProgramPanel (PROG_PANEL_KEY_RANGE, [] (Probe& p)
                                   { p.currentKeyRangePart() = 6; p.programByte (48) = 10; p.programByte (49) = 60; }),
                   [] (Probe& p) -> juce::Label& { return p.zoneLowLabel(); }, "G9",
                   programByte (48), 60, "C4", { param (0x0A, 0, 6, 1, 60) } },
        EditCase { "KeyRangeSplitPartWordInLowerCase",
                   onProgramPanel (PROG_PANEL_KEY_RANGE, [] (Probe& p) { p.currentKeyRangePart() = 3; p.programByte (57) = 0; }),
                   [] (Probe& p) -> juce::Label& { return p.splitSectionLabel(); }, "lower",
                   programByte (57), 1, "Lower", { param (0x0A, 0, 3, 0, 1) } },
        EditCase { "ReverbEqGainInSinglePrecision", onProgramPanel (PROG_PANEL_REVERB),
                   [] (Probe& p) -> juce::Label& { return p.reverbDisplays()[3]; }, "0.7",
                   programByte (349), 67, "+0.6", { param (0x0D, 0, 5, 0, 0x43) } },
        EditCase { "ReverbDryWetOnTheTenScale", onProgramPanel (PROG_PANEL_REVERB),
                   [] (Probe& p) -> juce::Label& { return p.reverbDisplays()[2]; }, "5",
                   programByte (351), 64, "5.0", { param (0x0D, 0, 7, 0, 64) } }),
    [] (const ::testing::TestParamInfo<EditCase>& info) { return std::string (info.param.name); });

// In these cases the byte is the message's parameter number plus 296 in slot one and plus 320 in
// slot two, so number 7 is byte 303 or 327. Table-backed displays settle on an entry and show its
// text: a Q of 0.55 becomes entry 1, shown as 0.6, and a release of 1010 becomes 89, shown as 1020
// ms. The wah control value depends on the mode in byte 302: in mode 0, 200 is clamped to 127,
// while -1 keeps the old byte and sends it again.
INSTANTIATE_TEST_SUITE_P (
    Effects, TypedEdit,
    ::testing::Values (
        EditCase { "SlotTwoLowFrequencyBelowTheBand",
                   onProgramPanel (PROG_PANEL_EFFECTS, [] (Probe& p) { p.currentEffectsSlot() = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.efxPEq3Labels()[4]; }, "10",
                   programByte (327), 16, "40 Hz", { param (0x0C, 0, 7, 0, 0x10) } },
        EditCase { "SlotOneHighFrequencyBelowTheBand", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxPEq5Labels()[3]; }, "500",
                   programByte (314), 84, "2000 Hz", { param (0x0B, 0, 18, 0, 84) } },
        EditCase { "EqQBetweenEntries", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxPEq3Labels()[3]; }, "0.55",
                   programByte (307), 1, "0.6", { param (0x0B, 0, 11, 0, 1) } },
        EditCase { "CompressorReleaseHalfway", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxCompLabels()[4]; }, "1010",
                   programByte (306), 89, "1020 ms", { param (0x0B, 0, 10, 0, 89) } },
        EditCase { "CompressorThresholdAboveZero", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxCompLabels()[0]; }, "10",
                   programByte (303), 127, "0 dB", { param (0x0B, 0, 7, 0, 127) } },
        EditCase { "CompressorRatioName", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxCompLabels()[1]; }, "20:1",
                   programByte (304), 7, "20:1", { param (0x0B, 0, 8, 0, 7) } },
        EditCase { "TremoloPhaseHalfway", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxTremoloLabels()[3]; }, "3",
                   programByte (306), 3, "4 deg", { param (0x0B, 0, 10, 0, 3) } },
        EditCase { "ChorusFreeSpeedOnTheTenScale", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxChorusLabels()[1]; }, "10",
                   programByte (304), 127, "10.0", { param (0x0B, 0, 8, 0, 127) } },
        EditCase { "ChorusSyncedSpeedName",
                   onProgramPanel (PROG_PANEL_EFFECTS, [] (Probe& p) { p.programByte (307) = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.efxChorusLabels()[1]; }, "1/16t",
                   programByte (304), 104, "1/16T", { param (0x0B, 0, 8, 0, 104) } },
        EditCase { "RotarySpeedWordInAnyCase", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxRotaryLabels()[6]; }, "fast",
                   programByte (304), 1, "Fast", { param (0x0B, 0, 8, 0, 1) } },
        EditCase { "AmpOutputLevelDecimal", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxAmpLabels()[1]; }, "99",
                   programByte (304), 99, "99", { param (0x0B, 0, 8, 0, 99) } },
        EditCase { "DelayDryWet", onProgramPanel (PROG_PANEL_EFFECTS),
                   [] (Probe& p) -> juce::Label& { return p.efxDelayLabels()[2]; }, "10",
                   programByte (309), 127, "10.0", { param (0x0B, 0, 13, 0, 127) } },
        EditCase { "WahControlModeNegativeKeepsTheByte",
                   onProgramPanel (PROG_PANEL_EFFECTS, [] (Probe& p) { p.programByte (302) = 0; p.programByte (307) = 33; }),
                   [] (Probe& p) -> juce::Label& { return p.efxWahLabels()[6]; }, "-1",
                   programByte (307), 33, "33", { param (0x0B, 0, 11, 0, 33) } },
        EditCase { "WahControlModeAboveTheTop",
                   onProgramPanel (PROG_PANEL_EFFECTS, [] (Probe& p) { p.programByte (302) = 0; }),
                   [] (Probe& p) -> juce::Label& { return p.efxWahLabels()[6]; }, "200",
                   programByte (307), 127, "127", { param (0x0B, 0, 11, 0, 127) } },
        EditCase { "WahModeOutsideItsListKeepsTheByteAndResends",
                   onProgramPanel (PROG_PANEL_EFFECTS, [] (Probe& p) { p.programByte (302) = 9; p.programByte (307) = 33; }),
                   [] (Probe& p) -> juce::Label& { return p.efxWahLabels()[6]; }, "5",
                   programByte (307), 33, nullptr, { param (0x0B, 0, 11, 0, 33) } },
        EditCase { "ReverbSendOfTheSlotShown",
                   onProgramPanel (PROG_PANEL_EFFECTS, [] (Probe& p) { p.currentEffectsSlot() = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.efxReverbSendLabel(); }, "90",
                   programByte (323), 90, "90", { param (0x0C, 0, 3, 0, 90) } }),
    [] (const ::testing::TestParamInfo<EditCase>& info) { return std::string (info.param.name); });

// In these cases the byte is 16 plus the message's third field, so byte 17 goes out as field 1.
// Stored values sit around 64, but most go out on a different scale: hammer +7 is held to +5,
// stored as 69 and sent as 127, and Clavi release noise -5 is stored as 59 and sent as 0. Two
// edits send two messages: pedal noise, one byte, goes out as fields 8 and 9, and the tune stretch
// sends its step, then the whole curve.
INSTANTIATE_TEST_SUITE_P (
    Timbre, TypedEdit,
    ::testing::Values (
        EditCase { "EPianoHammerAboveTheTop", onTimbrePage ([] (Probe& p) { p.programByte (68) = 2; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreRdDisplays()[1]; }, "+7",
                   timbreByte (2, 17), 69, "+5", { param (0x15, 0, 2, 1, 0x7F) } },
        EditCase { "EPianoWithoutANumberIsZero", onTimbrePage ([] (Probe& p) { p.programByte (68) = 5; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreWrDisplays()[0]; }, "x",
                   timbreByte (5, 23), 64, "0", { param (0x15, 0, 5, 7, 32) } },
        EditCase { "EPianoPedalNoiseSendsItsPair", onTimbrePage ([] (Probe& p) { p.programByte (68) = 0; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreRdDisplays()[6]; }, "+2",
                   timbreByte (0, 24), 66, "+2", { param (0x15, 0, 0, 8, 0x1C), param (0x15, 0, 0, 9, 0x0F) } },
        EditCase { "EGrandStretchSendsTheCurve", onTimbrePage ([] (Probe& p) { p.programByte (68) = 7; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreEgDisplays()[0]; }, "-2",
                   timbreByte (7, 18), 62, "-2", { param (0x15, 0, 7, 2, 0x3E), curve (62) } },
        EditCase { "APianoLayerLevel", onTimbrePage ([] (Probe& p) { p.programByte (96) = 3; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreAPianoDisplays()[5]; }, "+1",
                   timbreByte (11, 23), 65, "+1", { param (0x15, 1, 3, 7, 71) } },
        EditCase { "ClaviReleaseNoiseBottom", onTimbrePage ([] (Probe& p) { p.programByte (116) = 1; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreClaviDisplays()[2]; }, "-5",
                   timbreByte (17, 20), 59, "-5", { param (0x15, 2, 1, 4, 0) } },
        EditCase { "ClaviReleaseNoisePlusOne", onTimbrePage ([] (Probe& p) { p.programByte (116) = 0; }),
                   [] (Probe& p) -> juce::Label& { return p.timbreClaviDisplays()[2]; }, "+1",
                   timbreByte (16, 20), 65, "+1", { param (0x15, 2, 0, 4, 51) } }),
    [] (const ::testing::TestParamInfo<EditCase>& info) { return std::string (info.param.name); });
} // namespace

namespace
{
//==============================================================================
/** A commit that must change nothing: no record byte, no message and, unless a
    refresh shows the panel again, the text left as committed. */
struct IgnoredCase
{
    const char* name;
    std::function<void (Probe&)> state;
    std::function<juce::Label& (Probe&)> display;
    // True where the turned-down commit makes the editor show the panel again, so the label's text
    // is not compared. Cases that leave it out get false and have their text checked.
    bool panelRefreshed = false;
};

void PrintTo (const IgnoredCase& c, std::ostream* os) { *os << c.name; }

class IgnoredEdit : public TypedEdits, public ::testing::WithParamInterface<IgnoredCase> {};

// Takes copies of the program, timbre, sequence and song records, commits 42 and compares all
// four. A guard that failed could write to a record other than the one the label seems to belong
// to, so a check of one byte would not be enough.
TEST_P (IgnoredEdit, StoresNothingSendsNothingAndLeavesTheText)
{
    const auto& c = GetParam();
    c.state (*probe);

    // auto drops the reference, which makes this a copy; with auto& the record would later be
    // compared with itself.
    const auto program = probe->programParams();
    // timbreParams is a plain array, which auto would turn into a pointer to the live records, so
    // its 18 elements are copied one by one.
    std::array<TIMBRE_PARAMS, 18> timbres;
    std::copy (std::begin (probe->timbreParams()), std::end (probe->timbreParams()), timbres.begin());
    const auto sequence = probe->sequenceParams();
    // A copy of the raw bytes of all the lists, songs and names included. MemoryBlock's comparison
    // covers both size and content.
    const auto lists = juce::MemoryBlock (probe->songLists(), sizeof (probe->songLists()));

    auto& label = c.display (*probe);
    commit (label, "42");

    EXPECT_EQ (std::memcmp (&program, &probe->programParams(), sizeof (program)), 0);
    EXPECT_EQ (std::memcmp (timbres.data(), probe->timbreParams(), sizeof (TIMBRE_PARAMS) * 18), 0);
    EXPECT_EQ (std::memcmp (&sequence, &probe->sequenceParams(), sizeof (sequence)), 0);
    EXPECT_EQ (lists, juce::MemoryBlock (probe->songLists(), sizeof (probe->songLists())));
    if (! c.panelRefreshed)
    {
        // A handler that stores and sends nothing but still rewrites the display would be caught
        // here.
        EXPECT_EQ (label.getText(), "42");
    }
    // This is what sets an ignored edit apart from a text that matches nothing: the latter sends
    // the old byte again, as the synced tremolo case of TypedEdit shows.
    EXPECT_TRUE (sent().empty());
}

// The cases are of three kinds: a display whose page or panel is not the current one, an index
// with no record behind it, and a label that takes no typed value, such as the delay time. The
// index cases use key-range parts -1 and 8, E.Piano timbre 9, A.Piano timbre 8, Clavi timbre 2 and
// list 9. E.Piano timbre 7 does exist, but its displays are timbreEgDisplays, so an edit in
// timbreWrDisplays must not reach record 7.
INSTANTIATE_TEST_SUITE_P (
    Guards, IgnoredEdit,
    ::testing::Values (
        IgnoredCase { "ProgramDisplayWhileTheLivePageIsShown", [] (Probe& p) { p.currentPage() = PAGE_LIVE; p.currentProgPanel() = PROG_PANEL_EPIANO; },
                      [] (Probe& p) -> juce::Label& { return p.epDisplays()[2]; } },
        IgnoredCase { "ProgramDisplayWhileTheSystemPageIsShown", [] (Probe& p) { p.currentPage() = PAGE_SYSTEM; p.currentProgPanel() = PROG_PANEL_EPIANO; },
                      [] (Probe& p) -> juce::Label& { return p.epDisplays()[2]; } },
        IgnoredCase { "KeyRangeSplitPointWhileCommonIsShown", onProgramPanel (PROG_PANEL_COMMON),
                      [] (Probe& p) -> juce::Label& { return p.splitPointLabels()[1]; } },
        IgnoredCase { "APianoDisplayWhileEPianoIsShown", onProgramPanel (PROG_PANEL_EPIANO),
                      [] (Probe& p) -> juce::Label& { return p.apDisplays()[0]; } },
        IgnoredCase { "ProgramDisplayOnTheTimbrePage", onTimbrePage ([] (Probe& p) { p.currentProgPanel() = PROG_PANEL_EPIANO; }),
                      [] (Probe& p) -> juce::Label& { return p.epDisplays()[2]; } },
        IgnoredCase { "LowKeyWithNoBarSelected",
                      onProgramPanel (PROG_PANEL_KEY_RANGE, [] (Probe& p) { p.currentKeyRangePart() = -1; }),
                      [] (Probe& p) -> juce::Label& { return p.zoneLowLabel(); } },
        IgnoredCase { "SplitPartWithNoBarSelected",
                      onProgramPanel (PROG_PANEL_KEY_RANGE, [] (Probe& p) { p.currentKeyRangePart() = 8; }),
                      [] (Probe& p) -> juce::Label& { return p.splitSectionLabel(); } },
        IgnoredCase { "DelayTimeTakesNoTypedValue", onProgramPanel (PROG_PANEL_EFFECTS),
                      [] (Probe& p) -> juce::Label& { return p.efxDelayLabels()[0]; } },
        IgnoredCase { "EffectDisplayWhileReverbIsShown", onProgramPanel (PROG_PANEL_REVERB),
                      [] (Probe& p) -> juce::Label& { return p.efxAmpLabels()[1]; } },
        IgnoredCase { "StepCellWhileCommonIsShown", onProgramPanel (PROG_PANEL_COMMON),
                      [] (Probe& p) -> juce::Label& { return p.seqCells()[3]; } },
        IgnoredCase { "EPianoTimbreByteOutsideItsRange", onTimbrePage ([] (Probe& p) { p.programByte (68) = 9; }),
                      [] (Probe& p) -> juce::Label& { return p.timbreRdDisplays()[1]; }, true },
        IgnoredCase { "EPianoPanelOfAnotherTimbre", onTimbrePage ([] (Probe& p) { p.programByte (68) = 7; }),
                      [] (Probe& p) -> juce::Label& { return p.timbreWrDisplays()[1]; }, true },
        IgnoredCase { "APianoTimbreByteOutsideItsRange", onTimbrePage ([] (Probe& p) { p.programByte (96) = 8; }),
                      [] (Probe& p) -> juce::Label& { return p.timbreAPianoDisplays()[1]; }, true },
        IgnoredCase { "ClaviTimbreByteOutsideItsRange", onTimbrePage ([] (Probe& p) { p.programByte (116) = 2; }),
                      [] (Probe& p) -> juce::Label& { return p.timbreClaviDisplays()[1]; }, true },
        IgnoredCase { "TimbreDisplayWhileTheProgramPageIsShown", onProgramPanel (PROG_PANEL_EPIANO),
                      [] (Probe& p) -> juce::Label& { return p.timbreRdDisplays()[1]; } },
        IgnoredCase { "SongNameWhileTheLivePageIsShown", [] (Probe& p) { p.currentPage() = PAGE_LIVE; },
                      [] (Probe& p) -> juce::Label& { return p.songNameLabel(); } },
        IgnoredCase { "StoreSongDialogName", [] (Probe& p) { p.currentPage() = PAGE_SONG; },
                      [] (Probe& p) -> juce::Label& { return p.storeSongNameLabel(); } },
        IgnoredCase { "StoreProgramDialogName", onProgramPanel (PROG_PANEL_COMMON),
                      [] (Probe& p) -> juce::Label& { return p.storeProgramNameLabel(); } },
        IgnoredCase { "SongNameWithTheCurrentListOutsideTheLists", [] (Probe& p) { p.currentPage() = PAGE_SONG; p.currentList() = 9; },
                      [] (Probe& p) -> juce::Label& { return p.songNameLabel(); } }),
    [] (const ::testing::TestParamInfo<IgnoredCase>& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (TypedEdits, AStepCellStoresTheInstrumentsValueAndSendsItWithItsRowDestination)
{
    show (PAGE_PROGRAM, PROG_PANEL_SYNTH);
    // A row's destination goes out with each of its steps and also decides how a value is stored:
    // here 125 makes row 0 a note row and 14 makes row 2 a controller row.
    probe->sequenceParams().dest[0] = 125;
    probe->sequenceParams().dest[2] = 14;

    struct Case
    {
        // Cells are numbered through the rows, 16 steps to a row, so 2 * 16 + 15 is the last step
        // of row 2.
        int cell, value, stored;
        // After the command 0x30 come the row, its destination, the step and the stored value.
        Bytes message;
    };

    // Note-row index 3 ("-60") is the instrument's 4; controller rows store the value itself.
    for (auto c : { Case { 3, 3, 4, { 0xF0, 0x31, 0x1C, 0x30, 0, 125, 3, 4, 0xF7 } },
                    Case { 5, 2, 2, { 0xF0, 0x31, 0x1C, 0x30, 0, 125, 5, 2, 0xF7 } },
                    Case { 2 * 16 + 15, 100, 100, { 0xF0, 0x31, 0x1C, 0x30, 2, 14, 15, 100, 0xF7 } } })
    {
        auto& cell = probe->seqCells()[c.cell];
        // Moves the cell to another value first, so the setValue being tested is a real change
        // even if the cell already held the wanted value. Whatever this sends is cleared before
        // the check.
        cell.setValue (c.value == 0 ? 1 : 0);
        harness.instrument.clearReceived();

        cell.setValue (c.value);

        // The cells start at byte 4 of the sequence record. On the note row index 2 is stored as 2
        // but index 3 as 4, so the shift begins between the two.
        EXPECT_EQ (probe->sequenceParams().bytes()[4 + c.cell], c.stored) << "cell " << c.cell;
        EXPECT_EQ (sent(), std::vector<Bytes> { c.message }) << "cell " << c.cell;
    }
}

// Differs from the ignored edits in that the typed 12 does not stay: the display goes back to the
// text of its stored byte, still without a message.
TEST_F (TypedEdits, TheSynthPartDisplaysTakeNoValueAndShowTheirByteAgain)
{
    show (PAGE_PROGRAM, PROG_PANEL_SYNTH);
    // Five different values, so a display that read a neighbour's byte would show the wrong text.
    // The signed ones sit around 64: 70 reads +6, 60 reads -4 and 66 reads +2.
    probe->programByte (241) = 90;  // volume
    probe->programByte (243) = 30;  // reverb send
    probe->programByte (244) = 70;  // detune
    probe->programByte (245) = 60;  // note shift
    probe->programByte (246) = 66;  // velocity sensitivity
    const auto program = probe->programParams();

    struct Case
    {
        juce::Label* display;
        const char* shown;
    };

    // The displays are not in byte order: number 1 shows the note shift in byte 245 and number 2
    // the detune in byte 244. The volume is in the array shared by the part panels, at index 5.
    for (auto c : { Case { &probe->partVolumeDisplays()[5], "90" }, Case { &probe->synthPartDisplays()[0], "30" },
                    Case { &probe->synthPartDisplays()[1], "-4" }, Case { &probe->synthPartDisplays()[2], "+6" },
                    Case { &probe->synthPartDisplays()[3], "+2" } })
    {
        commit (*c.display, "12");

        EXPECT_EQ (c.display->getText(), juce::String (c.shown));
        EXPECT_TRUE (sent().empty());
    }

    // Checked once after the loop, so a change left behind by one of the five commits shows here.
    EXPECT_EQ (std::memcmp (&program, &probe->programParams(), sizeof (program)), 0);
}

TEST_F (TypedEdits, ASplitPointTypedOnEitherPanelShowsInBothDisplays)
{
    for (int panel : { PROG_PANEL_COMMON, PROG_PANEL_KEY_RANGE })
    {
        show (PAGE_PROGRAM, panel);
        // Index 0 is the label on Common and index 1 the one on Key Range. The twin is on the
        // panel that is not current, yet it has to follow, because both show the same split point.
        auto& typed = probe->splitPointLabels()[panel == PROG_PANEL_COMMON ? 0 : 1];
        auto& twin = probe->splitPointLabels()[panel == PROG_PANEL_COMMON ? 1 : 0];
        // The placeholder makes sure the twin passes by being updated and not by a text left from
        // before.
        twin.setText ("~", juce::dontSendNotification);

        commit (typed, panel == PROG_PANEL_COMMON ? "f#3" : "G9");

        const char* expected = panel == PROG_PANEL_COMMON ? "F#3" : "G9";
        EXPECT_EQ (typed.getText(), expected);
        EXPECT_EQ (twin.getText(), expected);
    }
}

TEST_F (TypedEdits, ASongNameFillsTheWholeFieldAndIsNotSent)
{
    show (PAGE_SONG);
    probe->currentList() = 4;
    probe->currentSong() = 17;
    auto& song = probe->songLists()[4].songs[17];
    // Filled with x so that a byte the commit fails to write stands out.
    std::fill (std::begin (song.name), std::end (song.name), (juce::uint8) 'x');

    // Exactly 20 characters, the size of the field, so no room is left for a terminating zero.
    commit (probe->songNameLabel(), "ABCDEFGHIJKLMNOPQRST");

    // The length is passed because a full field has no terminator; without it the read would run
    // on into the bytes after the name.
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) song.name, 20), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ (probe->songNameLabel().getText(), "ABCDEFGHIJKLMNOPQRST");
    // The test wrote currentList directly and did not touch the combo box, so this checks that the
    // box stands on the edited song's list after the commit.
    EXPECT_EQ (probe->songListCombo().getSelectedItemIndex(), 4);
    EXPECT_TRUE (sent().empty());

    // Shorter than the name before it, so the 15 bytes left over from that name have to become 0.
    commit (probe->songNameLabel(), "Intro");

    const Bytes expected { 'I', 'n', 't', 'r', 'o', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ (Bytes (std::begin (song.name), std::end (song.name)), expected);
    EXPECT_TRUE (sent().empty());
}

TEST_F (TypedEdits, WithTheOutputClosedAnEditStaysInTheEditorsCopy)
{
    // From here on there is no output to send to, but the output is the one thing taken away: the
    // bytes must be stored just as they are with it open.
    probe->midiOutput() = nullptr;
    show (PAGE_PROGRAM, PROG_PANEL_EPIANO);

    commit (probe->epDisplays()[9], "+5");
    // +5 is the top of this gain scale and is stored as 127.
    EXPECT_EQ (probe->programByte (93), 127);

    show (PAGE_TIMBRE);
    probe->programByte (116) = 0;
    commit (probe->timbreClaviDisplays()[1], "-3");
    // Program byte 116 = 0 selects the first Clavi timbre, record 16, and -3 is stored as 64 - 3 =
    // 61.
    EXPECT_EQ (probe->timbreParams()[16].bytes()[17], 61);

    probe->programByte (68) = 7;
    commit (probe->timbreEgDisplays()[0], "+4");
    EXPECT_EQ (probe->timbreParams()[7].bytes()[18], 68);

    // Each commit clears what was received before, so this looks at the last one, the stretch
    // edit, which sends two messages when the output is open.
    EXPECT_TRUE (sent().empty());
}

TEST_F (TypedEdits, TheSendTestsTheOutputNotTheConnection)
{
    // The flag alone is dropped; the output opened in SetUp stays open, so the message must still
    // go out.
    probe->connected() = false;
    show (PAGE_PROGRAM, PROG_PANEL_APIANO);

    commit (probe->apDisplays()[0], "77");

    EXPECT_EQ (sent(), std::vector<Bytes> { param (0x08, 3, 4, 0, 77) });
}
} // namespace

namespace
{
//==============================================================================
TEST_F (TypedEdits, EveryEffectDisplaySendsOneMessageForTheByteItShows)
{
    show (PAGE_PROGRAM, PROG_PANEL_EFFECTS);
    int displays = 0;

    for (auto& view : EffectsViews::views())
    {
        for (auto& control : view.controls)
        {
            // Buttons, knobs and other controls that are not displays are passed over, and so are
            // displays that take no typed text, since a commit to those sends nothing.
            if (control.kind != EffectsViews::Kind::display || control.input == EffectsViews::Input::none)
                continue;

            for (int slot : { 0, 1 })
            {
                probe->currentEffectsSlot() = slot;
                // The same parameter has a byte of its own in each slot, as with number 7, which
                // the Effects cases find at 303 and 327.
                const int byte = efxParamByte (slot, control.slotByte);
                // A start value different from the typed 1. A display that does not take 1 keeps
                // the 100 and sends it again, which still counts as its one message.
                probe->programByte (byte) = 100;

                commit (probe->efxLabel (view.view, control.index), "1");

                // Read back and not predicted, because each display turns 1 into a byte on its own
                // scale. What is checked is that the message carries the byte the editor now
                // holds, under command 0x0B for slot one or 0x0C for slot two.
                const auto stored = probe->programByte (byte);
                EXPECT_EQ (sent(), std::vector<Bytes> { param (0x0B + slot, 0, control.slotByte, stored >> 7, stored & 0x7F) })
                    << control.name << " of slot " << slot;
            }
            ++displays;
        }
    }

    // Without a fixed count the sweep would also pass if controls were wrongly skipped. A display
    // is counted once, after both its slots.
    EXPECT_EQ (displays, 89); // with the shared Reverb Send, the 90 effect displays
}

TEST_F (TypedEdits, EveryPartPanelDisplaySendsOneMessageForItsOwnByte)
{
    struct Panel
    {
        int panel, part;
        std::function<juce::Label& (Probe&, int)> display;
        int count;
    };

    // The last number is how many displays the loop visits. It must stay within the label array,
    // and a display added to a panel is left out until the number is raised.
    const Panel panels[] = {
        { PROG_PANEL_EPIANO, PART_EP, [] (Probe& p, int i) -> juce::Label& { return p.epDisplays()[i]; }, 10 },
        { PROG_PANEL_APIANO, PART_AP, [] (Probe& p, int i) -> juce::Label& { return p.apDisplays()[i]; }, 6 },
        { PROG_PANEL_CLAVI, PART_CL, [] (Probe& p, int i) -> juce::Label& { return p.clDisplays()[i]; }, 5 },
        { PROG_PANEL_SOUND_COL, PART_SC1, [] (Probe& p, int i) -> juce::Label& { return p.scDisplays()[i]; }, 7 },
        { PROG_PANEL_EXTERNAL, PART_EXT1, [] (Probe& p, int i) -> juce::Label& { return p.extDisplays()[i]; }, 7 },
    };

    for (auto& panel : panels)
    {
        show (PAGE_PROGRAM, panel.panel);

        // -1 stands for the part's volume display, which is kept in a separate array.
        for (int i = -1; i < panel.count; ++i)
        {
            // The volume displays are in the order of the part panels, E.Piano first, so the
            // distance from that panel is the index.
            auto& label = i < 0 ? probe->partVolumeDisplays()[(size_t) panel.panel - PROG_PANEL_EPIANO]
                                : panel.display (*probe, i);
            // A copy taken before the commit, used below to find other bytes that changed.
            const auto before = probe->programParams();
            commit (label, "3");

            const auto messages = sent();
            // An ASSERT, because the next line reads messages[0], which must not happen when
            // nothing was sent.
            ASSERT_EQ (messages.size(), 1u) << "panel " << panel.panel << " display " << i;
            const auto& m = messages[0];
            EXPECT_EQ (m[3], 0x08);
            EXPECT_EQ (m[4], panel.part);

            // The parameter addresses the one byte that changed, and carries its value.
            const int byte = partParamByte (panel.part, m[5]);
            // Stops here on a negative result, before it is used as an index. partParamByte turns
            // the part's parameter number back into a program byte: in the Program cases number 5
            // of part 0 is byte 73.
            ASSERT_GE (byte, 0);
            // Joins the two seven-bit halves again, so a byte of 128 sent as 1 and 0 compares as
            // 128.
            EXPECT_EQ ((m[6] << 7) | m[7], probe->programByte (byte));
            // Looks through the record's 432 bytes for a second change, such as a write into
            // another part, which the message alone would not reveal.
            for (int b = 0; b < 432; ++b)
                if (b != byte && before.bytes()[b] != probe->programByte (b))
                    ADD_FAILURE() << "byte " << b << " changed too";
        }
    }
}
} // namespace

namespace
{
//==============================================================================
TEST_F (TypedEdits, TextTypedIntoADisplaysEditorIsReplacedByItsCanonicalFormAndSentOnce)
{
    // On the screen as the user sees it: the display's editor takes the keyboard focus.
    TestUtil::showOnScreen (*harness.editor);
    // Real clicks and not show(), because the label has to be visible on its panel to open an
    // editor and take the focus.
    EditorTest::click (probe->programButton());
    EditorTest::click (probe->progTabButtons()[PROG_PANEL_EPIANO]);
    ASSERT_EQ (probe->currentPage(), PAGE_PROGRAM);
    ASSERT_EQ (probe->currentProgPanel(), PROG_PANEL_EPIANO);
    // 64 is 0 on the detune scale, so the typed 12 has to move it.
    probe->programByte (73) = 64;
    auto& detune = probe->epDisplays()[2];
    // Drops whatever the clicks sent, since this test does not use commit(), which does the
    // clearing elsewhere.
    harness.instrument.clearReceived();

    detune.showEditor();
    auto* editor = detune.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->setText ("12", true);
    // Return commits the text and closes the editor. The label deletes its text editor on closing,
    // so the pointer must not be used after this.
    editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    // Runs what the key press posted, so that a second commit, for instance from the loss of
    // focus, would have been sent before the messages are counted.
    EXPECT_TRUE (TestUtil::runPosted());

    // 64 + 12 = 76, which is below 128 and so fits in the last data byte.
    EXPECT_EQ (probe->programByte (73), 76);
    EXPECT_EQ (detune.getText(), "+12");
    EXPECT_EQ (sent(), std::vector<Bytes> { param (0x08, 0, 5, 0, 76) });
}
} // namespace
