/*
 * Holds posted calls and timers for a main loop, which supplies the time and decides when to run
 * them. Callers on other threads add work under FLock, and each addition raises FGeneration and
 * wakes waiters. A loop should read Generation() before it looks for work and pass that value to
 * WaitForChange, so that work arriving in between ends the wait at once.
 */
#include "app/jobs/LoopQueue.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace morvane::app::jobs {

namespace {
/// The timer that runs first: earliest due time, then earliest armed.
template <class TTimers> auto EarliestOf(TTimers& ATimers) {
    // A linear scan, as the map is sorted by id and not by due time. It gives end() for an empty
    // map; the caller must hold FLock.
    return std::min_element(ATimers.begin(), ATimers.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second.FDue, a.second.FOrder) <
               std::pair(b.second.FDue, b.second.FOrder);
    });
}
} // namespace

void TLoopQueue::Post(TCall ACall) {
    std::lock_guard lock(FLock);
    FPosted.push_back(std::move(ACall));
    Changed();
}

TLoopQueue::TTimerId TLoopQueue::AddTimer(std::int64_t ANow, std::int64_t AIntervalMs, TCall ACall,
                                          bool ARepeating) {
    // At time 100, an interval of 0 makes a repeating timer due at 101 and a one-shot timer due at
    // 100.
    const std::int64_t interval = std::max<std::int64_t>(AIntervalMs, ARepeating ? 1 : 0);
    std::lock_guard lock(FLock);
    const TTimerId id = FNextTimerId++;
    FTimers.emplace(id, TTimer{ANow + interval, interval, ARepeating, FNextOrder++,
                               std::make_shared<const TCall>(std::move(ACall))});
    Changed();
    return id;
}

void TLoopQueue::CancelTimer(TTimerId ATimer) {
    std::lock_guard lock(FLock);
    // A one-shot timer is erased before its call runs, so cancelling it from inside that call
    // finds nothing and wakes nobody.
    if (FTimers.erase(ATimer) > 0)
        Changed();
}

std::optional<std::int64_t> TLoopQueue::NextDue() const {
    std::lock_guard lock(FLock);
    const auto earliest = EarliestOf(FTimers);
    if (earliest == FTimers.end())
        return std::nullopt;
    return earliest->second.FDue;
}

std::size_t TLoopQueue::TimerCount() const {
    std::lock_guard lock(FLock);
    return FTimers.size();
}

std::size_t TLoopQueue::PostedCount() const {
    std::lock_guard lock(FLock);
    return FPosted.size();
}

bool TLoopQueue::RunOnePosted() {
    TCall call;
    {
        std::lock_guard lock(FLock);
        if (FPosted.empty())
            return false;
        // The call is moved out so that it can run after the lock is released; posting from it
        // would otherwise lock FLock twice.
        call = std::move(FPosted.front());
        FPosted.pop_front();
    }
    if (call)
        call();
    return true;
}

bool TLoopQueue::RunOneTimer(std::int64_t ANow) {
    std::shared_ptr<const TCall> call;
    {
        std::lock_guard lock(FLock);
        const auto earliest = EarliestOf(FTimers);
        if (earliest == FTimers.end() || earliest->second.FDue > ANow)
            return false;
        // Sharing ownership keeps the function alive while it runs, even if it cancels its own
        // timer and the map entry is destroyed.
        call = earliest->second.FCall;
        if (earliest->second.FRepeating) {
            // Missed runs are not made up: due at 100 with interval 10 but run at 135, the timer
            // is next due at 145.
            earliest->second.FDue = ANow + earliest->second.FInterval;
            earliest->second.FOrder = FNextOrder++;
        } else {
            FTimers.erase(earliest);
        }
    }
    if (*call)
        (*call)();
    return true;
}

std::uint64_t TLoopQueue::Generation() const {
    std::lock_guard lock(FLock);
    return FGeneration;
}

void TLoopQueue::WaitForChange(std::uint64_t AGeneration, std::optional<std::int64_t> AMaxWaitMs) {
    std::unique_lock lock(FLock);
    // The predicate also covers spurious wake-ups and a change made before the wait began.
    const auto changed = [&] { return FGeneration != AGeneration; };
    if (AMaxWaitMs)
        FChanged.wait_for(lock, std::chrono::milliseconds(std::max<std::int64_t>(*AMaxWaitMs, 0)),
                          changed);
    else
        FChanged.wait(lock, changed);
}

void TLoopQueue::Wake() {
    std::lock_guard lock(FLock);
    Changed();
}

void TLoopQueue::Changed() {
    ++FGeneration;
    FChanged.notify_all();
}

void TQueuedMainLoop::Post(TCall ACall) {
    FQueue.Post(std::move(ACall));
}

IMainLoop::TTimerId TQueuedMainLoop::StartOneShotTimer(std::int64_t AIntervalMs, TCall ACall) {
    return FQueue.AddTimer(Now(), AIntervalMs, std::move(ACall), false);
}

IMainLoop::TTimerId TQueuedMainLoop::StartRepeatingTimer(std::int64_t AIntervalMs, TCall ACall) {
    return FQueue.AddTimer(Now(), AIntervalMs, std::move(ACall), true);
}

void TQueuedMainLoop::CancelTimer(TTimerId ATimer) {
    FQueue.CancelTimer(ATimer);
}

} // namespace morvane::app::jobs
