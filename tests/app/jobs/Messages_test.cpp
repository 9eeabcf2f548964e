/*
 * Checks how a messenger hands numbered messages to its receivers, either at once through
 * InformReceivers or later through a main loop with InformReceiversUsingPost. The fixture joins a
 * hand-driven loop, a shutdown flag and one hub, and its three receivers write to one shared log,
 * so the order of calls across receivers can be read from a single vector. A posted message
 * reaches nobody until the test calls RunPending, which leaves room to change registrations, raise
 * the flag or destroy a hub between posting and delivery.
 */
#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/Messages.h"
#include "rtl/strings/Types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace morvane::app::jobs {
namespace {

using rtl::strings::String;

/// Logs "name:number" for every message; may act on one message number.
class TReceiver : public IReceiveMessages {
public:
    TReceiver(std::string AName, std::vector<std::string>& ALog)
        : FName(std::move(AName)), FLog(ALog) {}

    // The log entry is written before OnMsg runs, so messages sent from inside OnMsg appear after
    // the one that caused them. LastParam and Thread keep only the latest message's values.
    void OnMessage(const TMsgInfo& AMsg) override {
        FLog.push_back(FName + ":" + std::to_string(AMsg.Msg));
        LastParam = AMsg.Param;
        Thread = std::this_thread::get_id();
        if (OnMsg && AMsg.Msg == ActOn)
            OnMsg();
    }

    TMsgNumber ActOn = 0;
    std::function<void()> OnMsg;
    std::any LastParam;
    std::thread::id Thread;

private:
    std::string FName;
    // Held by reference: the log has to outlive the receiver, which is why the fixture declares
    // FLog ahead of its receivers.
    std::vector<std::string>& FLog;
};

class MessengerTest : public testing::Test {
protected:
    // Declaration order matters here. The hub is built from the loop and the flag, so it stands
    // last, and it is destroyed first, before the receivers registered with it.
    TManualMainLoop FLoop;
    TShutdownFlag FShutdown;
    std::vector<std::string> FLog;
    TReceiver FA{"a", FLog}, FB{"b", FLog}, FC{"c", FLog};
    TMessenger FHub{FLoop, FShutdown};
};

TEST_F(MessengerTest, SendsEveryMessageToEveryReceiverInOrderAtOnce) {
    FHub.AddReceiver(FA);
    FHub.AddReceiver(FB);
    FHub.InformReceivers(msgSourceListChanged); // a number nobody acts on still reaches all
    FHub.InformReceivers(msgUpdateAvailable, String(u"2.1"));
    // Both calls for 2033 come before the first for 2068, so each send has finished with all
    // receivers when it returns.
    EXPECT_EQ(FLog, (std::vector<std::string>{"a:2033", "b:2033", "a:2068", "b:2068"}));
    ASSERT_TRUE(FB.LastParam.has_value());
    EXPECT_EQ(std::any_cast<String>(FB.LastParam), u"2.1");
    FHub.InformReceivers(msgSourceTreeFilled);
    EXPECT_FALSE(FB.LastParam.has_value()) << "no parameter unless one is given";
    EXPECT_EQ(FLoop.PostedCount(), 0u) << "sending posts nothing";
}

TEST_F(MessengerTest, RemoveReceiverRemovesTheFirstRegistrationOnly) {
    FHub.AddReceiver(FA);
    FHub.AddReceiver(FB);
    FHub.AddReceiver(FA);
    // Of the entries a, b, a the first goes, leaving b, a. Had the last one gone, the log would
    // begin with a.
    FHub.RemoveReceiver(FA);
    FHub.RemoveReceiver(FC); // never registered: ignored
    FHub.InformReceivers(msgProfileLoaded);
    EXPECT_EQ(FLog, (std::vector<std::string>{"b:2032", "a:2032"}));
}

TEST_F(MessengerTest, ReceiversSendingAndRemovingDuringAMessage) {
    // Loading a profile: one receiver answers 2055 with further messages; a
    // window that closes on 2051 unregisters a later receiver as well.
    FHub.AddReceiver(FA);
    FHub.AddReceiver(FB);
    FHub.AddReceiver(FC);
    FA.ActOn = msgProfileLoadFinished;
    FA.OnMsg = [&] {
        FHub.InformReceivers(msgActionTreeChanged);
        FHub.InformReceivers(msgActionCountOrKindChanged);
    };
    FB.ActOn = msgActionTreeChanged;
    FB.OnMsg = [&] {
        FHub.RemoveReceiver(FB);
        FHub.RemoveReceiver(FC);
    };
    FHub.InformReceivers(msgProfileLoadFinished);
    // The trace: a gets 2055 and sends 2051 from inside that call; a and b get it, and b removes
    // itself and c. So c misses 2051, the nested 2028 finds only a, and when the outer 2055
    // resumes neither b nor c is left to call.
    EXPECT_EQ(FLog, (std::vector<std::string>{"a:2055", "a:2051", "b:2051", "a:2028"}));
}

TEST_F(MessengerTest, ReceiverDestroyedByAnotherDuringAMessageIsNeverCalled) {
    auto doomed = std::make_unique<TReceiver>("doomed", FLog);
    FHub.AddReceiver(FA);
    FHub.AddReceiver(*doomed);
    FA.ActOn = msgMainWindowClosing;
    FA.OnMsg = [&] {
        // The second message runs this action again, when doomed is already null.
        if (doomed) {
            // Unregistering has to come before the reset, because the delivery under way would
            // otherwise still have the destroyed object ahead of it.
            FHub.RemoveReceiver(*doomed);
            doomed.reset();
        }
    };
    FHub.InformReceivers(msgMainWindowClosing);
    FHub.InformReceivers(msgMainWindowClosing);
    EXPECT_EQ(FLog, (std::vector<std::string>{"a:2057", "a:2057"}));
}

TEST_F(MessengerTest, NoReceiverIsCalledOnceShutDownHasBegun) {
    FHub.AddReceiver(FA);
    FHub.AddReceiver(FB);
    FHub.AddReceiverForPostedMsg(FC, msgPreviewThreadEnded);
    FA.ActOn = msgMainWindowClosing;
    // The flag goes up inside a's call, so b, next in the same delivery, is already left out.
    FA.OnMsg = [&] { FShutdown.Raise(); };
    // Posted while the flag is still down but due for delivery after it is raised, so c must not
    // hear of it.
    FHub.InformReceiversUsingPost(msgPreviewThreadEnded);
    FHub.InformReceivers(msgMainWindowClosing);
    FHub.InformReceivers(msgOptionsLoadedOrSaved);
    FLoop.RunPending();
    EXPECT_EQ(FLog, std::vector<std::string>{"a:2057"});
}

TEST_F(MessengerTest, PostedMessageReachesItsReceiversLaterOnTheMainThread) {
    FHub.AddReceiver(FA); // a synchronous receiver does not get posted messages
    FHub.AddReceiverForPostedMsg(FB, msgPreviewThreadEnded);
    FHub.AddReceiverForPostedMsg(FC, msgFileCheckEnded);
    std::thread worker([&] { FHub.InformReceiversUsingPost(msgPreviewThreadEnded); });
    // Joining first means the log can be read without a race, and any call made on the worker
    // would already show.
    worker.join();
    EXPECT_TRUE(FLog.empty()) << "nothing runs on the worker";
    FLoop.RunPending();
    EXPECT_EQ(FLog, std::vector<std::string>{"b:2059"});
    EXPECT_EQ(FB.Thread, std::this_thread::get_id());
    EXPECT_FALSE(FB.LastParam.has_value());
}

TEST_F(MessengerTest, PostedMessageReachesOnlyReceiversRegisteredAtBothEnds) {
    FHub.AddReceiverForPostedMsg(FA, msgAddingFilesEnded);
    FHub.AddReceiverForPostedMsg(FB, msgAddingFilesEnded);
    FHub.InformReceiversUsingPost(msgAddingFilesEnded);
    FHub.RemoveReceiverForPostedMsg(FA, msgAddingFilesEnded); // before delivery
    FHub.AddReceiverForPostedMsg(FC, msgAddingFilesEnded);    // after posting
    FLoop.RunPending();
    // At posting a and b are registered, at delivery b and c. Only b is in both sets; c has to
    // wait for the next post.
    EXPECT_EQ(FLog, std::vector<std::string>{"b:2039"});
    FLog.clear();
    FHub.InformReceiversUsingPost(msgAddingFilesEnded);
    FLoop.RunPending();
    EXPECT_EQ(FLog, (std::vector<std::string>{"b:2039", "c:2039"}));
}

TEST_F(MessengerTest, PostedMessageIsDroppedWhenTheHubIsGone) {
    std::vector<std::string> log;
    // The receiver and its log outlive the hub, so an empty log can only come from the hub's end
    // and not from a missing receiver.
    TReceiver window("window", log);
    {
        TMessenger hub(FLoop, FShutdown);
        hub.AddReceiverForPostedMsg(window, msgFileCheckEnded);
        hub.InformReceiversUsingPost(msgFileCheckEnded);
        // Proves that a call really was queued, as the empty log below would mean nothing
        // otherwise.
        EXPECT_EQ(FLoop.PostedCount(), 1u);
    }
    FLoop.RunPending();
    EXPECT_TRUE(log.empty());
}

TEST_F(MessengerTest, WorkersPostWhileTheMainThreadRegisters) {
    constexpr int posts = 100;
    FHub.AddReceiverForPostedMsg(FA, msgPreviewThreadEnded);
    std::latch done(2);
    std::thread first([&] {
        for (int i = 0; i < posts; ++i)
            FHub.InformReceiversUsingPost(msgPreviewThreadEnded);
        done.count_down();
    });
    std::thread second([&] {
        for (int i = 0; i < posts; ++i)
            FHub.InformReceiversUsingPost(msgFileCheckEnded); // nobody registered
        done.count_down();
    });
    for (int i = 0; i < posts; ++i) {
        // A message may be posted while b is registered, but each registration is undone in the
        // same round, so none is left at delivery.
        FHub.AddReceiverForPostedMsg(FB, msgFileCheckEnded);
        FHub.RemoveReceiverForPostedMsg(FB, msgFileCheckEnded);
    }
    done.wait();
    first.join();
    second.join();
    // All deliveries happen here, after both workers have ended, so FLog needs no lock.
    FLoop.RunPending();
    EXPECT_EQ(std::count(FLog.begin(), FLog.end(), "a:2059"), posts);
    EXPECT_EQ(std::count(FLog.begin(), FLog.end(), "b:2054"), 0)
        << "b was never registered when delivery came";
}

} // namespace
} // namespace morvane::app::jobs
