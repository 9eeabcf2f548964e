// The action list model as receiver of its messages: storing the editors'
// values into the selected action's records, planning the previews and
// announcing a loaded profile.

#include "app/actions/ActionListReceiver.h"

#include "app/actions/ActionTree.h"
#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/Unicode.h"
#include "support/OtherValues.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::app::actions {
namespace {

using enum TOperationType;
using enum TOperationPartType;
using enum TFrameType;
using jobs::TMsgNumber;
using Numbers = std::vector<TMsgNumber>;

// Keeps the message numbers in order of arrival, so a test can compare the whole sequence with one
// vector in a single check.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Messages.push_back(AMsg.Msg); }
    Numbers Messages;
};

/// An editor that shows a search text.
TRecordEditor TextEditor(TOperationPartType APartType, StringView AText) {
    // The part type must be one whose record is a TTextOcsData. The reference cast throws
    // std::bad_cast for any other record class, so a wrong type ends the test instead of writing
    // elsewhere.
    TRecordEditor editor(APartType);
    dynamic_cast<TTextOcsData&>(*editor.Values()).Text = String(AText);
    return editor;
}

/// An editor that writes its search word into whatever record it is given,
/// as a careless editor of a window could.
struct TWordEditor final : IAmActionEditor {
    TOperationPartType Part;
    String Word;
    TWordEditor(TOperationPartType APart, StringView AWord) : Part(APart), Word(AWord) {}
    TOperationPartType PartType() const override { return Part; }
    // The cast checks the record's class, not its OpPartType. Two part types that share
    // TTextPartWordData both take the word, so only the caller can keep it out of the wrong
    // record.
    void SaveToRecord(TSerData& ARecord) const override {
        dynamic_cast<TTextPartWordData&>(ARecord).SearchWord = Word;
    }
};

// The view points into the record's own text, so use it before the record is changed or replaced.
StringView TextOf(const IAmSerializable& ARecord) {
    return dynamic_cast<const TTextOcsData&>(*ARecord).Text;
}

class ActionListReceiver : public ::testing::Test {
protected:
    // Runs before the members are destroyed. FLog is declared after FMessenger and so dies first;
    // without this call the messenger would still know a dead receiver.
    ~ActionListReceiver() override { FMessenger.RemoveReceiver(FLog); }

    // The tests check results straight after this call without running FLoop, so they rely on the
    // receivers being reached within it.
    void Send(TMsgNumber AMsg) { FMessenger.InformReceivers(AMsg); }

    // The declaration order matters, because members are initialised in this order: FMessenger is
    // built from FLoop and FShutdown, and FReceiver from FList and FMessenger.
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TOpActionList FList;
    // Counts calls of the model's first callback; FSelectedUpdates counts the second, so a test
    // can tell which preview was asked for.
    int FUpdates = 0;
    int FSelectedUpdates = 0;
    // Registered before the model, so that it logs each message when it is
    // sent, before what the model sends in answer.
    TMessageLog FLog;
    // The value is unused. The member exists so that the comma expression registers FLog during
    // construction, at exactly this point between FLog and FReceiver.
    bool FLogRegistered = (FMessenger.AddReceiver(FLog), true);
    TActionListReceiver FReceiver{
        FList, FMessenger, {[this] { ++FUpdates; }, [this] { ++FSelectedUpdates; }}};
};

TEST_F(ActionListReceiver, EditedValuesAreStoredAndThePreviewPlanned) {
    TSerInfo& action = FList.AddAction(otTextReplace);
    FList.SelectAction(&action);
    // Cleared after the setup, so that a set flag later can only come from the message.
    FList.FChanged = false;
    TRecordEditor left = TextEditor(optReplaceText, u"alt");
    TRecordEditor right = TextEditor(optReplaceTextWithText, u"neu");
    FList.SetEditor(tftLeft, &left);
    FList.SetEditor(tftRight, &right);

    Send(jobs::msgActionValueChanged);
    EXPECT_TRUE(FList.FChanged);
    EXPECT_EQ(TextOf(action.FFrameLeft), u"alt");
    EXPECT_EQ(TextOf(action.FFrameRight), u"neu");
    EXPECT_EQ(FUpdates, 1);
    EXPECT_EQ(FSelectedUpdates, 0);

    // The list reads the attached editor anew at each message, so changing its values is enough
    // and it need not be attached again.
    dynamic_cast<TTextOcsData&>(*left.Values()).Text = u"anders";
    Send(jobs::msgFileSelectionChanged);
    EXPECT_EQ(TextOf(action.FFrameLeft), u"anders") << "values are stored before the preview";
    EXPECT_EQ(FUpdates, 1);
    EXPECT_EQ(FSelectedUpdates, 1);

    dynamic_cast<TTextOcsData&>(*left.Values()).Text = u"drittes";
    // The first message left the flag set; it must be down again to show that this message does
    // not raise it.
    FList.FChanged = false;
    Send(jobs::msgActionListChanged);
    EXPECT_EQ(TextOf(action.FFrameLeft), u"drittes");
    EXPECT_FALSE(FList.FChanged) << "only an edit marks the list changed";
    EXPECT_EQ(FUpdates, 2);
}

TEST_F(ActionListReceiver, EditorsOfAnotherPartTypeOrActionWriteNothing) {
    TSerInfo& first = FList.AddAction(otTextInsert);
    TSerInfo& second = FList.AddAction(otTextInsert);
    // Both left records get the same class, so a misdirected write would succeed and show up as
    // "vom ersten" instead of throwing.
    FList.ChangeLeftAction(optInsertTextOnBeforeOrAfterText, first);
    FList.ChangeLeftAction(optInsertTextOnBeforeOrAfterText, second);
    FList.SelectAction(&first);
    TWordEditor editor(optInsertTextOnBeforeOrAfterText, u"vom ersten");
    FList.SetEditor(tftLeft, &editor);

    // The side's part type changed to another of the same record class: the
    // editor of the old part type must not write into the new record.
    FList.ChangeLeftAction(optInsertTextOnBeforeOrAfterChars, first);
    Send(jobs::msgActionListChanged);
    const auto& chars = dynamic_cast<const TTextPartWordData&>(*first.FFrameLeft);
    EXPECT_EQ(chars.OpPartType, optInsertTextOnBeforeOrAfterChars);
    EXPECT_EQ(chars.SearchWord, u"");

    // Another action is selected before its editors are attached: the
    // editor still shows the first action and must not reach the second.
    FList.SelectAction(&second);
    EXPECT_EQ(FList.Editor(tftLeft), nullptr);
    Send(jobs::msgActionListChanged);
    EXPECT_EQ(dynamic_cast<const TTextPartWordData&>(*second.FFrameLeft).SearchWord, u"");

    // The same editor attached after the selection does write. This shows that the empty words
    // above come from a refusal, not from an editor that never delivers.
    FList.SetEditor(tftLeft, &editor);
    Send(jobs::msgActionValueChanged);
    EXPECT_EQ(dynamic_cast<const TTextPartWordData&>(*second.FFrameLeft).SearchWord, u"vom ersten");
    EXPECT_FALSE(FList.SaveAction(&first)) << "only the selected action takes the values";
}

TEST_F(ActionListReceiver, EveryPartTypeIsStoredBackPropertyByProperty) {
    std::size_t checked = 0;
    for (const TOperationPartType partType : rtl::EnumMembers<TOperationPartType>()) {
        const std::unique_ptr<TSerData> shown = CreateSerData(partType);
        // Some part types have no record and cannot be stored; the count at the end limits how
        // many may be skipped.
        if (!shown)
            continue;
        SCOPED_TRACE(std::string(rtl::EnumToName(partType)));
        // The slot below starts as a fresh record of the same type. With default values here, the
        // comparison would hold even if nothing were stored.
        morvane::testing::GiveOtherValues(*shown);
        const TPartTypeInfo& info = PartTypeInfo(partType);
        // A part type without an operation of its own still needs an action to carry its record,
        // so a fixed one stands in.
        const TOperationType opType =
            info.Operation == otUnknown ? otSaveToVariableConstant : info.Operation;

        FList.ClearList();
        TSerInfo& action = FList.AddAction(opType);
        // Points to the action's owning pointer, not to the record, so it still leads to the
        // current record if storing replaces it.
        IAmSerializable* slot = action.Frame(info.Side);
        *slot = CreateSerData(partType); // the record a new side gets
        FList.SelectAction(&action);
        TRecordEditor editor(partType);
        ASSERT_TRUE(editor.Load(*shown));
        FList.SetEditor(info.Side, &editor);
        Send(jobs::msgActionValueChanged);

        ASSERT_TRUE(*slot);
        EXPECT_TRUE(rtl::SameProperties(**slot, *shown));
        EXPECT_NE(slot->get(), editor.Values()) << "the record is the action's own";
        ++checked;
    }
    // Exactly three part types may lack a record. If a fourth returned null, the loop would skip
    // it silently and only this count would fail.
    EXPECT_EQ(checked, rtl::EnumCount<TOperationPartType>() - 3);
}

TEST(RecordEditor, LoadsOnlyItsOwnPartTypeAndResetsToTheBuiltInDefaults) {
    TRecordEditor editor(optInsertTextOnBeforeOrAfterText);
    auto other = CreateSerData(optInsertTextOnBeforeOrAfterChars); // the same class
    dynamic_cast<TTextPartWordData&>(*other).SearchWord = u"fremd";
    // Load decides by part type, not by class, and a refused load leaves the editor's record as it
    // was.
    EXPECT_FALSE(editor.Load(*other));
    EXPECT_EQ(editor.Values()->OpPartType, optInsertTextOnBeforeOrAfterText);
    EXPECT_EQ(dynamic_cast<const TTextPartWordData&>(*editor.Values()).SearchWord, u"");

    auto own = CreateSerData(optInsertTextOnBeforeOrAfterText);
    dynamic_cast<TTextPartWordData&>(*own).SearchWord = u"eigen";
    EXPECT_TRUE(editor.Load(*own));
    EXPECT_EQ(dynamic_cast<const TTextPartWordData&>(*editor.Values()).SearchWord, u"eigen");
    editor.Reset();
    EXPECT_TRUE(
        rtl::SameProperties(*editor.Values(), *CreateSerData(optInsertTextOnBeforeOrAfterText)));

    // This part type has no record, so Values() is null and even a valid record is refused.
    TRecordEditor none(optUnKnown);
    EXPECT_EQ(none.Values(), nullptr);
    EXPECT_FALSE(none.Load(*own));
}

TEST_F(ActionListReceiver, LoadedProfileIsAnnouncedWithTheFirstActionSelected) {
    const morvane::testing::TTempFolder folder;
    {
        // The inner scope destroys this list before loading, so the actions checked later come
        // from the file.
        TSerInfoList saved;
        // The two types differ, so the ottLinesRemove check below can tell the first action from
        // the second.
        saved.FList.push_back(TSerInfo::Create(otLinesRemove));
        saved.FList.push_back(TSerInfo::Create(otTextReplace));
        ASSERT_TRUE(saved.Save(folder / "p.LxProfile"));
    }
    TProfileLoadInfo load;
    load.ProfileType = TProfileType::proParam;
    load.ParamFilename = folder / "p.LxProfile";
    TProfileEnvironment env;
    env.Messenger = &FMessenger;

    std::vector<const TSerInfo*> selectedAt2029;
    // Notes the selection at the moment the message arrives. Checking only after the load would
    // miss a selection made too late.
    struct TSelectionProbe final : jobs::IReceiveMessages {
        const TOpActionList& List;
        std::vector<const TSerInfo*>& Seen;
        TSelectionProbe(const TOpActionList& AList, std::vector<const TSerInfo*>& ASeen)
            : List(AList), Seen(ASeen) {}
        void OnMessage(const jobs::TMsgInfo& AMsg) override {
            if (AMsg.Msg == jobs::msgSelectedActionChanged)
                Seen.push_back(List.FSelInfo);
        }
    } probe{FList, selectedAt2029};
    FMessenger.AddReceiver(probe);
    ASSERT_EQ(FList.LoadList(load, env), TLoadResult::ldrOk);
    FMessenger.RemoveReceiver(probe);

    EXPECT_EQ(FLog.Messages, (Numbers{2056, 2031, 2032, 2055, 2051, 2028, 2029, 2034}));
    ASSERT_EQ(FList.FSerList.FList.size(), 2u);
    EXPECT_EQ(FList.FSelInfo, FList.FSerList.FList.front().get());
    // One entry means the message came once, with the first action already selected.
    EXPECT_EQ(selectedAt2029, (std::vector<const TSerInfo*>{FList.FSelInfo}));
    EXPECT_EQ(FList.FOpTxtTypeLeft, TOperationTextType::ottLinesRemove);
    EXPECT_EQ(FUpdates, 1) << "the 2034 of the load plans the preview";
}

TEST_F(ActionListReceiver, TreeChangeDropsASelectionThatLeftTheTree) {
    TSerInfo& group = FList.AddAction(otRepeater);
    FList.SelectAction(&group);
    // Added while the group is selected. The test needs it to land inside the group, so that
    // deleting the group also destroys the selected action.
    TSerInfo& child = FList.AddAction(otTextReplace);
    FList.SelectAction(&child);
    Send(jobs::msgActionTreeChanged);
    EXPECT_EQ(FList.FSelInfo, &child) << "a selection in the tree stays";

    // Works on the tree directly, past the list model, so FSelInfo keeps the address of the
    // destroyed child until the next message. The references group and child must not be used from
    // here on.
    DeleteNode(FList.FSerList, &group); // as a window's tree edit would
    Send(jobs::msgActionTreeChanged);
    EXPECT_EQ(FList.FSelInfo, nullptr);
    EXPECT_EQ(FList.FOpType, otUnknown);
    Send(jobs::msgActionListChanged); // must not touch the deleted action
    EXPECT_EQ(FUpdates, 1);
}

} // namespace
} // namespace morvane::app::actions
