/*
 * Checks a list that calls its receivers in registration order while entries are added and removed
 * during the delivery. The single-threaded cases let a receiver's OnCall change the list from
 * inside its own call and compare the names logged. Two threaded tests check that Remove does not
 * return while another thread is still inside the removed receiver, which is what lets an owner
 * destroy a receiver right after removing it.
 */
#include "app/jobs/ReceiverList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace morvane::app::jobs {
namespace {

struct TReceiver {
    explicit TReceiver(std::string AName = {}) : Name(std::move(AName)) {}
    std::string Name;
    std::function<void()> OnCall; ///< runs inside the call, once set
};

using TList = TReceiverList<TReceiver>;

// Each name is logged before the receiver's action runs, so nested effects show after it. An
// exception from OnCall passes through and the log is lost with it.
std::vector<std::string> Deliver(TList& AList) {
    std::vector<std::string> log;
    AList.ForEach([&](TReceiver& r) {
        log.push_back(r.Name);
        if (r.OnCall)
            r.OnCall();
    });
    return log;
}

TEST(ReceiverList, CallsInRegistrationOrderAndRemovesTheFirstEntry) {
    TReceiver a("a"), b("b"), c("c");
    TList list;
    list.Add(a);
    list.Add(b);
    list.Add(a);
    EXPECT_EQ(Deliver(list), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(Deliver(list), (std::vector<std::string>{"b", "a"}));
    EXPECT_FALSE(list.Remove(c));
    EXPECT_EQ(list.Count(), 2u);
}

/// What the receiver at index Actor does during the first delivery, and the
/// calls that the first and the second delivery make.
struct TChangeCase {
    // Also becomes the test's name suffix, so it may hold only letters, digits and underscores.
    const char* Name;
    // An index from 0 to 2; the receiver at index 3, "late", is not registered at the start and
    // would not be called.
    int Actor;
    std::function<void(TList&, std::vector<TReceiver>&, std::vector<std::string>&)> Change;
    std::vector<std::string> First;
    std::vector<std::string> Second;
};

// Googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the struct's bytes.
void PrintTo(const TChangeCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Name;
}

class ReceiverListChange : public testing::TestWithParam<TChangeCase> {};

TEST_P(ReceiverListChange, DuringADelivery) {
    const TChangeCase& c = GetParam();
    // Filled in one go and not resized afterwards: the list refers to these elements, and a
    // reallocation would move them away.
    std::vector<TReceiver> receivers{TReceiver("a"), TReceiver("b"), TReceiver("c"),
                                     TReceiver("late")};
    TList list;
    for (int i = 0; i < 3; ++i)
        list.Add(receivers[static_cast<std::size_t>(i)]);
    std::vector<std::string> log;
    bool done = false;
    auto logAll = [&](TReceiver& r) {
        log.push_back(r.Name);
        if (r.OnCall)
            r.OnCall();
    };
    receivers[static_cast<std::size_t>(c.Actor)].OnCall = [&] {
        // Makes the change happen in the first delivery only. Without it "AddsOne" would register
        // "late" again during the second.
        if (!std::exchange(done, true))
            c.Change(list, receivers, log);
    };
    list.ForEach(logAll);
    EXPECT_EQ(log, c.First);
    log.clear();
    list.ForEach(logAll);
    EXPECT_EQ(log, c.Second);
}

// The cases share two rules: an entry removed before its turn is not called, even in a delivery
// already under way, and an entry added during a delivery waits for the next one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiverListChange,
    testing::Values(TChangeCase{"RemovesItself",
                                1,
                                [](TList& l, auto& r, auto&) { l.Remove(r[1]); },
                                {"a", "b", "c"},
                                {"a", "c"}},
                    TChangeCase{"RemovesALaterOne",
                                0,
                                [](TList& l, auto& r, auto&) { l.Remove(r[2]); },
                                {"a", "b"},
                                {"a", "b"}},
                    TChangeCase{"RemovesAnEarlierOne",
                                2,
                                [](TList& l, auto& r, auto&) { l.Remove(r[0]); },
                                {"a", "b", "c"},
                                {"b", "c"}},
                    TChangeCase{"RemovesAllThenAddsOne",
                                0,
                                [](TList& l, auto& r, auto&) {
                                    // The receiver being called removes itself as well, and its
                                    // own call still has to finish normally.
                                    l.Remove(r[0]);
                                    l.Remove(r[1]);
                                    l.Remove(r[2]);
                                    // By now this is the only entry, yet the current delivery must
                                    // not reach it: the first log is just "a".
                                    l.Add(r[3]);
                                },
                                {"a"},
                                {"late"}},
                    TChangeCase{"AddsOne",
                                0,
                                [](TList& l, auto& r, auto&) { l.Add(r[3]); },
                                {"a", "b", "c"},
                                {"a", "b", "c", "late"}},
                    TChangeCase{"DeliversAgainAndRemovesInside",
                                0,
                                [](TList& l, auto& r, std::vector<std::string>& log) {
                                    // The inner delivery runs within the outer call of a. It
                                    // reaches a and b, and b removes c, so neither the inner nor
                                    // the outer delivery calls c.
                                    l.ForEach([&](TReceiver& x) {
                                        log.push_back("inner " + x.Name);
                                        if (&x == &r[1])
                                            l.Remove(r[2]);
                                    });
                                },
                                {"a", "inner a", "inner b", "b"},
                                {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReceiverList, CountsOnlyLiveEntriesDuringADelivery) {
    TReceiver a("a"), b("b");
    TList list;
    list.Add(a);
    list.Add(b);
    std::size_t countInside = 0;
    a.OnCall = [&] {
        list.Remove(b);
        // Read while the delivery is still running: b must be gone from the count at once, not
        // only when the delivery ends.
        countInside = list.Count();
        EXPECT_EQ(list.Registrations().size(), 1u);
    };
    Deliver(list);
    EXPECT_EQ(countInside, 1u);
    EXPECT_EQ(list.Count(), 1u);
}

TEST(ReceiverList, ForEachOfReachesOnlyTheGivenRegistrationsStillPresent) {
    TReceiver a("a"), b("b"), c("c");
    TList list;
    list.Add(a);
    list.Add(b);
    // Identifies the registrations of a and b at this moment, not the objects as such. Afterwards
    // c is too new, and b's second registration differs from the one held here, so only a is
    // reached.
    const auto earlier = list.Registrations();
    list.Add(c);
    list.Remove(b);
    list.Add(b); // a new registration of the same object
    std::vector<std::string> log;
    list.ForEachOf(earlier, [&](TReceiver& r) { log.push_back(r.Name); });
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST(ReceiverList, StaysUsableWhenAReceiverThrows) {
    TReceiver a("a"), b("b");
    TList list;
    list.Add(a);
    list.Add(b);
    a.OnCall = [&] {
        // Leaves a removal made during the delivery for the list to deal with while the exception
        // passes through ForEach.
        list.Remove(b);
        throw std::runtime_error("receiver failed");
    };
    EXPECT_THROW(Deliver(list), std::runtime_error);
    // Otherwise the next delivery would throw again. That it returns just "a" shows the removal of
    // b survived the exception.
    a.OnCall = nullptr;
    EXPECT_EQ(Deliver(list), std::vector<std::string>{"a"});
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(list.Count(), 0u);
}

TEST(ReceiverList, RemoveOnAnotherThreadWaitsForTheCallUnderWay) {
    TReceiver a("a");
    TList list;
    list.Add(a);
    // The first latch tells the test that the call has begun, the second keeps the receiver inside
    // it until the test lets go.
    std::latch inCall(1), release(1);
    std::atomic<bool> removed{false};
    a.OnCall = [&] {
        inCall.count_down();
        release.wait();
    };
    std::thread deliverer([&] { Deliver(list); });
    inCall.wait();
    std::thread remover([&] {
        list.Remove(a);
        removed = true;
    });
    // Waits until the remover is blocked in Remove or has returned. The second condition makes a
    // Remove that does not wait fail the test instead of hanging it.
    while (list.WaitingRemovals() == 0 && !removed)
        std::this_thread::yield();
    EXPECT_FALSE(removed) << "returned while the receiver was still being called";
    // The entry stops counting before Remove returns: the removal takes effect first and the
    // waiting follows.
    EXPECT_EQ(list.Count(), 0u) << "no later delivery reaches it";
    // Has to precede both joins, since the deliverer waits for this latch and the remover for the
    // deliverer.
    release.count_down();
    remover.join();
    deliverer.join();
    EXPECT_TRUE(removed);
}

TEST(ReceiverList, NoCallAfterRemoveReturnsWhileOtherThreadsChurn) {
    constexpr int threads = 4, rounds = 300;
    TList list;
    std::atomic<bool> stop{false};
    std::atomic<int> lateCalls{0};
    // Lives on a churner's stack for one round, so its end follows Remove directly, as with a real
    // owner.
    struct TTracked {
        TReceiver Receiver;
        // Written by a churner and read on the delivering thread, hence atomic.
        std::atomic<bool> Removed{false};
    };
    std::vector<std::thread> churners;
    std::latch started(threads);
    for (int t = 0; t < threads; ++t)
        churners.emplace_back([&] {
            started.count_down();
            for (int i = 0; i < rounds; ++i) {
                TTracked tracked;
                // Set before Add, because the deliverer calls OnCall without checking it and an
                // empty std::function would throw.
                tracked.Receiver.OnCall = [&] {
                    if (tracked.Removed)
                        ++lateCalls;
                };
                list.Add(tracked.Receiver);
                list.Remove(tracked.Receiver);
                tracked.Removed = true;
            }
        });
    // Starts delivering once all four churners are running, so that deliveries overlap with their
    // 1200 rounds of adding and removing.
    started.wait();
    std::thread deliverer([&] {
        while (!stop)
            list.ForEach([](TReceiver& r) { r.OnCall(); });
    });
    for (auto& t : churners)
        t.join();
    // Only after the churners have ended, so that deliveries go on for as long as anything is
    // being removed.
    stop = true;
    deliverer.join();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(list.Count(), 0u);
}

} // namespace
} // namespace morvane::app::jobs
