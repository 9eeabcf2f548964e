/*
 * Wires the source list's parts together and passes option changes and command-line mode on to
 * them. The members are built in declaration order, each from earlier ones, so reordering them in
 * the class would hand out parts not yet constructed.
 */
#include "app/settings/SourceListSetup.h"

#include <utility>

namespace morvane::app::settings {

// The lambda captures the settings by reference, so IncludeSubFolders is read whenever the planner
// asks, not fixed here.
TSourceListSetup::TSourceListSetup(const TOptions& AOptions, const TSettings& ASettings,
                                   rtl::files::TProfileFilter& AFilter,
                                   const TTranslation& ATranslation, jobs::TActionStates& AStates,
                                   jobs::TActionHandler& AHandler, jobs::TMessenger& AMessenger,
                                   sources::TShowText AShowInformation)
    : FOptions(AOptions), FHandler(AHandler), FReader(AOptions.GetDefaultCodePage()),
      FRoot(FReader, AOptions.ExclusionFilter(), AFilter), FSources(FRoot, ASettings.Sorting),
      FPlanner(AStates, AMessenger, FSources, [&ASettings] { return ASettings.IncludeSubFolders; }),
      FChecked(FSources, FPlanner),
      FChecker(AStates, AHandler, AMessenger, FChecked, FReader, sources::InvalidFiles()),
      FConflictedFiles(AMessenger, FChecked, sources::ConflictedFiles(),
                       std::move(AShowInformation)) {
    const sources::TTranslateText translate = [&ATranslation](StringView AText) {
        return ATranslation.Translate(AText);
    };
    FChecker.SetTranslate(translate);
    FConflictedFiles.SetTranslate(translate);
    FHandler.AddReceiver(FPlanner);
}

TSourceListSetup::~TSourceListSetup() {
    // The body runs before the members are destroyed, so the handler lets go of the planner while
    // it still exists.
    FHandler.RemoveReceiver(FPlanner);
}

void TSourceListSetup::OptionsChanged() {
    // The reader was given a code page, not the options, so a change has to be pushed to it.
    FReader.SetDefaultCodePage(FOptions.GetDefaultCodePage());
}

void TSourceListSetup::SetCommandLineMode(bool AOn) {
    FChecker.SetCommandLineMode(AOn);
    FConflictedFiles.SetCommandLineMode(AOn);
}

} // namespace morvane::app::settings
