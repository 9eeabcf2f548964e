#pragma once
// A worker thread of its own that runs the tasks handed to it one after
// another, in the order given.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace morvane::app::jobs {

class TSerialWorker {
public:
    using TTask = std::function<void()>;

    /// Starts the thread; throws std::system_error when there is none to be
    /// had.
    TSerialWorker();
    /// Lets the task that runs end, drops the tasks not begun and ends the
    /// thread. Never from a task.
    ~TSerialWorker();
    TSerialWorker(const TSerialWorker&) = delete;
    TSerialWorker& operator=(const TSerialWorker&) = delete;

    /// Queues ATask after every task queued before it. ATask must not throw.
    /// Safe from any thread.
    void Run(TTask ATask);

private:
    void Work();

    std::mutex FLock;
    std::condition_variable FChanged;
    std::deque<TTask> FTasks; // guarded by FLock
    bool FQuit = false;       // guarded by FLock
    std::thread FThread;      ///< last: starts once everything else is set up
};

} // namespace morvane::app::jobs
