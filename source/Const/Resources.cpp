#include "Const/Resources.h"
#include "BinaryData.h"

namespace Resources
{
Data get (int index)
{
    int size = 0;
    const char* data = BinaryData::getResourceByIndex (index, size);
    if (data == nullptr || size <= 0)
        return {};
    return { data, size };
}

bool exists (int index)
{
    return get (index).data != nullptr;
}

juce::Image getImage (int index)
{
    // The font is not a picture.
    if (index == fontIndex)
        return {};
    const auto d = get (index);
    if (d.data == nullptr)
        return {};
    return juce::ImageCache::getFromMemory (d.data, d.size);
}

namespace
{
juce::Typeface::Ptr makeFace (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

/** The faces and the knob font, released with the framework's other
    singletons at shutdown (not in the unordered static destruction after it). */
struct Faces : private juce::DeletedAtShutdown
{
    Faces()
        : regular (makeFace (BinaryData::temp_binary_data_0, BinaryData::temp_binary_data_0Size)),
          bold (makeFace (BinaryData::liberationSansBold_ttf, BinaryData::liberationSansBold_ttfSize)),
          knobFont (regular)
    {
    }

    ~Faces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr regular, bold;
    juce::Font knobFont;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Faces)
};

JUCE_IMPLEMENT_SINGLETON (Faces)
} // namespace

juce::Typeface::Ptr getKnobTypeface()
{
    return Faces::getInstance()->regular;
}

juce::Font& getKnobFont()
{
    return Faces::getInstance()->knobFont;
}

juce::Typeface::Ptr getRegularTypeface()
{
    return getKnobTypeface();
}

juce::Typeface::Ptr getBoldTypeface()
{
    return Faces::getInstance()->bold;
}

EditorLookAndFeel::EditorLookAndFeel() = default;

juce::Typeface::Ptr EditorLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    const auto name = font.getTypefaceName();
    if (name == "Arial" || name == juce::Font::getDefaultSansSerifFontName())
    {
        const bool bold = font.isBold() || font.getTypefaceStyle().containsIgnoreCase ("Bold");
        if (auto face = bold ? getBoldTypeface() : getRegularTypeface())
            return face;
    }
    return juce::LookAndFeel_V4::getTypefaceForFont (font);
}

namespace
{
/** The installed default look-and-feel. Made after the desktop, so the
    framework deletes it first at shutdown, while the desktop still exists. */
struct DefaultLookAndFeel : private juce::DeletedAtShutdown
{
    DefaultLookAndFeel()
    {
        juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
        // Fonts resolved before now must be looked up again through the new default.
        juce::Typeface::clearTypefaceCache();
    }

    ~DefaultLookAndFeel() override
    {
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        clearSingletonInstance();
    }

    EditorLookAndFeel lookAndFeel;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (DefaultLookAndFeel)
};

JUCE_IMPLEMENT_SINGLETON (DefaultLookAndFeel)
} // namespace

void installDefaultLookAndFeel()
{
    juce::Desktop::getInstance();
    DefaultLookAndFeel::getInstance();
}

void releaseDefaultLookAndFeel()
{
    DefaultLookAndFeel::deleteInstance();
}
} // namespace Resources
