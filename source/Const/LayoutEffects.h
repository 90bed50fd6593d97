#pragma once

#include "Const/Layout.h"

#include <string>
#include <vector>

/** The twelve effect views of the EFFECTS sub-panel as data: for each view its
    pictures and heights, and for each of its controls the full-layout place,
    the caption drawn beside it, the typed-input set, the slot byte it shows
    and what the reduced layout (preset byte not 0) does with it.

    Layout::effectsItems() is generated from these tables, and the editor
    builds and lays out the views from the same tables, so a caption in a
    picture and the control beside it cannot drift apart.

    Layout row names:
      - the full-layout (construction) place of a control is named after its
        member: "efxTremoloLabels.0", "efxTremoloMinusButtons.0",
        "efxTremoloSyncButton", "efxSubTypeCombos.0";
      - the place of the same control on the view's reduced picture is that
        name followed by ".reduced" ("efxTremoloLabels.0.reduced"); a control
        that has no such row is either hidden in the reduced layout or lies
        below the reduced picture;
      - the five shared slot controls are named on the tremolo full picture,
        where they are built; their twins on the other pictures carry only
        the caption and the box.

    The patches (tremolo wave cover, wah control caption, wah sync cover, amp
    placeholder) lie over captions on purpose, so they are not layout rows:
    the artwork generator keeps every caption clear of every row. Their places
    are the constants below. */
namespace EffectsViews
{
constexpr int viewCount = 12;
constexpr int panelWidth = 850;
constexpr int reducedHeight = 224;
constexpr int frameImage = 125;
constexpr int ampPlaceholderImage = 143;
constexpr int tremoloCoverImage = 136;
constexpr int wahControlCaptionImage = 148;
constexpr int wahSensitivityCaptionImage = 151;
constexpr int wahSyncCoverImage = 152;

constexpr int displayWidth = 76, displayHeight = 21;
constexpr int stepWidth = 48, stepHeight = 38;     // minus and plus buttons
constexpr int switchWidth = 92, switchHeight = 38; // parameter on/off switch
constexpr int comboWidth = 225, comboHeight = 40;

/** Places on the frame picture (125). */
const juce::Rectangle<int> onOffBounds { 18, 26, 62, 44 };
const juce::Rectangle<int> typeComboBounds { 178, 27, comboWidth, comboHeight };
const juce::Rectangle<int> presetComboBounds { 608, 27, comboWidth, comboHeight };
const juce::Rectangle<int> ampPlaceholderBounds { 526, 20, 330, 60 };
const juce::Rectangle<int> viewportBounds { 10, 92, 867, 458 };

/** Patches on the view panels. */
const juce::Rectangle<int> tremoloCoverBounds { 0, 390, 425, 78 };
const juce::Rectangle<int> wahControlCaptionBounds { 430, 390, 160, 68 };
const juce::Point<int> wahControlCaptionReduced { 430, 156 };
const juce::Rectangle<int> wahSyncCoverBounds { 462, 90, 130, 45 };

/** Characters a display accepts, and how many. */
enum class Input
{
    none, // not editable (the delay Time display)
    D,    // 5 of "0123456789-+."
    T,    // 8 of letters, digits, space and "-+!#$%&(.)_:/"
    N     // 4 of "0123456789-+"
};

int maxLength (Input);
const char* allowedCharacters (Input);

enum class Kind
{
    display,  // value display with its minus and plus buttons
    toggle,   // parameter on/off switch
    selector, // sub-type (or amp type) selector
    patch     // an image component of the panel (cover, caption image)
};

enum class Reduced
{
    stays,  // keeps its place (outside the reduced picture when below it)
    hidden, // hidden in the reduced layout, with its buttons
    moved   // moved to its ".reduced" row, with its buttons
};

struct Control
{
    Kind kind;
    int index;             // element in the view's display family; -1 otherwise
    std::string name;      // layout name of the control (the display itself for a display)
    std::string minusName; // displays only
    std::string plusName;
    const char* caption;   // drawn left of the control; nullptr for none
    juce::Rectangle<int> bounds;  // full layout
    Input input;
    int slotByte;          // byte of the slot's effect block it shows; -1 for none
    Reduced reduced;
    juce::Point<int> reducedAt;   // moved: the display's place in the reduced layout
    int captionEnd = 0;    // > 0: the caption ends this many pixels left of the control
                           // instead of the usual 8 (so that a caption image covers it)

    /** Minus and plus buttons of a display at the given place: 8 pixels higher,
        in the display's column. */
    static juce::Rectangle<int> minusBoundsFor (juce::Point<int> display);
    static juce::Rectangle<int> plusBoundsFor (juce::Point<int> display);

    /** Where the control sits in the given layout. */
    juce::Rectangle<int> boundsIn (bool reducedLayout) const;
};

/** The name of a control's row on the reduced picture. */
std::string reducedName (const std::string& name);

struct View
{
    int view;               // EffectsView
    const char* family;     // "efxTremolo": families efxTremoloLabels, ...MinusButtons, ...PlusButtons
    int fullImage;
    int reducedImage;       // -1: no reduced layout (amp)
    int fullHeight;
    int presetCombo;        // element of efxPresetCombos; -1 for amp
    int subTypeCombo;       // element of efxSubTypeCombos; -1 for none
    int displayCount;
    std::vector<Control> controls; // in construction order of the displays
};

/** The views, indexed by EffectsView. */
const std::vector<View>& views();
const View& view (int index);

/** The five shared slot controls (output, configuration, reverb send with its
    buttons) as one display and two selectors; the same on every picture. */
struct SharedPlace
{
    const char* name;
    juce::Rectangle<int> bounds;
    const char* caption;
    bool box;
};
const std::vector<SharedPlace>& sharedPlaces();

/** The element of a family's layout name: "efxTremoloLabels.3". */
std::string memberName (const char* family, const char* kind, int index);
} // namespace EffectsViews
