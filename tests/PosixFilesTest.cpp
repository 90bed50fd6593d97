// The renames that never replace anything, the one the file system offers and
// the one taken where it refuses it; and the saves over a file of another
// group, which let no one more read or write it.
#include <gtest/gtest.h>

#include "Const/PosixFiles.h"
#include "PlantedFiles.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using PosixFiles::Rename;
using PlantedFiles::anythingAt;
using PlantedFiles::pathOf;

/** What stands at a name before the rename. */
enum class Thing
{
    nothing,
    file,
    folder,
    danglingLink
};

/** Puts the thing at the name; what it holds (or points to) is the tag's. */
void put (Thing thing, const juce::File& at, const juce::String& tag)
{
    std::error_code error;

    switch (thing)
    {
        case Thing::nothing:      break;
        case Thing::file:         ASSERT_TRUE (at.replaceWithText (tag)); break;
        case Thing::folder:       ASSERT_TRUE (at.createDirectory() && at.getChildFile ("inside").replaceWithText (tag)); break;
        case Thing::danglingLink: std::filesystem::create_symlink (pathOf (at.getSiblingFile ("nowhere-" + tag)), pathOf (at), error); break;
    }

    ASSERT_FALSE (error);
}

/** Whether the thing the tag put is at the name, and nothing else. */
::testing::AssertionResult holds (const juce::File& at, Thing thing, const juce::String& tag)
{
    std::error_code error;
    const auto name = at.getFileName();
    bool as = false;

    switch (thing)
    {
        case Thing::nothing:      as = ! anythingAt (at); break;
        case Thing::file:         as = ! at.isSymbolicLink() && at.existsAsFile() && at.loadFileAsString() == tag; break;
        case Thing::folder:       as = at.isDirectory() && at.getChildFile ("inside").loadFileAsString() == tag; break;
        case Thing::danglingLink: as = std::filesystem::read_symlink (pathOf (at), error) == pathOf (at.getSiblingFile ("nowhere-" + tag)); break;
    }

    return as ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << name << " does not hold what was put there";
}

struct RenameCase
{
    const char* label;
    Thing from, to;
    Rename withoutReplacing, byLinking;
};

void PrintTo (const RenameCase& c, std::ostream* os) { *os << c.label; }

class RenamesThatReplaceNothing : public ::testing::TestWithParam<RenameCase> {};

void expectRename (const RenameCase& c, bool linking)
{
    auto folder = juce::File::createTempFile ("corvane-rename");
    ASSERT_TRUE (folder.createDirectory());
    const auto from = folder.getChildFile ("from"), to = folder.getChildFile ("to");
    put (c.from, from, "old name");
    put (c.to, to, "new name");

    const auto expected = linking ? c.byLinking : c.withoutReplacing;
    EXPECT_EQ (linking ? PosixFiles::renameByLinking (from, to) : PosixFiles::renameWithoutReplacing (from, to), expected);

    // Moved whole, or nothing changed at either name.
    if (expected == Rename::done)
    {
        EXPECT_TRUE (holds (from, Thing::nothing, {}));
        EXPECT_TRUE (holds (to, c.from, "old name"));
    }
    else
    {
        EXPECT_TRUE (holds (from, c.from, "old name"));
        EXPECT_TRUE (holds (to, c.to, "new name"));
    }

    folder.deleteRecursively();
}
} // namespace

TEST_P (RenamesThatReplaceNothing, MoveToAFreeNameOnlyAndOtherwiseChangeNothing)
{
    expectRename (GetParam(), false);
}

TEST_P (RenamesThatReplaceNothing, ByLinkingMoveOnlyAFileAndOnlyToAFreeName)
{
    expectRename (GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P (
    Table, RenamesThatReplaceNothing,
    ::testing::Values (
        RenameCase { "AFileToAFreeName", Thing::file, Thing::nothing, Rename::done, Rename::done },
        RenameCase { "AFileToAFile", Thing::file, Thing::file, Rename::targetTaken, Rename::targetTaken },
        RenameCase { "AFileToALinkToNowhere", Thing::file, Thing::danglingLink, Rename::targetTaken, Rename::targetTaken },
        RenameCase { "AFileToAFolder", Thing::file, Thing::folder, Rename::targetTaken, Rename::targetTaken },
        RenameCase { "AFolderToAFreeName", Thing::folder, Thing::nothing, Rename::done, Rename::failed },
        RenameCase { "AFolderToAFile", Thing::folder, Thing::file, Rename::targetTaken, Rename::failed },
        RenameCase { "ALinkToNowhereToAFreeName", Thing::danglingLink, Thing::nothing, Rename::done, Rename::failed },
        RenameCase { "NothingToAFreeName", Thing::nothing, Thing::nothing, Rename::sourceGone, Rename::sourceGone }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
namespace
{
/** Who saves over the file. */
enum class Saver
{
    root,
    member,  // an ordinary user, the file's owner, in the file's group too
    outsider // an ordinary user, the file's owner, not in the file's group
};

struct GroupCase
{
    const char* label;
    Saver saver;
    int bits;          // of the file saved over
    bool setgidFolder; // the folder hands its own group to what is made in it
    int expectedBits;  // of the file after the save
};

void PrintTo (const GroupCase& c, std::ostream* os) { *os << c.label; }

std::string octal (int bits)
{
    std::ostringstream out;
    out << "0" << std::oct << bits;
    return out.str();
}

// Groups no one is in, and no name is needed for.
constexpr gid_t fileGroup = 4242, folderGroup = 4545;

/** An ordinary account of the machine: none where there is none. */
std::optional<std::pair<uid_t, gid_t>> ordinaryUser()
{
    std::optional<std::pair<uid_t, gid_t>> found;
    ::setpwent();

    while (const auto* entry = ::getpwent())
    {
        if (entry->pw_uid >= 1000 && entry->pw_uid < 65534)
        {
            found = std::make_pair (entry->pw_uid, entry->pw_gid);
            break;
        }
    }

    ::endpwent();
    return found;
}

/** A folder under /tmp that every user may reach and write in; removed with all it holds. */
struct SharedFolder
{
    SharedFolder()
    {
        char name[] = "/tmp/corvane-groups-XXXXXX";

        if (::mkdtemp (name) != nullptr)
            folder = juce::File (name);
    }

    ~SharedFolder()
    {
        if (folder != juce::File())
            folder.deleteRecursively();
    }

    juce::File folder;
};

class SavesOverAFileOfAnotherGroup : public ::testing::TestWithParam<GroupCase> {};

/** Saves the bytes over the target as the user, in a child that takes on the
    user's groups first; the child's exit status tells how far it came. */
int saveAs (uid_t uid, gid_t gid, bool inFileGroup, const juce::File& target, const ProgramFiles::Bytes& bytes)
{
    // Everything the child needs is made here: it only switches and saves.
    auto names = PlantedFiles::seededNames();
    const gid_t groups[] { gid, fileGroup };
    const auto child = ::fork();

    if (child == 0)
    {
        if (::setgroups (inFileGroup ? 2 : 1, groups) != 0 || ::setgid (gid) != 0 || ::setuid (uid) != 0)
            ::_exit (2);

        ::_exit (ProgramFiles::writeFileSafely (target, bytes, names) ? 0 : 1);
    }

    int status = -1;

    if (child < 0 || ::waitpid (child, &status, 0) != child)
        return -1;

    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace

TEST_P (SavesOverAFileOfAnotherGroup, KeepItsGroupOrLetTheGroupDoNoMoreThanOthers)
{
    const auto& c = GetParam();

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give the files the groups the cases need";

    const auto user = c.saver == Saver::root ? std::make_optional (std::make_pair ((uid_t) 0, (gid_t) 0)) : ordinaryUser();

    if (! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

    SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto folderPath = shared.folder.getFullPathName().toStdString();

    ASSERT_EQ (::chown (folderPath.c_str(), 0, c.setgidFolder ? folderGroup : 0), 0);
    ASSERT_EQ (::chmod (folderPath.c_str(), c.setgidFolder ? 02777 : 0777), 0);

    const auto target = shared.folder.getChildFile ("shared.CVP");
    const auto targetPath = target.getFullPathName().toStdString();
    ASSERT_TRUE (target.replaceWithText ("older"));
    ASSERT_EQ (::chown (targetPath.c_str(), user->first, fileGroup), 0);
    ASSERT_EQ (::chmod (targetPath.c_str(), (mode_t) c.bits), 0);

    const ProgramFiles::Bytes image (444, 9);

    if (c.saver == Saver::root)
    {
        auto names = PlantedFiles::seededNames();
        ASSERT_TRUE (ProgramFiles::writeFileSafely (target, image, names));
    }
    else
    {
        ASSERT_EQ (saveAs (user->first, user->second, c.saver == Saver::member, target, image), 0);
    }

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));

    struct stat after;
    ASSERT_EQ (::stat (targetPath.c_str(), &after), 0);
    EXPECT_EQ (after.st_uid, user->first);
    EXPECT_EQ (octal ((int) (after.st_mode & 07777)), octal (c.expectedBits));

    // Where the group could not be kept, the folder's or the saver's stands.
    const auto expectedGroup = c.saver != Saver::outsider ? fileGroup : c.setgidFolder ? folderGroup : user->second;
    EXPECT_EQ (after.st_gid, expectedGroup);
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesOverAFileOfAnotherGroup,
    ::testing::Values (
        GroupCase { "ByRootAGroupWritableFile", Saver::root, 0664, false, 0664 },
        GroupCase { "ByRootAGroupReadableFile", Saver::root, 0640, false, 0640 },
        GroupCase { "ByRootAFileForOwnerAndGroupOnly", Saver::root, 0660, false, 0660 },
        GroupCase { "ByRootAGroupWritableFileInAFolderOfAThirdGroup", Saver::root, 0664, true, 0664 },
        GroupCase { "ByAMemberAGroupWritableFile", Saver::member, 0664, false, 0664 },
        GroupCase { "ByAMemberAGroupReadableFileInAFolderOfAThirdGroup", Saver::member, 0640, true, 0640 },
        GroupCase { "ByAnOutsiderAGroupWritableFile", Saver::outsider, 0664, false, 0644 },
        GroupCase { "ByAnOutsiderAGroupReadableFile", Saver::outsider, 0640, false, 0600 },
        GroupCase { "ByAnOutsiderAFileForOwnerAndGroupOnly", Saver::outsider, 0660, false, 0600 },
        GroupCase { "ByAnOutsiderAGroupWritableFileInAFolderOfAThirdGroup", Saver::outsider, 0664, true, 0644 }),
    [] (const auto& info) { return std::string (info.param.label); });
