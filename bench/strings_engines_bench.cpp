// Throughput of the replace, change-of-case and insert engines on generated
// text (BenchText.h), on 1 MiB and 40 MiB of UTF-16 text: once on the whole
// text, and once per line as line mode calls them.

#include "BenchText.h"

#include "rtl/strings/NotationChanger.h"
#include "rtl/strings/StringInserter.h"
#include "rtl/strings/StringReplacer.h"
#include "rtl/text/Lines.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace morvane::rtl::strings;
using morvane::bench::Bytes;
using morvane::bench::Finish;
using morvane::bench::GeneratedText;
using morvane::rtl::text::TLines;

/// The generated text split into lines, once per size.
const TLines& GeneratedLines(std::size_t bytes) {
    // The map outlives the calls, and Google Benchmark may call a benchmark function several times
    // while it settles the iteration count, so the split is done once per size. Nodes of a
    // std::map do not move, so a returned reference stays valid when another size is added.
    static std::map<std::size_t, TLines> lines;
    auto found = lines.find(bytes);
    // The lookup comes first because the TLines argument of emplace would otherwise be built on
    // each call, even for a size already stored.
    if (found == lines.end())
        found = lines.emplace(bytes, TLines(GeneratedText(bytes))).first;
    return found->second;
}

// Shared setup, so that the whole-text and the per-line benchmark measure the same operation. The
// strings are taken by value and moved on into the replacer's settings.
void SetAllOccurrences(TStringReplacer& replacer, String search, String replacement,
                       bool ignoreCase, bool wholeWords) {
    TTextInfo& occurrence = replacer.ReplaceInfo().OccurrenceInfo();
    replacer.ReplaceInfo().SetReplaceOperation(TReplaceOperation::reoReplaceOccurrences);
    occurrence.SetText(std::move(search));
    occurrence.SetOccurenceInfo({TOccurrenceType::octAll, 1});
    occurrence.SetIgnoreCase(ignoreCase);
    occurrence.SetWholeWords(wholeWords);
    replacer.InsertPatternInfo().SetText(std::move(replacement));
}

/// Every occurrence of `search` in the whole text.
void ReplaceAll(benchmark::State& state, String search, String replacement, bool ignoreCase,
                bool wholeWords) {
    const String& text = GeneratedText(Bytes(state));
    TStringReplacer replacer;
    SetAllOccurrences(replacer, std::move(search), std::move(replacement), ignoreCase,
                      wholeWords);
    // Text and settings are ready before the loop, so the timing covers Replace alone.
    // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
    for (auto _ : state)
        benchmark::DoNotOptimize(replacer.Replace(text));
    Finish(state);
}

// Each replacement turns 5 UTF-16 units into 6, so the result grows with the number of matches.
void BM_ReplaceAll(benchmark::State& state) {
    ReplaceAll(state, u"value", u"VALUE!", false, false);
}
// The opposite case to BM_ReplaceAll: each match shrinks from 3 units to 1, and both search
// options are switched on.
void BM_ReplaceAllIgnoreCaseWholeWords(benchmark::State& state) {
    ReplaceAll(state, u"the", u"a", true, true);
}

// One iteration is a pass over all lines with a single replacer. Search and replacement equal
// those of BM_ReplaceAll, so the difference between the two shows what many short calls cost
// against one long call.
void BM_ReplaceAllEveryLine(benchmark::State& state) {
    const TLines& lines = GeneratedLines(Bytes(state));
    TStringReplacer replacer;
    SetAllOccurrences(replacer, u"value", u"VALUE!", false, false);
    for (auto _ : state)
        for (const auto& line : lines.List())
            benchmark::DoNotOptimize(replacer.Replace(line->Text()));
    Finish(state);
}

// This operation is given no search text, just the 3 units that take the place of a line break.
void BM_ReplaceLineBreaks(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TStringReplacer replacer;
    replacer.ReplaceInfo().SetReplaceOperation(TReplaceOperation::reoReplaceLinebreaks);
    replacer.InsertPatternInfo().SetText(u" | ");
    for (auto _ : state)
        benchmark::DoNotOptimize(replacer.Replace(text));
    Finish(state);
}

/// A numbering "0001. " in front of every line, the counter restarting for
/// each line text when `perName`.
void InsertNumberingEveryLine(benchmark::State& state, bool perName) {
    const TLines& lines = GeneratedLines(Bytes(state));
    TStringInserter inserter;
    inserter.InsertInfo().SetInsertOperation(TInsertOperation::inoInsertBeforePos);
    inserter.InsertInfo().PosInfo().SetRelativePos(TRelativePosition::repBefore);
    inserter.InsertInfo().PosInfo().StartInfo().SetPos(1);
    TInsertPatternInfo& pattern = inserter.InsertPatternInfo();
    pattern.SetInsertPatternOperation(TInsertPatternOperation::inpInsertSequence);
    pattern.SequenceInfo().NumberingInfo().SetStartValue(u"0001");
    pattern.SequenceInfo().NumberingInfo().SetSuffix(u". ");
    // Without perName the restart setting is left at the inserter's default.
    if (perName)
        pattern.SequenceInfo().SetSequenceRestart({TSequenceRestartFlag::srName});
    for (auto _ : state) {
        // The inserter is shared by all lines of a pass, so it is reset once per pass and not per
        // line. Each iteration then starts from the same state instead of from what the previous
        // pass left behind.
        inserter.Reset();
        for (const auto& line : lines.List())
            benchmark::DoNotOptimize(inserter.Insert(line->Text()));
    }
    Finish(state);
}

void BM_InsertNumberingEveryLine(benchmark::State& state) {
    InsertNumberingEveryLine(state, false);
}
void BM_InsertNumberingEveryLinePerName(benchmark::State& state) {
    InsertNumberingEveryLine(state, true);
}

// Uses the search word of BM_ReplaceAll, but the matches stay in the text and one unit is added at
// each.
void BM_InsertBeforeAllOccurrences(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TStringInserter inserter;
    inserter.InsertInfo().SetInsertOperation(TInsertOperation::inoInsertBeforeAllTextOcs);
    inserter.InsertInfo().TextPartInfo().SetRelativePos(TRelativePosition::repBefore);
    inserter.InsertInfo().TextPartInfo().Data().SetSearchWord(u"value");
    inserter.InsertPatternInfo().SetText(u"@");
    for (auto _ : state)
        benchmark::DoNotOptimize(inserter.Insert(text));
    Finish(state);
}

// The search word carries four separate characters here, and no relative position is set, unlike
// in BM_InsertBeforeAllOccurrences.
void BM_InsertAroundChars(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TStringInserter inserter;
    inserter.InsertInfo().SetInsertOperation(TInsertOperation::inoInsertSurroundChar);
    inserter.InsertInfo().TextPartInfo().Data().SetSearchWord(u",;:=");
    inserter.InsertPatternInfo().SetText(u" ");
    for (auto _ : state)
        benchmark::DoNotOptimize(inserter.Insert(text));
    Finish(state);
}

// No area is set, so the changer works with its default area.
void BM_ChangeCaseWordStarts(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TStringNotationChanger changer;
    changer.SetOperation(TNotationOperation::nooUpAfterNonLit);
    for (auto _ : state)
        benchmark::DoNotOptimize(changer.ChangeNotationOfArea(text));
    Finish(state);
}

void BM_ChangeCaseEveryMatch(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TStringNotationChanger changer;
    changer.SetOperation(TNotationOperation::nooUpAll);
    TNotationAreaInfo& area = changer.NotationAreaInfo();
    area.SetNotationArea(TNotationArea::noaRegexOccurrences);
    // The pattern takes a whole word that starts with "con": "control" matches, while "second"
    // does not, because its "con" follows a word character and \b fails there.
    area.OccurrenceInfo().SetText(u"\\bcon\\w*");
    area.OccurrenceInfo().SetOccurenceInfo({TOccurrenceType::octAll, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(changer.ChangeNotationOfArea(text));
    Finish(state);
}

// Registers a benchmark twice, with 1 and 40 as the size argument in MiB, so that the two times
// can be compared for linear growth. The semicolon is left to the caller.
#define MORVANE_ENGINES_BENCH(name) \
    BENCHMARK(name)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)

// Results appear under the function name and the argument, such as BM_ReplaceAll/1 and
// BM_ReplaceAll/40, so renaming a function also renames its results.
MORVANE_ENGINES_BENCH(BM_ReplaceAll);
MORVANE_ENGINES_BENCH(BM_ReplaceAllIgnoreCaseWholeWords);
MORVANE_ENGINES_BENCH(BM_ReplaceAllEveryLine);
MORVANE_ENGINES_BENCH(BM_ReplaceLineBreaks);
MORVANE_ENGINES_BENCH(BM_InsertNumberingEveryLine);
MORVANE_ENGINES_BENCH(BM_InsertNumberingEveryLinePerName);
MORVANE_ENGINES_BENCH(BM_InsertBeforeAllOccurrences);
MORVANE_ENGINES_BENCH(BM_InsertAroundChars);
MORVANE_ENGINES_BENCH(BM_ChangeCaseWordStarts);
MORVANE_ENGINES_BENCH(BM_ChangeCaseEveryMatch);

} // namespace
