#pragma once
// The files of an output run: one record per source file with the path it is
// written to (by the output mode), its status and whether its backup exists,
// and the map from source folders to the folders of a chosen output folder.

#include "app/sources/SourceInfo.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace morvane::app::output {

using rtl::strings::String;
using rtl::strings::StringView;
using rtl::strings::TDateTime;

/// Where the results go:
/// - outOverwrite: over the source file itself;
/// - outNewFile, outNewFileAllowOverwrite: a new file beside the source,
///   named "name-yyyymmddThhnnss.ext" after the run's start;
/// - outNewFolder, outNewFolderAllowOverwrite: into a chosen output folder
///   (see TFolderMap).
/// Only outOverwrite and the two "AllowOverwrite" modes may replace a file
/// that exists.
MORVANE_ENUM(TOutputType, outOverwrite, outNewFile, outNewFileAllowOverwrite, outNewFolder,
             outNewFolderAllowOverwrite)
MORVANE_ENUM(TFileOutputStatus, fosNotYetWritten, fosSuccess, fosBackupFailed, fosFailed,
             fosUnchanged)
MORVANE_ENUM(TBackupCreationStatus, bcsNotYetCreated, bcsCreated, bcsFailed)
MORVANE_ENUM(TConflictResponse, crUnknown, crRetry, crSkip, crSkipAll, crCancel)
MORVANE_ENUM(TOutputResult, oprSuccess, oprFailed, oprBackupFailed, oprCancelled)

/// Whether the mode may replace a file that exists at the target.
bool MayOverwrite(TOutputType AOutputType);
/// Whether the mode writes into the chosen output folder.
bool IsNewFolderMode(TOutputType AOutputType);

/// Whether an entry processed by the action list is to be written: its text
/// changed, or the code page or byte-order mark it is written with.
bool HasOutputChanges(const sources::TSourceInfo& AEntry);

/// The text of a run's result, translated.
String GetOutputResultAsString(TOutputResult AResult);

/// Texts of the output records (German; translated when shown).
namespace output_texts {
inline constexpr StringView kNotYetWrittenError = u"Noch nicht geschrieben";
inline constexpr StringView kFileExists = u"Datei existiert bereits";
inline constexpr StringView kUnknownConflict = u"Unbekannter Konflikt";
/// A source that was replaced or written to while its result was made.
inline constexpr StringView kChangedSinceRead = u"Die Datei wurde seit dem Einlesen verändert";
inline constexpr StringView kReady = u"Bereit zur Ausgabe";
inline constexpr StringView kSuccess = u"Ausgabe erfolgreich";
inline constexpr StringView kBackupFailed = u"Sicherung fehlgeschlagen";
/// %s1: the reason the backup of the file could not be made.
inline constexpr StringView kBackupFailedWithReason = u"Sicherung fehlgeschlagen: %s1";
inline constexpr StringView kUnchanged = u"Keine Änderungen festgestellt";
/// Shown instead of the target folder before the folder map is built.
inline constexpr StringView kUnmappedFolder = u"?\?\?/";
} // namespace output_texts

/// The message of an errno value as the system words it; "Unbekannter
/// Konflikt" for 0 or a value the system has no words for.
String SystemErrorText(int AError);

/// Inside a catch block: the (German) reason of the exception being
/// handled: running out of memory says so, anything else is "Unbekannter
/// Konflikt".
String CaughtErrorText();

/// Which folder of the output folder receives the files of each source
/// folder. Files from one single folder go into the output folder itself;
/// files from several folders go into subfolders named after their source
/// folders, "name (1)", "name (2)", ... in the order met when two or more
/// source folders share a name. Deeper structure is not kept.
class TFolderMap {
public:
    /// Rebuilds the map for the folders (each with its trailing separator)
    /// in the order given; repeated folders count once. An empty output
    /// folder gives an empty map.
    void Reset(const std::vector<String>& ASourceFolders, StringView AOutputFolder);
    void Clear() { FTargets.clear(); }

    /// The target folder (with its trailing separator) of a source folder;
    /// nothing when the folder is not in the map.
    std::optional<String> TargetFolder(const String& ASourceFolder) const;

private:
    std::map<String, String> FTargets;
};

/// One file of an output run.
class TOutputInfo {
public:
    /// ASourceInfo is not owned and must outlive the record.
    TOutputInfo(sources::TSourceInfo& ASourceInfo, TDateTime AStartDt);

    sources::TSourceInfo& SourceInfo;
    String ErrorMsg{output_texts::kNotYetWrittenError};
    /// The start of the run; every file of a run carries the same stamp.
    TDateTime StartDt;
    TFileOutputStatus CreationStatus = TFileOutputStatus::fosNotYetWritten;
    TBackupCreationStatus BackupCreationStatus = TBackupCreationStatus::bcsNotYetCreated;

    /// The path the file is written to; nothing when there is none: a folder
    /// mode whose folder map does not know the source's folder.
    std::optional<String> TargetPath(TOutputType AOutputType, const TFolderMap& AFolderMap) const;
    /// TargetPath for display: an unknown folder shows as "???/" followed by
    /// the file name.
    String GetOutputFileName(TOutputType AOutputType, const TFolderMap& AFolderMap) const;
    /// The status as shown in the output list, translated; a failed file
    /// shows its error message.
    String GetStatusMsg() const;
};

/// The records of one output run, in the order of the source list, with the
/// output mode and folder they are written with.
class TOutputInfoList {
public:
    TOutputType OutputType = TOutputType::outOverwrite;
    /// The chosen output folder; empty for the other modes.
    String NewOutputDirectory;

    TOutputInfo& Add(sources::TSourceInfo& ASourceInfo, TDateTime AStartDt);
    void Clear();
    std::size_t Count() const { return FItems.size(); }
    bool IsEmpty() const { return FItems.empty(); }
    TOutputInfo& operator[](std::size_t AIndex) const { return *FItems[AIndex]; }

    /// Rebuilds the folder map from the folders of all records and the
    /// output folder.
    void ResetPathDict();
    const TFolderMap& FolderMap() const { return FFolderMap; }

    /// The target path of a record by the list's mode and folder map.
    std::optional<String> TargetPath(std::size_t AIndex) const;
    String GetOutputFileName(std::size_t AIndex) const;

private:
    std::vector<std::unique_ptr<TOutputInfo>> FItems;
    TFolderMap FFolderMap;
};

} // namespace morvane::app::output
