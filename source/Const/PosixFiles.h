#pragma once

#include <juce_core/juce_core.h>

/** The file-system steps the framework has no call for, on Linux and macOS. */
namespace PosixFiles
{
enum class Rename
{
    done,        // the file is at its new name
    targetTaken, // something (a link to nowhere too) is at the new name: nothing moved
    sourceGone,  // nothing is at the old name any more
    failed       // it stays where it was
};

/** Renames in one step that never replaces anything at the new name (both
    names in one folder). Where the file system has no such rename, it goes
    the way of renameByLinking(). Never copies. */
Rename renameWithoutReplacing (const juce::File& from, const juce::File& to);

/** The rename of a file system that cannot rename without replacing: a regular
    file gets the new name as a second one (which fails where anything is),
    then loses the old; anything else, a folder too, stays where it is. */
Rename renameByLinking (const juce::File& from, const juce::File& to);
} // namespace PosixFiles
