// Drawing helpers of the artwork generator: fonts, fitted text, tiles, value
// wells and the captions of the shared layout table.
#include "Art.h"
#include "Const/Layout.h"

namespace Art
{
namespace
{
juce::Typeface::Ptr regularFace, boldFace;

juce::Typeface::Ptr loadFace (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return {};
    return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}
} // namespace

Colour textOn (Colour ground)
{
    return ground.getPerceivedBrightness() > 0.62f ? Col::textDark : Col::text;
}

void loadFonts (const juce::File& regular, const juce::File& bold)
{
    regularFace = loadFace (regular);
    boldFace = loadFace (bold);
    if (boldFace == nullptr)
        boldFace = regularFace;
}

juce::Font font (float height, bool bold)
{
    auto face = bold ? boldFace : regularFace;
    juce::Font f = face != nullptr ? juce::Font (face) : juce::Font (juce::Font::getDefaultSansSerifFontName(), height, 0);
    f.setHeight (height);
    return f;
}

void fitText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
              juce::Justification just, Colour colour, float height, bool bold, int maxLines)
{
    if (text.isEmpty() || area.getWidth() < 4.0f || area.getHeight() < 6.0f)
        return;

    g.setColour (colour);
    const auto lines = juce::StringArray::fromLines (text);
    const int numLines = juce::jmax (1, lines.size());
    height = juce::jmin (height, area.getHeight() / (float) numLines);

    // Shrink until the widest line fits; below 10 px squash, then cut.
    for (float h = height; h >= 10.0f; h -= 0.5f)
    {
        auto f = font (h, bold);
        float widest = 0.0f;
        for (auto& line : lines)
            widest = juce::jmax (widest, f.getStringWidthFloat (line));
        if (widest <= area.getWidth())
        {
            g.setFont (f);
            g.drawFittedText (text, area.toNearestInt(), just, juce::jmax (maxLines, numLines), 1.0f);
            return;
        }
    }
    g.setFont (font (10.0f, bold));
    g.drawFittedText (text, area.toNearestInt(), just, juce::jmax (maxLines, numLines), 0.7f);
}

void drawTile (juce::Graphics& g, juce::Rectangle<float> r, bool light)
{
    const auto fill = light ? Col::lightTile : Col::tile;
    g.setGradientFill (juce::ColourGradient (fill.brighter (0.06f), 0.0f, r.getY(),
                                             fill.darker (0.06f), 0.0f, r.getBottom(), false));
    g.fillRoundedRectangle (r, 9.0f);
    g.setColour (light ? Col::lightEdge : Col::tileEdge);
    g.drawRoundedRectangle (r.reduced (0.5f), 9.0f, 1.0f);
}

void drawWell (juce::Graphics& g, juce::Rectangle<float> r, bool light)
{
    g.setColour (light ? Colour (0xFFFFFFFF) : Col::well);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (light ? Col::lightEdge : Col::wellEdge);
    g.drawRoundedRectangle (r.reduced (0.5f), 4.0f, 1.0f);
    // A faint inner shadow along the top edge.
    g.setColour (juce::Colours::black.withAlpha (light ? 0.10f : 0.35f));
    g.fillRect (r.reduced (3.0f, 0.0f).withHeight (2.0f).translated (0.0f, 1.0f));
}

namespace
{
juce::Rectangle<int> tileAt (const Picture& p, juce::Point<int> pt)
{
    if (! p.tileGrid)
        return {};
    for (int col = 0; col < 2; ++col)
    {
        const int x = p.gridOrigin.x + col * 430;
        if (pt.x < x || pt.x >= x + 420)
            continue;
        const int row = (pt.y - p.gridOrigin.y) / 78;
        const int y = p.gridOrigin.y + row * 78;
        if (pt.y >= p.gridOrigin.y && pt.y < y + 68)
            return { x, y, 420, 68 };
    }
    return {};
}

bool overlaps (juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    return a.intersects (b);
}

/** Narrows a caption area so that it touches no control of the picture. */
juce::Rectangle<int> avoidControls (juce::Rectangle<int> area, juce::Rectangle<int> own,
                                    const std::vector<Layout::Item>& items, bool horizontalFromRight)
{
    for (auto& other : items)
    {
        const auto o = other.bounds;
        if (o == own || o.isEmpty() || ! overlaps (area, o))
            continue;
        // Keep the side that is nearest to the caption's own control.
        if (horizontalFromRight)
        {
            if (o.getRight() <= own.getX())
                area.setLeft (juce::jmin (area.getRight(), o.getRight() + 6));
            else
                area.setRight (juce::jmax (area.getX(), o.getX() - 6));
        }
        else
        {
            if (o.getX() >= own.getRight())
                area.setRight (juce::jmax (area.getX(), o.getX() - 6));
            else if (o.getRight() <= own.getX())
                area.setLeft (juce::jmin (area.getRight(), o.getRight() + 6));
            else if (o.getCentreY() < own.getCentreY())
                area.setTop (juce::jmin (area.getBottom(), o.getBottom() + 1));
            else
                area.setBottom (juce::jmax (area.getY(), o.getY() - 1));
        }
    }
    return area;
}

Colour groundAt (const juce::Image& image, juce::Rectangle<int> area, Colour fallback)
{
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty())
        return fallback;
    float brightness = 0.0f;
    int n = 0;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
        {
            auto c = image.getPixelAt (area.getX() + area.getWidth() * (2 * i + 1) / 10,
                                       area.getY() + area.getHeight() * (2 * j + 1) / 6);
            if (c.getAlpha() < 128)
                c = fallback;
            brightness += c.getPerceivedBrightness();
            ++n;
        }
    return Colour::greyLevel (brightness / (float) n);
}
} // namespace

void drawLayoutRows (juce::Graphics& g, const juce::Image& image, const Picture& picture)
{
    const auto items = Layout::itemsForImage (picture.index);
    const auto whole = image.getBounds();
    const bool light = picture.ground.getPerceivedBrightness() > 0.62f;

    // Tiles first: the whole grid when no row is laid out yet, otherwise the
    // fields that hold a control or caption.
    if (picture.tileGrid)
    {
        std::vector<juce::Rectangle<int>> tiles;
        auto addTile = [&tiles] (juce::Rectangle<int> t)
        {
            if (! t.isEmpty() && std::find (tiles.begin(), tiles.end(), t) == tiles.end())
                tiles.push_back (t);
        };
        if (items.empty())
        {
            for (int y = picture.gridOrigin.y; y + 68 <= picture.height; y += 78)
                for (int col = 0; col < 2; ++col)
                    if (picture.gridOrigin.x + col * 430 + 420 <= picture.width)
                        addTile ({ picture.gridOrigin.x + col * 430, y, 420, 68 });
        }
        for (auto& item : items)
            addTile (tileAt (picture, item.bounds.getCentre()));
        for (auto& t : tiles)
            drawTile (g, t.toFloat(), light);
    }

    for (auto& item : items)
        if (item.box)
            drawWell (g, item.bounds.toFloat(), light);

    for (auto& item : items)
    {
        if (item.caption == nullptr || *item.caption == 0 || item.place == Layout::Caption::none)
            continue;

        const auto b = item.bounds;
        auto limits = whole.reduced (2);
        const auto tile = tileAt (picture, b.getCentre());
        if (! tile.isEmpty())
            limits = tile.reduced (10, 2);

        juce::Rectangle<int> area;
        auto just = juce::Justification::centred;
        float height = 16.0f;
        bool bold = false;
        int lines = 1;

        switch (item.place)
        {
            case Layout::Caption::left:
                area = { limits.getX(), b.getY(), b.getX() - 8 - limits.getX(), b.getHeight() };
                area = area.withSizeKeepingCentre (area.getWidth(), juce::jmax (area.getHeight(), 22));
                area = avoidControls (area, b, items, true);
                just = juce::Justification::centredRight;
                lines = 2;
                break;
            case Layout::Caption::right:
                area = { b.getRight() + 8, b.getY(), limits.getRight() - b.getRight() - 8, b.getHeight() };
                area = area.withSizeKeepingCentre (area.getWidth(), juce::jmax (area.getHeight(), 22));
                area = avoidControls (area, b, items, false);
                just = juce::Justification::centredLeft;
                lines = 2;
                break;
            case Layout::Caption::above:
                area = juce::Rectangle<int> (b.getX() - 30, b.getY() - 22, b.getWidth() + 60, 21);
                area = avoidControls (area, b, items, false);
                just = juce::Justification::centredBottom;
                break;
            case Layout::Caption::below:
                area = juce::Rectangle<int> (b.getX() - 30, b.getBottom() + 1, b.getWidth() + 60, 21);
                area = avoidControls (area, b, items, false);
                just = juce::Justification::centredTop;
                break;
            case Layout::Caption::inside:
                area = b;
                lines = 3;
                bold = true;
                break;
            case Layout::Caption::title:
                area = b.withHeight (juce::jmin (b.getHeight(), 24));
                just = juce::Justification::centredLeft;
                height = 18.0f;
                bold = true;
                break;
            case Layout::Caption::none:
                break;
        }

        area = area.getIntersection (limits);
        if (area.getWidth() < 6 || area.getHeight() < 8)
            continue;

        const auto ground = groundAt (image, area, picture.ground);
        fitText (g, juce::String::fromUTF8 (item.caption), area.toFloat(), just, textOn (ground), height, bold, lines);
    }
}

juce::Image render (const Picture& picture)
{
    juce::Image image (picture.alpha ? juce::Image::ARGB : juce::Image::RGB, picture.width, picture.height, true);
    {
        juce::Graphics g (image);
        if (! picture.alpha)
            g.fillAll (picture.ground);
        picture.paint (g, picture.width, picture.height);
        drawLayoutRows (g, image, picture);
    }
    return image;
}
} // namespace Art
