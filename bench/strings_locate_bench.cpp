// Throughput of the locating primitives on generated text (BenchText.h), on
// 1 MiB and 40 MiB of UTF-16 text.

#include "BenchText.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/TextInfo.h"

#include <benchmark/benchmark.h>

namespace {

using namespace morvane::rtl::strings;
using morvane::bench::Bytes;
using morvane::bench::Finish;
using morvane::bench::GeneratedText;

/// Control: one copy of the text, the floor of every benchmark that returns a
/// new text. Its 40 MiB / 1 MiB ratio shows what fresh memory costs here.
void BM_CopyText(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    // The explicit String(text) makes a new copy in each iteration; passing the reference itself
    // would copy nothing.
    for (auto _ : state)
        benchmark::DoNotOptimize(String(text));
    Finish(state);
}

// Same search and replacement as BM_ReplaceAll of the engines benchmark, so the two can be set
// side by side.
void BM_FastStringReplace(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FastStringReplace(text, u"value", u"VALUE!", {TReplaceFlag::rfReplaceAll}));
    Finish(state);
}

void BM_FastStringReplaceIgnoreCaseWholeWords(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    // The flags are built once outside the loop; BM_FastStringReplace builds its single flag
    // within the timed call.
    const TReplaceFlags flags{TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase,
                              TReplaceFlag::rfWholeWordsOnly};
    for (auto _ : state)
        benchmark::DoNotOptimize(FastStringReplace(text, u"the", u"a", flags));
    Finish(state);
}

/// The last of many occurrences: one count and one search through the text.
void FindLast(benchmark::State& state, bool ignoreCase, bool wholeWords) {
    const String& text = GeneratedText(Bytes(state));
    TTextInfo info;
    info.SetText(u"cat");
    info.SetIgnoreCase(ignoreCase);
    info.SetWholeWords(wholeWords);
    // Index 1 counted from the end is the last occurrence.
    info.SetOccurenceInfo({TOccurrenceType::octIndexFromEnd, 1});
    // The result is a range and not a new text, so the floor set by BM_CopyText does not apply
    // here.
    for (auto _ : state)
        benchmark::DoNotOptimize(info.GetOccurrenceRange(text));
    Finish(state);
}

// The plain search is the baseline; the next two benchmarks each switch on one option, so their
// extra time belongs to that option alone.
void BM_FindOccurrenceLastPlain(benchmark::State& state) {
    FindLast(state, false, false);
}
void BM_FindOccurrenceLastIgnoreCase(benchmark::State& state) {
    FindLast(state, true, false);
}
void BM_FindOccurrenceLastWholeWords(benchmark::State& state) {
    FindLast(state, false, true);
}

/// Every match replaced, each by its own expansion of the template.
void RegexReplaceAll(benchmark::State& state, const String& pattern, bool ignoreCase,
                     const String& replaceTemplate) {
    const String& text = GeneratedText(Bytes(state));
    TRegExInfo info;
    info.SetRegEx(pattern);
    info.SetIgnoreCase(ignoreCase);
    // ReplaceFirstOrAll takes no argument for first or all, so the choice has to be made here
    // before the loop.
    info.SetReplaceAll(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(info.ReplaceFirstOrAll(text, replaceTemplate));
    Finish(state);
}

// \d+ takes a run of digits as one match, so "407" becomes "<407>" with a single expansion and not
// three.
void BM_RegexReplaceAllNumbers(benchmark::State& state) {
    RegexReplaceAll(state, u"\\d+", false, u"<$0>");
}
// The pattern splits a word into two groups, "Control" into "Con" and "trol", and the template
// refers to each group in its own way. This makes an expansion costlier than the one in
// BM_RegexReplaceAllNumbers.
void BM_RegexReplaceAllWordsCaseless(benchmark::State& state) {
    RegexReplaceAll(state, u"\\b(con)(\\w*)", true, u"\\U1$2");
}

/// Line-anchored patterns: "^" carries the check that it does not stand
/// between the CR and the LF of a CR LF.
void BM_RegexReplaceAllLineStarts(benchmark::State& state) {
    RegexReplaceAll(state, u"^(\\w+)", false, u"[$1]");
}
void BM_RegexReplaceAllEmptyLines(benchmark::State& state) {
    RegexReplaceAll(state, u"^\\R", false, u"");
}

void BM_PartFromToAllRepetitions(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TPartTextInfo info;
    info.SetRelativePos(TRelativePosition::repFromTo);
    // The two markers below name just the first "<" and the first ">". Repeating carries the work
    // on through the text; without it a single pair near the start would be measured.
    info.SetRepeatExecution(true);
    info.Data().SetSearchWord(u"<");
    info.Data().SetOccurrenceInfo({TOccurrenceType::octIndexFromStart, 1});
    info.Data2().SetSearchWord(u">");
    info.Data2().SetOccurrenceInfo({TOccurrenceType::octIndexFromStart, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(info.ReplacePart(text, u""));
    Finish(state);
}

// Same sizes and unit as the engines benchmark, so the results of both can be compared directly.
#define MORVANE_LOCATE_BENCH(name) BENCHMARK(name)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)

MORVANE_LOCATE_BENCH(BM_CopyText);
MORVANE_LOCATE_BENCH(BM_FastStringReplace);
MORVANE_LOCATE_BENCH(BM_FastStringReplaceIgnoreCaseWholeWords);
MORVANE_LOCATE_BENCH(BM_FindOccurrenceLastPlain);
MORVANE_LOCATE_BENCH(BM_FindOccurrenceLastIgnoreCase);
MORVANE_LOCATE_BENCH(BM_FindOccurrenceLastWholeWords);
MORVANE_LOCATE_BENCH(BM_RegexReplaceAllNumbers);
MORVANE_LOCATE_BENCH(BM_RegexReplaceAllWordsCaseless);
MORVANE_LOCATE_BENCH(BM_RegexReplaceAllLineStarts);
MORVANE_LOCATE_BENCH(BM_RegexReplaceAllEmptyLines);
MORVANE_LOCATE_BENCH(BM_PartFromToAllRepetitions);

} // namespace
