#include "app/jobs/SerialWorker.h"

#include <utility>

namespace morvane::app::jobs {

TSerialWorker::TSerialWorker() : FThread([this] { Work(); }) {}

TSerialWorker::~TSerialWorker() {
    {
        const std::lock_guard lock(FLock);
        FQuit = true;
        FTasks.clear();
    }
    FChanged.notify_all();
    FThread.join();
}

void TSerialWorker::Run(TTask ATask) {
    {
        const std::lock_guard lock(FLock);
        FTasks.push_back(std::move(ATask));
    }
    FChanged.notify_all();
}

void TSerialWorker::Work() {
    std::unique_lock lock(FLock);
    for (;;) {
        FChanged.wait(lock, [this] { return FQuit || !FTasks.empty(); });
        if (FQuit)
            return;
        TTask task = std::move(FTasks.front());
        FTasks.pop_front();
        lock.unlock();
        task();
        task = nullptr; // what the task holds goes on this thread, unlocked
        lock.lock();
    }
}

} // namespace morvane::app::jobs
