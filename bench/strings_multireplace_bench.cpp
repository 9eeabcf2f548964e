// Throughput of the multi-text replace and of deleting a character class on
// 1 MiB and 40 MiB of UTF-16 text (the first argument); the time ratio of the
// two sizes shows whether the work grows linearly.

#include "BenchText.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/StringDeleter.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

namespace {

using morvane::bench::Bytes;
using morvane::bench::Finish;
using morvane::rtl::strings::String;
using morvane::rtl::strings::TReplaceFlag;
using morvane::rtl::strings::TReplaceFlags;

/// A vocabulary of lower-case words of 3 to 10 letters.
const std::vector<String>& Vocabulary() {
    static const std::vector<String> words = [] {
        std::mt19937 random(4711);
        std::vector<String> result;
        for (int i = 0; i < 20000; ++i) {
            String word(3 + random() % 8, u'a');
            for (auto& c : word)
                c = static_cast<char16_t>(u'a' + random() % 26);
            result.push_back(std::move(word));
        }
        return result;
    }();
    return words;
}

/// Prose of `bytes` bytes of UTF-16 made of the vocabulary's words (some
/// capitalised, some numbers and commas, CR LF about every 70 characters), so
/// that the dictionaries drawn from the vocabulary find many matches.
const String& VocabularyText(std::size_t bytes) {
    static std::map<std::size_t, String> texts;
    auto& text = texts[bytes];
    if (!text.empty())
        return text;
    std::mt19937 random(815);
    const auto& words = Vocabulary();
    const std::size_t units = bytes / sizeof(char16_t);
    text.reserve(units + 16);
    std::size_t lineLength = 0;
    while (text.size() < units) {
        String word = words[random() % words.size()];
        if (random() % 8 == 0)
            word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
        if (random() % 10 == 0)
            word = String(u"n").append(1, static_cast<char16_t>(u'0' + random() % 10)).append(u"7");
        text += word;
        lineLength += word.size() + 1;
        if (random() % 12 == 0)
            text += u',';
        if (lineLength > 70) {
            text += u"\r\n";
            lineLength = 0;
        } else {
            text += u' ';
        }
    }
    text.resize(units);
    return text;
}

/// args: MiB, number of dictionary entries, whole words (0/1). Every entry is
/// a vocabulary word replaced by itself in angle brackets, ignoring case.
void BM_FastMultiReplace(benchmark::State& state) {
    const auto entries = static_cast<std::size_t>(state.range(1));
    const auto& words = Vocabulary();
    std::vector<String> olds;
    std::vector<String> news;
    for (std::size_t i = 0; i < entries; ++i) {
        olds.push_back(words[(i * 7919) % words.size()]);
        news.push_back(u"<" + olds.back() + u">");
    }
    TReplaceFlags flags{TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase};
    if (state.range(2) != 0)
        flags.Include(TReplaceFlag::rfWholeWordsOnly);
    const String& text = VocabularyText(Bytes(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(morvane::rtl::strings::FastMultiReplace(text, olds, news, flags));
    Finish(state);
}
BENCHMARK(BM_FastMultiReplace)
    ->ArgNames({"MiB", "entries", "wholeWords"})
    ->ArgsProduct({{1, 40}, {10, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

/// args: MiB, digit groups instead of single digits (0/1). Deletes every
/// occurrence from the shared benchmark text.
void BM_DeleteCharType(benchmark::State& state) {
    using namespace morvane::rtl::strings;
    TStringDeleterV2 deleter;
    auto& info = deleter.DeleteInfo();
    info.SetDeleteOperation(TDeleteOperation::deoDeleteType);
    info.CharTypeInfo().SetCharType(state.range(1) != 0 ? TCharType::chtDigitGroup
                                                        : TCharType::chtDigit);
    info.CharTypeInfo().SetOccurrenceInfo({TOccurrenceType::octAll, 0});
    const String& text = morvane::bench::GeneratedText(Bytes(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(deleter.Delete(text));
    Finish(state);
}
BENCHMARK(BM_DeleteCharType)
    ->ArgNames({"MiB", "group"})
    ->ArgsProduct({{1, 40}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
