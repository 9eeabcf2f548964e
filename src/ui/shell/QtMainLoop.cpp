/*
 * Runs posted calls and timers from Qt's event loop. Both wait in FQueue: a post sends a queued
 * call to RunDue, and starting or cancelling a timer re-arms the one QTimer, whose timeout leads
 * to RunDue as well. RunDue empties the posted calls first, runs a limited number of due timers
 * and arms the QTimer for what is left.
 */
#include "ui/shell/QtMainLoop.h"

#include "app/jobs/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <thread>

namespace morvane::ui::shell {

namespace {
// Bounds one pass, so that timers which keep falling due cannot hold up Qt's events. Due timers
// beyond the 64th are not lost: ArmTimer finds them overdue and starts the QTimer with 0 ms.
constexpr int kTimersPerPass = 64;
}

TQtMainLoop::TQtMainLoop(QObject* AParent) : QObject(AParent) {
    FTimer.setSingleShot(true);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, [this] { RunDue(); });
}

TQtMainLoop::~TQtMainLoop() = default;

void TQtMainLoop::Post(TCall ACall) {
    FQueue.Post(std::move(ACall));
    // One wake-up per post; a wake-up that finds the queue empty does nothing.
    QMetaObject::invokeMethod(
        this, [this] { RunDue(); }, Qt::QueuedConnection);
}

app::jobs::IMainLoop::TTimerId TQtMainLoop::StartOneShotTimer(std::int64_t AIntervalMs,
                                                              TCall ACall) {
    const TTimerId id = FQueue.AddTimer(Now(), AIntervalMs, std::move(ACall), false);
    ArmTimer();
    return id;
}

app::jobs::IMainLoop::TTimerId TQtMainLoop::StartRepeatingTimer(std::int64_t AIntervalMs,
                                                                TCall ACall) {
    const TTimerId id = FQueue.AddTimer(Now(), AIntervalMs, std::move(ACall), true);
    ArmTimer();
    return id;
}

void TQtMainLoop::CancelTimer(TTimerId ATimer) {
    FQueue.CancelTimer(ATimer);
    ArmTimer();
}

std::int64_t TQtMainLoop::Now() const {
    return app::jobs::SteadyMilliseconds();
}

void TQtMainLoop::ProcessEvents(std::int64_t AMilliseconds) {
    if (AMilliseconds <= 0) {
        QCoreApplication::processEvents();
        RunDue();
        return;
    }
    // The nested loop delivers Qt's events, and RunDue with them, until the single shot quits it.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(AMilliseconds), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    loop.exec();
}

void TQtMainLoop::Wait(std::int64_t AMilliseconds) {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::max<std::int64_t>(0, AMilliseconds)));
}

void TQtMainLoop::RunDue() {
    while (FQueue.RunOnePosted()) {
    }
    // Only what is due now: a timer that re-arms itself for 0 ms runs again
    // on the next pass, after Qt has handled the window's events.
    const std::int64_t now = Now();
    for (int run = 0; run < kTimersPerPass && FQueue.RunOneTimer(now); ++run) {
    }
    ArmTimer();
}

void TQtMainLoop::ArmTimer() {
    const auto due = FQueue.NextDue();
    if (!due) {
        FTimer.stop();
        return;
    }
    // An overdue timer gives a negative difference, which is raised to 0: due at 1000 with Now()
    // at 1040 starts with 0 ms, with Now() at 970 with 30 ms.
    FTimer.start(std::chrono::milliseconds(std::max<std::int64_t>(0, *due - Now())));
}

} // namespace morvane::ui::shell
