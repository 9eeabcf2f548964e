#pragma once
// SIGINT and SIGTERM as a request to cancel: the handler only notes the
// signal and wakes a thread of its own, which passes the request on, so that
// the program can finish the file it commits, clean up and report.

#include <functional>
#include <thread>

namespace morvane::platform {

/// While it lives, the first SIGINT or SIGTERM calls AOnCancel once, on a
/// thread of its own (not in the signal handler; AOnCancel may do anything
/// that is safe from another thread). A second one ends the process at
/// once, as that signal does by default. One instance at a time; the
/// handlers that were there before are put back when it goes.
class TCancelSignals {
public:
    explicit TCancelSignals(std::function<void()> AOnCancel);
    ~TCancelSignals();
    TCancelSignals(const TCancelSignals&) = delete;
    TCancelSignals& operator=(const TCancelSignals&) = delete;

    /// False when the handlers could not be installed (no pipe, no thread):
    /// the signals then keep their earlier meaning.
    bool IsActive() const { return FActive; }

private:
    void Watch();

    std::function<void()> FOnCancel;
    int FReadEnd = -1;
    bool FActive = false;
    std::thread FWatcher;
};

} // namespace morvane::platform
