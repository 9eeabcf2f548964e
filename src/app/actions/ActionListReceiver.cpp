/*
 * Ties the action list to the message hub for exactly as long as the receiver lives: construction
 * registers it, destruction removes it. When a message reports an edit, a list change or a new
 * file selection, the editors' values go into the selected action before the preview callback
 * runs, so previews are planned from current records.
 */
#include "app/actions/ActionListReceiver.h"

namespace morvane::app::actions {

namespace {

// Invoking an empty std::function throws std::bad_function_call, so an unset callback is skipped.
void Call(const std::function<void()>& AFunction) {
    if (AFunction)
        AFunction();
}

} // namespace

TActionListReceiver::TActionListReceiver(TOpActionList& AList, jobs::TMessenger& AMessenger,
                                         TPreviewPlanning APlanning)
    : FList(AList), FMessenger(AMessenger), FPlanning(std::move(APlanning)) {
    FMessenger.AddReceiver(*this);
}

TActionListReceiver::~TActionListReceiver() {
    FMessenger.RemoveReceiver(*this);
}

void TActionListReceiver::OnMessage(const jobs::TMsgInfo& AMsg) {
    switch (AMsg.Msg) {
    case jobs::msgActionValueChanged:
        FList.FChanged = true;
        FList.SaveAction(FList.FSelInfo);
        Call(FPlanning.Update);
        break;
    case jobs::msgActionListChanged:
        FList.SaveAction(FList.FSelInfo);
        Call(FPlanning.Update);
        break;
    case jobs::msgFileSelectionChanged:
        FList.SaveAction(FList.FSelInfo);
        Call(FPlanning.UpdateSelected);
        break;
    case jobs::msgActionTreeChanged:
        FList.SelectAction(FList.FSelInfo);
        break;
    case jobs::msgProfileLoadFinished:
        if (!FList.FSelInfo && !FList.FSerList.FList.empty())
            FList.SelectAction(FList.FSerList.FList.front().get());
        // The selection is settled before these go out; an empty list is announced all the same.
        FMessenger.InformReceivers(jobs::msgActionTreeChanged);
        FMessenger.InformReceivers(jobs::msgActionCountOrKindChanged);
        FMessenger.InformReceivers(jobs::msgSelectedActionChanged);
        FMessenger.InformReceivers(jobs::msgActionListChanged);
        break;
    default:
        break;
    }
}

} // namespace morvane::app::actions
