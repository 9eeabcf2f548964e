// The messages of failed runs: one for each fault, the file an action read
// named in it, and translated by the shipped language file.

#include "app/actions/ProcessingFailure.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"
#include "support/ScopedMaxFileSize.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace morvane::app::actions {
namespace {

using enum rtl::strings::TRunFaultKind;

TEST(ProcessingFailure, EachFaultHasItsOwnMessageAndNamesTheFileItConcerns) {
    // A fault with no kind set gives an empty text, so a run without a fault has nothing to show.
    EXPECT_EQ(ProcessingFailureText({}), u"");
    EXPECT_EQ(ProcessingFailureText({rfkMatchLimit, {}}), failure_texts::kMatchLimit);
    // No limit is set in this test, so the texts quote 40 MB; the two million lines are fixed
    // wording in both size tests.
    EXPECT_EQ(ProcessingFailureText({rfkTextTooLarge, {}}),
              u"Die Aktionen machen den Text größer als 40 MB oder länger als zwei Millionen "
              u"Zeilen; die Datei wurde nicht bearbeitet");
    EXPECT_EQ(ProcessingFailureText({rfkSideFileRefused, u"/dev/zero"}),
              u"Die Datei \"/dev/zero\" ist keine reguläre Datei oder größer als 40 MB und wurde "
              u"nicht gelesen");
    EXPECT_EQ(ProcessingFailureText({rfkSideFileUnreadable, u"/t/x.csv"}),
              u"Die Datei \"/t/x.csv\" kann nicht gelesen werden");
    EXPECT_EQ(ProcessingFailureText({rfkSideFileMissing, u"/t/x.csv"}),
              u"Die Datei \"/t/x.csv\", die eine Aktion liest, existiert nicht");
}

TEST(ProcessingFailure, TheSizeMessagesNameTheLimitTheOptionsSet) {
    struct TCase {
        std::int64_t Limit;
        StringView Size;
    };
    // The limit is in bytes and the text shows it in units of 1,048,576: 209,715,200 becomes 200.
    // The last case is 2^32 bytes, one more than 32 unsigned bits hold, which is why the products
    // are formed as LL.
    for (const TCase c : {TCase{200 * 1'048'576LL, u"200"}, TCase{1'048'576, u"1"},
                          TCase{4096 * 1'048'576LL, u"4096"}}) {
        const testing::TScopedMaxFileSize limit(c.Limit);
        const String size(c.Size);
        EXPECT_EQ(
            ProcessingFailureText({rfkTextTooLarge, {}}),
            u"Die Aktionen machen den Text größer als " + size +
                u" MB oder länger als zwei Millionen Zeilen; die Datei wurde nicht bearbeitet");
        EXPECT_EQ(ProcessingFailureText({rfkSideFileRefused, u"/t/w.txt"}),
                  u"Die Datei \"/t/w.txt\" ist keine reguläre Datei oder größer als " + size +
                      u" MB und wurde nicht gelesen");
    }
}

TEST(ProcessingFailure, TheShippedLanguageFileTranslatesEveryMessage) {
    settings::TTranslation table;
    // The path goes two levels up from the test data and then into data. lexically_normal()
    // removes the ".." parts by text alone, without looking at the disk.
    const auto file =
        (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
            .lexically_normal();
    ASSERT_TRUE(table.LoadFromFile(file)) << file;
    // Only registered texts are checked, so a new failure text must be added here by hand or its
    // missing translation goes unnoticed.
    for (const StringView text :
         {failure_texts::kMatchLimit, failure_texts::kTextTooLarge, failure_texts::kSideFileRefused,
          failure_texts::kSideFileUnreadable, failure_texts::kSideFileMissing,
          failure_texts::kOutOfMemory})
        table.Register(text);
    // ADD_FAILURE does not end the test, so one run lists all the gaps.
    for (const String& text : table.MissingTranslations())
        ADD_FAILURE() << "no English text for \"" << rtl::strings::ToUtf8(text) << "\"";
}

} // namespace
} // namespace morvane::app::actions
