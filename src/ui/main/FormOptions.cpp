/*
 * Builds the modal options dialog and moves values between its controls and the program's options.
 * The constructor creates the controls, captions them, fills them from FData.Options and then
 * registers for messages. Open fills them again on each showing, and the user's edits stay in the
 * controls until accept hands Values() to ApplyOptionsForm. ShowValues and Values mirror each
 * other field by field, so a new option needs a line in both. UpdateEnabling ties dependent fields
 * to their check boxes, and a language message rewrites the captions while leaving the entered
 * values alone.
 */
#include "ui/main/FormOptions.h"

#include "app/forms/Commands.h"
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

#include <functional>
#include <utility>
#include <vector>

namespace morvane::ui::main {

namespace forms = app::forms;
using rtl::TLanguageType;
using rtl::strings::String;
using rtl::strings::StringView;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

/// A row of two radio buttons that belong together.
QWidget* RadioRow(QWidget* AParent, QRadioButton* AFirst, QRadioButton* ASecond) {
    // Adding the buttons to the row's layout makes them children of the row, whatever parent they
    // were created with, so they live and die with it.
    auto* row = new QWidget(AParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AFirst);
    layout->addWidget(ASecond);
    // The stretch takes the spare width, which keeps the pair together at the left.
    layout->addStretch(1);
    // The group makes the two exclude each other: checking one unchecks the other. ShowValues
    // relies on this, as it checks just the button that applies.
    auto* group = new QButtonGroup(row);
    group->addButton(AFirst);
    group->addButton(ASecond);
    return row;
}

// Returns the pointer with its own type, so creating, naming and storing a widget fit in one
// expression without a cast.
template <class T> T* Named(T* AWidget, const char* AName) {
    AWidget->setObjectName(AName);
    return AWidget;
}

} // namespace

// AData is kept by reference and used again in the destructor, so it must outlive the dialog. The
// steps at the end depend on order: ApplyTexts and ShowValues reach into nearly every control, so
// all of them must exist by then.
TFormOptions::TFormOptions(app::data::TDataModule& AData, QWidget* AParent)
    : QDialog(AParent), FData(AData) {
    setObjectName("FormOptions");
    setModal(true);

    FGroupGeneral = Named(new QGroupBox(this), "grpGeneral");
    auto* general = new QFormLayout(FGroupGeneral);
    FLanguage = Named(new QComboBox(FGroupGeneral), "cmbLanguage");
    // Each entry carries its enum value as item data. Values and ShowValues go by that data and
    // not by the position in the list, so reordering the entries would not change what is stored.
    // ApplyTexts leaves these names alone, so they stay the same in every interface language.
    for (const TLanguageType language : rtl::EnumMembers<TLanguageType>())
        FLanguage->addItem(ToQString(forms::LanguageName(language)), static_cast<int>(language));
    FLanguageLabel = new QLabel(FGroupGeneral);
    // A label cannot take the focus itself; the access key in its text moves the focus to the
    // buddy.
    FLanguageLabel->setBuddy(FLanguage);
    general->addRow(FLanguageLabel, FLanguage);
    FStartFiles = Named(new QRadioButton(FGroupGeneral), "rbStartFiles");
    FStartActions = Named(new QRadioButton(FGroupGeneral), "rbStartActions");
    FStartTabLabel = new QLabel(FGroupGeneral);
    // The label stands before two buttons but can have one buddy, so its key leads to the first of
    // them.
    FStartTabLabel->setBuddy(FStartFiles);
    general->addRow(FStartTabLabel, RadioRow(FGroupGeneral, FStartFiles, FStartActions));
    FUtf8 = Named(new QRadioButton(FGroupGeneral), "rbUtf8");
    FAnsi = Named(new QRadioButton(FGroupGeneral), "rbAnsi");
    FEncodingLabel = new QLabel(FGroupGeneral);
    FEncodingLabel->setBuddy(FUtf8);
    general->addRow(FEncodingLabel, RadioRow(FGroupGeneral, FUtf8, FAnsi));
    // Larger files are not read (nor their text made larger than this).
    FMaxFileSize = Named(new QSpinBox(FGroupGeneral), "spnMaxFileSize");
    // The spin box pulls a value outside the range to the nearest limit. An option beyond it is
    // therefore shown, and later returned by Values, as that limit.
    FMaxFileSize->setRange(app::settings::kMinMaxFileSizeMB, app::settings::kMaxMaxFileSizeMB);
    FMaxFileSize->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // a number, not a line
    FMaxFileSizeLabel = new QLabel(FGroupGeneral);
    FMaxFileSizeLabel->setBuddy(FMaxFileSize);
    general->addRow(FMaxFileSizeLabel, FMaxFileSize);
    FCheckForUpdates = Named(new QCheckBox(FGroupGeneral), "chkCheckForUpdates");
    FConfirmClear = Named(new QCheckBox(FGroupGeneral), "chkConfirmClearActionList");
    FInfoTextVisible = Named(new QCheckBox(FGroupGeneral), "chkActionInfoTextVisible");
    FInfoTextCaptionVisible =
        Named(new QCheckBox(FGroupGeneral), "chkActionInfoTextCaptionVisible");
    // Added without a label, each box spans both columns of the form; its own text serves as the
    // caption.
    for (QCheckBox* box :
         {FCheckForUpdates, FConfirmClear, FInfoTextVisible, FInfoTextCaptionVisible})
        general->addRow(box);

    FGroupBackups = Named(new QGroupBox(this), "grpBackups");
    auto* backups = new QFormLayout(FGroupBackups);
    FLimitBackups = Named(new QCheckBox(FGroupBackups), "chkLimitBackups");
    backups->addRow(FLimitBackups);
    FMaxBackups = Named(new QSpinBox(FGroupBackups), "spnMaxBackups");
    // Set before ShowValues runs, since setValue is held to whatever range is in force at that
    // moment.
    FMaxBackups->setRange(forms::kMinBackups, forms::kMaxBackups);
    FMaxBackupsLabel = new QLabel(FGroupBackups);
    FMaxBackupsLabel->setBuddy(FMaxBackups);
    backups->addRow(FMaxBackupsLabel, FMaxBackups);
    FConfirmBackupDeletion = Named(new QCheckBox(FGroupBackups), "chkConfirmBackupDeletion");
    backups->addRow(FConfirmBackupDeletion);
    // The signal toggled comes for clicks and for setChecked from code alike, but just when the
    // state really changes.
    connect(FLimitBackups, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });

    FGroupExclusions = Named(new QGroupBox(this), "grpExclusions");
    auto* exclusions = new QGridLayout(FGroupExclusions);
    FExcludeFolders = Named(new QCheckBox(FGroupExclusions), "chkExcludeFolders");
    FFolderMasks = Named(new QPlainTextEdit(FGroupExclusions), "memExcludedFolders");
    FExcludeFiles = Named(new QCheckBox(FGroupExclusions), "chkExcludeFiles");
    FFileMasks = Named(new QPlainTextEdit(FGroupExclusions), "memExcludedFiles");
    // Both mask fields take several lines of text and are set up alike.
    for (QPlainTextEdit* masks : {FFolderMasks, FFileMasks}) {
        // Without this, Tab would insert a tab character into the masks, and a keyboard user could
        // not leave the field with it.
        masks->setTabChangesFocus(true);
        masks->setMinimumHeight(80);
    }
    // Each check box sits in row 0 directly above the field it switches: folders in the left
    // column, files in the right.
    exclusions->addWidget(FExcludeFolders, 0, 0);
    exclusions->addWidget(FFolderMasks, 1, 0);
    exclusions->addWidget(FExcludeFiles, 0, 1);
    exclusions->addWidget(FFileMasks, 1, 1);
    connect(FExcludeFolders, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(FExcludeFiles, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });

    FGroupPaths = Named(new QGroupBox(this), "grpPaths");
    auto* paths = new QFormLayout(FGroupPaths);
    // Lets the line edits use the full width for long paths, also on platforms whose style would
    // keep fields at their preferred size.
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
    // OK leads to the override below, which applies the values before it closes the dialog. Cancel
    // goes to the inherited reject, which leaves FData.Options as it was.
    connect(FButtons, &QDialogButtonBox::accepted, this, &TFormOptions::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &TFormOptions::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(FGroupGeneral, 0, 0);
    grid->addWidget(FGroupBackups, 0, 1);
    // The last two arguments are the row and column spans: the wide groups and the buttons run
    // below both upper groups.
    grid->addWidget(FGroupExclusions, 1, 0, 1, 2);
    grid->addWidget(FGroupPaths, 2, 0, 1, 2);
    grid->addWidget(FButtons, 3, 0, 1, 2);
    // Width is shared 3 to 2 as far as the minimum sizes allow: 500 pixels would give 300 to the
    // left column and 200 to the right.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    ApplyTexts();
    // Filled here as well as in Open, so Values returns the real options even before the dialog
    // was first shown.
    ShowValues(forms::OptionsFormValuesOf(FData.Options));
    // Registered last, so a language message meets a dialog whose controls all exist.
    FData.Messenger.AddReceiver(*this);
}

// Takes back the registration made in the constructor, so that the messenger does not address a
// dialog that is gone.
TFormOptions::~TFormOptions() {
    FData.Messenger.RemoveReceiver(*this);
}

// Reads the options afresh, because the dialog object is reused: edits dropped with Cancel would
// otherwise reappear at the next opening. The call returns at once, and the outcome arrives
// through accept or reject.
void TFormOptions::Open() {
    ShowValues(forms::OptionsFormValuesOf(FData.Options));
    // Asked for while the dialog may still be hidden; Qt remembers the request and gives the focus
    // once the window is shown.
    FLanguage->setFocus();
    open();
}

// Messages other than the language change are ignored. The values are not reloaded here, so edits
// in an open dialog survive a change of language.
void TFormOptions::OnMessage(const app::jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == app::jobs::msgLanguageApplied)
        ApplyTexts();
}

// Runs in the constructor and after each language change, so it has to set every translated text
// again and must not touch what the user entered. Group titles, set directly, take no part in the
// assignment of access keys. A new control with a caption needs an entry in the list below.
void TFormOptions::ApplyTexts() {
    setWindowTitle(Tr(forms::kOptionsTitle));
    FGroupGeneral->setTitle(Tr(forms::kOptGroupGeneral));
    FGroupBackups->setTitle(Tr(forms::kOptGroupBackups));
    FGroupExclusions->setTitle(Tr(forms::kOptGroupExclusions));
    FGroupPaths->setTitle(Tr(forms::kOptGroupPaths));
    // Every caption of a control (or of the label before it) gets an access key.
    const std::vector<std::pair<std::function<void(const QString&)>, StringView>> captions{
        {[this](const QString& A) { FLanguageLabel->setText(A); }, forms::kOptLanguage},
        {[this](const QString& A) { FStartTabLabel->setText(A); }, forms::kOptStartWithTab},
        {[this](const QString& A) { FStartFiles->setText(A); }, forms::kOptFilesTab},
        {[this](const QString& A) { FStartActions->setText(A); }, forms::kOptActionsTab},
        {[this](const QString& A) { FEncodingLabel->setText(A); }, forms::kOptAmbiguousEncoding},
        {[this](const QString& A) { FUtf8->setText(A); }, forms::kOptUtf8},
        {[this](const QString& A) { FAnsi->setText(A); }, forms::kOptAnsi},
        {[this](const QString& A) { FMaxFileSizeLabel->setText(A); }, forms::kOptMaxFileSize},
        {[this](const QString& A) { FCheckForUpdates->setText(A); }, forms::kOptCheckForUpdates},
        {[this](const QString& A) { FConfirmClear->setText(A); },
         forms::kOptConfirmClearActionList},
        {[this](const QString& A) { FInfoTextVisible->setText(A); },
         forms::kOptActionInfoTextVisible},
        {[this](const QString& A) { FInfoTextCaptionVisible->setText(A); },
         forms::kOptActionInfoTextCaptionVisible},
        {[this](const QString& A) { FLimitBackups->setText(A); }, forms::kOptLimitBackups},
        {[this](const QString& A) { FMaxBackupsLabel->setText(A); }, forms::kOptMaxBackups},
        {[this](const QString& A) { FConfirmBackupDeletion->setText(A); },
         forms::kOptConfirmBackupDeletion},
        {[this](const QString& A) { FExcludeFolders->setText(A); }, forms::kOptExcludeFolders},
        {[this](const QString& A) { FExcludeFiles->setText(A); }, forms::kOptExcludeFiles},
        {[this](const QString& A) { FEditorLabel->setText(A); }, forms::kOptDefaultTextEditor},
        {[this](const QString& A) { FSecondaryLabel->setText(A); },
         forms::kOptSecondaryProfilePath},
        {[this](const QString& A) { FEvaluatorLabel->setText(A); }, forms::kOptYorvEvaluatorPath},
    };
    // Labels and buttons each have their own setText with no common base class for it, hence the
    // small functions in the list. The texts are translated first and then handled together.
    std::vector<String> texts;
    for (const auto& caption : captions)
        texts.push_back(app::settings::Tr(caption.second));
    // All captions go in with one call, because keys can be told apart just among texts that are
    // known together. The result is matched by position: keyed[3] is the text for the fourth
    // entry, so the order must stay that of captions.
    const std::vector<String> keyed = forms::WithAccessKeys(texts);
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i].first(ToQString(keyed[i]));
    // The mask fields have no label of their own, so they borrow the text of the check box above,
    // without an access key mark.
    FFolderMasks->setAccessibleName(Tr(forms::kOptExcludeFolders));
    FFileMasks->setAccessibleName(Tr(forms::kOptExcludeFiles));
    // The names a screen reader reads for the controls a label stands beside.
    FLanguage->setAccessibleName(Tr(forms::kOptLanguage));
    FMaxBackups->setAccessibleName(Tr(forms::kOptMaxBackups));
    FMaxFileSize->setAccessibleName(Tr(forms::kOptMaxFileSize));
    // The suffix is display text; value() still returns the bare number. The space is added here
    // and so is not left to the translation.
    FMaxFileSize->setSuffix(QStringLiteral(" ") + Tr(forms::kOptMegabytes));
    FEditor->setAccessibleName(Tr(forms::kOptDefaultTextEditor));
    FSecondary->setAccessibleName(Tr(forms::kOptSecondaryProfilePath));
    FEvaluator->setAccessibleName(Tr(forms::kOptYorvEvaluatorPath));
    // Set by hand so that the standard buttons follow the program's language and not the one Qt
    // picks for them.
    FButtons->button(QDialogButtonBox::Ok)->setText(Tr(forms::kOk));
    FButtons->button(QDialogButtonBox::Cancel)->setText(Tr(forms::kCancel));
}

// Disabling a control does not clear it. Switching a limit or an exclusion off and on again brings
// back the number or masks entered before.
void TFormOptions::UpdateEnabling() {
    FMaxBackups->setEnabled(FLimitBackups->isChecked());
    FConfirmBackupDeletion->setEnabled(FLimitBackups->isChecked());
    FFolderMasks->setEnabled(FExcludeFolders->isChecked());
    FFileMasks->setEnabled(FExcludeFiles->isChecked());
}

// Reads disabled controls too, so the number of backups is kept even while the limit is off. It
// changes nothing and can be called at any time.
forms::TOptionsFormValues TFormOptions::Values() const {
    forms::TOptionsFormValues values;
    // The number stored as item data by the constructor, turned back into the enum.
    values.Language = static_cast<TLanguageType>(FLanguage->currentData().toInt());
    values.CheckForUpdates = FCheckForUpdates->isChecked();
    values.LimitBackups = FLimitBackups->isChecked();
    values.MaxBackups = FMaxBackups->value();
    values.ConfirmBackupDeletion = FConfirmBackupDeletion->isChecked();
    values.ConfirmClearActionList = FConfirmClear->isChecked();
    values.DefaultTextEditor = FromQString(FEditor->text());
    values.ExcludeFolders = FExcludeFolders->isChecked();
    values.ExcludeFiles = FExcludeFiles->isChecked();
    // Returned as one string, with a line feed between the lines; splitting it into masks is left
    // to the receiver.
    values.ExcludedFolderMasks = FromQString(FFolderMasks->toPlainText());
    values.ExcludedFileMasks = FromQString(FFileMasks->toPlainText());
    // One button of the pair is enough: with the other one checked this is false, which means
    // ANSI. The start tab below is read the same way.
    values.AnsiAsUtf8 = FUtf8->isChecked();
    values.StartWithFilesTab = FStartFiles->isChecked();
    values.SecondaryProfilePath = FromQString(FSecondary->text());
    values.ActionInfoTextVisible = FInfoTextVisible->isChecked();
    values.ActionInfoTextCaptionVisible = FInfoTextCaptionVisible->isChecked();
    values.YorvEvaluatorPath = FromQString(FEvaluator->text());
    values.MaxFileSizeMB = FMaxFileSize->value();
    return values;
}

// The counterpart of Values. Of each radio pair it checks the button that applies, and the group
// clears the other.
void TFormOptions::ShowValues(const forms::TOptionsFormValues& AValues) {
    // Looks the language up by its item data. A value without an entry gives -1, which leaves the
    // box with nothing selected.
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
    FMaxFileSize->setValue(AValues.MaxFileSizeMB);
    // Needed although toggled is connected: a new box is unchecked, so setting LimitBackups to
    // false changes nothing, sends no signal and would leave the number field enabled.
    UpdateEnabling();
}

// Applies the values, closes the dialog and then reports an error if there was one. The dialog
// closes in either case, so a failure does not hold the user in it.
void TFormOptions::accept() {
    const forms::TOptionsApplyResult result = forms::ApplyOptionsForm(Values(), FData);
    // The qualified call matters: a plain accept() would call this override again without end.
    QDialog::accept();
    if (result.Error) {
        // The dialog is already hidden here, so the box belongs to its parent window; with no
        // parent it becomes a window of its own.
        auto* error = new QMessageBox(QMessageBox::Warning, Tr(forms::kOptionsTitle),
                                      ToQString(*result.Error), QMessageBox::Ok, parentWidget());
        error->setObjectName("msgOptionsSaveError");
        // The box outlives this function because open() does not wait. Nobody keeps a pointer to
        // it, so it deletes itself when closed.
        error->setAttribute(Qt::WA_DeleteOnClose);
        error->open();
    }
}

} // namespace morvane::ui::main
