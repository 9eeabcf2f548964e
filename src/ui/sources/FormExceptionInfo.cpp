/*
 * Lists the problems met while reading files in a table dialog and keeps its size and column
 * widths in the settings. The posted messages that end adding or checking files make it fetch the
 * reader's exceptions and show them as rows. Stored widths are applied after each filling, and
 * Closing writes the current ones back.
 */
#include "ui/sources/FormExceptionInfo.h"

#include <QTreeWidget>

namespace morvane::ui::sources {

namespace forms = app::forms;
namespace read_errors = app::sources::read_errors;

TFormExceptionInfo::TFormExceptionInfo(app::data::TDataModule& AData, QWidget* AParent)
    : TProblemListDialog(AParent), FData(AData) {
    setObjectName("FormExceptionInfo");
    const auto& extent = FData.Settings.ExceptionInfoWindow;
    // Without a stored size, or with one that is not positive, the dialog keeps the size it
    // already has.
    if (extent.Known && extent.Width > 0 && extent.Height > 0)
        resize(extent.Width, extent.Height);
    FData.Messenger.AddReceiver(*this);
    FData.Messenger.AddReceiverForPostedMsg(*this, app::jobs::msgAddingFilesEnded);
    FData.Messenger.AddReceiverForPostedMsg(*this, app::jobs::msgFileCheckEnded);
}

TFormExceptionInfo::~TFormExceptionInfo() {
    // Undoes each registration of the constructor, so the messenger keeps no reference to a
    // destroyed dialog; FData has to be alive until then.
    FData.Messenger.RemoveReceiverForPostedMsg(*this, app::jobs::msgFileCheckEnded);
    FData.Messenger.RemoveReceiverForPostedMsg(*this, app::jobs::msgAddingFilesEnded);
    FData.Messenger.RemoveReceiver(*this);
}

void TFormExceptionInfo::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    switch (AMsg.Msg) {
    case app::jobs::msgLanguageApplied:
        ApplyTexts();
        break;
    case app::jobs::msgAddingFilesEnded:
    case app::jobs::msgFileCheckEnded:
        ShowCollectedProblems();
        break;
    default:
        break;
    }
}

void TFormExceptionInfo::ShowCollectedProblems() {
    const std::vector<app::sources::TExceptionInfo> problems =
        FData.SourceList().Reader().TakeExceptions();
    ShowRows(read_errors::kDialogCaption, read_errors::kDialogText,
             forms::ReadProblemRows(problems));
    // The widths the user left win over the fit to the paths; the last
    // column takes the rest.
    const std::vector<std::int32_t>& widths = StoredColumnWidths();
    // With four columns and stored widths 120, 0, 300, 90, columns 0 and 2 are set, column 1 keeps
    // its fitted width and the last is left alone. Adding 1 on the left avoids size() - 1, which
    // would wrap round for an empty list.
    for (std::size_t column = 0; column + 1 < widths.size() &&
                                 column + 1 < static_cast<std::size_t>(Table()->columnCount());
         ++column)
        if (widths[column] > 0)
            Table()->setColumnWidth(static_cast<int>(column), widths[column]);
}

std::vector<std::int32_t>& TFormExceptionInfo::StoredColumnWidths() {
    return FData.Settings
        .ColumnWidths[static_cast<std::size_t>(app::settings::TListView::lvExceptionInfo)];
}

void TFormExceptionInfo::Closing() {
    auto& extent = FData.Settings.ExceptionInfoWindow;
    extent.Width = width();
    extent.Height = height();
    extent.Known = true;
    std::vector<std::int32_t>& widths = StoredColumnWidths();
    // The last column's width is stored too, although it is not applied again: the loop in
    // ShowCollectedProblems skips the last stored value, so leaving it out would lose the column
    // before it.
    widths.clear();
    for (int column = 0; column < Table()->columnCount(); ++column)
        widths.push_back(Table()->columnWidth(column));
}

} // namespace morvane::ui::sources
