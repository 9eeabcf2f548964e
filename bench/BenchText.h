#pragma once
// Generated text for the string benchmarks: lines of 20 to 120 characters made
// of mostly ASCII words, some non-ASCII words, numbers and punctuation, with
// LF and CR LF breaks. Sizes are MiB of UTF-16 text, given as the benchmark's
// argument, so the time ratio of 40 MiB to 1 MiB shows whether the work grows
// linearly.

#include "rtl/strings/Types.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace morvane::bench {

using morvane::rtl::strings::Char;
using morvane::rtl::strings::String;

inline String FromNumber(unsigned long value) {
    const std::string digits = std::to_string(value);
    return String(digits.begin(), digits.end());
}

/// Deterministic text of `bytes` bytes of UTF-16.
inline const String& GeneratedText(std::size_t bytes) {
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

inline std::size_t Bytes(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
}

inline void Finish(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Bytes(state)));
}

} // namespace morvane::bench
