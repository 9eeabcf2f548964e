// The messages of failed runs: one for each fault, the file an action read
// named in it, and translated by the shipped language file.

#include "app/actions/ProcessingFailure.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace morvane::app::actions {
namespace {

using enum rtl::strings::TRunFaultKind;

TEST(ProcessingFailure, EachFaultHasItsOwnMessageAndNamesTheFileItConcerns) {
    EXPECT_EQ(ProcessingFailureText({}), u"");
    EXPECT_EQ(ProcessingFailureText({rfkMatchLimit, {}}), failure_texts::kMatchLimit);
    EXPECT_EQ(ProcessingFailureText({rfkTextTooLarge, {}}), failure_texts::kTextTooLarge);
    EXPECT_EQ(ProcessingFailureText({rfkSideFileRefused, u"/dev/zero"}),
              u"Die Datei \"/dev/zero\" ist keine reguläre Datei oder größer als 40 MB und wurde "
              u"nicht gelesen");
    EXPECT_EQ(ProcessingFailureText({rfkSideFileUnreadable, u"/t/x.csv"}),
              u"Die Datei \"/t/x.csv\" kann nicht gelesen werden");
    EXPECT_EQ(ProcessingFailureText({rfkSideFileMissing, u"/t/x.csv"}),
              u"Die Datei \"/t/x.csv\", die eine Aktion liest, existiert nicht");
}

TEST(ProcessingFailure, TheShippedLanguageFileTranslatesEveryMessage) {
    settings::TTranslation table;
    const auto file =
        (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
            .lexically_normal();
    ASSERT_TRUE(table.LoadFromFile(file)) << file;
    for (const StringView text :
         {failure_texts::kMatchLimit, failure_texts::kTextTooLarge, failure_texts::kSideFileRefused,
          failure_texts::kSideFileUnreadable, failure_texts::kSideFileMissing,
          failure_texts::kOutOfMemory})
        table.Register(text);
    for (const String& text : table.MissingTranslations())
        ADD_FAILURE() << "no English text for \"" << rtl::strings::ToUtf8(text) << "\"";
}

} // namespace
} // namespace morvane::app::actions
