#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "NumKnob/WidgetResources.h"
#include "TestUtil.h"

/** Helpers for the widget tests: offscreen renders, synthesized mouse events, and
    synthetic pictures in place of the embedded ones. */
namespace WidgetTest
{
/** Paints the component and its children into a new transparent image. */
inline juce::Image render (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::Point<float> downPosition,
                                    int numberOfClicks = 1, bool wasDragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &c, &c, now, downPosition, now, numberOfClicks,
                             wasDragged);
}

inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, int numberOfClicks = 1)
{
    return mouseEvent (c, position, position, numberOfClicks, false);
}

/** A picture of one colour. */
inline juce::Image solidImage (int width, int height, juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    image.clear (image.getBounds(), colour);
    return image;
}

/** A picture whose every column tells its own x: red = x & 0xFF, green = x >> 8, blue = tag. */
inline juce::Image columnCodedImage (int width, int height, juce::uint8 tag)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    for (int x = 0; x < width; ++x)
        image.clear ({ x, 0, 1, height }, juce::Colour ((juce::uint8) (x & 0xFF), (juce::uint8) (x >> 8), tag));
    return image;
}

/** The x a column-coded picture was drawn from, or -1 when the pixel is not from that picture. */
inline int sourceColumn (juce::Colour pixel, juce::uint8 tag)
{
    if (pixel.getAlpha() != 255 || pixel.getBlue() != tag)
        return -1;
    return pixel.getRed() + 256 * pixel.getGreen();
}

/** A filmstrip of 60-pixel frames, frame k filled with red k and blue 200. */
inline juce::Image frameCodedStrip (int width, int frames)
{
    juce::Image image (juce::Image::ARGB, width, 60 * frames, true);
    for (int k = 0; k < frames; ++k)
        image.clear ({ 0, 60 * k, width, 60 }, juce::Colour ((juce::uint8) k, 0, 200));
    return image;
}

/** Installs synthetic pictures for one test and restores the embedded ones afterwards. */
struct ScopedImages
{
    explicit ScopedImages (WidgetResources::ImageProvider provider) { WidgetResources::setImageProvider (std::move (provider)); }
    ~ScopedImages() { WidgetResources::setImageProvider ({}); }
};
} // namespace WidgetTest
