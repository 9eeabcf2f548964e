// The text operations reached the way a run reaches them: an action list
// snapshot, the processor and the operation helper it makes for each action.

#include "app/actions/OpHelper.h"
#include "app/actions/Processor.h"
#include "app/actions/StoredForms.h"
#include "rtl/strings/Unicode.h"
#include "support/Records.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>

namespace morvane::app::actions {
namespace {

using namespace rtl::strings;
using P = TOperationPartType;
using O = TOperationType;
using sources::TSourceInfo;

// Stands in for the file system by looking texts up under their full path. An unknown path gives
// false and also clears AText, so a caller never sees the text of an earlier read.
class TMapReader final : public ISourceTextReader {
public:
    std::map<String, String> Files;
    bool ReadText(const sources::TFileInfo& AFileInfo, String& AText) override {
        const auto file = Files.find(AFileInfo.FullPath);
        AText = file == Files.end() ? String() : file->second;
        return file != Files.end();
    }
};

using morvane::testing::Record;

// Returns a shared_ptr, unlike the helper of the same name in the other tests, because these
// records are handed over to actions as IAmSerializable.
std::shared_ptr<TTextOcsData> TextRecord(P APartType, StringView AText,
                                         TOccurrenceType AOcrType = TOccurrenceType::octAll) {
    auto record = Record<TTextOcsData>(APartType);
    record->Text = String(AText);
    record->OcrType = AOcrType;
    return record;
}

class TextOperationWiringTest : public ::testing::Test {
protected:
    // The right record may be left out for actions described by one record alone, such as removing
    // or extracting text.
    TSerInfo& Add(O AType, IAmSerializable ALeft, IAmSerializable ARight = {}) {
        return morvane::testing::AddAction(List, AType, std::move(ALeft), std::move(ARight));
    }

    /// The text after a run of the list over a file holding AText.
    String Run(StringView AText) {
        // Each call makes its own processor, so nothing kept in a processor carries over to the
        // next run. Variables, List and Reader belong to the fixture and do carry over.
        TProcessorEnvironment env;
        env.Variables = &Variables;
        env.Reader = Reader;
        TProcessor processor(List, false, std::move(env));
        // The number of items so far makes the path unique, file0 and then file1, so a second run
        // cannot pick up the text of the first.
        const String path = u"file" + FromAscii(std::to_string(Items.size()));
        Reader->Files[path] = String(AText);
        TSourceInfo& item = Items.emplace_back();
        item.FileInfo.FullPath = path;
        EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsDone);
        // The edited text is read from the item, not from the reader, whose map keeps the
        // original. A failed EXPECT does not end the function, so this line runs even then.
        return item.PreviewText;
    }

    TOpActionList List;
    TVariables Variables;
    std::shared_ptr<TMapReader> Reader = std::make_shared<TMapReader>();
    // A list keeps its elements at their addresses when it grows, so items of earlier runs stay
    // where the processor saw them.
    std::list<TSourceInfo> Items;
};

TEST_F(TextOperationWiringTest, ReplaceSeesTheBreakKindOfTheFile) {
    Add(O::otTextReplace, TextRecord(P::optReplaceText, u"a\r\nb"),
        TextRecord(P::optReplaceTextWithText, u"X"));
    // One action serves both files: its CR LF matches LF in the first and CR in the second. The
    // break before c is not part of the match and keeps its kind.
    EXPECT_EQ(Run(u"a\nb\nc"), u"X\nc");
    EXPECT_EQ(Run(u"a\rb\rc"), u"X\rc");
}

TEST_F(TextOperationWiringTest, LineTextInsertNumbersTheLinesOfEachFile) {
    auto place = Record<TSimplePosData>(P::optInsertLineTextOnPos);
    place->Pos = 1;
    auto numbering = Record<TSequenceData>(P::optInsertLineTextSequenceOrdered);
    numbering->StartValue = u"001";
    Add(O::otLineTextInsert, place, numbering);
    EXPECT_EQ(Run(u"a\nb\nc"), u"001a\n002b\n003c");
    // The same list starts at 001 again for the second file, because the counter must not outlive
    // the run over one file.
    EXPECT_EQ(Run(u"d\ne"), u"001d\n002e");
}

TEST_F(TextOperationWiringTest, MoveSwapDeleteExtractAndCase) {
    struct TCase {
        O Type;
        IAmSerializable Left;
        IAmSerializable Right;
        const char16_t* Text;
        const char16_t* Expected;
    };
    auto toStart = Record<TSimplePosData>(P::optMoveTextToPos);
    toStart->Pos = 1;
    auto digits = Record<TTextTypeData>(P::optExtractLineTextCharType);
    digits->CharType = TCharType::chtDigitGroup;
    auto upper = Record<TNotationData>(P::optChangeTextCaseBySpecification);
    upper->Operation = TNotationOperation::nooUpAll;
    // The line text swap works within each line, so ab and ba change independently. The break
    // removal gets a text that mixes LF and CR LF and must remove both.
    const TCase cases[] = {
        {O::otTextMove, TextRecord(P::optMoveText, u"x", TOccurrenceType::octIndexFromStart),
         toStart, u"abx", u"xab"},
        {O::otLineTextSwap,
         TextRecord(P::optSwapLineText, u"a", TOccurrenceType::octIndexFromStart),
         TextRecord(P::optSwapWithLineText, u"b", TOccurrenceType::octIndexFromStart), u"ab\nba",
         u"ba\nab"},
        {O::otTextRemove,
         Record<TLineBreakData>(P::optRemoveTextLineBreaks),
         {},
         u"a\nb\r\nc",
         u"abc"},
        {O::otLineTextExtract, digits, {}, u"a1\nb22c", u"1\n22"},
        {O::otTextChangeCase, Record<TSerData>(P::optChangeCaseOfTextWholeText), upper, u"ab\ncd",
         u"AB\nCD"},
    };
    for (const TCase& c : cases) {
        // Without clearing, the actions of the earlier cases would run first and change the text
        // before the case under test sees it.
        List.FSerList.FList.clear();
        Add(c.Type, c.Left, c.Right);
        EXPECT_EQ(Run(c.Text), c.Expected) << static_cast<int>(c.Type);
    }
}

TEST_F(TextOperationWiringTest, SavedTextIsUsedByALaterAction) {
    auto digits = Record<TTextTypeData>(P::optSaveLineTextCharType);
    digits->CharType = TCharType::chtDigitGroup;
    auto slot = Record<TVariableData>(P::optSaveToVariable);
    slot->Value = 2;
    // Actions run in list order, so the save has to be added before the insert that reads slot 2.
    Add(O::otSaveToVariableLineText, digits, slot);
    auto fromVariable = Record<TVariableData>(P::optInsertLineTextFromVariable);
    fromVariable->Value = 2;
    auto atEnd = Record<TSimplePosData>(P::optInsertLineTextOnPos);
    atEnd->Pos = 1;
    atEnd->PosType = TOccurrenceType::octIndexFromEnd;
    Add(O::otLineTextInsert, atEnd, fromVariable);
    // Line 2 has no digits: its saved line is empty, and inserting it changes
    // nothing.
    EXPECT_EQ(Run(u"a1-\nb-\nc22-"), u"a1-1\nb-\nc22-22");

    List.FSerList.FList.clear();
    auto whole = Record<TSerData>(P::optSaveTextWholeText);
    Add(O::otSaveToVariableText, whole, slot);
    auto fromWhole = Record<TVariableData>(P::optInsertTextFromVariable);
    fromWhole->Value = 2;
    auto toEnd = Record<TSimplePosData>(P::optInsertTextOnPos);
    toEnd->Pos = 1;
    toEnd->PosType = TOccurrenceType::octIndexFromEnd;
    Add(O::otTextInsert, toEnd, fromWhole);
    // Slot 2 is reused and now holds the whole text, break included, in place of the three lines
    // saved before. Appending x LF y to itself gives three lines, the middle one being yx.
    EXPECT_EQ(Run(u"x\ny"), u"x\nyx\ny");
}

TEST_F(TextOperationWiringTest, DictionaryCsvAndLineBreakPositions) {
    TStringListData dictionary;
    dictionary.List.push_back(EncodeDictionaryEntry({u"a", u"b"}));
    auto dictionaryRecord = std::make_shared<TStringListData>(dictionary);
    dictionaryRecord->OpPartType = P::optLineTextMultiReplaceDictionary;
    Add(O::otLineTextMultiReplaceDictionary, dictionaryRecord);
    // The entry names only a lower case a, yet both letters of Aa are replaced, so the search
    // ignores case.
    EXPECT_EQ(Run(u"Aa\na"), u"bb\nb");

    List.FSerList.FList.clear();
    morvane::testing::TTempFolder folder;
    auto csv = Record<TCsvData>(P::optCsv);
    csv->FileName = FromUtf8(folder.Write("t.csv", "x,y\n").string());
    csv->DelimType = rtl::files::TCsvDelimType::cdtComma;
    // Columns count from 1: values of column 1 are searched and replaced by column 2 of the same
    // row. The row x,y therefore turns x into y, and X as well, since case is ignored here too.
    csv->ValuePairs.push_back(EncodeValuePair({1, 2}));
    Add(O::otTextCsvReplace, csv);
    EXPECT_EQ(Run(u"x-X"), u"y-y");

    List.FSerList.FList.clear();
    auto adjust = Record<TLinebreakAdjustmentData>(P::optTextAdjustLbPosBeforeAfter);
    adjust->MaxChars = 2;
    Add(O::otTextAdjustLbPos, adjust);
    EXPECT_EQ(Run(u"aa bb"), u"aa\r\nbb");
}

TEST_F(TextOperationWiringTest, ACsvFileThatCannotBeReadFailsTheItem) {
    morvane::testing::TTempFolder folder;
    auto csv = Record<TCsvData>(P::optLineTextCsv);
    csv->FileName = FromUtf8(folder.Path().string()); // a folder cannot be read as a file
    Add(O::otLineTextCsvReplace, csv);
    // Sets the processor up by hand because Run expects prsDone, while this item has to end in
    // prsFailed and must not be marked as changed.
    TProcessorEnvironment env;
    env.Variables = &Variables;
    env.Reader = Reader;
    TProcessor processor(List, false, std::move(env));
    Reader->Files[u"a.txt"] = u"x";
    TSourceInfo item;
    item.FileInfo.FullPath = u"a.txt";
    EXPECT_EQ(processor.ProcessItem(item), TProcessResult::prsFailed);
    EXPECT_FALSE(item.Changed);
}

TEST_F(TextOperationWiringTest, UnderALineFilterOnlyTheVisibleLinesCount) {
    const auto filterOnX = [] {
        auto filter = TSerInfo::Create(O::otLineFilter);
        rtl::text::TFilterItem condition;
        condition.Value = u"x";
        condition.Flags = {TReplaceFlag::rfIgnoreCase}; // x anywhere in the line
        // The cast relies on Create having filled the left frame with a TLineFilterData that fits
        // the action type. For another type it would be undefined behaviour.
        static_cast<TLineFilterData&>(*filter->FFrameLeft).FilterItems() = {condition};
        return filter;
    };
    // Builds a node without adding it to the list, so that it can become a child of a filter. Add
    // would put it at the top level, where the filter has no effect on it.
    const auto action = [](O AType, IAmSerializable ALeft, IAmSerializable ARight) {
        auto node = TSerInfo::Create(AType);
        node->FFrameLeft = std::move(ALeft);
        node->FFrameRight = std::move(ARight);
        return node;
    };

    auto place = Record<TSimplePosData>(P::optInsertLineTextOnPos);
    place->Pos = 1;
    auto numbering = Record<TSequenceData>(P::optInsertLineTextSequenceOrdered);
    numbering->StartValue = u"1";
    auto numberFiltered = filterOnX();
    numberFiltered->AddChild(action(O::otLineTextInsert, place, numbering));
    List.FSerList.FList.push_back(std::move(numberFiltered));
    EXPECT_EQ(Run(u"x\ny\nx\nyx"), u"1x\ny\n2x\n3yx");

    // The second character of the visible lines is saved: the variable gets
    // two lines. A later edit of all lines takes line i of the variable for
    // text line i and leaves the lines beyond it alone.
    List.FSerList.FList.clear();
    auto second = Record<TRelCharPosData>(P::optSaveLineTextPartByPos);
    second->StartPos = 2;
    second->EndPos = 1;
    second->RelativePos = TRelativePosition::repBetween;
    auto slot = Record<TVariableData>(P::optSaveToVariable);
    auto saveFiltered = filterOnX();
    saveFiltered->AddChild(action(O::otSaveToVariableLineText, second, slot));
    List.FSerList.FList.push_back(std::move(saveFiltered));
    Add(O::otLineTextReplace, TextRecord(P::optReplaceLineText, u"{Variable1}"),
        TextRecord(P::optReplaceLineTextWithText, u"#"));
    EXPECT_EQ(Run(u"xa\nyb\nxb\nab"), u"x#\ny#\nxb\nab");
}

TEST_F(TextOperationWiringTest, OnlyWholeTextAndLineTextTypesHaveATextOperation) {
    TSourceInfo item;
    // Asks the helper directly, without a processor, since only the choice of operation is checked
    // and no text is edited.
    TOpHelper helper(item, Variables);
    const O withText[] = {O::otTextReplace, O::otLineTextInsert, O::otTextMultiReplaceSequence,
                          O::otLineTextCsvReplace, O::otSaveToVariableText};
    for (O type : withText) {
        auto action = TSerInfo::Create(type);
        // The path does not exist, and an operation is expected all the same: a null result means
        // that the type has no text operation, not that its file could not be read.
        if (type == O::otLineTextCsvReplace)
            static_cast<TCsvData&>(*action->FFrameLeft).FileName = u"/nonexistent/t.csv";
        EXPECT_NE(helper.GetTextOperation(*action, TLineBreak::lbr1310), nullptr)
            << static_cast<int>(type);
    }
    // For these types null is the regular answer and not an error. They act on lines as a whole,
    // set variables or breaks, or hold child actions, as the line filter does above.
    const O withoutText[] = {O::otUnknown,
                             O::otLinesReplace,
                             O::otSaveToVariableLines,
                             O::otSaveToVariableConstant,
                             O::otChangeLineBreaks,
                             O::otLineFilter,
                             O::otRepeater};
    for (O type : withoutText) {
        auto action = TSerInfo::Create(type);
        EXPECT_EQ(helper.GetTextOperation(*action, TLineBreak::lbr1310), nullptr)
            << static_cast<int>(type);
    }
}

} // namespace
} // namespace morvane::app::actions
