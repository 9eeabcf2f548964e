/*
 * Tests the four groups of code pages and what is built from them: a grouped menu, a flat list for
 * saving and the state of an editor with a BOM box. TEncodingGroups receives the ANSI code page,
 * which alone fills the first group, and a translation function, which may be left empty so that
 * the German texts stay. The menu and the list take the groups plus a language, and both keep the
 * order of groups and code pages, which the index checks rely on.
 */
#include "rtl/strings/EncodingGroups.h"

#include "platform/Environment.h"

#include <gtest/gtest.h>

namespace morvane::rtl::strings {
namespace {

/// A translation table as the language file would give it.
String ToEnglish(StringView german) {
    if (german == u"System Zeichensatz")
        return u"System character set";
    if (german == u"Europäische Sprachen")
        return u"European languages";
    if (german == u"ohne BOM")
        return u"without BOM";
    // A text missing from the table comes back unchanged, which is how Semitische Sprachen stays
    // German in the tests below.
    return String(german);
}

TEST(EncodingGroups, FourGroupsInTheirOrderWithTheAnsiCodePageFirst) {
    const TEncodingGroups groups(1250, {});
    ASSERT_EQ(groups.Count(), 4u);
    EXPECT_EQ(groups[0].Name(), u"System Zeichensatz");
    EXPECT_EQ(groups[0].CodePages(), std::vector<std::uint32_t>{1250});
    EXPECT_EQ(groups[1].Name(), u"Unicode");
    EXPECT_EQ(groups[1].CodePages(),
              (std::vector<std::uint32_t>{1200, 1201, 12000, 12001, 65000, 65001}));
    EXPECT_EQ(groups[2].Name(), u"Europäische Sprachen");
    EXPECT_EQ(groups[2].CodePages().size(), 32u);
    EXPECT_EQ(groups[2].CodePages().front(), 437u);
    EXPECT_EQ(groups[2].CodePages().back(), 10082u);
    EXPECT_EQ(groups[3].Name(), u"Semitische Sprachen");
    EXPECT_EQ(groups[3].CodePages(),
              (std::vector<std::uint32_t>{28596, 28598, 1256, 862, 864, 10004, 10005}));
    // The static list gives the German names in group order, so an index into it also fits the
    // groups.
    const auto names = TEncodingGroups::GroupNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(groups[i].GermanName(), names[i]);
}

TEST(EncodingGroups, GroupNamesAreTranslatedWhenRead) {
    const TEncodingGroups groups(1252, ToEnglish);
    EXPECT_EQ(groups[0].Name(), u"System character set");
    EXPECT_EQ(groups[0].GermanName(), u"System Zeichensatz");
    EXPECT_EQ(groups[3].Name(), u"Semitische Sprachen"); // no translation: German stays
}

TEST(EncodingGroups, GroupedMenuWithAnsi1252) {
    const auto menu = BuildEncodingMenu(TEncodingGroups(1252, {}), TLanguageType::lngDe);
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].Items.size(), 1u);
    EXPECT_EQ(menu[1].Items.size(), 6u);
    EXPECT_EQ(menu[2].Items.size(), 32u);
    EXPECT_EQ(menu[3].Items.size(), 7u);
    // Western European (Windows) is offered twice, both carrying 1252.
    int found = 0;
    for (std::size_t group : {0u, 2u})
        for (const TEncodingMenuItem& item : menu[group].Items)
            if (item.Caption == u"Westeuropäisch (Windows)") {
                EXPECT_EQ(item.CodePage, 1252u);
                ++found;
            }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(menu[1].Items[0].Caption, u"Unicode");
    // Items follow the code pages of their group: index 6 is the last of the seven, 10005.
    EXPECT_EQ(menu[3].Items[6].Caption, u"Hebräisch (Mac)");
}

TEST(EncodingGroups, EnglishMenu) {
    // Two sources supply the English texts: ToEnglish translates the group captions, while lngEn
    // selects the display names of the code pages.
    const auto menu = BuildEncodingMenu(TEncodingGroups(1252, ToEnglish), TLanguageType::lngEn);
    EXPECT_EQ(menu[0].Caption, u"System character set");
    EXPECT_EQ(menu[0].Items[0].Caption, u"Western European (Windows)");
    EXPECT_EQ(menu[2].Caption, u"European languages");
    EXPECT_EQ(menu[1].Items[1].Caption, u"Unicode (Big endian)");
}

TEST(EncodingGroups, AnAnsiCodePageOutsideTheGroupsIsOfferedOnlyAsSystemCodePage) {
    const auto menu = BuildEncodingMenu(TEncodingGroups(932, {}), TLanguageType::lngDe);
    EXPECT_EQ(menu[0].Items[0].CodePage, 932u);
    EXPECT_EQ(menu[0].Items[0].Caption, u"Japanisch (Shift-JIS)");
    // Starts at 1 because group 0 is the system group, the one place where 932 may appear.
    for (std::size_t group = 1; group < menu.size(); ++group)
        for (const TEncodingMenuItem& item : menu[group].Items)
            EXPECT_NE(item.CodePage, 932u);
}

TEST(EncodingGroups, EditorShowsTheBomBoxOnlyForUtf8AndSavesItOnlyThere) {
    TEncodingEditorState editor;
    editor.Load(1252, false);
    EXPECT_FALSE(editor.IsWriteBomVisible());
    editor.Choose(65001);
    EXPECT_TRUE(editor.IsWriteBomVisible());
    editor.SetWriteBomChecked(true);
    EXPECT_TRUE(editor.SavedWriteBom());
    // Leaving UTF-8 hides the box and makes the saved value false, even though the box was checked
    // just before.
    editor.Choose(1200);
    EXPECT_FALSE(editor.IsWriteBomVisible());
    EXPECT_FALSE(editor.SavedWriteBom());
    EXPECT_EQ(editor.CodePage(), 1200u);

    editor.Load(65001, true); // a stored record with BOM
    EXPECT_TRUE(editor.IsWriteBomVisible());
    EXPECT_TRUE(editor.IsWriteBomChecked());
    editor.Reset();
    // Reset goes back to the ANSI code page of the running system, so the expected value is asked
    // of the platform and not written as a number.
    EXPECT_EQ(editor.CodePage(), platform::AnsiCodePage());
    EXPECT_FALSE(editor.IsWriteBomChecked());
}

TEST(EncodingGroups, FreeTextSaveListWithAnsi1252) {
    const auto list = BuildEncodingList(TEncodingGroups(1252, {}), TLanguageType::lngDe);
    // The grouped menu has 1 + 6 + 32 + 7 = 46 items; the list has one more because UTF-8 appears
    // twice, with and without BOM.
    ASSERT_EQ(list.size(), 47u);
    EXPECT_EQ(list[0].Caption, u"System Zeichensatz - Westeuropäisch (Windows)");
    EXPECT_EQ(list[1].Caption, u"Unicode - Unicode");
    EXPECT_EQ(list[2].Caption, u"Unicode - Unicode (Big Endian)");
    EXPECT_EQ(list[6].Caption, u"Unicode - Unicode (UTF-8)");
    EXPECT_EQ(list[7].Caption, u"Unicode - Unicode (UTF-8) (ohne BOM)");

    struct Case {
        std::size_t index;
        std::uint32_t codePage;
        TBomType bom;
    };
    // Entries 1 to 6 are the Unicode pages in group order, and 7 is the second UTF-8 entry. Only
    // the BOM type tells 6 and 7 apart, since both carry 65001. Entry 46 is the last page of the
    // last group.
    const Case cases[] = {
        {0, 1252, TBomType::bomUnknown},   {1, 1200, TBomType::bomUTF16LE},
        {2, 1201, TBomType::bomUTF16BE},   {3, 12000, TBomType::bomUTF32LE},
        {4, 12001, TBomType::bomUTF32BE},  {5, 65000, TBomType::bomUnknown},
        {6, 65001, TBomType::bomUTF8},     {7, 65001, TBomType::bomUnknown},
        {46, 10005, TBomType::bomUnknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list[c.index].CodePage, c.codePage) << c.index;
        EXPECT_EQ(list[c.index].BomType, c.bom) << c.index;
    }
}

TEST(EncodingGroups, FreeTextSaveListTranslatesItsTexts) {
    const auto list = BuildEncodingList(TEncodingGroups(1252, ToEnglish), TLanguageType::lngEn);
    EXPECT_EQ(list[0].Caption, u"System character set - Western European (Windows)");
    // The group name and the BOM remark go through ToEnglish; the name between them comes from the
    // language argument.
    EXPECT_EQ(list[7].Caption, u"Unicode - Unicode (UTF-8) (without BOM)");
}

TEST(EncodingGroups, FreeTextSaveListOpensOnTheFirstMatchingEntry) {
    const auto list = BuildEncodingList(TEncodingGroups(1252, {}), TLanguageType::lngDe);
    EXPECT_EQ(FindEncodingListIndex(list, 65001), 6u); // the entry with BOM
    EXPECT_EQ(FindEncodingListIndex(list, 1252), 0u);  // the system entry, not the European one
    // The system entry and the seven Unicode entries fill 0 to 7, so the European group starts at
    // 8 and 28591 is 13 places after its first page.
    EXPECT_EQ(FindEncodingListIndex(list, 28591), 21u);
    EXPECT_EQ(list[21].CodePage, 28591u);
    // A result of 0 can mean the system entry or no match, so the index alone does not show that
    // the page is offered.
    EXPECT_EQ(FindEncodingListIndex(list, 932), 0u); // not offered: the first entry
}

} // namespace
} // namespace morvane::rtl::strings
