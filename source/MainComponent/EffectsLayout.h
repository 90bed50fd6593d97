#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Switches an effect view's panel between its full layout (preset byte 0)
    and its reduced layout (any other preset), from the tables of
    Const/LayoutEffects.h.

    The editor tags each control of a view with its layout name as the
    component ID when it builds the view (tagControl); apply() finds the
    controls among the panel's children by that ID, so it needs no access to
    the editor's members. */
namespace EffectsLayout
{
/** Gives the control its layout name ("efxTremoloLabels.0") as component ID. */
void tagControl (juce::Component& control, const std::string& layoutName);

/** Lays the panel of view 0-11 out: its size (850 x full height, or 850 x 224)
    and its picture, the controls that the reduced layout hides shown or
    hidden, the moved displays (with their minus and plus buttons), switches
    and caption images at their places. Controls keep their sizes. The amp
    view has one layout: asked for the reduced one it lays out the full one.
    A view outside 0-11 does nothing. */
void apply (juce::ImageComponent& panel, int view, bool reduced);

/** Only the panel's size and picture for that layout (the constructor gives
    each panel its full picture before the view's controls exist). */
void setPicture (juce::ImageComponent& panel, int view, bool reduced);

/** The picture and the size of the panel in that layout. */
int imageFor (int view, bool reduced);
juce::Rectangle<int> panelBoundsFor (int view, bool reduced);
} // namespace EffectsLayout
