/*
 * Runs the commands that start, load and save a profile as chains of dialogs that return at once,
 * with the remaining work handed along as a callback. Starting and loading pass through
 * WhenReplaceable, which goes on directly or after the question; its yes answer runs SaveThen, so
 * the old list is replaced only after a successful save. Both ways of saving end in Saved, which
 * tells the rename handler and then runs the callback. The list and the options stay in the shared
 * data module, and a continuation reads them when it runs, not when the command was given.
 */
#include "ui/actions/ProfileCommands.h"

#include "app/forms/ActionListForm.h"
#include "app/forms/MainForm.h"
#include "rtl/strings/PathText.h"
#include "ui/shell/MessageButtons.h"
#include "ui/shell/Texts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace morvane::ui::actions {

namespace forms = app::forms;
using rtl::strings::PathFromText;
using rtl::strings::PathToText;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

// Qt takes the pattern from the parentheses. The extension brings its own dot: ".abc" gives
// "Caption (*.abc)".
QString FileFilter() {
    return Tr(forms::kProfileFileFilter) + QStringLiteral(" (*") +
           ToQString(app::actions::kProfileExtension) + QStringLiteral(")");
}

// Returns the dialog unopened; the caller still has to set its mode, connect fileSelected and call
// open().
QFileDialog* ProfileDialog(QWidget* AParent, const char* AName, rtl::strings::StringView ATitle) {
    auto* dialog = new QFileDialog(AParent, Tr(ATitle));
    dialog->setObjectName(AName);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(FileFilter());
    // The dialog deletes itself once closed, so callers keep no pointer to it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

} // namespace

TProfileCommands::TProfileCommands(app::data::TDataModule& AData,
                                   app::actions::TActionListCommands& ACommands, QWidget* AWindow)
    : QObject(AWindow), FData(AData), FCommands(ACommands), FWindow(AWindow) {}

// Built anew for each load or save, so the folders follow the current options. The pointers lead
// into the data module, and Warnings leads back to ShowWarning of this object.
app::actions::TProfileEnvironment TProfileCommands::Environment() {
    app::actions::TProfileEnvironment environment;
    environment.Folders = app::actions::ProfileFoldersOf(FData.Options);
    environment.Filter = &FData.Filter;
    environment.Messenger = &FData.Messenger;
    environment.Planner = &FData.SourceList().Planner();
    environment.Warnings = this;
    return environment;
}

void TProfileCommands::ShowWarning(rtl::strings::StringView AText) {
    auto* box = new QMessageBox(QMessageBox::Warning, Tr(forms::kProgramTitle), ToQString(AText),
                                QMessageBox::Ok, FWindow);
    box->setObjectName("msgProfileWarning");
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns before the user has read the text, so the load or save that warned goes on under the
    // open box.
    box->open();
}

void TProfileCommands::WhenReplaceable(std::function<void()> AThen) {
    if (!forms::AsksToSaveBeforeReplacing(FData.ActionList, FData.Options)) {
        AThen();
        return;
    }
    auto* question = new QMessageBox(
        QMessageBox::Question, Tr(forms::kProgramTitle), Tr(forms::kUnsavedChangesQuestion),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, FWindow);
    question->setObjectName("msgUnsavedChanges");
    shell::CaptionStandardButtons(*question);
    question->setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as cancel and ends in the default branch below.
    question->setEscapeButton(QMessageBox::Cancel);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // The callback is copied into the handler, because this method has long returned when the
    // answer comes.
    connect(question, &QMessageBox::finished, this, [this, question, AThen] {
        switch (question->standardButton(question->clickedButton())) {
        case QMessageBox::Yes:
            SaveThen(AThen);
            break;
        case QMessageBox::No:
            AThen();
            break;
        default:
            break; // cancelled: the list stays
        }
    });
    question->open();
}

void TProfileCommands::NewProfile() {
    WhenReplaceable([this] {
        forms::StartNewProfile(FCommands, FData.ActionList, FData.Messenger);
        // This path doesn't end in Saved, so it calls the handler itself. After a yes answer the
        // handler runs twice: once for the saved file, once for the new list.
        if (FProfileRenamed)
            FProfileRenamed();
    });
}

void TProfileCommands::LoadProfile() {
    WhenReplaceable([this] {
        QFileDialog* dialog = ProfileDialog(FWindow, "dlgLoadProfile", forms::kLoadProfileTitle);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // Worked out after the question, so the start folder follows the list as a save has left
        // it.
        const auto folders = app::actions::ProfileFoldersOf(FData.Options);
        dialog->setDirectory(
            ToQString(PathToText(forms::LoadStartFolder(FData.ActionList, folders))));
        // Cancelling the dialog emits no fileSelected, so the current list stays.
        connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& AFile) {
            forms::LoadProfileFrom(FData.ActionList, PathFromText(FromQString(AFile)),
                                   Environment());
            if (FProfileRenamed)
                FProfileRenamed();
        });
        dialog->open();
    });
}

void TProfileCommands::SaveProfile() {
    // The empty callback means nothing follows the save; Saved tests for it before calling.
    SaveThen({});
}

void TProfileCommands::SaveProfileAs() {
    SaveAsThen({});
}

void TProfileCommands::SaveThen(std::function<void()> AThen) {
    const app::actions::TProfileEnvironment environment = Environment();
    if (!forms::SavesInPlace(FData.ActionList, environment.Folders)) {
        SaveAsThen(std::move(AThen));
        return;
    }
    // A copy, because the save also gets the list that holds this path.
    const std::filesystem::path file = FData.ActionList.FProfileFile;
    Saved(forms::SaveProfileTo(FData.ActionList, file, environment), AThen);
}

void TProfileCommands::SaveAsThen(std::function<void()> AThen) {
    QFileDialog* dialog = ProfileDialog(FWindow, "dlgSaveProfile", forms::kSaveProfileTitle);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt wants the suffix without its dot: ".abc" becomes "abc", and a typed "list" is returned as
    // "list.abc".
    dialog->setDefaultSuffix(ToQString(app::actions::kProfileExtension.substr(1)));
    const auto folders = app::actions::ProfileFoldersOf(FData.Options);
    const std::filesystem::path proposed = forms::ProposedSavePath(FData.ActionList, folders);
    std::error_code error;
    // The folder has to exist before the dialog can start in it. This overload reports through the
    // error code instead of throwing, so the dialog opens even if the folder can't be made.
    std::filesystem::create_directories(proposed.parent_path(), error);
    dialog->setDirectory(ToQString(PathToText(proposed.parent_path())));
    dialog->selectFile(ToQString(PathToText(proposed.filename())));
    // On cancel the callback goes away with the dialog, and with it a new or load command waiting
    // for this save.
    connect(dialog, &QFileDialog::fileSelected, this, [this, AThen](const QString& AFile) {
        Saved(
            forms::SaveProfileTo(FData.ActionList, PathFromText(FromQString(AFile)), Environment()),
            AThen);
    });
    dialog->open();
}

void TProfileCommands::Saved(bool AOk, const std::function<void()>& AThen) {
    // A failed save has shown its message; the list keeps its changes.
    if (!AOk)
        return;
    // Before the callback, which may already replace the list that was just saved.
    if (FProfileRenamed)
        FProfileRenamed();
    if (AThen)
        AThen();
}

} // namespace morvane::ui::actions
