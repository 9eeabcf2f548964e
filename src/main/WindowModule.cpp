// The window module's entry (the only symbol it exports).

#include "main/WindowModule.h"

#include "ui/shell/Application.h"

#include <type_traits>
#include <utility>

extern "C" __attribute__((visibility("default"))) int
morvane_run_windows(int* AArgc, char** AArgv, morvane::app::forms::TWindowStart* AStart) {
    return morvane::ui::shell::RunWindowedProgram(*AArgc, AArgv, std::move(*AStart));
}

// The loader looks the entry up by this name with this type.
static_assert(std::is_same_v<decltype(morvane_run_windows), morvane::windows_module::TRunWindows>);
