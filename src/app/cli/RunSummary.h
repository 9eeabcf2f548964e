#pragma once
// What a command-line run tells the shell at its end: one summary line, the
// files that failed, and the exit code.

#include "app/output/OutputInfo.h"

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>

namespace morvane::app::cli {

/// The outcome of the files of a run. In a preview, Written counts the
/// files that would be written.
struct TRunCounts {
    std::size_t Written = 0;
    std::size_t Unchanged = 0;
    std::size_t Failed = 0;
    /// Files the run did not come to (it was cancelled or a backup failed).
    std::size_t NotReached = 0;
    /// Further paths of the run's files (no files of their own: each file
    /// is counted once, above).
    std::size_t Aliases = 0;
};

TRunCounts CountOutcomes(const output::TOutputInfoList& AList);

/// "2 written, 3 unchanged, 1 failed" (a preview: "2 would change, ..."),
/// followed by the files not reached and the aliases when there are any
/// ("2 aliases") and by the name of
/// the backup archive ABackupFile when it exists; ends in a line break.
std::string SummaryLine(const TRunCounts& ACounts, bool APreview,
                        const std::filesystem::path& ABackupFile);

/// One line per file that failed, with its target path and error message.
void ReportFailures(const output::TOutputInfoList& AList, std::ostream& AErrors);

/// The exit code of a write run: kExitOk when every file was written or left
/// unchanged, kExitFilesFailed when some failed or were skipped,
/// kExitCancelled, kExitBackupFailed.
int WriteExitCode(output::TOutputResult AResult, const TRunCounts& ACounts);
/// The exit code of a preview: kExitFilesFailed when some file could not be
/// processed, else kExitChanges when some file would change, else kExitOk.
int PreviewExitCode(const TRunCounts& ACounts);

} // namespace morvane::app::cli
