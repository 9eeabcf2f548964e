#include "ui/shell/Windows.h"

#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormOptions.h"
#include "ui/sources/FormFileList.h"

namespace morvane::ui::shell {

TWindows::TWindows(app::data::TDataModule& AData, app::forms::TWindowStart AStart)
    : FPendingWindows(AData.States, AData.Handler,
                      {&AData.States.FClearFilteredLv, &AData.States.FFillFilteredLv,
                       &AData.States.FUpdatePreview}),
      FMain(std::make_unique<main::TFormMain>(AData, std::move(AStart))),
      FOptions(std::make_unique<main::TFormOptions>(AData, FMain.get())),
      FAbout(std::make_unique<main::TFormAbout>(AData, FMain.get())) {
    // The main window takes the file list as its child and frees it.
    FFileList = new sources::TFormFileList(AData, FMain.get());
    FMain->SetPanel(main::TMainPanel::FileList, FFileList);
    using app::forms::TMainCommand;
    FMain->SetCommandHandler(TMainCommand::mcOptions, [this] { FOptions->Open(); });
    FMain->SetCommandHandler(TMainCommand::mcAbout, [this] { FAbout->exec(); });
}

// The dialogs go before the main window, whose children they are.
TWindows::~TWindows() {
    FAbout.reset();
    FOptions.reset();
    FMain.reset();
}

} // namespace morvane::ui::shell
