#include "Const/Resources.h"
#include "BinaryData.h"

#include <png.h>

#include <array>
#include <atomic>
#include <cstring>
#include <future>
#include <mutex>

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

namespace
{
std::atomic<int> decodeCount { 0 };

juce::uint32 bigEndian32 (const unsigned char* p)
{
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
}

/** The bytes that libpng reads. */
struct ByteReader
{
    const unsigned char* data;
    size_t size, pos;
};

// libpng reports an error by calling this, which must not return: the jump
// lands in readRows. (The framework's own PNG reader returns from it, which
// with the system's libpng crashes on a damaged picture.)
void pngError (png_structp png, png_const_charp)
{
    png_longjmp (png, 1);
}

void pngWarning (png_structp, png_const_charp) {}

void pngRead (png_structp png, png_bytep out, png_size_t length)
{
    auto& reader = *static_cast<ByteReader*> (png_get_io_ptr (png));
    if (length > reader.size - reader.pos)
        png_error (png, "the picture ends early");
    std::memcpy (out, reader.data + reader.pos, length);
    reader.pos += length;
}

/** Reads the picture as rows of RGBA bytes; false after any error. Nothing in
    this frame has a destructor, so the jump out of an error skips none. */
bool readRows (png_structp png, png_infop info, ByteReader& reader, png_bytepp rows, PictureHeader header)
{
    if (setjmp (png_jmpbuf (png)) != 0)
        return false;

    png_set_read_fn (png, &reader, pngRead);
    png_read_info (png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    png_get_IHDR (png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
    if ((int) width != header.width || (int) height != header.height || bitDepth != 8
        || colourType != (header.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB))
        return false;

    png_set_add_alpha (png, 0xff, PNG_FILLER_AFTER);
    png_read_image (png, rows);
    png_read_end (png, info);
    return true;
}

/** Decodes 8-bit RGB or RGBA PNG bytes into the image the framework's PNG
    reader makes of them (same pixel format, premultiplied alpha); a null
    image when they do not decode. */
juce::Image decodePicture (const char* data, int size, PictureHeader header)
{
    const auto lineBytes = (size_t) header.width * 4;
    juce::HeapBlock<png_byte> pixels ((size_t) header.height * lineBytes);
    juce::HeapBlock<png_bytep> rows ((size_t) header.height);
    for (size_t y = 0; y < (size_t) header.height; ++y)
        rows[y] = pixels + y * lineBytes;

    ByteReader reader { reinterpret_cast<const unsigned char*> (data), (size_t) size, 0 };
    auto png = png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (png == nullptr)
        return {};
    auto info = png_create_info_struct (png);
    const bool read = info != nullptr && readRows (png, info, reader, rows, header);
    png_destroy_read_struct (&png, info != nullptr ? &info : nullptr, nullptr);
    if (! read)
        return {};

    juce::Image image (header.alpha ? juce::Image::ARGB : juce::Image::RGB, header.width, header.height, header.alpha);
    image.getProperties()->set ("originalImageHadAlpha", image.hasAlphaChannel());
    const juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < header.height; ++y)
    {
        const auto* src = rows[(size_t) y];
        auto* dest = out.getLinePointer (y);

        for (int x = 0; x < header.width; ++x, src += 4, dest += out.pixelStride)
        {
            if (header.alpha)
            {
                auto* pixel = reinterpret_cast<juce::PixelARGB*> (dest);
                pixel->setARGB (src[3], src[0], src[1], src[2]);
                pixel->premultiply();
            }
            else
            {
                reinterpret_cast<juce::PixelRGB*> (dest)->setARGB (0, src[0], src[1], src[2]);
            }
        }
    }

    return image;
}

/** PNG bytes and the size the header promises; the pixels are decoded on the
    first request for them, so a picture that is never drawn costs only its
    bytes in the program. */
class DeferredPicture final : public juce::ImagePixelData
{
public:
    DeferredPicture (const char* bytes, int byteCount, PictureHeader header, const juce::String& pictureName)
        : juce::ImagePixelData (header.alpha ? juce::Image::ARGB : juce::Image::RGB, header.width, header.height),
          data (bytes), size (byteCount), promised (header), name (pictureName)
    {
        userData.set ("originalImageHadAlpha", header.alpha);
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        sendDataChangeMessage();
        return pixels().getPixelData()->createLowLevelContext();
    }

    Ptr clone() override
    {
        return pixels().createCopy().getPixelData();
    }

    std::unique_ptr<juce::ImageType> createType() const override
    {
        // What the PNG decoder makes on this platform.
        return juce::Image (juce::Image::RGB, 1, 1, false).getPixelData()->createType();
    }

    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        pixels().getPixelData()->initialiseBitmapData (bitmap, x, y, mode);

        if (mode != juce::Image::BitmapData::readOnly)
            sendDataChangeMessage();
    }

    bool isDecoded() const noexcept { return decoded; }

private:
    const juce::Image& pixels()
    {
        std::call_once (decodeOnce, [this] { decode(); });
        return image;
    }

    void decode()
    {
        ++decodeCount;
        auto result = decodePicture (data, size, promised);

        if (result.isValid() && result.getWidth() == width && result.getHeight() == height
            && result.getFormat() == pixelFormat)
        {
            image = result;
        }
        else
        {
            // Transparent pixels of the promised size: the picture draws as nothing.
            juce::Logger::writeToLog ("Picture " + name + " could not be decoded; it is drawn as nothing");
            image = juce::Image (juce::Image::ARGB, width, height, true);
        }

        decoded = true;
    }

    const char* const data;
    const int size;
    const PictureHeader promised;
    const juce::String name;
    std::once_flag decodeOnce;
    juce::Image image;
    std::atomic<bool> decoded { false };
};

/** One picture per resource index, made on first request and kept (undecoded
    until drawn) until the framework shuts down. */
struct PictureTable : private juce::DeletedAtShutdown
{
    ~PictureTable() override { clearSingletonInstance(); }

    juce::Image get (int index)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        auto& slot = pictures[(size_t) index];

        if (! made[(size_t) index])
        {
            const auto d = Resources::get (index);
            if (d.data != nullptr)
                slot = makeDeferredPicture (d.data, d.size, "resource " + juce::String (index));
            made[(size_t) index] = true;
        }

        return slot;
    }

    std::mutex mutex;
    std::array<juce::Image, (size_t) lastIndex + 1> pictures;
    std::array<bool, (size_t) lastIndex + 1> made {};

    JUCE_DECLARE_SINGLETON (PictureTable, false)
};

JUCE_IMPLEMENT_SINGLETON (PictureTable)
} // namespace

std::optional<PictureHeader> readPictureHeader (const char* data, int size)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);

    // Signature, then IHDR: length 13, width, height, bit depth, colour type,
    // compression, filter, interlace, CRC.
    if (data == nullptr || size < 33 || std::memcmp (bytes, signature, sizeof (signature)) != 0
        || bigEndian32 (bytes + 8) != 13 || std::memcmp (bytes + 12, "IHDR", 4) != 0)
        return {};

    const auto width = bigEndian32 (bytes + 16);
    const auto height = bigEndian32 (bytes + 20);
    const int bitDepth = bytes[24];
    const int colourType = bytes[25];
    constexpr juce::uint32 largest = 1 << 15;

    if (width == 0 || height == 0 || width > largest || height > largest || bitDepth != 8
        || (colourType != 2 && colourType != 6))
        return {};

    // A transparency chunk would give an RGB picture an alpha channel; it comes
    // before the first image data chunk.
    for (int pos = 33; pos + 8 <= size;)
    {
        const auto length = bigEndian32 (bytes + pos);
        const auto* type = bytes + pos + 4;

        // The image data itself is left to the decoder: a picture cut short
        // there keeps its size and draws as nothing.
        if (std::memcmp (type, "IDAT", 4) == 0)
            return PictureHeader { (int) width, (int) height, colourType == 6 };
        if (std::memcmp (type, "tRNS", 4) == 0 || length > (juce::uint32) (size - pos - 12))
            return {};

        pos += 12 + (int) length;
    }

    return {};
}

juce::Image makeDeferredPicture (const char* data, int size, const juce::String& name)
{
    if (auto header = readPictureHeader (data, size))
        return juce::Image (*new DeferredPicture (data, size, *header, name));

    juce::Logger::writeToLog ("Picture " + name + " is not a PNG picture this program reads; it is drawn as nothing");
    return {};
}

bool isDecoded (const juce::Image& image)
{
    auto* picture = dynamic_cast<DeferredPicture*> (image.getPixelData());
    return picture != nullptr && picture->isDecoded();
}

int getDecodeCount()
{
    return decodeCount.load();
}

juce::Image getImage (int index)
{
    // The font is not a picture.
    if (index == fontIndex || index < 0 || index > lastIndex)
        return {};
    return PictureTable::getInstance()->get (index);
}

namespace
{
juce::Typeface::Ptr makeFace (const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
}

/** The faces, released with the framework's other singletons at shutdown
    (not in the unordered static destruction after it). */
struct Faces : private juce::DeletedAtShutdown
{
    Faces()
        : regular (makeFace (BinaryData::temp_binary_data_0, BinaryData::temp_binary_data_0Size)),
          bold (makeFace (BinaryData::liberationSansBold_ttf, BinaryData::liberationSansBold_ttfSize))
    {
    }

    ~Faces() override { clearSingletonInstance(); }

    juce::Typeface::Ptr regular, bold;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (Faces)
};

/** The name under which the look-and-feel gives the knob font the regular
    face. The font is made by name, without the face, so that building a knob
    does not wait for the faces; the face is looked up when a knob first
    measures or draws its text. */
const char* const knobFaceName = "Corvane Knob";

struct KnobFont : private juce::DeletedAtShutdown
{
    ~KnobFont() override { clearSingletonInstance(); }

    juce::Font font { knobFaceName, 14.0f, juce::Font::plain };

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (KnobFont)
};

JUCE_IMPLEMENT_SINGLETON (KnobFont)
JUCE_IMPLEMENT_SINGLETON (Faces)
} // namespace

namespace
{
/** Makes the faces on a thread of its own once started; every use of the
    faces waits for that thread first, so the fonts are never touched by two
    threads at the same time. */
struct FacesLoader
{
    void start()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (started)
            return;
        started = true;
        pending = std::async (std::launch::async, [] { Faces::getInstance(); });
    }

    Faces& get()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (pending.valid())
            pending.get();
        return *Faces::getInstance();
    }

    std::mutex mutex;
    bool started = false;
    std::future<void> pending;
};

FacesLoader& facesLoader()
{
    static FacesLoader loader;
    return loader;
}

Faces& faces()
{
    return facesLoader().get();
}
} // namespace

juce::Typeface::Ptr getKnobTypeface()
{
    return faces().regular;
}

juce::Font& getKnobFont()
{
    return KnobFont::getInstance()->font;
}

juce::Typeface::Ptr getRegularTypeface()
{
    return getKnobTypeface();
}

juce::Typeface::Ptr getBoldTypeface()
{
    return faces().bold;
}

EditorLookAndFeel::EditorLookAndFeel() = default;

juce::Typeface::Ptr EditorLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    // Every font of the program is resolved here; none before the faces are made.
    auto& embedded = faces();
    const auto name = font.getTypefaceName();
    if (name == knobFaceName)
        return embedded.regular;
    if (name == "Arial" || name == juce::Font::getDefaultSansSerifFontName())
    {
        const bool bold = font.isBold() || font.getTypefaceStyle().containsIgnoreCase ("Bold");
        if (auto face = bold ? embedded.bold : embedded.regular)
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

void startLoadingFaces()
{
    facesLoader().start();
}

void installDefaultLookAndFeel()
{
    // Nothing here resolves a font while the faces may still be in the making:
    // the fonts are resolved through the look-and-feel, which waits for them.
    juce::Desktop::getInstance();
    DefaultLookAndFeel::getInstance();
}

void releaseDefaultLookAndFeel()
{
    faces();
    DefaultLookAndFeel::deleteInstance();
}
} // namespace Resources
