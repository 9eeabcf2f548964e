/*
 * Walks the output list in order and writes one message for each alias stored with an entry's
 * source, paired with the path the file was processed under. Both callers put the returned count
 * into the run's totals.
 */
#include "app/cli/AliasReport.h"

#include "app/cli/CliTexts.h"
#include "rtl/strings/Unicode.h"

namespace morvane::app::cli {

std::size_t ReportAliases(const output::TOutputInfoList& AList, std::ostream& AErrors) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < AList.Count(); ++i) {
        const sources::TSourceInfo& entry = AList[i].SourceInfo;
        for (const auto& alias : entry.Aliases) {
            AErrors << CliMessage(cli_texts::kAlias, rtl::strings::ToUtf8(alias),
                                  rtl::strings::ToUtf8(entry.FileInfo.FullPath));
            ++count;
        }
    }
    return count;
}

} // namespace morvane::app::cli
