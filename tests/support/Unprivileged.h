#pragma once
// Runs part of a test as a user without privileges, so that permission
// checks happen as they do for an ordinary user even when the tests run as
// root (as they do in CI).

#include <sys/types.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <functional>

namespace morvane::testing {

/// The user and group "nobody".
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

/// Exit code of ARun when the child could not drop its privileges.
inline constexpr int kCouldNotDropPrivileges = 100;

/// Runs ABody in a child process; when the tests run as root the child first
/// becomes "nobody" (no supplementary groups). Returns ABody's result, or
/// kCouldNotDropPrivileges, or -1 when the child did not exit normally.
/// ABody runs in the child: it reports by its result, not by assertions.
inline int RunUnprivileged(const std::function<int()>& ABody) {
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 ||
             ::setuid(kUnprivilegedUser) != 0))
            ::_exit(kCouldNotDropPrivileges);
        ::_exit(ABody());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        ;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace morvane::testing
