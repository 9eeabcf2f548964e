#pragma once
// The planner books changes of the source list (paths to add, paths to
// remove, clearing) and performs the list jobs when the scheduler dispatches
// them: AddItems with its folder walk on a worker thread, CancelAddItems,
// DelItems, ClearList, UpdateList and UpdateDisplayStates.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/sources/Sources.h"
#include "app/sources/Updater.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace morvane::app::sources {

class TPlanner final : public jobs::IReadStateInfo, private IBookedItems {
public:
    /// Whether booked folders are walked with their subfolders; asked when
    /// a walk starts.
    using TIncludeSubFolders = std::function<bool()>;

    /// Everything passed in must outlive the planner. The planner does not
    /// register itself with the scheduler.
    TPlanner(jobs::TActionStates& AStates, jobs::TMessenger& AMessenger, TSources& ASources,
             TIncludeSubFolders AIncludeSubFolders);
    /// Stops a running walk and waits for it.
    ~TPlanner() override;
    TPlanner(const TPlanner&) = delete;
    TPlanner& operator=(const TPlanner&) = delete;

    /// Books paths (folders or files) for adding and plans AddItems.
    void BookAddItems(std::span<const String> APaths);
    /// Books paths for removal and plans DelItems.
    void BookRemoveItems(std::span<const String> APaths);
    /// Books one path for removal without planning anything (the parameter
    /// check books the files it finds invalid; DelItems follows it).
    void BookRemoval(const String& APath);
    /// Plans ClearList.
    void BookClear();

    /// Performs the dispatched job if it is one of the planner's.
    void OnStateChanged() override;

    /// Waits until a running walk has ended (tests and shut-down).
    void WaitForWalk();
    /// True from the start of a folder walk until its thread has taken its
    /// last step: the walk marks its job ended and then posts its end, so
    /// whoever sees false after the job ended finds that end message queued.
    bool IsWalking() const { return FWalking.load(); }

    std::vector<String> NewItems() const;
    std::vector<String> CurrentFoldersToAdd() const;
    std::vector<String> CurrentFilesToAdd() const;
    std::vector<String> ItemsToDel() const;

private:
    void AddItems();
    void CancelAddItems();
    void DelItems();
    void ClearList();
    void UpdateList();
    void UpdateDisplayStates();
    void Walk(bool AIncludeSubFolders);

    std::optional<String> TakeFolder() override;
    std::optional<String> TakeFile() override;

    jobs::TActionStates& FStates;
    jobs::TMessenger& FMessenger;
    TSources& FSources;
    TIncludeSubFolders FIncludeSubFolders;

    std::mutex FBookingLock; ///< held by each booking operation

    mutable std::mutex FNewItemsLock;
    std::vector<String> FNewItems; // guarded by FNewItemsLock
    mutable std::mutex FFoldersLock;
    std::deque<String> FCurrentFoldersToAdd; // guarded by FFoldersLock
    mutable std::mutex FFilesLock;
    std::deque<String> FCurrentFilesToAdd; // guarded by FFilesLock
    mutable std::mutex FItemsToDelLock;
    std::vector<String> FItemsToDel; // guarded by FItemsToDelLock

    std::atomic<bool> FStop{false}; ///< set when the planner goes away
    std::atomic<bool> FWalking{false}; ///< see IsWalking
    std::thread FWalker;
};

/// Dropped or chosen items split for booking: folders (with a trailing
/// separator) first, then everything else as files, each in the given order.
std::vector<String> OrderDroppedItems(std::span<const String> AItems);

/// The folder remembered as the last used one before booking: for one item
/// its folder (a file) or itself (a folder); for several their longest
/// common beginning; empty for none.
String LastPathForItems(std::span<const String> AItems);

} // namespace morvane::app::sources
