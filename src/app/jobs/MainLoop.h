#pragma once
// The main thread's event loop as the scheduler and the message hub see it.

#include "app/jobs/Clock.h"

#include <cstdint>
#include <functional>

namespace morvane::app::jobs {

/// Runs calls on the main thread: calls posted from any thread, and timers.
/// The windowed program implements it with its GUI toolkit's loop, the
/// command line with TPlainMainLoop, tests with TManualMainLoop.
class IMainLoop {
public:
    using TCall = std::function<void()>;
    /// Identifies a timer; 0 is never a valid id.
    using TTimerId = std::uint64_t;

    virtual ~IMainLoop() = default;

    /// Queues ACall to run on the main thread after every call posted before
    /// it. Safe from any thread.
    virtual void Post(TCall ACall) = 0;

    /// Runs ACall once on the main thread, AIntervalMs after now (negative
    /// counts as 0). Main thread only, like the other timer functions.
    virtual TTimerId StartOneShotTimer(std::int64_t AIntervalMs, TCall ACall) = 0;

    /// Runs ACall every AIntervalMs (at least 1) until cancelled; each run is
    /// timed from the run before.
    virtual TTimerId StartRepeatingTimer(std::int64_t AIntervalMs, TCall ACall) = 0;

    /// Stops a timer; it does not run again, also not when it is already due.
    /// Ids of finished or cancelled timers are ignored.
    virtual void CancelTimer(TTimerId ATimer) = 0;

    /// The loop's time in milliseconds (monotonic); timers are due against it.
    virtual std::int64_t Now() const = 0;

    /// Runs posted calls and due timers for AMilliseconds, then returns: the
    /// main thread stays responsive while it waits for something (a nested
    /// loop). With 0 it runs only what is ready now.
    virtual void ProcessEvents(std::int64_t AMilliseconds) = 0;

    /// Blocks the main thread for AMilliseconds without running anything.
    virtual void Wait(std::int64_t AMilliseconds) = 0;
};

/// A clock that reads ALoop.Now(); ALoop must outlive it.
inline TClock ClockOf(const IMainLoop& ALoop) {
    return [&ALoop] { return ALoop.Now(); };
}

} // namespace morvane::app::jobs
