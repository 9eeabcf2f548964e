// The area limiter's editor and the editor of every range found by text:
// the pages "Von Zeile", "Bis Zeile", "Erweitert" and "Fortsetzen".

#include "app/actions/editors/AreaEditorRules.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TAreaFilterData;
using app::actions::TSerData;
using rtl::strings::TVertDirection;
using shell::FromQString;
using shell::ToQString;

// The controls of one end of the range. BuildRulePage fills in all but Direction and Shift, which
// stand on a page shared by both ends and come from BuildExtendedPage. ShowRule and ShownRule use
// the full set, so both builders must have run before them.
struct TRulePage {
    QWidget* Page = nullptr;
    QComboBox* Restriction = nullptr;
    QLabel* ValueLabel = nullptr;
    QLineEdit* Value = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWords = nullptr;
    QLabel* NumberLabel = nullptr;
    QSpinBox* Number = nullptr;
    QComboBox* Counting = nullptr;
    QComboBox* Direction = nullptr;
    QSpinBox* Shift = nullptr;
};

// Edits the record by way of a TAreaFilterView: LoadAreaFilter turns the record into a view for
// the controls, and SaveAreaFilter turns the view read from them back into the record. Which
// controls are visible or enabled is decided apart from that, in UpdateCoupling, and doesn't
// affect what is stored.
class TAreaFilterEditor final : public TCoupledEditorBase {
public:
    TAreaFilterEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        FPages = new QTabWidget(this);
        FPages->setObjectName("pagesArea");
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(FPages);
        // The order of these four calls fixes the tab positions 0 to 3, and the caption handlers
        // address the tabs by those numbers. A page added in between means changing the later
        // numbers too.
        BuildRulePage(FStart, "Start", kStartPage, 0);
        BuildRulePage(FEnd, "End", kEndPage, 1);
        BuildExtendedPage();
        BuildContinuePage();
        // Comes last, when all controls exist.
        Built();
    }

protected:
    // The cast relies on the part type's record being a TAreaFilterData; nothing checks it here.
    void ShowRecord(TSerData& ARecord) override {
        const TAreaFilterView view = LoadAreaFilter(static_cast<TAreaFilterData&>(ARecord));
        ShowRule(FStart, view.Start);
        ShowRule(FEnd, view.End);
        FFindFollowing->setChecked(view.FindFollowing);
        (view.All ? FAll : FSome)->setChecked(true);
        // The count is filled in even when all places are wanted, so it is there if the user
        // switches to the other choice.
        FCount->setValue(view.Count);
    }

    // Reads hidden and disabled controls as well: a search text stays in the view when the chosen
    // rule doesn't use it, and the count when FAll is checked.
    void StoreRecord(TSerData& ARecord) const override {
        TAreaFilterView view;
        view.Start = ShownRule(FStart);
        view.End = ShownRule(FEnd);
        view.FindFollowing = FFindFollowing->isChecked();
        view.All = FAll->isChecked();
        view.Count = FCount->value();
        SaveAreaFilter(view, static_cast<TAreaFilterData&>(ARecord));
    }

    // On the rule pages, controls that don't fit the chosen restriction disappear; on the last
    // page they stay visible but greyed.
    void UpdateCoupling() override {
        for (TRulePage* page : {&FStart, &FEnd}) {
            const auto restriction =
                static_cast<TWorkAreaRestriction>(CurrentValue(page->Restriction));
            page->ValueLabel->setVisible(AreaRuleUsesValue(restriction));
            page->Value->setVisible(AreaRuleUsesValue(restriction));
            page->MatchCase->setVisible(AreaRuleShowsMatchCase(restriction));
            page->WholeWords->setVisible(AreaRuleShowsWholeWords(restriction));
            // The number means something different from rule to rule, so its caption changes with
            // the restriction.
            page->NumberLabel->setText(shell::Tr(AreaRuleNumberCaption(restriction)));
        }
        FAll->setEnabled(FFindFollowing->isChecked());
        FSome->setEnabled(FFindFollowing->isChecked());
        // Needs both conditions: with FFindFollowing and FAll checked, the two radio buttons are
        // enabled but the count is not.
        FCount->setEnabled(FFindFollowing->isChecked() && FSome->isChecked());
    }

private:
    // AName goes into the object names, so "Start" gives "cmbStartRule" and "edtStartValue".
    // AIndex has to be the position the tab will get from addTab below.
    void BuildRulePage(TRulePage& APage, const char* AName, StringView ATitle, int AIndex) {
        APage.Page = new QWidget(FPages);
        const QString name = QString::fromLatin1(AName);
        // Pairs of caption and enum value. ShowRule and ShownRule go by the value, so the order of
        // the entries is free.
        std::vector<std::pair<StringView, int>> restrictions;
        for (const auto restriction : AreaRestrictions())
            restrictions.emplace_back(AreaRestrictionCaption(restriction),
                                      static_cast<int>(restriction));
        APage.Restriction = AddCombo(("cmb" + name + "Rule").toLatin1(), ATitle, restrictions);
        APage.Value = AddLineEdit(("edt" + name + "Value").toLatin1(), kValue);
        APage.ValueLabel = AddLabel(kValue, APage.Value);
        APage.MatchCase = AddCheck(("chk" + name + "MatchCase").toLatin1(), kMatchCase);
        APage.WholeWords = AddCheck(("chk" + name + "WholeWords").toLatin1(), kWholeWords);
        APage.Number = AddSpin(("spn" + name + "Number").toLatin1(), kOccurrenceNumber, 1);
        // Made by hand instead of through AddLabel, because its text is not one fixed caption:
        // UpdateCoupling sets it to suit the rule.
        APage.NumberLabel = new QLabel(APage.Page);
        APage.NumberLabel->setBuddy(APage.Number);
        // Values and positions agree here, and ShowRule and ShownRule use the position: 0 counts
        // from the start, 1 from the end.
        APage.Counting = AddCombo(("cmb" + name + "Counting").toLatin1(), kFromStart,
                                  {{kFromStart, 0}, {kFromEnd, 1}});
        auto* grid = new QGridLayout(APage.Page);
        grid->addWidget(APage.Restriction, 0, 0, 1, 2);
        grid->addWidget(APage.ValueLabel, 1, 0);
        // The text and its two options share one grid cell, so the line edit grows into the space
        // of an option that is hidden.
        auto* valueRow = new QHBoxLayout;
        valueRow->addWidget(APage.Value, 1);
        valueRow->addWidget(APage.MatchCase);
        valueRow->addWidget(APage.WholeWords);
        grid->addLayout(valueRow, 1, 1);
        grid->addWidget(APage.NumberLabel, 2, 0);
        auto* numberRow = new QHBoxLayout;
        numberRow->addWidget(APage.Number);
        numberRow->addWidget(APage.Counting);
        numberRow->addStretch(1);
        grid->addLayout(numberRow, 2, 1);
        grid->setRowStretch(3, 1);
        grid->setColumnStretch(1, 1);
        // The Add helpers are not told the page, so it is made the parent here, and the controls
        // then belong to their tab. NumberLabel is left out because it was created on the page.
        for (QWidget* control :
             {static_cast<QWidget*>(APage.Restriction), static_cast<QWidget*>(APage.ValueLabel),
              static_cast<QWidget*>(APage.Value), static_cast<QWidget*>(APage.MatchCase),
              static_cast<QWidget*>(APage.WholeWords), static_cast<QWidget*>(APage.Number),
              static_cast<QWidget*>(APage.Counting)})
            control->setParent(APage.Page);
        // The tab starts without a title; the caption handler sets it.
        FPages->addTab(APage.Page, QString());
        AddCaption([this, AIndex](const QString& AText) { FPages->setTabText(AIndex, AText); },
                   ATitle);
    }

    // Puts the shift of both ends on one page, a row for each: direction, "by", number, "lines".
    void BuildExtendedPage() {
        auto* page = new QWidget(FPages);
        auto* grid = new QGridLayout(page);
        int row = 0;
        // The tuples are copies, but they hold pointers, so the controls assigned through rule end
        // up in FStart and FEnd.
        for (auto [rule, caption, name] :
             {std::tuple{&FStart, kMoveStart, "Start"}, std::tuple{&FEnd, kMoveEnd, "End"}}) {
            const QString prefix = QString::fromLatin1(name);
            rule->Direction = AddCombo(("cmb" + prefix + "Direction").toLatin1(), caption,
                                       {{kUp, static_cast<int>(TVertDirection::vdUp)},
                                        {kDown, static_cast<int>(TVertDirection::vdDown)}});
            rule->Shift = AddSpin(("spn" + prefix + "Shift").toLatin1(), kLines, 0);
            QLabel* label = AddLabel(caption, rule->Direction);
            QLabel* by = AddLabel(kBy);
            QLabel* lines = AddLabel(kLines);
            for (QWidget* control :
                 {static_cast<QWidget*>(label), static_cast<QWidget*>(rule->Direction),
                  static_cast<QWidget*>(by), static_cast<QWidget*>(rule->Shift),
                  static_cast<QWidget*>(lines)})
                control->setParent(page);
            grid->addWidget(label, row, 0);
            grid->addWidget(rule->Direction, row, 1);
            grid->addWidget(by, row, 2);
            grid->addWidget(rule->Shift, row, 3);
            grid->addWidget(lines, row, 4);
            ++row;
        }
        // Columns 0 to 4 are in use and row is 2 after the loop, so the empty column 5 and row 2
        // take the spare space.
        grid->setColumnStretch(5, 1);
        grid->setRowStretch(row, 1);
        FPages->addTab(page, QString());
        // Position 2, after the two rule pages.
        AddCaption([this](const QString& AText) { FPages->setTabText(2, AText); }, kExtendedPage);
    }

    void BuildContinuePage() {
        auto* page = new QWidget(FPages);
        FFindFollowing = AddCheck("chkFindFollowing", kFindFollowing);
        FAll = new QRadioButton(page);
        FAll->setObjectName("rbtAll");
        AddCaption([this](const QString& AText) { FAll->setText(AText); }, kAll);
        // Has no text of its own, as the count box stands right beside it; the accessible name
        // makes up for that.
        FSome = new QRadioButton(page);
        FSome->setObjectName("rbtSome");
        AddAccessibleName(FSome, kCountX);
        FCount = AddSpin("spnCount", kCountX, 1);
        // The group ties the two buttons together as one choice and gives a single signal for
        // both.
        auto* group = new QButtonGroup(this);
        group->addButton(FAll);
        group->addButton(FSome);
        connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool AChecked) {
            // Switching toggles two buttons, one off and one on. Reacting only to the one now
            // checked reports the change once.
            if (AChecked)
                Changed();
        });
        FFindFollowing->setParent(page);
        FCount->setParent(page);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(FFindFollowing);
        auto* choices = new QHBoxLayout;
        // Indents the two choices below the check box they depend on.
        choices->addSpacing(20);
        choices->addWidget(FAll);
        choices->addSpacing(12);
        choices->addWidget(FSome);
        choices->addWidget(FCount);
        choices->addStretch(1);
        layout->addLayout(choices);
        layout->addStretch(1);
        FPages->addTab(page, QString());
        AddCaption([this](const QString& AText) { FPages->setTabText(3, AText); }, kContinuePage);
    }

    // Has to match ShownRule control by control: a value set here but not read there would be lost
    // on saving.
    static void ShowRule(TRulePage& APage, const TAreaRuleView& AView) {
        SelectValue(APage.Restriction, static_cast<int>(AView.Restriction));
        APage.Value->setText(ToQString(AView.Value));
        APage.MatchCase->setChecked(AView.MatchCase);
        APage.WholeWords->setChecked(AView.WholeWords);
        APage.Number->setValue(AView.Number);
        APage.Counting->setCurrentIndex(AView.FromEnd ? 1 : 0);
        SelectValue(APage.Direction, static_cast<int>(AView.Direction));
        APage.Shift->setValue(AView.Shift);
    }

    // The reverse of ShowRule. The view is filled from the controls alone, so it needs a selected
    // entry in the restriction and direction lists for the casts to give a proper enum value.
    static TAreaRuleView ShownRule(const TRulePage& APage) {
        TAreaRuleView view;
        view.Restriction = static_cast<TWorkAreaRestriction>(CurrentValue(APage.Restriction));
        view.Value = FromQString(APage.Value->text());
        view.MatchCase = APage.MatchCase->isChecked();
        view.WholeWords = APage.WholeWords->isChecked();
        view.Number = APage.Number->value();
        view.FromEnd = APage.Counting->currentIndex() == 1;
        view.Direction = static_cast<TVertDirection>(CurrentValue(APage.Direction));
        view.Shift = APage.Shift->value();
        return view;
    }

    // The widgets belong to their Qt parents; these pointers only refer to them.
    QTabWidget* FPages = nullptr;
    TRulePage FStart;
    TRulePage FEnd;
    QCheckBox* FFindFollowing = nullptr;
    QRadioButton* FAll = nullptr;
    QRadioButton* FSome = nullptr;
    QSpinBox* FCount = nullptr;
};

} // namespace

// The only way to the class from outside, as it sits in the unnamed namespace. The part type is
// passed through, so the one class can serve several part types.
TEditorPtr CreateAreaFilterEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TAreaFilterEditor>(APartType, AParent);
}

} // namespace morvane::ui::actions::editors
