#pragma once
// The windowed program with an action list and source files to write: the
// sample profile that trims trailing blanks, over files in "files/" of the
// test's folder, and the windows of writing and restoring.

#include "app/forms/MainForm.h"
#include "app/settings/DataFolder.h"
#include "rtl/strings/Unicode.h"
#include "ui/WindowFixture.h"
#include "ui/output/FormConflict.h"
#include "ui/output/FormOutput.h"
#include "ui/output/FormRestore.h"
#include "ui/output/OutputWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvane::testing {

/// The files of a run: name (below "files/") and content. Trailing blanks
/// are what the profile removes.
using TFileSet = std::map<std::string, std::string>;

inline TFileSet ThreeFiles() {
    return {{"a.txt", "one  \r\ntwo\r\n"}, {"b.txt", "three \r\n"}, {"c.txt", "clean\r\n"}};
}

/// AFiles written below AFolder / "files"; the program's action list and
/// sources are the trimming profile and those files once it is idle.
inline void StartWithFiles(TWindowedProgram& AProgram, const TTempFolder& AFolder,
                           const TFileSet& AFiles) {
    for (const auto& [name, content] : AFiles)
        TTempFolder::WriteFile(AFolder / "files" / name, content);
    app::forms::TWindowStart start;
    start.Profile = SampleProfile("lngEn", "Trim trailing blanks.LxProfile");
    start.Paths = {rtl::strings::FromUtf8((AFolder / "files").string())};
    app::data::TDataModule& data = AProgram.Data;
    app::actions::TProfileEnvironment environment;
    environment.Folders = app::actions::ProfileFoldersOf(data.Options);
    environment.Filter = &data.Filter;
    environment.Messenger = &data.Messenger;
    environment.Planner = &data.SourceList().Planner();
    app::forms::OpenPendingStart(start, data.ActionList, environment, data.SourceList().Planner());
}

/// Runs the loop until ACondition holds or 10 s passed; whether it holds.
/// For the screenshots, which have no QTRY_VERIFY.
template <class F> bool RunUntil(F ACondition) {
    QElapsedTimer timer;
    timer.start();
    while (!ACondition() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

/// Whether the sources are read and the scheduler has nothing left to do.
inline bool IsSettled(TWindowedProgram& AProgram, std::size_t AFiles) {
    return AProgram.Data.Sources().SourceList().size() == AFiles &&
           AProgram.Data.Handler.GetIdleCount() > 5;
}

inline ui::output::TOutputWindows& OutputWindows(TWindowedProgram& AProgram) {
    return AProgram.Windows->Output();
}

inline std::filesystem::path FilesFolder(const TTempFolder& AFolder) {
    return AFolder / "files";
}

/// The backup archives in the program's backup folder.
inline std::vector<std::filesystem::path> BackupArchives() {
    std::vector<std::filesystem::path> archives;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(app::settings::BackupsFolderPath(), error))
        if (entry.path().extension() == ".zip")
            archives.push_back(entry.path());
    return archives;
}

} // namespace morvane::testing
