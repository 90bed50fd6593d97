// The minus/plus buttons and switches of the Program sub-panels (COMMON, KEY
// RANGE, the part panels, SYNTH-8, EFFECTS and REVERB) clicked in a headless
// editor on the simulated instrument: the byte stored, the display and the
// whole message the instrument receives.
#include "EditorTestSupport.h"

#include "Const/Layout.h"
#include "Const/LayoutEffects.h"
#include "Const/ProgramSteps.h"

#include <functional>

using namespace EditorTest;

// Drives the editor through its own button handlers and compares three results of each click:
// program bytes, label text and the messages that arrived. The probe exposes the editor's members,
// and the fixture builds on it with helpers that find a control by caption through the editor's
// descriptor tables. Tests write straight into the program record the editor works on, so a byte
// can be put at an edge without a redraw or a message. Order matters: bytes that choose a layer,
// zone, slot or effect are set before the sub-panel is shown, and the instrument's log is cleared
// after arranging and before clicking. A table holds the single-control cases, and separate tests
// cover layout, overlays, repeats, a closed output and lamps.
struct StepButtonsTestTag;

// Specialized on a tag declared for these tests, so its accessors cannot clash with another
// specialization of the same template elsewhere in the test program.
template <>
struct EditorProbe<StepButtonsTestTag>
{
    // Keeps a reference and owns nothing: the editor has to outlive the probe, which is why the
    // fixture drops the probe before it destroys the harness.
    explicit EditorProbe (MainComponent& e) : ed (e) {}
    MainComponent& ed;

// Each use makes a function with the member's own name that returns it by reference, so a test can
// write through it, as in currentKeyRangePart() = PART_CL. A member renamed in the editor breaks
// the build here rather than a test at run time.
#define CORVANE_PROBE(name) auto& name() { return ed.name; }
    CORVANE_PROBE (programButton) CORVANE_PROBE (progTabButtons) CORVANE_PROBE (progTabLeds)
    CORVANE_PROBE (programParams) CORVANE_PROBE (currentKeyRangePart) CORVANE_PROBE (currentSoundColLayer)
    CORVANE_PROBE (currentExternalZone) CORVANE_PROBE (currentEffectsSlot) CORVANE_PROBE (currentEffectsView)
    CORVANE_PROBE (currentProgPanel) CORVANE_PROBE (efxOnOffButton) CORVANE_PROBE (efxReverbSendPlusButton)
    CORVANE_PROBE (efxReverbSendMinusButton) CORVANE_PROBE (efxReverbSendLabel) CORVANE_PROBE (efxPanels)
    CORVANE_PROBE (synthSelectButtons) CORVANE_PROBE (synthOsc2Panel) CORVANE_PROBE (synthModEnvPanel)
    CORVANE_PROBE (synthLfo2Panel) CORVANE_PROBE (synthOscSelect) CORVANE_PROBE (synthEnvSelect)
    CORVANE_PROBE (synthLfoSelect) CORVANE_PROBE (midiOutput) CORVANE_PROBE (splitPointLabels)
    CORVANE_PROBE (partOnOffButtons) CORVANE_PROBE (mixerOnOffButtons) CORVANE_PROBE (reverbOnOffButton)
    CORVANE_PROBE (synthButtons) CORVANE_PROBE (epMinusButtons) CORVANE_PROBE (epPlusButtons)
    CORVANE_PROBE (efxTremoloPlusButtons)
#undef CORVANE_PROBE

    /** Opens the instrument's ports on the editor as a successful CONNECT
        leaves them, without the keep-alive timer, so that only the edits'
        messages reach the instrument. */
    void openPorts (MidiSeam& seam, int index)
    {
        // The editor is passed as the input's callback, so whatever the instrument sends back
        // arrives at the editor as it would over a real port. The cast picks that one base class
        // of the editor.
        ed.midiInput = seam.openInput (index, static_cast<juce::MidiInputCallback*> (&ed));
        ed.midiOutput = seam.openOutput (index);
        ed.midiInput->start();
        // One index serves both directions, so input and output must belong to the same simulated
        // device.
        ed.midiInputIndex = index;
        ed.midiOutputIndex = index;
        // Set last, when both ports are in place, so the flag is not true while a port is still
        // missing.
        ed.connected = true;
    }

    // Drops the output alone: the input stays open and the connected flag stays true. Editing code
    // therefore has to look at the output itself before it sends.
    void closeOutput() { ed.midiOutput = nullptr; }

    // These forwards take a panel and a row of that panel's descriptor table, not a position on
    // screen. They return pointers, and the fixture's helpers dereference them unchecked; the
    // descriptor test is where each row is checked for null.
    juce::Label* stepDisplay (int panel, int row) { return ed.stepDisplay (panel, row); }
    juce::Button* stepButton (int panel, int row, bool plus) { return ed.stepButton (panel, row, plus); }
    juce::Button* switchButton (int panel, int row) { return ed.switchButton (panel, row); }
    // Returns the start of an array of a view's labels. It is indexed with the control's index
    // from EffectsViews, which effectIndex looks up, and the plus and minus arrays below use the
    // same index.
    CustomLabel* effectsViewLabels (int view) { return ed.effectsViewLabels (view); }
    juce::ImageButton* effectsViewButtons (int view, bool plus) { return ed.effectsViewButtons (view, plus); }
    juce::ImageButton* effectsViewSwitch (int view) { return ed.effectsViewSwitch (view); }
    void setProgEffectsType() { ed.setProgEffectsType(); }
    // Enters the click handler directly, without a mouse or a button state change. The held-button
    // test uses it to stand for one auto-repeat.
    void buttonClicked (juce::Button* b) { ed.buttonClicked (b); }
};

using StepProbe = EditorProbe<StepButtonsTestTag>;

namespace
{
using Bytes = std::vector<int>;

// Widens the raw bytes to int so that they compare directly with the expected lists, which mix
// literals such as 0xF0 with int variables.
Bytes bytesOf (const juce::MidiMessage& m)
{
    // The raw data includes the framing bytes F0 and F7, so expected messages must contain them
    // too.
    return Bytes (m.getRawData(), m.getRawData() + m.getRawDataSize());
}

// Failures are compared and printed as text such as "F0 31 1C". Padding to two digits keeps 5
// readable as "05", and the trim removes the space left after the last byte.
juce::String hex (const Bytes& b)
{
    juce::String s;
    for (int x : b)
        s << juce::String::toHexString (x).paddedLeft ('0', 2).toUpperCase() << " ";
    return s.trim();
}

/** The effect type and sub-type bytes that show a view. */
std::pair<int, int> typeFor (int view)
{
    // Views up to the delay have a type of their own, with sub-type 0. The later ones share the
    // type EFX_OTHERS and are told apart by the sub-type, counted from the three-band equalizer:
    // EFX_VIEW_PEQ3 gives EFX_OTHERS and 0. This relies on the view constants keeping their order.
    return view <= EFX_VIEW_DELAY ? std::make_pair (view, 0) : std::make_pair ((int) EFX_OTHERS, view - EFX_VIEW_PEQ3);
}

// Fixture shared by the plain tests and, through SteppingEdge, by the table of edge cases. Its
// members are public because the table's functions are free lambdas that receive the fixture as an
// argument.
class SteppingButtons : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The editor must exist before the probe can refer to it, and the ports are opened before
        // the first click. Anything sent while the Program page opens lands in the instrument's
        // log, so a test that counts messages clears the log first.
        harness.create();
        probe = std::make_unique<StepProbe> (*harness.editor);
        probe->openPorts (harness.instrument, 1);
        click (probe->programButton());
    }

    void TearDown() override
    {
        // The probe refers to the editor, so it goes first.
        probe = nullptr;
        harness.destroy();
    }

    // The program record as plain bytes; the numbers used throughout the tests are offsets into
    // it. A write here bypasses the handlers: nothing is redrawn or sent until a click or a new
    // show. That lets a later label check prove that the click did the redraw.
    juce::uint8* program() { return probe->programParams().bytes(); }

    void show (int panel)
    {
        // Goes through the tab button, so the sub-panel is laid out from the current bytes just as
        // for a user. The assertion leaves this helper and not the caller, so a test that calls it
        // continues after a failure here.
        click (probe->progTabButtons()[panel]);
        ASSERT_EQ (probe->currentProgPanel(), panel);
    }

    /** The row of a sub-panel's table with this caption (the nth when captions repeat). */
    int pairRow (int panel, const char* caption, int nth = 0)
    {
        // The panel must have a descriptor table, because the result is dereferenced at once.
        auto& pairs = ProgramSteps::panel (panel)->pairs;
        // The counter drops only when the caption matches, since the && stops earlier otherwise.
        // With nth 1, the first match compares 1 with 0 and leaves 0, and the second match
        // compares 0 with 0 and is returned.
        for (int r = 0; r < (int) pairs.size(); ++r)
            if (juce::String (pairs[(size_t) r].caption) == caption && nth-- == 0)
                return r;
        // An unknown caption marks the test as failed but still yields row 0, so that the callers
        // have a control to return. Later failures in the same test may follow from this one.
        ADD_FAILURE() << "no pair " << caption << " on panel " << panel;
        return 0;
    }

    // Same search as pairRow, but in the table of switches. Rows of the two tables are numbered
    // separately, so a row found here is valid for switchButton and not for stepButton.
    int switchRow (int panel, const char* caption, int nth = 0)
    {
        auto& switches = ProgramSteps::panel (panel)->switches;
        for (int r = 0; r < (int) switches.size(); ++r)
            if (juce::String (switches[(size_t) r].caption) == juce::String (caption) && nth-- == 0)
                return r;
        ADD_FAILURE() << "no switch " << caption << " on panel " << panel;
        return 0;
    }

    // Finds the button by caption, so a case keeps working when rows of a table are reordered.
    // When a caption repeats on a panel, nth follows the table's order.
    juce::Button& pairButton (int panel, const char* caption, bool plus, int nth = 0)
    {
        return *probe->stepButton (panel, pairRow (panel, caption, nth), plus);
    }

    // Has no nth parameter: for a repeated caption it gives the display of the first row.
    juce::Label& pairDisplay (int panel, const char* caption)
    {
        return *probe->stepDisplay (panel, pairRow (panel, caption));
    }

    // Needs nth where captions repeat, as with Sync on the SYNTH-8 panel: 0 is LFO 1, 1 is LFO 2
    // and 2 is the arpeggiator.
    juce::Button& switchOf (int panel, const char* caption, int nth = 0)
    {
        return *probe->switchButton (panel, switchRow (panel, caption, nth));
    }

    /** A display of an effect view found by the caption its panel shows. */
    int effectIndex (int view, const char* caption)
    {
        // Filters on the kind as well, so a control of another kind with the same caption is
        // passed over. The result is the control's own index field, not its position in the list;
        // the two need not agree.
        for (auto& c : EffectsViews::view (view).controls)
            if (c.kind == EffectsViews::Kind::display && juce::String (c.caption) == caption)
                return c.index;
        ADD_FAILURE() << "no display " << caption << " in view " << view;
        return 0;
    }

    // Uses the index of the display, which works because a display and its two buttons share one
    // index in their arrays.
    juce::Button& effectButton (int view, const char* caption, bool plus)
    {
        return probe->effectsViewButtons (view, plus)[effectIndex (view, caption)];
    }

    // Label that belongs to the same index as the buttons returned by effectButton, so a case can
    // click one and read the other.
    juce::Label& effectDisplay (int view, const char* caption)
    {
        return probe->effectsViewLabels (view)[effectIndex (view, caption)];
    }

    // The bytes of one effect slot, the same memory that program() reaches from fx1 or fx2 on. The
    // tests use byte 0 for on/off, 3 for the reverb send, 4 for the type, 5 for the preset and 6
    // for the sub-type.
    juce::uint8* slot (int s) { return reinterpret_cast<juce::uint8*> (&probe->programParams().efx[s]); }

    /** Shows the EFFECTS sub-panel with slot s holding the view's type and the preset. */
    void showEffect (int view, int s, int preset = 0)
    {
        // The slot choice, type, sub-type and preset are written before the sub-panel is shown,
        // because it lays out the view from them. Bytes 4, 5 and 6 are overwritten on each call,
        // so a case that wants another value there has to set it afterwards and call
        // refreshEffects, as the automatic wah case does with byte 6.
        probe->programParams().panel.efxSlot = (juce::uint8) s;
        const auto type = typeFor (view);
        slot (s)[4] = (juce::uint8) type.first;
        slot (s)[6] = (juce::uint8) type.second;
        slot (s)[5] = (juce::uint8) preset;
        show (PROG_PANEL_EFFECTS);
        // Confirms that the editor chose the intended slot and view. Without this, a click on a
        // control of a view that is not shown would do nothing, and the cause would be hard to
        // see.
        ASSERT_EQ (probe->currentEffectsSlot(), s);
        ASSERT_EQ (probe->currentEffectsView(), view);
    }

    /** Slot byte n changed after the view was laid out: show it as a refresh would. */
    void refreshEffects() { probe->setProgEffectsType(); }

    // Copies what the instrument has received since its log was last cleared, in order of arrival.
    // Call it after the clicks; a copy taken earlier does not grow.
    std::vector<Bytes> sent()
    {
        std::vector<Bytes> out;
        for (auto& m : harness.instrument.getReceived())
            out.push_back (bytesOf (m));
        return out;
    }

    // Declared before the probe, so that the probe is also destroyed first if the members are torn
    // down without TearDown.
    EditorHarness harness;
    std::unique_ptr<StepProbe> probe;
};

//==============================================================================
// One table of edge cases: arrange, click, then the bytes, the display and
// the messages, whole.

struct EdgeCase
{
    // Becomes part of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores, as GoogleTest demands of parameter names.
    const char* name;
    // Runs first. What it causes to be sent is discarded, so it may show panels freely.
    std::function<void (SteppingButtons&)> arrange;
    // Looked up after arrange, once, and the same button is used for all the clicks.
    std::function<juce::Button& (SteppingButtons&)> button;
    // Also lists neighbours that must not move. In the external zone 2 case, byte 222 goes to 1
    // while 198, the same setting of zone 1 stored 24 bytes lower, must still be 0.
    std::vector<std::pair<int, int>> bytes;   // program byte, value after the clicks
    // May be nullptr only when the text is nullptr too, because it is called whenever there is a
    // text to compare.
    std::function<juce::Label& (SteppingButtons&)> display;
    const char* text;                         // nullptr: not checked
    // Complete messages in order; an empty list demands silence. A stepped value travels as two
    // seven-bit halves, so Master Tempo 250 ends in 01 7A, which is 1 x 128 + 122. The Clavi low
    // key message differs: its 01 stands before key 59 (3B), a value that would fit in one half.
    std::vector<Bytes> messages;
    // Last and with a default, so that rows can leave it out. The flanger case sets 2: the first
    // click takes 120 to 127, and the second stays there but sends again, hence its two equal
    // messages.
    int clicks = 1;
};

// GoogleTest finds this by argument type and prints the case's name instead of a dump of the
// struct's raw bytes.
void PrintTo (const EdgeCase& c, std::ostream* os) { *os << c.name; }

// Joins the parameter interface to the existing fixture. TestWithParam would not do here, since it
// brings a second ::testing::Test base beside the one SteppingButtons already has.
class SteppingEdge : public SteppingButtons, public ::testing::WithParamInterface<EdgeCase>
{
};

using S = SteppingButtons;

// Offsets of the two effect slots in the program bytes, 24 apart: slot (1)[7] is program()[327],
// written as fx2 + 7 in the table. In a message the fourth byte names the slot, 0B for the first
// and 0C for the second, and the sixth is the offset inside it.
constexpr int fx1 = 296, fx2 = 320;

// Rules the rows pin down: a step at the end of a range keeps the byte yet sends again (Detune at
// 114). A byte outside its range snaps to the nearest end whichever way it is stepped (Note Shift
// 200 to 112, EQ gain 0 to 4). With sync on, a speed moves between division starts (13 up to 16 or
// down to 0). A zone's keys may not cross, and such a click sends nothing (Low Key plus with both
// at 60). Clicks on KEY RANGE with no bar selected change nothing either.
const EdgeCase edgeCases[] {
    { "EPianoDetunePlusAtTheTopStaysAndSendsAgain",
      [] (S& t) { t.show (PROG_PANEL_EPIANO); t.program()[73] = 114; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EPIANO, "Detune", true); },
      { { 73, 114 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EPIANO, "Detune"); }, "+50",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x05, 0x00, 0x72, 0xF7 } } },
    { "MasterTempoPlusFrom127GoesOutAsTwoBytes",
      [] (S& t) { t.show (PROG_PANEL_COMMON); t.program()[28] = 127; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_COMMON, "Master Tempo", true); },
      { { 28, 128 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_COMMON, "Master Tempo"); }, "128",
      { { 0xF0, 0x31, 0x1C, 0x09, 0x00, 0x08, 0x01, 0x00, 0xF7 } } },
    { "MasterTempoPlusAt250Stays",
      [] (S& t) { t.show (PROG_PANEL_COMMON); t.program()[28] = 250; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_COMMON, "Master Tempo", true); },
      { { 28, 250 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x09, 0x00, 0x08, 0x01, 0x7A, 0xF7 } } },
    { "SplitPointMinusRedrawsBothSplitPointDisplays",
      [] (S& t) { t.show (PROG_PANEL_COMMON); t.program()[21] = 61; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_COMMON, "Split Point", false); },
      { { 21, 60 } }, [] (S& t) -> juce::Label& { return t.probe->splitPointLabels()[1]; }, "C4",
      { { 0xF0, 0x31, 0x1C, 0x09, 0x00, 0x01, 0x00, 0x3C, 0xF7 } } },
    { "ExternalZone2BankMsbPlusFromOff",
      [] (S& t) { t.program()[358] = 1; t.show (PROG_PANEL_EXTERNAL); t.program()[222] = 0; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EXTERNAL, "Bank MSB", true); },
      { { 222, 1 }, { 198, 0 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EXTERNAL, "Bank MSB"); },
      "0", { { 0xF0, 0x31, 0x1C, 0x08, 0x07, 0x06, 0x00, 0x01, 0xF7 } } },
    { "ExternalBankMsbMinusFromOneShowsOff",
      [] (S& t) { t.program()[358] = 1; t.show (PROG_PANEL_EXTERNAL); t.program()[222] = 1; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EXTERNAL, "Bank MSB", false); },
      { { 222, 0 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EXTERNAL, "Bank MSB"); }, "OFF",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x07, 0x06, 0x00, 0x00, 0xF7 } } },
    { "ExternalBankLsbAt128GoesOutAsOneZero",
      [] (S& t) { t.program()[358] = 0; t.show (PROG_PANEL_EXTERNAL); t.program()[197] = 127; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EXTERNAL, "Bank LSB", true); },
      { { 197, 128 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EXTERNAL, "Bank LSB"); }, "127",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x04, 0x05, 0x01, 0x00, 0xF7 } } },
    { "ExternalChannelPlusAt16Stays",
      [] (S& t) { t.program()[358] = 0; t.show (PROG_PANEL_EXTERNAL); t.program()[195] = 15; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EXTERNAL, "Channel", true); },
      { { 195, 15 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EXTERNAL, "Channel"); }, "16",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x04, 0x03, 0x00, 0x0F, 0xF7 } } },
    { "ClaviZoneLowKeyPlusAtTheHighKeyDoesNothing",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.probe->currentKeyRangePart() = PART_CL; t.program()[40] = 60; t.program()[41] = 60; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "Low Key", true); },
      { { 40, 60 }, { 41, 60 } }, nullptr, nullptr, {} },
    { "ClaviZoneHighKeyMinusAtTheLowKeyDoesNothing",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.probe->currentKeyRangePart() = PART_CL; t.program()[40] = 60; t.program()[41] = 60; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "High Key", false); },
      { { 40, 60 }, { 41, 60 } }, nullptr, nullptr, {} },
    { "ClaviZoneLowKeyMinusBelowTheHighKey",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.probe->currentKeyRangePart() = PART_CL; t.program()[40] = 60; t.program()[41] = 60; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "Low Key", false); },
      { { 40, 59 }, { 41, 60 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_KEY_RANGE, "Low Key"); },
      "B3", { { 0xF0, 0x31, 0x1C, 0x0A, 0x00, 0x02, 0x01, 0x3B, 0xF7 } } },
    { "KeyRangeWithoutASelectedBarDoesNothing",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.program()[36] = 10; t.program()[37] = 90; t.program()[34] = 7; t.program()[35] = 9; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "High Key", true); },
      { { 36, 10 }, { 37, 90 }, { 34, 7 }, { 35, 9 } }, nullptr, nullptr, {} },
    { "KeyRangeSplitPointWithoutASelectedBarDoesNothing",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.program()[21] = 60; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "Split Point", true); },
      { { 21, 60 } }, nullptr, nullptr, {} },
    { "KeyRangeSplitPointPlusWithABarSelected",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.probe->currentKeyRangePart() = PART_S8; t.program()[21] = 60; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "Split Point", true); },
      { { 21, 61 } }, [] (S& t) -> juce::Label& { return t.probe->splitPointLabels()[0]; }, "C#4",
      { { 0xF0, 0x31, 0x1C, 0x09, 0x00, 0x01, 0x00, 0x3D, 0xF7 } } },
    { "SplitPartMinusStoresLower",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.probe->currentKeyRangePart() = PART_EP; t.program()[54] = 0; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "Split Part", false); },
      { { 54, 1 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_KEY_RANGE, "Split Part"); }, "Lower",
      { { 0xF0, 0x31, 0x1C, 0x0A, 0x00, 0x00, 0x00, 0x01, 0xF7 } } },
    { "SplitPartPlusStoresUpper",
      [] (S& t) { t.show (PROG_PANEL_KEY_RANGE); t.probe->currentKeyRangePart() = PART_SC2; t.program()[60] = 1; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_KEY_RANGE, "Split Part", true); },
      { { 60, 0 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_KEY_RANGE, "Split Part"); }, "Upper",
      { { 0xF0, 0x31, 0x1C, 0x0A, 0x00, 0x06, 0x00, 0x00, 0xF7 } } },
    { "TremSpeedWithSyncOnPlusStepsToTheNextDivision",
      [] (S& t) { t.show (PROG_PANEL_EPIANO); t.program()[87] = 1; t.program()[85] = 13; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EPIANO, "Trem Speed", true); },
      { { 85, 16 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x12, 0x00, 0x10, 0xF7 } } },
    { "TremSpeedWithSyncOnMinusStepsToThePreviousDivision",
      [] (S& t) { t.show (PROG_PANEL_EPIANO); t.program()[87] = 1; t.program()[85] = 13; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EPIANO, "Trem Speed", false); },
      { { 85, 0 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x12, 0x00, 0x00, 0xF7 } } },
    { "TremWavePlusAtTheSixthWaveStays",
      [] (S& t) { t.show (PROG_PANEL_EPIANO); t.program()[86] = 5; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_EPIANO, "Trem Wave", true); },
      { { 86, 5 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EPIANO, "Trem Wave"); },
      "Wr200", { { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x13, 0x00, 0x05, 0xF7 } } },
    { "TremSyncSwitchedOnStoresAndSends",
      [] (S& t) { t.program()[87] = 0; t.program()[85] = 77; t.show (PROG_PANEL_EPIANO); },
      [] (S& t) -> juce::Button& { return t.switchOf (PROG_PANEL_EPIANO, "Trem Sync"); },
      { { 87, 1 }, { 85, 77 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_EPIANO, "Trem Speed"); },
      "1/8", { { 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x14, 0x00, 0x01, 0xF7 } } },
    { "SoundCollectionLayer2DetunePlusNamesPart6",
      [] (S& t) { t.program()[357] = 1; t.program()[174] = 64; t.program()[150] = 64; t.show (PROG_PANEL_SOUND_COL); },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SOUND_COL, "Detune", true); },
      { { 174, 65 }, { 150, 64 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_SOUND_COL, "Detune"); },
      "+1", { { 0xF0, 0x31, 0x1C, 0x08, 0x06, 0x06, 0x00, 0x41, 0xF7 } } },
    { "ClaviMuteValueMinusAt30Stays",
      [] (S& t) { t.show (PROG_PANEL_CLAVI); t.program()[138] = 30; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_CLAVI, "Mute Value", false); },
      { { 138, 30 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_CLAVI, "Mute Value"); }, "30",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x02, 0x17, 0x00, 0x1E, 0xF7 } } },
    { "ClaviRockerSwitchedOn",
      [] (S& t) { t.program()[135] = 0; t.show (PROG_PANEL_CLAVI); },
      [] (S& t) -> juce::Button& { return t.switchOf (PROG_PANEL_CLAVI, "C-D"); },
      { { 135, 1 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x02, 0x14, 0x00, 0x01, 0xF7 } } },
    { "APianoBrilliancePlus",
      [] (S& t) { t.show (PROG_PANEL_APIANO); t.program()[112] = 0; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_APIANO, "Brilliance", true); },
      { { 112, 1 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_APIANO, "Brilliance"); },
      "-4.9", { { 0xF0, 0x31, 0x1C, 0x08, 0x03, 0x11, 0x00, 0x01, 0xF7 } } },
    { "SoundCollectionLayer2SwitchWritesLayer2AndNamesPart6",
      [] (S& t) { t.program()[357] = 1; t.program()[179] = 0; t.program()[155] = 0; t.show (PROG_PANEL_SOUND_COL); },
      [] (S& t) -> juce::Button& { return t.switchOf (PROG_PANEL_SOUND_COL, "Sustain Pedal"); },
      { { 179, 1 }, { 155, 0 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x06, 0x0C, 0x00, 0x01, 0xF7 } } },
    { "SoundCollectionKnob3PlusOnLayer1",
      [] (S& t) { t.show (PROG_PANEL_SOUND_COL); t.probe->currentSoundColLayer() = 0; t.program()[162] = 126; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SOUND_COL, "Knob 3", true); },
      { { 162, 127 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_SOUND_COL, "Knob 3"); }, "127",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x01, 0x13, 0x00, 0x7F, 0xF7 } } },
    { "SynthDetunePlusFromTheMiddle",
      [] (S& t) { t.show (PROG_PANEL_SYNTH); t.program()[244] = 64; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SYNTH, "Detune", true); },
      { { 244, 65 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_SYNTH, "Detune"); }, "+1",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x04, 0x00, 0x41, 0xF7 } } },
    { "SynthVelocitySensMinusAtTheBottomStays",
      [] (S& t) { t.show (PROG_PANEL_SYNTH); t.program()[246] = 59; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SYNTH, "Velocity Sens", false); },
      { { 246, 59 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x06, 0x00, 0x3B, 0xF7 } } },
    { "SynthNoteShiftReceivedOutOfRangeSnapsWithMinus",
      [] (S& t) { t.show (PROG_PANEL_SYNTH); t.program()[245] = 200; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SYNTH, "Note Shift", false); },
      { { 245, 112 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x05, 0x00, 0x70, 0xF7 } } },
    { "SynthNoteShiftReceivedOutOfRangeSnapsWithPlus",
      [] (S& t) { t.show (PROG_PANEL_SYNTH); t.program()[245] = 200; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SYNTH, "Note Shift", true); },
      { { 245, 112 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x05, 0x00, 0x70, 0xF7 } } },
    { "SynthReverbSendPlusAtTheTopStays",
      [] (S& t) { t.show (PROG_PANEL_SYNTH); t.program()[243] = 127; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_SYNTH, "Reverb Send", true); },
      { { 243, 127 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_SYNTH, "Reverb Send"); }, "127",
      { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x03, 0x00, 0x7F, 0xF7 } } },
    { "SynthArpHoldSwitchedOn",
      [] (S& t) { t.program()[415] = 0; t.show (PROG_PANEL_SYNTH); },
      [] (S& t) -> juce::Button& { return t.switchOf (PROG_PANEL_SYNTH, "Hold"); },
      { { 415, 1 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x42, 0x00, 0x01, 0xF7 } } },
    { "SynthLfo1SyncSwitchedOn",
      [] (S& t) { t.program()[391] = 0; t.show (PROG_PANEL_SYNTH); },
      [] (S& t) -> juce::Button& { return t.switchOf (PROG_PANEL_SYNTH, "Sync", 0); },
      { { 391, 1 }, { 397, 0 }, { 417, 0 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x33, 0x00, 0x01, 0xF7 } } },
    { "SynthLfo2SyncSwitchedOn",
      [] (S& t) { t.program()[397] = 0; t.show (PROG_PANEL_SYNTH); },
      [] (S& t) -> juce::Button& { return t.switchOf (PROG_PANEL_SYNTH, "Sync", 1); },
      { { 397, 1 }, { 391, 0 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x39, 0x00, 0x01, 0xF7 } } },
    { "SynthModuleSwitchedOff",
      [] (S& t) { t.show (PROG_PANEL_SYNTH); t.program()[240] = 1; t.probe->partOnOffButtons()[5].setToggleState (true, juce::dontSendNotification); },
      [] (S& t) -> juce::Button& { return t.probe->partOnOffButtons()[5]; },
      { { 240, 0 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x08, 0x05, 0x00, 0x00, 0x00, 0xF7 } } },
    { "TremoloDepthPlusAtTheTopWithFx2Shown",
      [] (S& t) { t.slot (1)[7] = 127; t.showEffect (EFX_VIEW_TREMOLO, 1); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_TREMOLO, "LFO Depth", true); },
      { { fx2 + 7, 127 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_TREMOLO, "LFO Depth"); }, "10.0",
      { { 0xF0, 0x31, 0x1C, 0x0C, 0x00, 0x07, 0x00, 0x7F, 0xF7 } } },
    { "ChorusSpeedWithSyncPlusGoesToTheNextDivision",
      [] (S& t) { t.slot (0)[11] = 1; t.slot (0)[8] = 13; t.showEffect (EFX_VIEW_CHORUS, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_CHORUS, "LFO Speed", true); },
      { { fx1 + 8, 16 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_CHORUS, "LFO Speed"); }, "1/1T",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x10, 0xF7 } } },
    { "ChorusSpeedWithSyncMinusGoesToThePreviousDivision",
      [] (S& t) { t.slot (0)[11] = 1; t.slot (0)[8] = 13; t.showEffect (EFX_VIEW_CHORUS, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_CHORUS, "LFO Speed", false); },
      { { fx1 + 8, 0 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_CHORUS, "LFO Speed"); }, "1/1",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x00, 0xF7 } } },
    { "FlangerSpeedWithSyncPlusTwiceReachesTheLastDivision",
      [] (S& t) { t.slot (0)[12] = 1; t.slot (0)[8] = 120; t.showEffect (EFX_VIEW_FLANGER, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_FLANGER, "LFO Speed", true); },
      { { fx1 + 8, 127 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_FLANGER, "LFO Speed"); }, "1/64",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x7F, 0xF7 }, { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x7F, 0xF7 } },
      2 },
    { "FlangerSpeedWithSyncMinusFromTheLastDivision",
      [] (S& t) { t.slot (0)[12] = 1; t.slot (0)[8] = 127; t.showEffect (EFX_VIEW_FLANGER, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_FLANGER, "LFO Speed", false); },
      { { fx1 + 8, 112 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_FLANGER, "LFO Speed"); }, "1/32",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x70, 0xF7 } } },
    { "TremoloSyncOnRewritesOnlyTheSpeedDisplay",
      [] (S& t) { t.slot (0)[11] = 0; t.slot (0)[8] = 77; t.showEffect (EFX_VIEW_TREMOLO, 0); },
      [] (S& t) -> juce::Button& { return *t.probe->effectsViewSwitch (EFX_VIEW_TREMOLO); },
      { { fx1 + 11, 1 }, { fx1 + 8, 77 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_TREMOLO, "LFO Speed"); },
      "1/8", { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0B, 0x00, 0x01, 0xF7 } } },
    { "TremoloSyncOffShowsTheSpeedOnTheScale",
      [] (S& t) { t.slot (0)[11] = 1; t.slot (0)[8] = 77; t.showEffect (EFX_VIEW_TREMOLO, 0); },
      [] (S& t) -> juce::Button& { return *t.probe->effectsViewSwitch (EFX_VIEW_TREMOLO); },
      { { fx1 + 11, 0 }, { fx1 + 8, 77 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_TREMOLO, "LFO Speed"); },
      "6.1", { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0B, 0x00, 0x00, 0xF7 } } },
    { "WahControlInControlModeStepsByOneWhateverSync",
      [] (S& t) { t.slot (0)[12] = 1; t.slot (0)[11] = 50; t.showEffect (EFX_VIEW_WAH, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_WAH, "LFO Speed", false); },
      { { fx1 + 11, 49 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_WAH, "LFO Speed"); }, "49",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0B, 0x00, 0x31, 0xF7 } } },
    { "WahControlInAutoModeWithSyncStepsByDivisions",
      [] (S& t) { t.slot (0)[12] = 1; t.slot (0)[11] = 50; t.showEffect (EFX_VIEW_WAH, 0); t.slot (0)[6] = 1; t.refreshEffects(); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_WAH, "LFO Speed", false); },
      { { fx1 + 11, 40 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0B, 0x00, 0x28, 0xF7 } } },
    { "EffectEqGainReceivedAsZeroSnapsToItsBottom",
      [] (S& t) { t.slot (0)[12] = 0; t.showEffect (EFX_VIEW_TREMOLO, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_TREMOLO, "EQ Low Gain", true); },
      { { fx1 + 12, 4 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_TREMOLO, "EQ Low Gain"); }, "-12.0",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0C, 0x00, 0x04, 0xF7 } } },
    { "EffectEqGainReceivedAs127SnapsToItsTop",
      [] (S& t) { t.slot (0)[11] = 127; t.showEffect (EFX_VIEW_AMP, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_AMP, "Treble", false); },
      { { fx1 + 11, 124 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_AMP, "Treble"); }, "+12.0",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0B, 0x00, 0x7C, 0xF7 } } },
    { "Peq5Mid2QPlusAtTheTopStays",
      [] (S& t) { t.slot (0)[14] = 14; t.showEffect (EFX_VIEW_PEQ5, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_PEQ5, "Mid2 Q", true); },
      { { fx1 + 14, 14 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_PEQ5, "Mid2 Q"); }, "8.0",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0E, 0x00, 0x0E, 0xF7 } } },
    { "Peq3LowFreqMinusAtTheBottomStays",
      [] (S& t) { t.slot (0)[7] = 16; t.showEffect (EFX_VIEW_PEQ3, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_PEQ3, "Low Freq", false); },
      { { fx1 + 7, 16 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x07, 0x00, 0x10, 0xF7 } } },
    { "CompThresholdReceivedAsZeroSnapsToMinus48",
      [] (S& t) { t.slot (0)[7] = 0; t.showEffect (EFX_VIEW_COMP, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_COMP, "Threshold", false); },
      { { fx1 + 7, 79 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_COMP, "Threshold"); }, "-48 dB",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x07, 0x00, 0x4F, 0xF7 } } },
    { "RotarySpeedPlusFromSlowIsFast",
      [] (S& t) { t.slot (0)[8] = 0; t.showEffect (EFX_VIEW_ROTARY, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_ROTARY, "Speed", true); },
      { { fx1 + 8, 1 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_ROTARY, "Speed"); }, "Fast",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x01, 0xF7 } } },
    { "RotarySpeedMinusFromFastIsSlow",
      [] (S& t) { t.slot (0)[8] = 1; t.showEffect (EFX_VIEW_ROTARY, 0); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_ROTARY, "Speed", false); },
      { { fx1 + 8, 0 } }, [] (S& t) -> juce::Label& { return t.effectDisplay (EFX_VIEW_ROTARY, "Speed"); }, "Slow",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x08, 0x00, 0x00, 0xF7 } } },
    { "RotaryBrakeOnWithFx1Shown",
      [] (S& t) { t.slot (0)[7] = 0; t.showEffect (EFX_VIEW_ROTARY, 0); },
      [] (S& t) -> juce::Button& { return *t.probe->effectsViewSwitch (EFX_VIEW_ROTARY); },
      { { 303, 1 } }, nullptr, nullptr, { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x07, 0x00, 0x01, 0xF7 } } },
    { "ReverbSendOfFx1PlusAtTheTopStays",
      [] (S& t) { t.slot (0)[3] = 127; t.showEffect (EFX_VIEW_TREMOLO, 0); },
      [] (S& t) -> juce::Button& { return t.probe->efxReverbSendPlusButton(); },
      { { fx1 + 3, 127 } }, [] (S& t) -> juce::Label& { return t.probe->efxReverbSendLabel(); }, "127",
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x03, 0x00, 0x7F, 0xF7 } } },
    { "ChorusWithANamedPresetStepsOnlyItsOwnByte",
      [] (S& t) { t.slot (0)[14] = 20; t.showEffect (EFX_VIEW_CHORUS, 0, 3); },
      [] (S& t) -> juce::Button& { return t.effectButton (EFX_VIEW_CHORUS, "Dry/Wet", true); },
      { { fx1 + 14, 21 }, { fx1 + 5, 3 }, { fx1 + 4, EFX_CHORUS } }, nullptr, nullptr,
      { { 0xF0, 0x31, 0x1C, 0x0B, 0x00, 0x0E, 0x00, 0x15, 0xF7 } } },
    { "ReverbTimePlusAtTheTopStays",
      [] (S& t) { t.show (PROG_PANEL_REVERB); t.program()[347] = 127; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_REVERB, "Reverb Time", true); },
      { { 347, 127 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_REVERB, "Reverb Time"); }, "10.0",
      { { 0xF0, 0x31, 0x1C, 0x0D, 0x00, 0x03, 0x00, 0x7F, 0xF7 } } },
    { "ReverbEqLowGainMinusAtTheBottomStays",
      [] (S& t) { t.show (PROG_PANEL_REVERB); t.program()[349] = 4; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_REVERB, "EQ Low Gain", false); },
      { { 349, 4 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_REVERB, "EQ Low Gain"); }, "-12.0",
      { { 0xF0, 0x31, 0x1C, 0x0D, 0x00, 0x05, 0x00, 0x04, 0xF7 } } },
    { "ReverbEqHighGainReceivedAs127Snaps",
      [] (S& t) { t.show (PROG_PANEL_REVERB); t.program()[350] = 127; },
      [] (S& t) -> juce::Button& { return t.pairButton (PROG_PANEL_REVERB, "EQ High Gain", true); },
      { { 350, 124 } }, [] (S& t) -> juce::Label& { return t.pairDisplay (PROG_PANEL_REVERB, "EQ High Gain"); }, "+12.0",
      { { 0xF0, 0x31, 0x1C, 0x0D, 0x00, 0x06, 0x00, 0x7C, 0xF7 } } },
};

// Compares everything a click should produce and, through the exact message count, that it
// produces nothing more.
TEST_P (SteppingEdge, StoresRedrawsAndSendsWholeMessages)
{
    const auto& c = GetParam();
    // Arranging may click tabs, so the log is cleared right after it; otherwise those messages
    // would count against the case.
    c.arrange (*this);
    harness.instrument.clearReceived();

    // Fetched after arrange, when the panel or effect view that holds it is the one on show.
    auto& button = c.button (*this);
    for (int i = 0; i < c.clicks; ++i)
        click (button);

    // Reads the record after the last click, so with several clicks the values between are seen
    // only through the messages.
    for (auto& [byte, value] : c.bytes)
        EXPECT_EQ ((int) program()[byte], value) << "program byte " << byte;

    // A case without a text has no display function to call.
    if (c.text != nullptr)
    {
        EXPECT_EQ (c.display (*this).getText(), juce::String (c.text));
    }

    const auto got = sent();
    // Stops the test on a different count, because the loop below indexes the expected list with
    // the positions of the received one.
    ASSERT_EQ (got.size(), c.messages.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ (hex (got[i]), hex (c.messages[i])) << "message " << i;
}

// Names each instance after its case, so one row can be run alone with a test filter.
INSTANTIATE_TEST_SUITE_P (EveryPanel, SteppingEdge, ::testing::ValuesIn (edgeCases),
                          [] (const ::testing::TestParamInfo<EdgeCase>& info) { return std::string (info.param.name); });

//==============================================================================
// The descriptors reach the controls drawn beside their captions.

/** The pictures the controls of a sub-panel sit on. */
std::vector<int> picturesOf (int panel)
{
    // KEY RANGE and SYNTH-8 spread their controls over several pictures. A panel without a case
    // here gets an empty list, captionedAt is then false for it and the descriptor test fails, so
    // a new panel with a descriptor table needs a line here. EFFECTS has none because its controls
    // are described by EffectsViews.
    switch (panel)
    {
        case PROG_PANEL_COMMON:    return { 119 };
        case PROG_PANEL_KEY_RANGE: return { 156, 157 };
        case PROG_PANEL_EPIANO:    return { 121 };
        case PROG_PANEL_APIANO:    return { 115 };
        case PROG_PANEL_CLAVI:     return { 117 };
        case PROG_PANEL_SOUND_COL: return { 169 };
        case PROG_PANEL_EXTERNAL:  return { 123 };
        case PROG_PANEL_SYNTH:     return { 167, 166, 165, 164 };
        case PROG_PANEL_REVERB:    return { 162 };
        default:                   return {};
    }
}

/** Whether a row of those pictures carries the caption and places a control where this one is. */
bool captionedAt (int panel, const char* caption, const juce::Component& control)
{
    // Caption and position must match in the same layout item; a caption found elsewhere on the
    // picture is not enough. Positions are relative to the parent component, so controls at equal
    // places on two overlays look alike here, and the overlay test checks their parents instead.
    for (int image : picturesOf (panel))
        for (auto& item : Layout::itemsForImage (image))
            if (item.caption != nullptr && juce::String (item.caption) == caption
                && item.bounds.getPosition() == control.getPosition())
                return true;
    return false;
}

// Guards against a descriptor row that points at the wrong control: such a row would still step a
// byte, but beside another parameter's caption.
TEST_F (SteppingButtons, EveryDescriptorDrivesTheControlsBesideItsCaption)
{
    for (auto& table : ProgramSteps::panels())
    {
        for (int row = 0; row < (int) table.pairs.size(); ++row)
        {
            const auto& pair = table.pairs[(size_t) row];
            // The same row number must give the display and both buttons; that shared numbering is
            // what the click handler's tables rest on.
            auto* display = probe->stepDisplay (table.panel, row);
            auto* minus = probe->stepButton (table.panel, row, false);
            auto* plus = probe->stepButton (table.panel, row, true);
            // Checked fatally because each pointer is dereferenced below.
            ASSERT_TRUE (display != nullptr && minus != nullptr && plus != nullptr) << pair.caption;

            EXPECT_TRUE (captionedAt (table.panel, pair.caption, *display)) << "panel " << table.panel << " " << pair.caption;

            // Its buttons stand right of it, minus first, on its row, on the same panel.
            EXPECT_EQ (minus->getParentComponent(), display->getParentComponent()) << pair.caption;
            EXPECT_EQ (plus->getParentComponent(), display->getParentComponent()) << pair.caption;
            // A button's top edge lies 8 pixels above that of its display, so an exact offset
            // proves that the two belong to the same row and not merely to the same column.
            EXPECT_EQ (minus->getY(), display->getY() - 8) << pair.caption;
            EXPECT_EQ (plus->getY(), minus->getY()) << pair.caption;
            EXPECT_LT (display->getX(), minus->getX()) << pair.caption;
            EXPECT_LT (minus->getX(), plus->getX()) << pair.caption;
        }

        for (int row = 0; row < (int) table.switches.size(); ++row)
        {
            const auto& sw = table.switches[(size_t) row];
            auto* button = probe->switchButton (table.panel, row);
            ASSERT_NE (button, nullptr);
            // Some switches have no caption in the table, so there is nothing to look up on the
            // picture; for those the test only demands that a button exists.
            if (sw.caption != nullptr)
            {
                EXPECT_TRUE (captionedAt (table.panel, sw.caption, *button)) << "panel " << table.panel << " " << sw.caption;
            }
        }
    }

    // The two header switches.
    EXPECT_EQ (probe->switchButton (PROG_PANEL_SYNTH, 0), &probe->partOnOffButtons()[5]);
    EXPECT_EQ (probe->switchButton (PROG_PANEL_REVERB, 0), &probe->reverbOnOffButton());
}

// Position alone cannot tell an overlay's switch from one on the panel beneath it, so this test
// compares parent components.
TEST_F (SteppingButtons, TheOverlaySwitchesBelongToTheirOverlays)
{
    // Two captions repeat on the SYNTH-8 panel: Keytrack (OSC 1, OSC 2) and Sync (LFO 1, LFO 2, ARP).
    juce::Component* expectedParents[] { &probe->synthOsc2Panel(), &probe->synthOsc2Panel(), &probe->synthLfo2Panel() };
    // Read together with nth and expectedParents: entry 0 is the second Keytrack, on the
    // oscillator 2 overlay, and entry 2 is the second Sync, on the LFO 2 overlay.
    const char* captions[] { "Keytrack", "Osc Sync", "Sync" };
    const int nth[] { 1, 0, 1 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (switchOf (PROG_PANEL_SYNTH, captions[i], nth[i]).getParentComponent(), expectedParents[i]) << captions[i];

    // First and third Sync in table order. The height check catches a table in which the two have
    // been swapped, which the caption search alone would not notice.
    const auto* lfo1Sync = &switchOf (PROG_PANEL_SYNTH, "Sync", 0);
    const auto* arpSync = &switchOf (PROG_PANEL_SYNTH, "Sync", 2);
    EXPECT_LT (lfo1Sync->getY(), arpSync->getY()) << "the LFO row lies above the ARP row";
    // The LFO 1 switch must not sit on the overlay that covers it when LFO 2 is selected.
    EXPECT_NE (lfo1Sync->getParentComponent(), &probe->synthLfo2Panel());
}

//==============================================================================
TEST_F (SteppingButtons, SynthSelectorsShowTheirSetsAndSendNothing)
{
    show (PROG_PANEL_SYNTH);
    // Cleared after the panel is shown, so the final check covers the selector clicks alone.
    harness.instrument.clearReceived();

    // Runs parallel to members and to the selector buttons, which come in twos: pair 2 is the LFO,
    // with buttons 4 and 5. Reordering one of the three breaks the match.
    juce::Component* overlays[] { &probe->synthOsc2Panel(), &probe->synthModEnvPanel(), &probe->synthLfo2Panel() };
    int* members[] { &probe->synthOscSelect(), &probe->synthEnvSelect(), &probe->synthLfoSelect() };

    for (int pair = 0; pair < 3; ++pair)
    {
        auto& first = probe->synthSelectButtons()[pair * 2];
        auto& second = probe->synthSelectButtons()[pair * 2 + 1];

        // Choosing the second set shows its overlay and stores 1 in the member.
        click (second);
        EXPECT_TRUE (overlays[pair]->isVisible()) << "pair " << pair;
        EXPECT_EQ (*members[pair], 1);
        EXPECT_TRUE (second.getToggleState());
        EXPECT_FALSE (first.getToggleState());

        click (second); // again: nothing changes
        EXPECT_TRUE (overlays[pair]->isVisible());
        EXPECT_EQ (*members[pair], 1);
        EXPECT_TRUE (second.getToggleState());

        // Choosing the first set hides the overlay again and stores 0. The toggle states are
        // checked both ways, since exactly one button of a pair may be lit.
        click (first);
        EXPECT_FALSE (overlays[pair]->isVisible());
        EXPECT_EQ (*members[pair], 0);
        EXPECT_TRUE (first.getToggleState());
        EXPECT_FALSE (second.getToggleState());
    }

    // Which set is on view belongs to the editor and not to the program, so even repeated clicks
    // must leave the instrument's log empty.
    EXPECT_TRUE (sent().empty());
}

TEST_F (SteppingButtons, EachRepeatOfAHeldPlusStoresAndSendsOnce)
{
    show (PROG_PANEL_EPIANO);
    // Two below the top, so the run passes through a normal step, the arrival at 127 and two
    // repeats that cannot go further.
    program()[72] = 125;
    harness.instrument.clearReceived();

    // The framework runs the handler once on the press and once per repeat.
    auto& plus = pairButton (PROG_PANEL_EPIANO, "Reverb Send", true);
    const int expected[] { 126, 127, 127, 127 };
    for (int v : expected)
    {
        // Calls the handler directly, since a simulated click would add its own press and release
        // to the count.
        probe->buttonClicked (&plus);
        EXPECT_EQ ((int) program()[72], v);
    }

    // Four calls give four messages, ending in 7E, 7F, 7F and 7F: repeats at the top are still
    // sent.
    const auto got = sent();
    ASSERT_EQ (got.size(), 4u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ (hex (got[i]), hex ({ 0xF0, 0x31, 0x1C, 0x08, 0x00, 0x04, 0x00, expected[i], 0xF7 }));
    EXPECT_EQ (pairDisplay (PROG_PANEL_EPIANO, "Reverb Send").getText(), "127");
}

// Editing must keep working offline: the record and the label change as usual, and sending alone
// is left out. One control of each kind is tried, on EXTERNAL, REVERB and an effect view.
TEST_F (SteppingButtons, WithTheOutputClosedRecordsAndDisplaysChangeAndNothingIsSent)
{
    probe->closeOutput();
    harness.instrument.clearReceived();

    // Byte 358 picks the first external zone, and 200 is the state its Pitch Bend switch is drawn
    // from, so both are written before the panel is shown.
    program()[358] = 0;
    program()[200] = 0;
    show (PROG_PANEL_EXTERNAL);
    program()[198] = 0;
    click (pairButton (PROG_PANEL_EXTERNAL, "Bank MSB", true));
    EXPECT_EQ ((int) program()[198], 1);
    // Byte 0 reads OFF on this display, so the numbers start one later: byte 1 shows "0".
    EXPECT_EQ (pairDisplay (PROG_PANEL_EXTERNAL, "Bank MSB").getText(), "0");

    click (switchOf (PROG_PANEL_EXTERNAL, "Pitch Bend"));
    EXPECT_EQ ((int) program()[200], 1);

    show (PROG_PANEL_REVERB);
    program()[348] = 0;
    click (pairButton (PROG_PANEL_REVERB, "High Damp", true));
    EXPECT_EQ ((int) program()[348], 1);
    EXPECT_EQ (pairDisplay (PROG_PANEL_REVERB, "High Damp").getText(), "0.1");

    // Set before showEffect, so the view already shows 0 when it is laid out. The step to 1 then
    // reads "0.1", as 1 x 10 / 127 rounds to.
    slot (0)[9] = 0;
    showEffect (EFX_VIEW_PHASER, 0);
    click (effectButton (EFX_VIEW_PHASER, "Feedback", true));
    EXPECT_EQ ((int) slot (0)[9], 1);
    EXPECT_EQ (effectDisplay (EFX_VIEW_PHASER, "Feedback").getText(), "0.1");

    EXPECT_TRUE (sent().empty());
}

TEST_F (SteppingButtons, AButtonOfAnotherSubPanelOrViewDoesNothing)
{
    show (PROG_PANEL_COMMON);
    // Byte 72 is the one the E. Piano reverb send steps. With COMMON on show, it would become 11
    // if the handler ignored which sub-panel is current.
    program()[72] = 10;
    harness.instrument.clearReceived();

    click (pairButton (PROG_PANEL_EPIANO, "Reverb Send", true));
    EXPECT_EQ ((int) program()[72], 10);

    // The tremolo depth lives in byte 7 of the slot, whose bytes mean other things in other views.
    // A step from the hidden tremolo view would therefore alter a setting of the chorus on show.
    slot (0)[7] = 10;
    showEffect (EFX_VIEW_CHORUS, 0);
    // Cleared again because showing the effect comes after the first clear.
    harness.instrument.clearReceived();
    click (effectButton (EFX_VIEW_TREMOLO, "LFO Depth", true));
    EXPECT_EQ ((int) slot (0)[7], 10);

    EXPECT_TRUE (sent().empty());
}

TEST_F (SteppingButtons, AStepInAViewWithANamedPresetLeavesThePresetAndTheLayout)
{
    // Byte 14 is the chorus Dry/Wet. It is set first because showEffect leaves it alone and then
    // draws it.
    slot (0)[14] = 20;
    showEffect (EFX_VIEW_CHORUS, 0, 3);
    auto& panel = probe->efxPanels()[EFX_VIEW_CHORUS];
    // The named preset must really have given the reduced layout, or the later comparisons of
    // height and position would prove nothing.
    ASSERT_EQ (panel.getHeight(), EffectsViews::reducedHeight);
    const auto dryWetAt = effectDisplay (EFX_VIEW_CHORUS, "Dry/Wet").getPosition();

    click (effectButton (EFX_VIEW_CHORUS, "Dry/Wet", true));
    EXPECT_EQ ((int) slot (0)[14], 21);
    EXPECT_EQ ((int) slot (0)[5], 3);
    EXPECT_EQ (panel.getHeight(), EffectsViews::reducedHeight);
    EXPECT_EQ (effectDisplay (EFX_VIEW_CHORUS, "Dry/Wet").getPosition(), dryWetAt);
    // On this scale 127 reads 10.0, so 21 gives 21 x 10 / 127 = 1.65, shown as 1.7.
    EXPECT_EQ (effectDisplay (EFX_VIEW_CHORUS, "Dry/Wet").getText(), "1.7");
}

TEST_F (SteppingButtons, OnOffSwitchesSetTheirOwnLampOnly)
{
    // Both slots are on before the sub-panel is shown, so that the button and both lamps start lit
    // and the untouched one can be seen to stay so.
    program()[fx1] = 1;
    program()[fx2] = 1;
    showEffect (EFX_VIEW_TREMOLO, 1);
    ASSERT_TRUE (probe->efxOnOffButton().getToggleState());
    // Lamp 8 belongs to the first effect slot, 9 to the second and 10 to the reverb.
    ASSERT_TRUE (probe->progTabLeds()[8].getToggleState());
    ASSERT_TRUE (probe->progTabLeds()[9].getToggleState());
    harness.instrument.clearReceived();

    // Slot 1, the second, is on show, so the one shared button must clear fx2 and leave fx1 alone.
    click (probe->efxOnOffButton());
    EXPECT_EQ ((int) program()[fx2], 0);
    EXPECT_EQ ((int) program()[fx1], 1);
    EXPECT_FALSE (probe->efxOnOffButton().getToggleState());
    EXPECT_FALSE (probe->progTabLeds()[9].getToggleState());
    EXPECT_TRUE (probe->progTabLeds()[8].getToggleState());

    show (PROG_PANEL_REVERB);
    // Written after the sub-panel is shown, so the button and lamp are brought into line by hand.
    // Without notification, this does not run the handler or send a message.
    program()[344] = 1;
    probe->reverbOnOffButton().setToggleState (true, juce::dontSendNotification);
    probe->progTabLeds()[10].setToggleState (true, juce::dontSendNotification);
    click (probe->reverbOnOffButton());
    EXPECT_EQ ((int) program()[344], 0);
    EXPECT_FALSE (probe->progTabLeds()[10].getToggleState());

    const auto got = sent();
    // The log is not cleared between the two clicks, so a count of two also shows that changing to
    // REVERB sent nothing.
    ASSERT_EQ (got.size(), 2u);
    EXPECT_EQ (hex (got[0]), hex ({ 0xF0, 0x31, 0x1C, 0x0C, 0x00, 0x00, 0x00, 0x00, 0xF7 }));
    EXPECT_EQ (hex (got[1]), hex ({ 0xF0, 0x31, 0x1C, 0x0D, 0x00, 0x00, 0x00, 0x00, 0xF7 }));
}

// One byte is mirrored by three controls on different parts of the page, and a single click has to
// bring all of them into step.
TEST_F (SteppingButtons, TheSynthModuleSwitchMirrorsItsLampAndMixerSwitch)
{
    show (PROG_PANEL_SYNTH);
    program()[240] = 0;
    // The arrays are indexed differently: the synth is 5 among the part switches but 7 among the
    // lamps and the mixer switches. All three start off without notification, so a lit one
    // afterwards can only come from the click.
    probe->partOnOffButtons()[5].setToggleState (false, juce::dontSendNotification);
    probe->progTabLeds()[7].setToggleState (false, juce::dontSendNotification);
    probe->mixerOnOffButtons()[7].setToggleState (false, juce::dontSendNotification);

    click (probe->partOnOffButtons()[5]);
    EXPECT_EQ ((int) program()[240], 1);
    EXPECT_TRUE (probe->partOnOffButtons()[5].getToggleState());
    EXPECT_TRUE (probe->progTabLeds()[7].getToggleState());
    EXPECT_TRUE (probe->mixerOnOffButtons()[7].getToggleState());
}
} // namespace
