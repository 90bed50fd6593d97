// The application object and its main window.
#include "EditorTestSupport.h"

#include "Const/Resources.h"
#include "Main/CorvaneApplication.h"

namespace
{
/** The application without the framework's quit, so the test process keeps its message loop. */
class TestApplication : public CorvaneApplication
{
public:
    // Counting replaces the inherited response, so a quit request leaves a number the test can
    // check after the close button is pressed.
    void systemRequestedQuit() override { ++quitRequests; }
    int quitRequests = 0;
};

// Only the pointer's non-null value matters: JUCE regards the process as a standalone application
// when createInstance is set. The test constructs its application directly, so returning null here
// does no harm.
juce::JUCEApplicationBase* createTestApplication() { return nullptr; }
} // namespace

TEST (AppWindow, OpensTheFixedWindowAndWritesTheSettingsWhenClosed)
{
    // Declared outside the inner block so that it outlives the application and its settings can
    // still be read afterwards.
    EditorTest::ScopedTempHome home;
    const auto usesEditorLook = []
    {
        // Casting the address rather than the reference makes a mismatch yield null instead of
        // throwing std::bad_cast.
        return dynamic_cast<Resources::EditorLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
    };
    const bool hadEditorLook = usesEditorLook();
    auto* previousFactory = juce::JUCEApplicationBase::createInstance;
    // Must happen before the application is constructed, because JUCE's base constructor asserts
    // that createInstance is set.
    juce::JUCEApplicationBase::createInstance = &createTestApplication;

    {
        TestApplication app;
        EXPECT_EQ (app.getApplicationName(), "Corvane Editor");
        EXPECT_EQ (app.getApplicationVersion(), "1.03");
        EXPECT_TRUE (app.moreThanOneInstanceAllowed());

        app.initialise ("--ignored --arguments");
        auto* window = app.getMainWindow();
        // Stops the test here on null, since the checks below dereference the window.
        ASSERT_NE (window, nullptr);
        EXPECT_TRUE (TestUtil::runPosted());
        EXPECT_TRUE (usesEditorLook());

        EXPECT_EQ (window->getName(), "Corvane Editor v1.03");
        EXPECT_TRUE (window->isUsingNativeTitleBar());
        EXPECT_TRUE (window->isVisible());
        EXPECT_FALSE (window->isResizable());
        EXPECT_EQ (window->getBackgroundColour(),
                   juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));

        auto* content = dynamic_cast<MainComponent*> (window->getContentComponent());
        ASSERT_NE (content, nullptr);
        EXPECT_EQ (content->getWidth(), 1024);
        EXPECT_EQ (content->getHeight(), 715);
        // Removing the border from the window's bounds leaves the area for content, which must
        // match the 1024 pixels checked above.
        EXPECT_EQ (window->getContentComponentBorder().subtractedFrom (window->getLocalBounds()).getWidth(), 1024);

        const int flags = window->getDesktopWindowStyleFlags();
        // Each style is one bit, so a non-zero mask result means present and zero means absent.
        EXPECT_NE (flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
        EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0);
        EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0);
        EXPECT_EQ (flags & juce::ComponentPeer::windowIsResizable, 0);

        // Centred on the screen.
        if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window->getScreenBounds()))
        {
            const auto centre = display->userArea.getCentre();
            // The tolerance of 2 pixels absorbs integer halving, which drops half a pixel for odd
            // sizes.
            EXPECT_NEAR (window->getScreenBounds().getCentreX(), centre.x, 2);
            EXPECT_NEAR (window->getScreenBounds().getCentreY(), centre.y, 2);
        }

        // The close button asks the application to quit; shutdown then deletes window and editor.
        window->closeButtonPressed();
        EXPECT_EQ (app.quitRequests, 1);
        // No file exists yet at this point, so the settings read at the end must have been written
        // during shutdown or destruction.
        EXPECT_FALSE (home.settingsFile().exists());

        app.shutdown();
        EXPECT_EQ (app.getMainWindow(), nullptr);
    }

    // Restored only after the block has destroyed the application, so the factory stays set for
    // its whole lifetime.
    juce::JUCEApplicationBase::createInstance = previousFactory;

    // The application installs the editor's look-and-feel and gives it back at shutdown.
    if (hadEditorLook)
        Resources::installDefaultLookAndFeel();

    const auto values = home.readSettings();
    EXPECT_EQ (values.size(), 52);
    EXPECT_EQ (values["MidiInputIndex"], "-1");
    EXPECT_EQ (values["CurrentLiveMode"], "0");
}
