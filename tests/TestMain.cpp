#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>
#include <cstdlib>

#include "Const/Resources.h"

// One GUI initialiser for the whole run: the message manager, the desktop and
// the default look-and-feel exist for every test, as they do in the editor.
// HOME points at a fresh folder first, so that no test reads or writes the
// settings file of the user who runs the suite.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    char folderTemplate[] = "/tmp/corvane-tests-XXXXXX";
    const char* home = ::mkdtemp (folderTemplate);
    if (home != nullptr)
        ::setenv ("HOME", home, 1);

    // Windows under a bare X server: JUCE installs its X error handlers only for a
    // standalone application, and without them the first window property that names a
    // missing window-manager atom ends the process. The test run acts as one.
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI gui;
        // The same look-and-feel as the editor, so texts use the embedded fonts.
        Resources::installDefaultLookAndFeel();
        result = RUN_ALL_TESTS();
    }

    if (home != nullptr)
        juce::File (home).deleteRecursively();
    return result;
}
