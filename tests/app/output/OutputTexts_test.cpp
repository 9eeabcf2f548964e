// The texts of the output writer and of restoring, as the shipped language
// file translates them.

#include "app/output/FreeTextSave.h"
#include "app/output/OutputGenerator.h"
#include "app/output/OutputInfo.h"
#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace morvane::app::output {
namespace {

// Loads the shipped language file into a table of its own, registers the texts the output code
// shows, and reports a failure for each one the table lists as missing a translation. The table is
// local, so the shared one that settings::Translation() returns stays as it is.
TEST(OutputTexts, TheShippedLanguageFileTranslatesEveryOne) {
    settings::TTranslation table;
    const auto file =
        (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
            .lexically_normal();
    ASSERT_TRUE(table.LoadFromFile(file)) << file;
    // This list is kept by hand: a new text goes unchecked until its constant is added here.
    for (const StringView text :
         {conflict_texts::kCaption, conflict_texts::kHeading, conflict_texts::kMessage,
          conflict_texts::kRetry, conflict_texts::kSkip, conflict_texts::kSkipAll,
          conflict_texts::kCancel, output_texts::kNotYetWrittenError, output_texts::kFileExists,
          output_texts::kUnknownConflict, output_texts::kChangedSinceRead, output_texts::kReady,
          output_texts::kSuccess, output_texts::kBackupFailed,
          output_texts::kBackupFailedWithReason, output_texts::kUnchanged,
          save_texts::kDebugModeRefusal})
        table.Register(text);
    // ADD_FAILURE does not end the test, so one run names every missing text.
    for (const String& text : table.MissingTranslations())
        ADD_FAILURE() << "no English text for \"" << rtl::strings::ToUtf8(text) << "\"";
}

} // namespace
} // namespace morvane::app::output
