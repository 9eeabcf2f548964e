/*
 * Starts other programs to open files, show them or edit them as text. Spawn is the one place
 * where a process is created; StartDetached builds on it for programs left running, RunToSuccess
 * for one whose exit status decides what happens next. Showing files first asks the file manager
 * service through dbus-send and waits for the verdict, then falls back to one xdg-open per folder.
 * Opening as text looks for an editor first and leaves the file to xdg-open when there is none.
 */
#include "platform/DesktopOpen.h"

#include "platform/RunProgram.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace morvane::platform {

namespace {

/// Starts AArguments[0] (looked up on PATH) with the arguments, standard
/// input from /dev/null and, when AQuiet, standard output to /dev/null.
/// The process id, or -errno.
pid_t Spawn(std::vector<std::string> AArguments, bool AQuiet) {
    // The pointers refer into the strings of AArguments, which this function owns by value, so
    // they stay good through the spawn call.
    std::vector<char*> argv;
    for (std::string& argument : AArguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (const int error = ::posix_spawn_file_actions_init(&actions))
        return -error;
    // These calls return the error number instead of setting errno; the first failure skips the
    // remaining steps, while the actions are still destroyed.
    int error =
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (error == 0 && AQuiet)
        error =
            ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (error == 0)
        error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -error;
}

/// Starts the program and leaves it running; 0 or an errno value.
int StartDetached(std::vector<std::string> AArguments) {
    const pid_t pid = Spawn(std::move(AArguments), false);
    if (pid < 0)
        return -pid;
    ReapInBackground(pid);
    return 0;
}

/// Runs the program to its end; whether it was started and exited with 0.
bool RunToSuccess(std::vector<std::string> AArguments) {
    const pid_t pid = Spawn(std::move(AArguments), true);
    if (pid < 0)
        return false;
    int status = 0;
    // A signal may interrupt the wait with EINTR; giving up then would leave the child unreaped
    // and its result unknown.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // A program killed by a signal has no exit code, so it counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// AName as an executable: itself when it holds a "/", else the first match
/// on PATH; empty when there is none.
std::filesystem::path FindExecutable(std::string_view AName) {
    if (AName.empty())
        return {};
    if (AName.find('/') != std::string_view::npos)
        return IsExecutableFile(AName) ? std::filesystem::path(AName) : std::filesystem::path();
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty element stands for the current folder: "/usr/bin::/bin" tries "/usr/bin", "."
        // and "/bin" in that order. Without a colon the rest is one folder and the loop ends after
        // it.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / AName;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return {};
}

} // namespace

int OpenWithDesktop(const std::filesystem::path& APath) {
    return StartDetached({"xdg-open", APath.string()});
}

std::string FileUri(const std::filesystem::path& APath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : APath.string()) {
        // char may be signed, and a negative value would index outside kHex below. The bytes 0xC3
        // 0xA9 become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~' || byte == '/';
        if (plain) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

void ShowInFileManager(std::vector<std::filesystem::path> AFiles) {
    if (AFiles.empty())
        return;
    std::thread([files = std::move(AFiles)] { ShowInFileManagerAndWait(files); }).detach();
}

TShowOutcome ShowInFileManagerAndWait(const std::vector<std::filesystem::path>& AFiles) {
    if (AFiles.empty())
        return TShowOutcome::shoNothing;
    std::string uris;
    for (const std::filesystem::path& file : AFiles)
        uris += (uris.empty() ? "" : ",") + FileUri(file);
    if (RunToSuccess({"dbus-send", "--session", "--print-reply",
                      "--dest=org.freedesktop.FileManager1", "--type=method_call",
                      "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1.ShowItems",
                      "array:string:" + uris, "string:"}))
        return TShowOutcome::shoFileManager;
    std::set<std::filesystem::path> folders;
    bool opened = false;
    // insert reports true only for a folder not yet seen: /a/x, /a/y and /b/z open /a and /b. The
    // call stands left of ||, so an earlier success does not skip it.
    for (const std::filesystem::path& file : AFiles)
        if (folders.insert(file.parent_path()).second)
            opened = OpenWithDesktop(file.parent_path()) == 0 || opened;
    return opened ? TShowOutcome::shoFolders : TShowOutcome::shoNothing;
}

std::filesystem::path FindTextEditor(const std::string& AConfigured) {
    if (auto editor = FindExecutable(AConfigured); !editor.empty())
        return editor;
    for (const char* variable : {"VISUAL", "EDITOR"})
        if (const char* value = std::getenv(variable))
            if (auto editor = FindExecutable(value); !editor.empty())
                return editor;
    return {};
}

int OpenWithTextEditor(const std::filesystem::path& AFile, const std::string& AConfigured) {
    const std::filesystem::path editor = FindTextEditor(AConfigured);
    if (editor.empty())
        return OpenWithDesktop(AFile);
    return StartDetached({editor.string(), AFile.string()});
}

} // namespace morvane::platform
