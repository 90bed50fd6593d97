/*
 * Checks the layout tables behind the page controls from several sides: geometry against picture
 * sizes, uniqueness of control names, exact bounds for sampled names, and caption order. The size
 * table here is written out by hand and read only by the containment test; the other tests compare
 * Layout's answers with each other or with literal values. Nothing is carried from one test to the
 * next, so they can run in any order.
 */
#include "Const/Layout.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{
// Sizes of the pictures that the page rows draw on.
const std::map<int, juce::Rectangle<int>>& pagePictureSizes()
{
    // Built once on the first call and then shared by reference. A page row on a picture number
    // absent from this table fails the containment test, so a new picture needs an entry here. The
    // two-number form gives width and height with the corner at 0,0, which makes row bounds
    // relative to the picture's top left.
    static const std::map<int, juce::Rectangle<int>> sizes {
        { 58, { 1024, 638 } }, { 59, { 96, 38 } }, { 60, { 96, 38 } },
        { 61, { 121, 38 } }, { 62, { 121, 38 } }, { 63, { 121, 38 } }, { 64, { 121, 38 } },
        { 65, { 121, 38 } }, { 66, { 121, 38 } }, { 67, { 121, 38 } }, { 68, { 121, 38 } },
        { 69, { 121, 38 } }, { 70, { 121, 38 } }, { 71, { 121, 38 } }, { 72, { 121, 38 } },
        { 73, { 1024, 638 } }, { 74, { 308, 468 } }, { 75, { 932, 604 } },
        { 79, { 80, 470 } }, { 80, { 80, 470 } }, { 81, { 80, 470 } }, { 82, { 160, 470 } },
        { 83, { 80, 470 } }, { 84, { 160, 470 } },
        { 85, { 76, 62 } }, { 86, { 76, 62 } }, { 87, { 76, 62 } }, { 88, { 76, 62 } },
        { 89, { 76, 62 } }, { 90, { 76, 62 } }, { 91, { 76, 62 } }, { 92, { 76, 62 } },
        { 93, { 76, 62 } }, { 94, { 76, 62 } },
        { 199, { 1024, 638 } }, { 200, { 96, 38 } }, { 201, { 96, 38 } },
        { 202, { 410, 70 } }, { 203, { 410, 70 } },
        { 204, { 480, 320 } }, { 205, { 480, 320 } }, { 206, { 480, 320 } }, { 207, { 480, 320 } },
        { 208, { 480, 320 } }, { 209, { 1024, 637 } }, { 210, { 970, 834 } },
        { 211, { 890, 566 } }, { 212, { 400, 60 } }, { 213, { 890, 566 } }, { 214, { 890, 566 } },
        { 215, { 890, 566 } }, { 216, { 890, 566 } }, { 217, { 890, 566 } }, { 218, { 1024, 71 } },
        { 219, { 890, 566 } },
    };
    return sizes;
}
} // namespace

TEST (PageLayout, EveryRowLiesInsideItsPicture)
{
    auto& sizes = pagePictureSizes();
    for (auto& item : Layout::pageItems())
    {
        auto size = sizes.find (item.image);
        // ASSERT rather than EXPECT, because the next check dereferences the iterator. It ends the
        // test at the first unknown picture, leaving later rows unchecked.
        ASSERT_NE (size, sizes.end()) << "row on unexpected picture " << item.image;
        // Edges may touch: on picture 59, 96 by 38, a row at 0,0 of full size passes, while the
        // same row at x = 1 reaches 97 and fails.
        EXPECT_TRUE (size->second.contains (item.bounds))
            << (item.name != nullptr ? item.name : (item.caption != nullptr ? item.caption : "?"))
            << " on picture " << item.image << " at " << item.bounds.toString();
    }
}

TEST (PageLayout, EachPageControlIsPlacedByOneRow)
{
    // Holding juce::String rather than the raw pointer makes equal text collide even when it comes
    // from different literals.
    std::set<juce::String> pageNames;
    for (auto& item : Layout::pageItems())
    {
        if (item.name != nullptr)
        {
            // The insert also fills the set that the second loop searches, so this check can't be
            // dropped without emptying that one.
            EXPECT_TRUE (pageNames.insert (item.name).second) << "two rows place " << item.name;
        }
    }

    // Names from these groups are looked up but not inserted, so a name repeated among the groups
    // themselves goes unnoticed here.
    for (auto* group : { &Layout::frameItems(), &Layout::programItems(), &Layout::effectsItems() })
    {
        for (auto& item : *group)
        {
            if (item.name != nullptr)
            {
                EXPECT_EQ (pageNames.count (item.name), 0u) << item.name << " is placed on another page too";
            }
        }
    }
}

TEST (PageLayout, FamiliesFollowTheirFormulas)
{
    struct Case
    {
        const char* name;
        juce::Rectangle<int> bounds;
    };

    // Expected values are x, y, width, height and must match exactly. For instance, songPartPads.3
    // ends at 792 + 216 = 1008 across and 524 + 85 = 609 down.
    const Case cases[] = {
        { "liveModeTabs.3", { 10, 208, 76, 62 } },
        { "songPartPads.3", { 792, 524, 216, 85 } },
        { "programPads.15", { 792, 524, 216, 85 } },
        { "bankPads.13", { 336, 168, 216, 40 } },
        { "liveSetPads.23", { 792, 524, 216, 85 } },
        { "mixerOutputLabels.4", { 82, 5, 76, 20 } },   // SC layer 2: right channel of its strip
        { "mixerOnOffButtons.6", { 90, 363, 62, 44 } }, // EXT zone 2
        { "mixerTimbreLabels.7", { 2, 446, 76, 20 } },  // Synth
        { "songPartTabButtons.2", { 574, 244, 410, 70 } },
        { "songPartCombos.3", { 683, 337, 290, 44 } },
        { "sysDisplays.7", { 180, 560, 140, 23 } },
        { "sysMinusButtons.3", { 732, 125, 48, 38 } },
        { "sysPlusButtons.0", { 401, 65, 48, 38 } },
        { "sysCombos.18", { 626, 672, 142, 40 } },
        { "timbreAPianoDisplays.5", { 617, 349, 76, 21 } },
        { "timbreAPianoMinusButtons.5", { 713, 342, 48, 38 } },
        { "timbreAPianoPlusButtons.5", { 774, 342, 48, 38 } },
        { "timbreModelCombos.4", { 178, 28, 225, 40 } },
        { "storeSongLocationCombo", { 149, 194, 290, 44 } },
        { "storeSystemOkButton", { 352, 258, 96, 38 } },
    };

    for (auto& c : cases)
        EXPECT_EQ (Layout::boundsOf (c.name), c.bounds) << c.name;
}

TEST (PageLayout, FieldCaptionsOfTheStoreDialogs)
{
    // Keeps table order and repeats, so swapping two captioned rows changes the joined text. Rows
    // with a null caption add no separator.
    auto captions = [] (int image)
    {
        juce::StringArray texts;
        for (auto& item : Layout::itemsForImage (image))
            if (item.caption != nullptr)
                texts.add (item.caption);
        return texts.joinIntoString ("|");
    };

    EXPECT_EQ (captions (205), "NAME|LOCATION");
    EXPECT_EQ (captions (206), "NAME|LIST|LOCATION");
}
