#pragma once
// The windowed program as the tests drive it: the Qt main loop, a data
// module whose data folder is a temporary folder, and the windows.

#include "app/data/DataModule.h"
#include "app/forms/WindowTexts.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"
#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormOptions.h"
#include "ui/shell/QtMainLoop.h"
#include "ui/shell/Windows.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace morvane::testing {

inline std::filesystem::path SourceDataFolder() {
    return (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
}

inline std::filesystem::path SampleProfile(std::string_view ALanguage, std::string_view AName) {
    return SourceDataFolder() / "Languages" / ALanguage / "Profiles" / AName;
}

/// Records the numbers of the messages sent through the hub.
class TMessageLog final : public app::jobs::IReceiveMessages {
public:
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    int CountOf(app::jobs::TMsgNumber ANumber) const {
        return static_cast<int>(std::count(Numbers.begin(), Numbers.end(), ANumber));
    }
    std::vector<app::jobs::TMsgNumber> Numbers;
};

class TWindowedProgram {
public:
    /// The data folder lies in AFolder ("data"); its options and settings
    /// are read as at a start.
    explicit TWindowedProgram(const TTempFolder& AFolder, app::forms::TWindowStart AStart = {})
        : FLocale("LC_ALL", "de_DE.UTF-8"), FDataFolder("MORVANE_DATA_DIR", (AFolder / "data").c_str()),
          Data(Loop, RoutedSetupIn(AFolder)) {
        Data.LoadSettings();
        app::forms::RegisterWindowTexts(Data.Translation);
        Data.Messenger.AddReceiver(Messages);
        Windows.emplace(Data, std::move(AStart));
        Windows->Main().ApplyWindowSettings();
        Data.Handler.StartTimer();
    }
    ~TWindowedProgram() {
        Windows.reset();
        Data.Messenger.RemoveReceiver(Messages);
        Data.Translation.SetLanguage(rtl::TLanguageType::lngDe);
    }

    static app::data::TDataModuleSetup SetupIn(const TTempFolder& AFolder) {
        app::data::TDataModuleSetup setup;
        setup.OptionsFile = AFolder / "data" / "Options.xml";
        setup.SettingsFile = AFolder / "data" / "Settings.xml";
        setup.LanguagesFile = SourceDataFolder() / "languages.xml";
        setup.ShowInformation = [](rtl::strings::StringView) {};
        return setup;
    }

    /// SetupIn, with the message about unreadable files shown by the windows
    /// as the program shows it.
    app::data::TDataModuleSetup RoutedSetupIn(const TTempFolder& AFolder) {
        app::data::TDataModuleSetup setup = SetupIn(AFolder);
        setup.ShowInformation = [this](rtl::strings::StringView AText) {
            if (Windows)
                Windows->ShowInformation(AText);
        };
        return setup;
    }

    ui::main::TFormMain& Main() { return Windows->Main(); }
    template <class T> T* Find(const char* AName) { return Main().findChild<T*>(AName); }

private:
    /// A German user: without saved options the program starts in the
    /// system's language.
    TScopedEnv FLocale;
    TScopedEnv FDataFolder; ///< profiles and backups go there too

public:
    ui::shell::TQtMainLoop Loop;
    app::data::TDataModule Data;
    TMessageLog Messages;
    std::optional<ui::shell::TWindows> Windows;
};

/// Answers every modal dialog that opens while it exists: AAnswer gets the
/// dialog and closes it. Counts the dialogs.
class TModalAnswerer {
public:
    explicit TModalAnswerer(std::function<void(QWidget*)> AAnswer) : FAnswer(std::move(AAnswer)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != FLast) {
                FLast = modal;
                ++Count;
                FAnswer(modal);
            } else if (!modal) {
                FLast = nullptr;
            }
        });
        FTimer.start(10);
    }
    int Count = 0;

private:
    std::function<void(QWidget*)> FAnswer;
    QWidget* FLast = nullptr;
    QTimer FTimer;
};

} // namespace morvane::testing
