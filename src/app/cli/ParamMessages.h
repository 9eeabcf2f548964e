#pragma once
// What the program says about a command line it refuses: the fault, named
// so that the user can mend it.

#include "app/cli/ParamManager.h"

#include <string>

namespace morvane::app::cli {

/// One line (with its "morvane: " prefix and line break) that says what is
/// wrong with the command line: the option, value, file or path at fault
/// and, where it helps, what to write instead. Empty for ppkNone.
std::string ParamProblemMessage(const TParamProblem& AProblem);

} // namespace morvane::app::cli
