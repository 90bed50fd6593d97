// The stepping rules of the Program sub-panels' minus/plus buttons and the
// descriptor tables that drive them, checked apart from the editor.
#include <gtest/gtest.h>

#include "Const/EffectForms.h"
#include "Const/LayoutEffects.h"
#include "Const/ParamMaps.h"
#include "Const/ProgramSteps.h"
#include "Const/Records.h"

#include <set>

using ProgramSteps::Step;

// Each row is one click, given as the byte before it, the direction, the bounds and the kind of
// stepping. ProgramSteps::next works from these alone, so no panel or editor is built.
TEST (ProgramSteps, AClickStoresTheNextByteByItsKindOfStepping)
{
    struct Case
    {
        const char* what;
        Step step;
        int value;
        bool up;
        int lo, hi;
        bool divide;
        // The key at the other end of the zone. The lowKey and highKey rows give one, and the
        // others pass -1.
        int otherKey;
        // No value means the click stores nothing. That is not the same as a click held at a
        // bound, which still returns the bound: plus at 114 of 14 to 114 expects 114.
        std::optional<int> expected;
    };

    // A byte outside the bounds goes to the nearest bound whichever button is pressed: 200 in 16
    // to 112 gives 112 both ways. With divisions on, a click goes to the next listed value, not to
    // the next byte, so 13 goes up to 16 or down to 0. The split part runs backwards: Lower is 1
    // and Upper is 0, so minus raises the byte and plus lowers it.
    const Case cases[] {
        { "plus inside the bounds", Step::plain, 64, true, 14, 114, false, -1, 65 },
        { "plus at the top stays", Step::plain, 114, true, 14, 114, false, -1, 114 },
        { "minus at the bottom stays", Step::plain, 59, false, 59, 69, false, -1, 59 },
        { "a byte above the bounds goes to the top with plus", Step::plain, 200, true, 16, 112, false, -1, 112 },
        { "a byte above the bounds goes to the top with minus", Step::plain, 200, false, 16, 112, false, -1, 112 },
        { "a byte below the bounds goes to the bottom with minus", Step::plain, 0, false, 4, 124, false, -1, 4 },
        { "a byte below the bounds goes to the bottom with plus", Step::plain, 0, true, 4, 124, false, -1, 4 },
        { "a tempo above 127 is stored in full", Step::plain, 127, true, 25, 250, false, -1, 128 },
        { "divisions off step by one", Step::divisions, 13, true, 0, 127, false, -1, 14 },
        { "divisions: plus from 13 is 16", Step::divisions, 13, true, 0, 127, true, -1, 16 },
        { "divisions: minus from 13 is 0", Step::divisions, 13, false, 0, 127, true, -1, 0 },
        { "divisions: plus from 120 is 127", Step::divisions, 120, true, 0, 127, true, -1, 127 },
        { "divisions: plus from 127 stays 127", Step::divisions, 127, true, 0, 127, true, -1, 127 },
        { "divisions: minus from 127 is 112", Step::divisions, 127, false, 0, 127, true, -1, 112 },
        { "divisions: minus from 0 stays 0", Step::divisions, 0, false, 0, 127, true, -1, 0 },
        { "divisions: a byte of 200 comes down to 127", Step::divisions, 200, false, 0, 127, true, -1, 127 },
        { "auto wah without divisions steps by one", Step::autoWah, 50, false, 0, 127, false, -1, 49 },
        { "auto wah with divisions", Step::autoWah, 50, false, 0, 127, true, -1, 40 },
        { "low key plus while equal to the high key does nothing", Step::lowKey, 60, true, 0, 127, false, 60, std::nullopt },
        { "low key minus while equal to the high key", Step::lowKey, 60, false, 0, 127, false, 60, 59 },
        { "low key plus below the high key", Step::lowKey, 59, true, 0, 127, false, 60, 60 },
        { "high key minus while equal to the low key does nothing", Step::highKey, 60, false, 0, 127, false, 60, std::nullopt },
        { "high key plus while equal to the low key", Step::highKey, 60, true, 0, 127, false, 60, 61 },
        { "split part minus stores Lower", Step::splitPart, 0, false, 0, 1, false, -1, 1 },
        { "split part minus from Lower stays Lower", Step::splitPart, 1, false, 0, 1, false, -1, 1 },
        { "split part plus from Lower stores Upper", Step::splitPart, 1, true, 0, 1, false, -1, 0 },
        { "split part plus from Upper stays Upper", Step::splitPart, 0, true, 0, 1, false, -1, 0 },
        { "split part plus from a stray byte stores Lower", Step::splitPart, 5, true, 0, 1, false, -1, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ProgramSteps::next (c.step, c.value, c.up, c.lo, c.hi, c.divide, c.otherKey), c.expected) << c.what;
}

TEST (ProgramSteps, TextRedrawsShowTheByteInThePanelsForms)
{
    using R = ProgramSteps::Redraw;
    struct Case
    {
        R redraw;
        int value;
        const char* expected;
    };

    // The byte and the text are often shifted. A channel shows one more than its byte, and a bank
    // shows one less because byte 0 is taken by OFF, so 128 reads "127". The split part reads
    // "Lower" for 1 alone, and a stray 7 reads "Upper".
    const Case cases[] {
        { R::decimal, 128, "128" }, { R::channel, 15, "16" }, { R::channel, 0, "1" },
        { R::bank, 0, "OFF" }, { R::bank, 1, "0" }, { R::bank, 128, "127" },
        { R::scale10, 127, "10.0" }, { R::scale5, 0, "-5.0" }, { R::lfoWave, 6, "" },
        { R::eqGain, 4, "-12.0" }, { R::eqGain, 124, "+12.0" },
        { R::lowKey, 60, "C4" }, { R::highKey, 59, "B3" }, { R::splitPoint, 128, "" },
        { R::splitPart, 1, "Lower" }, { R::splitPart, 0, "Upper" }, { R::splitPart, 7, "Upper" },
        { R::detune, 64, "" },
    };

    // The redraw is cast to int because a scoped enum has no stream output of its own.
    for (const auto& c : cases)
        EXPECT_EQ (ProgramSteps::text (c.redraw, c.value), juce::String (c.expected))
            << "redraw " << (int) c.redraw << " of " << c.value;
}

TEST (ProgramSteps, EveryPartDescriptorReachesItsByteThroughTheParameterMap)
{
    // Counts the comparisons made, so that an empty table or a skipped panel cannot pass
    // unnoticed.
    int checked = 0;
    for (auto& panel : ProgramSteps::panels())
    {
        // One set of descriptors serves both parts of a panel. The second part's bytes lie
        // secondLayerOffset further on, so twin 0 adds nothing and twin 1 adds it once.
        for (int twin = 0; twin < 2; ++twin)
        {
            const int part = panel.parts[twin];
            // A negative part marks a place with no part behind it.
            if (part < 0)
                continue;

            const int offset = twin * ProgramSteps::secondLayerOffset;
            for (auto& p : panel.pairs)
            {
                // A pair of another wire would be looked up in the wrong map, so the test stops
                // here.
                ASSERT_EQ (p.wire, ProgramSteps::Wire::part) << p.caption;
                EXPECT_EQ (partParamByte (part, p.param), p.byte + offset) << "part " << part << " " << p.caption;
                ++checked;
            }
            for (auto& s : panel.switches)
            {
                // A switch may have no caption, and a null pointer must not reach the stream.
                EXPECT_EQ (partParamByte (part, s.param), s.byte + offset) << "part " << part << " switch "
                                                                           << (s.caption ? s.caption : "module");
                ++checked;
            }
        }
    }
    // The sum is 136. A panel with two parts counts its descriptors twice, as in the 2 * terms, so
    // a descriptor added to or taken from a part's panel changes this number.
    EXPECT_EQ (checked, 10 + 12 + 6 + 8 + 5 + 15 + 2 * (7 + 8) + 2 * (7 + 7) + 4 + 18);
}

TEST (ProgramSteps, CommonKeyZoneAndReverbDescriptorsAddressTheirBytes)
{
    for (auto& panel : ProgramSteps::panels())
    {
        for (auto& p : panel.pairs)
        {
            switch (p.wire)
            {
                case ProgramSteps::Wire::common:
                    EXPECT_EQ (commonParamByte (p.param), p.byte) << p.caption;
                    break;
                // One descriptor stands for the same key in every zone: zone 2 is expected at
                // p.byte + 2 * p.zoneStride.
                case ProgramSteps::Wire::keyZone:
                    for (int zone = 0; zone < NUM_PARTS; ++zone)
                        EXPECT_EQ (keyZoneByte (zone, p.param), p.byte + zone * p.zoneStride) << p.caption;
                    break;
                case ProgramSteps::Wire::reverb:
                    EXPECT_EQ (reverbParamByte (p.param), p.byte) << p.caption;
                    break;
                // These pairs need a part number, and the test above compares them.
                case ProgramSteps::Wire::part:
                    break;
            }
            EXPECT_LE (p.lo, p.hi) << p.caption;
        }
    }

    // The loop above reads only pairs, so the reverb's single switch is checked by itself.
    const auto* reverb = ProgramSteps::panel (PROG_PANEL_REVERB);
    ASSERT_NE (reverb, nullptr);
    ASSERT_EQ (reverb->switches.size(), 1u);
    EXPECT_EQ (reverbParamByte (reverb->switches[0].param), reverb->switches[0].byte);
    // A panel with no descriptors gives a null pointer, which a caller has to test before use.
    EXPECT_EQ (ProgramSteps::panel (PROG_PANEL_EFFECTS), nullptr);
    EXPECT_EQ (ProgramSteps::panel (10), nullptr);
}

TEST (ProgramSteps, EachPanelDrivesEveryElementOfItsFamiliesOnce)
{
    for (auto& panel : ProgramSteps::panels())
    {
        std::set<int> displays;
        for (auto& p : panel.pairs)
            EXPECT_TRUE (displays.insert (p.element).second) << "panel " << panel.panel << " " << p.caption;
        // With no duplicates, the numbers run from 0 without a gap exactly when the count is the
        // highest plus one: 0, 1, 3 gives 3 against 4. An empty set has no last element to read.
        EXPECT_EQ ((int) displays.size(), displays.empty() ? 0 : *displays.rbegin() + 1) << "panel " << panel.panel;

        // Element numbers may repeat between members, so a switch is identified by both.
        std::set<std::pair<int, int>> switches;
        for (auto& s : panel.switches)
            EXPECT_TRUE (switches.insert ({ (int) s.member, s.element }).second) << "panel " << panel.panel;
    }
}

//==============================================================================
TEST (EffectSteps, EveryDescriptorWritesOnlyTheParameterBytesOfItsSlot)
{
    for (auto& v : EffectSteps::views())
    {
        for (auto& p : v.pairs)
        {
            // Bytes 0 to 6 of a slot are not a descriptor's to write.
            EXPECT_GE (p.slotByte, 7) << v.view << " " << p.caption;
            EXPECT_LT (p.slotByte, EffectForms::slotBytes) << v.view << " " << p.caption;
            EXPECT_LE (p.lo, p.hi);
            // The value has to fit in seven bits, unlike the tempo above, which may reach 128 and
            // more.
            EXPECT_LE (p.hi, 127) << "effect values travel with a zero third byte";
        }
        for (auto& s : v.switches)
        {
            EXPECT_GE (s.slotByte, 7);
            EXPECT_LT (s.slotByte, EffectForms::slotBytes);
        }
        // The table keeps its own copy of the sync byte, which must agree with the form's.
        EXPECT_EQ (v.syncByte, EffectForms::syncByteOf (v.view)) << "view " << v.view;
    }
    EXPECT_EQ (EffectSteps::view (12), nullptr);
    EXPECT_EQ (EffectSteps::view (-1), nullptr);
}

TEST (EffectSteps, EachDisplayOfAViewHasTheDescriptorOfItsCaptionAndByte)
{
    for (int view = 0; view < EffectsViews::viewCount; ++view)
    {
        const auto* steps = EffectSteps::view (view);
        ASSERT_NE (steps, nullptr);
        ASSERT_EQ (steps->view, view);

        // Counted from the picture's controls, to be compared with the table's sizes at the end.
        int displays = 0, toggles = 0;
        for (auto& c : EffectsViews::view (view).controls)
        {
            if (c.kind == EffectsViews::Kind::display)
            {
                ++displays;
                // Matched by slot byte, so the table need not follow the order of the picture.
                auto it = std::find_if (steps->pairs.begin(), steps->pairs.end(),
                                        [&] (auto& p) { return p.slotByte == c.slotByte; });
                // The iterator is dereferenced next, so a missing descriptor has to end the test
                // here.
                ASSERT_NE (it, steps->pairs.end()) << "view " << view << " " << c.caption;
                // The rotary picture writes "EQ Low gain".
                EXPECT_TRUE (juce::String (it->caption).equalsIgnoreCase (c.caption)) << it->caption << " / " << c.caption;
            }
            else if (c.kind == EffectsViews::Kind::toggle)
            {
                ++toggles;
                // A view with a toggle has exactly one switch, which makes index 0 the right one.
                ASSERT_EQ (steps->switches.size(), 1u) << "view " << view;
                EXPECT_EQ (steps->switches[0].slotByte, c.slotByte);
                EXPECT_EQ (juce::String (steps->switches[0].caption), juce::String (c.caption));
            }
        }
        // The search above finds displays without a descriptor. Equal counts also catch the
        // reverse, a descriptor left over with no display.
        EXPECT_EQ ((int) steps->pairs.size(), displays) << "view " << view;
        EXPECT_EQ ((int) steps->switches.size(), toggles) << "view " << view;
    }
}
