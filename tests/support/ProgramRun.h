#pragma once
// Runs a program with an argument vector and given standard input, and
// collects its standard output, standard error and exit code.

#include "support/TempFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace morvane::testing {

struct TProgramResult {
    int ExitCode = -1; ///< -1 when the program could not be started or was killed
    bool TimedOut = false; ///< killed after the time limit (it hung)
    std::string Output;
    std::string Errors;
};

/// The program's path followed by its arguments.
inline std::vector<std::string> CommandLineOf(const std::filesystem::path& AProgram,
                                              const std::vector<std::string>& AArguments) {
    std::vector<std::string> commandLine{AProgram.string()};
    commandLine.insert(commandLine.end(), AArguments.begin(), AArguments.end());
    return commandLine;
}

/// The null-terminated vector exec and spawn take (arguments or
/// environment), pointing into AStrings, which must outlive it.
inline std::vector<char*> ArgumentVector(std::vector<std::string>& AStrings) {
    std::vector<char*> argv;
    for (std::string& argument : AStrings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return argv;
}

/// Waits until the child APid has ended or ALimit has passed; true when it
/// ended. Waits on a process handle, so nothing polls or sleeps.
inline bool WaitForEnd(pid_t APid, std::chrono::milliseconds ALimit) {
    const int handle = static_cast<int>(::syscall(SYS_pidfd_open, APid, 0));
    if (handle < 0)
        return true; // no process handles: the caller waits without a limit
    pollfd ended{.fd = handle, .events = POLLIN, .revents = 0};
    int ready = 0;
    while ((ready = ::poll(&ended, 1, static_cast<int>(ALimit.count()))) < 0 && errno == EINTR) {
    }
    ::close(handle);
    return ready > 0;
}

/// Starts AProgram with AArguments (no shell involved), AInput as its
/// standard input, and waits for it; with ALimit, a program still running
/// after it is killed (TimedOut). The streams go through files in a
/// temporary folder, so no pipe can fill up and stall either side.
inline TProgramResult RunProgram(const std::filesystem::path& AProgram,
                                 const std::vector<std::string>& AArguments,
                                 std::string_view AInput = {},
                                 std::optional<std::chrono::milliseconds> ALimit = {}) {
    TTempFolder streams;
    const std::string in = streams.Write("stdin", AInput).string();
    const std::string out = (streams / "stdout").string();
    const std::string err = (streams / "stderr").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> arguments = CommandLineOf(AProgram, AArguments);
    std::vector<char*> argv = ArgumentVector(arguments);

    TProgramResult result;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, arguments[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    if (ALimit && !WaitForEnd(pid, *ALimit)) {
        result.TimedOut = true;
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    result.Output = TTempFolder::Read(out);
    result.Errors = TTempFolder::Read(err);
    return result;
}

} // namespace morvane::testing
