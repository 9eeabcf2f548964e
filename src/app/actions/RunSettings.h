#pragma once
// What the variable actions of a run may do outside the text: the code page
// for reading files, whether scripts may run and for how long, the clock,
// and where warnings go.

#include "rtl/strings/DateTimeText.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace morvane::app::actions {

/// Why a script of a file-content action did not run to its end.
/// - swNotAllowed: running scripts is not allowed in this run; the file was
///   read without running it.
/// - swNotExecutable: the script is not an executable file (or could not be
///   started) and was passed over.
/// - swTimedOut: the script was still running when the wait ended; the file
///   was read while it goes on running.
enum class TScriptWarning { swNotAllowed, swNotExecutable, swTimedOut };

struct TRunSettings {
    /// The code page for files whose encoding is ambiguous (pure ASCII); the
    /// caller sets the options' default code page here.
    std::uint32_t DefaultCodePage = 65001;
    /// Scripts of file-content actions run only when this is set (the user
    /// allows it explicitly); otherwise they are never started.
    bool AllowScripts = false;
    /// The longest wait for a script to end.
    std::chrono::milliseconds ScriptTimeout{60000};
    /// The current time; the system clock when empty.
    std::function<rtl::strings::TDateTime()> Clock;
    /// Receives a warning about a script; ignored when empty.
    std::function<void(TScriptWarning AWarning, const std::filesystem::path& AScript)>
        OnScriptWarning;

    rtl::strings::TDateTime Now() const {
        return Clock ? Clock() : std::chrono::system_clock::now();
    }
    void Warn(TScriptWarning AWarning, const std::filesystem::path& AScript) const {
        if (OnScriptWarning)
            OnScriptWarning(AWarning, AScript);
    }
};

} // namespace morvane::app::actions
