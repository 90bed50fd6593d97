#pragma once

#include <juce_graphics/juce_graphics.h>
#include <vector>

/** Where the controls sit on the panel pictures, and the captions drawn into
    those pictures beside them. The artwork generator draws the captions and
    boxes from these rows and the editor places its controls from the same
    rows, so the two cannot drift apart. */
namespace Layout
{
/** How the artwork generator draws the rows of a picture:
    - box rows without name and caption, at least 200 x 60, are surfaces: a
      field tile where the picture shows its plain ground (a box over a part
      band leaves the band as it is); every other box row is a dark value well
      (white on the light pages only for rows named "sys...", the System
      controls that write black text);
      on the field-grid pictures (part contents, effect views, COMMON, REVERB)
      whose rows bring no surfaces, every 420 x 68 field holding a row gets a
      tile;
    - a boxed row whose name holds "Combo" (but not the synth selectors,
      "synth..." and "seq...", which show no arrow) also gets the drop-down
      arrow, since the selectors draw theirs transparent; so does an unnamed
      box of selector height (40 or 44, 100 to 399 wide), which stands for a
      selector named elsewhere;
    - a caption stays inside the smallest surface holding its control, keeps
      clear of every control and well of the picture, shrinks (16 px down to
      10 px, then squeezes or cuts) to fit, and picks dark or light text by the
      ground under it;
    - a left or right caption with too little room beside its control moves
      above it; captions above or below may spread into half the gap to the
      neighbouring controls of their row (30 px at most per side), by the same
      margin on both sides, within the picture's limits. */

/** Where a caption is drawn relative to its control's bounds. */
enum class Caption
{
    none,   // no caption; the row only places a control (or draws its box)
    above,  // centred above the bounds
    below,  // centred below the bounds
    left,   // right-aligned, left of the bounds
    right,  // left-aligned, right of the bounds
    inside, // centred in the bounds (titles, section labels)
    title   // a section heading at the bounds' top-left
};

struct Item
{
    int image;                  // resource index of the picture the control sits on
    const char* name;           // the control it places ("masterTempoLabel", "commonCombos.3"), or nullptr
    juce::Rectangle<int> bounds; // in the picture's own coordinates
    const char* caption;        // text drawn into the picture, or nullptr
    Caption place;
    bool box;                   // draw a value box / well under the control
};

// One list per group of pictures, each kept in its own file.
const std::vector<Item>& frameItems();    // header, toolbars, side bars
const std::vector<Item>& programItems();  // COMMON, KEY RANGE, part panels, SYNTH-8, REVERB
const std::vector<Item>& effectsItems();  // EFFECTS panel and its views
const std::vector<Item>& pageItems();     // Live, Song, List, System, Timbre pages, store dialogs

/** Every row of every group. */
std::vector<Item> allItems();

/** The rows drawn on one picture. */
std::vector<Item> itemsForImage (int image);

/** The bounds of a named control; an empty rectangle if no row names it. */
juce::Rectangle<int> boundsOf (const char* name);
} // namespace Layout
