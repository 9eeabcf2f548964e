#include "app/cli/CliTexts.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace morvane::app::cli {
namespace {

/// The placeholders of a text, in order of appearance.
std::vector<std::string> Placeholders(const std::string& AText) {
    std::vector<std::string> found;
    const std::regex placeholder("%s[123]");
    for (auto it = std::sregex_iterator(AText.begin(), AText.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(CliTexts, TheShippedLanguageFileTranslatesEveryOneWithTheSamePlaceholders) {
    settings::TTranslation table;
    const auto file =
        (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
            .lexically_normal();
    ASSERT_TRUE(table.LoadFromFile(file)) << file;
    table.SetLanguage(settings::TLanguageType::lngEn);
    for (const StringView text : AllCliTexts()) {
        const std::string german = rtl::strings::ToUtf8(text);
        ASSERT_TRUE(table.HasTranslation(text)) << "no English text for \"" << german << "\"";
        const std::string english = rtl::strings::ToUtf8(table.Translate(text));
        EXPECT_EQ(Placeholders(english), Placeholders(german)) << german << " / " << english;
    }
}

TEST(CliTexts, ValuesGoInAfterTranslationByteForByte) {
    settings::TTranslation& table = settings::Translation();
    // The translation puts the values in the other order.
    ASSERT_TRUE(table.LoadFromText("<Translation><Item><lngDe>fehlgeschlagen: %s1: %s2</lngDe>"
                                   "<lngEn>%s2 (%s1)</lngEn></Item></Translation>"));
    // A path is bytes: one that is no UTF-8 keeps them; a value that looks
    // like a placeholder is not replaced again.
    const std::string path = "/t/caf\xE9.txt";
    table.SetLanguage(settings::TLanguageType::lngEn);
    EXPECT_EQ(CliMessage(cli_texts::kFailed, path, "why %s1"),
              "morvane: why %s1 (/t/caf\xE9.txt)\n");
    table.SetLanguage(settings::TLanguageType::lngDe);
    EXPECT_EQ(CliMessage(cli_texts::kFailed, path, "why %s1"),
              "morvane: fehlgeschlagen: /t/caf\xE9.txt: why %s1\n");
    EXPECT_TRUE(table.LoadFromText("<Translation/>"));
}

TEST(CliTexts, AThirdValueGoesWhereTheTranslationPutsIt) {
    settings::TTranslation& table = settings::Translation();
    ASSERT_TRUE(table.LoadFromText("<Translation><Item><lngDe>a %s1 b %s2 c %s3</lngDe>"
                                   "<lngEn>%s3, %s1 (%s2)</lngEn></Item></Translation>"));
    table.SetLanguage(settings::TLanguageType::lngEn);
    EXPECT_EQ(CliText(u"a %s1 b %s2 c %s3", "one", "two", "three"), "three, one (two)");
    table.SetLanguage(settings::TLanguageType::lngDe);
    EXPECT_EQ(CliText(u"a %s1 b %s2 c %s3", "one", "two", "three"), "a one b two c three");
    EXPECT_TRUE(table.LoadFromText("<Translation/>"));
}

} // namespace
} // namespace morvane::app::cli
