#pragma once
// The exception-info window "Fehler beim Einlesen": the problems met while
// files were added or checked (paths too long, folders that cannot be
// listed, devices), each with its message; shown once when adding or the
// check has ended, and emptied when it closes.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#endif

#include "ui/sources/ProblemListDialog.h"

namespace morvane::ui::sources {

class TFormExceptionInfo final : public TProblemListDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Registers for the posted ends of adding and of the check.
    explicit TFormExceptionInfo(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormExceptionInfo() override;

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// Takes the problems the reader collected and shows them, if any.
    void ShowCollectedProblems();

protected:
    void Closing() override;

private:
    /// The column widths of the window settings ("LvExceptionInfo").
    std::vector<std::int32_t>& StoredColumnWidths();

    app::data::TDataModule& FData;
};

} // namespace morvane::ui::sources
