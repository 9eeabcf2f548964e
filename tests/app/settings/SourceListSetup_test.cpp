/*
 * Runs the source list setup with real options, store and planner, while fake dialogs and a
 * callback catch the texts a user would see. Items are booked with the planner and worked off by a
 * manually driven loop, so each test runs that loop until the walk has ended before it looks at
 * the list. Covered are the removal of invalid files, the code page given to pure ASCII files, and
 * the removal of files that could not be read.
 */
#include "app/settings/SourceListSetup.h"

#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/PathText.h"
#include "support/JobFakes.h"
#include "support/SchedulerRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <string>

namespace morvane::app::settings {
namespace {

using morvane::testing::TTempFolder;
using rtl::strings::PathToText;
using namespace std::string_literals;

class SourceListSetup : public ::testing::Test {
protected:
    SourceListSetup() {
        FHandler.AddReceiver(FOthers);
        FMessenger.AddReceiver(FDialogs);
        // The jobs of the tests depend on this timer; it is started once both fake receivers are
        // in place.
        FHandler.StartTimer();
    }
    ~SourceListSetup() override {
        // The setup was built on the handler and the messenger, so it goes first, while both still
        // exist and have their receivers.
        FSetup.reset();
        FMessenger.RemoveReceiver(FDialogs);
        FHandler.RemoveReceiver(FOthers);
    }

    // Left to the tests instead of the constructor, so that options and translation can be set
    // before the setup is built.
    void Create() {
        FSetup = std::make_unique<TSourceListSetup>(
            FOptions, FSettings, FFilter, FTranslation, FStates, FHandler, FMessenger,
            [this](StringView AText) { FShown.emplace_back(AText); });
    }

    std::vector<String> SourcePaths() const {
        std::vector<String> paths;
        for (const sources::TSourceInfo* entry : FSetup->Sources().SourceList())
            paths.push_back(entry->FileInfo.FullPath);
        return paths;
    }

    // The order matters: the option files lie in the folder, the action states take their clock
    // from the loop, and the handler and the messenger are built from members above them.
    TTempFolder FFolder;
    TOptions FOptions{FFolder / "Options.xml"};
    TSettings FSettings{FFolder / "Settings.xml"};
    TTranslation FTranslation;
    rtl::files::TProfileFilter FFilter;
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TActionStates FStates{jobs::ClockOf(FLoop)};
    jobs::TActionHandler FHandler{FStates, FLoop, FShutdown};
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    morvane::testing::TListAndPreviewJobs FOthers{FStates, false};
    morvane::testing::TInvalidFilesDialogs FDialogs;
    std::vector<String> FShown;
    std::unique_ptr<TSourceListSetup> FSetup;
};

TEST_F(SourceListSetup, AddedFilesAreCheckedAndTheInvalidOnesRemovedWithATranslatedReport) {
    ASSERT_TRUE(FTranslation.LoadFromText(
        "<Translation><Item><lngDe>Folgende Dateien enthalten binären Inhalt, überschreiten die "
        "maximal zulässige Dateigröße von %s1 MB oder enthalten mehr als zwei Millionen Zeilen und "
        "wurden aus der Liste entfernt:</lngDe><lngEn>These files were removed:</lngEn></Item>"
        "</Translation>"));
    FTranslation.SetLanguage(TLanguageType::lngEn);
    FOptions.SetExcludedFileMasks(u"*.bak");
    FOptions.ActiveExclusions = {sources::TExclusion::xclFiles};
    // Brings the filter in line with the masks before anything is walked.
    FOptions.UpdateExclusionFilter();
    Create();
    std::filesystem::create_directories(FFolder / "tree" / "sub");
    const String good = PathToText(FFolder.Write("tree/good.txt", "ascii only"));
    // The s suffix keeps the zero byte inside the string; a plain literal would end there and
    // leave a one-letter text file.
    const String bad = PathToText(FFolder.Write("tree/sub/bad.bin", "x\x00\xFF"s));
    FFolder.Write("tree/old.bak", "masked");

    // Only the folder is booked, so the files, including the one in sub, must be found by the
    // walk.
    const std::vector<String> items{PathToText(FFolder / "tree")};
    FSetup->Planner().BookAddItems(items);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));

    // The masked file is missing here and also from the report below: exclusion drops it silently,
    // while the invalid file is named.
    EXPECT_EQ(SourcePaths(), std::vector<String>{good});
    EXPECT_EQ(FSetup->Root().FileCount(), 1u) << "the invalid file left the store";
    EXPECT_EQ(FDialogs.Texts, std::vector<String>{u"These files were removed:\n" + bad + u"\n"});
}

TEST_F(SourceListSetup, PureAsciiFilesFollowTheOptionsCodePage) {
    Create();
    const String plain = PathToText(FFolder.Write("plain.txt", "ascii only"));
    const std::vector<String> items{plain};
    FSetup->Planner().BookAddItems(items);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    ASSERT_NE(FSetup->Root().Find(plain), nullptr);
    // 65001 is the code page number of UTF-8, in force because AnsiAsUtf8 is true by default.
    EXPECT_EQ(FSetup->Root().Find(plain)->FileInfo.CodePage, 65001u);

    FOptions.AnsiAsUtf8 = false;
    // Passes the changed option on; the file is then booked again so that it gets its code page
    // anew.
    FSetup->OptionsChanged();
    FSetup->Planner().BookAddItems(items);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    EXPECT_EQ(FSetup->Root().Find(plain)->FileInfo.CodePage, FOptions.GetDefaultCodePage());
    // Guards the line above: if the default were UTF-8 here too, an unchanged code page would pass
    // unnoticed.
    EXPECT_NE(FOptions.GetDefaultCodePage(), 65001u);
}

TEST_F(SourceListSetup, UnreadableFilesAfterProcessingAreReportedTranslatedAndRemoved) {
    ASSERT_TRUE(FTranslation.LoadFromText(
        "<Translation><Item><lngDe>Folgende Dateien werden aus der Dateiliste entfernt, da diese "
        "nicht gelesen werden konnten</lngDe><lngEn>Unreadable</lngEn></Item></Translation>"));
    FTranslation.SetLanguage(TLanguageType::lngEn);
    Create();
    const String file = PathToText(FFolder.Write("a.txt", "text"));
    const std::vector<String> items{file};
    FSetup->Planner().BookAddItems(items);
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    ASSERT_EQ(FSetup->Root().FileCount(), 1u);

    // The file itself is readable; listing it by hand takes the place of a failed read during
    // processing.
    sources::ConflictedFiles().Add(file);
    // The text is shown during this call, but the removal is work for the loop, so the store is
    // checked only after another run.
    FSetup->ConflictedFilesHandler().Handle();
    EXPECT_EQ(FShown, std::vector<String>{u"Unreadable:\n\n" + file});
    ASSERT_TRUE(morvane::testing::RunUntilIdle(FLoop, FStates, FHandler, [this] { return !FSetup->Planner().IsWalking(); }));
    EXPECT_EQ(FSetup->Root().FileCount(), 0u);
    EXPECT_TRUE(SourcePaths().empty());
}

} // namespace
} // namespace morvane::app::settings
