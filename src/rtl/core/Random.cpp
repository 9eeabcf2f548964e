/*
 * Draws random integers from one process-wide generator, created on first use, whose engine and
 * replaceable source share a single mutex.
 */
#include "rtl/core/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

namespace morvane::rtl {

namespace {
struct TGenerator {
    std::mutex Lock;
    std::mt19937_64 Engine{std::random_device{}()}; // guarded by Lock
    TRandomSource Source;                           // guarded by Lock
};

TGenerator& Generator() {
    static TGenerator generator;
    return generator;
}
} // namespace

std::int32_t RandomBelow(std::int32_t upper) {
    if (upper <= 0)
        return 0;
    auto& generator = Generator();
    std::lock_guard lock(generator.Lock);
    // The source runs while Lock is held, so it must not call RandomBelow, SeedRandom or
    // SetRandomSource itself. With upper = 10, a returned 12 becomes 9.
    if (generator.Source)
        return std::clamp(generator.Source(upper), 0, upper - 1);
    return std::uniform_int_distribution<std::int32_t>(0, upper - 1)(generator.Engine);
}

void SeedRandom(std::uint64_t seed) {
    auto& generator = Generator();
    std::lock_guard lock(generator.Lock);
    generator.Engine.seed(seed);
}

TRandomSource SetRandomSource(TRandomSource source) {
    auto& generator = Generator();
    std::lock_guard lock(generator.Lock);
    // After the swap the parameter holds the previous source.
    std::swap(generator.Source, source);
    return source;
}

} // namespace morvane::rtl
