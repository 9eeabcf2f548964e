#pragma once
// The backup limiter as the windows run it: when the options window or the
// output window closes (msgOptionsOrOutputClosed), the oldest archives
// beyond the limit of the options are moved to the trash, after the user
// agreed when the options ask for that. The question is answered later, from
// the main loop, so that no dialog waits in a nested loop.

#include "app/jobs/Messages.h"
#include "app/output/Restore.h"
#include "app/settings/Options.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace morvane::app::output {

class TBackupLimitCheck final : public jobs::IReceiveMessages {
public:
    /// Calls AAnswer once with whether the user agreed; may call it later
    /// from the main loop, or never (the window went).
    using TAskYesNo =
        std::function<void(const String& AQuestion, std::function<void(bool)> AAnswer)>;
    using TShowError = std::function<void(const String& AText)>;

    /// Registers with the hub; AMessenger and AOptions must outlive it.
    TBackupLimitCheck(jobs::TMessenger& AMessenger, const settings::TOptions& AOptions,
                      std::filesystem::path ABackupFolder, TAskYesNo AAskUser,
                      TShowError AShowError);
    ~TBackupLimitCheck() override;
    TBackupLimitCheck(const TBackupLimitCheck&) = delete;
    TBackupLimitCheck& operator=(const TBackupLimitCheck&) = delete;

    void OnMessage(const jobs::TMsgInfo& AMsg) override;

    /// With LimitBackups on and more archives than MaxBackups: the oldest
    /// beyond the limit go to the trash, at once or once the user agreed
    /// (ConfirmBackupDeletion). While a question waits, another check asks
    /// nothing. An archive that cannot be moved shows the error text.
    void Check();

private:
    void Delete(const std::vector<std::filesystem::path>& ABackups);

    jobs::TMessenger& FMessenger;
    const settings::TOptions& FOptions;
    std::filesystem::path FBackupFolder;
    TAskYesNo FAskUser;
    TShowError FShowError;
    bool FAsking = false;
    /// Lets an answer given after the check has gone do nothing.
    std::shared_ptr<TBackupLimitCheck*> FSelf;
};

} // namespace morvane::app::output
