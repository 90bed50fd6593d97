// The System page from the system record: display forms, the items chosen
// by the bytes and the controls that the settings switch off.
#include "PageRefreshProbe.h"

#include <cstring>

using namespace PageRefresh;

namespace
{
// Tests edit the bytes of the record and then redraw the page from it. Byte numbers and control
// numbers are separate series: byte 13 is shown by display 6, and byte 47 by display 7.
class SystemRefresh : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Starting from the default bytes lets a test set just the ones it is about. Nothing is
        // drawn here, so a test has to call setSystem() or show() before it reads a control.
        probe().systemParams() = DEFAULT_SYSTEM;
    }

    juce::uint8* bytes() { return probe().systemParams().bytes(); }

    /** Sets one byte of the record and redraws the page. */
    void show (int byte, int value)
    {
        bytes()[byte] = (juce::uint8) value;
        // This refreshes the whole page and not just the control of this byte, so bytes written
        // directly through bytes() beforehand show up as well.
        probe().setSystem();
    }

    juce::String display (int i) { return probe().sysDisplays()[i].getText(); }
    juce::String combo (int i) { return probe().sysCombos()[i].getText(); }
};
} // namespace

TEST_F (SystemRefresh, TheDefaultRecordIsShownInEveryControlsForm)
{
    auto p = probe();
    // The counter is attached before the redraw, so that a change notification caused by filling
    // or selecting the combo during the refresh would be counted.
    ComboChanges changes (p.sysCombos()[12]);
    p.setSystem();

    struct Shown
    {
        const char* what;
        juce::Component* control;
        juce::String text;
        bool enabled;
    };

    auto& d = p.sysDisplays();
    auto& c = p.sysCombos();

    // The dashed, disabled rows follow from other rows: Fixed Velocity is off because the curve is
    // Normal, and the Low and High Q are off because the filter is Shelving.
    const Shown table[] {
        { "Transpose", &d[0], "0", true },
        { "Fine Tuning", &d[1], "  0  440.0 Hz", true },
        { "Fixed Velocity", &d[2], "----", false },
        { "Low Freq", &d[3], "100Hz", true },
        { "Mid Freq", &d[4], "750Hz", true },
        { "High Freq", &d[5], "4000Hz", true },
        { "Global Channel", &d[6], "OFF", true },
        { "Alt. Keyb Ch", &d[7], "MIDI 1", true },
        { "Velocity Curve", &c[0], "Normal", true },
        { "Filter Type", &c[1], "Shelving", true },
        { "Low Freq Q", &c[2], "----", false },
        { "Mid Freq Q", &c[3], "0.8", true },
        { "High Freq Q", &c[4], "----", false },
        { "Control Port", &c[5], "MIDI", true },
        { "Multi Channels", &c[6], "OFF", true },
        { "Local Control", &c[7], "ON", true },
        { "Tx/Rx Program", &c[8], "ON", true },
        { "Tx/Rx CC", &c[9], "ON", true },
        { "Soft Thru", &c[10], "OFF", true },
        { "Sustain Type", &c[11], "Switch", true },
        { "Sustain Polarity", &c[12], "Closed", true },
        { "Prog +/- Type", &c[13], "Normal", true },
        { "Prog +/- Polarity", &c[14], "Auto", true },
        { "FS1 Polarity", &c[15], "Auto", true },
        { "FS2 Polarity", &c[16], "Auto", true },
        { "FC1 Type", &c[17], "Type 1", true },
        { "FC2 Type", &c[18], "Type 1", true },
    };

    for (auto& s : table)
    {
        // Component has no common text getter. A control that is not a Label is cast to ComboBox
        // unchecked, so a new row must hold one of these two types.
        const auto text = dynamic_cast<juce::Label*> (s.control) != nullptr
                              ? static_cast<juce::Label*> (s.control)->getText()
                              : static_cast<juce::ComboBox*> (s.control)->getText();
        EXPECT_EQ (text, s.text) << s.what;
        EXPECT_EQ (s.control->isEnabled(), s.enabled) << s.what;
    }

    EXPECT_EQ (itemTexts (c[12]), juce::StringArray ({ "Auto", "Open", "Closed" }));
    // Item ids are the byte value plus one, because JUCE keeps id 0 for "nothing selected". Id 3
    // is therefore the third item, "Closed".
    EXPECT_EQ (c[12].getSelectedId(), 3);
    EXPECT_FALSE (p.sysMinusButtons()[2].isEnabled());
    EXPECT_FALSE (p.sysPlusButtons()[2].isEnabled());
    EXPECT_EQ (p.pedalDestLabels()[5].getText(), "MIDI 1");
    EXPECT_EQ (changes.count, 0);
    EXPECT_TRUE (nothingSent());
}

// Byte 0 holds the transposition with 64 as zero: 70 gives 70 - 64 = "+6" and 0 gives "-64". Zero
// itself carries no sign.
TEST_F (SystemRefresh, TransposeShowsTheSignedDifferenceFrom64)
{
    for (auto [value, text] : { std::pair<int, const char*> { 64, "0" }, { 70, "+6" }, { 58, "-6" }, { 0, "-64" } })
    {
        show (0, value);
        EXPECT_EQ (display (0), text) << value;
    }
}

// The text is entry (value - 14) of a 101-entry range, so 14 is the first and 114 the last. Values
// outside are shown blank instead of being clamped to an end.
TEST_F (SystemRefresh, FineTuningHasATextOnlyFrom14To114)
{
    for (auto [value, text] : { std::pair<int, const char*> { 14, "-50  427.5 Hz" }, { 114, "+50  452.9 Hz" },
                                { 5, "" }, { 13, "" }, { 115, "" }, { 120, "" }, { 255, "" } })
    {
        show (1, value);
        EXPECT_EQ (display (1), text) << value;
    }
}

TEST_F (SystemRefresh, FixedVelocityAppliesOnlyToTheFixedCurve)
{
    auto p = probe();
    // Byte 3 is the fixed velocity. It is written without a redraw, because the next show() sets
    // the curve in byte 2 and draws both.
    bytes()[3] = 100;
    show (2, 5);
    EXPECT_EQ (combo (0), "Fixed");
    EXPECT_EQ (display (2), "100");
    EXPECT_TRUE (p.sysDisplays()[2].isEnabled());
    EXPECT_TRUE (p.sysMinusButtons()[2].isEnabled());
    EXPECT_TRUE (p.sysPlusButtons()[2].isEnabled());

    // Byte 3 still holds 100 here; the dashes depend on the curve alone, and the two step buttons
    // follow the display's enabled state.
    show (2, 3);
    EXPECT_EQ (display (2), "----");
    EXPECT_FALSE (p.sysDisplays()[2].isEnabled());
    EXPECT_FALSE (p.sysMinusButtons()[2].isEnabled());
    EXPECT_FALSE (p.sysPlusButtons()[2].isEnabled());
}

TEST_F (SystemRefresh, APeakingFilterOffersTheLowAndHighQ)
{
    auto p = probe();
    // Bytes 6 and 10 are the low and high Q, and byte 4 is the filter type: 0 for Shelving, 1 for
    // Peaking.
    bytes()[6] = 0;
    bytes()[10] = 10;
    show (4, 1);
    EXPECT_EQ (combo (1), "Peaking");
    EXPECT_EQ (combo (2), "0.5");
    EXPECT_EQ (combo (4), "4.0");
    EXPECT_TRUE (p.sysCombos()[2].isEnabled());
    EXPECT_TRUE (p.sysCombos()[4].isEnabled());

    show (4, 0);
    EXPECT_EQ (combo (2), "----");
    // The dashes are text without a selected item, so the id is 0 although byte 6 holds the valid
    // value 0.
    EXPECT_EQ (p.sysCombos()[2].getSelectedId(), 0);
    EXPECT_FALSE (p.sysCombos()[4].isEnabled());
    EXPECT_TRUE (p.sysCombos()[3].isEnabled());
}

TEST_F (SystemRefresh, EqFrequenciesAreWrittenWithHzAndNoSpace)
{
    bytes()[5] = 23;
    bytes()[7] = 0;
    show (9, 111);
    EXPECT_EQ (display (3), "60Hz");
    EXPECT_EQ (display (4), "16Hz");
    EXPECT_EQ (display (5), "9500Hz");

    // 128 is one past the last frequency entry. The display must be empty, not show a fallback
    // number followed by "Hz".
    show (9, 128);
    EXPECT_EQ (display (5), "");
}

TEST_F (SystemRefresh, SustainTypeChoosesThePolaritiesOnOffer)
{
    struct Case
    {
        int type;
        juce::StringArray items;
        const char* text;
        bool enabled;
    };

    // Type 7 stands for an unknown type: it offers no items and shows no text, but unlike type 2
    // it leaves the combo enabled.
    const Case cases[] {
        { 0, { "Auto", "Type1", "Type2" }, "Type2", true },
        { 1, { "Auto", "Open", "Closed" }, "Closed", true },
        { 2, {}, "----", false },
        { 7, {}, "", true },
    };

    auto p = probe();
    auto& polarity = p.sysCombos()[12];
    ComboChanges changes (polarity);
    // The polarity byte stays 2 for the whole test, so the third item is chosen whichever list is
    // loaded: "Type2" for type 0, "Closed" for type 1.
    bytes()[19] = 2;

    for (auto& c : cases)
    {
        show (18, c.type);
        EXPECT_EQ (itemTexts (polarity), c.items) << c.type;
        for (int i = 0; i < polarity.getNumItems(); ++i)
            EXPECT_EQ (polarity.getItemId (i), i + 1) << c.type;
        EXPECT_EQ (polarity.getText(), c.text) << c.type;
        EXPECT_EQ (polarity.isEnabled(), c.enabled) << c.type;
    }

    // Back from Triple, the combo is offered again.
    show (18, 1);
    EXPECT_TRUE (polarity.isEnabled());
    EXPECT_EQ (polarity.getText(), "Closed");
    EXPECT_EQ (changes.count, 0);
}

TEST_F (SystemRefresh, GlobalChannelIsOffAtZero)
{
    show (13, 0);
    EXPECT_EQ (display (6), "OFF");
    show (13, 16);
    EXPECT_EQ (display (6), "16");
}

TEST_F (SystemRefresh, TheAlternativeKeyboardChannelIsAlsoShownBesideThePartsSwitch)
{
    auto p = probe();
    // Values 0 to 15 are MIDI 1 to 16 and 16 to 31 are USB 1 to 16, so 31 gives 31 - 16 + 1 = "USB
    // 16". From 32 on both labels are blank.
    for (auto [value, text] : { std::pair<int, const char*> { 16, "USB 1" }, { 31, "USB 16" }, { 15, "MIDI 16" },
                                { 32, "" }, { 40, "" } })
    {
        show (47, value);
        EXPECT_EQ (display (7), text) << value;
        EXPECT_EQ (p.pedalDestLabels()[5].getText(), text) << value;
    }
}

TEST_F (SystemRefresh, ABytePastAComboListLeavesItUnselected)
{
    auto p = probe();
    show (11, 2); // Control Port: two items
    EXPECT_EQ (p.sysCombos()[5].getSelectedId(), 0);
    EXPECT_EQ (combo (5), "");
    // The redraw must not clamp the stored byte to the list, or merely showing a record would
    // alter it.
    EXPECT_EQ (bytes()[11], 2);

    show (22, 1);
    EXPECT_EQ (combo (17), "Type 2");
}

TEST_F (SystemRefresh, ARecordOfAllOnesIsShownAndKept)
{
    auto p = probe();
    std::memset (bytes(), 0xFF, sizeof (SYSTEM_PARAMS));
    // This is a copy taken before the redraw, for the byte comparison at the end.
    const auto before = p.systemParams();

    p.setSystem();

    // 255 - 64 = 191: the difference is shown even where it is far out of range, as is the global
    // channel's 255 below.
    EXPECT_EQ (display (0), "+191");
    EXPECT_EQ (display (1), "");
    EXPECT_EQ (display (2), "----");
    EXPECT_EQ (display (3), "");
    EXPECT_EQ (display (6), "255");
    EXPECT_EQ (display (7), "");
    for (int i : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 })
        EXPECT_EQ (p.sysCombos()[i].getSelectedId(), 0) << i;
    // Sustain type 255 is unknown, so the polarity list is emptied.
    EXPECT_EQ (p.sysCombos()[12].getNumItems(), 0);
    EXPECT_EQ (std::memcmp (before.bytes(), bytes(), sizeof (SYSTEM_PARAMS)), 0);
}
