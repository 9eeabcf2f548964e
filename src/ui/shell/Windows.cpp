/*
 * Creates the program's windows, puts the panels into the main window and connects its commands to
 * the dialogs and panels that carry them out. The handlers capture this and look up the window
 * when a command runs, so they hold no pointers of their own. Dialogs are held by unique_ptr
 * although they get the main window as parent, while the panels are plain pointers that the main
 * window frees. That split dictates the order of the destructor.
 */
#include "ui/shell/Windows.h"

#include "app/settings/DataFolder.h"
#include "ui/actions/FormActionList.h"
#include "ui/actions/FrameActionSettings.h"
#include "ui/actions/ProfileCommands.h"
#include "ui/main/FormAbout.h"
#include "ui/main/FormMain.h"
#include "ui/main/FormOptions.h"
#include "ui/output/OutputWindows.h"
#include "ui/preview/FormPreview.h"
#include "ui/sources/FormExceptionInfo.h"
#include "ui/sources/FormFileFilter.h"
#include "ui/sources/FormFileList.h"
#include "ui/sources/FormFolderSelection.h"
#include "ui/sources/FormInvalidFiles.h"

namespace morvane::ui::shell {

// Members are initialised in the order the class declares them, not in the order written here.
// FMain has to stay declared first, because every other initialiser passes FMain.get() on.
TWindows::TWindows(app::data::TDataModule& AData, app::forms::TWindowStart AStart)
    : FMain(std::make_unique<main::TFormMain>(AData, std::move(AStart))),
      FOptions(std::make_unique<main::TFormOptions>(AData, FMain.get())),
      FAbout(std::make_unique<main::TFormAbout>(AData, FMain.get())),
      FFolderSelection(std::make_unique<sources::TFormFolderSelection>(AData, FMain.get())),
      FFileFilter(std::make_unique<sources::TFormFileFilter>(AData, FMain.get())),
      FInvalidFiles(std::make_unique<sources::TFormInvalidFiles>(AData, FMain.get())),
      FExceptionInfo(std::make_unique<sources::TFormExceptionInfo>(AData, FMain.get())),
      FOutput(std::make_unique<output::TOutputWindows>(AData, FMain.get(),
                                                       app::settings::BackupsFolderPath())) {
    // The main window takes the file list as its child and frees it.
    FFileList = new sources::TFormFileList(AData, FMain.get());
    FMain->SetPanel(main::TMainPanel::FileList, FFileList);
    FFileList->SetFilterHandler([this] { FFileFilter->Open(); });
    using app::forms::TMainCommand;
    FMain->SetPanel(main::TMainPanel::ActionSettings,
                    new actions::TFrameActionSettings(AData, FMain.get()));
    FMain->SetCommandHandler(TMainCommand::mcOptions, [this] { FOptions->Open(); });
    FMain->SetCommandHandler(TMainCommand::mcAbout, [this] { FAbout->open(); });
    // FPreview is still null at this point. The lambda reads the member only when the command
    // runs, so the handler can be set before the preview is created below.
    FMain->SetCommandHandler(TMainCommand::mcSave, [this] { FPreview->Save(); });
    FMain->SetCommandHandler(TMainCommand::mcRestore, [this] { FOutput->RestoreChosen(); });

    FPreview = new preview::TFormPreview(AData, FMain.get());
    FMain->SetPanel(main::TMainPanel::Preview, FPreview);
    FMain->AddHeaderWidget(FPreview->HeaderControls());

    // The action list window and the header's profile commands.
    FActionList = new actions::TFormActionList(AData);
    FMain->SetPanel(main::TMainPanel::ActionList, FActionList);
    // Takes the action list's Commands(), so FActionList has to be created before it.
    FProfiles = new actions::TProfileCommands(AData, FActionList->Commands(), FMain.get());
    FProfiles->SetProfileRenamed([this] { FMain->ShowProfileName(); });
    FMain->SetCommandHandler(TMainCommand::mcNewProfile, [this] { FProfiles->NewProfile(); });
    FMain->SetCommandHandler(TMainCommand::mcLoadProfile, [this] { FProfiles->LoadProfile(); });
    FMain->SetCommandHandler(TMainCommand::mcSaveProfile, [this] { FProfiles->SaveProfile(); });
    FMain->SetCommandHandler(TMainCommand::mcSaveProfileAs, [this] { FProfiles->SaveProfileAs(); });
    // AData is captured by reference, which holds because it must outlive the windows.
    FMain->SetCommandHandler(TMainCommand::mcAddFiles, [this, &AData] {
        sources::OpenChooseFilesDialog(AData, FMain.get());
    });
}

void TWindows::ShowInformation(rtl::strings::StringView AText) {
    FInvalidFiles->ShowUnreadableFiles(AText);
}

// The dialogs go before the main window, whose children they are.
TWindows::~TWindows() {
    // A Qt parent deletes the children it still has. Deleting a dialog first takes it off the main
    // window's list of children, so it is not deleted a second time when FMain goes. A new dialog
    // held by unique_ptr with FMain as parent belongs above the reset of FMain too.
    FOutput.reset();
    FExceptionInfo.reset();
    FInvalidFiles.reset();
    FFileFilter.reset();
    FFolderSelection.reset();
    FAbout.reset();
    FOptions.reset();
    FMain.reset(); // frees the action list window and the profile commands
}

} // namespace morvane::ui::shell
