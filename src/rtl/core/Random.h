#pragma once
// The program's one pseudo-random generator (random numbering order, random
// choice from a sequence). It is seeded once when first used; tests fix the
// seed with SeedRandom so that random operations become repeatable.

#include <cstdint>

namespace morvane::rtl {

/// A uniformly distributed integer in [0, upper); 0 when upper <= 0.
/// Thread-safe.
std::int32_t RandomBelow(std::int32_t upper);

/// Restarts the generator from the given seed.
void SeedRandom(std::uint64_t seed);

} // namespace morvane::rtl
