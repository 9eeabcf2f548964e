#pragma once
// The main loop of the command line: a blocking loop without windows.

#include "app/jobs/LoopQueue.h"
#include "app/jobs/MainLoop.h"

#include <atomic>
#include <optional>

namespace morvane::app::jobs {

/// Runs posted calls and timers on the thread that calls Run(), until Quit().
/// Posted calls run before due timers; timers use SteadyMilliseconds().
class TPlainMainLoop final : public TQueuedMainLoop {
public:
    std::int64_t Now() const override;
    void ProcessEvents(std::int64_t AMilliseconds) override;
    void Wait(std::int64_t AMilliseconds) override;

    /// Blocks, running calls as they become due, until Quit() is called; the
    /// calling thread is the main thread. Returns at once after an earlier Quit().
    void Run();
    /// Makes Run() and any nested ProcessEvents() return after the call that
    /// runs now. Safe from any thread; calls still queued are not run.
    void Quit();
    bool IsQuitting() const { return FQuit.load(); }

private:
    /// Runs calls until Quit() or, when given, until Now() reaches ADeadline.
    void RunUntil(std::optional<std::int64_t> ADeadline);

    std::atomic<bool> FQuit{false};
};

} // namespace morvane::app::jobs
