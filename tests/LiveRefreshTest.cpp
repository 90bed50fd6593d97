// The Live page's pads: texts, highlight colours, the bank shown in PROGRAM
// MODE and the live-set pads.
#include "PageRefreshProbe.h"

using namespace PageRefresh;

namespace
{
// In pixels of the pad itself. This area ends at y 41 and the name's begins at y 48, so the ink of
// one line is not taken for that of the other.
const juce::Rectangle<int> codeArea { 9, 8, 70, 34 };   // line 1 of a program pad
const juce::Rectangle<int> nameArea { 9, 48, 200, 28 }; // line 2
const juce::Rectangle<int> bankArea { 9, 3, 120, 34 };  // line 1 of a bank pad

/** Whether the pad, drawn, shows this exact colour somewhere in the area (a text's ink). */
bool drawsColourIn (Pad& pad, juce::Rectangle<int> area, juce::uint32 argb)
{
    // One pixel of exactly this value is enough. Smoothed edges are blends with the background, so
    // the match comes from a pixel the stroke covers fully.
    const auto image = WidgetTest::render (pad);
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getARGB() == argb)
                return true;
    return false;
}

juce::uint32 background (Pad& pad)
{
    return pad.findColour (Pad::padColourId).getARGB();
}

class LiveRefresh : public EditorFixture
{
protected:
    // The base class goes first, because the probe used here needs the editor it sets up. Each
    // name then carries its own number, so a pad's text tells which program it was drawn from.
    void SetUp() override
    {
        EditorFixture::SetUp();

        auto& names = probe().programNames();
        names.clear();
        for (int i = 0; i < NUM_PROGRAMS; ++i)
            names.add ("Program " + juce::String (i));
    }

    // The highlight colour stands for the selection: what is compared is the pad's background, not
    // a flag.
    bool isSelected (Pad& pad) { return background (pad) == 0xFF388AF9; }
};
} // namespace

TEST_F (LiveRefresh, AProgramPadShowsTheProgramCodeAndName)
{
    struct Case
    {
        int bank, program;
        const char* code;
        juce::String name;
    };

    // The program number is bank * 16 + program, and the code is the bank's letter with the pad
    // counted from 1: bank 3, program 6 gives 54 and D07. Bank 16, program 3 would be 259, past
    // the last name.
    const Case cases[] {
        { 0, 0, "A01", "Program 0" },
        { 15, 15, "P16", "Program 255" },
        { 3, 6, "D07", "Program 54" },
        // Song programs are 16-bit: banks past P continue in code order, without a name.
        { 16, 3, "Q04", {} },
        { 18, 12, "S13", {} },
    };

    auto p = probe();
    auto& pad = p.programPads()[2];

    for (auto& c : cases)
    {
        p.setLiveProgramPad (pad, c.bank, c.program);
        EXPECT_EQ (pad.getLineText (1), c.code) << c.code;
        EXPECT_EQ (pad.getLineText (2), c.name) << c.code;
        EXPECT_EQ (pad.getLineText (0), "3") << c.code; // the pad number stays
    }
}

TEST_F (LiveRefresh, ABankCodeFromCharacter128OnIsWrittenInUtf8)
{
    auto p = probe();
    auto& pad = p.songPartPads()[0];

    p.setLiveProgramPad (pad, 63, 0); // 65 + 63 = U+0080
    const juce::String code (pad.getLineText (1));
    // The literal is in two parts because a hex escape takes in as many hex digits as follow;
    // joined, the 0 and 1 would be read as part of it.
    EXPECT_EQ (juce::String (juce::CharPointer_UTF8 ("\xc2\x80" "01")), code);
    // U+0080 takes two bytes in UTF-8, and the digits 0 and 1 add one each.
    EXPECT_EQ (code.getNumBytesAsUTF8(), 4u);

    // 4095 * 16 + 15 is 65535, the largest 16-bit number, and 65 + 4095 is 4160, or 0x1040.
    p.setLiveProgramPad (pad, 4095, 15); // the highest bank of a 16-bit number: U+1040
    EXPECT_EQ (pad.getLineText (1), juce::String::charToString ((juce::juce_wchar) 0x1040) + "16");
    EXPECT_EQ (pad.getLineText (2), "");
}

TEST_F (LiveRefresh, AProgramPadIsDrawnInTheColoursOfItsState)
{
    struct Case
    {
        bool selected;
        juce::uint32 background, code, name;
    };

    auto p = probe();
    auto& pad = p.programPads()[0];
    p.setLiveProgramPad (pad, 0, 0);

    // The selected state comes first, so the second round also proves that the highlight is taken
    // back.
    for (auto c : { Case { true, 0xFF388AF9, 0xFF000000, 0xFF000000 },
                    Case { false, 0xFF323232, 0xFFFFFFFF, 0xFFE0E0E0 } })
    {
        RefreshProbe::selectLiveProgramPad (pad, c.selected);
        EXPECT_EQ (background (pad), c.background) << c.selected;
        EXPECT_TRUE (drawsColourIn (pad, codeArea, c.code)) << c.selected;
        EXPECT_TRUE (drawsColourIn (pad, nameArea, c.name)) << c.selected;
        // Only the colours change.
        EXPECT_EQ (pad.getLineText (1), "A01");
        EXPECT_EQ (pad.getLineText (2), "Program 0");
    }
}

TEST_F (LiveRefresh, ASelectedBankPadStaysGreyWithLightText)
{
    auto p = probe();
    p.currentProgram() = 0;

    p.selectLiveProgModeBank (3);
    auto& d = p.bankPads()[3];
    EXPECT_EQ (background (d), 0xFFA0A0A0);
    EXPECT_TRUE (drawsColourIn (d, bankArea, 0xFFFFFFFF));
    EXPECT_FALSE (drawsColourIn (d, bankArea, 0xFF1E1E1E));

    // Choosing another bank has to turn the text of bank 3 dark again. Its background is the same
    // grey in both states, so only the ink tells them apart.
    p.selectLiveProgModeBank (5);
    EXPECT_EQ (background (d), 0xFFA0A0A0);
    EXPECT_TRUE (drawsColourIn (d, bankArea, 0xFF1E1E1E));
    EXPECT_FALSE (drawsColourIn (d, bankArea, 0xFFFFFFFF));
    EXPECT_EQ (d.getLineText (1), "Bank D");
}

TEST_F (LiveRefresh, ABankShowsItsProgramsAndHighlightsTheCurrentOneOnlyInItsBank)
{
    auto p = probe();
    // 54 is 3 * 16 + 6, so it belongs to pad 6 of bank 3.
    p.currentProgram() = 54; // D07

    p.selectLiveProgModeBank (3);
    EXPECT_EQ (p.currentBank(), 3);
    EXPECT_EQ (p.selectedProgramPad(), 6);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (p.programPads()[i].getLineText (1), "D" + juce::String (i + 1).paddedLeft ('0', 2));
        EXPECT_EQ (p.programPads()[i].getLineText (2), "Program " + juce::String (48 + i));
        EXPECT_EQ (isSelected (p.programPads()[i]), i == 6) << i;
    }

    p.selectLiveProgModeBank (4);
    EXPECT_EQ (p.currentBank(), 4);
    EXPECT_EQ (p.selectedProgramPad(), 6); // counted, though this bank has no pad lit
    EXPECT_EQ (p.programPads()[6].getLineText (1), "E07");
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE (isSelected (p.programPads()[i])) << i;
    // Checks the sixteen bank pads and not just the new one, so a bank left lit from before would
    // be noticed.
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ (drawsColourIn (p.bankPads()[b], bankArea, 0xFFFFFFFF), b == 4) << b;

    EXPECT_TRUE (nothingSent());
}

TEST_F (LiveRefresh, SelectingTheCurrentBankAgainKeepsItsPadSelected)
{
    auto p = probe();
    p.currentProgram() = 20; // B05

    p.selectLiveProgModeBank (1);
    // Program 16 is the first pad of bank 1. Renaming it between the two calls shows that choosing
    // the same bank draws the pads again and does not return early.
    p.programNames().set (16, "Renamed");
    p.selectLiveProgModeBank (1);

    EXPECT_TRUE (drawsColourIn (p.bankPads()[1], bankArea, 0xFFFFFFFF));
    EXPECT_EQ (p.programPads()[0].getLineText (2), "Renamed");
    EXPECT_TRUE (isSelected (p.programPads()[4]));
}

TEST_F (LiveRefresh, ABankOutsideTheSixteenChangesNothing)
{
    auto p = probe();
    p.currentProgram() = 40;
    p.selectLiveProgModeBank (2);

    // -1 and 16 lie directly outside 0 to 15. The current program 40 is 2 * 16 + 8, hence pad 8
    // below.
    for (int bank : { -1, 16, 300 })
    {
        p.selectLiveProgModeBank (bank);
        EXPECT_EQ (p.currentBank(), 2) << bank;
        EXPECT_EQ (p.selectedProgramPad(), 8) << bank;
        EXPECT_EQ (p.programPads()[0].getLineText (1), "C01") << bank;
        EXPECT_TRUE (isSelected (p.programPads()[8])) << bank;
        EXPECT_TRUE (drawsColourIn (p.bankPads()[2], bankArea, 0xFFFFFFFF)) << bank;
    }
}

TEST_F (LiveRefresh, ALiveSetPadShowsItsStoredProgramAndAnEntryOutsideTheProgramsAsAnEmptyPad)
{
    auto p = probe();
    auto& set = p.liveSets()[1];
    set.program[0] = 37;  // C06
    set.program[1] = 300; // kept as it is, names no program
    set.program[2] = -1;
    set.program[3] = 255;

    p.currentLiveMode() = LIVE_MODE_SET_2;
    for (int i = 0; i < 4; ++i)
    {
        // The four pads are lit before they are drawn, so the two without a program must be seen
        // to lose their highlight.
        RefreshProbe::selectLiveProgramPad (p.liveSetPads()[i], true);
        p.setLiveSetPad (i);
    }

    EXPECT_EQ (p.liveSetPads()[0].getLineText (1), "C06");
    EXPECT_EQ (p.liveSetPads()[0].getLineText (2), "Program 37");
    EXPECT_EQ (p.liveSetPads()[3].getLineText (1), "P16");

    for (int i : { 1, 2 })
    {
        EXPECT_EQ (p.liveSetPads()[i].getLineText (1), "") << i;
        EXPECT_EQ (p.liveSetPads()[i].getLineText (2), "") << i;
        EXPECT_FALSE (isSelected (p.liveSetPads()[i])) << i;
        EXPECT_EQ (p.liveSetPads()[i].getLineText (0), juce::String (i + 1)) << i;
    }

    // Drawing an entry that names no program leaves the stored number alone; it is not corrected
    // or cleared.
    EXPECT_EQ (set.program[1], 300);
    EXPECT_EQ (set.program[2], -1);
}

TEST_F (LiveRefresh, ALiveSetPadIsDrawnFromTheSetOfTheCurrentModeOnly)
{
    auto p = probe();
    p.liveSets()[0].program[5] = 17; // B02
    p.liveSets()[1].program[5] = 33; // C02

    p.currentLiveMode() = LIVE_MODE_SET_1;
    p.setLiveSetPad (5);
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "B02");

    p.currentLiveMode() = LIVE_MODE_SET_2;
    p.setLiveSetPad (5);
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "C02");

    // Outside the live-set modes and the 24 pads nothing is drawn.
    p.currentLiveMode() = LIVE_MODE_PROGRAM;
    p.setLiveSetPad (5);
    p.currentLiveMode() = LIVE_MODE_SET_1;
    p.setLiveSetPad (-1);
    p.setLiveSetPad (24);
    // The mode is now that of the first set, whose pad 5 would read B02. The old C02 shows that
    // none of the three calls drew this pad.
    EXPECT_EQ (p.liveSetPads()[5].getLineText (1), "C02");
}

TEST_F (LiveRefresh, LayingOutALiveSetModeDrawsEveryPadOfItsSet)
{
    auto p = probe();
    for (int i = 0; i < LIVE_SET_PADS; ++i)
        p.liveSets()[0].program[i] = 100 + i;
    // 1000 names no program, so the last pad must come out empty while pads 0 to 22 show the
    // programs 100 to 122.
    p.liveSets()[0].program[23] = 1000;

    p.currentLiveMode() = LIVE_MODE_SET_1;
    p.selectedLiveSetPad() = 4;
    // The pad is both lit and noted as selected beforehand, because laying out the panel has to
    // clear the two together.
    RefreshProbe::selectLiveProgramPad (p.liveSetPads()[4], true);
    p.showLivePanel (true);

    for (int i = 0; i < 23; ++i)
        EXPECT_EQ (p.liveSetPads()[i].getLineText (1), programNumberText (100 + i)) << i;
    EXPECT_EQ (p.liveSetPads()[23].getLineText (1), "");
    EXPECT_FALSE (isSelected (p.liveSetPads()[4]));
    EXPECT_EQ (p.selectedLiveSetPad(), -1);
}
