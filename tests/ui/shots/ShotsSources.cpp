// The windows of adding sources: the folder selection, the file filter with
// two items and files kept out, the invalid files and the read problems.

#include "ui/shots/Shots.h"

#include "app/forms/FileFilterForm.h"
#include "app/forms/ProblemFilesForm.h"
#include "rtl/strings/PathText.h"
#include "ui/shell/Texts.h"
#include "ui/sources/FormExceptionInfo.h"
#include "ui/sources/FormFileFilter.h"
#include "ui/sources/FormFileFilterModels.h"
#include "ui/sources/FormFolderSelection.h"
#include "ui/sources/FormInvalidFiles.h"

#include <QTest>

namespace {

using morvane::testing::TTempFolder;
namespace forms = morvane::app::forms;
using morvane::rtl::files::TCompareType;
using morvane::rtl::files::TFileProperty;
using morvane::rtl::files::TSizeUnit;

morvane::rtl::strings::String TextOf(const std::filesystem::path& APath) {
    return morvane::rtl::strings::PathToText(APath);
}

} // namespace

MORVANE_SHOT(FolderSelection) {
    // Static, because the runner grabs the window after this function has returned and the folders
    // have to exist until then. The English run uses the same tree again; create_directories
    // accepts folders that are already there.
    static TTempFolder tree;
    for (const char* folder : {"project/src", "project/docs", "project/tests", "archive/2025"})
        std::filesystem::create_directories(tree / folder);
    auto& window = AProgram.Windows->FolderSelection();
    AProgram.Data.Settings.LastFolderSelPath = TextOf(tree / "project");
    window.Open();
    window.ShowTreeFolder(morvane::ui::shell::ToQString(TextOf(tree / "project")));
    // The button takes the folder the tree shows at that moment, so each folder is shown first and
    // then added. "project/tests" and "archive/2025" are left out and appear only in the tree.
    for (const char* folder : {"project/src", "project/docs"}) {
        window.ShowTreeFolder(morvane::ui::shell::ToQString(TextOf(tree / folder)));
        window.findChild<QPushButton*>("btnAddFolder")->click();
    }
    // Back to the parent, so that the picture does not end on the folder added last.
    window.ShowTreeFolder(morvane::ui::shell::ToQString(TextOf(tree / "project")));
    return &window;
}

MORVANE_SHOT(FileFilter) {
    static TTempFolder tree;
    tree.Write("notes.txt", "a\n");
    tree.Write("report.log", "b\n");
    tree.Write("draft.bak", std::string(3000, 'x'));
    tree.Write("old_notes.md", "c\n");
    tree.Write("final.md", std::string(2000, 'y'));
    auto& data = AProgram.Data;
    {
        // The filter is changed under its own lock, and the block ends before the planner is
        // called, so the lock is not held while files are added.
        const std::lock_guard lock(data.Filter.Lock);
        morvane::rtl::files::TFilterItem extension;
        extension.FileProperty = TFileProperty::sokExtension;
        extension.CompareType = TCompareType::cmpEndsStr;
        extension.Text = u"txt|md";
        morvane::rtl::files::TFilterItem size;
        size.FileProperty = TFileProperty::sokSize;
        size.CompareType = TCompareType::cmpLessThan;
        size.Text = u"1";
        size.SizeUnit = TSizeUnit::suKiloByte;
        data.Filter.push_back(extension);
        data.Filter.push_back(size);
        data.Filter.Enabled = true;
    }
    // Booked only after the filter is complete and enabled, so that the files are checked against
    // both items.
    data.SourceList().Planner().BookAddItems(std::vector{TextOf(tree.Path())});
    auto& window = AProgram.Windows->FileFilter();
    // Files are added while the event loop runs. The three expected rows are the files kept out;
    // any other number ends in null after ten seconds.
    if (!QTest::qWaitFor([&] { return window.FilteredModel().rowCount() == 3; }, 10000))
        return nullptr;
    window.Open();
    return &window;
}

MORVANE_SHOT(InvalidFiles) {
    auto& window = AProgram.Windows->InvalidFiles();
    using morvane::app::sources::TFileCheckResult;
    // The rows are made by hand, one for each of three check results, so no such files have to
    // exist and no check has to run.
    const std::vector<morvane::app::sources::TInvalidFile> files{
        {u"/home/anna/projects/site/images/logo.png", TFileCheckResult::fcrBinary},
        {u"/home/anna/projects/site/export/all-orders.csv", TFileCheckResult::fcrTooLarge},
        {u"/home/anna/projects/site/legacy/page.htm", TFileCheckResult::fcrNotReproducible}};
    window.ShowRows(morvane::app::sources::check_texts::kInvalidCaption,
                    morvane::app::sources::check_texts::kInvalidMessage,
                    forms::InvalidFileRows(files));
    return &window;
}

MORVANE_SHOT(ExceptionInfo) {
    auto& window = AProgram.Windows->ExceptionInfo();
    namespace read_errors = morvane::app::sources::read_errors;
    // Made by hand as well: a path that is no regular file and a folder that was not found. The
    // messages are the constants of read_errors, turned into strings for the record.
    const std::vector<morvane::app::sources::TExceptionInfo> problems{
        {u"/home/anna/projects/site/run/socket",
         morvane::rtl::strings::String(read_errors::kNotARegularFile)},
        {u"/home/anna/projects/site/private",
         morvane::rtl::strings::String(read_errors::kFolderNotFound)}};
    window.ShowRows(read_errors::kDialogCaption, read_errors::kDialogText,
                    forms::ReadProblemRows(problems));
    return &window;
}
