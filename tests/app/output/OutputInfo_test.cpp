/*
 * Checks where each output mode puts its files and which German texts describe an item's state or
 * a run's result. The path cases run on entries that exist in memory alone: a helper fills a list,
 * builds its folder map and reads back the target names, which are compared as text. The remaining
 * tests work on single items and on the functions that turn results and system errors into texts.
 */
#include "app/output/OutputInfo.h"

#include "rtl/strings/Unicode.h"
#include "support/LocalTime.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace morvane::app::output {
namespace {

using morvane::testing::LocalTime;
using rtl::strings::FromUtf8;
using rtl::strings::ToUtf8;
using sources::TSourceInfo;

// Fixed in local time, so the stamp in the new names can be spelled out in the cases: 14:25:30 on
// 15 March 2021 becomes 20210315T142530 in any time zone.
const TDateTime kStart = LocalTime(2021, 3, 15, 14, 25, 30);

/// A list over source entries that exist only in memory.
class OutputList {
public:
    OutputList(TOutputType AOutputType, std::string_view AOutputFolder,
               const std::vector<std::string_view>& APaths) {
        // Mode and folder are set before the entries, and the folder map is built last, when all
        // paths are known: whether a folder name needs a number depends on the other entries.
        FList.OutputType = AOutputType;
        FList.NewOutputDirectory = FromUtf8(AOutputFolder);
        for (std::string_view path : APaths) {
            TSourceInfo& entry = FEntries.emplace_back();
            entry.FileInfo.FullPath = FromUtf8(path);
            FList.Add(entry, kStart);
        }
        FList.ResetPathDict();
    }

    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (std::size_t i = 0; i < FList.Count(); ++i)
            targets.push_back(ToUtf8(FList.GetOutputFileName(i)));
        return targets;
    }

    TOutputInfoList FList;

private:
    // The list's items refer to these entries instead of holding their own. A deque leaves its
    // elements in place when it grows at the end, so those references stay valid; a vector could
    // move them.
    std::deque<TSourceInfo> FEntries;
};

// Name becomes part of the test's name, so it has to be unique and made of letters and digits.
// Targets has one path for each source, in the same order.
struct TTargetCase {
    const char* Name;
    TOutputType OutputType;
    const char* OutputFolder;
    std::vector<std::string_view> Sources;
    std::vector<std::string> Targets;
};

class TargetPath : public ::testing::TestWithParam<TTargetCase> {};

TEST_P(TargetPath, ByOutputMode) {
    const TTargetCase& c = GetParam();
    const OutputList list(c.OutputType, c.OutputFolder, c.Sources);
    EXPECT_EQ(list.Targets(), c.Targets);
}

using enum TOutputType;

// Folders that share a name are numbered in the order first met: /y/data becomes "data (1)",
// /x/data "data (2)", and a later file of /y/data goes to "data (1)" again. A folder really called
// "data (1)" must not fall together with a numbered one and so becomes "data (1) (2)". The
// question marks in the last case are escaped because two of them before a slash form a trigraph,
// which stands for a backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetPath,
    ::testing::Values(
        TTargetCase{
            "OverwriteIsTheSource", outOverwrite, "", {"/t/a/report.txt"}, {"/t/a/report.txt"}},
        TTargetCase{"NewFileCarriesTheRunsStart",
                    outNewFile,
                    "",
                    {"/t/a/report.txt", "/t/b/other.csv"},
                    {"/t/a/report-20210315T142530.txt", "/t/b/other-20210315T142530.csv"}},
        TTargetCase{"NewFileKeepsInnerDots",
                    outNewFileAllowOverwrite,
                    "",
                    {"/a/b.c.txt"},
                    {"/a/b.c-20210315T142530.txt"}},
        TTargetCase{"NewFileWithoutExtensionAddsNoDot",
                    outNewFile,
                    "",
                    {"/a/README"},
                    {"/a/README-20210315T142530"}},
        TTargetCase{"NewFileOfAHiddenFile",
                    outNewFile,
                    "",
                    {"/a/.profile"},
                    {"/a/.profile-20210315T142530"}},
        TTargetCase{"OneFolderGoesIntoTheOutputFolder",
                    outNewFolder,
                    "/out",
                    {"/x/data/a.txt", "/x/data/b.txt"},
                    {"/out/a.txt", "/out/b.txt"}},
        TTargetCase{"SeveralFoldersBecomeSubfolders",
                    outNewFolderAllowOverwrite,
                    "/out/",
                    {"/x/one/a.txt", "/x/one/two/b.txt"},
                    {"/out/one/a.txt", "/out/two/b.txt"}},
        TTargetCase{"RepeatedFolderNamesAreNumberedInTheOrderMet",
                    outNewFolder,
                    "/out",
                    {"/y/data/a.txt", "/x/data/b.txt", "/z/other/c.txt", "/y/data/d.txt"},
                    {"/out/data (1)/a.txt", "/out/data (2)/b.txt", "/out/other/c.txt",
                     "/out/data (1)/d.txt"}},
        TTargetCase{"AFolderNamedLikeANumberedOneGetsItsOwnTarget",
                    outNewFolderAllowOverwrite,
                    "/out",
                    {"/p/data/a.txt", "/q/data/a.txt", "/r/data (1)/a.txt"},
                    {"/out/data (1)/a.txt", "/out/data (2)/a.txt", "/out/data (1) (2)/a.txt"}},
        TTargetCase{"FilesOfTheRootGoIntoTheOutputFolder",
                    outNewFolder,
                    "/out",
                    {"/a.txt", "/x/b.txt"},
                    {"/out/a.txt", "/out/x/b.txt"}},
        TTargetCase{"NoOutputFolderNoTarget", outNewFolder, "", {"/x/a.txt"}, {"?\?\?/a.txt"}}),
    [](const ::testing::TestParamInfo<TTargetCase>& AInfo) { return AInfo.param.Name; });

// Adding an entry does not build the map from source folders to target folders; ResetPathDict
// does. Until then TargetPath is empty and the shown name has question marks in place of the
// folder.
TEST(OutputInfo, FolderModeTargetIsUnknownUntilTheMapIsBuilt) {
    TSourceInfo entry;
    entry.FileInfo.FullPath = u"/x/data/a.txt";
    TOutputInfoList list;
    list.OutputType = outNewFolder;
    list.NewOutputDirectory = u"/out";
    list.Add(entry, kStart);
    EXPECT_FALSE(list.TargetPath(0));
    EXPECT_EQ(list.GetOutputFileName(0), u"?\?\?/a.txt");
    list.ResetPathDict();
    EXPECT_EQ(list.TargetPath(0), u"/out/a.txt");
}

TEST(OutputInfo, StartsReadyAndShowsItsStatus) {
    TSourceInfo entry;
    TOutputInfo item(entry, kStart);
    EXPECT_EQ(item.ErrorMsg, u"Noch nicht geschrieben");
    EXPECT_EQ(item.BackupCreationStatus, TBackupCreationStatus::bcsNotYetCreated);
    // A failed backup without a known reason says only that.
    item.CreationStatus = TFileOutputStatus::fosBackupFailed;
    EXPECT_EQ(item.GetStatusMsg(), u"Sicherung fehlgeschlagen");
    item.CreationStatus = TFileOutputStatus::fosNotYetWritten;

    // With a reason set, a failed backup puts its own text before it and a failed write shows the
    // reason alone. The other states ignore ErrorMsg, so a leftover reason does not show up in
    // them.
    const std::vector<std::pair<TFileOutputStatus, String>> expected = {
        {TFileOutputStatus::fosNotYetWritten, u"Bereit zur Ausgabe"},
        {TFileOutputStatus::fosSuccess, u"Ausgabe erfolgreich"},
        {TFileOutputStatus::fosBackupFailed, u"Sicherung fehlgeschlagen: Datei existiert bereits"},
        {TFileOutputStatus::fosUnchanged, u"Keine Änderungen festgestellt"},
        {TFileOutputStatus::fosFailed, u"Datei existiert bereits"},
    };
    item.ErrorMsg = u"Datei existiert bereits";
    for (const auto& [status, text] : expected) {
        item.CreationStatus = status;
        EXPECT_EQ(item.GetStatusMsg(), text) << rtl::EnumToName(status);
    }
}

TEST(OutputInfo, ResultTexts) {
    EXPECT_EQ(GetOutputResultAsString(TOutputResult::oprSuccess), u"Ausgabe erfolgreich");
    EXPECT_EQ(GetOutputResultAsString(TOutputResult::oprFailed), u"Ausgabe fehlgeschlagen");
    EXPECT_EQ(GetOutputResultAsString(TOutputResult::oprBackupFailed), u"Sicherung fehlgeschlagen");
    EXPECT_EQ(GetOutputResultAsString(TOutputResult::oprCancelled), u"Vorgang abgebrochen");
}

// Zero is no system error and gets the general text; other numbers get the system's own text, so
// the expectation is taken from strerror and not spelled out.
TEST(OutputInfo, SystemErrorText) {
    EXPECT_EQ(SystemErrorText(0), u"Unbekannter Konflikt");
    EXPECT_EQ(SystemErrorText(EACCES), FromUtf8(std::strerror(EACCES)));
}

} // namespace
} // namespace morvane::app::output
