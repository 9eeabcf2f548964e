#pragma once
// The windows that list files the program could not take, without the
// windows: the invalid files (removed by the check, or not readable while
// processing) with the reason of each, and the problems met while adding or
// checking files. Each window collects the rows of one batch and is shown
// once for it.

#include "app/sources/FileInfo.h"
#include "app/sources/FileParameters.h"
#include "rtl/strings/Types.h"

#include <span>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

// German captions (translated when shown).
inline constexpr StringView kProblemFileColumn = u"Datei/Ordner";
inline constexpr StringView kProblemReasonColumn = u"Grund";
inline constexpr StringView kProblemsClose = u"Schließen";
inline constexpr StringView kUnreadableTitle = u"Nicht lesbare Dateien";
// Why a file is invalid.
inline constexpr StringView kReasonNotReproducible =
    u"Lässt sich in seiner Kodierung nicht unverändert speichern";
inline constexpr StringView kReasonBinary = u"Binärer Inhalt (Nullbytes)";
/// %s1: the size limit in MB (ProblemText fills it in).
inline constexpr StringView kReasonTooLarge = u"Größer als %s1 MB";
inline constexpr StringView kReasonTooManyLines = u"Mehr als zwei Millionen Zeilen";
inline constexpr StringView kReasonUnreadable = u"Die Datei konnte nicht gelesen werden";

/// The German reason of a check result; empty for fcrValid.
StringView InvalidFileReason(sources::TFileCheckResult AResult);

/// One row: a path and the German reason (translated when shown).
struct TProblemRow {
    String Path;
    String Reason;
    bool operator==(const TProblemRow&) const = default;
};

/// The rows of one window for the batch at hand: the message above them
/// (German key) and the rows, each path and reason once, in the order they
/// came.
class TProblemRows {
public:
    StringView Message() const { return FMessage; }
    const std::vector<TProblemRow>& Rows() const { return FRows; }
    bool IsEmpty() const { return FRows.empty(); }

    /// Appends the rows that are not there yet; the message becomes
    /// AMessage. The number of rows added.
    std::size_t Add(StringView AMessage, std::span<const TProblemRow> ARows);
    /// The window closed: the batch is done.
    void Clear();

private:
    String FMessage;
    std::vector<TProblemRow> FRows;
};

/// The rows of the files the check removed.
std::vector<TProblemRow> InvalidFileRows(std::span<const sources::TInvalidFile> AFiles);

/// The rows of the message about files that could not be read while
/// processing: its lines after the first (the message itself) that are not
/// empty, each a path, with the reason kReasonUnreadable.
std::vector<TProblemRow> UnreadableFileRows(StringView AInformationText);

/// The rows of the problems met while reading file facts.
std::vector<TProblemRow> ReadProblemRows(std::span<const sources::TExceptionInfo> AProblems);

/// Every caption and reason, for the translation table.
std::vector<StringView> ProblemFilesTexts();

/// A message or reason of the problem lists, translated; the texts that
/// name the size limit get its current value.
String ProblemText(StringView AText);

} // namespace morvane::app::forms
