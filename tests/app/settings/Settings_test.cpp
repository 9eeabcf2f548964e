/*
 * Checks how TSettings stores window geometry, column widths, sorting, history paths and preview
 * options in an XML file, and what it makes of them when they are read back. A Known flag on each
 * window or panel size tells whether a size was ever recorded: unknown sizes are left out of the
 * file, and without a known main window the program starts centred. Strings are written as Base64,
 * and most history folders come back empty when they no longer exist. The last test leaves files
 * aside and follows the sort order through clicks on column headers.
 */
#include "app/settings/Settings.h"

#include "rtl/strings/Base64.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace morvane::app::settings {
namespace {

using morvane::testing::TTempFolder;
using rtl::files::TFileProperty;
using rtl::strings::PathToText;
using sources::TSortDirection;

TEST(Settings, DefaultsOfAFirstStart) {
    TTempFolder folder;
    TSettings settings(folder / "Settings.xml");
    EXPECT_FALSE(settings.Load());
    EXPECT_TRUE(settings.LastPath.empty());
    EXPECT_TRUE(settings.IncludeSubFolders);
    EXPECT_TRUE(settings.RealtimePreview);
    // A value-initialised TSortOrder stands for the default order, so the two defaults have to
    // change together.
    EXPECT_EQ(settings.Sorting.GetSortOrder(), sources::TSortOrder{});
    EXPECT_EQ(settings.Sorting.Kind, TFileProperty::sokName);
    EXPECT_TRUE(settings.Sorting.NumbersByValue);
    EXPECT_FALSE(settings.Sorting.IgnoreLeadingZeros);
    EXPECT_TRUE(settings.VSyncScrolling);
    EXPECT_TRUE(settings.JumpToFirstChange);
    EXPECT_EQ(settings.EditorFontSize, 9);
    EXPECT_FALSE(settings.FileSearchSubFolders);
    EXPECT_TRUE(settings.InfoTextVisible);
    // Nothing was loaded, so no bounds are known and the window is centred.
    EXPECT_EQ(settings.MainWindowPlacement().Kind, TPlacementKind::plcCentre);
}

TEST(Settings, SaveAndLoadKeepEveryValue) {
    TTempFolder folder;
    const auto file = folder / "d" / "Settings.xml";
    // The history folders have to exist on disk, since others come back empty after loading and
    // would spoil the comparison below.
    const String existing = PathToText(folder.Path());
    TSettings saved(file);
    saved.LastPath = existing;
    saved.LastFolderSelPath = existing;
    saved.IncludeSubFolders = false;
    saved.RealtimePreview = false;
    saved.Sorting.Kind = TFileProperty::sokModificationDate;
    saved.Sorting.Direction = TSortDirection::sodDown;
    saved.Sorting.NumbersByValue = false;
    saved.Sorting.IgnoreLeadingZeros = true;
    saved.VSyncScrolling = false;
    saved.JumpToFirstChange = false;
    saved.EditorFontSize = 14;
    saved.FileSearchSubFolders = true;
    saved.LastProfileExportPath = existing;
    saved.LastProfileImportPath = existing;
    // This path does not exist and contains angle brackets and a line break. It must come back
    // unchanged, as the output path is exempt from the existence check.
    saved.LastOutputPath = u"/nowhere/Ausgabe <neu>\r\nzweite Zeile";
    saved.InfoTextVisible = false;
    saved.MainWindow = {};
    // A negative position is legal, for example on a monitor to the left of the main one, and must
    // keep its sign.
    saved.MainWindow.Left = -1200;
    saved.MainWindow.Top = 40;
    saved.MainWindow.Width = 1000;
    saved.MainWindow.Height = 700;
    // Assigning sizes does not set this flag. While it is false the size counts as never known and
    // is not written.
    saved.MainWindow.Known = true;
    saved.ProfileWindow.Width = 640;
    saved.ProfileWindow.Height = 480;
    saved.ProfileWindow.Known = true;
    saved.MemoPanel.Width = 222;
    saved.MemoPanel.Known = true;
    saved.ActionInfoTextPanel.Height = 90;
    saved.ActionInfoTextPanel.Known = true;
    // The array is indexed by the list view's enum value, and each list keeps as many widths as it
    // has columns. Three and one are used here so that a mix-up between lists would show.
    saved.ColumnWidths[static_cast<std::size_t>(TListView::lvFiles)] = {20, 300, 150};
    saved.ColumnWidths[static_cast<std::size_t>(TListView::lvOutputFiles)] = {55};
    ASSERT_TRUE(saved.Save());

    TSettings loaded(file);
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(rtl::SameProperties(loaded, saved));
    EXPECT_EQ(loaded.LastOutputPath, saved.LastOutputPath) << "not checked for existence";
    EXPECT_TRUE(rtl::SameProperties(loaded.MainWindow, saved.MainWindow));
    EXPECT_TRUE(rtl::SameProperties(loaded.ProfileWindow, saved.ProfileWindow));
    EXPECT_EQ(loaded.MemoPanel.Width, 222);
    EXPECT_TRUE(loaded.MemoPanel.Known);
    EXPECT_EQ(loaded.ActionInfoTextPanel.Height, 90);
    EXPECT_FALSE(loaded.TasksWindow.Known) << "never stored";
    EXPECT_EQ(loaded.ColumnWidths, saved.ColumnWidths);
    // The window is known and not maximized, so the placement repeats the stored bounds as left,
    // top, width and height.
    EXPECT_EQ(loaded.MainWindowPlacement(),
              (TMainWindowPlacement{TPlacementKind::plcBounds, -1200, 40, 1000, 700}));
}

TEST(Settings, FileLayoutWithStringsInBase64) {
    TTempFolder folder;
    TSettings settings(folder / "Settings.xml");
    settings.LastOutputPath = u"/tmp/Ausgabe";
    settings.MainWindow.Known = true;
    settings.MainWindow.WindowState = TWindowState::wsMaximized;
    settings.ColumnWidths[static_cast<std::size_t>(TListView::lvExceptionInfo)] = {100, 200};
    ASSERT_TRUE(settings.Save());

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((folder / "Settings.xml").c_str()));
    const pugi::xml_node root = doc.child("Settings");
    ASSERT_TRUE(root);
    std::vector<std::string> groups;
    for (const pugi::xml_node child : root.children())
        groups.emplace_back(child.name());
    // The order of the groups is part of the layout, not just their presence.
    EXPECT_EQ(groups, (std::vector<std::string>{"PositionsAndDimensions", "ListViews", "General",
                                                "Sorting", "History", "Preview"}));
    // Paths are encoded before they are written, whereas enum names and numbers stay readable, as
    // the following checks show.
    EXPECT_STREQ(root.child("History").child("LastOutputPath").text().get(),
                 rtl::strings::EncodeBase64Text(u"/tmp/Ausgabe").c_str());
    EXPECT_STREQ(root.child("Sorting").child("Kind").text().get(), "sokName");
    EXPECT_STREQ(root.child("Preview").child("EditorFontSize").text().get(), "9");
    EXPECT_STREQ(
        root.child("PositionsAndDimensions").child("MainWindow").child("WindowState").text().get(),
        "wsMaximized");
    // Each column gets an element made of the list name and an index that starts at 0. Col1 is
    // therefore the second entry of {100, 200}, which is 200.
    EXPECT_STREQ(root.child("ListViews").child("LvExceptionInfo_Col1").child("Width").text().get(),
                 "200");
    EXPECT_FALSE(root.child("PositionsAndDimensions").child("TasksWindow"))
        << "sizes never known are not written";
}

TEST(Settings, HistoryFoldersThatNoLongerExistComeBackEmpty) {
    TTempFolder folder;
    const String existing = PathToText(folder.Path());
    const String gone = PathToText(folder / "gone");
    const String file = PathToText(folder.Write("a.txt", "x"));
    TSettings saved(folder / "Settings.xml");
    // Saving accepts paths that do not exist, so the outcome has to be read from a freshly loaded
    // object. Of the paths stored here, the import path is an existing folder and the output path
    // is not checked; the other three come back empty.
    saved.LastPath = gone;
    saved.LastFolderSelPath = file;
    saved.LastProfileImportPath = existing;
    saved.LastProfileExportPath = gone;
    saved.LastOutputPath = gone;
    ASSERT_TRUE(saved.Save());

    TSettings loaded(folder / "Settings.xml");
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(loaded.LastPath.empty());
    EXPECT_TRUE(loaded.LastFolderSelPath.empty()) << "a file is no folder";
    EXPECT_EQ(loaded.LastProfileImportPath, existing);
    EXPECT_TRUE(loaded.LastProfileExportPath.empty());
    EXPECT_EQ(loaded.LastOutputPath, gone);
}

TEST(Settings, MainWindowPlacementAtStart) {
    // MainWindow is an XML fragment that the loop places inside PositionsAndDimensions; Expected
    // lists kind, left, top, width and height.
    struct Case {
        const char* What;
        std::string MainWindow;
        TMainWindowPlacement Expected;
    };
    // The maximized state wins over the bounds, which are reported as zeros, so a stale position
    // such as -32000 is never used. A minimized window is placed at its stored bounds, here 5, 6,
    // 700 and 500, so the program does not start out of sight. Bounds are taken without a minimum
    // size, as 3 by 4 shows. Without an element the window is centred.
    const Case cases[] = {
        {"maximized ignores stale bounds",
         "<MainWindow><Left>-32000</Left><Top>-32000</Top><Width>10</Width><Height>10</Height>"
         "<WindowState>wsMaximized</WindowState></MainWindow>",
         {TPlacementKind::plcMaximize, 0, 0, 0, 0}},
        {"minimized opens normal",
         "<MainWindow><Left>5</Left><Top>6</Top><Width>700</Width><Height>500</Height>"
         "<WindowState>wsMinimized</WindowState></MainWindow>",
         {TPlacementKind::plcBounds, 5, 6, 700, 500}},
        {"normal",
         "<MainWindow><Left>1</Left><Top>2</Top><Width>3</Width><Height>4</Height>"
         "<WindowState>wsNormal</WindowState></MainWindow>",
         {TPlacementKind::plcBounds, 1, 2, 3, 4}},
        {"no main window", "", {TPlacementKind::plcCentre, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        folder.Write("Settings.xml", "<Settings><PositionsAndDimensions>" + c.MainWindow +
                                         "</PositionsAndDimensions></Settings>");
        TSettings settings(folder / "Settings.xml");
        // A file that lacks the other groups still counts as loaded.
        ASSERT_TRUE(settings.Load()) << c.What;
        EXPECT_EQ(settings.MainWindowPlacement(), c.Expected) << c.What;
    }
}

TEST(Settings, DamagedFilesKeepDefaults) {
    struct Case {
        const char* What;
        std::string Content;
    };
    // The malformed row breaks off after False, and RealtimePreview must still be true afterwards.
    // The last row holds a blank, which the Base64 alphabet does not contain, so the path stays
    // empty instead of being taken over as plain text.
    const Case cases[] = {
        {"empty", ""},
        {"malformed", "<Settings><General><RealtimePreview>False"},
        {"unknown and unreadable values",
         "<Settings><General><RealtimePreview>nope</RealtimePreview><Other>1</Other></General>"
         "<Sorting><Kind>sokNothing</Kind><Direction>up</Direction></Sorting>"
         "<History><LastOutputPath>%%%not base64</LastOutputPath></History>"
         "<Preview><EditorFontSize>9.5</EditorFontSize></Preview>"
         "<ListViews><LvFiles_Col0><Width>wide</Width></LvFiles_Col0></ListViews>"
         "<PositionsAndDimensions><MemoPanel><Width>x</Width></MemoPanel></PositionsAndDimensions>"
         "</Settings>"},
        {"plain strings are not Base64",
         "<Settings><History><LastOutputPath>/tmp/x y</LastOutputPath></History></Settings>"},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        const auto file = folder.Write("Settings.xml", c.Content);
        TSettings settings(file);
        // The result is not looked at; what counts is that the object equals one that was never
        // loaded.
        settings.Load();
        const TSettings defaults(file);
        EXPECT_TRUE(rtl::SameProperties(settings, defaults)) << c.What;
        // An unreadable width must not mark the panel as known, or its size would be taken for a
        // recorded one.
        EXPECT_FALSE(settings.MemoPanel.Known) << c.What;
        const auto& files = settings.ColumnWidths[static_cast<std::size_t>(TListView::lvFiles)];
        // Two outcomes are accepted: no column at all, or a single one with width -1. The text
        // "wide" must not turn into any other width.
        EXPECT_TRUE(files.empty() || files == std::vector<std::int32_t>{-1}) << c.What;
    }
}

TEST(SortingSettings, ColumnClicksFlipOrStartAscending) {
    sources::TSortingSettings sorting;
    // Selecting a column other than the current one starts ascending.
    sorting.SelectColumn(TFileProperty::sokModificationDate);
    EXPECT_EQ(sorting.GetSortOrder().Kind, TFileProperty::sokModificationDate);
    EXPECT_EQ(sorting.GetSortOrder().Direction, TSortDirection::sodUp);
    // Selecting the same column again flips the direction and keeps the kind.
    sorting.SelectColumn(TFileProperty::sokModificationDate);
    EXPECT_EQ(sorting.GetSortOrder().Direction, TSortDirection::sodDown);
    // The direction is down at this point, so sodUp below shows that a new column starts afresh
    // and does not inherit the previous direction.
    sorting.SelectColumn(TFileProperty::sokSize);
    EXPECT_EQ(sorting.GetSortOrder().Kind, TFileProperty::sokSize);
    EXPECT_EQ(sorting.GetSortOrder().Direction, TSortDirection::sodUp);
}

} // namespace
} // namespace morvane::app::settings
