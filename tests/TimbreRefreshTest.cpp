// The Timbre page's panels from the timbres that the program's parts use.
#include "PageRefreshProbe.h"

#include "Const/DisplayForms.h"

#include <cstring>

using namespace PageRefresh;

namespace
{
/** Parameter byte b (17-25) of a record holds the step 64 + b - 21, so each display tells its byte. */
void markBytes (TIMBRE_PARAMS& timbre, int model)
{
    // Bytes 17 to 25 become steps 60 to 68: byte 17 reads "-4", byte 21 reads "0" and byte 25
    // reads "+4". No two bytes share a text, so a row wired to the wrong byte fails its
    // comparison.
    timbre.model = (juce::uint8) model;
    for (int b = 17; b <= 25; ++b)
        timbre.bytes()[b] = (juce::uint8) (64 + b - 21);
}

juce::String stepOfByte (int byte)
{
    // The same arithmetic as markBytes, turned into display text: byte 23 gives 64 + 23 - 21 = 66,
    // two steps above the centre. The two formulas must change together.
    return DisplayForms::centred (64 + byte - 21);
}

class TimbreRefresh : public EditorFixture
{
protected:
    // These accessors return references into the editor's live program record. Assigning through
    // them changes the byte alone; no panel or selector follows until a test calls the refresh.
    juce::uint8& epTimbre() { return probe().programParams().ep.timbre; }
    juce::uint8& apTimbre() { return probe().programParams().ap.timbre; }
    juce::uint8& clTimbre() { return probe().programParams().cl.timbre; }

    /** The Timbre page on its E.PIANO tab, as the user leaves it. */
    void showEPianoTab()
    {
        // The page has to be opened before its tab is clicked. An ASSERT that fails here leaves
        // this helper but not the calling test.
        auto p = probe();
        EditorTest::click (p.timbreButton());
        EditorTest::click (p.timbreTabButtons()[0]);
        ASSERT_EQ (p.currentPage(), PAGE_TIMBRE);
        ASSERT_EQ (p.currentTimbrePanel(), TIMBRE_PANEL_EPIANO);
    }

    /** What the program refresh does first: the timbre selected on the Timbre page. */
    void chooseEPianoTimbre (int timbre)
    {
        // The byte and the selector are set together, both counted from 0, because the panel
        // refresh is meant to run after the selector has been updated. Leaving out the
        // notification keeps the selector's change handler from running, so the test sees the
        // effect of the refresh alone.
        epTimbre() = (juce::uint8) timbre;
        probe().timbreListCombos()[0].setSelectedItemIndex (timbre, juce::dontSendNotification);
    }

    // Returns the one visible panel, or null when all three are hidden. Two visible panels record
    // a failure, and the later one in the list is returned. A component's isVisible gives its own
    // flag, whatever its parents show.
    juce::Component* visibleEPianoPanel()
    {
        auto p = probe();
        juce::Component* shown = nullptr;
        for (auto* panel : { &p.timbreRdPanel(), &p.timbreWrPanel(), &p.timbreEgPanel() })
            if (panel->isVisible())
            {
                EXPECT_EQ (shown, nullptr) << "two E.Piano panels shown";
                shown = panel;
            }
        return shown;
    }
};

// One expected row: the caption appears only in failure messages, while the byte decides the
// expected text.
struct Display
{
    const char* caption;
    int byte;
};

// Takes the labels as a real array, so N comes from the panel itself and a row added to it without
// a table entry fails.
template <size_t N>
void expectDisplays (CustomLabel (&displays)[N], std::initializer_list<Display> table, const char* panel)
{
    // Must come before the loop, which indexes the labels by table position: a longer table would
    // run past the array.
    ASSERT_EQ (table.size(), N) << panel;
    size_t i = 0;
    for (auto& d : table)
        EXPECT_EQ (displays[i++].getText(), stepOfByte (d.byte)) << panel << " " << d.caption;
}
} // namespace

TEST_F (TimbreRefresh, AStepIsShownAsItsSignedDifferenceFrom64)
{
    // A plain label is enough, since the method just writes text. Step 59 gives 59 - 64 = "-5";
    // positive differences carry a plus sign and the centre has none.
    juce::Label label;
    for (auto [step, text] : { std::pair<int, const char*> { 59, "-5" }, { 64, "0" }, { 69, "+5" }, { 72, "+8" } })
    {
        RefreshProbe::setTimbreParameter (label, step);
        EXPECT_EQ (label.getText(), text) << step;
    }
}

TEST_F (TimbreRefresh, EachPanelShowsItsBytesInItsRows)
{
    auto p = probe();
    // E.Piano timbres index the records directly. Models 2, 5 and 7 are chosen so that one falls
    // to each of the three panels.
    for (int t : { 2, 5, 7 })
        markBytes (p.timbreParams()[t], t);
    // A.Piano records start at 8 and Clavi records at 16, so a part's timbre byte needs its
    // offset: A.Piano timbre 4 is record 12.
    markBytes (p.timbreParams()[8 + 4], 9);
    markBytes (p.timbreParams()[16 + 1], 1);

    chooseEPianoTimbre (2);
    p.setTimbreEPianoPanel();
    // Rows don't follow byte order: the first Rd row reads byte 23 and shows "+2", the second
    // reads byte 17 and shows "-4".
    expectDisplays (p.timbreRdDisplays(), { { "Stretch Tuning", 23 }, { "Hammer", 17 }, { "Tine Position", 20 },
                                            { "Tone Bar Decay", 19 }, { "Tone Bar Res.", 21 }, { "Release Noise", 18 },
                                            { "Pedal Noise", 24 }, { "Natural Ribattuto", 22 } }, "Rd");
    EXPECT_EQ (p.timbreModelCombos()[0].getText(), "Rd-MKII");

    chooseEPianoTimbre (5);
    p.setTimbreEPianoPanel();
    // Shared captions use the same bytes as on the Rd panel, but there is no row for byte 21, so
    // every row after "Reed Decay" sits one place higher than its Rd counterpart.
    expectDisplays (p.timbreWrDisplays(), { { "Stretch Tuning", 23 }, { "Hammer", 17 }, { "Reed Position", 20 },
                                            { "Reed Decay", 19 }, { "Release Noise", 18 }, { "Pedal Noise", 24 },
                                            { "Natural Ribattuto", 22 } }, "Wr");
    EXPECT_EQ (p.timbreModelCombos()[1].getText(), "Wr-200");

    chooseEPianoTimbre (7);
    p.setTimbreEPianoPanel();
    // Here the same captions lie in other bytes: "Stretch Tuning" is byte 18, not 23. A byte has
    // no meaning apart from the panel that shows it.
    expectDisplays (p.timbreEgDisplays(), { { "Stretch Tuning", 18 }, { "Release Time", 22 }, { "Release Noise", 21 },
                                            { "Pedal Noise", 24 }, { "Damper Res.", 19 } }, "Eg");
    EXPECT_EQ (p.timbreModelCombos()[2].getText(), "EGrand-80");

    apTimbre() = 4;
    p.setTimbreAPianoPanel();
    expectDisplays (p.timbreAPianoDisplays(), { { "Stretch Tuning", 18 }, { "Release Time", 22 },
                                                { "Release Noise", 21 }, { "Pedal Noise", 24 }, { "Damper Res.", 19 },
                                                { "Layer Level", 23 } }, "A.Piano");
    EXPECT_EQ (p.timbreModelCombos()[3].getText(), "Piano & Strings");
    // Model 9 is a layered one, so the cover over the "Layer Level" row must be gone.
    EXPECT_FALSE (p.timbreLayerCover().isVisible());

    clTimbre() = 1;
    p.setTimbreClaviPanel();
    expectDisplays (p.timbreClaviDisplays(), { { "Stretch Tuning", 21 }, { "Hammer", 17 }, { "Release Noise", 20 },
                                               { "Pickup Position", 19 }, { "Dynamic", 18 } }, "Clavi");
    EXPECT_EQ (p.timbreModelCombos()[4].getText(), "Cl-E7");

    // Refreshing is display work: none of the five panels may send a parameter back to the
    // instrument.
    EXPECT_TRUE (nothingSent());
}

TEST_F (TimbreRefresh, EPianoModelsAreCountedAcrossTheThreePanels)
{
    auto p = probe();
    showEPianoTab();

    // The Wr selector counts its models from 5, so model 6 becomes item 6 - 5 = 1.
    p.timbreParams()[6].model = 6;
    chooseEPianoTimbre (6);
    p.setTimbreEPianoPanel();
    EXPECT_EQ (visibleEPianoPanel(), &p.timbreWrPanel());
    EXPECT_EQ (p.timbreModelCombos()[1].getSelectedItemIndex(), 1);
    EXPECT_EQ (p.timbreModelCombos()[1].getText(), "Wr-1968");

    // The default records hold model 0, which lies before the first Wr model.
    p.timbreParams()[5] = DEFAULT_TIMBRE[5];
    chooseEPianoTimbre (5);
    p.setTimbreEPianoPanel();
    // Model 0 would give item 0 - 5 = -5. The selector must show no selection, which a ComboBox
    // reports as id 0, while the step rows are still filled.
    EXPECT_EQ (p.timbreModelCombos()[1].getSelectedId(), 0);
    EXPECT_EQ (p.timbreModelCombos()[1].getText(), "");
    EXPECT_EQ (p.timbreWrDisplays()[0].getText(), "0");

    p.timbreParams()[7] = DEFAULT_TIMBRE[7];
    chooseEPianoTimbre (7);
    p.setTimbreEPianoPanel();
    // The Eg models start at 7, so model 0 lies before this list too.
    EXPECT_EQ (p.timbreModelCombos()[2].getSelectedId(), 0);
}

TEST_F (TimbreRefresh, ANewEPianoTimbreSwitchesTheVisiblePanelOnTheEPianoTab)
{
    auto p = probe();
    markBytes (p.timbreParams()[7], 7);
    showEPianoTab();

    chooseEPianoTimbre (2);
    p.setTimbreEPianoPanel();
    EXPECT_EQ (visibleEPianoPanel(), &p.timbreRdPanel());

    // From timbre 2 to 7 the refresh has to hide the Rd panel, show the Eg panel and fill it, all
    // in one call.
    chooseEPianoTimbre (7);
    p.setTimbreEPianoPanel();
    EXPECT_EQ (visibleEPianoPanel(), &p.timbreEgPanel());
    EXPECT_EQ (p.timbreEgDisplays()[0].getText(), stepOfByte (18));
    EXPECT_EQ (p.timbreModelCombos()[2].getText(), "EGrand-80");
}

TEST_F (TimbreRefresh, AwayFromTheEPianoTabThePanelsKeepTheirVisibility)
{
    auto p = probe();
    showEPianoTab();
    // Leaving the tab hides the E.Piano panels; the refresh below must not bring one up over the
    // A.Piano tab.
    EditorTest::click (p.timbreTabButtons()[1]); // A.PIANO

    chooseEPianoTimbre (7);
    p.setTimbreEPianoPanel();
    EXPECT_EQ (visibleEPianoPanel(), nullptr);
    EXPECT_EQ (p.timbreEgDisplays()[0].getText(), "0");
}

TEST_F (TimbreRefresh, TheLayerLevelRowIsOfferedOnlyForTheLayeredModels)
{
    auto p = probe();
    apTimbre() = 3;
    // A.Piano timbre 3 is record 11. The reference stays valid through the loop, which changes
    // only the model.
    auto& record = p.timbreParams()[8 + 3];

    struct Case
    {
        int model;
        const char* name;
        bool covered;
    };

    // The order makes the cover go away and come back, so a cover that is only ever moved one way
    // fails. Model 13 is one past the last model offered, 12: its name is empty and the row stays
    // covered.
    for (auto c : { Case { 10, "Piano & Warmpad", false }, Case { 0, "US-Grand", true },
                    Case { 8, "Piano & Choir", false }, Case { 12, "Piano & Analogpad", false },
                    Case { 7, "Honky-Tonk", true }, Case { 13, "", true } })
    {
        record.model = (juce::uint8) c.model;
        p.setTimbreAPianoPanel();
        EXPECT_EQ (p.timbreModelCombos()[3].getText(), c.name) << c.model; // 13 models offered at start
        EXPECT_EQ (p.timbreLayerCover().isVisible(), c.covered) << c.model;
    }
}

TEST_F (TimbreRefresh, ATimbreByteBeyondItsPartReadsNoRecord)
{
    auto p = probe();
    // Model 1 marks the first showing. The later pass writes model 0, so the model names tell
    // whether a record was read again: they would turn to "Rd-MKI", "US-Grand" and "Cl-D6".
    for (auto& t : p.timbreParams())
        markBytes (t, 1);

    // Shown first from timbres in range, then the bytes go out of range.
    chooseEPianoTimbre (3);
    apTimbre() = 2;
    clTimbre() = 0;
    p.setTimbreEPianoPanel();
    p.setTimbreAPianoPanel();
    p.setTimbreClaviPanel();
    const auto rd = p.timbreRdDisplays()[0].getText();

    showEPianoTab();
    for (auto& t : p.timbreParams())
        markBytes (t, 0);
    // Model 10 is layered: if the A.Piano refresh still read its former record, the cover would
    // vanish.
    p.timbreParams()[8 + 2].model = 10;

    p.timbreListCombos()[0].setSelectedId (0, juce::dontSendNotification);
    // Each byte is past its part's range. Added to the offsets, they would reach other parts'
    // records: E.Piano 9 is A.Piano record 8 + 1, and A.Piano 8 is 8 + 8 = 16, the first Clavi
    // record.
    epTimbre() = 9;
    apTimbre() = 8;
    clTimbre() = 2;
    p.setTimbreEPianoPanel();
    p.setTimbreAPianoPanel();
    p.setTimbreClaviPanel();

    EXPECT_EQ (visibleEPianoPanel(), &p.timbreRdPanel());
    EXPECT_EQ (p.timbreRdDisplays()[0].getText(), rd);
    EXPECT_EQ (p.timbreModelCombos()[0].getText(), "Rd-Rust");
    EXPECT_EQ (p.timbreModelCombos()[3].getText(), "US-Stage");
    EXPECT_TRUE (p.timbreLayerCover().isVisible());
    EXPECT_EQ (p.timbreModelCombos()[4].getText(), "Cl-E7");
}

TEST_F (TimbreRefresh, AnEPianoTimbreByteBeyondTheListShowsTheRdPanelAndEmptiesTheSelector)
{
    // Three ways for the byte to change: a single parameter message, a whole program, or a direct
    // write followed by the panel refresh alone.
    enum class Arrives { partParameter, programDump, byteOnly };

    struct Case
    {
        const char* name;
        Arrives arrives;
    };

    for (auto c : { Case { "part parameter", Arrives::partParameter }, Case { "program dump", Arrives::programDump },
                    Case { "byte changed, selector not yet refreshed", Arrives::byteOnly } })
    {
        SCOPED_TRACE (c.name);
        // A new editor and instrument for each case, so that no selector or panel state carries
        // over from the previous one.
        EditorTest::EditorHarness h;
        h.create();
        RefreshProbe p (*h.editor);
        for (auto& t : p.timbreParams())
            markBytes (t, 5);

        // The Timbre page on E.PIANO with timbre 6: the Wr panel is shown.
        EditorTest::click (p.timbreButton());
        EditorTest::click (p.timbreTabButtons()[0]);
        // The timbre, not the record's model, picks the panel: timbre 6 belongs to the Wr panel.
        p.programParams().ep.timbre = 6;
        p.timbreListCombos()[0].setSelectedItemIndex (6, juce::dontSendNotification);
        p.setTimbreEPianoPanel();
        ASSERT_TRUE (p.timbreWrPanel().isVisible());
        const auto rd = p.timbreRdDisplays()[0].getText();

        p.openPortsQuietly (h.instrument, 1);
        if (c.arrives == Arrives::programDump)
        {
            // Works on a copy, so the editor's own byte stays 6 until the dump is delivered.
            auto program = p.programParams();
            program.ep.timbre = 9;
            const auto dump = Sysex::programDump (program);
            ASSERT_TRUE (dump.has_value());
            // The program's data starts after six header bytes. This makes sure the 9 really is in
            // the dump and wasn't altered while it was built.
            ASSERT_EQ (dump->getRawData()[6 + PROG_EP_BYTE], 9);
            h.instrument.deliver (*dump);
        }
        else if (c.arrives == Arrives::partParameter)
        {
            // The value is the last data byte, 09, just before the closing F7.
            h.instrument.deliverRaw ({ 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x00, 0x00, 0x09, 0xF7 });
        }
        else
        {
            // The selector still holds item 6 at this point, so the panel refresh itself has to
            // empty it.
            p.programParams().ep.timbre = 9;
            p.setTimbreEPianoPanel();
        }
        ASSERT_TRUE (TestUtil::settle (h.instrument));

        EXPECT_EQ (p.programParams().ep.timbre, 9);
        EXPECT_EQ (p.timbreListCombos()[0].getSelectedId(), 0);
        EXPECT_TRUE (p.timbreListCombos()[0].isVisible());
        EXPECT_TRUE (p.timbreRdPanel().isVisible());
        EXPECT_FALSE (p.timbreWrPanel().isVisible());
        EXPECT_FALSE (p.timbreEgPanel().isVisible());
        // No record belongs to timbre 9: the Rd panel keeps what it showed.
        EXPECT_EQ (p.timbreRdDisplays()[0].getText(), rd);
        // Taking in an out-of-range timbre must not make the editor answer or correct the
        // instrument.
        EXPECT_TRUE (h.instrument.getReceived().empty());
    }
}

TEST_F (TimbreRefresh, RecordsOfAllOnesAreShownAndKept)
{
    auto p = probe();
    for (auto& t : p.timbreParams())
        std::memset (t.bytes(), 0xFF, sizeof (TIMBRE_PARAMS));
    // A byte copy from before any refresh, compared at the end to show that the records are only
    // read.
    TIMBRE_PARAMS before[NUM_TIMBRES];
    std::memcpy (before, p.timbreParams(), sizeof (before));

    // One timbre for each of the three E.Piano panels.
    for (int t : { 0, 5, 7 })
    {
        chooseEPianoTimbre (t);
        p.setTimbreEPianoPanel();
    }
    apTimbre() = 7;
    p.setTimbreAPianoPanel();
    clTimbre() = 1;
    p.setTimbreClaviPanel();

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (p.timbreModelCombos()[i].getSelectedId(), 0) << i;
    // The step isn't clamped: 255 - 64 = 191.
    EXPECT_EQ (p.timbreEgDisplays()[4].getText(), "+191");
    EXPECT_EQ (p.timbreClaviDisplays()[0].getText(), "+191");
    EXPECT_TRUE (p.timbreLayerCover().isVisible());

    // A program of all ones names no timbre at all.
    const auto program = p.programParams();
    std::memset (p.programParams().bytes(), 0xFF, sizeof (PROGRAM_PARAMS));
    p.setTimbreEPianoPanel();
    p.setTimbreAPianoPanel();
    p.setTimbreClaviPanel();
    // The program is put back once the three refreshes have met timbre bytes of 255, which must
    // lead to no record.
    p.programParams() = program;

    EXPECT_EQ (std::memcmp (before, p.timbreParams(), sizeof (before)), 0);
}

TEST_F (TimbreRefresh, AtStartThePanelsShowTheDefaultRecords)
{
    auto p = probe();
    EXPECT_EQ (p.timbreModelCombos()[0].getText(), "Rd-MKI");
    EXPECT_EQ (p.timbreModelCombos()[3].getText(), "US-Grand");
    EXPECT_EQ (p.timbreModelCombos()[4].getText(), "Cl-D6");
    for (auto& d : p.timbreRdDisplays())
        EXPECT_EQ (d.getText(), "0");
    for (auto& d : p.timbreClaviDisplays())
        EXPECT_EQ (d.getText(), "0");
    // The default A.Piano model, "US-Grand", has no layer, so its level row starts covered.
    EXPECT_TRUE (p.timbreLayerCover().isVisible());
}
