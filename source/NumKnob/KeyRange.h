#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A strip of piano keys with one span highlighted; any press on it is reported. */
class KeyRange : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void keyRangeClicked (KeyRange*) = 0;
    };

    static constexpr int rangeImageIndex = 50;
    static constexpr int keyboardImageIndex = 51;
    static constexpr int selectedRangeImageIndex = 52;

    KeyRange();
    ~KeyRange() override;

    void setMinMaxKeyRange (int first, int last);
    /** Stores the zone pulled into first .. last + 1 (low) and first - 1 .. last (high). */
    void setKeyRange (int low, int high);
    void setSelected (bool shouldBeSelected);

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Replaces the pictures (the defaults come from the embedded resources). */
    void setImages (const juce::Image& range, const juce::Image& keyboard, const juce::Image& selectedRange);

    int getLowKey() const noexcept { return lowKey; }
    int getHighKey() const noexcept { return highKey; }
    int getFirstKey() const noexcept { return firstKey; }
    int getLastKey() const noexcept { return lastKey; }
    bool isSelected() const noexcept { return selected; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int keyWidth = 8;
    int keyHeight = 32;
    int lowKey = 0;
    int highKey = 127;
    int firstKey = 0;
    int lastKey = 127;
    juce::Image rangeImage;
    juce::Image keyboardImage;
    juce::Image selectedRangeImage;
    bool selected = false;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyRange)
};
