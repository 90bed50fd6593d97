// The editor's own windows that close over it (the selectors' menus and sub-menus,
// the file dialogs): the area they covered is drawn again at once, with nothing
// else happening on the display. The built editor runs in a process of its own on a
// private X server, driven by the pointer and the keyboard; the screen is compared
// with what the editor draws there when another program's window exposes it.
#include "EditorTestSupport.h"
#include "RealDisplay.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace EditorTest;
using RealDisplay::WindowId;

namespace
{
const juce::String editorTitle ("Corvane Editor v1.03");
constexpr int startTimeoutMs = 60000;
// Far longer than a frame: the fault kept the picture for as long as nothing else came.
constexpr int redrawTimeoutMs = 5000;
// How far apart a pixel of the area drawn again may be from the editor's fresh drawing
// there, in each colour channel. An anti-aliased edge of the editor's drawing that meets
// the edge of a window still open there (a box) can come out a shade apart, as the parts
// drawn at once differ; what the closed window showed is far more apart nearly everywhere.
constexpr int antiAliasedShades = 8;

/** Where the controls are in the editor's window, and the height of a selector's menu row. */
struct EditorPlaces
{
    juce::Rectangle<int> programButton, programSelector, saveButton;
    int menuRowHeight = 0;
};

EditorPlaces editorPlaces()
{
    EditorHarness harness;
    harness.create();
    Probe probe (*harness.editor);
    const auto placeOf = [&] (juce::Component& c) { return harness.editor->getLocalArea (&c, c.getLocalBounds()); };
    auto& selector = probe.programListCombo();
    // As the selectors' look gives each menu item its height.
    const auto rowHeight = juce::roundToInt (selector.getCBLookAndFeel().popupFont.getHeight() * 1.3f);
    return { placeOf (probe.programButton()), placeOf (selector), placeOf (probe.progSaveButton()), rowHeight };
}

/** A window of the editor while it was open: where it was and what it showed. */
struct OpenWindow
{
    WindowId id = 0;
    juce::Rectangle<int> bounds;
    juce::Image picture;
};

/** The share of an area's pixels that still show what a closed window showed there;
    pixels inside 'skip' (a window open there now) are left out. */
double shareShowing (const juce::Image& screen, juce::Rectangle<int> area, const OpenWindow& closed,
                     juce::Rectangle<int> skip = {})
{
    int same = 0, counted = 0;

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const juce::Point<int> p (area.getX() + x, area.getY() + y);

            if (skip.contains (p))
                continue;

            ++counted;
            const auto inWindow = p - closed.bounds.getPosition();
            same += screen.getPixelAt (x, y) == closed.picture.getPixelAt (inWindow.x, inWindow.y) ? 1 : 0;
        }
    }

    return counted > 0 ? (double) same / counted : 0.0;
}

/** A picture with a window that is open over part of it blanked out: what that window
    draws is its own. */
juce::Image withoutWindow (juce::Image picture, juce::Rectangle<int> window)
{
    picture.clear (window, juce::Colours::black);
    return picture;
}

/** The row of a menu with this many items of this height, at its centre. */
juce::Point<int> menuRow (const OpenWindow& menu, int row, int rows, int rowHeight)
{
    const int border = (menu.bounds.getHeight() - rows * rowHeight) / 2;
    return { menu.bounds.getCentreX(), menu.bounds.getY() + border + row * rowHeight + rowHeight / 2 };
}

/** On a server with shared memory, as desktops have it, and on one without: there the
    windows' drawing brings no event back, and nothing else would come to the editor
    that could hide a fault. */
class ClosedWindows : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (server.isRunning()) << server.why();

        // Where the file dialogs open: a folder in which no user may make a file, root neither.
        juce::XmlElement settings ("PROPERTIES");
        auto* value = settings.createNewChildElement ("VALUE");
        value->setAttribute ("name", "CurrentDirectory");
        value->setAttribute ("val", "/proc");
        home.getChildFile (".config/Corvane").createDirectory();
        ASSERT_TRUE (home.getChildFile (".config/Corvane/Corvane.settings").replaceWithText (settings.toString()));

        editor = std::make_unique<RealDisplay::Editor> (server, home, folder.getChildFile ("editor.log"));
        ASSERT_TRUE (editor->wasStarted());

        const auto window = server.waitForWindow (editorTitle, startTimeoutMs);
        ASSERT_TRUE (window.has_value()) << "no window titled \"" << editorTitle << "\" came";
        editorWindow = *window;
        editorArea = server.getScreenBounds (editorWindow);
        ASSERT_TRUE (RealDisplay::waitUntil ([this] { return RealDisplay::isDrawn (server.capture (editorArea)); }, startTimeoutMs));
    }

    void TearDown() override
    {
        editor = nullptr;
        folder.deleteRecursively();
    }

    juce::Rectangle<int> onScreen (juce::Rectangle<int> inEditor) const { return inEditor + editorArea.getPosition(); }

    /** Clicks there and waits until the area shows something else. */
    bool clickAndWaitForChange (juce::Point<int> at, juce::Rectangle<int> area)
    {
        server.movePointer (at);
        const auto before = server.capture (area);
        server.click();
        return RealDisplay::waitUntil ([&] { return RealDisplay::differingPixels (server.capture (area), before) > 0; },
                                       startTimeoutMs);
    }

    std::vector<WindowId> otherWindows() const
    {
        auto shown = server.getShownWindows();
        shown.erase (std::remove (shown.begin(), shown.end(), editorWindow), shown.end());
        return shown;
    }

    /** The editor's window that this opens besides those open now, once it is drawn:
        its picture is no longer what the screen showed there before, and holds. */
    std::optional<OpenWindow> windowOpenedBy (const std::function<void()>& action, const std::vector<WindowId>& before = {})
    {
        const auto screen = server.capture ({ 0, 0, 1280, 1024 });
        action();
        OpenWindow opened;

        if (! RealDisplay::waitUntil ([&]
                                      {
                                          for (auto w : otherWindows())
                                              if (std::find (before.begin(), before.end(), w) == before.end())
                                                  opened.id = w;
                                          return opened.id != 0;
                                      },
                                      startTimeoutMs))
            return std::nullopt;

        opened.bounds = server.getScreenBounds (opened.id);
        const OpenWindow under { 0, opened.bounds, screen.getClippedImage (opened.bounds) };
        juce::Image last;

        const bool drawn = RealDisplay::waitUntil ([&]
                                                   {
                                                       auto now = server.capture (opened.bounds);
                                                       const bool holds = now.isValid() && last.isValid()
                                                                          && RealDisplay::differingPixels (now, last) == 0;
                                                       last = now;
                                                       return holds && shareShowing (now, opened.bounds, under) < 0.5;
                                                   },
                                                   startTimeoutMs);
        if (! drawn)
            return std::nullopt;

        opened.picture = last;
        return opened;
    }

    bool isGone (const OpenWindow& w) const
    {
        const auto shown = otherWindows();
        return std::find (shown.begin(), shown.end(), w.id) == shown.end();
    }

    /** Whether a row of an open menu shows other than it did when the menu opened (with
        no row lit): the pointer is over it. */
    bool isLit (const OpenWindow& menu, int row, int rows)
    {
        const auto centre = menuRow (menu, row, rows, places.menuRowHeight);
        const juce::Rectangle<int> area (menu.bounds.getX() + 4, centre.y - places.menuRowHeight / 2 + 1,
                                         menu.bounds.getWidth() - 8, places.menuRowHeight - 2);
        return RealDisplay::differingPixels (server.capture (area),
                                             menu.picture.getClippedImage (area - menu.bounds.getPosition())) > 0;
    }

    /** Clicks this row of an open menu (the next one below is left for the pointer to
        show the editor has handled a click) until the menu takes a click and goes; false
        when it does not. Never clicks while a click before is not yet handled. */
    bool clickRowUntilTaken (const OpenWindow& menu, int row, int rows)
    {
        // Only a guard: a quarter of a second passes within a few attempts.
        constexpr int attempts = 100;

        for (int i = 0; i < attempts; ++i)
        {
            server.movePointer (menuRow (menu, row, rows, places.menuRowHeight));
            if (! RealDisplay::waitUntil ([&] { return isGone (menu) || isLit (menu, row, rows); }, startTimeoutMs))
                return false;
            if (isGone (menu))
                return true;

            server.click();

            server.movePointer (menuRow (menu, row + 1, rows, places.menuRowHeight));
            if (! RealDisplay::waitUntil ([&] { return isGone (menu) || isLit (menu, row + 1, rows); }, startTimeoutMs))
                return false;
            if (isGone (menu))
                return true;
        }

        return false;
    }

    /** Expects the closed window's picture to go from the editor's area at once: no
        more than a few pixels there show what it showed. 'skip' is a window open there now. */
    void expectPictureGone (const OpenWindow& closed, const char* what, juce::Rectangle<int> skip = {})
    {
        SCOPED_TRACE (what);
        const auto area = closed.bounds.getIntersection (editorArea);
        ASSERT_FALSE (area.isEmpty());

        double share = 1.0;
        RealDisplay::waitUntil ([&] { return (share = shareShowing (server.capture (area), area, closed, skip)) < 0.05; },
                                redrawTimeoutMs);
        EXPECT_LT (share, 0.05) << "the picture of the closed window stays over the editor ("
                                << juce::roundToInt (share * 100) << "% of its area)";
    }

    /** Expects the editor's area under a closed window to show what the editor draws
        there when another program's window exposes it, to the eye: no pixel more than
        an anti-aliased edge apart. Exposing it draws it again in any case: this comes
        after every expectPictureGone(). 'skip' is a window open there now. */
    void expectDrawnAsTheEditorDrawsIt (const OpenWindow& closed, const char* what, juce::Rectangle<int> skip = {})
    {
        SCOPED_TRACE (what);
        const auto area = closed.bounds.getIntersection (editorArea);
        const auto shown = withoutWindow (server.capture (area), skip - area.getPosition());
        const auto cover = server.coverForAMoment (area);
        ASSERT_TRUE (RealDisplay::waitUntil ([&] { return ! RealDisplay::shows (server.capture (area), cover); }, startTimeoutMs))
            << "the editor did not draw the area another window exposed";

        EXPECT_EQ (RealDisplay::differingPixels (shown, withoutWindow (server.capture (area), skip - area.getPosition()),
                                                 antiAliasedShades),
                   0)
            << "the area is not drawn as the editor draws it";
    }

    RealDisplay::Server server { GetParam() };
    const juce::File folder { juce::File::createTempFile ("corvane-windows") };
    const juce::File home { folder.getChildFile ("home") };
    std::unique_ptr<RealDisplay::Editor> editor;
    WindowId editorWindow = 0;
    juce::Rectangle<int> editorArea;
    const EditorPlaces places = editorPlaces();
};
} // namespace

TEST_P (ClosedWindows, TheAreaUnderTheBankMenuAndItsSubMenuIsDrawnAgainOnceAProgramIsChosen)
{
    const auto selector = onScreen (places.programSelector);
    ASSERT_TRUE (clickAndWaitForChange (onScreen (places.programButton).getCentre(), selector));

    // The selector's menu of banks, and the sub-menu of "Program C01 - C16".
    const auto menu = windowOpenedBy ([&] { server.movePointer (selector.getCentre()); server.click(); });
    ASSERT_TRUE (menu.has_value()) << "the selector's menu did not open";

    const auto subMenu = windowOpenedBy ([&] { server.movePointer (menuRow (*menu, 2, 16, places.menuRowHeight)); },
                                         { menu->id });
    ASSERT_TRUE (subMenu.has_value()) << "the sub-menu did not open";

    // C06, and nothing more. The framework takes no click in a menu within a quarter of
    // a second of its opening: C06 is clicked again until the menus take it. Each time,
    // the pointer then goes to C07, which lights up only once the editor has handled
    // the click, and only in a menu still open; and back to C06, lit before the next.
    ASSERT_TRUE (clickRowUntilTaken (*subMenu, 5, 16)) << "the sub-menu did not take a click on C06";
    ASSERT_TRUE (RealDisplay::waitUntil ([&] { return isGone (*menu) && isGone (*subMenu); }, startTimeoutMs))
        << "the menus did not close";

    expectPictureGone (*menu, "the menu of banks");
    expectPictureGone (*subMenu, "the sub-menu");
    expectDrawnAsTheEditorDrawsIt (*menu, "the menu of banks");
    expectDrawnAsTheEditorDrawsIt (*subMenu, "the sub-menu");
}

TEST_P (ClosedWindows, TheAreaUnderTheSaveDialogIsDrawnAgainBehindTheBoxThatSaysTheSaveFailed)
{
    ASSERT_TRUE (clickAndWaitForChange (onScreen (places.programButton).getCentre(), onScreen (places.programSelector)));

    const auto dialog = windowOpenedBy ([&] { server.movePointer (onScreen (places.saveButton).getCentre()); server.click(); });
    ASSERT_TRUE (dialog.has_value()) << "the save dialog did not open";
    EXPECT_EQ (server.getTitle (dialog->id), "Save Program File");

    // Saved as offered, in the folder the user may not write.
    const auto box = windowOpenedBy ([&]
                                     {
                                         server.movePointer (dialog->bounds.getCentre());
                                         ASSERT_TRUE (RealDisplay::waitUntil ([&] { return server.getFocus() == dialog->id; }, startTimeoutMs))
                                             << "the dialog did not take the keyboard";
                                         server.pressKey ("Return");
                                         ASSERT_TRUE (RealDisplay::waitUntil ([&] { return isGone (*dialog); }, startTimeoutMs))
                                             << "the dialog did not close";
                                     },
                                     { dialog->id });
    ASSERT_TRUE (box.has_value()) << "no box said that the save failed";

    expectPictureGone (*dialog, "the save dialog", box->bounds);
    expectDrawnAsTheEditorDrawsIt (*dialog, "the save dialog", box->bounds);
}

INSTANTIATE_TEST_SUITE_P (Servers, ClosedWindows, ::testing::Bool(),
                          [] (const ::testing::TestParamInfo<bool>& info)
                          { return info.param ? "WithSharedMemory" : "WithoutSharedMemory"; });
