#pragma once
// The command line: which options and paths the program was started with,
// and whether it runs without its window.

#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <span>
#include <vector>

namespace morvane::app::cli {

using rtl::strings::String;
using rtl::strings::StringView;

MORVANE_ENUM(TAddType, addBoth, addFilesOnly, addFoldersOnly)
MORVANE_ENUM(TErrorHandling, ehAsk, ehSkip, ehAbort)
MORVANE_ENUM(TErrorCode, ecOk, ecInvalidParams, ecInvalidProfile, ecConflicts, ecFileOpError,
             ecHelp)

/// How the program starts for a command line.
MORVANE_ENUM(TStartMode,
             smOpenProfile, ///< the window, with the one profile file given
             smCommandLine, ///< no window: run a profile over the given sources
             smWindow)      ///< the window, with the existing paths given added as sources

/// The parsed command line.
class TParamManager {
public:
    /// `AArguments` are the program's arguments without the program itself.
    explicit TParamManager(std::vector<String> AArguments);

    /// Paths to add as sources.
    std::vector<String> FileList;
    /// Set by "addfilesonly" and "addfoldersonly"; nothing reads it.
    TAddType AddType = TAddType::addBoth;
    /// The profile file to run ("profilefilename").
    String ProfilePath;
    /// Whether folders are walked with their subfolders ("excludesubfolders").
    bool IncludeSubfolders = true;
    /// Handed to the profile loader ("dontuseprofilesettings").
    bool UseProfileSettings = true;
    /// The two halves of the option "profile" (category|name).
    String ProfileCategory;
    String ProfileName;
    /// Set by "onerrorskip" and "onerrorabort"; nothing reads it.
    TErrorHandling ErrorHandling = TErrorHandling::ehAsk;
    /// The result of `CheckParams`.
    TErrorCode ErrorCode = TErrorCode::ecOk;
    /// True while the program runs without its window.
    bool CmdMode = false;
    /// "stdin": process standard input as the one source text and write the
    /// result to standard output.
    bool UseStandardInput = false;
    /// "allowscripts": a profile may start the scripts its variables name.
    bool AllowScripts = false;
    /// "allowevaluationfile": the paths of a profile's evaluation file are
    /// added to the sources and its export folder receives the output;
    /// without it neither happens (the user's consent).
    bool AllowEvaluationFile = false;
    /// "preview": do everything but write; show the changes as a unified diff.
    bool Preview = false;
    /// Cleared by "nobackup": overwritten files are not backed up first.
    bool Backup = true;
    /// "listbackups": list the backup archives instead of running a profile.
    bool ListBackups = false;
    /// "restore" NAME: restore every file of the backup archive NAME. The
    /// name is outside input and is checked only where it is used.
    String RestoreName;
    /// The option or path item that made the command line invalid (the
    /// last one that set an error code), as given; empty when none.
    String InvalidItem;

    /// Parses the arguments and answers whether the program runs without its
    /// window: true when at least one option was seen and the code the last
    /// option or path item set is `ecOk`. An argument beginning with "-"
    /// loses that character and must then be an option name; one beginning
    /// with "/" is an option when the rest is an option name and a path
    /// otherwise (absolute paths begin with "/" here). A path item (it
    /// contains "/" or "\") holds paths separated by "|" and replaces the
    /// list; any other item is invalid and ends the parse. "restore" as the
    /// last item has no archive to name and makes the command line invalid
    /// (the other options with a value are ignored there).
    bool CheckParams();

    const std::vector<String>& Arguments() const { return FArguments; }

private:
    std::vector<String> FArguments;
};

/// The start mode: the window with a profile for exactly one argument ending
/// in ".LxProfile" (letter case ignored), no window when `CheckParams` says
/// so, the window otherwise. Parses `AParams` unless it opens a profile.
TStartMode ChooseStartMode(TParamManager& AParams);

} // namespace morvane::app::cli
