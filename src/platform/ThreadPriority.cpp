#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace morvane::platform {

namespace {
/// The highest priority a nice value can express.
constexpr int kHighestNice = -20;
} // namespace

bool RaiseCurrentThreadPriority() {
    const auto self = static_cast<id_t>(::gettid());
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, self);
    if (nice == -1 && errno != 0)
        return false;
    if (nice <= kHighestNice)
        return false;
    return ::setpriority(PRIO_PROCESS, self, nice - 1) == 0;
}

} // namespace morvane::platform
