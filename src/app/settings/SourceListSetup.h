#pragma once
// The source list put together with the application's settings: the store,
// the lists, the planner and the parameter check, driven by the scheduler,
// reading pure-ASCII files as the options say, masked by the options'
// exclusions, sorted and walked as the window settings say, and reporting in
// the language of the translation table.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/settings/Options.h"
#include "app/settings/Settings.h"
#include "app/shared/Translation.h"
#include "app/sources/CheckedSources.h"
#include "app/sources/FileParameterChecker.h"
#include "app/sources/Planner.h"
#include "app/sources/Sources.h"
#include "rtl/files/FilePropertiesFilter.h"

namespace morvane::app::settings {

class TSourceListSetup {
public:
    /// Registers the planner and the check with the scheduler. Everything
    /// passed in must outlive the setup. AShowInformation shows the message
    /// about files that could not be read while processing.
    TSourceListSetup(const TOptions& AOptions, const TSettings& ASettings,
                     rtl::files::TProfileFilter& AFilter, const TTranslation& ATranslation,
                     jobs::TActionStates& AStates, jobs::TActionHandler& AHandler,
                     jobs::TMessenger& AMessenger, sources::TShowText AShowInformation);
    /// Unregisters the planner; the check and a running walk are stopped and
    /// waited for.
    ~TSourceListSetup();
    TSourceListSetup(const TSourceListSetup&) = delete;
    TSourceListSetup& operator=(const TSourceListSetup&) = delete;

    /// After the options changed: pure-ASCII files read from now on (a check
    /// under way keeps the code page it started with) use their choice.
    void OptionsChanged();
    /// In command-line mode no result of the check or of processing is shown.
    void SetCommandLineMode(bool AOn);

    sources::TFileInfoReader& Reader() { return FReader; }
    sources::TSourceInfoRoot& Root() { return FRoot; }
    sources::TSources& Sources() { return FSources; }
    sources::TPlanner& Planner() { return FPlanner; }
    sources::TConflictedFilesHandler& ConflictedFilesHandler() { return FConflictedFiles; }
    sources::TFileParameterChecker& Checker() { return FChecker; }

private:
    const TOptions& FOptions;
    jobs::TActionHandler& FHandler;
    sources::TFileInfoReader FReader;
    sources::TSourceInfoRoot FRoot;
    sources::TSources FSources;
    sources::TPlanner FPlanner;
    sources::TCheckedSources FChecked;
    sources::TFileParameterChecker FChecker;
    sources::TConflictedFilesHandler FConflictedFiles;
};

} // namespace morvane::app::settings
