#pragma once
// The windows of writing and restoring, with what they drive: the output
// manager with its conflict dialog, the output dialog, the restore window
// and the backup limiter with its question. They open on the hub's
// messages (2042 save chosen, 2041 restore chosen).

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/output/BackupLimitCheck.h"
#include "app/output/OutputManager.h"
#endif

#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace morvane::ui::output {

class TFormConflict;
class TFormOutput;
class TFormRestore;

class TOutputWindows final : public app::jobs::IReceiveMessages {
public:
    /// The dialogs are children of AParent; AData must outlive everything.
    /// ABackupFolder holds the archives.
    TOutputWindows(app::data::TDataModule& AData, QWidget* AParent,
                   std::filesystem::path ABackupFolder);
    ~TOutputWindows() override;
    TOutputWindows(const TOutputWindows&) = delete;
    TOutputWindows& operator=(const TOutputWindows&) = delete;

    /// The restore command: the restore window opens (2041).
    void RestoreChosen();

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    app::output::TOutputManager& Manager() { return *FManager; }
    TFormOutput& Output() { return *FOutput; }
    TFormConflict& Conflict() { return *FConflict; }
    TFormRestore& Restore() { return *FRestore; }

private:
    void AskToLimit(const rtl::strings::String& AQuestion, std::function<void(bool)> AAnswer);
    void ShowLimitError(const rtl::strings::String& AText);

    app::data::TDataModule& FData;
    QWidget* FParent;
    std::unique_ptr<app::output::TOutputManager> FManager;
    std::unique_ptr<TFormConflict> FConflict;
    std::unique_ptr<TFormOutput> FOutput;
    std::unique_ptr<TFormRestore> FRestore;
    std::unique_ptr<app::output::TBackupLimitCheck> FLimiter;
    QPointer<QMessageBox> FLimitQuestion;
};

} // namespace morvane::ui::output
