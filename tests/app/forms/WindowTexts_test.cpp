/*
 * Loads the shipped languages.xml, registers the window texts and reports each text without a
 * translation as a failure of its own, so one run lists them together.
 */
#include "app/forms/WindowTexts.h"

#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

namespace morvane::app::forms {
namespace {

TEST(WindowTexts, ShippedFileTranslatesEveryWindowText) {
    settings::TTranslation table;
    ASSERT_TRUE(table.LoadFromFile(testing::SourceDataFolder() / "languages.xml"));
    RegisterWindowTexts(table);
    for (const rtl::strings::String& text : table.MissingTranslations())
        ADD_FAILURE() << "no English text for \"" << rtl::strings::ToUtf8(text) << "\"";
}

} // namespace
} // namespace morvane::app::forms
