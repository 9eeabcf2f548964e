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

namespace morvane::ui::preview {
class TFormPreview;
} // namespace morvane::ui::preview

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
    /// Owned by the main window, whose panel it is.
    preview::TFormPreview& Preview() { return *FPreview; }

private:
    /// The jobs of the file lists and the description controls, which later
    /// changes bring; until then they complete at once.
    app::jobs::TCompletedJobs FPendingWindows;
    std::unique_ptr<main::TFormMain> FMain;
    std::unique_ptr<main::TFormOptions> FOptions;
    std::unique_ptr<main::TFormAbout> FAbout;
    preview::TFormPreview* FPreview = nullptr;
};

} // namespace morvane::ui::shell
