#pragma once
// The command-line run: a profile runs over the files and folders of the
// command line without a window, through the same jobs as in the window
// (profile load, adding and checking the sources, the idle notice, writing),
// and the program reports to the shell by its streams and exit code.

#include "app/cli/ParamManager.h"

#include <istream>
#include <ostream>

namespace morvane::app::cli {

/// The streams of the run and whether the user sits at them.
struct TTerminal {
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    /// Conflicts are asked on standard input only when it is a terminal.
    bool InIsTerminal = false;
    /// Progress ("file n of m") is shown only on a terminal.
    bool ErrIsTerminal = false;
};

/// Runs AParams (a command line for which CheckParams answered true):
/// 1. loads the profile (the "profilefilename" file, else "profile"
///    category|name from the profile folder) as a command-line profile,
///    which applies its file filter;
/// 2. books the paths of the command line, folders first, walked with their
///    subfolders unless "excludesubfolders" was given;
/// 3. lets the scheduler add and check them, and at its first idle notice
///    writes the checked files: overwriting them with a backup archive, or
///    into the export folder of the profile's evaluation-file action. With
///    "preview" nothing is written: the unified diff of every file that
///    would change goes to standard output instead.
/// The files of the profile's evaluation file are added, and its export
/// folder written to, only with "allowevaluationfile"; without it the files
/// are named on standard error and counted as skipped, and a profile with an
/// export folder is refused. The first SIGINT or SIGTERM cancels the run: the
/// file being committed is finished, the others are left as they are.
/// Ends with one summary line on standard output in which every file the run
/// came upon has one count (see RunSummary.h); failures, skipped files and
/// warnings go to standard error. Returns the exit code (see ExitCodes.h):
/// kExitInvalidCommandLine for a profile that cannot be loaded or is refused
/// (nothing is written), otherwise the one the counts give.
int RunCommandLine(const TParamManager& AParams, const TTerminal& ATerminal);

} // namespace morvane::app::cli
