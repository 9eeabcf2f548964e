#pragma once
// Runs a program with a pseudo-terminal as its standard input and standard
// error (what a person at a shell gives it) and its standard output in a
// file, and plays the person: waits for texts on the terminal and types
// answers.

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::testing {

class TTerminalRun {
public:
    /// Starts AProgram with AArguments (no shell involved).
    TTerminalRun(const std::filesystem::path& AProgram, const std::vector<std::string>& AArguments)
        : FOutputPath(FStreams / "stdout") {
        std::vector<std::string> arguments = CommandLineOf(AProgram, AArguments);
        std::vector<char*> argv = ArgumentVector(arguments);
        const std::string output = FOutputPath.string();

        // Everything the child needs is prepared before the fork: between
        // fork and exec only async-signal-safe calls are allowed.
        FPid = ::forkpty(&FMaster, nullptr, nullptr, nullptr);
        if (FPid == 0) {
            const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~TTerminalRun() {
        if (FPid > 0 && !FReaped) {
            ::kill(FPid, SIGKILL);
            Reap();
        }
        if (FMaster >= 0)
            ::close(FMaster);
    }
    TTerminalRun(const TTerminalRun&) = delete;
    TTerminalRun& operator=(const TTerminalRun&) = delete;

    bool Started() const { return FPid > 0 && FMaster >= 0; }

    /// Reads the terminal until AText appears after what earlier waits
    /// consumed; false when the program ends or nothing comes for 30 s.
    bool WaitFor(const std::string& AText) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            if (const auto found = FScreen.find(AText, FConsumed); found != std::string::npos) {
                FConsumed = found + AText.size();
                return true;
            }
            if (!ReadSome(deadline))
                return false;
        }
    }

    /// Types ALine and Enter.
    void Type(const std::string& ALine) {
        const std::string keys = ALine + "\n";
        [[maybe_unused]] const ssize_t written = ::write(FMaster, keys.data(), keys.size());
    }

    /// Sends the program a signal (as kill(1) would, not through the terminal).
    bool Signal(int ASignal) const { return FPid > 0 && ::kill(FPid, ASignal) == 0; }

    /// Reads the terminal to its end and waits for the program; its exit
    /// code, or -1 when it was killed or did not end within 30 s.
    int Finish() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ReadSome(deadline)) {
        }
        if (!Reap() || !WIFEXITED(FStatus))
            return -1;
        return WEXITSTATUS(FStatus);
    }

    /// Everything the program wrote to the terminal so far (standard error
    /// and the echo of what was typed).
    const std::string& Screen() const { return FScreen; }
    /// What the program wrote to standard output; complete after Finish().
    std::string Output() const { return TTempFolder::Read(FOutputPath); }

private:
    /// Appends what the terminal has within the deadline; false at its end
    /// (the program closed it) or when the deadline passed.
    bool ReadSome(std::chrono::steady_clock::time_point ADeadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            ADeadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watch{FMaster, POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::read(FMaster, buffer, sizeof buffer);
        if (got <= 0)
            return false; // EIO once the program closed its side
        FScreen.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    bool Reap() {
        for (int attempt = 0; attempt < 300; ++attempt) {
            const pid_t done = ::waitpid(FPid, &FStatus, WNOHANG);
            if (done == FPid)
                return FReaped = true;
            if (done < 0 && errno != EINTR)
                return false;
            ::usleep(100'000);
        }
        return false;
    }

    TTempFolder FStreams;
    std::filesystem::path FOutputPath;
    int FMaster = -1;
    pid_t FPid = -1;
    int FStatus = 0;
    bool FReaped = false;
    std::string FScreen;
    std::size_t FConsumed = 0;
};

} // namespace morvane::testing
