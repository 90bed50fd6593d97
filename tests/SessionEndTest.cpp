// The end of a session: the built editor in a process of its own, ended by its
// window's close button or by the signals with which logout, shutdown, service
// managers and closed terminals end programs.
#include "EditorTestSupport.h"
#include "RealDisplay.h"

#include <csignal>
#include <functional>
#include <optional>

#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace EditorTest;

namespace
{
const juce::String editorTitle ("Corvane Editor v1.03");
constexpr int startTimeoutMs = 60000;
constexpr int endTimeoutMs = 30000;

/** How many times a file of this name is put into a folder (made or moved there). */
class PlacementsWatch
{
public:
    PlacementsWatch (const juce::File& folder, const juce::String& fileName)
        : fd (::inotify_init1 (IN_NONBLOCK | IN_CLOEXEC)), name (fileName)
    {
        watching = fd >= 0 && ::inotify_add_watch (fd, folder.getFullPathName().toRawUTF8(), IN_CREATE | IN_MOVED_TO) >= 0;
    }

    ~PlacementsWatch()
    {
        if (fd >= 0)
            ::close (fd);
    }

    bool isWatching() const noexcept { return watching; }

    /** The placements seen so far. */
    int count()
    {
        alignas (inotify_event) char buffer[8192];

        for (ssize_t n; (n = ::read (fd, buffer, sizeof (buffer))) > 0;)
        {
            for (ssize_t offset = 0; offset < n;)
            {
                const auto* event = reinterpret_cast<const inotify_event*> (buffer + offset);

                if (event->len > 0 && name == event->name)
                    ++placements;

                offset += (ssize_t) (sizeof (inotify_event) + event->len);
            }
        }

        return placements;
    }

private:
    const int fd;
    const juce::String name;
    bool watching = false;
    int placements = 0;

    JUCE_DECLARE_NON_COPYABLE (PlacementsWatch)
};

/** What a session left behind. */
struct SessionEnd
{
    std::optional<int> status; // the wait status; none when it did not end
    int settingsWrites = 0;
    juce::String settingsText;
    juce::StringPairArray settings;
    juce::String output;
};

juce::String describeStatus (const std::optional<int>& status)
{
    if (! status.has_value())
        return "still running";
    if (WIFSIGNALED (*status))
        return "ended by signal " + juce::String (WTERMSIG (*status));
    return "exited with " + juce::String (WEXITSTATUS (*status));
}

/** Where a live mode's tab is in the editor's window. */
juce::Rectangle<int> liveTab (LiveMode mode)
{
    EditorHarness harness;
    harness.create();
    auto& tab = Probe (*harness.editor).liveModeTabs()[mode];
    return harness.editor->getLocalArea (&tab, tab.getLocalBounds());
}

/** Clicks in the middle of this area of the screen, as the editor's user does, and waits
    until the area shows something else; false when the editor ends first. */
bool clickAndWaitForChange (const RealDisplay::Server& server, RealDisplay::Editor& editor, juce::Rectangle<int> area)
{
    server.movePointer (area.getCentre());
    const auto before = server.capture (area);
    server.click();
    return RealDisplay::waitUntil ([&]
                                   {
                                       return editor.waitForEnd (0).has_value()
                                              || RealDisplay::differingPixels (server.capture (area), before) > 0;
                                   },
                                   startTimeoutMs)
           && ! editor.waitForEnd (0).has_value();
}

/** Starts the editor with an empty home (ignoring these signals), clicks LIVE SET 2
    (there in its window) as its user does, ends the session this way and collects
    what it left. */
SessionEnd runSession (const RealDisplay::Server& server, juce::Rectangle<int> liveSet2, const std::vector<int>& ignoredSignals,
                       const std::function<void (const RealDisplay::Server&, RealDisplay::Editor&, RealDisplay::WindowId)>& end)
{
    SessionEnd result;
    auto folder = juce::File::createTempFile ("corvane-session");
    auto home = folder.getChildFile ("home");
    const auto settingsFolder = home.getChildFile (".config/Corvane");
    // Made before the editor starts, so that its writes can be watched; the editor finds it empty.
    settingsFolder.createDirectory();
    const auto settingsFile = settingsFolder.getChildFile ("Corvane.settings");
    PlacementsWatch watch (settingsFolder, settingsFile.getFileName());
    EXPECT_TRUE (watch.isWatching());

    {
        RealDisplay::Editor editor (server, home, folder.getChildFile ("editor.log"), ignoredSignals);
        EXPECT_TRUE (editor.wasStarted());

        if (const auto window = server.waitForWindow (editorTitle, startTimeoutMs))
        {
            const auto tab = liveSet2 + server.getScreenBounds (*window).getPosition();
            EXPECT_TRUE (RealDisplay::waitUntil ([&] { return RealDisplay::isDrawn (server.capture (tab)); }, startTimeoutMs));
            EXPECT_TRUE (clickAndWaitForChange (server, editor, tab)) << "LIVE SET 2 was not shown chosen";

            end (server, editor, *window);
        }
        else
        {
            ADD_FAILURE() << "no window titled \"" << editorTitle << "\" came";
        }

        result.status = editor.waitForEnd (endTimeoutMs);
    }

    result.settingsWrites = watch.count();
    result.settingsText = settingsFile.loadFileAsString();

    if (auto xml = juce::parseXML (settingsFile))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            result.settings.set (e->getStringAttribute ("name"), e->getStringAttribute ("val"));

    result.output = folder.getChildFile ("editor.log").loadFileAsString();
    folder.deleteRecursively();
    return result;
}
} // namespace

TEST (SessionEnd, SigtermAndSighupEndTheEditorAsItsCloseButtonDoesWithTheSettingsWrittenOnce)
{
    RealDisplay::Server server;
    ASSERT_TRUE (server.isRunning()) << server.why();

    using Editor = RealDisplay::Editor;
    using Window = RealDisplay::WindowId;
    struct Ending
    {
        const char* name;
        std::function<void (const RealDisplay::Server&, Editor&, Window)> end;
    };

    // The close button first: what it leaves is what every other ending must leave.
    // SIGINT is the framework's own.
    const Ending endings[] = {
        { "the close button", [] (const RealDisplay::Server& s, Editor&, Window w) { s.askToClose (w); } },
        { "SIGTERM", [] (const RealDisplay::Server&, Editor& e, Window) { e.signal (SIGTERM); } },
        { "SIGHUP", [] (const RealDisplay::Server&, Editor& e, Window) { e.signal (SIGHUP); } },
        { "SIGTERM twice", [] (const RealDisplay::Server&, Editor& e, Window) { e.signal (SIGTERM); e.signal (SIGTERM); } },
        { "SIGTERM and SIGHUP", [] (const RealDisplay::Server&, Editor& e, Window) { e.signal (SIGTERM); e.signal (SIGHUP); } },
        { "SIGINT", [] (const RealDisplay::Server&, Editor& e, Window) { e.signal (SIGINT); } },
    };

    const auto liveSet2 = liveTab (LIVE_MODE_SET_2);

    std::optional<SessionEnd> closeButton;

    for (const auto& ending : endings)
    {
        SCOPED_TRACE (ending.name);
        const auto session = runSession (server, liveSet2, {}, ending.end);

        EXPECT_TRUE (session.status.has_value() && WIFEXITED (*session.status) && WEXITSTATUS (*session.status) == 0)
            << describeStatus (session.status) << "; its output:\n" << session.output;

        // Every key of the session, with the live mode chosen in it.
        EXPECT_EQ (session.settings.size(), 52) << session.settingsText;
        EXPECT_EQ (session.settings["CurrentLiveMode"], juce::String (LIVE_MODE_SET_2));
        EXPECT_EQ (session.settings["MidiInputIndex"], "-1");

        if (! closeButton.has_value())
        {
            // The first run's MIDI keys, saved at once, then the rest: the teardown's writes.
            EXPECT_EQ (session.settingsWrites, 2);
            closeButton = session;
            continue;
        }

        // The same file, written as often: one teardown, whatever the signals.
        EXPECT_EQ (session.settingsText, closeButton->settingsText);
        EXPECT_EQ (session.settingsWrites, closeButton->settingsWrites);
    }

}

TEST (SessionEnd, QuitSignalsIgnoredWhenTheEditorStartsStayIgnoredAndItGoesOnUntilItsCloseButton)
{
    RealDisplay::Server server;
    ASSERT_TRUE (server.isRunning()) << server.why();

    struct Start
    {
        const char* name;
        std::vector<int> ignored;
    };

    const Start starts[] = {
        { "as nohup starts it", { SIGHUP } },
        { "as a script starts its background jobs", { SIGINT, SIGQUIT } },
        { "ignoring every quit signal", { SIGINT, SIGQUIT, SIGTERM, SIGHUP } },
    };

    const auto liveSet1 = liveTab (LIVE_MODE_SET_1);
    const auto liveSet2 = liveTab (LIVE_MODE_SET_2);

    for (const auto& start : starts)
    {
        SCOPED_TRACE (start.name);
        const auto session = runSession (server, liveSet2, start.ignored,
                                         [&] (const RealDisplay::Server& s, RealDisplay::Editor& e, RealDisplay::WindowId w)
                                         {
                                             // The system discards them: nothing the editor set up on its way replaced them.
                                             for (const int signal : start.ignored)
                                             {
                                                 EXPECT_TRUE (e.ignores (signal)) << "signal " << signal << " is not ignored";
                                                 e.signal (signal);
                                             }

                                             // After them it still takes its user's clicks, and its close button ends it.
                                             EXPECT_TRUE (clickAndWaitForChange (s, e, liveSet1 + s.getScreenBounds (w).getPosition()))
                                                 << "LIVE SET 1, chosen after the signals, was not shown chosen";
                                             s.askToClose (w);
                                         });

        EXPECT_TRUE (session.status.has_value() && WIFEXITED (*session.status) && WEXITSTATUS (*session.status) == 0)
            << describeStatus (session.status) << "; its output:\n" << session.output;
        EXPECT_EQ (session.settings.size(), 52) << session.settingsText;
        EXPECT_EQ (session.settings["CurrentLiveMode"], juce::String (LIVE_MODE_SET_1)) << "the session ended before the last choice";
        EXPECT_EQ (session.settingsWrites, 2) << "not the one teardown of a session";
    }
}
