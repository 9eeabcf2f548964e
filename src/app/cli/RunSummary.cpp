#include "app/cli/RunSummary.h"

#include "app/cli/ExitCodes.h"
#include "rtl/strings/Unicode.h"

#include <system_error>

namespace morvane::app::cli {

using output::TFileOutputStatus;
using output::TOutputResult;

TRunCounts CountOutcomes(const output::TOutputInfoList& AList) {
    TRunCounts counts;
    for (std::size_t i = 0; i < AList.Count(); ++i) {
        switch (AList[i].CreationStatus) {
            using enum TFileOutputStatus;
        case fosSuccess:
            ++counts.Written;
            break;
        case fosUnchanged:
            ++counts.Unchanged;
            break;
        case fosBackupFailed:
        case fosFailed:
            ++counts.Failed;
            break;
        case fosNotYetWritten:
            ++counts.NotReached;
            break;
        }
    }
    return counts;
}

std::string SummaryLine(const TRunCounts& ACounts, bool APreview,
                        const std::filesystem::path& ABackupFile) {
    std::string line = std::to_string(ACounts.Written) +
                       (APreview ? " would change, " : " written, ") +
                       std::to_string(ACounts.Unchanged) + " unchanged, " +
                       std::to_string(ACounts.Failed) + " failed";
    if (ACounts.NotReached > 0)
        line += ", " + std::to_string(ACounts.NotReached) + " not reached";
    if (ACounts.Aliases > 0)
        line += ", " + std::to_string(ACounts.Aliases) + (ACounts.Aliases == 1 ? " alias" : " aliases");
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

int WriteExitCode(TOutputResult AResult, const TRunCounts& ACounts) {
    switch (AResult) {
        using enum TOutputResult;
    case oprSuccess:
        return ACounts.Failed > 0 || ACounts.NotReached > 0 ? kExitFilesFailed : kExitOk;
    case oprFailed:
        return kExitFilesFailed;
    case oprBackupFailed:
        return kExitBackupFailed;
    case oprCancelled:
        return kExitCancelled;
    }
    return kExitFilesFailed;
}

int PreviewExitCode(const TRunCounts& ACounts) {
    if (ACounts.Failed > 0)
        return kExitFilesFailed;
    return ACounts.Written > 0 ? kExitChanges : kExitOk;
}

} // namespace morvane::app::cli
