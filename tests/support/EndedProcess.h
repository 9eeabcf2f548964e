#pragma once
// The id of a process that has ended, for files and records that name the
// process they belong to.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane::testing {

/// Starts a child that ends at once and reaps it: its id then belongs to no
/// running process (until the system gives it out again). -1 when no child
/// could be started.
inline pid_t PidOfAnEndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return child;
}

} // namespace morvane::testing
