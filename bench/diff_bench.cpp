// Line comparison: a 5,000-line and a 100,000-line text against a copy with
// 1% or 50% of its lines replaced, through the comparer alone and through
// the preview's whole assignment (two comparisons, marks and line maps);
// texts of distinct lines with ten scattered changes; and texts made only of
// the lines "", "{" and "}", through the comparer and the command line's
// unified diff.
//
// The texts are also written to $MORVANE_BENCH_DIR (default
// /tmp/morvane-bench) as diff-<lines>-<percent>-{a,b}.txt and
// diff-repeated-<lines>-<percent>-{a,b}.txt, so that GNU diff can be timed on
// the same files.

#include "app/cli/UnifiedDiff.h"
#include "app/preview/Diff.h"
#include "rtl/core/Random.h"
#include "rtl/strings/Unicode.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace morvane;
using rtl::strings::String;

/// Lines like source code: about one in eight is empty and a few repeat.
String Line(std::int32_t AIndex) {
    if (AIndex % 8 == 7)
        return {};
    if (AIndex % 50 == 3)
        return u"    }";
    return u"    value_" + rtl::strings::FromAscii(std::to_string(AIndex)) + u" = compute(" +
           rtl::strings::FromAscii(std::to_string(AIndex * 7 % 1000)) + u");";
}

struct TTextPair {
    String First;
    String Second;
};

void WriteForDiff(const TTextPair& APair, const std::string& AKind, std::int64_t ALines,
                  std::int64_t APercent) {
    const char* dir = std::getenv("MORVANE_BENCH_DIR");
    const std::filesystem::path folder = dir && *dir ? dir : "/tmp/morvane-bench";
    std::filesystem::create_directories(folder);
    const std::string stem =
        "diff-" + AKind + std::to_string(ALines) + "-" + std::to_string(APercent) + "-";
    std::ofstream(folder / (stem + "a.txt"), std::ios::binary) << rtl::strings::ToUtf8(APair.First);
    std::ofstream(folder / (stem + "b.txt"), std::ios::binary)
        << rtl::strings::ToUtf8(APair.Second);
}

/// The text of `ALines` lines and a copy with `APercent` percent of its lines
/// replaced at random places (the same places on every run).
const TTextPair& Texts(std::int64_t ALines, std::int64_t APercent) {
    static std::map<std::pair<std::int64_t, std::int64_t>, TTextPair> cache;
    auto [it, added] = cache.try_emplace({ALines, APercent});
    if (!added)
        return it->second;
    rtl::SeedRandom(static_cast<std::uint64_t>(ALines * 100 + APercent));
    for (std::int32_t i = 0; i < ALines; ++i) {
        const String line = Line(i);
        it->second.First += line + u"\n";
        it->second.Second += (rtl::RandomBelow(100) < APercent ? u"changed " + line : line) + u"\n";
    }
    WriteForDiff(it->second, "", ALines, APercent);
    return it->second;
}

/// The window's line comparison of two texts.
void CompareLinesOf(benchmark::State& AState, const TTextPair& texts) {
    const auto first = app::preview::LineIdentities(rtl::text::TLines(texts.First));
    const auto second = app::preview::LineIdentities(rtl::text::TLines(texts.Second));
    rtl::strings::TStandardTextComparer comparer;
    for (auto _ : AState) {
        comparer.Compare(first, second);
        benchmark::DoNotOptimize(comparer.Count());
    }
    AState.counters["differences"] = comparer.Count();
}

void BM_CompareLines(benchmark::State& AState) {
    CompareLinesOf(AState, Texts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_CompareLines)->ArgsProduct({{5'000, 100'000}, {1, 50}})->Unit(benchmark::kMillisecond);

/// A text of `ALines` distinct lines and a copy with `AChanges` of them
/// replaced at evenly spread places: few, long common blocks.
const TTextPair& DistinctTexts(std::int64_t ALines, std::int64_t AChanges) {
    static std::map<std::pair<std::int64_t, std::int64_t>, TTextPair> cache;
    auto [it, added] = cache.try_emplace({ALines, AChanges});
    if (!added)
        return it->second;
    const std::int64_t step = ALines / AChanges;
    for (std::int64_t i = 0; i < ALines; ++i) {
        const String line = u"line " + rtl::strings::FromAscii(std::to_string(i));
        it->second.First += line + u"\n";
        it->second.Second += (i % step == step / 2 ? u"changed " + line : line) + u"\n";
    }
    return it->second;
}

void BM_CompareDistinctLines(benchmark::State& AState) {
    CompareLinesOf(AState, DistinctTexts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_CompareDistinctLines)
    ->ArgsProduct({{5'000, 50'000, 100'000}, {10}})
    ->Unit(benchmark::kMillisecond);

/// A text of `ALines` lines, each "", "{" or "}" at random, and a copy with
/// `APercent` percent of its lines replaced: every line has thousands of
/// equal lines in the other text.
const TTextPair& RepeatedTexts(std::int64_t ALines, std::int64_t APercent) {
    static std::map<std::pair<std::int64_t, std::int64_t>, TTextPair> cache;
    auto [it, added] = cache.try_emplace({ALines, APercent});
    if (!added)
        return it->second;
    rtl::SeedRandom(static_cast<std::uint64_t>(ALines * 100 + APercent + 1));
    static const char16_t* const kLines[] = {u"", u"{", u"}"};
    for (std::int32_t i = 0; i < ALines; ++i) {
        const String line = kLines[rtl::RandomBelow(3)];
        it->second.First += line + u"\n";
        it->second.Second += (rtl::RandomBelow(100) < APercent ? u"changed " + line : line) + u"\n";
    }
    WriteForDiff(it->second, "repeated-", ALines, APercent);
    return it->second;
}

void BM_CompareRepeatedLines(benchmark::State& AState) {
    CompareLinesOf(AState, RepeatedTexts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_CompareRepeatedLines)
    ->ArgsProduct({{5'000, 100'000}, {1}})
    ->Unit(benchmark::kMillisecond);

/// The command line's unified diff of the same files' bytes (`/preview`).
void UnifiedDiffOf(benchmark::State& AState, const TTextPair& ATexts) {
    const std::string first = rtl::strings::ToUtf8(ATexts.First);
    const std::string second = rtl::strings::ToUtf8(ATexts.Second);
    std::size_t size = 0;
    for (auto _ : AState) {
        const std::string diff = app::cli::UnifiedDiff(first, second, "a.txt", "b.txt");
        size = diff.size();
        benchmark::DoNotOptimize(size);
    }
    AState.counters["bytes"] = static_cast<double>(size);
}

void BM_UnifiedDiff(benchmark::State& AState) {
    UnifiedDiffOf(AState, Texts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_UnifiedDiff)->ArgsProduct({{100'000}, {1, 50}})->Unit(benchmark::kMillisecond);

void BM_UnifiedDiffRepeatedLines(benchmark::State& AState) {
    UnifiedDiffOf(AState, RepeatedTexts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_UnifiedDiffRepeatedLines)
    ->ArgsProduct({{100'000}, {1}})
    ->Unit(benchmark::kMillisecond);

/// The preview's comparison of two texts, with its line maps and figures.
void AssignTextsOf(benchmark::State& AState, const TTextPair& texts) {
    app::preview::TDiffManager manager;
    for (auto _ : AState) {
        manager.AssignTexts(texts.First, texts.Second);
        benchmark::DoNotOptimize(manager.Count());
    }
}

void BM_AssignTexts(benchmark::State& AState) {
    AssignTextsOf(AState, Texts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_AssignTexts)->ArgsProduct({{5'000, 100'000}, {1, 50}})->Unit(benchmark::kMillisecond);

void BM_AssignRepeatedTexts(benchmark::State& AState) {
    AssignTextsOf(AState, RepeatedTexts(AState.range(0), AState.range(1)));
}
BENCHMARK(BM_AssignRepeatedTexts)
    ->ArgsProduct({{5'000, 100'000}, {1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
