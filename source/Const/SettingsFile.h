#pragma once

#include "Const/PosixFiles.h"
#include "Const/ProgramFiles.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <vector>

/** The safe first look at a settings file, before the framework's properties
    reader is let near it.

    The framework's reader recurses once per level of XML nesting, expands
    document-type entities, inflates compressed files without a limit and
    spends time in the square of the number of keys. A file that would make any
    of that dangerous is refused here (and read as empty); a file with far more
    entries than a settings file has is read here, linearly, for the editor's
    own keys only. Everything else is left to the framework, which reads it
    exactly as it always has.

    Pure apart from examineFile(), firstFreeDamagedCopyOf(), keepAside() and the
    Store, which touch the disk. */
namespace SettingsFile
{
/** Our own file is a few kilobytes: anything beyond this is not a settings file. */
constexpr juce::int64 maxFileSize = 8 * 1024 * 1024;

/** Our own file nests two levels (a value stored as XML adds its own few). */
constexpr int maxNestingDepth = 64;

/** Up to this many entries the framework reads the file itself; beyond it the
    time its reader takes grows too much to be left to it. */
constexpr int maxEntries = 1000;

enum class Verdict
{
    absent,   // no file: the defaults apply and the file is created at exit
    valid,    // the framework may read it
    bloated,  // too many entries: only the keys asked for were read, into ownValues
    damaged   // nothing can be used from it: it reads as empty
};

struct Examination
{
    Verdict verdict = Verdict::absent;
    juce::String reason;                 // why a file is damaged or bloated, for the user
    int entries = 0;                     // entries found (a damaged file: those before the fault)
    juce::StringPairArray ownValues { true }; // bloated only: the keys asked for, in file order
};

/** Examines the bytes of a settings file. ownKeys are the keys wanted from a
    bloated file (matched ignoring case, as the settings store matches them). */
Examination examine (const juce::MemoryBlock& bytes, const juce::StringArray& ownKeys);

/** Reads the file at most up to the size limit and examines it; a folder, an
    unreadable or an oversized file is damaged. */
Examination examineFile (const juce::File& file, const juce::StringArray& ownKeys);

/** Where a damaged settings file is kept: beside it, ".damaged" appended for
    the first copy and ".damaged.2", ".damaged.3", ... for the later ones. */
juce::File damagedCopyOf (const juce::File& file, int number = 1);

/** Where the next damaged copy of the file goes: the first damagedCopyOf() whose
    name is free (not even a broken link stands there). */
juce::File firstFreeDamagedCopyOf (const juce::File& file);

/** What became of a damaged file that was to be kept aside. */
struct KeptAside
{
    enum class Outcome
    {
        kept, // it is now at copy
        gone, // nothing was left to move: another editor has moved it
        left  // it stays where it was: copy is the name it could not be moved to
    };

    Outcome outcome = Outcome::left;
    juce::File copy;
    std::optional<PosixFiles::Access> access; // kept: who could use it, where it is a regular file
};

/** Moves the file (or folder) to the first free damagedCopyOf() name, in one
    step that never replaces an older copy (a name taken meanwhile passes it on
    to the next) and never copies. */
KeptAside keepAside (const juce::File& file);

/** Where the editor's two settings files are: the user's own, and the
    all-users file whose values stand behind it. */
struct Places
{
    juce::File user;
    juce::File allUsers;
};

/** The bytes of the framework's XML properties file holding these values,
    exactly as its own save writes them (a value that reads as XML is stored as
    an element), so that files written by either read the same. */
std::vector<juce::uint8> xmlImage (const juce::StringPairArray& values);

/** The user's settings, with the all-users values behind them, as the
    framework's ApplicationProperties keeps them; but it reads no all-users file
    unless it is given one, and writes none. The user's file is written as the
    editor writes every file (ProgramFiles::writeFileSafely), never by the
    framework's writer, which takes a short write for success and gives a new
    file the default access. */
class Store
{
public:
    Store() = default;
    /** Saves the user's settings if a value changed. */
    ~Store();

    /** Reads the user's file, and the all-users file (unless it is a default
        File) for the values the user's file lacks. Called once. Where the
        user's file is missing, one written in its place gets the access of the
        copy another editor moved aside last (see writtenInPlaceOf()). */
    void open (const juce::PropertiesFile::Options& options, const juce::File& userFile, const juce::File& allUsersFile);

    /** The user's settings, null until open(); saved, when changed, as the store goes. */
    juce::PropertiesFile* getUserSettings() const noexcept { return user.get(); }

    /** The user's file was moved aside (see keepAside()), by this editor or,
        where it was gone, by another: the file written in its place gets the
        access the copy has, as a save over it would have given, but with
        reading and writing for its owner (else a file the owner made
        unreadable would be made so again at every exit, and moved aside at
        every start). A copy another editor moved aside may be old and opened
        up since: one that lets others in or its group write, or names anyone
        in a list, lends its owner's reading and writing alone. Every save of this store after that is held to that
        access (ProgramFiles::writeFileSafely's atMost): a file found at the
        name that lets in anyone it shut out (no list is compared: a file with
        one counts so) is replaced by one with that access. */
    void writtenInPlaceOf (const KeptAside& aside);

    /** The all-users settings behind them; null when open() was given no such file. */
    const juce::PropertiesFile* getAllUsersSettings() const noexcept { return allUsers.get(); }

    /** Writes the user's file, in the framework's XML, when a value changed since
        it was read or last written. When that
        fails, the file stays as it was and one line on standard error says why
        (not repeated by a later save failing the same way); false then. */
    bool saveIfNeeded();

private:
    std::unique_ptr<juce::PropertiesFile> allUsers; // before user: outlives the settings that fall back on it
    std::unique_ptr<juce::PropertiesFile> user;
    std::optional<PosixFiles::Access> inPlaceOf; // the access of the file moved aside, for the store's life
    juce::String lastFailure;

    void takeAccessOf (const std::optional<PosixFiles::Access>& access);

    JUCE_DECLARE_NON_COPYABLE (Store)
};
} // namespace SettingsFile
