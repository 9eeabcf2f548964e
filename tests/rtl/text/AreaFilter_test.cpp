#include "rtl/text/AreaFilter.h"

#include <gtest/gtest.h>

namespace morvane::rtl::text {
namespace {

using strings::TOccurrenceType;
using strings::TVertDirection;

TEST(WorkAreaRestrictionInfo, NewRuleForLineTextStartsAtLineNumber) {
    const TWorkAreaRestrictionInfo rule(TEditingType::editTextOfLines);
    EXPECT_EQ(rule.Restriction, TWorkAreaRestriction::warLineNumberEquals);
    EXPECT_EQ(rule.OcrIndex, 1);
    EXPECT_EQ(rule.OcrType, TOccurrenceType::octIndexFromStart);
    EXPECT_TRUE(rule.IgnoreCase);
    EXPECT_FALSE(rule.WholeWords);
    EXPECT_TRUE(rule.Value.empty());
    EXPECT_EQ(rule.AdjustmentInfo.VertDirection, TVertDirection::vdUp);
    EXPECT_EQ(rule.AdjustmentInfo.Value, 0);
}

TEST(WorkAreaRestrictionInfo, OtherEditingTypesStartUnknown) {
    for (TEditingType type : EnumMembers<TEditingType>()) {
        if (type == TEditingType::editTextOfLines)
            continue;
        EXPECT_EQ(TWorkAreaRestrictionInfo(type).Restriction, TWorkAreaRestriction::warUnknown)
            << EnumToName(type);
    }
}

TEST(WorkAreaRestrictionInfo, AssignCopiesTheAdjustmentIndependently) {
    TWorkAreaRestrictionInfo source(TEditingType::editTextOfLines);
    source.Restriction = TWorkAreaRestriction::warLineMatchesRegex;
    source.Value = u"^end";
    source.OcrIndex = 3;
    source.OcrType = TOccurrenceType::octAll;
    source.IgnoreCase = false;
    source.WholeWords = true;
    source.AdjustmentInfo.VertDirection = TVertDirection::vdDown;
    source.AdjustmentInfo.Value = 2;

    TWorkAreaRestrictionInfo copy(TEditingType::editUnknown);
    copy.Assign(source);
    EXPECT_TRUE(SameProperties(copy, source));

    copy.AdjustmentInfo.Value = 9;
    copy.AdjustmentInfo.VertDirection = TVertDirection::vdUp;
    EXPECT_EQ(source.AdjustmentInfo.Value, 2);
    EXPECT_EQ(source.AdjustmentInfo.VertDirection, TVertDirection::vdDown);
}

TEST(WorkAreaRestrictionInfo, SerialisedInStoredOrder) {
    const TWorkAreaRestrictionInfo rule(TEditingType::editTextOfLines);
    std::vector<std::string_view> names;
    for (const TPropertyInfo& info : rule.Properties())
        names.push_back(info.Name);
    EXPECT_EQ(names,
              (std::vector<std::string_view>{"OcrType", "OcrIndex", "IgnoreCase", "WholeWords",
                                             "Restriction", "Value", "AdjustmentInfo"}));
    const TPropertyInfo* adjustment = FindProperty(rule, "AdjustmentInfo");
    ASSERT_NE(adjustment, nullptr);
    const TPersistent* nested = adjustment->GetObject(rule);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->ClassName(), "TWorkAreaAdjustmentInfo");
    ASSERT_EQ(nested->Properties().size(), 2u);
    EXPECT_EQ(nested->Properties()[0].Name, "VertDirection");
    EXPECT_EQ(nested->Properties()[1].Name, "Value");
}

} // namespace
} // namespace morvane::rtl::text
