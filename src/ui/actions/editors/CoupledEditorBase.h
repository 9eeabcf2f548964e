#pragma once
// What every editor with coupled fields shares: the record it was loaded
// with (fields it does not show are saved back as they were), the guard that
// keeps loading from reporting edits, and its captions with access keys.

#ifndef Q_MOC_RUN
#include "app/actions/SerTypes.h"
#include "rtl/strings/Types.h"
#endif
#include "ui/actions/EditorWidget.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace morvane::ui::actions::editors {

using rtl::strings::String;
using rtl::strings::StringView;

class TCoupledEditorBase : public TEditorWidget {
public:
    TCoupledEditorBase(app::actions::TOperationPartType APartType, QWidget* AParent);

    app::actions::TOperationPartType PartType() const override { return FPartType; }
    bool LoadRecord(const app::actions::TSerData& ARecord) override;
    void ResetToDefaults() override;
    void SaveToRecord(app::actions::TSerData& ARecord) const override;

    void ApplyTexts() override;

protected:
    /// Shows the record (a private copy, which the editor may decode).
    virtual void ShowRecord(app::actions::TSerData& ARecord) = 0;
    /// Writes the values shown into ARecord, which already holds the loaded
    /// record's values.
    virtual void StoreRecord(app::actions::TSerData& ARecord) const = 0;
    /// Shows and hides the fields that depend on others.
    virtual void UpdateCoupling() {}

    /// Ends the construction: sets the captions; from now on changes of
    /// the controls are the user's.
    void Built();
    /// Reports a change of a control by the user (not while loading) and
    /// updates the coupled fields.
    void Changed();
    bool Loading() const { return FLoading; }

    // Controls that report their changes; the captions given are German
    // keys, shown translated with access keys.
    QLabel* AddLabel(StringView ACaption, QWidget* ABuddy = nullptr);
    QCheckBox* AddCheck(const char* AName, StringView ACaption);
    QSpinBox* AddSpin(const char* AName, StringView AAccessibleName, int AMinimum = 0,
                      int AMaximum = 2147483647);
    QLineEdit* AddLineEdit(const char* AName, StringView AAccessibleName);
    /// A combo box of captions (German keys) with their values.
    QComboBox* AddCombo(const char* AName, StringView AAccessibleName,
                        std::vector<std::pair<StringView, int>> AItems);
    /// A caption set through ASetter, in the caption list; with an access
    /// key unless AAccessKey is false (texts that cannot take one).
    void AddCaption(std::function<void(const QString&)> ASetter, StringView ACaption,
                    bool AAccessKey = true);
    /// The accessible name of a control, translated.
    void AddAccessibleName(QWidget* AWidget, StringView AName);

    static void SelectValue(QComboBox* ACombo, int AValue);
    static int CurrentValue(const QComboBox* ACombo);

private:
    struct TCaption {
        std::function<void(const QString&)> Setter;
        String German;
        bool AccessKey = true;
    };
    app::actions::TOperationPartType FPartType;
    std::unique_ptr<app::actions::TSerData> FRecord;
    std::vector<TCaption> FCaptions;
    std::vector<std::pair<QComboBox*, std::vector<String>>> FComboTexts;
    bool FLoading = true; ///< also while the controls are built
};

} // namespace morvane::ui::actions::editors
