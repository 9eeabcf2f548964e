#pragma once
// A list of notice receivers that stays safe while notices are delivered.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace morvane::app::jobs {

/// Non-owning list of receivers of type R, called in registration order.
///
/// Receivers may add or remove receivers (themselves included) from inside a
/// call, and other threads may do so at any time:
/// - a receiver added during a delivery gets its first notice from the next
///   delivery;
/// - a receiver removed during a delivery is not called any more, also not
///   later in the delivery under way;
/// - Remove called on one thread while another thread is inside a call of
///   the same receiver returns only after that call has returned, so the
///   caller may destroy the receiver right afterwards. (A receiver that
///   waits for the removing thread inside its call would therefore
///   deadlock; remove it from the delivering thread instead.)
///
/// Deliveries may nest (a receiver may deliver again from inside its call).
template <class R> class TReceiverList {
public:
    /// Identifies one registration; see Registrations() and ForEachOf().
    using TSerial = std::uint64_t;

    TReceiverList() = default;
    TReceiverList(const TReceiverList&) = delete;
    TReceiverList& operator=(const TReceiverList&) = delete;

    /// Appends AReceiver; an object added twice is called twice.
    void Add(R& AReceiver) {
        std::lock_guard lock(FLock);
        FEntries.push_back({&AReceiver, FNextSerial++});
    }

    /// Removes the first entry that is AReceiver; false when there is none.
    /// Waits for a call of AReceiver under way on another thread (see above).
    bool Remove(R& AReceiver) {
        std::unique_lock lock(FLock);
        auto entry = std::find_if(FEntries.begin(), FEntries.end(),
                                  [&](const TEntry& e) { return e.FReceiver == &AReceiver; });
        if (entry == FEntries.end())
            return false;
        if (FDeliveries > 0)
            entry->FReceiver = nullptr; // indexes of running deliveries stay valid
        else
            FEntries.erase(entry);
        ++FWaitingRemovals;
        FCallEnded.wait(lock, [&] { return !IsInCallElsewhere(&AReceiver); });
        --FWaitingRemovals;
        return true;
    }

    /// Number of registrations.
    std::size_t Count() const {
        std::lock_guard lock(FLock);
        return static_cast<std::size_t>(
            std::count_if(FEntries.begin(), FEntries.end(),
                          [](const TEntry& e) { return e.FReceiver != nullptr; }));
    }

    /// The registrations that exist now, for a later ForEachOf().
    std::vector<TSerial> Registrations() const {
        std::lock_guard lock(FLock);
        std::vector<TSerial> serials;
        for (const TEntry& e : FEntries)
            if (e.FReceiver)
                serials.push_back(e.FSerial);
        return serials;
    }

    /// Calls ACall(receiver) for each registration present when the delivery
    /// begins, in order, skipping those removed in the meantime.
    template <class F> void ForEach(F&& ACall) {
        Deliver([](TSerial) { return true; }, ACall);
    }

    /// Like ForEach, restricted to the given registrations (still present).
    template <class F> void ForEachOf(const std::vector<TSerial>& ASerials, F&& ACall) {
        Deliver(
            [&](TSerial serial) {
                return std::find(ASerials.begin(), ASerials.end(), serial) != ASerials.end();
            },
            ACall);
    }

    /// Number of Remove calls now waiting for a call on another thread to end.
    int WaitingRemovals() const {
        std::lock_guard lock(FLock);
        return FWaitingRemovals;
    }

private:
    struct TEntry {
        R* FReceiver; ///< nullptr once removed during a delivery
        TSerial FSerial;
    };
    struct TCall {
        R* FReceiver;
        std::thread::id FThread;
    };

    template <class FIncluded, class F> void Deliver(FIncluded&& AIncluded, F& ACall) {
        std::unique_lock lock(FLock);
        ++FDeliveries;
        // Ends the delivery also when a receiver throws.
        struct TDeliveryEnd {
            TReceiverList& FList;
            std::unique_lock<std::mutex>& FLocked;
            ~TDeliveryEnd() {
                if (!FLocked.owns_lock())
                    FLocked.lock();
                if (--FList.FDeliveries == 0)
                    std::erase_if(FList.FEntries, [](const TEntry& e) { return !e.FReceiver; });
            }
        } deliveryEnd{*this, lock};

        const std::size_t count = FEntries.size(); // later additions wait for the next delivery
        for (std::size_t i = 0; i < count; ++i) {
            R* receiver = FEntries[i].FReceiver;
            if (!receiver || !AIncluded(FEntries[i].FSerial))
                continue;
            FInCall.push_back({receiver, std::this_thread::get_id()});
            lock.unlock();
            struct TCallEnd {
                TReceiverList& FList;
                std::unique_lock<std::mutex>& FLocked;
                R* FReceiver;
                ~TCallEnd() {
                    FLocked.lock();
                    FList.EndCall(FReceiver);
                }
            } callEnd{*this, lock, receiver};
            ACall(*receiver);
        }
    }

    // Requires FLock.
    void EndCall(R* AReceiver) {
        const auto self = std::this_thread::get_id();
        // The innermost call of this receiver on this thread is the last one.
        for (auto it = FInCall.rbegin(); it != FInCall.rend(); ++it)
            if (it->FReceiver == AReceiver && it->FThread == self) {
                FInCall.erase(std::next(it).base());
                break;
            }
        FCallEnded.notify_all();
    }

    // Requires FLock.
    bool IsInCallElsewhere(const R* AReceiver) const {
        const auto self = std::this_thread::get_id();
        return std::any_of(FInCall.begin(), FInCall.end(), [&](const TCall& c) {
            return c.FReceiver == AReceiver && c.FThread != self;
        });
    }

    mutable std::mutex FLock;
    std::condition_variable FCallEnded;
    std::vector<TEntry> FEntries; // guarded by FLock
    std::vector<TCall> FInCall;   // guarded by FLock
    TSerial FNextSerial = 1;      // guarded by FLock
    int FDeliveries = 0;          // guarded by FLock; on all threads
    int FWaitingRemovals = 0;     // guarded by FLock
};

} // namespace morvane::app::jobs
