// A pattern, a subject and a replacement template of any content (UTF-16,
// unpaired surrogates included), with any options: compiling and matching
// under the engine's limits must return, and results must stay in the text.

#include "FuzzInput.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/Utils.h"

#include <string>

using namespace morvane;
using namespace morvane::rtl::strings;

namespace {

/// The bytes as UTF-16 LE code units (an odd last byte is dropped).
String AsUtf16(std::string_view bytes) {
    String text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return text;
}

void CheckRange(const TRangeInfo& ARange, StringView ASubject) {
    if (ARange.Length == 0)
        return;
    if (ARange.StartPos < 1 || ARange.EndPos - ARange.StartPos != ARange.Length ||
        static_cast<std::size_t>(ARange.EndPos - 1) > ASubject.size() ||
        ARange.MatchedText != ASubject.substr(static_cast<std::size_t>(ARange.StartPos - 1),
                                              static_cast<std::size_t>(ARange.Length)))
        fuzz::PropertyBroken("a match range outside the text or not its text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::AsBytes(data, size);
    const std::uint8_t options = fuzz::TakeByte(bytes);
    // Pattern, subject and template are separated by U+0000.
    const String input = AsUtf16(bytes);
    std::vector<String> parts{String()};
    for (const char16_t unit : input)
        if (unit == u'\0' && parts.size() < 3)
            parts.emplace_back();
        else
            parts.back() += unit;
    parts.resize(3);
    const String& subject = parts[1];

    TRegExInfo regEx;
    regEx.SetRegEx(parts[0]);
    regEx.SetIgnoreCase(options & 1);
    regEx.SetMultiLine(options & 2);
    regEx.SetReplaceAll(options & 4);

    const std::int32_t count = regEx.CountMatches(subject);
    if (count < 0 || static_cast<std::size_t>(count) > subject.size())
        fuzz::PropertyBroken("more matches than the text has characters");
    CheckRange(regEx.GetMatchRange(subject, 1), subject);
    CheckRange(regEx.GetMatchRange(subject, count), subject);
    const TOccurenceInfo fromEnd{TOccurrenceType::octIndexFromEnd, options >> 4};
    CheckRange(regEx.GetMatchRange(subject, fromEnd), subject);

    if (regEx.ReplaceFirstOrAll(subject, parts[2]).Found != (count > 0))
        fuzz::PropertyBroken("replacing finds a match counting did not, or the reverse");
    // One selected match (a replace-all was just done): cheap, and the other
    // way to a replacement.
    const TReplaceResult selected = regEx.ReplaceMatch(subject, parts[2], fromEnd);
    if (selected.Found != (fromEnd.FOcrIndex >= 1 && fromEnd.FOcrIndex <= count))
        fuzz::PropertyBroken("replacing a selected match disagrees with counting");
    regEx.SetStringFunc([](StringView AMatch) { return UpperCase(AMatch); });
    const TReplaceResult upper = regEx.ReplaceMatchesBy(subject);
    if (upper.Found != (count > 0))
        fuzz::PropertyBroken("replacing by a function finds a match counting did not");
    return 0;
}
