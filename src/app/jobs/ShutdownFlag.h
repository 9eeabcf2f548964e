#pragma once
// The application-wide notice that destruction has begun.

#include <atomic>

namespace morvane::app::jobs {

/// Raised once when the application begins to destroy itself. The scheduler
/// and the message hub call no receiver after that, because receivers may
/// already be gone. Safe to read and raise from any thread.
class TShutdownFlag {
public:
    void Raise() { FRaised.store(true); }
    bool IsRaised() const { return FRaised.load(); }

private:
    std::atomic<bool> FRaised{false};
};

} // namespace morvane::app::jobs
