#pragma once
// A mount namespace of the test process's own: what a test mounts there is
// seen by the programs it starts, and vanishes with the process whatever
// becomes of the test (crash, abort, kill).

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>

namespace morvane::testing {

/// Moves this process into a mount namespace of its own, once, with every
/// mount private (nothing propagates back to the system's namespace).
/// Empty on success, else why it is not possible here (tests then skip).
inline const std::string& EnterOwnMountNamespace() {
    static const std::string problem = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return std::string("cannot make a mount namespace: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        return std::string();
    }();
    return problem;
}

} // namespace morvane::testing
