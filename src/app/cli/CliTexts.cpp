/*
 * Turns the German text constants into what the user reads. CliText translates a text first and
 * fills in the values afterwards, and CliMessage wraps that result as a complete line. A finished
 * CliText result can itself be passed as a value to another call, which is how longer messages are
 * built from parts. AllCliTexts gives the same constants as one list and must be kept in step with
 * the header by hand.
 */
#include "app/cli/CliTexts.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <array>

namespace morvane::app::cli {

// Fills the placeholders in one pass from left to right. Inserted values are not scanned again, so
// a path that contains "%s2" comes out unchanged. Placeholders are matched by number, so a
// translation may reorder or repeat them. One whose parameter was left out becomes empty. For
// example, kCodePageChange with "Codepage 1252" and "Codepage 65001" gives, in German, "Codepage
// 1252 wird zu Codepage 65001".
std::string CliText(StringView AGerman, std::string_view AParam1, std::string_view AParam2,
                    std::string_view AParam3) {
    const std::string text = rtl::strings::ToUtf8(settings::Tr(AGerman));
    std::string result;
    // Only an estimate: kNotAPath uses %s1 twice, so a 100-byte argument adds 200 bytes where 100
    // were reserved, and the string then grows by itself.
    result.reserve(text.size() + AParam1.size() + AParam2.size() + AParam3.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Near the end, compare takes just the bytes that are left, so a trailing "%s" is no match
        // and is copied as it stands.
        if (text.compare(i, 3, "%s1") == 0) {
            result += AParam1;
            i += 3;
        } else if (text.compare(i, 3, "%s2") == 0) {
            result += AParam2;
            i += 3;
        } else if (text.compare(i, 3, "%s3") == 0) {
            result += AParam3;
            i += 3;
        } else {
            // Copying single bytes keeps UTF-8 intact, because "%" does not occur inside a
            // multi-byte character.
            result += text[i++];
        }
    }
    return result;
}

// The prefix stays outside the translation. The line is returned as one string, line break
// included, so a caller can write it with a single insertion.
std::string CliMessage(StringView AGerman, std::string_view AParam1, std::string_view AParam2,
                       std::string_view AParam3) {
    return "morvane: " + CliText(AGerman, AParam1, AParam2, AParam3) + '\n';
}

std::span<const StringView> AllCliTexts() {
    using namespace cli_texts;
    // Static, because the returned span points into this array after the function has returned.
    // The size follows from the entries, so the compiler does not report a constant that was added
    // to the header but left out here.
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
                                  kNoDataForFile,
                                  kUnknownOption,
                                  kUnknownOptionNoPath,
                                  kOptionNeeds,
                                  kNeedsProfileFile,
                                  kNeedsCategoryAndName,
                                  kNeedsBackupName,
                                  kNeedsListFile,
                                  kNeedsFolderSelectionList,
                                  kTheProfileFile,
                                  kTheListFile,
                                  kTheFolderSelectionList,
                                  kFileMissing,
                                  kFileNoFile,
                                  kFileUnreadable,
                                  kProfileWithoutBar,
                                  kNotAPath,
                                  kCombinedWithRun,
                                  kNoOption,
                                  kHelpHint,
                                  kStdinNeedsProfileFile,
                                  kNoDisplay,
                                  kWindowsMissing,
                                  kNothingWasRun,
                                  kProfileUnreadable,
                                  kProfileMissing,
                                  kNotAProfile,
                                  kProfileTooLarge,
                                  kProfileTooDeep,
                                  kProfileTooManyActions,
                                  kProfileOlderVersion,
                                  kProfileNewerVersion,
                                  kProfileUnknownAction,
                                  kUsageIntro,
                                  kUsageRun,
                                  kUsageStandardInput,
                                  kUsageBackups,
                                  kUsageExitCodes};
    return texts;
}

} // namespace morvane::app::cli
