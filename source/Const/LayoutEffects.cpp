// The EFFECTS sub-panel: its frame and the twelve effect views, as tables, and
// the layout rows generated from them.
#include "Const/LayoutEffects.h"

#include "Const/Types.h"

#include <deque>

namespace EffectsViews
{
namespace
{
using R = juce::Rectangle<int>;
using P = juce::Point<int>;

// Left edges of the two display columns. left(), right() and sharedPlaces() build on them; places
// written out as numbers, such as 169 or 600, do not follow a change here.
constexpr int leftDisplayX = 177, rightDisplayX = 607;
// These are absolute places, not offsets: 273 is 177 + 96 and 334 is 177 + 157. Moving a column
// means changing its display, minus and plus x together.
constexpr int leftMinusX = 273, leftPlusX = 334;
constexpr int rightMinusX = 703, rightPlusX = 764;
constexpr int columnSplit = 425; // a display left of this is in the left column

// The row at y 180 that the reduced layouts move displays into.
const P row3Left { leftDisplayX, 180 };
// Whatever a view has at this place in the full layout must be hidden when reduced if another
// display moves in, or the two would lie on top of each other.
const P row3Right { rightDisplayX, 180 };

/** Appends the controls of one view in table order. */
struct ViewBuilder
{
    // Copied out by the .v that ends a chain in makeViews(). The builder is a temporary that lives
    // until the end of that expression, so the references its calls return stay valid.
    View v;

    ViewBuilder (int view, const char* family, int fullImage, int reducedImage, int fullHeight,
                 int presetCombo, int subTypeCombo)
    {
        // subTypeCombo must be set before selector() runs, which builds its name from it. family
        // is kept as a pointer and has to outlive the table.
        v.view = view;
        v.family = family;
        v.fullImage = fullImage;
        v.reducedImage = reducedImage;
        // In the tables this is the y of the view's lowest display plus 44: 414 + 44 = 458 for
        // efxTremolo, 726 + 44 = 770 for efxPEq5. A lower row needs a larger value here.
        v.fullHeight = fullHeight;
        v.presetCombo = presetCombo;
        v.subTypeCombo = subTypeCombo;
        v.displayCount = 0;
    }

    /** The sub-type (or amp type) selector of row 3 left; hidden when reduced. */
    ViewBuilder& selector (const char* caption, int slotByte)
    {
        // The index comes from the view: efxChorus has subTypeCombo 1 and gets efxSubTypeCombos.1.
        // A view with -1 must not call this. The selector spans y 170 to 210, across the row that
        // moved displays use, so it has to be hidden there.
        v.controls.push_back ({ Kind::selector, -1, memberName ("efxSubTypeCombos", "", v.subTypeCombo), {}, {},
                                caption, R (168, 170, comboWidth, comboHeight), Input::none, slotByte,
                                Reduced::hidden, {} });
        return *this;
    }

    // The order of calls numbers the displays, so inserting or swapping calls renames the controls
    // after them. slotByte is given separately and need not follow that order.
    ViewBuilder& display (const char* caption, P at, Input input, int slotByte,
                          Reduced reduced = Reduced::stays, P reducedAt = {}, int width = displayWidth)
    {
        // Read once so that the label and both buttons share one index; the increment leaves
        // displayCount equal to the number of displays added.
        const int i = v.displayCount++;
        v.controls.push_back ({ Kind::display, i, memberName (v.family, "Labels", i),
                                memberName (v.family, "MinusButtons", i), memberName (v.family, "PlusButtons", i),
                                caption, R (at.x, at.y, width, displayHeight), input, slotByte, reduced, reducedAt });
        return *this;
    }

    // The name is family plus member without an index, efxTremolo plus SyncButton. displayCount is
    // untouched, so a toggle between display() calls does not disturb their numbering.
    ViewBuilder& toggle (const char* member, const char* caption, P at, int slotByte,
                         Reduced reduced = Reduced::stays, P reducedAt = {})
    {
        v.controls.push_back ({ Kind::toggle, -1, std::string (v.family) + member, {}, {}, caption,
                                R (at.x, at.y, switchWidth, switchHeight), Input::none, slotByte, reduced, reducedAt });
        return *this;
    }

    /** The last control's caption ends at x (right edge), not 8 pixels left of it. */
    ViewBuilder& captionEndingAt (int x)
    {
        // Acts on the control added last, so it must directly follow that call. For the wah
        // display at x 607 and an end at 588 it stores 19. An x at or right of the control gives 0
        // or less, which addControlRows() treats as the usual caption place.
        v.controls.back().captionEnd = v.controls.back().bounds.getX() - x;
        return *this;
    }

    // The name is taken whole, without the family prefix. effectsItems() skips this kind when it
    // makes rows.
    ViewBuilder& patch (const char* name, R bounds, Reduced reduced = Reduced::stays, P reducedAt = {})
    {
        v.controls.push_back ({ Kind::patch, -1, name, {}, {}, nullptr, bounds, Input::none, -1, reduced, reducedAt });
        return *this;
    }
};

constexpr auto D = Input::D;
constexpr auto T = Input::T;
constexpr auto N = Input::N;
// moved needs a reducedAt place with it: left out, that defaults to 0, 0 and the control would
// land in the panel's corner. For hidden and stays the place is not read.
constexpr auto moved = Reduced::moved;
constexpr auto hidden = Reduced::hidden;
constexpr auto stays = Reduced::stays;

P left (int y) { return { leftDisplayX, y }; }
P right (int y) { return { rightDisplayX, y }; }
// Also the reduced place of the rotary Brake switch, as it ends at 94 + 38 = 132, well inside the
// 224-pixel picture.
const P syncSwitch { 597, 94 };

// view() picks by position, so the blocks must stay in the order of the view numbers. Within a
// block, a display moved onto row 180 needs that place freed by hiding or moving what stands
// there.
std::vector<View> makeViews()
{
    std::vector<View> all;

    // Reduced, depth and speed take row 180 from the hidden selector and L/R Phase, and Sync stays
    // at y 94. LFO Wave and the EQ gains are not marked hidden; they lie below the reduced
    // picture, so onReducedPicture() drops them.
    all.push_back (ViewBuilder (EFX_VIEW_TREMOLO, "efxTremolo", 147, 146, 458, 0, 0)
                       .selector ("Mod. Type", 6)
                       .display ("LFO Depth", left (258), D, 7, moved, row3Left)
                       .display ("LFO Speed", left (336), T, 8, moved, row3Right)
                       .display ("LFO Wave", left (414), T, 9)
                       .toggle ("SyncButton", "Sync", syncSwitch, 11)
                       .display ("L/R Phase", right (180), T, 10, hidden)
                       .display ("EQ Low Gain", right (258), D, 12)
                       .display ("EQ High Gain", right (336), D, 13)
                       .patch ("efxTremoloWaveCover", tremoloCoverBounds)
                       .v);

    // Dry/Wet changes column when reduced and its step buttons go with it, but it remains display
    // 6. Sync shows byte 11 and L/R Phase, added after it, byte 10.
    all.push_back (ViewBuilder (EFX_VIEW_CHORUS, "efxChorus", 127, 126, 458, 1, 1)
                       .selector ("Chorus Type", 6)
                       .display ("LFO Depth", left (258), D, 7)
                       .display ("LFO Speed", left (336), T, 8, moved, row3Right)
                       .display ("Pre Delay", left (414), D, 9)
                       .toggle ("SyncButton", "Sync", syncSwitch, 11)
                       .display ("L/R Phase", right (180), T, 10, hidden)
                       .display ("EQ Low Gain", right (258), D, 12)
                       .display ("EQ High Gain", right (336), D, 13)
                       .display ("Dry/Wet", right (414), D, 14, moved, row3Left)
                       .v);

    // Feedback takes byte 9 here, so Pre Delay and the bytes after it are one higher than in the
    // chorus table: Sync 12 instead of 11, Dry/Wet 15 instead of 14.
    all.push_back (ViewBuilder (EFX_VIEW_FLANGER, "efxFlanger", 133, 132, 536, 2, 2)
                       .selector ("Flanger Type", 6)
                       .display ("LFO Depth", left (258), D, 7)
                       .display ("LFO Speed", left (336), T, 8, moved, row3Right)
                       .display ("Feedback", left (414), D, 9)
                       .display ("Pre Delay", left (492), D, 10)
                       .toggle ("SyncButton", "Sync", syncSwitch, 12)
                       .display ("L/R Phase", right (180), T, 11, hidden)
                       .display ("EQ Low Gain", right (258), D, 13)
                       .display ("EQ High Gain", right (336), D, 14)
                       .display ("Dry/Wet", right (414), D, 15, moved, row3Left)
                       .v);

    // Same bytes as the flanger, but here Feedback moves to the left of row 180 and Dry/Wet stays
    // at 414, below the reduced picture.
    all.push_back (ViewBuilder (EFX_VIEW_PHASER, "efxPhaser", 142, 141, 536, 3, 3)
                       .selector ("Phaser Type", 6)
                       .display ("LFO Depth", left (258), D, 7)
                       .display ("LFO Speed", left (336), T, 8, moved, row3Right)
                       .display ("Feedback", left (414), D, 9, moved, row3Left)
                       .display ("Manual", left (492), D, 10)
                       .toggle ("SyncButton", "Sync", syncSwitch, 12)
                       .display ("L/R Phase", right (180), T, 11, hidden)
                       .display ("EQ Low Gain", right (258), D, 13)
                       .display ("EQ High Gain", right (336), D, 14)
                       .display ("Dry/Wet", right (414), D, 15)
                       .v);

    // The control display's caption is the panel's own "LFO Speed"; the
    // caption image above it stands in for "Control" and "Sensitivity".
    all.push_back (ViewBuilder (EFX_VIEW_WAH, "efxWah", 150, 149, 458, 4, 4)
                       .selector ("Wah Type", 6)
                       .display ("Bottom", left (258), D, 7)
                       .display ("Top", left (336), D, 8)
                       .display ("Resonance", left (414), D, 9, moved, row3Left)
                       .display ("Filter Type", right (180), T, 10, hidden)
                       .display ("EQ Low Gain", right (258), D, 13)
                       .display ("EQ High Gain", right (336), D, 14)
                       .display ("LFO Speed", right (414), T, 11, moved, row3Right)
                       .captionEndingAt (wahControlCaptionBounds.getRight() - 2)
                       .toggle ("SyncButton", "Sync", syncSwitch, 12)
                       .patch ("wahControlCaption", wahControlCaptionBounds, moved, wahControlCaptionReduced)
                       .patch ("wahSyncCover", wahSyncCoverBounds)
                       .v);

    // With reducedImage -1, effectsItems() stops after the full picture, so the controls here need
    // no reduced place.
    all.push_back (ViewBuilder (EFX_VIEW_AMP, "efxAmp", 124, -1, 380, -1, 5)
                       .selector ("Amp Type", 6)
                       .display ("Drive", left (258), D, 7)
                       .display ("Output Level", left (336), N, 8)
                       .display ("Bass", right (102), D, 9)
                       .display ("Middle", right (180), D, 10)
                       .display ("Treble", right (258), D, 11)
                       .v);

    // Time moves to x 599, which is right of columnSplit, so its buttons land at 703 and 764.
    // Dry/Wet is the third display added but shows byte 13, after the EQ bytes.
    all.push_back (ViewBuilder (EFX_VIEW_DELAY, "efxDelay", 131, 130, 458, 5, 6)
                       .selector ("Delay Type", 6)
                       // Time is wider and sits 8 pixels left of the column's place.
                       .display ("Time", { 169, 258 }, Input::none, 7, moved, { 599, 180 }, 88)
                       .display ("Feedback", left (336), D, 8)
                       .display ("Dry/Wet", left (414), D, 13, moved, row3Left)
                       .toggle ("SyncButton", "Sync", syncSwitch, 10)
                       .display ("High Damp", right (180), D, 9, hidden)
                       .display ("EQ Low Gain", right (258), D, 11)
                       .display ("EQ High Gain", right (336), D, 12)
                       .v);

    // Low Gain and Low Freq give up row 180 to Mid Gain and Mid Freq. Mid Q at y 102 would still
    // be on the reduced picture, so it is hidden explicitly; the high band falls below it.
    all.push_back (ViewBuilder (EFX_VIEW_PEQ3, "efxPEq3", 138, 137, 380, 6, -1)
                       .display ("Low Gain", left (180), D, 8, hidden)
                       .display ("Mid Gain", left (258), D, 10, moved, row3Left)
                       .display ("High Gain", left (336), D, 13)
                       .display ("Mid Q", right (102), D, 11, hidden)
                       .display ("Low Freq", right (180), T, 7, hidden)
                       .display ("Mid Freq", right (258), T, 9, moved, row3Right)
                       .display ("High Freq", right (336), T, 12)
                       .v);

    // Mid1 Gain moves into the place of the hidden Low Gain. Mid1 Freq already stands at right
    // 180, so the two end up side by side without a second move.
    all.push_back (ViewBuilder (EFX_VIEW_PEQ5, "efxPEq5", 140, 139, 770, 7, -1)
                       .display ("Low Gain", left (180), D, 8, hidden)
                       .display ("Low Freq", left (258), T, 7)
                       .display ("High Gain", left (336), D, 19)
                       .display ("High Freq", left (414), T, 18)
                       .display ("Mid1 Gain", right (102), D, 10, moved, row3Left)
                       .display ("Mid1 Freq", right (180), T, 9)
                       .display ("Mid1 Q", right (258), D, 11)
                       .display ("Mid2 Gain", right (336), D, 13)
                       .display ("Mid2 Freq", right (414), T, 12)
                       .display ("Mid2 Q", right (492), D, 14)
                       .display ("Mid3 Gain", right (570), D, 16)
                       .display ("Mid3 Freq", right (648), T, 15)
                       .display ("Mid3 Q", right (726), D, 17)
                       .v);

    // EQ2 takes the place of the hidden EQ1 and EQ4 stays at right 180, so the reduced picture
    // holds EQ2 and EQ4.
    all.push_back (ViewBuilder (EFX_VIEW_GEQ5, "efxGEq5", 135, 134, 302, 8, -1)
                       .display ("EQ1 Gain", left (180), D, 7, hidden)
                       .display ("EQ2 Gain", left (258), D, 8, moved, row3Left)
                       .display ("EQ3 Gain", right (102), D, 9, hidden)
                       .display ("EQ4 Gain", right (180), D, 10)
                       .display ("EQ5 Gain", right (258), D, 11)
                       .v);

    // Threshold already stands at left 180 and stays. Output Level crosses to the right column,
    // where the hidden Release leaves row 180 free.
    all.push_back (ViewBuilder (EFX_VIEW_COMP, "efxComp", 129, 128, 380, 9, -1)
                       .display ("Threshold", left (180), N, 7)
                       .display ("Ratio", left (258), T, 8)
                       .display ("Output Level", left (336), N, 11, moved, row3Right)
                       .display ("Attack", right (102), T, 9, hidden)
                       .display ("Release", right (180), T, 10, hidden)
                       .display ("EQ Low Gain", right (258), D, 12)
                       .display ("EQ High Gain", right (336), D, 13)
                       .v);

    // The four rotor speed displays are 86 wide at x 170 and 600; their
    // buttons keep the column places.
    all.push_back (ViewBuilder (EFX_VIEW_ROTARY, "efxRotary", 145, 144, 614, 10, -1)
                       .display ("Drive", left (180), D, 9)
                       .display ("D/H Balance", left (258), D, 10)
                       .display ("Drum Slow", { 170, 336 }, T, 11, stays, {}, 86)
                       .display ("Drum Fast", { 170, 414 }, T, 12, stays, {}, 86)
                       .display ("Drum Rise/Fall", left (492), D, 13)
                       .display ("Horn Rise/Fall", left (570), D, 16)
                       .display ("Speed", right (180), T, 8)
                       .toggle ("BrakeButton", "Brake", { 597, 250 }, 7, moved, syncSwitch)
                       .display ("Horn Slow", { 600, 336 }, T, 14, stays, {}, 86)
                       .display ("Horn Fast", { 600, 414 }, T, 15, stays, {}, 86)
                       .display ("EQ Low gain", right (492), D, 17)
                       .display ("EQ High Gain", right (570), D, 18)
                       .v);

    // There must be viewCount entries, because view() clamps to viewCount - 1 and then indexes
    // without a range check.
    return all;
}

// A null caption selects Caption::none, so callers do not choose the place. A null name makes a
// row that places no control. The name must outlive the table.
void addRow (std::vector<Layout::Item>& items, int image, const char* name, R bounds,
             const char* caption, bool box)
{
    items.push_back ({ image, name, bounds, caption,
                       caption != nullptr ? Layout::Caption::left : Layout::Caption::none, box });
}

// named is true for one picture, so that a shared name occurs in a single row.
void addSharedRows (std::vector<Layout::Item>& items, int image, bool named)
{
    for (auto& s : sharedPlaces())
        addRow (items, image, named ? s.name : nullptr, s.bounds, s.caption, s.box);
}

/** Rows of one control on one picture. Names point into the view table,
    which lives as long as the program. */
void addControlRows (std::vector<Layout::Item>& items, int image, const Control& c, bool reducedLayout,
                     std::deque<std::string>& names)
{
    // The control, its caption and its step buttons are placed from this one rectangle, so a moved
    // display takes them along.
    const auto b = c.boundsIn (reducedLayout);
    // Full-layout names already exist in the view table; reduced ones are made here. A deque's
    // push_back leaves earlier elements in place, while a vector could relocate them and break
    // pointers already handed out.
    auto nameOf = [&] (const std::string& n) -> const char*
    {
        if (! reducedLayout)
            return n.c_str();
        names.push_back (reducedName (n));
        return names.back().c_str();
    };

    const bool box = c.kind == Kind::display || c.kind == Kind::selector;
    if (c.captionEnd > 0)
    {
        // A one-pixel anchor row: the generator ends a left caption 8 pixels
        // before the bounds it is given.
        addRow (items, image, nameOf (c.name), b, nullptr, box);
        // For the wah display this is 607 - 19 + 8 = 596, so the caption ends at 588, under the
        // caption image that reaches to 590.
        addRow (items, image, nullptr, { b.getX() - c.captionEnd + 8, b.getY(), 1, b.getHeight() }, c.caption, false);
    }
    else
    {
        addRow (items, image, nameOf (c.name), b, c.caption, box);
    }

    if (c.kind == Kind::display)
    {
        // Time at 169, 258 has its minus button at 273, 250; moved to 599, 180 it has it at 703,
        // 172.
        addRow (items, image, nameOf (c.minusName), Control::minusBoundsFor (b.getPosition()), nullptr, false);
        addRow (items, image, nameOf (c.plusName), Control::plusBoundsFor (b.getPosition()), nullptr, false);
    }
}

/** Whether the control shows on the view's reduced picture. */
bool onReducedPicture (const Control& c)
{
    if (c.reduced == Reduced::hidden)
        return false;
    const auto b = c.boundsIn (true);
    // Step buttons begin 8 pixels above their display and count as part of it: y 180 gives 172 and
    // is kept, 258 gives 250 and is dropped. Brake is judged at its reduced y of 94, not at 250.
    const auto top = c.kind == Kind::display ? b.getY() - 8 : b.getY();
    return top < reducedHeight;
}
} // namespace

// Input::none falls out of the switch to 0, matching the empty set from allowedCharacters(). A new
// enumerator needs a case in both functions.
int maxLength (Input input)
{
    switch (input)
    {
        case Input::D: return 5;
        case Input::T: return 8;
        case Input::N: return 4;
        case Input::none: break;
    }
    return 0;
}

// The result is a set of characters, not a pattern: 1-2 fits D as well. The leading space in the T
// string is one of its characters.
const char* allowedCharacters (Input input)
{
    switch (input)
    {
        case Input::D: return "0123456789-+.";
        case Input::T: return " abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-+!#$%&(.)_:/";
        case Input::N: return "0123456789-+";
        case Input::none: break;
    }
    return "";
}

// display.x decides just the column, so displays with different left edges keep their buttons
// aligned: 169, 170 and 177 all give 273.
juce::Rectangle<int> Control::minusBoundsFor (juce::Point<int> display)
{
    return { display.x < columnSplit ? leftMinusX : rightMinusX, display.y - 8, stepWidth, stepHeight };
}

juce::Rectangle<int> Control::plusBoundsFor (juce::Point<int> display)
{
    return { display.x < columnSplit ? leftPlusX : rightPlusX, display.y - 8, stepWidth, stepHeight };
}

// The size is kept. A hidden control gets its full-layout bounds here, so callers must test
// reduced themselves, as onReducedPicture() does.
juce::Rectangle<int> Control::boundsIn (bool reducedLayout) const
{
    return reducedLayout && reduced == Reduced::moved ? bounds.withPosition (reducedAt) : bounds;
}

std::string reducedName (const std::string& name)
{
    return name + ".reduced";
}

// kind may be empty, as for selectors: efxSubTypeCombos with index 0 gives efxSubTypeCombos.0.
std::string memberName (const char* family, const char* kind, int index)
{
    return std::string (family) + kind + "." + std::to_string (index);
}

// Built on the first call and const from then on. effectsItems() keeps pointers to the name
// strings inside, so the table must stay alive and unchanged.
const std::vector<View>& views()
{
    static const std::vector<View> all = makeViews();
    return all;
}

// A wrong index trips the assertion in debug builds; without it the index is clamped, so -1 gives
// the first view and 12 the last.
const View& view (int index)
{
    jassert (index >= 0 && index < viewCount);
    return views()[(size_t) juce::jlimit (0, viewCount - 1, index)];
}

// The place 177, 102 appears three times and must be changed in step; the buttons come out at 273,
// 94 and 334, 94. The views' own left-column displays start at y 180 and leave this row free.
const std::vector<SharedPlace>& sharedPlaces()
{
    static const std::vector<SharedPlace> places {
        { "efxOutputCombo", { 168, 14, comboWidth, comboHeight }, "FX Out Routing", true },
        { "efxConfigCombo", { 598, 14, comboWidth, comboHeight }, "FX Config", true },
        { "efxReverbSendLabel", { leftDisplayX, 102, displayWidth, displayHeight }, "Reverb Send", true },
        { "efxReverbSendMinusButton", Control::minusBoundsFor ({ leftDisplayX, 102 }), nullptr, false },
        { "efxReverbSendPlusButton", Control::plusBoundsFor ({ leftDisplayX, 102 }), nullptr, false },
    };
    return places;
}
} // namespace EffectsViews

namespace Layout
{
const std::vector<Item>& effectsItems()
{
    static const std::vector<Item> items = []
    {
        using namespace EffectsViews;
        std::vector<Item> rows;

        // The frame: on/off switch, "Effect" type selector and the preset
        // selectors, which all share one place under "Preset".
        rows.push_back ({ frameImage, "efxOnOffButton", onOffBounds, nullptr, Caption::none, false });
        rows.push_back ({ frameImage, "efxTypeCombo", typeComboBounds, "Effect", Caption::left, true });
        // No index in the name, because one row serves the whole family; a view's presetCombo
        // tells which element is its own.
        rows.push_back ({ frameImage, "efxPresetCombos", presetComboBounds, "Preset", Caption::left, true });

        // Static because a local would be destroyed when the lambda returns. Full-layout names
        // need no store, as they live in views().
        static std::deque<std::string> reducedNames; // the rows keep pointers into it
        for (auto& v : views())
        {
            addSharedRows (rows, v.fullImage, v.view == EFX_VIEW_TREMOLO);
            for (auto& c : v.controls)
                if (c.kind != Kind::patch)
                    addControlRows (rows, v.fullImage, c, false, reducedNames);

            if (v.reducedImage < 0)
                continue;

            addSharedRows (rows, v.reducedImage, false);
            // Without the filter, displays that merely stay would get rows below the edge of the
            // reduced picture.
            for (auto& c : v.controls)
                if (c.kind != Kind::patch && onReducedPicture (c))
                    addControlRows (rows, v.reducedImage, c, true, reducedNames);
        }
        return rows;
    }();
    return items;
}
} // namespace Layout
