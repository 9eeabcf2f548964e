/*
 * Checks that TSerInfo::Create fills a new action from the type info and default records of its
 * operation, that CopyTree copies an action with its records and children, and that the property
 * table reads and writes the stored fields. An action holds its left and right record through a
 * base type, so the tests cast to the concrete record class before they look at its fields. Create
 * can also take the default records from a function passed in, which one test uses to watch the
 * requests.
 */
#include "app/actions/SerInfo.h"

#include <gtest/gtest.h>

namespace morvane::app::actions {

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of the printed type.
// Inside the unnamed namespace below it would not be found, and failures would no longer show
// member names.
template <rtl::NamedEnum E> void PrintTo(const E& value, std::ostream* os) {
    *os << rtl::EnumToName(value);
}

namespace {

using enum TOperationType;
using enum TOperationPartType;
using rtl::EnumMembers;
using rtl::EnumToName;

TEST(NewAction, TakesKindCaptionAndDefaultRecordsOfItsOperation) {
    for (TOperationType op : EnumMembers<TOperationType>()) {
        const auto action = TSerInfo::Create(op);
        const TOperationTypeInfo& info = OperationTypeInfo(op);
        EXPECT_EQ(action->ActionType(), info.ActionType) << EnumToName(op);
        EXPECT_EQ(action->FCaption, info.Caption) << EnumToName(op);
        EXPECT_TRUE(action->FChecked);
        EXPECT_EQ(action->FOpType, op);
        // A side without a record counts as optUnKnown, so one comparison covers both a wrong part
        // type and a record that is missing or should not be there.
        EXPECT_EQ(action->FFrameLeft ? action->FFrameLeft->OpPartType : optUnKnown,
                  info.DefaultLeft)
            << EnumToName(op);
        EXPECT_EQ(action->FFrameRight ? action->FFrameRight->OpPartType : optUnKnown,
                  info.DefaultRight)
            << EnumToName(op);
    }
}

TEST(NewAction, ReplaceStartsWithTextRecordsOnBothSides) {
    const auto action = TSerInfo::Create(otTextReplace);
    EXPECT_EQ(action->FCaption, u"Ersetzen");
    // dynamic_cast turns a null record and a record of another class into null alike, so the
    // ASSERT_NE lines below catch both before any field is read.
    const auto* left = dynamic_cast<const TTextOcsData*>(action->FFrameLeft.get());
    const auto* right = dynamic_cast<const TTextOcsData*>(action->FFrameRight.get());
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->OpPartType, optReplaceText);
    EXPECT_TRUE(left->IgnoreCase);
    EXPECT_EQ(left->OcrIndex, 1);
    EXPECT_EQ(right->OpPartType, optReplaceTextWithText);
}

TEST(NewAction, AreaLimiterSpansTheWholeText) {
    const auto action = TSerInfo::Create(otAreaLimiter);
    EXPECT_EQ(action->ActionType(), TTextActionType::tatAreaLimiter);
    const auto* area = dynamic_cast<const TAreaFilterData*>(action->FFrameLeft.get());
    ASSERT_NE(area, nullptr);
    using rtl::strings::TOccurrenceType;
    using rtl::text::TWorkAreaRestriction;
    EXPECT_EQ(area->StartInfo.Restriction, TWorkAreaRestriction::warLineNumberEquals);
    EXPECT_EQ(area->StartInfo.OcrIndex, 1);
    EXPECT_EQ(area->StartInfo.OcrType, TOccurrenceType::octIndexFromStart);
    EXPECT_EQ(area->EndInfo.Restriction, TWorkAreaRestriction::warLineNumberEquals);
    EXPECT_EQ(area->EndInfo.OcrIndex, 1);
    EXPECT_EQ(area->EndInfo.OcrType, TOccurrenceType::octIndexFromEnd);
    EXPECT_EQ(area->EndInfo.AdjustmentInfo.VertDirection, rtl::strings::TVertDirection::vdDown);
}

TEST(NewAction, RepeaterRunsOnceAndToleratesThousandPasses) {
    const auto action = TSerInfo::Create(otRepeater);
    const auto* repetition = dynamic_cast<const TRepetitionData*>(action->FFrameLeft.get());
    ASSERT_NE(repetition, nullptr);
    EXPECT_EQ(repetition->RepetitionType, rtl::text::TActionRepetitionType::artRepeatFor);
    EXPECT_EQ(repetition->RepetitionCount, 1);
    EXPECT_EQ(repetition->AllowedNumberOfNoChanges, 1000);
}

TEST(NewAction, RecordsComeFromTheDefaultsStore) {
    std::vector<TOperationPartType> asked;
    // Stands in for the defaults store: it notes each requested part type and hands back a record
    // with a changed text.
    const auto action = TSerInfo::Create(otTextReplace, [&](TOperationPartType pt) {
        asked.push_back(pt);
        auto record = CreateSerData(pt);
        if (auto* text = dynamic_cast<TTextOcsData*>(record.get()))
            text->Text = u"stored default";
        return IAmSerializable(std::move(record));
    });
    // Comparing whole vectors fixes the order, left before right, and that each side is asked for
    // once.
    EXPECT_EQ(asked, (std::vector{optReplaceText, optReplaceTextWithText}));
    EXPECT_EQ(dynamic_cast<const TTextOcsData&>(*action->FFrameLeft).Text, u"stored default");
}

TEST(SerInfoCopy, CopiesRecordsAndChildrenDeeply) {
    auto group = TSerInfo::Create(otLineFilter);
    // The reference stays usable because group owns the child until the test ends; the edit below
    // therefore reaches the tree that is copied.
    TSerInfo& child = group->AddChild(TSerInfo::Create(otLineTextReplace));
    group->FInfoText = u"Kommentar";
    group->FChecked = false;
    dynamic_cast<TTextOcsData&>(*child.FFrameLeft).Text = u"alt";

    const auto copy = group->CopyTree(true);
    ASSERT_EQ(copy->Count(), 1u);
    EXPECT_EQ(copy->FInfoText, u"Kommentar");
    EXPECT_FALSE(copy->FChecked);
    EXPECT_EQ(copy->ActionType(), TTextActionType::tatLineFilter);
    // With true, each copied node points back to the node it was made from, children included,
    // while Parent leads to the new tree.
    EXPECT_EQ(copy->OriginalData(), group.get());
    EXPECT_EQ(copy->Child(0).OriginalData(), &child);
    EXPECT_EQ(copy->Child(0).Parent(), copy.get());

    auto& copiedRecord = dynamic_cast<TTextOcsData&>(*copy->Child(0).FFrameLeft);
    EXPECT_NE(&copiedRecord, child.FFrameLeft.get()) << "records are copied, not shared";
    EXPECT_EQ(copiedRecord.Text, u"alt");
    // Changes the copy after the copying is done, so a text shared by both records would show up
    // in the source.
    copiedRecord.Text = u"neu";
    EXPECT_EQ(dynamic_cast<TTextOcsData&>(*child.FFrameLeft).Text, u"alt");

    // With false the copy has no link to its source: each node names itself as its original.
    const auto independent = group->CopyTree(false);
    EXPECT_EQ(independent->OriginalData(), independent.get());
    EXPECT_EQ(independent->Child(0).OriginalData(), &independent->Child(0));
}

TEST(SerInfoProperties, ReadAndWriteTheStoredFields) {
    TSerInfo action;
    std::vector<std::string_view> names;
    for (const auto& info : action.Properties())
        names.push_back(info.Name);
    // The vector comparison fixes the order of the properties as well as their names.
    EXPECT_EQ(names, (std::vector<std::string_view>{"OpType", "Caption", "Checked", "ActionType",
                                                    "InfoText"}));
    const auto* actionType = rtl::FindProperty(action, "ActionType");
    ASSERT_NE(actionType, nullptr);
    // Enumerations pass through the property table as ordinals wrapped in TEnumValue, and Set
    // reports by its result whether it took the value.
    ASSERT_TRUE(actionType->Set(action, rtl::TEnumValue{rtl::Ord(TTextActionType::tatRepeater)}));
    EXPECT_EQ(action.ActionType(), TTextActionType::tatRepeater);
    const auto* opType = rtl::FindProperty(action, "OpType");
    ASSERT_TRUE(opType->Set(action, rtl::TEnumValue{rtl::Ord(otRepeater)}));
    EXPECT_EQ(action.FOpType, otRepeater);
}

} // namespace
} // namespace morvane::app::actions
