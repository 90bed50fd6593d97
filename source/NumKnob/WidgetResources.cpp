#include "WidgetResources.h"

namespace
{
WidgetResources::ImageProvider& imageProvider()
{
    static WidgetResources::ImageProvider provider;
    return provider;
}

juce::Image embeddedImage (int /*resourceIndex*/)
{
    return {};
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
    // Lives until program exit, shared by every knob.
    static juce::Font font;
    return font;
}
} // namespace WidgetResources
