#include "app/cli/RunSummary.h"

#include "app/cli/ExitCodes.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <numeric>
#include <set>
#include <system_error>

namespace morvane::app::cli {

using output::TFileOutputStatus;
using output::TOutputResult;

namespace {

std::string_view SkipReasonSentence(TSkipReason AReason) {
    switch (AReason) {
        using enum TSkipReason;
    case skrNotFound:
        return "no such file or folder";
    case skrNotRegularFile:
        return "neither a regular file nor a folder";
    case skrNotText:
        return "no text that could be written back unchanged (binary content, bytes its "
               "encoding does not define, over 40 MB or over two million lines)";
    case skrNotProcessed:
        return "it cannot be looked up or listed";
    case skrNotAllowed:
        return "named by the profile's evaluation file, which adds files only with "
               "/allowevaluationfile";
    }
    return "left alone";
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

std::string SkipMessage(const String& APath, TSkipReason AReason, StringView ADetail) {
    std::string message = "morvane: skipped: ";
    message.append(rtl::strings::ToUtf8(rtl::strings::PathForDisplay(APath))).append(": ");
    if (ADetail.empty())
        message.append(SkipReasonSentence(AReason));
    else
        message.append(rtl::strings::ToUtf8(ADetail));
    return message + '\n';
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
    return TRunEnd::reFailed;
}

std::size_t TRunCounts::SkippedTotal() const {
    return std::accumulate(Skipped.begin(), Skipped.end(), std::size_t{0});
}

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
    return FPaths.emplace(APath, AReason).second;
}

void TSkippedPaths::CountInto(TRunCounts& ACounts,
                              const output::TOutputInfoList& AProcessed) const {
    std::set<String, std::less<>> processed;
    for (std::size_t i = 0; i < AProcessed.Count(); ++i)
        processed.insert(AProcessed[i].SourceInfo.FileInfo.FullPath);
    for (const auto& [path, reason] : FPaths)
        if (!processed.contains(path))
            ++ACounts.SkippedFor(reason);
}

std::string SummaryLine(const TRunCounts& ACounts, bool APreview,
                        const std::filesystem::path& ABackupFile) {
    std::string line = std::to_string(ACounts.Written) +
                       (APreview ? " would change, " : " written, ") +
                       std::to_string(ACounts.Unchanged) + " unchanged, " +
                       std::to_string(ACounts.Failed) + " failed";
    if (const std::size_t skipped = ACounts.SkippedTotal(); skipped > 0) {
        line += ", " + std::to_string(skipped) + " skipped (";
        const char* separator = "";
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
            AErrors << "morvane: failed: " << rtl::strings::ToUtf8(AList.GetOutputFileName(i))
                    << ": " << rtl::strings::ToUtf8(item.GetStatusMsg()) << '\n';
    }
}

int ExitCodeOf(const TRunCounts& ACounts, bool APreview) {
    if (ACounts.End == TRunEnd::reBackupFailed)
        return kExitBackupFailed;
    if (ACounts.End == TRunEnd::reCancelled)
        return kExitCancelled;
    if (ACounts.End == TRunEnd::reFailed || ACounts.Failed > 0 || ACounts.SkippedTotal() > 0 ||
        ACounts.NotReached > 0)
        return kExitFilesFailed;
    return APreview && ACounts.Written > 0 ? kExitChanges : kExitOk;
}

} // namespace morvane::app::cli
