#pragma once

#include <juce_core/juce_core.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>

#if defined(__linux__)
 #include <linux/fs.h>
 #include <sys/ioctl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

/** A small file system of its own, mounted for the lifetime of the object:
    a 4 MiB ext4 image of 1 KiB blocks with none kept back for root, mounted
    without the cache that lets equal attribute blocks be shared, so that
    every access list given needs a block of its own; or one in memory that
    holds no access lists. Only root may mount them; where one cannot be made,
    isMounted() is false (the test skips). */
class SmallFileSystem
{
public:
    enum class Kind
    {
        ext4,   // as above
        noLists // a file system in memory that holds no access lists (ramfs)
    };

    explicit SmallFileSystem (Kind kind = Kind::ext4)
    {
        if (::geteuid() != 0)
            return;

        char name[] = "/tmp/corvane-small-XXXXXX";

        // Every user may reach the mounted folder.
        if (::mkdtemp (name) == nullptr || ::chmod (name, 0755) != 0)
            return;

        place = juce::File (name);
        image = place.getChildFile ("image");
        folder = place.getChildFile ("mounted");

        if (! folder.createDirectory() || ! image.create() || ! grow (image, 4 << 20))
            return;

        const auto imagePath = image.getFullPathName().toStdString();
        const auto folderPath = folder.getFullPathName().toStdString();

        if (kind == Kind::noLists ? run ("mount -t ramfs ramfs '" + folderPath + "'")
                                  : run ("mkfs.ext4 -q -F -b 1024 -m 0 '" + imagePath + "'")
                                        && run ("mount -o loop,nombcache '" + imagePath + "' '" + folderPath + "'"))
        {
            mounted = ::chmod (folderPath.c_str(), 0777) == 0;
        }
    }

    ~SmallFileSystem()
    {
        if (mounted)
            run ("umount '" + folder.getFullPathName().toStdString() + "'");

        if (place != juce::File())
            place.deleteRecursively();
    }

    bool isMounted() const noexcept { return mounted; }

    /** The mounted file system's top folder, which anyone may write in. */
    const juce::File& top() const noexcept { return folder; }

    /** Fills the file system, in a folder ".filled" at the top, up to this many
        free blocks of 1 KiB. */
    bool fillLeaving (int freeBlocks)
    {
        const auto filled = folder.getChildFile (".filled");
        const auto spare = filled.getChildFile ("spare");

        if (! filled.createDirectory() || ! fillFile (spare, freeBlocks * 1024, false)
            || ! fillFile (filled.getChildFile ("filler"), 0, true))
            return false;

        // The last blocks the big write left, one small file each.
        for (int i = 0; i < 1000 && fillFile (filled.getChildFile ("block-" + juce::String (i)), 1024, false); ++i) {}

        ::sync();
        const bool freed = spare.deleteFile();
        ::sync();
        return freed;
    }

private:
    juce::File place, image, folder;
    bool mounted = false;

    static bool run (const std::string& command)
    {
        return std::system ((command + " >/dev/null 2>&1").c_str()) == 0;
    }

    static bool grow (const juce::File& file, off_t size)
    {
        return ::truncate (file.getFullPathName().toRawUTF8(), size) == 0;
    }

    /** Writes zeros into a new file: this many bytes, or until the disk is full. */
    static bool fillFile (const juce::File& file, int bytes, bool untilFull)
    {
        const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);

        if (descriptor < 0)
            return false;

        const std::string block (1024, '\0');
        bool fine = true;

        for (int written = 0; untilFull || written < bytes; written += (int) block.size())
        {
            if (::write (descriptor, block.data(), block.size()) != (ssize_t) block.size())
            {
                fine = untilFull && errno == ENOSPC;
                break;
            }
        }

        // A full disk may show only when the blocks are given.
        if (::fsync (descriptor) != 0 && ! (untilFull && errno == ENOSPC))
            fine = false;

        ::close (descriptor);
        return fine;
    }

    JUCE_DECLARE_NON_COPYABLE (SmallFileSystem)
};

/** Every write of this process stops short at the limit (the file-size signal
    ignored, as a full disk does), for the lifetime of the object. */
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit (rlim_t bytes)
    {
        ::getrlimit (RLIMIT_FSIZE, &old);
        oldHandler = std::signal (SIGXFSZ, SIG_IGN);
        struct rlimit limit = old;
        limit.rlim_cur = bytes;
        ::setrlimit (RLIMIT_FSIZE, &limit);
    }

    ~ScopedFileSizeLimit()
    {
        ::setrlimit (RLIMIT_FSIZE, &old);
        std::signal (SIGXFSZ, oldHandler);
    }

private:
    struct rlimit old {};
    void (*oldHandler) (int) = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ScopedFileSizeLimit)
};

/** The file system's append-only or immutable flag on what is at the name,
    for the lifetime of the object (Linux, as root: none is set elsewhere). */
class ScopedFlag
{
public:
    enum Flag
    {
        appendOnly,
        immutable
    };

    ScopedFlag (const juce::File& f, Flag flag) : file (f)
    {
       #if defined(__linux__)
        bit = flag == immutable ? FS_IMMUTABLE_FL : FS_APPEND_FL;
        set = change (true);
       #else
        juce::ignoreUnused (flag);
       #endif
    }

    ~ScopedFlag()
    {
        if (set)
            change (false);
    }

    bool isSet() const noexcept { return set; }

private:
    bool change (bool on) const
    {
       #if defined(__linux__)
        const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

        if (descriptor < 0)
            return false;

        int flags = 0;
        bool changed = ::ioctl (descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | bit : flags & ~bit;
        changed = changed && ::ioctl (descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close (descriptor);
        return changed;
       #else
        juce::ignoreUnused (on);
        return false;
       #endif
    }

    juce::File file;
    int bit = 0;
    bool set = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedFlag)
};

/** Whether the file system the folder is on keeps the flags (ext4 and, from
    Linux 6.0, the file system in memory of /tmp do). */
inline bool keepsFlags (const juce::File& folder)
{
    const auto probe = folder.getChildFile ("flag-probe");

    if (! probe.replaceWithText ("probe"))
        return false;

    const bool kept = ScopedFlag (probe, ScopedFlag::appendOnly).isSet();
    probe.deleteFile();
    return kept;
}
