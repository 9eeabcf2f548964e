#pragma once
// The program's one pseudo-random generator (random numbering order, random
// choice from a sequence). It is seeded once, when first used. Tests make
// random operations repeatable by fixing the seed with SeedRandom, or replace
// the generator altogether with SetRandomSource to dictate every draw.

#include <cstdint>
#include <functional>

namespace morvane::rtl {

/// A uniformly distributed integer in [0, upper); 0 when upper <= 0.
/// Thread-safe.
std::int32_t RandomBelow(std::int32_t upper);

/// Restarts the generator from the given seed.
void SeedRandom(std::uint64_t seed);

/// What RandomBelow draws from: called with upper >= 1, it must return a
/// value in [0, upper) (values outside are clamped into it).
using TRandomSource = std::function<std::int32_t(std::int32_t upper)>;

/// Makes RandomBelow draw from `source` instead of the seeded generator; an
/// empty source restores the generator. Returns the source it replaces
/// (empty for the generator).
TRandomSource SetRandomSource(TRandomSource source);

} // namespace morvane::rtl
