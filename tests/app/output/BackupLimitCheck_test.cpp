/*
 * Drives a TBackupLimitCheck through messenger notices and looks at which archives stay in the
 * backup folder and which reach the trash. Closing the options or output makes the check compare
 * the archives with the limit in the options; the surplus, oldest first, is moved at once or put
 * to the user in a question. The fixture stores the answer callback of that question, so a test
 * decides when the answer arrives, even after the check is gone.
 */
#include "app/output/BackupLimitCheck.h"

#include "app/jobs/ManualMainLoop.h"
#include "app/jobs/ShutdownFlag.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace morvane::app::output {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;

/// A backup folder with ACount archives, one a minute from 08:00 on, and
/// the desktop trash in the same temporary folder.
class BackupLimitCheckTest : public ::testing::Test {
protected:
    void MakeArchives(int ACount) {
        for (int i = 0; i < ACount; ++i) {
            char name[32];
            // The names carry the time, so sorting them as text also sorts them by age: index 0
            // gives 20240102T080000.zip and index 61 gives 20240102T090100.zip.
            std::snprintf(name, sizeof name, "20240102T%02d%02d00.zip", 8 + i / 60, i % 60);
            TTempFolder::WriteFile(FBackups / name, "PK");
        }
    }
    std::vector<std::string> Left() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(FBackups))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    std::vector<std::string> Trashed() const {
        std::vector<std::string> names;
        std::error_code error;
        // Until something has been moved, the trash folder need not exist. With the error code the
        // iterator is then at its end and the list stays empty, where the constructor without it
        // would throw.
        for (const auto& entry : fs::directory_iterator(FTemp / "share" / "Trash" / "files", error))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
    /// The check as the windows make it: the question is kept to be
    /// answered by the test.
    TBackupLimitCheck& Check() {
        FCheck.emplace(
            FMessenger, FOptions, FBackups,
            [this](const String& AQuestion, std::function<void(bool)> AAnswer) {
                Questions.push_back(AQuestion);
                Answer = std::move(AAnswer);
            },
            [this](const String& AText) { Errors.push_back(AText); });
        return *FCheck;
    }

    TTempFolder FTemp;
    // Built after FTemp, whose path it needs, and in force before any archive is moved, so the
    // tests fill a trash of their own.
    TScopedEnv FTrash{"XDG_DATA_HOME", (FTemp / "share").c_str()};
    fs::path FBackups = FTemp / "Backups";
    jobs::TManualMainLoop FLoop;
    jobs::TShutdownFlag FShutdown;
    jobs::TMessenger FMessenger{FLoop, FShutdown};
    settings::TOptions FOptions{FTemp / "Options.xml"};
    std::optional<TBackupLimitCheck> FCheck;
    std::vector<String> Questions;
    std::function<void(bool)> Answer;
    std::vector<String> Errors;
};

TEST_F(BackupLimitCheckTest, TheClosingNoticeAsksAboutTheOldestAndOnlyYesMovesThemToTheTrash) {
    MakeArchives(22);
    FOptions.LimitBackups = true;
    FOptions.MaxBackups = 20;
    Check();
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    ASSERT_EQ(Questions.size(), 1u);
    const String& question = Questions[0];
    EXPECT_NE(question.find(u"20240102T080000.zip"), String::npos);
    EXPECT_NE(question.find(u"20240102T080100.zip"), String::npos);
    EXPECT_EQ(question.find(u"20240102T080200.zip"), String::npos) << "only the two oldest";
    EXPECT_EQ(Left().size(), 22u) << "nothing before the answer";

    // Another closing while the question waits asks nothing more.
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    EXPECT_EQ(Questions.size(), 1u);

    // Answer is emptied before the call, so a callback found there later belongs to a new
    // question.
    std::exchange(Answer, nullptr)(true);
    EXPECT_EQ(Left().size(), 20u);
    EXPECT_EQ(Left().front(), "20240102T080200.zip");
    EXPECT_EQ(Trashed(), (std::vector<std::string>{"20240102T080000.zip", "20240102T080100.zip"}));
    EXPECT_TRUE(Errors.empty());
}

TEST_F(BackupLimitCheckTest, NoKeepsEveryArchiveAndTheNextClosingAsksAgain) {
    MakeArchives(3);
    FOptions.LimitBackups = true;
    FOptions.MaxBackups = 1;
    Check();
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    ASSERT_TRUE(Answer);
    std::exchange(Answer, nullptr)(false);
    EXPECT_EQ(Left().size(), 3u);
    EXPECT_TRUE(Trashed().empty());
    // A no also ends the open question; otherwise this closing would ask nothing, like one that
    // comes while a question still waits.
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    EXPECT_EQ(Questions.size(), 2u);
}

TEST_F(BackupLimitCheckTest, WithoutConfirmationTheyGoAtOnceAndWithoutTheLimitNothingHappens) {
    MakeArchives(4);
    FOptions.LimitBackups = false;
    FOptions.MaxBackups = 1;
    FOptions.ConfirmBackupDeletion = false;
    Check();
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    EXPECT_EQ(Left().size(), 4u);
    FOptions.LimitBackups = true;
    // The limit is on now and four archives exceed the maximum of one, so only the kind of notice
    // holds the check back.
    FMessenger.InformReceivers(jobs::msgOptionsLoadedOrSaved);
    EXPECT_EQ(Left().size(), 4u) << "another notice is not the closing";
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    EXPECT_TRUE(Questions.empty());
    EXPECT_EQ(Left(), (std::vector<std::string>{"20240102T080300.zip"}));
}

TEST_F(BackupLimitCheckTest, AnArchiveThatCannotBeMovedShowsTheErrorAndTheOthersGo) {
    MakeArchives(3);
    FOptions.LimitBackups = true;
    FOptions.MaxBackups = 1;
    Check();
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    ASSERT_TRUE(Answer);
    // Of three archives with one allowed, those of 08:00 and 08:01 were proposed. The first can no
    // longer be moved and is reported once, yet the second still goes.
    fs::remove(FBackups / "20240102T080000.zip"); // gone before the answer
    std::exchange(Answer, nullptr)(true);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], TBackupLimiter::DeletionErrorText());
    EXPECT_EQ(Left(), (std::vector<std::string>{"20240102T080200.zip"}));
}

TEST_F(BackupLimitCheckTest, AnAnswerAfterTheCheckWentDeletesNothing) {
    MakeArchives(3);
    FOptions.LimitBackups = true;
    FOptions.MaxBackups = 1;
    Check();
    FMessenger.InformReceivers(jobs::msgOptionsOrOutputClosed);
    ASSERT_TRUE(Answer);
    // The callback outlives the check here, as it does when a question is still open while its
    // owner is destroyed.
    FCheck.reset();
    std::exchange(Answer, nullptr)(true);
    EXPECT_EQ(Left().size(), 3u);
}

} // namespace
} // namespace morvane::app::output
