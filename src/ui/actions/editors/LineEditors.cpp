// The editors of the blank-line deletion, of the indentation (right side of
// "Zeilen einrücken") and of the line ranges by numbers.

#include "app/actions/editors/LineEditorRules.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TBlankLineData;
using app::actions::TIndentData;
using app::actions::TRelCharPosData;
using app::actions::TSerData;
using rtl::lines::TLineDeleteOperation;
using shell::FromQString;
using shell::ToQString;

// Pairs a column of radio buttons with the parameters that some of the operations need. Values
// travel through a TBlankLineView: LoadBlankLines makes it from the record, the controls show it,
// and SaveBlankLines writes it back. The checked button decides which parameters are enabled.
class TBlankLineEditor final : public TCoupledEditorBase {
public:
    TBlankLineEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        auto* grid = new QGridLayout(this);
        FGroup = new QButtonGroup(this);
        int row = 0;
        // The buttons fill the grid rows from 0 in the order of BlankLineOperations. The parameter
        // fields below are put into the fixed rows 0, 2 and 3, so a change of that order has to
        // move them as well.
        for (const TLineDeleteOperation operation : BlankLineOperations()) {
            auto* button = new QRadioButton(this);
            button->setObjectName(QString("rbt") + QString::fromLatin1(rtl::EnumToName(operation)));
            // The setter captures the button pointer by value, so it still reaches the right
            // button after the loop has gone on.
            AddCaption([button](const QString& AText) { button->setText(AText); },
                       BlankLineOperationCaption(operation));
            // The operation's enum value serves as the button id. ShowRecord finds the button by
            // it, and StoreRecord casts the checked id straight back to the operation.
            FGroup->addButton(button, static_cast<int>(operation));
            grid->addWidget(button, row++, 0);
        }
        FNumber = AddSpin("spnBlankNumber", kBlankNumber, 1);
        // Values and positions agree here, 0 from the start and 1 from the end, which is why the
        // record methods can work with the current index.
        FCounting = AddCombo("cmbBlankCounting", kFromStart, {{kFromStart, 0}, {kFromEnd, 1}});
        auto* numberRow = new QHBoxLayout;
        numberRow->addWidget(FNumber);
        numberRow->addWidget(FCounting);
        numberRow->addStretch(1);
        grid->addLayout(numberRow, 0, 1);
        FMoreThan = AddSpin("spnMoreThan", kBlankMoreThan, 1);
        auto* moreRow = new QHBoxLayout;
        moreRow->addWidget(FMoreThan);
        moreRow->addWidget(AddLabel(kBlankConsecutive));
        moreRow->addStretch(1);
        grid->addLayout(moreRow, 2, 1);
        std::vector<std::pair<StringView, int>> ends;
        for (const auto type : BlankLineEnds())
            ends.emplace_back(BlankLineEndsCaption(type), static_cast<int>(type));
        FEnds = AddCombo("cmbEnds", kBlankSurrounding, ends);
        grid->addWidget(FEnds, 3, 1, Qt::AlignLeft);
        grid->setColumnStretch(1, 1);
        // After the loop, row is the first one below the buttons. Its stretch takes the spare
        // height and keeps the rows together at the top.
        grid->setRowStretch(row, 1);
        // Switching from one button to another toggles both, so the signal comes twice. Reporting
        // the newly checked button alone makes one edit of it.
        connect(FGroup, &QButtonGroup::idToggled, this, [this](int, bool AChecked) {
            if (AChecked)
                Changed();
        });
        // Has to stay last: UpdateCoupling uses the group and the parameter fields without testing
        // for null.
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const TBlankLineView view = LoadBlankLines(static_cast<TBlankLineData&>(ARecord));
        // button() returns null for an id that no button carries, so an operation outside the
        // offered ones must not be dereferenced here.
        if (QAbstractButton* button = FGroup->button(static_cast<int>(view.Operation)))
            button->setChecked(true);
        FNumber->setValue(view.Number);
        FCounting->setCurrentIndex(view.FromEnd ? 1 : 0);
        FMoreThan->setValue(view.MoreThan);
        SelectValue(FEnds, static_cast<int>(view.Ends));
    }

    void StoreRecord(TSerData& ARecord) const override {
        auto& record = static_cast<TBlankLineData&>(ARecord);
        // Starts from what the record holds, not from an empty view, so that the operation
        // survives when no button is checked.
        TBlankLineView view = LoadBlankLines(record);
        // checkedId() is -1 while nothing is checked. Casting that would store an operation that
        // does not exist.
        if (FGroup->checkedId() >= 0)
            view.Operation = static_cast<TLineDeleteOperation>(FGroup->checkedId());
        // The parameters are read whether their controls are enabled or not. A disabled field
        // keeps its value, so a number typed earlier is still there after switching the operation
        // back and forth.
        view.Number = FNumber->value();
        view.FromEnd = FCounting->currentIndex() == 1;
        view.MoreThan = FMoreThan->value();
        view.Ends = static_cast<rtl::strings::TTrimType>(CurrentValue(FEnds));
        SaveBlankLines(view, record);
    }

    // Unused parameters are disabled and not hidden, so the fields stay beside their radio
    // buttons. The number and its counting direction belong to the same operation and change
    // together.
    void UpdateCoupling() override {
        const int checked = FGroup->checkedId();
        const auto is = [checked](TLineDeleteOperation AOperation) {
            return checked == static_cast<int>(AOperation);
        };
        FNumber->setEnabled(is(TLineDeleteOperation::ldoDeleteBlanksLineNumber));
        FCounting->setEnabled(is(TLineDeleteOperation::ldoDeleteBlanksLineNumber));
        FMoreThan->setEnabled(is(TLineDeleteOperation::ldoDeleteBlanksMoreThanXLines));
        FEnds->setEnabled(is(TLineDeleteOperation::ldoDeleteBlanksSurroundingLines));
    }

private:
    // The ids are TLineDeleteOperation values. The group is a child of the editor and goes with
    // it.
    QButtonGroup* FGroup = nullptr;
    QSpinBox* FNumber = nullptr;
    QComboBox* FCounting = nullptr;
    QSpinBox* FMoreThan = nullptr;
    QComboBox* FEnds = nullptr;
};

// Serves several part types with one class. IndentFieldsOf tells which rows a part type has, and
// controls are created for those alone. The other pointers stay null, and loading and storing skip
// the record fields behind them.
class TIndentEditor final : public TCoupledEditorBase {
public:
    TIndentEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent), FFields(IndentFieldsOf(APartType)) {
        using rtl::strings::TAmountType;
        using rtl::strings::TWhiteSpace;
        auto* grid = new QGridLayout(this);
        int row = 0;
        // The three amount controls are created together, so a later test of FAmount also covers
        // FCount and FWhiteSpace.
        if (FFields.Amount) {
            FAmount = AddCombo("cmbAmount", kIndentBy,
                               {{kExactly, static_cast<int>(TAmountType::amtExactly)},
                                {kPlus, static_cast<int>(TAmountType::amtPlus)},
                                {kMinus, static_cast<int>(TAmountType::amtMinus)}});
            FCount = AddSpin("spnIndentCount", kCountX, 0);
            FWhiteSpace = AddCombo("cmbWhiteSpace", kTabs,
                                   {{kTabs, static_cast<int>(TWhiteSpace::wstTab)},
                                    {kSpaces, static_cast<int>(TWhiteSpace::wstSpace)}});
            auto* amountRow = new QHBoxLayout;
            amountRow->addWidget(FAmount);
            amountRow->addWidget(FCount);
            amountRow->addWidget(FWhiteSpace);
            amountRow->addStretch(1);
            // The caption takes the current row and the field beside it advances the counter. Rows
            // that a part type lacks therefore leave no gap in the grid.
            grid->addWidget(AddLabel(kIndentBy, FAmount), row, 0);
            grid->addLayout(amountRow, row++, 1);
        }
        // A line number and a distance share one spin box, because both live in the record's
        // IntValue. If both flags were set, the caption would be that of the line number.
        if (FFields.LineNumber || FFields.Distance) {
            FLine = AddSpin("spnIndentLine", FFields.LineNumber ? kLineNumber : kDistance, 1);
            auto* lineRow = new QHBoxLayout;
            lineRow->addWidget(FLine);
            if (FFields.Distance) {
                // A direction belongs to a distance alone; a plain line number needs none.
                // Position 0 means above and 1 below.
                FRelPos = AddCombo("cmbRelPos", kDistance, {{kAbove, 0}, {kBelow, 1}});
                lineRow->addWidget(AddLabel(kLines));
                lineRow->addWidget(FRelPos);
            }
            lineRow->addStretch(1);
            grid->addWidget(AddLabel(FFields.LineNumber ? kLineNumber : kDistance, FLine), row, 0);
            grid->addLayout(lineRow, row++, 1);
        }
        if (FFields.Text) {
            FText = AddLineEdit("edtIndentText", kLineWithText);
            grid->addWidget(AddLabel(kLineWithText, FText), row, 0);
            grid->addWidget(FText, row++, 1);
        }
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(row, 1);
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const auto& record = static_cast<TIndentData&>(ARecord);
        if (FAmount) {
            SelectValue(FAmount, static_cast<int>(record.PartInfo.Amount));
            FCount->setValue(record.PartInfo.Value);
            SelectValue(FWhiteSpace, static_cast<int>(record.PartInfo.Whitespace));
        }
        // The line, the direction and the text are tested one by one, since their rows are created
        // independently of the amount.
        if (FLine)
            FLine->setValue(record.IntValue);
        if (FRelPos)
            FRelPos->setCurrentIndex(IndentIsBelow(record.RelPos) ? 1 : 0);
        if (FText)
            FText->setText(ToQString(record.TextValue));
    }

    // Writes into the given record in place. Fields without a control keep the value they had, so
    // a part type does not lose data that it cannot show.
    void StoreRecord(TSerData& ARecord) const override {
        using rtl::strings::TRelativePosition;
        auto& record = static_cast<TIndentData&>(ARecord);
        if (FAmount) {
            record.PartInfo.Amount = static_cast<rtl::strings::TAmountType>(CurrentValue(FAmount));
            record.PartInfo.Value = FCount->value();
            record.PartInfo.Whitespace =
                static_cast<rtl::strings::TWhiteSpace>(CurrentValue(FWhiteSpace));
        }
        if (FLine)
            record.IntValue = FLine->value();
        // Two choices are offered, so two values can be written: position 1 becomes repBeyond, and
        // position 0 becomes repAbove.
        if (FRelPos)
            record.RelPos = FRelPos->currentIndex() == 1 ? TRelativePosition::repBeyond
                                                         : TRelativePosition::repAbove;
        if (FText)
            record.TextValue = FromQString(FText->text());
    }

private:
    // Read while the constructor builds the rows. After that the null pointers below carry the
    // same information.
    TIndentFields FFields;
    QComboBox* FAmount = nullptr;
    QSpinBox* FCount = nullptr;
    QComboBox* FWhiteSpace = nullptr;
    // Holds a line number or a distance, depending on the part type; null when it has neither.
    QSpinBox* FLine = nullptr;
    QComboBox* FRelPos = nullptr;
    QLineEdit* FText = nullptr;
};

// Edits a line range in one of three forms. The form chosen in FForm decides which of the start
// and end controls are visible. LoadLineRange and SaveLineRange translate between the position
// record and the view, so the controls know nothing of how the record encodes the range.
class TLineRangeEditor final : public TCoupledEditorBase {
public:
    TLineRangeEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        FForm = AddCombo("cmbRangeForm", kLinesBetween,
                         {{kFirstLines, static_cast<int>(TLineRangeForm::lrfFirstLines)},
                          {kLastLines, static_cast<int>(TLineRangeForm::lrfLastLines)},
                          {kLinesBetween, static_cast<int>(TLineRangeForm::lrfBetween)}});
        FStart = AddSpin("spnRangeStart", kCountX, 1);
        FStartCounting = AddCombo("cmbStartCounting", kFromStart, {{kFromStart, 0}, {kFromEnd, 1}});
        FEndKind = AddCombo("cmbEndKind", kCountY, {{kExactlyLines, 0}, {kUntilLineFromEnd, 1}});
        FEnd = AddSpin("spnRangeEnd", kCountY, 1);
        auto* grid = new QGridLayout(this);
        grid->addWidget(FForm, 0, 0, 1, 3, Qt::AlignLeft);
        grid->addWidget(AddLabel(kCountX, FStart), 1, 0);
        grid->addWidget(FStart, 1, 1);
        grid->addWidget(FStartCounting, 1, 2, Qt::AlignLeft);
        // The label is kept in a field because UpdateCoupling has to hide it together with the end
        // controls it describes.
        FEndLabel = AddLabel(kCountY, FEnd);
        grid->addWidget(FEndLabel, 2, 0);
        grid->addWidget(FEnd, 2, 1);
        grid->addWidget(FEndKind, 2, 2, Qt::AlignLeft);
        grid->setColumnStretch(2, 1);
        // Row 3 holds no control. It takes the spare height, so the rows above do not spread.
        grid->setRowStretch(3, 1);
        Built();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const TLineRangeView view = LoadLineRange(static_cast<TRelCharPosData&>(ARecord));
        SelectValue(FForm, static_cast<int>(view.Form));
        FStart->setValue(view.Start);
        FStartCounting->setCurrentIndex(view.StartFromEnd ? 1 : 0);
        FEnd->setValue(view.End);
        FEndKind->setCurrentIndex(view.EndIsLineFromEnd ? 1 : 0);
    }

    void StoreRecord(TSerData& ARecord) const override {
        // Unlike the blank-line editor, this one does not load the old view first. The five fields
        // are set from the controls, so a field added to TLineRangeView must be read here too, or
        // it is saved with its default.
        TLineRangeView view;
        view.Form = static_cast<TLineRangeForm>(CurrentValue(FForm));
        view.Start = FStart->value();
        view.StartFromEnd = FStartCounting->currentIndex() == 1;
        view.End = FEnd->value();
        view.EndIsLineFromEnd = FEndKind->currentIndex() == 1;
        SaveLineRange(view, static_cast<TRelCharPosData&>(ARecord));
    }

    void UpdateCoupling() override {
        const auto form = static_cast<TLineRangeForm>(CurrentValue(FForm));
        // Hiding leaves the values as they are. StoreRecord still reads them, and they reappear
        // when the user returns to a form that shows them.
        FStartCounting->setVisible(LineRangeShowsStartCount(form));
        FEndLabel->setVisible(LineRangeShowsEnd(form));
        FEnd->setVisible(LineRangeShowsEnd(form));
        FEndKind->setVisible(LineRangeShowsEnd(form));
    }

private:
    QComboBox* FForm = nullptr;
    QSpinBox* FStart = nullptr;
    QComboBox* FStartCounting = nullptr;
    QLabel* FEndLabel = nullptr;
    QSpinBox* FEnd = nullptr;
    QComboBox* FEndKind = nullptr;
};

} // namespace

// The editor classes are local to this file, so other code creates them through these functions.
// The returned pointer owns the editor.
TEditorPtr CreateBlankLineEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TBlankLineEditor>(APartType, AParent);
}

TEditorPtr CreateIndentEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TIndentEditor>(APartType, AParent);
}

TEditorPtr CreateLineRangeEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TLineRangeEditor>(APartType, AParent);
}

} // namespace morvane::ui::actions::editors
