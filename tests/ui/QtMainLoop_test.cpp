// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/shell/QtMainLoop.h"
#endif

#ifndef Q_MOC_RUN
#include "app/jobs/ActionHandler.h"
#include "support/MainLoopContract.h"
#include "ui/UiTests.h"
#endif

#include <QDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace morvane::ui::shell {

// Checks the Qt main loop against the shared contract, then in two situations of its own: a call
// posted by a worker thread while a modal dialog runs, and the action handler's timer ticking on
// the loop until it is stopped. Each test waits by running Qt's event loop, without which neither
// posted calls nor ticks would arrive.
class QtMainLoopTest : public QObject {
    Q_OBJECT
private slots:
    // What the other main loops promise, checked the same way.
    void keepsTheMainLoopContract() {
        namespace contract = testing::main_loop_contract;
        using TCheck = contract::TFailure (*)(app::jobs::IMainLoop&);
        for (const TCheck check : {&contract::PostedCallsRunOnTheLoopThreadInPostingOrder,
                                   &contract::TimersRunInDueOrderAndCancelledOnesNever,
                                   &contract::WaitRunsNothingAndNestedProcessingRunsWhatIsQueued}) {
            // Each check gets a new loop, so calls or timers left by one cannot reach the next.
            TQtMainLoop loop;
            const contract::TFailure failure = check(loop);
            QVERIFY2(!failure, failure ? failure->c_str() : "");
        }
    }

    void postedCallsRunInsideAModalDialogsLoop() {
        TQtMainLoop loop;
        QDialog dialog;
        bool ranInside = false;
        QTimer::singleShot(0, [&] {
            std::thread worker([&] {
                loop.Post([&] {
                    ranInside = dialog.isVisible();
                    dialog.accept();
                });
            });
            // Waits only for Post to return. The posted call needs this thread, which is blocked
            // here, so it can run only after the join, from the dialog's loop.
            worker.join();
        });
        QTimer::singleShot(5000, &dialog, &QDialog::reject); // never hang the test
        // Tells the two ways out apart: the posted call accepts, the timeout rejects.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(ranInside);
    }

    void schedulerTicksOnItUntilStopped() {
        TQtMainLoop loop;
        app::jobs::TShutdownFlag shutdown;
        app::jobs::TActionStates states(app::jobs::ClockOf(loop));
        app::jobs::TActionHandler handler(states, loop, shutdown, {1, 1});
        struct TIdle final : app::jobs::IReadStateInfo {
            explicit TIdle(app::jobs::TActionStates& AStates) : FStates(AStates) {}
            void OnStateChanged() override {
                if (FStates.IsDispatched(FStates.FReportIdle)) {
                    ++Reports;
                    FStates.FReportIdle.MarkAsStarted();
                    FStates.FReportIdle.MarkAsExecuted();
                }
            }
            app::jobs::TActionStates& FStates;
            int Reports = 0;
        } idle(states);
        handler.AddReceiver(idle);
        handler.StartTimer();
        QTRY_VERIFY(idle.Reports >= 1);
        handler.StopTimer();
        // The count is read only once the timer is no longer active, so a last tick cannot change
        // it afterwards.
        QTRY_VERIFY(!handler.IsTimerActive());
        const int reports = idle.Reports;
        QTest::qWait(100); // 100 ticks' worth: two idle reports if it still ticked
        // The receiver is destroyed before the handler, as it is declared later, so it must be
        // taken out first.
        handler.RemoveReceiver(idle);
        QCOMPARE(idle.Reports, reports);
    }
};

MORVANE_UI_TEST(QtMainLoopTest);

} // namespace morvane::ui::shell

#include "QtMainLoop_test.moc"
