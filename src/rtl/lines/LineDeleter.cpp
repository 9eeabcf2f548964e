#include "rtl/lines/LineDeleter.h"

#include "rtl/lines/LineEditing.h"

#include <algorithm>
#include <unordered_set>

namespace morvane::rtl::lines {

using strings::TOccurrenceType;
using strings::TTrimType;

namespace {

bool IsEmptyLine(const TLines& ALines, std::int32_t AIndex) {
    return ALines[AIndex].Text().empty();
}

void MarkAll(TLineMarks& AMarks, const TLineNumberList& AIndices) {
    for (const std::int32_t i : AIndices)
        if (i >= 0 && static_cast<std::size_t>(i) < AMarks.size())
            AMarks[static_cast<std::size_t>(i)] = true;
}

void MarkNthEmptyLine(const TLines& ALines, const strings::TOccurenceInfo& AOcr,
                      TLineMarks& AMarks) {
    if (AOcr.FOcrIndex < 0)
        return;
    const std::int32_t count = ALines.Count();
    const bool fromEnd = AOcr.FOcrType == TOccurrenceType::octIndexFromEnd;
    std::int32_t seen = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t i = fromEnd ? count - 1 - k : k;
        if (IsEmptyLine(ALines, i) && seen++ == AOcr.FOcrIndex) {
            AMarks[static_cast<std::size_t>(i)] = true;
            return;
        }
    }
}

/// The lines equal to `AText` (every empty line for an empty text) in each
/// run of such lines after its first `AKeep`.
void MarkRunsBeyond(const TLines& ALines, StringView AText, std::int32_t AKeep,
                    TLineMarks& AMarks) {
    std::int32_t run = 0;
    for (std::int32_t i = 0; i < ALines.Count(); ++i) {
        if (ALines[i].Text() != AText) {
            run = 0;
        } else if (run < AKeep) {
            ++run;
        } else {
            AMarks[static_cast<std::size_t>(i)] = true;
        }
    }
}

void MarkSurroundingEmptyLines(const TLines& ALines, TTrimType ATrimType, TLineMarks& AMarks) {
    const bool begin = ATrimType == TTrimType::trtBoth || ATrimType == TTrimType::trtBegin;
    const bool end = ATrimType == TTrimType::trtBoth || ATrimType == TTrimType::trtEnd;
    const std::int32_t count = ALines.Count();
    if (begin)
        for (std::int32_t i = 0; i < count && IsEmptyLine(ALines, i); ++i)
            AMarks[static_cast<std::size_t>(i)] = true;
    if (end)
        for (std::int32_t i = count - 1; i >= 0 && IsEmptyLine(ALines, i); --i)
            AMarks[static_cast<std::size_t>(i)] = true;
}

void MarkDuplicates(const TLines& ALines, TLineMarks& AMarks) {
    std::unordered_set<StringView> seen;
    seen.reserve(static_cast<std::size_t>(ALines.Count()));
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        if (!seen.insert(ALines[i].Text()).second)
            AMarks[static_cast<std::size_t>(i)] = true;
}

TLineMarks LinesToDelete(const TLineDeleteInfo& AInfo, const TLines& ALines) {
    using enum TLineDeleteOperation;
    using enum TLineSelectionKind;
    TLineMarks marks(static_cast<std::size_t>(ALines.Count()), false);
    switch (AInfo.DeleteOperation) {
    case ldoDeleteLineNumber:
        MarkAll(marks, AInfo.GetLineNumbers(lskLineNumber, ALines));
        break;
    case ldoDeleteLineRangeNumbers:
        MarkAll(marks, AInfo.GetLineNumbers(lskRangeNumbers, ALines));
        break;
    case ldoDeleteLineRangeText:
        MarkAll(marks, AInfo.GetLineNumbers(lskRangeText, ALines));
        break;
    case ldoDeleteLinesByFilter:
        MarkAll(marks, AInfo.GetFilteredLines(ALines));
        break;
    case ldoDeleteBlanksLineNumber:
        MarkNthEmptyLine(ALines, AInfo.OcrInfo, marks);
        break;
    case ldoDeleteBlanksAllLines:
        MarkRunsBeyond(ALines, {}, 0, marks);
        break;
    case ldoDeleteBlanksMoreThanXLines:
        MarkRunsBeyond(ALines, {}, AInfo.MaxRepetitions, marks);
        break;
    case ldoDeleteBlanksSurroundingLines:
        MarkSurroundingEmptyLines(ALines, AInfo.TrimType, marks);
        break;
    case ldoDeleteDuplicateLines:
        MarkDuplicates(ALines, marks);
        break;
    case ldoDeleteConsecutiveLinesWithSameText:
        MarkRunsBeyond(ALines, AInfo.Text, AInfo.MaxRepetitions, marks);
        break;
    case ldoDeleteAllLines:
        marks.assign(marks.size(), true);
        break;
    }
    return marks;
}

} // namespace

text::TLines& TLineDeleter::Delete(text::TLines& ALines) const {
    if (ALines.Count() == 0)
        return ALines;
    const TLineMarks marks = LinesToDelete(DeleteInfo, ALines);
    if (std::find(marks.begin(), marks.end(), true) == marks.end())
        return ALines;
    RemoveMarkedLines(ALines, marks);
    return ALines;
}

} // namespace morvane::rtl::lines
