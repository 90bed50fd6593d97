#include <gtest/gtest.h>

#include "NumKnob/ButtonLabel.h"
#include "NumKnob/CustomAlertWindow.h"
#include "NumKnob/CustomComboBox.h"
#include "NumKnob/CustomLabel.h"
#include "NumKnob/CustomListBox.h"
#include "NumKnob/KeyRange.h"
#include "NumKnob/NumKnob.h"
#include "NumKnob/OSlider.h"
#include "NumKnob/Pad.h"
#include "NumKnob/ScrollableLabel.h"
#include "NumKnob/VSlider.h"

// The editor holds every widget by value; each one must build and tear down on its own,
// including the look-and-feel it owns.
TEST (WidgetConstruction, EveryWidgetBuildsAndTearsDown)
{
    auto widgets = std::make_unique<std::tuple<CustomLabel, CustomComboBox, ScrollableLabel, Pad, NumKnob, VSlider,
                                               OSlider, KeyRange, CustomListBox, ButtonLabel>>();

    EXPECT_EQ (std::get<NumKnob> (*widgets).getBounds(), juce::Rectangle<int> (0, 0, 68, 60));
    EXPECT_EQ ((int) Pad::padColourId, 0x1002850);
    EXPECT_EQ ((int) CustomListBox::selectedRowColourId, 0x1002830);

    widgets.reset();

    auto window = std::make_unique<CustomAlertWindow> ("Corvane");
    EXPECT_FALSE (window->isOpaque());
    EXPECT_EQ (&window->getLookAndFeel(), &window->getAWLookAndFeel());
}
