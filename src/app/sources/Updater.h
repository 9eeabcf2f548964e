#pragma once
// The folder walk that adds booked folders and files to the source list.

#include "app/sources/Sources.h"

#include <functional>
#include <optional>
#include <vector>

namespace morvane::app::sources {

/// The booked paths the walk takes up one at a time, in booking order.
class IBookedItems {
public:
    virtual ~IBookedItems() = default;
    /// The next booked folder, taken out of the booking; nothing when none is left.
    virtual std::optional<String> TakeFolder() = 0;
    /// The next booked file, taken out of the booking; nothing when none is left.
    virtual std::optional<String> TakeFile() = 0;
};

/// Whether the walk shall stop at its next check point.
using TCancelTest = std::function<bool()>;

/// Every folder below AFolder at every depth, in walk order (a folder before
/// its subfolders; symbolic links to folders are not entered, so that no
/// file is reached twice and no loop is possible). Folders that cannot be
/// listed are reported to AReader and skipped. Nothing when ACanceled says
/// stop while listing.
std::vector<String> ListSubFolders(StringView AFolder, const TCancelTest& ACanceled,
                                   TFileInfoReader& AReader);

/// Calls AFile for every file directly in AFolder (symbolic links to files
/// included), until it returns false. A name that cannot be held as text is
/// reported to AReader as invalid characters and skipped; so is a folder that
/// cannot be listed. Temporary files of safe writes are passed over.
void ListFiles(StringView AFolder, TFileInfoReader& AReader,
               const std::function<bool(const String&)>& AFile);

/// The walk: for each booked folder, its subfolders (when included) and then
/// the folder itself, each folder's files added to the store; then each
/// booked file. Stops before the next folder or file once ACanceled says so;
/// what was added stays.
class TUpdater {
public:
    TUpdater(TSourceInfoRoot& ARoot, bool AIncludeSubFolders, TCancelTest ACanceled);

    /// True when every booked path was taken up, false when cancelled.
    bool Execute(IBookedItems& AItems);

    /// Paths listed before they are added (on all cores) as one batch.
    static constexpr std::size_t kFilesPerBatch = 4096;

private:
    bool AddFolder(StringView AFolder);
    /// Adds the files and empties the list; false when cancelled.
    bool AddFiles(std::vector<String>& AFiles);

    TSourceInfoRoot& FRoot;
    const bool FIncludeSubFolders;
    const TCancelTest FCanceled;
};

} // namespace morvane::app::sources
