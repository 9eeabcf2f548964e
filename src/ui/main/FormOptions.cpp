#include "ui/main/FormOptions.h"

#include "ui/shell/Texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvane::ui::main {

namespace forms = app::forms;
using rtl::TLanguageType;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

/// A row of two radio buttons that belong together.
QWidget* RadioRow(QWidget* AParent, QRadioButton* AFirst, QRadioButton* ASecond) {
    auto* row = new QWidget(AParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AFirst);
    layout->addWidget(ASecond);
    layout->addStretch(1);
    auto* group = new QButtonGroup(row);
    group->addButton(AFirst);
    group->addButton(ASecond);
    return row;
}

template <class T> T* Named(T* AWidget, const char* AName) {
    AWidget->setObjectName(AName);
    return AWidget;
}

} // namespace

TFormOptions::TFormOptions(app::data::TDataModule& AData, QWidget* AParent)
    : QDialog(AParent), FData(AData) {
    setObjectName("FormOptions");
    setModal(true);

    FGroupGeneral = Named(new QGroupBox(this), "grpGeneral");
    auto* general = new QFormLayout(FGroupGeneral);
    FLanguage = Named(new QComboBox(FGroupGeneral), "cmbLanguage");
    for (const TLanguageType language : rtl::EnumMembers<TLanguageType>())
        FLanguage->addItem(ToQString(forms::LanguageName(language)), static_cast<int>(language));
    FLanguageLabel = new QLabel(FGroupGeneral);
    FLanguageLabel->setBuddy(FLanguage);
    general->addRow(FLanguageLabel, FLanguage);
    FStartFiles = Named(new QRadioButton(FGroupGeneral), "rbStartFiles");
    FStartActions = Named(new QRadioButton(FGroupGeneral), "rbStartActions");
    FStartTabLabel = new QLabel(FGroupGeneral);
    FStartTabLabel->setBuddy(FStartFiles);
    general->addRow(FStartTabLabel, RadioRow(FGroupGeneral, FStartFiles, FStartActions));
    FUtf8 = Named(new QRadioButton(FGroupGeneral), "rbUtf8");
    FAnsi = Named(new QRadioButton(FGroupGeneral), "rbAnsi");
    FEncodingLabel = new QLabel(FGroupGeneral);
    FEncodingLabel->setBuddy(FUtf8);
    general->addRow(FEncodingLabel, RadioRow(FGroupGeneral, FUtf8, FAnsi));
    FCheckForUpdates = Named(new QCheckBox(FGroupGeneral), "chkCheckForUpdates");
    FConfirmClear = Named(new QCheckBox(FGroupGeneral), "chkConfirmClearActionList");
    FInfoTextVisible = Named(new QCheckBox(FGroupGeneral), "chkActionInfoTextVisible");
    FInfoTextCaptionVisible =
        Named(new QCheckBox(FGroupGeneral), "chkActionInfoTextCaptionVisible");
    for (QCheckBox* box :
         {FCheckForUpdates, FConfirmClear, FInfoTextVisible, FInfoTextCaptionVisible})
        general->addRow(box);

    FGroupBackups = Named(new QGroupBox(this), "grpBackups");
    auto* backups = new QFormLayout(FGroupBackups);
    FLimitBackups = Named(new QCheckBox(FGroupBackups), "chkLimitBackups");
    backups->addRow(FLimitBackups);
    FMaxBackups = Named(new QSpinBox(FGroupBackups), "spnMaxBackups");
    FMaxBackups->setRange(forms::kMinBackups, forms::kMaxBackups);
    FMaxBackupsLabel = new QLabel(FGroupBackups);
    FMaxBackupsLabel->setBuddy(FMaxBackups);
    backups->addRow(FMaxBackupsLabel, FMaxBackups);
    FConfirmBackupDeletion = Named(new QCheckBox(FGroupBackups), "chkConfirmBackupDeletion");
    backups->addRow(FConfirmBackupDeletion);
    connect(FLimitBackups, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });

    FGroupExclusions = Named(new QGroupBox(this), "grpExclusions");
    auto* exclusions = new QGridLayout(FGroupExclusions);
    FExcludeFolders = Named(new QCheckBox(FGroupExclusions), "chkExcludeFolders");
    FFolderMasks = Named(new QPlainTextEdit(FGroupExclusions), "memExcludedFolders");
    FExcludeFiles = Named(new QCheckBox(FGroupExclusions), "chkExcludeFiles");
    FFileMasks = Named(new QPlainTextEdit(FGroupExclusions), "memExcludedFiles");
    for (QPlainTextEdit* masks : {FFolderMasks, FFileMasks}) {
        masks->setTabChangesFocus(true);
        masks->setMinimumHeight(80);
    }
    exclusions->addWidget(FExcludeFolders, 0, 0);
    exclusions->addWidget(FFolderMasks, 1, 0);
    exclusions->addWidget(FExcludeFiles, 0, 1);
    exclusions->addWidget(FFileMasks, 1, 1);
    connect(FExcludeFolders, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(FExcludeFiles, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });

    FGroupPaths = Named(new QGroupBox(this), "grpPaths");
    auto* paths = new QFormLayout(FGroupPaths);
    paths->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    FEditor = Named(new QLineEdit(FGroupPaths), "edtDefaultTextEditor");
    FSecondary = Named(new QLineEdit(FGroupPaths), "edtSecondaryProfilePath");
    FEvaluator = Named(new QLineEdit(FGroupPaths), "edtYorvEvaluatorPath");
    FEditorLabel = new QLabel(FGroupPaths);
    FSecondaryLabel = new QLabel(FGroupPaths);
    FEvaluatorLabel = new QLabel(FGroupPaths);
    FEditorLabel->setBuddy(FEditor);
    FSecondaryLabel->setBuddy(FSecondary);
    FEvaluatorLabel->setBuddy(FEvaluator);
    paths->addRow(FEditorLabel, FEditor);
    paths->addRow(FSecondaryLabel, FSecondary);
    paths->addRow(FEvaluatorLabel, FEvaluator);

    FButtons = Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
                     "btnsOptions");
    connect(FButtons, &QDialogButtonBox::accepted, this, &TFormOptions::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &TFormOptions::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FGroupGeneral, 0, 0);
    grid->addWidget(FGroupBackups, 0, 1);
    grid->addWidget(FGroupExclusions, 1, 0, 1, 2);
    grid->addWidget(FGroupPaths, 2, 0, 1, 2);
    grid->addWidget(FButtons, 3, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    ApplyTexts();
    ShowValues(forms::OptionsFormValuesOf(FData.Options));
    FData.Messenger.AddReceiver(*this);
}

TFormOptions::~TFormOptions() {
    FData.Messenger.RemoveReceiver(*this);
}

void TFormOptions::Open() {
    ShowValues(forms::OptionsFormValuesOf(FData.Options));
    FLanguage->setFocus();
    exec();
}

void TFormOptions::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied)
        ApplyTexts();
}

void TFormOptions::ApplyTexts() {
    setWindowTitle(Tr(forms::kOptionsTitle));
    FGroupGeneral->setTitle(Tr(forms::kOptGroupGeneral));
    FGroupBackups->setTitle(Tr(forms::kOptGroupBackups));
    FGroupExclusions->setTitle(Tr(forms::kOptGroupExclusions));
    FGroupPaths->setTitle(Tr(forms::kOptGroupPaths));
    FLanguageLabel->setText(Tr(forms::kOptLanguage));
    FStartTabLabel->setText(Tr(forms::kOptStartWithTab));
    FStartFiles->setText(Tr(forms::kOptFilesTab));
    FStartActions->setText(Tr(forms::kOptActionsTab));
    FEncodingLabel->setText(Tr(forms::kOptAmbiguousEncoding));
    FUtf8->setText(Tr(forms::kOptUtf8));
    FAnsi->setText(Tr(forms::kOptAnsi));
    FCheckForUpdates->setText(Tr(forms::kOptCheckForUpdates));
    FConfirmClear->setText(Tr(forms::kOptConfirmClearActionList));
    FInfoTextVisible->setText(Tr(forms::kOptActionInfoTextVisible));
    FInfoTextCaptionVisible->setText(Tr(forms::kOptActionInfoTextCaptionVisible));
    FLimitBackups->setText(Tr(forms::kOptLimitBackups));
    FMaxBackupsLabel->setText(Tr(forms::kOptMaxBackups));
    FConfirmBackupDeletion->setText(Tr(forms::kOptConfirmBackupDeletion));
    FExcludeFolders->setText(Tr(forms::kOptExcludeFolders));
    FExcludeFiles->setText(Tr(forms::kOptExcludeFiles));
    FFolderMasks->setAccessibleName(Tr(forms::kOptExcludeFolders));
    FFileMasks->setAccessibleName(Tr(forms::kOptExcludeFiles));
    FEditorLabel->setText(Tr(forms::kOptDefaultTextEditor));
    FSecondaryLabel->setText(Tr(forms::kOptSecondaryProfilePath));
    FEvaluatorLabel->setText(Tr(forms::kOptYorvEvaluatorPath));
    // The names a screen reader reads for the controls a label stands beside.
    FLanguage->setAccessibleName(Tr(forms::kOptLanguage));
    FMaxBackups->setAccessibleName(Tr(forms::kOptMaxBackups));
    FEditor->setAccessibleName(Tr(forms::kOptDefaultTextEditor));
    FSecondary->setAccessibleName(Tr(forms::kOptSecondaryProfilePath));
    FEvaluator->setAccessibleName(Tr(forms::kOptYorvEvaluatorPath));
    FButtons->button(QDialogButtonBox::Ok)->setText(Tr(forms::kOk));
    FButtons->button(QDialogButtonBox::Cancel)->setText(Tr(forms::kCancel));
}

void TFormOptions::UpdateEnabling() {
    FMaxBackups->setEnabled(FLimitBackups->isChecked());
    FConfirmBackupDeletion->setEnabled(FLimitBackups->isChecked());
    FFolderMasks->setEnabled(FExcludeFolders->isChecked());
    FFileMasks->setEnabled(FExcludeFiles->isChecked());
}

forms::TOptionsFormValues TFormOptions::Values() const {
    forms::TOptionsFormValues values;
    values.Language = static_cast<TLanguageType>(FLanguage->currentData().toInt());
    values.CheckForUpdates = FCheckForUpdates->isChecked();
    values.LimitBackups = FLimitBackups->isChecked();
    values.MaxBackups = FMaxBackups->value();
    values.ConfirmBackupDeletion = FConfirmBackupDeletion->isChecked();
    values.ConfirmClearActionList = FConfirmClear->isChecked();
    values.DefaultTextEditor = FromQString(FEditor->text());
    values.ExcludeFolders = FExcludeFolders->isChecked();
    values.ExcludeFiles = FExcludeFiles->isChecked();
    values.ExcludedFolderMasks = FromQString(FFolderMasks->toPlainText());
    values.ExcludedFileMasks = FromQString(FFileMasks->toPlainText());
    values.AnsiAsUtf8 = FUtf8->isChecked();
    values.StartWithFilesTab = FStartFiles->isChecked();
    values.SecondaryProfilePath = FromQString(FSecondary->text());
    values.ActionInfoTextVisible = FInfoTextVisible->isChecked();
    values.ActionInfoTextCaptionVisible = FInfoTextCaptionVisible->isChecked();
    values.YorvEvaluatorPath = FromQString(FEvaluator->text());
    return values;
}

void TFormOptions::ShowValues(const forms::TOptionsFormValues& AValues) {
    FLanguage->setCurrentIndex(FLanguage->findData(static_cast<int>(AValues.Language)));
    FCheckForUpdates->setChecked(AValues.CheckForUpdates);
    FLimitBackups->setChecked(AValues.LimitBackups);
    FMaxBackups->setValue(AValues.MaxBackups);
    FConfirmBackupDeletion->setChecked(AValues.ConfirmBackupDeletion);
    FConfirmClear->setChecked(AValues.ConfirmClearActionList);
    FEditor->setText(ToQString(AValues.DefaultTextEditor));
    FExcludeFolders->setChecked(AValues.ExcludeFolders);
    FExcludeFiles->setChecked(AValues.ExcludeFiles);
    FFolderMasks->setPlainText(ToQString(AValues.ExcludedFolderMasks));
    FFileMasks->setPlainText(ToQString(AValues.ExcludedFileMasks));
    (AValues.AnsiAsUtf8 ? FUtf8 : FAnsi)->setChecked(true);
    (AValues.StartWithFilesTab ? FStartFiles : FStartActions)->setChecked(true);
    FSecondary->setText(ToQString(AValues.SecondaryProfilePath));
    FInfoTextVisible->setChecked(AValues.ActionInfoTextVisible);
    FInfoTextCaptionVisible->setChecked(AValues.ActionInfoTextCaptionVisible);
    FEvaluator->setText(ToQString(AValues.YorvEvaluatorPath));
    UpdateEnabling();
}

void TFormOptions::accept() {
    const forms::TOptionsApplyResult result = forms::ApplyOptionsForm(Values(), FData);
    QDialog::accept();
    if (result.Error) {
        QMessageBox error(QMessageBox::Warning, Tr(forms::kOptionsTitle), ToQString(*result.Error),
                          QMessageBox::Ok, parentWidget());
        error.setObjectName("msgOptionsSaveError");
        error.exec();
    }
}

} // namespace morvane::ui::main
