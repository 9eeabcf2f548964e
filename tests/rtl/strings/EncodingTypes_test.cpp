/*
 * Tests the catalogue that leads from a code page number to its standard name and its German and
 * English display names. GetEncodingInfo gives an entry or null, whereas GetDisplayName also gives
 * a text for 0 and for numbers without an entry. The expected counts tie these tests to the exact
 * contents of the catalogue.
 */
#include "rtl/strings/EncodingTypes.h"

#include "platform/Environment.h"
#include "rtl/strings/EncodingGroups.h"

#include <gtest/gtest.h>

#include <set>

namespace morvane::rtl::strings {
namespace {

TEST(EncodingCatalogue, HoldsEveryCodePageAFileCanCarry) {
    const TEncodingInfoHelper& catalogue = EncodingInfoHelper();
    // Adding or removing an entry changes this number and normally also the count of distinct
    // German names checked further down.
    EXPECT_EQ(catalogue.Count(), 140u);
    // Every ANSI code page of the platform ...
    for (const std::uint32_t ansi : {874u, 932u, 936u, 949u, 950u, 1250u, 1251u, 1252u, 1253u,
                                     1254u, 1255u, 1256u, 1257u, 1258u})
        EXPECT_TRUE(catalogue.GetEncodingInfo(ansi)) << ansi;
    // ... and every code page a chooser offers, whatever the ANSI code page.
    for (const TEncodingGroup& group : TEncodingGroups(1252, {}))
        for (const std::uint32_t page : group.CodePages())
            EXPECT_TRUE(catalogue.GetEncodingInfo(page)) << page;
    // Zero has no entry of its own, although GetDisplayName accepts it and shows the ANSI code
    // page.
    EXPECT_FALSE(catalogue.GetEncodingInfo(4711));
    EXPECT_FALSE(catalogue.GetEncodingInfo(0));
}

TEST(EncodingCatalogue, EntriesCarryBothDisplayNamesAndTheirStandardName) {
    struct Case {
        std::uint32_t codePage;
        String german;
        String english;
        String name;
    };
    // The names are compared exactly, and the two languages differ in more than words: 1201 has
    // Big Endian in German but Big endian in English.
    const Case cases[] = {
        {1252, u"Westeuropäisch (Windows)", u"Western European (Windows)", u"windows-1252"},
        {1201, u"Unicode (Big Endian)", u"Unicode (Big endian)", u"unicodeFFFE"},
        {12001, u"Unicode (UTF-32-Big Endian)", u"Unicode (UTF-32 Big endian)", u"utf-32BE"},
        {863, u"Französisch, Kanada (DOS)", u"French Canadian (DOS)", u"IBM863"},
        {936, u"GB2312 Chinesisch vereinfacht", u"Chinese Simplified (GB2312)", u"gb2312"},
        {950, u"Chinesisch (Traditionell) (Big5)", u"Chinese Traditional (Big5)", u"big5"},
        {10004, u"Arabisch (Mac)", u"Arabic (Mac)", u"x-mac-arabic"},
        {28598, u"Hebräisch (ISO-Visual)", u"Hebrew (ISO-Visual)", u"iso-8859-8"},
        {37, u"IBM EBCDIC (USA-Kanada)", u"IBM EBCDIC (US-Canada)", u"IBM037"},
    };
    for (const Case& c : cases) {
        const TEncodingInfo* info = EncodingInfoHelper().GetEncodingInfo(c.codePage);
        // Ends the test at a missing entry, because the checks below read through the pointer.
        ASSERT_TRUE(info) << c.codePage;
        EXPECT_EQ(info->CodePage, c.codePage);
        EXPECT_EQ(info->DisplayName(TLanguageType::lngDe), c.german);
        EXPECT_EQ(info->DisplayName(TLanguageType::lngEn), c.english);
        EXPECT_EQ(info->Name, c.name);
    }
}

TEST(EncodingCatalogue, EveryEntryHasNamesInBothLanguages) {
    // A set drops repeated names, so its final size counts the distinct ones: 140 entries less one
    // shared name make 139.
    std::set<String> germanNames;
    for (const std::uint32_t page : EncodingInfoHelper().CodePages()) {
        // The pointer is used without a check, so each number from CodePages() must have an entry.
        const TEncodingInfo& info = *EncodingInfoHelper().GetEncodingInfo(page);
        EXPECT_FALSE(info.Name.empty()) << page;
        EXPECT_FALSE(info.DisplayName(TLanguageType::lngDe).empty()) << page;
        EXPECT_FALSE(info.DisplayName(TLanguageType::lngEn).empty()) << page;
        germanNames.insert(info.DisplayName(TLanguageType::lngDe));
    }
    // The platform names 1047 and 20924 alike; every other name is unique.
    EXPECT_EQ(germanNames.size(), 139u);
}

TEST(EncodingCatalogue, DisplayNameOfZeroIsTheAnsiCodePageAndUnknownPagesShowTheirNumber) {
    const TEncodingInfoHelper& catalogue = EncodingInfoHelper();
    // The ANSI code page depends on the system, so both sides are looked up and no fixed name is
    // expected.
    EXPECT_EQ(catalogue.GetDisplayName(0, TLanguageType::lngDe),
              catalogue.GetDisplayName(platform::AnsiCodePage(), TLanguageType::lngDe));
    EXPECT_EQ(catalogue.GetDisplayName(4711, TLanguageType::lngEn), u"4711");
    EXPECT_EQ(catalogue.GetDisplayName(932, TLanguageType::lngDe), u"Japanisch (Shift-JIS)");
}

} // namespace
} // namespace morvane::rtl::strings
