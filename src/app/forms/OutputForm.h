#pragma once
// The output dialog without the dialog: its captions, the output settings
// it edits, which of its buttons can be used in which state, the texts of
// its status and result boxes, and what opening, starting and closing it
// do.

#include "app/data/DataModule.h"
#include "app/forms/ResultBox.h"
#include "app/output/OutputManager.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace morvane::app::forms {

using rtl::strings::String;
using rtl::strings::StringView;

using output::TBackupType;
using output::TOutputResult;
using output::TOutputType;

// The dialog's German captions (translated when shown).
inline constexpr StringView kOutputTitle = u"Dateien speichern";
inline constexpr StringView kOutputSettingsPage = u"Ausgabeeinstellungen";
inline constexpr StringView kOutputPage = u"Ausgabe";
inline constexpr StringView kOutOverwrite = u"Bestehende Dateien überschreiben";
inline constexpr StringView kOutBackupToZip = u"Sicherung als ZIP-Archiv";
inline constexpr StringView kOutNewFile = u"Als neue Datei im ursprünglichen Ordner speichern";
inline constexpr StringView kOutNamingScheme = u"Namensschema: Dateiname-Zeitstempel.Endung";
inline constexpr StringView kOutAllowOverwrite = u"Existierende Dateien überschreiben";
inline constexpr StringView kOutNewFolder = u"In folgenden Ordner speichern";
/// The button that opens the folder chooser and its accessible name.
inline constexpr StringView kOutChooseFolder = u"...";
inline constexpr StringView kOutChooseFolderName = u"Ausgabeordner wählen";
inline constexpr StringView kOutStart = u"Start";
inline constexpr StringView kOutCancel = u"Abbrechen";
inline constexpr StringView kOutClose = u"Schließen";
inline constexpr StringView kOutWriting = u"Status: Dateien werden geschrieben";
inline constexpr StringView kOutWritten = u"Status: Dateien wurden geschrieben";
/// The columns of the list of files and the progress bar's name.
inline constexpr StringView kOutColumnTarget = u"Zieldatei";
inline constexpr StringView kOutColumnStatus = u"Status";
inline constexpr StringView kOutProgress = u"Fortschritt";

/// Every text of the output dialog and of the conflict dialog.
std::vector<StringView> OutputFormTexts();

/// The three ways of the settings page; each with its own check box.
enum class TOutputWay { owOverwrite, owNewFile, owNewFolder };

/// What the settings page shows.
struct TOutputChoice {
    TOutputWay Way = TOutputWay::owOverwrite;
    /// "Sicherung als ZIP-Archiv" (overwriting only).
    bool BackupToZip = true;
    /// "Existierende Dateien überschreiben" of the new files and of the folder.
    bool NewFileOverwrite = false;
    bool NewFolderOverwrite = false;
    /// The output folder as typed or chosen.
    String Folder;
    bool operator==(const TOutputChoice&) const = default;
};

TOutputType OutputTypeOf(const TOutputChoice& AChoice);
/// Backups are made only when the files are overwritten.
TBackupType BackupTypeOf(const TOutputChoice& AChoice);
/// The choice that gives the mode; the backup box shows ABackup only for
/// outOverwrite (ticked otherwise, for when the user switches to it).
TOutputChoice ChoiceOf(TOutputType AOutputType, TBackupType ABackup, String AFolder);

enum class TOutputFormState { ofsSettings, ofsRunning, ofsFinished };

/// Which controls can be used.
struct TOutputEnabling {
    bool Ways = false; ///< the three ways
    bool BackupToZip = false;
    bool NewFileOverwrite = false;
    bool Folder = false; ///< the folder's field and chooser
    bool NewFolderOverwrite = false;
    bool Start = false;
    /// The one button that closes: "Abbrechen" (also cancels a run) or,
    /// once the run ended, "Schließen".
    StringView CloseCaption = kOutCancel;
    bool operator==(const TOutputEnabling&) const = default;
};

/// Start needs files to write and, for a folder, a folder that exists; the
/// settings can be changed only before the run.
TOutputEnabling OutputEnablingOf(TOutputFormState AState, const TOutputChoice& AChoice,
                                 bool AHasFiles, bool AFolderExists);

/// The status line, translated: empty before the run.
String OutputStatusText(TOutputFormState AState, std::optional<TOutputResult> AResult);
/// The box after a run: none for success (the status says it), an error box
/// for a failure or a failed backup, an information box for a cancel.
TResultBox OutputResultBox(TOutputResult AResult);

/// The dialog's state and what it does with the output manager.
class TOutputForm final : public jobs::IReceiveMessages {
public:
    /// Registers with the hub; AData and AManager must outlive it.
    TOutputForm(data::TDataModule& AData, output::TOutputManager& AManager);
    ~TOutputForm() override;
    TOutputForm(const TOutputForm&) = delete;
    TOutputForm& operator=(const TOutputForm&) = delete;

    /// When the dialog opens: the full preview is put aside (2052), the
    /// list is prepared (2050) and the settings show the manager's mode (an
    /// export folder preselects it), with the last output folder when the
    /// manager has none. While a run from before still goes on, the dialog
    /// shows that run.
    void Open();
    /// When it closes: a run that goes on is cancelled (the file being
    /// written is finished), one started but not begun is withdrawn, the
    /// preview comes back (2053) and the backup limiter is asked to run
    /// (2058).
    void Close();

    const TOutputChoice& Choice() const { return FChoice; }
    /// A change of the settings page: the list is prepared anew (2050) and
    /// shows the targets by it (the folder map is rebuilt). Ignored once
    /// started.
    void SetChoice(const TOutputChoice& AChoice);
    TOutputFormState State() const { return FState; }
    std::optional<TOutputResult> Result() const { return FResult; }
    TOutputEnabling Enabling() const;
    String StatusText() const { return OutputStatusText(FState, FResult); }
    /// The share of the files done, in percent.
    std::int32_t Progress() const { return FProgress; }

    /// Applies the choice to the manager and plans the run; false when it
    /// cannot start (see OutputEnablingOf, or a run is already planned).
    /// A folder chosen becomes the last output folder.
    bool Start();

    /// Where the folder chooser opens: the folder typed when it exists, else
    /// the last output folder if it exists, else the folder of the first
    /// file.
    String FolderChooserStart() const;

    const output::TOutputInfoList& List() const { return FManager.List; }

    /// For the window: the list was prepared anew (rows may differ; never
    /// while a run goes on), a file
    /// was done, the state or the progress changed, the run ended (with the
    /// box to show).
    std::function<void()> OnListPrepared;
    std::function<void(std::size_t AIndex)> OnItemProcessed;
    std::function<void()> OnStateChanged;
    std::function<void(const TResultBox& ABox)> OnFinished;

    void OnMessage(const jobs::TMsgInfo& AMsg) override;

private:
    void ApplyChoiceToList();
    void Changed();

    data::TDataModule& FData;
    output::TOutputManager& FManager;
    TOutputChoice FChoice;
    TOutputFormState FState = TOutputFormState::ofsSettings;
    std::optional<TOutputResult> FResult;
    std::int32_t FProgress = 0;
    bool FOpen = false;
};

} // namespace morvane::app::forms
