/*
 * Checks the logic behind the file list window without opening one. Column functions turn a
 * TSourceInfo into cell texts, command functions decide from row counts what is enabled, and row
 * functions change entries or plan removals for the selected row numbers. Work that takes time
 * goes through the planner and the action states, while other windows learn of changes through the
 * messenger, which TMessageLog listens to. TFileListState remembers the entry on show between idle
 * updates and picks the row to select after the list is refilled.
 */
#include "app/forms/FileListForm.h"

#include "rtl/files/FileProperties.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::app::forms {
namespace {

using rtl::TLanguageType;
using rtl::files::TFileProperty;
using rtl::strings::ToUtf8;
using testing::TTempFolder;
using enum TFileListColumn;
using enum TFileListCommand;

/// Records the numbers of the messages sent through the hub.
class TMessageLog final : public jobs::IReceiveMessages {
public:
    // The hub is given a reference to this object, so the log signs on here and off in its
    // destructor. It must therefore be destroyed before the messenger.
    explicit TMessageLog(jobs::TMessenger& AMessenger) : FMessenger(AMessenger) {
        FMessenger.AddReceiver(*this);
    }
    ~TMessageLog() override { FMessenger.RemoveReceiver(*this); }
    void OnMessage(const jobs::TMsgInfo& AMsg) override { Numbers.push_back(AMsg.Msg); }
    // Messages are kept in order of arrival, repeats included, so comparing the whole vector also
    // catches a message sent twice.
    std::vector<jobs::TMsgNumber> Numbers;

private:
    jobs::TMessenger& FMessenger;
};

// Only the path is filled in; all else keeps the defaults of TSourceInfo, by which an entry starts
// out checked. The caller owns the entry.
std::unique_ptr<TSourceInfo> Entry(StringView APath) {
    auto entry = std::make_unique<TSourceInfo>();
    entry->FileInfo.FullPath = String(APath);
    return entry;
}

// ---------------------------------------------------------------- columns

TEST(FileListColumns, CaptionsAndSortKindsInTheirOrder) {
    // The position in this table is the column's position in the list. The first column, with the
    // check marks, has no caption and no sort kind.
    const std::vector<std::pair<StringView, std::optional<TFileProperty>>> expected{
        {u"", std::nullopt},
        {u"Pfad", TFileProperty::sokPath},
        {u"Dateiname", TFileProperty::sokName},
        {u"Dateityp", TFileProperty::sokExtension},
        {u"Änderungen", TFileProperty::sokData1},
        {u"Zeilenanzahl (Geändert)", TFileProperty::sokData2},
        {u"Zeichenanzahl (Geändert)", TFileProperty::sokData3},
        {u"Kodierung (Original)", TFileProperty::sokTextEncoding},
        {u"Kodierung (Neu)", TFileProperty::sokNewTextEncoding},
        {u"Änderungsdatum", TFileProperty::sokModificationDate},
        {u"Erstelldatum", TFileProperty::sokCreationDate},
        {u"Dateigröße (aktuell)", TFileProperty::sokSize},
    };
    ASSERT_EQ(FileListColumns().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(FileListColumns()[i].Caption, expected[i].first) << i;
        EXPECT_EQ(FileListColumns()[i].SortKind, expected[i].second) << i;
        if (expected[i].second) {
            // The reverse lookup must lead back to the same column, which also means that no two
            // columns may share a sort kind.
            EXPECT_EQ(ColumnSortedBy(*expected[i].second), FileListColumns()[i].Column) << i;
        }
    }
    // The list can be sorted by a kind that no column shows, so callers have to handle an empty
    // result.
    EXPECT_EQ(ColumnSortedBy(TFileProperty::sokFullPath), std::nullopt)
        << "a sort kind without a column shows no arrow";
}

class FileListCells : public ::testing::Test {
protected:
    FileListCells() {
        // Translation() is shared by the whole test program, and a test of this fixture switches
        // it to English. The language is therefore set here and put back in the destructor, so
        // that later tests do not depend on the order they run in.
        settings::Translation().SetLanguage(TLanguageType::lngDe);
        FEntry->FileInfo.CodePage = 1252;
        FEntry->FileInfo.NewCodePage = 65001;
        FEntry->FileInfo.Size = 1536;
        // Given in local time, and different from the creation date below, so that a mix-up of the
        // two fields would show in the cells.
        FEntry->FileInfo.LastModified = testing::LocalTime(2023, 3, 15, 14, 25, 30);
        FEntry->FileInfo.Created = testing::LocalTime(2020, 6, 1, 8, 0, 0);
        // The growth columns show new minus original: 12 - 10 gives +2 lines and 280 - 300 gives
        // -20 characters.
        FEntry->DiffInfo.OriginalLinesCount = 10;
        FEntry->DiffInfo.NewLinesCount = 12;
        FEntry->DiffInfo.OriginalCharsCount = 300;
        FEntry->DiffInfo.NewCharsCount = 280;
        FEntry->Changed = true;
    }
    ~FileListCells() override { settings::Translation().SetLanguage(TLanguageType::lngDe); }

    // The initializer runs before the constructor body, which can therefore fill in the entry
    // without creating it.
    std::unique_ptr<TSourceInfo> FEntry = Entry(u"/daten/projekt/bericht.final.txt");
};

TEST_F(FileListCells, EveryColumnShowsItsFigureOfTheEntry) {
    // The row is selected and the full preview is off, which is enough for the change column to
    // give an answer.
    const TFileListRowContext shown{true, false};
    const std::pair<TFileListColumn, String> cases[] = {
        {flcChecked, u""},
        {flcPath, u"/daten/projekt/"},
        {flcName, u"bericht.final.txt"},
        {flcExtension, u".txt"},
        {flcChanges, u"ja"},
        {flcChangedLines, u"+2 Zeilen"},
        {flcChangedChars, u"-20 Zeichen"},
        {flcEncoding, u"Westeuropäisch (Windows)"},
        {flcNewEncoding, u"Unicode (UTF-8)"},
        {flcModified, rtl::files::FileDateToText(FEntry->FileInfo.LastModified)},
        {flcCreated, rtl::files::FileDateToText(FEntry->FileInfo.Created)},
        {flcSize, u"1,5 KB"},
    };
    // Both sides are converted to UTF-8 so that a failure prints readable text instead of UTF-16
    // code units.
    for (const auto& [column, text] : cases)
        EXPECT_EQ(ToUtf8(FileListCellText(*FEntry, column, shown)), ToUtf8(text))
            << ToUtf8(FileListColumnInfo(column).Caption);
    EXPECT_NE(FileListCellText(*FEntry, flcModified, shown),
              FileListCellText(*FEntry, flcCreated, shown))
        << "the two dates come from their own fields";
}

TEST_F(FileListCells, ChangeStateNeedsTheSelectionOrTheFullPreview) {
    struct TCase {
        TFileListRowContext Context;
        bool Changed;
        StringView Text;
    };
    // The first flag of the context is the selection, the second the full preview. With either one
    // set the cell says yes or no; with neither it says "n.v.", whatever the entry's Changed flag
    // holds.
    const TCase cases[] = {
        {{false, false}, true, u"n.v."}, {{true, false}, true, u"ja"},
        {{false, true}, true, u"ja"},    {{false, true}, false, u"nein"},
        {{true, false}, false, u"nein"}, {{false, false}, false, u"n.v."},
    };
    for (const TCase& c : cases) {
        FEntry->Changed = c.Changed;
        EXPECT_EQ(FileListCellText(*FEntry, flcChanges, c.Context), c.Text)
            << c.Context.Selected << c.Context.FullPreviewActive << c.Changed;
    }
}

TEST_F(FileListCells, UncheckedEntryShowsNoGrowthAndEnglishNamesFollowTheLanguage) {
    // The line and character counts still differ, but an unchecked entry will not be rewritten, so
    // its growth is shown as zero.
    FEntry->Checked = false;
    EXPECT_EQ(FileListCellText(*FEntry, flcChangedLines, {}), u"+/- 0 Zeilen");
    EXPECT_EQ(FileListCellText(*FEntry, flcChangedChars, {}), u"+/- 0 Zeichen");
    // The language also decides the decimal sign: 1536 bytes read 1,5 KB in German and 1.5 KB in
    // English.
    settings::Translation().SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(FileListCellText(*FEntry, flcEncoding, {}), u"Western European (Windows)");
    EXPECT_EQ(FileListCellText(*FEntry, flcSize, {}), u"1.5 KB");
}

TEST(FileSizeText, SizesWithTheirUnit) {
    // Whole bytes have no decimal place, larger units have one. The unit is chosen after rounding:
    // 1048575 bytes are 1023.999 KB, which would round to 1024,0 and so move on to 1,0 MB. The LL
    // suffix makes the products 64 bits wide, as 5 * 1024 * 1024 * 1024 overflows a 32-bit int.
    const std::pair<std::int64_t, StringView> cases[] = {
        {0, u"0 B"},
        {1023, u"1023 B"},
        {1024, u"1,0 KB"},
        {1536, u"1,5 KB"},
        {1075, u"1,0 KB"},    // 1.0498 rounds down
        {1076, u"1,1 KB"},    // 1.0508 rounds up
        {1048575, u"1,0 MB"}, // would round to 1024,0 KB
        {5LL * 1024 * 1024 * 1024, u"5,0 GB"},
        {3LL << 50, u"3,0 PB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ToUtf8(FileSizeText(bytes, TLanguageType::lngDe)), ToUtf8(text)) << bytes;
    EXPECT_EQ(FileSizeText(1536, TLanguageType::lngEn), u"1.5 KB");
}

// ---------------------------------------------------------------- commands

TEST(FileListCommands, EnablingRules) {
    // The three figures are the rows shown, the entries hidden by the filter and the rows
    // selected.
    const TFileListCounts empty{0, 0, 0};
    const TFileListCounts emptyButFiltered{0, 3, 0};
    const TFileListCounts rows{5, 0, 0};
    const TFileListCounts selection{5, 0, 2};
    struct TCase {
        TFileListCommand Command;
        bool Empty, EmptyButFiltered, Rows, Selection;
    };
    // The commands form four groups: those that bring in or look for files work at any time,
    // clearing needs entries shown or hidden, selecting needs rows, and the rest need a selection.
    // Clearing is the only one that tells an empty list from one whose entries are all filtered
    // out, since there is still something to remove.
    const TCase cases[] = {
        {flcAddFiles, true, true, true, true},
        {flcAddFolders, true, true, true, true},
        {flcFilter, true, true, true, true},
        {flcFileSearch, true, true, true, true},
        {flcClearList, false, true, true, true},
        {flcSelectAll, false, false, true, true},
        {flcInvertSelection, false, false, true, true},
        {flcSelectByState, false, false, true, true},
        {flcSelectChecked, false, false, true, true},
        {flcSelectUnchecked, false, false, true, true},
        {flcChangeEncoding, false, false, false, true},
        {flcSelectedEntries, false, false, false, true},
        {flcActivateExclusive, false, false, false, true},
        {flcActivate, false, false, false, true},
        {flcDeactivate, false, false, false, true},
        {flcRemove, false, false, false, true},
        {flcShowInFileManager, false, false, false, true},
        {flcOpen, false, false, false, true},
        {flcContextShowInFileManager, false, false, false, true},
        {flcContextOpenWithEditor, false, false, false, true},
    };
    // The size check makes a newly added command fail here until its enabling rule is written down
    // in the table.
    ASSERT_EQ(std::size(cases), FileListCommands().size()) << "every command has its row";
    for (const TCase& c : cases) {
        const std::string name(FileListCommandInfo(c.Command).ObjectName);
        EXPECT_EQ(IsFileListCommandEnabled(c.Command, empty), c.Empty) << name;
        EXPECT_EQ(IsFileListCommandEnabled(c.Command, emptyButFiltered), c.EmptyButFiltered)
            << name;
        EXPECT_EQ(IsFileListCommandEnabled(c.Command, rows), c.Rows) << name;
        EXPECT_EQ(IsFileListCommandEnabled(c.Command, selection), c.Selection) << name;
    }
    // A selection left over while the list is empty enables nothing on it.
    EXPECT_FALSE(IsFileListCommandEnabled(flcRemove, {0, 0, 2}));
}

TEST(FileListCommands, MenuCaptionsAreUpperCaseAndTheFilterShowsItsCount) {
    // Captions follow the shared language setting, so it is set before any of them is read.
    settings::Translation().SetLanguage(TLanguageType::lngDe);
    EXPECT_EQ(FileListMenuCaption(flcAddFiles), u"DATEIEN...");
    EXPECT_EQ(FileListMenuCaption(flcAddFolders), u"ORDNER...");
    EXPECT_EQ(FileListMenuCaption(flcSelectByState), u"AUSWAHL NACH STATUS");
    // Upper case has to cover letters beyond ASCII too: the small ö of "öffnen" becomes Ö.
    EXPECT_EQ(FileListMenuCaption(flcContextOpenWithEditor), u"MIT STANDARD-TEXT-EDITOR ÖFFNEN");
    // The count is shown even when it is zero, with two blanks before the bracket.
    EXPECT_EQ(FilterButtonCaption(0), u"Filter...  (0)");
    EXPECT_EQ(FilterButtonCaption(12), u"Filter...  (12)");
}

// ------------------------------------------------------ entries and rows

/// Five entries a to e, as the list shows them.
class FileListRows : public ::testing::Test {
protected:
    FileListRows() {
        // The timer must be running for RunUntilIdle to work off what the tests book.
        FRun.Data.Handler.StartTimer();
        for (const StringView path : {u"/p/a", u"/p/b", u"/p/c", u"/p/d", u"/p/e"}) {
            // FEntries owns the entries and FList holds plain pointers to them, as the source list
            // does. Growth of FEntries moves only the owning pointers, not the entries, so those
            // in FList stay valid.
            FEntries.push_back(Entry(path));
            FList.push_back(FEntries.back().get());
        }
    }
    std::vector<bool> Checks() const {
        std::vector<bool> checks;
        for (const TSourceInfo* entry : FList)
            checks.push_back(entry->Checked);
        return checks;
    }

    TTempFolder FFolder;
    testing::TDataModuleRun FRun{FFolder};
    // The order of these members matters: members are destroyed in reverse, so the log signs off
    // while the messenger in FRun still exists, and FRun goes before the folder it works in.
    TMessageLog FLog{FRun.Data.Messenger};
    std::vector<std::unique_ptr<TSourceInfo>> FEntries;
    TSourceInfoList FList;
};

TEST_F(FileListRows, CheckMarkClickAnnouncesByTheRowsSelection) {
    struct TCase {
        bool Selected, CheckedBefore;
        std::vector<jobs::TMsgNumber> Messages;
    };
    // A click on a selected row concerns the entry on show, so it sends msgFileSelectionChanged in
    // both directions. On any other row only checking is announced, as msgActionListChanged.
    const TCase cases[] = {
        {true, true, {jobs::msgFileSelectionChanged}},
        {true, false, {jobs::msgFileSelectionChanged}},
        {false, false, {jobs::msgActionListChanged}},
        {false, true, {}}, // unchecking a row that is not selected says nothing
    };
    for (const TCase& c : cases) {
        // The entry and the log are reset for each case, because the previous click changed both.
        FList[0]->Checked = c.CheckedBefore;
        FLog.Numbers.clear();
        ToggleChecked(*FList[0], c.Selected, FRun.Data.Messenger);
        EXPECT_EQ(FList[0]->Checked, !c.CheckedBefore);
        EXPECT_EQ(FLog.Numbers, c.Messages) << c.Selected << c.CheckedBefore;
    }
}

TEST_F(FileListRows, ActivationOfTheSelectedRows) {
    const std::vector<std::size_t> selected{1, 3};
    FList[2]->Checked = false;
    // Row 2 is already off and stays so, as only the rows named are touched: rows 1 and 3 join it,
    // leaving rows 0 and 4 checked.
    ApplyActivation(FList, FList.size(), selected, TActivation::actDeactivate, FRun.Data.Messenger);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false, false, true}));
    ApplyActivation(FList, FList.size(), std::vector<std::size_t>{2}, TActivation::actActivate,
                    FRun.Data.Messenger);
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true, false, true}));
    // The exclusive mode also writes the rows outside the selection: 1 and 3 are switched on, 0, 2
    // and 4 off.
    ApplyActivation(FList, FList.size(), selected, TActivation::actExclusive, FRun.Data.Messenger);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, true, false, true, false}));
    // One message for each call, not for each row: three calls gave three messages although they
    // changed more entries.
    EXPECT_EQ(FLog.Numbers, (std::vector<jobs::TMsgNumber>(3, jobs::msgActionListChanged)));
}

TEST_F(FileListRows, SelectionByCheckStateComesInRuns) {
    FList[2]->Checked = false;
    FList[3]->Checked = false;
    // Both ends of a range belong to it. With rows 2 and 3 unchecked, the checked rows 0, 1 and 4
    // form the runs 0 to 1 and 4 to 4.
    EXPECT_EQ(RowsWithCheckState(FList, 5, true), (std::vector<TRowRange>{{0, 1}, {4, 4}}));
    EXPECT_EQ(RowsWithCheckState(FList, 5, false), (std::vector<TRowRange>{{2, 3}}));
    EXPECT_EQ(RowsWithCheckState(FList, 3, false), (std::vector<TRowRange>{{2, 2}}))
        << "only the rows the list shows";
    EXPECT_TRUE(RowsWithCheckState(FList, 0, true).empty());
}

TEST_F(FileListRows, RemovalPlans) {
    struct TCase {
        std::vector<std::size_t> Selected;
        bool ClearAll;
        std::vector<String> Paths;
        std::size_t RowToSelect;
    };
    // The row to select is the last removed row plus one, minus the number of rows removed. For
    // rows 3 and 0 that is 3 + 1 - 2 = 2, where "/p/e" stands afterwards. Repeated rows count once
    // and rows outside the list not at all, so {2, 2, 9} gives 2 + 1 - 1 = 2. For row 4 the result
    // lies past the four rows that remain, so whoever uses it has to clamp it. When all rows go,
    // ClearAll replaces the paths.
    const TCase cases[] = {
        {{1, 2}, false, {u"/p/b", u"/p/c"}, 1},
        {{3, 0}, false, {u"/p/a", u"/p/d"}, 2}, // any order; the last removed row counts
        {{4}, false, {u"/p/e"}, 4},
        {{2, 2, 9}, false, {u"/p/c"}, 2}, // twice, and a row outside the list
        {{0, 1, 2, 3, 4}, true, {}, 0},
        {{}, false, {}, 0},
    };
    for (const TCase& c : cases) {
        const TRemoval removal = PlanRemoval(FList, FList.size(), c.Selected);
        EXPECT_EQ(removal.ClearAll, c.ClearAll) << c.Selected.size();
        EXPECT_EQ(removal.Paths, c.Paths) << c.Selected.size();
        EXPECT_EQ(removal.RowToSelect, c.RowToSelect) << c.Selected.size();
    }
}

TEST_F(FileListRows, RemovingEveryRowClearsTheListInsteadOfBookingEachPath) {
    auto& planner = FRun.Data.SourceList().Planner();
    auto& states = FRun.Data.States;
    Remove(PlanRemoval(FList, FList.size(), std::vector<std::size_t>{0, 1, 2, 3, 4}), planner,
           FRun.Data.Messenger);
    // Clearing is a job of its own: no path is booked for deletion, and the message goes out at
    // once.
    EXPECT_TRUE(states.FClearList.GetNeedsUpdate());
    EXPECT_FALSE(states.FDelItems.GetNeedsUpdate());
    EXPECT_TRUE(planner.ItemsToDel().empty());
    EXPECT_EQ(FLog.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgActionListChanged}));

    // The planned clearing is worked off first, otherwise its flag would still be set when the
    // second removal is checked. The entries in FList belong to the fixture and survive it.
    ASSERT_TRUE(FRun.RunUntilIdle());
    FLog.Numbers.clear();
    Remove(PlanRemoval(FList, FList.size(), std::vector<std::size_t>{1}), planner,
           FRun.Data.Messenger);
    EXPECT_FALSE(states.FClearList.GetNeedsUpdate());
    EXPECT_TRUE(states.FDelItems.GetNeedsUpdate());
    EXPECT_EQ(planner.ItemsToDel(), (std::vector<String>{u"/p/b"}));
    // Booking single paths sends no message itself, unlike the clearing above.
    EXPECT_TRUE(FLog.Numbers.empty());
}

TEST_F(FileListRows, EncodingOverrideOfEntriesWithDifferentCodePages) {
    FList[0]->FileInfo.CodePage = 1252;
    FList[0]->FileInfo.NewCodePage = 1252;
    FList[1]->FileInfo.CodePage = 65001;
    FList[1]->FileInfo.NewCodePage = 65001;
    const std::vector<TSourceInfo*> both{FList[0], FList[1]};
    // Entries with different code pages share no name, so the button shows a collective caption;
    // one entry alone shows its own.
    EXPECT_EQ(EncodingButtonCaption(both, TLanguageType::lngDe), u"Verschiedene");
    EXPECT_EQ(EncodingButtonCaption(std::vector<TSourceInfo*>{FList[1]}, TLanguageType::lngDe),
              u"Unicode (UTF-8)");

    // The override sets the code page for reading and for writing, and marks it as chosen by the
    // user. Both entries now agree, so the button can name the code page.
    OverrideReadCodePage(both, 1251, FRun.Data.Messenger);
    EXPECT_EQ(EncodingButtonCaption(both, TLanguageType::lngDe), u"Kyrillisch (Windows)");
    EXPECT_EQ(EncodingButtonCaption(both, TLanguageType::lngEn), u"Cyrillic (Windows)");
    for (const TSourceInfo* entry : both) {
        EXPECT_EQ(entry->FileInfo.CodePage, 1251u);
        // Written back in the code page the user read it in: the detected
        // one might not hold the text read now.
        EXPECT_EQ(entry->FileInfo.NewCodePage, 1251u);
        EXPECT_TRUE(entry->FileInfo.CodePageChosen) << "a later check keeps the choice";
    }
    EXPECT_EQ(FList[2]->FileInfo.CodePageChosen, false) << "unselected entries stay";
    // One message covers both entries.
    EXPECT_EQ(FLog.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgActionListChanged}));
    // An empty selection has no common code page either and gets the same caption as a mixed one.
    EXPECT_EQ(EncodingButtonCaption({}, TLanguageType::lngDe), u"Verschiedene");
}

TEST_F(FileListRows, HeaderClicksSortAscendingThenDescending) {
    auto& sorting = FRun.Data.Settings.Sorting;
    auto& states = FRun.Data.States;
    // Start-up work may have planned a list update, so it is finished first. Only then does a set
    // flag below come from a header click.
    ASSERT_TRUE(FRun.RunUntilIdle());
    EXPECT_FALSE(SortByColumn(flcChecked, sorting, states));
    EXPECT_FALSE(states.FUpdateList.GetNeedsUpdate()) << "the check mark column does not sort";

    EXPECT_TRUE(SortByColumn(flcModified, sorting, states));
    EXPECT_EQ(sorting.GetSortOrder().Kind, TFileProperty::sokModificationDate);
    EXPECT_EQ(sorting.GetSortOrder().Direction, sources::TSortDirection::sodUp);
    EXPECT_TRUE(states.FUpdateList.GetNeedsUpdate());
    // Works off the update planned by the first click, so that the second click has to plan its
    // own.
    ASSERT_TRUE(FRun.RunUntilIdle());
    EXPECT_TRUE(SortByColumn(flcModified, sorting, states));
    EXPECT_EQ(sorting.GetSortOrder().Direction, sources::TSortDirection::sodDown);
    EXPECT_TRUE(states.FUpdateList.GetNeedsUpdate());
    // The direction depends on the column sorted by before: the same column turns it round, and a
    // different one starts upwards again, even though the list was just sorted downwards.
    EXPECT_TRUE(SortByColumn(flcSize, sorting, states));
    EXPECT_EQ(sorting.GetSortOrder().Kind, TFileProperty::sokSize);
    EXPECT_EQ(sorting.GetSortOrder().Direction, sources::TSortDirection::sodUp)
        << "another column starts ascending";
}

// ----------------------------------------------------------- window state

/// Three files in the source list: a.txt, b.txt, c.txt.
class FileListWindowState : public ::testing::Test {
protected:
    FileListWindowState() {
        FRun.Data.Handler.StartTimer();
        // The files really exist on disk, because these entries come in through the planner and
        // not by hand as in the row tests.
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            FPaths.push_back(rtl::strings::PathToText(FFolder.Write(name, "x")));
        FRun.Data.SourceList().Planner().BookAddItems(FPaths);
        // The ASSERT macros contain a return statement, which a constructor does not allow, so
        // EXPECT is used here.
        EXPECT_TRUE(FRun.RunUntilIdle());
        EXPECT_EQ(Sources().SourceList().size(), 3u);
        // Filling the list has sent messages of its own; they are dropped so that each test sees
        // only what it causes.
        FLog.Numbers.clear();
    }
    sources::TSources& Sources() { return FRun.Data.Sources(); }
    static TFileListSelection Selection(std::size_t ARows, std::vector<std::size_t> ASelected) {
        TFileListSelection selection{ARows, ASelected.size(), std::nullopt};
        // The first selected row is the smallest number, whatever order the rows are given in.
        // Without a selection it stays empty, as there is no smallest element to read.
        if (!ASelected.empty())
            selection.FirstSelected = *std::min_element(ASelected.begin(), ASelected.end());
        return selection;
    }

    TTempFolder FFolder;
    testing::TDataModuleRun FRun{FFolder};
    TMessageLog FLog{FRun.Data.Messenger};
    std::vector<String> FPaths;
    TFileListState FState{FRun.Data.Sources()};
};

TEST_F(FileListWindowState, SelectingAnotherEntryShowsItOnce) {
    // Rows 2 and 1 are selected, so row 1 is the first and its entry becomes the one shown. Its
    // path is kept in the state and in the sources' SelPath, and the change is announced once.
    TIdleOutcome outcome = FState.IdleUpdate(Selection(3, {2, 1}), FRun.Data.Messenger);
    EXPECT_TRUE(outcome.SelectionChanged);
    EXPECT_TRUE(outcome.RefreshEncoding);
    EXPECT_EQ(FState.LastFullPath(), FPaths[1]) << "the first selected row";
    EXPECT_EQ(Sources().SelPath, FPaths[1]);
    EXPECT_EQ(FLog.Numbers, (std::vector<jobs::TMsgNumber>{jobs::msgFileSelectionChanged}));

    FLog.Numbers.clear();
    // The same selection again must stay silent. The idle update runs over and over, and a message
    // on each run would keep the other windows redrawing.
    outcome = FState.IdleUpdate(Selection(3, {2, 1}), FRun.Data.Messenger);
    EXPECT_FALSE(outcome.SelectionChanged);
    EXPECT_FALSE(outcome.RefreshEncoding);
    // Two changes are told apart here: the first row is still 1, so the entry shown stays, but the
    // count drops from 2 to 1 and the common code page may differ.
    outcome = FState.IdleUpdate(Selection(3, {1}), FRun.Data.Messenger);
    EXPECT_FALSE(outcome.SelectionChanged) << "the entry shown stays";
    EXPECT_TRUE(outcome.RefreshEncoding) << "fewer rows are selected";
    EXPECT_TRUE(FLog.Numbers.empty());
}

TEST_F(FileListWindowState, OtherRowsAsManyAsBeforeRefreshTheEncodingButShowTheSameEntry) {
    FState.IdleUpdate(Selection(3, {0, 1}), FRun.Data.Messenger);
    FLog.Numbers.clear();
    // Row count, number of selected rows and first row equal those before, so RowsChanged is the
    // only sign that row 1 was exchanged for row 2.
    TFileListSelection other = Selection(3, {0, 2});
    other.RowsChanged = true;
    const TIdleOutcome outcome = FState.IdleUpdate(other, FRun.Data.Messenger);
    EXPECT_TRUE(outcome.RefreshEncoding) << "row 2 may be read in another code page";
    EXPECT_FALSE(outcome.SelectionChanged);
    EXPECT_TRUE(FLog.Numbers.empty()) << "the entry shown is still row 0";
}

TEST_F(FileListWindowState, WithoutSelectionTheEntryShownIsSelectedAgainOrForgotten) {
    FState.IdleUpdate(Selection(3, {2}), FRun.Data.Messenger);
    FLog.Numbers.clear();
    TIdleOutcome outcome = FState.IdleUpdate(Selection(3, {}), FRun.Data.Messenger);
    // The list has rows but no selection, so the state asks for the row of the entry last shown to
    // be selected again. Nothing is sent, as the entry on show has not changed.
    EXPECT_EQ(outcome.SelectRow, std::optional<std::size_t>(2));
    EXPECT_TRUE(FLog.Numbers.empty());

    // Without any rows there is nothing to select again, and the remembered path is dropped.
    outcome = FState.IdleUpdate(Selection(0, {}), FRun.Data.Messenger);
    EXPECT_FALSE(outcome.SelectRow);
    EXPECT_TRUE(FState.LastFullPath().empty()) << "an empty list forgets it";
}

TEST_F(FileListWindowState, FillingSelectsTheEntryShownBeforeElseTheRowARemovalLeft) {
    // Nothing has been shown yet and no removal is booked, so the first row is taken. The second
    // argument says whether the list already has a selection, which is then left alone.
    EXPECT_EQ(FState.RowToSelectAfterFill(3, false), std::optional<std::size_t>(0));
    EXPECT_EQ(FState.RowToSelectAfterFill(3, true), std::nullopt) << "a selection stays";
    EXPECT_EQ(FState.RowToSelectAfterFill(0, false), std::nullopt);

    FState.IdleUpdate(Selection(3, {2}), FRun.Data.Messenger);
    // Cleared empties only the path held by this state. SelPath in the sources remains, and
    // through it row 2 is found again after the fill.
    FState.Cleared();
    EXPECT_TRUE(FState.LastFullPath().empty());
    EXPECT_EQ(FState.RowToSelectAfterFill(3, false), std::optional<std::size_t>(2))
        << "the source list still names the entry shown";

    // The entry shown is removed; the row after the removed ones is selected.
    FState.RemovalBooked(1);
    // The entry shown is taken out of the source list and the run brings it down to two, so its
    // path can no longer be found and the booked row 1 is used in its place.
    FRun.Data.SourceList().Planner().BookRemoveItems(std::vector<String>{FPaths[2]});
    ASSERT_TRUE(FRun.RunUntilIdle());
    ASSERT_EQ(Sources().SourceList().size(), 2u);
    EXPECT_EQ(FState.RowToSelectAfterFill(2, false), std::optional<std::size_t>(1));
    // Row 7 is past the end of two rows and becomes the last one, row 1. The call uses the booked
    // row up, so the one after it falls back to row 0.
    FState.RemovalBooked(7);
    EXPECT_EQ(FState.RowToSelectAfterFill(2, false), std::optional<std::size_t>(1))
        << "clamped to the last row";
    EXPECT_EQ(FState.RowToSelectAfterFill(2, false), std::optional<std::size_t>(0))
        << "the removal's row is used once";
}

} // namespace
} // namespace morvane::app::forms
