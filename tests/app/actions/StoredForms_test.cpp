/*
 * Checks the text and byte forms in which lists are stored: dictionary entries, string list
 * streams, CSV column pairs and line-filter items. Each group compares the encoder with exact
 * expected output, decodes it back, and then feeds the decoder damaged input. Dictionary entries,
 * streams and pairs are refused as a whole by an empty optional, while the filter decoder returns
 * a bool and keeps defaults for single bad values. The exact texts matter because data already
 * stored must stay readable.
 */
#include "app/actions/StoredForms.h"

#include "rtl/core/Enum.h"
#include "rtl/core/Set.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

using rtl::Field;
using rtl::TPersistent;
using rtl::TPropertyList;

// -- dictionary entries ------------------------------------------------------

TEST(DictionaryEntry, RoundTripsAnyTexts) {
    const TDictionaryEntry cases[] = {
        {u"alt", u"neu"},
        {u"a:b:c", u"x:"}, // colons inside both halves
        {u"", u"nur neu"}, // missing side is empty
        {u"nur alt", u""},
        {u"", u""},
        {u"\u00e4\u00f6\u00fc \u20ac \U0001F600", u"Stra\u00dfe"}, // non-ASCII, surrogates
        {std::u16string(100, u'x') + u"\r\n<&>", u"y"}, // Base64 longer than 76 characters
    };
    for (const TDictionaryEntry& entry : cases) {
        const String stored = EncodeDictionaryEntry(entry);
        // Base64 has no colon among its characters, so colons in the texts vanish and the only one
        // left is the separator. A half such as "a:b:c" can then be told apart from the other
        // half.
        EXPECT_EQ(stored.find(u':'), stored.rfind(u':')) << "exactly one separator";
        const auto decoded = DecodeDictionaryEntry(stored);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, entry);
    }
}

TEST(DictionaryEntry, StoredFormIsBase64PairWithColon) {
    // The three characters of "a:b" fill one group, YTpi, without padding. The single "c" gives Yw
    // and two padding signs. An empty half leaves nothing on its side of the colon.
    EXPECT_EQ(EncodeDictionaryEntry({u"a:b", u"c"}), u"YTpi:Yw==");
    EXPECT_EQ(EncodeDictionaryEntry({u"", u"c"}), u":Yw==");
    EXPECT_EQ(DecodeDictionaryEntry(u"YTpi:Yw=="), (TDictionaryEntry{u"a:b", u"c"}));
}

TEST(DictionaryEntry, DamagedEntriesAreRefused) {
    // In order: two texts without a separator, a bad character in the first half, one in the
    // second, a non-ASCII letter, and a half of one character, which is no complete Base64 group.
    for (const char16_t* entry :
         {u"", u"YWJj", u"YW*j:Yw==", u"YWJj:Y!==", u"YWJj:\u00e4", u"Y:Yw=="}) {
        // The message narrows each UTF-16 unit to a char. It is for display only and plays no part
        // in the check.
        EXPECT_FALSE(DecodeDictionaryEntry(entry).has_value())
            << std::string(entry, entry + std::char_traits<char16_t>::length(entry));
    }
}

// -- string lists in the component-stream form ---------------------------------

/// The stream of a list: header, the given values, list end.
std::string Stream(std::string_view AValues) {
    // The length 9 covers the seven letters of the name and one byte on either side. The end byte
    // is built with a count, since a literal "\0" passed as a C string would give an empty text.
    return std::string("\x07Strings\x01", 9) + std::string(AValues) + std::string(1, '\0');
}

// Kind and length field depend on the entry. Up to 255 ASCII characters have a one-byte length,
// and longer ones four bytes, lowest first: 256 is 00 01 00 00. Other texts become UTF-8 if that
// is shorter than UTF-16.
TEST(StringListStream, EachEntryTakesTheValueKindOfItsCharacters) {
    using namespace std::string_literals;
    const std::string longAscii(256, 'a');
    const struct {
        String Entry;
        std::string Value;
    } cases[] = {
        {u"abc", "\x06\x03" "abc"s},
        {String(255, u'a'), "\x06\xFF"s + std::string(255, 'a')},
        {String(256, u'a'), "\x0C\x00\x01\x00\x00"s + longAscii},
        // UTF-8 shorter than twice the UTF-16 length: UTF-8.
        {u"a\u00fcb", "\x14\x04\x00\x00\x00" "a\xC3\xBC" "b"s},
        // Not shorter: UTF-16LE code units.
        {u"\u00fc", "\x12\x01\x00\x00\x00\xFC\x00"s},
        {u"\u65e5", "\x12\x01\x00\x00\x00\xE5\x65"s},
        {u"\U0001F600", "\x12\x02\x00\x00\x00\x3D\xD8\x00\xDE"s},
        {u"", "\x12\x00\x00\x00\x00"s},
    };
    for (const auto& c : cases) {
        const std::vector<String> list{c.Entry};
        EXPECT_EQ(EncodeStringListStream(list), Stream(c.Value)) << c.Value.substr(0, 12);
        EXPECT_EQ(DecodeStringListStream(Stream(c.Value)), rtl::TStringList{c.Entry});
    }
    EXPECT_EQ(EncodeStringListStream(std::vector<String>{}), Stream(""));
    // An empty list is a valid result and differs from a refused stream, which would give an empty
    // optional.
    EXPECT_EQ(DecodeStringListStream(Stream("")), rtl::TStringList{});
}

TEST(StringListStream, AnyCutOrChangedHeaderIsRefused) {
    // Chosen so that all four value kinds occur: short ASCII, UTF-16 for the empty text and the
    // single umlaut, UTF-8, and long ASCII. The cuts below therefore fall into each kind of length
    // field and content.
    const std::vector<String> list{u"eins", u"", u"dr\u00ebi", String(300, u'z'), u"\u00fc"};
    const std::string stream = EncodeStringListStream(list);
    ASSERT_EQ(DecodeStringListStream(stream), rtl::TStringList(list.begin(), list.end()));
    // Ends one byte short of the full stream, where all entries are complete and only the list end
    // is missing. That is refused too.
    for (std::size_t length = 0; length < stream.size(); ++length)
        EXPECT_FALSE(DecodeStringListStream(stream.substr(0, length)).has_value()) << length;
    std::string otherName = stream;
    // Index 1 is the first letter of the name. The length stays right, so only a comparison of the
    // name itself can notice it.
    otherName[1] = 'T';
    EXPECT_FALSE(DecodeStringListStream(otherName).has_value());
    EXPECT_FALSE(DecodeStringListStream(Stream("\x07x")).has_value()) << "unknown value kind";
    // A length far beyond the stream.
    EXPECT_FALSE(DecodeStringListStream(Stream(std::string("\x12\xFF\xFF\xFF\xFF", 5))).has_value());
}

// -- CSV column pairs --------------------------------------------------------

TEST(ValuePair, RoundTripsAndHasTheTaggedForm) {
    EXPECT_EQ(EncodeValuePair({1, 2}), u"<V1>1</V1><V2>2</V2>");
    for (const TValuePair pair : {TValuePair{1, 2}, TValuePair{12, 3}, TValuePair{2147483647, 1}})
        EXPECT_EQ(DecodeValuePair(EncodeValuePair(pair)), pair);
    // The numbers are found by their tags and not by position, so the reversed order gives the
    // same pair.
    EXPECT_EQ(DecodeValuePair(u"<V2>4</V2><V1>3</V1>"), (TValuePair{3, 4}));
}

TEST(ValuePair, EntriesWhoseNumbersDoNotParseAreSkipped) {
    // Covers missing, empty and unclosed tags, letters before or after the digits, a sign, a
    // leading space, zero and a number too large. Columns count from 1, so zero is refused
    // although it parses.
    for (const char16_t* entry :
         {u"", u"<V1>1</V1>", u"<V1>1</V1><V2></V2>", u"<V1>a</V1><V2>2</V2>",
          u"<V1>1x</V1><V2>2</V2>", u"<V1>1</V1><V2>2", u"<V1>-1</V1><V2>2</V2>",
          u"<V1>0</V1><V2>2</V2>", u"<V1>1</V1><V2>99999999999</V2>", u"<V1> 1</V1><V2>2</V2>"}) {
        EXPECT_FALSE(DecodeValuePair(entry).has_value())
            << std::string(entry, entry + std::char_traits<char16_t>::length(entry));
    }
}

// -- line-filter items -------------------------------------------------------

MORVANE_ENUM(TTestCompare, tcmUnknown, tcmContains, tcmEquals)
MORVANE_ENUM(TTestKind, tkdDigit, tkdLetter)
MORVANE_ENUM(TTestFlag, tflIgnoreCase, tflWholeWords)

/// Stands in for a filter item: two enumerations, a string and a set.
class TTestItem final : public TPersistent {
public:
    // The default is the second member on purpose of the checks below: a decoder that reset a bad
    // value to ordinal 0 would give tcmUnknown and be noticed.
    TTestCompare CompareType = TTestCompare::tcmContains;
    TTestKind CharType = TTestKind::tkdDigit;
    String Value;
    rtl::TSet<TTestFlag> Flags;

    std::string_view ClassName() const override { return "TTestItem"; }
    const TPropertyList& Properties() const override {
        using C = TTestItem;
        // The names become the element names in the document, and their order becomes the element
        // order. The list is built once and shared by all items.
        static const TPropertyList list{Field("CompareType", &C::CompareType),
                                        Field("CharType", &C::CharType), Field("Value", &C::Value),
                                        Field("Flags", &C::Flags)};
        return list;
    }
};

String Encode(const std::vector<TTestItem>& items) {
    // The pointers refer to the caller's items, which must stay in place until encoding is done.
    std::vector<const TPersistent*> pointers;
    for (const TTestItem& item : items)
        pointers.push_back(&item);
    return EncodeFilterItems(pointers);
}

bool Decode(StringView stored, std::vector<std::unique_ptr<TTestItem>>& items) {
    // The decoder does not know the item class. It calls back for each item it finds and fills the
    // object it gets. Holding items by unique_ptr keeps that reference valid when the vector
    // grows.
    return DecodeFilterItems(stored, [&]() -> TPersistent& {
        items.push_back(std::make_unique<TTestItem>());
        return *items.back();
    });
}

TEST(FilterItems, WritesTheIndentedDocumentWithUnnamedRoot) {
    TTestItem first;
    first.CompareType = TTestCompare::tcmEquals;
    first.Value = u"ab";
    first.Flags = {TTestFlag::tflIgnoreCase, TTestFlag::tflWholeWords};
    const TTestItem second; // empty value and empty set: self-closing elements
    // Enumerations are written by name, sets as names joined by commas, and strings as Base64, so
    // "ab" appears as YWI=. Lines are indented by tabs and end in CR LF, except the last one.
    EXPECT_EQ(Encode({first, second}), u"<>\r\n"
                                       u"\t<Items>\r\n"
                                       u"\t\t<Item0>\r\n"
                                       u"\t\t\t<CompareType>tcmEquals</CompareType>\r\n"
                                       u"\t\t\t<CharType>tkdDigit</CharType>\r\n"
                                       u"\t\t\t<Value>YWI=</Value>\r\n"
                                       u"\t\t\t<Flags>tflIgnoreCase,tflWholeWords</Flags>\r\n"
                                       u"\t\t</Item0>\r\n"
                                       u"\t\t<Item1>\r\n"
                                       u"\t\t\t<CompareType>tcmContains</CompareType>\r\n"
                                       u"\t\t\t<CharType>tkdDigit</CharType>\r\n"
                                       u"\t\t\t<Value/>\r\n"
                                       u"\t\t\t<Flags/>\r\n"
                                       u"\t\t</Item1>\r\n"
                                       u"\t</Items>\r\n"
                                       u"</>");
    EXPECT_EQ(Encode({}), u"<>\r\n\t<Items/>\r\n</>");
}

TEST(FilterItems, RoundTripInListOrder) {
    std::vector<TTestItem> items(3);
    // Markup characters and the line break pass through Base64, so they cannot disturb the
    // document around them.
    items[0].Value = u"<tag> & \"quote\"\r\nzweite Zeile \u00e4";
    items[0].Flags = {TTestFlag::tflWholeWords};
    items[1].CompareType = TTestCompare::tcmUnknown;
    items[1].CharType = TTestKind::tkdLetter;
    items[2].Value = std::u16string(200, u'z'); // Base64 with line breaks inside
    std::vector<std::unique_ptr<TTestItem>> decoded;
    ASSERT_TRUE(Decode(Encode(items), decoded));
    ASSERT_EQ(decoded.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_TRUE(rtl::SameProperties(*decoded[i], items[i])) << i;

    // Decoding appends to the vector, so the earlier items have to go before the empty list is
    // checked.
    decoded.clear();
    ASSERT_TRUE(Decode(Encode({}), decoded));
    EXPECT_TRUE(decoded.empty());
}

TEST(FilterItems, MissingItemsAreSkippedAndBadValuesKeepDefaults) {
    const String stored = u"<>\r\n\t<Items>\r\n"
                          u"\t\t<Item0><CompareType>tcmEquals</CompareType></Item0>\r\n"
                          u"\t\t<Other/>\r\n"
                          u"\t\t<Item2>\r\n"
                          u"\t\t\t<CompareType>tcmNoSuch</CompareType>\r\n"
                          u"\t\t\t<CharType>TKDLETTER</CharType>\r\n"
                          u"\t\t\t<Value>not base64!</Value>\r\n"
                          u"\t\t\t<Flags>tflWholeWords,tflBogus</Flags>\r\n"
                          u"\t\t</Item2>\r\n"
                          u"\t</Items>\r\n</>";
    std::vector<std::unique_ptr<TTestItem>> decoded;
    // Items has three children, so Item0 to Item2 are looked up by name. The unrelated child Other
    // counts as well, and without it the limit would be 2 and Item2 would not be read.
    ASSERT_TRUE(Decode(stored, decoded));
    ASSERT_EQ(decoded.size(), 2u) << "Item1 is missing";
    EXPECT_EQ(decoded[0]->CompareType, TTestCompare::tcmEquals);
    EXPECT_EQ(decoded[0]->CharType, TTestKind::tkdDigit);
    const TTestItem defaults;
    EXPECT_EQ(decoded[1]->CompareType, defaults.CompareType);
    // Enumerator names are matched without regard to case, so TKDLETTER is a good value between
    // the bad ones.
    EXPECT_EQ(decoded[1]->CharType, TTestKind::tkdLetter);
    EXPECT_EQ(decoded[1]->Value, defaults.Value);
    // One unknown name spoils the whole set: tflWholeWords is valid but is not taken either.
    EXPECT_EQ(decoded[1]->Flags, defaults.Flags);
}

TEST(FilterItems, OnlyIndexesBelowTheChildCountAreRead) {
    // Two children, so Item0 and Item1 are looked up; Item5 is never reached.
    const String stored = u"<><Items><Item5><CharType>tkdLetter</CharType></Item5>"
                          u"<Item0><CharType>tkdLetter</CharType></Item0></Items></>";
    std::vector<std::unique_ptr<TTestItem>> decoded;
    ASSERT_TRUE(Decode(stored, decoded));
    // The lookup of Item1 finds nothing and adds nothing, which leaves Item0 as the single result.
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0]->CharType, TTestKind::tkdLetter);
}

TEST(FilterItems, DamagedDocumentsAddNothing) {
    // A text cut inside an item, one that is no XML, a root without Items, a root with another
    // child, and an end tag that does not match.
    for (const char16_t* stored : {u"<>\r\n\t<Items>\r\n\t\t<Item0>", u"no xml at all", u"<></>",
                                   u"<><Things/></>", u"<>\r\n\t<Items></Item>\r\n</>"}) {
        std::vector<std::unique_ptr<TTestItem>> decoded;
        EXPECT_FALSE(Decode(stored, decoded))
            << std::string(stored, stored + std::char_traits<char16_t>::length(stored));
        // The first text breaks off after Item0 has begun, yet no item may have been created. A
        // caller never has to clear away half a list.
        EXPECT_TRUE(decoded.empty());
    }
    std::vector<std::unique_ptr<TTestItem>> decoded;
    EXPECT_TRUE(Decode(u"", decoded)) << "an empty text is an empty list";
    EXPECT_TRUE(decoded.empty());
}

} // namespace
} // namespace morvane::app::actions
