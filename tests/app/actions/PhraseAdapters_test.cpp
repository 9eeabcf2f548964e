/*
 * Checks how stored actions become phrase pairs and what replacing with them gives.
 * TXTMultiReplacer takes its pairs from a stored list and fills in variables, while TXTCsvReplacer
 * reads them from the columns of a file. Each test builds a record, constructs an adapter on it
 * and runs it over a whole text or over separate lines. The CSV file is read during construction,
 * so the record and the file have to be ready before that.
 */
#include "app/actions/PhraseAdapters.h"

#include "app/actions/StoredForms.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace morvane::app::actions {
namespace {

using namespace rtl::strings;
using rtl::text::TLine;
using P = TOperationPartType;
using Texts = std::vector<String>;

// Stores the entries in their encoded form, as a saved action holds them, so the adapters have to
// decode them again.
TStringListData Dictionary(std::initializer_list<TDictionaryEntry> AEntries,
                           TReplaceFlags AFlags = {TReplaceFlag::rfReplaceAll}) {
    TStringListData data;
    data.OpPartType = P::optTextMultiReplaceDictionary;
    for (const TDictionaryEntry& entry : AEntries)
        data.List.push_back(EncodeDictionaryEntry(entry));
    data.ReplaceFlags = AFlags;
    return data;
}

// Runs the operation on separate lines, each ended by CR LF, and returns the texts without their
// breaks. The lines are edited in place; with false as the second argument they may change, while
// the sequence test passes true and expects no change.
Texts EditLines(rtl::text::IAmTextOperation& AOperation, std::initializer_list<StringView> ATexts) {
    TLines lines;
    for (StringView text : ATexts)
        lines.AddLine(TLine::Create(text, TLineBreak::lbr1310));
    AOperation.EditTextOfLines(lines, false);
    Texts result;
    for (std::int32_t i = 0; i < lines.Count(); ++i)
        result.emplace_back(lines[i].Text());
    return result;
}

TEST(PhraseAdapters, DictionaryEntriesBecomePairsAndDamagedOnesAreLeftOut) {
    TStringListData data = Dictionary({{u"a:b", u"c"}, {u"", u"x"}});
    // The damaged entry goes between the two good ones, so leaving it out must not shift old
    // phrases against new ones. The entry with an empty search phrase is kept.
    data.List.insert(data.List.begin() + 1, u"no colon here");
    Texts oldPhrases;
    Texts newPhrases;
    FillPhraseArrays(data, oldPhrases, newPhrases);
    EXPECT_EQ(oldPhrases, (Texts{u"a:b", u""}));
    EXPECT_EQ(newPhrases, (Texts{u"c", u"x"}));
}

TEST(PhraseAdapters, PhraseWithAnEmptyVariableStaysLiteral) {
    TVariables variables;
    const TStringListData data = Dictionary({{u"{Variable1}", u"V"}, {u"k", u"[{Variable2}]"}});

    // Both variables are still empty, so "{Variable1}" is searched for as written and
    // "[{Variable2}]" is inserted as written.
    TXTMultiReplacer unset(&data, variables);
    EXPECT_EQ(unset.EditText(u"a{Variable1}k"), u"aV[{Variable2}]");

    variables.SetVariableContent(0, u"#");
    variables.SetVariableContent(1, u"z");
    // Now the first phrase searches for "#", so the "{Variable1}" in the text no longer matches
    // and stays. Index 0 holds the content of {Variable1}.
    TXTMultiReplacer set(&data, variables);
    EXPECT_EQ(set.EditText(u"#-{Variable1}-k"), u"V-{Variable1}-[z]");
}

TEST(PhraseAdapters, PhrasesTakeWholeVariablesAlsoPerLine) {
    TVariables variables;
    TLines content;
    content.AddLine(TLine::Create(u"p", TLineBreak::lbr1310));
    content.AddLine(TLine::Create(u"q", TLineBreak::lbrNone));
    variables.SetVariableContent(0, content);
    const TStringListData data = Dictionary({{u"{Variable1}", u"X"}, {u"q", u"Q"}});
    TXTMultiReplacer replacer(&data, variables);
    // The phrase is "p" CR LF "q", which no line holds.
    EXPECT_EQ(EditLines(replacer, {u"p", u"q"}), (Texts{u"p", u"Q"}));
    // In a whole text the phrase can span the break. The two-line phrase wins over the single "q",
    // which would have given "p", CR LF and "Q!".
    EXPECT_EQ(replacer.EditText(u"p\r\nq!"), u"X!");
}

TEST(PhraseAdapters, SequenceStartsAgainOnEveryLine) {
    TVariables variables;
    // The same search phrase occurs three times, and the sequence flag hands out the replacements
    // in turn.
    TStringListData data =
        Dictionary({{u"x", u"1"}, {u"x", u"2"}, {u"x", u"3"}},
                   {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfReplaceWithSequence});
    data.OpPartType = P::optLineTextMultiReplaceSequence;
    TXTMultiReplacer replacer(&data, variables);
    EXPECT_EQ(EditLines(replacer, {u"x x", u"x"}), (Texts{u"1 2", u"1"}));
    // A whole text counts through without restarting, and after the third replacement the fourth
    // match gets the first one again.
    EXPECT_EQ(replacer.EditText(u"x x x x"), u"1 2 3 1");

    TLines lines;
    lines.AddLine(TLine::Create(u"x", TLineBreak::lbrNone));
    replacer.EditTextOfLines(lines, true);
    EXPECT_EQ(lines[0].Text(), u"x");
}

class CsvReplacerTest : public ::testing::Test {
protected:
    // Writes the table under the same name on each call, so a test finishes with one table before
    // it builds the next.
    TCsvData Table(std::string_view AContent) {
        TCsvData data;
        data.OpPartType = P::optCsv;
        data.FileName = FromUtf8(Folder.Write("table.csv", AContent).string());
        data.DelimType = rtl::files::TCsvDelimType::cdtSemicolon;
        data.EncodingType = rtl::files::TCsvEncodingType::cetUTF8;
        // Columns count from 1: search for the text of column 1 and replace it with that of column
        // 2.
        data.ValuePairs.push_back(EncodeValuePair({1, 2}));
        data.ReplaceFlags = {TReplaceFlag::rfReplaceAll};
        return data;
    }

    morvane::testing::TTempFolder Folder;
};

TEST_F(CsvReplacerTest, RowsGivePairsFromTheChosenColumns) {
    TCsvData data = Table("alt;neu\r\nx;y\r\n");
    data.IgnoreFirstRow = true;
    EXPECT_EQ(TXTCsvReplacer(&data).EditText(u"alt x"), u"alt y");

    data.IgnoreFirstRow = false;
    TXTCsvReplacer withHeader(&data);
    EXPECT_EQ(withHeader.EditText(u"alt x"), u"neu y");
    // This adapter is given no variables, so "{Variable1}" in a line is ordinary text.
    EXPECT_EQ(EditLines(withHeader, {u"x", u"alt {Variable1}"}), (Texts{u"y", u"neu {Variable1}"}));

    data.ValuePairs.clear();
    // The reversed pair searches column 2, so "neu" becomes "alt" and "y" becomes "x".
    data.ValuePairs.push_back(EncodeValuePair({2, 1}));
    EXPECT_EQ(TXTCsvReplacer(&data).EditText(u"neu x y"), u"alt x x");
}

TEST_F(CsvReplacerTest, MissingOrShortTablesReplaceNothing) {
    // The second row lacks column 2. That voids the whole table, not just the row: "a" stays "a"
    // although its own row is complete.
    TCsvData shortRow = Table("a;b\r\nc\r\n");
    EXPECT_EQ(TXTCsvReplacer(&shortRow).EditText(u"a c"), u"a c");

    TCsvData noDelimiter = Table("a;b\r\n");
    noDelimiter.DelimType = rtl::files::TCsvDelimType::cdtUnknown;
    EXPECT_EQ(TXTCsvReplacer(&noDelimiter).EditText(u"a"), u"a");

    TCsvData missing = Table("a;b\r\n");
    // A missing file counts as an empty table and does not throw, unlike the folder in the next
    // test.
    missing.FileName = FromUtf8((Folder / "missing.csv").string());
    EXPECT_EQ(TXTCsvReplacer(&missing).EditText(u"a"), u"a");
}

TEST_F(CsvReplacerTest, AFileThatCannotBeReadIsAnError) {
    TCsvData folder = Table("a;b\r\n");
    folder.FileName = FromUtf8(Folder.Path().string());
    EXPECT_THROW(TXTCsvReplacer{&folder}, std::filesystem::filesystem_error);
}

TEST_F(CsvReplacerTest, RefusedAndUnreadableTablesAreFaultsOfTheRunThatNameTheFile) {
    TCsvData device = Table("a;b\r\n");
    device.FileName = u"/dev/zero";
    {
        // The inner block ends this scope before the next one starts, so each scope sees the fault
        // of one table only.
        const rtl::strings::TRunFaultScope faults;
        EXPECT_EQ(TXTCsvReplacer(&device).EditText(u"a"), u"a");
        EXPECT_EQ(faults.Fault().Kind, rtl::strings::TRunFaultKind::rfkSideFileRefused);
        EXPECT_EQ(faults.Fault().Detail, u"/dev/zero");
    }
    TCsvData folder = Table("a;b\r\n");
    folder.FileName = FromUtf8(Folder.Path().string());
    const rtl::strings::TRunFaultScope faults;
    // The fault is recorded in addition to the exception and can still be read after the
    // constructor has thrown.
    EXPECT_THROW(TXTCsvReplacer{&folder}, std::filesystem::filesystem_error);
    EXPECT_EQ(faults.Fault().Kind, rtl::strings::TRunFaultKind::rfkSideFileUnreadable);
    EXPECT_EQ(faults.Fault().Detail, folder.FileName);
}

} // namespace
} // namespace morvane::app::actions
