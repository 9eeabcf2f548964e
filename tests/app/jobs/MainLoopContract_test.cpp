/*
 * Runs one shared set of main loop checks against both TPlainMainLoop and TManualMainLoop, so the
 * manual loop that other tests rely on is held to the same behaviour as the plain one.
 */
#include "support/MainLoopContract.h"

#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/PlainMainLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::app::jobs {
namespace {

namespace contract = testing::main_loop_contract;

template <class TLoop> class MainLoopContract : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no timer or posted call carries over from
    // one check to the next.
    TLoop FLoop;
};

using TLoops = ::testing::Types<TPlainMainLoop, TManualMainLoop>;
TYPED_TEST_SUITE(MainLoopContract, TLoops);

TYPED_TEST(MainLoopContract, PostedCallsRunOnTheLoopThreadInPostingOrder) {
    EXPECT_EQ(contract::PostedCallsRunOnTheLoopThreadInPostingOrder(this->FLoop), std::nullopt);
}

TYPED_TEST(MainLoopContract, TimersRunInDueOrderAndCancelledOnesNever) {
    EXPECT_EQ(contract::TimersRunInDueOrderAndCancelledOnesNever(this->FLoop), std::nullopt);
}

TYPED_TEST(MainLoopContract, WaitRunsNothingAndNestedProcessingRunsWhatIsQueued) {
    EXPECT_EQ(contract::WaitRunsNothingAndNestedProcessingRunsWhatIsQueued(this->FLoop),
              std::nullopt);
}

} // namespace
} // namespace morvane::app::jobs
