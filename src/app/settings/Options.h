#pragma once
// The user's options (the options dialog), kept in Options.xml in the data
// folder, and the exclusion masks built from them.

#include "app/shared/Translation.h"
#include "app/sources/Filter.h"
#include "rtl/core/LanguageType.h"
#include "rtl/core/Properties.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane::app::settings {

using sources::TActiveExclusions;

/// The error box shown when the options cannot be saved (German; translated
/// when shown).
inline constexpr StringView kOptionsSaveError =
    u"Beim Speichern ist ein Fehler aufgetreten! Bitte stellen Sie sicher, dass das Programm für "
    u"den in den Optionen ausgewählten Speicherordner Schreibrechte hat!";

/// The size limit of the files edited, in MiB: by default 40, at most 4 GiB.
inline constexpr std::int32_t kDefaultMaxFileSizeMB = 40;
inline constexpr std::int32_t kMinMaxFileSizeMB = 1;
inline constexpr std::int32_t kMaxMaxFileSizeMB = 4096;

class TOptions final : public rtl::TPersistent {
public:
    /// The defaults; AFile is where Load and Save find the options.
    explicit TOptions(std::filesystem::path AFile);
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    TLanguageType LanguageType = TLanguageType::lngDe;
    /// A language was chosen by the user (else the system's applies).
    bool LanguageChosen = true;
    bool CheckForUpdates = false;
    bool LimitBackups = false;
    std::int32_t MaxBackups = 20;
    bool ConfirmBackupDeletion = true;
    bool ConfirmClearActionList = true;
    /// Program that opens files and previews; empty: the system's default.
    String DefaultTextEditor;
    TActiveExclusions ActiveExclusions;
    /// Folder masks, one per line, held as Base64 of their UTF-8 text.
    String ExcludedFolders;
    /// File masks, held the same way.
    String ExcludedFiles;
    /// Ambiguous (pure ASCII) files are read as UTF-8 rather than ANSI.
    bool AnsiAsUtf8 = true;
    bool StartWithFilesTab = false;
    String SecondaryProfilePath;
    bool ActionInfoTextVisible = true;
    bool ActionInfoTextCaptionVisible = true;
    String YorvEvaluatorPath;
    /// Files above this many MiB are not edited (the check removes them).
    std::int32_t MaxFileSizeMB = kDefaultMaxFileSizeMB;

    /// The format version read from the file; 0 before a file was read.
    std::int32_t Version = 0;

    /// Reads the options file if it exists: "Info/Version" and each property
    /// of "General". A missing element or an unreadable value leaves the
    /// property as it was; a missing, empty or malformed file leaves all.
    /// Then rebuilds the exclusion filter. True when a file was read.
    bool Load();
    /// Writes the options file (root "Options" with "Info/Version" 1 and
    /// "General" with one element per property in stored order), creating
    /// the folder. False when the folder cannot be created or writing fails;
    /// the old file then stays.
    bool Save() const;
    /// The message to show after a failed Save: the error box text,
    /// translated; nothing in command-line mode.
    static std::optional<String> SaveFailureMessage(bool ACommandLineMode);

    /// Rebuilds the exclusion filter from ActiveExclusions, ExcludedFolders
    /// and ExcludedFiles.
    void UpdateExclusionFilter();
    const sources::TExclusionFilter& ExclusionFilter() const { return FExclusionFilter; }

    /// The masks as lines of text, decoded (empty when not valid Base64).
    String GetExcludedFolderMasks() const;
    String GetExcludedFileMasks() const;
    /// Stores mask lines in their encoded form (the filter is not rebuilt).
    void SetExcludedFolderMasks(StringView AMaskLines);
    void SetExcludedFileMasks(StringView AMaskLines);

    /// The code page for ambiguous files: 65001 with AnsiAsUtf8, else the
    /// system's ANSI code page.
    std::uint32_t GetDefaultCodePage() const;

    /// MaxFileSizeMB in bytes, held within kMinMaxFileSizeMB and
    /// kMaxMaxFileSizeMB (a value outside, from a hand-edited file, is taken
    /// as the nearest of them).
    std::int64_t MaxFileSizeBytes() const;

    /// The language of the user interface: LanguageType when a language was
    /// chosen, else the system's.
    TLanguageType EffectiveLanguage() const;

    const std::filesystem::path& FileName() const { return FFile; }

    /// The names of the stored properties, in stored order.
    static std::vector<std::string_view> GetPropertiesToSerialize();
    std::string_view ClassName() const override { return "TOptions"; }
    const rtl::TPropertyList& Properties() const override;

private:
    std::filesystem::path FFile;
    sources::TExclusionFilter FExclusionFilter;
};

} // namespace morvane::app::settings
