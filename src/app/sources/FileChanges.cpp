#include "app/sources/FileChanges.h"

#include "rtl/strings/Encodings.h"

namespace morvane::app::sources {

void ApplyEncodingChange(TFileInfo& info, std::uint32_t codePage, bool writeBom) {
    info.NewCodePage = codePage;
    info.NewBOM = rtl::strings::GetOutputBomType(codePage, writeBom);
}

rtl::strings::String ChangeLineBreaks(rtl::strings::StringView text,
                                      rtl::strings::TLineBreak kind) {
    if (kind == rtl::strings::TLineBreak::lbrNone)
        return rtl::strings::String(text);
    const rtl::strings::StringView lineBreak = rtl::strings::GetLineBreakChars(kind);
    rtl::strings::String result;
    result.reserve(text.size() + text.size() / 16);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        result.append(text.substr(start, i - start));
        result.append(lineBreak);
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    result.append(text.substr(start));
    return result;
}

} // namespace morvane::app::sources
