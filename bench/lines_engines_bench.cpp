// The line engines on texts of 1 MiB (50,000 lines) and 40 MiB (two million
// lines, the largest texts the program accepts): deleting duplicate lines,
// deleting the lines a filter selects, moving a range and indenting every
// line. Each pass works on a fresh copy of the split text; splitting is not
// timed. Linear (or n log n) engines give a 40 MiB time about 40 times the
// 1 MiB time.

#include "rtl/lines/LineDeleter.h"
#include "rtl/lines/LineIndenter.h"
#include "rtl/lines/LineMover.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace morvane::rtl;
using lines::TLineDeleter;
using strings::String;
using text::TLines;

constexpr std::int64_t kSmall = 50'000;
constexpr std::int64_t kLarge = 2'000'000;

/// `ALineCount` lines of about 20 characters: an indent of 0 to 3 spaces and
/// "row " with a number below half the line count, so that about half of the
/// lines repeat an earlier one.
String MakeText(std::int64_t ALineCount) {
    String text;
    text.reserve(static_cast<std::size_t>(ALineCount) * 21);
    const std::int64_t distinct = ALineCount / 2;
    for (std::int64_t i = 0; i < ALineCount; ++i) {
        text.append(static_cast<std::size_t>(i % 4), u' ');
        text += u"row value ";
        const std::string number = std::to_string((i * 7919) % distinct);
        text.append(number.begin(), number.end());
        text += u'\n';
    }
    return text;
}

const String& Text(std::int64_t ALineCount) {
    static const String large = MakeText(kLarge);
    static const String small = MakeText(kSmall);
    return ALineCount == kLarge ? large : small;
}

/// Runs `AOperation` on a fresh split of the text in every pass.
template <class Operation> void RunOnFreshLines(benchmark::State& AState, Operation&& AOperation) {
    const String& text = Text(AState.range(0));
    std::int64_t left = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        TLines lines(text);
        AState.ResumeTiming();
        AOperation(lines);
        AState.PauseTiming();
        left = lines.Count();
        lines = TLines(); // freeing is not timed either
        AState.ResumeTiming();
    }
    AState.SetBytesProcessed(AState.iterations() *
                             static_cast<std::int64_t>(text.size() * sizeof(char16_t)));
    AState.counters["lines"] = static_cast<double>(AState.range(0));
    AState.counters["lines_left"] = static_cast<double>(left);
}

void BM_DeleteDuplicateLines(benchmark::State& AState) {
    TLineDeleter deleter;
    deleter.DeleteInfo.DeleteOperation = lines::TLineDeleteOperation::ldoDeleteDuplicateLines;
    RunOnFreshLines(AState, [&](TLines& ALines) { deleter.Delete(ALines); });
}
BENCHMARK(BM_DeleteDuplicateLines)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

/// Deletes the lines that contain "7" (case ignored, as the editor makes a
/// filter item): about a third of them.
void BM_DeleteLinesByFilter(benchmark::State& AState) {
    TLineDeleter deleter;
    deleter.DeleteInfo.DeleteOperation = lines::TLineDeleteOperation::ldoDeleteLinesByFilter;
    text::TFilterItem item;
    item.Value = u"7";
    item.SetWholeWordsOnly(false);
    deleter.DeleteInfo.LineFilter = {item};
    deleter.DeleteInfo.OcrInfo = {strings::TOccurrenceType::octAll, 0};
    RunOnFreshLines(AState, [&](TLines& ALines) { deleter.Delete(ALines); });
}
BENCHMARK(BM_DeleteLinesByFilter)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

/// Deletes every line of a text whose other lines are hidden by a filter:
/// the hidden lines are handed on to the lines that stay.
void BM_DeleteLinesUnderFilter(benchmark::State& AState) {
    TLineDeleter deleter;
    deleter.DeleteInfo.DeleteOperation = lines::TLineDeleteOperation::ldoDeleteAllLines;
    RunOnFreshLines(AState, [&](TLines& ALines) {
        ALines.AddFilter([](strings::StringView AText) { return AText.size() % 2 == 0; });
        deleter.Delete(ALines);
        ALines.RemoveFilter();
    });
}
BENCHMARK(BM_DeleteLinesUnderFilter)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

/// Moves the first half of the lines to the end.
void BM_MoveRange(benchmark::State& AState) {
    lines::TLineMover mover;
    mover.MoveInfo.MoveOperation = lines::TLineMoveOperation::lmoMoveLineRangeNumbers;
    mover.MoveInfo.PositionsInfo = {{strings::TOccurrenceType::octIndexFromStart,
                                     static_cast<std::int32_t>(AState.range(0) / 2)},
                                    {},
                                    strings::TRelativePosition::repUntil};
    mover.MoveToInfo.MoveToOperation = lines::TLineMoveToOperation::lmtoMoveToLineNumber;
    mover.MoveToInfo.PosInfo = {strings::TOccurrenceType::octIndexFromEnd, 1};
    RunOnFreshLines(AState, [&](TLines& ALines) { mover.Move(ALines); });
}
BENCHMARK(BM_MoveRange)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

/// One more tab for every line.
void BM_IndentAllLines(benchmark::State& AState) {
    lines::TLineIndenter indenter;
    indenter.IndentAreaInfo.IndentArea = lines::TLineIndentArea::liaIndentAllLines;
    RunOnFreshLines(AState, [&](TLines& ALines) { indenter.Indent(ALines); });
}
BENCHMARK(BM_IndentAllLines)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

/// Every line like the nearest line above that contains "value 1": the
/// lookup of the reference line must not scan back line by line.
void BM_IndentLikeLineWithText(benchmark::State& AState) {
    lines::TLineIndenter indenter;
    indenter.IndentAreaInfo.IndentArea = lines::TLineIndentArea::liaIndentAllLines;
    indenter.IndentChangeInfo.Operation = lines::TLineIndentOperation::lioIndentLikeLineWithTxt;
    indenter.IndentChangeInfo.RelPos = strings::TRelativePosition::repAbove;
    indenter.IndentChangeInfo.TextValue = u"value 1";
    RunOnFreshLines(AState, [&](TLines& ALines) { indenter.Indent(ALines); });
}
BENCHMARK(BM_IndentLikeLineWithText)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

} // namespace
