// The layout rows of the EFFECTS frame and the twelve effect views: rows inside
// their pictures, unique names, nothing on top of anything else, and the
// captions of the reduced pictures as the reduced layouts show them.
#include <gtest/gtest.h>

#include "Const/LayoutEffects.h"
#include "Const/Types.h"

#include <map>
#include <set>
#include <string>

namespace
{
// Labels a row in failure messages. Name and caption may each be null, and building a std::string
// from null is undefined, so both are tested first.
std::string describe (const Layout::Item& item)
{
    if (item.name != nullptr)
        return item.name;
    if (item.caption != nullptr)
        return std::string ("caption ") + item.caption;
    return "box";
}

// Maps a picture number to its area. The two-argument rectangle starts at 0, 0, so row bounds,
// which are relative to their picture, can be tested against it directly.
const std::map<int, juce::Rectangle<int>>& pictureSizes()
{
    // Static so that each call returns the same map. Callers compare an iterator from one call
    // with end() from another, which is valid only within one container.
    static const std::map<int, juce::Rectangle<int>> sizes {
        { 125, { 890, 566 } },
        { 146, { 850, 224 } }, { 147, { 850, 458 } }, { 126, { 850, 224 } }, { 127, { 850, 458 } },
        { 132, { 850, 224 } }, { 133, { 850, 536 } }, { 141, { 850, 224 } }, { 142, { 850, 536 } },
        { 149, { 850, 224 } }, { 150, { 850, 458 } }, { 124, { 850, 380 } }, { 130, { 850, 224 } },
        { 131, { 850, 458 } }, { 137, { 850, 224 } }, { 138, { 850, 380 } }, { 139, { 850, 224 } },
        { 140, { 850, 770 } }, { 134, { 850, 224 } }, { 135, { 850, 302 } }, { 128, { 850, 224 } },
        { 129, { 850, 380 } }, { 144, { 850, 224 } }, { 145, { 850, 614 } },
    };
    return sizes;
}

/** The caption drawn left of whatever sits at the given place, or "" if none:
    its own, or that of a caption row just left of it in the same line. */
std::string captionAt (int image, juce::Point<int> topLeft)
{
    // The position must match exactly; a row one pixel off counts as absent. The first match ends
    // the search.
    for (auto& item : Layout::effectsItems())
        if (item.image == image && item.bounds.getPosition() == topLeft)
        {
            if (item.caption != nullptr)
                return item.caption;
            // A caption row has a caption but no name. It belongs to the item if it has the same
            // top and its right edge is less than 20 pixels away without passing the item's left
            // edge. For an item at x = 177, that is a right edge from 158 to 177.
            for (auto& anchor : Layout::effectsItems())
                if (anchor.image == image && anchor.name == nullptr && anchor.caption != nullptr
                    && anchor.bounds.getY() == topLeft.y && anchor.bounds.getRight() <= topLeft.x
                    && anchor.bounds.getRight() > topLeft.x - 20)
                    return anchor.caption;
            // An item without a caption gives the same empty text as a place with no item, so an
            // empty result does not prove that the place is free.
            return "";
        }
    return "";
}
} // namespace

TEST (EffectsLayout, EveryRowLiesInsideItsPicture)
{
    for (auto& item : Layout::effectsItems())
    {
        auto size = pictureSizes().find (item.image);
        // ASSERT and not EXPECT, because the next line dereferences the iterator and must not run
        // with end().
        ASSERT_NE (size, pictureSizes().end()) << "picture " << item.image;
        EXPECT_TRUE (size->second.contains (item.bounds)) << describe (item) << " on picture " << item.image;
    }
}

TEST (EffectsLayout, EveryPictureOfTheSubPanelHasRows)
{
    // The counterpart of the test above: there each row needs a known picture, here each known
    // picture needs a row.
    for (auto& [image, size] : pictureSizes())
    {
        EXPECT_FALSE (Layout::itemsForImage (image).empty()) << "picture " << image;
    }
}

TEST (EffectsLayout, ControlNamesAreUniqueAcrossAllGroups)
{
    // Names from the other layout groups are only gathered here; a repeat among them is not
    // reported, since the set absorbs it.
    std::set<std::string> others;
    for (auto* group : { &Layout::frameItems(), &Layout::programItems(), &Layout::pageItems() })
        for (auto& item : *group)
            if (item.name != nullptr)
                others.insert (item.name);

    std::set<std::string> seen;
    for (auto& item : Layout::effectsItems())
    {
        if (item.name == nullptr)
            continue;
        // insert() returns false in second when the name is already present, so this both records
        // the name and detects a repeat. Rows without a name are captions or boxes and were
        // skipped.
        EXPECT_TRUE (seen.insert (item.name).second) << item.name;
        EXPECT_EQ (others.count (item.name), 0u) << item.name;
    }
}

TEST (EffectsLayout, NoTwoRowsOverlapOnOnePicture)
{
    // Grouped by picture because bounds are relative to one picture, and equal bounds on two
    // pictures are no conflict. The stored pointers rely on effectsItems() returning a reference
    // to a list that outlives the loop.
    std::map<int, std::vector<const Layout::Item*>> byImage;
    for (auto& item : Layout::effectsItems())
        byImage[item.image].push_back (&item);

    // Starting j at i + 1 visits each pair once and never compares a row with itself.
    for (auto& [image, items] : byImage)
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
            {
                // Rows that merely share an edge pass, because JUCE's intersects() needs a common
                // area.
                EXPECT_FALSE (items[i]->bounds.intersects (items[j]->bounds))
                    << describe (*items[i]) << " and " << describe (*items[j]) << " on picture " << image;
            }
}

TEST (EffectsLayout, SharedControlsSitAtTheSamePlaceOnEveryViewPicture)
{
    for (auto& [image, size] : pictureSizes())
    {
        // The frame picture is skipped because the shared controls belong to the view pictures
        // drawn within it.
        if (image == EffectsViews::frameImage)
            continue;
        EXPECT_EQ (captionAt (image, { 168, 14 }), "FX Out Routing") << image;
        EXPECT_EQ (captionAt (image, { 598, 14 }), "FX Config") << image;
        EXPECT_EQ (captionAt (image, { 177, 102 }), "Reverb Send") << image;
    }
    // One lookup by name is enough for each shared control. The reverb buttons follow the rule for
    // left-column displays tested further down: x at 273 and 334, and y at 102 - 8 = 94.
    EXPECT_EQ (Layout::boundsOf ("efxOutputCombo"), juce::Rectangle<int> (168, 14, 225, 40));
    EXPECT_EQ (Layout::boundsOf ("efxConfigCombo"), juce::Rectangle<int> (598, 14, 225, 40));
    EXPECT_EQ (Layout::boundsOf ("efxReverbSendLabel"), juce::Rectangle<int> (177, 102, 76, 21));
    EXPECT_EQ (Layout::boundsOf ("efxReverbSendMinusButton"), juce::Rectangle<int> (273, 94, 48, 38));
    EXPECT_EQ (Layout::boundsOf ("efxReverbSendPlusButton"), juce::Rectangle<int> (334, 94, 48, 38));
}

TEST (EffectsLayout, FrameCaptionsTheTypeAndPresetSelectors)
{
    EXPECT_EQ (captionAt (125, { 178, 27 }), "Effect");
    EXPECT_EQ (captionAt (125, { 608, 27 }), "Preset");
    // The amp placeholder covers the preset caption's place and its box.
    const auto placeholder = EffectsViews::ampPlaceholderBounds;
    EXPECT_TRUE (placeholder.contains (EffectsViews::presetComboBounds));
}

// What the reduced pictures show in row 2 right, row 3 left and row 3 right.
TEST (EffectsLayout, ReducedPicturesCaptionTheirRowThree)
{
    struct Case
    {
        int view;
        const char* row2Right;
        const char* row3Left;
        const char* row3Right;
    };
    // The amp view has no row here because its reduced image is -1.
    const Case cases[] = {
        { EFX_VIEW_TREMOLO, "Sync", "LFO Depth", "LFO Speed" },
        { EFX_VIEW_CHORUS, "Sync", "Dry/Wet", "LFO Speed" },
        { EFX_VIEW_FLANGER, "Sync", "Dry/Wet", "LFO Speed" },
        { EFX_VIEW_PHASER, "Sync", "Feedback", "LFO Speed" },
        { EFX_VIEW_WAH, "Sync", "Resonance", "LFO Speed" },
        { EFX_VIEW_DELAY, "Sync", "Dry/Wet", "Time" },
        { EFX_VIEW_PEQ3, "", "Mid Gain", "Mid Freq" },
        { EFX_VIEW_PEQ5, "", "Mid1 Gain", "Mid1 Freq" },
        { EFX_VIEW_GEQ5, "", "EQ2 Gain", "EQ4 Gain" },
        { EFX_VIEW_COMP, "", "Threshold", "Output Level" },
        { EFX_VIEW_ROTARY, "Brake", "Drive", "Speed" },
    };

    for (auto& c : cases)
    {
        const int image = EffectsViews::view (c.view).reducedImage;
        // Adds the picture number to each failure inside this pass of the loop, including the
        // checks without a message of their own.
        SCOPED_TRACE (image);
        // Row 2 right holds a switch (597, 94) or nothing.
        EXPECT_EQ (captionAt (image, { 597, 94 }), c.row2Right);
        // A display in the right column of row 2 would start here, so this confirms that the place
        // holds no captioned display.
        EXPECT_EQ (captionAt (image, { 607, 102 }), "");
        EXPECT_EQ (captionAt (image, { 177, 180 }), c.row3Left);
        // The delay time display starts 8 pixels further left than the others, and captionAt()
        // finds only exact positions.
        const juce::Point<int> right = c.view == EFX_VIEW_DELAY ? juce::Point<int> (599, 180) : juce::Point<int> (607, 180);
        EXPECT_EQ (captionAt (image, right), c.row3Right);
        // Nothing else: the selector of row 3 left is hidden.
        EXPECT_EQ (captionAt (image, { 168, 170 }), "");

        int captions = 0;
        for (auto& item : Layout::itemsForImage (image))
            if (item.caption != nullptr)
                ++captions;
        // Three captions are shared by the view pictures (output routing, config and reverb send),
        // one is the optional switch in row 2, and two are in row 3. Tremolo therefore expects 3 +
        // 1 + 2 = 6 and the compressor 5. The count catches a stray caption at a position not
        // probed above.
        const int expected = 3 + (*c.row2Right != 0 ? 1 : 0) + 2;
        EXPECT_EQ (captions, expected);
    }
}

TEST (EffectsLayout, ButtonsSitEightPixelsAboveTheirDisplayInItsColumn)
{
    for (auto& v : EffectsViews::views())
        for (auto& c : v.controls)
        {
            if (c.kind != EffectsViews::Kind::display)
                continue;
            for (bool reduced : { false, true })
            {
                // A reduced position is checked only if the view has a reduced picture and the
                // control moves there; other controls have no second set of buttons to look up.
                if (reduced && (v.reducedImage < 0 || c.reduced != EffectsViews::Reduced::moved))
                    continue;
                const auto at = c.boundsIn (reduced).getPosition();
                // The string behind c_str() may be a temporary, which lives until the end of this
                // statement and so outlasts the lookup.
                const auto minus = Layout::boundsOf ((reduced ? EffectsViews::reducedName (c.minusName) : c.minusName).c_str());
                const auto plus = Layout::boundsOf ((reduced ? EffectsViews::reducedName (c.plusName) : c.plusName).c_str());
                // 425 is half the picture width of 850. The column is chosen by side and not by
                // exact x, so the delay display at 599 gets the same button columns as one at 607.
                const bool leftColumn = at.x < 425;
                // A display at y = 180 needs its buttons at y = 172. The x values are fixed per
                // column and do not follow the display's own x.
                EXPECT_EQ (minus, juce::Rectangle<int> (leftColumn ? 273 : 703, at.y - 8, 48, 38)) << c.minusName;
                EXPECT_EQ (plus, juce::Rectangle<int> (leftColumn ? 334 : 764, at.y - 8, 48, 38)) << c.plusName;
            }
        }
}

TEST (EffectsLayout, DisplayFamiliesAreIndexedInOrderAndCountTheMembers)
{
    // Expected number of displays per view, in view order; they add up to the 90 checked at the
    // end.
    const int counts[] = { 6, 7, 8, 8, 7, 5, 6, 7, 13, 5, 7, 11 };
    int total = 0;
    for (auto& v : EffectsViews::views())
    {
        // Restarts for each view and advances only on displays, so switches and selectors between
        // them leave no gap in the numbering.
        int next = 0;
        for (auto& c : v.controls)
        {
            if (c.kind == EffectsViews::Kind::display)
            {
                EXPECT_EQ (c.index, next++) << c.name;
            }
        }
        EXPECT_EQ (next, counts[v.view]) << v.family;
        EXPECT_EQ (v.displayCount, next);
        total += next;
    }
    EXPECT_EQ (total, 90); // 91 displays on the sub-panel with the reverb send
}

TEST (EffectsLayout, ViewsAreIndexedByEffectsView)
{
    // All four arrays are indexed by view number. The -1 entries at index 5 mark the view with
    // neither a reduced picture nor a preset selector, which is why the preset numbers after it
    // lag the view number by one: view 6 uses 5.
    const int fullImages[] = { 147, 127, 133, 142, 150, 124, 131, 138, 140, 135, 129, 145 };
    const int reducedImages[] = { 146, 126, 132, 141, 149, -1, 130, 137, 139, 134, 128, 144 };
    const int heights[] = { 458, 458, 536, 536, 458, 380, 458, 380, 770, 302, 380, 614 };
    const int presets[] = { 0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9, 10 };
    // Stops the test on a wrong count, before the loop asks for views that might not exist.
    ASSERT_EQ ((int) EffectsViews::views().size(), 12);
    for (int i = 0; i < 12; ++i)
    {
        const auto& v = EffectsViews::view (i);
        EXPECT_EQ (v.view, i);
        EXPECT_EQ (v.fullImage, fullImages[i]);
        EXPECT_EQ (v.reducedImage, reducedImages[i]);
        EXPECT_EQ (v.fullHeight, heights[i]);
        EXPECT_EQ (v.presetCombo, presets[i]);
        // Views up to the delay have a sub-type selector numbered like the view itself; the later
        // ones have none.
        EXPECT_EQ (v.subTypeCombo, i <= EFX_VIEW_DELAY ? i : -1);
    }
}
