#pragma once
// The windows of the program, created together and wired to the data
// module: every window talks to the others only through the hub and the
// scheduler; this class hands the main window's commands to the dialogs.

#include "app/data/DataModule.h"
#include "app/forms/MainForm.h"
#include "app/jobs/CompletedJobs.h"

#include <memory>

namespace morvane::ui::main {
class TFormMain;
class TFormOptions;
class TFormAbout;
} // namespace morvane::ui::main

namespace morvane::app::actions {
class TActionListReceiver;
}
namespace morvane::ui::actions {
class TFormActionList;
class TProfileCommands;
} // namespace morvane::ui::actions

namespace morvane::ui::shell {

class TWindows {
public:
    /// AData must outlive the windows.
    TWindows(app::data::TDataModule& AData, app::forms::TWindowStart AStart);
    ~TWindows();
    TWindows(const TWindows&) = delete;
    TWindows& operator=(const TWindows&) = delete;

    main::TFormMain& Main() { return *FMain; }
    main::TFormOptions& Options() { return *FOptions; }
    main::TFormAbout& About() { return *FAbout; }
    actions::TFormActionList& ActionList() { return *FActionList; }

private:
    /// The jobs of the file lists and the preview window, which later
    /// changes bring; until then they complete at once.
    app::jobs::TCompletedJobs FPendingWindows;
    std::unique_ptr<main::TFormMain> FMain;
    std::unique_ptr<main::TFormOptions> FOptions;
    std::unique_ptr<main::TFormAbout> FAbout;
    /// The action list model's receiver of the hub (edits, loads, previews).
    std::unique_ptr<app::actions::TActionListReceiver> FActionListReceiver;
    /// A panel of the main window, which owns it.
    actions::TFormActionList* FActionList = nullptr;
    actions::TProfileCommands* FProfiles = nullptr;
};

} // namespace morvane::ui::shell
