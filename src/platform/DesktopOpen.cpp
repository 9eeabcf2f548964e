/*
 * Starts a child process found through PATH and leaves the waiting to ReapInBackground, so a
 * result of 0 says only that it started, not that the file was opened.
 */
#include "platform/DesktopOpen.h"

#include "platform/RunProgram.h"

#include <spawn.h>
#include <string>

extern char** environ;

namespace morvane::platform {

int OpenWithDesktop(const std::filesystem::path& APath) {
    std::string program = "xdg-open";
    std::string argument = APath.string();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0)
        return error;
    ReapInBackground(pid);
    return 0;
}

} // namespace morvane::platform
