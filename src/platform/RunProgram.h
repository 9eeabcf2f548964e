#pragma once
// Starting a program file and waiting a bounded time for it to end.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::platform {

/// How a run of a program ended.
/// - rpoFinished: it ended within the time allowed; ExitCode is its exit
///   status (128 + the signal number when a signal ended it).
/// - rpoNotStarted: it could not be started (not an executable file, no
///   permission, a missing working folder); Error holds the errno value.
/// - rpoTimedOut: it was still running when the time was up; it goes on
///   running on its own and is reaped in the background when it ends.
enum class TRunOutcome { rpoFinished, rpoNotStarted, rpoTimedOut };

struct TRunResult {
    TRunOutcome Outcome = TRunOutcome::rpoNotStarted;
    int ExitCode = 0;
    int Error = 0;
};

/// Whether APath is a regular file (a link followed) that the user may
/// execute.
bool IsExecutableFile(const std::filesystem::path& APath);

/// Runs the program file AProgram without arguments and without a shell (an
/// argument vector of its own path only), in AWorkingFolder, with standard
/// input from /dev/null and the other standard streams inherited. Waits until
/// it ends, but no longer than ATimeout.
TRunResult RunProgram(const std::filesystem::path& AProgram,
                      const std::filesystem::path& AWorkingFolder,
                      std::chrono::milliseconds ATimeout);

/// Starts AArguments[0] with the arguments AArguments (program first) as
/// an argument vector, never through a shell, with standard input from
/// /dev/null, and does not wait for it: it is reaped in the background when
/// it ends. 0 when it started, else the errno value (an empty vector gives
/// EINVAL).
int StartProgram(const std::vector<std::string>& AArguments);

/// Waits for the child process APid on a background thread, so that it leaves
/// no zombie once it ends.
void ReapInBackground(int APid);

} // namespace morvane::platform
