#include "app/actions/editors/ListEditorRules.h"

#include "rtl/strings/PathText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::actions::editors {
namespace {

using enum TOperationPartType;
using rtl::files::TCsvDelimType;
using rtl::files::TCsvLoadResult;
using rtl::strings::TReplaceFlag;
using rtl::strings::TReplaceFlags;
using testing::TTempFolder;

struct TFlagsCase {
    TOperationPartType PartType;
    TReplaceOptionsView View;
    TReplaceFlags Flags;
};

class ReplaceOptionsSave : public ::testing::TestWithParam<TFlagsCase> {};

TEST_P(ReplaceOptionsSave, AlwaysReplacesAllAndAddsWhatTheBoxesSay) {
    const TFlagsCase& c = GetParam();
    EXPECT_EQ(SaveReplaceOptions(c.View, c.PartType), c.Flags);
    const TReplaceOptionsView loaded = LoadReplaceOptions(c.Flags);
    EXPECT_EQ(loaded.MatchCase, c.View.MatchCase);
    EXPECT_EQ(loaded.WholeWords, c.View.WholeWords);
}

using enum TReplaceFlag;
INSTANTIATE_TEST_SUITE_P(
    Boxes, ReplaceOptionsSave,
    ::testing::Values(
        TFlagsCase{
            optTextMultiReplaceDictionary, {false, false, false}, {rfReplaceAll, rfIgnoreCase}},
        TFlagsCase{optLineTextMultiReplaceDictionary,
                   {true, true, true},
                   {rfReplaceAll, rfWholeWordsOnly}},
        TFlagsCase{optCsv, {false, true, false}, {rfReplaceAll, rfIgnoreCase, rfWholeWordsOnly}},
        TFlagsCase{optTextMultiReplaceSequence,
                   {true, false, false},
                   {rfReplaceAll, rfReplaceWithSequence}},
        TFlagsCase{optLineTextMultiReplaceSequence,
                   {false, false, true},
                   {rfReplaceAll, rfIgnoreCase, rfReplaceWithVariation}}));

TEST(WordColumns, ColumnLinesEndAtEveryBreakKindAndAFinalBreakStartsNoLine) {
    EXPECT_EQ(ColumnLines(u"a\r\nb\nc\rd"), (std::vector<String>{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(ColumnLines(u"a\n\nb\n"), (std::vector<String>{u"a", u"", u"b"}));
    EXPECT_TRUE(ColumnLines(u"").empty());
}

TEST(WordColumns, TheLongerColumnGivesTheEntriesAndAMissingSideIsEmpty) {
    const rtl::TStringList list = SaveWordColumns({{u"colour", u"flavour", u"grey"}, {u"color"}});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(DecodeDictionaryEntry(list[1]), (TDictionaryEntry{u"flavour", u""}));
    EXPECT_EQ(DecodeDictionaryEntry(list[2]), (TDictionaryEntry{u"grey", u""}));
    const rtl::TStringList longer = SaveWordColumns({{u"a"}, {u"1", u"2"}});
    ASSERT_EQ(longer.size(), 2u);
    EXPECT_EQ(DecodeDictionaryEntry(longer[1]), (TDictionaryEntry{u"", u"2"}));
}

TEST(WordColumns, ATextWithAColonSurvivesASaveAndALoad) {
    const TWordColumns columns{{u"a:b", u"Zeit: 12:00"}, {u"x:", u"12 Uhr"}};
    EXPECT_EQ(LoadWordColumns(SaveWordColumns(columns)), columns);
}

TEST(WordColumns, ColumnTextJoinsTheLinesSoTheyReadBackAlike) {
    const std::vector<String> lines{u"a", u"", u"b"};
    EXPECT_EQ(ColumnLines(ColumnText(lines)), lines);
}

TEST(WordListCsv, ExportedColumnsImportAgain) {
    TTempFolder folder;
    const TWordColumns columns{{u"colour", u"Straße", u""}, {u"color", u"", u"leer"}};
    std::int32_t refused = -1;
    const auto csv = WordListCsv(columns, refused);
    ASSERT_TRUE(csv);
    EXPECT_EQ(refused, 0);
    const auto file = folder.Write("list.csv", *csv);
    const TWordListImport import = ImportWordList(file);
    EXPECT_EQ(import.Result, TCsvLoadResult::clrLoaded);
    // A row blank on both sides is no row of a CSV file; this one is not.
    EXPECT_EQ(import.Columns, columns);
}

TEST(WordListCsv, ARowTheReaderCouldNotGiveBackIsRefused) {
    for (const String& text : {String(u"a;b"), String(u"\"quoted\""), String(u"two\nlines")}) {
        std::int32_t refused = 0;
        EXPECT_FALSE(WordListCsv({{u"fine", text}, {u"x", u"y"}}, refused));
        EXPECT_EQ(refused, 2);
    }
}

TEST(WordListCsv, AMissingFileImportsNothing) {
    TTempFolder folder;
    const TWordListImport import = ImportWordList(folder / "none.csv");
    EXPECT_EQ(import.Result, TCsvLoadResult::clrMissing);
    EXPECT_TRUE(import.Columns.OldTexts.empty());
}

TEST(ColumnPairs, ReadableEntriesAreKeptInOrderAndDamagedOnesDropped) {
    const rtl::TStringList stored{EncodeValuePair({3, 1}), u"<V1>x</V1><V2>2</V2>",
                                  EncodeValuePair({1, 4})};
    const std::vector<TValuePair> pairs = LoadColumnPairs(stored);
    EXPECT_EQ(pairs, (std::vector<TValuePair>{{3, 1}, {1, 4}}));
    EXPECT_EQ(SaveColumnPairs(pairs), (rtl::TStringList{stored[0], stored[2]}));
}

class CsvPreviewTest : public ::testing::Test {
protected:
    TCsvData Record(std::string_view AContent) {
        TCsvData record;
        record.FileName = rtl::strings::PathToText(FFolder.Write("table.csv", AContent));
        record.EncodingType = rtl::files::TCsvEncodingType::cetUTF8;
        return record;
    }
    TTempFolder FFolder;
};

TEST_F(CsvPreviewTest, ShowsTheFirstRowsSplitAsTheReplacementReadsThem) {
    TCsvData record = Record("Alt;Neu\r\n\r\ncolour;\"color\"\r\ngrey;gray;x\r\nend;e\r\n");
    record.IgnoreFirstRow = true;
    const TCsvPreview preview = PreviewCsv(record, 3);
    ASSERT_EQ(preview.Rows.size(), 3u);
    EXPECT_TRUE(preview.FirstRowSkipped);
    EXPECT_EQ(preview.Rows[1], (std::vector<String>{u"colour", u"color"}));
    EXPECT_EQ(preview.ColumnCount, 3);
    EXPECT_EQ(preview.ShortRow, 0);
    EXPECT_TRUE(CsvPreviewProblem(preview).empty());
}

TEST_F(CsvPreviewTest, NamesTheRowThatLacksAColumnOfAPair) {
    TCsvData record = Record("a,1\nb\nc,3\n");
    record.DelimType = TCsvDelimType::cdtComma;
    const TCsvPreview preview = PreviewCsv(record, 10);
    EXPECT_EQ(preview.ShortRow, 2);
    EXPECT_EQ(CsvPreviewProblem(preview),
              u"Zeile 2 hat zu wenige Spalten: die Datei ersetzt nichts.");
}

TEST_F(CsvPreviewTest, AHeaderRowIsNotCheckedForColumns) {
    TCsvData record = Record("Titel\na;1\n");
    record.IgnoreFirstRow = true;
    EXPECT_EQ(PreviewCsv(record, 10).ShortRow, 0);
    record.IgnoreFirstRow = false;
    EXPECT_EQ(PreviewCsv(record, 10).ShortRow, 1);
}

TEST_F(CsvPreviewTest, AnOtherDelimiterWithoutTextAndAMissingFileAreProblems) {
    TCsvData record = Record("a|b\n");
    record.DelimType = TCsvDelimType::cdtOther;
    EXPECT_TRUE(PreviewCsv(record, 10).NoDelimiter);
    record.OtherDelim = u"|";
    EXPECT_EQ(PreviewCsv(record, 10).Rows.front(), (std::vector<String>{u"a", u"b"}));
    record.FileName = rtl::strings::PathToText(FFolder / "missing.csv");
    EXPECT_EQ(CsvPreviewProblem(PreviewCsv(record, 10)), u"Die Datei existiert nicht.");
}

} // namespace
} // namespace morvane::app::actions::editors
