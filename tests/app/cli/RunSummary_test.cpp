// The counts of a command-line run: the exit code they give, the summary
// line, and the paths left alone before processing.

#include "app/cli/RunSummary.h"

#include "app/cli/ExitCodes.h"
#include "support/ScopedMaxFileSize.h"

#include <gtest/gtest.h>

namespace morvane::app::cli {
namespace {

using output::TFileOutputStatus;

// Builds counts in one line for the tables below. All skipped files go under skrNotText; a test
// that needs other reasons sets them afterwards.
TRunCounts Counts(std::size_t AWritten, std::size_t AUnchanged, std::size_t AFailed,
                  std::size_t ASkipped, std::size_t ANotReached, TRunEnd AEnd,
                  std::size_t AAliases = 0) {
    TRunCounts counts;
    counts.Written = AWritten;
    counts.Unchanged = AUnchanged;
    counts.Failed = AFailed;
    counts.SkippedFor(TSkipReason::skrNotText) = ASkipped;
    counts.NotReached = ANotReached;
    counts.End = AEnd;
    counts.Aliases = AAliases;
    return counts;
}

TEST(RunSummaryExitCode, FollowsFromTheCountsInWriteRunsAndPreviews) {
    using enum TRunEnd;
    // Write and Preview are the exit codes for the same counts in both kinds of run. They differ
    // when files were written, or would be, and nothing else went wrong: success in a write run,
    // kExitChanges in a preview.
    const struct {
        const char* What;
        TRunCounts Counts;
        int Write;
        int Preview;
    } cases[] = {
        {"nothing at all", Counts(0, 0, 0, 0, 0, reCompleted), kExitOk, kExitOk},
        {"all unchanged", Counts(0, 3, 0, 0, 0, reCompleted), kExitOk, kExitOk},
        {"changes", Counts(2, 1, 0, 0, 0, reCompleted), kExitOk, kExitChanges},
        {"aliases are no files", Counts(2, 0, 0, 0, 0, reCompleted, 3), kExitOk, kExitChanges},
        {"one skipped beside changes", Counts(1, 0, 0, 1, 0, reCompleted), kExitFilesFailed,
         kExitFilesFailed},
        {"one failed", Counts(1, 0, 1, 0, 0, reCompleted), kExitFilesFailed, kExitFilesFailed},
        // Files not reached are never a success, whatever the end says.
        {"not reached alone", Counts(1, 0, 0, 0, 2, reCompleted), kExitFilesFailed,
         kExitFilesFailed},
        {"broke off", Counts(1, 0, 0, 0, 2, reFailed), kExitFilesFailed, kExitFilesFailed},
        {"broke off after the last", Counts(1, 0, 0, 0, 0, reFailed), kExitFilesFailed,
         kExitFilesFailed},
        {"cancelled with files left", Counts(1, 0, 0, 1, 2, reCancelled), kExitCancelled,
         kExitCancelled},
        {"cancelled at a failed last file", Counts(1, 0, 1, 0, 0, reCancelled), kExitCancelled,
         kExitCancelled},
        {"backup failed", Counts(0, 0, 1, 0, 2, reBackupFailed), kExitBackupFailed,
         kExitBackupFailed},
    };
    // The rows also fix an order of precedence. A cancel wins over a failed or skipped file, a
    // failed backup wins over the failed file counted with it, and any skipped, failed or
    // unreached file wins over changes.
    for (const auto& c : cases) {
        EXPECT_EQ(ExitCodeOf(c.Counts, false), c.Write) << c.What;
        EXPECT_EQ(ExitCodeOf(c.Counts, true), c.Preview) << c.What;
    }
}

TEST(RunSummaryLine, NamesEachReasonAndWhatIsNotAFileOfItsOwn) {
    // The zero passed for skipped files is filled in below with two reasons, 2 and 1, which the
    // line adds up to "3 skipped". The reasons appear in a fixed order, not in the order they were
    // set, and a reason with a count of zero is left out.
    TRunCounts counts = Counts(2, 1, 1, 0, 3, TRunEnd::reCancelled, 1);
    counts.SkippedFor(TSkipReason::skrNotAllowed) = 2;
    counts.SkippedFor(TSkipReason::skrNotFound) = 1;
    EXPECT_EQ(SummaryLine(counts, false, {}),
              "2 written, 1 unchanged, 1 failed, 3 skipped (1 not found, 2 not allowed), 3 not "
              "reached; 1 alias; cancelled\n");
    // A preview says "would change" where a write run says "written". The skipped and unreached
    // parts vanish at zero, while the first three counts are always there, as the empty run below
    // shows.
    EXPECT_EQ(SummaryLine(Counts(0, 4, 0, 0, 0, TRunEnd::reCompleted, 2), true, {}),
              "0 would change, 4 unchanged, 0 failed; 2 aliases\n");
    EXPECT_EQ(SummaryLine(TRunCounts{}, false, "/no/such/folder/20260101T000000.zip"),
              "0 written, 0 unchanged, 0 failed\n")
        << "an archive that was not made is not named";
}

TEST(RunSummarySkippedPaths, CountEachPathOnceAndNotWhenItWasProcessedAfterAll) {
    TSkippedPaths skipped;
    // Add tells whether the path is new. A second call for the same path returns false and keeps
    // the first reason, so a path named twice is counted once.
    EXPECT_TRUE(skipped.Add(u"/t/a.zip", TSkipReason::skrNotText));
    EXPECT_FALSE(skipped.Add(u"/t/a.zip", TSkipReason::skrNotAllowed));
    EXPECT_TRUE(skipped.Add(u"/t/b.txt", TSkipReason::skrNotAllowed));
    EXPECT_TRUE(skipped.Add(u"/t/gone", TSkipReason::skrNotFound));

    // The same path as the skipped b.txt, now in the output list as a processed file. CountInto
    // must leave it out, or it would be counted both as skipped and as an output.
    sources::TSourceInfo processed;
    processed.FileInfo.FullPath = u"/t/b.txt";
    output::TOutputInfoList list;
    list.Add(processed, {});
    TRunCounts counts;
    skipped.CountInto(counts, list);
    EXPECT_EQ(counts.SkippedFor(TSkipReason::skrNotText), 1u) << "the first reason counts";
    EXPECT_EQ(counts.SkippedFor(TSkipReason::skrNotAllowed), 0u) << "it was processed";
    EXPECT_EQ(counts.SkippedFor(TSkipReason::skrNotFound), 1u);
    // One file that is not text plus one that was not found; b.txt adds nothing.
    EXPECT_EQ(counts.SkippedTotal(), 2u);

    // The entry was added to the list but never given an outcome, which is how files look that a
    // run did not get to.
    CountOutcomes(list, counts);
    EXPECT_EQ(counts.NotReached, 1u) << "a file not yet written counts as not reached";
}

TEST(RunSummarySkippedPaths, TheNotTextReasonNamesTheCurrentSizeLimit) {
    struct TCase {
        std::int64_t Limit;
        const char* Named;
    };
    // Limits are in bytes and the message names them in units of 1,048,576, so the second row,
    // 125,829,120 bytes, must read as 120 MB. This shows that the number is taken from the current
    // limit and is not fixed in the text.
    for (const TCase c : {TCase{rtl::strings::kMaxFileSize, "über 40 MB oder"},
                          TCase{120 * 1'048'576LL, "über 120 MB oder"}}) {
        const testing::TScopedMaxFileSize limit(c.Limit);
        const std::string message = SkipMessage(u"/t/a.zip", TSkipReason::skrNotText);
        EXPECT_TRUE(message.starts_with("morvane: übersprungen: /t/a.zip: kein Text")) << message;
        EXPECT_NE(message.find(c.Named), std::string::npos) << message;
        // A leftover "%s" would mean that a placeholder of the text was not filled.
        EXPECT_EQ(message.find("%s"), std::string::npos) << message;
    }
}

} // namespace
} // namespace morvane::app::cli
