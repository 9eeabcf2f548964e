// The commands of the action list window on the model: what each changes
// and the messages it sends, in order, through a recording receiver.

#include "app/actions/ActionListCommands.h"

#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/Messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvane::app::actions {
namespace {

using enum TOperationType;
using enum TActionCommand;
using jobs::TMsgNumber;
using Numbers = std::vector<TMsgNumber>;

/// Records every message with the action selected when it arrived.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    explicit TMessageLog(const TOpActionList& AList) : FList(AList) {}
    void OnMessage(const jobs::TMsgInfo& AMsg) override {
        Messages.push_back(AMsg.Msg);
        // The selection is noted at arrival, since the tests check that it is set before the
        // message goes out. The pointers are only compared, so an entry may outlive its action.
        Selected.push_back(FList.FSelInfo);
    }
    // Empties both records and returns the numbers. Tests also call it just to drop what their
    // preparation sent, so that the next check sees the messages of one command.
    Numbers Take() {
        Selected.clear();
        return std::exchange(Messages, {});
    }
    Numbers Messages;
    std::vector<const TSerInfo*> Selected;

private:
    const TOpActionList& FList;
};

// What Copy, Move, Drop and a Focus that changes something send. Stated as numbers rather than
// enum names, so that renumbering a message fails here too. Add and Delete end with a second 2034,
// and 2029 is absent when no action is left selected.
const Numbers kTreeChanged{2051, 2028, 2029, 2034};

// The log and the commands refer to the list and the messenger, so they are declared after them.
// The log is registered once all members exist and removed before the first one goes.
class ActionListCommands : public ::testing::Test {
protected:
    ActionListCommands() { FMessenger.AddReceiver(FLog); }
    ~ActionListCommands() override { FMessenger.RemoveReceiver(FLog); }

    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    TOpActionList FList;
    TMessageLog FLog{FList};
    TActionListCommands FCommands{FList, FMessenger};
};

TEST_F(ActionListCommands, AddPlacesBelowTheSelectionAndSelectsBeforeAnnouncing) {
    TSerInfo& filter = FCommands.Add(otLineFilter);
    EXPECT_EQ(FLog.Messages, (Numbers{2051, 2028, 2029, 2034, 2034}));
    for (const TSerInfo* selected : FLog.Selected)
        EXPECT_EQ(selected, &filter) << "the panels see the new action from the first message";
    FLog.Take();

    // The filter is selected from the Add before, so the line action becomes its child and is
    // selected in turn.
    TSerInfo& lineText = FCommands.Add(otLineTextReplace);
    EXPECT_EQ(lineText.ParentInfo(), &filter);
    // The selection now lies inside the filter, but the filter refuses this type; the action goes
    // to the top level instead of being rejected.
    TSerInfo& wholeText = FCommands.Add(otTextReplace);
    EXPECT_EQ(wholeText.ParentInfo(), nullptr) << "no line filter takes a whole-text action";
    EXPECT_EQ(FList.FSelInfo, &wholeText);
    EXPECT_TRUE(FList.FChanged);
}

TEST_F(ActionListCommands, DeleteFocusesTheGroupOfAnOnlyChild) {
    TSerInfo& group = FCommands.Add(otRepeater);
    FCommands.Add(otTextReplace);
    FLog.Take();

    EXPECT_TRUE(FCommands.Delete());
    // No sibling is left to take the selection, so it passes to the parent. The first message
    // already finds it there.
    EXPECT_EQ(FList.FSelInfo, &group);
    EXPECT_EQ(group.Count(), 0u);
    EXPECT_EQ(FLog.Messages, (Numbers{2051, 2028, 2029, 2034, 2034}));
    EXPECT_EQ(FLog.Selected.front(), &group);
}

TEST_F(ActionListCommands, DeletingTheLastActionAnnouncesAnEmptyList) {
    FCommands.Add(otTextReplace);
    // A name other than the default, to show that deleting the last action resets it.
    FList.FProfileName = u"Mein Profil";
    FLog.Take();

    EXPECT_TRUE(FCommands.Delete());
    EXPECT_TRUE(FList.FSerList.FList.empty());
    EXPECT_EQ(FList.FSelInfo, nullptr);
    EXPECT_EQ(FList.FProfileName, u"Neues Profil");
    EXPECT_EQ(FLog.Messages, (Numbers{2051, 2028, 2034, 2034}));
    for (const TSerInfo* selected : FLog.Selected)
        EXPECT_EQ(selected, nullptr);

    FLog.Take();
    // A command that changes nothing returns false and sends nothing.
    EXPECT_FALSE(FCommands.Delete()) << "nothing selected";
    EXPECT_TRUE(FLog.Messages.empty());
}

TEST_F(ActionListCommands, ClearAsksWhenToldAndStopsOnNo) {
    FCommands.Add(otTextReplace);
    FCommands.Add(otTextInsert);
    FLog.Take();
    std::vector<String> questions;
    // Builds a callback that notes the question and gives a fixed answer. It holds questions by
    // reference, so the tests can count how often they were asked.
    const auto answer = [&](bool AYes) {
        return [&questions, AYes](StringView AQuestion) {
            questions.emplace_back(AQuestion);
            return AYes;
        };
    };

    EXPECT_FALSE(FCommands.Clear(true, answer(false)));
    EXPECT_EQ(questions, (std::vector<String>{u"Alle Aktionen aus der Liste entfernen?"}));
    EXPECT_EQ(FList.FSerList.FList.size(), 2u);
    EXPECT_TRUE(FLog.Messages.empty());

    std::size_t actionsAtClearing = 0;
    // A second receiver, because the log notes the selection but not the size of the list. It
    // counts at the clearing message, when other receivers may still need the actions.
    struct TCountAtClearing final : jobs::IReceiveMessages {
        const TOpActionList& List;
        std::size_t& Count;
        TCountAtClearing(const TOpActionList& AList, std::size_t& ACount)
            : List(AList), Count(ACount) {}
        void OnMessage(const jobs::TMsgInfo& AMsg) override {
            if (AMsg.Msg == jobs::msgActionListClearing)
                Count = List.FSerList.FList.size();
        }
    } counter{FList, actionsAtClearing};
    FMessenger.AddReceiver(counter);
    EXPECT_TRUE(FCommands.Clear(true, answer(true)));
    // The counter is local to this test and must be out of the messenger before it goes.
    FMessenger.RemoveReceiver(counter);
    EXPECT_EQ(actionsAtClearing, 2u) << "2056 comes while the actions still exist";
    EXPECT_TRUE(FList.FSerList.FList.empty());
    EXPECT_EQ(FList.FSelInfo, nullptr);
    // The refused attempt sent nothing, so this is the sequence of the second one alone, with the
    // clearing message in front.
    EXPECT_EQ(FLog.Messages, (Numbers{2056, 2051, 2028, 2034}));

    FLog.Take();
    FCommands.Add(otTextReplace);
    FLog.Take();
    questions.clear();
    // The callback would say no; that the list is cleared all the same proves it was not
    // consulted.
    EXPECT_TRUE(FCommands.Clear(false, answer(false))) << "without confirmation nobody is asked";
    EXPECT_TRUE(questions.empty());
    EXPECT_FALSE(FCommands.Clear(false, {})) << "an empty list has nothing to clear";
}

TEST_F(ActionListCommands, CopyFocusesTheCopyAndMovesAnnounceTheNewTree) {
    TSerInfo& group = FCommands.Add(otAreaLimiter);
    FCommands.Add(otTextReplace);
    // Adding the child moved the selection to it; the group has to be selected again for the copy
    // to take the whole subtree.
    FList.SelectAction(&group);
    FLog.Take();

    TSerInfo* copy = FCommands.Copy();
    ASSERT_NE(copy, nullptr);
    // The copy stands right after its original, at index 1, and brings its own child along.
    EXPECT_EQ(FList.FSerList.FList[1].get(), copy);
    EXPECT_EQ(copy->Count(), 1u);
    EXPECT_EQ(FList.FSelInfo, copy);
    EXPECT_EQ(FLog.Take(), kTreeChanged);

    // Copying marked the list as changed, so the mark is reset to see that Move sets it by itself.
    FList.FChanged = false;
    EXPECT_TRUE(FCommands.Move(TMoveDirection::mvdUp));
    EXPECT_EQ(FList.FSerList.FList[0].get(), copy);
    EXPECT_TRUE(FList.FChanged) << "a new order is an unsaved change";
    EXPECT_EQ(FLog.Take(), kTreeChanged);

    EXPECT_FALSE(FCommands.Move(TMoveDirection::mvdUp)) << "already first";
    EXPECT_TRUE(FLog.Messages.empty());

    // The group becomes a child of its copy. The opposite drop right after would put the copy
    // below its own child and is refused. Both pointers stay valid, as moving does not recreate
    // the actions.
    EXPECT_TRUE(FCommands.Drop(&group, copy, TDropPosition::dpOnto));
    EXPECT_EQ(group.ParentInfo(), copy);
    EXPECT_EQ(FLog.Take(), kTreeChanged);
    EXPECT_FALSE(FCommands.Drop(copy, &group, TDropPosition::dpOnto)) << "below itself";
    EXPECT_TRUE(FLog.Messages.empty());
}

TEST_F(ActionListCommands, CheckingChangesTheSubtreeAndAnnouncesTheList) {
    TSerInfo& group = FCommands.Add(otRepeater);
    TSerInfo& child = FCommands.Add(otTextReplace);
    FList.FChanged = false;
    FLog.Take();
    // Unchecking a group reaches its children, yet the tree keeps its shape, so 2034 is sent
    // alone.
    EXPECT_TRUE(FCommands.SetChecked(&group, false));
    EXPECT_FALSE(child.FChecked);
    EXPECT_TRUE(FList.FChanged);
    EXPECT_EQ(FLog.Take(), (Numbers{2034}));
    // An action that was never put in the list is refused.
    auto stranger = TSerInfo::Create(otTextReplace);
    EXPECT_FALSE(FCommands.SetChecked(stranger.get(), false));
}

TEST_F(ActionListCommands, FocusAnnouncesOnlyAChange) {
    TSerInfo& first = FCommands.Add(otTextReplace);
    TSerInfo& second = FCommands.Add(otTextInsert);
    FLog.Take();
    // Add selected the second action already, so focusing it again is no change.
    FCommands.Focus(&second);
    EXPECT_TRUE(FLog.Messages.empty());
    FCommands.Focus(&first);
    EXPECT_EQ(FLog.Take(), kTreeChanged);
    EXPECT_EQ(FList.FSelInfo, &first);
    // The text types of both sides follow the type of the focused action.
    EXPECT_EQ(FList.FOpTxtTypeLeft, TOperationTextType::ottTextReplace);
    EXPECT_EQ(FList.FOpTxtTypeRight, TOperationTextType::ottTextReplaceWith);
}

TEST_F(ActionListCommands, EnablingRulesFollowSelectionAndTree) {
    // With an empty list nothing but adding is possible; the loop covers each member of the enum,
    // so a new command has to fit this rule or change the test.
    for (const auto command : rtl::EnumMembers<TActionCommand>())
        EXPECT_EQ(FCommands.IsEnabled(command), command == accAdd) << rtl::EnumToName(command);

    TSerInfo& filter = FCommands.Add(otLineFilter);
    // The top level now holds the filter at 0 and this action at 1, the latter selected: up is
    // possible, down is not. With the filter focused it is the other way round.
    TSerInfo& text = FCommands.Add(otTextReplace); // at the top level, after the filter
    ASSERT_EQ(text.ParentInfo(), nullptr);
    EXPECT_TRUE(FCommands.IsEnabled(accDelete));
    EXPECT_TRUE(FCommands.IsEnabled(accClear));
    EXPECT_TRUE(FCommands.IsEnabled(accMoveUp));
    EXPECT_FALSE(FCommands.IsEnabled(accMoveDown));
    EXPECT_FALSE(FCommands.IsEnabled(accMoveUpRight)) << "the line filter refuses it";
    EXPECT_FALSE(FCommands.IsEnabled(accMoveUpLeft));
    FCommands.Focus(&filter);
    EXPECT_FALSE(FCommands.IsEnabled(accMoveUp));
    EXPECT_TRUE(FCommands.IsEnabled(accMoveDown));
}

TEST_F(ActionListCommands, RenameAndCommentChangeOnlyWithAValue) {
    TSerInfo& action = FCommands.Add(otTextReplace);
    FList.FChanged = false;
    // A refused value returns false, and neither the caption the action was created with nor the
    // unsaved mark changes.
    EXPECT_FALSE(FCommands.Rename(u""));
    EXPECT_EQ(action.FCaption, u"Ersetzen");
    EXPECT_FALSE(FCommands.Comment(u""));
    EXPECT_FALSE(FList.FChanged);
    EXPECT_TRUE(FCommands.Rename(u"Kommas"));
    EXPECT_TRUE(FCommands.Comment(u"ersetzt Kommas"));
    EXPECT_EQ(action.FCaption, u"Kommas");
    EXPECT_EQ(action.FInfoText, u"ersetzt Kommas");
    EXPECT_TRUE(FList.FChanged);
}

} // namespace
} // namespace morvane::app::actions
