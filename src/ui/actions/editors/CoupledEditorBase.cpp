/*
 * Holds the life cycle shared by the coupled editors: a private clone of the loaded record, the
 * controls that show it, and the captions that can be set again when the language changes. A
 * derived constructor creates its controls with the Add functions and ends with Built. LoadRecord
 * then fills the controls, Changed passes on the user's edits, and SaveToRecord writes the values
 * shown over a copy of the clone. FLoading links these steps: while it is true, control signals
 * reach Changed but go no further.
 */
#include "ui/actions/editors/CoupledEditorBase.h"

#include "app/forms/Commands.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace morvane::ui::actions::editors {

using app::actions::TSerData;
using shell::Tr;

// The record starts as the part type's default, so saving works before anything was loaded. If
// CreateSerData gives null, loading and saving both refuse.
TCoupledEditorBase::TCoupledEditorBase(app::actions::TOperationPartType APartType, QWidget* AParent)
    : TEditorWidget(AParent), FPartType(APartType),
      FRecord(app::actions::CreateSerData(APartType)) {}

bool TCoupledEditorBase::LoadRecord(const TSerData& ARecord) {
    // ShowRecord and StoreRecord in the derived editors cast with static_cast and rely on this
    // test of part type and class name.
    if (!FRecord || ARecord.OpPartType != FPartType || ARecord.ClassName() != FRecord->ClassName())
        return false;
    FRecord = ARecord.Clone();
    // Setting the controls fires their change signals; the flag stops those from emitting Edited.
    // Changed then skips the coupling too, so UpdateCoupling is called here once all fields are
    // set.
    FLoading = true;
    ShowRecord(*FRecord);
    UpdateCoupling();
    FLoading = false;
    return true;
}

void TCoupledEditorBase::ResetToDefaults() {
    // Goes through LoadRecord, so a reset does not emit Edited; a caller that counts it as an edit
    // must say so itself.
    if (const auto defaults = app::actions::CreateSerData(FPartType))
        LoadRecord(*defaults);
}

void TCoupledEditorBase::SaveToRecord(TSerData& ARecord) const {
    if (!FRecord || ARecord.OpPartType != FPartType || ARecord.ClassName() != FRecord->ClassName())
        return;
    // Assign must come first: it brings along the fields without a control, and StoreRecord then
    // overwrites those that have one.
    ARecord.Assign(*FRecord);
    StoreRecord(ARecord);
}

void TCoupledEditorBase::Built() {
    // Called from the derived constructor's body, this reaches that class's own ApplyTexts, so
    // everything the override uses must exist by then.
    ApplyTexts();
    FLoading = false;
}

void TCoupledEditorBase::Changed() {
    if (FLoading)
        return;
    // Dependent fields are brought up to date first, so whoever receives Edited finds them in
    // their new state.
    UpdateCoupling();
    emit Edited();
}

void TCoupledEditorBase::ApplyTexts() {
    std::vector<String> keyed;
    std::vector<String> plain;
    // Captions that take an access key are handed over as one list, and the results are matched by
    // position. With captions A (key), B (no key) and C (key), plain is {A, C}; A gets keyed[0], B
    // its plain translation and C keyed[1]. Both loops must therefore test the same flag in the
    // same order.
    for (const TCaption& caption : FCaptions)
        if (caption.AccessKey)
            plain.push_back(app::settings::Tr(caption.German));
    keyed = app::forms::WithAccessKeys(plain);
    std::size_t next = 0;
    for (const TCaption& caption : FCaptions)
        caption.Setter(caption.AccessKey ? shell::ToQString(keyed[next++]) : Tr(caption.German));
    // Only items given to AddCombo have texts here. A combo created with an empty list and filled
    // later has texts.size() 0, so its items are left alone.
    for (auto& [combo, texts] : FComboTexts)
        for (int i = 0; i < combo->count() && i < static_cast<int>(texts.size()); ++i)
            combo->setItemText(i, Tr(texts[static_cast<std::size_t>(i)]));
}

QLabel* TCoupledEditorBase::AddLabel(StringView ACaption, QWidget* ABuddy) {
    auto* label = new QLabel(this);
    label->setText(Tr(ACaption));
    // An access key moves the focus to the buddy, so a label without one is listed without a key.
    if (ABuddy) {
        label->setBuddy(ABuddy);
        AddCaption([label](const QString& AText) { label->setText(AText); }, ACaption);
        AddAccessibleName(ABuddy, ACaption);
    } else {
        FCaptions.push_back(
            {[label](const QString& AText) { label->setText(AText); }, String(ACaption), false});
    }
    return label;
}

QCheckBox* TCoupledEditorBase::AddCheck(const char* AName, StringView ACaption) {
    auto* check = new QCheckBox(this);
    check->setObjectName(AName);
    check->setText(Tr(ACaption));
    AddCaption([check](const QString& AText) { check->setText(AText); }, ACaption);
    connect(check, &QCheckBox::toggled, this, [this] { Changed(); });
    return check;
}

QSpinBox* TCoupledEditorBase::AddSpin(const char* AName, StringView AAccessibleName, int AMinimum,
                                      int AMaximum) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(AName);
    spin->setRange(AMinimum, AMaximum);
    spin->setMinimumWidth(70);
    AddAccessibleName(spin, AAccessibleName);
    connect(spin, &QSpinBox::valueChanged, this, [this] { Changed(); });
    return spin;
}

QLineEdit* TCoupledEditorBase::AddLineEdit(const char* AName, StringView AAccessibleName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(AName);
    AddAccessibleName(edit, AAccessibleName);
    connect(edit, &QLineEdit::textChanged, this, [this] { Changed(); });
    return edit;
}

QComboBox* TCoupledEditorBase::AddCombo(const char* AName, StringView AAccessibleName,
                                        std::vector<std::pair<StringView, int>> AItems) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(AName);
    std::vector<String> texts;
    for (const auto& [caption, value] : AItems) {
        combo->addItem(Tr(caption), value);
        texts.emplace_back(caption);
    }
    FComboTexts.emplace_back(combo, std::move(texts));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    AddAccessibleName(combo, AAccessibleName);
    // Connected after the items are added, as the first item moves the index from -1 to 0 and
    // would signal a change.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
    return combo;
}

// Only stores the setter; the text appears at the next ApplyTexts. Setters keep plain widget
// pointers, so the widgets must live as long as the editor.
void TCoupledEditorBase::AddCaption(std::function<void(const QString&)> ASetter,
                                    StringView ACaption, bool AAccessKey) {
    FCaptions.push_back({std::move(ASetter), String(ACaption), AAccessKey});
}

void TCoupledEditorBase::AddAccessibleName(QWidget* AWidget, StringView AName) {
    if (AName.empty())
        return;
    AWidget->setAccessibleName(Tr(AName));
    FCaptions.push_back({[AWidget](const QString& AText) { AWidget->setAccessibleName(AText); },
                         String(AName), false});
}

void TCoupledEditorBase::SelectValue(QComboBox* ACombo, int AValue) {
    // A value that is not in the list selects the first entry, and the next save then writes that
    // entry's value.
    const int index = ACombo->findData(AValue);
    ACombo->setCurrentIndex(index >= 0 ? index : 0);
}

int TCoupledEditorBase::CurrentValue(const QComboBox* ACombo) {
    // With nothing selected the data is an invalid QVariant, which toInt turns into 0.
    return ACombo->currentData().toInt();
}

} // namespace morvane::ui::actions::editors
