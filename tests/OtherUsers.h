#pragma once

#include "PlantedFiles.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#if defined(__linux__)
 #include <acl/libacl.h>
 #include <sys/acl.h>
#endif

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

/** Saves made by another user than the one the tests run as: in a forked child
    that takes on the user's ids, in a folder every user may reach. */
namespace OtherUsers
{
struct User
{
    uid_t uid;
    gid_t gid;
};

/** An ordinary account of the machine: none where there is none. */
inline std::optional<User> ordinaryUser()
{
    std::optional<User> found;
    ::setpwent();

    while (const auto* entry = ::getpwent())
    {
        if (entry->pw_uid >= 1000 && entry->pw_uid < 65534)
        {
            found = User { entry->pw_uid, entry->pw_gid };
            break;
        }
    }

    ::endpwent();
    return found;
}

/** A group the files of a test may have besides the user's own: as root one
    no one is in, else one of the user's supplementary groups; none where the
    user is in one group only. */
inline std::optional<gid_t> anotherGroup()
{
    if (::geteuid() == 0)
        return (gid_t) 4242;

    std::vector<gid_t> groups ((size_t) std::max (0, ::getgroups (0, nullptr)));
    groups.resize ((size_t) std::max (0, ::getgroups ((int) groups.size(), groups.data())));

    for (const auto group : groups)
        if (group != ::getegid())
            return group;

    return std::nullopt;
}

/** Runs the work in a child of this process, as the same user; its exit
    status is the work's result (-1 when it did not end normally: a signal
    ended it). */
inline int runInChild (const std::function<int()>& work)
{
    const auto child = ::fork();

    if (child == 0)
        ::_exit (work());

    int status = -1;

    if (child < 0 || ::waitpid (child, &status, 0) != child)
        return -1;

    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

/** Runs the work in a child that first takes on the user's ids, with these
    groups; the child's exit status is the work's result (2 when it could not
    switch, -1 when it did not end normally). Everything the work needs is made
    before: the child only switches and works. */
inline int runAs (const User& user, const std::vector<gid_t>& groups, const std::function<int()>& work)
{
    return runInChild ([&]
    {
        if (::setgroups (groups.size(), groups.data()) != 0 || ::setgid (user.gid) != 0 || ::setuid (user.uid) != 0)
            return 2;

        return work();
    });
}

/** A folder under /tmp that every user may reach and write in; removed with all it holds. */
struct SharedFolder
{
    SharedFolder()
    {
        char name[] = "/tmp/corvane-users-XXXXXX";

        if (::mkdtemp (name) != nullptr && ::chmod (name, 0777) == 0)
            folder = juce::File (name);
    }

    ~SharedFolder()
    {
        if (folder != juce::File())
        {
            // A folder the test closed to its user is opened again first.
            ::chmod (folder.getFullPathName().toRawUTF8(), 0777);
            folder.deleteRecursively();
        }
    }

    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (SharedFolder)
};

/** The owner, group and permission bits of what is at the path (through a link). */
struct Ownership
{
    uid_t uid = (uid_t) -1;
    gid_t gid = (gid_t) -1;
    int bits = -1;
};

inline Ownership ownershipOf (const juce::File& file)
{
    struct stat status;

    if (::stat (PlantedFiles::pathOf (file).c_str(), &status) != 0)
        return {};

    return { status.st_uid, status.st_gid, (int) (status.st_mode & 07777) };
}

/** Permission bits as a listing shows them, "0640". */
inline std::string octal (int bits)
{
    std::ostringstream out;
    out << "0" << std::oct << bits;
    return out.str();
}

/** Someone who may use the file: a user with its groups (the first its own). */
struct Principal
{
    const char* label;
    uid_t uid;
    std::vector<gid_t> groups;
};

/** What the principal may do with the file by the kernel's own check (its
    access list included): "rwx" with '-' for what it may not. */
inline std::string whatMay (const Principal& who, const juce::File& file)
{
    const auto path = PlantedFiles::pathOf (file);
    const auto may = OtherUsers::runAs ({ who.uid, who.groups.front() }, who.groups, [&]
    {
        int bits = 8; // apart from a child that could not switch (2)
        bits |= ::access (path.c_str(), R_OK) == 0 ? 4 : 0;
        bits |= ::access (path.c_str(), W_OK) == 0 ? 2 : 0;
        bits |= ::access (path.c_str(), X_OK) == 0 ? 1 : 0;
        return bits;
    });

    if (may < 8)
        return "unknown";

    return std::string (may & 4 ? "r" : "-") + (may & 2 ? "w" : "-") + (may & 1 ? "x" : "-");
}

inline std::vector<std::string> whatEachMay (const std::vector<Principal>& everyone, const juce::File& file)
{
    std::vector<std::string> may;

    for (const auto& who : everyone)
        may.push_back (whatMay (who, file));

    return may;
}

/** No one may do after what it might not before. */
inline ::testing::AssertionResult noOneMayDoMore (const std::vector<Principal>& everyone,
                                                  const std::vector<std::string>& before,
                                                  const std::vector<std::string>& after)
{
    auto result = ::testing::AssertionSuccess();
    bool gained = false;

    for (size_t i = 0; i < everyone.size(); ++i)
    {
        if (before[i] == "unknown" || after[i] == "unknown")
            return ::testing::AssertionFailure() << "what " << everyone[i].label << " may do is unknown";

        for (size_t bit = 0; bit < 3; ++bit)
        {
            if (after[i][bit] != '-' && before[i][bit] == '-')
            {
                if (! gained)
                    result = ::testing::AssertionFailure();

                gained = true;
                result << everyone[i].label << " may do " << after[i] << ", " << before[i] << " before; ";
                break;
            }
        }
    }

    return result;
}

#if defined(__linux__)
/** The access list of the file, in short text with numeric ids; "plain" for
    one that only mirrors the bits. */
inline std::string accessListOf (const juce::File& file)
{
    const auto acl = ::acl_get_file (PlantedFiles::pathOf (file).c_str(), ACL_TYPE_ACCESS);

    if (acl == nullptr)
        return "unreadable";

    std::string text = "plain";

    if (::acl_equiv_mode (acl, nullptr) != 0)
    {
        auto* chars = ::acl_to_any_text (acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
        text = chars != nullptr ? chars : "unprintable";
        ::acl_free (chars);
    }

    ::acl_free (acl);
    return text;
}
#endif

/** How the file differs from one still the owner's alone, as it was (the same owner and
    group, 0600, no list naming anyone); empty when it does not. */
inline std::string howMoreOpenThanTheOwnersAlone (const juce::File& file, const Ownership& before)
{
    const auto after = ownershipOf (file);
    std::string differences;

    if (after.uid != before.uid || after.gid != before.gid)
        differences += "owner or group changed; ";
    if (after.bits != 0600)
        differences += "bits " + octal (after.bits) + "; ";
   #if defined(__linux__)
    if (const auto list = accessListOf (file); list != "plain")
        differences += "list " + list + "; ";
   #endif
    return differences;
}

#if defined(__linux__)

/** Gives the file (or the folder's default) the list; false with errno set when it cannot. */
inline bool setList (const juce::File& file, acl_type_t type, const std::string& text)
{
    const auto acl = ::acl_from_text (text.c_str());

    if (acl == nullptr)
        return false;

    const bool set = ::acl_set_file (PlantedFiles::pathOf (file).c_str(), type, acl) == 0;
    ::acl_free (acl);
    return set;
}
#endif
} // namespace OtherUsers
