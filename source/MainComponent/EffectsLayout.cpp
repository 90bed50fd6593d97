/*
 * Applies the effect view tables to a live panel. apply sets size and picture through setPicture,
 * then walks the view's controls and finds each by the component ID given in tagControl, so
 * tagging and adding to the panel come first. Picture and size use the same test for a reduced
 * layout and so agree.
 */
#include "MainComponent/EffectsLayout.h"

#include "Const/LayoutEffects.h"
#include "Const/Resources.h"

namespace EffectsLayout
{
namespace
{
// A negative reducedImage marks a view with one layout; 0 is a usable image.
bool hasReducedLayout (const EffectsViews::View& v)
{
    return v.reducedImage >= 0;
}

void place (juce::Component& panel, const std::string& name, juce::Point<int> at)
{
    if (auto* c = panel.findChildWithID (name.c_str()))
        c->setTopLeftPosition (at);
    else
        jassertfalse; // a control of the view was not tagged or not added to its panel
}

void show (juce::Component& panel, const std::string& name, bool visible)
{
    if (auto* c = panel.findChildWithID (name.c_str()))
        c->setVisible (visible);
    else
        jassertfalse;
}
} // namespace

void tagControl (juce::Component& control, const std::string& layoutName)
{
    control.setComponentID (layoutName.c_str());
}

// Needs a view within the table; setPicture checks that before it calls this.
int imageFor (int view, bool reduced)
{
    const auto& v = EffectsViews::view (view);
    return reduced && hasReducedLayout (v) ? v.reducedImage : v.fullImage;
}

juce::Rectangle<int> panelBoundsFor (int view, bool reduced)
{
    const auto& v = EffectsViews::view (view);
    const int height = reduced && hasReducedLayout (v) ? EffectsViews::reducedHeight : v.fullHeight;
    return { 0, 0, EffectsViews::panelWidth, height };
}

void setPicture (juce::ImageComponent& panel, int view, bool reduced)
{
    if (view < 0 || view >= EffectsViews::viewCount)
        return;

    panel.setBounds (panelBoundsFor (view, reduced));
    // Pictures are drawn at their natural size from the panel's top-left corner.
    panel.setImage (Resources::getImage (imageFor (view, reduced)),
                    juce::RectanglePlacement (juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yTop
                                              | juce::RectanglePlacement::doNotResize));
}

void apply (juce::ImageComponent& panel, int view, bool reduced)
{
    using namespace EffectsViews;
    if (view < 0 || view >= viewCount)
        return;

    const auto& v = EffectsViews::view (view);
    // Without this a view with one layout would keep its full picture but lose or shift controls.
    reduced = reduced && hasReducedLayout (v);
    setPicture (panel, view, reduced);

    for (auto& c : v.controls)
    {
        switch (c.reduced)
        {
            case Reduced::stays:
                break;

            case Reduced::hidden:
                // Set in both directions, so a return to the full layout shows again what the
                // reduced one hid.
                show (panel, c.name, ! reduced);
                if (c.kind == Kind::display)
                {
                    // The minus and plus buttons are children of the panel in their own right, so
                    // hiding the display alone would leave them standing.
                    show (panel, c.minusName, ! reduced);
                    show (panel, c.plusName, ! reduced);
                }
                break;

            case Reduced::moved:
            {
                // Only the corner is used; the size in the table's bounds is not applied.
                const auto at = c.boundsIn (reduced).getPosition();
                place (panel, c.name, at);
                if (c.kind == Kind::display)
                {
                    // Both buttons are placed from the display's new corner, so the three move
                    // together.
                    place (panel, c.minusName, Control::minusBoundsFor (at).getPosition());
                    place (panel, c.plusName, Control::plusBoundsFor (at).getPosition());
                }
                break;
            }
        }
    }
}
} // namespace EffectsLayout
