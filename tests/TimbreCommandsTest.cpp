// The Timbre page's minus/plus pairs and STORE TIMBRE, on the simulated instrument.
#include "TimbreSystemCommandsProbe.h"

#include "Const/Tables.h"

#include <cstring>

using namespace TimbreSystemCommands;

namespace
{
// The values serve as indexes of the tab buttons and, for the first three, of the timbre combo
// boxes. Panel numbers are one higher, as showTab() checks.
enum Tab { ePianoTab = 0, aPianoTab = 1, claviTab = 2, soundColTab = 3 };

/** What a step of a row sends. */
enum class Sends { converted, pedalNoisePair, tuneStretchPair };

// One plus/minus row of a panel, with all the stepping test needs to find it, set its byte and
// predict its messages.
struct TimbreRow
{
    const char* name;
    Tab tab;
    int timbre;                         // the part's timbre byte
    // Used both to look up the caption and to pick the matching button and display arrays in
    // minusOf(), plusOf() and displayOf().
    const char* family;                 // the panel's display family
    const char* caption;
    // Position within the whole 32-byte timbre record, not within its parameter part. For
    // converted rows the parameter number sent is this minus 16.
    int byte;
    Sends sends;
    const StepToRawTable* conversion;   // for Sends::converted
};

/** Failures name the row, not its bytes. */
void PrintTo (const TimbreRow& row, std::ostream* os) { *os << row.name; }

// Table number as the messages carry it. Tabs other than the two pianos give 2, so this is
// meaningful for the three timbre tabs only.
int tableOf (Tab tab) { return tab == ePianoTab ? 0 : tab == aPianoTab ? 1 : 2; }
int recordOf (Tab tab, int timbre) { return (tab == ePianoTab ? 0 : tab == aPianoTab ? 8 : 16) + timbre; }

/** What one step of a row to this step sends, message by message. */
std::vector<Bytes> expectedMessages (const TimbreRow& row, int step)
{
    const int table = tableOf (row.tab);
    const int t = row.timbre;
    // Steps run from 59 to 69, with 64 as the centre shown as 0. The tables start at 0, so step 65
    // reads entry 6.
    const int index = step - 59;

    switch (row.sends)
    {
        case Sends::converted:
            // Hammer is byte 17 and so goes out as parameter 1, carrying the table's value and not
            // the step itself.
            return { parameterMessage (0x15, table, t, row.byte - 16, (*row.conversion)[index]) };

        case Sends::pedalNoisePair:
            // A single stored byte drives two parameters. The same index is looked up in two
            // tables, and the messages must go out in this order, 8 before 9.
            return { parameterMessage (0x15, table, t, 8, PEDAL_NOISE_TO_VAL[index]),
                     parameterMessage (0x15, table, t, 9, PEDAL_NOISE_OFF_TO_VAL[index]) };

        case Sends::tuneStretchPair:
        {
            // The two bytes after 0x2B address the curve: 0 and 0 for the E.Piano table, whatever
            // the timbre, and 3 with the timbre number for A.Piano.
            Bytes curve { 0xF0, 0x31, 0x1C, 0x2B, table == 0 ? 0 : 3, table == 0 ? 0 : t };
            // One table entry for each of the 128 keys, taken from the curve that belongs to the
            // step.
            for (int key = 0; key < 128; ++key)
                curve.push_back (TUNE_STRETCH_TABLE.get (index, key));
            curve.push_back (0xF7);
            // Parameter 2 carries the raw step, unlike the converted rows: step 65 goes out as 65.
            // The curve follows it.
            return { parameterMessage (0x15, table, t, 2, step), curve };
        }
    }

    // Each enumerator returns from the switch; this covers the path after it. A new kind without a
    // case would expect no messages and fail its row.
    return {};
}

/** The stepping rows of the five panels as the user reads them: caption, byte and what goes out. */
const TimbreRow timbreRows[] {
    { "TineStretchTuning", ePianoTab, 4, "timbreRdDisplays", "Stretch Tuning", 23, Sends::converted, &AGE_TO_VAL },
    { "TineHammer", ePianoTab, 4, "timbreRdDisplays", "Hammer", 17, Sends::converted, &GENERIC_TO_VAL },
    { "TineTinePosition", ePianoTab, 4, "timbreRdDisplays", "Tine Position", 20, Sends::converted, &GENERIC_TO_VAL },
    { "TineToneBarDecay", ePianoTab, 4, "timbreRdDisplays", "Tone Bar Decay", 19, Sends::converted, &GENERIC_TO_VAL },
    { "TineToneBarRes", ePianoTab, 4, "timbreRdDisplays", "Tone Bar Res.", 21, Sends::converted, &GENERIC_TO_VAL },
    { "TineReleaseNoise", ePianoTab, 4, "timbreRdDisplays", "Release Noise", 18, Sends::converted, &GENERIC_TO_VAL },
    { "TinePedalNoise", ePianoTab, 4, "timbreRdDisplays", "Pedal Noise", 24, Sends::pedalNoisePair, nullptr },
    { "TineNaturalRibattuto", ePianoTab, 4, "timbreRdDisplays", "Natural Ribattuto", 22, Sends::converted,
      &GENERIC_TO_VAL },

    { "ReedStretchTuning", ePianoTab, 6, "timbreWrDisplays", "Stretch Tuning", 23, Sends::converted, &AGE_TO_VAL },
    { "ReedHammer", ePianoTab, 6, "timbreWrDisplays", "Hammer", 17, Sends::converted, &GENERIC_TO_VAL },
    { "ReedReedPosition", ePianoTab, 6, "timbreWrDisplays", "Reed Position", 20, Sends::converted, &GENERIC_TO_VAL },
    { "ReedReedDecay", ePianoTab, 6, "timbreWrDisplays", "Reed Decay", 19, Sends::converted, &GENERIC_TO_VAL },
    { "ReedReleaseNoise", ePianoTab, 6, "timbreWrDisplays", "Release Noise", 18, Sends::converted, &GENERIC_TO_VAL },
    { "ReedPedalNoise", ePianoTab, 6, "timbreWrDisplays", "Pedal Noise", 24, Sends::pedalNoisePair, nullptr },
    { "ReedNaturalRibattuto", ePianoTab, 6, "timbreWrDisplays", "Natural Ribattuto", 22, Sends::converted,
      &GENERIC_TO_VAL },

    { "EGrandStretchTuning", ePianoTab, 7, "timbreEgDisplays", "Stretch Tuning", 18, Sends::tuneStretchPair, nullptr },
    { "EGrandReleaseTime", ePianoTab, 7, "timbreEgDisplays", "Release Time", 22, Sends::converted, &RELEASE_TIME_TO_VAL },
    { "EGrandReleaseNoise", ePianoTab, 7, "timbreEgDisplays", "Release Noise", 21, Sends::converted, &GENERIC_TO_VAL },
    { "EGrandPedalNoise", ePianoTab, 7, "timbreEgDisplays", "Pedal Noise", 24, Sends::pedalNoisePair, nullptr },
    { "EGrandDamperRes", ePianoTab, 7, "timbreEgDisplays", "Damper Res.", 19, Sends::converted, &DAMPER_RES_TO_VAL },

    { "APianoStretchTuning", aPianoTab, 3, "timbreAPianoDisplays", "Stretch Tuning", 18, Sends::tuneStretchPair,
      nullptr },
    { "APianoReleaseTime", aPianoTab, 3, "timbreAPianoDisplays", "Release Time", 22, Sends::converted,
      &RELEASE_TIME_TO_VAL },
    { "APianoReleaseNoise", aPianoTab, 3, "timbreAPianoDisplays", "Release Noise", 21, Sends::converted,
      &GENERIC_TO_VAL },
    { "APianoPedalNoise", aPianoTab, 3, "timbreAPianoDisplays", "Pedal Noise", 24, Sends::pedalNoisePair, nullptr },
    { "APianoDamperRes", aPianoTab, 3, "timbreAPianoDisplays", "Damper Res.", 19, Sends::converted,
      &DAMPER_RES_TO_VAL },
    { "APianoLayerLevel", aPianoTab, 3, "timbreAPianoDisplays", "Layer Level", 23, Sends::converted,
      &LAYER_LEV_TO_VAL },

    { "ClaviStretchTuning", claviTab, 1, "timbreClaviDisplays", "Stretch Tuning", 21, Sends::converted, &AGE_TO_VAL },
    { "ClaviHammer", claviTab, 1, "timbreClaviDisplays", "Hammer", 17, Sends::converted, &GENERIC_TO_VAL },
    { "ClaviDynamic", claviTab, 1, "timbreClaviDisplays", "Dynamic", 18, Sends::converted, &GENERIC_TO_VAL },
    { "ClaviReleaseNoise", claviTab, 1, "timbreClaviDisplays", "Release Noise", 20, Sends::converted, &AGE_TO_VAL },
    { "ClaviPickupPosition", claviTab, 1, "timbreClaviDisplays", "Pickup Position", 19, Sends::converted,
      &GENERIC_TO_VAL },
};

/** The Timbre page and its panels, on the simulated instrument. */
class TimbreCommands : public CommandsFixture
{
protected:
    /** The part uses this timbre (as a program brings it), and the Timbre page shows the tab. */
    void showTab (Tab tab, int timbre)
    {
        auto p = probe();
        // The Sound Collection tab falls into the last branch, so showing it also writes the Clavi
        // part's timbre byte.
        auto& params = p.programParams();
        (tab == ePianoTab ? params.ep.timbre : tab == aPianoTab ? params.ap.timbre : params.cl.timbre)
            = (juce::uint8) timbre;

        // The box is set silently, so its change callback does not run and cannot send messages
        // that the tests would then count. Sound Collection is left out because the enum gives it
        // no box here.
        if (tab != soundColTab)
            p.timbreListCombos()[tab].setSelectedItemIndex (timbre, juce::dontSendNotification);

        EditorTest::click (p.timbreButton());
        EditorTest::click (p.timbreTabButtons()[tab]);
        // An ASSERT inside a helper leaves the helper only. The calling test is marked as failed
        // but carries on.
        ASSERT_EQ (p.currentPage(), PAGE_TIMBRE);
        ASSERT_EQ (p.currentTimbrePanel(), tab + 1);

        p.setTimbreEPianoPanel();
        p.setTimbreAPianoPanel();
        p.setTimbreClaviPanel();
    }

    /** Every parameter byte of every timbre at 61, so that a write to the wrong byte shows. */
    void fillTimbres()
    {
        // Only the parameter bytes are overwritten, so a record's other fields keep their values.
        // 61 is a valid step but differs from the start 64 and the results 63 and 65 used by the
        // stepping test.
        for (auto& t : probe().timbreParams())
            std::memset (t.param, 61, sizeof (t.param));
    }

    // Returns a reference into the editor's live record, so tests both prepare and check the byte
    // through it. The byte number counts from the start of the record: A.Piano timbre 3, byte 19
    // is byte 19 of record 11.
    juce::uint8& timbreByte (Tab tab, int timbre, int byte)
    {
        return probe().timbreParams()[recordOf (tab, timbre)].bytes()[byte];
    }

    /** All 18 timbre records, for comparing before and after. */
    std::vector<juce::uint8> allTimbres()
    {
        auto& records = probe().timbreParams();
        const auto* first = records[0].bytes();
        // Copies the whole array in one go. This relies on the records lying next to each other
        // and on records being an array, so that sizeof gives the size of all of them.
        return std::vector<juce::uint8> (first, first + sizeof (records));
    }

    // The index is the row's position in its panel, shared by the display, minus and plus arrays.
    // A family name not listed falls through to Clavi, so a new panel needs a line in all three
    // helpers.
    juce::ImageButton& minusOf (const juce::String& family, int index)
    {
        auto p = probe();
        if (family == "timbreRdDisplays") return p.timbreRdMinusButtons()[index];
        if (family == "timbreWrDisplays") return p.timbreWrMinusButtons()[index];
        if (family == "timbreEgDisplays") return p.timbreEgMinusButtons()[index];
        if (family == "timbreAPianoDisplays") return p.timbreAPianoMinusButtons()[index];
        return p.timbreClaviMinusButtons()[index];
    }

    juce::ImageButton& plusOf (const juce::String& family, int index)
    {
        auto p = probe();
        if (family == "timbreRdDisplays") return p.timbreRdPlusButtons()[index];
        if (family == "timbreWrDisplays") return p.timbreWrPlusButtons()[index];
        if (family == "timbreEgDisplays") return p.timbreEgPlusButtons()[index];
        if (family == "timbreAPianoDisplays") return p.timbreAPianoPlusButtons()[index];
        return p.timbreClaviPlusButtons()[index];
    }

    CustomLabel& displayOf (const juce::String& family, int index)
    {
        auto p = probe();
        if (family == "timbreRdDisplays") return p.timbreRdDisplays()[index];
        if (family == "timbreWrDisplays") return p.timbreWrDisplays()[index];
        if (family == "timbreEgDisplays") return p.timbreEgDisplays()[index];
        if (family == "timbreAPianoDisplays") return p.timbreAPianoDisplays()[index];
        return p.timbreClaviDisplays()[index];
    }

    void openStoreDialog()
    {
        auto p = probe();
        EditorTest::click (p.timbreStoreButton());
        ASSERT_TRUE (p.storeTimbreDialog().isVisible());
        // sent() hands over the messages gathered since its last call. Dropping them here leaves
        // only what Confirm or Cancel sends for the test to see.
        sent();
    }

    void expectStoreDialogClosed()
    {
        auto p = probe();
        EXPECT_FALSE (p.storeTimbreDialog().isVisible());
        // With false, the dialog counts as modal anywhere in the modal stack, not just at the top.
        // A dialog that is hidden but still modal would go on blocking the editor's input.
        EXPECT_FALSE (p.storeTimbreDialog().isCurrentlyModal (false));
        // Store stays lit while its dialog is open, so it has to go out with it.
        EXPECT_FALSE (p.timbreStoreButton().getToggleState());
    }
};

//==============================================================================
class TimbreStepping : public TimbreCommands, public ::testing::WithParamInterface<TimbreRow>
{
};

// Runs once for each entry of timbreRows and compares all the records, the display and the
// messages after a plus and after a minus.
TEST_P (TimbreStepping, PlusAndMinusStepTheRowsByteRedrawItAndSendItsMessages)
{
    const auto& row = GetParam();
    fillTimbres();
    probe().timbreParams()[recordOf (aPianoTab, 3)].model = 10; // a layered model: Layer Level is offered
    showTab (row.tab, row.timbre);

    // The row is found by the caption beside it, as the user finds it.
    const int index = indexByCaption (row.family, row.caption);
    // Stops the test before a missing caption's index could be used on the button arrays.
    ASSERT_GE (index, 0) << row.caption;

    // Both directions start from the centre, 64, so plus must store 65 and minus 63.
    for (auto [plus, step] : { std::pair<bool, int> { true, 65 }, { false, 63 } })
    {
        timbreByte (row.tab, row.timbre, row.byte) = 64;
        auto expected = allTimbres();
        // Turns record and byte into a position in the flat copy, at 32 bytes a record. Layer
        // Level of A.Piano timbre 3 is 11 * 32 + 23 = 375.
        expected[(size_t) (recordOf (row.tab, row.timbre) * 32 + row.byte)] = (juce::uint8) step;
        // Drops whatever went out before the click, so the comparison below sees this step's
        // messages alone.
        sent();

        EditorTest::click (plus ? plusOf (row.family, index) : minusOf (row.family, index));

        // Comparing all 18 records, and not just the one byte, also catches a step that writes to
        // a neighbouring byte or timbre.
        EXPECT_EQ (allTimbres(), expected) << (plus ? "plus" : "minus");
        EXPECT_EQ (displayOf (row.family, index).getText(), plus ? "+1" : "-1");
        EXPECT_EQ (sent(), expectedMessages (row, step)) << (plus ? "plus" : "minus");
    }
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P (EveryRow, TimbreStepping, ::testing::ValuesIn (timbreRows),
                          [] (const ::testing::TestParamInfo<TimbreRow>& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (TimbreCommands, HammerPlusOnEPianoTimbre2ShowsPlusOneAndSendsItsConvertedValue)
{
    showTab (ePianoTab, 2);
    auto p = probe();
    const int index = indexByCaption ("timbreRdDisplays", "Hammer");
    timbreByte (ePianoTab, 2, 17) = 64;

    EditorTest::click (p.timbreRdPlusButtons()[index]);

    EXPECT_EQ (timbreByte (ePianoTab, 2, 17), 65);
    EXPECT_EQ (p.timbreRdDisplays()[index].getText(), "+1");
    // The bytes are written out here, because the stepping test reads its expected value from the
    // conversion table itself and would not notice a changed entry. After 0x15 come table 0,
    // timbre 2, parameter 17 - 16 = 1 and the value for step 65.
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x15, 0x00, 0x02, 0x01, 0x4D, 0xF7 } }));
}

TEST_F (TimbreCommands, APianoPedalNoiseMinusSendsThePedalNoisePair)
{
    showTab (aPianoTab, 0);
    timbreByte (aPianoTab, 0, 24) = 64;

    EditorTest::click (probe().timbreAPianoMinusButtons()[indexByCaption ("timbreAPianoDisplays", "Pedal Noise")]);

    EXPECT_EQ (timbreByte (aPianoTab, 0, 24), 63);
    // Step 63 is entry 4 of both pedal noise tables, giving 0x0B for parameter 8 and 0x06 for
    // parameter 9.
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x15, 0x01, 0x00, 0x08, 0x0B, 0xF7 },
                                             { 0xF0, 0x31, 0x1C, 0x15, 0x01, 0x00, 0x09, 0x06, 0xF7 } }));
}

TEST_F (TimbreCommands, APianoStretchPlusSendsTheStepAndTheNewCurveUnstored)
{
    showTab (aPianoTab, 0);
    // One below the top step, so that plus reaches 69 and the last curve, entry 10, is the one
    // sent.
    timbreByte (aPianoTab, 0, 18) = 68;

    EditorTest::click (probe().timbreAPianoPlusButtons()[indexByCaption ("timbreAPianoDisplays", "Stretch Tuning")]);

    EXPECT_EQ (timbreByte (aPianoTab, 0, 18), 69);
    const auto messages = sent();
    // Stops here if a message is missing, since both are indexed below.
    ASSERT_EQ (messages.size(), 2u);
    // The last data byte is the step itself: 0x45 is 69.
    EXPECT_EQ (messages[0], (Bytes { 0xF0, 0x31, 0x1C, 0x15, 0x01, 0x00, 0x02, 0x45, 0xF7 }));

    Bytes curve { 0xF0, 0x31, 0x1C, 0x2B, 0x03, 0x00 };
    for (int key = 0; key < 128; ++key)
        curve.push_back (TUNE_STRETCH_TABLE.get (10, key));
    curve.push_back (0xF7);
    // Six leading bytes, 128 keys and the closing 0xF7 make 135. Checked on its own, a wrong
    // length shows up more clearly than in a comparison of the whole curve.
    EXPECT_EQ (messages[1].size(), 135u);
    EXPECT_EQ (messages[1], curve);
}

TEST_F (TimbreCommands, LayerLevelMinusAtTheLowestStepStaysAndSendsAgain)
{
    // Record 8 is A.Piano timbre 0. Its model is set before the tab is shown, so that the panel is
    // drawn for it.
    probe().timbreParams()[8].model = 8;
    showTab (aPianoTab, 0);
    timbreByte (aPianoTab, 0, 23) = 59;
    const int index = indexByCaption ("timbreAPianoDisplays", "Layer Level");

    EditorTest::click (probe().timbreAPianoMinusButtons()[index]);

    // The step is held at 59 and would otherwise become 58, which has no table entry. The value is
    // still sent again: parameter 23 - 16 = 7 with the table's first entry, 0x22.
    EXPECT_EQ (timbreByte (aPianoTab, 0, 23), 59);
    EXPECT_EQ (probe().timbreAPianoDisplays()[index].getText(), "-5");
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x15, 0x01, 0x00, 0x07, 0x22, 0xF7 } }));
}

TEST_F (TimbreCommands, AByteOutsideTheStepsGoesToTheNearerBoundWithEitherButton)
{
    showTab (claviTab, 0);
    auto p = probe();
    const int index = indexByCaption ("timbreClaviDisplays", "Hammer");

    struct Case
    {
        int start;
        bool plus;
        int result;
        const char* text;
    };

    // The bound wins over the button's direction: from 50 even minus goes up to 59, and from 90
    // even plus goes down to 69. The last case is a plus at the top step, which stays there.
    for (auto c : { Case { 50, true, 59, "-5" }, Case { 50, false, 59, "-5" }, Case { 90, true, 69, "+5" },
                    Case { 90, false, 69, "+5" }, Case { 69, true, 69, "+5" } })
    {
        timbreByte (claviTab, 0, 17) = (juce::uint8) c.start;
        EditorTest::click (c.plus ? p.timbreClaviPlusButtons()[index] : p.timbreClaviMinusButtons()[index]);

        EXPECT_EQ (timbreByte (claviTab, 0, 17), c.result) << c.start << (c.plus ? " plus" : " minus");
        EXPECT_EQ (p.timbreClaviDisplays()[index].getText(), c.text);
        // Each click sends exactly one message, also when the byte did not change. The results 59
        // and 69 read entries 0 and 10, the ends of the table.
        EXPECT_EQ (sent(), (std::vector<Bytes> { parameterMessage (0x15, 2, 0, 1, GENERIC_TO_VAL[c.result - 59]) }));
    }
}

TEST_F (TimbreCommands, OnlyTheButtonsOfThePanelShownAct)
{
    fillTimbres();
    showTab (ePianoTab, 2); // the timbre 0-4 panel
    auto p = probe();
    // Taken once and compared at the very end, so one check covers all six clicks and the page
    // changes between them.
    const auto before = allTimbres();

    // The other E.Piano model panels, the A.Piano and Clavi panels.
    for (auto* button : { &p.timbreWrPlusButtons()[1], &p.timbreEgMinusButtons()[1],
                          &p.timbreAPianoPlusButtons()[1], &p.timbreClaviPlusButtons()[1] })
        EditorTest::click (*button);

    // The Sound Collection tab has no panel with values.
    showTab (soundColTab, 0);
    // This button belongs to the panel shown at the start, so it is the tab, and not the button,
    // that must stop it.
    EditorTest::click (p.timbreRdPlusButtons()[1]);

    // Nor do the timbre panels act while another page is shown.
    EditorTest::click (p.systemButton());
    // Now the page is what differs: the Timbre page has been left, and the same button must still
    // do nothing.
    EditorTest::click (p.timbreRdPlusButtons()[1]);

    EXPECT_EQ (allTimbres(), before);
    EXPECT_TRUE (sent().empty());
}

TEST_F (TimbreCommands, ATimbreByteOutsideItsTableEditsAndSendsNothing)
{
    fillTimbres();
    auto p = probe();

    struct Case
    {
        Tab tab;
        int timbre;
        juce::ImageButton* button;
    };

    // These numbers lie beyond the 8, 8 and 2 timbres of the tables. Without a check, E.Piano 8
    // would reach record 8, an A.Piano timbre, A.Piano 9 would reach Clavi record 17, and Clavi 2
    // would read past the last record.
    for (auto c : { Case { ePianoTab, 8, &p.timbreRdPlusButtons()[1] },
                    Case { aPianoTab, 9, &p.timbreAPianoMinusButtons()[2] },
                    Case { claviTab, 2, &p.timbreClaviPlusButtons()[0] } })
    {
        showTab (c.tab, c.timbre);
        // Taken again for each case after the tab is shown, so that only the click can account for
        // a difference.
        const auto before = allTimbres();

        EditorTest::click (*c.button);

        EXPECT_EQ (allTimbres(), before) << c.tab;
        EXPECT_TRUE (sent().empty()) << c.tab;
    }
}

TEST_F (TimbreCommands, OfflineTheStepChangesTheRecordAndDisplayAndSendsNothing)
{
    // Goes offline before the page is opened, so opening it cannot leave messages behind either.
    goOffline();
    showTab (ePianoTab, 7);
    auto p = probe();
    timbreByte (ePianoTab, 7, 18) = 64;
    const int index = indexByCaption ("timbreEgDisplays", "Stretch Tuning");

    EditorTest::click (p.timbreEgPlusButtons()[index]);

    // Editing does not depend on the connection: record and display change as usual, and only the
    // step and curve messages are left out.
    EXPECT_EQ (timbreByte (ePianoTab, 7, 18), 65);
    EXPECT_EQ (p.timbreEgDisplays()[index].getText(), "+1");
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
TEST_F (TimbreCommands, StoreWhileConnectedAsksForConfirmationAndSendsNothingYet)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    showTab (ePianoTab, 3);
    auto p = probe();

    // Clicked directly and not through openStoreDialog(), which would drop the messages this test
    // has to look at.
    EditorTest::click (p.timbreStoreButton());

    EXPECT_TRUE (p.storeTimbreDialog().isVisible());
    EXPECT_TRUE (p.storeTimbreDialog().isCurrentlyModal (false));
    EXPECT_EQ (p.storeTimbreMessageLabel().getText(),
               "Changes made to this timbre will be permanently stored. \nDo you want to proceed?  ");
    // The button stays on for as long as the question is open.
    EXPECT_TRUE (p.timbreStoreButton().getToggleState());
    EXPECT_TRUE (sent().empty());
}

TEST_F (TimbreCommands, StoreOfflineOpensNoDialogAndReleasesStore)
{
    goOffline();
    showTab (ePianoTab, 3);
    auto p = probe();

    EditorTest::click (p.timbreStoreButton());

    EXPECT_FALSE (p.storeTimbreDialog().isVisible());
    // The click turns the button on, and with no dialog to close later it has to be released right
    // away.
    EXPECT_FALSE (p.timbreStoreButton().getToggleState());
    EXPECT_TRUE (sent().empty());
}

TEST_F (TimbreCommands, CancelClosesTheDialogWithoutSending)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    showTab (aPianoTab, 2);
    openStoreDialog();

    EditorTest::click (probe().storeTimbreCancelButton());

    // Cancel must undo the same three things as Confirm: visibility, modal state and the lit Store
    // button.
    expectStoreDialogClosed();
    EXPECT_TRUE (sent().empty());
}

/** A CONFIRM case: the tab and timbre shown, the stretch step stored, and the messages expected. */
struct ConfirmCase
{
    const char* name;
    Tab tab;
    int timbre;
    // Written to byte 18 of the E.Piano and A.Piano records. It may lie outside 59 to 69 to test
    // that no curve is sent then.
    int stretchStep;
    // In the order they must go out; an empty list means that Confirm sends nothing.
    std::vector<Bytes> messages;
};

void PrintTo (const ConfirmCase& c, std::ostream* os) { *os << c.name; }

// Like the curve sent while stepping, but with 0x2C in place of 0x2B. The step must be 59 to 69,
// since step - 59 picks the curve: 66 reads entry 7.
Bytes storedCurve (int byte4, int byte5, int step)
{
    Bytes curve { 0xF0, 0x31, 0x1C, 0x2C, byte4, byte5 };
    for (int key = 0; key < 128; ++key)
        curve.push_back (TUNE_STRETCH_TABLE.get (step - 59, key));
    curve.push_back (0xF7);
    return curve;
}

// A store message is 0x18 followed by table and timbre. E.Piano timbre 7 and the A.Piano timbres
// then send their raw stretch step and the curve, in that order, if the step is within 59 to 69.
// With 80 the store message goes out alone. Other E.Piano timbres and Clavi send no curve.
const ConfirmCase confirmCases[] {
    { "EGrandStoresAndSendsItsCurveStored", ePianoTab, 7, 66,
      { { 0xF0, 0x31, 0x1C, 0x18, 0x00, 0x07, 0x00, 0x00, 0xF7 },
        { 0xF0, 0x31, 0x1C, 0x15, 0x00, 0x07, 0x02, 66, 0xF7 },
        storedCurve (0, 0, 66) } },
    { "AnotherEPianoTimbreOnlyStores", ePianoTab, 3, 66,
      { { 0xF0, 0x31, 0x1C, 0x18, 0x00, 0x03, 0x00, 0x00, 0xF7 } } },
    { "APianoStoresAndSendsItsCurveStored", aPianoTab, 5, 61,
      { { 0xF0, 0x31, 0x1C, 0x18, 0x01, 0x05, 0x00, 0x00, 0xF7 },
        { 0xF0, 0x31, 0x1C, 0x15, 0x01, 0x05, 0x02, 61, 0xF7 },
        storedCurve (3, 5, 61) } },
    { "ClaviOnlyStores", claviTab, 1, 66,
      { { 0xF0, 0x31, 0x1C, 0x18, 0x02, 0x01, 0x00, 0x00, 0xF7 } } },
    { "SoundCollectionSendsNothing", soundColTab, 0, 66, {} },
    { "APianoTimbreOutsideItsTableSendsNothing", aPianoTab, 9, 66, {} },
    { "EGrandStretchOutsideTheStepsSendsTheStoreOnly", ePianoTab, 7, 80,
      { { 0xF0, 0x31, 0x1C, 0x18, 0x00, 0x07, 0x00, 0x00, 0xF7 } } },
    { "APianoStretchOutsideTheStepsSendsTheStoreOnly", aPianoTab, 5, 80,
      { { 0xF0, 0x31, 0x1C, 0x18, 0x01, 0x05, 0x00, 0x00, 0xF7 } } },
};

class TimbreConfirm : public TimbreCommands, public ::testing::WithParamInterface<ConfirmCase>
{
};

// Follows the whole path from Store to Confirm for each case. The dialog has to close even where
// nothing is sent.
TEST_P (TimbreConfirm, ConfirmStoresThePartsTimbreThenCloses)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    const auto& c = GetParam();
    auto p = probe();
    // Records 0 to 15 are the E.Piano and A.Piano timbres. The two Clavi records are left alone,
    // as their byte 18 belongs to the Dynamic row.
    for (int record = 0; record < 16; ++record)
        p.timbreParams()[record].bytes()[18] = (juce::uint8) c.stretchStep;

    showTab (c.tab, c.timbre);
    openStoreDialog();

    EditorTest::click (p.storeTimbreConfirmButton());

    // openStoreDialog() has dropped the earlier messages, so these come from the Confirm click
    // alone, and their order counts.
    EXPECT_EQ (sent(), c.messages);
    expectStoreDialogClosed();
}

// As with the stepping rows, the case name becomes the end of the test name and must be unique.
INSTANTIATE_TEST_SUITE_P (ByPanel, TimbreConfirm, ::testing::ValuesIn (confirmCases),
                          [] (const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string (info.param.name); });

TEST_F (TimbreCommands, ConfirmWithTheOutputClosedSendsNothingAndCloses)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    showTab (aPianoTab, 1);
    openStoreDialog();
    // The output goes away only after the dialog is open, because Store opens no dialog when
    // offline. Confirm must therefore cope with a null output by itself.
    probe().midiOutput() = nullptr;

    EditorTest::click (probe().storeTimbreConfirmButton());

    EXPECT_TRUE (sent().empty());
    // Having nothing to send to must not leave the dialog open or Store lit.
    expectStoreDialogClosed();
}
} // namespace
