// The renames that never replace anything, the one the file system offers and
// the one taken where it refuses it.
#include <gtest/gtest.h>

#include "Const/PosixFiles.h"
#include "PlantedFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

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
