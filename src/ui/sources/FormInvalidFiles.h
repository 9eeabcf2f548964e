#pragma once
// The invalid-files window: the files the check removed (binary, too large,
// too many lines) and those that could not be read while processing, each
// with its reason; once for a batch, never a box per file.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#endif

#include "ui/sources/ProblemListDialog.h"

namespace morvane::ui::sources {

class TFormInvalidFiles final : public TProblemListDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Opens on msgInvalidFilesRemoved while it exists.
    explicit TFormInvalidFiles(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormInvalidFiles() override;

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The message about files that could not be read while processing
    /// (the data module's ShowInformation): its files are listed.
    void ShowUnreadableFiles(app::forms::StringView AInformationText);

private:
    app::data::TDataModule& FData;
};

} // namespace morvane::ui::sources
