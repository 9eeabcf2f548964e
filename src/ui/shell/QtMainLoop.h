#pragma once
// The main loop of the windowed program: Qt's event loop.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/jobs/LoopQueue.h"
#include "app/jobs/MainLoop.h"
#endif

#include <QObject>
#include <QTimer>

namespace morvane::ui::shell {

/// Posted calls and timers kept in the same queue the other main loops use,
/// run from Qt's event loop on the thread that created the loop (the GUI
/// thread): a post wakes it with a queued call, and one QTimer is armed for
/// the earliest timer. Both run in nested loops too (modal dialogs).
class TQtMainLoop final : public QObject, public app::jobs::IMainLoop {
    Q_OBJECT
public:
    explicit TQtMainLoop(QObject* AParent = nullptr);
    ~TQtMainLoop() override;

    void Post(TCall ACall) override;
    TTimerId StartOneShotTimer(std::int64_t AIntervalMs, TCall ACall) override;
    TTimerId StartRepeatingTimer(std::int64_t AIntervalMs, TCall ACall) override;
    void CancelTimer(TTimerId ATimer) override;
    std::int64_t Now() const override;
    /// Runs Qt's events (and so the calls and timers) for AMilliseconds.
    void ProcessEvents(std::int64_t AMilliseconds) override;
    void Wait(std::int64_t AMilliseconds) override;

private:
    /// Runs every posted call, then every timer due now, then arms the
    /// QTimer for the next one.
    void RunDue();
    void ArmTimer();

    app::jobs::TLoopQueue FQueue;
    QTimer FTimer;
};

} // namespace morvane::ui::shell
