#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The embedded resources: the knob font (index 0) and the editor's pictures
    (indices 1 to 219; 47, 48, 49, 53, 76, 77 and 118 name nothing). */
namespace Resources
{
constexpr int fontIndex = 0;
constexpr int lastIndex = 219;

/** Bytes of one resource. */
struct Data
{
    const char* data = nullptr;
    int size = 0;
};

/** The bytes of a resource; nullptr and 0 for an index that names none. */
Data get (int index);

/** True when the index names a resource. */
bool exists (int index);

/** The picture of an index: one image per index for the program's lifetime,
    shared by every caller. Its size and format are known at once; its pixels
    are decoded the first time they are needed (drawn or read), once. A null
    image for an index that names no picture. */
juce::Image getImage (int index);

/** Size and alpha of a picture, read from the header of its PNG bytes. */
struct PictureHeader
{
    int width = 0;
    int height = 0;
    bool alpha = false;
};

/** The header of PNG bytes with 8 bits per channel, RGB or RGBA, and no
    transparency chunk (the kinds whose decoded format the header alone
    tells); nothing for other bytes. */
std::optional<PictureHeader> readPictureHeader (const char* data, int size);

/** A picture over PNG bytes that stay undecoded until its pixels are first
    needed; it then has the pixels that the framework's PNG reader gives. The
    bytes must outlive the image. Bytes whose header readPictureHeader does not
    take give a null image. A picture that fails to decode is drawn as nothing
    (fully transparent pixels of its size). Either failure is logged once,
    under the given name. */
juce::Image makeDeferredPicture (const char* data, int size, const juce::String& name);

/** True when the image is a deferred picture whose decoding has been done
    (or tried). */
bool isDecoded (const juce::Image& image);

/** How many deferred pictures have been decoded (or tried) so far. */
int getDecodeCount();

/** The typeface made once from resource 0. */
juce::Typeface::Ptr getKnobTypeface();

/** The one font all knobs share, on the knob typeface; height 14 until a knob
    sets it. Lives until the framework shuts down. It finds its typeface through
    the EditorLookAndFeel when first measured or drawn, so making it does not
    wait for the faces. */
juce::Font& getKnobFont();

/** The embedded regular and bold faces that stand in for "Arial". */
juce::Typeface::Ptr getRegularTypeface();
juce::Typeface::Ptr getBoldTypeface();

/** The editor's base look-and-feel: "Arial" (and the default sans-serif font)
    resolve to the embedded faces, so text looks the same on every platform;
    the knob font resolves to the knob typeface. */
class EditorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    EditorLookAndFeel();
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};

/** Starts making the embedded faces on a thread of their own. The first
    typeface has FreeType read every font file of the system, which takes tens
    of milliseconds; this way it happens while the desktop and the editor are
    set up. The application calls it first, before installDefaultLookAndFeel;
    every use of the faces waits for the thread, and so does
    releaseDefaultLookAndFeel, so it is over before the framework shuts down.
    Without the call the faces are made when first used. */
void startLoadingFaces();

/** Makes one EditorLookAndFeel the framework's default look-and-feel (once;
    later calls do nothing). The application calls it at start, the tests too.
    The framework deletes it at shutdown. */
void installDefaultLookAndFeel();

/** Gives the default back to the framework and deletes the look-and-feel
    earlier than shutdown (after the faces are made, if they were started). */
void releaseDefaultLookAndFeel();
} // namespace Resources
