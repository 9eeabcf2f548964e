#include "app/actions/editors/AreaEditorRules.h"

#include <gtest/gtest.h>

namespace morvane::app::actions::editors {
namespace {

using enum rtl::text::TWorkAreaRestriction;
using rtl::strings::TOccurrenceType;
using rtl::strings::TVertDirection;
using rtl::text::TWorkAreaRepetition;

struct TRuleFieldsCase {
    TWorkAreaRestriction Restriction;
    bool UsesValue;
    bool MatchCase;
    bool WholeWords;
    StringView NumberCaption;
};

class AreaRuleFields : public ::testing::TestWithParam<TRuleFieldsCase> {};

TEST_P(AreaRuleFields, ShowsWhatTheRuleUses) {
    const TRuleFieldsCase& c = GetParam();
    EXPECT_EQ(AreaRuleUsesValue(c.Restriction), c.UsesValue);
    EXPECT_EQ(AreaRuleShowsMatchCase(c.Restriction), c.MatchCase);
    EXPECT_EQ(AreaRuleShowsWholeWords(c.Restriction), c.WholeWords);
    EXPECT_EQ(AreaRuleNumberCaption(c.Restriction), c.NumberCaption);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRestriction, AreaRuleFields,
    ::testing::Values(TRuleFieldsCase{warLineNumberEquals, false, false, false, u"Zeile Nr."},
                      TRuleFieldsCase{warLineContains, true, true, true, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineContainsNot, true, true, true, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineStartsWith, true, true, true, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineStartsNotWith, true, true, true, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineEndsWith, true, true, true, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineEndsNotWith, true, true, true, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineIsEmpty, false, false, false, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineIsNotEmpty, false, false, false, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineEquals, true, false, false, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineDoesNotEqual, true, false, false, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineMatchesRegex, true, true, false, u"Vorkommen Nr."},
                      TRuleFieldsCase{warLineDoesNotMatchRegex, true, true, false,
                                      u"Vorkommen Nr."}));

TEST(AreaRestrictions, OffersEveryRuleButUnknownWithACaption) {
    const auto restrictions = AreaRestrictions();
    ASSERT_EQ(restrictions.size(), 13u);
    EXPECT_EQ(restrictions.front(), warLineNumberEquals);
    EXPECT_EQ(restrictions.back(), warLineDoesNotMatchRegex);
    for (const auto restriction : restrictions)
        EXPECT_FALSE(AreaRestrictionCaption(restriction).empty());
    EXPECT_EQ(AreaRestrictionCaption(warLineIsEmpty), u"Zeile ist leer");
}

TEST(AreaRuleSave, StoresTheValueOnlyForRulesThatUseOne) {
    for (const auto restriction : AreaRestrictions()) {
        TAreaRuleView view;
        view.Restriction = restriction;
        view.Value = u"START";
        rtl::text::TWorkAreaRestrictionInfo rule(rtl::text::TEditingType::editTextOfLines);
        rule.Value = u"old";
        SaveAreaRule(view, rule);
        EXPECT_EQ(rule.Value, AreaRuleUsesValue(restriction) ? String(u"START") : String())
            << rtl::EnumToName(restriction);
    }
}

TEST(AreaRuleSave, MatchCaseIsTheNegationOfIgnoreCaseAndEndCountsFromTheEnd) {
    TAreaRuleView view;
    view.Restriction = warLineContains;
    view.MatchCase = true;
    view.FromEnd = true;
    view.Number = 3;
    view.Direction = TVertDirection::vdDown;
    view.Shift = 2;
    rtl::text::TWorkAreaRestrictionInfo rule(rtl::text::TEditingType::editTextOfLines);
    SaveAreaRule(view, rule);
    EXPECT_FALSE(rule.IgnoreCase);
    EXPECT_EQ(rule.OcrType, TOccurrenceType::octIndexFromEnd);
    EXPECT_EQ(rule.OcrIndex, 3);
    EXPECT_EQ(rule.AdjustmentInfo.VertDirection, TVertDirection::vdDown);
    EXPECT_EQ(rule.AdjustmentInfo.Value, 2);
    EXPECT_EQ(LoadAreaRule(rule), view);
}

struct TContinuationCase {
    bool FindFollowing;
    bool All;
    std::int32_t Count;
    TWorkAreaRepetition Repetition;
};

class AreaContinuation : public ::testing::TestWithParam<TContinuationCase> {};

TEST_P(AreaContinuation, StoresTheRepetitionAndKeepsTheCount) {
    const TContinuationCase& c = GetParam();
    TAreaFilterView view;
    view.FindFollowing = c.FindFollowing;
    view.All = c.All;
    view.Count = c.Count;
    TAreaFilterData record;
    SaveAreaFilter(view, record);
    EXPECT_EQ(record.Repetition, c.Repetition);
    EXPECT_EQ(record.RepetitionCount, c.Count);
    EXPECT_EQ(LoadAreaFilter(record).FindFollowing, c.FindFollowing);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, AreaContinuation,
    ::testing::Values(TContinuationCase{false, true, 4, TWorkAreaRepetition::warNone},
                      TContinuationCase{false, false, 4, TWorkAreaRepetition::warNone},
                      TContinuationCase{true, true, 4, TWorkAreaRepetition::warAll},
                      TContinuationCase{true, false, 4, TWorkAreaRepetition::warXTimes}));

TEST(AreaFilterView, ANewRecordShowsTheWholeTextChoice) {
    const TAreaFilterView view = LoadAreaFilter(TAreaFilterData());
    EXPECT_EQ(view.Start.Restriction, warLineNumberEquals);
    EXPECT_FALSE(view.Start.FromEnd);
    EXPECT_TRUE(view.End.FromEnd);
    EXPECT_EQ(view.End.Direction, TVertDirection::vdDown);
    EXPECT_FALSE(view.FindFollowing);
}

TEST(AreaFilterView, ARecordWithEveryFieldSetIsSavedBackExactly) {
    TAreaFilterData record;
    record.StartInfo.Restriction = warLineStartsNotWith;
    record.StartInfo.Value = u"# Kopf";
    record.StartInfo.IgnoreCase = false;
    record.StartInfo.WholeWords = true;
    record.StartInfo.OcrIndex = 2;
    record.StartInfo.OcrType = TOccurrenceType::octIndexFromEnd;
    record.StartInfo.AdjustmentInfo.VertDirection = TVertDirection::vdDown;
    record.StartInfo.AdjustmentInfo.Value = 3;
    record.EndInfo.Restriction = warLineMatchesRegex;
    record.EndInfo.Value = u"^END\\d+";
    record.EndInfo.OcrIndex = 5;
    record.EndInfo.OcrType = TOccurrenceType::octIndexFromStart;
    record.EndInfo.AdjustmentInfo.VertDirection = TVertDirection::vdUp;
    record.EndInfo.AdjustmentInfo.Value = 1;
    record.Repetition = TWorkAreaRepetition::warXTimes;
    record.RepetitionCount = 7;
    TAreaFilterData saved;
    SaveAreaFilter(LoadAreaFilter(record), saved);
    EXPECT_TRUE(rtl::SameProperties(saved, record));
}

} // namespace
} // namespace morvane::app::actions::editors
