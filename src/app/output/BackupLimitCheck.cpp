#include "app/output/BackupLimitCheck.h"

#include <utility>

namespace morvane::app::output {

namespace fs = std::filesystem;

TBackupLimitCheck::TBackupLimitCheck(jobs::TMessenger& AMessenger,
                                     const settings::TOptions& AOptions, fs::path ABackupFolder,
                                     TAskYesNo AAskUser, TShowError AShowError)
    : FMessenger(AMessenger), FOptions(AOptions), FBackupFolder(std::move(ABackupFolder)),
      FAskUser(std::move(AAskUser)), FShowError(std::move(AShowError)),
      FSelf(std::make_shared<TBackupLimitCheck*>(this)) {
    FMessenger.AddReceiver(*this);
}

TBackupLimitCheck::~TBackupLimitCheck() {
    FMessenger.RemoveReceiver(*this);
}

void TBackupLimitCheck::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == jobs::msgOptionsOrOutputClosed)
        Check();
}

void TBackupLimitCheck::Check() {
    if (!FOptions.LimitBackups || FAsking)
        return;
    std::vector<fs::path> backups =
        TBackupLimiter::BackupsToDelete(FBackupFolder, FOptions.MaxBackups);
    if (backups.empty())
        return;
    if (!FOptions.ConfirmBackupDeletion) {
        Delete(backups);
        return;
    }
    if (!FAskUser)
        return;
    FAsking = true;
    FAskUser(TBackupLimiter::ConfirmationText(backups),
             [self = std::weak_ptr(FSelf), backups](bool AAgreed) {
                 const auto check = self.lock();
                 if (!check)
                     return;
                 (*check)->FAsking = false;
                 if (AAgreed)
                     (*check)->Delete(backups);
             });
}

void TBackupLimitCheck::Delete(const std::vector<fs::path>& ABackups) {
    if (!TBackupLimiter::MoveBackupsToTrash(ABackups) && FShowError)
        FShowError(TBackupLimiter::DeletionErrorText());
}

} // namespace morvane::app::output
