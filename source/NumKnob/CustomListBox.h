#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A two-column list box (number and name per row) that is its own model and drop target;
    rows can be dragged out when drag is enabled. Changes, clicks and drops go to its listeners. */
class CustomListBox : public juce::ListBox,
                      public juce::ListBoxModel,
                      public juce::DragAndDropTarget
{
public:
    enum ColourIds
    {
        selectedRowColourId = 0x1002830
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void listBoxChanged (CustomListBox*) = 0;
        virtual void listBoxItemDropped (CustomListBox*, int row, juce::DragAndDropTarget::SourceDetails) = 0;
        virtual void listBoxItemClicked (CustomListBox*, int row, const juce::MouseEvent&) = 0;
    };

    class CLBLookAndFeel : public juce::LookAndFeel_V3
    {
    public:
        CLBLookAndFeel() = default;
        ~CLBLookAndFeel() override = default;

        void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                            bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                            bool isMouseOver, bool isMouseDown) override;
    };

    struct InfoComponent
    {
        juce::String firstText;
        juce::String secondText;
    };

    CustomListBox();
    ~CustomListBox() override;

    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    void clearItems();
    void addItem (const juce::String& firstText, const juce::String& secondText);
    /** Replaces the texts of one row and repaints only that row; a row the box does not hold does nothing. */
    void setItem (int row, const juce::String& firstText, const juce::String& secondText);
    int getNumItems() const noexcept { return items.size(); }
    const InfoComponent* getItem (int row) const noexcept { return items[row]; }

    void setColumnFonts (const juce::Font& firstFont, const juce::Font& secondFont);
    void setDragEnabled (bool shouldBeEnabled);
    bool isDragEnabled() const noexcept { return dragEnabled; }

    /** Selects exactly that row (none when out of range) without telling anyone. */
    void selectRowWithoutNotification (int row);

    /** Tells every listener that the selection changed. */
    void sendChanged();

    /** The row under a point in the box's coordinates, or -1. */
    int getDropRow (juce::Point<int> position) const;

    // juce::ListBoxModel
    void selectedRowsChanged (int lastRowSelected) override;
    int getNumRows() override;
    void paintListBoxItem (int rowNumber, juce::Graphics&, int width, int height, bool rowIsSelected) override;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rowsToDescribe) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

private:
    juce::ListenerList<Listener> listeners;
    std::unique_ptr<CLBLookAndFeel> lookAndFeel;
    juce::OwnedArray<InfoComponent> items;
    juce::Font firstColumnFont;
    juce::Font secondColumnFont;
    bool dragEnabled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomListBox)
};
