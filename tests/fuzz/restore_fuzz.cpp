// A backup archive of any content (entries named with "../", absolute paths,
// drive letters, UNC names, symbolic links, duplicates ...): listing and
// restoring it must not crash, and nothing may be written anywhere but to the
// paths the archive records below the folder given as the recorded root.
//
// The archive records its paths below "/fuzzroot", a folder that does not
// exist; before the restore they are moved below the fresh root folder of
// this run (entry names and comments both), so that the fuzzer can aim at
// the root without knowing where it is. Entries recording paths anywhere
// else stay unchecked. The run works in a sandbox folder: the archive, the
// root and, as the current folder, an empty folder; afterwards the sandbox
// may have gained nothing but restored files and folders on their way below
// the root.

#include "FuzzInput.h"
#include "app/output/Backup.h"
#include "app/output/Restore.h"
#include "support/TempFolder.h"

#include <set>
#include <string>
#include <system_error>
#include <zip.h>

using namespace morvane;
using namespace morvane::app::output;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPlaceholderRoot = "/fuzzroot";

/// The path with a leading `from` (a whole first part) replaced by `to`.
std::optional<std::string> Rebased(std::string_view APath, std::string_view AFrom,
                                   std::string_view ATo) {
    if (!APath.starts_with(AFrom) || (APath.size() > AFrom.size() && APath[AFrom.size()] != '/'))
        return std::nullopt;
    return std::string(ATo) + std::string(APath.substr(AFrom.size()));
}

/// Moves the entries recorded below the placeholder root below ARoot. An
/// archive libzip cannot rewrite stays as it is: none of its paths then lie
/// below the root.
void MovePlaceholderRoot(const fs::path& AArchive, const fs::path& ARoot) {
    int error = 0;
    zip* archive = zip_open(AArchive.c_str(), 0, &error);
    if (!archive)
        return;
    const std::string rootName = BackupEntryName(ARoot);
    const std::string_view placeholderName = kPlaceholderRoot.substr(1);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_uint32_t length = 0;
        if (const char* comment = zip_file_get_comment(archive, index, &length, ZIP_FL_ENC_RAW))
            if (const auto path = PathOfBackupComment(std::string_view(comment, length)))
                if (const auto moved = Rebased(path->string(), kPlaceholderRoot, ARoot.string())) {
                    const std::string newComment = BackupEntryComment(*moved);
                    zip_file_set_comment(archive, index, newComment.data(),
                                         static_cast<zip_uint16_t>(newComment.size()), 0);
                }
        if (const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW))
            if (const auto moved = Rebased(name, placeholderName, rootName))
                zip_file_rename(archive, index, moved->c_str(), ZIP_FL_ENC_UTF_8);
    }
    if (zip_close(archive) != 0)
        zip_discard(archive);
}

/// Whether the path names something below the folder, without resolving
/// "..": the restorer itself must refuse what leads out of it.
bool IsTextuallyBelow(const fs::path& APath, const fs::path& AFolder) {
    return APath.string().starts_with(AFolder.string() + "/");
}

bool IsBelow(const fs::path& APath, const fs::path& AFolder) {
    const fs::path relative = APath.lexically_normal().lexically_relative(AFolder);
    return !relative.empty() && relative.is_relative() && *relative.begin() != "..";
}

std::set<fs::path> Contents(const fs::path& AFolder) {
    std::set<fs::path> contents;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(AFolder, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error)
            fuzz::PropertyBroken("the sandbox cannot be walked");
        contents.insert(it->path());
    }
    return contents;
}

/// What the restore added to the sandbox: only restored files and folders
/// on their way, below the root.
void CheckAdded(const std::set<fs::path>& ABefore, const std::set<fs::path>& AAfter,
                const fs::path& ARoot, const std::set<fs::path>& ARestored) {
    for (const fs::path& path : AAfter) {
        if (ABefore.contains(path))
            continue;
        if (!IsBelow(path, ARoot))
            fuzz::PropertyBroken("the restore wrote outside the recorded root");
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(path, error)) && !ARestored.contains(path))
            fuzz::PropertyBroken("the restore wrote a file no restored entry records");
    }
}

/// Restores with the current folder set to an empty folder of the sandbox,
/// where a write to a relative path would show.
TRestoreResult RestoreFrom(TRestorer& ARestorer, const fs::path& AWorkingFolder) {
    const fs::path previous = fs::current_path();
    fs::current_path(AWorkingFolder);
    const TRestoreResult result = ARestorer.RestoreFileList();
    fs::current_path(previous);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testing::TTempFolder sandbox;
    const fs::path root = sandbox / "root";
    const fs::path backups = sandbox / "backups";
    fs::create_directories(root);
    fs::create_directories(backups);
    fs::create_directories(sandbox / "cwd");
    const fs::path archive = backups / "20240102T030405.zip";
    std::FILE* out = std::fopen(archive.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0)
        fuzz::PropertyBroken("the archive cannot be written");

    TRestorer restorer(backups);
    restorer.ReadAvailableBackups();
    if (restorer.GetBackupCount() != 1)
        fuzz::PropertyBroken("the archive is not listed");
    restorer.ReadContainedFiles(0);

    MovePlaceholderRoot(archive, root);
    restorer.ReadContainedFiles(0);
    for (TRestoreInfo& info : restorer.RestoreList)
        info.Checked = IsTextuallyBelow(info.FullPath, root);
    const std::set<fs::path> before = Contents(sandbox.Path());
    RestoreFrom(restorer, sandbox / "cwd");

    std::set<fs::path> restored;
    for (const TRestoreInfo& info : restorer.RestoreList)
        if (info.State == TRestoreState::rstRestored) {
            if (!info.Checked || info.FullPath != info.FullPath.lexically_normal())
                fuzz::PropertyBroken("an entry was restored that should not have been");
            restored.insert(info.FullPath);
        }
    CheckAdded(before, Contents(sandbox.Path()), root, restored);
    return 0;
}
