#pragma once
// The editor of every part type whose record holds plain values: built
// from the part type's editor description, one control per field, each
// bound to its property of the record.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/actions/ActionEditor.h"
#include "app/actions/EditorTables.h"
#endif
#include "ui/actions/EditorWidget.h"

#include <functional>
#include <vector>

class QLabel;
class QGroupBox;

namespace morvane::ui::actions {

class TPropertyEditor final : public TEditorWidget {
    Q_OBJECT
public:
    /// Starts with the built-in defaults of the part type's record.
    explicit TPropertyEditor(app::actions::TOperationPartType APartType,
                             QWidget* AParent = nullptr);

    bool LoadRecord(const app::actions::TSerData& ARecord) override;
    void ResetToDefaults() override;
    app::actions::TOperationPartType PartType() const override { return FValues.PartType(); }
    void SaveToRecord(app::actions::TSerData& ARecord) const override;

    /// Every caption anew, in the current language.
    void ApplyTexts() override;

private:
    /// One field's control: shows a value and reports the user's changes.
    struct TBoundField {
        const app::actions::TEditorField* Field = nullptr;
        QLabel* Label = nullptr;
        QWidget* Control = nullptr;
        std::function<void(const rtl::TPropertyValue&)> Show;
        /// The texts of a check list's boxes, a drop-down's entries and the
        /// like, set anew by ApplyTexts.
        std::function<void()> ApplyTexts;
    };

    void Build();
    TBoundField BindField(const app::actions::TEditorField& AField, QWidget* AParent);
    /// Shows the values held, without reporting an edit.
    void ShowValues();
    /// A control changed: store the value and report the edit once.
    void FieldChanged(const app::actions::TEditorField& AField, const rtl::TPropertyValue& AValue);

    app::actions::TRecordEditor FValues;
    const app::actions::TEditorDescription& FDescription;
    std::vector<TBoundField> FFields;
    std::vector<std::pair<QGroupBox*, rtl::strings::StringView>> FGroups;
    QLabel* FNoSettings = nullptr;
    bool FShowing = false;
};

} // namespace morvane::ui::actions
