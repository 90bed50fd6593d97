#pragma once

#include <cerrno>

#if defined(__linux__)
 #include <linux/capability.h>
 #include <sys/prctl.h>
 #include <sys/syscall.h>
 #include <unistd.h>
#endif

/** Root without one of its capabilities, as a service manager's limits start
    it (setpriv --bounding-set=-fowner --inh-caps=-fowner). Only Linux keeps
    capabilities apart; elsewhere nothing can be taken away. */
namespace WithoutCapability
{
#if defined(__linux__)
struct Sets
{
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] {};

    bool read()
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return ::syscall (SYS_capget, &header, data) == 0;
    }

    bool write()
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        return ::syscall (SYS_capset, &header, data) == 0;
    }

    static constexpr unsigned int bit (int capability) { return 1u << (capability % 32); }

    bool effective (int capability) const { return (data[capability / 32].effective & bit (capability)) != 0; }
};

/** Whether this thread may use the capability now. */
inline bool holds (int capability)
{
    Sets sets;
    return sets.read() && sets.effective (capability);
}

/** Takes the capability from this process for good, from every set and from
    what it may ever get back, as setpriv does before it starts a program:
    for a forked child. False where this process may not (it is not root). */
inline bool dropForGood (int capability)
{
    Sets sets;

    if (! sets.read() || ::prctl (PR_CAPBSET_DROP, capability, 0, 0, 0) != 0)
        return false;

    auto& set = sets.data[capability / 32];
    set.effective &= ~Sets::bit (capability);
    set.permitted &= ~Sets::bit (capability);
    set.inheritable &= ~Sets::bit (capability);
    return sets.write() && ! holds (capability);
}

/** While it lives, this thread goes without the capability: taken from the
    set the kernel checks (the effective one), and given back at the end, so
    that an editor test may save without it on the thread that saves. */
class Scoped
{
public:
    explicit Scoped (int capability)
    {
        if (! before.read() || ! before.effective (capability))
            return;

        auto without = before;
        without.data[capability / 32].effective &= ~Sets::bit (capability);
        dropped = without.write() && ! holds (capability);
    }

    ~Scoped()
    {
        if (dropped)
            before.write();
    }

    /** False where the thread did not hold it, or could not give it up. */
    bool isDropped() const noexcept { return dropped; }

    Scoped (const Scoped&) = delete;
    Scoped& operator= (const Scoped&) = delete;

private:
    Sets before;
    bool dropped = false;
};
#endif
} // namespace WithoutCapability
