// The editors of the word list (dictionary and sequence, for texts and line
// texts) and of the CSV replacement.

#include "app/actions/editors/ListEditorRules.h"
#include "platform/AtomicFileWriter.h"
#include "rtl/strings/PathText.h"
#include "ui/actions/editors/CoupledEditorBase.h"
#include "ui/actions/editors/Editors.h"
#include "ui/shell/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace morvane::ui::actions::editors {

namespace {

using namespace app::actions::editors;
using app::actions::TCsvData;
using app::actions::TSerData;
using app::actions::TStringListData;
using app::actions::TValuePair;
using shell::FromQString;
using shell::ToQString;
using shell::Tr;

/// Opens a file dialog without a nested event loop; AChosen gets the path.
void AskForFile(QWidget* AParent, bool ASave, const QString& AStart,
                std::function<void(const QString&)> AChosen) {
    // Lives on the heap because open() returns at once, while the user is still choosing. Closing
    // the dialog deletes it.
    auto* dialog = new QFileDialog(AParent, QString(), AStart, Tr(kCsvFiles));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(ASave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, whereas opening insists on an existing file.
    dialog->setFileMode(ASave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // fileSelected comes on acceptance, so AChosen is not called after a cancel. With AParent as
    // context it is not called once AParent is gone either, which matters because the callers
    // capture their editor.
    QObject::connect(dialog, &QFileDialog::fileSelected, AParent, std::move(AChosen));
    dialog->open();
}

// Edits two columns of texts side by side, one entry per line. The columns come from the record or
// from a CSV file and go back to either. FLoadedColumns remembers what the record showed, so that
// StoreRecord can tell a real change from an untouched list.
class TWordListEditor final : public TCoupledEditorBase {
public:
    TWordListEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        auto* grid = new QGridLayout(this);
        FOld = new QPlainTextEdit(this);
        FOld->setObjectName("edtSearchTexts");
        // A wrapped entry would take several screen lines, and the two columns would no longer
        // stand level with each other.
        FOld->setLineWrapMode(QPlainTextEdit::NoWrap);
        FNew = new QPlainTextEdit(this);
        FNew->setObjectName("edtReplaceTexts");
        FNew->setLineWrapMode(QPlainTextEdit::NoWrap);
        grid->addWidget(AddLabel(kSearchTexts, FOld), 0, 0);
        grid->addWidget(AddLabel(kReplaceTexts, FNew), 0, 1);
        grid->addWidget(FOld, 1, 0);
        grid->addWidget(FNew, 1, 1);
        connect(FOld, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
        connect(FNew, &QPlainTextEdit::textChanged, this, [this] { Changed(); });
        FMatchCase = AddCheck("chkMatchCase", kMatchCase);
        FWholeWords = AddCheck("chkWholeWords", kWholeWords);
        auto* options = new QHBoxLayout;
        options->addWidget(FMatchCase);
        options->addWidget(FWholeWords);
        // The random option exists for sequences alone. For other lists FRandom stays null, and
        // loading and storing test for that.
        if (IsSequenceList(APartType)) {
            FRandom = AddCheck("chkRandom", kRandom);
            options->addWidget(FRandom);
        }
        options->addStretch(1);
        auto* import = new QPushButton(this);
        import->setObjectName("btnImportCsv");
        AddCaption([import](const QString& AText) { import->setText(AText); }, kImportCsv);
        auto* exportButton = new QPushButton(this);
        exportButton->setObjectName("btnExportCsv");
        AddCaption([exportButton](const QString& AText) { exportButton->setText(AText); },
                   kExportCsv);
        options->addWidget(import);
        options->addWidget(exportButton);
        grid->addLayout(options, 2, 0, 1, 2);
        FMessage = new QLabel(this);
        FMessage->setObjectName("lblMessage");
        FMessage->setWordWrap(true);
        grid->addWidget(FMessage, 3, 0, 1, 2);
        // The dialog answers later through ImportFrom. The click itself changes nothing yet.
        connect(import, &QPushButton::clicked, this, [this] {
            AskForFile(this, false, {}, [this](const QString& APath) { ImportFrom(APath); });
        });
        connect(exportButton, &QPushButton::clicked, this, [this] {
            AskForFile(this, true, {}, [this](const QString& APath) { ExportTo(APath); });
        });
        Built();
    }

    /// Replaces both columns by the rows of a CSV file.
    void ImportFrom(const QString& APath) {
        const TWordListImport import =
            ImportWordList(rtl::strings::PathFromText(FromQString(APath)));
        // Both fields stay as they are when the file cannot be loaded. A missing file gets its own
        // message; other failures share one.
        if (import.Result != rtl::files::TCsvLoadResult::clrLoaded) {
            FMessage->setText(Tr(import.Result == rtl::files::TCsvLoadResult::clrMissing
                                     ? kCsvMissing
                                     : kCsvUnreadable));
            return;
        }
        FMessage->clear();
        // No call of Changed() is needed here, because filling the fields sends textChanged, which
        // is connected to it. FLoadedColumns is left alone on purpose: the imported texts then
        // differ from it and are stored.
        ShowColumns(import.Columns);
    }

    /// Writes both columns to a CSV file, safely; nothing is written when a
    /// text could not be read back.
    void ExportTo(const QString& APath) {
        // Filled by WordListCsv and shown in the message when no CSV text comes back.
        std::int32_t refused = 0;
        const auto csv = WordListCsv(ShownColumns(), refused);
        if (!csv) {
            // The caption marks its gap with "%s1", which QString::arg does not know, so the
            // number is put in by a plain replacement.
            FMessage->setText(Tr(kCsvExportRefused).replace("%s1", QString::number(refused)));
            return;
        }
        // The part is a view into csv and does not copy it, so csv has to live until the writing
        // is done.
        const std::string_view parts[] = {*csv};
        const int error =
            platform::WriteFileSafely(rtl::strings::PathFromText(FromQString(APath)), parts);
        // 0 means success and also clears a message left from an earlier attempt.
        FMessage->setText(error == 0 ? QString() : Tr(kCsvExportFailed));
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const auto& record = static_cast<TStringListData&>(ARecord);
        // Set before the fields are filled. Filling them sends textChanged, and a comparison made
        // from there must already see the new columns.
        FLoadedColumns = LoadWordColumns(record.List);
        FOld->setPlainText(ToQString(ColumnText(FLoadedColumns.OldTexts)));
        FNew->setPlainText(ToQString(ColumnText(FLoadedColumns.NewTexts)));
        const TReplaceOptionsView options = LoadReplaceOptions(record.ReplaceFlags);
        FMatchCase->setChecked(options.MatchCase);
        FWholeWords->setChecked(options.WholeWords);
        if (FRandom)
            FRandom->setChecked(options.Random);
        FMessage->clear();
    }

    void StoreRecord(TSerData& ARecord) const override {
        auto& record = static_cast<TStringListData&>(ARecord);
        // Compared by content and not by an edit flag: a text that was typed and then removed
        // again counts as unchanged.
        const TWordColumns columns = ShownColumns();
        // Unchanged columns keep their stored entries, also those that
        // could not be read.
        if (columns != FLoadedColumns)
            record.List = SaveWordColumns(columns);
        TReplaceOptionsView options;
        options.MatchCase = FMatchCase->isChecked();
        options.WholeWords = FWholeWords->isChecked();
        // Without the check box the option is stored as off.
        options.Random = FRandom && FRandom->isChecked();
        record.ReplaceFlags = SaveReplaceOptions(options, PartType());
    }

private:
    // Leaves FLoadedColumns untouched, as that must go on describing the record and not an import.
    void ShowColumns(const TWordColumns& AColumns) {
        FOld->setPlainText(ToQString(ColumnText(AColumns.OldTexts)));
        FNew->setPlainText(ToQString(ColumnText(AColumns.NewTexts)));
    }

    TWordColumns ShownColumns() const {
        return {ColumnLines(FromQString(FOld->toPlainText())),
                ColumnLines(FromQString(FNew->toPlainText()))};
    }

    QPlainTextEdit* FOld = nullptr;
    QPlainTextEdit* FNew = nullptr;
    QCheckBox* FMatchCase = nullptr;
    QCheckBox* FWholeWords = nullptr;
    // Null unless the part type is a sequence list.
    QCheckBox* FRandom = nullptr;
    QLabel* FMessage = nullptr;
    // The columns as last read from the record, against which StoreRecord compares.
    TWordColumns FLoadedColumns;
};

// Edits the CSV file, its format, the pairs of search and replace columns and the options, with a
// preview of the first rows. An update of the coupling also renews the preview, which is made from
// a temporary record filled from the controls. It therefore shows the current input and not what
// was loaded.
class TCsvEditor final : public TCoupledEditorBase {
public:
    // The number of rows asked of PreviewCsv, which keeps the table small for long files.
    static constexpr int kPreviewRowCount = 10;

    TCsvEditor(TOperationPartType APartType, QWidget* AParent)
        : TCoupledEditorBase(APartType, AParent) {
        auto* grid = new QGridLayout(this);
        int row = 0;
        FFile = AddLineEdit("edtCsvFile", kCsvFile);
        auto* browse = new QToolButton(this);
        browse->setObjectName("btnBrowseCsv");
        browse->setText(Tr(kBrowse));
        browse->setAccessibleName(Tr(kCsvFile));
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(FFile, 1);
        fileRow->addWidget(browse);
        grid->addWidget(AddLabel(kCsvFile, FFile), row, 0);
        grid->addLayout(fileRow, row++, 1);
        connect(browse, &QToolButton::clicked, this, [this] {
            AskForFile(this, false, FFile->text(),
                       [this](const QString& APath) { ChooseFile(APath); });
        });
        std::vector<std::pair<StringView, int>> delimiters;
        // The combo entries are views into these strings. Without the reserve, a growing vector
        // would move its strings, and the views collected so far would point to freed memory. The
        // reserved size must cover the whole loop below.
        FDelimiterCaptions.reserve(CsvDelimiters().size());
        for (const auto type : CsvDelimiters())
            delimiters.emplace_back(
                FDelimiterCaptions.emplace_back(rtl::files::CsvDelimCaption(type)),
                static_cast<int>(type));
        FDelimiter = AddCombo("cmbDelimiter", kDelimiter, delimiters);
        FOtherDelimiter = AddLineEdit("edtOtherDelimiter", kDelimiter);
        FOtherDelimiter->setMaximumWidth(80);
        std::vector<std::pair<StringView, int>> encodings;
        for (const auto type : CsvEncodings())
            encodings.emplace_back(CsvEncodingCaption(type), static_cast<int>(type));
        FEncoding = AddCombo("cmbCsvEncoding", kEncoding, encodings);
        auto* formatRow = new QHBoxLayout;
        formatRow->addWidget(FDelimiter);
        formatRow->addWidget(FOtherDelimiter);
        formatRow->addSpacing(16);
        formatRow->addWidget(AddLabel(kEncoding, FEncoding));
        formatRow->addWidget(FEncoding);
        formatRow->addStretch(1);
        grid->addWidget(AddLabel(kDelimiter, FDelimiter), row, 0);
        grid->addLayout(formatRow, row++, 1);

        FPairs = new QTableWidget(0, 2, this);
        FPairs->setObjectName("tblColumnPairs");
        FPairs->verticalHeader()->hide();
        FPairs->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        FPairs->setMaximumHeight(120);
        AddCaption(
            [this](const QString& AText) {
                // The table takes over the new header item and deletes the old one, so the setter
                // may run again for another text.
                FPairs->setHorizontalHeaderItem(0, new QTableWidgetItem(AText));
            },
            kSearchColumn, false);
        AddCaption(
            [this](const QString& AText) {
                FPairs->setHorizontalHeaderItem(1, new QTableWidgetItem(AText));
            },
            kReplaceColumn, false);
        auto* addPair = new QPushButton(this);
        addPair->setObjectName("btnAddPair");
        AddCaption([addPair](const QString& AText) { addPair->setText(AText); }, kAddPair);
        auto* removePair = new QPushButton(this);
        removePair->setObjectName("btnRemovePair");
        AddCaption([removePair](const QString& AText) { removePair->setText(AText); }, kRemovePair);
        auto* pairButtons = new QVBoxLayout;
        pairButtons->addWidget(addPair);
        pairButtons->addWidget(removePair);
        pairButtons->addStretch(1);
        auto* pairRow = new QHBoxLayout;
        pairRow->addWidget(FPairs, 1);
        pairRow->addLayout(pairButtons);
        grid->addWidget(AddLabel(kColumnPairs, FPairs), row, 0, Qt::AlignTop);
        grid->addLayout(pairRow, row++, 1);
        // AddPairRow is silent because ShowRecord uses it too, so the click reports the edit.
        connect(addPair, &QPushButton::clicked, this, [this] {
            AddPairRow({});
            Changed();
        });
        connect(removePair, &QPushButton::clicked, this, [this] {
            if (FPairs->rowCount() == 0)
                return;
            const int current = FPairs->currentRow();
            // Removes the current row, or the last one if none is current: with three rows and
            // currentRow() at -1, that is row 2. The empty table was ruled out above, as the index
            // would be -1. The spin boxes of the row go with it.
            FPairs->removeRow(current >= 0 ? current : FPairs->rowCount() - 1);
            Changed();
        });

        FMatchCase = AddCheck("chkMatchCase", kMatchCase);
        FWholeWords = AddCheck("chkWholeWords", kWholeWords);
        FHeader = AddCheck("chkFirstRowHeader", kFirstRowHeader);
        auto* options = new QHBoxLayout;
        options->addWidget(FMatchCase);
        options->addWidget(FWholeWords);
        options->addWidget(FHeader);
        options->addStretch(1);
        grid->addLayout(options, row++, 1);

        FPreview = new QTableWidget(this);
        FPreview->setObjectName("tblCsvPreview");
        FPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
        FPreview->setMinimumHeight(120);
        grid->addWidget(AddLabel(kPreviewRows, FPreview), row, 0, Qt::AlignTop);
        grid->addWidget(FPreview, row++, 1);
        FProblem = new QLabel(this);
        FProblem->setObjectName("lblCsvProblem");
        FProblem->setWordWrap(true);
        grid->addWidget(FProblem, row++, 1);
        grid->setColumnStretch(1, 1);
        // The spare height goes to the preview. Six rows were counted, so row is 6 here and row -
        // 2 is 4, the preview's row. Adding a row after the preview changes this offset.
        grid->setRowStretch(row - 2, 1);
        Built();
    }

    /// As choosing a file in the dialog: the delimiter of the system's list
    /// separator is preselected.
    /// One choice, one reported edit: the two controls change quietly.
    void ChooseFile(const QString& APath) {
        {
            // Both blockers end with the inner block, before Changed() is called. The new path and
            // the new delimiter are then seen together, and the preview is not made in between
            // from the new file with the old delimiter.
            const QSignalBlocker quietFile(FFile);
            const QSignalBlocker quietDelimiter(FDelimiter);
            FFile->setText(APath);
            const auto delimiter = rtl::files::TCsvReader::GetDelimiter();
            // If the system gives no known delimiter, the one selected so far stays.
            if (delimiter != rtl::files::TCsvDelimType::cdtUnknown)
                SelectValue(FDelimiter, static_cast<int>(delimiter));
        }
        Changed();
    }

protected:
    void ShowRecord(TSerData& ARecord) override {
        const auto& record = static_cast<TCsvData&>(ARecord);
        FFile->setText(ToQString(record.FileName));
        SelectValue(FDelimiter, static_cast<int>(record.DelimType));
        FOtherDelimiter->setText(ToQString(record.OtherDelim));
        SelectValue(FEncoding, static_cast<int>(record.EncodingType));
        // Drops the old rows together with their spin boxes, so that the pairs of the new record
        // do not follow those of the last one.
        FPairs->setRowCount(0);
        // Kept for the comparison in StoreRecord, like the loaded columns of the word list.
        FLoadedPairs = LoadColumnPairs(record.ValuePairs);
        for (const TValuePair& pair : FLoadedPairs)
            AddPairRow(pair);
        const TReplaceOptionsView options = LoadReplaceOptions(record.ReplaceFlags);
        FMatchCase->setChecked(options.MatchCase);
        FWholeWords->setChecked(options.WholeWords);
        FHeader->setChecked(record.IgnoreFirstRow);
    }

    void StoreRecord(TSerData& ARecord) const override {
        auto& record = static_cast<TCsvData&>(ARecord);
        record.FileName = FromQString(FFile->text());
        record.DelimType = static_cast<rtl::files::TCsvDelimType>(CurrentValue(FDelimiter));
        record.OtherDelim = FromQString(FOtherDelimiter->text());
        record.EncodingType = static_cast<rtl::files::TCsvEncodingType>(CurrentValue(FEncoding));
        const std::vector<TValuePair> pairs = ShownPairs();
        // The stored pairs are rewritten only if the table differs from what was loaded. Changing
        // the file or an option leaves them exactly as they were.
        if (pairs != FLoadedPairs)
            record.ValuePairs = SaveColumnPairs(pairs);
        // Random keeps its default, since this editor has no control for it.
        TReplaceOptionsView options;
        options.MatchCase = FMatchCase->isChecked();
        options.WholeWords = FWholeWords->isChecked();
        record.ReplaceFlags = SaveReplaceOptions(options, PartType());
        record.IgnoreFirstRow = FHeader->isChecked();
    }

    // Runs the preview too, so the CSV is previewed again with each update. Changes that belong
    // together should therefore be reported once, as ChooseFile does.
    void UpdateCoupling() override {
        FOtherDelimiter->setVisible(CsvShowsOtherDelimiter(
            static_cast<rtl::files::TCsvDelimType>(CurrentValue(FDelimiter))));
        UpdatePreview();
    }

private:
    // Appends one pair as two spin boxes. Both StoreRecord and the preview depend on rows being
    // built here, because ShownPairs expects a spin box in both cells.
    void AddPairRow(const TValuePair& APair) {
        const int row = FPairs->rowCount();
        FPairs->insertRow(row);
        for (int column = 0; column < 2; ++column) {
            auto* spin = new QSpinBox(FPairs);
            // Row 2 gives "spnPair2_0" for the search column and "spnPair2_1" for the replace
            // column.
            spin->setObjectName(QString("spnPair%1_%2").arg(row).arg(column));
            // Set before the value, because a new spin box ends at 99 and would cut higher
            // columns. Values outside are brought to the nearest limit: 0 shows as 1, and 12000 as
            // 9999.
            spin->setRange(1, 9999);
            spin->setValue(column == 0 ? APair.SearchColumn : APair.ReplaceColumn);
            spin->setAccessibleName(Tr(column == 0 ? kSearchColumn : kReplaceColumn));
            // Connected after setValue, so building a row does not report an edit.
            connect(spin, &QSpinBox::valueChanged, this, [this] { Changed(); });
            // The table takes ownership of the spin box and deletes it with the row.
            FPairs->setCellWidget(row, column, spin);
        }
    }

    std::vector<TValuePair> ShownPairs() const {
        std::vector<TValuePair> pairs;
        for (int row = 0; row < FPairs->rowCount(); ++row) {
            // The cast is unchecked and holds because AddPairRow is the one place that inserts
            // rows, and it fills both cells.
            const auto* search = static_cast<const QSpinBox*>(FPairs->cellWidget(row, 0));
            const auto* replace = static_cast<const QSpinBox*>(FPairs->cellWidget(row, 1));
            pairs.push_back({search->value(), replace->value()});
        }
        return pairs;
    }

    void UpdatePreview() {
        // A record of its own, so that previewing writes nothing into the record being edited. It
        // starts empty and gets the part type before the controls are saved into it.
        TCsvData shown;
        shown.OpPartType = PartType();
        SaveToRecord(shown);
        const TCsvPreview preview = PreviewCsv(shown, kPreviewRowCount);
        // clear() removes the contents and headers but keeps the size of the table, so both counts
        // are set afterwards.
        FPreview->clear();
        FPreview->setRowCount(static_cast<int>(preview.Rows.size()));
        FPreview->setColumnCount(preview.ColumnCount);
        for (int row = 0; row < static_cast<int>(preview.Rows.size()); ++row) {
            const auto& fields = preview.Rows[static_cast<std::size_t>(row)];
            // Goes by the fields of this row and not by ColumnCount. In a file with rows of
            // different length, the missing cells simply stay empty.
            for (int column = 0; column < static_cast<int>(fields.size()); ++column) {
                auto* item =
                    new QTableWidgetItem(ToQString(fields[static_cast<std::size_t>(column)]));
                // A header row that will be skipped is still shown, but in italics and in the
                // placeholder colour, so the user can see that it takes no part.
                if (row == 0 && preview.FirstRowSkipped) {
                    QFont font = item->font();
                    font.setItalic(true);
                    item->setFont(font);
                    item->setForeground(palette().placeholderText());
                }
                FPreview->setItem(row, column, item);
            }
        }
        // Set on every preview, so a message about an earlier file or format does not stay behind.
        FProblem->setText(ToQString(CsvPreviewProblem(preview)));
    }

    // Holds the texts that the delimiter entries point to. As a member it outlives the
    // constructor; it must not grow or change while those views are in use.
    std::vector<String> FDelimiterCaptions;
    QLineEdit* FFile = nullptr;
    QComboBox* FDelimiter = nullptr;
    QLineEdit* FOtherDelimiter = nullptr;
    QComboBox* FEncoding = nullptr;
    QTableWidget* FPairs = nullptr;
    QCheckBox* FMatchCase = nullptr;
    QCheckBox* FWholeWords = nullptr;
    QCheckBox* FHeader = nullptr;
    QTableWidget* FPreview = nullptr;
    QLabel* FProblem = nullptr;
    // The pairs as read from the record. ShownPairs is compared with them before anything is
    // written back.
    std::vector<TValuePair> FLoadedPairs;
};

} // namespace

// Serves dictionaries and sequences alike; the part type passed on decides whether the random
// option appears.
TEditorPtr CreateWordListEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TWordListEditor>(APartType, AParent);
}

// Gives the caller an owning pointer to an editor whose class is not visible outside this file.
TEditorPtr CreateCsvEditor(TOperationPartType APartType, QWidget* AParent) {
    return std::make_unique<TCsvEditor>(APartType, AParent);
}

} // namespace morvane::ui::actions::editors
