/*
 * Turns several kinds of file failure into rows of path and reason, and collects the rows of one
 * batch without repeats. The row builders store the German reason keys, or the text of an
 * exception as it came. Translation happens apart from that, when ProblemText is called for a
 * message or reason.
 */
#include "app/forms/ProblemFilesForm.h"

#include "app/shared/SizeLimitText.h"
#include "app/shared/Translation.h"
#include "rtl/files/FilterUtils.h"

#include <algorithm>

namespace morvane::app::forms {

StringView InvalidFileReason(sources::TFileCheckResult AResult) {
    using enum sources::TFileCheckResult;
    switch (AResult) {
    case fcrValid:
        return {};
    case fcrNotReproducible:
        return kReasonNotReproducible;
    case fcrBinary:
        return kReasonBinary;
    case fcrTooLarge:
        return kReasonTooLarge;
    case fcrTooManyLines:
        return kReasonTooManyLines;
    case fcrUnreadable:
        return kReasonUnreadable;
    }
    // Reached only for a value outside the enumerators above; it gives the same empty reason as
    // fcrValid.
    return {};
}

// The search covers rows appended by this same call, so repeats inside ARows collapse too: two
// equal rows added to an empty list return 1. The message is replaced even when no row is new.
std::size_t TProblemRows::Add(StringView AMessage, std::span<const TProblemRow> ARows) {
    FMessage = String(AMessage);
    std::size_t added = 0;
    for (const TProblemRow& row : ARows)
        if (std::find(FRows.begin(), FRows.end(), row) == FRows.end()) {
            FRows.push_back(row);
            ++added;
        }
    return added;
}

void TProblemRows::Clear() {
    FMessage.clear();
    FRows.clear();
}

std::vector<TProblemRow> InvalidFileRows(std::span<const sources::TInvalidFile> AFiles) {
    std::vector<TProblemRow> rows;
    rows.reserve(AFiles.size());
    for (const sources::TInvalidFile& file : AFiles)
        rows.push_back({file.Path, String(InvalidFileReason(file.Reason))});
    return rows;
}

std::vector<TProblemRow> UnreadableFileRows(StringView AInformationText) {
    const std::vector<StringView> lines = rtl::files::SplitAlternatives(AInformationText);
    std::vector<TProblemRow> rows;
    // Starts at 1 because the first line is the message; a text with no second line gives no rows.
    for (std::size_t i = 1; i < lines.size(); ++i)
        rows.push_back({String(lines[i]), String(kReasonUnreadable)});
    return rows;
}

std::vector<TProblemRow> ReadProblemRows(std::span<const sources::TExceptionInfo> AProblems) {
    std::vector<TProblemRow> rows;
    rows.reserve(AProblems.size());
    for (const sources::TExceptionInfo& problem : AProblems)
        rows.push_back({problem.Name, problem.ExceptionMsg});
    return rows;
}

std::vector<StringView> ProblemFilesTexts() {
    return {kProblemFileColumn, kProblemReasonColumn,   kProblemsClose,
            kUnreadableTitle,   kReasonNotReproducible, kReasonBinary,
            kReasonTooLarge,    kReasonTooManyLines,    kReasonUnreadable};
}

String ProblemText(StringView AText) {
    // These two texts need the size limit as an argument; a new text with %s1 has to be added
    // here.
    if (AText == kReasonTooLarge || AText == sources::check_texts::kInvalidMessage)
        return settings::Tr(AText, shared::MaxFileSizeMBText());
    return settings::Tr(AText);
}

} // namespace morvane::app::forms
