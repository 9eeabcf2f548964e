#include "app/cli/CliTexts.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <array>

namespace morvane::app::cli {

std::string CliText(StringView AGerman, std::string_view AParam1, std::string_view AParam2) {
    const std::string text = rtl::strings::ToUtf8(settings::Tr(AGerman));
    std::string result;
    result.reserve(text.size() + AParam1.size() + AParam2.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 3, "%s1") == 0) {
            result += AParam1;
            i += 3;
        } else if (text.compare(i, 3, "%s2") == 0) {
            result += AParam2;
            i += 3;
        } else {
            result += text[i++];
        }
    }
    return result;
}

std::string CliMessage(StringView AGerman, std::string_view AParam1, std::string_view AParam2) {
    return "morvane: " + CliText(AGerman, AParam1, AParam2) + '\n';
}

std::span<const StringView> AllCliTexts() {
    using namespace cli_texts;
    static const std::array texts{kSkipped,
                                  kFailed,
                                  kNotFound,
                                  kNotRegularFile,
                                  kNotText,
                                  kNotProcessed,
                                  kNotAllowed,
                                  kNotReadOrProcessed,
                                  kAlias,
                                  kCancelling,
                                  kProgress,
                                  kExportFolderRefused,
                                  kEvaluationFileUnreadable,
                                  kEncodingOf,
                                  kCodePageChange,
                                  kCodePage,
                                  kCodePageWithBom,
                                  kScriptNotAllowed,
                                  kScriptNotRunInPreview,
                                  kScriptNotExecutable,
                                  kScriptTimedOut,
                                  kScriptOther,
                                  kInputTooLarge,
                                  kInputTooManyLines,
                                  kInputNotText,
                                  kInputNotProcessed,
                                  kInputNotProcessedBecause,
                                  kInputPassedUnchanged,
                                  kOutputNotWritten,
                                  kNoBackups,
                                  kNotABackupName,
                                  kNoSuchBackup,
                                  kRunNumber,
                                  kNoDataForFile};
    return texts;
}

} // namespace morvane::app::cli
