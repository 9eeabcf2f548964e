#pragma once
// "Konflikt": the windows' answer to a file that could not be written. The
// dialog opens without a nested loop and answers when it is closed; closed
// without a choice, it cancels the output.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/output/OutputGenerator.h"
#endif

#include <QDialog>

#include <map>

class QButtonGroup;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

namespace morvane::ui::output {

class TFormConflict final : public QDialog,
                            public app::output::IAnswerOutputConflicts,
                            public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    explicit TFormConflict(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormConflict() override;

    /// Shows the question (modal, with open()); the answer goes to AAnswer
    /// when the dialog closes.
    void AskConflict(const app::output::TConflictQuestion& AQuestion, TAnswer AAnswer) override;
    /// Closes the dialog without answering.
    void WithdrawConflict() override;

    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The choice ticked now; crUnknown for none.
    app::output::TConflictResponse Chosen() const;

private:
    void ApplyTexts();
    void Answer(int AResult);

    app::data::TDataModule& FData;
    app::output::TConflictQuestion FQuestion;
    TAnswer FAnswer;
    QLabel* FHeading = nullptr;
    QLabel* FMessage = nullptr;
    QButtonGroup* FChoices = nullptr;
    std::map<app::output::TConflictResponse, QRadioButton*> FButtons;
    QDialogButtonBox* FOkBox = nullptr;
};

} // namespace morvane::ui::output
