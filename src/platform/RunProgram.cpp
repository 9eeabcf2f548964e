/*
 * Starts child programs with posix_spawn, either waiting a bounded time for the end or not waiting
 * at all. RunProgram prepares the child's input and working folder, spawns it, then polls until it
 * ends or the deadline passes. StartProgram returns as soon as the spawn has succeeded or failed.
 * A child nobody waits for any longer goes to ReapInBackground, which collects its status on a
 * detached thread.
 */
#include "platform/RunProgram.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace morvane::platform {

namespace {

/// Owns the file actions of one spawn.
class TSpawnActions {
public:
    TSpawnActions() { FError = ::posix_spawn_file_actions_init(&FActions); }
    // Destroys the actions only if init succeeded; otherwise there is nothing to release.
    ~TSpawnActions() {
        if (FError == 0)
            ::posix_spawn_file_actions_destroy(&FActions);
    }
    // A copy would destroy the same file actions twice.
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;

    /// Standard input from /dev/null, so that a program waiting for input
    /// cannot take the terminal of a command-line run; then the working folder.
    int Prepare(const std::filesystem::path& AWorkingFolder) {
        if (FError != 0)
            return FError;
        if (const int error = ::posix_spawn_file_actions_addopen(&FActions, STDIN_FILENO,
                                                                 "/dev/null", O_RDONLY, 0))
            return error;
        return ::posix_spawn_file_actions_addchdir_np(&FActions, AWorkingFolder.c_str());
    }
    const posix_spawn_file_actions_t* Get() const { return &FActions; }

private:
    posix_spawn_file_actions_t FActions{};
    int FError = 0;
};

int ExitCodeOf(int AStatus) {
    // An exit with status 3 gives 3; an end by signal 9 gives 128 + 9 = 137, as shells report it.
    if (WIFEXITED(AStatus))
        return WEXITSTATUS(AStatus);
    if (WIFSIGNALED(AStatus))
        return 128 + WTERMSIG(AStatus);
    return 0;
}

} // namespace

bool IsExecutableFile(const std::filesystem::path& APath) {
    // With an error code, a missing or unreachable path yields false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(APath, error) && ::access(APath.c_str(), X_OK) == 0;
}

TRunResult RunProgram(const std::filesystem::path& AProgram,
                      const std::filesystem::path& AWorkingFolder,
                      std::chrono::milliseconds ATimeout) {
    // Starts out as rpoNotStarted, so the early returns below need to fill in only Error.
    TRunResult result;
    // The working folder is entered before the program is looked up: a
    // relative path would be taken from there.
    std::error_code pathError;
    std::string program = std::filesystem::absolute(AProgram, pathError).string();
    if (pathError) {
        result.Error = pathError.value();
        return result;
    }
    TSpawnActions actions;
    if (const int error = actions.Prepare(AWorkingFolder)) {
        result.Error = error;
        return result;
    }
    // The child gets writable pointers, hence the non-const string above, which must outlive the
    // spawn call.
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    if (const int error =
            ::posix_spawn(&pid, program.c_str(), actions.Get(), nullptr, argv, environ)) {
        result.Error = error;
        return result;
    }

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + ATimeout;
    std::chrono::milliseconds pause{1};
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which leads on to the deadline check.
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            result.Outcome = TRunOutcome::rpoFinished;
            result.ExitCode = ExitCodeOf(status);
            return result;
        }
        if (ended < 0 && errno != EINTR) {
            // Reaped elsewhere: it has ended, its status is lost.
            result.Outcome = TRunOutcome::rpoFinished;
            return result;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            break;
        // The nap is cut to the time left, and the loop polls once more after it, so a program
        // ending during the last nap still counts as finished. A zero timeout polls once.
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        // Pauses grow 1, 2, 4, 8, 16, 32, then stay at 50 ms: short programs are noticed quickly,
        // long ones cost few wake-ups.
        pause = std::min(pause * 2, std::chrono::milliseconds{50});
    }
    ReapInBackground(pid);
    result.Outcome = TRunOutcome::rpoTimedOut;
    return result;
}

int StartProgram(const std::vector<std::string>& AArguments) {
    if (AArguments.empty() || AArguments.front().empty())
        return EINVAL;
    posix_spawn_file_actions_t actions{};
    if (const int error = ::posix_spawn_file_actions_init(&actions))
        return error;
    int error =
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Copied because argv needs writable characters; its pointers go into these strings, which
    // must not change before the spawn.
    std::vector<std::string> arguments = AArguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (error == 0)
        error = ::posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // Only a successful spawn leaves a child to wait for.
    if (error == 0)
        ReapInBackground(pid);
    return error;
}

void ReapInBackground(int APid) {
    // The pid is captured by value because the detached thread outlives this call.
    std::thread([APid] {
        int status = 0;
        // Retries only when a signal interrupted the wait; any other error ends the thread.
        while (::waitpid(APid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace morvane::platform
