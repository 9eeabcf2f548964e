// Benchmarks run with the allocator set up as the program sets it up, so that
// large texts are measured as the program handles them.
#include "platform/Memory.h"

namespace {
const bool kAllocatorReady = [] {
    morvane::platform::KeepLargeBlocksForReuse();
    return true;
}();
} // namespace
