#pragma once
// Runs a program from PATH for a test (a reference tool such as `diff` or
// `patch`), with an argument vector and never through a shell.

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace morvane::testing {

/// Runs AArguments (the first is the program) with standard output written
/// to AStdout and standard error discarded; the exit status, or -1 when the
/// program could not be started or did not end normally.
inline int RunExternalTool(const std::vector<std::string>& AArguments,
                           const std::filesystem::path& AStdout = "/dev/null") {
    std::vector<char*> argv;
    for (const std::string& argument : AArguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, AStdout.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace morvane::testing
