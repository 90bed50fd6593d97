// Two editors started at the same moment find one damaged settings file and
// both move it aside: its bytes must survive whichever of them wins.
#include <gtest/gtest.h>

#include "Const/SettingsFile.h"
#include "PlantedFiles.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
using Outcome = SettingsFile::KeptAside::Outcome;
using PlantedFiles::isLink;
using PlantedFiles::pathOf;

/** What already stands at the name of an older copy. */
enum class Older
{
    file,
    linkToFile,
    // A check that follows links finds nothing here, yet the name is taken.
    danglingLink,
    // A plain rename of a file cannot replace a folder.
    folder
};

// A file that cannot be read gives an empty block, which never equals the 2048 bytes of damage
// used below.
juce::MemoryBlock bytesIn (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

// The byte count leaves out the terminating null, so the block holds the text alone.
juce::MemoryBlock textBytes (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

/** Puts an older copy of this form at the name; what it holds is its own. */
void plant (Older form, const juce::File& copy)
{
    // The text carries the copy's own name, so two planted files hold different bytes and a swap
    // between them would be noticed.
    const auto text = textBytes ("older " + copy.getFileName());
    std::error_code error;

    switch (form)
    {
        case Older::file:
            copy.replaceWithData (text.getData(), text.getSize());
            break;
        case Older::linkToFile:
        {
            // The target's name does not begin with the settings file's name, so the test's
            // clean-up between rounds leaves it alone.
            const auto linked = copy.getSiblingFile ("linked");
            linked.replaceWithData (text.getData(), text.getSize());
            std::filesystem::create_symlink (pathOf (linked), pathOf (copy), error);
            break;
        }
        case Older::danglingLink:
            std::filesystem::create_symlink (pathOf (copy.getSiblingFile ("nowhere")), pathOf (copy), error);
            break;
        case Older::folder:
            copy.createDirectory();
            copy.getChildFile ("inside").replaceWithData (text.getData(), text.getSize());
            break;
    }

    // The link cases are the ones that set the error. A fatal assertion needs a function returning
    // void, which is why this helper returns nothing.
    ASSERT_FALSE (error) << copy.getFileName();
}

::testing::AssertionResult isAsPlanted (Older form, const juce::File& copy)
{
    const auto text = textBytes ("older " + copy.getFileName());
    std::error_code error;
    const auto name = copy.getFileName();

    switch (form)
    {
        case Older::file:
            // The link test is needed because existsAsFile() follows links and would accept a link
            // to a file with the right bytes.
            if (isLink (copy) || ! copy.existsAsFile() || bytesIn (copy) != text)
                return ::testing::AssertionFailure() << name << " is not the file it was";
            break;
        case Older::linkToFile:
            // Checks the link's own text and then the target's bytes: a write through the link
            // would leave the first as it was and change the second.
            if (! isLink (copy) || std::filesystem::read_symlink (pathOf (copy), error) != pathOf (copy.getSiblingFile ("linked"))
                || bytesIn (copy.getSiblingFile ("linked")) != text)
                return ::testing::AssertionFailure() << name << " is not the link it was";
            break;
        case Older::danglingLink:
            // A write through this link would create its target, so the target must still be
            // absent.
            if (! isLink (copy) || std::filesystem::read_symlink (pathOf (copy), error) != pathOf (copy.getSiblingFile ("nowhere"))
                || copy.getSiblingFile ("nowhere").exists())
                return ::testing::AssertionFailure() << name << " is not the link it was";
            break;
        case Older::folder:
            // The count catches a file moved into the folder, which would make it 2.
            if (! copy.isDirectory() || bytesIn (copy.getChildFile ("inside")) != text
                || copy.getNumberOfChildFiles (juce::File::findFilesAndDirectories) != 1)
                return ::testing::AssertionFailure() << name << " is not the folder it was";
            break;
    }

    return ::testing::AssertionSuccess();
}

struct TakenNames
{
    const char* label;
    std::vector<Older> older; // what stands at damagedCopyOf() 1, 2, ... before the editors start
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a case instead of
// its raw bytes.
void PrintTo (const TakenNames& c, std::ostream* os) { *os << c.label; }

class SettingsKeptAsideByTwoEditorsAtOnce : public ::testing::TestWithParam<TakenNames> {};
} // namespace

TEST_P (SettingsKeptAsideByTwoEditorsAtOnce, TheBytesSurviveAndEveryCopyReportedKeptHoldsThem)
{
    const auto& c = GetParam();
    auto folder = juce::File::createTempFile ("corvane-aside");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Corvane.settings");

    std::vector<juce::File> planted;
    for (size_t i = 0; i < c.older.size(); ++i)
    {
        // Copies are numbered from 1, so entry 0 of the list stands at copy 1.
        planted.push_back (SettingsFile::damagedCopyOf (file, (int) i + 1));
        plant (c.older[i], planted.back());
    }

    // The settings file's own names: the file itself and its copies, the older ones left out.
    const auto ownNames = [&]
    {
        // Names are gathered before they are returned, so the caller can delete the entries
        // without disturbing the directory iteration.
        std::vector<juce::File> names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
            if (const auto f = entry.getFile(); f.getFileName().startsWith (file.getFileName()) && std::find (planted.begin(), planted.end(), f) == planted.end())
                names.push_back (f);
        return names;
    };

    // Failures are counted over all rounds, so one report shows how often the race went wrong.
    int lost = 0, keptElsewhere = 0, notMoved = 0;

    for (int round = 0; round < 300; ++round)
    {
        juce::MemoryBlock damage (2048);
        // Seeding with the round number repeats the same bytes on every run of the test but
        // changes them between rounds, so a copy left from an earlier round cannot pass for this
        // one's.
        juce::Random (round + 1).fillBitsRandomly (damage.getData(), damage.getSize());
        file.replaceWithData (damage.getData(), damage.getSize());

        SettingsFile::KeptAside results[2];
        std::atomic<int> ready { 0 };

        const auto start = [&] (int editor)
        {
            // Both start together, so that their moves overlap.
            ++ready;
            // Each thread waits until both have counted themselves in; yielding lets the other one
            // run even on a single core.
            while (ready.load() < 2)
                std::this_thread::yield();

            // Each thread writes its own element, and join() makes the other thread's result
            // visible before it is read.
            results[editor] = SettingsFile::keepAside (file);
        };

        // The second thread must exist before start (0) is called here, or that call would wait
        // for a count of 2 for ever.
        std::thread other (start, 1);
        start (0);
        other.join();

        bool survived = false;
        // It does not matter which name holds the bytes, the original or a copy, as long as one of
        // them does.
        for (const auto& name : ownNames())
            survived = survived || (name.existsAsFile() && bytesIn (name) == damage);

        lost += survived ? 0 : 1;

        for (const auto& result : results)
        {
            // Only a file left in place counts against an editor here; an outcome that is neither
            // left nor kept adds to neither total.
            notMoved += result.outcome == Outcome::left ? 1 : 0;
            keptElsewhere += (result.outcome == Outcome::kept && bytesIn (result.copy) != damage) ? 1 : 0;
        }

        // The next round meets the same names taken.
        for (const auto& name : ownNames())
            std::filesystem::remove_all (pathOf (name));
    }

    EXPECT_EQ (lost, 0) << "rounds in which the damaged bytes were lost";
    EXPECT_EQ (keptElsewhere, 0) << "moves reported done whose copy does not hold the bytes";
    EXPECT_EQ (notMoved, 0) << "moves that left the file where it was";

    // Checked once after the 300 rounds, so damage done to an older copy in an earlier round still
    // shows.
    for (size_t i = 0; i < c.older.size(); ++i)
        EXPECT_TRUE (isAsPlanted (c.older[i], planted[i]));

    folder.deleteRecursively();
}

// The position in each list is the copy's number: the last case takes 1, 2 and 3, which leaves 4
// as the first free name. The labels become test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P (
    Table, SettingsKeptAsideByTwoEditorsAtOnce,
    ::testing::Values (TakenNames { "NothingAtTheNamesOfTheCopies", {} },
                       TakenNames { "AFileAtTheFirstName", { Older::file } },
                       TakenNames { "ALinkToAFileAtTheFirstName", { Older::linkToFile } },
                       TakenNames { "AFolderAtTheFirstName", { Older::folder } },
                       TakenNames { "AFileALinkToNowhereAndAFolderAtTheFirstThreeNames",
                                    { Older::file, Older::danglingLink, Older::folder } }),
    [] (const auto& info) { return std::string (info.param.label); });
