/*
 * Runs the output dialog without its window: it turns the user's choice into the manager's output
 * and backup types, decides which controls are usable, and follows a run. The form moves from
 * settings to running to finished; Open begins the cycle, Start leaves the settings, and messages
 * from the messenger bring progress and the result. The list and the run belong to the shared
 * output manager, so a run can outlast a closed dialog and is picked up by the next Open. Free
 * functions hold the decisions, and the form supplies them with its state.
 */
#include "app/forms/OutputForm.h"

#include "rtl/strings/PathText.h"

#include <any>
#include <system_error>
#include <utility>

namespace morvane::app::forms {

namespace fs = std::filesystem;
using enum TOutputWay;

namespace {

// The error_code overload keeps a failed query from throwing, so a missing or unreadable path
// simply counts as no folder.
bool IsFolder(StringView AText) {
    std::error_code error;
    return !AText.empty() && fs::is_directory(rtl::strings::PathFromText(AText), error);
}

} // namespace

std::vector<StringView> OutputFormTexts() {
    namespace conflict = output::conflict_texts;
    return {kOutputTitle,       kOutputSettingsPage,  kOutputPage,        kOutOverwrite,
            kOutBackupToZip,    kOutNewFile,          kOutNamingScheme,   kOutAllowOverwrite,
            kOutNewFolder,      kOutChooseFolderName, kOutStart,          kOutCancel,
            kOutClose,          kOutWriting,          kOutWritten,        kOutColumnTarget,
            kOutColumnStatus,   kOutProgress,         conflict::kCaption, conflict::kHeading,
            conflict::kMessage, conflict::kRetry,     conflict::kSkip,    conflict::kSkipAll,
            conflict::kCancel};
}

// Only the overwrite flag of the chosen way counts: owNewFile with NewFolderOverwrite set still
// gives outNewFile.
TOutputType OutputTypeOf(const TOutputChoice& AChoice) {
    using enum TOutputType;
    switch (AChoice.Way) {
    case owOverwrite:
        return outOverwrite;
    case owNewFile:
        return AChoice.NewFileOverwrite ? outNewFileAllowOverwrite : outNewFile;
    case owNewFolder:
        return AChoice.NewFolderOverwrite ? outNewFolderAllowOverwrite : outNewFolder;
    }
    return outOverwrite;
}

// A tick left in the backup box has no effect once another way than overwriting is chosen.
TBackupType BackupTypeOf(const TOutputChoice& AChoice) {
    return AChoice.Way == owOverwrite && AChoice.BackupToZip ? TBackupType::bakBackupToZip
                                                             : TBackupType::bakNoBackup;
}

// The reverse of OutputTypeOf and BackupTypeOf: outNewFileAllowOverwrite becomes owNewFile with
// NewFileOverwrite set. The folder is kept whatever the way, so it is already there when the user
// switches to owNewFolder.
TOutputChoice ChoiceOf(TOutputType AOutputType, TBackupType ABackup, String AFolder) {
    TOutputChoice choice;
    choice.Folder = std::move(AFolder);
    switch (AOutputType) {
        using enum TOutputType;
    case outOverwrite:
        choice.Way = owOverwrite;
        choice.BackupToZip = ABackup == TBackupType::bakBackupToZip;
        break;
    case outNewFile:
    case outNewFileAllowOverwrite:
        choice.Way = owNewFile;
        choice.NewFileOverwrite = AOutputType == outNewFileAllowOverwrite;
        break;
    case outNewFolder:
    case outNewFolderAllowOverwrite:
        choice.Way = owNewFolder;
        choice.NewFolderOverwrite = AOutputType == outNewFolderAllowOverwrite;
        break;
    }
    return choice;
}

TOutputEnabling OutputEnablingOf(TOutputFormState AState, const TOutputChoice& AChoice,
                                 bool AHasFiles, bool AFolderExists) {
    TOutputEnabling enabling;
    // Outside the settings state every control here is off; only the close button's caption still
    // varies.
    const bool editable = AState == TOutputFormState::ofsSettings;
    enabling.Ways = editable;
    enabling.BackupToZip = editable && AChoice.Way == owOverwrite;
    enabling.NewFileOverwrite = editable && AChoice.Way == owNewFile;
    enabling.Folder = editable && AChoice.Way == owNewFolder;
    enabling.NewFolderOverwrite = enabling.Folder;
    // The folder matters for owNewFolder alone: a missing one blocks the start there, but not when
    // overwriting or writing new files.
    enabling.Start = editable && AHasFiles && (AChoice.Way != owNewFolder || AFolderExists);
    enabling.CloseCaption = AState == TOutputFormState::ofsFinished ? kOutClose : kOutCancel;
    return enabling;
}

String OutputStatusText(TOutputFormState AState, std::optional<TOutputResult> AResult) {
    switch (AState) {
    case TOutputFormState::ofsSettings:
        return {};
    case TOutputFormState::ofsRunning:
        return settings::Tr(kOutWriting);
    case TOutputFormState::ofsFinished:
        // A finished state without a result reads as written; testing for a value first keeps the
        // dereference below valid.
        if (!AResult || *AResult == TOutputResult::oprSuccess)
            return settings::Tr(kOutWritten);
        return output::GetOutputResultAsString(*AResult);
    }
    return {};
}

// Success gives the default box, both failures an error, and a cancelled run only an information.
TResultBox OutputResultBox(TOutputResult AResult) {
    using enum TOutputResult;
    switch (AResult) {
    case oprSuccess:
        return {};
    case oprFailed:
    case oprBackupFailed:
        return {TBoxKind::bkError, output::GetOutputResultAsString(AResult)};
    case oprCancelled:
        return {TBoxKind::bkInformation, output::GetOutputResultAsString(AResult)};
    }
    return {};
}

// --- TOutputForm -----------------------------------------------------------------

TOutputForm::TOutputForm(data::TDataModule& AData, output::TOutputManager& AManager)
    : FData(AData), FManager(AManager) {
    // The callback captures this and takes the manager's one slot for it. FOpen is tested because
    // a run may go on after the dialog was closed.
    FManager.OnItemProcessed = [this](std::size_t AIndex) {
        if (FOpen && OnItemProcessed)
            OnItemProcessed(AIndex);
    };
    FData.Messenger.AddReceiver(*this);
}

// Undoes both registrations of the constructor; otherwise the messenger or the manager would call
// into a destroyed form. Both must therefore outlive it.
TOutputForm::~TOutputForm() {
    FData.Messenger.RemoveReceiver(*this);
    FManager.OnItemProcessed = nullptr;
}

void TOutputForm::Open() {
    FOpen = true;
    FResult.reset();
    FProgress = 0;
    FData.Messenger.InformReceivers(jobs::msgOutputOrRestoreShown);
    if (FManager.IsRunning()) {
        // The run of the dialog closed before goes on: shown as it goes.
        FState = TOutputFormState::ofsRunning;
        FProgress = FManager.ProgressValue;
    } else {
        FState = TOutputFormState::ofsSettings;
        // Sent before the choice is read and applied, the same order as in SetChoice: notice,
        // choice into the list, then OnListPrepared, whose handler thus finds the targets of the
        // choice.
        FData.Messenger.InformReceivers(jobs::msgOutputSettingsChanged);
        // The list's directory is empty after any way but owNewFolder, see ApplyChoiceToList; the
        // last used folder then fills in.
        String folder = FManager.List.NewOutputDirectory;
        if (folder.empty())
            folder = FData.Settings.LastOutputPath;
        FChoice = ChoiceOf(FManager.List.OutputType, FManager.BackupType, std::move(folder));
        ApplyChoiceToList();
        // Not while a run goes on: the file being written is not to be read.
        if (OnListPrepared)
            OnListPrepared();
    }
    Changed();
}

void TOutputForm::Close() {
    if (!FOpen)
        return;
    // Cleared first, so that OnMessage ignores what the cancelled run still reports and no result
    // box appears for a closed dialog.
    FOpen = false;
    if (FManager.IsRunning()) {
        // Only a request: the run may still be going when this returns, which is why Open asks
        // IsRunning.
        FManager.Cancel = true;
    } else if (jobs::TActionState& run = FData.States.FWriteFiles; run.GetNeedsUpdate()) {
        // Started but not begun (the scheduler had other jobs first): the
        // run is withdrawn, or it would write every file after the dialog
        // that the user cancelled has gone.
        run.MarkAsStarted();
        run.MarkAsCanceled();
    }
    FData.Messenger.InformReceivers(jobs::msgOutputOrRestoreClosed);
    FData.Messenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
}

void TOutputForm::SetChoice(const TOutputChoice& AChoice) {
    // Setting the same choice again does not prepare the list anew, and once a run has started the
    // choice is frozen until Open returns to the settings.
    if (FState != TOutputFormState::ofsSettings || AChoice == FChoice)
        return;
    FChoice = AChoice;
    // The settings changed: the list is prepared anew, then shows the targets
    // of the choice.
    FData.Messenger.InformReceivers(jobs::msgOutputSettingsChanged);
    ApplyChoiceToList();
    if (OnListPrepared)
        OnListPrepared();
    Changed();
}

void TOutputForm::ApplyChoiceToList() {
    output::TOutputInfoList& list = FManager.List;
    list.OutputType = OutputTypeOf(FChoice);
    // Emptied for the other ways, while FChoice keeps the folder, so switching back to owNewFolder
    // restores it.
    list.NewOutputDirectory = FChoice.Way == owNewFolder ? FChoice.Folder : String();
    list.ResetPathDict();
}

// Asks the file system on each call, so a folder created or removed meanwhile counts at the next
// query.
TOutputEnabling TOutputForm::Enabling() const {
    return OutputEnablingOf(FState, FChoice, !FManager.List.IsEmpty(), IsFolder(FChoice.Folder));
}

bool TOutputForm::Start() {
    // Checked here again, whatever the button showed: the folder may have gone since the window
    // last asked.
    if (!Enabling().Start)
        return false;
    ApplyChoiceToList();
    FManager.BackupType = BackupTypeOf(FChoice);
    // When the manager refuses, the form stays in the settings state and the last output path is
    // not touched.
    if (!FManager.Start())
        return false;
    if (FChoice.Way == owNewFolder)
        FData.Settings.LastOutputPath = FChoice.Folder;
    FState = TOutputFormState::ofsRunning;
    FProgress = 0;
    Changed();
    return true;
}

// Takes the first that fits: the chosen folder, the last used one, the folder of the first listed
// file, else nothing.
String TOutputForm::FolderChooserStart() const {
    if (IsFolder(FChoice.Folder))
        return FChoice.Folder;
    if (IsFolder(FData.Settings.LastOutputPath))
        return FData.Settings.LastOutputPath;
    if (!FManager.List.IsEmpty())
        return FManager.List[0].SourceInfo.FileInfo.GetPath();
    return {};
}

void TOutputForm::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (!FOpen)
        return;
    switch (AMsg.Msg) {
    case jobs::msgOutputStarted:
        FState = TOutputFormState::ofsRunning;
        Changed();
        break;
    case jobs::msgOutputProgress:
        // The pointer form of any_cast gives null for any other type, so a differing parameter
        // leaves the progress as it was. The sender must pass exactly a std::int32_t.
        if (const auto* percent = std::any_cast<std::int32_t>(&AMsg.Param))
            FProgress = *percent;
        Changed();
        break;
    case jobs::msgOutputFinished:
        FState = TOutputFormState::ofsFinished;
        if (const auto* result = std::any_cast<TOutputResult>(&AMsg.Param))
            FResult = *result;
        // An empty FResult does not equal oprSuccess, so the bar jumps to 100 only on a reported
        // success.
        if (FResult == TOutputResult::oprSuccess)
            FProgress = 100;
        Changed();
        // Called after Changed, so the window already shows the finished state when the box comes.
        // It is called on success too, with the default box.
        if (OnFinished && FResult)
            OnFinished(OutputResultBox(*FResult));
        break;
    default:
        break;
    }
}

void TOutputForm::Changed() {
    if (OnStateChanged)
        OnStateChanged();
}

} // namespace morvane::app::forms
