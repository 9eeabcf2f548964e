// moc reads this file for its test class only; it cannot read C++20 headers.
#ifndef Q_MOC_RUN
#include "ui/shell/QtMainLoop.h"
#endif

#ifndef Q_MOC_RUN
#include "app/jobs/ActionHandler.h"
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

class QtMainLoopTest : public QObject {
    Q_OBJECT
private slots:
    void callsPostedFromWorkersRunOnTheGuiThreadInPostingOrder() {
        TQtMainLoop loop;
        constexpr int workers = 3, calls = 200;
        std::vector<std::vector<int>> seen(workers);
        bool allOnGuiThread = true;
        std::vector<std::thread> pool;
        for (int w = 0; w < workers; ++w)
            pool.emplace_back([&, w] {
                for (int i = 0; i < calls; ++i)
                    loop.Post([&, w, i] {
                        seen[static_cast<std::size_t>(w)].push_back(i);
                        allOnGuiThread =
                            allOnGuiThread && QThread::currentThread() == qApp->thread();
                    });
            });
        for (auto& t : pool)
            t.join();
        QTRY_VERIFY(seen[0].size() == calls && seen[1].size() == calls && seen[2].size() == calls);
        QVERIFY(allOnGuiThread);
        for (const auto& list : seen)
            for (int i = 0; i < calls; ++i)
                QCOMPARE(list[static_cast<std::size_t>(i)], i);
    }

    void timersRunInDueOrderAndACancelledOneNever() {
        TQtMainLoop loop;
        std::vector<std::string> log;
        loop.StartOneShotTimer(40, [&] { log.push_back("late"); });
        const auto cancelled = loop.StartOneShotTimer(5, [&] { log.push_back("cancelled"); });
        loop.StartOneShotTimer(10, [&] { log.push_back("early"); });
        loop.CancelTimer(cancelled);
        loop.CancelTimer(cancelled); // a stale id is ignored
        int ticks = 0;
        app::jobs::IMainLoop::TTimerId repeating = 0;
        repeating = loop.StartRepeatingTimer(1, [&] {
            if (++ticks == 3)
                loop.CancelTimer(repeating); // from inside its own run
        });
        QTRY_COMPARE(log.size(), std::size_t(2));
        QCOMPARE(log, (std::vector<std::string>{"early", "late"}));
        QCOMPARE(ticks, 3);
        QTest::qWait(20);
        QCOMPARE(ticks, 3);
    }

    void processEventsRunsWhatIsPostedMeanwhileAndWaitRunsNothing() {
        TQtMainLoop loop;
        std::vector<std::string> log;
        loop.Post([&] {
            loop.Post([&] { log.push_back("queued"); });
            loop.Wait(5);
            log.push_back(log.empty() ? "waited without running it" : "ran while waiting");
            loop.ProcessEvents(20);
            log.push_back("outer ends");
        });
        QTRY_COMPARE(log.size(), std::size_t(3));
        QCOMPARE(log,
                 (std::vector<std::string>{"waited without running it", "queued", "outer ends"}));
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
            worker.join();
        });
        QTimer::singleShot(5000, &dialog, &QDialog::reject); // never hang the test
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
        QTRY_VERIFY(!handler.IsTimerActive());
        const int reports = idle.Reports;
        QTest::qWait(100); // 100 ticks' worth: two idle reports if it still ticked
        handler.RemoveReceiver(idle);
        QCOMPARE(idle.Reports, reports);
    }
};

MORVANE_UI_TEST(QtMainLoopTest);

} // namespace morvane::ui::shell

#include "QtMainLoop_test.moc"
