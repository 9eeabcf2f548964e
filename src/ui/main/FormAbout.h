#pragma once
// "Über": the program's name and version.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#endif

#include <QDialog>

class QDialogButtonBox;
class QLabel;

namespace morvane::ui::main {

class TFormAbout final : public QDialog, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    explicit TFormAbout(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormAbout() override;

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

private:
    void ApplyTexts();

    app::data::TDataModule& FData;
    QLabel* FIcon = nullptr;
    QLabel* FName = nullptr;
    QLabel* FDescription = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

} // namespace morvane::ui::main
