#pragma once
// What every main loop promises (IMainLoop), checked the same way for each
// implementation: the command line's, the tests' manual one and Qt's. Each
// check drives the loop only through IMainLoop and returns what went wrong,
// or nothing, so that GoogleTest and Qt Test can both report it.

#include "app/jobs/MainLoop.h"

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace morvane::testing::main_loop_contract {

using app::jobs::IMainLoop;
using TFailure = std::optional<std::string>;

/// Runs the loop in small steps until ADone holds; false after AMaxSteps.
inline bool RunUntil(IMainLoop& ALoop, const std::function<bool()>& ADone, int AMaxSteps = 2000) {
    for (int step = 0; step < AMaxSteps && !ADone(); ++step)
        ALoop.ProcessEvents(5);
    return ADone();
}

/// Calls posted by several workers run on the thread that drives the loop,
/// each worker's calls in the order it posted them.
inline TFailure PostedCallsRunOnTheLoopThreadInPostingOrder(IMainLoop& ALoop) {
    constexpr int workers = 3, calls = 100;
    std::vector<std::vector<int>> seen(workers);
    bool onLoopThread = true;
    const auto loopThread = std::this_thread::get_id();
    std::vector<std::thread> pool;
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            for (int i = 0; i < calls; ++i)
                ALoop.Post([&, w, i] {
                    seen[static_cast<std::size_t>(w)].push_back(i);
                    onLoopThread = onLoopThread && std::this_thread::get_id() == loopThread;
                });
        });
    for (auto& worker : pool)
        worker.join();
    const bool done = RunUntil(ALoop, [&] {
        for (const auto& list : seen)
            if (list.size() < calls)
                return false;
        return true;
    });
    if (!done)
        return "not every posted call ran";
    if (!onLoopThread)
        return "a posted call ran on another thread";
    for (const auto& list : seen)
        for (int i = 0; i < calls; ++i)
            if (list[static_cast<std::size_t>(i)] != i)
                return "the calls of one worker ran out of order";
    return std::nullopt;
}

/// One-shot timers run once, in the order they fall due; a cancelled one
/// never; a repeating one until it cancels itself.
inline TFailure TimersRunInDueOrderAndCancelledOnesNever(IMainLoop& ALoop) {
    std::vector<std::string> log;
    ALoop.StartOneShotTimer(30, [&] { log.push_back("late"); });
    const auto cancelled = ALoop.StartOneShotTimer(5, [&] { log.push_back("cancelled"); });
    ALoop.StartOneShotTimer(10, [&] { log.push_back("early"); });
    ALoop.CancelTimer(cancelled);
    ALoop.CancelTimer(cancelled);
    int ticks = 0;
    IMainLoop::TTimerId repeating = 0;
    repeating = ALoop.StartRepeatingTimer(2, [&] {
        if (++ticks == 3)
            ALoop.CancelTimer(repeating);
    });
    if (!RunUntil(ALoop, [&] { return log.size() >= 2 && ticks >= 3; }))
        return "the timers did not all run";
    const std::int64_t after = ALoop.Now();
    RunUntil(ALoop, [&] { return ALoop.Now() >= after + 20; });
    if (log != std::vector<std::string>{"early", "late"})
        return "one-shot timers ran out of order, twice or cancelled";
    if (ticks != 3)
        return "the repeating timer ran " + std::to_string(ticks) + " times, not 3";
    return std::nullopt;
}

/// A call that waits runs nothing meanwhile; one that processes events
/// runs what was posted in the meantime, before it goes on.
inline TFailure WaitRunsNothingAndNestedProcessingRunsWhatIsQueued(IMainLoop& ALoop) {
    std::vector<std::string> log;
    ALoop.Post([&] {
        ALoop.Post([&] { log.push_back("queued"); });
        ALoop.Wait(5);
        log.push_back(log.empty() ? "waited" : "ran while waiting");
        ALoop.ProcessEvents(10);
        log.push_back("outer ends");
    });
    if (!RunUntil(ALoop, [&] { return log.size() >= 3; }))
        return "the posted calls did not run";
    if (log != std::vector<std::string>{"waited", "queued", "outer ends"})
        return "order was " + log[0] + ", " + log[1] + ", " + log[2];
    return std::nullopt;
}

} // namespace morvane::testing::main_loop_contract
