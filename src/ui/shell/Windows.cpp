#include "ui/shell/Windows.h"

#include "app/actions/ActionListReceiver.h"
#include "ui/actions/FormActionList.h"
#include "ui/actions/ProfileCommands.h"
#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormOptions.h"

namespace morvane::ui::shell {

TWindows::TWindows(app::data::TDataModule& AData, app::forms::TWindowStart AStart)
    : FPendingWindows(AData.States, AData.Handler,
                      {&AData.States.FClearFileLv, &AData.States.FFillFileLv,
                       &AData.States.FClearFilteredLv, &AData.States.FFillFilteredLv,
                       &AData.States.FUpdateDescrControls, &AData.States.FUpdatePreview}),
      FMain(std::make_unique<main::TFormMain>(AData, std::move(AStart))),
      FOptions(std::make_unique<main::TFormOptions>(AData, FMain.get())),
      FAbout(std::make_unique<main::TFormAbout>(AData, FMain.get())) {
    using app::forms::TMainCommand;
    FMain->SetCommandHandler(TMainCommand::mcOptions, [this] { FOptions->Open(); });
    FMain->SetCommandHandler(TMainCommand::mcAbout, [this] { FAbout->exec(); });

    // The action list: its model's receiver, the window and the header's
    // profile commands.
    app::actions::TPreviewPlanning planning;
    if (AData.Preview) {
        planning.Update = [&AData] { AData.Preview->Update(); };
        planning.UpdateSelected = [&AData] { AData.Preview->UpdateSelected(); };
    }
    FActionListReceiver = std::make_unique<app::actions::TActionListReceiver>(
        AData.ActionList, AData.Messenger, std::move(planning));
    FActionList = new actions::TFormActionList(AData);
    FMain->SetPanel(main::TMainPanel::ActionList, FActionList);
    FProfiles = new actions::TProfileCommands(AData, FActionList->Commands(), FMain.get());
    FProfiles->SetProfileRenamed([this] { FMain->ShowProfileName(); });
    FMain->SetCommandHandler(TMainCommand::mcNewProfile, [this] { FProfiles->NewProfile(); });
    FMain->SetCommandHandler(TMainCommand::mcLoadProfile, [this] { FProfiles->LoadProfile(); });
    FMain->SetCommandHandler(TMainCommand::mcSaveProfile, [this] { FProfiles->SaveProfile(); });
    FMain->SetCommandHandler(TMainCommand::mcSaveProfileAs, [this] { FProfiles->SaveProfileAs(); });
}

// The dialogs go before the main window, whose children they are.
TWindows::~TWindows() {
    FAbout.reset();
    FOptions.reset();
    FMain.reset(); // frees the action list window and the profile commands
    FActionListReceiver.reset();
}

} // namespace morvane::ui::shell
