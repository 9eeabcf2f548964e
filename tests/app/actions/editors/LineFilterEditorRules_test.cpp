#include "app/actions/editors/LineFilterEditorRules.h"

#include <gtest/gtest.h>

namespace morvane::app::actions::editors {
namespace {

using enum rtl::files::TCompareType;
using rtl::strings::TCharType;
using rtl::strings::TReplaceFlag;
using rtl::strings::TReplaceFlags;

struct TRowCase {
    TCompareType Operator;
    bool UsesCharType;
    TCompareType Stored;
    bool Value;
    bool CharType;
    bool TextOptions;
};

class ConditionRowCoupling : public ::testing::TestWithParam<TRowCase> {};

TEST_P(ConditionRowCoupling, TheRowStoresItsComparisonAndShowsItsFields) {
    const TRowCase& c = GetParam();
    TConditionRow row;
    row.Operator = c.Operator;
    row.UsesCharType = c.UsesCharType;
    EXPECT_EQ(RowCompareType(row), c.Stored);
    EXPECT_EQ(RowShowsValue(row), c.Value);
    EXPECT_EQ(RowShowsCharType(row), c.CharType);
    EXPECT_EQ(RowShowsTextOptions(row), c.TextOptions);
    const TConditionRow loaded = LoadConditionRow(SaveConditionRow(row));
    EXPECT_EQ(RowCompareType(loaded), c.Stored);
}

INSTANTIATE_TEST_SUITE_P(
    Operators, ConditionRowCoupling,
    ::testing::Values(TRowCase{cmpContainsStr, false, cmpContainsStr, true, false, true},
                      TRowCase{cmpContainsStr, true, cmpContainsType, false, true, true},
                      TRowCase{cmpContainsNotStr, true, cmpContainsNotType, false, true, true},
                      TRowCase{cmpStartsStr, true, cmpStartsType, false, true, true},
                      TRowCase{cmpStartsNotStr, true, cmpStartsNotType, false, true, true},
                      TRowCase{cmpEndsStr, true, cmpEndsType, false, true, true},
                      TRowCase{cmpEndsNotStr, true, cmpEndsNotType, false, true, true},
                      // "<Zeichentyp>" means nothing beside the other operators
                      TRowCase{cmpIsEqualToStr, true, cmpIsEqualToStr, true, false, true},
                      TRowCase{cmpIsEmpty, true, cmpIsEmpty, false, false, true},
                      TRowCase{cmpIsNotEmpty, false, cmpIsNotEmpty, false, false, true},
                      TRowCase{cmpMatchesRegex, false, cmpMatchesRegex, true, false, false},
                      TRowCase{cmpDoesNotContainRegex, true, cmpDoesNotContainRegex, true, false,
                               false}));

TEST(LineFilterOperators, AreTheTextComparisonsWithLineFilterCaptions) {
    const auto operators = LineFilterOperators();
    ASSERT_EQ(operators.size(), 12u);
    EXPECT_EQ(operators.front(), cmpContainsStr);
    EXPECT_EQ(operators.back(), cmpDoesNotContainRegex);
    for (const auto type : operators)
        EXPECT_FALSE(rtl::files::LineFilterCompareTypeCaption(type).empty());
    EXPECT_EQ(LineFilterCharTypes().size(), 8u);
    EXPECT_EQ(CharTypeCaption(TCharType::chtPunctExclAp), u"Satzzeichen ohne Apostroph");
}

TEST(ConditionRowFlags, ANewRowIgnoresCaseAndDoesNotNeedWholeWords) {
    const rtl::text::TFilterItem item = SaveConditionRow(NewConditionRow());
    EXPECT_EQ(item.Flags, TReplaceFlags{TReplaceFlag::rfIgnoreCase});
}

TEST(ConditionRowFlags, TheTogglesSetTheFlagsOfATextComparison) {
    TConditionRow row;
    row.MatchCase = true;
    row.WholeWords = true;
    EXPECT_EQ(SaveConditionRow(row).Flags, TReplaceFlags{TReplaceFlag::rfWholeWordsOnly});
}

TEST(ConditionRowFlags, APatternKeepsTheFlagsItWasLoadedWith) {
    rtl::text::TFilterItem stored;
    stored.CompareType = cmpMatchesRegex;
    stored.Value = u"^a+$";
    stored.Flags = {TReplaceFlag::rfIgnoreCase, TReplaceFlag::rfWholeWordsOnly};
    TConditionRow row = LoadConditionRow(stored);
    row.MatchCase = true; // hidden: has no say
    EXPECT_EQ(SaveConditionRow(row).Flags, stored.Flags);
}

TEST(LineFilterValueField, AlternativesAreLinesInTheFieldAndCrLfStored) {
    EXPECT_EQ(ValueForField(u"rot\r\ngrün\r\nblau"), u"rot\ngrün\nblau");
    EXPECT_EQ(ValueFromField(u"rot\ngrün\nblau"), u"rot\r\ngrün\r\nblau");
    EXPECT_EQ(ValueFromField(ValueForField(u"a\r\nb")), u"a\r\nb");
}

TEST(LineFilterView, ARecordIsSavedBackToTheSameStoredForm) {
    TLineFilterData record;
    auto& items = record.FilterItems();
    items.emplace_back();
    items.back().CompareType = cmpStartsNotType;
    items.back().CharType = TCharType::chtUpper;
    items.emplace_back();
    items.back().CompareType = cmpContainsStr;
    items.back().Value = u"Kunde\r\nKäufer";
    items.back().Flags = {TReplaceFlag::rfWholeWordsOnly};
    items.emplace_back();
    items.back().CompareType = cmpMatchesRegex;
    items.back().Value = u"\\d{3}";
    record.EncodeValues();
    record.OcrType = rtl::strings::TOccurrenceType::octIndexFromEnd;
    record.OcrIndex = 4;
    const String stored = record.Values();

    TLineFilterData loaded;
    loaded.SetValues(stored);
    loaded.OcrType = record.OcrType;
    loaded.OcrIndex = record.OcrIndex;
    TLineFilterView view = LoadLineFilter(loaded);
    ASSERT_EQ(view.Rows.size(), 3u);
    EXPECT_TRUE(view.Rows[0].UsesCharType);
    EXPECT_EQ(view.Rows[0].Operator, cmpStartsNotStr);

    TLineFilterData saved;
    SaveLineFilter(view, saved);
    EXPECT_EQ(saved.Values(), stored);
    EXPECT_EQ(saved.OcrType, record.OcrType);
    EXPECT_EQ(saved.OcrIndex, 4);
}

TEST(LineFilterView, NoConditionIsStoredAsANewRecordHasIt) {
    TLineFilterData record;
    record.FilterItems().emplace_back();
    record.EncodeValues();
    ASSERT_FALSE(record.Values().empty());
    TLineFilterView view = LoadLineFilter(record);
    view.Rows.clear();
    SaveLineFilter(view, record);
    EXPECT_EQ(record.Values(), TLineFilterData().Values());
    EXPECT_TRUE(record.FilterItems().empty());
}

TEST(LineFilterView, ADamagedStoredFormStaysAFilterThatSelectsNoLine) {
    TLineFilterData record;
    record.SetValues(u"<not a filter");
    TLineFilterData saved;
    SaveLineFilter(LoadLineFilter(record), saved);
    ASSERT_EQ(saved.FilterItems().size(), 1u);
    EXPECT_EQ(saved.FilterItems().front().CompareType, cmpUnknown);
    EXPECT_FALSE(saved.FilterItems().IsValidLine(u"any line"));
}

} // namespace
} // namespace morvane::app::actions::editors
