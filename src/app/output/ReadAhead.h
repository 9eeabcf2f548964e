#pragma once
// Preparing the items of an output run ahead of writing them: one worker
// thread runs through the items in list order while the caller takes the
// results one by one, in the same order, and writes them.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace morvane::app::output {

/// Runs a preparation over items [first, count) on a worker thread of its
/// own, ahead of the caller by at most kMaxItemsAhead items and
/// kMaxBytesAhead bytes of source files (one item always may be ahead). An
/// item larger than the byte limit is prepared only once the caller waits
/// for it, so that at most one such item is held at any time.
template <typename TResult>
class TReadAhead {
public:
    /// More than the files an output run lets wait for their commit (64),
    /// so that the worker goes on while they are committed.
    static constexpr std::size_t kMaxItemsAhead = 72;
    static constexpr std::uint64_t kMaxBytesAhead = 1 << 20;
    /// A worker that reached the limits rests until this many items were
    /// taken (or the caller waits for the next one): waking it for every
    /// item taken cost two thread switches an item.
    static constexpr std::size_t kItemsPerWake = 16;

    /// APrepare runs on the worker, one item at a time, and must not throw;
    /// ASize gives an item's size in bytes (called with the lock held, so it
    /// must be cheap); ADiscard is called on the caller's thread for every
    /// result that Stop throws away.
    TReadAhead(std::size_t ACount, std::function<TResult(std::size_t AIndex)> APrepare,
               std::function<std::uint64_t(std::size_t AIndex)> ASize,
               std::function<void(std::size_t AIndex)> ADiscard)
        : FCount(ACount), FPrepare(std::move(APrepare)), FSize(std::move(ASize)),
          FDiscard(std::move(ADiscard)), FWorker([this] { Run(); }) {}

    ~TReadAhead() {
        Stop();
        {
            const std::lock_guard lock(FMutex);
            FQuit = true;
        }
        FChanged.notify_all();
        FWorker.join();
    }
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    /// Prepares from AFirst on. Only while stopped (as it is at first).
    void Start(std::size_t AFirst) {
        {
            const std::lock_guard lock(FMutex);
            FNext = FWanted = AFirst;
            FRunning = true;
        }
        FChanged.notify_all();
    }

    bool IsRunning() const {
        const std::lock_guard lock(FMutex);
        return FRunning;
    }

    /// Waits for the result of AIndex and hands it over. AIndex must be the
    /// item after the one taken last since Start (the first at first).
    TResult Take(std::size_t AIndex) {
        std::unique_lock lock(FMutex);
        if (!FReady.contains(AIndex)) {
            FWaiting = true;
            FChanged.notify_all();
            FChanged.wait(lock, [&] { return FReady.contains(AIndex); });
            FWaiting = false;
        }
        auto ready = FReady.extract(AIndex);
        FBytesAhead -= ready.mapped().Size;
        FWanted = AIndex + 1;
        const bool wake = FResting && MayPrepareNext(kItemsPerWake);
        lock.unlock();
        if (wake)
            FChanged.notify_all();
        return std::move(ready.mapped().Result);
    }

    /// Lets the worker end the item it is on and stops it there; every
    /// result not taken is discarded. Nothing more is prepared until Start.
    void Stop() {
        std::map<std::size_t, TReady> dropped;
        {
            std::unique_lock lock(FMutex);
            FRunning = false;
            FChanged.wait(lock, [&] { return !FBusy; });
            dropped.swap(FReady);
            FBytesAhead = 0;
        }
        for (const auto& [index, ready] : dropped)
            FDiscard(index);
    }

private:
    struct TReady {
        TResult Result;
        std::uint64_t Size = 0;
    };

    /// With the lock held. AItemsFree: the room for items that must be left
    /// once the next one is prepared, plus one.
    bool MayPrepareNext(std::size_t AItemsFree) const {
        if (!FRunning || FNext >= FCount)
            return false;
        if (FNext == FWanted && FWaiting)
            return true;
        return FNext - FWanted + AItemsFree <= kMaxItemsAhead &&
               FBytesAhead + FSize(FNext) <= kMaxBytesAhead;
    }

    void Run() {
        std::unique_lock lock(FMutex);
        for (;;) {
            if (!FQuit && !MayPrepareNext(1)) {
                FResting = true;
                FChanged.wait(lock, [&] { return FQuit || MayPrepareNext(kItemsPerWake); });
                FResting = false;
            }
            if (FQuit)
                return;
            const std::size_t index = FNext++;
            const std::uint64_t size = FSize(index);
            FBytesAhead += size;
            FBusy = true;
            lock.unlock();
            TResult result = FPrepare(index);
            lock.lock();
            FBusy = false;
            FReady.emplace(index, TReady{std::move(result), size});
            // Only the caller waiting for an item, or Stop waiting for the
            // worker, needs to know.
            if (FWaiting || !FRunning)
                FChanged.notify_all();
        }
    }

    const std::size_t FCount;
    const std::function<TResult(std::size_t)> FPrepare;
    const std::function<std::uint64_t(std::size_t)> FSize;
    const std::function<void(std::size_t)> FDiscard;

    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    std::map<std::size_t, TReady> FReady;
    std::size_t FNext = 0;   ///< the item the worker prepares next
    std::size_t FWanted = 0; ///< the item the caller takes next
    std::uint64_t FBytesAhead = 0;
    bool FRunning = false;
    bool FWaiting = false; ///< the caller waits in Take
    bool FBusy = false;    ///< the worker is preparing an item
    bool FResting = false; ///< the worker waits for room
    bool FQuit = false;
    std::thread FWorker; ///< last: starts once everything else is set up
};

} // namespace morvane::app::output
