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
} // namespace

juce::Typeface::Ptr getKnobTypeface()
{
    static juce::Typeface::Ptr face = makeFace (BinaryData::temp_binary_data_0, BinaryData::temp_binary_data_0Size);
    return face;
}

juce::Font& getKnobFont()
{
    static juce::Font knobFont (getKnobTypeface());
    return knobFont;
}

juce::Typeface::Ptr getRegularTypeface()
{
    return getKnobTypeface();
}

juce::Typeface::Ptr getBoldTypeface()
{
    static juce::Typeface::Ptr face = makeFace (BinaryData::liberationSansBold_ttf, BinaryData::liberationSansBold_ttfSize);
    return face;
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
std::unique_ptr<EditorLookAndFeel>& defaultLookAndFeel()
{
    static std::unique_ptr<EditorLookAndFeel> lnf;
    return lnf;
}
} // namespace

void installDefaultLookAndFeel()
{
    auto& lnf = defaultLookAndFeel();
    if (lnf != nullptr)
        return;
    lnf = std::make_unique<EditorLookAndFeel>();
    juce::LookAndFeel::setDefaultLookAndFeel (lnf.get());
    // Fonts resolved before now must be looked up again through the new default.
    juce::Typeface::clearTypefaceCache();
}

void releaseDefaultLookAndFeel()
{
    auto& lnf = defaultLookAndFeel();
    if (lnf == nullptr)
        return;
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == lnf.get())
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    lnf.reset();
}
} // namespace Resources
