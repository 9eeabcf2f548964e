// The editors of the content filter, the variable filter, the variable
// choices (variable limiter, variable sources, the saving side of every
// save-to-variable action) and the repeater.

#include "app/actions/editors/GroupEditorRules.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TRepetitionData;
using app::actions::TSerData;
using app::actions::TTextFilterData;
using app::actions::TVariableData;
using shell::FromQString;
using shell::ToQString;

/// A combo box of the twenty slots with the names they have at the point
/// of the list being edited.
QComboBox* FillVariableChoice(QComboBox* ACombo, app::data::TDataModule& AData) {
    const TVariableNameOf nameOf = [&AData](std::int32_t AIndex) {
        return AData.ActionList.GetCurrentVariableName(AIndex);
    };
    // Each item's data is its slot index, so CurrentValue gives the slot directly. The items
    // bypass FComboTexts, and ApplyTexts therefore does not overwrite the names. The combo is
    // already connected and the first item moves its index, so this has to run before Built, while
    // FLoading still holds back Edited.
    for (std::int32_t i = 0; i < kVariableCount; ++i)
        ACombo->addItem(ToQString(VariableChoiceCaption(i, nameOf)), i);
    return ACombo;
}

// Record and controls meet in a TContentFilterView: LoadContentFilter turns the record into one,
// and SaveContentFilter turns it back for the part type at hand. The variable row exists for some
// part types only, and a null FVariable marks its absence.
class TContentFilterEditor final : public TCoupledEditorBase {
public:
    TContentFilterEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                         QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        auto* grid = new QGridLayout(this);
        int row = 0;
        if (ContentFilterChoosesVariable(APartType)) {
            FVariable = AddCombo("cmbVariable", kVariable, {});
            FillVariableChoice(FVariable, AData);
            grid->addWidget(AddLabel(kVariable, FVariable), row, 0);
            grid->addWidget(FVariable, row++, 1, Qt::AlignLeft);
        }
        std::vector<std::pair<StringView, int>> types;
        // The enum values travel through the combo box as int and are cast back in StoreRecord and
        // UpdateCoupling, so the list must hold nothing but compare types.
        for (const auto type : ContentFilterCompareTypes())
            types.emplace_back(rtl::files::CompareTypeCaption(type), static_cast<int>(type));
        FCompare = AddCombo("cmbCompare", kTextToEdit, types);
        grid->addWidget(AddLabel(kTextToEdit, FCompare), row, 0);
        grid->addWidget(FCompare, row++, 1, Qt::AlignLeft);
        // Qt's default tab order follows creation, so the value comes before its two check boxes;
        // the layout alone would not decide that.
        FValue = AddLineEdit("edtValue", kValue);
        FMatchCase = AddCheck("chkMatchCase", kMatchCase);
        FWholeWords = AddCheck("chkWholeWords", kWholeWords);
        grid->addWidget(AddLabel(kValue, FValue), row, 0);
        auto* valueRow = new QHBoxLayout;
        valueRow->addWidget(FValue, 1);
        valueRow->addWidget(FMatchCase);
        valueRow->addWidget(FWholeWords);
        grid->addLayout(valueRow, row++, 1);
        grid->setColumnStretch(1, 1);
        // Row is now the first free one: 3 with the variable row, 2 without it. It takes the spare
        // height.
        grid->setRowStretch(row, 1);
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const TContentFilterView view = LoadContentFilter(static_cast<TTextFilterData&>(ARecord));
        SelectValue(FCompare, static_cast<int>(view.CompareType));
        FValue->setText(ToQString(view.Value));
        FMatchCase->setChecked(view.MatchCase);
        FWholeWords->setChecked(view.WholeWords);
        if (FVariable)
            SelectValue(FVariable, view.VarIndex);
    }

    void StoreRecord(TSerData& ARecord) const override {
        TContentFilterView view;
        view.CompareType = static_cast<rtl::files::TCompareType>(CurrentValue(FCompare));
        view.Value = FromQString(FValue->text());
        view.MatchCase = FMatchCase->isChecked();
        view.WholeWords = FWholeWords->isChecked();
        // Without a chooser the view still needs an index. ARecord already holds the loaded
        // record's values, so its own index is passed on instead of the view's default.
        view.VarIndex =
            FVariable ? CurrentValue(FVariable) : static_cast<TTextFilterData&>(ARecord).VarIndex;
        SaveContentFilter(view, PartType(), static_cast<TTextFilterData&>(ARecord));
    }

    void UpdateCoupling() override {
        // Only visibility changes: the check mark stays, and StoreRecord puts it in the view even
        // while the box is hidden.
        FWholeWords->setVisible(ContentFilterShowsWholeWords(
            static_cast<rtl::files::TCompareType>(CurrentValue(FCompare))));
    }

private:
    QComboBox* FVariable = nullptr;
    QComboBox* FCompare = nullptr;
    QLineEdit* FValue = nullptr;
    QCheckBox* FMatchCase = nullptr;
    QCheckBox* FWholeWords = nullptr;
};

// One class serves part types with and without a name. FCurrentName and FName are created
// together, and the methods test them for null instead of asking for the part type again.
class TVariableEditor final : public TCoupledEditorBase {
public:
    TVariableEditor(TOperationPartType APartType, app::data::TDataModule& AData, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent), FData(AData) {
        auto* grid = new QGridLayout(this);
        FVariable = AddCombo("cmbVariable", kVariable, {});
        FillVariableChoice(FVariable, AData);
        grid->addWidget(AddLabel(kVariable, FVariable), 0, 0);
        grid->addWidget(FVariable, 0, 1, Qt::AlignLeft);
        // Without the name fields rows 1 and 2 stay empty and take no height, so the stretch on
        // row 3 suits both forms.
        if (VariableEditorHasName(APartType)) {
            FCurrentName = new QLabel(this);
            FCurrentName->setObjectName("lblCurrentName");
            grid->addWidget(AddLabel(kCurrentName), 1, 0);
            grid->addWidget(FCurrentName, 1, 1);
            FName = AddLineEdit("edtNewName", kNewName);
            grid->addWidget(AddLabel(kNewName, FName), 2, 0);
            grid->addWidget(FName, 2, 1);
        }
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(3, 1);
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const auto& record = static_cast<TVariableData&>(ARecord);
        // The stored value is mapped to a slot before it is selected, and StoreRecord writes the
        // selected slot. A value that maps to a different slot is therefore saved as the slot
        // shown, even if the user changed nothing.
        SelectValue(FVariable, ShownVariableIndex(record.Value));
        if (FName)
            FName->setText(ToQString(record.Name));
    }

    void StoreRecord(TSerData& ARecord) const override {
        auto& record = static_cast<TVariableData&>(ARecord);
        record.Value = CurrentValue(FVariable);
        // Where there is no name field, the record keeps the name it was loaded with.
        if (FName)
            record.Name = FromQString(FName->text());
    }

    void UpdateCoupling() override {
        // The name is looked up anew whenever a control changes or a record is loaded, so the
        // label follows the slot selected. The result passes through ShownVariableName before it
        // is displayed.
        if (FCurrentName)
            FCurrentName->setText(ToQString(ShownVariableName(
                FData.ActionList.GetCurrentVariableName(CurrentValue(FVariable)))));
    }

private:
    // Kept for the lookups in UpdateCoupling, so the data module must outlive the editor.
    app::data::TDataModule& FData;
    QComboBox* FVariable = nullptr;
    QLabel* FCurrentName = nullptr;
    QLineEdit* FName = nullptr;
};

// Offers a fixed number of repetitions or repeating while something changes, the latter with an
// optional allowance. As in the content filter, a view stands between record and controls, here
// filled by LoadRepeater and written by SaveRepeater.
class TRepeaterEditor final : public TCoupledEditorBase {
public:
    TRepeaterEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(AddLabel(kRepeatContained));
        FFor = new QRadioButton(this);
        FFor->setObjectName("rbtRepeatFor");
        // This button has no text, since its spin box and label follow it in the row; the
        // accessible name tells a screen reader what it is.
        AddAccessibleName(FFor, kTimes);
        // The lowest value is 1, so a record with 0 would be shown as 1 and saved as 1.
        FTimes = AddSpin("spnTimes", kTimes, 1);
        auto* forRow = new QHBoxLayout;
        forRow->addWidget(FFor);
        forRow->addWidget(FTimes);
        forRow->addWidget(AddLabel(kTimes));
        forRow->addStretch(1);
        layout->addLayout(forRow);
        FWhile = new QRadioButton(this);
        FWhile->setObjectName("rbtRepeatWhile");
        AddCaption([this](const QString& AText) { FWhile->setText(AText); }, kWhileChanged);
        layout->addWidget(FWhile);
        FAllow = AddCheck("chkAllow", kAllow);
        FAllowed = AddSpin("spnAllowed", kTimesNoChange, 1);
        auto* allowRow = new QHBoxLayout;
        allowRow->addSpacing(24);
        allowRow->addWidget(FAllow);
        allowRow->addWidget(FAllowed);
        allowRow->addWidget(AddLabel(kTimesNoChange));
        allowRow->addStretch(1);
        layout->addLayout(allowRow);
        layout->addStretch(1);
        auto* group = new QButtonGroup(this);
        group->addButton(FFor);
        group->addButton(FWhile);
        // Switching from one button to the other toggles both, one off and one on. Reacting only
        // to the one switched on gives a single Edited per switch, at a time when the new choice
        // is already checked.
        connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool AChecked) {
            if (AChecked)
                Changed();
        });
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const TRepeaterView view = LoadRepeater(static_cast<TRepetitionData&>(ARecord));
        (view.RepeatWhile ? FWhile : FFor)->setChecked(true);
        FTimes->setValue(view.Times);
        FAllow->setChecked(view.Allow);
        FAllowed->setValue(view.Allowed);
    }

    void StoreRecord(TSerData& ARecord) const override {
        // All four values go into the view, those of disabled fields too; what reaches the record
        // is up to SaveRepeater.
        TRepeaterView view;
        view.RepeatWhile = FWhile->isChecked();
        view.Times = FTimes->value();
        view.Allow = FAllow->isChecked();
        view.Allowed = FAllowed->value();
        SaveRepeater(view, static_cast<TRepetitionData&>(ARecord));
    }

    void UpdateCoupling() override {
        // With FFor checked only FTimes is enabled. With FWhile checked FAllow is enabled, and
        // FAllowed only if FAllow is checked as well. Disabled fields keep their values, so
        // switching back and forth loses nothing.
        FTimes->setEnabled(FFor->isChecked());
        FAllow->setEnabled(FWhile->isChecked());
        FAllowed->setEnabled(FWhile->isChecked() && FAllow->isChecked());
    }

private:
    QRadioButton* FFor = nullptr;
    QSpinBox* FTimes = nullptr;
    QRadioButton* FWhile = nullptr;
    QCheckBox* FAllow = nullptr;
    QSpinBox* FAllowed = nullptr;
};

} // namespace

// This editor uses AData only while it is being built, to name the slots; it keeps no reference.
TEditorPtr CreateContentFilterEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                     QWidget* AParent) {
    return std::make_unique<TContentFilterEditor>(APartType, AData, AParent);
}

TEditorPtr CreateVariableEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                QWidget* AParent) {
    return std::make_unique<TVariableEditor>(APartType, AData, AParent);
}

TEditorPtr CreateRepeaterEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TRepeaterEditor>(APartType, AParent);
}

} // namespace morvane::ui::actions::editors
