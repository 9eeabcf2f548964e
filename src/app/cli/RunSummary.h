#pragma once
// What a command-line run tells the shell at its end: one summary line in
// which every file the run came upon has exactly one count, the files that
// failed or were left alone, and the exit code that follows from the counts.

#include "app/output/OutputInfo.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace morvane::app::cli {

using rtl::strings::String;
using rtl::strings::StringView;

/// Why a file or path the run came upon was left alone.
enum class TSkipReason {
    skrNotFound,         ///< a path of the command line that does not exist
    skrNotRegularFile,   ///< named, but neither a regular file nor a folder (FIFO, device)
    skrNotText,          ///< refused by the check: no text that survives a read and write
    skrNotProcessed,     ///< a path that cannot be looked up or listed (too long, no access)
    skrNotAllowed,       ///< named by the profile's evaluation file, without the user's consent
};
inline constexpr std::size_t kSkipReasonCount = 5;

/// The few words of the summary line for a reason ("not found").
std::string_view SkipReasonWords(TSkipReason AReason);
/// The standard-error line naming a file left alone and why (ADetail, the
/// translated reason the reader gave, when there is one); the path is shown
/// with undecodable bytes as U+FFFD; ends in a line break.
std::string SkipMessage(const String& APath, TSkipReason AReason, StringView ADetail = {});

/// How a run ended.
/// - reCompleted: every file was attempted (each may still have failed);
/// - reFailed: the run broke off for an error of its own;
/// - reCancelled: by the user (a signal, or "cancel" at a conflict);
/// - reBackupFailed: a backup could not be made; no file was touched after it.
enum class TRunEnd { reCompleted, reFailed, reCancelled, reBackupFailed };

TRunEnd RunEndOf(output::TOutputResult AResult);

/// The outcome of the files of a run; each file is in exactly one count but
/// the aliases, which are other names of files counted already. In a
/// preview, Written counts the files that would be written.
struct TRunCounts {
    std::size_t Written = 0;
    std::size_t Unchanged = 0;
    std::size_t Failed = 0;
    /// Left alone, by reason (indexed by TSkipReason).
    std::array<std::size_t, kSkipReasonCount> Skipped{};
    /// Files the run did not come to (it ended early).
    std::size_t NotReached = 0;
    /// Further names of files processed once under another name.
    std::size_t Aliases = 0;
    TRunEnd End = TRunEnd::reCompleted;

    std::size_t SkippedTotal() const;
    std::size_t& SkippedFor(TSkipReason AReason) {
        return Skipped[static_cast<std::size_t>(AReason)];
    }
};

/// Adds the status of every item of an output run's list to ACounts:
/// written, unchanged, failed (a failed backup too), not reached.
void CountOutcomes(const output::TOutputInfoList& AList, TRunCounts& ACounts);

/// The paths a run left alone before processing, each once with the reason
/// it was first recorded with.
class TSkippedPaths {
public:
    /// False when the path was recorded before (it keeps its first reason).
    bool Add(const String& APath, TSkipReason AReason);
    /// Adds the paths to the counts of their reasons, leaving out those that
    /// the output list AProcessed holds (reached by another way, they are
    /// counted with its outcomes).
    void CountInto(TRunCounts& ACounts, const output::TOutputInfoList& AProcessed) const;
    bool IsEmpty() const { return FPaths.empty(); }

private:
    std::map<String, TSkipReason> FPaths;
};

/// "2 written, 3 unchanged, 1 failed" (a preview: "2 would change, ..."),
/// then ", N skipped (n reason, ...)" and ", N not reached" when there are
/// any, "; N aliases" when there are any, "; cancelled" for a cancelled run,
/// and "; backup NAME" when the archive ABackupFile exists; ends in a line
/// break.
std::string SummaryLine(const TRunCounts& ACounts, bool APreview,
                        const std::filesystem::path& ABackupFile);

/// One line per file that failed, with its target path and error message.
void ReportFailures(const output::TOutputInfoList& AList, std::ostream& AErrors);

/// The exit code the counts give (see ExitCodes.h), the first that applies:
/// kExitBackupFailed after a failed backup, kExitCancelled for a cancelled
/// run, kExitFilesFailed when the run broke off or some file failed, was
/// skipped or not reached, kExitChanges for a preview in which some file
/// would change, else kExitOk. Aliases change nothing: their file is counted.
int ExitCodeOf(const TRunCounts& ACounts, bool APreview);

} // namespace morvane::app::cli
