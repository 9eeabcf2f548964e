/*
 * Turns a constant table of code pages into a map from number to names and answers lookups from
 * it. The constructor converts each row's UTF-8 strings once; afterwards nothing changes the map,
 * so the query methods only read. GetDisplayName is built on GetEncodingInfo and adds two
 * fallbacks, the ANSI code page for 0 and the bare number for a page without an entry.
 * EncodingInfoHelper hands out one shared instance, which the encoding choosers take as their
 * default catalogue.
 */
#include "rtl/strings/EncodingTypes.h"

#include "platform/Environment.h"
#include "rtl/strings/Unicode.h"

namespace morvane::rtl::strings {

namespace {

// Only the number identifies a row: the names repeat, as "iso-2022-jp" does for 50220 and 50222,
// and "IBM Latin-1" for 1047 and 20924. Row order has no effect on lookups, because the map sorts
// by number.
struct TCatalogueRow {
    // Must be unique within the table and not 0: a repeated number would be dropped without notice
    // when the map is filled, and GetDisplayName swaps 0 for the ANSI code page before it looks
    // anything up.
    std::uint32_t CodePage;
    // Plain bytes, so an umlaut takes two of them here; FromUtf8 makes the program's own
    // characters of them, and the compiler must therefore store these literals as UTF-8.
    const char* German; // UTF-8
    const char* English;
    const char* Name;
};

// clang-format off
constexpr TCatalogueRow kCatalogue[] = {
    // Offered by the choosers or used as a system ANSI code page.
    {1200, "Unicode", "Unicode", "utf-16"},
    {1201, "Unicode (Big Endian)", "Unicode (Big endian)", "unicodeFFFE"},
    {12000, "Unicode (UTF-32)", "Unicode (UTF-32)", "utf-32"},
    {12001, "Unicode (UTF-32-Big Endian)", "Unicode (UTF-32 Big endian)", "utf-32BE"},
    {65000, "Unicode (UTF-7)", "Unicode (UTF-7)", "utf-7"},
    {65001, "Unicode (UTF-8)", "Unicode (UTF-8)", "utf-8"},
    {437, "OEM USA", "OEM United States", "IBM437"},
    {737, "Griechisch (DOS)", "Greek (DOS)", "ibm737"},
    {775, "Baltisch (DOS)", "Baltic (DOS)", "ibm775"},
    {850, "Westeuropäisch (DOS)", "Western European (DOS)", "ibm850"},
    {852, "Mitteleuropäisch (DOS)", "Central European (DOS)", "ibm852"},
    {857, "Türkisch (DOS)", "Turkish (DOS)", "ibm857"},
    {860, "Portugiesisch (DOS)", "Portuguese (DOS)", "IBM860"},
    {861, "Isländisch (DOS)", "Icelandic (DOS)", "ibm861"},
    {863, "Französisch, Kanada (DOS)", "French Canadian (DOS)", "IBM863"},
    {865, "Nordisch (DOS)", "Nordic (DOS)", "IBM865"},
    {866, "Kyrillisch (DOS)", "Cyrillic (DOS)", "cp866"},
    {869, "Griechisch, modern (DOS)", "Greek, Modern (DOS)", "ibm869"},
    {20127, "US-ASCII", "US-ASCII", "us-ascii"},
    {28591, "Westeuropäisch (ISO)", "Western European (ISO)", "iso-8859-1"},
    {28592, "Mitteleuropäisch (ISO)", "Central European (ISO)", "iso-8859-2"},
    {28593, "Lateinisch 3 (ISO)", "Latin 3 (ISO)", "iso-8859-3"},
    {28594, "Baltisch (ISO)", "Baltic (ISO)", "iso-8859-4"},
    {28595, "Kyrillisch (ISO)", "Cyrillic (ISO)", "iso-8859-5"},
    {28597, "Griechisch (ISO)", "Greek (ISO)", "iso-8859-7"},
    {28599, "Türkisch (ISO)", "Turkish (ISO)", "iso-8859-9"},
    {28605, "Lateinisch 9 (ISO)", "Latin 9 (ISO)", "iso-8859-15"},
    {21866, "Kyrillisch (KOI8-U)", "Cyrillic (KOI8-U)", "koi8-u"},
    {1250, "Mitteleuropäisch (Windows)", "Central European (Windows)", "windows-1250"},
    {1251, "Kyrillisch (Windows)", "Cyrillic (Windows)", "windows-1251"},
    {1252, "Westeuropäisch (Windows)", "Western European (Windows)", "windows-1252"},
    {10000, "Westeuropäisch (Mac)", "Western European (Mac)", "macintosh"},
    {10006, "Griechisch (Mac)", "Greek (Mac)", "x-mac-greek"},
    {10007, "Kyrillisch (Mac)", "Cyrillic (Mac)", "x-mac-cyrillic"},
    {10029, "Mitteleuropäisch (Mac)", "Central European (Mac)", "x-mac-ce"},
    {10079, "Isländisch (Mac)", "Icelandic (Mac)", "x-mac-icelandic"},
    {10081, "Türkisch (Mac)", "Turkish (Mac)", "x-mac-turkish"},
    {10082, "Kroatisch (Mac)", "Croatian (Mac)", "x-mac-croatian"},
    {28596, "Arabisch (ISO)", "Arabic (ISO)", "iso-8859-6"},
    {28598, "Hebräisch (ISO-Visual)", "Hebrew (ISO-Visual)", "iso-8859-8"},
    {1256, "Arabisch (Windows)", "Arabic (Windows)", "windows-1256"},
    {862, "Hebräisch (DOS)", "Hebrew (DOS)", "DOS-862"},
    {864, "Arabisch (864)", "Arabic (864)", "IBM864"},
    {10004, "Arabisch (Mac)", "Arabic (Mac)", "x-mac-arabic"},
    {10005, "Hebräisch (Mac)", "Hebrew (Mac)", "x-mac-hebrew"},
    {874, "Thailändisch (Windows)", "Thai (Windows)", "windows-874"},
    {932, "Japanisch (Shift-JIS)", "Japanese (Shift-JIS)", "shift_jis"},
    {936, "GB2312 Chinesisch vereinfacht", "Chinese Simplified (GB2312)", "gb2312"},
    {949, "Koreanisch", "Korean", "ks_c_5601-1987"},
    {950, "Chinesisch (Traditionell) (Big5)", "Chinese Traditional (Big5)", "big5"},
    {1253, "Griechisch (Windows)", "Greek (Windows)", "windows-1253"},
    {1254, "Türkisch (Windows)", "Turkish (Windows)", "windows-1254"},
    {1255, "Hebräisch (Windows)", "Hebrew (Windows)", "windows-1255"},
    {1257, "Baltisch (Windows)", "Baltic (Windows)", "windows-1257"},
    {1258, "Vietnamesisch (Windows)", "Vietnamese (Windows)", "windows-1258"},
    // Further code pages of the platform's list, never offered for choice.
    {37, "IBM EBCDIC (USA-Kanada)", "IBM EBCDIC (US-Canada)", "IBM037"},
    {500, "IBM EBCDIC (International)", "IBM EBCDIC (International)", "IBM500"},
    {708, "Arabisch (ASMO 708)", "Arabic (ASMO 708)", "ASMO-708"},
    {720, "Arabisch (DOS)", "Arabic (DOS)", "DOS-720"},
    {855, "OEM Kyrillisch", "OEM Cyrillic", "IBM855"},
    {858, "OEM Multilingual Lateinisch I", "OEM Multilingual Latin I", "IBM00858"},
    {870, "IBM EBCDIC (Multilingual Lateinisch-2)", "IBM EBCDIC (Multilingual Latin-2)", "IBM870"},
    {875, "IBM EBCDIC (Griechisch, modern)", "IBM EBCDIC (Greek Modern)", "cp875"},
    {1026, "IBM EBCDIC (Türkisch Lateinisch-5)", "IBM EBCDIC (Turkish Latin-5)", "IBM1026"},
    {1047, "IBM Lateinisch-1", "IBM Latin-1", "IBM01047"},
    {1140, "IBM EBCDIC (USA-Kanada-Euro)", "IBM EBCDIC (US-Canada-Euro)", "IBM01140"},
    {1141, "IBM EBCDIC (Deutschland-Euro)", "IBM EBCDIC (Germany-Euro)", "IBM01141"},
    {1142, "IBM EBCDIC (Dänemark-Norwegen-Euro)", "IBM EBCDIC (Denmark-Norway-Euro)", "IBM01142"},
    {1143, "IBM EBCDIC (Finnland-Schweden-Euro)", "IBM EBCDIC (Finland-Sweden-Euro)", "IBM01143"},
    {1144, "IBM EBCDIC (Italien-Euro)", "IBM EBCDIC (Italy-Euro)", "IBM01144"},
    {1145, "IBM EBCDIC (Spanien-Euro)", "IBM EBCDIC (Spain-Euro)", "IBM01145"},
    {1146, "IBM EBCDIC (GB-Euro)", "IBM EBCDIC (UK-Euro)", "IBM01146"},
    {1147, "IBM EBCDIC (Frankreich-Euro)", "IBM EBCDIC (France-Euro)", "IBM01147"},
    {1148, "IBM EBCDIC (International-Euro)", "IBM EBCDIC (International-Euro)", "IBM01148"},
    {1149, "IBM EBCDIC (Isländisch-Euro)", "IBM EBCDIC (Icelandic-Euro)", "IBM01149"},
    {1361, "Koreanisch (Johab)", "Korean (Johab)", "Johab"},
    {10001, "Japanisch (Mac)", "Japanese (Mac)", "x-mac-japanese"},
    {10002, "Chinesisch traditionell (Mac)", "Chinese Traditional (Mac)", "x-mac-chinesetrad"},
    {10003, "Koreanisch (Mac)", "Korean (Mac)", "x-mac-korean"},
    {10008, "Chinesisch vereinfacht (Mac)", "Chinese Simplified (Mac)", "x-mac-chinesesimp"},
    {10010, "Rumänisch (Mac)", "Romanian (Mac)", "x-mac-romanian"},
    {10017, "Ukrainisch (Mac)", "Ukrainian (Mac)", "x-mac-ukrainian"},
    {10021, "Thailändisch (Mac)", "Thai (Mac)", "x-mac-thai"},
    {20000, "Chinesisch traditionell (CNS)", "Chinese Traditional (CNS)", "x-Chinese-CNS"},
    {20001, "TCA Taiwan", "TCA Taiwan", "x-cp20001"},
    {20002, "Chinesisch traditionell (Eten)", "Chinese Traditional (Eten)", "x-Chinese-Eten"},
    {20003, "IBM5550 Taiwan", "IBM5550 Taiwan", "x-cp20003"},
    {20004, "TeleText Taiwan", "TeleText Taiwan", "x-cp20004"},
    {20005, "Wang Taiwan", "Wang Taiwan", "x-cp20005"},
    {20105, "Westeuropäisch (IA5)", "Western European (IA5)", "x-IA5"},
    {20106, "Deutsch (IA5)", "German (IA5)", "x-IA5-German"},
    {20107, "Schwedisch (IA5)", "Swedish (IA5)", "x-IA5-Swedish"},
    {20108, "Norwegisch (IA5)", "Norwegian (IA5)", "x-IA5-Norwegian"},
    {20261, "T.61", "T.61", "x-cp20261"},
    {20269, "ISO-6937", "ISO-6937", "x-cp20269"},
    {20273, "IBM EBCDIC (Deutschland)", "IBM EBCDIC (Germany)", "IBM273"},
    {20277, "IBM EBCDIC (Dänemark-Norwegen)", "IBM EBCDIC (Denmark-Norway)", "IBM277"},
    {20278, "IBM EBCDIC (Finnland-Schweden)", "IBM EBCDIC (Finland-Sweden)", "IBM278"},
    {20280, "IBM EBCDIC (Italien)", "IBM EBCDIC (Italy)", "IBM280"},
    {20284, "IBM EBCDIC (Spanien)", "IBM EBCDIC (Spain)", "IBM284"},
    {20285, "IBM EBCDIC (GB)", "IBM EBCDIC (UK)", "IBM285"},
    {20290, "IBM EBCDIC (Japanisch Katakana)", "IBM EBCDIC (Japanese katakana)", "IBM290"},
    {20297, "IBM EBCDIC (Frankreich)", "IBM EBCDIC (France)", "IBM297"},
    {20420, "IBM EBCDIC (Arabisch)", "IBM EBCDIC (Arabic)", "IBM420"},
    {20423, "IBM EBCDIC (Griechisch)", "IBM EBCDIC (Greek)", "IBM423"},
    {20424, "IBM EBCDIC (Hebräisch)", "IBM EBCDIC (Hebrew)", "IBM424"},
    {20833, "IBM EBCDIC (Koreanisch, erweitert)", "IBM EBCDIC (Korean Extended)", "x-EBCDIC-KoreanExtended"},
    {20838, "IBM EBCDIC (Thailändisch)", "IBM EBCDIC (Thai)", "IBM-Thai"},
    {20866, "Kyrillisch (KOI8-R)", "Cyrillic (KOI8-R)", "koi8-r"},
    {20871, "IBM EBCDIC (Isländisch)", "IBM EBCDIC (Icelandic)", "IBM871"},
    {20880, "IBM EBCDIC (Kyrillisch, Russisch)", "IBM EBCDIC (Cyrillic Russian)", "IBM880"},
    {20905, "IBM EBCDIC (Türkisch)", "IBM EBCDIC (Turkish)", "IBM905"},
    {20924, "IBM Lateinisch-1", "IBM Latin-1", "IBM00924"},
    {20932, "Japanisch (JIS 0208-1990 und 0212-1990)", "Japanese (JIS 0208-1990 and 0212-1990)", "EUC-JP"},
    {20936, "Chinesisch vereinfacht (GB2312-80)", "Chinese Simplified (GB2312-80)", "x-cp20936"},
    {20949, "Koreanisch (Wansung)", "Korean Wansung", "x-cp20949"},
    {21025, "IBM EBCDIC (Kyrillisch, Serbisch-Bulgarisch)", "IBM EBCDIC (Cyrillic Serbian-Bulgarian)", "cp1025"},
    {28603, "Estnisch (ISO)", "Estonian (ISO)", "iso-8859-13"},
    {29001, "Europa", "Europa", "x-Europa"},
    {38598, "Hebräisch (ISO-Logisch)", "Hebrew (ISO-Logical)", "iso-8859-8-i"},
    {50220, "Japanisch (JIS)", "Japanese (JIS)", "iso-2022-jp"},
    {50221, "Japanisch (JIS, 1 Byte Kana erlaubt)", "Japanese (JIS-Allow 1 byte Kana)", "csISO2022JP"},
    {50222, "Japanisch (JIS, 1 Byte Kana erlaubt - SO/SI)", "Japanese (JIS-Allow 1 byte Kana - SO/SI)", "iso-2022-jp"},
    {50225, "Koreanisch (ISO)", "Korean (ISO)", "iso-2022-kr"},
    {50227, "Chinesisch vereinfacht (ISO-2022)", "Chinese Simplified (ISO-2022)", "x-cp50227"},
    {51932, "Japanisch (EUC)", "Japanese (EUC)", "euc-jp"},
    {51936, "Chinesisch vereinfacht (EUC)", "Chinese Simplified (EUC)", "EUC-CN"},
    {51949, "Koreanisch (EUC)", "Korean (EUC)", "euc-kr"},
    {52936, "Chinesisch vereinfacht (HZ)", "Chinese Simplified (HZ)", "hz-gb-2312"},
    {54936, "Chinesisch vereinfacht (GB18030)", "Chinese Simplified (GB18030)", "GB18030"},
    {57002, "ISCII Devanagari", "ISCII Devanagari", "x-iscii-de"},
    {57003, "ISCII Bengalisch", "ISCII Bengali", "x-iscii-be"},
    {57004, "ISCII Tamil", "ISCII Tamil", "x-iscii-ta"},
    {57005, "ISCII Telugu", "ISCII Telugu", "x-iscii-te"},
    {57006, "ISCII Assamesisch", "ISCII Assamese", "x-iscii-as"},
    {57007, "ISCII Oriya", "ISCII Oriya", "x-iscii-or"},
    {57008, "ISCII Kannada", "ISCII Kannada", "x-iscii-ka"},
    {57009, "ISCII Malayalam", "ISCII Malayalam", "x-iscii-ma"},
    {57010, "ISCII Gujarati", "ISCII Gujarati", "x-iscii-gu"},
    {57011, "ISCII Punjabi", "ISCII Punjabi", "x-iscii-pa"},
};
// clang-format on

} // namespace

// Runs through the whole table, so every instance built pays for the conversion of all the
// strings; callers that need no copy of their own use EncodingInfoHelper(). An exception from an
// allocation leaves no half-filled catalogue behind, since the object then never comes into being.
TEncodingInfoHelper::TEncodingInfoHelper() {
    for (const TCatalogueRow& row : kCatalogue) {
        // A fresh entry in each pass, because the last one was moved into the map; names for
        // languages not assigned below stay empty strings.
        TEncodingInfo info;
        info.CodePage = row.CodePage;
        info.Name = FromUtf8(row.Name);
        // The enumerator's value is the array index, the same cast that DisplayName uses to read.
        // The array has one slot per language, so a language added to TLanguageType needs a column
        // in the table and an assignment here, or its names show up empty.
        info.DisplayNames[static_cast<std::size_t>(TLanguageType::lngDe)] = FromUtf8(row.German);
        info.DisplayNames[static_cast<std::size_t>(TLanguageType::lngEn)] = FromUtf8(row.English);
        // emplace leaves an existing key as it is, so of two rows with one number the first would
        // win. Moving info spares a second copy of its strings.
        FItems.emplace(row.CodePage, std::move(info));
    }
}

// Looks up the number exactly as given: 0 is not taken for the ANSI code page here and yields
// null, as no row has it. The pointer leads into the map and stays good as long as the helper
// lives, because no method adds or removes entries after construction.
const TEncodingInfo* TEncodingInfoHelper::GetEncodingInfo(std::uint32_t codePage) const {
    const auto it = FItems.find(codePage);
    return it != FItems.end() ? &it->second : nullptr;
}

// With German and ANSI code page 1252, 0 gives "Westeuropäisch (Windows)", 437 gives "OEM USA" and
// 999, which has no row, gives "999". The language must be an enumerator with a slot in
// DisplayNames, as it is used as an index without a check.
String TEncodingInfoHelper::GetDisplayName(std::uint32_t codePage, TLanguageType language) const {
    // Has to come before the lookup, which would miss 0 and show "0". The platform is asked on
    // each such call, and nothing is remembered between calls.
    if (codePage == 0)
        codePage = platform::AnsiCodePage();
    if (const TEncodingInfo* info = GetEncodingInfo(codePage))
        return info->DisplayName(language);
    // Decimal digits only, so the plain ASCII conversion is enough; the result is the same in
    // every language.
    return FromAscii(std::to_string(codePage));
}

// The map keeps its keys sorted, so the list runs from 37 to 65001 whatever the order of the rows.
// It is a new vector on each call, which the caller may change freely.
std::vector<std::uint32_t> TEncodingInfoHelper::CodePages() const {
    std::vector<std::uint32_t> pages;
    // The final size is known, so the loop below never has to reallocate.
    pages.reserve(FItems.size());
    for (const auto& [page, info] : FItems)
        pages.push_back(page);
    return pages;
}

// All callers share this one const object; its methods change nothing, so several threads may read
// it at once without a lock.
const TEncodingInfoHelper& EncodingInfoHelper() {
    // The language runs this initialisation once, at the first call, even if threads arrive here
    // together. If the constructor throws, the next call tries again.
    static const TEncodingInfoHelper helper;
    return helper;
}

} // namespace morvane::rtl::strings
