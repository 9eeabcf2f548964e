/*
 * Asks the user what to do about an output file that failed and passes the reply to a callback.
 * AskConflict stores question and callback, resets the radio buttons and opens the dialog without
 * waiting. However it closes, the finished signal leads to Answer, which calls the callback at
 * most once. WithdrawConflict drops the callback first, so closing then stays silent.
 */
#include "ui/output/FormConflict.h"

#include "app/forms/Commands.h"
#include "app/forms/OptionsForm.h"
#include "app/output/ConflictChoices.h"
#include "ui/shell/Texts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace morvane::ui::output {

namespace out = app::output;
using out::TConflictResponse;
using shell::ToQString;
using shell::Tr;

TFormConflict::TFormConflict(app::data::TDataModule& AData, QWidget* AParent)
    : QDialog(AParent), FData(AData) {
    setObjectName("FormConflict");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    FHeading = new QLabel(this);
    FHeading->setObjectName("lblConflictHeading");
    QFont bold = FHeading->font();
    bold.setBold(true);
    FHeading->setFont(bold);
    layout->addWidget(FHeading);
    FMessage = new QLabel(this);
    FMessage->setObjectName("lblConflictMessage");
    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FMessage->setMinimumWidth(420);
    layout->addWidget(FMessage);
    FChoices = new QButtonGroup(this);
    for (const out::TConflictChoice& choice : out::ConflictChoices()) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QString("rbConflict_%1").arg(QChar(choice.Key)));
        // The response doubles as the button's id, so Chosen can turn the checked id straight back
        // into a response.
        FChoices->addButton(button, static_cast<int>(choice.Response));
        FButtons[choice.Response] = button;
        layout->addWidget(button);
    }
    FOkBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    FOkBox->setObjectName("btnsConflict");
    connect(FOkBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(FOkBox);
    // OK once a choice is made; Escape or closing the window cancels the output.
    connect(FChoices, &QButtonGroup::idToggled, this, [this] {
        FOkBox->button(QDialogButtonBox::Ok)->setEnabled(Chosen() != TConflictResponse::crUnknown);
    });
    // The signal comes for OK, Escape and the window's close button alike, which gives the answer
    // a single way out.
    connect(this, &QDialog::finished, this, [this](int AResult) { Answer(AResult); });
    ApplyTexts();
    FData.Messenger.AddReceiver(*this);
}

TFormConflict::~TFormConflict() {
    FData.Messenger.RemoveReceiver(*this);
}

void TFormConflict::AskConflict(const out::TConflictQuestion& AQuestion, TAnswer AAnswer) {
    FQuestion = AQuestion;
    FAnswer = std::move(AAnswer);
    // No choice ticked unless one is preselected.
    FChoices->setExclusive(false);
    // An exclusive group refuses to uncheck its current button, so exclusiveness is off during
    // this loop. Otherwise the last question's choice would stay ticked.
    for (const auto& [response, button] : FButtons)
        button->setChecked(false);
    FChoices->setExclusive(true);
    const TConflictResponse preselected = out::PreselectedConflictResponse(AQuestion.Previous);
    if (preselected != TConflictResponse::crUnknown)
        FButtons[preselected]->setChecked(true);
    // Set explicitly, as idToggled stays silent when nothing changes: the first question without a
    // preselection would find OK still enabled.
    FOkBox->button(QDialogButtonBox::Ok)->setEnabled(preselected != TConflictResponse::crUnknown);
    // Builds the message from the FQuestion stored above, so it has to run after that and before
    // the dialog shows.
    ApplyTexts();
    open();
    if (QAbstractButton* checked = FChoices->checkedButton())
        checked->setFocus();
    else
        FButtons[TConflictResponse::crRetry]->setFocus();
}

// The callback goes first because done() emits finished and so reaches Answer, which then finds
// nothing to call.
void TFormConflict::WithdrawConflict() {
    FAnswer = nullptr;
    if (isVisible())
        done(QDialog::Rejected);
}

// An id of -1 means that no button is checked.
TConflictResponse TFormConflict::Chosen() const {
    const int id = FChoices->checkedId();
    return id < 0 ? TConflictResponse::crUnknown : static_cast<TConflictResponse>(id);
}

void TFormConflict::Answer(int AResult) {
    // Emptied before the call, so the callback can ask the next question at once without its new
    // callback being cleared afterwards.
    TAnswer answer = std::exchange(FAnswer, nullptr);
    if (!answer)
        return;
    // A ticked button counts just when OK was pressed; after Escape the choice is crUnknown even
    // with a button ticked.
    const TConflictResponse chosen =
        AResult == QDialog::Accepted ? Chosen() : TConflictResponse::crUnknown;
    answer(out::ConfirmedConflictResponse(chosen));
}

void TFormConflict::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied)
        ApplyTexts();
}

void TFormConflict::ApplyTexts() {
    setWindowTitle(Tr(out::conflict_texts::kCaption));
    FHeading->setText(Tr(out::conflict_texts::kHeading));
    FMessage->setText(ToQString(
        out::ConflictMessageText(FQuestion.FileName, app::settings::Tr(FQuestion.ErrorMsg))));
    std::vector<rtl::strings::String> captions;
    for (const out::TConflictChoice& choice : out::ConflictChoices())
        captions.push_back(app::settings::Tr(choice.Text));
    const std::vector<rtl::strings::String> keyed = app::forms::WithAccessKeys(captions);
    std::size_t i = 0;
    // Walks the choices in the same order as the loop above, since the texts are matched by
    // position alone.
    for (const out::TConflictChoice& choice : out::ConflictChoices())
        FButtons[choice.Response]->setText(ToQString(keyed[i++]));
    FOkBox->button(QDialogButtonBox::Ok)->setText(Tr(app::forms::kOk));
}

} // namespace morvane::ui::output
