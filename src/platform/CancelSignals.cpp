#include "platform/CancelSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

namespace morvane::platform {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// Shared with the handler, which may use only lock-free atomics.
std::atomic<int> gWakeFd{-1};
std::atomic<int> gSignalsSeen{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction gPrevious[std::size(kSignals)];

extern "C" void OnCancelSignal(int ASignal) {
    const int savedErrno = errno;
    if (gSignalsSeen.fetch_add(1) > 0) {
        // The second signal: its default action, now (after this returns).
        ::signal(ASignal, SIG_DFL);
        ::raise(ASignal);
    } else if (const int fd = gWakeFd.load(); fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

TCancelSignals::TCancelSignals(std::function<void()> AOnCancel) : FOnCancel(std::move(AOnCancel)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    FReadEnd = fds[0];
    gSignalsSeen.store(0);
    gWakeFd.store(fds[1]);
    try {
        FWatcher = std::thread([this] { Watch(); });
    } catch (const std::system_error&) {
        gWakeFd.store(-1);
        ::close(fds[1]);
        ::close(FReadEnd);
        FReadEnd = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = OnCancelSignal;
    ::sigemptyset(&action.sa_mask);
    for (const int signal : kSignals)
        ::sigaddset(&action.sa_mask, signal);
    // Calls under way go on: the cancel is seen between steps of the run.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &gPrevious[i]);
    FActive = true;
}

TCancelSignals::~TCancelSignals() {
    if (FActive)
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    // Closing the write end ends the watcher's read.
    if (const int fd = gWakeFd.exchange(-1); fd >= 0)
        ::close(fd);
    if (FWatcher.joinable())
        FWatcher.join();
    if (FReadEnd >= 0)
        ::close(FReadEnd);
}

void TCancelSignals::Watch() {
    char byte = 0;
    for (;;) {
        const ssize_t got = ::read(FReadEnd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return; // the write end was closed: no more signals are watched
        if (FOnCancel)
            FOnCancel();
        // One request only; the next signal ends the process in the handler.
    }
}

} // namespace morvane::platform
