/*
 * Paints a strip of keys by copying slices out of pictures: first the keyboard, then the zone from
 * the low to the high key over it. Key numbers times the key width give the place in the picture,
 * while places on screen count from firstKey. setMinMaxKeyRange() does not limit a stored zone
 * again, so it has to come before setKeyRange().
 */
#include "KeyRange.h"
#include "WidgetResources.h"

KeyRange::KeyRange()
    : rangeImage (WidgetResources::getImage (rangeImageIndex)),
      keyboardImage (WidgetResources::getImage (keyboardImageIndex)),
      selectedRangeImage (WidgetResources::getImage (selectedRangeImageIndex))
{
}

KeyRange::~KeyRange() = default;

void KeyRange::setMinMaxKeyRange (int first, int last)
{
    firstKey = first;
    lastKey = last;
    repaint();
}

void KeyRange::setKeyRange (int low, int high)
{
    // A zone outside the strip ends up empty: with keys 36 to 96, a zone of 100 to 110 becomes 97
    // to 96, which is 0 wide when painted. The jmax() keeps the limits in order even if last lies
    // below first.
    lowKey = juce::jlimit (firstKey, juce::jmax (firstKey, lastKey + 1), low);
    highKey = juce::jlimit (firstKey - 1, juce::jmax (firstKey - 1, lastKey), high);
    repaint();
}

void KeyRange::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    repaint();
}

void KeyRange::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void KeyRange::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void KeyRange::setImages (const juce::Image& range, const juce::Image& keyboard, const juce::Image& selectedRange)
{
    rangeImage = range;
    keyboardImage = keyboard;
    selectedRangeImage = selectedRange;
    repaint();
}

void KeyRange::mouseDown (const juce::MouseEvent&)
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.keyRangeClicked (this); });
}

void KeyRange::paint (juce::Graphics& g)
{
    // Pictures are drawn unscaled; source parts outside a picture are clipped.
    auto drawSection = [&g] (const juce::Image& image, int sourceX, int width, int height, int destX)
    {
        if (! image.isValid() || width <= 0 || height <= 0)
            return;

        const auto source = juce::Rectangle<int> (sourceX, 0, width, height).getIntersection (image.getBounds());
        if (source.isEmpty())
            return;

        // Whatever was clipped off the left of the source moves the destination right by as much,
        // so the keys stay in place.
        g.drawImage (image, destX + (source.getX() - sourceX), 0, source.getWidth(), source.getHeight(),
                     source.getX(), source.getY(), source.getWidth(), source.getHeight());
    };

    // For keys 36 to 96 the keyboard is copied from x 288, 490 wide; a zone of 60 to 71 is copied
    // from 481, 96 wide, to 193.
    drawSection (keyboardImage, firstKey * keyWidth, (lastKey - firstKey + 1) * keyWidth + 2, keyHeight, 0);
    drawSection (selected ? selectedRangeImage : rangeImage, lowKey * keyWidth + 1,
                 (highKey - lowKey + 1) * keyWidth, keyHeight, (lowKey - firstKey) * keyWidth + 1);
}

void KeyRange::resized()
{
}
