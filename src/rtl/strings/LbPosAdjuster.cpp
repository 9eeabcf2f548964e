#include "rtl/strings/LbPosAdjuster.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Utils.h"

#include <algorithm>

namespace morvane::rtl::strings {

namespace {

const TReplaceFlags kReplaceAll{TReplaceFlag::rfReplaceAll};

/// Calls onLine(text, lineBreak) for each line, split the way the line model
/// splits: at CR LF, CR and LF; a NUL ends a line without a break and is
/// dropped; a final break adds no empty line.
template <class OnLine> void ForEachLine(StringView text, OnLine&& onLine) {
    std::size_t begin = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const Char c = text[i];
        if (c != u'\r' && c != u'\n' && c != u'\0') {
            ++i;
            continue;
        }
        std::size_t breakLength = c == u'\0' ? 0 : 1;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            breakLength = 2;
        onLine(text.substr(begin, i - begin), text.substr(i, breakLength));
        i += c == u'\0' ? 1 : breakLength;
        begin = i;
    }
    if (begin < text.size())
        onLine(text.substr(begin), StringView{});
}

/// The block with each line break turned into one space, a break between
/// spaces included.
String JoinLines(StringView block) {
    String joined(block);
    for (const StringView lineBreak : {StringView(u"\r\n"), StringView(u"\r"), StringView(u"\n")}) {
        const String space = u" ";
        joined = FastStringReplace(joined, space + String(lineBreak) + space, space, kReplaceAll);
        joined = FastStringReplace(joined, space + String(lineBreak), space, kReplaceAll);
        joined = FastStringReplace(joined, String(lineBreak) + space, space, kReplaceAll);
        joined = FastStringReplace(joined, lineBreak, space, kReplaceAll);
    }
    return joined;
}

/// Words separated by single spaces, collected into lines of at most
/// maxChars units where the words allow it.
String WrapWords(StringView joined, std::size_t maxChars, StringView lineBreak) {
    String result;
    result.reserve(joined.size() + joined.size() / (maxChars + 1) * lineBreak.size());
    String line;
    std::size_t begin = 0;
    while (begin < joined.size()) {
        const std::size_t space = std::min(joined.find(u' ', begin), joined.size());
        const StringView word = joined.substr(begin, space - begin);
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() > maxChars) {
            result += line;
            result += lineBreak;
            line = word;
        } else {
            line += u' ';
            line += word;
        }
        begin = space + 1; // a space at the very end starts no final empty word
    }
    result += line;
    return result;
}

/// Lines of exactly maxChars units, the last one shorter; a surrogate pair
/// is kept on one line.
String WrapCharacters(StringView joined, std::size_t maxChars, StringView lineBreak) {
    String result;
    result.reserve(joined.size() + joined.size() / maxChars * lineBreak.size());
    std::size_t lineLength = 0;
    std::size_t i = 0;
    while (i < joined.size()) {
        const std::size_t units = CharUnitsAt(joined, i);
        if (lineLength > 0 && lineLength + units > maxChars) {
            result += lineBreak;
            lineLength = 0;
        }
        result.append(joined.substr(i, units));
        lineLength += units;
        i += units;
    }
    return result;
}

} // namespace

String TStringLbPosAdjuster::AdjustBlock(StringView block) const {
    const String lineBreak = LineBreakToStr(DetectLineBreak(block));
    String joined = JoinLines(block);
    const auto maxChars = static_cast<std::size_t>(std::max(FMaxChars, 1));
    switch (FOperation) {
        using enum TLineBreakOperation;
    case lboBeforeOccurrence:
        return FastStringReplace(joined, FDelimitingText, lineBreak + FDelimitingText, kReplaceAll);
    case lboAfterOccurrence:
        return FastStringReplace(joined, FDelimitingText, FDelimitingText + lineBreak, kReplaceAll);
    case lboAfterXChars:
        return FRetainWords ? WrapWords(joined, maxChars, lineBreak)
                            : WrapCharacters(joined, maxChars, lineBreak);
    }
    return joined;
}

String TStringLbPosAdjuster::Adjust(StringView AStrToProcess) const {
    if (!FRetainParagraphs)
        return AdjustBlock(AStrToProcess);
    String result;
    result.reserve(AStrToProcess.size());
    String paragraph;
    auto flush = [&] {
        if (!paragraph.empty()) {
            result += AdjustBlock(paragraph);
            paragraph.clear();
        }
    };
    ForEachLine(AStrToProcess, [&](StringView lineText, StringView lineBreak) {
        if (lineText.empty()) {
            flush();
            result += lineBreak;
        } else {
            paragraph += lineText;
            paragraph += lineBreak;
        }
    });
    flush();
    return result;
}

} // namespace morvane::rtl::strings
