#pragma once
// The restore window without the window: its captions, the archives and
// their files as the lists show them, which commands can be used, and the
// restore itself, run a file at a time on the main loop so that the window
// stays live and its cancel button works.

#include "app/data/DataModule.h"
#include "app/forms/ResultBox.h"
#include "app/output/Restore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

using output::TRestoreResult;

// The window's German captions (translated when shown).
inline constexpr StringView kRestoreTitle = u"Wiederherstellung";
inline constexpr StringView kRestoreHeading = u"Vorherigen Dateiinhalt wiederherstellen";
inline constexpr StringView kRestoreBackups = u"Sicherungen:";
inline constexpr StringView kRestoreFiles = u"Enthaltene Dateien:";
inline constexpr StringView kRestoreStart = u"Wiederherstellung starten";
inline constexpr StringView kRestoreCancel = u"Abbrechen";
inline constexpr StringView kRestoreClose = u"Schließen";
inline constexpr StringView kRestoreRunning = u"Status: Dateien werden wiederhergestellt";
inline constexpr StringView kRestoreMenuEdit = u"Bearbeiten";
inline constexpr StringView kRestoreShowInExplorer = u"Im Explorer zeigen";
inline constexpr StringView kRestoreDeleteBackup = u"Ausgewählte Sicherung löschen";
inline constexpr StringView kRestoreColumnFolder = u"Ordner";
inline constexpr StringView kRestoreColumnName = u"Name";
inline constexpr StringView kRestoreColumnState = u"Status";
/// A state with the reason the file failed (%s1 the state, %s2 the reason).
inline constexpr StringView kRestoreStateWithReason = u"%s1: %s2";

/// Every text of the restore window.
std::vector<StringView> RestoreFormTexts();

/// One file of the archive as the list shows it, translated.
struct TRestoreRow {
    String Folder;
    String Name;
    /// The state; a failed file says why.
    String State;
    bool operator==(const TRestoreRow&) const = default;
};
TRestoreRow RestoreRowOf(const output::TRestoreInfo& AInfo);

/// Which commands can be used.
struct TRestoreEnabling {
    /// The start button, which reads "Abbrechen" while the restore runs.
    bool Start = false;
    StringView StartCaption = kRestoreStart;
    /// The lists, the check boxes and the menu's commands.
    bool Lists = false;
    bool ShowInExplorer = false;
    bool DeleteBackup = false;
    bool operator==(const TRestoreEnabling&) const = default;
};
/// Start needs a checked file; the menu needs a selected archive; nothing
/// but cancelling while the restore runs.
TRestoreEnabling RestoreEnablingOf(bool ARunning, bool AHasBackup, bool AHasCheckedFile);

/// The box after a restore: an error box when a file failed, an
/// information box otherwise.
TResultBox RestoreResultBox(TRestoreResult AResult);

class TRestoreForm {
public:
    /// AData must outlive the form; ABackupFolder holds the archives.
    TRestoreForm(data::TDataModule& AData, std::filesystem::path ABackupFolder);
    ~TRestoreForm();
    TRestoreForm(const TRestoreForm&) = delete;
    TRestoreForm& operator=(const TRestoreForm&) = delete;

    /// When the window opens: the full preview is put aside (2052), the
    /// archives are read, the newest first, and the first is selected.
    void Open();
    /// When it closes: a restore that runs is cancelled (the file being
    /// written is finished); after a restore the files are checked again
    /// (CheckFileParameters is planned); the lists are emptied and the
    /// preview comes back (2053).
    void Close();

    const output::TRestorer& Restorer() const { return FRestorer; }
    std::int32_t BackupCount() const { return FRestorer.GetBackupCount(); }
    /// The archive's readable date and time.
    String BackupText(std::int32_t AIndex) const;
    std::int32_t SelectedBackup() const { return FRestorer.BackupIndex; }
    /// Reads the archive's files (not while restoring).
    void SelectBackup(std::int32_t AIndex);

    std::int32_t FileCount() const { return FRestorer.GetFileCount(); }
    const output::TRestoreInfo& File(std::int32_t AIndex) const;
    /// Ticks or unticks a file (not while restoring).
    void SetChecked(std::int32_t AIndex, bool AChecked);

    bool IsRunning() const { return FRunning; }
    TRestoreEnabling Enabling() const;
    /// The status line: set while the restore runs, the result after it.
    String StatusText() const;
    std::optional<TRestoreResult> Result() const { return FResult; }

    /// The start button: starts the restore, or cancels the one that runs.
    void StartOrCancel();
    /// The menu's commands on the selected archive. Deleting moves it to the
    /// trash and lists the archives again, selecting the first; false when
    /// it could not be moved.
    void ShowSelectedInExplorer() const;
    bool DeleteSelectedBackup();

    /// For the window: the archives were listed anew, the files of the
    /// selected one changed (listed anew, or their states), the state or
    /// the progress changed, the restore ended (with the box to show).
    std::function<void()> OnBackupsChanged;
    std::function<void()> OnFilesChanged;
    std::function<void()> OnStateChanged;
    std::function<void(const TResultBox& ABox)> OnFinished;

private:
    void Step();
    void Finish();
    void Notify(const std::function<void()>& ACallback) const;

    data::TDataModule& FData;
    output::TRestorer FRestorer;
    bool FOpen = false;
    bool FRunning = false;
    bool FRan = false;
    std::optional<TRestoreResult> FResult;
    /// Lets a step posted to the loop see that the form is gone.
    std::shared_ptr<TRestoreForm*> FSelf;
};

} // namespace morvane::app::forms
