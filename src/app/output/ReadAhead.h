#pragma once
// Preparing the items of an output run ahead of writing them: worker threads
// run through the items in list order while the caller takes the results
// one by one, in the same order, and writes them.

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace morvane::app::output {

/// Runs a preparation over items [first, count) on worker threads of its
/// own, ahead of the caller by at most kMaxItemsAhead items and
/// kMaxBytesAhead bytes of source files (one item always may be ahead). An
/// item larger than the byte limit is prepared only once the caller waits
/// for it, so that at most one such item is held at any time.
///
/// The workers claim a few items at a time under a lock and hand each
/// result over through a slot of their own in a ring; the caller takes a
/// result that is ready without a lock, and sleeps only when it has to wait.
/// Resting workers are woken once there is room for several items.
template <typename TResult> class TReadAhead {
public:
    /// More than the files an output run lets wait for their commit (64),
    /// so that the workers go on while they are committed.
    static constexpr std::size_t kMaxItemsAhead = 72;
    static constexpr std::uint64_t kMaxBytesAhead = 1 << 20;
    /// Workers that reached the limits rest until this many items were
    /// taken (or the caller waits for the next one): waking one for every
    /// item taken cost two thread switches an item.
    static constexpr std::size_t kItemsPerWake = 16;
    /// How many items a worker claims under one lock.
    static constexpr std::size_t kItemsPerClaim = 4;

    /// Runs on a worker (0 to the number of workers less one), one item at a
    /// time, and must not throw.
    using TPrepare = std::function<TResult(std::size_t AIndex, std::size_t AWorker)>;

    /// AWorkers threads (at least one) run APrepare; ASize gives an item's
    /// size in bytes (called with the lock held, so it must be cheap, and
    /// only for items no worker has claimed); ADiscard is called on the
    /// caller's thread for every result that Stop throws away.
    TReadAhead(std::size_t ACount, std::size_t AWorkers, TPrepare APrepare,
               std::function<std::uint64_t(std::size_t AIndex)> ASize,
               std::function<void(std::size_t AIndex)> ADiscard)
        : FCount(ACount), FPrepare(std::move(APrepare)), FSize(std::move(ASize)),
          FDiscard(std::move(ADiscard)) {
        const std::size_t workers = std::max<std::size_t>(AWorkers, 1);
        FWorkers.reserve(workers);
        try {
            for (std::size_t worker = 0; worker < workers; ++worker)
                FWorkers.emplace_back([this, worker] { Run(worker); });
        } catch (...) {
            Quit();
            throw;
        }
    }

    ~TReadAhead() {
        Stop();
        Quit();
    }
    TReadAhead(const TReadAhead&) = delete;
    TReadAhead& operator=(const TReadAhead&) = delete;

    std::size_t WorkerCount() const { return FWorkers.size(); }

    /// Prepares from AFirst on. Only while stopped (as it is at first).
    void Start(std::size_t AFirst) {
        {
            const std::lock_guard lock(FMutex);
            FNext = AFirst;
            FWanted = AFirst;
            FBytesAhead = 0;
            FRunning = true;
        }
        FWork.notify_all();
    }

    bool IsRunning() const { return FRunning.load(); }

    /// Waits for the result of AIndex and hands it over. AIndex must be the
    /// item after the one taken last since Start (the first at first).
    TResult Take(std::size_t AIndex) {
        TSlot& slot = SlotOf(AIndex);
        if (slot.Filled.load(std::memory_order_acquire) != AIndex + 1)
            WaitFor(AIndex);
        TResult result = std::move(*slot.Result);
        slot.Result.reset();
        const std::uint64_t size = slot.Size;
        slot.Filled.store(0, std::memory_order_relaxed);
        FBytesAhead.fetch_sub(size);
        // Publishes the slot as free: a worker claims its next item only
        // after it has seen this.
        FWanted.store(AIndex + 1);
        if (FResting.load() > 0 && MayHaveRoomForAWake())
            WakeRestingWorkers();
        return result;
    }

    /// Lets the workers end the items they are on and stops them there;
    /// every result not taken is discarded. Nothing more is prepared until
    /// Start.
    void Stop() {
        std::vector<std::size_t> dropped;
        {
            std::unique_lock lock(FMutex);
            FRunning = false;
            FDone.wait(lock, [&] { return FBusy == 0; });
            for (std::size_t index = FWanted; index < FNext; ++index) {
                TSlot& slot = SlotOf(index);
                if (slot.Filled.load() == index + 1)
                    dropped.push_back(index);
            }
            FBytesAhead = 0;
        }
        for (const std::size_t index : dropped) {
            TSlot& slot = SlotOf(index);
            FDiscard(index);
            slot.Result.reset();
            slot.Filled.store(0);
        }
    }

private:
    struct TSlot {
        /// The item whose result the slot holds, plus one; 0 when empty.
        std::atomic<std::size_t> Filled{0};
        std::optional<TResult> Result;
        std::uint64_t Size = 0;
    };

    TSlot& SlotOf(std::size_t AIndex) { return FSlots[AIndex % kMaxItemsAhead]; }

    /// With the lock held. AItemsFree: the room for items that must be left
    /// once the next one is claimed, plus one. An item over the byte limit
    /// is only for the first worker: only one is held at a time anyway, and
    /// the large blocks of its texts are then freed to and reused from the
    /// heap of one thread instead of being kept by the heaps of several.
    bool MayClaimNext(std::size_t AItemsFree, std::size_t AWorker) const {
        if (!FRunning || FNext >= FCount)
            return false;
        const std::uint64_t size = FSize(FNext);
        if (size > kMaxBytesAhead && AWorker != 0)
            return false;
        if (FNext == FWanted && FWaiting)
            return true;
        return FNext - FWanted + AItemsFree <= kMaxItemsAhead &&
               FBytesAhead + size <= kMaxBytesAhead;
    }

    /// Without the lock: whether a resting worker might be able to claim
    /// kItemsPerWake items (the size of the next item as a worker saw it
    /// when it began to rest).
    bool MayHaveRoomForAWake() const {
        return FNext - FWanted + kItemsPerWake <= kMaxItemsAhead &&
               FBytesAhead + FRestingNextSize <= kMaxBytesAhead;
    }

    void WakeRestingWorkers() {
        std::size_t wakes = 0;
        {
            const std::lock_guard lock(FMutex);
            if (!MayClaimNext(kItemsPerWake, 0))
                return;
            const std::size_t room = kMaxItemsAhead - (FNext - FWanted);
            wakes = std::min<std::size_t>(FResting, std::max<std::size_t>(1, room / kItemsPerWake));
            for (std::size_t k = 0; k < wakes; ++k)
                FWork.notify_one();
        }
    }

    /// The caller waits for AIndex, and is woken once the items up to a few
    /// after it are ready, or when the workers can go no further: a wake-up
    /// for every item cost two thread switches an item when the workers were
    /// the slower side.
    void WaitFor(std::size_t AIndex) {
        TSlot& slot = SlotOf(AIndex);
        std::unique_lock lock(FMutex);
        FWakeAt = std::min(AIndex + kItemsPerWake, FCount) - 1;
        FWaiting = true;
        if (FNext == AIndex)
            FWork.notify_all(); // no worker is on it: one may take it now
        FDone.wait(lock, [&] { return slot.Filled.load() == AIndex + 1; });
        FWaiting = false;
    }

    void Run(std::size_t AWorker) {
        std::array<std::uint64_t, kItemsPerClaim> sizes{};
        std::unique_lock lock(FMutex);
        for (;;) {
            if (!FQuit && !MayClaimNext(1, AWorker)) {
                if (FWaiting) // it may wait for what is ready
                    FDone.notify_all();
                FRestingNextSize = FRunning && FNext < FCount ? FSize(FNext) : 0;
                ++FResting;
                FWork.wait(lock, [&] { return FQuit || MayClaimNext(kItemsPerWake, AWorker); });
                --FResting;
            }
            if (FQuit)
                return;
            const std::size_t first = FNext;
            std::size_t claimed = 0;
            do {
                sizes[claimed] = FSize(FNext);
                FBytesAhead += sizes[claimed];
                ++FNext;
                ++claimed;
            } while (claimed < kItemsPerClaim && MayClaimNext(1, AWorker));
            ++FBusy;
            lock.unlock();
            for (std::size_t k = 0; k < claimed && FRunning.load(); ++k)
                Publish(first + k, FPrepare(first + k, AWorker), sizes[k]);
            lock.lock();
            // Items of the claim not prepared (stopped) are given up; Start
            // counts afresh.
            if (--FBusy == 0 && !FRunning)
                FDone.notify_all();
        }
    }

    void Publish(std::size_t AIndex, TResult AResult, std::uint64_t ASize) {
        TSlot& slot = SlotOf(AIndex);
        slot.Result.emplace(std::move(AResult));
        slot.Size = ASize;
        slot.Filled.store(AIndex + 1);
        // Only the caller waiting for this item or one before it needs to
        // know; it sets the flag before it looks at the slot, under the lock,
        // so one of the two sees the other.
        if (FWaiting.load() && AIndex >= FWakeAt.load()) {
            const std::lock_guard lock(FMutex);
            FDone.notify_all();
        }
    }

    void Quit() {
        {
            const std::lock_guard lock(FMutex);
            FQuit = true;
        }
        FWork.notify_all();
        for (std::thread& worker : FWorkers)
            worker.join();
        FWorkers.clear();
    }

    const std::size_t FCount;
    const TPrepare FPrepare;
    const std::function<std::uint64_t(std::size_t)> FSize;
    const std::function<void(std::size_t)> FDiscard;

    std::mutex FMutex;
    std::condition_variable FWork; ///< workers wait for room
    std::condition_variable FDone; ///< the caller waits for a result, Stop for the workers
    std::array<TSlot, kMaxItemsAhead> FSlots;
    // Changed under the lock, read without it where said.
    std::atomic<std::size_t> FNext{0};   ///< the item claimed next
    std::atomic<std::size_t> FWanted{0}; ///< the item the caller takes next (set by it)
    std::atomic<std::uint64_t> FBytesAhead{0};
    std::atomic<std::uint64_t> FRestingNextSize{0};
    std::atomic<std::size_t> FResting{0}; ///< workers waiting for room
    std::atomic<bool> FRunning{false};
    std::atomic<bool> FWaiting{false};   ///< the caller waits in Take
    std::atomic<std::size_t> FWakeAt{0}; ///< the item whose result wakes it
    std::size_t FBusy = 0;               ///< workers preparing claimed items
    bool FQuit = false;
    std::vector<std::thread> FWorkers; ///< last: start once everything else is set up
};

} // namespace morvane::app::output
