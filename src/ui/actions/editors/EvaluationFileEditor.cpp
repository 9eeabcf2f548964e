// The evaluation-file editor: the three paths, the number of files needed
// and the commands "Bewertungsdatei aktualisieren" and "Dateiliste
// aktualisieren".

#include "app/actions/editors/EvaluationEditorRules.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <optional>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TEvaluationFileData;
using app::actions::TSerData;
using shell::FromQString;
using shell::ToQString;

// Both commands work on the values shown, saved or not. Updating the evaluation file may take a
// while, so it is started once and then polled by FTimer until it no longer waits; refilling the
// file list is done within the click.
class TEvaluationFileEditor final : public TCoupledEditorBase {
public:
    TEvaluationFileEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                          QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent), FData(AData) {
        auto* grid = new QGridLayout(this);
        int row = 0;
        // The tuples carry the addresses of the members, so the loop can create each line edit and
        // leave it in its field. The edit comes before its label, which needs it as buddy.
        for (auto [edit, name, caption] :
             {std::tuple{&FImport, "edtImportFolder", kImportFolder},
              std::tuple{&FExport, "edtExportFolder", kExportFolder},
              std::tuple{&FFile, "edtEvaluationFile", kEvaluationFile}}) {
            *edit = AddLineEdit(name, caption);
            grid->addWidget(AddLabel(caption, *edit), row, 0);
            grid->addWidget(*edit, row++, 1);
        }
        FNeeded = AddSpin("spnFilesNeeded", kFilesNeeded, 0);
        grid->addWidget(AddLabel(kFilesNeeded, FNeeded), row, 0);
        grid->addWidget(FNeeded, row++, 1, Qt::AlignLeft);
        FUpdateFile = new QPushButton(this);
        FUpdateFile->setObjectName("btnUpdateEvaluationFile");
        AddCaption([this](const QString& AText) { FUpdateFile->setText(AText); },
                   kUpdateEvaluationFile);
        // A local is enough here, as this button is not touched again; FUpdateFile is a member
        // because it is disabled while an update waits.
        auto* updateList = new QPushButton(this);
        updateList->setObjectName("btnUpdateFileList");
        AddCaption([updateList](const QString& AText) { updateList->setText(AText); },
                   kUpdateFileList);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(FUpdateFile);
        buttons->addWidget(updateList);
        buttons->addStretch(1);
        grid->addLayout(buttons, row++, 1);
        FStatus = new QLabel(this);
        FStatus->setObjectName("lblEvaluationStatus");
        FStatus->setWordWrap(true);
        FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(FStatus, row++, 1);
        grid->setColumnStretch(1, 1);
        // The three paths take rows 0 to 2, the number row 3, the buttons row 4 and the status row
        // 5. Row is now 6, an empty row that takes the spare height.
        grid->setRowStretch(row, 1);
        FTimer.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(
            TEvaluationFileUpdate::kCheckInterval));
        // The timer repeats until it is stopped, so CheckEvaluationFile has to end it.
        connect(&FTimer, &QTimer::timeout, this, [this] { CheckEvaluationFile(); });
        connect(FUpdateFile, &QPushButton::clicked, this, [this] { UpdateEvaluationFile(); });
        connect(updateList, &QPushButton::clicked, this, [this] { UpdateFileList(); });
        Built();
    }

    /// The check interval (tests shorten it).
    void SetCheckInterval(std::chrono::milliseconds AInterval) { FTimer.setInterval(AInterval); }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const auto& record = static_cast<TEvaluationFileData&>(ARecord);
        FImport->setText(ToQString(record.ImportFolder));
        FExport->setText(ToQString(record.ExportFolder));
        FFile->setText(ToQString(record.EvaluationFile));
        // The spin box starts at 0, so a negative number such as -1 is shown as 0 and also saved
        // as 0.
        FNeeded->setValue(record.NumberOfFilesNeeded);
    }

    void StoreRecord(TSerData& ARecord) const override {
        auto& record = static_cast<TEvaluationFileData&>(ARecord);
        record.ImportFolder = FromQString(FImport->text());
        record.ExportFolder = FromQString(FExport->text());
        record.EvaluationFile = FromQString(FFile->text());
        record.NumberOfFilesNeeded = FNeeded->value();
    }

private:
    TEvaluationFileData Shown() const {
        TEvaluationFileData data;
        // SaveToRecord leaves a record of another part type untouched, so without this line the
        // commands would get default values instead of those shown.
        data.OpPartType = PartType();
        SaveToRecord(data);
        return data;
    }

    void UpdateEvaluationFile() {
        // Ends polling of an earlier update before emplace destroys that object and puts the new
        // one in its place.
        FTimer.stop();
        FUpdate.emplace(FData.Options.YorvEvaluatorPath, Shown());
        // Start may finish or fail at once. Then the message set below is the last one, the timer
        // stays off and the button stays enabled.
        FUpdate->Start();
        FStatus->setText(ToQString(FUpdate->Message()));
        if (FUpdate->State() == TEvaluationFileUpdate::TState::efsWaiting) {
            // Disabled until the wait is over, so that a second click cannot replace the running
            // update.
            FUpdateFile->setEnabled(false);
            FTimer.start();
        }
    }

    void CheckEvaluationFile() {
        // Check is called once per tick, and any state other than waiting ends the polling,
        // failure included. The test of FUpdate comes first because the optional is empty until
        // the first update.
        if (!FUpdate || FUpdate->Check() != TEvaluationFileUpdate::TState::efsWaiting) {
            FTimer.stop();
            FUpdateFile->setEnabled(true);
        }
        // The message is renewed at every tick, also at the last, which shows the outcome.
        if (FUpdate)
            FStatus->setText(ToQString(FUpdate->Message()));
    }

    void UpdateFileList() {
        const bool read = RefillSourcesFromEvaluationFile(Shown(), FData.SourceList().Planner());
        // Success clears the status, including the message of an earlier update. If an update is
        // still waiting, its message returns at the next tick.
        FStatus->setText(read ? QString() : shell::Tr(kEvaluationReadError));
    }

    app::data::TDataModule& FData;
    QLineEdit* FImport = nullptr;
    QLineEdit* FExport = nullptr;
    QLineEdit* FFile = nullptr;
    QSpinBox* FNeeded = nullptr;
    QPushButton* FUpdateFile = nullptr;
    QLabel* FStatus = nullptr;
    QTimer FTimer;
    // Kept after the update has ended and replaced only when the next one starts.
    std::optional<TEvaluationFileUpdate> FUpdate;
};

} // namespace

TEditorPtr CreateEvaluationFileEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                      QWidget* AParent) {
    return std::make_unique<TEvaluationFileEditor>(APartType, AData, AParent);
}

} // namespace morvane::ui::actions::editors
