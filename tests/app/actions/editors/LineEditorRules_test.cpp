#include "app/actions/editors/LineEditorRules.h"

#include <gtest/gtest.h>

namespace morvane::app::actions::editors {
namespace {

using enum rtl::lines::TLineDeleteOperation;
using rtl::strings::TOccurrenceType;
using rtl::strings::TRelativePosition;
using rtl::strings::TTrimType;

struct TBlankCase {
    rtl::lines::TLineDeleteOperation Operation;
    std::int32_t StoredValue;
};

class BlankLineSave : public ::testing::TestWithParam<TBlankCase> {};

TEST_P(BlankLineSave, StoresTheNumberMinusOneAndTheCountOnlyForMoreThan) {
    TBlankLineView view;
    view.Operation = GetParam().Operation;
    view.Number = 3;
    view.FromEnd = true;
    view.MoreThan = 4;
    view.Ends = TTrimType::trtEnd;
    TBlankLineData record;
    SaveBlankLines(view, record);
    EXPECT_EQ(record.Operation, view.Operation);
    EXPECT_EQ(record.OcrIndex, 2);
    EXPECT_EQ(record.OcrType, TOccurrenceType::octIndexFromEnd);
    EXPECT_EQ(record.Value, GetParam().StoredValue);
    EXPECT_EQ(record.TrimType, TTrimType::trtEnd);
    EXPECT_EQ(LoadBlankLines(record).Number, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, BlankLineSave,
                         ::testing::Values(TBlankCase{ldoDeleteBlanksLineNumber, 1},
                                           TBlankCase{ldoDeleteBlanksAllLines, 1},
                                           TBlankCase{ldoDeleteBlanksMoreThanXLines, 4},
                                           TBlankCase{ldoDeleteBlanksSurroundingLines, 1}));

TEST(BlankLineView, ANewRecordShowsMoreThanOneAndBothEnds) {
    const TBlankLineView view = LoadBlankLines(TBlankLineData());
    EXPECT_EQ(view.MoreThan, 1);
    EXPECT_EQ(view.Ends, TTrimType::trtBoth);
    EXPECT_EQ(view.Operation, ldoDeleteBlanksSurroundingLines);
    // The stored index 1 is the second blank line.
    EXPECT_EQ(view.Number, 2);
}

struct TIndentCase {
    TOperationPartType PartType;
    TIndentFields Fields;
};

class IndentFields : public ::testing::TestWithParam<TIndentCase> {};

TEST_P(IndentFields, EachRightSideShowsItsOwnFields) {
    EXPECT_EQ(IndentFieldsOf(GetParam().PartType), GetParam().Fields);
}

INSTANTIATE_TEST_SUITE_P(
    RightSides, IndentFields,
    ::testing::Values(TIndentCase{TOperationPartType::optIndentLinesLikeSpecified,
                                  {true, false, false, false}},
                      TIndentCase{TOperationPartType::optIndentLinesLikeLineByNumber,
                                  {false, true, false, false}},
                      TIndentCase{TOperationPartType::optIndentLinesLikeRelativeLine,
                                  {false, false, true, false}},
                      TIndentCase{TOperationPartType::optIndentLinesLikeLineWithText,
                                  {false, false, false, true}}));

TEST(LineRangeByNumbers, IsEveryLineRangeByNumbersAndNoCharacterRange) {
    EXPECT_TRUE(IsLineRangeByNumbers(TOperationPartType::optRemoveLinesRangeByNumbers));
    EXPECT_TRUE(IsLineRangeByNumbers(TOperationPartType::optSwapLinesWithRangeByNumbers));
    EXPECT_TRUE(IsLineRangeByNumbers(TOperationPartType::optSaveLinesRangeByNumbers));
    EXPECT_FALSE(IsLineRangeByNumbers(TOperationPartType::optReplaceTextPartByPos));
    EXPECT_FALSE(IsLineRangeByNumbers(TOperationPartType::optReplaceLineTextPartByPos));
    EXPECT_FALSE(IsLineRangeByNumbers(TOperationPartType::optRemoveLinesLineByNumber));
}

struct TRangeCase {
    TLineRangeForm Form;
    TRelativePosition Stored;
    TOccurrenceType StartType;
    std::int32_t EndPos;
    TOccurrenceType EndType;
};

class LineRangeSave : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(LineRangeSave, StoresTheFormAndOnlyTheFieldsItShows) {
    const TRangeCase& c = GetParam();
    TLineRangeView view;
    view.Form = c.Form;
    view.Start = 4;
    view.StartFromEnd = true;
    view.End = 9;
    view.EndIsLineFromEnd = true;
    TRelCharPosData record;
    record.EndPos = 2; // what the first and last lines leave alone
    SaveLineRange(view, record);
    EXPECT_EQ(record.RelativePos, c.Stored);
    EXPECT_EQ(record.StartPos, 4);
    EXPECT_EQ(record.StartPosType, c.StartType);
    EXPECT_EQ(record.EndPos, c.EndPos);
    EXPECT_EQ(record.EndPosType, c.EndType);
    EXPECT_EQ(LoadLineRange(record).Form, c.Form);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LineRangeSave,
    ::testing::Values(
        TRangeCase{TLineRangeForm::lrfFirstLines, TRelativePosition::repUntil,
                   TOccurrenceType::octIndexFromStart, 2, TOccurrenceType::octIndexFromStart},
        TRangeCase{TLineRangeForm::lrfLastLines, TRelativePosition::repFrom,
                   TOccurrenceType::octIndexFromStart, 2, TOccurrenceType::octIndexFromStart},
        TRangeCase{TLineRangeForm::lrfBetween, TRelativePosition::repBetween,
                   TOccurrenceType::octIndexFromEnd, 9, TOccurrenceType::octIndexFromEnd}));

TEST(LineRangeView, ANewRecordIsTheFirstLine) {
    const TLineRangeView view = LoadLineRange(TRelCharPosData());
    EXPECT_EQ(view.Form, TLineRangeForm::lrfFirstLines);
    EXPECT_EQ(view.Start, 1);
}

} // namespace
} // namespace morvane::app::actions::editors
