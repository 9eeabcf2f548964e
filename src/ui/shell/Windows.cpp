#include "ui/shell/Windows.h"

#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormOptions.h"
#include "ui/preview/FormPreview.h"

namespace morvane::ui::shell {

TWindows::TWindows(app::data::TDataModule& AData, app::forms::TWindowStart AStart)
    : FPendingWindows(AData.States, AData.Handler,
                      {&AData.States.FClearFileLv, &AData.States.FFillFileLv,
                       &AData.States.FClearFilteredLv, &AData.States.FFillFilteredLv,
                       &AData.States.FUpdateDescrControls}),
      FMain(std::make_unique<main::TFormMain>(AData, std::move(AStart))),
      FOptions(std::make_unique<main::TFormOptions>(AData, FMain.get())),
      FAbout(std::make_unique<main::TFormAbout>(AData, FMain.get())) {
    using app::forms::TMainCommand;
    FMain->SetCommandHandler(TMainCommand::mcOptions, [this] { FOptions->Open(); });
    FMain->SetCommandHandler(TMainCommand::mcAbout, [this] { FAbout->exec(); });

    FPreview = new preview::TFormPreview(AData, FMain.get());
    FMain->SetPanel(main::TMainPanel::Preview, FPreview);
    FMain->AddHeaderWidget(FPreview->HeaderControls());
    FMain->SetCommandHandler(TMainCommand::mcSave, [this] { FPreview->Save(); });
}

// The dialogs go before the main window, whose children they are.
TWindows::~TWindows() {
    FAbout.reset();
    FOptions.reset();
    FMain.reset();
}

} // namespace morvane::ui::shell
