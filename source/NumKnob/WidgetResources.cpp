/*
 * Hands out pictures from an installed provider or, while that is empty, from the embedded
 * resources; the knob font comes from the resources in both cases.
 */
#include "WidgetResources.h"
#include "Const/Resources.h"

namespace
{
WidgetResources::ImageProvider& imageProvider()
{
    // Built on first use, so it is ready for callers during static initialisation.
    static WidgetResources::ImageProvider provider;
    return provider;
}

juce::Image embeddedImage (int resourceIndex)
{
    return Resources::getImage (resourceIndex);
}
} // namespace

namespace WidgetResources
{
juce::Image getImage (int resourceIndex)
{
    if (auto& provider = imageProvider())
        return provider (resourceIndex);

    return embeddedImage (resourceIndex);
}

void setImageProvider (ImageProvider provider)
{
    imageProvider() = std::move (provider);
}

juce::Font& getKnobFont()
{
    return Resources::getKnobFont();
}
} // namespace WidgetResources
