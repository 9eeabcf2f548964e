/*
 * Wires the program's long-lived objects together and feeds them their settings. Construction only
 * connects them through references, pointers and callbacks; LoadSettings then fills them from the
 * files and ends in OptionsChanged, which passes option values on to the sources and the runs.
 * Callbacks that capture the module read its members when called, so they see what was loaded
 * later.
 */
#include "app/data/DataModule.h"

#include "app/settings/DataFolder.h"
#include "rtl/strings/Encodings.h"

namespace morvane::app::data {

TDataModuleSetup TDataModuleSetup::Defaults() {
    TDataModuleSetup setup;
    setup.OptionsFile = settings::OptionsFilePath();
    setup.SettingsFile = settings::SettingsFilePath();
    setup.LanguagesFile = settings::LanguagesFilePath();
    return setup;
}

// Members are built in the order the header declares them, not the order listed here, so a member
// passed to another must be declared above it.
TDataModule::TDataModule(jobs::IMainLoop& ALoop, TDataModuleSetup ASetup)
    : Loop(ALoop), States(jobs::ClockOf(ALoop)), Handler(States, ALoop, Shutdown, ASetup.Ticks),
      Messenger(ALoop, Shutdown), Options(ASetup.OptionsFile), Settings(ASetup.SettingsFile),
      Translation(settings::Translation()),
      ActionList([this](actions::TOperationPartType APartType) {
          // Looked up on each call, so records that LoadSettings loads after the list was built
          // still count.
          return Defaults.GetDefaultSer(APartType);
      }),
      FSourceList(Options, Settings, Filter, Translation, States, Handler, Messenger,
                  std::move(ASetup.ShowInformation)),
      Processing(States, Handler, Messenger, FSourceList.Sources()),
      FLanguagesFile(std::move(ASetup.LanguagesFile)) {
    // Set before the preview is created, since it receives FEnvironment. Both pointers lead into
    // this module, so a copy of the environment must not be used after it is gone.
    FEnvironment.Variables = &Variables;
    FEnvironment.SchedulerCancel = &States.FCancel;
    if (ASetup.WithPreview) {
        Preview.emplace(States, Handler, ALoop, Messenger, &ActionList, FSourceList.Sources(),
                        Processing, FEnvironment, [this] { return DebugMode; });
    }
    ActionListReceiver.emplace(ActionList, Messenger,
                               actions::TPreviewPlanning{[this] {
                                                             // Tested at call time: without a preview controller
                                                             // the request does nothing.
                                                             if (Preview)
                                                                 Preview->Update();
                                                         },
                                                         [this] {
                                                             if (Preview)
                                                                 Preview->UpdateSelected();
                                                         }});
}

TDataModule::~TDataModule() {
    // Receivers may be half gone from here on; none is called any more.
    Shutdown.Raise();
    // Goes before the preview, which its planning callbacks reach.
    ActionListReceiver.reset();
    Preview.reset();
}

TStartupResult TDataModule::LoadSettings() {
    const TStartupResult result =
        LoadApplicationSettings(Options, Settings, Translation, FLanguagesFile);
    // Runs whatever the result above, which alone is returned.
    Defaults.Load(settings::DefaultValuesFilePath());
    RegisterProgramTexts(Translation);
    // Must follow the loading, or the earlier option values would be passed on.
    OptionsChanged();
    return result;
}

void TDataModule::OptionsChanged() {
    FSourceList.OptionsChanged();
    Variables.RunSettings().DefaultCodePage = Options.GetDefaultCodePage();
    rtl::strings::SetMaxFileSize(Options.MaxFileSizeBytes());
}

} // namespace morvane::app::data
