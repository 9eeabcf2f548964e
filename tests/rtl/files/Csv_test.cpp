/*
 * Tests reading of CSV files: decoding, splitting into rows and fields, delimiter lookup, and
 * building lists of old and new texts from column pairs. Tests that need a file write its exact
 * bytes into a folder of their own and load it with TCsvReader or ReadCsvPhrases. Loading reports
 * through TCsvLoadResult whether the file could be read, while rows that don't exist are empty.
 * Quotes have no protecting effect in this format: they are dropped, and a delimiter between them
 * still splits.
 */
#include "rtl/files/Csv.h"

#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

namespace morvane::rtl::files {
namespace {

using enum TCsvEncodingType;
using enum TCsvDelimType;
using strings::FromUtf8;
using strings::ToUtf8;
using Fields = std::vector<String>;

/// A fresh folder for the files of one test, removed afterwards.
class CsvFiles : public ::testing::Test {
protected:
    // Process id and test name together make the folder unique, so test processes running side by
    // side don't touch each other's files. Removing it first clears what an aborted run with the
    // same id may have left.
    void SetUp() override {
        FFolder = std::filesystem::temp_directory_path() /
                  ("morvane-csv-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FFolder);
        std::filesystem::create_directories(FFolder);
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const auto path = FFolder / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. Binary mode keeps the line ends exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path FFolder;
};

// Splits each unit by shifting, so the result doesn't depend on the byte order of the machine.
// U+00E4 gives 00 E4 in big-endian order and E4 00 otherwise.
std::string Utf16Bytes(StringView text, bool bigEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The table every encoding carries: a header row, a blank and an empty line,
// quotes around a delimiter, a trailing delimiter and a non-ASCII letter.
const String kTable = u"alt;neu\r\n\r\n \t \r\n\"a;b\";c\nx;\u00E4;\r";
// Only three rows remain: the empty line and the one with just blanks are dropped, and "\r\n",
// "\n" and "\r" each end a row. The quoted "a;b" still falls into two fields, and the delimiter
// after the last letter adds none.
const Fields kRows[] = {{u"alt", u"neu"}, {u"a", u"b", u"c"}, {u"x", u"\u00E4"}};

TEST_F(CsvFiles, ReadsEveryEncoding) {
    struct Case {
        TCsvEncodingType Encoding;
        std::string Bytes;
    };
    // UTF-8 and little-endian UTF-16 appear with and without a byte order mark, because the mark
    // is optional and must not end up in the first field.
    const Case cases[] = {
        {cetUTF8, "\xEF\xBB\xBF" + ToUtf8(kTable)},
        {cetUTF8, ToUtf8(kTable)},
        {cetUnicode, "\xFF\xFE" + Utf16Bytes(kTable, false)},
        {cetUnicode, Utf16Bytes(kTable, false)},
        {cetBigEndianUnicode, "\xFE\xFF" + Utf16Bytes(kTable, true)},
        {cetUTF7, "+/v8-alt;neu\r\n\r\n \t \r\n\"a;b\";c\nx;+AOQ-;\r"},
        {cetANSI, "alt;neu\r\n\r\n \t \r\n\"a;b\";c\nx;\xE4;\r"}, // code page 1252
    };
    for (const Case& c : cases) {
        // No delimiter is set, so the rows are split at the one a new reader starts with, which
        // has to be the semicolon for kRows to match.
        TCsvReader reader;
        ASSERT_EQ(reader.LoadFromFile(Write("table.csv", c.Bytes), c.Encoding),
                  TCsvLoadResult::clrLoaded);
        ASSERT_EQ(reader.Count(), 3) << EnumToName(c.Encoding);
        for (std::int32_t row = 0; row < 3; ++row)
            EXPECT_EQ(reader.GetRow(row), kRows[row]) << EnumToName(c.Encoding) << " row " << row;
    }
}

TEST_F(CsvFiles, AsciiTurnsHighBytesIntoReplacementCharacters) {
    TCsvReader reader;
    ASSERT_EQ(reader.LoadFromFile(Write("ascii.csv", "a;b\r\nx;\xE4\r\n"), cetASCII),
              TCsvLoadResult::clrLoaded);
    ASSERT_EQ(reader.Count(), 2);
    EXPECT_EQ(reader.GetRow(0), (Fields{u"a", u"b"}));
    EXPECT_EQ(reader.GetRow(1), (Fields{u"x", u"\uFFFD"}));
}

TEST_F(CsvFiles, OnlyTheChosenEncodingsMarkIsSkipped) {
    TCsvReader reader;
    // The literal is broken after the mark because a hex escape takes every hex digit that
    // follows, and the "a" would become part of it. Read as ANSI, the three bytes are ordinary
    // letters at the start of the first field.
    ASSERT_EQ(reader.LoadFromFile(Write("bom.csv", "\xEF\xBB\xBF"
                                                   "a;b"),
                                  cetANSI),
              TCsvLoadResult::clrLoaded);
    ASSERT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.GetRow(0), (Fields{u"\u00EF\u00BB\u00BF"
                                        u"a",
                                        u"b"}));
}

TEST_F(CsvFiles, MissingAndUnreadableFilesHaveNoRows) {
    TCsvReader reader;
    // Loads a row first, so that the failed load below has something to discard.
    ASSERT_EQ(reader.LoadFromFile(Write("one.csv", "a;b\n"), cetUTF8), TCsvLoadResult::clrLoaded);
    ASSERT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.LoadFromFile(FFolder / "missing.csv", cetUTF8), TCsvLoadResult::clrMissing);
    EXPECT_EQ(reader.Count(), 0) << "loading again discards the previous rows";
    // The path exists but is a folder, which is reported differently from a path where nothing is
    // found.
    EXPECT_EQ(reader.LoadFromFile(FFolder, cetUTF8), TCsvLoadResult::clrUnreadable);
    EXPECT_EQ(reader.Count(), 0);
    EXPECT_EQ(reader.LoadFromFile({}, cetUTF8), TCsvLoadResult::clrMissing);
    EXPECT_TRUE(reader.GetRow(0).empty());
}

TEST_F(CsvFiles, EmptyFileHasNoRows) {
    TCsvReader reader;
    EXPECT_EQ(reader.LoadFromFile(Write("empty.csv", ""), cetUnicode), TCsvLoadResult::clrLoaded);
    EXPECT_EQ(reader.Count(), 0);
}

TEST_F(CsvFiles, SplitsRowsAtTheDelimiter) {
    struct Case {
        String Delimiter;
        std::string Row;
        Fields Expected;
    };
    // Quote characters are removed wherever they stand, even doubled ones, so "y""z" becomes yz. A
    // lone delimiter gives one empty field and not two, because the end of the line after a
    // delimiter starts no field.
    const Case cases[] = {
        {u";", "a;b;c", {u"a", u"b", u"c"}},
        {u";", "a;;b", {u"a", u"", u"b"}},
        {u";", "a;b;", {u"a", u"b"}}, // a delimiter at the very end adds no field
        {u";", "a;;", {u"a", u""}},
        {u";", ";", {u""}},
        {u";", "\"x\";\"y\"\"z\"", {u"x", u"yz"}},
        {u";", "\"a;b\";c", {u"a", u"b", u"c"}}, // no quoting
        {u"||", "a||b|c||", {u"a", u"b|c"}},
        {u"", "a;\"b\"", {u"a;b"}}, // no delimiter: one field, quotes still dropped
        {u",", "a;b", {u"a;b"}},
        {u"\t", " a \t b ", {u" a ", u" b "}}, // fields keep their blanks
    };
    for (const Case& c : cases) {
        TCsvReader reader;
        ASSERT_EQ(reader.LoadFromFile(Write("row.csv", c.Row), cetUTF8), TCsvLoadResult::clrLoaded);
        // Set after loading and still effective, since a row is split when it is asked for.
        reader.SetDelimiter(c.Delimiter);
        EXPECT_EQ(reader.GetRow(0), c.Expected) << c.Row;
        EXPECT_TRUE(reader.GetRow(1).empty());
        EXPECT_TRUE(reader.GetRow(-1).empty());
    }
}

TEST(Csv, DelimiterTextsAndCaptions) {
    struct Case {
        TCsvDelimType Type;
        std::optional<String> Text;
        String Caption;
    };
    // The custom text "#|" counts for cdtOther only. An unknown type has no delimiter at all,
    // which is not the same as an empty one.
    const Case cases[] = {
        {cdtUnknown, std::nullopt, u""},
        {cdtComma, u",", u"Komma"},
        {cdtTab, u"\t", u"Tab"},
        {cdtColon, u":", u"Doppelpunkt"},
        {cdtSemicolon, u";", u"Semikolon"},
        {cdtOther, u"#|", u"Benutzerdefiniert"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvDelimiterText(c.Type, u"#|"), c.Text) << EnumToName(c.Type);
        EXPECT_EQ(CsvDelimCaption(c.Type), c.Caption) << EnumToName(c.Type);
    }
}

TEST(Csv, DelimiterFollowsTheListSeparator) {
    const std::pair<const char*, TCsvDelimType> cases[] = {
        {";", cdtSemicolon}, {",", cdtComma}, {":", cdtColon}, {"\t", cdtTab}, {"|", cdtUnknown},
    };
    for (const auto& [separator, expected] : cases) {
        // Lives for one pass of the loop, so each separator is tested on its own.
        morvane::testing::TScopedEnv env("MORVANE_LIST_SEPARATOR", separator);
        EXPECT_EQ(TCsvReader::GetDelimiter(), expected) << separator;
    }
}

TEST_F(CsvFiles, PhraseLists) {
    struct Case {
        const char* Name;
        std::string Content;
        TCsvDelimType DelimType;
        std::vector<TCsvColumnPair> Pairs;
        bool IgnoreFirstRow;
        Fields Old;
        Fields New;
    };
    const std::vector<TCsvColumnPair> oneTwo{{1, 2}};
    // Columns count from 1, so {1, 2} takes the old text from the first field and the new one from
    // the second. With {1, 2} and {3, 1}, the row a,b,c gives a to b and then c to a before the
    // next row starts. A row lacking a wanted column empties both lists, not just its own entry.
    // The header is the first row left after blank lines are dropped.
    const Case cases[] = {
        {"header row ignored", "alt;neu\r\nx;y\r\n", cdtSemicolon, oneTwo, true, {u"x"}, {u"y"}},
        {"header row used",
         "alt;neu\r\nx;y\r\n",
         cdtSemicolon,
         oneTwo,
         false,
         {u"alt", u"x"},
         {u"neu", u"y"}},
        {"blank first line is no row",
         "  \r\nalt;neu\r\nx;y",
         cdtSemicolon,
         oneTwo,
         true,
         {u"x"},
         {u"y"}},
        {"one short row disables the table",
         "a;b\r\nc\r\nd;e",
         cdtSemicolon,
         oneTwo,
         false,
         {},
         {}},
        {"single field", "abc", cdtSemicolon, oneTwo, false, {}, {}},
        {"column below 1", "a;b", cdtSemicolon, {{0, 2}}, false, {}, {}},
        {"unknown delimiter type", "a;b", cdtUnknown, oneTwo, false, {}, {}},
        {"other delimiter", "a|b", cdtOther, oneTwo, false, {u"a"}, {u"b"}},
        {"several pairs in pair and row order",
         "a,b,c\r\nd,e,f",
         cdtComma,
         {{1, 2}, {3, 1}},
         false,
         {u"a", u"c", u"d", u"f"},
         {u"b", u"a", u"e", u"d"}},
        {"columns swapped", "a:b", cdtColon, {{2, 1}}, false, {u"b"}, {u"a"}},
        {"no pairs", "a;b", cdtSemicolon, {}, false, {}, {}},
    };
    for (const Case& c : cases) {
        const auto phrases = ReadCsvPhrases(Write("phrases.csv", c.Content), cetUTF8, c.DelimType,
                                            u"|", c.Pairs, c.IgnoreFirstRow);
        // The result tells only whether the file was read: it stays clrLoaded even where the
        // columns or the delimiter type yield no phrases.
        EXPECT_EQ(phrases.LoadResult, TCsvLoadResult::clrLoaded) << c.Name;
        EXPECT_EQ(phrases.OldTexts, c.Old) << c.Name;
        EXPECT_EQ(phrases.NewTexts, c.New) << c.Name;
    }
}

TEST_F(CsvFiles, PhraseListsOfAMissingFileAreEmpty) {
    const std::vector<TCsvColumnPair> pairs{{1, 2}};
    const auto phrases =
        ReadCsvPhrases(FFolder / "none.csv", cetUTF8, cdtSemicolon, u"", pairs, false);
    EXPECT_EQ(phrases.LoadResult, TCsvLoadResult::clrMissing);
    EXPECT_TRUE(phrases.OldTexts.empty());
    EXPECT_TRUE(phrases.NewTexts.empty());
}

} // namespace
} // namespace morvane::rtl::files
