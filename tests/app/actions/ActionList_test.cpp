/*
 * Exercises the action list in memory, without profile files: it builds small trees and then
 * selects, deletes, copies, changes and clears their actions. AddAction places a new action
 * according to the current selection, so the order of SelectAction and AddAction calls determines
 * the shape of each tree. The tests keep the references that AddAction returns and compare
 * addresses, which requires that later additions do not move existing actions.
 */
#include "app/actions/ActionList.h"

#include <gtest/gtest.h>

namespace morvane::app::actions {
namespace {

using enum TOperationType;
using enum TOperationPartType;

TEST(ActionList, AddActionPlacesNewActionsUnderTheSelection) {
    TOpActionList list;
    TSerInfo& filter = list.AddAction(otLineFilter);
    EXPECT_TRUE(list.FChanged);
    ASSERT_EQ(list.FSerList.FList.size(), 1u);

    list.SelectAction(&filter);
    EXPECT_EQ(list.FOpType, otLineFilter);
    TSerInfo& lineText = list.AddAction(otLineTextReplace);
    EXPECT_EQ(lineText.ParentInfo(), &filter);

    // With the child selected, a line-text action goes to its filter and a
    // whole-text action, which no line filter takes, to the top level.
    list.SelectAction(&lineText);
    TSerInfo& second = list.AddAction(otLinesRemove);
    EXPECT_EQ(second.ParentInfo(), &filter);
    TSerInfo& wholeText = list.AddAction(otTextReplace);
    EXPECT_EQ(wholeText.ParentInfo(), nullptr);
    ASSERT_EQ(list.FSerList.FList.size(), 2u);
    // Comparing addresses shows that the returned reference is the list's own object and not a
    // copy.
    EXPECT_EQ(list.FSerList.FList[1].get(), &wholeText);
    EXPECT_EQ(filter.Count(), 2u);
}

// A valid action that belongs to no list must not become the selection, since nothing would clear
// the pointer once its owner deletes it.
TEST(ActionList, SelectionOutsideTheListIsIgnored) {
    TOpActionList list;
    auto stranger = TSerInfo::Create(otRepeater);
    list.SelectAction(stranger.get());
    EXPECT_EQ(list.FSelInfo, nullptr);
    EXPECT_EQ(list.FOpType, otUnknown);
}

TEST(ActionList, DeleteActionRemovesSubtreeAndSelection) {
    TOpActionList list;
    list.FProfileName = u"Mein Profil";
    TSerInfo& group = list.AddAction(otRepeater);
    list.SelectAction(&group);
    TSerInfo& child = list.AddAction(otTextReplace);
    list.SelectAction(&child);

    // The selection is inside the deleted group, not the group itself, so the check has to cover
    // the whole subtree.
    EXPECT_TRUE(list.DeleteAction(&group));
    EXPECT_EQ(list.FSelInfo, nullptr) << "the selected child went with its group";
    EXPECT_TRUE(list.FSerList.FList.empty());
    // Deleting the last action leaves an empty list, which takes the default name again. Below,
    // one action remains and the name is kept.
    EXPECT_EQ(list.FProfileName, u"Neues Profil");

    TSerInfo& kept = list.AddAction(otTextReplace);
    list.SelectAction(&kept);
    TSerInfo& inner = list.AddAction(otTextInsert); // not a group: placed at the top
    list.FProfileName = u"Mein Profil";
    EXPECT_TRUE(list.DeleteAction(&inner));
    EXPECT_EQ(list.FSelInfo, &kept);
    EXPECT_EQ(list.FProfileName, u"Mein Profil");

    auto stranger = TSerInfo::Create(otTextReplace);
    EXPECT_FALSE(list.DeleteAction(stranger.get()));
    EXPECT_FALSE(list.DeleteAction(nullptr));
}

TEST(ActionList, DeleteNestedActionKeepsItsSiblings) {
    TOpActionList list;
    TSerInfo& group = list.AddAction(otAreaLimiter);
    list.SelectAction(&group);
    TSerInfo& first = list.AddAction(otTextReplace);
    // The group is still selected, so both actions become its children, at index 0 and 1. After
    // the first is deleted, the second moves to index 0.
    TSerInfo& second = list.AddAction(otTextInsert);
    EXPECT_TRUE(list.DeleteAction(&first));
    ASSERT_EQ(group.Count(), 1u);
    EXPECT_EQ(&group.Child(0), &second);
}

TEST(ActionList, CopyActionInsertsADeepCopyBeforeTheOriginal) {
    TOpActionList list;
    TSerInfo& original = list.AddAction(otTextReplace);
    list.RenameAction(u"Original", original);
    // AddAction has set the flag; it is cleared so that the copy has to set it by itself.
    list.FChanged = false;

    ASSERT_TRUE(list.CopyAction(0));
    EXPECT_TRUE(list.FChanged);
    ASSERT_EQ(list.FSerList.FList.size(), 2u);
    EXPECT_EQ(list.FSerList.FList[1].get(), &original);
    TSerInfo& copy = *list.FSerList.FList[0];
    EXPECT_EQ(copy.FCaption, u"Original");
    // Different record addresses: editing the copy must not change the original.
    EXPECT_NE(copy.FFrameLeft, original.FFrameLeft);
    // The copy counts as its own original and keeps no link to the action it was made from.
    EXPECT_EQ(copy.OriginalData(), &copy);
    // The list now has the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_FALSE(list.CopyAction(2));
}

TEST(ActionList, ChangingASideTakesTheStoredDefault) {
    // Stands in for the stored defaults and marks sequence records with the prefix "#". A record
    // made directly by CreateSerData would lack the mark, so the prefix checked below proves that
    // the list asked this function.
    TOpActionList list([](TOperationPartType pt) {
        auto record = CreateSerData(pt);
        if (auto* sequence = dynamic_cast<TSequenceData*>(record.get()))
            sequence->Prefix = u"#";
        return IAmSerializable(std::move(record));
    });
    TSerInfo& action = list.AddAction(otLineTextInsert);
    list.FChanged = false;
    list.ChangeRightAction(optInsertLineTextSequenceRandom, action);
    EXPECT_TRUE(list.FChanged);
    const auto* sequence = dynamic_cast<const TSequenceData*>(action.FFrameRight.get());
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->OpPartType, optInsertLineTextSequenceRandom);
    EXPECT_EQ(sequence->SpecialDataType(), TSpecialDataType::sdtSequence);
    EXPECT_EQ(sequence->Prefix, u"#");

    // The left side takes a record of another type, so the type of the record follows from the
    // part and not from the side.
    list.ChangeLeftAction(optInsertLineTextOnBeforeOrAfterType, action);
    EXPECT_NE(dynamic_cast<const TTextPartTypeData*>(action.FFrameLeft.get()), nullptr);
}

TEST(ActionList, ClearListResetsEverything) {
    TOpActionList list;
    list.FProfileName = u"X";
    list.UpdateInfoText(u"Beschreibung");
    TSerInfo& action = list.AddAction(otTextReplace);
    list.SelectAction(&action);
    list.ClearList();
    EXPECT_TRUE(list.FSerList.FList.empty());
    EXPECT_TRUE(list.FSerList.FSerProfile.FInfoText.empty());
    EXPECT_EQ(list.FSelInfo, nullptr);
    EXPECT_FALSE(list.FChanged);
    EXPECT_EQ(list.FProfileName, u"Neues Profil");
    // The description is a setting of the profile, kept like its file filter
    // until a profile brings its own.
    EXPECT_EQ(list.FProfileInfoText, u"Beschreibung");
}

// Works only for actions whose right record is a TVariableData; the cast throws for others. The
// index is the number that GetCurrentVariableName searches for.
void StoreInto(TSerInfo& action, std::int32_t index, const String& name) {
    auto& variable = dynamic_cast<TVariableData&>(*action.FFrameRight);
    variable.Value = index;
    variable.Name = name;
}

// The search follows the tree in reading order: first, the group with inner and other, last,
// after. For variable 2 and the selection "last" it passes "Erster", then "Innen", and stops
// before "Danach", so "Innen" wins. Variable 4 is never stored and reads "Unbenannt".
TEST(ActionList, CurrentVariableNameIsTheLastNameBeforeTheSelection) {
    TOpActionList list;
    TSerInfo& first = list.AddAction(otSaveToVariableConstant);
    StoreInto(first, 2, u"Erster");
    TSerInfo& group = list.AddAction(otRepeater);
    list.SelectAction(&group);
    TSerInfo& inner = list.AddAction(otSaveToVariableText);
    StoreInto(inner, 2, u"Innen");
    TSerInfo& other = list.AddAction(otSaveToVariableText);
    StoreInto(other, 3, u"Andere");
    // With no selection the next actions go to the top level, behind the group.
    list.SelectAction(nullptr);
    TSerInfo& last = list.AddAction(otTextReplace);
    TSerInfo& after = list.AddAction(otSaveToVariableConstant);
    StoreInto(after, 2, u"Danach");

    list.SelectAction(&last);
    EXPECT_EQ(list.GetCurrentVariableName(2), u"Innen");
    EXPECT_EQ(list.GetCurrentVariableName(3), u"Andere");
    EXPECT_EQ(list.GetCurrentVariableName(4), u"Unbenannt");

    list.SelectAction(&inner);
    EXPECT_EQ(list.GetCurrentVariableName(2), u"Erster")
        << "the selected action itself does not count";
    list.SelectAction(&first);
    EXPECT_EQ(list.GetCurrentVariableName(2), u"Unbenannt");

    // The search does not fall back to "Erster": the last action that stores the variable decides,
    // even when its name is empty.
    StoreInto(inner, 2, u"");
    list.SelectAction(&last);
    EXPECT_EQ(list.GetCurrentVariableName(2), u"Unbenannt") << "an empty name reads Unbenannt";
}

} // namespace
} // namespace morvane::app::actions
