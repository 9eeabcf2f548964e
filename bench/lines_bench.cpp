// The line model on the largest texts the program accepts (40 MiB, two
// million lines) and on a text of 1 MiB with the same line shape: splitting,
// joining, adding and removing a filter level, and the heap each line costs.
// Linear algorithms give a 40 MiB time about 40 times the 1 MiB time.

#include "rtl/text/LineFilter.h"
#include "rtl/text/Lines.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstddef>
#include <cstdint>

namespace {

using morvane::rtl::text::String;
using morvane::rtl::text::StringView;
using morvane::rtl::text::TFilterItem;
using morvane::rtl::text::TFilterItemList;
using morvane::rtl::text::TLines;

/// `ALineCount` lines of 0 to 40 letters (21 characters per line with its LF
/// on average), so two million lines make about 40 MiB of characters.
String MakeText(std::int64_t ALineCount) {
    String text;
    text.reserve(static_cast<std::size_t>(ALineCount) * 21);
    for (std::int64_t i = 0; i < ALineCount; ++i) {
        const auto length = static_cast<std::size_t>((i * 17) % 41);
        for (std::size_t k = 0; k < length; ++k)
            text += static_cast<char16_t>(u'a' + (i + static_cast<std::int64_t>(k)) % 26);
        text += u'\n';
    }
    return text;
}

const String& Text(std::int64_t ALineCount) {
    static const String big = MakeText(2'000'000);
    static const String medium = MakeText(500'000);
    static const String small = MakeText(50'000);
    return ALineCount == 2'000'000 ? big : ALineCount == 500'000 ? medium : small;
}

void SetBytes(benchmark::State& AState, const String& AText) {
    AState.SetBytesProcessed(AState.iterations() *
                             static_cast<std::int64_t>(AText.size() * sizeof(char16_t)));
    AState.counters["lines"] = static_cast<double>(TLines::CountLines(AText));
}

void BM_LinesSplit(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    for (auto _ : AState) {
        TLines lines(text);
        benchmark::DoNotOptimize(lines.Count());
    }
    SetBytes(AState, text);
}
BENCHMARK(BM_LinesSplit)->Arg(50'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

/// Splitting a text handed over with its buffer (no copy of the characters).
void BM_LinesSplitAdopting(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    for (auto _ : AState) {
        AState.PauseTiming();
        String copy = text;
        AState.ResumeTiming();
        TLines lines(std::move(copy));
        benchmark::DoNotOptimize(lines.Count());
    }
    SetBytes(AState, text);
}
BENCHMARK(BM_LinesSplitAdopting)->Arg(50'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

void BM_LinesJoin(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    const TLines lines(text);
    for (auto _ : AState) {
        String joined = lines.ToString();
        benchmark::DoNotOptimize(joined.data());
    }
    SetBytes(AState, text);
}
BENCHMARK(BM_LinesJoin)->Arg(50'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

/// Joining into a buffer that is reused: the same work without the cost of
/// fresh pages for the result.
void BM_LinesJoinReusedBuffer(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    const TLines lines(text);
    String joined;
    joined.reserve(text.size());
    for (auto _ : AState) {
        joined.clear();
        lines.LeadLine().AppendTo(joined);
        for (const auto& line : lines.List())
            line->AppendTo(joined);
        benchmark::DoNotOptimize(joined.data());
    }
    SetBytes(AState, text);
}
BENCHMARK(BM_LinesJoinReusedBuffer)
    ->Arg(50'000)
    ->Arg(500'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond);

/// A filter that keeps about every other line, added and removed again.
void BM_LinesAddRemoveFilter(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    TLines lines(text);
    const auto keep = [](StringView line) { return line.size() % 2 == 0; };
    for (auto _ : AState) {
        lines.AddFilter(keep);
        benchmark::DoNotOptimize(lines.Count());
        lines.RemoveFilter();
    }
    SetBytes(AState, text);
}
BENCHMARK(BM_LinesAddRemoveFilter)->Arg(50'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

/// The same with a line-filter condition: lines containing "ab", ignoring case.
void BM_LinesAddRemoveLineFilter(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    TLines lines(text);
    TFilterItem item;
    item.Value = u"ab";
    item.SetWholeWordsOnly(false);
    const TFilterItemList filter{item};
    for (auto _ : AState) {
        lines.AddFilter(filter);
        benchmark::DoNotOptimize(lines.Count());
        lines.RemoveFilter();
    }
    SetBytes(AState, text);
}
BENCHMARK(BM_LinesAddRemoveLineFilter)->Arg(50'000)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// Heap per line of a split text: in total, and without the copy of the text's
/// characters that the lines read from. The time of this one split shows the
/// work without the cost of fresh pages (the heap of earlier runs is reused).
void BM_LinesHeapPerLine(benchmark::State& AState) {
    const String& text = Text(AState.range(0));
    const double lineCount = static_cast<double>(TLines::CountLines(text));
    double total = 0;
    for (auto _ : AState) {
        const std::size_t before = HeapInUse();
        TLines lines(text);
        const std::size_t after = HeapInUse();
        total = static_cast<double>(after - before);
        benchmark::DoNotOptimize(lines.Count());
    }
    const double characters = static_cast<double>(text.size() * sizeof(char16_t));
    AState.counters["heap_per_line"] = total / lineCount;
    AState.counters["heap_per_line_without_text"] = (total - characters) / lineCount;
    AState.counters["text_per_line"] = characters / lineCount;
}
BENCHMARK(BM_LinesHeapPerLine)
    ->Arg(50'000)
    ->Arg(500'000)
    ->Arg(2'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
