// The settings of the built editor, run twice in processes of their own over one
// home, as a user who starts a second editor while the first still runs.
#include "EditorTestSupport.h"
#include "OtherUsers.h"
#include "PlantedFiles.h"
#include "RealDisplay.h"

#include "Const/SettingsFile.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using OtherUsers::octal;

const juce::String editorTitle ("Corvane Editor v1.03");
constexpr int startTimeoutMs = 60000;
constexpr int endTimeoutMs = 30000;

bool endedWell (const std::optional<int>& status)
{
    return status.has_value() && WIFEXITED (*status) && WEXITSTATUS (*status) == 0;
}

/** The shown editor window that is none of these, once there is one. */
std::optional<RealDisplay::WindowId> waitForAnotherEditorWindow (const RealDisplay::Server& server,
                                                                 const std::vector<RealDisplay::WindowId>& known)
{
    std::optional<RealDisplay::WindowId> found;
    RealDisplay::waitUntil ([&]
    {
        for (auto window : server.getShownWindows())
            if (std::find (known.begin(), known.end(), window) == known.end() && server.getTitle (window) == editorTitle)
                found = window;

        return found.has_value();
    }, startTimeoutMs);
    return found;
}
} // namespace

namespace
{
/** A copy kept aside by an earlier damage, beside the one the first editor makes. */
struct ProcessesCase
{
    const char* label;
    int olderCopyBits;     // -1: none
    int bitsOfTheSecond;   // of the file the second editor writes
};

void PrintTo (const ProcessesCase& c, std::ostream* os) { *os << c.label; }

class SettingsOfTwoEditorProcesses : public ::testing::TestWithParam<ProcessesCase> {};
} // namespace

TEST_P (SettingsOfTwoEditorProcesses, WhenTheCopyKeptAsideIsDeletedWhileTheFirstRunsAreNoMoreOpenThanTheDamagedFile)
{
    const auto& c = GetParam();
    const bool olderCopy = c.olderCopyBits >= 0;
    const auto group = olderCopy ? OtherUsers::anotherGroup() : std::make_optional (::getegid());

    if (! group.has_value())
        GTEST_SKIP() << "the user is in one group only: no copy of another group can be made";

    RealDisplay::Server server;
    ASSERT_TRUE (server.isRunning()) << server.why();

    auto folder = juce::File::createTempFile ("corvane-two-editors");
    const auto home = folder.getChildFile ("home");
    const auto file = home.getChildFile (".config/Corvane/Corvane.settings");
    const auto copy = SettingsFile::damagedCopyOf (file, olderCopy ? 2 : 1);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    if (olderCopy)
    {
        const auto older = SettingsFile::damagedCopyOf (file);
        ASSERT_TRUE (older.replaceWithText ("older damage"));
        ASSERT_EQ (::chown (PlantedFiles::pathOf (older).c_str(), (uid_t) -1, *group), 0);
        PlantedFiles::setPermissions (older, c.olderCopyBits);
    }

    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"Cu"));
    PlantedFiles::setPermissions (file, 0600);
    const auto before = OtherUsers::ownershipOf (file);

    // Who else might use it, by the kernel's own check (only root can ask as another user).
    const std::vector<OtherUsers::Principal> everyone {
        { "a member of the file's group", 5001, { before.gid } },
        { "a member of the older copy's group", 5002, { *group } },
        { "anyone else", 5008, { 5008 } },
    };
    const bool asksAsOthers = ::geteuid() == 0;
    const auto mayBefore = asksAsOthers ? OtherUsers::whatEachMay (everyone, file) : std::vector<std::string>();

    // Both editors make files as the user's shell has them made.
    PlantedFiles::ScopedUmask mask (022);
    {
        RealDisplay::Editor first (server, home, folder.getChildFile ("first.log"));
        ASSERT_TRUE (first.wasStarted());
        const auto firstWindow = waitForAnotherEditorWindow (server, {});
        ASSERT_TRUE (firstWindow.has_value()) << "the first editor's window did not come";

        // The first editor has moved the damaged file aside; the user deletes that copy.
        ASSERT_TRUE (copy.existsAsFile()) << folder.getChildFile ("first.log").loadFileAsString();
        ASSERT_FALSE (file.exists());
        ASSERT_TRUE (copy.deleteFile());

        {
            RealDisplay::Editor second (server, home, folder.getChildFile ("second.log"));
            ASSERT_TRUE (second.wasStarted());
            const auto secondWindow = waitForAnotherEditorWindow (server, { *firstWindow });
            ASSERT_TRUE (secondWindow.has_value()) << "the second editor's window did not come";
            server.askToClose (*secondWindow);
            EXPECT_TRUE (endedWell (second.waitForEnd (endTimeoutMs))) << folder.getChildFile ("second.log").loadFileAsString();
        }

        // The second found no file and at most the older copy: its file is a new one's, or its owner's alone.
        ASSERT_EQ (SettingsFile::examineFile (file, {}).verdict, SettingsFile::Verdict::valid);
        EXPECT_EQ (octal (OtherUsers::ownershipOf (file).bits), octal (c.bitsOfTheSecond));

        if (asksAsOthers && olderCopy)
        {
            EXPECT_TRUE (OtherUsers::noOneMayDoMore (everyone, mayBefore, OtherUsers::whatEachMay (everyone, file)))
                << "after the second editor closed";
        }

        server.askToClose (*firstWindow);
        EXPECT_TRUE (endedWell (first.waitForEnd (endTimeoutMs))) << folder.getChildFile ("first.log").loadFileAsString();
    }

    // The file keeps the group the second gave it: with no bits for the group, it lets no one more in.
    ASSERT_EQ (SettingsFile::examineFile (file, {}).verdict, SettingsFile::Verdict::valid);
    EXPECT_EQ (OtherUsers::howMoreOpenThanTheOwnersAlone (file, { before.uid, *group, before.bits }), "");

    if (asksAsOthers)
    {
        EXPECT_TRUE (OtherUsers::noOneMayDoMore (everyone, mayBefore, OtherUsers::whatEachMay (everyone, file)));
    }

    folder.deleteRecursively();
}

INSTANTIATE_TEST_SUITE_P (
    Table, SettingsOfTwoEditorProcesses,
    ::testing::Values (ProcessesCase { "WithNoOtherCopy", -1, 0644 },
                       ProcessesCase { "BesideAnOlderCopyOfAnotherGroupThatItsGroupMayWrite", 0660, 0600 }),
    [] (const auto& info) { return std::string (info.param.label); });
