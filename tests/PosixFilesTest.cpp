// The renames that never replace anything, the one the file system offers and
// the one taken where it refuses it; and the saves over a file of another
// group or owner, or with an access list, which let no one more read or write
// it, and never replace a file the saver may not write.
#include <gtest/gtest.h>

#include "Const/PosixFiles.h"
#include "OtherUsers.h"
#include "PlantedFiles.h"
#include "SmallFileSystem.h"
#include "WithoutCapability.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
 #include <acl/libacl.h>
 #include <sys/acl.h>
#endif

namespace
{
using OtherUsers::octal;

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
// What the rename at the end of a save needs beyond the permissions.

TEST (TheLockOfWhatIsAtAName, IsItsOwnFlagAndNeverThatOfWhatALinkThereLeadsTo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may set the flags";

    const juce::TemporaryFile temporary;
    auto folder = temporary.getFile();
    ASSERT_TRUE (folder.createDirectory());
    std::optional<SmallFileSystem> disk;

    if (! keepsFlags (folder))
    {
        disk.emplace();

        if (! disk->isMounted() || ! keepsFlags (disk->top()))
            GTEST_SKIP() << "no file system here keeps the flags";

        folder = disk->top();
    }

    const auto logged = folder.getChildFile ("logged"), kept = folder.getChildFile ("kept");
    const auto inner = folder.getChildFile ("inner"), plain = folder.getChildFile ("plain");
    const auto link = folder.getChildFile ("link");
    ASSERT_TRUE (logged.replaceWithText ("a") && kept.replaceWithText ("b") && plain.replaceWithText ("c"));
    ASSERT_TRUE (inner.createDirectory());
    ASSERT_TRUE (logged.createSymbolicLink (link, true));

    {
        const ScopedFlag appendOnly (logged, ScopedFlag::appendOnly), immutable (kept, ScopedFlag::immutable),
            folderAppendOnly (inner, ScopedFlag::appendOnly);
        ASSERT_TRUE (appendOnly.isSet() && immutable.isSet() && folderAppendOnly.isSet());

        using PosixFiles::Lock;
        EXPECT_EQ (PosixFiles::lockOf (logged), Lock::appendOnly);
        EXPECT_EQ (PosixFiles::lockOf (kept), Lock::immutable);
        EXPECT_EQ (PosixFiles::lockOf (inner), Lock::appendOnly);
        EXPECT_EQ (PosixFiles::lockOf (link), Lock::none);
        EXPECT_EQ (PosixFiles::lockOf (plain), Lock::none);
        EXPECT_EQ (PosixFiles::lockOf (folder.getChildFile ("nothing")), Lock::none);
    }

    // The small file system goes with all it holds.
    if (! disk.has_value())
        folder.deleteRecursively();
}

namespace
{
/** Who owns the name and its folder, whether the folder is sticky, and who asks. */
struct StickyRuleCase
{
    const char* label;
    bool sticky;
    bool saverOwnsTheFile;
    bool saverOwnsTheFolder;
    bool askedByRoot;
    bool aLink; // a link to nowhere at the name, not a file
    bool mayReplace;
};

void PrintTo (const StickyRuleCase& c, std::ostream* os) { *os << c.label; }

class TheStickyRule : public ::testing::TestWithParam<StickyRuleCase> {};
} // namespace

TEST_P (TheStickyRule, LetsOnlyTheFilesOwnerTheFoldersOwnerOrAPrivilegedSaverReplaceAName)
{
    const auto& c = GetParam();
    const auto saver = OtherUsers::ordinaryUser();

    if (::geteuid() != 0 || ! saver.has_value())
        GTEST_SKIP() << "needs root and an ordinary account";

    const OtherUsers::SharedFolder shared;
    const auto folder = shared.folder.getChildFile ("sticky");
    const auto name = folder.getChildFile ("shared.CVP");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_EQ (::chmod (pathOf (folder).c_str(), c.sticky ? 01777 : 0777), 0);

    if (c.aLink)
        ASSERT_TRUE (folder.getChildFile ("nowhere").createSymbolicLink (name, true));
    else
        ASSERT_TRUE (name.replaceWithText ("older"));

    // Root's, or the saver's: the other one, for root that asks.
    const auto someoneElse = c.askedByRoot ? saver->uid : 0;
    ASSERT_EQ (::lchown (pathOf (name).c_str(), c.saverOwnsTheFile ? saver->uid : someoneElse, saver->gid), 0);
    ASSERT_EQ (::chown (pathOf (folder).c_str(), c.saverOwnsTheFolder ? saver->uid : someoneElse, 0), 0);

    const auto ask = [&]
    {
        errno = 0;
        const bool may = PosixFiles::mayReplace (name);
        return may ? 1 : errno == EPERM ? 0 : 3;
    };
    const auto answer = c.askedByRoot ? ask() : OtherUsers::runAs (*saver, { saver->gid }, ask);

    EXPECT_EQ (answer, c.mayReplace ? 1 : 0);
    EXPECT_TRUE (PosixFiles::mayReplace (folder.getChildFile ("nothing")));
}

INSTANTIATE_TEST_SUITE_P (
    Table, TheStickyRule,
    ::testing::Values (
        StickyRuleCase { "RefusesAnotherUsersFileInAnotherUsersFolder", true, false, false, false, false, false },
        StickyRuleCase { "RefusesAnotherUsersLinkThere", true, false, false, false, true, false },
        StickyRuleCase { "LetsTheFilesOwner", true, true, false, false, false, true },
        StickyRuleCase { "LetsTheFoldersOwner", true, false, true, false, false, true },
        StickyRuleCase { "LetsRoot", true, true, false, true, false, true },
        StickyRuleCase { "HoldsNotWhereTheFolderIsNotSticky", false, false, false, false, false, true }),
    [] (const auto& info) { return std::string (info.param.label); });


//==============================================================================
namespace
{
using OtherUsers::User;

/** Who saves over the file. */
enum class Saver
{
    root,
    member,  // an ordinary user, the file's owner, in the file's group too
    outsider // an ordinary user, the file's owner, not in the file's group
};

void PrintTo (Saver saver, std::ostream* os)
{
    *os << (saver == Saver::root ? "root" : saver == Saver::member ? "a member" : "an outsider");
}

bool isRoot()
{
    return ::geteuid() == 0;
}

/** The user who saves as the case's saver: root, or an ordinary user (the one
    the tests run as, or as root one of the machine's); none where there is none. */
std::optional<User> userFor (Saver saver)
{
    if (saver == Saver::root)
        return isRoot() ? std::make_optional (User { 0, 0 }) : std::nullopt;

    return isRoot() ? OtherUsers::ordinaryUser() : std::make_optional (User { ::geteuid(), ::getegid() });
}

/** Saves the bytes over the target as the user: in this process when the
    tests run as that user, else in a child that takes on the user's ids and
    these extra groups. 0 when saved, 1 when the save failed. */
int saveAs (const User& user, std::vector<gid_t> groups, const juce::File& target, const ProgramFiles::Bytes& bytes,
            const std::optional<PosixFiles::Access>& atMost = std::nullopt)
{
    // Everything the child needs is made here: it only switches and saves.
    auto names = PlantedFiles::seededNames();

    if (user.uid == ::geteuid())
        return ProgramFiles::writeFileSafely (target, bytes, names, atMost) ? 0 : 1;

    groups.insert (groups.begin(), user.gid);
    return OtherUsers::runAs (user, groups, [&] { return ProgramFiles::writeFileSafely (target, bytes, names, atMost) ? 0 : 1; });
}

/** Puts a file holding "older" at the name, with this owner, group and bits. */
::testing::AssertionResult putFile (const juce::File& target, uid_t uid, gid_t gid, int bits)
{
    const auto path = PlantedFiles::pathOf (target);

    if (! target.replaceWithText ("older"))
        return ::testing::AssertionFailure() << "no file at " << path;

    // Made in a setgid folder, it has the folder's group, whoever makes it.
    struct stat made;
    if (::stat (path.c_str(), &made) != 0)
        return ::testing::AssertionFailure() << "no file at " << path;

    if ((made.st_uid != uid || made.st_gid != gid) && ::chown (path.c_str(), uid, gid) != 0)
        return ::testing::AssertionFailure() << "cannot give " << path << " its owner";

    if (::chmod (path.c_str(), (mode_t) bits) != 0)
        return ::testing::AssertionFailure() << "cannot give " << path << " its bits";

    return ::testing::AssertionSuccess();
}

struct GroupCase
{
    const char* label;
    Saver saver;
    int bits;          // of the file saved over
    bool setgidFolder; // the folder hands its own group to what is made in it
    int expectedBits;  // of the file after the save
};

void PrintTo (const GroupCase& c, std::ostream* os) { *os << c.label; }

/** The two groups a case gives the file and the folder: as root, groups no one
    is in (no name is needed for them); as an ordinary user, two of its own. */
struct Groups
{
    gid_t file, folder;
};

std::optional<Groups> groupsFor (const GroupCase& c)
{
    if (isRoot())
        return Groups { 4242, 4545 };

    std::vector<gid_t> own ((size_t) juce::jmax (0, ::getgroups (0, nullptr)));
    own.resize ((size_t) juce::jmax (0, ::getgroups ((int) own.size(), own.data())));
    own.push_back (::getegid());
    std::sort (own.begin(), own.end());
    own.erase (std::unique (own.begin(), own.end()), own.end());

    // A folder of a third group needs a second group of the user's.
    if (c.setgidFolder && own.size() < 2)
        return std::nullopt;

    return Groups { own.front(), own.back() };
}

class SavesOverAFileOfAnotherGroup : public ::testing::TestWithParam<GroupCase> {};
} // namespace

TEST_P (SavesOverAFileOfAnotherGroup, KeepItsGroupOrLetTheGroupDoNoMoreThanOthers)
{
    const auto& c = GetParam();

    if (! isRoot() && c.saver != Saver::member)
        GTEST_SKIP() << "only root saves as root, or gives a file a group its owner is not in";

    const auto user = userFor (c.saver);
    const auto groups = groupsFor (c);

    if (! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";
    if (! groups.has_value())
        GTEST_SKIP() << "the user is in one group only";

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto folderPath = PlantedFiles::pathOf (shared.folder);

    if (c.setgidFolder)
    {
        ASSERT_EQ (::chown (folderPath.c_str(), (uid_t) -1, groups->folder), 0);
        ASSERT_EQ (::chmod (folderPath.c_str(), 02777), 0);
    }

    const auto target = shared.folder.getChildFile ("shared.CVP");
    ASSERT_TRUE (putFile (target, user->uid, groups->file, c.bits));

    const ProgramFiles::Bytes image (444, 9);
    const std::vector<gid_t> extra { c.saver == Saver::member ? groups->file : user->gid };
    ASSERT_EQ (saveAs (*user, extra, target, image), 0);

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));

    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, user->uid);
    EXPECT_EQ (octal (after.bits), octal (c.expectedBits));

    // Where the group could not be kept, the folder's or the saver's stands.
    const auto expectedGroup = c.saver != Saver::outsider ? groups->file : c.setgidFolder ? groups->folder : user->gid;
    EXPECT_EQ (after.gid, expectedGroup);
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

TEST (SavesOverAnotherUsersFile, ByAMemberOfItsGroupKeepItsGroupAndBitsAndMakeTheSaverItsOwner)
{
    if (! isRoot())
        GTEST_SKIP() << "only root makes a file of another user";

    const auto user = OtherUsers::ordinaryUser();

    if (! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto target = shared.folder.getChildFile ("theirs.CVP");
    ASSERT_TRUE (putFile (target, 4343, 4242, 0664));

    const ProgramFiles::Bytes image (444, 9);
    ASSERT_EQ (saveAs (*user, { 4242 }, target, image), 0);

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, user->uid);
    EXPECT_EQ (after.gid, (gid_t) 4242);
    EXPECT_EQ (octal (after.bits), "0664");
}

//==============================================================================
namespace
{
/** Whose file is saved over, and by whom. */
struct OwnerCase
{
    const char* label;
    Saver saver;      // root, or an ordinary user (member)
    bool usersFile;   // the file is the ordinary user's (else root's)
    int bits;         // of the file saved over
    bool saved;       // whether the save goes through
};

void PrintTo (const OwnerCase& c, std::ostream* os) { *os << c.label; }

class SavesOverAFileOfAnOwner : public ::testing::TestWithParam<OwnerCase> {};
} // namespace

TEST_P (SavesOverAFileOfAnOwner, KeepItsOwnerOrLeaveAFileTheSaverMayNotWriteAlone)
{
    const auto& c = GetParam();

    if (! isRoot() && (c.saver == Saver::root || ! c.usersFile))
        GTEST_SKIP() << "only root saves as root, or makes a file of another user";

    const auto saver = userFor (c.saver);
    const auto user = userFor (Saver::member);

    if (! saver.has_value() || ! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto target = shared.folder.getChildFile ("owned.CVSP");
    const auto owner = c.usersFile ? *user : User { 0, 0 };
    ASSERT_TRUE (putFile (target, owner.uid, owner.gid, c.bits));

    const ProgramFiles::Bytes image (72, 9);
    EXPECT_EQ (saveAs (*saver, {}, target, image), c.saved ? 0 : 1);

    const ProgramFiles::Bytes older { 'o', 'l', 'd', 'e', 'r' };
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, c.saved ? image : older));

    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, owner.uid);
    EXPECT_EQ (after.gid, owner.gid);
    EXPECT_EQ (octal (after.bits), octal (c.bits));
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder), (std::vector<std::string> { "owned.CVSP" }));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesOverAFileOfAnOwner,
    ::testing::Values (
        OwnerCase { "ByRootAUsersPrivateFileThatStaysTheUsers", Saver::root, true, 0600, true },
        OwnerCase { "ByAUserItsOwnReadOnlyFileThatStaysAsItWas", Saver::member, true, 0444, false },
        OwnerCase { "ByAUserAnotherUsersPrivateFileThatStaysAsItWas", Saver::member, false, 0600, false }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
#if defined(__linux__)
namespace
{
using OtherUsers::accessListOf;
using OtherUsers::setList;

/** A named user no account has: the lists name it by number. */
constexpr const char* namedUser = "4343";

struct ListCase
{
    const char* label;
    Saver saver;               // root, or an ordinary user saving its own file
    int bits;                  // of the file saved over
    const char* list;          // its access list; null: a plain file
    const char* folderDefault; // the folder's default list; null: none
    const char* after = nullptr; // the saved file's list; null: the same as before
};

void PrintTo (const ListCase& c, std::ostream* os) { *os << c.label; }

std::string withUser (const char* text)
{
    return juce::String (text).replace ("NAMED", namedUser).toStdString();
}

class SavesOverAFileWithAnAccessList : public ::testing::TestWithParam<ListCase> {};
} // namespace

TEST_P (SavesOverAFileWithAnAccessList, GiveTheSavedFileTheListOfTheFileItReplacesAndNoMore)
{
    const auto& c = GetParam();
    const auto user = userFor (c.saver);

    if (! isRoot() && c.saver != Saver::member)
        GTEST_SKIP() << "only root saves as root, or gives a file a group its owner is not in";
    if (! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

    // An outsider's file has a group no one is in.
    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto target = shared.folder.getChildFile ("listed.CVP");
    const gid_t group = c.saver == Saver::outsider ? 4242 : user->gid;
    ASSERT_TRUE (putFile (target, user->uid, group, c.bits));

    if (c.list != nullptr && ! setList (target, ACL_TYPE_ACCESS, withUser (c.list)))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the file its list";
    }

    if (c.folderDefault != nullptr && ! setList (shared.folder, ACL_TYPE_DEFAULT, withUser (c.folderDefault)))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the folder its default list";
    }

    const auto listBefore = accessListOf (target);
    ASSERT_EQ (listBefore == "plain", c.list == nullptr) << listBefore;

    const ProgramFiles::Bytes image (444, 9);
    ASSERT_EQ (saveAs (*user, {}, target, image), 0);

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    EXPECT_EQ (accessListOf (target), c.after != nullptr ? withUser (c.after) : listBefore);

    // Where the group could not be kept, the saver's stands.
    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (octal (after.bits), octal (c.bits));
    EXPECT_EQ (after.uid, user->uid);
    EXPECT_EQ (after.gid, user->gid);
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesOverAFileWithAnAccessList,
    ::testing::Values (
        ListCase { "ByRootAFileForANamedUserAndNotItsGroup", Saver::root, 0660,
                   "u::rw-,u:NAMED:rw-,g::---,m::rw-,o::---", nullptr },
        ListCase { "ByRootAFileThatShutsANamedUserOut", Saver::root, 0644, "u::rw-,u:NAMED:---,g::r--,m::r--,o::r--",
                   nullptr },
        ListCase { "ByRootAPlainFileInAFolderWhoseDefaultNamesAUser", Saver::root, 0640, nullptr,
                   "u::rwx,u:NAMED:rw-,g::r-x,m::rwx,o::---" },
        ListCase { "ByItsOwnerAFileForANamedUserAndNotItsGroup", Saver::member, 0660,
                   "u::rw-,u:NAMED:rw-,g::---,m::rw-,o::---", nullptr },
        ListCase { "ByItsOwnerAFileThatShutsANamedUserOut", Saver::member, 0644,
                   "u::rw-,u:NAMED:---,g::r--,m::r--,o::r--", nullptr },
        ListCase { "ByItsOwnerAPlainFileInAFolderWhoseDefaultNamesAUser", Saver::member, 0640, nullptr,
                   "u::rwx,u:NAMED:rw-,g::r-x,m::rwx,o::---" },
        // The saver's group takes the place of the file's and may do no more than others.
        ListCase { "ByAnOutsiderAFileForANamedUserThatItsGroupMayWrite", Saver::outsider, 0664,
                   "u::rw-,u:NAMED:rw-,g::rw-,m::rw-,o::r--", nullptr, "u::rw-,u:NAMED:rw-,g::r--,m::rw-,o::r--" }),
    [] (const auto& info) { return std::string (info.param.label); });

namespace
{
/** A file of another user (and of a group root is not in) that root saves
    over without the capability that lets it change the access of files not
    its own, as under a service manager's limits. */
struct WithoutFileOwnerCase
{
    const char* label;
    int folderBits;          // 0755, or sticky: 01777
    bool theUsersFolder;     // the folder is the file owner's (else root's)
    int bits;                // of the file saved over
    const char* list;        // its access list; null: none
    ProgramFiles::SaveResult::Step failsAt; // none: saved
};

void PrintTo (const WithoutFileOwnerCase& c, std::ostream* os) { *os << c.label; }

/** How the save ended, as its message reads ("" when saved). */
std::string endOf (int exitStatus)
{
    if (exitStatus < 0 || exitStatus > 100)
        return "the child ended without saving (" + std::to_string (exitStatus) + ")";

    const auto step = (ProgramFiles::SaveResult::Step) exitStatus;
    return ProgramFiles::SaveResult::failedAt (step).getErrorMessage().toStdString();
}

class SavesByRootWithoutTheFileOwnerCapability : public ::testing::TestWithParam<WithoutFileOwnerCase> {};
} // namespace

TEST_P (SavesByRootWithoutTheFileOwnerCapability, GiveTheFileItsOwnerGroupBitsAndListOrAreRefusedBeforeAnythingIsWritten)
{
    const auto& c = GetParam();

    if (! isRoot() || ! WithoutCapability::holds (CAP_FOWNER))
        GTEST_SKIP() << "only root holds the capability to give up";

    const uid_t owner = 4343;
    const gid_t group = 4242;
    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto folder = shared.folder.getChildFile ("saved-into");
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_EQ (::chown (PlantedFiles::pathOf (folder).c_str(), c.theUsersFolder ? owner : 0, 0), 0);
    ASSERT_EQ (::chmod (PlantedFiles::pathOf (folder).c_str(), (mode_t) c.folderBits), 0);

    const auto target = folder.getChildFile ("theirs.CVP");
    ASSERT_TRUE (putFile (target, owner, group, c.bits));

    if (c.list != nullptr && ! setList (target, ACL_TYPE_ACCESS, withUser (c.list)))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the file its list";
    }

    const auto before = OtherUsers::ownershipOf (target);
    const auto listBefore = accessListOf (target);
    const ProgramFiles::Bytes image (444, 9);
    auto names = PlantedFiles::seededNames();

    // In a child that gives the capability up for good, as setpriv starts the editor.
    constexpr int notDropped = 101;
    const auto ended = OtherUsers::runInChild ([&]
    {
        if (! WithoutCapability::dropForGood (CAP_FOWNER))
            return notDropped;

        return (int) ProgramFiles::writeFileSafely (target, image, names).step();
    });

    if (ended == notDropped)
        GTEST_SKIP() << "this root may not give the capability up for good";

    EXPECT_EQ (endOf (ended), endOf ((int) c.failsAt));

    const bool saved = c.failsAt == ProgramFiles::SaveResult::Step::none;
    const ProgramFiles::Bytes older { 'o', 'l', 'd', 'e', 'r' };
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, saved ? image : older));
    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, before.uid);
    EXPECT_EQ (after.gid, before.gid);
    EXPECT_EQ (octal (after.bits), octal (before.bits));
    EXPECT_EQ (accessListOf (target), listBefore);
    EXPECT_EQ (PlantedFiles::namesIn (folder), (std::vector<std::string> { "theirs.CVP" }));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesByRootWithoutTheFileOwnerCapability,
    ::testing::Values (
        WithoutFileOwnerCase { "InRootsFolder", 0755, false, 0640, nullptr, ProgramFiles::SaveResult::Step::none },
        WithoutFileOwnerCase { "InRootsStickyFolder", 01777, false, 0660, nullptr, ProgramFiles::SaveResult::Step::none },
        WithoutFileOwnerCase { "ThatItsGroupMayRun", 0755, false, 0750, nullptr, ProgramFiles::SaveResult::Step::none },
        WithoutFileOwnerCase { "WithAListForANamedUser", 01777, false, 0640, "u::rw-,u:NAMED:rw-,g::r--,m::rw-,o::---",
                               ProgramFiles::SaveResult::Step::none },
        // Only the file's owner or the folder's may take the name away there.
        WithoutFileOwnerCase { "InAnotherUsersStickyFolder", 01777, true, 0666, nullptr,
                               ProgramFiles::SaveResult::Step::fileNotReplaceable }),
    [] (const auto& info) { return std::string (info.param.label); });
#endif

//==============================================================================
#if defined(__linux__)
namespace
{
using OtherUsers::Principal;
using OtherUsers::whatMay;

/** The groups the shut-out rows give the file, the folder and the list. */
constexpr gid_t fileGroup = 4242, folderGroup = 4545, namedGroup = 4646;

struct ShutOutCase
{
    const char* label;
    Saver saver;       // root, or an ordinary user who owns the file and is not in its group
    int bits;          // of the file saved over
    const char* list;  // its access list (SAVER: the saver's group, FOLDER, GROUP: a third one); null: none
    bool setgidFolder; // the folder hands its own group to what is made in it
};

void PrintTo (const ShutOutCase& c, std::ostream* os) { *os << c.label; }

class SavesByASaverOutsideTheGroup : public ::testing::TestWithParam<ShutOutCase> {};
} // namespace

TEST_P (SavesByASaverOutsideTheGroup, LetNoOneDoMoreThanBeforeByTheSystemsOwnCheck)
{
    const auto& c = GetParam();

    if (! isRoot())
        GTEST_SKIP() << "only root gives a file a group its owner is not in, and checks as anyone";

    const auto user = OtherUsers::ordinaryUser();

    if (! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

    const auto saver = c.saver == Saver::root ? User { 0, 0 } : *user;

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto folderPath = PlantedFiles::pathOf (shared.folder);

    if (c.setgidFolder)
    {
        ASSERT_EQ (::chown (folderPath.c_str(), (uid_t) -1, folderGroup), 0);
        ASSERT_EQ (::chmod (folderPath.c_str(), 02777), 0);
    }

    const auto target = shared.folder.getChildFile ("shut.CVP");
    ASSERT_TRUE (putFile (target, user->uid, fileGroup, c.bits));

    if (c.list != nullptr)
    {
        const auto text = juce::String (c.list)
                              .replace ("SAVER", juce::String (user->gid))
                              .replace ("FOLDER", juce::String (folderGroup))
                              .replace ("GROUP", juce::String (namedGroup))
                              .toStdString();

        if (! setList (target, ACL_TYPE_ACCESS, text))
        {
            if (errno == ENOTSUP || errno == EOPNOTSUPP)
                GTEST_SKIP() << "the file system holds no access lists";

            FAIL() << "cannot give the file the list " << text;
        }
    }

    const std::vector<Principal> everyone {
        { "the owner", user->uid, { user->gid } },
        { "a member of the file's group", 5001, { fileGroup } },
        { "a member of the saver's group", 5002, { user->gid } },
        { "a member of the folder's group", 5003, { folderGroup } },
        { "a member of the third group", 5004, { namedGroup } },
        { "a member of the saver's and the third group", 5005, { user->gid, namedGroup } },
        { "a member of the folder's and the third group", 5006, { folderGroup, namedGroup } },
        { "a member of the file's and the saver's group", 5007, { fileGroup, user->gid } },
        { "a user the list names", 4343, { 4343 } },
        { "anyone else", 5008, { 5008 } },
    };

    const auto before = OtherUsers::whatEachMay (everyone, target);

    const ProgramFiles::Bytes image (444, 9);
    ASSERT_EQ (saveAs (saver, { saver.gid }, target, image), 0);
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    EXPECT_EQ (OtherUsers::ownershipOf (target).uid, user->uid);
    EXPECT_TRUE (OtherUsers::noOneMayDoMore (everyone, before, OtherUsers::whatEachMay (everyone, target)))
        << "the list is " << accessListOf (target);
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesByASaverOutsideTheGroup,
    ::testing::Values (
        ShutOutCase { "AFileWhoseListShutsTheSaversGroupOut", Saver::outsider, 0664,
                      "u::rw-,g::rw-,g:SAVER:---,m::rw-,o::r--", false },
        ShutOutCase { "AFileWhoseListShutsTheFoldersGroupOutInASetgidFolder", Saver::outsider, 0664,
                      "u::rw-,g::rw-,g:FOLDER:---,m::rw-,o::r--", true },
        ShutOutCase { "AFileWhoseListShutsAThirdGroupOut", Saver::outsider, 0664,
                      "u::rw-,g::rw-,g:GROUP:---,m::rw-,o::r--", false },
        ShutOutCase { "AFileWhoseListGivesTheSaversGroupLessThanOthers", Saver::outsider, 0664,
                      "u::rw-,g::rw-,g:SAVER:-w-,m::rw-,o::r--", false },
        ShutOutCase { "APlainFileWhoseGroupMayDoLessThanOthers", Saver::outsider, 0604, nullptr, false },
        ShutOutCase { "AFileWithAListWhoseGroupMayDoLessThanOthers", Saver::outsider, 0604,
                      "u::rw-,u:4343:rw-,g::---,m::---,o::r--", false },
        ShutOutCase { "AFileWhoseListsMaskLetsItsGroupDoLessThanOthers", Saver::outsider, 0646,
                      "u::rw-,g::rw-,m::r--,o::rw-", false },
        ShutOutCase { "ByRootAFileWhoseListShutsTheSaversGroupOut", Saver::root, 0664,
                      "u::rw-,g::rw-,g:SAVER:---,m::rw-,o::r--", false },
        ShutOutCase { "ByRootAPlainFileWhoseGroupMayDoLessThanOthers", Saver::root, 0604, nullptr, false }),
    [] (const auto& info) { return std::string (info.param.label); });
#endif

//==============================================================================
namespace
{
/** The file moved away, whose access the file written in its place takes. */
struct InPlaceCase
{
    const char* label;
    Saver saver;      // root, or an ordinary user (member) saving its own file
    int bits;
    bool otherGroup;  // of a group no one is in (root only)
    const char* list; // its access list, as Linux writes it; null: none
};

void PrintTo (const InPlaceCase& c, std::ostream* os) { *os << c.label; }

class SavesInPlaceOfAFileMovedAway : public ::testing::TestWithParam<InPlaceCase> {};
} // namespace

TEST_P (SavesInPlaceOfAFileMovedAway, GiveTheNewFileItsOwnerGroupBitsAndList)
{
    const auto& c = GetParam();

    if (! isRoot() && (c.saver == Saver::root || c.otherGroup))
        GTEST_SKIP() << "only root saves as root, or gives a file a group it is not in";

    const auto saver = userFor (c.saver);
    const auto user = userFor (Saver::member);

    if (! saver.has_value() || ! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

   #if ! defined(__linux__)
    if (c.list != nullptr)
        GTEST_SKIP() << "the lists are written as Linux writes them";
   #endif

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto moved = shared.folder.getChildFile ("Corvane.settings.damaged");
    const auto target = shared.folder.getChildFile ("Corvane.settings");
    const auto owner = c.saver == Saver::root ? User { 0, 0 } : *user;
    ASSERT_TRUE (putFile (moved, owner.uid, c.otherGroup ? 4242 : owner.gid, c.bits));

   #if defined(__linux__)
    if (c.list != nullptr && ! setList (moved, ACL_TYPE_ACCESS, withUser (c.list)))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the file its list";
    }
   #endif

    const auto access = PosixFiles::accessOfRegularFile (moved);
    ASSERT_TRUE (access.has_value());

    const ProgramFiles::Bytes image (300, 9);
    {
        PlantedFiles::ScopedUmask mask (022);
        ASSERT_EQ (saveAs (*saver, {}, target, image, access), 0);
    }

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    const auto before = OtherUsers::ownershipOf (moved), after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, before.uid);
    EXPECT_EQ (after.gid, before.gid);
    EXPECT_EQ (octal (after.bits), octal (before.bits));
   #if defined(__linux__)
    EXPECT_EQ (accessListOf (target), accessListOf (moved));
   #endif
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesInPlaceOfAFileMovedAway,
    ::testing::Values (
        InPlaceCase { "ByRootAPrivateFile", Saver::root, 0600, false, nullptr },
        InPlaceCase { "ByRootAGroupReadableFileOfAnotherGroup", Saver::root, 0640, true, nullptr },
        InPlaceCase { "ByRootAFileWithAListForANamedUser", Saver::root, 0640, false, "u::rw-,u:NAMED:r--,g::---,m::r--,o::---" },
        InPlaceCase { "ByItsOwnerAPrivateFile", Saver::member, 0600, false, nullptr },
        InPlaceCase { "ByItsOwnerAGroupReadableFile", Saver::member, 0640, false, nullptr },
        InPlaceCase { "ByItsOwnerAFileWithAListForANamedUser", Saver::member, 0640, false,
                      "u::rw-,u:NAMED:r--,g::---,m::r--,o::---" }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
#if defined(__linux__)
namespace
{
/** A list that needs a block of its own on the disk: 21 named users. */
std::string listForManyUsers()
{
    std::string text = "u::rw-,g::r--,m::r--,o::---";

    for (int i = 1; i <= 21; ++i)
        text += ",u:" + std::to_string (5000 + i) + ":r--";

    return text;
}

class SavesOnAFullDisk : public ::testing::TestWithParam<Saver> {};
} // namespace

TEST_P (SavesOnAFullDisk, WhereTheListCannotBeGivenFailAndLeaveTheOldFileWhole)
{
    const auto saver = userFor (GetParam());

    if (! saver.has_value())
        GTEST_SKIP() << "no such saver here";

    SmallFileSystem disk;

    if (! disk.isMounted())
        GTEST_SKIP() << "no small file system can be mounted here";

    const auto target = disk.top().getChildFile ("shared.CVP");
    ASSERT_TRUE (putFile (target, saver->uid, saver->gid, 0640));
    ASSERT_TRUE (setList (target, ACL_TYPE_ACCESS, listForManyUsers()));
    const auto listBefore = accessListOf (target);

    // Room for the bytes, none for the list.
    ASSERT_TRUE (disk.fillLeaving (1));

    // The save fails at the list (1), not at the bytes (2), nor goes through (0).
    const ProgramFiles::Bytes image (444, 9);
    auto names = PlantedFiles::seededNames();
    const auto save = [&]
    {
        const auto result = ProgramFiles::writeFileSafely (target, image, names);
        return result.wasOk() ? 0
               : result.getErrorMessage() == "the access of the file it replaces could not be given: No space left on device" ? 1
                                                                                                                         : 2;
    };
    EXPECT_EQ (saver->uid == ::geteuid() ? save() : OtherUsers::runAs (*saver, { saver->gid }, save), 1);

    const ProgramFiles::Bytes older { 'o', 'l', 'd', 'e', 'r' };
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, older));
    EXPECT_EQ (accessListOf (target), listBefore);
    EXPECT_EQ (octal (OtherUsers::ownershipOf (target).bits), "0640");
    EXPECT_EQ (PlantedFiles::namesIn (disk.top()),
               (std::vector<std::string> { ".filled", "lost+found", "shared.CVP" }));
}

TEST (SavesWhereTheListCannotBeGiven, ForAnotherReasonThanRoomGiveTheFileItsOwnersBitsAlone)
{
    // The file, with its list, is where lists are held; the link to it, and so
    // the saved file, on a file system that holds none.
    SmallFileSystem disk (SmallFileSystem::Kind::noLists);

    if (! disk.isMounted())
        GTEST_SKIP() << "no small file system can be mounted here";

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto linked = shared.folder.getChildFile ("listed.CVP");
    ASSERT_TRUE (putFile (linked, ::geteuid(), ::getegid(), 0640));

    if (! setList (linked, ACL_TYPE_ACCESS, withUser ("u::rw-,u:NAMED:r--,g::r--,m::r--,o::---")))
    {
        if (errno == ENOTSUP || errno == EOPNOTSUPP)
            GTEST_SKIP() << "the file system holds no access lists";

        FAIL() << "cannot give the file its list";
    }

    const auto target = disk.top().getChildFile ("link.CVP");
    std::error_code error;
    std::filesystem::create_symlink (PlantedFiles::pathOf (linked), PlantedFiles::pathOf (target), error);
    ASSERT_FALSE (error);

    const ProgramFiles::Bytes image (444, 9);
    auto names = PlantedFiles::seededNames();
    const auto result = ProgramFiles::writeFileSafely (target, image, names);

    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    EXPECT_EQ (octal (OtherUsers::ownershipOf (target).bits), "0600");
    EXPECT_EQ (PlantedFiles::namesIn (disk.top()), (std::vector<std::string> { "link.CVP" }));
}

namespace
{
struct NoListsCase
{
    const char* label;
    Saver saver;
    int bits; // of the plain file saved over
};

void PrintTo (const NoListsCase& c, std::ostream* os) { *os << c.label; }

class SavesOnAFileSystemWithoutAccessLists : public ::testing::TestWithParam<NoListsCase> {};
} // namespace

TEST_P (SavesOnAFileSystemWithoutAccessLists, GiveThePlainFileTheyReplaceItsBits)
{
    const auto& c = GetParam();
    const auto saver = userFor (c.saver);

    if (! saver.has_value())
        GTEST_SKIP() << "no such saver here";

    // A file system that answers every list given that it holds none.
    SmallFileSystem disk (SmallFileSystem::Kind::noLists);

    if (! disk.isMounted())
        GTEST_SKIP() << "no file system without access lists can be mounted here (only root mounts one)";

    const auto target = disk.top().getChildFile ("shared.CVP");
    ASSERT_TRUE (putFile (target, saver->uid, saver->gid, c.bits));

    const ProgramFiles::Bytes image (444, 9);
    ASSERT_EQ (saveAs (*saver, {}, target, image), 0);

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (octal (after.bits), octal (c.bits));
    EXPECT_EQ (after.uid, saver->uid);
    EXPECT_EQ (after.gid, saver->gid);
    EXPECT_EQ (PlantedFiles::namesIn (disk.top()), (std::vector<std::string> { "shared.CVP" }));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesOnAFileSystemWithoutAccessLists,
    ::testing::Values (NoListsCase { "ByRootAFileAllMayRead", Saver::root, 0644 },
                       NoListsCase { "ByRootAFileForOwnerAndGroupOnly", Saver::root, 0660 },
                       NoListsCase { "ByItsOwnerAFileAllMayRead", Saver::member, 0644 },
                       NoListsCase { "ByItsOwnerAFileForOwnerAndGroupOnly", Saver::member, 0660 }),
    [] (const auto& info) { return std::string (info.param.label); });

INSTANTIATE_TEST_SUITE_P (Table, SavesOnAFullDisk, ::testing::Values (Saver::root, Saver::member),
                          [] (const auto& info) { return info.param == Saver::root ? "ByRoot" : "ByItsOwner"; });
#endif

//==============================================================================
namespace
{
/** What the kernel answers a change of group, while the test lets it. */
int groupChangeAnswer = 0;

int refuseTheGroup (int, unsigned int owner, unsigned int)
{
    // An ordinary saver may not give the owner; the group alone gets the case's answer.
    errno = owner != (unsigned int) -1 ? EPERM : groupChangeAnswer;
    return -1;
}

/** While it lives, a new file's owner may not be given, and its group alone fails with the error. */
class ScopedGroupChangeRefused
{
public:
    explicit ScopedGroupChangeRefused (int error)
    {
        groupChangeAnswer = error;
        previous = PosixFiles::changeOwnersWith (refuseTheGroup);
    }

    ~ScopedGroupChangeRefused() { PosixFiles::changeOwnersWith (previous); }

private:
    PosixFiles::OwnerChange previous = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ScopedGroupChangeRefused)
};

struct RefusedGroupCase
{
    const char* label;
    int error; // the kernel's answer to the change of group
    bool saved;
};

void PrintTo (const RefusedGroupCase& c, std::ostream* os) { *os << c.label; }

class SavesByAMemberWhereTheGroupCannotBeGiven : public ::testing::TestWithParam<RefusedGroupCase> {};
} // namespace

TEST_P (SavesByAMemberWhereTheGroupCannotBeGiven, FailForLackOfRoomAndOtherwiseLetTheSaversGroupDoNoMoreThanOthers)
{
    const auto& c = GetParam();

    if (! isRoot())
        GTEST_SKIP() << "only root saves as a member of a group made for the test";

    const auto user = OtherUsers::ordinaryUser();

    if (! user.has_value())
        GTEST_SKIP() << "no ordinary user on this machine";

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto target = shared.folder.getChildFile ("grouped.CVP");
    ASSERT_TRUE (putFile (target, user->uid, 4242, 0660));

    const ProgramFiles::Bytes image (444, 9);
    {
        ScopedGroupChangeRefused refused (c.error);
        EXPECT_EQ (saveAs (*user, { 4242 }, target, image), c.saved ? 0 : 1);
    }

    // Only a group the saver may not give is left for its own, which may then do no more than others.
    const ProgramFiles::Bytes older { 'o', 'l', 'd', 'e', 'r' };
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, c.saved ? image : older));
    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, user->uid);
    EXPECT_EQ (after.gid, c.saved ? user->gid : (gid_t) 4242);
    EXPECT_EQ (octal (after.bits), c.saved ? "0600" : "0660");
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder), (std::vector<std::string> { "grouped.CVP" }));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesByAMemberWhereTheGroupCannotBeGiven,
    ::testing::Values (RefusedGroupCase { "ForAFullQuota", EDQUOT, false },
                       RefusedGroupCase { "ForAFullDisk", ENOSPC, false },
                       RefusedGroupCase { "ForWantOfPermission", EPERM, true },
                       RefusedGroupCase { "ForAnIdThisSystemDoesNotMap", EINVAL, true }),
    [] (const auto& info) { return std::string (info.param.label); });

//==============================================================================
#if defined(__linux__)
namespace
{
/** A file found at the name of a save held to an access (that of a file moved
    away), and what the save gives it. */
struct HeldCase
{
    const char* label;
    int foundBits;
    bool foundOtherGroup;  // of a group no one is in (root only)
    const char* foundList; // its access list; null: none
    int heldBits;          // the access the save is held to
    const char* heldList;
    bool kept;             // the file found lets in no one more: its access stays
    bool foundOtherOwner = false; // of a user other than the saver (root only)
};

void PrintTo (const HeldCase& c, std::ostream* os) { *os << c.label; }

class SavesHeldToAnAccess : public ::testing::TestWithParam<HeldCase> {};
} // namespace

TEST_P (SavesHeldToAnAccess, KeepTheAccessOfTheFileFoundOnlyWhereItLetsInNoOneMoreAndElseGiveExactlyThatAccess)
{
    const auto& c = GetParam();

    if (! isRoot() && (c.foundOtherGroup || c.foundOtherOwner))
        GTEST_SKIP() << "only root gives a file a group it is not in, or to another user";

    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto moved = shared.folder.getChildFile ("Corvane.settings.damaged");
    const auto target = shared.folder.getChildFile ("Corvane.settings");
    ASSERT_TRUE (putFile (moved, ::geteuid(), ::getegid(), c.heldBits));
    ASSERT_TRUE (putFile (target, c.foundOtherOwner ? 4343 : ::geteuid(), c.foundOtherGroup ? 4242 : ::getegid(), c.foundBits));

    for (const auto& [file, list] : { std::pair (moved, c.heldList), std::pair (target, c.foundList) })
    {
        if (list != nullptr && ! setList (file, ACL_TYPE_ACCESS, withUser (list)))
        {
            if (errno == ENOTSUP || errno == EOPNOTSUPP)
                GTEST_SKIP() << "the file system holds no access lists";

            FAIL() << "cannot give " << file.getFileName() << " its list";
        }
    }

    const auto held = PosixFiles::accessOfRegularFile (moved);
    ASSERT_TRUE (held.has_value());
    const auto source = c.kept ? target : moved;
    const auto expected = OtherUsers::ownershipOf (source);
    const auto expectedList = accessListOf (source);

    const ProgramFiles::Bytes image (300, 9);
    {
        PlantedFiles::ScopedUmask mask (022);
        auto names = PlantedFiles::seededNames();
        const auto result = ProgramFiles::writeFileSafely (target, image, names, held);
        ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    }

    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, image));
    const auto after = OtherUsers::ownershipOf (target);
    EXPECT_EQ (after.uid, expected.uid);
    EXPECT_EQ (after.gid, expected.gid);
    EXPECT_EQ (octal (after.bits), octal (expected.bits));
    EXPECT_EQ (accessListOf (target), expectedList);
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder),
               (std::vector<std::string> { "Corvane.settings", "Corvane.settings.damaged" }));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesHeldToAnAccess,
    ::testing::Values (
        HeldCase { "AFileMadePrivateSinceStaysPrivate", 0600, false, nullptr, 0640, nullptr, true },
        HeldCase { "AFileOfAnotherGroupThatLetsItInNowhereStaysSo", 0600, true, nullptr, 0600, nullptr, true },
        HeldCase { "AFileReadableByAllIsShutAgain", 0644, false, nullptr, 0600, nullptr, false },
        HeldCase { "AFileOthersMayReadIsShutAgain", 0604, false, nullptr, 0600, nullptr, false },
        HeldCase { "AFileItsGroupMayWriteIsHeldToWhatTheGroupMayDo", 0660, false, nullptr, 0640, nullptr, false },
        HeldCase { "AFileAnotherUserOwnsIsGivenBackToTheSaver", 0600, false, nullptr, 0600, nullptr, false, true },
        HeldCase { "AFileItsOwnerMayRunLosesThat", 0700, false, nullptr, 0600, nullptr, false },
        HeldCase { "AFileOfAnotherGroupThatMayReadItGetsTheGroupHeldTo", 0640, true, nullptr, 0640, nullptr, false },
        HeldCase { "AFileWithAListForANamedUserLosesTheList", 0640, false, "u::rw-,u:NAMED:r--,g::---,m::r--,o::---",
                   0640, nullptr, false },
        HeldCase { "AFileTheGroupMayReadWhereTheListHeldToShutsTheGroupOutGetsThatList", 0640, false, nullptr, 0640,
                   "u::rw-,u:NAMED:r--,g::---,m::r--,o::---", false }),
    [] (const auto& info) { return std::string (info.param.label); });

TEST (SavesHeldToAnAccess, ThatFailLeaveTheFileFoundWholeWithItsOwnAccess)
{
    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto moved = shared.folder.getChildFile ("Corvane.settings.damaged");
    const auto target = shared.folder.getChildFile ("Corvane.settings");
    ASSERT_TRUE (putFile (moved, ::geteuid(), ::getegid(), 0600));
    ASSERT_TRUE (putFile (target, ::geteuid(), ::getegid(), 0644));
    const auto held = PosixFiles::accessOfRegularFile (moved);
    ASSERT_TRUE (held.has_value());

    // The file found lets in more: the save writes one with the access held to, and fails giving it.
    const ProgramFiles::Bytes image (300, 9);
    {
        ScopedGroupChangeRefused refused (EDQUOT);
        auto names = PlantedFiles::seededNames();
        const auto result = ProgramFiles::writeFileSafely (target, image, names, held);
        EXPECT_EQ (result.step(), ProgramFiles::SaveResult::Step::access);
        EXPECT_EQ (result.error(), EDQUOT);
    }

    const ProgramFiles::Bytes older { 'o', 'l', 'd', 'e', 'r' };
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, older));
    EXPECT_EQ (octal (OtherUsers::ownershipOf (target).bits), "0644");
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder),
               (std::vector<std::string> { "Corvane.settings", "Corvane.settings.damaged" }));
}
#endif

//==============================================================================
#if defined(__linux__)
namespace
{
/** Who has a file-size signal waiting before the save. */
enum class Waiting
{
    none,
    thread,  // the saving thread itself
    process, // the process, for any thread that lets it through
    both
};

struct SignalCase
{
    const char* label;
    bool blocked; // the saving thread holds the signal back before the save
    Waiting waiting;
    bool pastTheLimit; // the bytes go past the file-size limit
};

void PrintTo (const SignalCase& c, std::ostream* os) { *os << c.label; }

/** Whether the file-size signal waits in the set the kernel reports under the
    key of this thread's status ("SigPnd:" its own, "ShdPnd:" the process's). */
bool fileSizeSignalWaitsIn (const std::string& key)
{
    std::ifstream status ("/proc/thread-self/status");

    for (std::string line; std::getline (status, line);)
        if (line.rfind (key, 0) == 0)
            return ((std::stoull (line.substr (key.size()), nullptr, 16) >> (SIGXFSZ - 1)) & 1) != 0;

    return false;
}

/** What a child saw after its save, as the bits of its exit status. */
enum Seen
{
    ended = 1,           // the save came back: the child was not ended by the signal
    saved = 2,
    blockedAfter = 4,
    waitsForThread = 8,
    waitsForProcess = 16
};

std::string describe (int seen)
{
    if (seen < 0)
        return "the child was ended by a signal";

    std::string text = (seen & saved) != 0 ? "saved" : "not saved";
    text += (seen & blockedAfter) != 0 ? ", the signal blocked" : ", the signal let through";
    text += (seen & waitsForThread) != 0 ? ", one waiting for the thread" : "";
    text += (seen & waitsForProcess) != 0 ? ", one waiting for the process" : "";
    return text;
}

class SavesUnderAFileSizeLimit : public ::testing::TestWithParam<SignalCase> {};
} // namespace

TEST_P (SavesUnderAFileSizeLimit, TakeOnlyTheSignalTheirOwnWritesRaiseAndLeaveTheMaskAsItWas)
{
    const auto& c = GetParam();
    OtherUsers::SharedFolder shared;
    ASSERT_NE (shared.folder, juce::File());
    const auto target = shared.folder.getChildFile ("limited.CVP");
    ASSERT_TRUE (target.replaceWithText ("older"));
    const ProgramFiles::Bytes image (c.pastTheLimit ? 4096 : 512, 9);
    auto names = PlantedFiles::seededNames();

    // In a child: the mask, the signals waiting and the limit are the process's.
    const auto seen = OtherUsers::runInChild ([&]
    {
        std::signal (SIGXFSZ, SIG_DFL);
        sigset_t fileSize;
        sigemptyset (&fileSize);
        sigaddset (&fileSize, SIGXFSZ);
        ::sigprocmask (c.blocked ? SIG_BLOCK : SIG_UNBLOCK, &fileSize, nullptr);

        if (c.waiting == Waiting::thread || c.waiting == Waiting::both)
            ::raise (SIGXFSZ);

        if (c.waiting == Waiting::process || c.waiting == Waiting::both)
            ::kill (::getpid(), SIGXFSZ);

        struct rlimit limit;
        ::getrlimit (RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        ::setrlimit (RLIMIT_FSIZE, &limit);

        const bool wasSaved = ProgramFiles::writeFileSafely (target, image, names).wasOk();

        sigset_t mask;
        ::sigprocmask (SIG_BLOCK, nullptr, &mask);
        return ended | (wasSaved ? saved : 0) | (sigismember (&mask, SIGXFSZ) == 1 ? blockedAfter : 0)
               | (fileSizeSignalWaitsIn ("SigPnd:") ? waitsForThread : 0)
               | (fileSizeSignalWaitsIn ("ShdPnd:") ? waitsForProcess : 0);
    });

    const auto expected = ended | (c.pastTheLimit ? 0 : saved) | (c.blocked ? blockedAfter : 0)
                          | (c.waiting == Waiting::thread || c.waiting == Waiting::both ? waitsForThread : 0)
                          | (c.waiting == Waiting::process || c.waiting == Waiting::both ? waitsForProcess : 0);
    EXPECT_EQ (describe (seen), describe (expected));

    const ProgramFiles::Bytes older { 'o', 'l', 'd', 'e', 'r' };
    EXPECT_TRUE (PlantedFiles::isRegularFileHolding (target, c.pastTheLimit ? older : image));
    EXPECT_EQ (PlantedFiles::namesIn (shared.folder), (std::vector<std::string> { "limited.CVP" }));
}

INSTANTIATE_TEST_SUITE_P (
    Table, SavesUnderAFileSizeLimit,
    ::testing::Values (
        SignalCase { "ByAThreadThatLetsTheSignalThroughWithinTheLimit", false, Waiting::none, false },
        SignalCase { "ByAThreadThatLetsTheSignalThroughPastTheLimit", false, Waiting::none, true },
        SignalCase { "ByAThreadThatBlocksTheSignalPastTheLimit", true, Waiting::none, true },
        SignalCase { "WithOneWaitingForTheThreadWithinTheLimit", true, Waiting::thread, false },
        SignalCase { "WithOneWaitingForTheThreadPastTheLimit", true, Waiting::thread, true },
        SignalCase { "WithOneWaitingForTheProcessWithinTheLimit", true, Waiting::process, false },
        SignalCase { "WithOneWaitingForTheProcessPastTheLimit", true, Waiting::process, true },
        SignalCase { "WithOnesWaitingForTheThreadAndTheProcessPastTheLimit", true, Waiting::both, true }),
    [] (const auto& info) { return std::string (info.param.label); });
#endif
