#include "app/output/ReadAhead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace morvane::app::output {
namespace {

using TAhead = TReadAhead<std::size_t>;

/// Items of given sizes; records what was prepared, on which thread, and
/// how far ahead of the caller each preparation began: the results prepared
/// and not yet asked for (-1: the caller waits for the item itself).
struct TItems {
    explicit TItems(std::vector<std::uint64_t> ASizes) : Sizes(std::move(ASizes)) {}

    std::size_t Prepare(std::size_t AIndex, std::size_t AWorker) {
        {
            const std::lock_guard lock(Lock);
            Prepared.push_back(AIndex);
            Workers.push_back(AWorker);
            Threads.push_back(std::this_thread::get_id());
            HeldAtStart.push_back(static_cast<long long>(PreparedCount++) -
                                  static_cast<long long>(Asked));
        }
        PreparedChanged.notify_all();
        return AIndex * 10;
    }
    /// Waits until ACount items were prepared (false after 10 s).
    bool WaitUntilPrepared(std::size_t ACount) {
        std::unique_lock lock(Lock);
        return PreparedChanged.wait_for(lock, std::chrono::seconds(10),
                                        [&] { return Prepared.size() >= ACount; });
    }
    std::uint64_t Size(std::size_t AIndex) const { return Sizes[AIndex]; }
    std::size_t PreparedSoFar() {
        const std::lock_guard lock(Lock);
        return Prepared.size();
    }
    void Discard(std::size_t AIndex) {
        const std::lock_guard lock(Lock);
        Discarded.push_back(AIndex);
        --PreparedCount;
    }
    std::size_t Take(TAhead& AAhead, std::size_t AIndex) {
        {
            const std::lock_guard lock(Lock);
            Asked = AIndex + 1;
        }
        return AAhead.Take(AIndex);
    }
    TAhead Make(std::size_t AWorkers) {
        return TAhead(
            Sizes.size(), AWorkers,
            [this](std::size_t AIndex, std::size_t AWorker) { return Prepare(AIndex, AWorker); },
            [this](std::size_t AIndex) { return Size(AIndex); },
            [this](std::size_t AIndex) { Discard(AIndex); });
    }

    std::vector<std::uint64_t> Sizes;
    std::mutex Lock;
    std::condition_variable PreparedChanged;
    std::vector<std::size_t> Prepared;
    std::vector<std::size_t> Workers;
    std::vector<std::thread::id> Threads;
    std::vector<long long> HeldAtStart;
    std::vector<std::size_t> Discarded;
    std::size_t PreparedCount = 0;
    std::size_t Asked = 0;
};

/// One worker, and several (more than there are items in a claim).
constexpr std::size_t kWorkerCounts[] = {1, 3, 8};

TEST(ReadAhead, HandsOverEveryResultInOrderFromOtherThreads) {
    for (const std::size_t workers : kWorkerCounts) {
        TItems items(std::vector<std::uint64_t>(300, 100));
        {
            TAhead ahead = items.Make(workers);
            EXPECT_EQ(ahead.WorkerCount(), workers);
            ahead.Start(0);
            for (std::size_t i = 0; i < 300; ++i)
                ASSERT_EQ(items.Take(ahead, i), i * 10) << workers << " workers";
        }
        // Each item once, whatever the order the workers went in.
        std::vector<std::size_t> prepared = items.Prepared;
        std::ranges::sort(prepared);
        std::vector<std::size_t> expected(300);
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = i;
        EXPECT_EQ(prepared, expected) << workers << " workers";
        if (workers == 1) {
            EXPECT_EQ(items.Prepared, expected) << "one worker goes in list order";
        }
        EXPECT_TRUE(items.Discarded.empty());
        for (const std::thread::id thread : items.Threads)
            EXPECT_NE(thread, std::this_thread::get_id());
        for (const std::size_t worker : items.Workers)
            EXPECT_LT(worker, workers);
    }
}

TEST(ReadAhead, SeveralWorkersPrepareAtOnce) {
    // The first four preparations wait until all four have begun: only
    // four threads working at once get past it.
    constexpr std::size_t kAtOnce = 4;
    std::mutex lock;
    std::condition_variable begun;
    std::size_t begunCount = 0;
    std::atomic<bool> metInTime{true};
    std::vector<std::size_t> workersMet;
    TAhead ahead(
        40, kAtOnce,
        [&](std::size_t AIndex, std::size_t AWorker) {
            std::unique_lock guard(lock);
            if (begunCount < kAtOnce) {
                ++begunCount;
                workersMet.push_back(AWorker);
                begun.notify_all();
                if (!begun.wait_for(guard, std::chrono::seconds(10),
                                    [&] { return begunCount == kAtOnce; }))
                    metInTime = false;
            }
            return AIndex * 10;
        },
        [](std::size_t) { return std::uint64_t{10}; }, [](std::size_t) {});
    ahead.Start(0);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_EQ(ahead.Take(i), i * 10);
    EXPECT_TRUE(metInTime.load()) << "the four preparations ran one after the other";
    std::ranges::sort(workersMet);
    EXPECT_EQ(workersMet, (std::vector<std::size_t>{0, 1, 2, 3})) << "each on a worker of its own";
}

TEST(ReadAhead, StaysWithinItsLimits) {
    struct TCase {
        const char* Name;
        std::uint64_t Size;
        long long MaxAhead; ///< the most HeldAtStart may be, and is
    };
    const TCase cases[] = {
        {"small items: the item limit", 10, static_cast<long long>(TAhead::kMaxItemsAhead) - 1},
        {"items of a third of the byte limit", TAhead::kMaxBytesAhead / 3, 2},
        {"items over the byte limit: only while the caller waits", TAhead::kMaxBytesAhead + 1, -1},
    };
    // More items than may be ahead.
    constexpr std::size_t kCount = TAhead::kMaxItemsAhead + 32;
    for (const std::size_t workers : kWorkerCounts) {
        for (const TCase& c : cases) {
            TItems items(std::vector<std::uint64_t>(kCount, c.Size));
            {
                TAhead ahead = items.Make(workers);
                ahead.Start(0);
                // Before the first item is asked for, the workers run as far
                // ahead as they may; that they go no further is what
                // HeldAtStart tells below, whenever one would have overstepped.
                const auto expected = static_cast<std::size_t>(c.MaxAhead + 1);
                ASSERT_TRUE(items.WaitUntilPrepared(expected)) << c.Name;
                EXPECT_EQ(items.PreparedSoFar(), expected) << c.Name << ", " << workers;
                for (std::size_t i = 0; i < kCount; ++i)
                    EXPECT_EQ(items.Take(ahead, i), i * 10) << c.Name;
            }
            EXPECT_EQ(items.Prepared.size(), kCount) << c.Name;
            // Reached at the start, never passed later.
            EXPECT_EQ(*std::max_element(items.HeldAtStart.begin(), items.HeldAtStart.end()),
                      c.MaxAhead)
                << c.Name << ", " << workers << " workers";
        }
    }
}

TEST(ReadAhead, ItemsOverTheByteLimitGoToTheFirstWorkerOnly) {
    // Small items and large ones mixed: the large ones are held one at a
    // time, and all by the same thread (so that their blocks stay in one
    // heap), while the small ones are shared out.
    std::vector<std::uint64_t> sizes;
    for (std::size_t i = 0; i < 120; ++i)
        sizes.push_back(i % 5 == 2 ? TAhead::kMaxBytesAhead + 1 : 100);
    TItems items(sizes);
    {
        TAhead ahead = items.Make(4);
        ahead.Start(0);
        for (std::size_t i = 0; i < sizes.size(); ++i)
            ASSERT_EQ(items.Take(ahead, i), i * 10);
    }
    ASSERT_EQ(items.Prepared.size(), sizes.size());
    for (std::size_t k = 0; k < items.Prepared.size(); ++k)
        if (sizes[items.Prepared[k]] > TAhead::kMaxBytesAhead) {
            EXPECT_EQ(items.Workers[k], 0u) << "item " << items.Prepared[k];
            EXPECT_EQ(items.HeldAtStart[k], -1) << "only while the caller waits for it";
        }
}

TEST(ReadAhead, StopDiscardsWhatWasNotTakenAndStartGoesOnFromTheGivenItem) {
    for (const std::size_t workers : kWorkerCounts) {
        TItems items(std::vector<std::uint64_t>(40, 10));
        TAhead ahead = items.Make(workers);
        ahead.Start(0);
        EXPECT_EQ(items.Take(ahead, 0), 0u);
        EXPECT_EQ(items.Take(ahead, 1), 10u);
        ASSERT_TRUE(items.WaitUntilPrepared(4)); // the workers have run ahead
        ahead.Stop();
        EXPECT_FALSE(ahead.IsRunning());
        std::vector<std::size_t> discarded;
        std::vector<std::size_t> preparedBeforeRestart;
        {
            const std::lock_guard lock(items.Lock);
            discarded = items.Discarded;
            preparedBeforeRestart = items.Prepared;
        }
        // Everything prepared but not taken, in list order, and nothing else.
        EXPECT_TRUE(std::ranges::is_sorted(discarded));
        std::vector<std::size_t> notTaken = preparedBeforeRestart;
        std::erase_if(notTaken, [](std::size_t AIndex) { return AIndex < 2; });
        std::ranges::sort(notTaken);
        EXPECT_EQ(discarded, notTaken) << workers << " workers";
        EXPECT_GE(discarded.size(), 2u);

        ahead.Start(5); // item 2 to 4 are the caller's own now
        EXPECT_TRUE(ahead.IsRunning());
        for (std::size_t i = 5; i < 40; ++i)
            EXPECT_EQ(items.Take(ahead, i), i * 10);
        const std::lock_guard lock(items.Lock);
        std::vector<std::size_t> afterRestart(
            items.Prepared.begin() + static_cast<std::ptrdiff_t>(preparedBeforeRestart.size()),
            items.Prepared.end());
        std::ranges::sort(afterRestart);
        std::vector<std::size_t> expected;
        for (std::size_t i = 5; i < 40; ++i)
            expected.push_back(i);
        EXPECT_EQ(afterRestart, expected) << workers << " workers";
    }
}

TEST(ReadAhead, EndingWhileItemsAreAheadDiscardsThem) {
    for (const std::size_t workers : kWorkerCounts) {
        TItems items(std::vector<std::uint64_t>(200, 10));
        {
            TAhead ahead = items.Make(workers);
            ahead.Start(0);
            EXPECT_EQ(items.Take(ahead, 0), 0u);
            ASSERT_TRUE(items.WaitUntilPrepared(10));
        }
        EXPECT_EQ(items.PreparedCount, 1u) << "every result not taken was discarded";
    }
}

} // namespace
} // namespace morvane::app::output
