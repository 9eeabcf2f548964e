/*
 * Sets the encoding a file will be written in and converts the line breaks of its text.
 */
#include "app/sources/FileChanges.h"

#include "rtl/strings/Encodings.h"
#include "rtl/strings/ReplaceInfo.h"

namespace morvane::app::sources {

void ApplyEncodingChange(TFileInfo& info, std::uint32_t codePage, bool writeBom) {
    // Only the output side changes; CodePage and BomType still describe the file as it was read.
    info.NewCodePage = codePage;
    info.NewBOM = rtl::strings::GetOutputBomType(codePage, writeBom);
}

rtl::strings::String ChangeLineBreaks(rtl::strings::StringView text,
                                      rtl::strings::TLineBreak kind) {
    if (kind == rtl::strings::TLineBreak::lbrNone)
        return rtl::strings::String(text);
    // Example: with lbr10, "a", CR LF, "b", CR, "c" becomes "a", LF, "b", LF, "c"; the CR LF pair
    // counts as one break.
    return rtl::strings::ReplaceEveryLineBreak(text, rtl::strings::GetLineBreakChars(kind));
}

} // namespace morvane::app::sources
