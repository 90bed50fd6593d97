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
