/*
 * Walks booked folders and files and feeds them to the store. Execute empties the folder booking
 * first, then the file booking; each folder passes through AddFolder, which gathers paths by way
 * of the two listing functions, and AddFiles, which hands them to the store on all cores. Listing
 * failures go to the reader and do not end the walk, whereas a false result from AddFolder or
 * AddFiles means cancelled and ends it.
 */
#include "app/sources/Updater.h"

#include "platform/AtomicFileWriter.h"
#include "rtl/core/Parallel.h"
#include "rtl/strings/PathText.h"

#include <atomic>
#include <filesystem>
#include <system_error>

namespace morvane::app::sources {

namespace fs = std::filesystem;
using rtl::strings::PathFromText;
using rtl::strings::PathToText;

namespace {

/// Calls AEntry for each entry of AFolder; false (after reporting) when the
/// folder cannot be listed.
bool ForEachEntry(StringView AFolder, TFileInfoReader& AReader,
                  const std::function<bool(const fs::directory_entry&)>& AEntry) {
    std::error_code ec;
    fs::directory_iterator it(PathFromText(AFolder), fs::directory_options::none, ec);
    if (ec) {
        AReader.AddLookUpException(AFolder, ec.value());
        return false;
    }
    for (const fs::directory_iterator end; it != end;) {
        // A stop asked for by the callback is no listing failure, so the result is still true.
        if (!AEntry(*it))
            return true;
        it.increment(ec);
        if (ec)
            break;
    }
    if (ec)
        AReader.AddLookUpException(AFolder, ec.value());
    return !ec;
}

} // namespace

std::vector<String> ListSubFolders(StringView AFolder, const TCancelTest& ACanceled,
                                   TFileInfoReader& AReader) {
    std::vector<String> folders;
    std::vector<String> pending{String(AFolder)};
    bool canceled = false;
    while (!pending.empty() && !canceled) {
        const String folder = std::move(pending.back());
        pending.pop_back();
        // Marks where this folder's children start in the result. If it holds a and b, both are
        // appended, then b and a are pushed, so a is popped next and its child a/x follows b: a,
        // b, a/x.
        const std::size_t firstChild = folders.size();
        ForEachEntry(folder, AReader, [&](const fs::directory_entry& entry) {
            if (ACanceled && ACanceled()) {
                canceled = true;
                return false;
            }
            std::error_code ec;
            // The link test is needed because is_directory follows links.
            if (entry.is_symlink(ec) || !entry.is_directory(ec))
                return true;
            folders.push_back(PathToText(entry.path()));
            return true;
        });
        // Walk the children in listing order: push them in reverse.
        for (std::size_t i = folders.size(); i > firstChild; --i)
            pending.push_back(folders[i - 1]);
    }
    // The partial list is dropped. An empty result can also mean no subfolders, so the caller has
    // to test for cancellation itself.
    if (canceled)
        return {};
    return folders;
}

void ListFiles(StringView AFolder, TFileInfoReader& AReader,
               const std::function<bool(const String&)>& AFile) {
    ForEachEntry(AFolder, AReader, [&](const fs::directory_entry& entry) {
        std::error_code ec;
        if (!entry.is_regular_file(ec)) {
            // Folders are walked on their own; a dangling link names nothing.
            if (!ec && entry.is_directory(ec))
                return true;
            // status follows links: a missing target is passed over, other errors are reported
            // with their code, and things such as pipes or sockets are reported as not regular
            // files.
            const fs::file_status status = entry.status(ec);
            if (ec && ec != std::errc::no_such_file_or_directory &&
                ec != std::errc::not_a_directory)
                AReader.AddLookUpException(PathToText(entry.path()), ec.value());
            else if (!ec && !fs::is_directory(status))
                AReader.AddException(PathToText(entry.path()), read_errors::kNotARegularFile);
            return true;
        }
        // A safe write's temporary file (of a write going on, or left by a
        // killed run) is never a file of the user's.
        if (platform::IsSafeWriteTempName(entry.path().filename().native()))
            return true;
        return AFile(PathToText(entry.path()));
    });
}

// ACanceled must hold a callable, as the walk calls it without testing for an empty one.
TUpdater::TUpdater(TSourceInfoRoot& ARoot, bool AIncludeSubFolders, TCancelTest ACanceled)
    : FRoot(ARoot), FIncludeSubFolders(AIncludeSubFolders), FCanceled(std::move(ACanceled)) {}

bool TUpdater::AddFolder(StringView AFolder) {
    std::vector<String> folders;
    if (FIncludeSubFolders)
        folders = ListSubFolders(AFolder, FCanceled, FRoot.Reader());
    folders.emplace_back(AFolder);
    std::vector<String> files;
    for (const String& folder : folders) {
        bool canceled = false;
        ListFiles(folder, FRoot.Reader(), [&](const String& file) {
            if (FCanceled()) {
                canceled = true;
                return false;
            }
            files.push_back(file);
            return true;
        });
        if (canceled)
            return false;
        // The paths found wait in batches, not all at once: the store
        // holds each once they are added.
        if (files.size() >= kFilesPerBatch && !AddFiles(files))
            return false;
    }
    // Adds the remainder. With folders of 3000, 2000 and 10 files, the first 5000 go in together
    // after the second folder, because the size is tested only between folders, and the last 10 go
    // in here.
    return AddFiles(files);
}

bool TUpdater::AddFiles(std::vector<String>& AFiles) {
    // Reading each file's facts is the slow part: on all cores.
    std::atomic<bool> canceled{false};
    rtl::ForEachIndexInParallel(AFiles.size(), [&](std::size_t AIndex) {
        if (canceled.load(std::memory_order_relaxed))
            return;
        // Runs on several threads at once, so the cancel test must allow concurrent calls.
        // Additions already under way are completed.
        if (FCanceled())
            canceled.store(true, std::memory_order_relaxed);
        else
            FRoot.AddFile(AFiles[AIndex]);
    });
    AFiles.clear();
    return !canceled.load();
}

bool TUpdater::Execute(IBookedItems& AItems) {
    while (!FCanceled()) {
        const auto folder = AItems.TakeFolder();
        if (!folder)
            break;
        if (!AddFolder(*folder))
            return false;
    }
    while (!FCanceled()) {
        const auto file = AItems.TakeFile();
        // Only an empty file booking gives true; a cancel noticed after the last file was added
        // still gives false.
        if (!file)
            return true;
        FRoot.AddFile(*file);
    }
    return false;
}

} // namespace morvane::app::sources
