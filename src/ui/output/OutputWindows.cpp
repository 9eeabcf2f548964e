/*
 * Owns the output manager, the conflict, output and restore dialogs and the backup limiter, and
 * opens the output or restore dialog when the hub sends its message. RestoreChosen() opens nothing
 * itself: it sends the message that comes back through OnMessage(). The limiter asks and reports
 * through two callbacks that open message boxes without waiting. The parts refer to each other, so
 * the destructor takes them down in a fixed order.
 */
#include "ui/output/OutputWindows.h"

#include "app/forms/OptionsForm.h"
#include "app/forms/OutputForm.h"
#include "app/forms/RestoreForm.h"
#include "ui/output/FormConflict.h"
#include "ui/output/FormOutput.h"
#include "ui/output/FormRestore.h"
#include "ui/shell/MessageButtons.h"
#include "ui/shell/Texts.h"

#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace morvane::ui::output {

namespace forms = app::forms;
using rtl::strings::String;
using shell::ToQString;
using shell::Tr;

// The members are built in the order of their declaration, and FOutput needs the finished manager.
// ABackupFolder is used three times; moving it into one of them could leave the later ones an
// empty path.
TOutputWindows::TOutputWindows(app::data::TDataModule& AData, QWidget* AParent,
                               std::filesystem::path ABackupFolder)
    : FData(AData), FParent(AParent),
      FManager(std::make_unique<app::output::TOutputManager>(
          AData.States, AData.Handler, AData.Loop, AData.Messenger, AData.ActionList,
          AData.Sources(), AData.Environment(), ABackupFolder)),
      FConflict(std::make_unique<TFormConflict>(AData, AParent)),
      FOutput(std::make_unique<TFormOutput>(AData, *FManager, AParent)),
      FRestore(std::make_unique<TFormRestore>(AData, ABackupFolder, AParent)),
      FLimiter(std::make_unique<app::output::TBackupLimitCheck>(
          AData.Messenger, AData.Options, ABackupFolder,
          [this](const String& AQuestion, std::function<void(bool)> AAnswer) {
              AskToLimit(AQuestion, std::move(AAnswer));
          },
          [this](const String& AText) { ShowLimitError(AText); })) {
    FManager->ConflictHandler = FConflict.get();
    FData.Messenger.AddReceiver(*this);
}

// The run goes before the dialogs that answer it.
TOutputWindows::~TOutputWindows() {
    FData.Messenger.RemoveReceiver(*this);
    // The limiter goes before its open question. Deleting a visible message box emits no
    // finished(), so the pending answer is never called.
    FLimiter.reset();
    if (FLimitQuestion)
        delete FLimitQuestion.data();
    // The manager holds a plain pointer to the conflict dialog, so it is cleared and the manager
    // destroyed before that dialog. The output dialog was built on the manager and goes ahead of
    // it.
    FManager->ConflictHandler = nullptr;
    FOutput.reset();
    FManager.reset();
    FRestore.reset();
    FConflict.reset();
}

void TOutputWindows::RestoreChosen() {
    FData.Messenger.InformReceivers(app::jobs::msgRestoreChosen);
}

// A message for a dialog that is already visible is dropped, so its form is not opened a second
// time.
void TOutputWindows::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgSaveChosen && !FOutput->isVisible())
        FOutput->Open();
    else if (AMsg.Msg == app::jobs::msgRestoreChosen && !FRestore->isVisible())
        FRestore->Open();
}

void TOutputWindows::AskToLimit(const String& AQuestion, std::function<void(bool)> AAnswer) {
    auto* question =
        new QMessageBox(QMessageBox::Question, Tr(forms::kOptGroupBackups), ToQString(AQuestion),
                        QMessageBox::Yes | QMessageBox::No, FParent);
    question->setObjectName("msgLimitBackups");
    shell::CaptionStandardButtons(*question);
    question->setDefaultButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // Answers true for Yes alone; No, Esc and closing the box all give false. The box is still
    // alive here, as deletion on close follows later.
    QObject::connect(question, &QMessageBox::finished, question,
                     [question, AAnswer = std::move(AAnswer)](int) {
                         AAnswer(question->clickedButton() == question->button(QMessageBox::Yes));
                     });
    // The QPointer turns null once the closed box is deleted, so the destructor deletes only a box
    // that still exists.
    FLimitQuestion = question;
    question->open();
}

void TOutputWindows::ShowLimitError(const String& AText) {
    auto* error = new QMessageBox(QMessageBox::Critical, Tr(forms::kOptGroupBackups),
                                  ToQString(AText), QMessageBox::Ok, FParent);
    error->setObjectName("msgLimitBackupsError");
    error->setAttribute(Qt::WA_DeleteOnClose);
    error->open();
}

} // namespace morvane::ui::output
