// The editor of the change-of-encoding action: the grouped code-page
// chooser and "Schreibe BOM-Zeichen", shown only for UTF-8.

#include "app/actions/editors/EditorTexts.h"
#include "rtl/strings/EncodingGroups.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TEncodingData;
using app::actions::TSerData;
using shell::ToQString;

// The chosen code page lives in FState; the button's text and the menu only present it. The check
// box is the reverse: its own state counts, and it is merged with FState when the record is
// stored.
class TEncodingEditor final : public TCoupledEditorBase {
public:
    TEncodingEditor(TOperationPartType APartType, app::data::TDataModule& AData, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent), FData(AData) {
        FChooser = new QToolButton(this);
        FChooser->setObjectName("btnCodePage");
        FChooser->setPopupMode(QToolButton::InstantPopup);
        FChooser->setToolButtonStyle(Qt::ToolButtonTextOnly);
        FChooser->setMinimumWidth(240);
        // The menu has to exist before Built, whose ApplyTexts fills it for the first time.
        FMenu = new QMenu(FChooser);
        FMenu->setObjectName("mnuCodePages");
        FChooser->setMenu(FMenu);
        FWriteBom = AddCheck("chkWriteBom", kWriteBom);
        auto* grid = new QGridLayout(this);
        grid->addWidget(AddLabel(kTargetEncoding, FChooser), 0, 0);
        grid->addWidget(FChooser, 0, 1, Qt::AlignLeft);
        grid->addWidget(FWriteBom, 1, 1);
        grid->setColumnStretch(2, 1);
        grid->setRowStretch(2, 1);
        Built();
    }

    /// As choosing the code page's entry in the menu.
    void Choose(std::uint32_t ACodePage) {
        // A menu action has no change signal of its own that reaches the base class, so Changed is
        // called by hand. It comes last, because UpdateCoupling reads the new code page from
        // FState to show or hide the check box.
        FState.Choose(ACodePage);
        ShowChoice();
        Changed();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const auto& record = static_cast<TEncodingData&>(ARecord);
        FillMenu();
        FState.Load(record.CodePage, record.WriteBOM);
        // The check mark is taken from FState rather than from the record, so Load has to run
        // first.
        FWriteBom->setChecked(FState.IsWriteBomChecked());
        ShowChoice();
    }

    void StoreRecord(TSerData& ARecord) const override {
        auto& record = static_cast<TEncodingData&>(ARecord);
        // Works on a copy because the method is const and FState does not follow the check box.
        // The check mark must be put in before SavedWriteBom is asked, as that gives the value to
        // store.
        rtl::strings::TEncodingEditorState state = FState;
        state.SetWriteBomChecked(FWriteBom->isChecked());
        record.CodePage = state.CodePage();
        record.WriteBOM = state.SavedWriteBom();
    }

    // Hiding the box leaves its check mark as it is, so the mark is still there when a code page
    // that shows the box is chosen again.
    void UpdateCoupling() override { FWriteBom->setVisible(FState.IsWriteBomVisible()); }

    /// The code pages' names are the language's too.
    void ApplyTexts() override {
        TCoupledEditorBase::ApplyTexts();
        // FMenu is null until the constructor has created it.
        if (!FMenu)
            return;
        // The menu's entries are not in the base class's caption lists, so a change of language
        // rebuilds them.
        FillMenu();
        // Must follow the base class's ApplyTexts, which sets the chooser's accessible name back
        // to the bare caption registered by AddLabel; ShowChoice adds the chosen code page again.
        ShowChoice();
    }

private:
    void FillMenu() {
        // Filling happens at each load and each change of texts, so the old entries have to go
        // first.
        FMenu->clear();
        const rtl::strings::TEncodingGroups groups(
            [](StringView AGerman) { return app::settings::Tr(AGerman); });
        for (const auto& subMenu :
             rtl::strings::BuildEncodingMenu(groups, FData.Translation.GetLanguage())) {
            QMenu* menu = FMenu->addMenu(ToQString(subMenu.Caption));
            for (const auto& item : subMenu.Items) {
                // Copied so that the action's lambda holds the number itself and not a reference
                // to the loop's item.
                const std::uint32_t codePage = item.CodePage;
                menu->addAction(ToQString(item.Caption), this,
                                [this, codePage] { Choose(codePage); })
                    ->setData(codePage);
            }
        }
    }

    void ShowChoice() {
        const String name = rtl::strings::EncodingInfoHelper().GetDisplayName(
            FState.CodePage(), FData.Translation.GetLanguage());
        // A code page without a display name is shown by its number, so 1234 would read "1234".
        FChooser->setText(name.empty() ? QString::number(FState.CodePage()) : ToQString(name));
        // The button's own text names only the code page, so the accessible name puts the field's
        // caption before it.
        FChooser->setAccessibleName(shell::Tr(kTargetEncoding) + " " + FChooser->text());
    }

    app::data::TDataModule& FData;
    QToolButton* FChooser = nullptr;
    QMenu* FMenu = nullptr;
    QCheckBox* FWriteBom = nullptr;
    rtl::strings::TEncodingEditorState FState;
};

} // namespace

TEditorPtr CreateEncodingEditor(TOperationPartType APartType, app::data::TDataModule& AData,
                                QWidget* AParent) {
    return std::make_unique<TEncodingEditor>(APartType, AData, AParent);
}

} // namespace morvane::ui::actions::editors
