#pragma once

#include <gtest/gtest.h>

#include "Const/ProgramFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>

/** Things put where a save's temporary goes, and the checks that the save left
    them, and everything else in the folder, as they were. */
namespace PlantedFiles
{
using ProgramFiles::Bytes;

enum class Kind
{
    file,        // a regular file
    linkToFile,  // a symbolic link to a regular file beside it
    danglingLink // a symbolic link to a file that is not there
};

/** Where the temporaries of the tests' own saves take their names from: the
    same names in every run. */
inline juce::Random seededNames()
{
    return juce::Random (36);
}

/** The name a save whose names come from seededNames() gives its temporary in
    this folder at its try of this number (0: the first), while the earlier
    names are taken. */
inline juce::File temporaryName (const juce::File& folder, int index)
{
    auto names = seededNames();
    auto name = ProgramFiles::temporaryName (folder, names);

    for (int i = 0; i < index; ++i)
        name = ProgramFiles::temporaryName (folder, names);

    return name;
}

/** The names an earlier version of the editor gave its temporaries, in the
    order it tried them: what one stopped while saving may have left behind. */
inline juce::File earlierTemporaryName (const juce::File& folder, int index)
{
    return folder.getChildFile (".corvane-save" + (index == 0 ? juce::String() : juce::String (index + 1)) + ".tmp");
}

inline std::filesystem::path pathOf (const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

inline Bytes bytesIn (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    auto* p = static_cast<const juce::uint8*> (block.getData());
    return Bytes (p, p + block.getSize());
}

inline bool isLink (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::is_symlink (std::filesystem::symlink_status (pathOf (file), error));
}

/** Whether anything at all is at the path: a dangling link counts. */
inline bool anythingAt (const juce::File& file)
{
    std::error_code error;
    return std::filesystem::exists (std::filesystem::symlink_status (pathOf (file), error));
}

struct Planted
{
    Kind kind;
    juce::File at;
    juce::File linkedTo; // the links' target (missing for a dangling one)
    Bytes bytes;         // what the file, or the file linked to, holds
};

/** Puts a thing of this kind at the path; its bytes and the name of the file it
    links to are its own by the number. */
inline Planted plant (Kind kind, const juce::File& at, int number)
{
    const auto folder = at.getParentDirectory();
    Planted p { kind, at, {}, Bytes ((size_t) (10 + number), (juce::uint8) (0xA0 + number)) };

    if (kind == Kind::file)
    {
        at.replaceWithData (p.bytes.data(), p.bytes.size());
        return p;
    }

    p.linkedTo = folder.getChildFile ((kind == Kind::linkToFile ? "linked-" : "gone-") + juce::String (number) + ".bin");

    if (kind == Kind::linkToFile)
        p.linkedTo.replaceWithData (p.bytes.data(), p.bytes.size());

    std::error_code error;
    std::filesystem::create_symlink (pathOf (p.linkedTo), pathOf (at), error);
    EXPECT_FALSE (error) << "no link at " << at.getFullPathName();
    return p;
}

/** Leftover temporaries, files and links of both kinds in turn: as many at
    the earlier names, and as many again at names of the present form that
    other saves drew. */
inline std::vector<Planted> plantLeftovers (const juce::File& folder, int count)
{
    std::vector<Planted> planted;
    juce::Random otherNames (2024);

    for (int i = 0; i < count; ++i)
        planted.push_back (plant ((Kind) (i % 3), earlierTemporaryName (folder, i), i));

    for (int i = count; i < 2 * count; ++i)
        planted.push_back (plant ((Kind) (i % 3), ProgramFiles::temporaryName (folder, otherNames), i));

    return planted;
}

/** The permission bits of the file, through a link. */
inline int permissionsOf (const juce::File& file)
{
    std::error_code error;
    return (int) std::filesystem::status (pathOf (file), error).permissions();
}

inline void setPermissions (const juce::File& file, int bits)
{
    std::error_code error;
    std::filesystem::permissions (pathOf (file), (std::filesystem::perms) bits, error);
    EXPECT_FALSE (error) << file.getFileName();
}

/** The process's umask for the lifetime of the object. */
class ScopedUmask
{
public:
    explicit ScopedUmask (int mask) : old (::umask ((mode_t) mask)) {}
    ~ScopedUmask() { ::umask (old); }

private:
    mode_t old;

    JUCE_DECLARE_NON_COPYABLE (ScopedUmask)
};

/** The planted thing as it was put there: a file with its bytes, or a link
    still pointing where it did, to the same bytes or to nothing. */
inline ::testing::AssertionResult isAsPlanted (const Planted& p)
{
    const auto name = p.at.getFileName();

    if (p.kind == Kind::file)
    {
        if (isLink (p.at) || ! p.at.existsAsFile())
            return ::testing::AssertionFailure() << name << " is no longer a regular file";

        if (bytesIn (p.at) != p.bytes)
            return ::testing::AssertionFailure() << name << " does not hold its bytes";

        return ::testing::AssertionSuccess();
    }

    std::error_code error;

    if (! isLink (p.at) || std::filesystem::read_symlink (pathOf (p.at), error) != pathOf (p.linkedTo))
        return ::testing::AssertionFailure() << name << " is no longer the link it was";

    if (p.kind == Kind::danglingLink && anythingAt (p.linkedTo))
        return ::testing::AssertionFailure() << p.linkedTo.getFileName() << " was made through " << name;

    if (p.kind == Kind::linkToFile && (isLink (p.linkedTo) || bytesIn (p.linkedTo) != p.bytes))
        return ::testing::AssertionFailure() << p.linkedTo.getFileName() << " does not hold its bytes";

    return ::testing::AssertionSuccess();
}

/** A regular file (not a link to one) that holds exactly these bytes. */
inline ::testing::AssertionResult isRegularFileHolding (const juce::File& file, const Bytes& bytes)
{
    if (isLink (file))
        return ::testing::AssertionFailure() << file.getFileName() << " is a link";

    if (! file.existsAsFile())
        return ::testing::AssertionFailure() << file.getFileName() << " is not a file";

    if (bytesIn (file) != bytes)
        return ::testing::AssertionFailure() << file.getFileName() << " holds other bytes";

    return ::testing::AssertionSuccess();
}

/** The names of everything in the folder, hidden ones and dangling links too, sorted. */
inline std::vector<std::string> namesIn (const juce::File& folder)
{
    std::vector<std::string> names;
    std::error_code error;

    for (const auto& entry : std::filesystem::directory_iterator (pathOf (folder), error))
        names.push_back (entry.path().filename().string());

    std::sort (names.begin(), names.end());
    return names;
}

/** What the folder should hold after a save: the target and what was planted. */
inline std::vector<std::string> namesAfterSave (const juce::File& target, const std::vector<Planted>& planted)
{
    std::vector<std::string> names { target.getFileName().toStdString() };

    for (const auto& p : planted)
    {
        names.push_back (p.at.getFileName().toStdString());

        if (p.kind == Kind::linkToFile)
            names.push_back (p.linkedTo.getFileName().toStdString());
    }

    std::sort (names.begin(), names.end());
    return names;
}
} // namespace PlantedFiles
