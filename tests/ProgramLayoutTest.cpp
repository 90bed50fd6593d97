// The layout rows of the Program sub-panels: every control inside its
// picture, no two controls on top of each other, overlays over their twins.
#include <gtest/gtest.h>

#include "Const/Layout.h"

#include <map>
#include <set>
#include <string>

namespace
{
// Maps a picture number to its area. The two-number juce::Rectangle constructor sets width and
// height and leaves the origin at 0,0, so item bounds can be tested directly in their picture's
// own coordinates. A picture number used by Layout::programItems() needs an entry here, or
// EveryRowLiesInsideItsPicture stops at its first row.
const std::map<int, juce::Rectangle<int>>& pictureSizes()
{
    static const std::map<int, juce::Rectangle<int>> sizes {
        { 119, { 890, 566 } }, { 154, { 890, 566 } }, { 162, { 890, 566 } },
        { 153, { 866, 74 } }, { 155, { 866, 74 } }, { 158, { 866, 74 } },
        { 159, { 866, 74 } }, { 160, { 866, 74 } }, { 161, { 866, 74 } },
        { 156, { 715, 87 } }, { 157, { 715, 87 } },
        { 114, { 890, 566 } }, { 116, { 890, 566 } }, { 120, { 890, 566 } },
        { 122, { 890, 566 } }, { 163, { 890, 566 } }, { 168, { 890, 566 } },
        { 121, { 850, 926 } }, { 115, { 850, 614 } }, { 117, { 850, 770 } },
        { 169, { 850, 692 } }, { 123, { 850, 692 } }, { 167, { 850, 1528 } },
        { 164, { 763, 87 } }, { 165, { 534, 87 } }, { 166, { 534, 87 } },
    };
    return sizes;
}

// Rows that hold other controls rather than sitting beside them.
bool isContainer (const std::string& name)
{
    static const std::set<std::string> containers {
        "keyRangeKeyboard", "keyRangeZonePanel", "keyRangeSplitPanel"
    };
    // rfind with position 0 can match only at the start, so this is a prefix test:
    // "keyRangeRows.2" is a container, "keyRangeBars.2" is not.
    return containers.count (name) > 0 || name.rfind ("keyRangeRows.", 0) == 0;
}

// Looks up a control and records a failure carrying its name when the rectangle is empty, so a
// misspelt or dropped row shows up as such and not just as a wrong position. The failure is not
// fatal: the empty rectangle is still returned and the caller's own check runs too.
juce::Rectangle<int> bounds (const char* name)
{
    auto r = Layout::boundsOf (name);
    EXPECT_FALSE (r.isEmpty()) << name;
    return r;
}
} // namespace

TEST (ProgramLayout, EveryRowLiesInsideItsPicture)
{
    for (auto& item : Layout::programItems())
    {
        auto size = pictureSizes().find (item.image);
        // Has to be the fatal ASSERT form, because the next check dereferences the iterator, which
        // must not be done on end().
        ASSERT_NE (size, pictureSizes().end()) << "picture " << item.image;
        EXPECT_TRUE (size->second.contains (item.bounds))
            << (item.name != nullptr ? item.name : (item.caption != nullptr ? item.caption : "box"))
            << " on picture " << item.image;
    }
}

TEST (ProgramLayout, ControlNamesAreUnique)
{
    // insert().second is false when the name is already in the set, so the second row of a
    // duplicated name is the one reported. Rows without a name are skipped, since several boxes or
    // captions may share that state.
    std::set<std::string> seen;
    for (auto& item : Layout::programItems())
    {
        if (item.name != nullptr)
        {
            EXPECT_TRUE (seen.insert (item.name).second) << item.name;
        }
    }
}

TEST (ProgramLayout, NoOtherGroupNamesTheseControls)
{
    // boundsOf takes the first row of a name over all groups.
    std::set<std::string> ours;
    for (auto& item : Layout::programItems())
        if (item.name != nullptr)
            ours.insert (item.name);

    // The groups are listed by hand, so a further group is checked only once it is added to this
    // list.
    for (auto* group : { &Layout::frameItems(), &Layout::effectsItems(), &Layout::pageItems() })
    {
        for (auto& item : *group)
        {
            if (item.name != nullptr)
            {
                EXPECT_EQ (ours.count (item.name), 0u) << item.name;
            }
        }
    }
}

TEST (ProgramLayout, NoTwoControlsOrCaptionsOverlap)
{
    struct Placed { std::string what; juce::Rectangle<int> r; };
    // Bounds count from the corner of each picture, so rectangles are comparable only within one
    // picture. Rows are therefore sorted by picture before any pair is tested.
    std::map<int, std::vector<Placed>> byImage;
    for (auto& item : Layout::programItems())
    {
        // A row with a name counts as a control even if it also has a caption. A row without a
        // name counts only if it has a caption, and one with neither is a plain box that may lie
        // under controls.
        if (item.name != nullptr && ! isContainer (item.name))
            byImage[item.image].push_back ({ item.name, item.bounds });
        else if (item.name == nullptr && item.caption != nullptr)
            byImage[item.image].push_back ({ juce::String ("caption ").toStdString() + item.caption, item.bounds });
    }

    // Starting j at i + 1 tests each pair once and never a row against itself. Rows that merely
    // touch pass: one ending at x = 100 and another starting at x = 100 do not intersect.
    for (auto& [image, placed] : byImage)
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE (placed[i].r.intersects (placed[j].r))
                    << placed[i].what << " and " << placed[j].what << " on picture " << image;
}

TEST (ProgramLayout, OverlayControlsCoverTheirTwins)
{
    // Where the three overlays lie in the SYNTH-8 content.
    const juce::Point<int> osc2 { 87, 702 }, modEnv { 87, 886 }, lfo2 { 87, 978 };
    // second is placed relative to the overlay's own corner, first relative to the content
    // beneath, and overlay is the offset between them.
    struct Twin { juce::Point<int> overlay; const char* first; const char* second; };
    const Twin twins[] = {
        { osc2, "synthKnobs.0", "synthKnobs.3" },
        { osc2, "synthKnobs.1", "synthKnobs.4" },
        { osc2, "synthKnobs.2", "synthKnobs.5" },
        { osc2, "synthCombos.0", "synthCombos.1" },
        { modEnv, "synthKnobs.14", "synthKnobs.19" },
        { modEnv, "synthKnobs.15", "synthKnobs.20" },
        { modEnv, "synthKnobs.16", "synthKnobs.21" },
        { modEnv, "synthKnobs.17", "synthKnobs.22" },
        { modEnv, "synthKnobs.18", "synthKnobs.23" },
        { lfo2, "synthKnobs.24", "synthKnobs.27" },
        { lfo2, "synthKnobs.25", "synthKnobs.28" },
        { lfo2, "synthKnobs.26", "synthKnobs.29" },
        { lfo2, "synthCombos.3", "synthCombos.5" },
        { lfo2, "synthCombos.4", "synthCombos.6" },
        { lfo2, "synthButtons.3", "synthButtons.4" },
        { modEnv, "ampEnvPath", "modEnvPath" },
    };
    for (auto& t : twins)
    {
        // Adding a point moves the rectangle and keeps its size, so twins must agree in width and
        // height as well. With the osc2 offset, an overlay control at 10,20 has to match one at
        // 97,722.
        EXPECT_EQ (bounds (t.second) + t.overlay, bounds (t.first)) << t.second;
    }

    // Each overlay covers every control of its row (inside its span).
    EXPECT_TRUE (juce::Rectangle<int> (87, 702, 534, 87).contains (bounds ("synthButtons.0")));
    // The span repeats the lfo2 corner and the 763 by 87 size listed for picture 164, giving x 87
    // to 850 and y 978 to 1065. These literals must change together with the offset and the
    // picture size.
    EXPECT_TRUE (juce::Rectangle<int> (87, 978, 763, 87).contains (bounds ("synthCombos.4")));
}

// Pins exact rectangles, so a deliberate move of one of these controls needs its row here changed
// too. Values are relative to each control's picture: keyRangeBars.4 and keyRangeBars.7 share y 39
// to 54 at the same x, which the overlap test accepts only on different pictures.
TEST (ProgramLayout, PlacesGivenForTheControls)
{
    struct Case { const char* name; juce::Rectangle<int> r; };
    const Case cases[] = {
        { "splitButtons.0", { 177, 29, 92, 38 } },
        { "splitPointLabels.0", { 187, 116, 76, 21 } },
        { "splitPointMinusButton", { 283, 108, 48, 38 } },
        { "splitPointPlusButton", { 344, 108, 48, 38 } },
        { "masterTempoLabel", { 187, 272, 76, 21 } },
        { "commonCombos.4", { 608, 340, 225, 40 } },
        { "commonCombos.5", { 178, 184, 225, 40 } },
        { "splitButtons.1", { 32, 27, 82, 37 } },
        { "keyRangeBars.4", { 122, 39, 706, 32 } },
        { "keyRangeBars.7", { 122, 22, 706, 32 } },
        { "splitSectionPlusButton", { 650, 25, 48, 38 } },
        { "epDisplays.9", { 607, 882, 76, 21 } },
        { "epMinusButtons.9", { 703, 874, 48, 38 } },
        { "epSwitchButtons.2", { 167, 874, 92, 38 } },
        { "epAmpModelCombo", { 598, 638, 225, 40 } },
        { "pedalDestLabels.5", { 707, 492, 120, 21 } },
        { "pedalDestLabels.4", { 707, 102, 120, 21 } },
        { "apPlusButtons.5", { 334, 562, 48, 38 } },
        { "clRockerButtons.5", { 477, 588, 82, 137 } },
        { "clMuteButton", { 597, 591, 92, 38 } },
        { "clMinusButtons.4", { 703, 674, 48, 38 } },
        { "scDisplays.6", { 177, 648, 76, 21 } },
        { "extControllerCombos.2", { 168, 638, 225, 40 } },
        { "extPlusButtons.6", { 764, 640, 48, 38 } },
        { "synthAssignCombos.3", { 598, 638, 225, 40 } },
        { "synthPartDisplays.1", { 177, 258, 76, 21 } },
        { "synthEnableButtons.7", { 597, 484, 92, 38 } },
        { "synthPresetLoadButton", { 275, 28, 85, 40 } },
        { "synthKnobs.32", { 308, 1073, 68, 60 } },
        { "synthKnobs.31", { 774, 797, 68, 60 } },
        { "synthCombos.8", { 98, 1087, 115, 35 } },
        { "synthButtons.8", { 558, 1074, 44, 60 } },
        { "seqCells.63", { 796, 1427, 41, 33 } },
        { "seqDestCombos.2", { 10, 1428, 115, 35 } },
        { "seqLoadButton", { 710, 1480, 96, 38 } },
        { "reverbTypeCombo", { 178, 27, 225, 40 } },
        { "reverbPlusButtons.4", { 774, 186, 48, 38 } },
        { "reverbMinusButtons.2", { 283, 264, 48, 38 } },
    };
    for (auto& c : cases)
        EXPECT_EQ (Layout::boundsOf (c.name), c.r) << c.name;
}

TEST (ProgramLayout, CaptionsOfThePictures)
{
    // Returns the caption of the first row with that name. A row without a caption gives an empty
    // string while an unknown name gives "<missing>", so the check below that seqCells.16 has no
    // caption cannot pass just because the row is gone.
    auto captionOf = [] (const char* name)
    {
        for (auto& item : Layout::programItems())
            if (item.name != nullptr && juce::String (item.name) == name)
                return juce::String (item.caption != nullptr ? item.caption : "");
        return juce::String ("<missing>");
    };
    EXPECT_EQ (captionOf ("commonCombos.4"), "M.Wheel Dest");
    EXPECT_EQ (captionOf ("partTimbreCombos.4"), "Program");
    EXPECT_EQ (captionOf ("partTimbreCombos.3"), "Timbre");
    EXPECT_EQ (captionOf ("clRockerButtons.4"), "C-D");
    EXPECT_EQ (captionOf ("synthKnobs.21"), "Filter Amt");
    EXPECT_EQ (captionOf ("seqCells.15"), "16");
    EXPECT_EQ (captionOf ("seqCells.16"), "");
    EXPECT_EQ (captionOf ("reverbDisplays.1"), "High Damp");

    // The Sound Collection row holds the bars of parts 1 and 6, top to bottom.
    const auto rows = Layout::itemsForImage (161);
    // Fatal, because the lines below index rows[0] and rows[1].
    ASSERT_EQ (rows.size(), 2u);
    EXPECT_STREQ (rows[0].name, "keyRangeBars.3");
    EXPECT_STREQ (rows[1].name, "keyRangeBars.4");
    // Ties list order to screen order. keyRangeBars.4 is pinned at y 39 above, so keyRangeBars.3
    // has to start higher than that.
    EXPECT_LT (rows[0].bounds.getY(), rows[1].bounds.getY());
}
