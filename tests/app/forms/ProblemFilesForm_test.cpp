/*
 * Checks how files with problems become rows of path and reason for the window. Rows come from
 * check results, from the lines of a message about unreadable files and from read errors; the
 * first two pass through the handlers that turn a collection into an action. A row store then
 * merges batches under one message until it is cleared, and the size limit is filled into a text
 * when it is shown.
 */
#include "app/forms/ProblemFilesForm.h"

#include "app/shared/Translation.h"
#include "support/ScopedMaxFileSize.h"

#include <gtest/gtest.h>

namespace morvane::app::forms {
namespace {

using enum sources::TFileCheckResult;

// Comparing with the reasons already seen catches two results that share a text. Only fcrValid may
// have an empty one, so a result added without a reason fails here.
TEST(ProblemFiles, EveryInvalidResultHasItsOwnReason) {
    std::vector<StringView> seen;
    for (const sources::TFileCheckResult result : rtl::EnumMembers<sources::TFileCheckResult>()) {
        const StringView reason = InvalidFileReason(result);
        EXPECT_EQ(reason.empty(), result == fcrValid) << rtl::EnumToName(result);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), reason), 0) << rtl::EnumToName(result);
        seen.push_back(reason);
    }
    const std::vector<sources::TInvalidFile> files{{u"/a/logo.png", fcrBinary},
                                                   {u"/a/huge.csv", fcrTooLarge}};
    EXPECT_EQ(InvalidFileRows(files),
              (std::vector<TProblemRow>{{u"/a/logo.png", String(kReasonBinary)},
                                        {u"/a/huge.csv", String(kReasonTooLarge)}}));
}

// The files come out sorted by path, not in the order added, and the second entry for /b.bin is
// dropped.
TEST(ProblemFiles, TheCheckRecordsWhyEachFileWasRemoved) {
    sources::TInvalidFiles invalid;
    invalid.Add(u"/b.bin", fcrBinary);
    invalid.Add(u"/a.csv", fcrTooManyLines);
    invalid.Add(u"/b.bin", fcrTooLarge); // found again: the first reason stays
    const sources::TCheckEndedAction action = sources::HandleCheckEnded(invalid, u"", false);
    EXPECT_EQ(action.Files, (std::vector<sources::TInvalidFile>{{u"/a.csv", fcrTooManyLines},
                                                                {u"/b.bin", fcrBinary}}));
    EXPECT_TRUE(action.DialogText);
    // Handing the files over empties the collection, so the next check does not report them again.
    EXPECT_TRUE(invalid.IsEmpty());
}

// The paths travel inside the message text, one to a line, so the blank in "two words.txt" must
// not split a row. A message without further lines gives no rows.
TEST(ProblemFiles, UnreadableFilesAreTheLinesAfterTheMessage) {
    sources::TConflictedFiles conflicted;
    conflicted.Add(u"/w/one.txt");
    conflicted.Add(u"/w/two words.txt");
    const sources::TConflictedFilesAction action =
        sources::HandleConflictedFiles(conflicted, u"", false);
    ASSERT_TRUE(action.Message);
    EXPECT_EQ(UnreadableFileRows(*action.Message),
              (std::vector<TProblemRow>{{u"/w/one.txt", String(kReasonUnreadable)},
                                        {u"/w/two words.txt", String(kReasonUnreadable)}}));
    EXPECT_TRUE(UnreadableFileRows(u"only the message:").empty());
}

// Add returns how many rows were new. Path and reason together make the key: of the second batch
// {/y, B} is known and {/y, C} is not, so 1 comes back.
TEST(ProblemFiles, OneBatchListsEachRowOnceUntilTheWindowCloses) {
    TProblemRows rows;
    const std::vector<TProblemRow> first{{u"/x", u"A"}, {u"/y", u"B"}};
    EXPECT_EQ(rows.Add(u"message", first), 2u);
    const std::vector<TProblemRow> second{{u"/y", u"B"}, {u"/y", u"C"}};
    EXPECT_EQ(rows.Add(u"message", second), 1u) << "the same path for another reason is new";
    EXPECT_EQ(rows.Rows(), (std::vector<TProblemRow>{{u"/x", u"A"}, {u"/y", u"B"}, {u"/y", u"C"}}));
    // Clearing drops the message along with the rows.
    rows.Clear();
    EXPECT_TRUE(rows.IsEmpty());
    EXPECT_EQ(rows.Message(), u"");
}

TEST(ProblemFiles, ReadProblemsKeepTheirMessages) {
    const std::vector<sources::TExceptionInfo> problems{
        {u"/dev/fifo", String(sources::read_errors::kNotARegularFile)}};
    EXPECT_EQ(
        ReadProblemRows(problems),
        (std::vector<TProblemRow>{{u"/dev/fifo", String(sources::read_errors::kNotARegularFile)}}));
}

// The limit is set in bytes, 300 * 1,048,576, and shown as 300 MB. The last text contains %s1 as
// well but comes from elsewhere, so nothing is put into it.
TEST(ProblemFiles, OnlyTheTextsAboutTheSizeNameTheLimitTheOptionsSet) {
    const testing::TScopedMaxFileSize limit(300 * 1'048'576LL);
    EXPECT_EQ(ProblemText(kReasonTooLarge), u"Größer als 300 MB");
    EXPECT_NE(ProblemText(sources::check_texts::kInvalidMessage).find(u"Dateigröße von 300 MB"),
              String::npos);
    EXPECT_EQ(ProblemText(u"Fehler in 100%s1.txt"), u"Fehler in 100%s1.txt")
        << "a reason read from elsewhere is shown as it is";
}

} // namespace
} // namespace morvane::app::forms
