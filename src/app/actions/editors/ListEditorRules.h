#pragma once
// The editors of the word list (dictionary and sequence) and of the CSV
// replacement without their controls: the two columns and the stored
// entries, the flags, the column pairs, the CSV files of a word list and the
// preview of a CSV file as it will be read.

#include "app/actions/SerTypes.h"
#include "app/actions/StoredForms.h"
#include "app/actions/editors/EditorTexts.h"
#include "rtl/files/Csv.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace morvane::app::actions::editors {

/// The options of both editors: "Aa", "W", and "Rnd" for the sequences.
struct TReplaceOptionsView {
    bool MatchCase = false;
    bool WholeWords = false;
    bool Random = false;
    bool operator==(const TReplaceOptionsView&) const = default;
};

/// Whether the part type is one of the two sequence kinds (with "Rnd").
bool IsSequenceList(TOperationPartType APartType);
TReplaceOptionsView LoadReplaceOptions(rtl::strings::TReplaceFlags AFlags);
/// rfReplaceAll always; rfIgnoreCase unless "Aa"; rfWholeWordsOnly with
/// "W"; for the sequences rfReplaceWithVariation with "Rnd", else
/// rfReplaceWithSequence.
rtl::strings::TReplaceFlags SaveReplaceOptions(const TReplaceOptionsView& AView,
                                               TOperationPartType APartType);

// ---- word list ----

/// The two columns, one text per line.
struct TWordColumns {
    std::vector<String> OldTexts;
    std::vector<String> NewTexts;
    bool operator==(const TWordColumns&) const = default;
};

/// The lines of a column's text: split at CR LF, CR or LF; a break at the
/// very end ends the last line and starts none.
std::vector<String> ColumnLines(StringView AText);
/// The lines joined by CR LF.
String ColumnText(const std::vector<String>& ALines);

/// The columns of stored entries; an entry that cannot be read gives an
/// empty row, so that the rows keep their places.
TWordColumns LoadWordColumns(const rtl::TStringList& AList);
/// One entry per row of the longer column; a missing side is empty.
rtl::TStringList SaveWordColumns(const TWordColumns& AColumns);

/// The columns of a CSV file (UTF-8, fields separated by ";", first column
/// search texts, second replacements; a missing field is empty).
struct TWordListImport {
    rtl::files::TCsvLoadResult Result = rtl::files::TCsvLoadResult::clrMissing;
    TWordColumns Columns;
};
TWordListImport ImportWordList(const std::filesystem::path& AFile);
/// The file's content for the columns: one row per line, the two texts
/// separated by ";", CR LF after each row, UTF-8. Nothing, and in ARefusedRow
/// the 1-based row, when a text holds a ";", a double quote or a line break,
/// which the reader could not give back.
std::optional<std::string> WordListCsv(const TWordColumns& AColumns, std::int32_t& ARefusedRow);

// ---- CSV replacement ----

/// The delimiters offered, in display order ("Komma" ... "Benutzerdefiniert").
std::vector<rtl::files::TCsvDelimType> CsvDelimiters();
/// The field "other delimiter" is shown only for cdtOther.
bool CsvShowsOtherDelimiter(rtl::files::TCsvDelimType AType);
std::vector<rtl::files::TCsvEncodingType> CsvEncodings();
StringView CsvEncodingCaption(rtl::files::TCsvEncodingType AType);

/// The column pairs of the record; entries that do not parse are dropped.
std::vector<TValuePair> LoadColumnPairs(const rtl::TStringList& AValuePairs);
rtl::TStringList SaveColumnPairs(const std::vector<TValuePair>& APairs);

/// The first rows of a CSV file as the replacement will read them.
struct TCsvPreview {
    rtl::files::TCsvLoadResult Result = rtl::files::TCsvLoadResult::clrMissing;
    bool NoDelimiter = false; ///< cdtUnknown, or cdtOther without a text
    std::vector<std::vector<String>> Rows;
    /// Whether the first row shown is the header that is skipped.
    bool FirstRowSkipped = false;
    /// The number of columns of the widest row shown.
    std::int32_t ColumnCount = 0;
    /// The 1-based row (of the file) that lacks a column of a pair, which
    /// makes the replacement use no row at all; 0 when every row has them.
    std::int32_t ShortRow = 0;
};
TCsvPreview PreviewCsv(const TCsvData& ARecord, std::int32_t AMaxRows);
/// The message (translated) for a file that gives no replacements; empty
/// otherwise.
String CsvPreviewProblem(const TCsvPreview& APreview);

} // namespace morvane::app::actions::editors
