/*
 * Gathers what became of a run's files and reports it as a summary line, failure messages and an
 * exit code. `CountOutcomes` adds the outcomes in the output list to a `TRunCounts`, and
 * `TSkippedPaths` adds the skipped paths that the list does not hold. `SummaryLine` and
 * `ExitCodeOf` just read these counts, so the counts and the run's end must be filled in first.
 * `ReportFailures` works from the output list itself.
 */
#include "app/cli/RunSummary.h"

#include "app/cli/CliTexts.h"
#include "app/cli/ExitCodes.h"
#include "app/shared/SizeLimitText.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <numeric>
#include <set>
#include <system_error>

namespace morvane::app::cli {

using output::TFileOutputStatus;
using output::TOutputResult;

namespace {

StringView SkipReasonSentence(TSkipReason AReason) {
    switch (AReason) {
        using enum TSkipReason;
    case skrNotFound:
        return cli_texts::kNotFound;
    case skrNotRegularFile:
        return cli_texts::kNotRegularFile;
    case skrNotText:
        return cli_texts::kNotText;
    case skrNotProcessed:
        return cli_texts::kNotProcessed;
    case skrNotAllowed:
        return cli_texts::kNotAllowed;
    }
    return cli_texts::kNotProcessed;
}

} // namespace

std::string_view SkipReasonWords(TSkipReason AReason) {
    switch (AReason) {
        using enum TSkipReason;
    case skrNotFound:
        return "not found";
    case skrNotRegularFile:
        return "not a regular file";
    case skrNotText:
        return "not text";
    case skrNotProcessed:
        return "not processed";
    case skrNotAllowed:
        return "not allowed";
    }
    return "other";
}

// A detail that is not empty replaces the stock sentence for the reason. The size limit is passed
// along with each stock sentence, whichever reason it belongs to.
std::string SkipMessage(const String& APath, TSkipReason AReason, StringView ADetail) {
    // The sentence of a file that is no text names the size limit.
    const std::string why = ADetail.empty()
                                ? CliText(SkipReasonSentence(AReason),
                                          rtl::strings::ToUtf8(shared::MaxFileSizeMBText()))
                                : rtl::strings::ToUtf8(ADetail);
    return CliMessage(cli_texts::kSkipped,
                      rtl::strings::ToUtf8(rtl::strings::PathForDisplay(APath)), why);
}

TRunEnd RunEndOf(TOutputResult AResult) {
    switch (AResult) {
        using enum TOutputResult;
    case oprSuccess:
        return TRunEnd::reCompleted;
    case oprFailed:
        return TRunEnd::reFailed;
    case oprBackupFailed:
        return TRunEnd::reBackupFailed;
    case oprCancelled:
        return TRunEnd::reCancelled;
    }
    // A result without a case counts as failed, so that `ExitCodeOf` cannot report such a run as a
    // success.
    return TRunEnd::reFailed;
}

std::size_t TRunCounts::SkippedTotal() const {
    // The type of the start value is the type of the sum; a plain 0 would add up in `int`.
    return std::accumulate(Skipped.begin(), Skipped.end(), std::size_t{0});
}

// Adds to the counts without clearing them, so counting the same list twice doubles its numbers. A
// failed backup and a failed write both go into Failed, while files still waiting to be written go
// into NotReached.
void CountOutcomes(const output::TOutputInfoList& AList, TRunCounts& ACounts) {
    for (std::size_t i = 0; i < AList.Count(); ++i) {
        switch (AList[i].CreationStatus) {
            using enum TFileOutputStatus;
        case fosSuccess:
            ++ACounts.Written;
            break;
        case fosUnchanged:
            ++ACounts.Unchanged;
            break;
        case fosBackupFailed:
        case fosFailed:
            ++ACounts.Failed;
            break;
        case fosNotYetWritten:
            ++ACounts.NotReached;
            break;
        }
    }
}

bool TSkippedPaths::Add(const String& APath, TSkipReason AReason) {
    // `emplace` leaves an existing entry alone: a path added first as not found and later as not
    // text stays not found, and the second call returns false.
    return FPaths.emplace(APath, AReason).second;
}

// Counts each skipped path once under its reason, unless the run has a record for it. With a and b
// skipped and b in the list, just a is counted, so b does not appear both as skipped and under its
// outcome.
void TSkippedPaths::CountInto(TRunCounts& ACounts,
                              const output::TOutputInfoList& AProcessed) const {
    if (FPaths.empty())
        return;
    // The skipped paths the list holds after all; no copy of the list's
    // paths (it has one record per file of the run).
    std::set<const String*> processed;
    // The set holds the addresses of the keys in FPaths. The loop below visits those same keys, so
    // comparing addresses is enough; this relies on FPaths staying unchanged in between.
    for (std::size_t i = 0; i < AProcessed.Count(); ++i)
        if (const auto found = FPaths.find(AProcessed[i].SourceInfo.FileInfo.FullPath);
            found != FPaths.end())
            processed.insert(&found->first);
    for (const auto& [path, reason] : FPaths)
        if (!processed.contains(&path))
            ++ACounts.SkippedFor(reason);
}

// Written, unchanged and failed appear even when zero, the other parts only when they apply. Three
// written, five unchanged and two skipped as not text give "3 written, 5 unchanged, 0 failed, 2
// skipped (2 not text)".
std::string SummaryLine(const TRunCounts& ACounts, bool APreview,
                        const std::filesystem::path& ABackupFile) {
    std::string line = std::to_string(ACounts.Written) +
                       (APreview ? " would change, " : " written, ") +
                       std::to_string(ACounts.Unchanged) + " unchanged, " +
                       std::to_string(ACounts.Failed) + " failed";
    if (const std::size_t skipped = ACounts.SkippedTotal(); skipped > 0) {
        line += ", " + std::to_string(skipped) + " skipped (";
        const char* separator = "";
        // The index into Skipped is also the numeric value of the reason, so the enumerators must
        // run from 0 without gaps. Reasons with a zero count are left out, and the separator stays
        // empty until the first one is written.
        for (std::size_t reason = 0; reason < kSkipReasonCount; ++reason) {
            if (ACounts.Skipped[reason] == 0)
                continue;
            line += separator + std::to_string(ACounts.Skipped[reason]) + ' ' +
                    std::string(SkipReasonWords(static_cast<TSkipReason>(reason)));
            separator = ", ";
        }
        line += ')';
    }
    if (ACounts.NotReached > 0)
        line += ", " + std::to_string(ACounts.NotReached) + " not reached";
    if (ACounts.Aliases > 0)
        line +=
            "; " + std::to_string(ACounts.Aliases) + (ACounts.Aliases == 1 ? " alias" : " aliases");
    if (ACounts.End == TRunEnd::reCancelled)
        line += "; cancelled";
    // The backup is named only if its file exists on disk, so a path that was set but never
    // created is not announced. A failed query counts as not existing and does not throw. `stem`
    // drops the folder and the last extension.
    std::error_code error;
    if (!ABackupFile.empty() && std::filesystem::exists(ABackupFile, error))
        line += "; backup " + ABackupFile.stem().string();
    return line + '\n';
}

void ReportFailures(const output::TOutputInfoList& AList, std::ostream& AErrors) {
    for (std::size_t i = 0; i < AList.Count(); ++i) {
        const output::TOutputInfo& item = AList[i];
        if (item.CreationStatus == TFileOutputStatus::fosFailed ||
            item.CreationStatus == TFileOutputStatus::fosBackupFailed)
            AErrors << CliMessage(cli_texts::kFailed,
                                  rtl::strings::ToUtf8(AList.GetOutputFileName(i)),
                                  rtl::strings::ToUtf8(item.GetStatusMsg()));
    }
}

// The first match wins, so the order ranks the causes: a cancelled run with three failed files
// still returns kExitCancelled. Skipped and unreached files count like failed ones.
int ExitCodeOf(const TRunCounts& ACounts, bool APreview) {
    if (ACounts.End == TRunEnd::reBackupFailed)
        return kExitBackupFailed;
    if (ACounts.End == TRunEnd::reCancelled)
        return kExitCancelled;
    if (ACounts.End == TRunEnd::reFailed || ACounts.Failed > 0 || ACounts.SkippedTotal() > 0 ||
        ACounts.NotReached > 0)
        return kExitFilesFailed;
    // Reached only when nothing went wrong. A preview with two files to change returns
    // kExitChanges, whereas a real run that wrote two files returns kExitOk.
    return APreview && ACounts.Written > 0 ? kExitChanges : kExitOk;
}

} // namespace morvane::app::cli
