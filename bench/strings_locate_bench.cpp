// Throughput of the locating primitives on generated text: lines of 20 to 120
// characters made of mostly ASCII words, some non-ASCII words, numbers and
// punctuation. Each benchmark runs on 1 MiB and 40 MiB of UTF-16 text; the
// time ratio of the two shows whether the work grows linearly.

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/TextInfo.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace {

using namespace morvane::rtl::strings;

String FromNumber(unsigned long value) {
    const std::string digits = std::to_string(value);
    return String(digits.begin(), digits.end());
}

/// Deterministic text of `bytes` bytes of UTF-16.
const String& GeneratedText(std::size_t bytes) {
    static std::map<std::size_t, String> texts;
    auto& text = texts[bytes];
    if (!text.empty())
        return text;
    static const char16_t* const words[] = {
        u"the",    u"and",     u"value",  u"config", u"server", u"name",    u"path",
        u"data",   u"item",    u"list",   u"order",  u"number", u"string",  u"return",
        u"file",   u"folder",  u"change", u"cat",    u"concat", u"catalog", u"The",
        u"Größe",  u"Straße",  u"café",   u"naïve",  u"über",   u"Ärger",   u"日本語",
        u"Привет", u"χαίρετε", u"señor",  u"déjà",   u"key",    u"index",   u"token",
    };
    static const char16_t* const separators[] = {u" ",   u" ",  u" ",  u", ", u". ",
                                                 u" = ", u": ", u"; ", u" (", u") "};
    std::mt19937 random(42);
    const std::size_t units = bytes / sizeof(Char);
    text.reserve(units + 256);
    while (text.size() < units) {
        const std::size_t lineLength = 20 + random() % 101;
        const std::size_t lineStart = text.size();
        while (text.size() - lineStart < lineLength) {
            const auto pick = random() % 100;
            if (pick < 8)
                text += String(u"<") + words[random() % std::size(words)] + u">";
            else if (pick < 16)
                text += FromNumber(random() % 100000);
            else if (pick < 17)
                text += u"\U0001F600";
            else
                text += words[random() % std::size(words)];
            text += separators[random() % std::size(separators)];
        }
        text += (random() % 4 == 0) ? u"\r\n" : u"\n";
    }
    text.resize(units);
    return text;
}

std::size_t Bytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
}

void Finish(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Bytes(state)));
}

/// Control: one copy of the text, the floor of every benchmark that returns a
/// new text. Its 40 MiB / 1 MiB ratio shows what fresh memory costs here.
void BM_CopyText(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(String(text));
    Finish(state);
}

void BM_FastStringReplace(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            FastStringReplace(text, u"value", u"VALUE!", {TReplaceFlag::rfReplaceAll}));
    Finish(state);
}

void BM_FastStringReplaceIgnoreCaseWholeWords(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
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
    info.SetOccurenceInfo({TOccurrenceType::octIndexFromEnd, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(info.GetOccurrenceRange(text));
    Finish(state);
}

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
    info.SetReplaceAll(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(info.ReplaceFirstOrAll(text, replaceTemplate));
    Finish(state);
}

void BM_RegexReplaceAllNumbers(benchmark::State& state) {
    RegexReplaceAll(state, u"\\d+", false, u"<$0>");
}
void BM_RegexReplaceAllWordsCaseless(benchmark::State& state) {
    RegexReplaceAll(state, u"\\b(con)(\\w*)", true, u"\\U1$2");
}

void BM_PartFromToAllRepetitions(benchmark::State& state) {
    const String& text = GeneratedText(Bytes(state));
    TPartTextInfo info;
    info.SetRelativePos(TRelativePosition::repFromTo);
    info.SetRepeatExecution(true);
    info.Data().SetSearchWord(u"<");
    info.Data().SetOccurrenceInfo({TOccurrenceType::octIndexFromStart, 1});
    info.Data2().SetSearchWord(u">");
    info.Data2().SetOccurrenceInfo({TOccurrenceType::octIndexFromStart, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(info.ReplacePart(text, u""));
    Finish(state);
}

#define MORVANE_LOCATE_BENCH(name) BENCHMARK(name)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)

MORVANE_LOCATE_BENCH(BM_CopyText);
MORVANE_LOCATE_BENCH(BM_FastStringReplace);
MORVANE_LOCATE_BENCH(BM_FastStringReplaceIgnoreCaseWholeWords);
MORVANE_LOCATE_BENCH(BM_FindOccurrenceLastPlain);
MORVANE_LOCATE_BENCH(BM_FindOccurrenceLastIgnoreCase);
MORVANE_LOCATE_BENCH(BM_FindOccurrenceLastWholeWords);
MORVANE_LOCATE_BENCH(BM_RegexReplaceAllNumbers);
MORVANE_LOCATE_BENCH(BM_RegexReplaceAllWordsCaseless);
MORVANE_LOCATE_BENCH(BM_PartFromToAllRepetitions);

} // namespace
