#include "ui/main/FormAbout.h"

#include "app/forms/AboutForm.h"
#include "ui/shell/ProgramIcon.h"
#include "ui/shell/Texts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace morvane::ui::main {

using shell::ToQString;
using shell::Tr;

TFormAbout::TFormAbout(app::data::TDataModule& AData, QWidget* AParent)
    : QDialog(AParent), FData(AData) {
    setObjectName("FormAbout");
    setModal(true);
    FIcon = new QLabel(this);
    FIcon->setObjectName("imgIcon");
    FIcon->setPixmap(shell::ProgramIcon().pixmap(64, 64));
    FName = new QLabel(this);
    FName->setObjectName("lblProgram");
    QFont big = FName->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    FName->setFont(big);
    FDescription = new QLabel(this);
    FDescription->setObjectName("lblDescription");
    FDescription->setWordWrap(true);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    FButtons->setObjectName("btnsAbout");
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(FName);
    texts->addWidget(FDescription);
    texts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(FIcon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(FButtons);
    setMinimumWidth(420);
    ApplyTexts();
    FData.Messenger.AddReceiver(*this);
}

TFormAbout::~TFormAbout() {
    FData.Messenger.RemoveReceiver(*this);
}

void TFormAbout::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied)
        ApplyTexts();
}

void TFormAbout::ApplyTexts() {
    setWindowTitle(Tr(app::forms::kAboutTitle));
    FName->setText(ToQString(app::forms::AboutProgramLine()));
    FDescription->setText(Tr(app::forms::kAboutDescription));
    FButtons->button(QDialogButtonBox::Ok)->setText(Tr(app::forms::kAboutClose));
}

} // namespace morvane::ui::main
