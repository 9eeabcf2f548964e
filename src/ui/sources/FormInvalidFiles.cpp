/*
 * Brings files with their reasons into the base window by two ways: the message of the check, and
 * a direct call with the text about files that could not be read. The object is a receiver from
 * construction to destruction, so it can open itself and renew its captions when the language
 * changes. Rows from both ways land in one list while the window stays open.
 */
#include "ui/sources/FormInvalidFiles.h"

#include <any>

namespace morvane::ui::sources {

namespace forms = app::forms;

TFormInvalidFiles::TFormInvalidFiles(app::data::TDataModule& AData, QWidget* AParent)
    : TProblemListDialog(AParent), FData(AData) {
    setObjectName("FormInvalidFiles");
    FData.Messenger.AddReceiver(*this);
}

TFormInvalidFiles::~TFormInvalidFiles() {
    // Without this the messenger would go on calling a destroyed window.
    FData.Messenger.RemoveReceiver(*this);
}

void TFormInvalidFiles::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied) {
        ApplyTexts();
    } else if (AMsg.Msg == app::jobs::msgInvalidFilesRemoved) {
        // The pointer form of any_cast gives null instead of throwing when the message carries
        // another type; such a message is ignored.
        const auto* report = std::any_cast<app::sources::TInvalidFilesReport>(&AMsg.Param);
        if (report)
            ShowRows(app::sources::check_texts::kInvalidCaption,
                     app::sources::check_texts::kInvalidMessage,
                     forms::InvalidFileRows(report->Files));
    }
}

// The text is one message naming several files; UnreadableFileRows takes it apart into rows. If it
// yields none, ShowRows leaves the window as it is.
void TFormInvalidFiles::ShowUnreadableFiles(forms::StringView AInformationText) {
    ShowRows(forms::kUnreadableTitle, app::sources::check_texts::kConflictedMessage,
             forms::UnreadableFileRows(AInformationText));
}

} // namespace morvane::ui::sources
