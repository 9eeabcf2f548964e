/*
 * Turns the editor description of a part type into a form and keeps the record values in FValues
 * in step with it. Build lays out the rows, and BindField gives a field its control with two
 * directions: a Show function from record to control and a signal handler from control to record.
 * User changes pass through FieldChanged, which writes the one property and emits Edited.
 * ShowValues goes the other way and raises FShowing meanwhile, so the signals it sets off are not
 * taken for edits. Captions are set apart from building, by ApplyTexts, so a new language needs no
 * new controls.
 */
#include "ui/actions/PropertyEditor.h"

#include "app/forms/Commands.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane::ui::actions {

namespace actions = app::actions;
using actions::TEditorField;
using actions::TFieldControl;
using rtl::TEnumValue;
using rtl::TPropertyValue;
using rtl::TSetValue;
using rtl::strings::String;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

namespace {

/// Lines a multi-line field shows without scrolling.
constexpr int kMultiLineRows = 3;
/// Characters a drop-down shows at the least.
constexpr int kChoiceMinimumLength = 12;

// Makes a name such as "edRange_Start" from the property "Range.Start". Parts of a compound
// control append their own suffix to it.
QString ObjectNameOf(const TEditorField& AField) {
    QString name =
        QStringLiteral("ed") +
        QString::fromLatin1(AField.Property.data(), static_cast<qsizetype>(AField.Property.size()));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return name;
}

/// The text a multi-line control shows: its lines end in "\n" only.
QString ShownLines(const String& AText) {
    QString text = ToQString(AText);
    // The pair has to go first; replacing single CRs first would turn one CR LF into two line
    // ends. "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

/// A multi-line text as the records keep it: lines end in CR LF.
String StoredLines(const QString& AText) {
    QString text = AText;
    // Expects bare "\n" line ends, as toPlainText gives them; a CR already present would be
    // doubled.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(text);
}

// Gives an empty text when the value holds another type. Otherwise the reference points into
// AValue and is good only as long as AValue lives.
const String& TextOf(const TPropertyValue& AValue) {
    static const String empty;
    const auto* text = std::get_if<String>(&AValue);
    return text ? *text : empty;
}

} // namespace

TPropertyEditor::TPropertyEditor(actions::TOperationPartType APartType, QWidget* AParent)
    : TEditorWidget(AParent), FValues(APartType),
      FDescription(actions::EditorDescription(APartType)) {
    setObjectName("PropertyEditor");
    // The order matters: ApplyTexts and ShowValues walk the fields that Build has bound. After the
    // last step the controls show the defaults held by FValues.
    Build();
    ApplyTexts();
    ShowValues();
}

// Fields without a group share one form at the top, wherever they stand in the description.
// Grouped fields go into boxes below it, in the order of the description.
void TPropertyEditor::Build() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (FDescription.Fields.empty()) {
        FNoSettings = new QLabel(this);
        FNoSettings->setObjectName("lblNoSettings");
        FNoSettings->setWordWrap(true);
        FNoSettings->setEnabled(false);
        layout->addWidget(FNoSettings);
    }
    QFormLayout* ungrouped = nullptr;
    QFormLayout* current = nullptr;
    rtl::strings::StringView currentGroup;
    for (const TEditorField& field : FDescription.Fields) {
        QWidget* parent = this;
        if (field.Group.empty()) {
            if (!ungrouped) {
                ungrouped = new QFormLayout;
                ungrouped->setRowWrapPolicy(QFormLayout::WrapLongRows);
                layout->addLayout(ungrouped);
            }
            // Leaving a group this way also closes it: the groups A, none, A give two boxes titled
            // A.
            current = ungrouped;
        } else if (!current || current == ungrouped || field.Group != currentGroup) {
            // A new box starts whenever the group differs from that of the field before. Only
            // neighbours are compared, so A, A, B, A gives three boxes.
            auto* box = new QGroupBox(this);
            box->setObjectName(QStringLiteral("grp") + QString::number(FGroups.size()));
            FGroups.emplace_back(box, field.Group);
            current = new QFormLayout(box);
            current->setRowWrapPolicy(QFormLayout::WrapLongRows);
            currentGroup = field.Group;
        }
        // The last box is the right one here, since a grouped field has either just opened it or
        // continues it.
        if (!field.Group.empty())
            parent = FGroups.back().first;
        TBoundField bound = BindField(field, parent);
        if (bound.Label)
            current->addRow(bound.Label, bound.Control);
        else
            current->addRow(bound.Control);
        FFields.push_back(std::move(bound));
    }
    // Added only after the loop, so the boxes stand below the ungrouped form even if a grouped
    // field came first.
    for (const auto& group : FGroups)
        layout->addWidget(group.first);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch(1);
}

// The closures made here keep the address of AField, and so does the result. It must therefore be
// the element of the description itself, never a local copy.
TPropertyEditor::TBoundField TPropertyEditor::BindField(const TEditorField& AField,
                                                        QWidget* AParent) {
    TBoundField bound;
    bound.Field = &AField;
    // The common way back for all kinds of control. Each handler wraps its value in the type that
    // the matching Show function looks for.
    const auto changed = [this, &AField](const TPropertyValue& AValue) {
        FieldChanged(AField, AValue);
    };
    // A check box shows its caption itself; without a label, Build gives it the whole row.
    if (AField.Control != TFieldControl::fcCheck)
        bound.Label = new QLabel(AParent);
    switch (AField.Control) {
        using enum TFieldControl;
    case fcText: {
        auto* edit = new QLineEdit(AParent);
        connect(edit, &QLineEdit::textChanged, this,
                [changed](const QString& AText) { changed(TPropertyValue{FromQString(AText)}); });
        bound.Show = [edit](const TPropertyValue& AValue) {
            edit->setText(ToQString(TextOf(AValue)));
        };
        bound.Control = edit;
        break;
    }
    case fcMultiLineText: {
        auto* edit = new QPlainTextEdit(AParent);
        // Tab moves on to the next control instead of entering a tab character.
        edit->setTabChangesFocus(true);
        const QFontMetrics metrics(edit->font());
        // The lines plus frame and document margin above and below. With a line spacing of 16, a
        // frame of 1 and a margin of 4 that is 16 * 3 + 2 * (1 + 4) = 58 pixels.
        edit->setFixedHeight(
            metrics.lineSpacing() * kMultiLineRows +
            2 * (edit->frameWidth() + static_cast<int>(edit->document()->documentMargin())));
        connect(edit, &QPlainTextEdit::textChanged, this,
                [changed, edit] { changed(TPropertyValue{StoredLines(edit->toPlainText())}); });
        // Showing a text changes its line ends in the control only; the record gets CR LF ends
        // with the first edit.
        bound.Show = [edit](const TPropertyValue& AValue) {
            edit->setPlainText(ShownLines(TextOf(AValue)));
        };
        bound.Control = edit;
        break;
    }
    case fcFile:
    case fcFolder: {
        // The path and its button sit in a row widget, which becomes the field's control. The
        // object name with no suffix therefore belongs to the row, not to the line edit.
        auto* row = new QWidget(AParent);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto* edit = new QLineEdit(row);
        edit->setObjectName(ObjectNameOf(AField) + QStringLiteral("_path"));
        auto* browse = new QToolButton(row);
        browse->setObjectName(ObjectNameOf(AField) + QStringLiteral("_browse"));
        browse->setText(QStringLiteral("..."));
        rowLayout->addWidget(edit, 1);
        rowLayout->addWidget(browse);
        connect(edit, &QLineEdit::textChanged, this,
                [changed](const QString& AText) { changed(TPropertyValue{FromQString(AText)}); });
        const bool folder = AField.Control == fcFolder;
        connect(browse, &QToolButton::clicked, this, [this, edit, folder, &AField] {
            auto* dialog = new QFileDialog(this, Tr(AField.Caption), edit->text());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            // AnyFile also accepts the name of a file that doesn't exist yet.
            dialog->setFileMode(folder ? QFileDialog::Directory : QFileDialog::AnyFile);
            if (folder)
                dialog->setOption(QFileDialog::ShowDirsOnly);
            // The chosen path goes into the line edit, whose textChanged then stores it like typed
            // text. Cancelling leaves the path as it was.
            connect(dialog, &QFileDialog::fileSelected, edit, &QLineEdit::setText);
            dialog->open();
        });
        bound.Show = [edit](const TPropertyValue& AValue) {
            edit->setText(ToQString(TextOf(AValue)));
        };
        // The button's "..." tells a screen reader nothing, so it gets the field's caption as its
        // accessible name.
        bound.ApplyTexts = [browse, &AField] { browse->setAccessibleName(Tr(AField.Caption)); };
        bound.Control = row;
        break;
    }
    case fcCheck: {
        auto* check = new QCheckBox(AParent);
        connect(check, &QCheckBox::toggled, this,
                [changed](bool AChecked) { changed(TPropertyValue{AChecked}); });
        // A value of another type shows as unchecked.
        bound.Show = [check](const TPropertyValue& AValue) {
            const bool* flag = std::get_if<bool>(&AValue);
            check->setChecked(flag && *flag);
        };
        bound.Control = check;
        break;
    }
    case fcSpin: {
        auto* spin = new QSpinBox(AParent);
        // The box limits what it shows to this range. A record value outside it stays in the
        // record until the user edits the field.
        spin->setRange(AField.Minimum, AField.Maximum);
        // Room for the largest number, not the whole line.
        spin->setMaximumWidth(spin->sizeHint().width() +
                              QFontMetrics(spin->font()).averageCharWidth() * 4);
        connect(spin, &QSpinBox::valueChanged, this, [changed](int AValue) {
            changed(TPropertyValue{static_cast<std::int32_t>(AValue)});
        });
        // Without a number the box keeps what it shows, unlike the text fields, which go empty.
        bound.Show = [spin](const TPropertyValue& AValue) {
            if (const auto* number = std::get_if<std::int32_t>(&AValue))
                spin->setValue(*number);
        };
        bound.Control = spin;
        break;
    }
    case fcChoice: {
        auto* combo = new QComboBox(AParent);
        // Long captions shrink with a narrow panel instead of widening it.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(kChoiceMinimumLength);
        // The entries carry the ordinal as data and get their captions from ApplyTexts below,
        // which relies on entry i being choice i.
        for (const actions::TFieldChoice& choice : AField.Choices)
            combo->addItem(QString(), choice.Ordinal);
        // Connected only after filling: the first addItem moves the index from -1 to 0, which
        // would otherwise be stored as the user's choice.
        connect(combo, &QComboBox::currentIndexChanged, this, [changed, combo](int AIndex) {
            if (AIndex >= 0)
                changed(TPropertyValue{TEnumValue{combo->itemData(AIndex).toInt()}});
        });
        // An ordinal that is not among the choices makes findData return -1, so nothing is
        // selected; the handler above ignores that index.
        bound.Show = [combo](const TPropertyValue& AValue) {
            const auto* member = std::get_if<TEnumValue>(&AValue);
            combo->setCurrentIndex(member ? combo->findData(member->Ordinal) : -1);
        };
        bound.ApplyTexts = [combo, &AField] {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, Tr(AField.Choices[static_cast<std::size_t>(i)].Caption));
        };
        bound.Control = combo;
        break;
    }
    case fcChecks: {
        auto* list = new QWidget(AParent);
        auto* listLayout = new QVBoxLayout(list);
        listLayout->setContentsMargins(0, 0, 0, 0);
        // Shared by the handlers and the two closures, which use it long after this method
        // returns. The boxes themselves belong to the list widget.
        auto boxes = std::make_shared<std::vector<QCheckBox*>>();
        for (const actions::TFieldChoice& choice : AField.Choices) {
            auto* box = new QCheckBox(list);
            box->setObjectName(ObjectNameOf(AField) + QStringLiteral("_") +
                               QString::number(choice.Ordinal));
            listLayout->addWidget(box);
            boxes->push_back(box);
        }
        // Connected in a second loop, since a handler reads every box and needs the vector
        // complete.
        for (QCheckBox* box : *boxes)
            connect(box, &QCheckBox::toggled, this, [changed, boxes, &AField] {
                // The whole set is rebuilt from the boxes at each toggle. With the boxes of
                // ordinals 0 and 3 checked, bits becomes 1 | 8 = 9. Ordinals have to be below 64
                // for the shift.
                std::uint64_t bits = 0;
                for (std::size_t i = 0; i < boxes->size(); ++i)
                    if ((*boxes)[i]->isChecked())
                        bits |= std::uint64_t{1} << AField.Choices[i].Ordinal;
                changed(TPropertyValue{TSetValue{bits}});
            });
        bound.Show = [boxes, &AField](const TPropertyValue& AValue) {
            const auto* set = std::get_if<TSetValue>(&AValue);
            // The shift binds tighter than the &: for bits 9, ordinal 3 gives 9 >> 3 & 1 = 1 and
            // ordinal 1 gives 0.
            for (std::size_t i = 0; i < boxes->size(); ++i)
                (*boxes)[i]->setChecked(set && (set->Bits >> AField.Choices[i].Ordinal & 1) != 0);
        };
        bound.ApplyTexts = [boxes, &AField] {
            for (std::size_t i = 0; i < boxes->size(); ++i)
                (*boxes)[i]->setText(Tr(AField.Choices[i].Caption));
        };
        bound.Control = list;
        break;
    }
    }
    bound.Control->setObjectName(ObjectNameOf(AField));
    // The buddy takes the focus when the label's access key is pressed. For a path field that has
    // to be the line edit inside the row, since the row itself takes no input.
    if (bound.Label)
        bound.Label->setBuddy(AField.Control == TFieldControl::fcFile ||
                                      AField.Control == TFieldControl::fcFolder
                                  ? bound.Control->findChild<QLineEdit*>()
                                  : bound.Control);
    return bound;
}

void TPropertyEditor::ApplyTexts() {
    if (FNoSettings)
        FNoSettings->setText(Tr(actions::kNoSettingsText));
    // Access keys over the captions of this editor; a check box carries its
    // own, a label lends its key to its control.
    std::vector<String> captions;
    // One caption per field in the order of FFields, so that keyed[i] below belongs to FFields[i].
    // They are passed on together, as the keys are shared out over the whole editor.
    for (const TBoundField& bound : FFields)
        captions.push_back(app::settings::Tr(bound.Field->Caption));
    const std::vector<String> keyed = app::forms::WithAccessKeys(captions);
    for (std::size_t i = 0; i < FFields.size(); ++i) {
        const TBoundField& bound = FFields[i];
        const QString plain = Tr(bound.Field->Caption);
        if (bound.Label)
            bound.Label->setText(ToQString(keyed[i]));
        else if (auto* check = qobject_cast<QCheckBox*>(bound.Control))
            check->setText(ToQString(keyed[i]));
        // The accessible name is the caption without its access key mark.
        bound.Control->setAccessibleName(plain);
        // For a path field the buddy is the inner line edit, which needs the name as well;
        // elsewhere this sets the control's name a second time.
        if (bound.Label)
            if (QWidget* buddy = bound.Label->buddy())
                buddy->setAccessibleName(plain);
        if (bound.ApplyTexts)
            bound.ApplyTexts();
    }
    for (const auto& [box, group] : FGroups)
        box->setTitle(Tr(group));
}

// With no values, or a field that can't be read, the controls concerned keep what they show.
void TPropertyEditor::ShowValues() {
    const actions::TSerData* values = FValues.Values();
    if (!values)
        return;
    // The setters below emit the same signals as the user's input. Without the flag, showing a
    // record would write the fields back and report edits.
    FShowing = true;
    for (const TBoundField& bound : FFields)
        if (const auto value = actions::ReadField(*values, *bound.Field))
            bound.Show(*value);
    FShowing = false;
}

void TPropertyEditor::FieldChanged(const TEditorField& AField, const TPropertyValue& AValue) {
    if (FShowing)
        return;
    actions::TSerData* values = FValues.Values();
    // A refused write ends here without a signal, so Edited stands for a value that was taken
    // over.
    if (!values || !actions::WriteField(*values, AField, AValue))
        return;
    emit Edited();
}

// A record that FValues refuses leaves the controls as they are. A loaded one is shown without
// Edited, as is a reset.
bool TPropertyEditor::LoadRecord(const actions::TSerData& ARecord) {
    if (!FValues.Load(ARecord))
        return false;
    ShowValues();
    return true;
}

void TPropertyEditor::ResetToDefaults() {
    FValues.Reset();
    ShowValues();
}

void TPropertyEditor::SaveToRecord(actions::TSerData& ARecord) const {
    // Nothing has to be collected from the controls, since FieldChanged has stored each accepted
    // change already.
    FValues.SaveToRecord(ARecord);
}

} // namespace morvane::ui::actions
