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

    std::size_t Prepare(std::size_t AIndex) {
        {
            const std::lock_guard lock(Lock);
            Prepared.push_back(AIndex);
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
    TAhead Make() {
        return TAhead(
            Sizes.size(), [this](std::size_t AIndex) { return Prepare(AIndex); },
            [this](std::size_t AIndex) { return Size(AIndex); },
            [this](std::size_t AIndex) { Discard(AIndex); });
    }

    std::vector<std::uint64_t> Sizes;
    std::mutex Lock;
    std::condition_variable PreparedChanged;
    std::vector<std::size_t> Prepared;
    std::vector<std::thread::id> Threads;
    std::vector<long long> HeldAtStart;
    std::vector<std::size_t> Discarded;
    std::size_t PreparedCount = 0;
    std::size_t Asked = 0;
};

TEST(ReadAhead, HandsOverEveryResultInOrderFromAnotherThread) {
    TItems items(std::vector<std::uint64_t>(100, 100));
    {
        TAhead ahead = items.Make();
        ahead.Start(0);
        for (std::size_t i = 0; i < 100; ++i)
            EXPECT_EQ(items.Take(ahead, i), i * 10);
    }
    std::vector<std::size_t> expected(100);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = i;
    EXPECT_EQ(items.Prepared, expected);
    EXPECT_TRUE(items.Discarded.empty());
    for (const std::thread::id thread : items.Threads)
        EXPECT_NE(thread, std::this_thread::get_id());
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
        {"items over the byte limit: only while the caller waits", TAhead::kMaxBytesAhead + 1,
         -1},
    };
    // More items than may be ahead.
    constexpr std::size_t kCount = TAhead::kMaxItemsAhead + 32;
    for (const TCase& c : cases) {
        TItems items(std::vector<std::uint64_t>(kCount, c.Size));
        {
            TAhead ahead = items.Make();
            ahead.Start(0);
            // Before the first item is asked for, the worker runs as far
            // ahead as it may; that it goes no further is what HeldAtStart
            // tells below, whenever the worker would have overstepped.
            const auto expected = static_cast<std::size_t>(c.MaxAhead + 1);
            ASSERT_TRUE(items.WaitUntilPrepared(expected)) << c.Name;
            EXPECT_EQ(items.PreparedSoFar(), expected) << c.Name;
            for (std::size_t i = 0; i < kCount; ++i)
                EXPECT_EQ(items.Take(ahead, i), i * 10) << c.Name;
        }
        EXPECT_EQ(items.Prepared.size(), kCount) << c.Name;
        // Reached at the start, never passed later.
        EXPECT_EQ(*std::max_element(items.HeldAtStart.begin(), items.HeldAtStart.end()),
                  c.MaxAhead)
            << c.Name;
    }
}

TEST(ReadAhead, StopDiscardsWhatWasNotTakenAndStartGoesOnFromTheGivenItem) {
    TItems items(std::vector<std::uint64_t>(20, 10));
    TAhead ahead = items.Make();
    ahead.Start(0);
    EXPECT_EQ(items.Take(ahead, 0), 0u);
    EXPECT_EQ(items.Take(ahead, 1), 10u);
    while (true) { // until the worker has run ahead
        const std::lock_guard lock(items.Lock);
        if (items.Prepared.size() >= 4)
            break;
    }
    ahead.Stop();
    EXPECT_FALSE(ahead.IsRunning());
    std::vector<std::size_t> discarded;
    std::vector<std::size_t> preparedBeforeRestart;
    {
        const std::lock_guard lock(items.Lock);
        discarded = items.Discarded;
        preparedBeforeRestart = items.Prepared;
    }
    // Everything prepared but not taken, and nothing else.
    ASSERT_FALSE(discarded.empty());
    for (std::size_t i = 0; i < discarded.size(); ++i)
        EXPECT_EQ(discarded[i], i + 2);
    EXPECT_EQ(preparedBeforeRestart.size(), discarded.size() + 2);

    ahead.Start(5); // item 2 to 4 are the caller's own now
    EXPECT_TRUE(ahead.IsRunning());
    for (std::size_t i = 5; i < 20; ++i)
        EXPECT_EQ(items.Take(ahead, i), i * 10);
    const std::lock_guard lock(items.Lock);
    const std::vector<std::size_t> afterRestart(items.Prepared.begin() +
                                                    static_cast<std::ptrdiff_t>(
                                                        preparedBeforeRestart.size()),
                                                items.Prepared.end());
    ASSERT_EQ(afterRestart.size(), 15u);
    EXPECT_EQ(afterRestart.front(), 5u);
    EXPECT_EQ(afterRestart.back(), 19u);
}

TEST(ReadAhead, EndingWhileItemsAreAheadDiscardsThem) {
    TItems items(std::vector<std::uint64_t>(20, 10));
    {
        TAhead ahead = items.Make();
        ahead.Start(0);
        EXPECT_EQ(items.Take(ahead, 0), 0u);
    }
    EXPECT_EQ(items.PreparedCount, 1u) << "every result not taken was discarded";
}

} // namespace
} // namespace morvane::app::output
