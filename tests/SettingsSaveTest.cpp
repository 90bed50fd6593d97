// The settings file written at exit: whole or not at all, with the access of
// the file it replaces, and a line on standard error when it is not written.
#include "OtherUsers.h"
#include "PlantedFiles.h"
#include "SettingsTestSupport.h"
#include "SmallFileSystem.h"

#include <csignal>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include <sys/resource.h>

using namespace EditorTest;

namespace
{
juce::StringPairArray storedSettings()
{
    juce::StringPairArray stored (false);
    stored.set ("CurrentDirectory", "/tmp");
    for (int i = 0; i < 48; ++i)
        stored.set ("LiveSet" + juce::String (i), juce::String (i * 5));
    return stored;
}

/** The lines the editor wrote to standard error, each with its newline. */
juce::StringArray editorLines (const std::string& captured)
{
    juce::StringArray lines;
    lines.addLines (juce::String (TestUtil::editorLinesOf (captured)).trimEnd());
    lines.removeEmptyStrings();
    return lines;
}

/** The line that says the settings were not saved, without its reason. */
::testing::AssertionResult saysNotSaved (const juce::StringArray& lines, const juce::File& file)
{
    const auto start = "Corvane: the settings were not saved to " + file.getFullPathName().quoted() + " (";

    if (lines.size() != 1 || ! lines[0].startsWith (start) || ! lines[0].endsWith (").") || lines[0].length() <= start.length() + 2)
        return ::testing::AssertionFailure() << "the lines were: " << lines.joinIntoString ("|");

    return ::testing::AssertionSuccess();
}

} // namespace

TEST (SettingsSave, AWriteCutShortLeavesTheOldFileWholeAndSaysSoOnOneLine)
{
    EditorHarness h;
    h.home.writeSettings (storedSettings());
    const auto file = h.home.settingsFile();
    const auto before = PlantedFiles::bytesIn (file);
    ASSERT_GT (before.size(), 1024u);

    // Quitting after a connection: the port indexes are saved first, the rest as the store goes.
    h.create();
    Probe p (*h.editor);
    p.midiOutputIndex() = 2;
    p.liveSets()[1].program[23] = 17;

    ::testing::internal::CaptureStderr();
    {
        ScopedFileSizeLimit limit (1024);
        h.destroy();
    }
    const auto lines = editorLines (::testing::internal::GetCapturedStderr());

    EXPECT_TRUE (saysNotSaved (lines, file));
    EXPECT_EQ (PlantedFiles::bytesIn (file), before);
    EXPECT_EQ (PlantedFiles::namesIn (file.getParentDirectory()), (std::vector<std::string> { "Corvane.settings" }));
}

namespace
{
class SettingsSaveOverAFile : public ::testing::TestWithParam<int> {};
} // namespace

TEST_P (SettingsSaveOverAFile, KeepsItsPermissionBits)
{
    const int bits = GetParam();
    EditorHarness h;
    h.home.writeSettings (storedSettings());
    const auto file = h.home.settingsFile();
    PlantedFiles::setPermissions (file, bits);

    h.create();
    Probe p (*h.editor);
    p.liveSets()[1].program[23] = 17;
    {
        PlantedFiles::ScopedUmask mask (022);
        h.destroy();
    }

    EXPECT_EQ (h.home.readSettings()["LiveSet47"], "17");
    EXPECT_EQ (PlantedFiles::permissionsOf (file), bits) << std::oct << "0" << PlantedFiles::permissionsOf (file);
}

INSTANTIATE_TEST_SUITE_P (Table, SettingsSaveOverAFile, ::testing::Values (0600, 0640),
                          [] (const auto& info) { return info.param == 0600 ? "APrivateFile" : "AGroupReadableFile"; });

//==============================================================================
namespace
{
/** The settings file in a folder every user may reach, saved by this
    process's user or by an ordinary user of the machine; only root saves as
    another user (and makes it files and folders it may not write, and checks
    as anyone), so a test that saves as one skips elsewhere, and where there
    is none. */
class SettingsSaveInASharedFolder : public ::testing::Test
{
protected:
    /** Whether the test saves as an ordinary user. */
    virtual bool savesAsAnOrdinaryUser() const { return false; }

    void SetUp() override
    {
        ASSERT_NE (shared.folder, juce::File());

        if (! savesAsAnOrdinaryUser())
            return;

        if (::geteuid() != 0)
            GTEST_SKIP() << "only root saves as another user";

        user = OtherUsers::ordinaryUser();

        if (! user.has_value())
            GTEST_SKIP() << "no ordinary user on this machine";
    }

    OtherUsers::SharedFolder shared;
    const juce::File file = shared.folder.getChildFile ("Corvane.settings");
    std::optional<OtherUsers::User> user; // the ordinary user who saves; none: this process's
};

class SettingsSaveByAnOrdinaryUser : public SettingsSaveInASharedFolder
{
protected:
    bool savesAsAnOrdinaryUser() const override { return true; }
};

/** Where the user's settings file is and who may write what. */
struct PlaceCase
{
    const char* label;
    bool usersFolder; // the user may write in the folder (else it is root's, closed to others)
    bool usersFile;   // the file is the user's (else root's, readable by all)
};

void PrintTo (const PlaceCase& c, std::ostream* os) { *os << c.label; }

class SettingsSavesByAUser : public SettingsSaveByAnOrdinaryUser, public ::testing::WithParamInterface<PlaceCase> {};

/** What a child wrote to standard error, and how it ended (as
    OtherUsers::runInChild tells it). */
struct ChildRun
{
    int status = -1;
    std::string captured;
};

/** Runs the work in a child, as the user when one is given (else as this
    process's), with its standard error caught. */
ChildRun runCatchingLines (const std::optional<OtherUsers::User>& user, const std::function<void()>& work)
{
    int pipe[2];
    if (::pipe (pipe) != 0)
        return { -1, "no pipe" };

    const auto inChild = [&]
    {
        ::dup2 (pipe[1], 2);
        ::close (pipe[0]);
        work();
        std::cerr.flush();
        return 0;
    };

    const auto status = user.has_value() ? OtherUsers::runAs (*user, { user->gid }, inChild) : OtherUsers::runInChild (inChild);

    ::close (pipe[1]);
    std::string captured;
    char buffer[4096];

    for (ssize_t n; (n = ::read (pipe[0], buffer, sizeof (buffer))) > 0;)
        captured.append (buffer, (size_t) n);

    ::close (pipe[0]);
    return { status, captured };
}

/** Opens the settings store on the file, changes a value and lets the store
    go, which saves it. */
void changeAValue (const juce::File& file)
{
    SettingsFile::Store store;
    store.open (storeOptions(), file, {});
    store.getUserSettings()->setValue ("LiveSet0", 99);
}

/** Opens the settings store on the file as the user, changes a value and lets
    the store go, which saves it; what the user's editor wrote to standard error. */
std::string saveAsUser (const OtherUsers::User& user, const juce::File& file)
{
    const auto run = runCatchingLines (user, [&] { changeAValue (file); });
    return run.status == 0 ? run.captured : "the child failed";
}
} // namespace

TEST_P (SettingsSavesByAUser, ThatMayNotWriteLeaveTheFileAsItWasAndSaySoOnOneLine)
{
    const auto& c = GetParam();
    const auto path = PlantedFiles::pathOf (file);
    const juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n"
                              "  <VALUE name=\"LiveSet0\" val=\"5\"/>\n</PROPERTIES>\n";
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\n"));
    ASSERT_EQ (::chmod (path.c_str(), 0644), 0);

    if (c.usersFile)
    {
        ASSERT_EQ (::chown (path.c_str(), user->uid, user->gid), 0);
    }

    if (! c.usersFolder)
    {
        ASSERT_EQ (::chmod (PlantedFiles::pathOf (shared.folder).c_str(), 0755), 0);
    }

    const auto lines = editorLines (saveAsUser (*user, file));

    EXPECT_TRUE (saysNotSaved (lines, file));
    EXPECT_EQ (file.loadFileAsString(), text);
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder), (std::vector<std::string> { "Corvane.settings" }));

    const auto after = OtherUsers::ownershipOf (file);
    EXPECT_EQ (after.uid, c.usersFile ? user->uid : 0);
    EXPECT_EQ (after.bits, 0644);
}

INSTANTIATE_TEST_SUITE_P (Table, SettingsSavesByAUser,
                          ::testing::Values (PlaceCase { "InAFolderTheUserMayNotWrite", false, true },
                                             PlaceCase { "OverAFileTheUserMayNotWrite", true, false }),
                          [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** The file system's number for the file at the name: a rewrite, which
    renames a new file over it, changes it. */
ino_t fileNumberOf (const juce::File& file)
{
    struct stat status;
    return ::stat (PlantedFiles::pathOf (file).c_str(), &status) == 0 ? status.st_ino : 0;
}
} // namespace

TEST_F (SettingsSaveInASharedFolder, AGoodSaveMarksTheSettingsSavedSoThatLaterSavesWriteNothing)
{
    ino_t written = 0;

    {
        SettingsFile::Store store;
        store.open (storeOptions(), file, {});
        store.getUserSettings()->setValue ("LiveSet0", 99);
        ASSERT_TRUE (store.saveIfNeeded());
        written = fileNumberOf (file);
        ASSERT_NE (written, (ino_t) 0);

        EXPECT_TRUE (store.saveIfNeeded());
        EXPECT_EQ (fileNumberOf (file), written);
    }

    // The store's last save, as it goes, writes nothing either.
    EXPECT_EQ (fileNumberOf (file), written);
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder), (std::vector<std::string> { "Corvane.settings" }));
}

//==============================================================================
namespace
{
/** Whose editor saves: this process's user, or (as root) an ordinary user. */
class SettingsSaveUnderAFileSizeLimit : public SettingsSaveInASharedFolder, public ::testing::WithParamInterface<bool>
{
protected:
    bool savesAsAnOrdinaryUser() const override { return GetParam(); }
};

/** The limit set in a child as a shell's "ulimit -f" sets it, with the
    file-size signal at its default (ending the process) and not blocked. */
void limitFileSizeAsAShellDoes (rlim_t bytes)
{
    std::signal (SIGXFSZ, SIG_DFL);
    sigset_t signals;
    sigemptyset (&signals);
    sigaddset (&signals, SIGXFSZ);
    ::sigprocmask (SIG_UNBLOCK, &signals, nullptr);

    struct rlimit limit;
    ::getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit (RLIMIT_FSIZE, &limit);
}
} // namespace

TEST_P (SettingsSaveUnderAFileSizeLimit, WithTheSignalAtItsDefaultFailsAsAShortWriteAndTheEditorGoesOn)
{
    const auto before = SettingsFile::xmlImage (storedSettings());
    ASSERT_GT (before.size(), 1024u);
    ASSERT_TRUE (file.replaceWithData (before.data(), before.size()));

    if (user.has_value())
    {
        ASSERT_EQ (::chown (PlantedFiles::pathOf (file).c_str(), user->uid, user->gid), 0);
    }

    // The settings store's save, and the writer's own result with its reason.
    const auto run = runCatchingLines (user, [&]
    {
        limitFileSizeAsAShellDoes (1024);
        changeAValue (file);

        const ProgramFiles::Bytes bytes (4096, 7);
        const auto result = ProgramFiles::writeFileSafely (file, bytes);
        std::cerr << "result: " << (result.wasOk() ? juce::String ("saved") : result.getErrorMessage()) << std::endl;
    });

    ASSERT_EQ (run.status, 0) << "the child did not end normally";

    juce::StringArray lines;
    lines.addLines (juce::String (run.captured).trimEnd());
    ASSERT_EQ (lines.size(), 2) << run.captured;
    EXPECT_TRUE (saysNotSaved (editorLines (run.captured), file));
    EXPECT_TRUE (lines[0].contains ("File too large")) << lines[0];
    EXPECT_EQ (lines[1], "result: writing failed: File too large");
    EXPECT_EQ (PlantedFiles::bytesIn (file), before);
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder), (std::vector<std::string> { "Corvane.settings" }));
}

INSTANTIATE_TEST_SUITE_P (Table, SettingsSaveUnderAFileSizeLimit, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "ByAnOrdinaryUser" : "ByThisUser"; });

#if defined(__linux__)
TEST (SettingsSave, OnAFullDiskWhereTheListCannotBeGivenLeavesTheOldFileWholeAndSaysSoOnOneLine)
{
    SmallFileSystem disk;

    if (! disk.isMounted())
        GTEST_SKIP() << "no small file system can be mounted here";

    const auto file = disk.top().getChildFile ("Corvane.settings");
    const auto before = SettingsFile::xmlImage (storedSettings());
    ASSERT_TRUE (file.replaceWithData (before.data(), before.size()));

    // A list for 21 named users needs a block of its own.
    std::string list = "u::rw-,g::r--,m::r--,o::---";
    for (int i = 1; i <= 21; ++i)
        list += ",u:" + std::to_string (5000 + i) + ":r--";
    ASSERT_TRUE (OtherUsers::setList (file, ACL_TYPE_ACCESS, list));
    const auto listBefore = OtherUsers::accessListOf (file);

    // Room for the bytes, none for the list.
    ASSERT_TRUE (disk.fillLeaving ((int) before.size() / 1024 + 1));

    ::testing::internal::CaptureStderr();
    changeAValue (file);
    const auto lines = editorLines (::testing::internal::GetCapturedStderr());

    EXPECT_TRUE (saysNotSaved (lines, file));
    EXPECT_TRUE (lines[0].contains ("No space left on device")) << lines[0];
    EXPECT_EQ (PlantedFiles::bytesIn (file), before);
    EXPECT_EQ (OtherUsers::accessListOf (file), listBefore);
    EXPECT_EQ (PlantedFiles::namesIn (disk.top()), (std::vector<std::string> { ".filled", "Corvane.settings", "lost+found" }));
}
#endif

#if defined(__linux__)
TEST_F (SettingsSaveByAnOrdinaryUser, OutsideTheFilesGroupLetsNoOneDoMoreThanBefore)
{
    const auto before = SettingsFile::xmlImage (storedSettings());
    ASSERT_TRUE (file.replaceWithData (before.data(), before.size()));
    const auto path = PlantedFiles::pathOf (file);
    ASSERT_EQ (::chown (path.c_str(), user->uid, 4242), 0);

    // The list shuts out the very group the saved file will have.
    const auto list = "u::rw-,g::rw-,g:" + std::to_string (user->gid) + ":---,m::rw-,o::r--";

    if (! OtherUsers::setList (file, ACL_TYPE_ACCESS, list))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the file its list";
    }

    const std::vector<OtherUsers::Principal> everyone {
        { "the owner", user->uid, { user->gid } },
        { "a member of the file's group", 5001, { 4242 } },
        { "a member of the saver's group", 5002, { user->gid } },
        { "anyone else", 5008, { 5008 } },
    };
    const auto mayBefore = OtherUsers::whatEachMay (everyone, file);

    const auto lines = editorLines (saveAsUser (*user, file));

    EXPECT_TRUE (lines.isEmpty()) << lines.joinIntoString ("|");
    EXPECT_TRUE (file.loadFileAsString().contains ("<VALUE name=\"LiveSet0\" val=\"99\"/>"));
    EXPECT_EQ (OtherUsers::ownershipOf (file).gid, user->gid);
    EXPECT_TRUE (OtherUsers::noOneMayDoMore (everyone, mayBefore, OtherUsers::whatEachMay (everyone, file)))
        << "the list is " << OtherUsers::accessListOf (file);
}
#endif
