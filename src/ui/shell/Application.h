#pragma once
// The windowed program: Qt's application object, the main loop, the data
// module and the windows, and their orderly end.

#include "app/forms/MainForm.h"

namespace morvane::ui::shell {

/// Runs the windowed program until its main window closes; returns the exit
/// code. AStart says what the window does once it shows.
int RunWindowedProgram(int& AArgc, char** AArgv, app::forms::TWindowStart AStart);

} // namespace morvane::ui::shell
