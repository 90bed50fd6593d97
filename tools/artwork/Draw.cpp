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

void releaseFonts()
{
    regularFace = nullptr;
    boldFace = nullptr;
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
    // Flat, so that the patches that cover part of a field match it.
    g.setColour (light ? Col::lightTile : Col::tile);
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

void drawComboArrow (juce::Graphics& g, juce::Rectangle<int> box, Colour colour)
{
    // The button area is what the selector leaves right of its text label.
    const float bx = (float) (box.getRight() - box.getHeight() + 16);
    const float bw = (float) box.getRight() - bx;
    const float bh = (float) box.getHeight();
    const float by = (float) box.getY();
    if (bw <= 2.0f)
        return;
    const float aw = bw * 0.5f, ah = bh * 0.25f;
    juce::Path p;
    p.addTriangle (bx + (bw - aw) * 0.5f, by + (bh - ah) * 0.5f, bx + (bw + aw) * 0.5f, by + (bh - ah) * 0.5f,
                   bx + bw * 0.5f, by + (bh + ah) * 0.5f);
    g.setColour (colour);
    g.fillPath (p);
}

namespace
{
/** Selectors leave their arrow to the picture, except the synth engine
    selectors and the sequencer row destinations, which have none. */
bool wantsArrow (const Layout::Item& item)
{
    if (! item.box)
        return false;
    // Unnamed wells of selector size stand for a selector named on another
    // picture (shared controls) or lying over this one (song part tabs).
    if (item.name == nullptr)
        return (item.bounds.getHeight() == 40 || item.bounds.getHeight() == 44) && item.bounds.getWidth() >= 100
            && item.bounds.getWidth() < 400;
    const juce::String name (item.name);
    // Only the engine selectors and the step-row destinations hide their
    // arrow; the Assign selectors beside them are ordinary drop-downs.
    return name.contains ("Combo") && ! name.startsWith ("synthCombos.") && ! name.startsWith ("seq");
}

/** A box row that stands for a surface (a field tile, a band) rather than a
    value well: no control, no caption, and at least tile size. */
bool isSurface (const Layout::Item& item)
{
    return item.box && item.name == nullptr && (item.caption == nullptr || *item.caption == 0)
        && item.bounds.getWidth() >= 200 && item.bounds.getHeight() >= 60;
}

/** Captions keep clear of controls and value wells; surfaces and other
    captions are background. */
bool isObstacle (const Layout::Item& item)
{
    return ! item.bounds.isEmpty() && ! isSurface (item) && (item.name != nullptr || item.box);
}

/** True when the picture shows its plain ground over the whole area, so that a
    tile drawn there does not hide something the painter drew (a part band). */
bool isPlainGround (const juce::Image& image, juce::Rectangle<int> area, Colour ground)
{
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty())
        return false;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const auto c = image.getPixelAt (area.getX() + area.getWidth() * (2 * i + 1) / 10,
                                             area.getY() + area.getHeight() * (2 * j + 1) / 6);
            const int d = std::abs (c.getRed() - ground.getRed()) + std::abs (c.getGreen() - ground.getGreen())
                        + std::abs (c.getBlue() - ground.getBlue());
            if (d > 24)
                return false;
        }
    return true;
}

/** A tile that a cover patch lies on takes the cover's own bounds, so that
    with the cover shown no edge of the tile stays visible around it. */
juce::Rectangle<int> fitUnderCover (juce::Rectangle<int> tile, const std::vector<Layout::Item>& items)
{
    for (auto& item : items)
        if (item.name != nullptr && juce::String (item.name).endsWith ("Cover") && tile.intersects (item.bounds))
            return item.bounds;
    return tile;
}

/** The smallest surface holding the point, or an empty rectangle. */
juce::Rectangle<int> surfaceAt (const std::vector<juce::Rectangle<int>>& surfaces, juce::Point<int> pt)
{
    juce::Rectangle<int> best;
    for (auto& s : surfaces)
        if (s.contains (pt) && (best.isEmpty() || s.getWidth() * s.getHeight() < best.getWidth() * best.getHeight()))
            best = s;
    return best;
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
        if (! isObstacle (other))
            continue;
        // Containers (tiles, bands, overlay panels) hold the caption; they are no obstacle.
        if (o == own || o.isEmpty() || ! overlaps (area, o) || o.contains (own.getCentre()))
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

/** The width a caption above or below a control may take: the control's own,
    plus on both sides the same margin, half the gap to the nearest control in
    the same row (at most 30 pixels) and no more than the limits leave beside
    the control, so that the caption stays centred over its control at the ends
    of a row and at the edge of the picture too. */
juce::Rectangle<int> spread (juce::Rectangle<int> b, const std::vector<Layout::Item>& items, juce::Rectangle<int> limits)
{
    int left = juce::jlimit (0, 30, b.getX() - limits.getX());
    int right = juce::jlimit (0, 30, limits.getRight() - b.getRight());
    for (auto& other : items)
    {
        const auto o = other.bounds;
        if (! isObstacle (other))
            continue;
        if (o == b || o.isEmpty() || o.contains (b.getCentre()) || o.getBottom() <= b.getY() || o.getY() >= b.getBottom())
            continue;
        if (o.getRight() <= b.getX())
            left = juce::jmin (left, (b.getX() - o.getRight()) / 2);
        else if (o.getX() >= b.getRight())
            right = juce::jmin (right, (o.getX() - b.getRight()) / 2);
    }
    const int margin = juce::jmin (left, right);
    return { b.getX() - margin, b.getY(), b.getWidth() + 2 * margin, b.getHeight() };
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

    // Surfaces first, largest first: field tiles on the plain ground (a box
    // over a band keeps the band), then the value wells. Until a picture has
    // rows of its own, a field grid shows where its fields will go.
    std::vector<juce::Rectangle<int>> surfaces;
    if (picture.tileGrid && items.empty())
    {
        for (int y = picture.gridOrigin.y; y + 68 <= picture.height; y += 78)
            for (int col = 0; col < 2; ++col)
                if (picture.gridOrigin.x + col * 430 + 420 <= picture.width)
                    surfaces.push_back ({ picture.gridOrigin.x + col * 430, y, 420, 68 });
        for (auto& t : surfaces)
            drawTile (g, t.toFloat(), light);
    }
    std::vector<juce::Rectangle<int>> boxes;
    for (auto& item : items)
        if (isSurface (item) && std::find (boxes.begin(), boxes.end(), item.bounds) == boxes.end())
            boxes.push_back (item.bounds);
    std::stable_sort (boxes.begin(), boxes.end(), [] (auto& a, auto& b) { return a.getWidth() * a.getHeight() > b.getWidth() * b.getHeight(); });
    // Grid pictures whose rows bring no surfaces get a tile under every
    // field that holds a row.
    if (picture.tileGrid && ! items.empty() && boxes.empty())
    {
        for (auto& item : items)
        {
            const auto c = item.bounds.getCentre();
            for (int col = 0; col < 2; ++col)
            {
                const int x = picture.gridOrigin.x + col * 430;
                const int row = (c.y - picture.gridOrigin.y) / 78;
                const juce::Rectangle<int> t (x, picture.gridOrigin.y + row * 78, 420, 68);
                if (c.y >= picture.gridOrigin.y && t.contains (c) && t.getBottom() <= picture.height)
                {
                    const auto fitted = fitUnderCover (t, items);
                    if (std::find (boxes.begin(), boxes.end(), fitted) == boxes.end())
                        boxes.push_back (fitted);
                }
            }
        }
    }
    std::vector<bool> plain;
    for (auto& b : boxes)
        plain.push_back (isPlainGround (image, b, picture.ground));
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        if (plain[i])
            drawTile (g, boxes[i].toFloat(), light);
        surfaces.push_back (boxes[i]);
    }

    for (auto& item : items)
        if (item.box && ! isSurface (item))
        {
            // Wells are dark for the light text of most controls; on the light
            // pages only the System controls, which write black, get white ones.
            const bool lightWell = light && item.name != nullptr && juce::String (item.name).startsWith ("sys");
            drawWell (g, item.bounds.toFloat(), lightWell);
            if (wantsArrow (item))
                drawComboArrow (g, item.bounds, lightWell ? Col::textDark.withAlpha (0.75f) : Col::text.withAlpha (0.8f));
        }

    for (auto& item : items)
    {
        if (item.caption == nullptr || *item.caption == 0 || item.place == Layout::Caption::none)
            continue;

        const auto b = item.bounds;
        auto limits = whole.reduced (2);
        const auto tile = surfaceAt (surfaces, b.getCentre());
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
                area = spread (b, items, limits).withY (b.getY() - 22).withHeight (21);
                area = avoidControls (area, b, items, false);
                just = juce::Justification::centredBottom;
                break;
            case Layout::Caption::below:
                area = spread (b, items, limits).withY (b.getBottom() + 1).withHeight (21);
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
        const juce::String text = juce::String::fromUTF8 (item.caption);

        // A side caption with too little room moves above its control when
        // there is more room there.
        if (item.place == Layout::Caption::left || item.place == Layout::Caption::right)
        {
            float widest = 0.0f;
            for (auto& line : juce::StringArray::fromLines (text))
                widest = juce::jmax (widest, font (13.0f, bold).getStringWidthFloat (line));
            if ((float) area.getWidth() < widest)
            {
                auto above = spread (b, items, limits).withY (b.getY() - 19).withHeight (18);
                above = avoidControls (above, b, items, false).getIntersection (limits);
                if (above.getHeight() >= 11 && above.getWidth() > area.getWidth())
                {
                    area = above;
                    just = juce::Justification::centredBottom;
                    lines = 1;
                }
            }
        }
        if (area.getWidth() < 6 || area.getHeight() < 8)
            continue;

        const auto ground = groundAt (image, area, picture.ground);
        fitText (g, text, area.toFloat(), just, textOn (ground), height, bold, lines);
        if (item.place == Layout::Caption::title)
        {
            // A heading underlines its section.
            g.setColour (Col::accent.withAlpha (0.7f));
            g.fillRect (b.getIntersection (limits).withY (area.getBottom() + 1).withHeight (2));
        }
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
