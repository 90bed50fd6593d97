#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

/** The decoded picture, from the image cache: the same image for the same
    index while someone holds it. A null image for a missing index. */
juce::Image getImage (int index);

/** The typeface made once from resource 0. */
juce::Typeface::Ptr getKnobTypeface();

/** The one font all knobs share, on the knob typeface; height 14 until a knob
    sets it. Lives until the framework shuts down. */
juce::Font& getKnobFont();

/** The embedded regular and bold faces that stand in for "Arial". */
juce::Typeface::Ptr getRegularTypeface();
juce::Typeface::Ptr getBoldTypeface();

/** The editor's base look-and-feel: "Arial" (and the default sans-serif font)
    resolve to the embedded faces, so text looks the same on every platform. */
class EditorLookAndFeel : public juce::LookAndFeel_V4
{
public:
    EditorLookAndFeel();
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};

/** Makes one EditorLookAndFeel the framework's default look-and-feel (once;
    later calls do nothing). The application calls it at start, the tests too.
    The framework deletes it at shutdown. */
void installDefaultLookAndFeel();

/** Gives the default back to the framework and deletes the look-and-feel
    earlier than shutdown. */
void releaseDefaultLookAndFeel();
} // namespace Resources
