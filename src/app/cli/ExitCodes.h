#pragma once
// The exit codes of the command-line mode, for shell users and scripts.

namespace morvane::app::cli {

/// Every file was written or left unchanged (with "preview": nothing would change).
inline constexpr int kExitOk = 0;
/// With "preview": some file would change (as `diff` answers 1 for a difference).
inline constexpr int kExitChanges = 1;
/// The command line is invalid, names something that does not exist, or
/// names a profile that cannot be loaded completely.
inline constexpr int kExitInvalidCommandLine = 2;
/// Some files failed, were skipped or were not reached.
inline constexpr int kExitFilesFailed = 3;
/// The run was cancelled (a signal, or "cancel" at a file that cannot be written).
inline constexpr int kExitCancelled = 4;
/// The backup could not be made, so nothing was overwritten.
inline constexpr int kExitBackupFailed = 5;

} // namespace morvane::app::cli
