// The line filter's editor: a grid of conditions and the matching lines
// meant. Serves the line filter group and every "Zeilen durch
// Filter-Verwendung" and filtered-line part type.

#include "app/actions/editors/LineFilterEditorRules.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TLineFilterData;
using app::actions::TSerData;
using rtl::strings::TOccurrenceType;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

/// One condition of the grid; its controls are its own, so that a row can
/// be removed with them.
class TConditionRowWidget final : public QWidget {
public:
    // AIndex counts from 0 and ends up in the object names, which keeps the controls of different
    // rows apart. The spoken row number is one higher: AIndex 0 gives "cmbOperator0" and a row
    // name ending in 1.
    TConditionRowWidget(int AIndex, QWidget* AParent) : QWidget(AParent) {
        const QString suffix = QString::number(AIndex);
        Operator = new QComboBox(this);
        Operator->setObjectName("cmbOperator" + suffix);
        // The enum value is stored as item data, so Show and Shown do not depend on the order of
        // the entries.
        for (const TCompareType type : LineFilterOperators())
            Operator->addItem(Tr(rtl::files::LineFilterCompareTypeCaption(type)),
                              static_cast<int>(type));
        Kind = new QComboBox(this);
        Kind->setObjectName("cmbKind" + suffix);
        // Position 0 compares with a text and position 1 with a character type; Show and Shown use
        // the position as a yes or no.
        Kind->addItem(Tr(kCompareText), 0);
        Kind->addItem(Tr(kCompareCharType), 1);
        CharType = new QComboBox(this);
        CharType->setObjectName("cmbCharType" + suffix);
        for (const auto type : LineFilterCharTypes())
            CharType->addItem(Tr(CharTypeCaption(type)), static_cast<int>(type));
        Value = new QPlainTextEdit(this);
        Value->setObjectName("edtValue" + suffix);
        Value->setPlaceholderText(Tr(kAlternativesHint));
        Value->setToolTip(Tr(kAlternativesHint));
        // Without this the Tab key would type a tab character, and keyboard users could not get
        // out of the field.
        Value->setTabChangesFocus(true);
        // Room for three text lines plus 10 pixels. With a line spacing of 16 the field is 58
        // pixels high.
        Value->setFixedHeight(QFontMetrics(Value->font()).lineSpacing() * 3 + 10);
        MatchCase = new QToolButton(this);
        MatchCase->setObjectName("btnMatchCase" + suffix);
        MatchCase->setCheckable(true);
        MatchCase->setText(Tr(kMatchCase));
        WholeWords = new QToolButton(this);
        WholeWords->setObjectName("btnWholeWords" + suffix);
        WholeWords->setCheckable(true);
        WholeWords->setText(Tr(kWholeWords));
        Remove = new QToolButton(this);
        Remove->setObjectName("btnRemove" + suffix);
        Remove->setText(QStringLiteral("✕"));
        Remove->setToolTip(Tr(kRemoveCondition));
        // Reuses the heading as the row's name, without its colon. A heading like "Conditions:"
        // and AIndex 1 give "Conditions 2".
        const QString row = Tr(kConditions).remove(':') + " " + QString::number(AIndex + 1);
        Operator->setAccessibleName(row);
        Kind->setAccessibleName(Tr(kCompareText) + " / " + Tr(kCompareCharType));
        CharType->setAccessibleName(Tr(kCompareCharType));
        Value->setAccessibleName(Tr(kValue));
        MatchCase->setAccessibleName(Tr(kMatchCase));
        WholeWords->setAccessibleName(Tr(kWholeWords));
        Remove->setAccessibleName(Tr(kRemoveCondition));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Operator, 0, Qt::AlignTop);
        layout->addWidget(Kind, 0, Qt::AlignTop);
        // The character type and the value have the same stretch and do not keep their space when
        // hidden. If one of them is hidden, the other can take its width.
        layout->addWidget(CharType, 1, Qt::AlignTop);
        layout->addWidget(Value, 1);
        layout->addWidget(MatchCase, 0, Qt::AlignTop);
        layout->addWidget(WholeWords, 0, Qt::AlignTop);
        layout->addWidget(Remove, 0, Qt::AlignTop);
        // The columns stay in place when a row hides a field.
        for (QWidget* control : {static_cast<QWidget*>(Kind), static_cast<QWidget*>(MatchCase),
                                 static_cast<QWidget*>(WholeWords)}) {
            // sizePolicy() returns a copy, so the changed policy has to be set again to take
            // effect.
            QSizePolicy policy = control->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            control->setSizePolicy(policy);
        }
    }

    // Fills the controls and keeps the row as the base for Shown. AddRow calls it before
    // connecting the signals, so loading a row is not taken for an edit.
    void Show(const TConditionRow& ARow) {
        FRow = ARow;
        const int index = Operator->findData(static_cast<int>(ARow.Operator));
        // findData gives -1 for a comparison that is not offered. A "?" entry with the raw value
        // is then added, the second search finds it, and Shown returns the same value unchanged.
        if (index < 0) // a damaged condition keeps its comparison
            Operator->addItem(QStringLiteral("?"), static_cast<int>(ARow.Operator));
        Operator->setCurrentIndex(Operator->findData(static_cast<int>(ARow.Operator)));
        Kind->setCurrentIndex(ARow.UsesCharType ? 1 : 0);
        const int charType = CharType->findData(static_cast<int>(ARow.CharType));
        // The same fallback for the character type.
        if (charType < 0)
            CharType->addItem(QStringLiteral("?"), static_cast<int>(ARow.CharType));
        CharType->setCurrentIndex(CharType->findData(static_cast<int>(ARow.CharType)));
        // ValueForField and ValueFromField belong together: what one turns into the field's text,
        // the other turns back in Shown.
        Value->setPlainText(ToQString(ValueForField(ARow.Value)));
        MatchCase->setChecked(ARow.MatchCase);
        WholeWords->setChecked(ARow.WholeWords);
    }

    TConditionRow Shown() const {
        // Begins with the loaded row, so a member of TConditionRow without a control here is
        // passed on as it came.
        TConditionRow row = FRow;
        row.Operator = static_cast<TCompareType>(Operator->currentData().toInt());
        row.UsesCharType = Kind->currentIndex() == 1;
        row.CharType = static_cast<rtl::strings::TCharType>(CharType->currentData().toInt());
        row.Value = ValueFromField(FromQString(Value->toPlainText()));
        // Hidden toggles are read as well. Hiding does not change their state, so the options stay
        // in the row while another comparison is selected.
        row.MatchCase = MatchCase->isChecked();
        row.WholeWords = WholeWords->isChecked();
        return row;
    }

    void UpdateCoupling() {
        // Works from the controls and not from FRow, because the user may have changed the
        // operator or the kind since loading.
        const TConditionRow row = Shown();
        Kind->setVisible(OperatorOffersCharType(row.Operator));
        CharType->setVisible(RowShowsCharType(row));
        Value->setVisible(RowShowsValue(row));
        MatchCase->setVisible(RowShowsTextOptions(row));
        WholeWords->setVisible(RowShowsTextOptions(row));
    }

    // Public so that the editor can connect to their signals. They are children of this widget and
    // are deleted with it.
    QComboBox* Operator;
    QComboBox* Kind;
    QComboBox* CharType;
    QPlainTextEdit* Value;
    QToolButton* MatchCase;
    QToolButton* WholeWords;
    QToolButton* Remove;

private:
    TConditionRow FRow; ///< as loaded: the options a hidden toggle keeps
};

// Shows a list of conditions as row widgets in a scroll area, with the choice of matching lines
// below it. FRows has the conditions in their order: ShowRecord rebuilds it from the record, the
// add and remove buttons change it, and StoreRecord reads the rows back into a new view.
class TLineFilterEditor final : public TCoupledEditorBase {
public:
    TLineFilterEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(AddLabel(kConditions));
        auto* scroll = new QScrollArea(this);
        // Lets the host follow the width of the scroll area, so that the rows can grow with the
        // window.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        FRowsHost = new QWidget(scroll);
        FRowsLayout = new QVBoxLayout(FRowsHost);
        FRowsLayout->setContentsMargins(0, 0, 0, 0);
        // This stretch stays the last layout item and pushes the rows to the top. AddRow relies on
        // it when it computes its insert position.
        FRowsLayout->addStretch(1);
        scroll->setWidget(FRowsHost);
        layout->addWidget(scroll, 1);
        auto* add = new QPushButton(this);
        add->setObjectName("btnAddCondition");
        AddCaption([add](const QString& AText) { add->setText(AText); }, kAddCondition);
        // AddRow does not report an edit itself, because ShowRecord uses it too. The click has to
        // do so.
        connect(add, &QPushButton::clicked, this, [this] {
            AddRow(NewConditionRow());
            Changed();
        });
        FOccurrence =
            AddCombo("cmbOccurrence", kMatchingLines,
                     {{kAllMatching, static_cast<int>(TOccurrenceType::octAll)},
                      {kNthFromStart, static_cast<int>(TOccurrenceType::octIndexFromStart)},
                      {kNthFromEnd, static_cast<int>(TOccurrenceType::octIndexFromEnd)}});
        FIndex = AddSpin("spnOccurrenceIndex", kCountX, 1);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(add);
        bottom->addStretch(1);
        bottom->addWidget(AddLabel(kMatchingLines, FOccurrence));
        bottom->addWidget(FOccurrence);
        bottom->addWidget(FIndex);
        layout->addLayout(bottom);
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const TLineFilterView view = LoadLineFilter(static_cast<TLineFilterData&>(ARecord));
        // The old rows are deleted at once, which also takes them out of the layout and ends their
        // connections. This must therefore not run inside a signal sent by one of these rows.
        while (!FRows.empty()) {
            delete FRows.back();
            FRows.pop_back();
        }
        // With the old rows gone, the numbers can start at 0 again without two widgets of the same
        // name.
        FNextRowId = 0;
        for (const TConditionRow& row : view.Rows)
            AddRow(row);
        SelectValue(FOccurrence, static_cast<int>(view.OcrType));
        FIndex->setValue(view.OcrIndex);
    }

    void StoreRecord(TSerData& ARecord) const override {
        TLineFilterView view;
        // The conditions are saved in the order of FRows, which is also their order on screen.
        for (const TConditionRowWidget* row : FRows)
            view.Rows.push_back(row->Shown());
        view.OcrType = static_cast<TOccurrenceType>(CurrentValue(FOccurrence));
        view.OcrIndex = FIndex->value();
        SaveLineFilter(view, static_cast<TLineFilterData&>(ARecord));
    }

    // Runs over all rows, since an edit does not say which row it came from. The index field is
    // shown just for those choices that need a number.
    void UpdateCoupling() override {
        for (TConditionRowWidget* row : FRows)
            row->UpdateCoupling();
        FIndex->setVisible(
            ShowsOccurrenceIndex(static_cast<TOccurrenceType>(CurrentValue(FOccurrence))));
    }

private:
    void AddRow(const TConditionRow& ARow) {
        // A running number and not the size of FRows: after removing row 0 of 0, 1 and 2, the size
        // is 2 and would repeat the last row's name, whereas the next id is 3.
        auto* row = new TConditionRowWidget(FNextRowId++, FRowsHost);
        row->Show(ARow);
        FRows.push_back(row);
        // Inserts before the closing stretch. With two rows the layout has three items, so the new
        // row goes to position 2.
        FRowsLayout->insertWidget(FRowsLayout->count() - 1, row);
        const auto changed = [this] { Changed(); };
        connect(row->Operator, &QComboBox::currentIndexChanged, this, changed);
        connect(row->Kind, &QComboBox::currentIndexChanged, this, changed);
        connect(row->CharType, &QComboBox::currentIndexChanged, this, changed);
        connect(row->Value, &QPlainTextEdit::textChanged, this, changed);
        connect(row->MatchCase, &QToolButton::toggled, this, changed);
        connect(row->WholeWords, &QToolButton::toggled, this, changed);
        connect(row->Remove, &QToolButton::clicked, this, [this, row] {
            // The row leaves FRows first, so that the edit reported below is stored without it and
            // ShowRecord cannot delete it a second time.
            std::erase(FRows, row);
            // The click comes from a button inside this row, so the row must outlive the handler.
            // It is hidden right away because the deletion waits for the event loop.
            row->deleteLater();
            row->hide();
            Changed();
        });
        // The new row has not been through the editor's UpdateCoupling yet, so it sets the
        // visibility of its own fields here.
        row->UpdateCoupling();
    }

    QWidget* FRowsHost = nullptr;
    QVBoxLayout* FRowsLayout = nullptr;
    // Does not own the rows, their parent FRowsHost does. A row that is deleted must be taken out
    // of here as well.
    std::vector<TConditionRowWidget*> FRows;
    int FNextRowId = 0;
    QComboBox* FOccurrence = nullptr;
    QSpinBox* FIndex = nullptr;
};

} // namespace

// The one way for other files to create this editor, whose class is local to this file. The caller
// gets the ownership.
TEditorPtr CreateLineFilterEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TLineFilterEditor>(APartType, AParent);
}

} // namespace morvane::ui::actions::editors
