/*
 * Drives the editor's selectors, knobs and sliders as a user would and checks two results of each
 * move: the bytes left in the program record and the exact list of messages sent. Tests share one
 * pattern: set the record and the visible panel, open the output with connect() if messages are
 * wanted, move a control found through the probe, then compare. Two tables feed parameterised
 * tests for the simple cases, while single tests cover choices that must be ignored, controls of
 * pages not on show, and labels that follow a choice. The probe reaches the live editor, so a
 * write through it changes the state that the next move works on.
 */
#include "SelectionEditsSupport.h"

#include "Const/Tables.h"
#include "Const/TextLists.h"

#include <functional>

using namespace SelectionEdits;

namespace
{
/** A choice in one Program page selector and what it must leave behind. */
struct ComboCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int panel;                                 // sub-panel shown
    bool second;                               // layer 2, zone 2 or FX2 shown
    // Finds the selector when called instead of holding a reference, because the table is built
    // without any editor to point into.
    std::function<juce::ComboBox& (SelProbe&)> combo;
    // The item id handed to pick(), not its position. Many selectors store id - 1, while the part
    // outputs and the effect output store the id itself.
    int id;
    // Only the offsets listed here are checked, so a stray write to another byte does not fail the
    // case.
    std::vector<ByteValue> bytes;              // program record
    // Compared whole and in order with what was sent, so an extra, missing or swapped message
    // fails the case.
    std::vector<Bytes> messages;
};

/** Failures name the case, not its bytes. */
void PrintTo (const ComboCase& c, std::ostream* os) { *os << c.name; }

// Builds the table for both ProgramCombo tests. The expected value in a message is split into two
// seven-bit halves, high half first: item 129 of the external program change stores 128 and
// travels as 1, 0. The second argument of a 0x08 message tells the parts apart, with layer 2 using
// 6 where layer 1 uses 1, and zone 2 using 7 where zone 1 uses 4.
std::vector<ComboCase> comboCases()
{
    // Some ids pack two numbers. A sound id is family * 128 + sound + 1, so 267 gives family 2,
    // sound 10, and 898 gives family 7, sound 1. An effect type past the first seven stores 7 plus
    // a kind, but sends its place: id 9 is place 8, so the record gets 7 and kind 8 - 7 = 1, while
    // the messages carry 8 and then 1. Records of the second layer and the second effect slot lie
    // 24 bytes after the first, as 168 does after 144 and 324 after 300.
    return {
        { "EPianoOutputStoresTheItemId", PROG_PANEL_EPIANO, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partOutputCombos()[0]; },
          3, { { 71, 3 } }, { message (0x08, 0, 3, 0, 3) } },
        { "APianoOutput", PROG_PANEL_APIANO, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partOutputCombos()[1]; },
          2, { { 99, 2 } }, { message (0x08, 3, 3, 0, 2) } },
        { "ClaviOutput", PROG_PANEL_CLAVI, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partOutputCombos()[2]; },
          4, { { 119, 4 } }, { message (0x08, 2, 3, 0, 4) } },
        { "SoundCollectionOutputOfLayerTwo", PROG_PANEL_SOUND_COL, true, [] (SelProbe& p) -> juce::ComboBox& { return p.partOutputCombos()[3]; },
          2, { { 172, 2 } }, { message (0x08, 6, 4, 0, 2) } },
        { "ExternalPortOfZoneTwoStoresThePosition", PROG_PANEL_EXTERNAL, true, [] (SelProbe& p) -> juce::ComboBox& { return p.partOutputCombos()[4]; },
          2, { { 218, 1 } }, { message (0x08, 7, 2, 0, 1) } },
        { "FootSwitchTwoDestination", PROG_PANEL_COMMON, false, [] (SelProbe& p) -> juce::ComboBox& { return p.commonCombos()[1]; },
          3, { { 23, 2 } }, { message (0x09, 0, 3, 0, 2) } },
        { "ModulationWheelDestination", PROG_PANEL_COMMON, false, [] (SelProbe& p) -> juce::ComboBox& { return p.commonCombos()[4]; },
          4, { { 26, 3 } }, { message (0x09, 0, 6, 0, 3) } },
        { "MidiClock", PROG_PANEL_COMMON, false, [] (SelProbe& p) -> juce::ComboBox& { return p.commonCombos()[5]; },
          2, { { 27, 1 } }, { message (0x09, 0, 7, 0, 1) } },
        { "EPianoTimbre", PROG_PANEL_EPIANO, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partTimbreCombos()[0]; },
          5, { { 68, 4 } }, { message (0x08, 0, 0, 0, 4) } },
        { "APianoTimbre", PROG_PANEL_APIANO, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partTimbreCombos()[1]; },
          2, { { 96, 1 } }, { message (0x08, 3, 0, 0, 1) } },
        { "ClaviTimbre", PROG_PANEL_CLAVI, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partTimbreCombos()[2]; },
          2, { { 116, 1 } }, { message (0x08, 2, 0, 0, 1) } },
        { "ExternalProgramChangeAbove127TravelsAsTwoBytes", PROG_PANEL_EXTERNAL, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partTimbreCombos()[4]; },
          129, { { 199, 128 } }, { message (0x08, 4, 7, 1, 0) } },
        { "AmpModel", PROG_PANEL_EPIANO, false, [] (SelProbe& p) -> juce::ComboBox& { return p.epAmpModelCombo(); },
          3, { { 90, 2 } }, { message (0x08, 0, 23, 0, 2) } },
        { "OscillatorOneShape", PROG_PANEL_SYNTH, false, [] (SelProbe& p) -> juce::ComboBox& { return p.synthCombos()[0]; },
          2, { { 371, 1 } }, { message (0x08, 5, 19, 0, 1) } },
        { "LfoOneDestinationIsTheFifthSelector", PROG_PANEL_SYNTH, false, [] (SelProbe& p) -> juce::ComboBox& { return p.synthCombos()[4]; },
          3, { { 387, 2 } }, { message (0x08, 5, 49, 0, 2) } },
        { "LfoTwoShapeIsTheSixthSelector", PROG_PANEL_SYNTH, false, [] (SelProbe& p) -> juce::ComboBox& { return p.synthCombos()[5]; },
          2, { { 392, 1 } }, { message (0x08, 5, 52, 0, 1) } },
        { "ArpeggiatorMode", PROG_PANEL_SYNTH, false, [] (SelProbe& p) -> juce::ComboBox& { return p.synthCombos()[8]; },
          10, { { 416, 9 } }, { message (0x08, 5, 67, 0, 9) } },
        { "ControllerTwoOfZoneTwo", PROG_PANEL_EXTERNAL, true, [] (SelProbe& p) -> juce::ComboBox& { return p.extControllerCombos()[1]; },
          11, { { 233, 10 }, { 209, 94 } }, { message (0x08, 7, 17, 0, 10) } },
        { "ChorusPresetOfSlotOne", PROG_PANEL_EFFECTS, false, [] (SelProbe& p) -> juce::ComboBox& { return p.efxPresetCombos()[1]; },
          3, { { 301, 2 } }, { message (0x0B, 0, 5, 0, 2) } },
        { "EffectOutputOfSlotTwoStoresTheItemId", PROG_PANEL_EFFECTS, true, [] (SelProbe& p) -> juce::ComboBox& { return p.efxOutputCombo(); },
          4, { { 322, 4 } }, { message (0x0C, 0, 2, 0, 4) } },
        { "ConfigurationChangesBothSlotsAndIsSentForTheSlotShown", PROG_PANEL_EFFECTS, false, [] (SelProbe& p) -> juce::ComboBox& { return p.efxConfigCombo(); },
          2, { { 297, 1 }, { 321, 1 } }, { message (0x0B, 0, 1, 0, 1) } },
        { "ConfigurationWithSlotTwoShown", PROG_PANEL_EFFECTS, true, [] (SelProbe& p) -> juce::ComboBox& { return p.efxConfigCombo(); },
          2, { { 297, 1 }, { 321, 1 } }, { message (0x0C, 0, 1, 0, 1) } },
        { "WahSubType", PROG_PANEL_EFFECTS, false, [] (SelProbe& p) -> juce::ComboBox& { return p.efxSubTypeCombos()[4]; },
          3, { { 302, 2 } }, { message (0x0B, 0, 6, 0, 2) } },
        { "AmpSubType", PROG_PANEL_EFFECTS, true, [] (SelProbe& p) -> juce::ComboBox& { return p.efxSubTypeCombos()[5]; },
          13, { { 326, 12 } }, { message (0x0C, 0, 6, 0, 12) } },
        { "EffectTypeOfTheFirstSeven", PROG_PANEL_EFFECTS, false, [] (SelProbe& p) -> juce::ComboBox& { return p.efxTypeCombo(); },
          3, { { 300, 2 } }, { message (0x0B, 0, 4, 0, 2) } },
        { "EffectTypeFromOthersSendsItsPlaceThenTheKind", PROG_PANEL_EFFECTS, true, [] (SelProbe& p) -> juce::ComboBox& { return p.efxTypeCombo(); },
          9, { { 324, 7 }, { 326, 1 } }, { message (0x0C, 0, 4, 0, 8), message (0x0C, 0, 6, 0, 1) } },
        { "RotaryIsTheLastOfOthers", PROG_PANEL_EFFECTS, false, [] (SelProbe& p) -> juce::ComboBox& { return p.efxTypeCombo(); },
          12, { { 300, 7 }, { 302, 4 } }, { message (0x0B, 0, 4, 0, 11), message (0x0B, 0, 6, 0, 4) } },
        // Choir (family 2), sound 10: the item's place in the menu is 32.
        { "SoundCollectionSoundOfLayerTwoTakesTheIdNotThePlace", PROG_PANEL_SOUND_COL, true, [] (SelProbe& p) -> juce::ComboBox& { return p.partTimbreCombos()[3]; },
          267, { { 168, 2 }, { 169, 10 }, { 184, 64 }, { 185, 64 }, { 186, 64 } },
          { message (0x08, 6, 0, 0, 2), message (0x08, 6, 1, 0, 10) } },
        { "SoundCollectionSoundOfLayerOne", PROG_PANEL_SOUND_COL, false, [] (SelProbe& p) -> juce::ComboBox& { return p.partTimbreCombos()[3]; },
          898, { { 144, 7 }, { 145, 1 }, { 160, 64 }, { 161, 64 }, { 162, 64 } },
          { message (0x08, 1, 0, 0, 7), message (0x08, 1, 1, 0, 1) } },
        { "ReverbTypeTakesTheIdNotThePlace", PROG_PANEL_REVERB, false, [] (SelProbe& p) -> juce::ComboBox& { return p.reverbTypeCombo(); },
          11, { { 345, 1 }, { 346, 2 } }, { message (0x0D, 0, 1, 0, 1), message (0x0D, 0, 2, 0, 2) } }, // Large Hall, place 4
    };
}

// Runs every ComboCase against a fresh editor, since GoogleTest builds a new fixture object for
// each test.
class ProgramCombo : public EditorOnInstrument,
                     public ::testing::WithParamInterface<ComboCase>
{
protected:
    /** The sub-panel shown, with the second layer, zone or slot when asked for. */
    void showCase (const ComboCase& c)
    {
        auto p = probe();
        auto& panel = p.programParams().panel;
        // One flag sets the layer, the zone and the slot together, so a case need not say which of
        // them its panel uses. With second true all three are 1, the zero-based index of layer 2,
        // zone 2 and FX2.
        panel.soundColLayer = panel.externalZone = panel.efxSlot = c.second ? 1 : 0;
        // The Knob bytes start away from 64, so the reset shows.
        for (auto* sc : { &p.programParams().sc1, &p.programParams().sc2 })
            sc->knob[0] = sc->knob[1] = sc->knob[2] = 10;
        // Comes last so that the panel is shown with the layer, zone, slot and Knob bytes already
        // in place.
        showProgramPanel (c.panel);
    }
};

// Covers the path with the output open: one pick must update the record and produce exactly the
// listed messages.
TEST_P (ProgramCombo, StoresTheChoiceAndSendsItsMessages)
{
    const auto& c = GetParam();
    showCase (c);
    // Opened after the panel is set up and before the pick, since a pick made with the output
    // closed sends nothing.
    connect();
    auto p = probe();

    pick (c.combo (p), c.id);

    // Reads the record by raw offset instead of by field name, which ties the test to the layout
    // of the bytes as well as to the choice.
    for (auto& b : c.bytes)
        EXPECT_EQ (p.programParams().bytes()[b.offset], b.value) << "program byte " << b.offset;
    EXPECT_EQ (sent(), c.messages);
}

// The same table without connect(): the record must change just as it does with the output open,
// so storing may not depend on sending.
TEST_P (ProgramCombo, WithTheOutputClosedStoresTheChoiceAndSendsNothing)
{
    const auto& c = GetParam();
    showCase (c);
    auto p = probe();

    pick (c.combo (p), c.id);

    for (auto& b : c.bytes)
        EXPECT_EQ (p.programParams().bytes()[b.offset], b.value) << "program byte " << b.offset;
    EXPECT_TRUE (sent().empty());
}

// Each case yields one instance of both ProgramCombo tests, named after the case instead of its
// index, so a failure can be traced to its row and rows can be reordered without renaming tests.
INSTANTIATE_TEST_SUITE_P (SelectionEdits, ProgramCombo, ::testing::ValuesIn (comboCases()),
                          [] (const ::testing::TestParamInfo<ComboCase>& info) { return std::string (info.param.name); });

//==============================================================================
using ProgramSelectors = EditorOnInstrument;

TEST_F (ProgramSelectors, TheProgramSelectorAsksForTheProgram)
{
    showProgramPanel (PROG_PANEL_COMMON);
    // Fills the menu before the pick so that there is an item with id 38 to choose. The message
    // then carries 38 - 1 = 37.
    fillProgramMenu (probe().programListCombo());
    connect();

    pick (probe().programListCombo(), 38); // program 37, C06

    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x12, 0, 37, 0, 1) }));
}

// A row's destination has no message of its own here: it shares one with a step value, so the test
// plants 99 in the first step and expects it back as the last byte.
TEST_F (ProgramSelectors, ARowDestinationIsSentWithTheRowsFirstStep)
{
    showProgramPanel (PROG_PANEL_SYNTH);
    connect();
    auto p = probe();
    p.sequenceParams().step[2][0] = 99;

    // Selector 1 belongs to row 2 because the selectors count from zero, and that row is index 2
    // in both step and dest, whose row 1 is index 1.
    pick (p.seqDestCombos()[1], 4); // row 2

    // The record holds a value looked up in SEQ_DEST_VALUE, not the position. Item id 4 is
    // position 3, hence entry 3.
    const int destination = SEQ_DEST_VALUE[3];
    EXPECT_EQ (p.sequenceParams().dest[2], destination);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x30, 2, destination, 0, 99) }));
}

// Clearing a selector must not be taken for a choice. Both records are copied first and compared
// in full afterwards, so a stray write at any offset shows, not just one in the fields behind
// these selectors.
TEST_F (ProgramSelectors, AChoiceThatNamesNothingStoresAndSendsNothing)
{
    showProgramPanel (PROG_PANEL_SYNTH);
    connect();
    auto p = probe();
    // A shape other than 0 makes a wrong store visible: if no selection were treated as the first
    // item, the 5 would be overwritten.
    p.programParams().s8Preset.osc1Shape = 5;
    // auto makes a copy here, not a reference. The comparison at the end needs that, since a
    // reference would compare the record with itself.
    const auto before = p.programParams();
    const auto sequenceBefore = p.sequenceParams();

    unselect (p.synthCombos()[0]);
    unselect (p.seqDestCombos()[0]); // a destination the refresh could not select
    fillProgramMenu (p.programListCombo());
    unselect (p.programListCombo());
    unselect (p.efxTypeCombo());

    EXPECT_EQ (0, std::memcmp (before.bytes(), p.programParams().bytes(), PROGRAM_PARAMS_SIZE));
    EXPECT_EQ (0, std::memcmp (sequenceBefore.bytes(), p.sequenceParams().bytes(), SEQUENCE_PARAMS_SIZE));
    EXPECT_TRUE (sent().empty());
}

// These two selectors undo the user's pick: the stored value stays, the selector goes back to it
// and nothing is sent. A stored output of 2 shows as index 1, because output ids start at 1,
// whereas a stored assign of 0 shows as index 0.
TEST_F (ProgramSelectors, TheSynthOutputAndAssignSelectorsKeepShowingTheStoredChoice)
{
    showProgramPanel (PROG_PANEL_SYNTH);
    connect();
    auto p = probe();
    p.programParams().s8.output = 2;
    p.programParams().s8.assign[2] = 0;

    pick (p.partOutputCombos()[5], 4);
    pick (p.synthAssignCombos()[2], 3);

    EXPECT_EQ (p.programParams().s8.output, 2);
    EXPECT_EQ (p.programParams().s8.assign[2], 0);
    EXPECT_EQ (p.partOutputCombos()[5].getSelectedItemIndex(), 1);
    EXPECT_EQ (p.synthAssignCombos()[2].getSelectedItemIndex(), 0);
    EXPECT_TRUE (sent().empty());
}

// A selector acts only while its own page is on show. The part output and effect type are picked
// from the Live page and the common selector from the System page, and the program record must
// stay the same byte for byte.
TEST_F (ProgramSelectors, ASelectorOfAnotherPageChangesNothing)
{
    connect(); // on the Live page
    auto p = probe();
    const auto before = p.programParams();

    pick (p.partOutputCombos()[0], 3);
    pick (p.efxTypeCombo(), 9);
    showPage (p.systemButton());
    pick (p.commonCombos()[0], 4);

    EXPECT_EQ (0, std::memcmp (before.bytes(), p.programParams().bytes(), PROGRAM_PARAMS_SIZE));
    EXPECT_TRUE (sent().empty());
}

// Picking an output must refresh the mixer's label without disturbing the selector itself. Id 3
// names entry 2 of the list. The output is never opened, so the display cannot depend on sending.
TEST_F (ProgramSelectors, AnOutputShowsOnTheMixerAndStaysSelected)
{
    showProgramPanel (PROG_PANEL_EPIANO);
    auto p = probe();

    pick (p.partOutputCombos()[0], 3);

    EXPECT_EQ (p.mixerOutputLabels()[0].getText(), PROG_OUTPUT_LIST_NAME[2]);
    EXPECT_EQ (p.partOutputCombos()[0].getSelectedId(), 3);
}

// Selectors 0 and 3 take their label text from different lists, one for foot switches and one for
// the other pedal kind, so both are tried. In each the entry is id - 1: id 3 gives entry 2 and id
// 2 gives entry 1.
TEST_F (ProgramSelectors, APedalDestinationShowsBesideItsSwitch)
{
    showProgramPanel (PROG_PANEL_COMMON);
    auto p = probe();

    pick (p.commonCombos()[0], 3);
    pick (p.commonCombos()[3], 2);

    EXPECT_EQ (p.pedalDestLabels()[0].getText(), PROG_FSDEST_LIST_NAME[2]);
    EXPECT_EQ (p.pedalDestLabels()[3].getText(), PROG_FCDEST_LIST_NAME[1]);
}

// Checks the displays, where the table cases check the bytes: choosing a sound puts the three
// Knobs back to 64.
TEST_F (ProgramSelectors, ANewSoundShowsItsKnobsCentred)
{
    showProgramPanel (PROG_PANEL_SOUND_COL);
    auto p = probe();
    // Displays 4 to 6 belong to Knobs 1 to 3. They start at "10" so that a display already reading
    // 64 cannot pass the test by itself.
    for (int i = 4; i < 7; ++i)
        p.scDisplays()[i].setText ("10", juce::dontSendNotification);

    // Id 130 unpacks as 1 * 128 + 1 + 1, the same packing as in the table above.
    pick (p.partTimbreCombos()[3], 130); // family 1, sound 1

    for (int i = 4; i < 7; ++i)
        EXPECT_EQ (p.scDisplays()[i].getText(), "64") << "Knob " << i - 3;
}

// Picks the second kind and then the first, so that both placing the cover and removing it are
// tested.
TEST_F (ProgramSelectors, TheTremoloLfoWaveIsCoveredExceptForTheFirstKind)
{
    showProgramPanel (PROG_PANEL_EFFECTS);
    auto p = probe();

    pick (p.efxSubTypeCombos()[0], 2);
    EXPECT_TRUE (p.efxTremoloWaveCover().isVisible());

    pick (p.efxSubTypeCombos()[0], 1);
    EXPECT_FALSE (p.efxTremoloWaveCover().isVisible());
}

//==============================================================================
/** A move of one synth knob: the value it reports, the record byte and what it holds. */
struct KnobCase
{
    const char* name;
    // Index into synthKnobs(), which differs from both the record offset and the parameter number.
    int knob;
    // What the slider reports, which can be negative. Knobs with a range around zero are stored
    // with 64 added, so -24 becomes 40, while the others are stored as they are.
    double value;
    int recordByte, stored, parameter;
};

/** Failures name the case, not its bytes. */
void PrintTo (const KnobCase& c, std::ostream* os) { *os << c.name; }

class SynthKnob : public EditorOnInstrument,
                  public ::testing::WithParamInterface<KnobCase>
{
};

// Every synth knob change goes out under part 5, and the value sent equals the byte stored,
// including the added 64 where there is one.
TEST_P (SynthKnob, StoresTheByteAndSendsThePartParameter)
{
    const auto& c = GetParam();
    showProgramPanel (PROG_PANEL_SYNTH);
    connect();
    auto p = probe();
    move (p.synthKnobs()[c.knob], c.value);

    EXPECT_EQ (p.programParams().bytes()[c.recordByte], c.stored);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x08, 5, c.parameter, 0, c.stored) }));
}

// The two-sided knobs are tried near or at their limits: FilterAmount runs from -64, stored as 0,
// to 63, stored as 127, which just fills a seven-bit value. PitchAmount at -1 gives 63, one below
// the centre of 64.
INSTANTIATE_TEST_SUITE_P (SelectionEdits, SynthKnob,
                          ::testing::Values (KnobCase { "OscOneCoarseDown", 0, -24, 372, 40, 20 },
                                             KnobCase { "OscOneCoarseUp", 0, 24, 372, 88, 20 },
                                             KnobCase { "OscOneFine", 1, -50, 373, 14, 21 },
                                             KnobCase { "OscTwoCoarse", 3, 12, 376, 76, 25 },
                                             KnobCase { "OscTwoFine", 4, 50, 377, 114, 26 },
                                             KnobCase { "RingModLevel", 6, 33, 380, 33, 60 },
                                             KnobCase { "NoiseDecay", 7, 70, 408, 70, 62 },
                                             KnobCase { "FilterVelocity", 13, 90, 419, 90, 35 },
                                             KnobCase { "AmpEnvelopeAttack", 14, 10, 403, 10, 36 },
                                             KnobCase { "AmpEnvelopeVelocity", 18, 11, 407, 11, 40 },
                                             KnobCase { "ModEnvelopeDecay", 20, 12, 399, 12, 42 },
                                             KnobCase { "FilterAmountDown", 21, -64, 400, 0, 43 },
                                             KnobCase { "FilterAmountUp", 21, 63, 400, 127, 43 },
                                             KnobCase { "PitchAmount", 22, -1, 401, 63, 44 },
                                             KnobCase { "LfoOneDelayIsTheSecondLfoKnob", 25, 77, 390, 77, 50 },
                                             KnobCase { "LfoTwoAmount", 29, 5, 395, 5, 54 },
                                             KnobCase { "PitchBendRange", 31, 12, 420, 12, 63 },
                                             KnobCase { "ArpTempo", 32, 100, 414, 100, 65 }),
                          [] (const ::testing::TestParamInfo<KnobCase>& info) { return std::string (info.param.name); });

//==============================================================================
using Volume = EditorOnInstrument;

// The same slider serves both layers, and the layer shown decides the target: byte 171 and part 6
// for layer 2. Byte 147 is layer 1's volume and must not take the new value.
TEST_F (Volume, ThePanelSliderOfLayerTwoStoresItsByte)
{
    probe().programParams().panel.soundColLayer = 1;
    showProgramPanel (PROG_PANEL_SOUND_COL);
    connect();
    auto p = probe();

    move (p.partVolumeSliders()[3], 90);

    EXPECT_EQ (p.programParams().bytes()[171], 90);
    EXPECT_NE (p.programParams().bytes()[147], 90);
    EXPECT_EQ (sent(), (std::vector<Bytes> { message (0x08, 6, 3, 0, 90) }));
}

// The sliders work whichever sub-panel is shown, here the common one. One comparison at the end
// covers all six messages and their order.
TEST_F (Volume, EachPanelSliderSendsItsPartsVolume)
{
    showProgramPanel (PROG_PANEL_COMMON);
    connect();
    auto p = probe();

    // Slider order is not part order, and the volume's parameter number is 1, 2 or 3 depending on
    // the part, so each row spells out its own byte and message.
    const struct { int slider, byte; Bytes message; } rows[] {
        { 0, 70, message (0x08, 0, 2, 0, 101) },  { 1, 98, message (0x08, 3, 2, 0, 102) },
        { 2, 118, message (0x08, 2, 2, 0, 103) }, { 3, 147, message (0x08, 1, 3, 0, 104) },
        { 4, 193, message (0x08, 4, 1, 0, 105) }, { 5, 241, message (0x08, 5, 1, 0, 106) },
    };

    std::vector<Bytes> expected;
    for (auto& r : rows)
    {
        // Each slider gets its own value, such as 101 + 3 = 104 for slider 3, so two crossed
        // sliders cannot pass unnoticed.
        move (p.partVolumeSliders()[r.slider], 101 + r.slider);
        EXPECT_EQ (p.programParams().bytes()[r.byte], 101 + r.slider) << "slider " << r.slider;
        expected.push_back (r.message);
    }

    EXPECT_EQ (sent(), expected);
}

// The page rule for selectors holds for sliders and knobs too. The mixer fader is moved from the
// Timbre page, and the whole record is compared at the end.
TEST_F (Volume, SlidersAndKnobsOfAnotherPageChangeNothing)
{
    connect(); // on the Live page
    auto p = probe();
    const auto before = p.programParams();

    move (p.partVolumeSliders()[0], 99);
    move (p.synthKnobs()[0], -20);
    showPage (p.timbreButton());
    move (p.mixerVolumeSliders()[0], 98);

    EXPECT_EQ (0, std::memcmp (before.bytes(), p.programParams().bytes(), PROGRAM_PARAMS_SIZE));
    EXPECT_TRUE (sent().empty());
}

// The mixer fader and the E. Piano panel slider share byte 70, yet the fader must not write it
// while the Program page is shown.
TEST_F (Volume, AMixerFaderMovedOnTheProgramPageChangesNothing)
{
    showProgramPanel (PROG_PANEL_EPIANO);
    connect();
    auto p = probe();
    const int before = p.programParams().bytes()[70];

    // Picks a value that differs from the stored one, since moving to the same value would hide a
    // wrong store.
    move (p.mixerVolumeSliders()[0], before == 100 ? 99 : 100);

    EXPECT_EQ (p.programParams().bytes()[70], before);
    EXPECT_TRUE (sent().empty());
}
} // namespace
