#pragma once

// Shared pieces of the artwork generator: the palette, the fonts, the drawing
// helpers and the table of pictures.
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>
#include <functional>
#include <vector>

namespace Art
{
using juce::Colour;

// Palette of the dark instrument-editor style.
namespace Col
{
const Colour text { 0xFFF0F0F0 };
const Colour textDim { 0xFFA0A0A0 };
const Colour textDark { 0xFF101010 };
const Colour accent { 0xFF388AF9 };
const Colour synthText { 0xFFE29047 };
const Colour black { 0xFF0B0C0E };     // header band behind the menu buttons
const Colour outer { 0xFF15171B };     // window ground, side bar
const Colour body { 0xFF1F2228 };      // panel body
const Colour tile { 0xFF2B2F37 };      // field tiles
const Colour tileEdge { 0xFF3C414B };
const Colour well { 0xFF0F1114 };      // value boxes
const Colour wellEdge { 0xFF4A505C };
const Colour lampOn { 0xFF52E36F };
const Colour lampOff { 0xFF2E3430 };
const Colour lightBody { 0xFFD9DCE1 }; // Song and System pages
const Colour lightTile { 0xFFECEEF1 };
const Colour lightEdge { 0xFFB4B9C2 };

// Section colours.
const Colour ePiano { 0xFF5E7387 };
const Colour aPiano { 0xFFE2D3A8 };
const Colour clavi { 0xFF8A5933 };
const Colour soundCol { 0xFFB0373A };
const Colour external { 0xFF3B8A4E };
const Colour synth { 0xFFDD8327 };
const Colour common { 0xFF4B515C };
const Colour effects { 0xFF29416B };
const Colour reverb { 0xFF4E4585 };
} // namespace Col

/** Black or light text, whichever reads on the given ground. */
Colour textOn (Colour ground);

void loadFonts (const juce::File& regular, const juce::File& bold);
void releaseFonts();
juce::Font font (float height, bool bold = false);

using Painter = std::function<void (juce::Graphics&, int width, int height)>;

struct Picture
{
    int index;
    int width, height;
    bool alpha;
    Painter paint;
    Colour ground;  // the colour the layout captions are read against when sampling fails
    bool tileGrid;  // draw field tiles under the layout rows
    juce::Point<int> gridOrigin;
};

/** Every picture of the editor, by resource index. */
std::vector<Picture> allPictures();

/** Draws the picture and its layout rows into a fresh image of its size. */
juce::Image render (const Picture& picture);

// Drawing helpers used by the painters.
void fitText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
              juce::Justification just, Colour colour, float height, bool bold = false, int maxLines = 1);
void drawTile (juce::Graphics& g, juce::Rectangle<float> r, bool light = false);
void drawWell (juce::Graphics& g, juce::Rectangle<float> r, bool light = false);
/** The drop-down arrow of a selector whose own arrow is transparent, where the
    selector's look-and-feel would draw it. */
void drawComboArrow (juce::Graphics& g, juce::Rectangle<int> box, Colour colour);
void drawLayoutRows (juce::Graphics& g, const juce::Image& image, const Picture& picture);
} // namespace Art
