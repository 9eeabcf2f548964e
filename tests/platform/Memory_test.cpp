/*
 * Checks byte by byte what DiscardPages does to a buffer filled with 0xAB: whole pages inside the
 * range read as zero afterwards, partly covered pages keep their bytes, and a range shorter than
 * kPrefaultMinBytes stays untouched.
 */
#include "platform/Memory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace morvane::platform {
namespace {

TEST(Memory, DiscardingPagesLosesOnlyTheWholePagesInsideTheRange) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    struct TCase {
        const char* What;
        std::size_t Offset; ///< from a page boundary
        std::size_t Size;
    };
    const TCase cases[] = {
        {"starting and ending inside pages", 100, kPrefaultMinBytes + 3 * page + 50},
        {"on page boundaries", 0, kPrefaultMinBytes + 4 * page},
        {"below the size that is given back", 100, kPrefaultMinBytes - 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Pages of their own, so that the whole pages are known.
        std::vector<unsigned char> block(c.Offset + c.Size + 3 * page, 0xAB);
        // Rounding up costs at most one byte less than a page, so the three spare pages leave room
        // to look past the range.
        auto* const base = reinterpret_cast<unsigned char*>(
            (reinterpret_cast<std::uintptr_t>(block.data()) + page - 1) / page * page);
        unsigned char* const begin = base + c.Offset;
        DiscardPages(begin, c.Size);

        // The start rounds up and the end down: with 4096-byte pages, offset 100 gives 4096,
        // offset 0 stays 0.
        const std::size_t firstWhole = (c.Offset + page - 1) / page * page;
        const std::size_t endWhole = (c.Offset + c.Size) / page * page;
        const bool discards = c.Size >= kPrefaultMinBytes;
        for (std::size_t at = 0; at < c.Offset + c.Size + page; ++at) {
            const bool inside = discards && at >= firstWhole && at < endWhole;
            ASSERT_EQ(base[at], inside ? 0 : 0xAB) << "byte " << at;
        }
        EXPECT_TRUE(std::all_of(block.data(), base, [](unsigned char b) { return b == 0xAB; }));
    }
}

} // namespace
} // namespace morvane::platform
