#pragma once
// The job scheduler: named jobs with time stamps, and the timer that picks
// the next job by a fixed dependency order, dispatches it by name to the
// components that perform jobs, and cancels a running job whose inputs were
// requested anew.

#include "app/jobs/Clock.h"
#include "app/jobs/MainLoop.h"
#include "app/jobs/ReceiverList.h"
#include "app/jobs/ShutdownFlag.h"
#include "rtl/strings/Types.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace morvane::app::jobs {

using rtl::strings::String;
using rtl::strings::StringView;

/// One job: when it was last requested, started and completed.
///
/// All stamps start at 0 ("never"). The stamps keep the order in which the
/// marks happened also when two of them fall into the same millisecond:
/// a request made after a start is later than that start, a start is later
/// than the completion before it, and a completion is not earlier than its
/// start. Every other pair of marks within one millisecond is equal.
/// Marks and reads are safe from any thread; workers mark their job
/// executed or cancelled when they end.
class TActionState {
public:
    /// AClock must outlive the job.
    TActionState(String ADescription, const TClock& AClock);
    TActionState(const TActionState&) = delete;
    TActionState& operator=(const TActionState&) = delete;

    /// Requests the job.
    void MarkAsPlanned();
    /// The performer begins; covers every request made so far.
    void MarkAsStarted();
    /// The performer is done.
    void MarkAsExecuted();
    /// The performer gave up: the job no longer runs, and it runs again only
    /// when it is requested again (or a rule asks for it).
    void MarkAsCanceled();

    /// Started and neither completed nor cancelled since.
    bool GetIsRunning() const { return FExecuted.load() < FStarted.load(); }
    /// Requested after its last start.
    bool GetNeedsUpdate() const { return FStarted.load() < FPlanned.load(); }
    /// Completed (or cancelled) before AOther was.
    bool IsOlderThan(const TActionState& AOther) const {
        return FExecuted.load() < AOther.FExecuted.load();
    }

    std::int64_t GetPlanned() const { return FPlanned.load(); }
    std::int64_t GetStarted() const { return FStarted.load(); }
    std::int64_t GetExecuted() const { return FExecuted.load(); }
    /// The job's name, the key by which it is dispatched.
    const String& GetDescription() const { return FDescription; }

private:
    std::atomic<std::int64_t> FPlanned{0};
    std::atomic<std::int64_t> FStarted{0};
    std::atomic<std::int64_t> FExecuted{0};
    const String FDescription;
    const TClock& FClock;
};

/// The job table: every job of the program, the job being dispatched, and
/// the cancel flag that running work polls.
class TActionStates {
public:
    static constexpr std::size_t JobCount = 19;

    explicit TActionStates(TClock AClock = SteadyClock());
    TActionStates(const TActionStates&) = delete;
    TActionStates& operator=(const TActionStates&) = delete;

    /// True when the running job shall stop at its next check point.
    /// Safe from any thread.
    bool IsCanceled() const { return FCancel.load(); }

    /// True while AJob is the job being dispatched.
    bool IsDispatched(const TActionState& AJob) const {
        return FActionToExecute == AJob.GetDescription();
    }

    /// Every job, in the table's order.
    std::span<TActionState* const> Jobs() const { return FJobs; }
    /// The job with the given name; nullptr for an unknown name.
    TActionState* FindJob(StringView AName) const;

private:
    const TClock FClock; // initialised before the jobs, which refer to it

public:
    TActionState FDelItems;
    TActionState FAddItems;
    TActionState FUpdateList;
    TActionState FClearList;
    TActionState FClearFileLv;
    TActionState FFillFileLv;
    TActionState FClearFilteredLv;
    TActionState FFillFilteredLv;
    TActionState FCalculateFullPreview;
    TActionState FCalculateSelPreview;
    TActionState FCalculateTextPreview;
    TActionState FUpdateDisplayStates;
    TActionState FUpdateDescrControls;
    TActionState FCancelAddItems;
    TActionState FUpdatePreview;
    TActionState FWriteFiles;
    TActionState FReportIdle;
    TActionState FCheckProcessingState;
    TActionState FCheckFileParameters;

    /// Name of the job being dispatched; empty when none. Main thread only.
    String FActionToExecute;
    /// Written by the main thread, read by workers.
    std::atomic<bool> FCancel{false};

private:
    const std::array<TActionState*, JobCount> FJobs;
};

/// The first running job in the order in which the scheduler looks for one;
/// nullptr when none runs.
TActionState* FindRunningJob(TActionStates& AStates);

/// Whether ARunning must be asked to stop because work that it depends on
/// was requested again; always true when the scheduler is disabled.
bool MustCancel(const TActionStates& AStates, const TActionState& ARunning, bool AEnabled);

/// The job to dispatch next when none runs, by the fixed dependency order;
/// nullptr when there is nothing to do or the scheduler is disabled.
/// AIdleCount is the number of ticks in a row that found nothing to do.
TActionState* SelectNextJob(TActionStates& AStates, std::int32_t AIdleCount, bool AEnabled);

/// A component that performs jobs. On every notice it compares the job being
/// dispatched (TActionStates::FActionToExecute, possibly empty) with the jobs
/// it performs and starts the matching one. The scheduler's timer is off
/// during a notice, so a receiver must not wait there for the dispatch to
/// end (post such work to the main loop instead).
class IReadStateInfo {
public:
    virtual ~IReadStateInfo() = default;
    virtual void OnStateChanged() = 0;
};

/// How often the scheduler's timer ticks, in milliseconds.
struct TTickIntervals {
    std::int64_t Idle = 50; ///< between ticks with nothing to do
    std::int64_t Busy = 30; ///< between ticks while jobs go on
};

/// The scheduler. Its timer runs on the main thread of ALoop; each tick
/// either watches the running job (asking it to stop when its inputs were
/// requested again) or dispatches the next job to all receivers. Everything
/// but AddReceiver and RemoveReceiver is main-thread only.
class TActionHandler {
public:
    /// The pace of a program with windows: a person watches and types.
    static constexpr TTickIntervals WindowTicks{};
    /// The pace without windows: nobody types, so waiting only delays the run.
    /// The idle notice still comes after the same number of idle ticks, which
    /// follow each other at once; while jobs go on (some on threads of their
    /// own) the scheduler looks every millisecond.
    static constexpr TTickIntervals UnattendedTicks{0, 1};
    static constexpr std::int64_t IdleInterval = WindowTicks.Idle;
    static constexpr std::int64_t BusyInterval = WindowTicks.Busy;
    static constexpr std::int32_t IdleTicksBeforeReport = 50;
    static constexpr std::int64_t StopGrace = 100; ///< ms StopTimer gives workers

    /// The timer is off until StartTimer. The first three must outlive the handler.
    TActionHandler(TActionStates& AStates, IMainLoop& ALoop, const TShutdownFlag& AShutdown,
                   TTickIntervals AIntervals = WindowTicks);
    ~TActionHandler();
    TActionHandler(const TActionHandler&) = delete;
    TActionHandler& operator=(const TActionHandler&) = delete;

    /// Switches the timer on (once start-up is complete); no effect while it is on.
    void StartTimer();
    /// Dispatches nothing any more and asks the running job to stop; then,
    /// when a job is running, blocks the main thread for StopGrace ms so that
    /// its workers can see it.
    /// The timer goes off by itself at the first tick with no job running.
    void StopTimer();

    /// Registers a performer; safe from any thread (performers register from
    /// their constructors). A performer added during a notice gets the next one.
    void AddReceiver(IReadStateInfo& AReceiver);
    /// Unregisters a performer; it is not called any more once this returns
    /// (see TReceiverList for calls under way on another thread).
    void RemoveReceiver(IReadStateInfo& AReceiver);

    bool GetEnabled() const { return FEnabled; }
    bool IsTimerActive() const { return FTimer != 0; }
    /// The interval the timer uses when it is next switched on.
    std::int64_t GetInterval() const { return FInterval; }
    std::int32_t GetIdleCount() const { return FIdleCount; }

private:
    /// One tick of the timer.
    void OnTimer();
    void EnableTimer();
    void DisableTimer();
    void NotifyReceivers();

    TActionStates& FStates;
    IMainLoop& FLoop;
    const TShutdownFlag& FShutdown;
    TReceiverList<IReadStateInfo> FReceivers;
    IMainLoop::TTimerId FTimer = 0; ///< 0 while the timer is off
    const TTickIntervals FIntervals;
    std::int64_t FInterval;
    bool FEnabled = true;
    std::int32_t FIdleCount = 0;
};

} // namespace morvane::app::jobs
