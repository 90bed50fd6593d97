// The editor's pictures: button faces, lamps, knobs, key strips, thumbs, the
// header and every panel background, listed by resource index.
#include "Art.h"

namespace Art
{
namespace
{
using juce::Graphics;
using juce::Rectangle;
using juce::String;
using Just = juce::Justification;

// How much of a state shows depends on the painter: pushButton draws down and on exactly alike,
// while menuButton tests only for hover and on, so Face::down passed there would come out as the
// resting look. The painters with just two looks take a bool instead.
enum class Face
{
    normal,
    hover,
    down,
    on
};

// The full picture as a float rectangle at the origin. Painters shrink it by a pixel or two before
// stroking an outline, because a stroke is centred on its path and half of it would otherwise be
// cut off at the picture's edge.
Rectangle<float> area (int w, int h)
{
    return { 0.0f, 0.0f, (float) w, (float) h };
}

// Only sets the current fill and draws nothing: the caller must fill a shape next, before another
// setColour or gradient replaces it. The ramp is tied to the top and bottom of r, so passing the
// shape's own rectangle gives it the full range from top to bottom.
void verticalGradient (Graphics& g, Colour top, Colour bottom, Rectangle<float> r)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, r.getY(), bottom, 0.0f, r.getBottom(), false));
}

// ---------------------------------------------------------------------------
// Button faces

/** A push button: raised when up, sunk and shifted when pressed. */
void pushButton (Graphics& g, int w, int h, const String& caption, Face face,
                 Colour base = Colour (0xFF3A404B), float textHeight = 15.0f)
{
    // The 1.4 pixel outline reaches 0.7 pixels outside r, so the inset of 1 keeps it inside the
    // picture. The corners outside the rounded shape keep what render put there: the picture's
    // ground, or transparency for alpha pictures.
    const auto r = area (w, h).reduced (1.0f);
    const bool pressed = face == Face::down || face == Face::on;
    // The up state runs from light at the top to dark at the bottom. Pressing reverses that,
    // darker (0.6) above darker (0.15), which makes the face look hollow. Hover changes nothing
    // but the top shade, 0.45 instead of 0.28.
    auto top = base.brighter (face == Face::hover ? 0.45f : 0.28f);
    auto bottom = base.darker (0.45f);
    if (pressed)
    {
        top = base.darker (0.6f);
        bottom = base.darker (0.15f);
    }
    verticalGradient (g, top, bottom, r);
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (Colour (0xFF07080A));
    g.drawRoundedRectangle (r, 5.0f, 1.4f);
    if (! pressed)
    {
        g.setColour (juce::Colours::white.withAlpha (0.16f));
        g.drawLine (r.getX() + 5.0f, r.getY() + 1.5f, r.getRight() - 5.0f, r.getY() + 1.5f, 1.0f);
    }
    else
    {
        g.setColour (Col::accent.withAlpha (0.8f));
        g.drawRoundedRectangle (r.reduced (1.5f), 4.0f, 1.2f);
    }
    // On a 76 by 38 button r is 74 by 36 and the text gets 66 by 32. The pressed shift of one
    // pixel moves the caption only, not the face. An empty caption is fine, since fitText returns
    // at once; lampButton and stepButton rely on that to draw their own content on the bare face.
    auto textArea = r.reduced (4.0f, 2.0f);
    if (pressed)
        textArea = textArea.translated (0.0f, 1.0f);
    fitText (g, caption, textArea, Just::centred, pressed ? Col::accent.brighter (0.6f) : Col::text, textHeight, true, 2);
}

/** An on/off pill: the lit half tells the state at a glance. */
void pillSwitch (Graphics& g, int w, int h, bool on, bool vertical = false, bool withText = true)
{
    // The corner follows the shorter side, so that both the wide and the upright switch get the
    // same roundness in proportion. For 62 by 44, r is 58 by 40 and the corner is 12.
    const auto r = area (w, h).reduced (2.0f);
    const float corner = juce::jmin (r.getWidth(), r.getHeight()) * 0.3f;
    verticalGradient (g, Colour (0xFF2C3038), Colour (0xFF16181C), r);
    g.fillRoundedRectangle (r, corner);
    g.setColour (Colour (0xFF07080A));
    g.drawRoundedRectangle (r, corner, 1.4f);

    // The removeFrom calls cut the knob off lit and leave the remainder in lit, so after this step
    // the two rectangles share the track without overlapping. At 62 by 44 the track is 50 by 32:
    // the knob takes 22.5 and the label keeps 27.5. On puts the knob at the right, or at the top
    // when vertical, and the label field on the opposite side.
    auto lit = r.reduced (4.0f);
    auto knob = lit;
    if (vertical)
    {
        knob = on ? lit.removeFromTop (lit.getHeight() * 0.5f) : lit.removeFromBottom (lit.getHeight() * 0.5f);
    }
    else
    {
        knob = on ? lit.removeFromRight (lit.getWidth() * 0.45f) : lit.removeFromLeft (lit.getWidth() * 0.45f);
    }
    // Label field
    if (on)
    {
        verticalGradient (g, Col::accent.brighter (0.25f), Col::accent.darker (0.25f), lit);
        g.fillRoundedRectangle (lit, corner * 0.6f);
    }
    // When off, the label field has no fill of its own and the dim text stands directly on the
    // track. The upright switches pass withText as false and show their state by the lit half and
    // the knob position alone.
    if (withText)
        fitText (g, on ? "ON" : "OFF", lit, Just::centred, on ? Colour (0xFFFFFFFF) : Col::textDim, 15.0f, true);
    // The knob
    verticalGradient (g, Colour (0xFF6A707B), Colour (0xFF3A3F48), knob);
    g.fillRoundedRectangle (knob, corner * 0.6f);
    g.setColour (Colour (0xFF07080A));
    g.drawRoundedRectangle (knob, corner * 0.6f, 1.0f);
    const auto c = knob.getCentre();
    // Three grip lines, 4 pixels apart around the knob's centre, drawn across the direction in
    // which the knob travels: lying flat on an upright switch, standing on a sideways one.
    g.setColour (Colour (0xFF2A2E35));
    if (vertical)
        for (int i = -1; i <= 1; ++i)
            g.fillRect (c.x - 7.0f, c.y + (float) i * 4.0f - 0.5f, 14.0f, 1.5f);
    else
        for (int i = -1; i <= 1; ++i)
            g.fillRect (c.x + (float) i * 4.0f - 0.5f, c.y - 7.0f, 1.5f, 14.0f);
}

/** A button with a lamp that lights when it is on (SPLIT). */
void lampButton (Graphics& g, int w, int h, const String& caption, bool on)
{
    // The caption is left out here because pushButton would centre it over the whole face, under
    // the lamp. It is fitted further down into the part right of the lamp: at 82 pixels wide, the
    // lamp covers x 9 to 21 and the text x 27 to 79.
    pushButton (g, w, h, {}, on ? Face::on : Face::normal);
    const auto led = Rectangle<float> (9.0f, (float) h * 0.5f - 4.0f, 12.0f, 8.0f);
    g.setColour (on ? Col::lampOn : Col::lampOff);
    g.fillRoundedRectangle (led, 2.0f);
    if (on)
    {
        // The glow goes over the lamp, not under it, and reaches 2 pixels past it on each side; at
        // alpha 0.3 the lamp's shape stays visible through it.
        g.setColour (Col::lampOn.withAlpha (0.3f));
        g.fillRoundedRectangle (led.expanded (2.0f), 4.0f);
    }
    fitText (g, caption, area (w, h).withTrimmedLeft (24.0f).reduced (3.0f, 2.0f), Just::centred,
             on ? Colour (0xFFFFFFFF) : Col::text, 15.0f, true);
}

/** A lamp, lit or dark. */
void lamp (Graphics& g, int w, int h, bool on)
{
    const auto r = area (w, h).reduced (1.0f);
    g.setColour (Colour (0xFF07080A));
    g.fillRoundedRectangle (r, 3.0f);
    const auto inner = r.reduced (1.5f);
    if (on)
    {
        // A radial gradient: the first point is the centre, and the distance to the second, the
        // top left corner, is the radius. The light therefore reaches its darker shade exactly in
        // the corners of the inner rectangle.
        g.setGradientFill (juce::ColourGradient (Col::lampOn.brighter (0.7f), inner.getCentreX(), inner.getCentreY(),
                                                 Col::lampOn.darker (0.2f), inner.getX(), inner.getY(), true));
    }
    else
    {
        verticalGradient (g, Col::lampOff.brighter (0.2f), Col::lampOff.darker (0.3f), inner);
    }
    g.fillRoundedRectangle (inner, 2.0f);
    g.setColour (juce::Colours::white.withAlpha (on ? 0.5f : 0.12f));
    g.fillRoundedRectangle (inner.withHeight (2.0f).reduced (2.0f, 0.0f).translated (0.0f, 1.0f), 1.0f);
}

/** A minus or plus step button (transparent corners). */
void stepButton (Graphics& g, int w, int h, bool plus, bool pressed)
{
    // The sign is made of bars, not text, so it does not depend on the loaded font. Its centre
    // moves down by one pixel when pressed, the same shift that pushButton gives a caption.
    pushButton (g, w, h, {}, pressed ? Face::down : Face::normal);
    const auto c = area (w, h).getCentre().translated (0.0f, pressed ? 1.0f : 0.0f);
    g.setColour (pressed ? Col::accent.brighter (0.5f) : Col::text);
    // The minus bar, 16 by 3, is drawn for both signs; a plus adds an upright bar of 3 by 16
    // through the same centre.
    g.fillRoundedRectangle (c.x - 8.0f, c.y - 1.5f, 16.0f, 3.0f, 1.0f);
    if (plus)
        g.fillRoundedRectangle (c.x - 1.5f, c.y - 8.0f, 3.0f, 16.0f, 1.0f);
}

/** SYNTH-8 section selector: orange caption, lit when selected. */
void synthSelector (Graphics& g, int w, int h, const String& caption, bool selected)
{
    const auto r = area (w, h).reduced (1.0f);
    if (selected)
        verticalGradient (g, Col::synth.brighter (0.2f), Col::synth.darker (0.3f), r);
    else
        verticalGradient (g, Colour (0xFF343942), Colour (0xFF1B1E23), r);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (selected ? Col::synth.brighter (0.5f) : Colour (0xFF07080A));
    g.drawRoundedRectangle (r, 4.0f, 1.4f);
    // The selected face is filled with the bright section orange, so the caption switches to dark
    // text there; on the dark unselected face the caption itself carries the orange.
    fitText (g, caption, r.reduced (3.0f, 2.0f), Just::centred, selected ? Col::textDark : Col::synthText, 15.0f, true);
}

/** A square tab of the Live page (two-line caption). */
void liveTab (Graphics& g, int w, int h, const String& caption, bool on)
{
    const auto r = area (w, h).reduced (2.0f, 1.0f);
    if (on)
        verticalGradient (g, Col::accent.brighter (0.15f), Col::accent.darker (0.35f), r);
    else
        verticalGradient (g, Colour (0xFF363B44), Colour (0xFF1D2025), r);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (on ? Col::accent.brighter (0.6f) : Colour (0xFF07080A));
    g.drawRoundedRectangle (r, 6.0f, 1.4f);
    fitText (g, caption, r.reduced (4.0f), Just::centred, on ? Colour (0xFFFFFFFF) : Col::text, 15.0f, true, 2);
}

/** A page button of the header (104 x 78 on the black band). */
void menuButton (Graphics& g, int w, int h, const String& caption, Face face, bool connect)
{
    // The picture is filled edge to edge with the header's black, and the hover and on gradients
    // fade back to that black at the bottom. The highlight is inset by 2 pixels at the sides so
    // that it stays clear of the separators drawn afterwards.
    const auto r = area (w, h);
    g.setColour (Col::black);
    g.fillRect (r);
    const bool on = face == Face::on;
    if (face == Face::hover || on)
    {
        verticalGradient (g, on ? Colour (0xFF1A2840) : Colour (0xFF1C1F25), Col::black, r);
        g.fillRect (r.reduced (2.0f, 0.0f));
    }
    // Thin separators between the buttons.
    g.setColour (Colour (0xFF22252B));
    g.fillRect (0.0f, 14.0f, 1.0f, (float) h - 28.0f);
    g.fillRect ((float) w - 1.0f, 14.0f, 1.0f, (float) h - 28.0f);

    // On the 78 pixel high button the caption gets y 20 to 68. With the lamp, which occupies y 16
    // to 26, the top moves down by 8 more to y 28, so text and lamp do not meet.
    auto textArea = r.reduced (6.0f, 0.0f).withTrimmedBottom (10.0f).withTrimmedTop (20.0f);
    if (connect)
    {
        const auto led = Rectangle<float> (r.getCentreX() - 5.0f, 16.0f, 10.0f, 10.0f);
        // The lamp follows Face::on alone; the hover face keeps it dark.
        g.setColour (on ? Col::lampOn : Col::lampOff.brighter (0.2f));
        g.fillEllipse (led);
        if (on)
        {
            g.setColour (Col::lampOn.withAlpha (0.25f));
            g.fillEllipse (led.expanded (3.0f));
        }
        textArea = textArea.withTrimmedTop (8.0f);
    }
    const auto colour = on ? Colour (0xFFFFFFFF) : face == Face::hover ? Col::text : Colour (0xFFB4B9C2);
    fitText (g, caption, textArea, Just::centred, colour, 17.0f, true);
    if (on)
    {
        g.setColour (Col::accent);
        g.fillRect (8.0f, (float) h - 6.0f, (float) w - 16.0f, 4.0f);
    }
    else if (face == Face::hover)
    {
        g.setColour (Col::accent.withAlpha (0.45f));
        g.fillRect (8.0f, (float) h - 5.0f, (float) w - 16.0f, 2.0f);
    }
}

/** A side-bar tab (132 x 46); the left 24 pixels leave room for its lamp. */
void sideTab (Graphics& g, int w, int h, const String& caption, Colour colour, bool on)
{
    // The inset is larger vertically, so that tabs stacked without spacing still show a gap
    // between them.
    const auto r = area (w, h).reduced (1.0f, 2.0f);
    if (on)
        verticalGradient (g, colour.brighter (0.3f), colour.darker (0.2f), r);
    else
        verticalGradient (g, Colour (0xFF30343C), Colour (0xFF1E2126), r);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (on ? Colour (0xFFF0F0F0).withAlpha (0.85f) : Colour (0xFF07080A));
    // The selected outline is thicker and is pulled in by half a pixel, so that the 2 pixel stroke
    // reaches no further than half a pixel outside r and is not cut at the picture's edge.
    g.drawRoundedRectangle (r.reduced (on ? 0.5f : 0.0f), 6.0f, on ? 2.0f : 1.3f);
    // The section's colour as a stripe at the right edge.
    g.setColour (on ? colour.brighter (0.6f) : colour);
    g.fillRoundedRectangle (r.getRight() - 7.0f, r.getY() + 6.0f, 4.0f, r.getHeight() - 12.0f, 2.0f);
    // When on, the section colour fills the tab, so the text shade is picked from that colour: the
    // cream of A.PIANO gets dark text, the slate of E.PIANO light text. When off, the face is dark
    // for each section and light text fits them all.
    const auto text = on ? textOn (colour) : Col::text;
    fitText (g, caption, r.withTrimmedLeft (24.0f).withTrimmedRight (10.0f), Just::centredLeft, text, 15.0f, true, 2);
}

/** A tab over the toolbar's lower edge (part tabs 1 and 2, song part tabs). */
void tab (Graphics& g, int w, int h, const String& caption, bool on, bool light)
{
    // Light and on are independent. The light variant marks selection with a pale blue face, a 3
    // pixel outline and a bar at the left, while the dark variant uses a strong accent fill. The
    // inset of 2 leaves room for the thicker outline, which reaches 1.5 pixels outside r.
    auto r = area (w, h).reduced (2.0f, 2.0f);
    const auto offTop = light ? Col::lightTile : Colour (0xFF363B44);
    const auto offBottom = light ? Col::lightBody.darker (0.05f) : Colour (0xFF1F2227);
    if (on && light)
        verticalGradient (g, Colour (0xFFDCE9FE), Colour (0xFFC3D9FC), r); // black text stays legible
    else if (on)
        verticalGradient (g, Col::accent.brighter (0.2f), Col::accent.darker (0.3f), r);
    else
        verticalGradient (g, offTop, offBottom, r);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (on ? Col::accent.brighter (light ? 0.0f : 0.5f) : light ? Col::lightEdge : Colour (0xFF07080A));
    g.drawRoundedRectangle (r, 6.0f, on && light ? 3.0f : 1.3f);
    if (on && light)
    {
        g.setColour (Col::accent);
        g.fillRoundedRectangle (r.getX() + 3.0f, r.getY() + 8.0f, 5.0f, r.getHeight() - 16.0f, 2.0f);
    }
    const auto text = on ? Colour (0xFFFFFFFF) : light ? Col::textDark : Col::text;
    // The song part tabs pass an empty caption, for which fitText draws nothing, so those two
    // pictures hold only the face.
    fitText (g, caption, r, Just::centred, text, 19.0f, true);
}

/** Rocker switch (CLAVI panel): the pressed half is lit. */
void rocker (Graphics& g, int w, int h, bool on)
{
    // Nested insets give housing, bezel and paddle. For 82 by 137 they are 70 by 129, 62 by 121
    // and 50 by 109, which leaves 54.5 pixels for each half of the paddle.
    const auto r = area (w, h).reduced (6.0f, 4.0f);
    g.setColour (Colour (0xFF07080A));
    g.fillRoundedRectangle (r, 8.0f);
    const auto bezel = r.reduced (4.0f);
    verticalGradient (g, Colour (0xFF2A2E35), Colour (0xFF15171A), bezel);
    g.fillRoundedRectangle (bezel, 6.0f);

    auto paddle = bezel.reduced (6.0f);
    // removeFromTop shortens paddle as well as returning the upper part, so the copy into
    // bottomHalf has to come after it. Swapping the two lines would make bottomHalf the whole
    // paddle.
    auto topHalf = paddle.removeFromTop (paddle.getHeight() * 0.5f);
    auto bottomHalf = paddle;
    // The half pushed in is darker; the raised half catches the light.
    auto drawHalf = [&g] (Rectangle<float> half, bool raised, bool fromTop)
    {
        // fromTop matters only for a raised half: the upper one gets the brighter ramp, as if lit
        // from above. A half that is pushed in looks the same in either position.
        if (raised)
            verticalGradient (g, fromTop ? Colour (0xFF6B717C) : Colour (0xFF4A505A),
                              fromTop ? Colour (0xFF4A505A) : Colour (0xFF2E333A), half);
        else
            verticalGradient (g, Colour (0xFF23262C), Colour (0xFF2B2F36), half);
        g.fillRoundedRectangle (half, 4.0f);
    };
    // On means that the upper half, marked I, is pushed in, so raised is the opposite of on for
    // the top and equal to it for the bottom. Exactly one half is raised in either state.
    drawHalf (topHalf, ! on, true);
    drawHalf (bottomHalf, on, false);
    g.setColour (Colour (0xFF07080A));
    g.drawRoundedRectangle (topHalf.getUnion (bottomHalf), 4.0f, 1.2f);
    g.drawLine (topHalf.getX(), topHalf.getBottom(), topHalf.getRight(), topHalf.getBottom(), 1.2f);

    fitText (g, "I", topHalf, Just::centred, on ? Col::lampOn : Col::textDim, 22.0f, true);
    fitText (g, "O", bottomHalf, Just::centred, on ? Col::textDim : Col::text, 20.0f, true);
}

/** Connection indicator: a lamp and a plug lead. */
void connectionLamp (Graphics& g, int w, int h, bool connected)
{
    const auto r = area (w, h).reduced (1.0f);
    g.setColour (Colour (0xFF07080A));
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (connected ? Col::lampOn.withAlpha (0.6f) : Colour (0xFF3C414B));
    g.drawRoundedRectangle (r.reduced (0.5f), 8.0f, 1.0f);
    // The fixed x positions are laid out for the 35 pixel wide indicator: the dot spans 5 to 14
    // and the last signal bar ends at 30. Only the vertical positions follow the height.
    const auto dot = Rectangle<float> (5.0f, (float) h * 0.5f - 4.5f, 9.0f, 9.0f);
    if (connected)
    {
        g.setColour (Col::lampOn.withAlpha (0.3f));
        g.fillEllipse (dot.expanded (2.0f));
    }
    g.setColour (connected ? Col::lampOn : Colour (0xFF8A2F2F));
    g.fillEllipse (dot);
    // Three signal bars, lit when the instrument answers.
    for (int i = 0; i < 3; ++i)
    {
        // The bars are 4, 7 and 10 pixels high. Subtracting bh from a common base line at h / 2 +
        // 5 makes them grow upwards from the same foot.
        const float bh = 4.0f + 3.0f * (float) i;
        g.setColour (connected ? Col::lampOn : Colour (0xFF4A505A));
        g.fillRoundedRectangle (18.0f + 4.5f * (float) i, (float) h * 0.5f + 5.0f - bh, 3.0f, bh, 1.0f);
    }
}

// ---------------------------------------------------------------------------
// Knobs, key strips, thumbs

void knobFrame (Graphics& g, float proportion, bool bipolar)
{
    // The measures assume a frame of 64 by 60 whose origin the caller has already set. Angles run
    // clockwise from straight up, so the track goes from -135 to +135 degrees, a sweep of 270,
    // with the gap at the bottom. A proportion of 0.5 points straight up.
    const juce::Point<float> c (32.0f, 31.0f);
    const float start = -juce::MathConstants<float>::pi * 0.75f;
    const float end = juce::MathConstants<float>::pi * 0.75f;
    const float ringRadius = 25.0f, ringWidth = 5.0f;

    juce::Path track;
    track.addCentredArc (c.x, c.y, ringRadius, ringRadius, 0.0f, start, end, true);
    g.setColour (Colour (0xFF353A43));
    g.strokePath (track, juce::PathStrokeType (ringWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

    float from = start, to = start;
    // Both branches place the end of the arc in the same way and differ in where it starts: at the
    // left stop, or at angle 0, the top, for a bipolar knob. A bipolar proportion of 0.25 gives
    // -67.5 degrees, so the arc covers the span from there up to the top.
    if (bipolar)
    {
        from = 0.0f;
        to = proportion * (end - start) + start;
    }
    else
    {
        to = start + proportion * (end - start);
    }
    // At the rest value the arc has no length, and rounding may leave a tiny difference instead of
    // zero, so a tolerance decides whether to draw it. Below it only the grey track shows.
    if (std::abs (to - from) > 0.0001f)
    {
        juce::Path arc;
        // Left of centre a bipolar knob has to smaller than from. Ordering the two keeps the arc
        // running clockwise across the short span in both cases.
        arc.addCentredArc (c.x, c.y, ringRadius, ringRadius, 0.0f, juce::jmin (from, to), juce::jmax (from, to), true);
        g.setColour (Col::accent);
        g.strokePath (arc, juce::PathStrokeType (ringWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    }

    // The cap: a dark dome with a clear middle for the value text.
    const float capRadius = 19.5f;
    g.setColour (Colour (0xFF07080A));
    g.fillEllipse (c.x - capRadius - 1.0f, c.y - capRadius - 1.0f, 2.0f * capRadius + 2.0f, 2.0f * capRadius + 2.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFF3A3F48), c.x, c.y - capRadius,
                                             Colour (0xFF181A1E), c.x, c.y + capRadius, false));
    g.fillEllipse (c.x - capRadius, c.y - capRadius, 2.0f * capRadius, 2.0f * capRadius);

    // The pointer crosses the ring, outside the cap: at the cap's rim it would sit
    // beside the value in the middle and read as a decimal point (".10").
    const juce::Point<float> dir (std::sin (to), -std::cos (to));
    // dir is (sin, -cos) because the angle counts from straight up and y grows downwards: at -135
    // degrees it points to the lower left. The line runs from radius 22.5, the ring's inner edge,
    // to 28.5, one pixel past its outer edge, and so stays off the cap, which ends at 20.5.
    const juce::Line<float> pointer (c + dir * (ringRadius - ringWidth * 0.5f), c + dir * (ringRadius + ringWidth * 0.5f + 1.0f));
    g.setColour (Colour (0xFF07080A));
    // The dark line is drawn first and is 2 pixels wider, which leaves a 1 pixel rim on each side
    // of the light pointer and keeps it readable over both the accent arc and the grey track.
    g.drawLine (pointer, 4.5f);
    g.setColour (Colour (0xFFF0F0F0));
    g.drawLine (pointer, 2.5f);
}

// Stacks 128 frames of 64 by 60 from top to bottom, frame 0 first. The total of 7680 pixels must
// agree with the picture size given in addControls; a change of frame height has to be made here,
// there and in the centre used by knobFrame.
void knobStrip (Graphics& g, bool bipolar)
{
    for (int frame = 0; frame < 128; ++frame)
    {
        // The saved state is restored at the end of each pass. Without it the clip regions would
        // intersect to nothing and the origins would add up, since setOrigin is relative to the
        // current one.
        juce::Graphics::ScopedSaveState save (g);
        // The clip is given in strip coordinates, so it must be set before the origin moves to the
        // frame. It keeps a frame from painting into its neighbours.
        g.reduceClipRegion (0, frame * 60, 64, 60);
        g.setOrigin (0, frame * 60);
        float p = (float) frame / 127.0f;
        if (bipolar)
        {
            // Frame 64 is the centre: no arc; 0 is fully left, 127 fully right.
            const float v = frame < 64 ? (float) (frame - 64) / 64.0f : (float) (frame - 64) / 63.0f;
            // The two sides have different step counts, 64 to the left and 63 to the right, so
            // each is scaled on its own. Frame 0 gives v = -1 and p = 0, frame 32 gives p = 0.25,
            // frame 64 exactly 0.5 and frame 127 exactly 1. A plain frame / 127 would put frame 64
            // at about 0.504, slightly off centre.
            p = 0.5f + 0.5f * v;
        }
        knobFrame (g, p, bipolar);
    }
}

// Counts semitones from C, so key 0 must be a C, as in MIDI note numbers. keyStrip passes 0 to 127
// and pianoKeyboard 21 to 108; a negative key would give a negative remainder and be reported as
// white.
bool isBlackKey (int key)
{
    const int n = key % 12;
    return n == 1 || n == 3 || n == 6 || n == 8 || n == 10;
}

/** 128 keys of 8 pixels after a 1-pixel margin; zone pictures tint them. */
void keyStrip (Graphics& g, int w, int h, int mode)
{
    // mode 0: plain keyboard, 1: zone, 2: zone of the selected strip
    Colour white (0xFFE6E8EC), black (0xFF24272C), line (0xFF8A9099);
    if (mode == 1)
    {
        white = Colour (0xFF9DB4D6);
        black = Colour (0xFF2F4466);
        line = Colour (0xFF5A708F);
    }
    else if (mode == 2)
    {
        white = Col::accent.brighter (0.45f);
        black = Col::accent.darker (0.45f);
        line = Col::accent.darker (0.2f);
    }
    // Only the plain keyboard gets a background. The keys cover x 1 to 1024 of the 1026 pixel wide
    // pictures, so it shows in the first and last column; the zone pictures leave those columns
    // transparent apart from the rows drawn at the end.
    if (mode == 0)
    {
        g.setColour (Colour (0xFF101114));
        g.fillAll();
    }
    // Integer arithmetic keeps the edge on a whole pixel: 19 for the 32 pixel high zone pictures
    // and 18 for the 30 pixel high keyboard.
    const int blackHeight = (h * 6) / 10;
    for (int k = 0; k < 128; ++k)
    {
        // Each key, black or white, gets an equal cell of 8 pixels, so position and key number
        // convert directly: key 60 starts at x 481. This holds for all three modes, which lets a
        // zone picture line up with the plain one key by key.
        const int x = k * 8 + 1;
        g.setColour (white);
        // The cell is filled white over its full height first, even for a black key, so that below
        // the black part the white colour goes on.
        g.fillRect (x, 0, 8, h);
        if (isBlackKey (k))
        {
            g.setColour (black);
            g.fillRect (x, 0, 8, blackHeight);
            g.setColour (black.brighter (0.35f));
            g.fillRect (x + 1, blackHeight - 2, 6, 1);
        }
        g.setColour (line);
        // Lines between white keys run the full height, beside black keys only below them.
        const bool afterWhite = k > 0 && ! isBlackKey (k) && ! isBlackKey (k - 1);
        // Two white keys meet only at E to F and at B to C, and there the line starts at the top.
        // At other keys, and at key 0, it covers just the part below the black keys: with h = 32
        // it starts at y 19 and is 13 pixels long.
        g.fillRect (x, afterWhite ? 0 : blackHeight, 1, afterWhite ? h : h - blackHeight);
        // A short mark near the bottom of each C, starting with key 0, shows where the octaves
        // begin.
        if (k % 12 == 0)
        {
            g.setColour (line.darker (0.3f));
            g.fillRect (x + 2, h - 5, 4, 2);
        }
    }
    g.setColour (line.darker (0.4f));
    g.fillRect (0, h - 1, w, 1);
    g.fillRect (0, 0, w, 1);
}

/** The 88-key keyboard of the KEY RANGE panel. */
void pianoKeyboard (Graphics& g, Rectangle<float> r)
{
    g.setColour (Colour (0xFF07080A));
    g.fillRoundedRectangle (r.expanded (2.0f), 3.0f);
    const int whiteKeys = 52;
    // With the 712 pixel width used on the panel, a white key is about 13.7 pixels wide. Positions
    // stay in floats, so the fraction does not add up to an error at the right end.
    const float kw = r.getWidth() / (float) whiteKeys;
    for (int i = 0; i < whiteKeys; ++i)
    {
        // Taking half a pixel off each side leaves a gap of one pixel between neighbours, through
        // which the dark plate shows as the dividing line.
        const auto key = Rectangle<float> (r.getX() + (float) i * kw, r.getY(), kw, r.getHeight()).reduced (0.5f, 0.0f);
        verticalGradient (g, Colour (0xFFD9DCE1), Colour (0xFFF7F8FA), key);
        g.fillRect (key);
    }
    // Black keys: A0 is key 0; the pattern then runs in octaves from C1.
    int white = 0;
    for (int note = 21; note <= 108; ++note)
    {
        // white counts the white keys already passed, so white * kw is the border between the last
        // one and the next, and the black key is centred on it: 0.32 of a key to the left, 0.64
        // wide. Note 21 is white and raises the count to 1, so note 22 sits on the border after
        // the first key. The white keys must all be painted before this loop, or they would cover
        // the black ones.
        if (isBlackKey (note))
        {
            const auto key = Rectangle<float> (r.getX() + (float) white * kw - kw * 0.32f, r.getY(),
                                               kw * 0.64f, r.getHeight() * 0.62f);
            verticalGradient (g, Colour (0xFF2A2D33), Colour (0xFF0C0D0F), key);
            g.fillRoundedRectangle (key, 1.5f);
        }
        else
        {
            ++white;
        }
    }
}

void faderThumb (Graphics& g, int w, int h)
{
    // The shadow is the same shape moved down by a pixel, while the body is trimmed by a pixel at
    // top and bottom, so the shadow shows below it and still fits in the picture.
    const auto r = area (w, h).reduced (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.0f), 4.0f);
    verticalGradient (g, Colour (0xFF8A909B), Colour (0xFF3A3F48), r.reduced (0.0f, 1.0f));
    g.fillRoundedRectangle (r.reduced (0.0f, 1.0f), 4.0f);
    g.setColour (Colour (0xFF07080A));
    g.drawRoundedRectangle (r.reduced (0.0f, 1.0f), 4.0f, 1.2f);
    // grip lines and the white centre line
    g.setColour (Colour (0xFF2A2E35));
    g.fillRect (4.0f, (float) h * 0.5f - 7.0f, (float) w - 8.0f, 1.0f);
    g.fillRect (4.0f, (float) h * 0.5f + 6.0f, (float) w - 8.0f, 1.0f);
    // The centre line marks the exact middle of the thumb: 2 pixels around h / 2, which is y 14 to
    // 16 at a height of 30. The grip lines lie at y 8 and 21, at equal distance from it.
    g.setColour (Colour (0xFFF0F0F0));
    g.fillRect (3.0f, (float) h * 0.5f - 1.0f, (float) w - 6.0f, 2.0f);
}

void sliderThumb (Graphics& g, int w, int h)
{
    // The same thumb as faderThumb turned on its side: the shadow falls to the right, the shading
    // runs from left to right and the grip lines stand upright. The gradient is built by hand
    // because verticalGradient can only run downwards.
    const auto r = area (w, h).reduced (1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (r.translated (1.0f, 0.0f), 4.0f);
    auto body = r.reduced (1.0f, 0.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFF8A909B), body.getX(), 0.0f, Colour (0xFF3A3F48), body.getRight(), 0.0f, false));
    g.fillRoundedRectangle (body, 4.0f);
    g.setColour (Colour (0xFF07080A));
    g.drawRoundedRectangle (body, 4.0f, 1.2f);
    g.setColour (Colour (0xFF2A2E35));
    g.fillRect ((float) w * 0.5f - 7.0f, 5.0f, 1.0f, (float) h - 10.0f);
    g.fillRect ((float) w * 0.5f + 6.0f, 5.0f, 1.0f, (float) h - 10.0f);
    g.setColour (Colour (0xFFF0F0F0));
    g.fillRect ((float) w * 0.5f - 1.0f, 3.0f, 2.0f, (float) h - 6.0f);
}

// ---------------------------------------------------------------------------
// Header, toolbars, panels

void logo (Graphics& g, Rectangle<float> r)
{
    // Emblem: a ring broken at the right, with three key bars inside.
    const auto e = Rectangle<float> (r.getX() + 14.0f, r.getCentreY() - 22.0f, 44.0f, 44.0f);
    juce::Path ring;
    ring.addCentredArc (e.getCentreX(), e.getCentreY(), 19.0f, 19.0f, 0.0f,
                        juce::MathConstants<float>::pi * 0.25f, juce::MathConstants<float>::pi * 1.75f, true);
    g.setColour (Col::accent);
    g.strokePath (ring, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    for (int i = 0; i < 3; ++i)
    {
        const float x = e.getCentreX() - 9.0f + (float) i * 6.5f;
        g.setColour (i == 1 ? Col::text : Col::text.withAlpha (0.75f));
        g.fillRoundedRectangle (x, e.getCentreY() - 8.0f, 4.5f, 16.0f, 1.5f);
    }
    auto name = font (30.0f, true);
    name.setExtraKerningFactor (0.02f);
    g.setFont (name);
    g.setColour (Col::text);
    // Both lines of text start from the emblem's right edge, so moving or resizing the emblem
    // carries them along. In the 240 pixel wide logo field that is x 68 for the upper line and 70
    // for the lower one.
    const auto textX = e.getRight() + 10.0f;
    g.drawText ("Corvane", Rectangle<float> (textX, r.getCentreY() - 24.0f, r.getRight() - textX, 32.0f), Just::centredLeft);
    auto sub = font (17.0f, false);
    sub.setExtraKerningFactor (0.18f);
    g.setFont (sub);
    g.setColour (Col::accent.brighter (0.25f));
    g.drawText ("Editor", Rectangle<float> (textX + 2.0f, r.getCentreY() + 7.0f, r.getRight() - textX, 20.0f), Just::centredLeft);
}

void header (Graphics& g, int w, int h)
{
    verticalGradient (g, Colour (0xFF1D2026), Colour (0xFF121418), area (240, h));
    g.fillRect (area (240, h));
    g.setColour (Col::black);
    // The logo field takes x 0 to 239, the dividing line x 240 and the black band the rest.
    // menuButton fills its pictures with the same black, so a button placed on the band shows no
    // seam.
    g.fillRect (241, 0, w - 241, h);
    g.setColour (Colour (0xFF3C414B));
    g.fillRect (240, 0, 1, h);
    logo (g, area (240, h));
    // Accent line along the bottom edge of the logo, continued by the toolbars.
    g.setColour (Col::accent.withAlpha (0.7f));
    g.fillRect (14, h - 3, 212, 2);
    // Status field behind the model and firmware labels.
    g.setColour (Colour (0xFF14161A));
    g.fillRoundedRectangle (868.0f, 8.0f, 148.0f, 64.0f, 5.0f);
    g.setColour (Colour (0xFF262A31));
    g.drawRoundedRectangle (868.5f, 8.5f, 147.0f, 63.0f, 5.0f, 1.0f);
}

void toolbar (Graphics& g, int w, int h, bool programSelector)
{
    verticalGradient (g, Colour (0xFF24282F), Colour (0xFF191B20), area (w, h));
    // fillAll without a colour paints with the current fill, here the gradient just set. A
    // setColour between these two lines would turn the toolbar into a flat area.
    g.fillAll();
    g.setColour (Col::accent.withAlpha (0.7f));
    // Covers the same x range, 14 to 226, as the accent line at the foot of the header, and sits
    // in the top rows, so that the two read as one line where the pictures meet.
    g.fillRect (14, 0, 212, 2);
    g.setColour (Col::accent.withAlpha (0.25f));
    g.fillRect (14, 2, 106, 1);
    g.setColour (Colour (0xFF07080A));
    g.fillRect (0, h - 1, w, 1);
    g.setColour (Colour (0xFF30343C));
    g.fillRect (0, h - 2, w, 1);
    // The frame of the program (or timbre) selector at x 134.
    drawWell (g, Rectangle<float> (130.0f, 11.0f, 298.0f, 50.0f));
    g.setColour (Col::accent.withAlpha (0.6f));
    g.drawRoundedRectangle (130.5f, 11.5f, 297.0f, 49.0f, 4.0f, 1.0f);
    // The rectangle is the selector's own box inside the frame. drawComboArrow turns it into a
    // button area from x 396 to 424, and the arrow, 14 wide and 11 high, ends up centred at x 410,
    // y 36.
    drawComboArrow (g, { 134, 14, 290, 44 }, Col::text.withAlpha (0.8f));
    fitText (g, programSelector ? "PROGRAM" : "TIMBRE", Rectangle<float> (14.0f, 14.0f, 110.0f, 44.0f),
             Just::centredLeft, Col::textDim, 16.0f, true);
}

void sideBar (Graphics& g, int w, int h)
{
    g.setColour (Col::outer);
    g.fillAll();
    g.setColour (Colour (0xFF262A31));
    g.fillRect (w - 1, 0, 1, h);
}

void panelBase (Graphics& g, int w, int h, Colour ground = Col::body)
{
    // The outer colour stays visible in the 3 pixel margin and behind the rounded corners, so a
    // panel looks like a raised sheet on the window's ground.
    g.setColour (Col::outer);
    g.fillAll();
    const auto r = area (w, h).reduced (3.0f);
    g.setColour (ground);
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (Colour (0xFF30343C));
    g.drawRoundedRectangle (r.reduced (0.5f), 8.0f, 1.0f);
}

void band (Graphics& g, Rectangle<float> r, Colour colour)
{
    g.setColour (colour);
    g.fillRoundedRectangle (r, 7.0f);
    g.setColour (colour.brighter (0.35f));
    // The light and dark edge lines are inset by 6 pixels, so that they stop short of where the
    // rounded corners curve away.
    g.fillRect (r.getX() + 6.0f, r.getY() + 1.0f, r.getWidth() - 12.0f, 1.0f);
    g.setColour (colour.darker (0.4f));
    g.fillRect (r.getX() + 6.0f, r.getBottom() - 2.0f, r.getWidth() - 12.0f, 1.0f);
}

/** A faint large title in a corner that no control uses. */
void watermark (Graphics& g, const String& title, Rectangle<float> r, Colour ground)
{
    // A painter runs before drawLayoutRows in render, so tiles, wells and captions from the layout
    // are drawn over this title and not under it.
    fitText (g, title, r, Just::bottomRight, textOn (ground).withAlpha (0.13f), 40.0f, true);
}

/** Part frame: coloured header band (switch, selector, volume) over a viewport. */
void partFrame (Graphics& g, int w, int h, Colour colour, const String& title, bool volumeWell, bool viewport)
{
    // The coordinates are absolute and made for the 890 by 566 panels; w and h serve only
    // panelBase. The band ends at y 82, so whatever follows below it, a viewport from y 90 or a
    // tile grid from y 92, stays clear.
    panelBase (g, w, h);
    const auto b = Rectangle<float> (10.0f, 10.0f, 866.0f, 72.0f);
    band (g, b, colour);
    fitText (g, title, Rectangle<float> (16.0f, 11.0f, 150.0f, 15.0f), Just::centredLeft,
             textOn (colour).withAlpha (0.85f), 12.0f, true);
    // Dark plate under the module switch.
    g.setColour (colour.darker (0.45f));
    g.fillRoundedRectangle (14.0f, 23.0f, 70.0f, 50.0f, 6.0f);
    if (volumeWell)
        drawWell (g, Rectangle<float> (526.0f, 24.0f, 326.0f, 50.0f));
    if (viewport)
    {
        // The order matters: outline, then the body fill 2 pixels inside it, then the gutter. The
        // fill covers x 10 to 877 and y 92 to 550, and the gutter takes the last 11 pixels of it,
        // x 866 to 877.
        const auto v = Rectangle<float> (8.0f, 90.0f, 871.0f, 462.0f);
        g.setColour (Colour (0xFF07080A));
        g.drawRoundedRectangle (v, 4.0f, 1.5f);
        g.setColour (Col::body);
        g.fillRect (v.reduced (2.0f));
        // Scroll-bar gutter.
        g.setColour (Colour (0xFF181A1E));
        g.fillRect (866.0f, 92.0f, 11.0f, 458.0f);
    }
}

void contentBase (Graphics& g, int, int)
{
    // The area is left plain on purpose of the tile step: drawLayoutRows draws a tile only where
    // isPlainGround finds the picture's ground colour, and this fill equals the default ground in
    // Table::add.
    g.setColour (Col::body);
    g.fillAll();
}

// The engine rows of the SYNTH-8 content: flat bands, so that the overlay
// strips (drawn the same way) cover a row without a seam.
const Colour engineBand { 0xFF272B32 };

void engineRow (Graphics& g, int y, int w, int h)
{
    // The edge lines are the first and last pixel row of the band itself, so a strip of the same
    // height and colour covers a row completely, lines included.
    g.setColour (engineBand);
    g.fillRect (0, y, w, h);
    g.setColour (Col::tileEdge);
    g.fillRect (0, y, w, 1);
    g.fillRect (0, y + h - 1, w, 1);
}

void synthContent (Graphics& g, int w, int h)
{
    contentBase (g, w, h);
    // The five rows are 92 apart and 87 high, which leaves gaps of 5 pixels: 702 to 789, then 794.
    // synthStrip pictures are 87 high to match, so a change of row height must be made in both
    // places.
    for (int y : { 702, 794, 886, 978, 1070 })
        engineRow (g, y, w, 87);
    // The last row takes all that is left: 366 pixels in the 1528 high picture.
    engineRow (g, 1162, w, h - 1162);
}

void synthStrip (Graphics& g, int w, int h)
{
    engineRow (g, 0, w, h);
}

/** A row of the KEY RANGE panel: part colour, caption, bar wells. */
void keyRangeRow (Graphics& g, int w, int h, const String& caption, Colour colour, bool twoBars)
{
    g.setColour (Col::body);
    g.fillAll();
    const auto r = area (w, h).reduced (0.0f, 1.0f);
    g.setColour (colour.darker (0.15f));
    g.fillRoundedRectangle (r, 7.0f);
    g.setColour (colour.brighter (0.3f));
    g.drawRoundedRectangle (r.reduced (0.5f), 7.0f, 1.0f);
    // The shade is chosen against the darkened colour because that is what the row is filled with;
    // the plain colour could fall on the other side of textOn's threshold.
    const auto text = textOn (colour.darker (0.15f));
    fitText (g, caption, Rectangle<float> (12.0f, 4.0f, 104.0f, (float) h - 8.0f), Just::centredLeft, text, 17.0f, true, 2);
    auto bar = [&g] (float y)
    {
        g.setColour (Colour (0xFF07080A));
        // y is the top of the key bar, and the plate extends 3 pixels above and below its 32
        // pixels, hence 38. Its 712 pixels equal the width of the keyboard drawn at the top of the
        // KEY RANGE panel. With two bars the plates span y 2 to 40 and y 36 to 74, so they overlap
        // and look like one.
        g.fillRoundedRectangle (119.0f, y - 3.0f, 712.0f, 38.0f, 3.0f);
    };
    if (twoBars)
    {
        bar (5.0f);
        bar (39.0f);
        fitText (g, "1", Rectangle<float> (834.0f, 5.0f, 26.0f, 32.0f), Just::centred, text, 18.0f, true);
        fitText (g, "2", Rectangle<float> (834.0f, 39.0f, 26.0f, 32.0f), Just::centred, text, 18.0f, true);
    }
    else
    {
        bar (22.0f);
    }
}

void editStrip (Graphics& g, int w, int h)
{
    g.setColour (Col::body);
    g.fillAll();
    const auto r = area (w, h).reduced (1.0f);
    verticalGradient (g, Colour (0xFF2E333B), Colour (0xFF23272D), r);
    g.fillRoundedRectangle (r, 7.0f);
    g.setColour (Col::accent.withAlpha (0.7f));
    g.drawRoundedRectangle (r.reduced (0.5f), 7.0f, 1.2f);
}

/** One or two channels of the Live mixer: output name at the top, the
    section's colour band, fader, value, switch and timbre name. */
void mixerStrip (Graphics& g, int, int h, const juce::StringArray& titles, Colour colour)
{
    g.setColour (Col::tile.darker (0.3f));
    g.fillAll();
    // The number of titles decides how many channels are drawn, 80 pixels each; the picture's
    // width is not looked at. The widths in addPages therefore have to match: 80 for one title,
    // 160 for two.
    for (int c = 0; c < titles.size(); ++c)
    {
        const float x = (float) c * 80.0f;
        const auto r = Rectangle<float> (x + 2.0f, 2.0f, 76.0f, (float) h - 4.0f);
        g.setColour (Col::tile);
        g.fillRoundedRectangle (r, 6.0f);
        g.setColour (Col::tileEdge);
        g.drawRoundedRectangle (r.reduced (0.5f), 6.0f, 1.0f);
        drawWell (g, Rectangle<float> (x + 4.0f, 4.0f, 72.0f, 22.0f));
        const auto head = Rectangle<float> (x + 5.0f, 30.0f, 70.0f, 26.0f);
        band (g, head, colour);
        fitText (g, titles[c], head.reduced (3.0f, 1.0f), Just::centred, textOn (colour), 14.0f, true);
        // Fader groove with a scale.
        drawWell (g, Rectangle<float> (x + 33.0f, 68.0f, 14.0f, 232.0f));
        g.setColour (Col::textDim.withAlpha (0.6f));
        for (int i = 0; i <= 10; ++i)
        {
            // Eleven marks, 22 pixels apart, run from y 76 to 296 inside the groove's 68 to 300.
            // Marks 0, 5 and 10 are longer. The left ones are measured back from x + 28 and the
            // right ones start at x + 52, so both sides keep 5 pixels from the groove.
            const float y = 76.0f + (float) i * 22.0f;
            const float len = (i % 5 == 0) ? 8.0f : 5.0f;
            g.fillRect (x + 28.0f - len, y, len, 1.0f);
            g.fillRect (x + 52.0f, y, len, 1.0f);
        }
        drawWell (g, Rectangle<float> (x + 12.0f, 311.0f, 56.0f, 23.0f));
        // Plate under the on/off switch.
        g.setColour (Col::well);
        g.fillRoundedRectangle (x + 7.0f, 360.0f, 68.0f, 50.0f, 6.0f);
        drawWell (g, Rectangle<float> (x + 4.0f, 444.0f, 72.0f, 24.0f));
    }
}

/** The five in-window dialogs: title bar, body and a button well. */
void dialog (Graphics& g, int w, int h, const String& title)
{
    g.setColour (Col::outer);
    g.fillAll();
    const auto r = area (w, h).reduced (1.0f);
    g.setColour (Col::body);
    g.fillRoundedRectangle (r, 8.0f);
    g.setColour (Col::accent.withAlpha (0.8f));
    g.drawRoundedRectangle (r.reduced (0.5f), 8.0f, 1.5f);
    // The title bar stretches with the width, but its height and the button well at y 248 to 308
    // are fixed, which fits the dialogs' common height of 320 and leaves 12 pixels below the well.
    const auto bar = Rectangle<float> (3.0f, 3.0f, (float) w - 6.0f, 44.0f);
    verticalGradient (g, Col::accent.darker (0.1f), Col::accent.darker (0.55f), bar);
    g.fillRoundedRectangle (bar, 6.0f);
    fitText (g, title, bar.reduced (16.0f, 4.0f), Just::centredLeft, Colour (0xFFFFFFFF), 21.0f, true);
    g.setColour (Col::well);
    g.fillRoundedRectangle (10.0f, 248.0f, (float) w - 20.0f, 60.0f, 6.0f);
}

void lightPage (Graphics& g, int w, int)
{
    g.setColour (Col::lightBody);
    g.fillAll();
    g.setColour (Col::accent);
    g.fillRect (0, 0, w, 3);
}

void livePage (Graphics& g, int w, int h)
{
    g.setColour (Col::body);
    g.fillAll();
    // Column of mode tabs at the left.
    g.setColour (Col::outer);
    // Drawn in Col::outer, the same colour that the mode tab pictures have as their ground, so the
    // corners of a tab on this column do not stand out.
    g.fillRoundedRectangle (5.0f, 12.0f, 86.0f, 394.0f, 8.0f);
    g.setColour (Colour (0xFF30343C));
    g.drawRoundedRectangle (5.5f, 12.5f, 85.0f, 393.0f, 8.0f, 1.0f);
    g.setColour (Col::accent.withAlpha (0.5f));
    g.fillRect (0, 0, w, 2);
    // The stage on which the pads, the song list and the mixer appear.
    const auto stage = Rectangle<float> (98.0f, 12.0f, (float) w - 106.0f, (float) h - 24.0f);
    g.setColour (Colour (0xFF17191D));
    g.fillRoundedRectangle (stage, 10.0f);
    g.setColour (Colour (0xFF2C3038));
    g.drawRoundedRectangle (stage.reduced (0.5f), 10.0f, 1.0f);
}

/** A frame just outside a song list box, which paints its own rows. */
void listFrame (Graphics& g, Rectangle<float> box, bool light)
{
    // The frame lies in the 3 pixels around the box, and the box keeps its exact bounds as a
    // square-cornered area. The outline comes last, so the fill cannot cover it.
    const auto r = box.expanded (3.0f);
    g.setColour (light ? Col::lightEdge : Colour (0xFF07080A));
    g.fillRoundedRectangle (r, 5.0f);
    g.setColour (light ? Colour (0xFFF4F5F7) : Col::well);
    g.fillRect (box);
    g.setColour (light ? Col::lightEdge.darker (0.1f) : Col::wellEdge);
    g.drawRoundedRectangle (r.reduced (0.5f), 5.0f, 1.0f);
}

void listPage (Graphics& g, int w, int h)
{
    g.setColour (Col::body);
    g.fillAll();
    g.setColour (Col::accent.withAlpha (0.5f));
    g.fillRect (0, 0, w, 2);
    // Wells behind the three pairs of list buttons and the STORE button.
    for (int y : { 84, 214, 344 })
        drawWell (g, Rectangle<float> (32.0f, (float) y, 141.0f, 108.0f));
    drawWell (g, Rectangle<float> (75.0f, 480.0f, 96.0f, 58.0f));
    // An arrow from the source list (right) to the edited list (left).
    // The song lists write black text on a transparent ground.
    listFrame (g, Rectangle<float> (195.0f, 78.0f, 323.0f, 506.0f), true);
    listFrame (g, Rectangle<float> (655.0f, 78.0f, 323.0f, 506.0f), true);
    juce::Path arrow;
    // The line's end is the tip, so running from x 640 to 534 makes the arrow point left. It fits
    // between the two list frames, whose edges are at 521 and 652, and y 331 is the middle of the
    // lists: 78 plus half of 506.
    arrow.addArrow (juce::Line<float> (640.0f, 331.0f, 534.0f, 331.0f), 10.0f, 28.0f, 22.0f);
    g.setColour (Col::accent.withAlpha (0.85f));
    g.fillPath (arrow);
    watermark (g, "LIST", Rectangle<float> ((float) w - 330.0f, (float) h - 70.0f, 310.0f, 56.0f), Col::body);
    juce::ignoreUnused (h);
}

// ---------------------------------------------------------------------------
// The table

struct Table
{
    // Collects the pictures while the add functions below run. Entries stay in the order in which
    // they were added until allPictures sorts them.
    std::vector<Picture> pictures;

    // The ground does two jobs in render and drawLayoutRows: it fills a picture without alpha
    // before the painter runs, so it shows at rounded corners, and it is the fallback when
    // captions pick their text colour. The returned reference is valid only until the next add,
    // because push_back may move the elements.
    Picture& add (int index, int w, int h, bool alpha, Painter p, Colour ground = Col::body)
    {
        pictures.push_back ({ index, w, h, alpha, std::move (p), ground, false, {} });
        return pictures.back();
    }

    // Applies to the picture added last, so it has to follow its add directly, before another one,
    // and must not be called on an empty table.
    void grid (int x, int y)
    {
        pictures.back().tileGrid = true;
        pictures.back().gridOrigin = { x, y };
    }
};

void addButtons (Table& t)
{
    // Rocker switches of the CLAVI panel.
    t.add (1, 82, 137, false, [] (Graphics& g, int w, int h) { rocker (g, w, h, false); }, Col::tile);
    // Two-state controls take neighbouring indices, here 1 for off and 2 for on. Many of the loops
    // below use the same scheme through index + 1.
    t.add (2, 82, 137, false, [] (Graphics& g, int w, int h) { rocker (g, w, h, true); }, Col::tile);

    // SYNTH-8 selectors (normal, selected).
    const std::pair<int, const char*> selectors[] = { { 3, "AMP ENV" }, { 25, "MOD ENV" }, { 29, "OSC 1" },
                                                      { 31, "OSC 2" }, { 11, "LFO 1" }, { 13, "LFO 2" } };
    for (auto& [index, caption] : selectors)
    {
        // The painter is stored and runs long after this function has returned, so it must own
        // what it uses. The local String is captured by value for that reason, and also because a
        // lambda cannot capture a structured binding such as caption before C++20.
        const String text (caption);
        t.add (index, 76, 36, false, [text] (Graphics& g, int w, int h) { synthSelector (g, w, h, text, false); }, engineBand);
        t.add (index + 1, 76, 36, false, [text] (Graphics& g, int w, int h) { synthSelector (g, w, h, text, true); }, engineBand);
    }

    // Switches.
    t.add (5, 62, 44, true, [] (Graphics& g, int w, int h) { pillSwitch (g, w, h, false); });
    t.add (6, 62, 44, true, [] (Graphics& g, int w, int h) { pillSwitch (g, w, h, true); });
    t.add (21, 92, 38, false, [] (Graphics& g, int w, int h) { pillSwitch (g, w, h, false); }, Col::tile);
    t.add (22, 92, 38, false, [] (Graphics& g, int w, int h) { pillSwitch (g, w, h, true); }, Col::tile);
    // The last two arguments select the upright form and leave out the ON and OFF text, for which
    // a knob half of 32 by 24 pixels gives little room.
    t.add (56, 44, 60, false, [] (Graphics& g, int w, int h) { pillSwitch (g, w, h, false, true, false); }, engineBand);
    t.add (57, 44, 60, false, [] (Graphics& g, int w, int h) { pillSwitch (g, w, h, true, true, false); }, engineBand);
    t.add (41, 82, 37, false, [] (Graphics& g, int w, int h) { lampButton (g, w, h, "SPLIT", false); });
    t.add (42, 82, 37, false, [] (Graphics& g, int w, int h) { lampButton (g, w, h, "SPLIT", true); });

    // Step buttons.
    t.add (23, 48, 38, true, [] (Graphics& g, int w, int h) { stepButton (g, w, h, false, false); });
    t.add (24, 48, 38, true, [] (Graphics& g, int w, int h) { stepButton (g, w, h, false, true); });
    t.add (33, 48, 38, true, [] (Graphics& g, int w, int h) { stepButton (g, w, h, true, false); });
    t.add (34, 48, 38, true, [] (Graphics& g, int w, int h) { stepButton (g, w, h, true, true); });

    // Push buttons: normal index, pressed index, size, caption.
    struct Push
    {
        // The pressed picture has its own index and size. Neither follows from the normal one:
        // CLEAR LIST uses 62 for normal and 61 for pressed, and SAVE PRESET shrinks from 85 by 40
        // to 83 by 38.
        int normal, pressed, w, h, pw, ph;
        const char* caption;
        bool alpha;
        Colour ground; // what the button stands on
    };
    const auto toolbarBand = Colour (0xFF1F2227);
    const Push pushes[] = {
        { 9, 10, 96, 38, 96, 38, "CONFIRM", false, Col::well },
        { 7, 8, 96, 38, 96, 38, "CANCEL", false, Col::well },
        { 27, 28, 96, 38, 96, 38, "OK", false, Col::well },
        { 43, 44, 76, 38, 76, 38, "STORE", true, {} },
        { 35, 36, 76, 38, 76, 38, "SAVE", false, toolbarBand },
        { 15, 16, 76, 38, 76, 38, "LOAD", false, toolbarBand },
        { 37, 38, 85, 40, 83, 38, "SAVE\nPRESET", false, Col::synth },
        { 17, 18, 85, 40, 83, 38, "LOAD\nPRESET", false, Col::synth },
        { 39, 40, 96, 38, 96, 38, "SAVE SEQ", false, engineBand },
        { 19, 20, 96, 38, 96, 38, "LOAD SEQ", false, engineBand },
        { 200, 201, 96, 38, 96, 38, "EDIT LIST", false, Col::lightBody },
        { 62, 61, 121, 38, 121, 38, "CLEAR LIST", false, Col::well },
        { 64, 63, 121, 38, 121, 38, "COPY LIST", false, Col::well },
        { 72, 71, 121, 38, 121, 38, "REMOVE", false, Col::well },
        { 66, 65, 121, 38, 121, 38, "INSERT", false, Col::well },
        { 70, 69, 121, 38, 121, 38, "MOVE UP", false, Col::well },
        { 68, 67, 121, 38, 121, 38, "MOVE DN", false, Col::well },
        { 59, 60, 96, 38, 96, 38, "CANCEL", false, Col::body },
    };
    for (auto& p : pushes)
    {
        const String text (p.caption);
        // STORE is picked out by its index, not by its caption, and gets a blue base. If its row
        // in the table is renumbered, this test must change as well.
        const bool store = p.normal == 43;
        const auto base = store ? Colour (0xFF23406E) : Colour (0xFF3A404B);
        // Two-line captions get smaller text. In a 38 pixel high button the text area is 32, so
        // each line has 16 pixels, and 13 leaves some air between them.
        const float th = text.containsChar ('\n') ? 13.0f : 15.0f;
        t.add (p.normal, p.w, p.h, p.alpha, [=] (Graphics& g, int w, int h) { pushButton (g, w, h, text, Face::normal, base, th); }, p.ground);
        t.add (p.pressed, p.pw, p.ph, p.alpha, [=] (Graphics& g, int w, int h) { pushButton (g, w, h, text, Face::down, base, th); }, p.ground);
    }

    // Connection indicator.
    t.add (45, 35, 18, true, [] (Graphics& g, int w, int h) { connectionLamp (g, w, h, false); });
    t.add (46, 35, 18, true, [] (Graphics& g, int w, int h) { connectionLamp (g, w, h, true); });

    // Live mode tabs and MIXER.
    const std::pair<int, const char*> liveTabs[] = { { 93, "SONG\nMODE" }, { 87, "PROGRAM\nMODE" }, { 89, "LIVE\nSET 1" },
                                                     { 91, "LIVE\nSET 2" }, { 85, "MIXER" } };
    for (auto& [index, caption] : liveTabs)
    {
        const String text (caption);
        t.add (index, 76, 62, false, [text] (Graphics& g, int w, int h) { liveTab (g, w, h, text, false); }, Col::outer);
        t.add (index + 1, 76, 62, false, [text] (Graphics& g, int w, int h) { liveTab (g, w, h, text, true); }, Col::outer);
    }

    // Header menu buttons: normal, on, hover.
    const std::pair<int, const char*> menus[] = { { 96, "CONNECT" }, { 99, "LIVE" }, { 105, "SONG" },
                                                  { 102, "PROGRAM" }, { 111, "TIMBRE" }, { 108, "SYSTEM" } };
    for (auto& [index, caption] : menus)
    {
        const String text (caption);
        const bool connect = index == 96;
        // Three neighbouring indices per button in the order normal, on, hover, which is not the
        // order of the Face values. CONNECT, the only one with a lamp, therefore uses 96, 97 and
        // 98.
        t.add (index, 104, 78, false, [=] (Graphics& g, int w, int h) { menuButton (g, w, h, text, Face::normal, connect); }, Col::black);
        t.add (index + 1, 104, 78, false, [=] (Graphics& g, int w, int h) { menuButton (g, w, h, text, Face::on, connect); }, Col::black);
        t.add (index + 2, 104, 78, false, [=] (Graphics& g, int w, int h) { menuButton (g, w, h, text, Face::hover, connect); }, Col::black);
    }

    // Side-bar tabs: normal, on.
    struct Side
    {
        int index;
        const char* caption;
        Colour colour;
        // Without alpha the corners are filled with the ground given below, Col::outer, the same
        // colour that sideBar paints.
        bool alpha;
    };
    const Side sides[] = {
        { 179, "COMMON", Col::accent.darker (0.25f), true },
        { 187, "KEY RANGE", Col::accent.darker (0.25f), true },
        { 185, "EFFECTS", Col::effects.brighter (0.3f), true },
        { 191, "REVERB", Col::reverb, true },
        { 181, "E.PIANO", Col::ePiano, true },
        { 175, "A.PIANO", Col::aPiano, true },
        { 177, "CLAVI", Col::clavi, true },
        { 195, "SOUND\nCOLLECTION", Col::soundCol, true },
        { 183, "EXTERNAL", Col::external, true },
        { 193, "SYNTH-8", Col::synth, false },
    };
    for (auto& s : sides)
    {
        const String text (s.caption);
        const auto colour = s.colour;
        // colour and text are copied into locals first so that the lambda captures them by value;
        // s refers to an array that is gone when the painter runs.
        t.add (s.index, 132, 46, s.alpha, [=] (Graphics& g, int w, int h) { sideTab (g, w, h, text, colour, false); }, Col::outer);
        t.add (s.index + 1, 132, 46, s.alpha, [=] (Graphics& g, int w, int h) { sideTab (g, w, h, text, colour, true); }, Col::outer);
    }
    t.add (189, 14, 11, true, [] (Graphics& g, int w, int h) { lamp (g, w, h, false); });
    t.add (190, 14, 11, true, [] (Graphics& g, int w, int h) { lamp (g, w, h, true); });

    // Part tabs 1 and 2 (on the toolbar's lower edge) and the song part tabs.
    const auto toolbarGround = Colour (0xFF1A1C21);
    t.add (171, 86, 34, false, [] (Graphics& g, int w, int h) { tab (g, w, h, "1", false, false); }, toolbarGround);
    t.add (172, 86, 34, false, [] (Graphics& g, int w, int h) { tab (g, w, h, "1", true, false); }, toolbarGround);
    t.add (173, 86, 34, false, [] (Graphics& g, int w, int h) { tab (g, w, h, "2", false, false); }, toolbarGround);
    t.add (174, 86, 34, false, [] (Graphics& g, int w, int h) { tab (g, w, h, "2", true, false); }, toolbarGround);
    t.add (202, 410, 70, false, [] (Graphics& g, int w, int h) { tab (g, w, h, {}, false, true); }, Col::lightBody);
    t.add (203, 410, 70, false, [] (Graphics& g, int w, int h) { tab (g, w, h, {}, true, true); }, Col::lightBody);
}

void addControls (Table& t)
{
    t.add (50, 1026, 32, true, [] (Graphics& g, int w, int h) { keyStrip (g, w, h, 1); });
    t.add (51, 1026, 30, false, [] (Graphics& g, int w, int h) { keyStrip (g, w, h, 0); });
    t.add (52, 1026, 32, true, [] (Graphics& g, int w, int h) { keyStrip (g, w, h, 2); });
    // The height is 128 frames of 60 pixels. The painter ignores the size it receives and relies
    // on this number, so the two have to be kept in step.
    t.add (54, 64, 7680, true, [] (Graphics& g, int, int) { knobStrip (g, false); });
    t.add (55, 64, 7680, true, [] (Graphics& g, int, int) { knobStrip (g, true); });
    t.add (78, 36, 30, true, [] (Graphics& g, int w, int h) { faderThumb (g, w, h); });
    t.add (170, 30, 40, true, [] (Graphics& g, int w, int h) { sliderThumb (g, w, h); });
}

void addFrame (Table& t)
{
    // Functions that already have the signature of a Painter are passed directly. That is why some
    // of them, such as contentBase, take a size they do not use.
    t.add (95, 1024, 78, false, header, Col::black);
    t.add (198, 1024, 71, false, [] (Graphics& g, int w, int h) { toolbar (g, w, h, true); }, Colour (0xFF1F2227));
    t.add (218, 1024, 71, false, [] (Graphics& g, int w, int h) { toolbar (g, w, h, false); }, Colour (0xFF1F2227));
    t.add (197, 134, 566, false, sideBar, Col::outer);
}

void addProgram (Table& t)
{
    t.add (119, 890, 566, false, [] (Graphics& g, int w, int h)
    {
        panelBase (g, w, h);
        watermark (g, "COMMON", Rectangle<float> ((float) w - 330.0f, (float) h - 70.0f, 310.0f, 56.0f), Col::body);
    });
    // Fields are 420 by 68, 430 apart across and 78 down, so from (10, 14) the columns start at x
    // 10 and 440, and seven rows fit into 566 pixels, the last at y 482 to 550. drawLayoutRows
    // decides which fields get a tile.
    t.grid (10, 14);

    t.add (154, 890, 566, false, [] (Graphics& g, int w, int h)
    {
        panelBase (g, w, h);
        fitText (g, "KEY RANGE", Rectangle<float> (16.0f, 6.0f, 110.0f, 18.0f), Just::centredLeft, Col::textDim, 13.0f, true);
        pianoKeyboard (g, Rectangle<float> (130.0f, 10.0f, 712.0f, 68.0f));
    });

    struct Row
    {
        int index;
        const char* caption;
        Colour colour;
        bool two;
    };
    const Row rows[] = { { 158, "E.Piano", Col::ePiano, false },        { 153, "A.Piano", Col::aPiano, false },
                         { 155, "Clavi", Col::clavi, false },           { 161, "Sound\nCollection", Col::soundCol, true },
                         { 159, "External", Col::external, true },      { 160, "Synth-8", Col::synth, false } };
    for (auto& r : rows)
    {
        const String text (r.caption);
        const auto colour = r.colour;
        const bool two = r.two;
        // Passes no ground, so the default Col::body applies, the colour that keyRangeRow itself
        // paints behind the rounded row.
        t.add (r.index, 866, 74, false, [=] (Graphics& g, int w, int h) { keyRangeRow (g, w, h, text, colour, two); });
    }
    t.add (156, 715, 87, false, editStrip, Colour (0xFF2A2E35));
    t.add (157, 715, 87, false, editStrip, Colour (0xFF2A2E35));

    struct Part
    {
        int frame, content, contentHeight;
        const char* title;
        Colour colour;
    };
    const Part parts[] = { { 120, 121, 926, "E.PIANO", Col::ePiano },
                           { 114, 115, 614, "A.PIANO", Col::aPiano },
                           { 116, 117, 770, "CLAVI", Col::clavi },
                           { 168, 169, 692, "SOUND COLLECTION", Col::soundCol },
                           { 122, 123, 692, "EXTERNAL", Col::external } };
    for (auto& p : parts)
    {
        const String title (p.title);
        const auto colour = p.colour;
        t.add (p.frame, 890, 566, false, [=] (Graphics& g, int w, int h) { partFrame (g, w, h, colour, title, true, true); });
        t.add (p.content, 850, p.contentHeight, false, contentBase);
        // With the grid at the top edge, a content height that ends exactly with a tile is 78 * n
        // - 10: 614 gives 8 rows, 692 gives 9, 770 gives 10 and 926 gives 12. Another height would
        // leave a strip below the last tile, or no room for it.
        t.grid (0, 0);
    }

    t.add (163, 890, 566, false, [] (Graphics& g, int w, int h) { partFrame (g, w, h, Col::synth, "SYNTH-8", true, true); });
    t.add (167, 850, 1528, false, synthContent);
    // The strips differ in index and width only; all are one engine row high, as drawn by
    // synthContent.
    t.add (166, 534, 87, false, synthStrip, engineBand);
    t.add (165, 534, 87, false, synthStrip, engineBand);
    t.add (164, 763, 87, false, synthStrip, engineBand);

    t.add (162, 890, 566, false, [] (Graphics& g, int w, int h)
    {
        partFrame (g, w, h, Col::reverb, "REVERB", false, false);
        watermark (g, "REVERB", Rectangle<float> ((float) w - 330.0f, (float) h - 70.0f, 310.0f, 56.0f), Col::body);
    });
    // Starts at y 92 because the coloured band reaches down to y 82. From there six rows fit above
    // the lower edge of the panel.
    t.grid (10, 92);
}

void addEffects (Table& t)
{
    t.add (125, 890, 566, false, [] (Graphics& g, int w, int h) { partFrame (g, w, h, Col::effects, "EFFECTS", false, true); });
    // A flat patch in the band's colour, without its edge lines. At 60 pixels it is lower than the
    // 72 pixel band and can lie between those lines without showing an outline.
    t.add (143, 330, 60, false, [] (Graphics& g, int, int) { g.fillAll (Col::effects); }, Col::effects);

    const std::pair<int, int> views[] = { { 146, 224 }, { 147, 458 }, { 126, 224 }, { 127, 458 }, { 132, 224 },
                                          { 133, 536 }, { 141, 224 }, { 142, 536 }, { 149, 224 }, { 150, 458 },
                                          { 124, 380 }, { 130, 224 }, { 131, 458 }, { 137, 224 }, { 138, 380 },
                                          { 139, 224 }, { 140, 770 }, { 134, 224 }, { 135, 302 }, { 128, 224 },
                                          { 129, 380 }, { 144, 224 }, { 145, 614 } };
    for (auto& [index, height] : views)
    {
        // Plain content pages that differ in height only. The heights follow the grid step too:
        // 224 holds 3 rows, 302 holds 4, 380 holds 5, 458 holds 6 and 536 holds 7.
        t.add (index, 850, height, false, contentBase);
        t.grid (0, 0);
    }

    // Patches: the tremolo cover is plain body, the wah captions are the
    // left part of a field tile, the wah sync cover is tile colour.
    t.add (136, 425, 78, false, contentBase);
    for (auto [index, caption] : { std::pair<int, const char*> { 148, "Control" }, { 151, "Sensitivity" } })
    {
        const String text (caption);
        t.add (index, 160, 68, false, [text] (Graphics& g, int w, int h)
        {
            // render has already filled the picture with Col::tile, the ground given for this
            // entry. It is covered with the body colour here, so that the tile's rounded left
            // corners show what surrounds a field.
            g.fillAll (Col::body);
            // The tile is 40 pixels wider than the picture, so its right edge and corners are cut
            // off, and the patch continues without a seam into the rest of the field.
            drawTile (g, Rectangle<float> (0.0f, 0.0f, (float) w + 40.0f, (float) h));
            // Placed like a left caption in drawLayoutRows: 10 pixels in from the tile's edge,
            // right-aligned, 16 high and ending 8 pixels before the patch's right side.
            fitText (g, text, Rectangle<float> (10.0f, 0.0f, (float) w - 18.0f, (float) h), Just::centredRight, Col::text, 16.0f);
        }, Col::tile);
    }
    t.add (152, 130, 45, false, [] (Graphics& g, int, int) { g.fillAll (Col::tile); }, Col::tile);
}

void addPages (Table& t)
{
    t.add (73, 1024, 638, false, livePage);
    t.add (74, 308, 468, false, [] (Graphics& g, int w, int h)
    {
        // Selector on top (light text), the song list below (black text).
        g.fillAll (Col::body);
        drawTile (g, area (w, h).reduced (1.0f));
        g.setColour (Col::lightEdge);
        // The edge colour is laid down first and the list area over it slightly smaller, which
        // leaves a line of 2 pixels at the top and 1 pixel at the sides and the bottom.
        g.fillRect (0.0f, 52.0f, (float) w, (float) h - 52.0f);
        g.setColour (Colour (0xFFF4F5F7));
        g.fillRect (1.0f, 54.0f, (float) w - 2.0f, (float) h - 55.0f);
    });
    t.add (75, 932, 604, true, [] (Graphics& g, int w, int h)
    {
        // Opaque body: the Live page pads must not show through; only the
        // rounded corners stay transparent.
        const auto r = area (w, h);
        g.setColour (Col::outer);
        g.fillRoundedRectangle (r, 10.0f);
        g.setColour (Col::accent.withAlpha (0.6f));
        g.drawRoundedRectangle (r.reduced (0.5f), 10.0f, 1.5f);
        fitText (g, "MIXER", Rectangle<float> (16.0f, 10.0f, 200.0f, 22.0f), Just::centredLeft, Col::textDim, 16.0f, true);
    }, Col::outer);

    struct Strip
    {
        int index, w;
        const char* first;
        const char* second;
        Colour colour;
    };
    const Strip strips[] = { { 81, 80, "E.PIANO", nullptr, Col::ePiano },   { 79, 80, "A.PIANO", nullptr, Col::aPiano },
                             { 80, 80, "CLAVI", nullptr, Col::clavi },      { 84, 160, "S.COLL 1", "S.COLL 2", Col::soundCol },
                             { 82, 160, "EXT 1", "EXT 2", Col::external }, { 83, 80, "SYNTH-8", nullptr, Col::synth } };
    for (auto& s : strips)
    {
        // A strip with no second name has one channel. The StringArray copies the names and is
        // itself captured by value, so the painter does not depend on the local table.
        juce::StringArray titles { s.first };
        if (s.second != nullptr)
            titles.add (s.second);
        const auto colour = s.colour;
        t.add (s.index, s.w, 470, false, [=] (Graphics& g, int w, int h) { mixerStrip (g, w, h, titles, colour); }, Col::tile);
    }

    t.add (199, 1024, 638, false, [] (Graphics& g, int w, int h)
    {
        lightPage (g, w, h);
        g.setColour (Col::lightTile);
        g.fillRoundedRectangle (574.0f, 18.0f, 410.0f, 52.0f, 7.0f);
        g.setColour (Col::lightEdge);
        g.drawRoundedRectangle (574.5f, 18.5f, 409.0f, 51.0f, 7.0f, 1.0f);
        listFrame (g, Rectangle<float> (195.0f, 78.0f, 323.0f, 506.0f), true);
        watermark (g, "SONG", Rectangle<float> ((float) w - 330.0f, (float) h - 70.0f, 310.0f, 56.0f), Col::lightBody);
    }, Col::lightBody);
    t.add (58, 1024, 638, false, listPage);

    t.add (209, 1024, 637, false, [] (Graphics& g, int w, int h)
    {
        lightPage (g, w, h);
        g.setColour (Col::lightEdge);
        g.drawRoundedRectangle (16.5f, 22.5f, 990.0f, 536.0f, 4.0f, 1.0f);
        g.setColour (Col::lightTile);
        // A gutter just inside the right edge of the frame, x 988 to 1005. The page content
        // picture added next is 970 wide and so fits between the frame's left edge and this
        // gutter.
        g.fillRect (988.0f, 24.0f, 17.0f, 533.0f);
        fitText (g, "SYSTEM", Rectangle<float> (20.0f, 570.0f, 400.0f, 56.0f), Just::centredLeft, Col::textDark.withAlpha (0.25f), 40.0f, true);
    }, Col::lightBody);
    t.add (210, 970, 834, false, [] (Graphics& g, int, int) { g.fillAll (Col::lightBody); }, Col::lightBody);

    const std::pair<int, const char*> dialogs[] = { { 205, "STORE PROGRAM" }, { 206, "STORE SONG" }, { 204, "STORE LIST" },
                                                    { 207, "STORE SYSTEM" }, { 208, "STORE TIMBRE" } };
    for (auto& [index, title] : dialogs)
    {
        const String text (title);
        t.add (index, 480, 320, false, [text] (Graphics& g, int w, int h) { dialog (g, w, h, text); });
    }

    // Timbre page panels.
    struct Timbre
    {
        int index;
        const char* title;
        Colour colour;
    };
    const Timbre timbres[] = { { 215, "TIMBRE", Col::common },          { 216, "E.PIANO  Rd", Col::ePiano },
                               { 219, "E.PIANO  Wr", Col::ePiano },     { 214, "E.PIANO  E.Grand", Col::ePiano },
                               { 211, "A.PIANO", Col::aPiano },         { 213, "CLAVI", Col::clavi },
                               { 217, "SOUND COLLECTION", Col::soundCol } };
    for (auto& tb : timbres)
    {
        const String title (tb.title);
        const auto colour = tb.colour;
        t.add (tb.index, 890, 566, false, [=] (Graphics& g, int w, int h)
        {
            panelBase (g, w, h);
            g.setColour (colour);
            // A thin bar in the section's colour takes the place of the wide band of partFrame. It
            // ends at y 9, above the first tiles at y 14.
            g.fillRoundedRectangle (12.0f, 5.0f, (float) w - 24.0f, 4.0f, 2.0f);
            watermark (g, title, Rectangle<float> ((float) w - 430.0f, (float) h - 70.0f, 410.0f, 56.0f), Col::body);
        });
        // The TIMBRE panel, 215, goes without the grid, so drawLayoutRows adds no tiles of its own
        // there and draws just the surfaces that its layout rows bring.
        if (tb.index != 215)
            t.grid (10, 14);
    }
    // The layer cover shows the plain panel ground: the Layer Level tile of the
    // A.Piano panel lies within it, so with the cover shown the row is gone.
    t.add (212, 400, 60, false, [] (Graphics& g, int, int) { g.fillAll (Col::body); }, Col::body);
}
} // namespace

// Builds the table afresh on each call; nothing is painted until render runs an entry's painter.
// The groups can be added in any order because the result is sorted by index, but the list is not
// indexed by position: a caller has to look at Picture::index. Indices should stay unique, since
// std::sort does not keep the order of equal ones.
std::vector<Picture> allPictures()
{
    Table t;
    addButtons (t);
    addControls (t);
    addFrame (t);
    addProgram (t);
    addEffects (t);
    addPages (t);
    std::sort (t.pictures.begin(), t.pictures.end(), [] (const Picture& a, const Picture& b) { return a.index < b.index; });
    return t.pictures;
}
} // namespace Art
