/*
 * Turns a delimited text file into parallel lists of old and new texts. ReadCsvPhrases drives the
 * whole path: a reader loads and decodes the bytes, keeps the non-blank lines as rows, and each
 * row is split only when it is asked for. Because splitting happens that late, the delimiter may
 * be set after loading, but it must be set before rows are fetched. A failed load leaves zero
 * rows, so later steps need no error branch of their own.
 */
#include "rtl/files/Csv.h"

#include "platform/Environment.h"
#include "platform/FileIO.h"
#include "rtl/strings/Codec.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <cerrno>
#include <string>

namespace morvane::rtl::files {

std::optional<String> CsvDelimiterText(TCsvDelimType type, StringView otherDelim) {
    switch (type) {
        using enum TCsvDelimType;
    case cdtUnknown:
        return std::nullopt;
    case cdtComma:
        return u",";
    case cdtTab:
        return u"\t";
    case cdtColon:
        return u":";
    case cdtSemicolon:
        return u";";
    case cdtOther:
        return String(otherDelim);
    }
    return std::nullopt;
}

String CsvDelimCaption(TCsvDelimType type) {
    switch (type) {
        using enum TCsvDelimType;
    case cdtUnknown:
        return u"";
    case cdtComma:
        return u"Komma";
    case cdtTab:
        return u"Tab";
    case cdtColon:
        return u"Doppelpunkt";
    case cdtSemicolon:
        return u"Semikolon";
    case cdtOther:
        return u"Benutzerdefiniert";
    }
    return u"";
}

namespace {

// An empty line counts as blank because all_of holds for an empty range. Tabs lie below U+0020, so
// a row made only of tab delimiters is dropped too.
bool IsBlank(StringView line) {
    return std::all_of(line.begin(), line.end(), [](strings::Char c) { return c <= u' '; });
}

} // namespace

std::uint32_t CsvEncodingCodePage(TCsvEncodingType encodingType) {
    switch (encodingType) {
        using enum TCsvEncodingType;
    case cetANSI:
        return 0;
    case cetASCII:
        return 20127;
    case cetUnicode:
        return 1200;
    case cetBigEndianUnicode:
        return 1201;
    case cetUTF8:
        return 65001;
    case cetUTF7:
        return 65000;
    }
    return 0;
}

TCsvLoadResult TCsvReader::LoadFromFile(const std::filesystem::path& AFileName,
                                        TCsvEncodingType AEncodingType) {
    // Clearing before the first return ensures that a failed load cannot leave rows of the
    // previous file behind.
    FList.clear();
    if (AFileName.empty())
        return TCsvLoadResult::clrMissing;
    std::string bytes;
    switch (ReadSideFile(AFileName, bytes)) {
        using enum TSideFileRead;
    case sfrRead:
        break;
    case sfrMissing:
        return TCsvLoadResult::clrMissing;
    case sfrRefused:
        return TCsvLoadResult::clrRefused;
    case sfrUnreadable:
        return TCsvLoadResult::clrUnreadable;
    }
    const auto text = strings::DecodeBytes(bytes, CsvEncodingCodePage(AEncodingType));
    if (!text)
        return TCsvLoadResult::clrUnreadable;

    // Only the Unicode encodings decode their own mark to U+FEFF (UTF-7 has
    // no mark of fixed bytes, so it is dropped after decoding).
    StringView rest = *text;
    if (rest.starts_with(u'\uFEFF'))
        rest.remove_prefix(1);
    for (const StringView line : strings::SplitAtLineBreaks(rest)) {
        if (!IsBlank(line))
            FList.emplace_back(line);
    }
    return TCsvLoadResult::clrLoaded;
}

std::vector<String> TCsvReader::GetRow(std::int32_t index) const {
    std::vector<String> fields;
    if (index < 0 || index >= Count())
        return fields;
    const StringView row = FList[static_cast<std::size_t>(index)];
    // Quotes are erased from the copied field after the split, so they never influence where a row
    // is cut.
    auto addField = [&fields](StringView field) {
        String& added = fields.emplace_back(field);
        std::erase(added, u'"');
    };
    // Searching for an empty delimiter would match at begin without advancing, and the loop below
    // would never end.
    if (FDelimiter.empty()) {
        addField(row);
        return fields;
    }
    std::size_t begin = 0;
    for (;;) {
        const std::size_t at = row.find(FDelimiter, begin);
        if (at == StringView::npos)
            break;
        addField(row.substr(begin, at - begin));
        begin = at + FDelimiter.size();
    }
    // With ";" the row "a;b;" leaves begin at 4, the row's size, and yields two fields; "a;;b"
    // yields three, the middle one empty.
    if (begin < row.size() || fields.empty())
        addField(row.substr(begin)); // a delimiter at the very end adds no empty field
    return fields;
}

TCsvDelimType TCsvReader::GetDelimiter(const std::filesystem::path& /*AFileName*/) {
    const String separator = strings::FromUtf8(platform::ListSeparator());
    for (const TCsvDelimType type : {TCsvDelimType::cdtComma, TCsvDelimType::cdtTab,
                                     TCsvDelimType::cdtColon, TCsvDelimType::cdtSemicolon}) {
        if (CsvDelimiterText(type, {}) == separator)
            return type;
    }
    return TCsvDelimType::cdtUnknown;
}

TCsvPhrases ReadCsvPhrases(const std::filesystem::path& fileName, TCsvEncodingType encodingType,
                           TCsvDelimType delimType, StringView otherDelim,
                           std::span<const TCsvColumnPair> columnPairs, bool ignoreFirstRow) {
    TCsvPhrases phrases;
    TCsvReader reader;
    // Stored before the delimiter check, so the caller learns the load result even when the
    // delimiter type is cdtUnknown.
    phrases.LoadResult = reader.LoadFromFile(fileName, encodingType);
    const auto delimiter = CsvDelimiterText(delimType, otherDelim);
    if (!delimiter)
        return phrases;
    reader.SetDelimiter(*delimiter);
    // Row 0 is the first non-blank line, so blank lines above a heading do not shift what is
    // skipped.
    for (std::int32_t row = ignoreFirstRow ? 1 : 0; row < reader.Count(); ++row) {
        const std::vector<String> fields = reader.GetRow(row);
        const auto fieldCount = static_cast<std::int64_t>(fields.size());
        for (const TCsvColumnPair& pair : columnPairs) {
            if (pair.OldColumn < 1 || pair.OldColumn > fieldCount || pair.NewColumn < 1 ||
                pair.NewColumn > fieldCount) {
                // Pairs collected from earlier rows are discarded as well, while LoadResult stays
                // clrLoaded. For example, "a;" has one field, so the pair 1 and 2 empties both
                // lists.
                phrases.OldTexts.clear();
                phrases.NewTexts.clear();
                return phrases;
            }
            // Both lists grow together, which keeps their indexes matched; column 1 is fields[0].
            phrases.OldTexts.push_back(fields[static_cast<std::size_t>(pair.OldColumn - 1)]);
            phrases.NewTexts.push_back(fields[static_cast<std::size_t>(pair.NewColumn - 1)]);
        }
    }
    return phrases;
}

} // namespace morvane::rtl::files
