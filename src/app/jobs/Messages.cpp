/*
 * Delivers numbered messages by two routes. Direct ones go through FReceivers before the call
 * returns. Posted ones take a list per number, travel through the main loop as a queued call and
 * end in Deliver. Both routes check the shutdown flag before each receiver, so raising it midway
 * silences the rest.
 */
#include "app/jobs/Messages.h"

#include <utility>

namespace morvane::app::jobs {

TMessenger::TMessenger(IMainLoop& ALoop, const TShutdownFlag& AShutdown)
    : FLoop(ALoop), FShutdown(AShutdown),
      FPostReceivers(std::make_shared<TPostTargets>(AShutdown)) {}

TMessenger::~TMessenger() = default;

void TMessenger::AddReceiver(IReceiveMessages& AReceiver) {
    FReceivers.Add(AReceiver);
}

void TMessenger::RemoveReceiver(IReceiveMessages& AReceiver) {
    FReceivers.Remove(AReceiver);
}

void TMessenger::InformReceivers(TMsgNumber AMsg) {
    InformReceivers(AMsg, std::any());
}

void TMessenger::InformReceivers(TMsgNumber AMsg, std::any AParam) {
    const TMsgInfo info{AMsg, std::move(AParam)};
    FReceivers.ForEach([&](IReceiveMessages& receiver) {
        if (!FShutdown.IsRaised())
            receiver.OnMessage(info);
    });
}

void TMessenger::AddReceiverForPostedMsg(IReceiveMessages& AReceiver, TMsgNumber AMsg) {
    FPostReceivers->ListFor(AMsg).Add(AReceiver);
}

void TMessenger::RemoveReceiverForPostedMsg(IReceiveMessages& AReceiver, TMsgNumber AMsg) {
    FPostReceivers->ListFor(AMsg).Remove(AReceiver);
}

void TMessenger::InformReceiversUsingPost(TMsgNumber AMsg) {
    // Serials, not pointers, are captured: a receiver removed and added again before delivery has
    // a new serial and misses this message.
    auto registrations = FPostReceivers->ListFor(AMsg).Registrations();
    if (registrations.empty())
        return;
    FLoop.Post(
        [targets = std::weak_ptr(FPostReceivers), AMsg, registrations = std::move(registrations)] {
            // The queued call holds no ownership, yet the locked pointer keeps the lists alive
            // until delivery ends, even if a receiver destroys the hub.
            if (const auto alive = targets.lock())
                alive->Deliver(AMsg, registrations);
        });
}

TMessenger::TList& TMessenger::TPostTargets::ListFor(TMsgNumber AMsg) {
    std::lock_guard lock(FLock);
    auto& list = FLists[AMsg];
    if (!list)
        list = std::make_unique<TList>();
    // The reference outlives the lock because map entries are not erased and each list has its own
    // mutex.
    return *list;
}

void TMessenger::TPostTargets::Deliver(TMsgNumber AMsg,
                                       const std::vector<TList::TSerial>& ARegistrations) {
    const TMsgInfo info{AMsg, std::any()};
    ListFor(AMsg).ForEachOf(ARegistrations, [&](IReceiveMessages& receiver) {
        if (!FShutdown.IsRaised())
            receiver.OnMessage(info);
    });
}

} // namespace morvane::app::jobs
