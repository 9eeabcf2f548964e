#pragma once
// The file filter window: the editor of the profile's file-property filter
// items beside the list of the files the filter and the exclusions keep
// out. Closing it after a change applies the filter and plans the parameter
// check and the list update. It performs the jobs of the filtered list.

// moc does not read C++20 headers; it needs none of these.
#ifndef Q_MOC_RUN
#include "app/data/DataModule.h"
#include "app/forms/FileFilterForm.h"
#endif

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace morvane::ui::sources {

class TFilterItemsModel;
class TFilteredFilesModel;

class TFormFileFilter final : public QDialog,
                              public app::jobs::IReadStateInfo,
                              public app::jobs::IReceiveMessages {
    Q_OBJECT
public:
    /// Registers with the scheduler and the hub while it exists.
    explicit TFormFileFilter(app::data::TDataModule& AData, QWidget* AParent = nullptr);
    ~TFormFileFilter() override;

    /// Shows the profile's filter (window-modal, returns at once).
    void Open();

    /// ClearFilteredLv and FillFilteredLv.
    void OnStateChanged() override;
    /// 2031 reloads the profile's filter, 2026 the captions.
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override;

    const app::forms::TFileFilterEditor& Editor() const { return FEditor; }
    TFilterItemsModel& ItemsModel() const { return *FItemsModel; }
    TFilteredFilesModel& FilteredModel() const { return *FFilteredModel; }

    void done(int AResult) override;

private:
    void ApplyTexts();
    /// The row of the item being edited; -1 when none.
    int CurrentRow() const;
    void SelectRow(int ARow);
    /// The controls show the current item.
    void ShowItem();
    void ItemChanged();
    void ShowUnits();

    app::data::TDataModule& FData;
    app::forms::TFileFilterEditor FEditor;
    TFilterItemsModel* FItemsModel = nullptr;
    TFilteredFilesModel* FFilteredModel = nullptr;

    QSplitter* FSplitter = nullptr;
    QCheckBox* FEnabled = nullptr;
    QLabel* FItemsCaption = nullptr;
    QListView* FItems = nullptr;
    QLabel* FNoItems = nullptr;
    QPushButton* FAdd = nullptr;
    QPushButton* FRemove = nullptr;
    QGroupBox* FItemBox = nullptr;
    QLabel* FPropertyLabel = nullptr;
    QComboBox* FProperty = nullptr;
    QLabel* FComparisonLabel = nullptr;
    QComboBox* FComparison = nullptr;
    QLabel* FValueLabel = nullptr;
    QStackedWidget* FValuePages = nullptr;
    QLineEdit* FText = nullptr;
    QLineEdit* FNumber = nullptr;
    QLineEdit* FSize = nullptr;
    QLabel* FUnitLabel = nullptr;
    QComboBox* FUnit = nullptr;
    QDateTimeEdit* FDate = nullptr;
    QLabel* FHint = nullptr;
    QLabel* FError = nullptr;
    QCheckBox* FIgnoreCase = nullptr;
    QCheckBox* FWholeWords = nullptr;
    QLabel* FFilteredCaption = nullptr;
    QTableView* FFiltered = nullptr;
    QDialogButtonBox* FButtons = nullptr;
};

} // namespace morvane::ui::sources
