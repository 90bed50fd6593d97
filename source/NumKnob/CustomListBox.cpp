/*
 * Shows rows of two texts and turns selection changes, clicks and drops into calls on its own
 * listeners. The box is its own model, so the framework asks it for the row count, the painting
 * and the drag description, which come from the items array and the row numbers. Adding or
 * clearing items changes that array only, so the caller follows up with updateContent() to have
 * the list take in the new count. Listeners are called under a bail-out checker, because one of
 * them may delete the box.
 */
#include "CustomListBox.h"

//==============================================================================
void CustomListBox::CLBLookAndFeel::drawScrollbar (juce::Graphics& g, juce::ScrollBar& scrollbar, int x, int y,
                                                   int width, int height, bool isScrollbarVertical,
                                                   int thumbStartPosition, int thumbSize,
                                                   bool isMouseOver, bool isMouseDown)
{
    if (thumbSize <= 0)
        return;

    // A slim thumb in the far half of the bar; no track is drawn.
    const auto thickness = isScrollbarVertical ? width : height;
    // A bar 17 wide gives an indent of 8, a thumb 8 wide and corners of 4.5; the last pixel is
    // left for the outline.
    const auto indent = (int) ((float) thickness * 0.5f);
    const auto corner = (float) (thickness - indent) * 0.5f;

    juce::Path thumb;
    if (isScrollbarVertical)
        thumb.addRoundedRectangle ((float) (x + indent), (float) (thumbStartPosition + 1),
                                   (float) (width - indent - 1), (float) (thumbSize - 2), corner);
    else
        thumb.addRoundedRectangle ((float) (thumbStartPosition + 1), (float) (y + indent),
                                   (float) (thumbSize - 2), (float) (height - indent - 1), corner);

    const auto active = isMouseOver || isMouseDown;
    // The true lets the lookup climb to the parents, so a thumb colour set on the list box reaches
    // its scroll bar.
    auto colour = scrollbar.findColour (juce::ScrollBar::thumbColourId, true);
    // Hovering or pressing doubles the alpha, stopping at opaque: 100 becomes 200, and 200 becomes
    // 255.
    if (active)
        colour = colour.withAlpha ((juce::uint8) juce::jmin (255, colour.getAlpha() * 2));

    g.setColour (colour);
    g.fillPath (thumb);

    g.setColour (colour.contrasting (active ? 0.2f : 0.1f));
    g.strokePath (thumb, juce::PathStrokeType (1.0f));
}

//==============================================================================
CustomListBox::CustomListBox()
    : juce::ListBox (juce::String(), nullptr)
{
    // Installing the model can make the framework ask for the row count at once, which needs items
    // to be constructed already.
    setModel (this);
    getViewport()->setScrollBarThickness (17);
    lookAndFeel = std::make_unique<CLBLookAndFeel>();
    setLookAndFeel (lookAndFeel.get());
}

CustomListBox::~CustomListBox()
{
    setLookAndFeel (nullptr);
    // From here on the base class has no model to call, so nothing asks for rows while the items
    // go.
    setModel (nullptr);
    items.clear();
    lookAndFeel.reset();
}

void CustomListBox::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void CustomListBox::removeListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.remove (listener);
}

void CustomListBox::clearItems()
{
    // This deletes the entries, so pointers obtained from getItem() are no longer valid.
    items.clear();
}

void CustomListBox::addItem (const juce::String& firstText, const juce::String& secondText)
{
    items.add (new InfoComponent { firstText, secondText });
}

void CustomListBox::setItem (int row, const juce::String& firstText, const juce::String& secondText)
{
    // The array gives null for an index outside it, negative ones included.
    auto* item = items[row];
    if (item == nullptr)
        return;

    item->firstText = firstText;
    item->secondText = secondText;
    repaintRow (row);
}

void CustomListBox::setColumnFonts (const juce::Font& firstFont, const juce::Font& secondFont)
{
    firstColumnFont = firstFont;
    secondColumnFont = secondFont;
}

void CustomListBox::setDragEnabled (bool shouldBeEnabled)
{
    dragEnabled = shouldBeEnabled;
}

void CustomListBox::selectRowWithoutNotification (int row)
{
    juce::SparseSet<int> rows;
    if (row >= 0 && row < getNumRows())
        rows.addRange ({ row, row + 1 });

    // An empty set clears the selection. Without a notification selectedRowsChanged() is not
    // called, so the listeners hear nothing.
    setSelectedRows (rows, juce::dontSendNotification);
}

void CustomListBox::sendChanged()
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this] (Listener& l) { l.listBoxChanged (this); });
}

int CustomListBox::getDropRow (juce::Point<int> position) const
{
    if (position.x < 0 || position.x >= getWidth() || getRowHeight() <= 0)
        return -1;

    const auto* viewport = getViewport();
    // The viewport's own top is taken off because a header can push it down. With rows 20 high, a
    // scroll of 50 and a point 15 below that top, 65 / 20 gives row 3.
    const auto row = (viewport->getViewPositionY() + position.y - viewport->getY()) / getRowHeight();

    return row >= 0 && row < items.size() ? row : -1;
}

void CustomListBox::selectedRowsChanged (int)
{
    sendChanged();
}

int CustomListBox::getNumRows()
{
    return items.size();
}

void CustomListBox::paintListBoxItem (int rowNumber, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    const auto* item = items[rowNumber];
    if (item == nullptr)
        return;

    // The row never runs under the scroll bar.
    auto w = width;
    // A row as wide as the box has nothing taken off for the bar yet: of 300 pixels, 283 remain
    // for the fill and the line.
    if (width == getWidth())
        w -= getViewport()->getScrollBarThickness();

    if (rowIsSelected)
    {
        g.setColour (findColour (selectedRowColourId));
        // The fill stops 2 pixels short because the separator, 2 thick and centred on height - 1,
        // covers those.
        g.fillRect (0, 0, w, height - 2);
    }

    g.setColour (findColour (juce::ListBox::textColourId));
    g.setFont (firstColumnFont);
    // The columns are fixed at 10 to 90 and 100 to 300, whatever the row's width; longer text is
    // cut with an ellipsis.
    g.drawText (item->firstText, 10, 0, 80, height, juce::Justification (33), true);
    g.setFont (secondColumnFont);
    g.drawText (item->secondText, 100, 0, 200, height, juce::Justification (33), true);

    g.setColour (findColour (juce::ListBox::outlineColourId));
    g.drawLine (0.0f, (float) (height - 1), (float) w, (float) (height - 1), 2.0f);
}

juce::var CustomListBox::getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe)
{
    // The framework starts no drag for an empty description.
    if (! dragEnabled)
        return {};

    // SparseSet keeps its rows in ascending order.
    juce::StringArray rows;
    for (int i = 0; i < rowsToDescribe.size(); ++i)
        rows.add (juce::String (rowsToDescribe[i]));

    // Rows 2, 5 and 6 become "2,5,6", which a drop target has to split again.
    return rows.joinIntoString (",");
}

void CustomListBox::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, row, &e] (Listener& l) { l.listBoxItemClicked (this, row, e); });
}

bool CustomListBox::isInterestedInDragSource (const SourceDetails&)
{
    // Any source is welcome; the listener decides what a drop means.
    return true;
}

void CustomListBox::itemDropped (const SourceDetails& details)
{
    // This is -1 when the drop hits no row, for instance below the last one, and listeners are
    // still called with it.
    const auto dropRow = getDropRow (details.localPosition);

    juce::Component::BailOutChecker checker (this);
    listeners.callChecked (checker, [this, dropRow, &details] (Listener& l)
                           { l.listBoxItemDropped (this, dropRow, details); });
}
