// What the instrument reports while the editor is connected, as its own panel is used:
// each report is shown on the page at once, nothing goes back, and the next click
// acts on what is shown. Also LOAD with and without an instrument.
#include "ConnectFixture.h"
#include "WidgetTest.h"

#include "Const/DisplayForms.h"
#include "Const/ParamMaps.h"
#include "Const/ProgramFiles.h"
#include "Const/Tables.h"
#include "Const/TextLists.h"

#include <functional>

namespace
{
using namespace ConnectSupport;
using ReportProbe = ConnectProbe;
using Bytes = std::vector<int>;

Bytes parameterMessage (int command, int d4, int d5, int d6, int d7)
{
    return { 0xF0, 0x31, 0x1C, command, d4, d5, d6, d7, 0xF7 };
}

std::vector<juce::uint8> raw (const Bytes& bytes)
{
    return std::vector<juce::uint8> (bytes.begin(), bytes.end());
}

/** The editor on the simulated instrument, connected, and the instrument's panel in use. */
struct Session
{
    ConnectFixture f;
    ReportProbe p { *f.editor };

    void deliver (const Bytes& bytes)
    {
        f.sim.deliverRaw (raw (bytes));
        ASSERT_TRUE (f.settle());
    }

    std::vector<Bytes> sent() { return sentBy (f.sim); }
};

/** The page the user opens: its tab clicked, as the mouse does. */
void openPage (juce::Button& tab) { EditorTest::click (tab); }

/** The System page controls, as text, enablement and items: one line each. */
juce::String systemPageState (ReportProbe& p)
{
    juce::StringArray lines;
    for (auto& combo : p.sysCombos())
        lines.add ("combo " + combo.getText() + " #" + juce::String (combo.getSelectedItemIndex()) + " of "
                   + juce::String (combo.getNumItems()) + (combo.isEnabled() ? "" : " off"));
    for (auto& display : p.sysDisplays())
        lines.add ("display " + display.getText() + (display.isEnabled() ? "" : " off"));
    for (int i = 0; i < 8; ++i)
        lines.add (juce::String ("buttons ") + (p.sysMinusButtons()[i].isEnabled() ? "on" : "off") + " "
                   + (p.sysPlusButtons()[i].isEnabled() ? "on" : "off"));
    lines.add ("beside the parts' switch " + p.pedalDestLabels()[5].getText());
    return lines.joinIntoString ("\n");
}

//==============================================================================
// The table: what the instrument has before CONNECT, the page open, what it reports,
// what the page shows then, and the next click with what it sends.

struct Report
{
    std::string label;
    std::function<void (SimulatedInstrument&)> instrumentHolds; // before CONNECT
    std::function<void (Session&)> userOpens;                   // after the transfer
    std::vector<Bytes> reported;
    std::function<void (Session&)> expectShown;
    std::function<void (Session&)> thenUserClicks;              // may be empty
    std::vector<Bytes> clickSends;
    std::function<void (Session&)> expectAfterClick;
    bool heldAnswersFollow = false; // after the reports, the instrument answers what it held
};

void PrintTo (const Report& r, std::ostream* os) { *os << r.label; }

/** The Live page shown, the mode message lights a page tab; a click on that tab (or, in
    program mode, a double click on the E.Piano's name in the mixer) shows its page. */
Report modeReport (const char* label, int mode, bool mixerName = false)
{
    auto tabOf = [mode] (ReportProbe& p) -> juce::Button& { return mode == 1 ? p.songButton() : p.programButton(); };
    auto pageOf = [mode] (ReportProbe& p) -> juce::Component& { return mode == 1 ? (juce::Component&) p.songPanel()
                                                                                 : (juce::Component&) p.progToolbar(); };
    const int page = mode == 1 ? PAGE_SONG : PAGE_PROGRAM;

    return { label,
             nullptr,
             [] (Session& s) { openPage (s.p.liveButton()); },
             { parameterMessage (0x24, 0, 0, 0, mode) },
             [tabOf] (Session& s)
             {
                 // The light moves; the Live page stays until the user goes elsewhere.
                 EXPECT_TRUE (tabOf (s.p).getToggleState());
                 EXPECT_FALSE (s.p.liveButton().getToggleState());
                 EXPECT_EQ (s.p.currentPage(), PAGE_LIVE);
                 EXPECT_TRUE (s.p.livePanel().isVisible());
             },
             [tabOf, mixerName] (Session& s)
             {
                 if (! mixerName)
                 {
                     EditorTest::click (tabOf (s.p));
                     return;
                 }
                 auto& name = s.p.mixerTimbreLabels()[0];
                 name.mouseDoubleClick (WidgetTest::mouseEvent (name, { 5.0f, 5.0f }, 2));
             },
             {},
             [tabOf, pageOf, page] (Session& s)
             {
                 EXPECT_EQ (s.p.currentPage(), page);
                 EXPECT_TRUE (tabOf (s.p).getToggleState());
                 EXPECT_TRUE (pageOf (s.p).isVisible());
                 EXPECT_FALSE (s.p.livePanel().isVisible());

                 // Where the Live page's pads were, the clicks now reach the page shown
                 // (the editor made visible, off the screen, for its hit test).
                 s.f.editor->setVisible (true);
                 for (Pad* pad : { &s.p.songPartPads()[0], &s.p.programPads()[0], &s.p.liveSetPads()[0] })
                 {
                     const auto centre = s.f.editor->getLocalPoint (pad, pad->getLocalBounds().getCentre());
                     auto* hit = s.f.editor->getComponentAt (centre);
                     ASSERT_NE (hit, nullptr);
                     EXPECT_FALSE (hit == &s.p.livePanel() || s.p.livePanel().isParentOf (hit));
                 }
             } };
}

/** The E.Piano bar chosen on KEY RANGE; the instrument loads a program with other keys. */
Report keyRangeReport()
{
    auto program = [] (int low, int high, int section)
    {
        std::array<juce::uint8, 432> record {};
        std::memcpy (record.data(), DEFAULT_PROGRAM.bytes(), record.size());
        record[36] = (juce::uint8) low;
        record[37] = (juce::uint8) high;
        record[54] = (juce::uint8) section;
        return record;
    };

    const auto dump = SimulatedInstrument::programDump (37, program (40, 90, 1));

    return { "AProgramDumpWithTheEPianoBarChosenOnKeyRange",
             [program] (SimulatedInstrument& sim) { sim.program = program (49, 60, 0); },
             [] (Session& s)
             {
                 openPage (s.p.programButton());
                 EditorTest::click (s.p.progTabButtons()[PROG_PANEL_KEY_RANGE]);
                 auto& bar = s.p.keyRangeBars()[0]; // E.Piano
                 bar.mouseDown (WidgetTest::mouseEvent (bar, { 40.0f, 10.0f }));
                 ASSERT_EQ (s.p.zoneLowLabel().getText(), "C#3");
                 ASSERT_EQ (s.p.zoneHighLabel().getText(), "C4");
                 ASSERT_EQ (s.p.splitSectionLabel().getText(), "Upper");
             },
             { Bytes (dump.getRawData(), dump.getRawData() + dump.getRawDataSize()) },
             [] (Session& s)
             {
                 EXPECT_TRUE (s.p.keyRangeZonePanel().isVisible());
                 EXPECT_EQ (s.p.zoneLowLabel().getText(), "E2");
                 EXPECT_EQ (s.p.zoneHighLabel().getText(), "F#6");
                 EXPECT_EQ (s.p.splitSectionLabel().getText(), "Lower");
             },
             [] (Session& s) { EditorTest::click (s.p.zoneLowPlusButton()); },
             { parameterMessage (0x0A, 0, 0, 1, 41) }, // zone 0, its low key
             [] (Session& s) { EXPECT_EQ (s.p.zoneLowLabel().getText(), "F2"); } };
}

/** The eight KEY RANGE bars, in bar order, as the keys each spans. */
std::vector<std::pair<int, int>> barKeys (ReportProbe& p)
{
    std::vector<std::pair<int, int>> keys;
    for (auto& bar : p.keyRangeBars())
        keys.emplace_back (bar.getLowKey(), bar.getHighKey());
    return keys;
}

/** The bars with the split at this key: E.Piano and Synth below it, the others above
    (the bars show keys 21 to 108). */
std::vector<std::pair<int, int>> barsSplitAt (int key)
{
    const std::pair<int, int> lower { 21, key }, upper { key + 1, 108 };
    return { lower, upper, upper, upper, upper, upper, upper, lower };
}

/** The split on at C4, the E.Piano bar chosen on KEY RANGE; the instrument moves the split to C5. */
Report splitPointReport()
{
    return { "ASplitPointWithTheSplitOn",
             [] (SimulatedInstrument& sim)
             {
                 std::memcpy (sim.program.data(), DEFAULT_PROGRAM.bytes(), sim.program.size());
                 sim.program[20] = 1;  // split on
                 sim.program[21] = 60; // at C4
                 for (int part = 0; part < NUM_PARTS; ++part)
                     sim.program[(size_t) (54 + part)] = part == PART_EP || part == PART_S8 ? 1 : 0;
             },
             [] (Session& s)
             {
                 openPage (s.p.programButton());
                 EditorTest::click (s.p.progTabButtons()[PROG_PANEL_KEY_RANGE]);
                 auto& bar = s.p.keyRangeBars()[0]; // E.Piano
                 bar.mouseDown (WidgetTest::mouseEvent (bar, { 40.0f, 10.0f }));
                 ASSERT_EQ (s.p.splitPointLabels()[1].getText(), "C4");
                 ASSERT_EQ (barKeys (s.p), barsSplitAt (60));
             },
             { parameterMessage (0x09, 0, 1, 0, 72) },
             [] (Session& s)
             {
                 EXPECT_EQ (s.p.splitPointLabels()[0].getText(), "C5");
                 EXPECT_EQ (s.p.splitPointLabels()[1].getText(), "C5");
                 EXPECT_EQ (barKeys (s.p), barsSplitAt (72));

                 // The tab opened again shows the same.
                 EditorTest::click (s.p.progTabButtons()[PROG_PANEL_COMMON]);
                 EditorTest::click (s.p.progTabButtons()[PROG_PANEL_KEY_RANGE]);
                 EXPECT_EQ (barKeys (s.p), barsSplitAt (72));
             },
             [] (Session& s)
             {
                 auto& bar = s.p.keyRangeBars()[0];
                 bar.mouseDown (WidgetTest::mouseEvent (bar, { 40.0f, 10.0f }));
                 EditorTest::click (s.p.keyRangeSplitPointPlusButton());
             },
             { parameterMessage (0x09, 0, 1, 0, 73) },
             [] (Session& s)
             {
                 EXPECT_EQ (s.p.splitPointLabels()[1].getText(), "C#5");
                 EXPECT_EQ (barKeys (s.p), barsSplitAt (73));
             } };
}

using EditorTest::isLit;

/** LIVE SET 1's pad 5 (program 90) pressed on a busy instrument, which then sends a
    program of its own (200, on no pad or on pad 10) before its answer to the pad. */
Report liveSetAnswerAfterOwnProgramReport (const char* label, bool ownOnAPad)
{
    std::array<juce::uint8, 432> record {};
    std::memcpy (record.data(), DEFAULT_PROGRAM.bytes(), record.size());
    const auto own = SimulatedInstrument::programDump (200, record);

    return { label,
             nullptr,
             [ownOnAPad] (Session& s)
             {
                 s.p.liveSets()[0].program[4] = 90;
                 if (ownOnAPad)
                     s.p.liveSets()[0].program[9] = 200;
                 openPage (s.p.liveButton());
                 EditorTest::click (s.p.liveModeTabs()[LIVE_MODE_SET_1]);
                 s.f.sim.holdAnswers = true;
                 EditorTest::click (s.p.liveSetPads()[4]);
                 ASSERT_TRUE (isLit (s.p.liveSetPads()[4]));
                 ASSERT_TRUE (s.p.mixerButton().isEnabled());
             },
             { Bytes (own.getRawData(), own.getRawData() + own.getRawDataSize()) },
             [] (Session& s)
             {
                 // The instrument plays the pad's program: that pad is lit, and only that one.
                 EXPECT_TRUE (s.p.programListCombo().getText().startsWith ("F11"));
                 EXPECT_EQ (s.p.liveSetPads()[4].getLineText (1), "F11");
                 EXPECT_EQ (s.p.liveSetPads()[4].getLineText (2), "Sim 90");
                 for (int pad = 0; pad < LIVE_SET_PADS; ++pad)
                     EXPECT_EQ (isLit (s.p.liveSetPads()[pad]), pad == 4) << "pad " << pad + 1;
                 EXPECT_TRUE (s.p.mixerButton().isEnabled());
             },
             [] (Session& s) { EditorTest::click (s.p.mixerButton()); },
             {},
             [] (Session& s)
             {
                 EXPECT_TRUE (s.p.mixerButton().getToggleState());
                 EXPECT_TRUE (s.p.mixerPanel().isVisible());
             },
             true };
}

/** The Timbre page on a Wr timbre; the instrument sends that timbre with a Hammer of 100. */
Report timbreReport()
{
    Bytes dump { 0xF0, 0x31, 0x1C, 0x16, TIMBRE_TABLE_EP, 5 };
    for (int i = 0; i < TIMBRE_PARAMS_SIZE; ++i)
        dump.push_back (i < TIMBRE_MODEL_BYTE ? 0x20 : 64); // every value in the middle
    dump[6 + TIMBRE_MODEL_BYTE] = 5;                         // the first Wr model
    dump[6 + 17] = 100;                                      // Hammer: step 66 (from 89 to 101)
    dump.push_back (0xF7);

    return { "ATimbreDumpOutsideTheTransfer",
             [] (SimulatedInstrument& sim) { sim.program[68] = 5; }, // the E.Piano plays the first Wr timbre
             [] (Session& s) { openPage (s.p.timbreButton()); },
             { dump },
             [] (Session& s)
             {
                 EXPECT_EQ (s.p.timbreListCombos()[0].getSelectedItemIndex(), 5);
                 EXPECT_EQ (s.p.timbreParams()[5].bytes()[17], 66);
                 EXPECT_EQ (s.p.timbreWrDisplays()[1].getText(), "+2");  // Hammer
                 EXPECT_EQ (s.p.timbreWrDisplays()[0].getText(), "+1");  // Stretch Tuning, 64 on its own scale
                 EXPECT_EQ (s.p.timbreWrDisplays()[2].getText(), "0");   // Reed Position
             },
             [] (Session& s) { EditorTest::click (s.p.timbreWrPlusButtons()[1]); },
             { parameterMessage (0x15, TIMBRE_TABLE_EP, 5, 1, 102) }, // step 67 on the wire
             [] (Session& s) { EXPECT_EQ (s.p.timbreWrDisplays()[1].getText(), "+3"); } };
}

//==============================================================================
// Every System wire: the control it refreshes (a selector or a display, or none),
// and the value the instrument reports.

enum class Shows { combo, display, nothing };

struct Wire
{
    int number;
    int value;
    Shows shows;
    int control;     // index in sysCombos or sysDisplays
    const char* text; // the display's text, or the selector's item (null: the item at the value)
};

constexpr Wire systemWires[] {
    { 0, 70, Shows::display, 0, "+6" },
    { 1, 114, Shows::display, 1, "+50  452.9 Hz" },
    { 2, 2, Shows::combo, 0, nullptr },
    { 3, 90, Shows::display, 2, "90" },
    { 4, 0, Shows::combo, 1, "Shelving" },
    { 5, 3, Shows::display, 3, nullptr },
    { 6, 1, Shows::combo, 2, nullptr },
    { 7, 3, Shows::display, 4, nullptr },
    { 8, 1, Shows::combo, 3, nullptr },
    { 9, 3, Shows::display, 5, nullptr },
    { 10, 1, Shows::combo, 4, nullptr },
    { 11, 0, Shows::combo, 5, nullptr },
    { 12, 5, Shows::display, 6, "5" },
    { 13, 1, Shows::combo, 6, nullptr },
    { 14, 3, Shows::display, 7, nullptr },
    { 15, 0, Shows::combo, 7, nullptr },
    { 16, 0, Shows::combo, 8, nullptr },
    { 17, 0, Shows::combo, 9, nullptr },
    { 18, 1, Shows::combo, 10, nullptr },
    { 19, 0, Shows::combo, 11, nullptr },
    { 20, 1, Shows::combo, 12, "Open" },
    { 21, 1, Shows::combo, 15, nullptr }, // FS1 polarity
    { 22, 2, Shows::combo, 15, nullptr }, // the same byte as wire 21
    { 23, 1, Shows::combo, 16, nullptr },
    { 24, 1, Shows::combo, 17, nullptr },
    { 25, 9, Shows::nothing, -1, nullptr },
    { 26, 1, Shows::combo, 18, nullptr },
    { 27, 9, Shows::nothing, -1, nullptr },
    { 28, 1, Shows::combo, 14, nullptr },
    { 29, 1, Shows::combo, 13, nullptr },
    { 30, 9, Shows::nothing, -1, nullptr },
    { 31, 9, Shows::nothing, -1, nullptr },
    { 32, 9, Shows::nothing, -1, nullptr },
    { 33, 9, Shows::nothing, -1, nullptr },
    { 34, 9, Shows::nothing, -1, nullptr },
    { 35, 9, Shows::nothing, -1, nullptr },
    { 36, 9, Shows::nothing, -1, nullptr },
    { 37, 9, Shows::nothing, -1, nullptr },
};

Report systemWireReport (const Wire& w)
{
    return { "SystemWire" + std::to_string (w.number),
             [] (SimulatedInstrument& sim)
             {
                 // A record the page can show whole: a fixed velocity curve, peaking filters.
                 std::memcpy (sim.system.data(), DEFAULT_SYSTEM.bytes(), sim.system.size());
                 sim.system[2] = 5;
                 sim.system[4] = 1;
             },
             [w] (Session& s)
             {
                 openPage (s.p.systemButton());
                 // The report changes the record.
                 ASSERT_NE (s.p.systemParams().bytes()[SYS_PAR_TO_VAR[w.number]], w.value);
             },
             { parameterMessage (0x0E, 0, w.number, 0, w.value) },
             [w] (Session& s)
             {
                 const int byte = SYS_PAR_TO_VAR[w.number];
                 EXPECT_EQ (s.p.systemParams().bytes()[byte], w.value);

                 if (w.shows == Shows::combo)
                 {
                     auto& combo = s.p.sysCombos()[w.control];
                     EXPECT_EQ (combo.getSelectedItemIndex(), w.value);
                     EXPECT_EQ (combo.getText(), w.text != nullptr ? juce::String (w.text) : combo.getItemText (w.value));
                 }
                 else if (w.shows == Shows::display)
                 {
                     const juce::String expected = w.text != nullptr ? juce::String (w.text)
                                                 : w.number == 14  ? SYS_ALTKEYBCH_LIST_NAME[w.value]
                                                                   : juce::String (EQ_FREQ_NAME[w.value]) + "Hz";
                     EXPECT_EQ (s.p.sysDisplays()[w.control].getText(), expected);
                 }

                 // The whole page reads as a whole refresh of the same record shows it.
                 const auto shown = systemPageState (s.p);
                 s.p.setSystem();
                 EXPECT_EQ (shown, systemPageState (s.p));
             },
             nullptr,
             {},
             nullptr };
}

std::vector<Report> allReports()
{
    std::vector<Report> reports { modeReport ("TheSongModeMessageOnTheLivePage", 1),
                                  modeReport ("TheProgramModeMessageOnTheLivePage", 0),
                                  modeReport ("TheProgramModeMessageThenAMixerNameDoubleClicked", 0, true),
                                  keyRangeReport(),
                                  splitPointReport(),
                                  liveSetAnswerAfterOwnProgramReport ("ALiveSetPadsAnswerAfterAProgramOfTheInstrumentsOwn",
                                                                      false),
                                  liveSetAnswerAfterOwnProgramReport (
                                      "ALiveSetPadsAnswerAfterAProgramOfTheInstrumentsOwnOnAnotherPad", true),
                                  timbreReport() };
    for (auto& w : systemWires)
        reports.push_back (systemWireReport (w));
    return reports;
}

class WhatTheInstrumentReports : public ::testing::TestWithParam<Report> {};
} // namespace

TEST_P (WhatTheInstrumentReports, IsShownAtOnceAndSendsNothingAndTheNextClickActsOnWhatIsShown)
{
    const auto& r = GetParam();
    Session s;
    if (r.instrumentHolds != nullptr)
        r.instrumentHolds (s.f.sim);
    s.f.connect();
    r.userOpens (s);
    ASSERT_TRUE (s.f.settle());
    s.f.sim.clearReceived();

    for (auto& message : r.reported)
        s.deliver (message);

    if (r.heldAnswersFollow)
    {
        s.f.sim.answerHeld();
        ASSERT_TRUE (s.f.settle());
    }

    EXPECT_TRUE (s.sent().empty());
    r.expectShown (s);

    if (r.thenUserClicks == nullptr)
        return;

    s.f.sim.clearReceived();
    r.thenUserClicks (s);
    ASSERT_TRUE (s.f.settle());

    EXPECT_EQ (s.sent(), r.clickSends);
    r.expectAfterClick (s);
}

INSTANTIATE_TEST_SUITE_P (Reports, WhatTheInstrumentReports, ::testing::ValuesIn (allReports()),
                          [] (const auto& info) { return info.param.label; });

//==============================================================================
// LOAD of a program file: the name list and the pad of that program take the loaded name
// when the program goes into the instrument's memory, and when there is no instrument to ask.

namespace
{
struct Load
{
    const char* label;
    bool connected;
    const char* padCode; // the PROGRAM MODE pad of the program replaced
};

void PrintTo (const Load& l, std::ostream* os) { *os << l.label; }

class LoadingAProgramFile : public ::testing::TestWithParam<Load> {};
} // namespace

TEST_P (LoadingAProgramFile, PutsItsNameInTheNameListWhereItWent)
{
    const auto& c = GetParam();
    ConnectFixture f;
    ReportProbe p (*f.editor);
    if (c.connected)
        f.connect();

    auto loaded = DEFAULT_PROGRAM;
    loaded.ep.volume = 33;
    setProgramName (loaded, "Grand Stage");
    const auto image = ProgramFiles::programImage (loaded);
    auto file = f.folder.getChildFile ("Grand Stage.CVP");
    ASSERT_TRUE (file.replaceWithData (image.data(), image.size()));

    const int target = p.currentProgram();
    ASSERT_EQ (p.programNames()[target], c.connected ? SimulatedInstrument::programNameFor (target) : "EMPTY");
    if (c.connected)
        f.whileBoxTitled ("Confirm File Load", nullptr, "Yes");
    f.sim.clearReceived();

    pressLoad (f, file);
    ASSERT_TRUE (f.settle());

    EXPECT_EQ (p.currentProgram(), target);
    EXPECT_EQ (p.programNames()[target], "Grand Stage");
    EXPECT_EQ (p.programListCombo().getSelectedItemIndex(), target);
    EXPECT_TRUE (p.programListCombo().getText().endsWith ("  Grand Stage"));
    for (auto& combo : p.songPartCombos())
        EXPECT_EQ (combo.getItemText (target), p.programListCombo().getText());

    const auto sentByLoad = sentBy (f.sim);

    // The Live page's pad of that program reads the name too.
    EditorTest::click (p.liveButton());
    EditorTest::click (p.liveModeTabs()[LIVE_MODE_PROGRAM]);
    auto& pad = p.programPads()[target % PROGRAMS_PER_BANK];
    EXPECT_TRUE (pad.isVisible());
    EXPECT_EQ (pad.getLineText (1), c.padCode);
    EXPECT_EQ (pad.getLineText (2), "Grand Stage");

    std::vector<Bytes> expected;
    if (c.connected)
    {
        // Into the edit buffer, stored in its place, then asked back.
        expected = { bytesOf (*Sysex::programDump (loaded)), parameterMessage (0x14, target >> 7, target & 0x7F, 0, 0),
                     parameterMessage (0x12, target >> 7, target & 0x7F, 0, 0) };
    }
    EXPECT_EQ (sentByLoad, expected);
}

INSTANTIATE_TEST_SUITE_P (Instruments, LoadingAProgramFile,
                          ::testing::Values (Load { "WithNoInstrument", false, "A01" },
                                             Load { "WithTheInstrumentConnected", true, "C06" }),
                          [] (const auto& info) { return std::string (info.param.label); });
