#pragma once
// The messages a command-line run writes to standard error about its
// profile and the scripts the profile names.

#include "app/actions/RunSettings.h"
#include "app/actions/SerProfile.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace morvane::app::cli {

/// Why the profile at AProfilePath cannot be run, by the fault its load
/// found (AList.FLoadFault, with the file's version): it cannot be read, is
/// no profile, is over a limit of the program, or is of another version.
/// One line.
std::string ProfileProblem(const std::filesystem::path& AProfilePath,
                           const actions::TSerInfoList& AList);

/// One line about a script of a file-content action that did not run to its
/// end; APreview: it was not run because a preview runs no scripts.
std::string ScriptWarning(actions::TScriptWarning AWarning, const std::filesystem::path& AScript,
                          bool APreview = false);

/// The run settings of the variable actions: the options' code page for
/// pure-ASCII files, whether scripts may run, and their warnings on AErrors.
/// A preview (APreview) changes nothing outside the program: its scripts
/// never run, whatever AAllowScripts says, and each one is named in a
/// warning. AErrors must outlive the settings' use.
void SetUpRunSettings(actions::TRunSettings& ASettings, std::uint32_t ADefaultCodePage,
                      bool AAllowScripts, bool APreview, std::ostream& AErrors);

} // namespace morvane::app::cli
