#pragma once
// The action settings panel: for each side of the selected action the
// question, the verb button with the part-type menu, the part-type caption,
// the defaults button and the part type's editor. It follows the selection
// through the hub's messages and reports edits with 2027.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/ActionSettingsForm.h"
#endif

#include <QWidget>

#include <array>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QFrame;
class QAction;

namespace morvane::ui::actions {

class TEditorWidget;

class TFrameActionSettings final : public QWidget, public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Registers with the hub while it exists; AData must outlive it.
    explicit TFrameActionSettings(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFrameActionSettings() override;

    /// - 2028: shows the left pane when the list has actions, the right one
    ///   when the selected operation has two sides;
    /// - 2029: shows the selected action's sides with their editors;
    /// - 2037: hides both panes;
    /// - 2026: every caption anew.
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    /// The editor now showing a side (tftLeft or tftRight), or null.
    TEditorWidget* Editor(app::actions::TFrameType ASide) const;

private:
    struct TSidePane {
        app::actions::TFrameType Side = app::actions::TFrameType::tftLeft;
        QFrame* Pane = nullptr;
        QLabel* Question = nullptr;
        QToolButton* Verb = nullptr;
        QMenu* VerbMenu = nullptr;
        QLabel* PartType = nullptr;
        QToolButton* Defaults = nullptr;
        QAction* SaveDefault = nullptr;
        QAction* LoadDefault = nullptr;
        QAction* ResetDefault = nullptr;
        QScrollArea* EditorArea = nullptr;
        TEditorWidget* Editor = nullptr;
        /// The German texts shown, translated anew on 2026.
        app::actions::TSideDescription Description;
    };

    void BuildSide(TSidePane& ASide, const QString& AName);
    void ApplyTexts();
    void ApplySideTexts(TSidePane& ASide);
    void ShowPanes();
    void ShowSelection();
    void ShowSide(TSidePane& ASide);
    void HidePanes();
    /// The menu of the side's part types, built anew before it opens.
    void RebuildVerbMenu(TSidePane& ASide);
    /// The user chose a part type, or a command of the defaults button
    /// chose the current one again.
    void ChoosePartType(TSidePane& ASide, app::actions::TOperationPartType APartType,
                        app::forms::TStartValues AStart);
    /// Shows the editor of APartType, loaded with ARecord or, when it is
    /// null, reset to the built-in defaults, and attaches it to the list.
    void AttachEditor(TSidePane& ASide, app::actions::TOperationPartType APartType,
                      const app::actions::TSerData* ARecord);
    void DetachEditor(TSidePane& ASide);
    void SaveAsDefault(TSidePane& ASide);

    app::data::TDataModule& FData;
    std::array<TSidePane, 2> FSides;
};

} // namespace morvane::ui::actions
