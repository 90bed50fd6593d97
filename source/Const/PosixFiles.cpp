#include "Const/PosixFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
 #include <acl/libacl.h>
 #include <linux/capability.h>
 #include <linux/fs.h>
 #include <sys/ioctl.h>
 #include <sys/syscall.h>
#endif

namespace PosixFiles
{
namespace
{
int systemOwnerChange (int descriptor, unsigned int owner, unsigned int group)
{
    return ::fchown (descriptor, (uid_t) owner, (gid_t) group);
}

std::atomic<OwnerChange> ownerChange { systemOwnerChange };

int renameExclusively (const char* from, const char* to)
{
   #if defined(__linux__) && defined(SYS_renameat2)
    // Through the system call: older C libraries do not declare renameat2().
    constexpr unsigned int noReplace = 1; // RENAME_NOREPLACE
    return (int) ::syscall (SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, noReplace);
   #elif defined(__APPLE__)
    return ::renamex_np (from, to, RENAME_EXCL);
   #else
    errno = ENOSYS;
    return -1;
   #endif
}

// The answers of a file system (or a kernel) that has no rename without replacing.
bool isUnsupported (int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

Rename fromError (int error)
{
    return error == EEXIST ? Rename::targetTaken : error == ENOENT ? Rename::sourceGone : Rename::failed;
}

/** While it lives, a write past the file-size limit fails with EFBIG and
    does not end the process, whatever the signal's disposition: the signal is
    held back in this thread and taken before it is let through again. */
class FileSizeSignalHeld
{
public:
    FileSizeSignalHeld()
    {
        sigemptyset (&fileSize);
        sigaddset (&fileSize, SIGXFSZ);
        blocked = ::pthread_sigmask (SIG_BLOCK, &fileSize, &previous) == 0;
        waitingBefore = blocked && waitsForThisThread();
    }

    ~FileSizeSignalHeld()
    {
        if (! blocked)
            return;

        const auto error = errno;

        // Only the signal the writes raised is taken: one that waited before,
        // for this thread or for the process, stays.
        if (! waitingBefore && waitsForThisThread())
        {
           #if defined(__linux__)
            // This thread's own signals are taken before the process's.
            const timespec now {};
            while (::sigtimedwait (&fileSize, nullptr, &now) < 0 && errno == EINTR) {}
           #else
            int taken;
            ::sigwait (&fileSize, &taken);
           #endif
        }

        ::pthread_sigmask (SIG_SETMASK, &previous, nullptr);
        errno = error;
    }

private:
    sigset_t fileSize, previous;
    bool blocked = false, waitingBefore = false;

    /** Whether the signal waits for this thread, where a write raises it. The
        system's call tells the thread's and the process's together: on Linux
        the kernel's report of the thread tells them apart. Without it, one
        waiting for the process counts as the thread's, so that one that waited
        before is never taken. */
    bool waitsForThisThread() const
    {
        sigset_t pending;

        if (::sigpending (&pending) != 0 || sigismember (&pending, SIGXFSZ) != 1)
            return false;

       #if defined(__linux__)
        if (const auto own = waitsInThreadsOwnSet (SIGXFSZ); own.has_value())
            return *own;
       #endif

        return true;
    }

   #if defined(__linux__)
    /** The thread's own pending set, from the kernel's report (its "SigPnd:"
        line); none when it cannot be read. */
    static std::optional<bool> waitsInThreadsOwnSet (int signal)
    {
        const auto descriptor = ::open ("/proc/thread-self/status", O_RDONLY | O_CLOEXEC);

        if (descriptor < 0)
            return std::nullopt;

        std::string text;
        char buffer[1024];

        for (;;)
        {
            const auto n = ::read (descriptor, buffer, sizeof (buffer));

            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;

            text.append (buffer, (size_t) n);
        }

        ::close (descriptor);
        const auto line = text.find ("\nSigPnd:");

        if (line == std::string::npos)
            return std::nullopt;

        const auto bits = std::strtoull (text.c_str() + line + 8, nullptr, 16);
        return ((bits >> (signal - 1)) & 1) != 0;
    }
   #endif

    JUCE_DECLARE_NON_COPYABLE (FileSizeSignalHeld)
};

/** The kernel's answers to an owner or group the saver may not give: one it
    is not in, or an id this system (a user namespace) does not map. */
bool mayNotBeGiven (int error)
{
    return error == EPERM || error == EINVAL;
}

bool holdsNoLists (int error)
{
    return error == ENOTSUP || error == EOPNOTSUPP;
}

/** The list, held by whoever shares it and freed when the last of them lets it go. */
std::shared_ptr<void> freedWhenLetGo (acl_t list)
{
    return std::shared_ptr<void> (list, [] (void* p) { ::acl_free (p); });
}

struct List
{
    std::shared_ptr<void> list;
    bool known;
};

/** Whether the file got the group of the file it replaces, and if not, which. */
struct Regroup
{
    bool given;
    gid_t had, endsWith;
};

#if defined(__APPLE__)
// The extended list, beside the bits: none means the bits say it all.
List listOf (const char* path)
{
    const auto list = ::acl_get_file (path, ACL_TYPE_EXTENDED);

    if (list == nullptr)
        return { nullptr, errno == ENOENT || holdsNoLists (errno) };

    acl_entry_t entry;

    if (::acl_get_entry (list, ACL_FIRST_ENTRY, &entry) != 0)
    {
        ::acl_free (list);
        return { nullptr, true };
    }

    return { freedWhenLetGo (list), true };
}

/** Takes any list (one the folder handed down too) off the file. */
bool giveNoList (int descriptor, int)
{
    const auto empty = ::acl_init (0);

    if (empty == nullptr)
        return false;

    const bool given = ::acl_set_fd (descriptor, empty) == 0 || holdsNoLists (errno);
    ::acl_free (empty);
    return given;
}

bool giveList (int descriptor, acl_t list, const Regroup&)
{
    return ::acl_set_fd (descriptor, list) == 0;
}

// The bits stand beside the extended list.
constexpr bool listSetsTheBits = false;
#else
// The access list: one that only mirrors the bits counts as none.
List listOf (const char* path)
{
    const auto list = ::acl_get_file (path, ACL_TYPE_ACCESS);

    if (list == nullptr)
        return { nullptr, holdsNoLists (errno) };

    const auto equivalent = ::acl_equiv_mode (list, nullptr);

    if (equivalent != 1)
    {
        ::acl_free (list);
        return { nullptr, equivalent == 0 };
    }

    return { freedWhenLetGo (list), true };
}

/** Gives the file the list of its bits alone, which takes off any list the
    folder handed down. */
bool giveNoList (int descriptor, int bits)
{
    const auto plain = ::acl_from_mode ((mode_t) bits);

    if (plain == nullptr)
        return false;

    const bool given = ::acl_set_fd (descriptor, plain) == 0 || holdsNoLists (errno);
    ::acl_free (plain);
    return given;
}

/** What the entry lets do, as permission bits (r 4, w 2, x 1); -1 when it cannot be read. */
int permissionsOf (acl_entry_t entry)
{
    acl_permset_t set;

    if (::acl_get_permset (entry, &set) != 0)
        return -1;

    int bits = 0;

    for (const auto& [perm, bit] : { std::pair { ACL_READ, 4 }, std::pair { ACL_WRITE, 2 }, std::pair { ACL_EXECUTE, 1 } })
    {
        const auto has = ::acl_get_perm (set, perm);

        if (has < 0)
            return -1;

        bits |= has == 1 ? bit : 0;
    }

    return bits;
}

bool setPermissions (acl_entry_t entry, int bits)
{
    acl_permset_t set;

    if (::acl_get_permset (entry, &set) != 0 || ::acl_clear_perms (set) != 0)
        return false;

    for (const auto& [perm, bit] : { std::pair { ACL_READ, 4 }, std::pair { ACL_WRITE, 2 }, std::pair { ACL_EXECUTE, 1 } })
        if ((bits & bit) != 0 && ::acl_add_perm (set, perm) != 0)
            return false;

    return ::acl_set_permset (entry, set) == 0;
}

/** The list cut for a file that ends with another group than the file it
    replaces, so that under the kernel's check no one may do more than before.
    Members of the group it ends with now match the owning group's entry: it
    may do no more than others, nor than the entry the list names for that
    group (where it names none: than any group it names, for a member of both).
    Members of the group it had, where the list does not name it, now count
    as others: others may do no more than that group could. */
bool limitForAnotherGroup (acl_t list, gid_t had, gid_t endsWith)
{
    acl_entry_t entry, group = nullptr, others = nullptr;
    int mask = 7, allNamed = 7, namedForNew = -1;
    bool oldNamed = false;

    for (int which = ACL_FIRST_ENTRY; ::acl_get_entry (list, which, &entry) == 1; which = ACL_NEXT_ENTRY)
    {
        acl_tag_t tag;

        if (::acl_get_tag_type (entry, &tag) != 0)
            return false;

        if (tag == ACL_GROUP_OBJ)
        {
            group = entry;
        }
        else if (tag == ACL_OTHER)
        {
            others = entry;
        }
        else if (tag == ACL_MASK)
        {
            mask = permissionsOf (entry);
        }
        else if (tag == ACL_GROUP)
        {
            const auto may = permissionsOf (entry);
            auto* named = static_cast<gid_t*> (::acl_get_qualifier (entry));

            if (named == nullptr || may < 0)
                return false;

            const auto id = *named;
            ::acl_free (named);
            allNamed &= may;
            namedForNew = id == endsWith ? may : namedForNew;
            oldNamed = oldNamed || id == had;
        }
    }

    if (group == nullptr || others == nullptr || mask < 0)
        return false;

    const auto groupMay = permissionsOf (group), othersMay = permissionsOf (others);

    if (groupMay < 0 || othersMay < 0)
        return false;

    const auto newGroupMay = groupMay & othersMay & (namedForNew >= 0 ? namedForNew : allNamed);
    const auto newOthersMay = oldNamed ? othersMay : othersMay & groupMay & mask;
    return setPermissions (group, newGroupMay) && setPermissions (others, newOthersMay);
}

bool giveList (int descriptor, acl_t list, const Regroup& regroup)
{
    const auto copy = ::acl_dup (list);

    if (copy == nullptr)
        return false;

    const bool given = (regroup.given || limitForAnotherGroup (copy, regroup.had, regroup.endsWith))
                       && ::acl_set_fd (descriptor, copy) == 0;
    const auto error = errno;
    ::acl_free (copy);
    errno = error;
    return given;
}

// The bits follow the access list: the owner's, the mask as the group's, the others'.
constexpr bool listSetsTheBits = true;
#endif
} // namespace

NewFile::NewFile (const juce::File& file, int mode)
{
    do
        descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             (mode_t) mode);
    while (descriptor < 0 && errno == EINTR);

    result = descriptor >= 0 ? Outcome::created : errno == EEXIST ? Outcome::nameTaken : Outcome::failed;
}

NewFile::~NewFile()
{
    close();
}

bool NewFile::write (const void* data, size_t size)
{
    if (descriptor < 0)
        return false;

    const auto* bytes = static_cast<const char*> (data);
    size_t total = 0;

    // A limit set by the shell (ulimit -f) then ends the write as a full disk does.
    const FileSizeSignalHeld signalHeld;
    int error = 0;

    while (total < size)
    {
        const auto n = ::write (descriptor, bytes + total, size - total);

        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = n < 0 ? errno : EIO;
            break;
        }

        total += (size_t) n;
    }

    errno = error;
    return total == size;
}

bool NewFile::takeAccess (const Access& of)
{
    if (descriptor < 0)
        return false;

    // The group first: the bits and the list depend on whether it could be
    // given. The owner last: once the file is another's, only a saver that
    // may change any file's access may set them, which root may not under a
    // service manager's limits. An ordinary saver may give any group it is in
    // (the one the file has too), and stays the owner.
    auto bits = of.permissions & 0777;
    const auto group = (gid_t) of.group;
    const auto change = ownerChange.load();
    const bool regrouped = change (descriptor, (unsigned int) -1, group) == 0;

    // Only a group the saver may not give leaves it another one below; any
    // other failure (no room: a full quota) fails the save, as bytes that find
    // no room do.
    if (! regrouped && ! mayNotBeGiven (errno))
        return false;

    // A setgid folder of the file's own group gives it that group all the same.
    struct stat status;
    const auto endsWith = regrouped ? group : ::fstat (descriptor, &status) == 0 ? status.st_gid : (gid_t) -1;
    const Regroup regroup { endsWith == group, group, endsWith };

    if (! regroup.given)
    {
        // The saver's group (or a setgid folder's) stays: it gets no more than
        // others, and others, among them the group the file had, no more than
        // that group.
        const auto both = (bits >> 3) & bits & 07;
        bits = (bits & 0700) | (both << 3) | both;
    }

    // The list of the file replaced, or none at all, whatever the folder hands
    // down; where that fails, only the owner may use the file. A list that
    // finds no room on the disk fails the save, as bytes that find none do.
    errno = 0;
    const bool listGiven = ! of.listKnown ? false
                           : of.list == nullptr ? giveNoList (descriptor, bits)
                                                : giveList (descriptor, static_cast<acl_t> (of.list.get()), regroup);

    if (! listGiven && (errno == ENOSPC || errno == EDQUOT))
        return false;

    if (! listGiven)
    {
        bits &= 0700;
        giveNoList (descriptor, bits);
    }

    const bool bitsInTheList = listGiven && of.list != nullptr && listSetsTheBits;

    if (! bitsInTheList && ::fchmod (descriptor, (mode_t) bits) != 0)
        return false;

    // The bits hold no setuid or setgid, which a change of owner takes away:
    // they stay as given. Only root may give the owner.
    return change (descriptor, of.owner, (unsigned int) -1) == 0 || mayNotBeGiven (errno);
}

bool NewFile::syncToDisk()
{
    if (descriptor < 0)
        return false;

    int status;

    do
        status = ::fsync (descriptor);
    while (status != 0 && errno == EINTR);

    return status == 0;
}

bool NewFile::close()
{
    if (descriptor < 0)
        return false;

    // Never retried: the descriptor is gone whatever close() says.
    const bool closed = ::close (descriptor) == 0;
    descriptor = -1;
    return closed;
}

OwnerChange changeOwnersWith (OwnerChange change)
{
    return ownerChange.exchange (change != nullptr ? change : systemOwnerChange);
}

std::optional<juce::int64> statusChangeTime (const juce::File& file)
{
    struct stat status;

    if (::lstat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt;

   #if defined(__APPLE__)
    const auto& changed = status.st_ctimespec;
   #else
    const auto& changed = status.st_ctim;
   #endif

    return (juce::int64) changed.tv_sec * 1000000000 + (juce::int64) changed.tv_nsec;
}

std::optional<Access> accessOfRegularFile (const juce::File& file)
{
    struct stat status;

    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG (status.st_mode))
        return std::nullopt;

    auto list = listOf (file.getFullPathName().toRawUTF8());
    return Access { (int) (status.st_mode & 0777), (unsigned int) status.st_uid, (unsigned int) status.st_gid,
                    std::move (list.list), list.known };
}

Access withOwnerReadingAndWriting (const Access& access)
{
    auto given = access;
    given.permissions |= 0600;

   #if ! defined(__APPLE__)
    // The list's owner entry stands for the owner's bits.
    if (access.list != nullptr)
    {
        const auto copy = ::acl_dup (static_cast<acl_t> (access.list.get()));
        acl_entry_t entry;
        bool found = false;

        for (int which = ACL_FIRST_ENTRY; copy != nullptr && ! found && ::acl_get_entry (copy, which, &entry) == 1;
             which = ACL_NEXT_ENTRY)
        {
            acl_tag_t tag;
            found = ::acl_get_tag_type (entry, &tag) == 0 && tag == ACL_USER_OBJ;
        }

        const auto ownerMay = found ? permissionsOf (entry) : -1;

        if (ownerMay >= 0 && setPermissions (entry, ownerMay | 6))
        {
            given.list = freedWhenLetGo (copy);
        }
        else
        {
            // Not known as it must be given: only the owner may then use the file.
            if (copy != nullptr)
                ::acl_free (copy);

            given.listKnown = false;
        }
    }
   #endif

    return given;
}

bool mayWrite (const juce::File& file)
{
    // The kernel's own check with the effective ids, access lists included;
    // for root that is any file it could open for writing.
    return ::faccessat (AT_FDCWD, file.getFullPathName().toRawUTF8(), W_OK, AT_EACCESS) == 0;
}

Lock lockOf (const juce::File& file)
{
    const auto name = file.getFullPathName();
    struct stat status;

    if (::lstat (name.toRawUTF8(), &status) != 0 || ! (S_ISREG (status.st_mode) || S_ISDIR (status.st_mode)))
        return Lock::none;

   #if defined(__APPLE__)
    const auto flags = status.st_flags;
    return (flags & (UF_IMMUTABLE | SF_IMMUTABLE)) != 0 ? Lock::immutable
         : (flags & (UF_APPEND | SF_APPEND)) != 0       ? Lock::appendOnly
                                                         : Lock::none;
   #elif defined(__linux__)
    // The attributes are read from an open file: opened only to be read, never
    // followed, and not waited on.
    int descriptor;

    do
        descriptor = ::open (name.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);

    if (descriptor < 0)
        return Lock::none;

    int flags = 0;
    const bool read = ::fstat (descriptor, &status) == 0 && (S_ISREG (status.st_mode) || S_ISDIR (status.st_mode))
                      && ::ioctl (descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close (descriptor);

    if (! read)
        return Lock::none;

    return (flags & FS_IMMUTABLE_FL) != 0 ? Lock::immutable
         : (flags & FS_APPEND_FL) != 0    ? Lock::appendOnly
                                          : Lock::none;
   #else
    return Lock::none;
   #endif
}

namespace
{
/** Whether this thread may rename over another owner's file in a sticky folder:
    on Linux by the capability the kernel asks for (root that gave it up may
    not; a process given it may), elsewhere as root. */
bool mayOverrideOwners()
{
   #if defined(__linux__)
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};

    if (::syscall (SYS_capget, &header, data) == 0)
        return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
   #endif

    return ::geteuid() == 0;
}
} // namespace

bool mayReplace (const juce::File& file)
{
    struct stat entry, folder;

    if (::lstat (file.getFullPathName().toRawUTF8(), &entry) != 0)
        return true;

    if (::stat (file.getParentDirectory().getFullPathName().toRawUTF8(), &folder) != 0
        || (folder.st_mode & S_ISVTX) == 0)
        return true;

    const auto saver = ::geteuid();

    if (saver == entry.st_uid || saver == folder.st_uid || mayOverrideOwners())
        return true;

    errno = EPERM;
    return false;
}

bool replace (const juce::File& from, const juce::File& to)
{
    return ::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

Rename renameWithoutReplacing (const juce::File& from, const juce::File& to)
{
    const auto fromName = from.getFullPathName(), toName = to.getFullPathName();
    const auto* fromPath = fromName.toRawUTF8();
    const auto* toPath = toName.toRawUTF8();

    if (renameExclusively (fromPath, toPath) == 0)
        return Rename::done;

    return isUnsupported (errno) ? renameByLinking (from, to) : fromError (errno);
}

Rename renameByLinking (const juce::File& from, const juce::File& to)
{
    const auto fromName = from.getFullPathName(), toName = to.getFullPathName();
    const auto* fromPath = fromName.toRawUTF8();
    const auto* toPath = toName.toRawUTF8();
    struct stat status;

    if (::lstat (fromPath, &status) != 0)
        return fromError (errno);

    if (! S_ISREG (status.st_mode))
        return Rename::failed;

    if (::link (fromPath, toPath) != 0)
        return fromError (errno);

    // Gone from the old name already: another editor has taken it, and the new
    // name holds the bytes all the same.
    if (::unlink (fromPath) == 0 || errno == ENOENT)
        return Rename::done;

    ::unlink (toPath);
    return Rename::failed;
}
} // namespace PosixFiles
