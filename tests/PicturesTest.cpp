#include "EditorTestSupport.h"
#include "Const/Layout.h"
#include "Const/Resources.h"
#include "NumKnob/NumKnob.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
juce::MemoryBlock bytesOf (int index)
{
    const auto d = Resources::get (index);
    return { d.data, (size_t) d.size };
}

juce::Image deferred (const juce::MemoryBlock& bytes, const juce::String& name = "test picture")
{
    return Resources::makeDeferredPicture (static_cast<const char*> (bytes.getData()), (int) bytes.getSize(), name);
}

/** Draws the picture at the top left of an opaque canvas of its size. */
juce::Image drawnOn (const juce::Image& picture, juce::Colour background)
{
    juce::Image canvas (juce::Image::ARGB, picture.getWidth(), picture.getHeight(), true);
    juce::Graphics g (canvas);
    g.fillAll (background);
    g.drawImageAt (picture, 0, 0);
    return canvas;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;
    return true;
}

bool allPixelsAre (const juce::Image& image, juce::Colour colour)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) != colour)
                return false;
    return true;
}

/** Counts the lines written to the log while it lives. */
struct LogCounter : juce::Logger
{
    LogCounter() { juce::Logger::setCurrentLogger (this); }
    ~LogCounter() override { juce::Logger::setCurrentLogger (nullptr); }
    void logMessage (const juce::String& message) override { lines.add (message); }
    juce::StringArray lines;
};

/** Where a knob writes its value over its picture: one line of the knob's font,
    placed in the text box as the box's justification places it. */
juce::Rectangle<int> knobValueArea()
{
    NumKnob knob;
    for (auto* child : knob.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
        {
            const auto box = label->getBounds();
            const int line = (int) std::ceil (knob.getLookAndFeel().getLabelFont (*label).getHeight());
            return label->getJustificationType()
                .appliedToRectangle (juce::Rectangle<int> (box.getWidth(), juce::jmin (line, box.getHeight())), box)
                .getIntersection (knob.getLocalBounds());
        }
    return {};
}

/** The knob's pointer is its only light pixel: the ring, the track and the cap are dark or blue. */
bool isPointerPixel (juce::Colour c)
{
    return c.getAlpha() > 0 && std::min ({ c.getRed(), c.getGreen(), c.getBlue() }) > 0x60;
}

/** How much light a pixel holds: the mean of its channels, which grows in
    step with the cover of text drawn over a flat ground. */
float lightOf (juce::Colour c)
{
    return ((float) c.getRed() + (float) c.getGreen() + (float) c.getBlue()) / (3.0f * 255.0f);
}

/** The columns holding light pixels (text) in an area of a picture, or an
    empty range if there are none. */
juce::Range<int> inkColumns (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    int left = area.getRight(), right = area.getX();
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (lightOf (image.getPixelAt (x, y)) > 0.5f)
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x + 1);
            }
    return left < right ? juce::Range<int> (left, right) : juce::Range<int>();
}

/** The horizontal centre of the text in an area, weighted by each pixel's
    light above the darkest of the area: a shift of a fraction of a pixel
    moves it by that fraction. */
double inkCentreX (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    float ground = 1.0f;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ground = juce::jmin (ground, lightOf (image.getPixelAt (x, y)));
    double sum = 0.0, weighted = 0.0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const double w = lightOf (image.getPixelAt (x, y)) - ground;
            sum += w;
            weighted += w * (x + 0.5);
        }
    return sum > 0.0 ? weighted / sum : -1.0;
}

/** Where a knob frame's pointer points, in degrees clockwise from straight
    up: the direction from the middle of the knob's ring to the light-weighted
    centre of the pointer's pixels. */
double pointerAngle (const juce::Image& strip, int frame)
{
    const juce::Point<double> middle (32.0, 31.0); // the ring's centre in each 64 x 60 frame
    double sum = 0.0, sx = 0.0, sy = 0.0;
    for (int y = 0; y < NumKnob::frameHeight; ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
        {
            const auto c = strip.getPixelAt (x, frame * NumKnob::frameHeight + y);
            if (! isPointerPixel (c))
                continue;
            const double w = lightOf (c) * c.getFloatAlpha();
            sum += w;
            sx += w * (x + 0.5);
            sy += w * (y + 0.5);
        }
    if (sum <= 0.0)
        return std::nan ("");
    return juce::radiansToDegrees (std::atan2 (sx / sum - middle.x, middle.y - sy / sum));
}

/** Bytes with a sound header and damaged image data. */
struct DamagedBytes
{
    const char* name;
    void (*damage) (juce::MemoryBlock&);
};

void PrintTo (const DamagedBytes& bytes, std::ostream* out)
{
    *out << bytes.name;
}

const DamagedBytes damagedCases[] = {
    { "ScrambledImageData", [] (juce::MemoryBlock& b) {
          for (size_t i = 60; i < 400 && i < b.getSize(); ++i)
              b[i] = (char) 0xA5;
      } },
    { "CutShortInTheImageData", [] (juce::MemoryBlock& b) { b.setSize (80); } },
};
} // namespace

TEST (Pictures, APictureNotYetDrawnHasItsSizeAndIsDecodedOnceWhenDrawn)
{
    for (int index : { 95, 175 }) // opaque RGB, and one with alpha
    {
        SCOPED_TRACE (index);
        const auto bytes = bytesOf (index);
        const auto picture = deferred (bytes);
        const auto eager = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());

        ASSERT_TRUE (picture.isValid());
        EXPECT_FALSE (Resources::isDecoded (picture));
        EXPECT_EQ (picture.getBounds(), eager.getBounds());
        EXPECT_EQ (picture.getFormat(), eager.getFormat());
        EXPECT_EQ (picture.hasAlphaChannel(), eager.hasAlphaChannel());
        EXPECT_FALSE (Resources::isDecoded (picture)) << "asking for the size decoded it";

        const int before = Resources::getDecodeCount();
        const auto first = drawnOn (picture, juce::Colours::grey);
        EXPECT_TRUE (Resources::isDecoded (picture));
        EXPECT_EQ (Resources::getDecodeCount(), before + 1);

        const auto second = drawnOn (picture, juce::Colours::grey);
        EXPECT_EQ (Resources::getDecodeCount(), before + 1) << "decoded a second time";
        EXPECT_TRUE (samePixels (first, second));
        EXPECT_TRUE (samePixels (first, drawnOn (eager, juce::Colours::grey)));
    }
}

TEST (Pictures, ReadingAPixelDecodesThePicture)
{
    const auto bytes = bytesOf (54);
    const auto picture = deferred (bytes);
    const auto eager = juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize());
    ASSERT_FALSE (Resources::isDecoded (picture));

    EXPECT_EQ (picture.getPixelAt (32, 60 * 127 + 5), eager.getPixelAt (32, 60 * 127 + 5));
    EXPECT_TRUE (Resources::isDecoded (picture));
}

TEST (Pictures, TheKnobPointerStaysClearOfTheValueAtEveryPosition)
{
    const auto value = knobValueArea();
    ASSERT_FALSE (value.isEmpty());
    ASSERT_GE (value.getHeight(), 18); // a whole line of text

    for (int index : { NumKnob::defaultImageIndex, 55 }) // the unipolar and the bipolar strip
    {
        const auto strip = Resources::getImage (index);
        ASSERT_EQ (strip.getHeight(), NumKnob::numFrames * NumKnob::frameHeight);
        for (int frame = 0; frame < NumKnob::numFrames; ++frame)
        {
            SCOPED_TRACE ("picture " + std::to_string (index) + ", frame " + std::to_string (frame));
            int pointer = 0, overValue = 0;
            for (int y = 0; y < NumKnob::frameHeight; ++y)
                for (int x = 0; x < strip.getWidth(); ++x)
                    if (isPointerPixel (strip.getPixelAt (x, frame * NumKnob::frameHeight + y)))
                    {
                        ++pointer;
                        overValue += value.contains (x, y) ? 1 : 0;
                    }
            EXPECT_GT (pointer, 4) << "no pointer drawn";
            EXPECT_EQ (overValue, 0) << "pointer pixels inside the value at " << value.toString();
        }
    }
}

TEST (Pictures, TheKnobPointerTurnsWithTheValue)
{
    // The pointer sweeps 270 degrees, from lower left at the lowest value to
    // lower right at the highest; the bipolar knob points straight up at its
    // centre frame 64, with 64 frames below it and 63 above.
    struct Strip
    {
        int index;
        double (*angle) (int frame);
    };
    const Strip strips[] = {
        { NumKnob::defaultImageIndex, [] (int frame) { return -135.0 + 270.0 * frame / 127.0; } },
        { 55, [] (int frame) { return frame < 64 ? -135.0 + 135.0 * frame / 64.0 : 135.0 * (frame - 64) / 63.0; } },
    };
    for (auto& s : strips)
    {
        const auto strip = Resources::getImage (s.index);
        ASSERT_EQ (strip.getHeight(), NumKnob::numFrames * NumKnob::frameHeight);
        double previous = -180.0;
        for (int frame = 0; frame < NumKnob::numFrames; ++frame)
        {
            SCOPED_TRACE ("picture " + std::to_string (s.index) + ", frame " + std::to_string (frame));
            const double angle = pointerAngle (strip, frame);
            EXPECT_NEAR (angle, s.angle (frame), 0.5); // a frame turns it about 2 degrees
            EXPECT_GT (angle, previous) << "the pointer did not move on from the frame before";
            previous = angle;
        }
    }
}

TEST (Pictures, EveryStepNumberIsCentredOverItsStep)
{
    const auto content = Resources::getImage (167); // the synth panel's content, with the step sequence
    const int pitch = Layout::boundsOf ("seqCells.1").getX() - Layout::boundsOf ("seqCells.0").getX();
    juce::Font captionFont (Resources::getRegularTypeface());
    captionFont.setHeight (16.0f);

    for (int step = 0; step < 16; ++step)
    {
        SCOPED_TRACE ("step " + std::to_string (step + 1));
        const auto cell = Layout::boundsOf (("seqCells." + std::to_string (step)).c_str());
        ASSERT_FALSE (cell.isEmpty());

        // The number, in the band above the cell up to half way to its neighbours.
        const juce::Rectangle<int> band (cell.getCentreX() - pitch / 2, cell.getY() - 22, pitch, 21);
        const auto ink = inkColumns (content, band);
        ASSERT_FALSE (ink.isEmpty()) << "no number above the step";
        EXPECT_NEAR ((ink.getStart() + ink.getEnd()) / 2.0, cell.getX() + cell.getWidth() / 2.0, 1.5);

        // The cells stand 3 pixels apart, so a number off its cell by less than
        // a pixel shows only against the same number drawn centred over the
        // cell in the caption font; its shape cancels out.
        juce::Image centred (juce::Image::RGB, band.getWidth(), band.getHeight(), true);
        {
            juce::Graphics g (centred);
            g.setOrigin (-band.getX(), -band.getY());
            g.setColour (juce::Colours::white);
            g.setFont (captionFont);
            g.drawFittedText (juce::String (step + 1), cell.withY (band.getY()).withHeight (band.getHeight()),
                              juce::Justification::centredBottom, 1, 1.0f);
        }
        EXPECT_NEAR (inkCentreX (content, band), band.getX() + inkCentreX (centred, centred.getBounds()), 0.2);
    }
}

TEST (Pictures, EveryCaptionBelowASynthControlIsCentredUnderIt)
{
    // The SYNTH-8 content and its three overlay strips.
    std::vector<Layout::Item> below;
    for (auto& item : Layout::allItems())
        if (item.place == Layout::Caption::below && item.name != nullptr && juce::String (item.name).startsWith ("synth"))
            below.push_back (item);
    ASSERT_GE (below.size(), 40u);

    for (auto& item : below)
    {
        SCOPED_TRACE (juce::String (item.caption) + " (" + item.name + ") on " + juce::String (item.image));
        const auto picture = Resources::getImage (item.image);
        const auto b = item.bounds;

        // The caption lies in the 21 pixels under its control and no nearer to
        // the next captioned control of the row than to its own; where there is
        // none, up to the edge of the picture.
        const juce::Rectangle<int> band (0, b.getBottom() + 1, picture.getWidth(), 21);
        int from = 0, to = picture.getWidth();
        for (auto& other : below)
        {
            const auto o = other.bounds;
            if (other.image != item.image || o == b || o.getBottom() + 22 <= band.getY() || o.getBottom() + 1 >= band.getBottom())
                continue;
            const int middle = (o.getCentreX() + b.getCentreX()) / 2;
            if (o.getCentreX() < b.getCentreX())
                from = juce::jmax (from, middle);
            else
                to = juce::jmin (to, middle);
        }
        const auto ink = inkColumns (picture, band.withX (from).withRight (to));
        ASSERT_FALSE (ink.isEmpty()) << "no caption under the control";
        EXPECT_NEAR ((ink.getStart() + ink.getEnd()) / 2.0, b.getX() + b.getWidth() / 2.0, 1.5)
            << "caption at " << ink.getStart() << ".." << ink.getEnd() << ", control at " << b.toString();
    }
}

TEST (Pictures, EveryIndexSharesOnePictureDecodedOnce)
{
    for (int index : { 54, 95, 121, 167 })
    {
        SCOPED_TRACE (index);
        const auto a = Resources::getImage (index);
        const auto b = Resources::getImage (index);
        ASSERT_TRUE (a.isValid());
        EXPECT_EQ (a.getPixelData(), b.getPixelData());

        // Another test of this run may have drawn it already.
        const int expected = Resources::getDecodeCount() + (Resources::isDecoded (a) ? 0 : 1);
        drawnOn (a, juce::Colours::black);
        drawnOn (b, juce::Colours::black);
        EXPECT_EQ (Resources::getDecodeCount(), expected);
        EXPECT_TRUE (Resources::isDecoded (b));
    }
}

TEST (Pictures, DecodedPicturesHaveThePixelsOfTheirBytes)
{
    for (int index = 1; index <= Resources::lastIndex; ++index)
    {
        if (! Resources::exists (index))
            continue;
        SCOPED_TRACE (index);
        const auto bytes = bytesOf (index);
        EXPECT_TRUE (samePixels (deferred (bytes), juce::ImageFileFormat::loadFrom (bytes.getData(), bytes.getSize())));
    }
}

TEST (Pictures, BuildingTheEditorDecodesNoPicture)
{
    const int before = Resources::getDecodeCount();
    EditorTest::EditorHarness h;
    h.create();
    Probe p (*h.editor);

    EXPECT_EQ (Resources::getDecodeCount(), before);
    // The builders still sized everything from the pictures.
    EXPECT_EQ (p.liveButton().getBounds().getWidth(), 104);
    EXPECT_EQ (p.headerImage().getImage().getBounds(), p.headerImage().getLocalBounds());
}

TEST (Pictures, TheHeaderAloneGivesSizeAndAlpha)
{
    struct Case
    {
        int index, width, height;
        bool alpha;
    };
    for (auto c : { Case { 95, 1024, 78, false }, Case { 54, 64, 7680, true }, Case { 189, 14, 11, true },
                    Case { 167, 850, 1528, false } })
    {
        SCOPED_TRACE (c.index);
        const auto d = Resources::get (c.index);
        const auto header = Resources::readPictureHeader (d.data, d.size);
        ASSERT_TRUE (header.has_value());
        EXPECT_EQ (header->width, c.width);
        EXPECT_EQ (header->height, c.height);
        EXPECT_EQ (header->alpha, c.alpha);
    }
}

TEST (Pictures, HeadersThatDoNotTellTheDecodedFormatAreRefused)
{
    const auto good = bytesOf (95);
    const auto refused = [] (juce::MemoryBlock bytes) {
        return ! Resources::readPictureHeader (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()).has_value();
    };
    auto with = [&good] (size_t offset, char value) {
        auto b = good;
        b[offset] = value;
        return b;
    };

    EXPECT_FALSE (refused (good));
    EXPECT_TRUE (Resources::readPictureHeader (nullptr, 0) == std::nullopt);
    EXPECT_TRUE (refused (juce::MemoryBlock (good.getData(), 32))) << "shorter than the header";
    EXPECT_TRUE (refused (with (1, 'Q'))) << "signature";
    EXPECT_TRUE (refused (with (24, 16))) << "16 bits per channel";
    EXPECT_TRUE (refused (with (25, 3))) << "palette";
    EXPECT_TRUE (refused (with (25, 0))) << "grey";
    EXPECT_TRUE (refused (with (18, 0))) << "width 0";

    // A transparency chunk before the image data would give an RGB picture alpha.
    juce::MemoryBlock withTransparency (good.getData(), 33);
    const unsigned char trns[] = { 0, 0, 0, 6, 't', 'R', 'N', 'S', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    withTransparency.append (trns, sizeof (trns));
    withTransparency.append (static_cast<const char*> (good.getData()) + 33, good.getSize() - 33);
    EXPECT_TRUE (refused (withTransparency));

    // A chunk before the image data whose length runs past the end.
    EXPECT_TRUE (refused (with (33, 0x7f)));
}

class DamagedPicture : public ::testing::TestWithParam<DamagedBytes>
{
};

TEST_P (DamagedPicture, IsDrawnAsNothingAndLoggedOnce)
{
    auto bytes = bytesOf (95);
    GetParam().damage (bytes);
    LogCounter log;

    const auto picture = deferred (bytes, "damaged");
    ASSERT_TRUE (picture.isValid());
    EXPECT_EQ (picture.getWidth(), 1024);
    EXPECT_EQ (picture.getHeight(), 78);

    const auto background = juce::Colour (0xff204060);
    EXPECT_TRUE (allPixelsAre (drawnOn (picture, background), background));
    EXPECT_TRUE (allPixelsAre (drawnOn (picture, background), background));
    EXPECT_EQ (picture.getPixelAt (3, 3).getAlpha(), 0);

    ASSERT_EQ (log.lines.size(), 1);
    EXPECT_TRUE (log.lines[0].contains ("damaged"));
}

INSTANTIATE_TEST_SUITE_P (Cases, DamagedPicture, ::testing::ValuesIn (damagedCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (Pictures, BytesThatAreNoPictureGiveANullImageLoggedOnce)
{
    LogCounter log;
    const juce::MemoryBlock bytes ("not a picture at all", 20);

    const auto picture = deferred (bytes, "junk");
    EXPECT_FALSE (picture.isValid());
    ASSERT_EQ (log.lines.size(), 1);
    EXPECT_TRUE (log.lines[0].contains ("junk"));
}
