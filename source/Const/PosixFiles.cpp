#include "Const/PosixFiles.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
 #include <sys/syscall.h>
#endif

namespace PosixFiles
{
namespace
{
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

    while (total < size)
    {
        const auto n = ::write (descriptor, bytes + total, size - total);

        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;

        total += (size_t) n;
    }

    return true;
}

bool NewFile::takeAccess (const Access& of)
{
    if (descriptor < 0)
        return false;

    // The group first: the bits depend on whether it could be given.
    auto bits = of.permissions & 0777;
    const auto group = (gid_t) of.group;
    struct stat status;

    if (::fchown (descriptor, (uid_t) -1, group) != 0
        && (::fstat (descriptor, &status) != 0 || status.st_gid != group))
    {
        // The saver's group (or a setgid folder's) stays: it gets no more than others.
        const auto others = bits & 07;
        bits = (bits & ~070) | (((bits >> 3) & others) << 3);
    }

    return ::fchmod (descriptor, (mode_t) bits) == 0;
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

std::optional<Access> accessOfRegularFile (const juce::File& file)
{
    struct stat status;

    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0 || ! S_ISREG (status.st_mode))
        return std::nullopt;

    return Access { (int) (status.st_mode & 0777), (unsigned int) status.st_gid };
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
