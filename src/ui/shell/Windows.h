#pragma once
// The windows of the program, created together and wired to the data
// module: every window talks to the others only through the hub and the
// scheduler; this class hands the main window's commands to the dialogs.

#include "app/data/DataModule.h"
#include "app/forms/MainForm.h"

#include <memory>

namespace morvane::ui::main {
class TFormMain;
class TFormOptions;
class TFormAbout;
} // namespace morvane::ui::main

namespace morvane::ui::sources {
class TFormFileList;
class TFormFolderSelection;
class TFormFileFilter;
class TFormInvalidFiles;
class TFormExceptionInfo;
} // namespace morvane::ui::sources
namespace morvane::ui::actions {
class TFormActionList;
class TProfileCommands;
} // namespace morvane::ui::actions
namespace morvane::ui::output {
class TOutputWindows;
} // namespace morvane::ui::output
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
    sources::TFormFileList& FileList() { return *FFileList; }
    sources::TFormFolderSelection& FolderSelection() { return *FFolderSelection; }
    sources::TFormFileFilter& FileFilter() { return *FFileFilter; }
    sources::TFormInvalidFiles& InvalidFiles() { return *FInvalidFiles; }
    sources::TFormExceptionInfo& ExceptionInfo() { return *FExceptionInfo; }

    /// The data module's message about files that could not be read: listed
    /// in the invalid-files window.
    void ShowInformation(rtl::strings::StringView AText);
    actions::TFormActionList& ActionList() { return *FActionList; }
    output::TOutputWindows& Output() { return *FOutput; }

    /// Owned by the main window, whose panel it is.
    preview::TFormPreview& Preview() { return *FPreview; }

private:
    std::unique_ptr<main::TFormMain> FMain;
    std::unique_ptr<main::TFormOptions> FOptions;
    std::unique_ptr<main::TFormAbout> FAbout;
    sources::TFormFileList* FFileList = nullptr; ///< a child of the main window
    std::unique_ptr<sources::TFormFolderSelection> FFolderSelection;
    std::unique_ptr<sources::TFormFileFilter> FFileFilter;
    std::unique_ptr<sources::TFormInvalidFiles> FInvalidFiles;
    std::unique_ptr<sources::TFormExceptionInfo> FExceptionInfo;
    /// A panel of the main window, which owns it.
    actions::TFormActionList* FActionList = nullptr;
    actions::TProfileCommands* FProfiles = nullptr;
    std::unique_ptr<output::TOutputWindows> FOutput;
    preview::TFormPreview* FPreview = nullptr;
};

} // namespace morvane::ui::shell
