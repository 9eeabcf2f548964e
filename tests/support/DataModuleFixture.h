#pragma once
// A data module on a manual main loop, with its data folder in a temporary
// folder and the shipped translation file.

#include "app/data/DataModule.h"
#include "app/jobs/CompletedJobs.h"
#include "app/jobs/ManualMainLoop.h"
#include "support/SchedulerRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <memory>

namespace morvane::testing {

inline std::filesystem::path SourceDataFolder() {
    return (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data").lexically_normal();
}

inline app::data::TDataModuleSetup TestDataModuleSetup(const TTempFolder& AFolder) {
    app::data::TDataModuleSetup setup;
    setup.OptionsFile = AFolder / "data" / "Options.xml";
    setup.SettingsFile = AFolder / "data" / "Settings.xml";
    setup.LanguagesFile = SourceDataFolder() / "languages.xml";
    return setup;
}

/// The module with the jobs of the windows completed at once.
class TDataModuleRun {
public:
    explicit TDataModuleRun(const TTempFolder& AFolder)
        : Data(Loop, TestDataModuleSetup(AFolder)),
          Windows(Data.States, Data.Handler,
                  {&Data.States.FClearFileLv, &Data.States.FFillFileLv,
                   &Data.States.FClearFilteredLv, &Data.States.FFillFilteredLv,
                   &Data.States.FUpdateDescrControls, &Data.States.FUpdatePreview}) {}
    ~TDataModuleRun() { app::settings::Translation().SetLanguage(rtl::TLanguageType::lngDe); }

    bool RunUntilIdle() { return testing::RunUntilIdle(Loop, Data.States, Data.Handler); }

    /// A German user: without saved options the program starts in the
    /// system's language.
    TScopedEnv Locale{"LC_ALL", "de_DE.UTF-8"};
    app::jobs::TManualMainLoop Loop;
    app::data::TDataModule Data;
    app::jobs::TCompletedJobs Windows;
};

} // namespace morvane::testing
