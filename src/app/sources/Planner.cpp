/*
 * Carries out the changes to the source list as jobs. Booking methods queue paths under a lock for
 * each list and mark a state as planned; OnStateChanged then runs the job whose state is
 * dispatched. Adding sorts the booked paths into folders and files and leaves them to a walker
 * thread, which TakeFolder and TakeFile serve one entry at a time, while the other jobs finish
 * within the call. At most one walk exists at a time, because a new one first joins the last.
 */
#include "app/sources/Planner.h"

#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace morvane::app::sources {

using rtl::strings::PathFromText;

namespace {

// A failed query gives default facts, not whatever the call may have filled in before it failed.
platform::TFileFacts FactsOf(StringView APath) {
    platform::TFileFacts facts;
    if (platform::QueryFileFacts(PathFromText(APath), facts) != 0)
        return {};
    return facts;
}

// Test and removal share one lock, so an entry goes to one taker only and a list emptied meanwhile
// gives nothing.
std::optional<String> TakeFirst(std::mutex& ALock, std::deque<String>& AList) {
    const std::lock_guard lock(ALock);
    if (AList.empty())
        return std::nullopt;
    String first = std::move(AList.front());
    AList.pop_front();
    return first;
}

template <class T> std::vector<String> Copy(std::mutex& ALock, const T& AList) {
    const std::lock_guard lock(ALock);
    return std::vector<String>(AList.begin(), AList.end());
}

} // namespace

TPlanner::TPlanner(jobs::TActionStates& AStates, jobs::TMessenger& AMessenger, TSources& ASources,
                   TIncludeSubFolders AIncludeSubFolders)
    : FStates(AStates), FMessenger(AMessenger), FSources(ASources),
      FIncludeSubFolders(std::move(AIncludeSubFolders)) {}

TPlanner::~TPlanner() {
    // Set before the join, so that the walk's cancel test turns true; the walk uses this object
    // and has to end before the members go.
    FStop.store(true);
    WaitForWalk();
}

// ---------------------------------------------------------------------------
// Booking

void TPlanner::BookAddItems(std::span<const String> APaths) {
    // Held over queueing and marking, so that bookings do not interleave. The paths go in first: a
    // job that follows the mark finds them.
    const std::lock_guard booking(FBookingLock);
    {
        const std::lock_guard lock(FNewItemsLock);
        FNewItems.insert(FNewItems.end(), APaths.begin(), APaths.end());
    }
    FStates.FAddItems.MarkAsPlanned();
}

void TPlanner::BookRemoveItems(std::span<const String> APaths) {
    const std::lock_guard booking(FBookingLock);
    {
        const std::lock_guard lock(FItemsToDelLock);
        FItemsToDel.insert(FItemsToDel.end(), APaths.begin(), APaths.end());
    }
    FStates.FDelItems.MarkAsPlanned();
}

// Only queues the path and plans no job: it waits until DelItems runs, or is dropped by ClearList.
void TPlanner::BookRemoval(const String& APath) {
    const std::lock_guard lock(FItemsToDelLock);
    FItemsToDel.push_back(APath);
}

void TPlanner::BookClear() {
    const std::lock_guard booking(FBookingLock);
    FStates.FClearList.MarkAsPlanned();
}

std::vector<String> TPlanner::NewItems() const {
    return Copy(FNewItemsLock, FNewItems);
}
std::vector<String> TPlanner::CurrentFoldersToAdd() const {
    return Copy(FFoldersLock, FCurrentFoldersToAdd);
}
std::vector<String> TPlanner::CurrentFilesToAdd() const {
    return Copy(FFilesLock, FCurrentFilesToAdd);
}
std::vector<String> TPlanner::ItemsToDel() const {
    return Copy(FItemsToDelLock, FItemsToDel);
}

// ---------------------------------------------------------------------------
// Jobs

void TPlanner::OnStateChanged() {
    // One call runs one job at most; if several states were dispatched, the order of these tests
    // would decide.
    auto& s = FStates;
    if (s.IsDispatched(s.FAddItems))
        AddItems();
    else if (s.IsDispatched(s.FCancelAddItems))
        CancelAddItems();
    else if (s.IsDispatched(s.FDelItems))
        DelItems();
    else if (s.IsDispatched(s.FClearList))
        ClearList();
    else if (s.IsDispatched(s.FUpdateList))
        UpdateList();
    else if (s.IsDispatched(s.FUpdateDisplayStates))
        UpdateDisplayStates();
}

void TPlanner::AddItems() {
    FStates.FAddItems.MarkAsStarted();
    // A finished thread stays joinable until joined, and assigning to a joinable std::thread would
    // terminate the program.
    WaitForWalk();
    // The store may replace entries the lists point to.
    FSources.ClearLists();

    std::vector<String> items;
    {
        const std::lock_guard lock(FNewItemsLock);
        // The swap takes the whole batch under a short lock; paths booked from here on wait for
        // the next job.
        items.swap(FNewItems);
    }
    for (const String& item : items) {
        const String path = FullPathOf(item);
        platform::TFileFacts facts;
        const int error = platform::QueryFileFacts(PathFromText(path), facts);
        if (error == 0 && facts.IsDirectory) {
            const std::lock_guard lock(FFoldersLock);
            FCurrentFoldersToAdd.push_back(path);
        } else if (error != ENOENT && error != ENOTDIR) {
            // Adding names what it cannot take (a FIFO, a path too long).
            const std::lock_guard lock(FFilesLock);
            FCurrentFilesToAdd.push_back(path);
        }
    }
    FMessenger.InformReceivers(jobs::msgAddingFilesBegins);
    // Without a callback subfolders are included. The answer is fetched here and passed by value,
    // so the walker never calls the callback.
    const bool includeSubFolders = !FIncludeSubFolders || FIncludeSubFolders();
    try {
        // Set before the thread starts: a short walk could otherwise clear the flag first and
        // leave it true for good.
        FWalking.store(true);
        FWalker = std::thread([this, includeSubFolders] { Walk(includeSubFolders); });
    } catch (const std::system_error&) {
        // No thread: the job ends at once, so that the scheduler goes on.
        FWalking.store(false);
        FStates.FAddItems.MarkAsCanceled();
        FMessenger.InformReceivers(jobs::msgAddingFilesEnded);
    }
}

void TPlanner::Walk(bool AIncludeSubFolders) {
    bool done = false;
    try {
        // The walk stops for either reason: the planner is being destroyed or the states report a
        // cancel.
        TUpdater updater(FSources.Root(), AIncludeSubFolders,
                         [this] { return FStop.load() || FStates.IsCanceled(); });
        done = updater.Execute(*this);
    } catch (...) {
        // Nothing may leave the thread (out of memory, say): the walk ends
        // as cancelled and keeps what it added.
        done = false;
    }
    if (done)
        FStates.FAddItems.MarkAsExecuted();
    else
        FStates.FAddItems.MarkAsCanceled();
    // Sent after the state is marked, so that a receiver finds the outcome settled. Clearing
    // FWalking is the walker's last use of the planner.
    FMessenger.InformReceiversUsingPost(jobs::msgAddingFilesEnded);
    FWalking.store(false);
}

void TPlanner::WaitForWalk() {
    if (FWalker.joinable())
        FWalker.join();
}

std::optional<String> TPlanner::TakeFolder() {
    return TakeFirst(FFoldersLock, FCurrentFoldersToAdd);
}

std::optional<String> TPlanner::TakeFile() {
    return TakeFirst(FFilesLock, FCurrentFilesToAdd);
}

// Empties what is still queued without joining the walker, which may be taking entries meanwhile.
// The locks are held one after another, never together.
void TPlanner::CancelAddItems() {
    FStates.FCancelAddItems.MarkAsStarted();
    {
        const std::lock_guard lock(FNewItemsLock);
        FNewItems.clear();
    }
    {
        const std::lock_guard lock(FFoldersLock);
        FCurrentFoldersToAdd.clear();
    }
    {
        const std::lock_guard lock(FFilesLock);
        FCurrentFilesToAdd.clear();
    }
    FStates.FCancelAddItems.MarkAsExecuted();
}

void TPlanner::DelItems() {
    FStates.FDelItems.MarkAsStarted();
    // Comes before the removals, as the lists point to entries of the store.
    FSources.ClearLists();
    std::vector<String> items;
    {
        const std::lock_guard lock(FItemsToDelLock);
        items.swap(FItemsToDel);
    }
    for (const String& item : items)
        FSources.Root().Remove(item);
    FStates.FDelItems.MarkAsExecuted();
}

void TPlanner::ClearList() {
    FStates.FClearList.MarkAsStarted();
    FSources.SelPath.clear();
    {
        const std::lock_guard lock(FItemsToDelLock);
        // A removal left over from before the clearing could otherwise hit the same path added
        // again later.
        FItemsToDel.clear();
    }
    FSources.ClearLists();
    FSources.Root().Clear();
    FStates.FClearList.MarkAsExecuted();
}

void TPlanner::UpdateList() {
    FStates.FUpdateList.MarkAsStarted();
    FSources.UpdateList();
    // Both messages follow the rebuilding, so receivers see the new list.
    FMessenger.InformReceivers(jobs::msgSourceTreeFilled);
    FMessenger.InformReceivers(jobs::msgSourceListChanged);
    FStates.FUpdateList.MarkAsExecuted();
}

void TPlanner::UpdateDisplayStates() {
    FStates.FUpdateDisplayStates.MarkAsStarted();
    FSources.UpdateDisplayStates();
    FStates.FUpdateDisplayStates.MarkAsExecuted();
}

// ---------------------------------------------------------------------------
// Helpers of the adding commands

std::vector<String> OrderDroppedItems(std::span<const String> AItems) {
    // Folders come first, each ending in "/", and both groups keep their order: "/a/x.txt" and the
    // folder "/b" give "/b/", "/a/x.txt".
    std::vector<String> folders;
    std::vector<String> files;
    for (const String& item : AItems) {
        if (FactsOf(item).IsDirectory)
            folders.push_back(item.ends_with(u'/') ? item : item + u'/');
        else
            files.push_back(item);
    }
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

String LastPathForItems(std::span<const String> AItems) {
    if (AItems.empty())
        return {};
    if (AItems.size() == 1) {
        const String& item = AItems.front();
        if (FactsOf(item).IsDirectory)
            return item;
        // The parent folder: "/a/x.txt" gives "/a", "/x.txt" keeps the root "/", and a name
        // without a slash gives an empty text.
        const auto slash = item.rfind(u'/');
        return slash == String::npos ? String() : item.substr(0, slash == 0 ? 1 : slash);
    }
    // Shrinks to the prefix shared by all items, compared unit by unit: "/a/bc" and "/a/bd" leave
    // "/a/b". It is a view into the first item, hence the copy on return.
    StringView common = AItems.front();
    for (const String& item : AItems.subspan(1)) {
        const auto mismatch = std::mismatch(common.begin(), common.end(), item.begin(), item.end());
        common = common.substr(0, static_cast<std::size_t>(mismatch.first - common.begin()));
    }
    return String(common);
}

} // namespace morvane::app::sources
