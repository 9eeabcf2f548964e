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
             smRefused,     ///< no window: a command line with a fault, refused with its message
             smWindow)      ///< the window, with the existing paths given added as sources

/// What is wrong with a command line that is refused (the first fault met):
/// - ppkUnknownOption: a word that looks like an option but is none (it is
///   no option name; after "/" it also names nothing that exists);
/// - ppkMissingValue: an option with a value is the last argument, or is
///   followed by an option;
/// - ppkMissingFile, ppkNotAFile, ppkUnreadableFile: the file an option
///   names does not exist, is no regular file, or cannot be read;
/// - ppkProfileWithoutBar: the value of "profile" has no "|";
/// - ppkNotAPath: neither an option nor a path (it has no "/" or "\");
/// - ppkCombinedWithRun: "listbackups" or "restore" with a run, or with
///   each other;
/// - ppkNoOption: paths only, no option.
MORVANE_ENUM(TParamProblemKind, ppkNone, ppkUnknownOption, ppkMissingValue, ppkMissingFile,
             ppkNotAFile, ppkUnreadableFile, ppkProfileWithoutBar, ppkNotAPath, ppkCombinedWithRun,
             ppkNoOption)

struct TParamProblem {
    TParamProblemKind Kind = TParamProblemKind::ppkNone;
    /// The argument at fault as given (for a value, the option before it).
    String Item;
    /// The option's value (the file that is missing, say); else empty.
    String Value;
    /// ppkUnknownOption: the option name closest to Item (without prefix);
    /// ppkCombinedWithRun: the argument Item cannot go with, as given.
    String Other;
    bool operator==(const TParamProblem&) const = default;
};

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
    /// Why the command line is refused; ppkNone when it is not.
    TParamProblem Problem;

    /// Parses the arguments and answers whether the program runs without its
    /// window: true when at least one option was seen, the code the last
    /// option or path item set is `ecOk` and no problem was found. An
    /// argument beginning with "/" or "-" is an option when the rest is an
    /// option name (letter case counts); otherwise one that looks like an
    /// option (letters, digits, "-" and "_" only, and after "/" naming
    /// nothing that exists) is refused as an unknown option, and any other
    /// is a path item as it is (absolute paths begin with "/"). A path item
    /// (it contains "/" or "\") holds paths separated by "|" and replaces
    /// the list. The first problem (see TParamProblem) ends the parse and
    /// makes the command line invalid: an option with a value must have one,
    /// the files it names must exist, and "listbackups" and "restore" stand
    /// alone.
    bool CheckParams();

    const std::vector<String>& Arguments() const { return FArguments; }

private:
    std::vector<String> FArguments;
};

/// The start mode: the window with a profile for exactly one argument ending
/// in ".LxProfile" (letter case ignored), no window when `CheckParams` says
/// so; refused when the arguments were meant as a command line (an option
/// among them, or a word that looks like one) but have a fault, since the
/// window would take them for paths; the window otherwise. Parses `AParams`
/// unless it opens a profile.
TStartMode ChooseStartMode(TParamManager& AParams);

} // namespace morvane::app::cli
