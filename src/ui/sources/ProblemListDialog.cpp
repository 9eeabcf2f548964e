/*
 * Collects rows of path and reason and rebuilds the whole table from them, so the rows and not the
 * table are the state. ShowRows keeps the caption and message untranslated; ApplyTexts translates
 * them anew on each call, so a change of language needs no new rows. Closing the window drops the
 * rows, and the next ShowRows starts a fresh batch.
 */
#include "ui/sources/ProblemListDialog.h"

#include "ui/shell/Texts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morvane::ui::sources {

namespace forms = app::forms;
using shell::ToQString;
using shell::Tr;

namespace {
constexpr int kInitialWidth = 780;
constexpr int kInitialHeight = 360;
} // namespace

// Builds the widgets without their texts; those come with ApplyTexts, which ShowRows calls before
// it opens the window.
TProblemListDialog::TProblemListDialog(QWidget* AParent) : QDialog(AParent) {
    setWindowModality(Qt::WindowModal);
    FMessage = new QLabel(this);
    FMessage->setObjectName("lblProblemMessage");
    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTable = new QTreeWidget(this);
    FTable->setObjectName("lvProblems");
    FTable->setColumnCount(2);
    FTable->setRootIsDecorated(false);
    FTable->setUniformRowHeights(true);
    FTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FTable->header()->setStretchLastSection(true);
    FMessage->setBuddy(FTable);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    FButtons->setObjectName("btnsProblems");
    // Close has the reject role, so the button ends in reject() and from there in done(), where
    // the rows are dropped.
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMessage);
    layout->addWidget(FTable, 1);
    layout->addWidget(FButtons);
    resize(kInitialWidth, kInitialHeight);
}

void TProblemListDialog::ShowRows(forms::StringView ACaption, forms::StringView AMessage,
                                  std::span<const forms::TProblemRow> ARows) {
    // An empty batch neither opens the window nor changes the caption of an open one.
    if (ARows.empty())
        return;
    FCaption = forms::String(ACaption);
    FRows.Add(AMessage, ARows);
    // Fills the table too, so the rows are in place before the window appears.
    ApplyTexts();
    if (!isVisible())
        open();
}

void TProblemListDialog::ApplyTexts() {
    setWindowTitle(Tr(FCaption).trimmed());
    FMessage->setText(ToQString(forms::ProblemText(FRows.Message())));
    FTable->setHeaderLabels({Tr(forms::kProblemFileColumn), Tr(forms::kProblemReasonColumn)});
    FTable->setAccessibleName(ToQString(forms::ProblemText(FRows.Message())));
    FButtons->button(QDialogButtonBox::Close)->setText(Tr(forms::kProblemsClose));
    ShowTable();
}

// Starts from an empty table each time, since FRows holds the earlier rows as well as the new
// ones.
void TProblemListDialog::ShowTable() {
    FTable->clear();
    for (const forms::TProblemRow& row : FRows.Rows()) {
        auto* item = new QTreeWidgetItem(FTable);
        item->setText(0, ToQString(row.Path));
        // The column may be narrower than the path, so the tool tip carries it in full.
        item->setToolTip(0, ToQString(row.Path));
        item->setText(1, ToQString(forms::ProblemText(row.Reason)));
    }
    if (FTable->topLevelItemCount() == 0)
        return;
    // The paths in full as far as the window allows, with a gap to the reasons.
    FTable->resizeColumnToContents(0);
    // Reads the width just fitted to the contents, so it must follow the resize. In a window 780
    // wide the limit is 520: a path column of 300 becomes 316, one of 700 is cut to 520.
    FTable->setColumnWidth(0, std::min(FTable->columnWidth(0) + 16, width() * 2 / 3));
}

// Closing() runs first because a derived window may still need the rows; QDialog::done comes last,
// so whoever hears of the closing finds them gone.
void TProblemListDialog::done(int AResult) {
    Closing();
    FRows.Clear();
    FTable->clear();
    QDialog::done(AResult);
}

} // namespace morvane::ui::sources
