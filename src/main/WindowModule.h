#pragma once
// The window module: the windows, Qt and the libraries Qt needs live in a
// shared module beside the program, loaded only when a window is wanted, so
// that a command-line run never loads them. Its one entry runs the windowed
// program.

#include "app/forms/MainForm.h"

namespace morvane::windows_module {

/// The module's file name, and where it is looked for relative to the
/// program's folder: beside it (the build folder), then the library folder
/// of an installed layout.
inline constexpr char kFileName[] = "morvane_windows.so";
inline constexpr char kInstalledFolder[] = MORVANE_WINDOWS_MODULE_FOLDER;

/// The entry's name and type: runs the windows until the main window
/// closes, with what AStart asks of them; returns the exit code. AArgc and
/// AArgv stay valid until it returns (Qt keeps them).
inline constexpr char kEntryName[] = "morvane_run_windows";
extern "C" {
typedef int TRunWindows(int* AArgc, char** AArgv, app::forms::TWindowStart* AStart);
}

} // namespace morvane::windows_module
