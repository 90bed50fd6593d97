#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <optional>

/** The file-system steps the framework has no call for, on Linux and macOS. */
namespace PosixFiles
{
/** Who may do what with a regular file: its permission bits (owner, group,
    others), its owner and group, and its access list where it has one beyond
    the bits (on Linux the bits' group part is then the list's mask). */
struct Access
{
    int permissions;
    unsigned int owner;
    unsigned int group;
    std::shared_ptr<void> list; // the system's access list; null: the bits say it all
    bool listKnown = true;      // false: whether it has a list could not be read
};

/** A file made for one writer alone and open for writing; closed as it goes. */
class NewFile
{
public:
    enum class Outcome
    {
        created,
        nameTaken, // something (a link to nowhere too) is at the name
        failed
    };

    /** Creates the file in one step that fails when anything is at the name: a
        file, or a link, which is never followed. The framework's streams open a
        file that is there and append to it. It gets the mode less the umask. */
    NewFile (const juce::File& file, int mode);
    ~NewFile();

    Outcome outcome() const noexcept { return result; }

    /** Writes all the bytes, however few each write takes. */
    bool write (const void* data, size_t size);

    /** Gives the file the owner, the group, exactly the permission bits and the
        access list of the file it is to replace, whatever the umask and the
        folder's default list; a file without a list gets none. Where the owner
        cannot be given (an ordinary saver), the saver stays the owner; where the
        group cannot be given either (the saver is not in it), the group the file
        ends with may do no more than others, nor than the list lets that group,
        and others no more than the group it had; where the list cannot be given (a
        file system without lists, an error), the file gets none and only its
        owner's bits: no one gets to read or write more than before. False
        where the owner, the group or the list finds no room on the disk
        (ENOSPC, EDQUOT), the group cannot be given for another cause than the
        saver's right to it, or the bits cannot be given. The bits and the
        list are given while the file is still the saver's, and the owner last:
        a saver that may give a file away but not change another's (root
        without CAP_FOWNER) gives it all. */
    bool takeAccess (const Access& of);

    bool syncToDisk();

    /** False when the file was not open or its closing reports a failure. */
    bool close();

private:
    int descriptor = -1;
    Outcome result = Outcome::failed;

    JUCE_DECLARE_NON_COPYABLE (NewFile)
};

/** The system's change of an open file's owner and group (fchown), with its
    answer: 0, or -1 with errno set. */
using OwnerChange = int (*) (int descriptor, unsigned int owner, unsigned int group);

/** Puts a stand-in for the system's owner change, which every file made
    after takes, and returns the one it replaces; null puts the system's back.
    Only for tests: they give the answers of a kernel this machine cannot
    provoke (a group whose quota is full). */
OwnerChange changeOwnersWith (OwnerChange change);

/** When what is at the name (a link itself, not what it points to) last had
    its name, owner, access or bytes changed, in nanoseconds since 1970; none
    where nothing is there. */
std::optional<juce::int64> statusChangeTime (const juce::File& file);

/** The access of the regular file at the name or at the end of a link there;
    none when no regular file is there. */
std::optional<Access> accessOfRegularFile (const juce::File& file);

/** The access with reading and writing given to the owner, as a file the
    editor reads and writes again needs; no one else gains anything. */
Access withOwnerReadingAndWriting (const Access& access);

/** Whether this process, by its effective ids and the file's access list, may
    write what is at the name (through a link); errno tells why not. */
bool mayWrite (const juce::File& file);

/** What the flags of a file or folder forbid beyond its permissions, even to
    root: an append-only one may only grow, an immutable one may not change at
    all; neither may be renamed over or removed, nor may anything in such a
    folder, and an immutable folder takes no new name. */
enum class Lock
{
    none,
    appendOnly,
    immutable
};

/** The lock of the regular file or folder at the name itself (a link is never
    followed): Linux's append-only and immutable attributes, macOS's file flags
    of the owner or of the system. None where the file system has no such
    flags, or they cannot be read (a file the saver may not read on Linux). */
Lock lockOf (const juce::File& file);

/** Whether the sticky rule lets this process rename over or remove what is at
    the name (a link itself): in a folder marked sticky only the file's owner,
    the folder's owner or a privileged process may, whatever the folder's
    permissions say; errno is EPERM, as the kernel's, when not. True where
    nothing is at the name or the folder is not sticky. */
bool mayReplace (const juce::File& file);

/** Puts the file in the place of whatever file or link is at the new name, in
    one step; false, and nothing changed, when that cannot be done. */
bool replace (const juce::File& from, const juce::File& to);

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
