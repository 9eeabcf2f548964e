/*
 * Keeps the selected lines by inverting the selection: LinesToKeep turns the chosen operation into
 * line indices, Extract marks all other visible lines and lets RemoveMarkedLines drop them, and
 * ExtractCopy does the same on a copy.
 */
#include "rtl/lines/LineExtractor.h"

#include "rtl/lines/LineEditing.h"

namespace morvane::rtl::lines {

namespace {

TLineNumberList LinesToKeep(const TLineExtractInfo& AInfo, const TLines& ALines) {
    using enum TLineExtractOperation;
    using enum TLineSelectionKind;
    switch (AInfo.ExtractOperation) {
    case leoExtractLineNumber:
        return AInfo.GetLineNumbers(lskLineNumber, ALines);
    case leoExtractLineRangeNumbers:
        return AInfo.GetLineNumbers(lskRangeNumbers, ALines);
    case leoExtractLineRangeText:
        return AInfo.GetLineNumbers(lskRangeText, ALines);
    case leoExtractLinesByFilter:
        return AInfo.GetFilteredLines(ALines);
    case leoExtractAllLines:
        return AInfo.GetLineNumbers(lskAllLines, ALines);
    }
    return {};
}

} // namespace

text::TLines& TLineExtractor::Extract(text::TLines& ALines) const {
    if (ALines.Count() == 0)
        return ALines;
    // Starting with every mark set makes an empty selection remove all visible lines, and lets an
    // index occur twice without effect. With 4 lines, of which 1 and 2 are kept, the marks end as
    // true, false, false, true.
    TLineMarks remove(static_cast<std::size_t>(ALines.Count()), true);
    for (const std::int32_t i : LinesToKeep(ExtractInfo, ALines))
        remove[static_cast<std::size_t>(i)] = false;
    RemoveMarkedLines(ALines, remove);
    return ALines;
}

text::TLines TLineExtractor::ExtractCopy(const text::TLines& ALines) const {
    text::TLines copy;
    copy.SimpleCopyFromList(ALines);
    Extract(copy);
    return copy;
}

} // namespace morvane::rtl::lines
