#include "ui/actions/FrameActionSettings.h"

#include "app/actions/SerProfile.h"
#include "app/settings/DataFolder.h"
#include "ui/actions/CoupledEditors.h"
#include "ui/actions/PropertyEditor.h"
#include "ui/shell/Texts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane::ui::actions {

namespace actions = app::actions;
namespace forms = app::forms;
using actions::TFrameType;
using actions::TOperationPartType;
using shell::ToQString;
using shell::Tr;

namespace {

/// A part-type caption or menu entry as shown: in English in lower case.
QString PartTypeText(rtl::strings::StringView AGerman,
                     const app::settings::TTranslation& ATranslation) {
    return ToQString(actions::ShownPartTypeCaption(AGerman, ATranslation));
}

/// Fills AMenu with the entries of a part-type menu; AChoose is called with
/// the part type of the entry chosen.
void FillMenu(QMenu& AMenu, const actions::TPartTypeMenu& AEntries,
              const app::settings::TTranslation& ATranslation,
              const std::function<void(TOperationPartType)>& AChoose) {
    for (const auto& entry : AEntries) {
        if (entry.IsSeparator()) {
            AMenu.addSeparator();
        } else if (entry.IsSubMenu()) {
            QMenu* sub = AMenu.addMenu(PartTypeText(entry.Caption, ATranslation));
            FillMenu(*sub, entry.SubMenu, ATranslation, AChoose);
        } else {
            QAction* action = AMenu.addAction(PartTypeText(entry.Caption, ATranslation));
            action->setObjectName(QString::fromLatin1(rtl::EnumToName(entry.Value)));
            const TOperationPartType partType = entry.Value;
            QObject::connect(action, &QAction::triggered, &AMenu,
                             [AChoose, partType] { AChoose(partType); });
        }
    }
}

} // namespace

TFrameActionSettings::TFrameActionSettings(app::data::TDataModule& AData, QWidget* AParent)
    : QWidget(AParent), FData(AData) {
    setObjectName("FrameActionSettings");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FSides[0].Side = TFrameType::tftLeft;
    FSides[1].Side = TFrameType::tftRight;
    BuildSide(FSides[0], QStringLiteral("Left"));
    BuildSide(FSides[1], QStringLiteral("Right"));
    for (TSidePane& side : FSides) {
        layout->addWidget(side.Pane, 1);
        side.Pane->hide();
    }
    ApplyTexts();
    FData.Messenger.AddReceiver(*this);
    // Built while a list is already shown (a language switch, a test):
    // start from the current selection.
    ShowPanes();
    ShowSelection();
}

TFrameActionSettings::~TFrameActionSettings() {
    FData.Messenger.RemoveReceiver(*this);
    for (TSidePane& side : FSides)
        FData.ActionList.SetEditor(side.Side, nullptr);
}

void TFrameActionSettings::BuildSide(TSidePane& ASide, const QString& AName) {
    ASide.Pane = new QFrame(this);
    ASide.Pane->setObjectName(QStringLiteral("pnl") + AName);
    ASide.Pane->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(ASide.Pane);

    ASide.Question = new QLabel(ASide.Pane);
    ASide.Question->setObjectName(QStringLiteral("lbl") + AName + QStringLiteral("Descr"));
    ASide.Question->setWordWrap(true);
    QFont bold = ASide.Question->font();
    bold.setBold(true);
    ASide.Question->setFont(bold);
    layout->addWidget(ASide.Question);
    ASide.Defaults = new QToolButton(ASide.Pane);
    ASide.Defaults->setObjectName(QStringLiteral("dbtn") + AName + QStringLiteral("Frame"));
    ASide.Defaults->setPopupMode(QToolButton::InstantPopup);
    auto* defaultsMenu = new QMenu(ASide.Defaults);
    ASide.SaveDefault = defaultsMenu->addAction(QString());
    ASide.SaveDefault->setObjectName(QStringLiteral("cmd") + AName + QStringLiteral("SaveDefault"));
    ASide.LoadDefault = defaultsMenu->addAction(QString());
    ASide.LoadDefault->setObjectName(QStringLiteral("cmd") + AName + QStringLiteral("LoadDefault"));
    ASide.ResetDefault = defaultsMenu->addAction(QString());
    ASide.ResetDefault->setObjectName(QStringLiteral("cmd") + AName +
                                      QStringLiteral("ResetDefault"));
    ASide.Defaults->setMenu(defaultsMenu);

    // The verb and the part type read as one phrase; the defaults button
    // stands at the end of its line.
    auto* phrase = new QHBoxLayout;
    ASide.Verb = new QToolButton(ASide.Pane);
    ASide.Verb->setObjectName(QStringLiteral("dbtn") + AName + QStringLiteral("Type"));
    ASide.Verb->setPopupMode(QToolButton::InstantPopup);
    ASide.VerbMenu = new QMenu(ASide.Verb);
    ASide.VerbMenu->setObjectName(QStringLiteral("menu") + AName + QStringLiteral("Type"));
    ASide.Verb->setMenu(ASide.VerbMenu);
    phrase->addWidget(ASide.Verb);
    ASide.PartType = new QLabel(ASide.Pane);
    ASide.PartType->setObjectName(QStringLiteral("lbl") + AName + QStringLiteral("Type"));
    phrase->addWidget(ASide.PartType);
    phrase->addStretch(1);
    phrase->addWidget(ASide.Defaults);
    layout->addLayout(phrase);

    ASide.EditorArea = new QScrollArea(ASide.Pane);
    ASide.EditorArea->setObjectName(QStringLiteral("scroll") + AName + QStringLiteral("Editor"));
    ASide.EditorArea->setWidgetResizable(true);
    ASide.EditorArea->setFrameShape(QFrame::NoFrame);
    ASide.EditorArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(ASide.EditorArea, 1);

    TSidePane* side = &ASide;
    connect(ASide.VerbMenu, &QMenu::aboutToShow, this, [this, side] { RebuildVerbMenu(*side); });
    connect(ASide.SaveDefault, &QAction::triggered, this, [this, side] { SaveAsDefault(*side); });
    connect(ASide.LoadDefault, &QAction::triggered, this, [this, side] {
        if (side->Editor)
            ChoosePartType(*side, side->Editor->PartType(), forms::TStartValues::svStoredDefault);
    });
    connect(ASide.ResetDefault, &QAction::triggered, this, [this, side] {
        if (side->Editor)
            ChoosePartType(*side, side->Editor->PartType(), forms::TStartValues::svBuiltIn);
    });
}

TEditorWidget* TFrameActionSettings::Editor(TFrameType ASide) const {
    for (const TSidePane& side : FSides)
        if (side.Side == ASide)
            return side.Editor;
    return nullptr;
}

void TFrameActionSettings::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    switch (AMsg.Msg) {
    case app::jobs::msgActionCountOrKindChanged:
        ShowPanes();
        break;
    case app::jobs::msgSelectedActionChanged:
        if (!FData.ActionList.FSerList.FList.empty())
            ShowSelection();
        break;
    case app::jobs::msgActionListViewCleared:
        HidePanes();
        break;
    case app::jobs::msgLanguageApplied:
        ApplyTexts();
        break;
    default:
        break;
    }
}

void TFrameActionSettings::ApplyTexts() {
    for (TSidePane& side : FSides) {
        side.Defaults->setText(Tr(forms::kDefaultsButton));
        side.Defaults->setAccessibleName(Tr(forms::kDefaultsButton));
        side.SaveDefault->setText(Tr(forms::kSaveAsDefault));
        side.LoadDefault->setText(Tr(forms::kLoadDefault));
        side.ResetDefault->setText(Tr(forms::kResetToBuiltIn));
        ApplySideTexts(side);
        if (side.Editor)
            side.Editor->ApplyTexts();
    }
}

void TFrameActionSettings::ApplySideTexts(TSidePane& ASide) {
    const actions::TSideDescription& description = ASide.Description;
    ASide.Question->setText(Tr(description.Question));
    ASide.Verb->setText(Tr(description.Verb));
    ASide.Verb->setAccessibleName(Tr(description.Verb));
    ASide.PartType->setText(PartTypeText(description.PartTypeCaption, FData.Translation));
}

void TFrameActionSettings::ShowPanes() {
    const forms::TPaneVisibility panes = forms::PaneVisibility(FData.ActionList);
    FSides[0].Pane->setVisible(panes.Left);
    FSides[1].Pane->setVisible(panes.Right);
}

void TFrameActionSettings::HidePanes() {
    for (TSidePane& side : FSides) {
        DetachEditor(side);
        side.Pane->hide();
    }
}

void TFrameActionSettings::ShowSelection() {
    for (TSidePane& side : FSides)
        ShowSide(side);
    layout()->invalidate();
}

void TFrameActionSettings::ShowSide(TSidePane& ASide) {
    DetachEditor(ASide);
    const forms::TSettingsSide shown = forms::SelectedSide(FData.ActionList, ASide.Side);
    ASide.Description = shown.Description;
    ApplySideTexts(ASide);
    ASide.Verb->setVisible(shown.Description.VerbVisible);
    ASide.PartType->setVisible(shown.Description.PartTypeVisible);
    ASide.Pane->setVisible(shown.Description.Visible);
    ASide.Defaults->setVisible(shown.Record != nullptr);
    if (shown.Record)
        AttachEditor(ASide, shown.PartType, shown.Record);
}

void TFrameActionSettings::RebuildVerbMenu(TSidePane& ASide) {
    ASide.VerbMenu->clear();
    for (QMenu* sub : ASide.VerbMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        sub->deleteLater();
    TSidePane* side = &ASide;
    FillMenu(*ASide.VerbMenu, actions::PartTypeMenu(FData.ActionList.FOpType, ASide.Side),
             FData.Translation, [this, side](TOperationPartType APartType) {
                 ChoosePartType(*side, APartType, forms::TStartValues::svStoredDefault);
             });
}

void TFrameActionSettings::ChoosePartType(TSidePane& ASide, TOperationPartType APartType,
                                          forms::TStartValues AStart) {
    if (!FData.ActionList.FSelInfo)
        return;
    DetachEditor(ASide);
    const actions::TSerData* start = forms::StartRecord(FData.Defaults, APartType, AStart);
    ASide.Description.PartTypeCaption = actions::PartTypeCaption(APartType);
    ApplySideTexts(ASide);
    if (!forms::ChangeSelectedPartType(FData.ActionList, ASide.Side, APartType)) {
        ShowSide(ASide);
        return;
    }
    AttachEditor(ASide, APartType, start);
    ASide.Defaults->show();
    FData.Messenger.InformReceivers(app::jobs::msgActionListChanged);
}

void TFrameActionSettings::AttachEditor(TSidePane& ASide, TOperationPartType APartType,
                                        const actions::TSerData* ARecord) {
    std::unique_ptr<TEditorWidget> editor = CreateCoupledEditor(APartType, FData, nullptr);
    if (!editor)
        editor = std::make_unique<TPropertyEditor>(APartType);
    if (!ARecord || !editor->LoadRecord(*ARecord))
        editor->ResetToDefaults();
    ASide.Editor = editor.release();
    ASide.EditorArea->setWidget(ASide.Editor);
    connect(ASide.Editor, &TEditorWidget::Edited, this,
            [this] { FData.Messenger.InformReceivers(app::jobs::msgActionValueChanged); });
    FData.ActionList.SetEditor(ASide.Side, ASide.Editor);
}

void TFrameActionSettings::DetachEditor(TSidePane& ASide) {
    if (!ASide.Editor)
        return;
    FData.ActionList.SetEditor(ASide.Side, nullptr);
    TEditorWidget* editor = ASide.Editor;
    ASide.Editor = nullptr;
    // Freed once control is back in the event loop: the editor may be the
    // sender of what led here.
    ASide.EditorArea->takeWidget();
    editor->disconnect(this);
    editor->hide();
    editor->deleteLater();
}

void TFrameActionSettings::SaveAsDefault(TSidePane& ASide) {
    if (!ASide.Editor)
        return;
    if (forms::SaveEditorAsDefault(*ASide.Editor, FData.Defaults,
                                   app::settings::DefaultValuesFilePath()))
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, Tr(forms::kDefaultsButton),
                                Tr(actions::kSaveErrorMessage), QMessageBox::Ok, this);
    box->setObjectName("msgSaveDefaultError");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace morvane::ui::actions
