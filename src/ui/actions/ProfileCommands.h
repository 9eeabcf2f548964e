#pragma once
// The header's profile commands: a new list, loading a profile file and
// saving the list (in place or under a chosen file). Replacing a list with
// unsaved changes asks first. Every dialog opens with open() and goes on from
// its answer.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/actions/ActionListCommands.h"
#include "app/data/DataModule.h"
#endif

#include <QObject>

#include <functional>

class QWidget;

namespace morvane::ui::actions {

class TProfileCommands final : public QObject, public app::actions::IProfileWarnings {
    Q_OBJECT
public:
    /// AWindow is the parent of the dialogs; all must outlive the commands.
    TProfileCommands(app::data::TDataModule& AData, app::actions::TActionListCommands& ACommands,
                     QWidget* AWindow);

    void NewProfile();
    void LoadProfile();
    /// Saves where the profile came from, or asks for a file as SaveProfileAs.
    void SaveProfile();
    void SaveProfileAs();

    /// Called after the current profile's name may have changed (a save).
    void SetProfileRenamed(std::function<void()> AHandler) {
        FProfileRenamed = std::move(AHandler);
    }

    void ShowWarning(rtl::strings::StringView AText) override;

private:
    app::actions::TProfileEnvironment Environment();
    /// Runs AThen once the list may be replaced: at once, or after the user
    /// answered the question (yes saves first, cancel stops).
    void WhenReplaceable(std::function<void()> AThen);
    /// Saves in place when the profile has a file, else asks for one; AThen
    /// runs after a successful save.
    void SaveThen(std::function<void()> AThen);
    void SaveAsThen(std::function<void()> AThen);
    void Saved(bool AOk, const std::function<void()>& AThen);

    app::data::TDataModule& FData;
    app::actions::TActionListCommands& FCommands;
    QWidget* FWindow;
    std::function<void()> FProfileRenamed;
};

} // namespace morvane::ui::actions
