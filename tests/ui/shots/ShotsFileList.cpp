// The file list with a handful of files: two of them changed by the action
// list (green rows), one (Cyrillic text in a Windows code page, which reads
// as Western European by its bytes) read in the code page the user chose.

#include "app/actions/ProfileStore.h"
#include "app/forms/FileListForm.h"
#include "platform/Environment.h"
#include "rtl/strings/Unicode.h"
#include "ui/shots/Shots.h"
#include "ui/sources/FileListModel.h"
#include "ui/sources/FormFileList.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

using namespace morvane;

// Writes five files, opens their folder together with a profile the way a program start does, and
// waits until list and preview are at rest. With AOverride it then selects the Cyrillic file and
// has it read again in code page 1251. Returns null when a wait runs out, which the runner reports
// as a failure.
QWidget* FileListWithFiles(testing::TWindowedProgram& AProgram, bool AOverride) {
    const std::filesystem::path folder = platform::DataFolder() / "Projekt";
    std::filesystem::create_directories(folder / "docs");
    // The profile removes blanks at line ends. This file has two after "Morvane" and liste.csv has
    // some in its first and third line, so these two change; notes.txt and alt.ini have none.
    testing::TTempFolder::WriteFile(folder / "readme.txt", "Morvane  \nzweite Zeile\n");
    testing::TTempFolder::WriteFile(folder / "notes.txt", "keine Leerzeichen\n");
    testing::TTempFolder::WriteFile(folder / "docs" / "liste.csv", "a;b;c   \n1;2;3\n4;5;6 \n");
    testing::TTempFolder::WriteFile(folder / "docs" / "alt.ini", "[x]\nk=v\n");
    // The bytes are not valid UTF-8: 0xCF needs a continuation byte after it, and 0xF0 is none.
    testing::TTempFolder::WriteFile(folder / "docs" / "kyrillisch.txt",
                                    "\xCF\xF0\xE8\xE2\xE5\xF2\r\n");

    app::forms::TWindowStart start;
    start.Profile =
        testing::SampleProfile("lngDe", "Leerzeichen am Zeilenende entfernen.LxProfile");
    start.Paths = {rtl::strings::FromUtf8(folder.string())};
    app::actions::TProfileEnvironment environment;
    environment.Folders = app::actions::ProfileFoldersOf(AProgram.Data.Options);
    environment.Filter = &AProgram.Data.Filter;
    environment.Messenger = &AProgram.Data.Messenger;
    environment.Planner = &AProgram.Data.SourceList().Planner();
    app::forms::OpenPendingStart(start, AProgram.Data.ActionList, environment,
                                 AProgram.Data.SourceList().Planner());

    AProgram.Main().resize(1500, 640);
    AProgram.Main().show();
    AProgram.Main()
        .findChild<QTabWidget*>("pagesBottom")
        ->setCurrentIndex(ui::main::TFormMain::FilesPage);
    auto& list = AProgram.Windows->FileList();
    auto& states = AProgram.Data.States;
    // At rest means all five rows are there, no action waits to be executed, and the full preview
    // is neither requested nor running. A preview that is requested but not yet started shows only
    // in GetNeedsUpdate, so both flags are asked.
    const auto settled = [&] {
        return list.Model()->rowCount() == 5 && states.FActionToExecute.empty() &&
               !states.FCalculateFullPreview.GetNeedsUpdate() &&
               !states.FCalculateFullPreview.GetIsRunning();
    };
    if (!QTest::qWaitFor(settled, 20000))
        return nullptr;
    if (AOverride) {
        // The row is searched by name, because the order of the rows is not fixed here.
        for (int row = 0; row < list.Model()->rowCount(); ++row)
            if (list.Model()->Entry(row)->FileInfo.GetName() == u"kyrillisch.txt")
                list.View()->selectionModel()->select(list.Model()->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        app::forms::OverrideReadCodePage(
            app::forms::EntriesOfRows(AProgram.Data.Sources().SourceList(), list.SelectedRows()),
            1251, AProgram.Data.Messenger);
        // The new code page calls for new results, so the same state is awaited a second time.
        if (!QTest::qWaitFor(settled, 20000))
            return nullptr;
    }
    list.View()->viewport()->update();
    return &list;
}

} // namespace

MORVANE_SHOT(FileList) {
    return FileListWithFiles(AProgram, true);
}
