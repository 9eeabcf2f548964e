// Throughput of the multi-text replace and of deleting a character class, on
// 1 MiB and 40 MiB of UTF-16 text (the rates count those bytes); the time
// ratio of the two sizes shows whether the work grows linearly. The text is
// prose-like: words of a vocabulary that the dictionaries are drawn from.

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/StringDeleter.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

namespace {

using morvane::rtl::strings::String;
using morvane::rtl::strings::TReplaceFlag;
using morvane::rtl::strings::TReplaceFlags;

constexpr std::size_t kMiB = 1024 * 1024;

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

/// Prose-like text: vocabulary words, some capitalised, some numbers,
/// punctuation and a line break about every 70 characters.
const String& Text(std::size_t mebibytes) {
    static std::map<std::size_t, String> texts;
    auto& text = texts[mebibytes];
    if (text.empty()) {
        std::mt19937 random(815);
        const auto& words = Vocabulary();
        const std::size_t size = mebibytes * kMiB / sizeof(char16_t);
        text.reserve(size + 16);
        std::size_t lineLength = 0;
        while (text.size() < size) {
            String word = words[random() % words.size()];
            if (random() % 8 == 0)
                word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
            if (random() % 10 == 0)
                word = u"n" + String(1, static_cast<char16_t>(u'0' + random() % 10)) + u"7";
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
        text.resize(size);
    }
    return text;
}

void SetRate(benchmark::State& state, std::size_t mebibytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(mebibytes * kMiB));
}

/// args: number of dictionary entries, text size in MiB, whole words (0/1).
void BM_FastMultiReplace(benchmark::State& state) {
    const auto entries = static_cast<std::size_t>(state.range(0));
    const auto mebibytes = static_cast<std::size_t>(state.range(1));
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
    const String& text = Text(mebibytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(morvane::rtl::strings::FastMultiReplace(text, olds, news, flags));
    SetRate(state, mebibytes);
}
BENCHMARK(BM_FastMultiReplace)
    ->ArgNames({"entries", "MiB", "wholeWords"})
    ->ArgsProduct({{10, 1000, 10000}, {1, 40}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

/// Deletes every digit (arg 1: every digit group) from the text.
void BM_DeleteCharType(benchmark::State& state) {
    const auto mebibytes = static_cast<std::size_t>(state.range(0));
    morvane::rtl::strings::TStringDeleterV2 deleter;
    auto& info = deleter.DeleteInfo();
    info.SetDeleteOperation(morvane::rtl::strings::TDeleteOperation::deoDeleteType);
    info.CharTypeInfo().SetCharType(state.range(1) != 0
                                        ? morvane::rtl::strings::TCharType::chtDigitGroup
                                        : morvane::rtl::strings::TCharType::chtDigit);
    info.CharTypeInfo().SetOccurrenceInfo({morvane::rtl::strings::TOccurrenceType::octAll, 0});
    const String& text = Text(mebibytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(deleter.Delete(text));
    SetRate(state, mebibytes);
}
BENCHMARK(BM_DeleteCharType)
    ->ArgNames({"MiB", "group"})
    ->ArgsProduct({{1, 40}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
