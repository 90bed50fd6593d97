#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// One GUI initialiser for the whole run: the message manager, the desktop and
// the default look-and-feel exist for every test, as they do in the editor.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI gui;
    return RUN_ALL_TESTS();
}
