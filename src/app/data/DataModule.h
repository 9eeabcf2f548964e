#pragma once
// The composition root: the program's global objects, created in one place
// in a fixed order and freed in the reverse order.

#include "app/actions/ActionList.h"
#include "app/actions/ActionListReceiver.h"
#include "app/actions/ProcessingManager.h"
#include "app/actions/Processor.h"
#include "app/actions/SerDefaults.h"
#include "app/actions/Variables.h"
#include "app/data/Startup.h"
#include "app/jobs/ActionHandler.h"
#include "app/jobs/MainLoop.h"
#include "app/jobs/Messages.h"
#include "app/jobs/ShutdownFlag.h"
#include "app/preview/Preview.h"
#include "app/settings/Options.h"
#include "app/settings/Settings.h"
#include "app/settings/SourceListSetup.h"
#include "app/shared/Translation.h"
#include "rtl/files/FilePropertiesFilter.h"

#include <filesystem>
#include <optional>

namespace morvane::app::data {

/// Where the data module finds its files and how it runs.
struct TDataModuleSetup {
    std::filesystem::path OptionsFile;
    std::filesystem::path SettingsFile;
    std::filesystem::path LanguagesFile;
    /// The scheduler's pace: a window's, or the unattended one.
    jobs::TTickIntervals Ticks = jobs::TActionHandler::WindowTicks;
    /// Shows the message about files that could not be read.
    sources::TShowText ShowInformation;
    /// Creates the preview controller (the window shows its results).
    bool WithPreview = true;

    /// The data folder and the translation file of the program.
    static TDataModuleSetup Defaults();
};

/// The global objects, one each: the job table and the scheduler and the
/// message hub first (everything below registers with them while it is
/// created), then the options and window settings with the translation
/// table, the action list model, the source list, the processing manager,
/// the variable store and the preview controller. The destructor raises the
/// shut-down flag, so that no receiver is called any more, and frees them
/// in the reverse order.
class TDataModule {
public:
    /// ALoop must outlive the module.
    TDataModule(jobs::IMainLoop& ALoop, TDataModuleSetup ASetup);
    ~TDataModule();
    TDataModule(const TDataModule&) = delete;
    TDataModule& operator=(const TDataModule&) = delete;

    /// Takes over the earlier product's data, loads the options, the
    /// translation file and its language, then the window settings and the
    /// user's default records; registers the program's texts and hands the
    /// default code page to the runs.
    TStartupResult LoadSettings();

    /// After the options changed (dialog): the sources read ambiguous files
    /// as they say now, the runs use their code page.
    void OptionsChanged();

    /// The processor environment of previews and runs: the variable store
    /// and the scheduler's cancel flag.
    const actions::TProcessorEnvironment& Environment() const { return FEnvironment; }

    jobs::IMainLoop& Loop;
    jobs::TShutdownFlag Shutdown;
    jobs::TActionStates States;
    jobs::TActionHandler Handler;
    jobs::TMessenger Messenger;
    settings::TOptions Options;
    settings::TSettings Settings;
    settings::TTranslation& Translation;
    rtl::files::TProfileFilter Filter;
    /// The user's default records (DefaultValues.xml), from which new actions
    /// and changed sides take their values.
    actions::TDefaultSerValues Defaults;
    actions::TOpActionList ActionList;

private:
    settings::TSourceListSetup FSourceList;

public:
    settings::TSourceListSetup& SourceList() { return FSourceList; }
    sources::TSources& Sources() { return FSourceList.Sources(); }
    actions::TProcessingManager Processing;
    actions::TVariables Variables;

private:
    actions::TProcessorEnvironment FEnvironment;
    std::filesystem::path FLanguagesFile;

public:
    /// The debug mode: the preview stops at the selected action, and
    /// nothing is saved. Off at start.
    bool DebugMode = false;
    /// Only when the setup asks for it.
    std::optional<preview::TPreview> Preview;
    /// The action list model's side of the hub: stores the editors' values
    /// into the selected action (2027, 2034, 2040) and plans the previews
    /// (with the preview controller only).
    std::optional<actions::TActionListReceiver> ActionListReceiver;
};

} // namespace morvane::app::data
