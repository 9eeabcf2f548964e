#pragma once
// Reading a CSV table of replacement pairs: its non-blank lines as rows,
// split into fields at a delimiter, and the phrase lists a CSV replacement
// takes from chosen columns.

#include "rtl/core/Enum.h"
#include "rtl/files/CsvSettings.h"
#include "rtl/files/SideFile.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace morvane::rtl::files {

using strings::String;
using strings::StringView;

/// The delimiter text of a type: "," ";" ":" or a tab; cdtOther takes
/// `otherDelim`; cdtUnknown has none.
std::optional<String> CsvDelimiterText(TCsvDelimType type, StringView otherDelim);

/// The caption shown for a type (before translation); empty for cdtUnknown.
String CsvDelimCaption(TCsvDelimType type);

/// The code page of an encoding: cetANSI 0 (the system's ANSI code page),
/// cetASCII 20127, cetUnicode 1200, cetBigEndianUnicode 1201, cetUTF8 65001,
/// cetUTF7 65000.
std::uint32_t CsvEncodingCodePage(TCsvEncodingType encodingType);

/// How loading a file went. A missing file simply has no rows; a file that
/// exists but cannot be read, and one that is refused (not a regular file, or
/// larger than kMaxSideFileSize, SideFile.h), are the caller's errors to
/// report.
MORVANE_ENUM(TCsvLoadResult, clrLoaded, clrMissing, clrUnreadable, clrRefused)

class TCsvReader {
public:
    /// Reads the file's rows: the file is decoded in the encoding (bytes that
    /// do not decode become U+FFFD), a leading byte-order mark of that same
    /// encoding is skipped (a mark of another encoding is text), the text is split at CR LF,
    /// CR and LF, and lines that are empty or hold only characters up to
    /// U+0020 are dropped. The previous rows are discarded first; on any
    /// failure there are none.
    TCsvLoadResult LoadFromFile(const std::filesystem::path& AFileName,
                                TCsvEncodingType AEncodingType);

    /// Number of rows.
    std::int32_t Count() const { return static_cast<std::int32_t>(FList.size()); }

    /// The fields of row `index` (0-based; none outside the rows): the row is
    /// split at every occurrence of Delimiter (a delimiter at the very end
    /// gives no final empty field; an empty delimiter leaves one field), then
    /// every double quote is removed. There is no quoting: a delimiter inside
    /// quotes still separates fields.
    std::vector<String> GetRow(std::int32_t index) const;

    /// The field delimiter (";" initially).
    const String& Delimiter() const { return FDelimiter; }
    void SetDelimiter(String value) { FDelimiter = std::move(value); }

    /// The delimiter type that matches the system's list separator (cdtComma,
    /// cdtTab, cdtColon, cdtSemicolon), else cdtUnknown. The file name is not
    /// used.
    static TCsvDelimType GetDelimiter(const std::filesystem::path& AFileName = {});

private:
    std::vector<String> FList;
    String FDelimiter = u";";
};

/// A pair of 1-based column numbers: where a row's old text and new text are.
struct TCsvColumnPair {
    std::int32_t OldColumn = 1;
    std::int32_t NewColumn = 2;
    bool operator==(const TCsvColumnPair&) const = default;
};

/// The phrase lists of a CSV replacement: old text i belongs to new text i.
struct TCsvPhrases {
    TCsvLoadResult LoadResult = TCsvLoadResult::clrMissing;
    std::vector<String> OldTexts;
    std::vector<String> NewTexts;
};

/// Loads the file and takes, for every row (from the second with
/// `ignoreFirstRow`) and every column pair in order, the old and the new
/// field. The lists stay empty when the file is missing or unreadable, when
/// the delimiter type is cdtUnknown, and when any row lacks a column of any
/// pair (a column below 1 or beyond the row's fields): one short row disables
/// the whole table.
TCsvPhrases ReadCsvPhrases(const std::filesystem::path& fileName, TCsvEncodingType encodingType,
                           TCsvDelimType delimType, StringView otherDelim,
                           std::span<const TCsvColumnPair> columnPairs, bool ignoreFirstRow);

} // namespace morvane::rtl::files
