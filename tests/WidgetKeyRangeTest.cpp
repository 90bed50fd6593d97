/*
 * Checks how the key strip stores a zone, draws it over the keyboard and reports presses. Most
 * drawing tests swap in synthetic pictures whose pixels carry their source column and a tag, so a
 * rendered pixel tells which picture it came from and which part of it. The strip shows keys 21 to
 * 108 at 8 pixels a key, and zones are cut to those keys before they are drawn. The last test uses
 * the embedded pictures instead.
 */
#include <gtest/gtest.h>

#include "NumKnob/KeyRange.h"
#include "WidgetTest.h"

namespace
{
// The tags must differ: sourceColumn is expected to give -1 for a pixel that carries another
// picture's tag.
constexpr juce::uint8 keyboardTag = 10, rangeTag = 20, selectedTag = 30;

// The keyboard picture is 30 high and the two zone pictures 32, so in the bottom two rows only a
// zone can show. An index not listed gets a null image.
WidgetResources::ImageProvider keyPictures()
{
    return [] (int index)
    {
        switch (index)
        {
            case 50: return WidgetTest::columnCodedImage (1026, 32, rangeTag);
            case 51: return WidgetTest::columnCodedImage (1026, 30, keyboardTag);
            case 52: return WidgetTest::columnCodedImage (1026, 32, selectedTag);
            default: return juce::Image();
        }
    };
}

/** The strip of the KEY RANGE panel: keys 21 to 108, 706 x 32. */
std::unique_ptr<KeyRange> makeStrip()
{
    auto strip = std::make_unique<KeyRange>();
    strip->setBounds (122, 0, 706, 32);
    strip->setMinMaxKeyRange (21, 108);
    return strip;
}

// The count goes up before onClick runs, and nothing is touched after it, so onClick may delete
// the strip.
struct ClickCounter : KeyRange::Listener
{
    void keyRangeClicked (KeyRange*) override
    {
        ++calls;
        if (onClick)
            onClick();
    }
    int calls = 0;
    std::function<void()> onClick;
};
} // namespace

TEST (KeyRange, ZoneIsPulledIntoTheKeysShown)
{
    WidgetTest::ScopedImages images (keyPictures());
    auto strip = makeStrip();

    struct Case
    {
        int low, high, storedLow, storedHigh;
    };

    // The low key is raised to at least 21 and the high key lowered to at most 108. A zone wholly
    // outside becomes an empty one, with its high key one below its low: 0 to 10 is stored as 21
    // to 20, and 109 to 127 as 109 to 108. A zone already empty, 60 to 59, is kept as it is.
    for (auto c : { Case { 0, 127, 21, 108 }, Case { 60, 59, 60, 59 }, Case { 109, 127, 109, 108 },
                    Case { 0, 10, 21, 20 }, Case { 40, 80, 40, 80 } })
    {
        strip->setKeyRange (c.low, c.high);
        EXPECT_EQ (strip->getLowKey(), c.storedLow) << c.low << ".." << c.high;
        EXPECT_EQ (strip->getHighKey(), c.storedHigh) << c.low << ".." << c.high;
    }
}

TEST (KeyRange, DrawsTheKeyboardSectionAndTheZoneOverIt)
{
    WidgetTest::ScopedImages images (keyPictures());
    auto strip = makeStrip();
    strip->setKeyRange (60, 64);
    auto image = WidgetTest::render (*strip);

    // Keyboard: the 706-pixel section from x 168, at the left edge.
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (0, 5), keyboardTag), 168);
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (705, 5), keyboardTag), 168 + 705);

    // Zone: keys 60 to 64 from x 481 of the range picture, drawn from x (60 - 21) * 8 + 1 = 313.
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (313, 5), rangeTag), 481);
    // Five keys of 8 pixels cover x 313 to 352. Both pictures are read at 168 plus the strip's x,
    // so 352 shows column 520 and the zone lines up with the keys beneath it.
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (352, 5), rangeTag), 520);
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (312, 5), keyboardTag), 168 + 312);
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (353, 5), keyboardTag), 168 + 353);
    // The zone picture is 32 high, the keyboard 30.
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (320, 31), rangeTag), 488);
    EXPECT_EQ (image.getPixelAt (100, 31).getAlpha(), 0);

    // Selecting switches the picture, not the zone.
    strip->setSelected (true);
    image = WidgetTest::render (*strip);
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (313, 5), selectedTag), 481);
    EXPECT_EQ (strip->getLowKey(), 60);
    EXPECT_EQ (strip->getHighKey(), 64);
}

TEST (KeyRange, WholeRangeHighlightsTheVisibleKeyboardAndEmptyZonesNothing)
{
    WidgetTest::ScopedImages images (keyPictures());
    auto strip = makeStrip();

    strip->setKeyRange (0, 127);
    auto image = WidgetTest::render (*strip);
    // 88 keys of 8 pixels fill x 1 to 704; pixel 0 lies left of the first key and keeps the
    // keyboard picture.
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (1, 5), rangeTag), 169);
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (704, 5), rangeTag), 169 + 703);
    EXPECT_EQ (WidgetTest::sourceColumn (image.getPixelAt (0, 5), keyboardTag), 168);

    // One zone is given empty and the other becomes empty when cut to the keys shown.
    for (auto zone : { std::make_pair (60, 59), std::make_pair (109, 127) })
    {
        strip->setKeyRange (zone.first, zone.second);
        image = WidgetTest::render (*strip);
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (WidgetTest::sourceColumn (image.getPixelAt (x, 5), rangeTag), -1) << x;
    }
}

TEST (KeyRange, APressIsReportedOncePerListenerLastAddedFirst)
{
    WidgetTest::ScopedImages images (keyPictures());
    auto strip = makeStrip();

    // No listeners: nothing happens.
    strip->mouseDown (WidgetTest::mouseEvent (*strip, { 50, 10 }));

    ClickCounter a, b;
    std::vector<char> order;
    a.onClick = [&] { order.push_back ('a'); };
    b.onClick = [&] { order.push_back ('b'); };
    strip->addListener (&a);
    strip->addListener (&a);
    strip->addListener (&b);
    strip->mouseDown (WidgetTest::mouseEvent (*strip, { 500, 10 }));
    EXPECT_EQ (order, std::vector<char> ({ 'b', 'a' }));

    // A listener deleting the strip ends the walk.
    b.onClick = [&] { strip.reset(); };
    // The listener empties the unique_ptr while mouseDown is still running, so the call goes
    // through a plain pointer, which must not be used afterwards.
    auto* raw = strip.get();
    raw->mouseDown (WidgetTest::mouseEvent (*raw, { 5, 10 }));
    // Still the one call from the earlier press: b is told first and deletes the strip before a's
    // turn.
    EXPECT_EQ (a.calls, 1);
}

TEST (KeyRange, UsesTheEmbeddedKeyPictures)
{
    auto strip = makeStrip();
    strip->setKeyRange (60, 72);
    const auto image = WidgetTest::render (*strip);
    // Something is drawn over the whole keyboard width.
    int drawn = 0;
    for (int x = 0; x < 706; ++x)
        if (image.getPixelAt (x, 10).getAlpha() > 0)
            ++drawn;
    // The limit is a little below 706 so that a few clear columns do not fail the test.
    EXPECT_GT (drawn, 700);
    EXPECT_EQ (WidgetResources::getImage (KeyRange::keyboardImageIndex).getWidth(), 1026);
    EXPECT_EQ (WidgetResources::getImage (KeyRange::rangeImageIndex).getHeight(), 32);
    EXPECT_EQ (WidgetResources::getImage (KeyRange::selectedRangeImageIndex).getHeight(), 32);
}
