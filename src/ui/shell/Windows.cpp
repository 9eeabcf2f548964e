#include "ui/shell/Windows.h"

#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormOptions.h"
#include "ui/output/OutputWindows.h"

#include "app/settings/DataFolder.h"

namespace morvane::ui::shell {

TWindows::TWindows(app::data::TDataModule& AData, app::forms::TWindowStart AStart)
    : FPendingWindows(AData.States, AData.Handler,
                      {&AData.States.FClearFileLv, &AData.States.FFillFileLv,
                       &AData.States.FClearFilteredLv, &AData.States.FFillFilteredLv,
                       &AData.States.FUpdateDescrControls, &AData.States.FUpdatePreview}),
      FMain(std::make_unique<main::TFormMain>(AData, std::move(AStart))),
      FOptions(std::make_unique<main::TFormOptions>(AData, FMain.get())),
      FAbout(std::make_unique<main::TFormAbout>(AData, FMain.get())),
      FOutput(std::make_unique<output::TOutputWindows>(AData, FMain.get(),
                                                       app::settings::BackupsFolderPath())) {
    using app::forms::TMainCommand;
    FMain->SetCommandHandler(TMainCommand::mcOptions, [this] { FOptions->Open(); });
    FMain->SetCommandHandler(TMainCommand::mcAbout, [this] { FAbout->exec(); });
    FMain->SetCommandHandler(TMainCommand::mcSave, [this] { FOutput->SaveChosen(); });
    FMain->SetCommandHandler(TMainCommand::mcRestore, [this] { FOutput->RestoreChosen(); });
}

// The dialogs go before the main window, whose children they are.
TWindows::~TWindows() {
    FOutput.reset();
    FAbout.reset();
    FOptions.reset();
    FMain.reset();
}

} // namespace morvane::ui::shell
