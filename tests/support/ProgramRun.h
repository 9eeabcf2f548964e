#pragma once
// Runs a program with an argument vector and given standard input, and
// collects its standard output, standard error and exit code.

#include "support/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace morvane::testing {

struct TProgramResult {
    int ExitCode = -1; ///< -1 when the program could not be started or was killed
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

/// Starts AProgram with AArguments (no shell involved), AInput as its
/// standard input, and waits for it. The streams go through files in a
/// temporary folder, so no pipe can fill up and stall either side.
inline TProgramResult RunProgram(const std::filesystem::path& AProgram,
                                 const std::vector<std::string>& AArguments,
                                 std::string_view AInput = {}) {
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
