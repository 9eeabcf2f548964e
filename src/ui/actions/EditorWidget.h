#pragma once
// A part-type editor of the action settings panel: a widget that shows the
// values of one record and reports every change the user makes to them.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/actions/ActionEditor.h"
#include "app/actions/SerTypes.h"
#endif

#include <QWidget>

namespace morvane::ui::actions {

class TEditorWidget : public QWidget, public app::actions::IAmActionEditor {
    Q_OBJECT
public:
    using QWidget::QWidget;

    /// Shows the values of ARecord without reporting an edit; false (and
    /// nothing shown) for a record of another part type.
    virtual bool LoadRecord(const app::actions::TSerData& ARecord) = 0;
    /// Shows the part type's built-in defaults without reporting an edit.
    virtual void ResetToDefaults() = 0;
    /// Sets every caption anew in the current language.
    virtual void ApplyTexts() = 0;

signals:
    /// Once per change of a control by the user; never while loading or
    /// resetting.
    void Edited();
};

} // namespace morvane::ui::actions
