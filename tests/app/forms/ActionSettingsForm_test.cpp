/*
 * Checks how the settings form works with the actions of a TOpActionList. The selected action
 * supplies a record for its left side and perhaps one for its right, and SelectedSide and
 * PaneVisibility turn them into what each pane shows. ChangeSelectedPartType swaps a side's record
 * for one of another part type, starting from the values kept in TDefaultSerValues.
 * SaveEditorAsDefault goes the other way: it puts an editor's values into those defaults and
 * writes them to a file. The last test closes the circle by having a data module load that file
 * before an action is added.
 */
#include "app/forms/ActionSettingsForm.h"

#include "app/settings/DataFolder.h"
#include "support/DataModuleFixture.h"
#include "support/Records.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::forms {
namespace {

using namespace app::actions;
using enum TOperationPartType;
using enum TOperationType;
using testing::TTempFolder;

/// An action list whose new records come from ADefaults, as the program's.
TOpActionList ListWithDefaults(const TDefaultSerValues& ADefaults) {
    // The list keeps this callback and calls it later, after this function has returned. It holds
    // ADefaults by reference, so the defaults must be declared before the list and outlive it.
    return TOpActionList(
        [&ADefaults](TOperationPartType APartType) { return ADefaults.GetDefaultSer(APartType); });
}

TEST(ActionSettingsForm, SidesOfTheSelectedActionFollowItsRecords) {
    TOpActionList list;
    // With neither an action nor a selection, the side is described as invisible and no pane
    // shows.
    EXPECT_FALSE(SelectedSide(list, TFrameType::tftLeft).Description.Visible);
    EXPECT_FALSE(PaneVisibility(list).Left);

    TSerInfo& replace = list.AddAction(otTextReplace);
    list.SelectAction(&replace);
    const TSettingsSide left = SelectedSide(list, TFrameType::tftLeft);
    EXPECT_EQ(left.PartType, optReplaceText);
    // The pointers are compared, not the contents: the side hands out the action's own record, so
    // what a pane edits through it changes the action itself.
    EXPECT_EQ(left.Record, replace.FFrameLeft.get());
    EXPECT_EQ(left.Description.Question, u"Was soll ersetzt werden?");
    EXPECT_EQ(left.Description.Verb, u"Ersetze");
    EXPECT_EQ(left.Description.PartTypeCaption, u"einen Text");
    const TSettingsSide right = SelectedSide(list, TFrameType::tftRight);
    EXPECT_EQ(right.PartType, optReplaceTextWithText);
    EXPECT_EQ(right.Description.Question, u"Womit soll ersetzt werden?");
    EXPECT_TRUE(PaneVisibility(list).Left);
    EXPECT_TRUE(PaneVisibility(list).Right);

    // An action with one side: no right pane, although the list has actions.
    TSerInfo& remove = list.AddAction(otTextRemove);
    // Selecting the second action is enough to switch both answers. SelectedSide and
    // PaneVisibility look at the list on each call, so the right pane shown for the first action
    // is gone here.
    list.SelectAction(&remove);
    EXPECT_TRUE(PaneVisibility(list).Left);
    EXPECT_FALSE(PaneVisibility(list).Right);
    EXPECT_FALSE(SelectedSide(list, TFrameType::tftRight).Record);
    EXPECT_FALSE(SelectedSide(list, TFrameType::tftRight).Description.Visible);

    // Without a selection the panes still show while the list has actions;
    // the sides then show nothing.
    list.SelectAction(nullptr);
    EXPECT_TRUE(PaneVisibility(list).Left);
    EXPECT_FALSE(SelectedSide(list, TFrameType::tftLeft).Record);
}

TEST(ActionSettingsForm, ChangingThePartTypeTakesTheStoredDefault) {
    TDefaultSerValues defaults;
    auto stored = CreateSerData(optReplaceTextPartByPos);
    // The cast relies on CreateSerData choosing the record class by part type; a different part
    // type above would make it undefined behaviour.
    static_cast<TRelCharPosData&>(*stored).StartPos = 7;
    defaults.SetDefaultSer(*stored);
    TOpActionList list = ListWithDefaults(defaults);
    TSerInfo& replace = list.AddAction(otTextReplace);
    list.SelectAction(&replace);
    // Cleared after the setup, so that the flag found set below can only come from the change of
    // the part type.
    list.FChanged = false;

    ASSERT_TRUE(ChangeSelectedPartType(list, TFrameType::tftLeft, optReplaceTextPartByPos));
    ASSERT_EQ(replace.FFrameLeft->OpPartType, optReplaceTextPartByPos);
    EXPECT_EQ(static_cast<TRelCharPosData&>(*replace.FFrameLeft).StartPos, 7);
    EXPECT_TRUE(list.FChanged);
    // StartRecord has three outcomes here. With svStoredDefault it returns the very record the
    // defaults hold. With svBuiltIn it returns null even though a default is stored, and it also
    // returns null for a part type without a stored default. Callers must therefore accept null as
    // "start with the built-in values".
    EXPECT_EQ(StartRecord(defaults, optReplaceTextPartByPos, TStartValues::svStoredDefault),
              defaults.StoredDefault(optReplaceTextPartByPos));
    EXPECT_EQ(StartRecord(defaults, optReplaceTextPartByPos, TStartValues::svBuiltIn), nullptr);
    EXPECT_EQ(StartRecord(defaults, optReplaceText, TStartValues::svStoredDefault), nullptr);
}

TEST(ActionSettingsForm, APartTypeTheSideCannotHoldIsRefused) {
    TOpActionList list;
    TSerInfo& replace = list.AddAction(otTextReplace);
    // The part type would fit the left side of the action, so the missing selection is the only
    // reason for the refusal.
    EXPECT_FALSE(ChangeSelectedPartType(list, TFrameType::tftLeft, optReplaceText)); // no selection
    list.SelectAction(&replace);
    list.FChanged = false;
    // A right-side part type on the left, a part type of another operation,
    // and the fixed right side of a save-to-variable action.
    EXPECT_FALSE(ChangeSelectedPartType(list, TFrameType::tftLeft, optReplaceTextWithText));
    EXPECT_FALSE(ChangeSelectedPartType(list, TFrameType::tftLeft, optMoveText));
    // tftBoth names no single side, so there is no one record to exchange, even though the part
    // type fits the left.
    EXPECT_FALSE(ChangeSelectedPartType(list, TFrameType::tftBoth, optReplaceText));
    // A refusal leaves everything as it was: the old record stays in place and the list is not
    // marked as changed.
    EXPECT_EQ(replace.FFrameLeft->OpPartType, optReplaceText);
    EXPECT_FALSE(list.FChanged);

    TSerInfo& save = list.AddAction(otSaveToVariableConstant);
    list.SelectAction(&save);
    // Whether a part type fits depends on the operation and the side together. This action takes
    // optSaveToVariable on the right but refuses optSaveVariable on the left.
    EXPECT_TRUE(ChangeSelectedPartType(list, TFrameType::tftRight, optSaveToVariable));
    EXPECT_FALSE(ChangeSelectedPartType(list, TFrameType::tftLeft, optSaveVariable));
}

TEST(ActionSettingsForm, SaveAsDefaultStoresTheEditorsValuesAndWritesTheFile) {
    TRecordEditor editor(optRepeater);
    static_cast<TRepetitionData&>(*editor.Values()).RepetitionCount = 5;
    TDefaultSerValues defaults;
    const TTempFolder folder;
    // The test does not create the data folder itself, so a successful save also shows that
    // missing parent folders are made.
    const auto file = folder / "data" / "DefaultValues.xml";
    ASSERT_TRUE(SaveEditorAsDefault(editor, defaults, file));

    // A second object reads the file, so the 5 found in it has travelled through the XML and not
    // merely stayed in memory.
    TDefaultSerValues reloaded;
    ASSERT_TRUE(reloaded.Load(file));
    // The dynamic_cast gives null both for a missing default and for a record of the wrong class.
    // The assertion after it covers both before the pointer is used.
    const auto* stored = dynamic_cast<const TRepetitionData*>(reloaded.StoredDefault(optRepeater));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->RepetitionCount, 5);
    EXPECT_EQ(stored->OpPartType, optRepeater);

    // Saved again with other values: the earlier default is replaced.
    static_cast<TRepetitionData&>(*editor.Values()).RepetitionCount = 2;
    ASSERT_TRUE(SaveEditorAsDefault(editor, defaults, file));
    // Loading into the same object again has to replace the 5 it already holds with the 2 from the
    // file.
    ASSERT_TRUE(reloaded.Load(file));
    EXPECT_EQ(
        static_cast<const TRepetitionData*>(reloaded.StoredDefault(optRepeater))->RepetitionCount,
        2);

    // A part type without a record has nothing to store.
    EXPECT_FALSE(SaveEditorAsDefault(TRecordEditor(optUnKnown), defaults, file));
}

TEST(ActionSettingsForm, AFileThatCannotBeWrittenIsReported) {
    const TTempFolder folder;
    // A regular file stands where the save needs a folder. This fails for every user, whereas a
    // folder without write permission would not stop an administrator.
    TTempFolder::WriteFile(folder / "blocker", "a file, not a folder");
    TRecordEditor editor(optRepeater);
    TDefaultSerValues defaults;
    EXPECT_FALSE(SaveEditorAsDefault(editor, defaults, folder / "blocker" / "DefaultValues.xml"));
}

TEST(ActionSettingsForm, TheProgramsNewActionsStartWithTheDefaultsFile) {
    const TTempFolder folder;
    // The variable has to be set before DefaultValuesFilePath and LoadSettings are called, so that
    // writing and reading both end up in the temporary folder.
    const testing::TScopedEnv dataFolder("MORVANE_DATA_DIR", (folder / "data").c_str());
    {
        // The inner block ends the life of these defaults before the data module starts, which
        // leaves the file as the only way for the text to reach the new action.
        TDefaultSerValues defaults;
        auto text = CreateSerData(optReplaceText);
        static_cast<TTextOcsData&>(*text).Text = u"vorgegeben";
        defaults.SetDefaultSer(*text);
        ASSERT_TRUE(defaults.Save(settings::DefaultValuesFilePath()));
    }
    testing::TDataModuleRun run(folder);
    // Settings are loaded before the action is added, because a new record takes its values at the
    // moment of AddAction.
    run.Data.LoadSettings();
    TSerInfo& action = run.Data.ActionList.AddAction(otTextReplace);
    EXPECT_EQ(static_cast<TTextOcsData&>(*action.FFrameLeft).Text, u"vorgegeben");
}

} // namespace
} // namespace morvane::app::forms
