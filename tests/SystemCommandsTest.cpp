// The System page's minus/plus pairs and STORE SYSTEM, on the simulated instrument.
#include "TimbreSystemCommandsProbe.h"

using namespace TimbreSystemCommands;

namespace
{
/** The System page, on the simulated instrument. */
class SystemCommands : public CommandsFixture
{
protected:
    // The velocity curve is set before the page is opened, so the page is drawn with the Fixed
    // Velocity pair enabled. The last call to sent() throws away the messages collected so far,
    // because reading them also empties the list; without it the tests would find the opening
    // traffic among their own. If the page did not open, the fatal assertion keeps the test body
    // from running.
    void SetUp() override
    {
        CommandsFixture::SetUp();
        auto p = probe();
        p.systemParams().velCurve = 5; // "Fixed": the Fixed Velocity pair is usable
        EditorTest::click (p.systemButton());
        ASSERT_EQ (p.currentPage(), PAGE_SYSTEM);
        sent();
    }

    // Returns a copy, so it stays as a snapshot while later clicks change the live record.
    // Comparing whole snapshots also catches a write to a neighbouring byte.
    std::vector<juce::uint8> systemBytes()
    {
        const auto* b = probe().systemParams().bytes();
        return std::vector<juce::uint8> (b, b + SYSTEM_PARAMS_SIZE);
    }
};

// One click on one button: the byte before it, the button, and the byte, text and message expected
// after it.
struct SystemCase
{
    const char* name;
    int display;    // index in the System displays and their button arrays
    // Offset in the system record. It is not always the number sent: the global channel is byte 13
    // but parameter 12, and the alternate keyboard channel is byte 47 but parameter 14.
    int byte;
    int wireParameter;
    int start;
    bool plus;
    int result;
    // Compared exactly, padding spaces included.
    const char* text;
};

/** Failures name the case, not its bytes. */
void PrintTo (const SystemCase& c, std::ostream* os) { *os << c.name; }

// A step is made first and then clamped to the range. A start outside it therefore lands on the
// nearest end whichever button is used: mid frequency 30 becomes 29 or 31, and both end at 48.
// Transpose and fine tuning are centred on 64, so 65 reads "+1". For the alternate keyboard
// channel, 0 to 15 are the MIDI channels and 16 to 31 the USB ones.
const SystemCase systemCases[] {
    { "TransposePlusAtTheTopStays", 0, 0, 0, 70, true, 70, "+6" },
    { "TransposeMinusAtTheBottomStays", 0, 0, 0, 58, false, 58, "-6" },
    { "TransposePlusFromZero", 0, 0, 0, 64, true, 65, "+1" },
    { "FineTuningMinusAtTheBottomStays", 1, 1, 1, 14, false, 14, "-50  427.5 Hz" },
    { "FineTuningPlusAtTheTopStays", 1, 1, 1, 114, true, 114, "+50  452.9 Hz" },
    { "FineTuningPlusToZero", 1, 1, 1, 63, true, 64, "  0  440.0 Hz" },
    { "FixedVelocityPlus", 2, 3, 3, 99, true, 100, "100" },
    { "FixedVelocityPlusAtTheTopStays", 2, 3, 3, 127, true, 127, "127" },
    { "FixedVelocityMinusAtZeroStays", 2, 3, 3, 0, false, 0, "0" },
    { "LowFreqPlusAtItsTopStays", 3, 5, 5, 48, true, 48, "250Hz" },
    { "LowFreqMinusAtItsBottomStays", 3, 5, 5, 23, false, 23, "60Hz" },
    { "MidFreqMinusAtItsBottomStays", 4, 7, 7, 48, false, 48, "250Hz" },
    { "MidFreqBelowItsRangeGoesUpWithMinus", 4, 7, 7, 30, false, 48, "250Hz" },
    { "MidFreqBelowItsRangeGoesUpWithPlus", 4, 7, 7, 30, true, 48, "250Hz" },
    { "HighFreqPlusAtItsTopStays", 5, 9, 9, 111, true, 111, "9500Hz" },
    { "HighFreqMinusAtItsBottomStays", 5, 9, 9, 88, false, 88, "2500Hz" },
    { "GlobalChannelMinusFromOneIsOff", 6, 13, 12, 1, false, 0, "OFF" },
    { "GlobalChannelMinusAtOffStaysOff", 6, 13, 12, 0, false, 0, "OFF" },
    { "GlobalChannelPlusFromOff", 6, 13, 12, 0, true, 1, "1" },
    { "GlobalChannelPlusAtSixteenStays", 6, 13, 12, 16, true, 16, "16" },
    { "AltKeybChPlusFromMidi16IsUsb1", 7, 47, 14, 15, true, 16, "USB 1" },
    { "AltKeybChPlusAtUsb16Stays", 7, 47, 14, 31, true, 31, "USB 16" },
    { "AltKeybChMinusAtMidi1Stays", 7, 47, 14, 0, false, 0, "MIDI 1" },
    { "AltKeybChAboveItsRangeGoesDownWithPlus", 7, 47, 14, 40, true, 31, "USB 16" },
};

class SystemStepping : public SystemCommands, public ::testing::WithParamInterface<SystemCase>
{
};

TEST_P (SystemStepping, TheButtonStoresTheClampedByteRedrawsItAndSendsIt)
{
    const auto& c = GetParam();
    auto p = probe();
    // Written straight into the record without redrawing, so the click has to work from the record
    // and not from the text on display.
    p.systemParams().bytes()[c.byte] = (juce::uint8) c.start;
    auto expected = systemBytes();
    expected[(size_t) c.byte] = (juce::uint8) c.result;

    EditorTest::click (c.plus ? p.sysPlusButtons()[c.display] : p.sysMinusButtons()[c.display]);

    EXPECT_EQ (systemBytes(), expected);
    EXPECT_EQ (p.sysDisplays()[c.display].getText(), c.text);
    // The message goes out even when clamping leaves the byte as it was: plus at transpose 70
    // sends 70 again.
    EXPECT_EQ (sent(), (std::vector<Bytes> { parameterMessage (0x0E, 0, c.wireParameter, 0, c.result) }));
}

// Uses the case name as the test name, so names in the table must be unique and made of characters
// that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P (EveryPair, SystemStepping, ::testing::ValuesIn (systemCases),
                          [] (const ::testing::TestParamInfo<SystemCase>& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (SystemCommands, TheWholeMessagesOfTheSteppers)
{
    auto p = probe();
    // A reference to the live record, so the assignments below set the starting point of the click
    // that follows.
    auto& s = p.systemParams();

    s.transpose = 70;
    EditorTest::click (p.sysPlusButtons()[0]);
    s.fineTuning = 14;
    EditorTest::click (p.sysMinusButtons()[1]);
    s.globalChannel = 1;
    EditorTest::click (p.sysMinusButtons()[6]);
    s.altKeyboardChannel = 15;
    EditorTest::click (p.sysPlusButtons()[7]);

    // The bytes are written out in full instead of being built by parameterMessage, so a mistake
    // in that helper would show here. The values are 70 (0x46) and 14 (0x0E) held at their limits,
    // then 1 down to 0 and 15 up to 16 (0x10). Reading once at the end checks the order as well.
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x0E, 0x00, 0x00, 0x00, 0x46, 0xF7 },
                                             { 0xF0, 0x31, 0x1C, 0x0E, 0x00, 0x01, 0x00, 0x0E, 0xF7 },
                                             { 0xF0, 0x31, 0x1C, 0x0E, 0x00, 0x0C, 0x00, 0x00, 0xF7 },
                                             { 0xF0, 0x31, 0x1C, 0x0E, 0x00, 0x0E, 0x00, 0x10, 0xF7 } }));
}

TEST_F (SystemCommands, TheAltKeybChannelAlsoReachesThePartPanelsLabel)
{
    auto p = probe();
    p.systemParams().altKeyboardChannel = 15;

    EditorTest::click (p.sysPlusButtons()[7]);

    EXPECT_EQ (p.sysDisplays()[7].getText(), "USB 1");
    // The same channel is shown in a second place, which has to be redrawn by the same click.
    EXPECT_EQ (p.pedalDestLabels()[5].getText(), "USB 1");
}

TEST_F (SystemCommands, FixedVelocityCannotBeSteppedUnlessTheCurveIsFixed)
{
    auto p = probe();
    p.systemParams().velCurve = 2;
    p.systemParams().fixedVelocity = 90;
    // The fields were changed behind the page's back, so it must be redrawn to take account of
    // curve 2 before the buttons are tried.
    p.setSystem();

    EditorTest::click (p.sysPlusButtons()[2]);
    EditorTest::click (p.sysMinusButtons()[2]);

    EXPECT_EQ (p.systemParams().fixedVelocity, 90);
    EXPECT_EQ (p.sysDisplays()[2].getText(), "----");
    EXPECT_TRUE (sent().empty());
}

TEST_F (SystemCommands, OfflineTheStepChangesTheRecordAndDisplayAndSendsNothing)
{
    goOffline();
    auto p = probe();
    // 100 lies inside the range 88 to 111, so the step to 101 is not hidden by clamping.
    p.systemParams().eqHighFreq = 100;

    EditorTest::click (p.sysPlusButtons()[5]);

    EXPECT_EQ (p.systemParams().eqHighFreq, 101);
    EXPECT_TRUE (p.sysDisplays()[5].getText().endsWith ("Hz"));
    EXPECT_TRUE (sent().empty());
}

TEST_F (SystemCommands, TheSteppersDoNothingWhileAnotherPageIsShown)
{
    auto p = probe();
    EditorTest::click (p.liveButton());
    // Taken after the page change, so the comparison covers the two stepper clicks alone. The
    // check for sent messages is wider and also covers the change of page.
    const auto before = systemBytes();

    EditorTest::click (p.sysPlusButtons()[0]);
    EditorTest::click (p.sysMinusButtons()[6]);

    EXPECT_EQ (systemBytes(), before);
    EXPECT_TRUE (sent().empty());
}

//==============================================================================
TEST_F (SystemCommands, StoreWhileConnectedReportsSuccessAndSendsOneStoreMessage)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    auto p = probe();

    EditorTest::click (p.sysStoreButton());

    EXPECT_TRUE (p.storeSystemDialog().isVisible());
    // With false, JUCE reports whether the dialog is modal at all, not whether it is the foremost
    // modal component.
    EXPECT_TRUE (p.storeSystemDialog().isCurrentlyModal (false));
    EXPECT_EQ (p.storeSystemMessageLabel().getText(), "System has been stored successfully.");
    // STORE stays lit as long as the dialog is open and goes out when OK closes it.
    EXPECT_TRUE (p.sysStoreButton().getToggleState());
    EXPECT_EQ (sent(), (std::vector<Bytes> { { 0xF0, 0x31, 0x1C, 0x29, 0x00, 0x00, 0x00, 0x00, 0xF7 } }));

    EditorTest::click (p.storeSystemOkButton());

    EXPECT_FALSE (p.storeSystemDialog().isVisible());
    EXPECT_FALSE (p.storeSystemDialog().isCurrentlyModal (false));
    EXPECT_FALSE (p.sysStoreButton().getToggleState());
    // The store message was already taken by the earlier sent(), so this shows that OK sends
    // nothing of its own.
    EXPECT_TRUE (sent().empty());
}

TEST_F (SystemCommands, StoreOfflineShowsNothingSendsNothingAndReleasesStore)
{
    goOffline();
    auto p = probe();

    EditorTest::click (p.sysStoreButton());

    EXPECT_FALSE (p.storeSystemDialog().isVisible());
    // No dialog opens here, so there is no OK click to release the button; the store click itself
    // must leave it off.
    EXPECT_FALSE (p.sysStoreButton().getToggleState());
    EXPECT_TRUE (sent().empty());
}

TEST_F (SystemCommands, StoreConnectedWithTheOutputClosedStillReportsButSendsNothing)
{
    TestUtil::showOnScreen (*harness.editor); // the dialog takes the keyboard focus
    auto p = probe();
    // Clears the output without going offline. The dialog follows the connection state and not the
    // presence of an output, so it still opens while no message is recorded.
    p.midiOutput() = nullptr;

    EditorTest::click (p.sysStoreButton());

    EXPECT_TRUE (p.storeSystemDialog().isVisible());
    EXPECT_EQ (p.storeSystemMessageLabel().getText(), "System has been stored successfully.");
    EXPECT_TRUE (sent().empty());

    EditorTest::click (p.storeSystemOkButton());
    EXPECT_FALSE (p.storeSystemDialog().isVisible());
    EXPECT_FALSE (p.sysStoreButton().getToggleState());
}
} // namespace
