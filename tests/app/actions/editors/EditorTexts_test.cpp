#include "app/actions/editors/EditorTexts.h"

#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

namespace morvane::app::actions::editors {
namespace {

TEST(CoupledEditorTexts, ShippedFileTranslatesEveryEditorText) {
    settings::TTranslation table;
    ASSERT_TRUE(table.LoadFromFile(testing::SourceDataFolder() / "languages.xml"));
    RegisterCoupledEditorTexts(table);
    for (const String& text : table.MissingTranslations())
        ADD_FAILURE() << "no English text for \"" << rtl::strings::ToUtf8(text) << "\"";
}

} // namespace
} // namespace morvane::app::actions::editors
