/*
 * Checks the embedded resources against a hand-kept table and against what the editor draws with
 * them. The first test walks the resource indices, looks each one up in the table and compares the
 * raw PNG header and the decoded image with the entry found. The knob tests cut single frames out
 * of two vertical filmstrips and count pixels by colour or brightness. The remaining tests cover
 * image sharing, the typefaces and the layout rows that must lie on their pictures. The tests
 * share no mutable state of their own, but the look-and-feel test replaces the framework's default
 * for the process.
 */
#include <gtest/gtest.h>
#include "Const/Layout.h"
#include "Const/Resources.h"

namespace
{
// What one embedded picture must look like. Width and height are in pixels and are compared twice,
// with the PNG header and with the decoded image, while alpha decides which PNG colour type is
// expected.
struct PictureSpec
{
    int index, width, height;
    bool alpha;
};

// Every picture of the editor: index, size, and whether it has an alpha channel.
const PictureSpec pictures[] = {
    { 1, 82, 137, false }, { 2, 82, 137, false }, { 3, 76, 36, false }, { 4, 76, 36, false },
    { 5, 62, 44, true }, { 6, 62, 44, true }, { 7, 96, 38, false }, { 8, 96, 38, false },
    { 9, 96, 38, false }, { 10, 96, 38, false }, { 11, 76, 36, false }, { 12, 76, 36, false },
    { 13, 76, 36, false }, { 14, 76, 36, false }, { 15, 76, 38, false }, { 16, 76, 38, false },
    { 17, 85, 40, false }, { 18, 83, 38, false }, { 19, 96, 38, false }, { 20, 96, 38, false },
    { 21, 92, 38, false }, { 22, 92, 38, false }, { 23, 48, 38, true }, { 24, 48, 38, true },
    { 25, 76, 36, false }, { 26, 76, 36, false }, { 27, 96, 38, false }, { 28, 96, 38, false },
    { 29, 76, 36, false }, { 30, 76, 36, false }, { 31, 76, 36, false }, { 32, 76, 36, false },
    { 33, 48, 38, true }, { 34, 48, 38, true }, { 35, 76, 38, false }, { 36, 76, 38, false },
    { 37, 85, 40, false }, { 38, 83, 38, false }, { 39, 96, 38, false }, { 40, 96, 38, false },
    { 41, 82, 37, false }, { 42, 82, 37, false }, { 43, 76, 38, true }, { 44, 76, 38, true },
    { 45, 35, 18, true }, { 46, 35, 18, true }, { 50, 1026, 32, true }, { 51, 1026, 30, false },
    { 52, 1026, 32, true }, { 54, 64, 7680, true }, { 55, 64, 7680, true }, { 56, 44, 60, false },
    { 57, 44, 60, false }, { 58, 1024, 638, false }, { 59, 96, 38, false }, { 60, 96, 38, false },
    { 61, 121, 38, false }, { 62, 121, 38, false }, { 63, 121, 38, false }, { 64, 121, 38, false },
    { 65, 121, 38, false }, { 66, 121, 38, false }, { 67, 121, 38, false }, { 68, 121, 38, false },
    { 69, 121, 38, false }, { 70, 121, 38, false }, { 71, 121, 38, false }, { 72, 121, 38, false },
    { 73, 1024, 638, false }, { 74, 308, 468, false }, { 75, 932, 604, true }, { 78, 36, 30, true },
    { 79, 80, 470, false }, { 80, 80, 470, false }, { 81, 80, 470, false }, { 82, 160, 470, false },
    { 83, 80, 470, false }, { 84, 160, 470, false }, { 85, 76, 62, false }, { 86, 76, 62, false },
    { 87, 76, 62, false }, { 88, 76, 62, false }, { 89, 76, 62, false }, { 90, 76, 62, false },
    { 91, 76, 62, false }, { 92, 76, 62, false }, { 93, 76, 62, false }, { 94, 76, 62, false },
    { 95, 1024, 78, false }, { 96, 104, 78, false }, { 97, 104, 78, false }, { 98, 104, 78, false },
    { 99, 104, 78, false }, { 100, 104, 78, false }, { 101, 104, 78, false }, { 102, 104, 78, false },
    { 103, 104, 78, false }, { 104, 104, 78, false }, { 105, 104, 78, false }, { 106, 104, 78, false },
    { 107, 104, 78, false }, { 108, 104, 78, false }, { 109, 104, 78, false }, { 110, 104, 78, false },
    { 111, 104, 78, false }, { 112, 104, 78, false }, { 113, 104, 78, false }, { 114, 890, 566, false },
    { 115, 850, 614, false }, { 116, 890, 566, false }, { 117, 850, 770, false }, { 119, 890, 566, false },
    { 120, 890, 566, false }, { 121, 850, 926, false }, { 122, 890, 566, false }, { 123, 850, 692, false },
    { 124, 850, 380, false }, { 125, 890, 566, false }, { 126, 850, 224, false }, { 127, 850, 458, false },
    { 128, 850, 224, false }, { 129, 850, 380, false }, { 130, 850, 224, false }, { 131, 850, 458, false },
    { 132, 850, 224, false }, { 133, 850, 536, false }, { 134, 850, 224, false }, { 135, 850, 302, false },
    { 136, 425, 78, false }, { 137, 850, 224, false }, { 138, 850, 380, false }, { 139, 850, 224, false },
    { 140, 850, 770, false }, { 141, 850, 224, false }, { 142, 850, 536, false }, { 143, 330, 60, false },
    { 144, 850, 224, false }, { 145, 850, 614, false }, { 146, 850, 224, false }, { 147, 850, 458, false },
    { 148, 160, 68, false }, { 149, 850, 224, false }, { 150, 850, 458, false }, { 151, 160, 68, false },
    { 152, 130, 45, false }, { 153, 866, 74, false }, { 154, 890, 566, false }, { 155, 866, 74, false },
    { 156, 715, 87, false }, { 157, 715, 87, false }, { 158, 866, 74, false }, { 159, 866, 74, false },
    { 160, 866, 74, false }, { 161, 866, 74, false }, { 162, 890, 566, false }, { 163, 890, 566, false },
    { 164, 763, 87, false }, { 165, 534, 87, false }, { 166, 534, 87, false }, { 167, 850, 1528, false },
    { 168, 890, 566, false }, { 169, 850, 692, false }, { 170, 30, 40, true }, { 171, 86, 34, false },
    { 172, 86, 34, false }, { 173, 86, 34, false }, { 174, 86, 34, false }, { 175, 132, 46, true },
    { 176, 132, 46, true }, { 177, 132, 46, true }, { 178, 132, 46, true }, { 179, 132, 46, true },
    { 180, 132, 46, true }, { 181, 132, 46, true }, { 182, 132, 46, true }, { 183, 132, 46, true },
    { 184, 132, 46, true }, { 185, 132, 46, true }, { 186, 132, 46, true }, { 187, 132, 46, true },
    { 188, 132, 46, true }, { 189, 14, 11, true }, { 190, 14, 11, true }, { 191, 132, 46, true },
    { 192, 132, 46, true }, { 193, 132, 46, false }, { 194, 132, 46, false }, { 195, 132, 46, true },
    { 196, 132, 46, true }, { 197, 134, 566, false }, { 198, 1024, 71, false }, { 199, 1024, 638, false },
    { 200, 96, 38, false }, { 201, 96, 38, false }, { 202, 410, 70, false }, { 203, 410, 70, false },
    { 204, 480, 320, false }, { 205, 480, 320, false }, { 206, 480, 320, false }, { 207, 480, 320, false },
    { 208, 480, 320, false }, { 209, 1024, 637, false }, { 210, 970, 834, false }, { 211, 890, 566, false },
    { 212, 400, 60, false }, { 213, 890, 566, false }, { 214, 890, 566, false }, { 215, 890, 566, false },
    { 216, 890, 566, false }, { 217, 890, 566, false }, { 218, 1024, 71, false }, { 219, 890, 566, false },
};

// Searches the table from the front. A null result is a normal answer and means that the index
// must have no picture, as with the gaps 47 to 49, 53, 76, 77 and 118. The pointer leads into the
// constant table and stays valid for the whole run.
const PictureSpec* findSpec (int index)
{
    for (auto& p : pictures)
        if (p.index == index)
            return &p;
    return nullptr;
}

juce::uint32 bigEndian32 (const char* p)
{
    // The bytes are read as unsigned because plain char may be signed, and a byte such as 0x82
    // would then be extended to a negative number and spoil the higher bits. A width of 1026 is
    // stored as 00 00 04 02 and comes out as 4 * 256 + 2. The caller must provide four readable
    // bytes.
    auto* u = reinterpret_cast<const unsigned char*> (p);
    return ((juce::uint32) u[0] << 24) | ((juce::uint32) u[1] << 16) | ((juce::uint32) u[2] << 8) | u[3];
}

/** Pixels of one filmstrip frame that belong to the accent-coloured arc. */
int arcPixels (const juce::Image& strip, int frame)
{
    // Maps just the rows of the wanted frame, so y counts from the frame's top edge: frame 127
    // covers rows 7620 to 7679 of the strip. The strip must be at least 64 wide and (frame + 1) *
    // 60 high, which is why the knob tests assert its height first.
    const juce::Image::BitmapData data (strip, 0, frame * 60, 64, 60);
    int count = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // The arc is recognised by colour: nearly opaque, strong in blue and weak in red. The
            // alpha bound drops the faint pixels of a smoothed edge, and the red bound drops white
            // and grey ones, whose red is as high as their blue.
            if (c.getAlpha() > 160 && c.getBlue() > 200 && c.getRed() < 120)
                ++count;
        }
    return count;
}
} // namespace

TEST (Resources, EveryIndexHasItsPictureOrNothing)
{
    // Guards the table itself. The indices run from 1 to 219 with seven gaps, which leaves 212
    // entries, so a row lost or doubled while editing is noticed here.
    EXPECT_EQ ((int) (sizeof (pictures) / sizeof (pictures[0])), 212);

    // The range goes past both ends of the table, so negative indices and those above 219 are also
    // shown to yield nothing.
    for (int index = -2; index <= 222; ++index)
    {
        SCOPED_TRACE (index);
        const auto data = Resources::get (index);
        if (index == 0)
        {
            // Index 0 holds the font and not a picture. It therefore has data and exists, yet
            // asking for it as an image must give an invalid one.
            EXPECT_TRUE (Resources::exists (0));
            EXPECT_GT (data.size, 100000);
            EXPECT_FALSE (Resources::getImage (0).isValid());
            continue;
        }

        const auto* spec = findSpec (index);
        if (spec == nullptr)
        {
            EXPECT_FALSE (Resources::exists (index));
            EXPECT_EQ (data.data, nullptr);
            EXPECT_EQ (data.size, 0);
            EXPECT_FALSE (Resources::getImage (index).isValid());
            continue;
        }

        ASSERT_NE (data.data, nullptr);
        // The signature takes 8 bytes and the header chunk 25, which makes 33. The reads below go
        // no further than byte 28, so this check keeps them inside the data.
        ASSERT_GT (data.size, 33);
        // PNG signature and header: size, 8 bits per channel, RGB (2) or
        // RGBA (6), not interlaced.
        EXPECT_EQ (juce::String (data.data + 1, 3), "PNG");
        EXPECT_EQ (juce::String (data.data + 12, 4), "IHDR");
        EXPECT_EQ ((int) bigEndian32 (data.data + 16), spec->width);
        EXPECT_EQ ((int) bigEndian32 (data.data + 20), spec->height);
        EXPECT_EQ ((int) data.data[24], 8);
        EXPECT_EQ ((int) data.data[25], spec->alpha ? 6 : 2);
        EXPECT_EQ ((int) data.data[28], 0);

        // The header bytes alone would not reveal damaged pixel data, so the picture is decoded as
        // well and its size and alpha channel are compared with the same table row.
        const auto image = Resources::getImage (index);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), spec->width);
        EXPECT_EQ (image.getHeight(), spec->height);
        EXPECT_EQ (image.hasAlphaChannel(), spec->alpha);
    }
}

TEST (Resources, UnipolarKnobArcGrowsFromNothingToFull)
{
    const auto strip = Resources::getImage (54);
    // The frames are cut out by fixed row numbers, so a strip of another height, or an invalid
    // image with height 0, has to stop the test before arcPixels maps rows that do not exist.
    ASSERT_EQ (strip.getHeight(), 128 * 60);
    EXPECT_EQ (arcPixels (strip, 0), 0);
    int previous = 0;
    for (int frame = 1; frame < 128; ++frame)
    {
        const int n = arcPixels (strip, frame);
        // Equal counts are allowed, since one step of the knob may add no pixel that passes the
        // colour test. A shrinking arc fails.
        EXPECT_GE (n, previous) << "frame " << frame;
        previous = n;
    }
    // The loop above would also accept a strip whose count never changes. These two distances,
    // from frame 10 to 64 and from 64 to 127, demand real growth in both parts of the range.
    EXPECT_GT (arcPixels (strip, 127), arcPixels (strip, 64) + 100);
    EXPECT_GT (arcPixels (strip, 64), arcPixels (strip, 10) + 100);
}

TEST (Resources, BipolarKnobHasNoArcAtTheCentreFrame)
{
    const auto strip = Resources::getImage (55);
    ASSERT_EQ (strip.getHeight(), 128 * 60);
    EXPECT_EQ (arcPixels (strip, 64), 0);
    // The arc grows leftwards towards frame 0 and rightwards towards 127.
    int previous = 0;
    // Walks away from the centre, so the count may again only rise or stay. The count starts
    // afresh for the other side, because frame 65 begins with a short arc after frame 0 ended with
    // a long one.
    for (int frame = 63; frame >= 0; --frame)
    {
        const int n = arcPixels (strip, frame);
        EXPECT_GE (n, previous) << "frame " << frame;
        previous = n;
    }
    previous = 0;
    for (int frame = 65; frame < 128; ++frame)
    {
        const int n = arcPixels (strip, frame);
        EXPECT_GE (n, previous) << "frame " << frame;
        previous = n;
    }
    // As on the unipolar strip, a lower bound at both ends rules out arcs that never grow. The
    // sides are not equally long, with 64 steps down to frame 0 and 63 up to frame 127, so the
    // comparison below allows a difference of 30 pixels.
    EXPECT_GT (arcPixels (strip, 0), 100);
    EXPECT_GT (arcPixels (strip, 127), 100);
    // Left and right halves mirror each other in size.
    EXPECT_NEAR (arcPixels (strip, 0), arcPixels (strip, 127), 30);
}

TEST (Resources, KnobFramesLeaveTheTextAreaClear)
{
    // The value text sits at the knob's middle: no arc pixels may land there.
    for (int index : { 54, 55 })
        for (int frame : { 0, 32, 64, 96, 127 })
        {
            const auto strip = Resources::getImage (index);
            const juce::Image::BitmapData data (strip, 0, frame * 60, 64, 60);
            int bright = 0;
            // The window is 24 pixels wide and 16 high, in coordinates of the frame. It measures
            // brightness and not the arc's colour, so a white mark would fail here too.
            for (int y = 24; y < 40; ++y)
                for (int x = 20; x < 44; ++x)
                    if (data.getPixelColour (x, y).getPerceivedBrightness() > 0.35f)
                        ++bright;
            EXPECT_EQ (bright, 0) << "image " << index << " frame " << frame;
        }
}

TEST (Resources, SameIndexGivesTheSameImageWhileHeld)
{
    // Both handles are kept alive while they are compared. Equality of two juce::Image objects
    // means that they share one block of pixels, not that their contents look alike, so a second
    // decoding of the same picture would fail.
    const auto first = Resources::getImage (95);
    const auto second = Resources::getImage (95);
    ASSERT_TRUE (first.isValid());
    EXPECT_TRUE (first == second);
    EXPECT_EQ (first.getPixelData(), second.getPixelData());
    EXPECT_FALSE (first == Resources::getImage (96));
}

TEST (Resources, FontResourceMakesTheKnobTypeface)
{
    auto face = Resources::getKnobTypeface();
    ASSERT_NE (face, nullptr);
    // The pointers are compared, so a repeated call must return the very same typeface object and
    // the knob font must be built on it.
    EXPECT_TRUE (face == Resources::getKnobTypeface());
    EXPECT_TRUE (Resources::getKnobFont().getTypefacePtr() == face);
    EXPECT_GT (Resources::getKnobFont().getStringWidthFloat ("127"), 1.0f);

    // A second typeface is made directly from the bytes of resource 0. It is a different object
    // from the shared one, so the names are compared instead of the pointers.
    const auto font = Resources::get (0);
    auto made = juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
    ASSERT_NE (made, nullptr);
    EXPECT_EQ (made->getName(), face->getName());
}

TEST (Resources, ArialResolvesToTheEmbeddedFaces)
{
    // Must come before the fonts below are resolved, because the framework asks the default
    // look-and-feel which typeface belongs to a font name.
    Resources::installDefaultLookAndFeel();
    Resources::installDefaultLookAndFeel(); // a second call changes nothing
    auto* lnf = dynamic_cast<Resources::EditorLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel());
    ASSERT_NE (lnf, nullptr);

    const juce::Font regular ("Arial", 16.0f, juce::Font::plain);
    const juce::Font bold ("Arial", 16.0f, juce::Font::bold);
    EXPECT_TRUE (lnf->getTypefaceForFont (regular) == Resources::getRegularTypeface());
    EXPECT_TRUE (lnf->getTypefaceForFont (bold) == Resources::getBoldTypeface());
    EXPECT_FALSE (Resources::getRegularTypeface() == Resources::getBoldTypeface());

    // Fonts made by name reach the same faces through the framework.
    EXPECT_TRUE (regular.getTypefacePtr() == Resources::getRegularTypeface());
    EXPECT_TRUE (bold.getTypefacePtr() == Resources::getBoldTypeface());
    EXPECT_TRUE (juce::Font (14.0f).getTypefacePtr() == Resources::getRegularTypeface());

    // The same text has the same width whichever way the font was made.
    juce::Font direct (Resources::getRegularTypeface());
    // A font made from a typeface starts with the framework's default height, so it needs the same
    // 16 units before the widths can be compared.
    direct.setHeight (16.0f);
    EXPECT_FLOAT_EQ (regular.getStringWidthFloat ("CONNECT 127"), direct.getStringWidthFloat ("CONNECT 127"));
}

TEST (Resources, LayoutRowsThatDrawLieOnTheirPictures)
{
    // A caption or box outside its picture would never be seen.
    for (auto& item : Layout::allItems())
    {
        // Skips rows that draw nothing: those without a box whose caption is missing or has no
        // place.
        if (! item.box && (item.caption == nullptr || item.place == Layout::Caption::none))
            continue;
        SCOPED_TRACE (juce::String (item.name != nullptr ? item.name : item.caption) + " on " + juce::String (item.image));
        const auto image = Resources::getImage (item.image);
        ASSERT_TRUE (image.isValid());
        // The picture's bounds start at 0, 0, so the row's bounds are taken as relative to the
        // picture's top left corner and must lie wholly within it.
        EXPECT_TRUE (image.getBounds().contains (item.bounds));
    }
}
