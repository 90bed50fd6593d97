/*
 * Drives a CustomListBox by direct calls and checks what it stores, paints and reports. The cases
 * start from makeSongList, act on the box through its model, drag and mouse methods, then compare
 * pixels of an in-memory image or the calls gathered by a RecordingListener. Its vectors keep the
 * calls in arrival order, so one listener can watch two boxes in a single expectation. The
 * expected numbers follow from one geometry: rows 30 pixels high, a box 323 wide and 17 pixels
 * kept for the scroll bar.
 */
#include <gtest/gtest.h>

#include "NumKnob/CustomListBox.h"
#include "WidgetTest.h"

namespace
{
struct RecordingListener : CustomListBox::Listener
{
    void listBoxChanged (CustomListBox*) override
    {
        // Counted before the callback runs, so the call is on record even when onChange destroys
        // the box that sent it.
        ++changes;
        // Calling an empty std::function throws, and tests that need no reaction leave onChange
        // unset.
        if (onChange)
            onChange();
    }
    void listBoxItemDropped (CustomListBox*, int row, juce::DragAndDropTarget::SourceDetails details) override
    {
        drops.push_back (row);
        lastDescription = details.description.toString();
    }
    void listBoxItemClicked (CustomListBox*, int row, const juce::MouseEvent&) override { clicks.push_back (row); }

    int changes = 0;
    std::vector<int> drops, clicks;
    juce::String lastDescription;
    std::function<void()> onChange;
};

/** A song list as the editor builds it: 40 rows of 30 pixels in a 323-pixel-wide box. */
std::unique_ptr<CustomListBox> makeSongList (int height = 300)
{
    // The 40 rows need 1200 pixels, so the default height of 300 shows ten and leaves room to
    // scroll; a height above 1200 leaves empty space below the last row.
    auto box = std::make_unique<CustomListBox>();
    box->setBounds (0, 0, 323, height);
    box->setRowHeight (30);
    box->setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    box->setColour (juce::ListBox::textColourId, juce::Colours::black);
    box->setColour (juce::ListBox::outlineColourId, juce::Colours::black);
    box->setColour (CustomListBox::selectedRowColourId, juce::Colour (0xFF388AF9));
    for (int i = 0; i < 40; ++i)
        box->addItem ("SNG" + juce::String (i + 1).paddedLeft ('0', 2), "Song " + juce::String (i + 1));
    box->updateContent();
    return box;
}

// The point is relative to the box that receives the drop, not to the source component or to the
// scrolled content.
juce::DragAndDropTarget::SourceDetails dropAt (juce::Component* source, int x, int y)
{
    return { juce::var ("3"), source, { x, y } };
}
} // namespace

TEST (CustomListBox, HoldsItsRowsAndClearsThem)
{
    auto box = makeSongList();
    EXPECT_EQ (box->getNumRows(), 40);
    EXPECT_EQ (box->getItem (0)->firstText, "SNG01");
    EXPECT_EQ (box->getItem (39)->secondText, "Song 40");
    EXPECT_EQ (box->getViewport()->getScrollBarThickness(), 17);
    // The box is its own model, which is why the tests can call paintListBoxItem and
    // listBoxItemClicked on it directly.
    EXPECT_EQ (box->getModel(), box.get());

    box->clearItems();
    EXPECT_EQ (box->getNumRows(), 0);

    // Rows beyond the entries paint nothing.
    juce::Image image (juce::Image::ARGB, 323, 30, true);
    juce::Graphics g (image);
    // Painted as selected on purpose: a row without an entry must not even get the selection fill.
    box->paintListBoxItem (0, g, 323, 30, true);
    for (int x = 0; x < 323; x += 7)
        ASSERT_EQ (image.getPixelAt (x, 10).getAlpha(), 0);
}

TEST (CustomListBox, SelectedRowIsFilledClearOfTheScrollBarAndSeparated)
{
    auto box = makeSongList();
    juce::Image image (juce::Image::ARGB, 323, 30, true);
    {
        juce::Graphics g (image);
        box->paintListBoxItem (2, g, 323, 30, true);
    }

    const juce::Colour selected (0xFF388AF9);
    EXPECT_EQ (image.getPixelAt (3, 5), selected);
    // The fill is 323 - 17 = 306 pixels wide, so x 305 is its last column and x 307 already lies
    // outside.
    EXPECT_EQ (image.getPixelAt (305, 5), selected);
    EXPECT_NE (image.getPixelAt (307, 5), selected); // the last 17 pixels are the scroll bar's
    EXPECT_EQ (image.getPixelAt (3, 29), juce::Colours::black); // separator
    EXPECT_EQ (image.getPixelAt (310, 29).getAlpha(), 0);

    // Text of both columns in black inside their areas.
    auto inkIn = [&image] (int x0, int x1)
    {
        // Transparent black also has brightness 0 and would count as ink. The areas therefore stay
        // left of x 306, where the opaque fill lies behind the text, and the rows stop at 27 to
        // miss the separator at 29.
        int n = 0;
        for (int y = 0; y < 27; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.2f)
                    ++n;
        return n;
    };
    EXPECT_GT (inkIn (10, 90), 10);
    EXPECT_GT (inkIn (100, 300), 10);
    EXPECT_EQ (inkIn (0, 10), 0);

    juce::Image plain (juce::Image::ARGB, 323, 30, true);
    {
        juce::Graphics g (plain);
        box->paintListBoxItem (2, g, 323, 30, false);
    }
    EXPECT_EQ (plain.getPixelAt (3, 5).getAlpha(), 0);
}

TEST (CustomListBox, DragDescriptionListsTheRowsAscendingOnlyWhenDragIsOn)
{
    auto box = makeSongList();
    juce::SparseSet<int> rows;
    // Ranges exclude their end, so { 12, 13 } holds row 12 alone. The higher row is added first to
    // show that the order of adding does not reach the description.
    rows.addRange ({ 12, 13 });
    rows.addRange ({ 5, 6 });

    EXPECT_TRUE (box->getDragSourceDescription (rows).isVoid());

    box->setDragEnabled (true);
    EXPECT_EQ (box->getDragSourceDescription (rows).toString(), "5,12");
    // { 3, 5 } adds rows 3 and 4 and touches the row 5 already there; the merged range must still
    // be listed row by row.
    rows.addRange ({ 3, 5 });
    rows.addRange ({ 7, 8 });
    EXPECT_EQ (box->getDragSourceDescription (rows).toString(), "3,4,5,7,12");
}

TEST (CustomListBox, DropReportsTheRowUnderThePointOrMinusOne)
{
    auto target = makeSongList();
    auto source = makeSongList();
    RecordingListener listener;
    target->addListener (&listener);

    EXPECT_TRUE (target->isInterestedInDragSource (dropAt (source.get(), 10, 10)));
    EXPECT_TRUE (target->isInterestedInDragSource (dropAt (target.get(), 10, 10)));

    // 65 / 30 gives row 2. After scrolling by 90 the point at y 5 lies at 95 in the content, and
    // 95 / 30 gives row 3.
    target->itemDropped (dropAt (source.get(), 50, 65));
    target->getViewport()->setViewPosition (0, 90); // scrolled by 3 rows
    target->itemDropped (dropAt (source.get(), 50, 5));
    target->itemDropped (dropAt (source.get(), 323, 5)); // right of the box
    target->itemDropped (dropAt (source.get(), -1, 5));

    // At this height the 40 rows end at y 1200, so y 1210 is inside the box but on no row.
    auto shortList = makeSongList (1500); // below the last of 40 rows
    shortList->addListener (&listener);
    shortList->itemDropped (dropAt (source.get(), 50, 1210));

    EXPECT_EQ (listener.drops, std::vector<int> ({ 2, 3, -1, -1, -1 }));
    EXPECT_EQ (listener.lastDescription, "3");
}

TEST (CustomListBox, UserSelectionNotifiesQuietSelectionDoesNot)
{
    auto box = makeSongList();
    RecordingListener listener;
    box->addListener (&listener);
    // Adding the same listener again must not double its calls; the count of 1 after selectRow
    // depends on that.
    box->addListener (&listener);

    box->selectRow (4);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (box->getSelectedRow(), 4);

    box->selectRowWithoutNotification (7);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (box->getSelectedRow(), 7);
    EXPECT_EQ (box->getNumSelectedRows(), 1);

    box->listBoxItemClicked (7, WidgetTest::mouseEvent (*box, { 20, 20 }));
    EXPECT_EQ (listener.clicks, std::vector<int> ({ 7 }));
}

TEST (CustomListBox, ReplacingOneRowsTextsLeavesTheOtherRowsAndTheSelectionAlone)
{
    auto box = makeSongList();
    box->selectRowWithoutNotification (5);
    RecordingListener listener;
    box->addListener (&listener);
    // The addresses are kept to show that setItem changes the entry in place and does not replace
    // it or rebuild the list.
    const auto* rowFour = box->getItem (4);
    const auto* rowFive = box->getItem (5);

    box->setItem (5, "SNG06", "Fifth");
    EXPECT_EQ (box->getItem (5), rowFive);
    EXPECT_EQ (box->getItem (5)->firstText, "SNG06");
    EXPECT_EQ (box->getItem (5)->secondText, "Fifth");
    EXPECT_EQ (box->getItem (4), rowFour);
    EXPECT_EQ (box->getItem (4)->secondText, "Song 5");
    EXPECT_EQ (box->getNumRows(), 40);
    EXPECT_EQ (box->getSelectedRow(), 5);

    // A row the box does not hold: nothing.
    box->setItem (40, "SNG41", "None");
    // Index 40 is one past the end and must not append; -1 must not reach the first row.
    box->setItem (-1, "SNG00", "None");
    EXPECT_EQ (box->getNumRows(), 40);
    EXPECT_EQ (box->getItem (39)->secondText, "Song 40");
    EXPECT_EQ (box->getItem (0)->secondText, "Song 1");

    EXPECT_EQ (listener.changes, 0);
}

TEST (CustomListBox, AListenerDeletingTheBoxStopsTheNotification)
{
    auto box = makeSongList();
    RecordingListener first, second;
    // The box is destroyed while it is still inside sendChanged, so after each callback the loop
    // must find out whether the box exists before it touches a member or the next listener.
    second.onChange = [&] { box.reset(); };
    box->addListener (&first);
    box->addListener (&second);

    box->sendChanged();
    EXPECT_EQ (second.changes, 1);
    // This holds because the listener added last is called first. With the opposite order, first
    // would be counted before the box is gone.
    EXPECT_EQ (first.changes, 0);
}

TEST (CustomListBox, ScrollBarThumbIsSlimInTheFarHalf)
{
    auto box = makeSongList();
    juce::ScrollBar bar (true);
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xFFDDDDDD));
    juce::Image image (juce::Image::ARGB, 17, 300, true);
    {
        juce::Graphics g (image);
        CustomListBox::CLBLookAndFeel lf;
        // The thumb starts at 20 and is 100 long; one pixel less at each end gives y 21 to 118.
        // The indent of 8 is 17 / 2 in whole pixels.
        lf.drawScrollbar (g, bar, 0, 0, 17, 300, true, 20, 100, false, false);
    }

    // Indent 8: the thumb covers x 8 to 16 and y 21 to 118; no track is drawn.
    EXPECT_EQ (image.getPixelAt (12, 60), juce::Colour (0xFFDDDDDD));
    EXPECT_EQ (image.getPixelAt (4, 60).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (12, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (12, 200).getAlpha(), 0);
}

TEST (CustomListBox, AClickOnARowSelectsItAndReportsBoth)
{
    auto box = makeSongList();
    box->setVisible (true);
    RecordingListener listener;
    box->addListener (&listener);

    // The row component under row 2 of the list's content.
    auto* row = box->getViewport()->getViewedComponent()->getComponentAt (20, 2 * 30 + 10);
    ASSERT_NE (row, nullptr);
    // Press and release share one point so that they form a click and not a drag. The pair must
    // give exactly one selection change and one click report.
    row->mouseDown (WidgetTest::mouseEvent (*row, { 20, 10 }));
    row->mouseUp (WidgetTest::mouseEvent (*row, { 20, 10 }));

    EXPECT_EQ (box->getSelectedRow(), 2);
    EXPECT_EQ (listener.changes, 1);
    EXPECT_EQ (listener.clicks, std::vector<int> ({ 2 }));
}
