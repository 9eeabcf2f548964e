/*
 * Holds the rules of the word list and CSV replacement editors: it converts option flags, columns
 * and column pairs between stored and shown form, reads and writes word lists as CSV, and previews
 * a CSV file. A word list is handled as two columns matched by index, which may differ in length;
 * the missing side counts as empty. For a CSV replacement, PreviewCsv gathers the rows and the
 * state of the file, and CsvPreviewProblem turns that state into a single message.
 */
#include "app/actions/editors/ListEditorRules.h"

#include "rtl/files/Csv.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <string>

namespace morvane::app::actions::editors {

using rtl::files::TCsvDelimType;
using rtl::files::TCsvEncodingType;
using rtl::strings::TReplaceFlag;
using rtl::strings::TReplaceFlags;

bool IsSequenceList(TOperationPartType APartType) {
    return APartType == TOperationPartType::optTextMultiReplaceSequence ||
           APartType == TOperationPartType::optLineTextMultiReplaceSequence;
}

// rfReplaceWithSequence is not looked at: a sequence list counts as random exactly when
// rfReplaceWithVariation is set.
TReplaceOptionsView LoadReplaceOptions(TReplaceFlags AFlags) {
    TReplaceOptionsView view;
    view.MatchCase = !AFlags.Contains(TReplaceFlag::rfIgnoreCase);
    view.WholeWords = AFlags.Contains(TReplaceFlag::rfWholeWordsOnly);
    view.Random = AFlags.Contains(TReplaceFlag::rfReplaceWithVariation);
    return view;
}

// Builds the flags from nothing, so a loaded flag that the view does not represent is not carried
// over. Random has no effect outside the sequence kinds.
TReplaceFlags SaveReplaceOptions(const TReplaceOptionsView& AView, TOperationPartType APartType) {
    TReplaceFlags flags{TReplaceFlag::rfReplaceAll};
    if (!AView.MatchCase)
        flags.Include(TReplaceFlag::rfIgnoreCase);
    if (AView.WholeWords)
        flags.Include(TReplaceFlag::rfWholeWordsOnly);
    if (IsSequenceList(APartType))
        flags.Include(AView.Random ? TReplaceFlag::rfReplaceWithVariation
                                   : TReplaceFlag::rfReplaceWithSequence);
    return flags;
}

// The text a, CR LF, CR LF, b, LF gives the three lines "a", "" and "b": empty lines inside the
// text count, and an empty text gives no lines.
std::vector<String> ColumnLines(StringView AText) {
    std::vector<String> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < AText.size(); ++i) {
        if (AText[i] != u'\r' && AText[i] != u'\n')
            continue;
        lines.emplace_back(AText.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line.
        if (AText[i] == u'\r' && i + 1 < AText.size() && AText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final break start equals the size, so nothing is added; otherwise the rest is the
    // last line.
    if (start < AText.size())
        lines.emplace_back(AText.substr(start));
    return lines;
}

// No break follows the last line, so an empty last line is not kept on a round trip: "a" and ""
// join to "a" with CR LF, which ColumnLines reads as "a" alone.
String ColumnText(const std::vector<String>& ALines) {
    String text;
    for (std::size_t i = 0; i < ALines.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += ALines[i];
    }
    return text;
}

// Each entry adds to both columns so that equal indexes belong together. The trimming afterwards
// touches only the ends: the entries A/empty and empty/B give the old texts "A" and the new texts
// "", "B".
TWordColumns LoadWordColumns(const rtl::TStringList& AList) {
    TWordColumns columns;
    for (const String& entry : AList) {
        const auto decoded = DecodeDictionaryEntry(entry);
        columns.OldTexts.push_back(decoded ? decoded->OldText : String());
        columns.NewTexts.push_back(decoded ? decoded->NewText : String());
    }
    // Trailing empty rows of one column are no lines of it.
    while (!columns.OldTexts.empty() && columns.OldTexts.back().empty())
        columns.OldTexts.pop_back();
    while (!columns.NewTexts.empty() && columns.NewTexts.back().empty())
        columns.NewTexts.pop_back();
    return columns;
}

rtl::TStringList SaveWordColumns(const TWordColumns& AColumns) {
    // Counting the longer column restores the rows that LoadWordColumns trimmed from the shorter
    // one.
    const std::size_t rows = std::max(AColumns.OldTexts.size(), AColumns.NewTexts.size());
    rtl::TStringList list;
    for (std::size_t i = 0; i < rows; ++i) {
        TDictionaryEntry entry;
        if (i < AColumns.OldTexts.size())
            entry.OldText = AColumns.OldTexts[i];
        if (i < AColumns.NewTexts.size())
            entry.NewText = AColumns.NewTexts[i];
        list.push_back(EncodeDictionaryEntry(entry));
    }
    return list;
}

TWordListImport ImportWordList(const std::filesystem::path& AFile) {
    TWordListImport import;
    rtl::files::TCsvReader reader;
    import.Result = reader.LoadFromFile(AFile, TCsvEncodingType::cetUTF8);
    reader.SetDelimiter(u";");
    for (std::int32_t i = 0; i < reader.Count(); ++i) {
        // Fields after the second are ignored, and both columns grow by one per row, so the pairs
        // stay aligned.
        const std::vector<String> fields = reader.GetRow(i);
        import.Columns.OldTexts.push_back(fields.empty() ? String() : fields[0]);
        import.Columns.NewTexts.push_back(fields.size() < 2 ? String() : fields[1]);
    }
    return import;
}

namespace {

// WordListCsv writes its fields without quotes, so a text with a separator, a quote or a line
// break would not come back as one field.
bool CsvCanHold(StringView AText) {
    return AText.find_first_of(u";\"\r\n") == StringView::npos;
}

} // namespace

// Stops at the first row that cannot be written and returns no partial content; if the third row
// is refused, ARefusedRow is 3. On success it is 0, and empty columns give an empty string, not
// nullopt.
std::optional<std::string> WordListCsv(const TWordColumns& AColumns, std::int32_t& ARefusedRow) {
    const std::size_t rows = std::max(AColumns.OldTexts.size(), AColumns.NewTexts.size());
    std::string csv;
    ARefusedRow = 0;
    for (std::size_t i = 0; i < rows; ++i) {
        const String oldText = i < AColumns.OldTexts.size() ? AColumns.OldTexts[i] : String();
        const String newText = i < AColumns.NewTexts.size() ? AColumns.NewTexts[i] : String();
        if (!CsvCanHold(oldText) || !CsvCanHold(newText)) {
            ARefusedRow = static_cast<std::int32_t>(i + 1);
            return std::nullopt;
        }
        csv += rtl::strings::ToUtf8(oldText);
        csv += ';';
        csv += rtl::strings::ToUtf8(newText);
        csv += "\r\n";
    }
    return csv;
}

std::vector<TCsvDelimType> CsvDelimiters() {
    using enum TCsvDelimType;
    return {cdtComma, cdtTab, cdtColon, cdtSemicolon, cdtOther};
}

bool CsvShowsOtherDelimiter(TCsvDelimType AType) {
    return AType == TCsvDelimType::cdtOther;
}

std::vector<TCsvEncodingType> CsvEncodings() {
    return rtl::EnumMembers<TCsvEncodingType>();
}

StringView CsvEncodingCaption(TCsvEncodingType AType) {
    using enum TCsvEncodingType;
    switch (AType) {
    case cetANSI:
        return u"ANSI";
    case cetASCII:
        return u"ASCII";
    case cetUnicode:
        return u"Unicode";
    case cetBigEndianUnicode:
        return u"Unicode (Big Endian)";
    case cetUTF8:
        return u"UTF-8";
    case cetUTF7:
        return u"UTF-7";
    }
    return {};
}

// The result may be shorter than the stored list, so its indexes need not match the stored ones,
// and saving it leaves the unreadable entries out for good.
std::vector<TValuePair> LoadColumnPairs(const rtl::TStringList& AValuePairs) {
    std::vector<TValuePair> pairs;
    for (const String& entry : AValuePairs)
        if (const auto pair = DecodeValuePair(entry))
            pairs.push_back(*pair);
    return pairs;
}

rtl::TStringList SaveColumnPairs(const std::vector<TValuePair>& APairs) {
    rtl::TStringList list;
    for (const TValuePair& pair : APairs)
        list.push_back(EncodeValuePair(pair));
    return list;
}

TCsvPreview PreviewCsv(const TCsvData& ARecord, std::int32_t AMaxRows) {
    TCsvPreview preview;
    rtl::files::TCsvReader reader;
    // Loading comes before the delimiter check, so Result describes the file even when no
    // delimiter is given.
    preview.Result =
        reader.LoadFromFile(rtl::strings::PathFromText(ARecord.FileName), ARecord.EncodingType);
    const auto delimiter = rtl::files::CsvDelimiterText(ARecord.DelimType, ARecord.OtherDelim);
    // Rows cannot be split without a delimiter, so the preview ends here with no rows and ShortRow
    // still 0.
    if (!delimiter || delimiter->empty()) {
        preview.NoDelimiter = true;
        return preview;
    }
    reader.SetDelimiter(*delimiter);
    // An empty file has no header to skip, even if the record asks for it.
    preview.FirstRowSkipped = ARecord.IgnoreFirstRow && reader.Count() > 0;
    const std::vector<TValuePair> pairs = LoadColumnPairs(ARecord.ValuePairs);
    // Runs through the whole file, not just the AMaxRows shown, because a short row further down
    // also has to be reported.
    for (std::int32_t i = 0; i < reader.Count(); ++i) {
        std::vector<String> fields = reader.GetRow(i);
        const bool header = i == 0 && ARecord.IgnoreFirstRow;
        // Only the first short row is recorded, and a skipped header is not checked. If a pair
        // uses column 3 and the fifth row has two fields, ShortRow becomes 5.
        if (!header && preview.ShortRow == 0) {
            const auto count = static_cast<std::int32_t>(fields.size());
            // Pair columns count from 1, so column 3 is present in a row of three fields.
            for (const TValuePair& pair : pairs)
                if (pair.SearchColumn > count || pair.ReplaceColumn > count)
                    preview.ShortRow = i + 1;
        }
        if (i < AMaxRows) {
            preview.ColumnCount =
                std::max(preview.ColumnCount, static_cast<std::int32_t>(fields.size()));
            // The fields are moved away, so this has to stay the last use of them in the loop.
            preview.Rows.push_back(std::move(fields));
        }
    }
    return preview;
}

// Reports one problem, the most basic first: the file itself, then the delimiter, then a short
// row. The later checks mean something only once the earlier ones have passed.
String CsvPreviewProblem(const TCsvPreview& APreview) {
    using rtl::files::TCsvLoadResult;
    switch (APreview.Result) {
    case TCsvLoadResult::clrMissing:
        return settings::Tr(kCsvMissing);
    case TCsvLoadResult::clrUnreadable:
    case TCsvLoadResult::clrRefused:
        return settings::Tr(kCsvUnreadable);
    case TCsvLoadResult::clrLoaded:
        break;
    }
    if (APreview.NoDelimiter)
        return settings::Tr(kCsvNoDelimiter);
    if (APreview.ShortRow > 0) {
        const std::string row = std::to_string(APreview.ShortRow);
        // The characters are plain decimal digits, so widening them one by one gives the correct
        // UTF-16 text.
        return settings::Tr(kCsvShortRow, String(row.begin(), row.end()));
    }
    return {};
}

} // namespace morvane::app::actions::editors
