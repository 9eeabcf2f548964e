#include "app/actions/editors/GroupEditorRules.h"

#include "app/actions/ActionList.h"

#include <gtest/gtest.h>

namespace morvane::app::actions::editors {
namespace {

using enum rtl::files::TCompareType;
using rtl::text::TActionRepetitionType;

struct TRepeaterCase {
    TRepeaterView View;
    TActionRepetitionType Type;
    std::int32_t Count;
    std::int32_t Allowed;
};

class RepeaterSave : public ::testing::TestWithParam<TRepeaterCase> {};

TEST_P(RepeaterSave, StoresTheCountAndTheAllowance) {
    const TRepeaterCase& c = GetParam();
    TRepetitionData record;
    SaveRepeater(c.View, record);
    EXPECT_EQ(record.RepetitionType, c.Type);
    EXPECT_EQ(record.RepetitionCount, c.Count);
    EXPECT_EQ(record.AllowedNumberOfNoChanges, c.Allowed);
    TRepetitionData again;
    SaveRepeater(LoadRepeater(record), again);
    EXPECT_TRUE(rtl::SameProperties(again, record));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RepeaterSave,
    ::testing::Values(
        // X "mal"
        TRepeaterCase{{false, 5, true, 1000}, TActionRepetitionType::artRepeatFor, 5, 1000},
        // repeat-while stores the count 1 whatever the field shows
        TRepeaterCase{{true, 5, true, 2}, TActionRepetitionType::artRepeatWhile, 1, 2},
        // without "Erlaube" the allowance is 0
        TRepeaterCase{{true, 5, false, 2}, TActionRepetitionType::artRepeatWhile, 1, 0},
        TRepeaterCase{{false, 3, false, 7}, TActionRepetitionType::artRepeatFor, 3, 0}));

TEST(RepeaterLoad, NoAllowanceShowsErlaubeOffWithTheDefaultCount) {
    TRepetitionData record;
    record.RepetitionType = TActionRepetitionType::artRepeatWhile;
    record.AllowedNumberOfNoChanges = 0;
    const TRepeaterView view = LoadRepeater(record);
    EXPECT_TRUE(view.RepeatWhile);
    EXPECT_FALSE(view.Allow);
    EXPECT_EQ(view.Allowed, 1000);
}

struct TContentCase {
    TOperationPartType PartType;
    rtl::files::TCompareType Compare;
    bool WholeWordsStored;
    TCompareObjectType Object;
    std::int32_t VarIndex;
};

class ContentFilterSave : public ::testing::TestWithParam<TContentCase> {};

TEST_P(ContentFilterSave, WholeWordsOnlyWhereShownAndTheComparedObject) {
    const TContentCase& c = GetParam();
    TContentFilterView view;
    view.CompareType = c.Compare;
    view.Value = u"x";
    view.MatchCase = true;
    view.WholeWords = true;
    view.VarIndex = 6;
    TTextFilterData record;
    record.VarIndex = 2;
    SaveContentFilter(view, c.PartType, record);
    EXPECT_EQ(record.WholeWords, c.WholeWordsStored);
    EXPECT_FALSE(record.IgnoreCase);
    EXPECT_EQ(record.CompareObjectType, c.Object);
    EXPECT_EQ(record.VarIndex, c.VarIndex);
    EXPECT_EQ(ContentFilterShowsWholeWords(c.Compare), c.WholeWordsStored);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, ContentFilterSave,
    ::testing::Values(TContentCase{TOperationPartType::optTextFilter, cmpContainsStr, true,
                                   TCompareObjectType::cotText, 2},
                      TContentCase{TOperationPartType::optTextFilter, cmpMatchesRegex, false,
                                   TCompareObjectType::cotText, 2},
                      TContentCase{TOperationPartType::optVariableFilter, cmpDoesNotContainRegex,
                                   false, TCompareObjectType::cotVariable, 6},
                      TContentCase{TOperationPartType::optVariableFilter, cmpIsEmpty, true,
                                   TCompareObjectType::cotVariable, 6}));

TEST(ContentFilterCompareTypes, AreTheTextComparisonsInOrdinalOrder) {
    EXPECT_EQ(ContentFilterCompareTypes(),
              (std::vector<rtl::files::TCompareType>{
                  cmpContainsStr, cmpContainsNotStr, cmpStartsStr, cmpStartsNotStr, cmpEndsStr,
                  cmpEndsNotStr, cmpIsEqualToStr, cmpIsUnequalToStr, cmpIsEmpty, cmpIsNotEmpty,
                  cmpMatchesRegex, cmpDoesNotContainRegex}));
}

TEST(VariableChoice, ShowsTheNumberFromOneAndTheNameAtThatPoint) {
    const TVariableNameOf nameOf = [](std::int32_t AIndex) {
        return AIndex == 2 ? String(u"Kunde") : String(kUnnamedVariable);
    };
    EXPECT_EQ(VariableChoiceCaption(2, nameOf), u"Variable 3 (Kunde)");
    EXPECT_EQ(VariableChoiceCaption(19, nameOf), u"Variable 20 (Unbenannt)");
}

TEST(VariableChoice, OnlyTheSavingSideHasTheNameField) {
    for (const TOperationPartType type : rtl::EnumMembers<TOperationPartType>())
        if (PartTypeInfo(type).RecordClass == TSerDataClass::sdcVariableData) {
            EXPECT_EQ(VariableEditorHasName(type), type == TOperationPartType::optSaveToVariable)
                << rtl::EnumToName(type);
        }
}

TEST(VariableChoice, ASlotOutsideTheTwentyIsShownAsTheFirst) {
    EXPECT_EQ(ShownVariableIndex(19), 19);
    EXPECT_EQ(ShownVariableIndex(20), 0);
    EXPECT_EQ(ShownVariableIndex(-1), 0);
}

} // namespace
} // namespace morvane::app::actions::editors
