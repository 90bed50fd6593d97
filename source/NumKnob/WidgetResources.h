#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Where the custom widgets get their embedded pictures and the knob font.

    The widgets ask for pictures by resource index. By default the request goes to the
    program's embedded resources; tests install their own provider with synthetic pictures.
*/
namespace WidgetResources
{
using ImageProvider = std::function<juce::Image (int resourceIndex)>;

/** The picture with that resource index (a null image when there is none). */
juce::Image getImage (int resourceIndex);

/** Replaces the picture source; an empty function restores the embedded resources. */
void setImageProvider (ImageProvider provider);

/** The one font that every rotary knob draws its value with. */
juce::Font& getKnobFont();
} // namespace WidgetResources
