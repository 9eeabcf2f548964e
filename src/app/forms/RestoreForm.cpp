/*
 * Restores the files of a backup archive one at a time on the main loop. StartOrCancel begins the
 * run and Step posts a task that restores one file, then posts the next or calls Finish. FRunning
 * blocks changes of the selection, the ticks and the archives meanwhile. Close does not wait for
 * posted steps but carries the cancelled run to its end itself.
 */
#include "app/forms/RestoreForm.h"

#include "rtl/strings/PathText.h"

#include <algorithm>
#include <utility>

namespace morvane::app::forms {

std::vector<StringView> RestoreFormTexts() {
    return {kRestoreTitle,          kRestoreHeading,      kRestoreBackups,
            kRestoreFiles,          kRestoreStart,        kRestoreCancel,
            kRestoreClose,          kRestoreRunning,      kRestoreMenuEdit,
            kRestoreShowInExplorer, kRestoreDeleteBackup, kRestoreColumnFolder,
            kRestoreColumnName,     kRestoreColumnState,  kRestoreStateWithReason};
}

TRestoreRow RestoreRowOf(const output::TRestoreInfo& AInfo) {
    TRestoreRow row;
    row.Folder = rtl::strings::PathToText(AInfo.FullPath.parent_path());
    row.Name = rtl::strings::PathToText(AInfo.FullPath.filename());
    row.State = AInfo.GetStateAsString();
    // A file without a failure text keeps its plain state; otherwise state "A" and reason "B"
    // become "A: B".
    if (const String reason = AInfo.GetFailureAsString(); !reason.empty())
        row.State = settings::Tr(kRestoreStateWithReason, row.State, reason);
    return row;
}

TRestoreEnabling RestoreEnablingOf(bool ARunning, bool AHasBackup, bool AHasCheckedFile) {
    TRestoreEnabling enabling;
    // The start button stays usable because it now cancels; the lists and menu commands keep their
    // default of false.
    if (ARunning) {
        enabling.Start = true;
        enabling.StartCaption = kRestoreCancel;
        return enabling;
    }
    enabling.Start = AHasBackup && AHasCheckedFile;
    enabling.Lists = true;
    enabling.ShowInExplorer = AHasBackup;
    enabling.DeleteBackup = AHasBackup;
    return enabling;
}

TResultBox RestoreResultBox(TRestoreResult AResult) {
    return {AResult == TRestoreResult::rsrFailed ? TBoxKind::bkError : TBoxKind::bkInformation,
            output::TRestorer::GetRestoreResultAsString(AResult)};
}

// FSelf is the only owner of the shared pointer. Posted steps hold it weakly, so it expires with
// the form.
TRestoreForm::TRestoreForm(data::TDataModule& AData, std::filesystem::path ABackupFolder)
    : FData(AData), FRestorer(std::move(ABackupFolder)),
      FSelf(std::make_shared<TRestoreForm*>(this)) {}

TRestoreForm::~TRestoreForm() = default;

void TRestoreForm::Open() {
    FOpen = true;
    // Close plans the file check only when a restore was started since this opening.
    FRan = false;
    FResult.reset();
    FData.Messenger.InformReceivers(jobs::msgOutputOrRestoreShown);
    FRestorer.ReadAvailableBackups();
    Notify(OnBackupsChanged);
    // With no archives, -1 still goes through SelectBackup, so the window is told that the file
    // list changed.
    SelectBackup(BackupCount() > 0 ? 0 : -1);
}

void TRestoreForm::Close() {
    // A second Close does nothing, so the closed message is sent once for each opening.
    if (!FOpen)
        return;
    FOpen = false;
    if (FRunning) {
        FRestorer.Cancel();
        // Runs the cancelled restore to its end at once, so that LastResult is final before Reset.
        // OnFinished is not called on this path, so no result box appears.
        while (FRestorer.RestoreNext()) {
        }
        FRunning = false;
        FResult = FRestorer.LastResult();
    }
    if (FRan)
        FData.States.FCheckFileParameters.MarkAsPlanned();
    FRestorer.Reset();
    FData.Messenger.InformReceivers(jobs::msgOutputOrRestoreClosed);
}

// AIndex is not checked and must lie in 0 to BackupCount() - 1; the -1 of an empty selection must
// not be passed.
String TRestoreForm::BackupText(std::int32_t AIndex) const {
    return FRestorer.BackupList[static_cast<std::size_t>(AIndex)].GetReadableDT(
        settings::Translation().GetLanguage());
}

void TRestoreForm::SelectBackup(std::int32_t AIndex) {
    if (FRunning)
        return;
    FRestorer.ReadContainedFiles(AIndex);
    Notify(OnFilesChanged);
    Notify(OnStateChanged);
}

const output::TRestoreInfo& TRestoreForm::File(std::int32_t AIndex) const {
    return FRestorer.RestoreList[static_cast<std::size_t>(AIndex)];
}

void TRestoreForm::SetChecked(std::int32_t AIndex, bool AChecked) {
    // Unlike File, this ignores an index outside the list.
    if (FRunning || AIndex < 0 || AIndex >= FileCount())
        return;
    FRestorer.RestoreList[static_cast<std::size_t>(AIndex)].Checked = AChecked;
    Notify(OnStateChanged);
}

TRestoreEnabling TRestoreForm::Enabling() const {
    // The index is -1 when nothing is selected, so both ends of the range are tested.
    const bool hasBackup = SelectedBackup() >= 0 && SelectedBackup() < BackupCount();
    return RestoreEnablingOf(
        FRunning, hasBackup,
        std::ranges::any_of(FRestorer.RestoreList, &output::TRestoreInfo::Checked));
}

String TRestoreForm::StatusText() const {
    if (FRunning)
        return settings::Tr(kRestoreRunning);
    if (FResult)
        return output::TRestorer::GetRestoreResultAsString(*FResult);
    return {};
}

void TRestoreForm::StartOrCancel() {
    if (FRunning) {
        FRestorer.Cancel();
        return;
    }
    if (!Enabling().Start)
        return;
    FResult.reset();
    // Set before BeginRestore, so even a start that fails at once leads to a new file check on
    // closing.
    FRan = true;
    // With nothing to step through, the result is reported from within this call.
    if (!FRestorer.BeginRestore()) {
        Finish();
        return;
    }
    // Must be set before Step, because a posted step returns without restoring when it is false.
    FRunning = true;
    Notify(OnStateChanged);
    Step();
}

void TRestoreForm::Step() {
    // One file, then back to the loop, so that a cancel gets through.
    FData.Loop.Post([self = std::weak_ptr(FSelf)] {
        const auto form = self.lock();
        // The form is gone, or the run was ended before this step got its turn.
        if (!form || !(*form)->FRunning)
            return;
        TRestoreForm& me = **form;
        const bool more = me.FRestorer.RestoreNext();
        me.Notify(me.OnFilesChanged);
        if (more)
            me.Step();
        else
            me.Finish();
    });
}

void TRestoreForm::Finish() {
    // Cleared before the callbacks, so that a window asking for Enabling or StatusText sees the
    // ended run. The box comes last, after the controls were updated.
    FRunning = false;
    FResult = FRestorer.LastResult();
    Notify(OnStateChanged);
    if (OnFinished)
        OnFinished(RestoreResultBox(*FResult));
}

void TRestoreForm::ShowSelectedInExplorer() const {
    if (!FRunning)
        FRestorer.ShowBackupInExplorer(SelectedBackup());
}

bool TRestoreForm::DeleteSelectedBackup() {
    if (FRunning || !FRestorer.DeleteBackup(SelectedBackup()))
        return false;
    Notify(OnBackupsChanged);
    // The old index may no longer fit the new list, so the first archive is selected, or none when
    // the last one was deleted.
    SelectBackup(BackupCount() > 0 ? 0 : -1);
    return true;
}

void TRestoreForm::Notify(const std::function<void()>& ACallback) const {
    if (ACallback)
        ACallback();
}

} // namespace morvane::app::forms
