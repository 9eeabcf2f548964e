#pragma once
// The backup commands of the command line: listing the backup archives and
// restoring every file of one of them.

#include "rtl/strings/Types.h"

#include <iosfwd>

namespace morvane::app::cli {

using rtl::strings::String;
using rtl::strings::StringView;

/// Whether AName can name a backup archive: "yyyymmddThhnnss", with or
/// without ".zip". Anything else (a path, "..", another file) is refused
/// before it comes near the file system.
bool IsBackupName(StringView AName);

/// Writes one line per archive of the backup folder, newest first: its name
/// (the value "restore" takes) and its local date and time as ISO 8601
/// ("2026-12-31 17:17:49", with " (run 2)" for a later run of the same
/// second). When there is none, AErr is told so. Returns kExitOk.
int ListBackups(std::ostream& AOut, std::ostream& AErr);

/// Restores every file of the archive AName to the path it came from,
/// writing one line per file with its outcome to AOut, and the result text
/// to AOut (success) or AErr. Returns kExitOk when every file was restored,
/// kExitFilesFailed when one failed or had no data in the archive (or the
/// archive held none), kExitInvalidCommandLine when AName is no backup name
/// or no such archive exists.
int RestoreBackup(StringView AName, std::ostream& AOut, std::ostream& AErr);

} // namespace morvane::app::cli
