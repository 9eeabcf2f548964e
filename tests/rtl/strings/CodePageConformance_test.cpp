// The code pages against their references in tests/data/codepages/ (made
// from Python's codecs and glibc's iconv, with their disagreements settled by
// the vendors' tables; see the README there), never against the tables the
// program converts with: every single-byte page byte by byte, the East Asian
// ANSI pages character by character, the other multi-byte pages on a corpus
// of real text.

#include "rtl/strings/Codec.h"
#include "rtl/strings/EncodingTypes.h"
#include "rtl/strings/Encodings.h"
#include "support/FirstDifference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>
#include <unicode/ucnv.h>

namespace morvane::rtl::strings {
namespace {

const std::filesystem::path kReferenceFolder =
    std::filesystem::path(MORVANE_TEST_DATA_DIR) / "codepages";

/// The character of every byte; none where the code page leaves it undefined.
using TReference = std::array<std::optional<Char>, 256>;

std::map<std::uint32_t, TReference> ReadReferences() {
    std::map<std::uint32_t, TReference> references;
    for (const auto& entry : std::filesystem::directory_iterator(kReferenceFolder)) {
        if (entry.path().extension() != ".txt")
            continue;
        TReference reference;
        std::set<int> seen;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream fields(line);
            std::string byte;
            std::string character;
            fields >> byte >> character;
            const int b = std::stoi(byte, nullptr, 16);
            seen.insert(b);
            if (character != "-")
                reference[b] = static_cast<Char>(std::stoi(character, nullptr, 16));
        }
        EXPECT_EQ(seen.size(), 256u) << entry.path();
        references.emplace(static_cast<std::uint32_t>(std::stoul(entry.path().stem().string())),
                           reference);
    }
    return references;
}

const std::map<std::uint32_t, TReference>& References() {
    static const std::map<std::uint32_t, TReference> references = ReadReferences();
    return references;
}

/// The byte a character is written as: the lowest that stands for it.
std::optional<unsigned char> ReferenceByte(const TReference& reference, Char c) {
    for (int b = 0; b < 256; ++b)
        if (reference[b] == c)
            return static_cast<unsigned char>(b);
    return std::nullopt;
}

using morvane::testing::FirstDifference;

/// Single-byte pages with a codec of their own but no reference table, each
/// for the reason in tests/data/codepages/README.md.
const std::set<std::uint32_t> kWithoutReference = {10005, 20290, 20838};

bool IsSingleByteCodec(std::uint32_t codePage) {
    switch (GetCodecKind(codePage)) {
    case TCodecKind::ckOwnTable:
        return true;
    case TCodecKind::ckLatin1:
        return false;
    case TCodecKind::ckIcu:
        break;
    }
    const TUConverterPtr converter = OpenCodePageConverter(codePage);
    if (!converter)
        return false;
    const UConverterType type = ucnv_getType(converter.get());
    return type == UCNV_SBCS || type == UCNV_LATIN_1 || type == UCNV_US_ASCII;
}

TEST(CodePageConformance, EverySingleByteCodePageHasAReference) {
    std::set<std::uint32_t> singleByte;
    for (const std::uint32_t page : EncodingInfoHelper().CodePages())
        if (IsSingleByteCodec(page) && !kWithoutReference.contains(page))
            singleByte.insert(page);
    std::set<std::uint32_t> referenced;
    for (const auto& [page, reference] : References())
        referenced.insert(page);
    std::vector<std::uint32_t> missing;
    std::ranges::set_difference(singleByte, referenced, std::back_inserter(missing));
    std::vector<std::uint32_t> extra;
    std::ranges::set_difference(referenced, singleByte, std::back_inserter(extra));
    EXPECT_EQ(missing, std::vector<std::uint32_t>{}) << "single-byte pages without reference";
    EXPECT_EQ(extra, std::vector<std::uint32_t>{}) << "references of pages not single-byte";
}

TEST(CodePageConformance, EveryByteDecodesToItsReferenceCharacter) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    for (const auto& [page, reference] : References()) {
        SCOPED_TRACE(page);
        // All bytes in one text, so that ASCII runs and the bytes between
        // them go the ways they go in a file.
        const std::optional<String> text = DecodeBytes(all, page);
        ASSERT_TRUE(text);
        ASSERT_EQ(text->size(), 256u);
        for (int b = 0; b < 256; ++b) {
            if (reference[b]) {
                EXPECT_EQ(static_cast<unsigned>((*text)[b]), static_cast<unsigned>(*reference[b]))
                    << "byte " << std::hex << b;
            }
        }
    }
}

TEST(CodePageConformance, EveryCharacterEncodesToItsReferenceByteAndAnyOtherToAQuestionMark) {
    // Every character of the Basic Multilingual Plane except the surrogates.
    String everything;
    for (unsigned c = 0; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            everything.push_back(static_cast<Char>(c));
    for (const auto& [page, reference] : References()) {
        SCOPED_TRACE(page);
        const std::optional<unsigned char> questionMark = ReferenceByte(reference, u'?');
        ASSERT_TRUE(questionMark);
        std::array<std::optional<unsigned char>, 0x10000> byteOf{};
        for (int b = 255; b >= 0; --b)
            if (reference[b])
                byteOf[*reference[b]] = static_cast<unsigned char>(b);
        std::string expected;
        for (const Char c : everything)
            expected.push_back(static_cast<char>(byteOf[c].value_or(*questionMark)));
        const std::optional<std::string> bytes = EncodeText(everything, page);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(FirstDifference(*bytes, expected), "equal");
    }
}

TEST(CodePageConformance, TheRoundTripAcceptsExactlyTheBytesTheReferenceDefines) {
    // A byte survives when the page defines it and writes its character as
    // that byte (of several bytes for one character, the lowest).
    for (const auto& [page, reference] : References()) {
        SCOPED_TRACE(page);
        for (int b = 0; b < 256; ++b) {
            const std::string bytes = "a" + std::string(1, static_cast<char>(b)) + "z";
            const bool expected =
                reference[b] && ReferenceByte(reference, *reference[b]) == static_cast<unsigned char>(b);
            String text;
            EXPECT_EQ(RoundTripsUnchanged(bytes, page, TBomType::bomUnknown, text), expected)
                << "byte " << std::hex << b;
        }
    }
}

TEST(CodePageConformance, FilesFromDosAndWindowsKeepTheirCharacters) {
    // Texts as such files hold them: DOS ^Z kept, the micro sign, the not
    // sign of 852, EBCDIC, and what the page lacks written as its "?".
    struct Case {
        std::uint32_t codePage;
        std::string bytes;
        String text;
    };
    const Case cases[] = {
        {437, "caf\x82 \xE6m\x1A", u"caf\u00e9 \u00b5m\x1a"},
        {850, "\x1C\x7F\xE6", u"\x1c\x7f\u00b5"},
        {852, "x \xAA y \xA0", u"x \u00ac y \u00e1"},
        {869, "\x88\xEF", u"\u00b7\u0384"},
        {864, "50\x25", u"50\u066a"},
        {1252, "\x80 \xE9", u"\u20ac \u00e9"},
        // Bytes the published table leaves out pass as C1 controls, as on Windows.
        {1252, "a\x81\x8D\x8F\x90\x9Dz", u"a\u0081\u008d\u008f\u0090\u009dz"},
        {1250, "\x81\x98", u"\u0081\u0098"},
        {875, "\xC1\x6F", u"A?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        String text;
        EXPECT_TRUE(RoundTripsUnchanged(c.bytes, c.codePage, TBomType::bomUnknown, text));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(EncodeText(c.text, c.codePage), c.bytes);
    }
    // The DOS micro sign is written, Greek mu is not; EBCDIC writes its own "?".
    EXPECT_EQ(EncodeText(u"\u00b5\u03bc", 437), "\xE6?");
    EXPECT_EQ(EncodeText(u"\u20ac", 875), "\x6F");
    EXPECT_EQ(EncodeText(u"\U0001F600", 1026), "\x6F");
    // A byte beyond the C1 range that the page leaves undefined is refused.
    String text;
    EXPECT_FALSE(RoundTripsUnchanged("a\xAAz", 1253, TBomType::bomUnknown, text));
}

/// A line of real text in a multi-byte code page and its bytes.
struct TCorpusLine {
    std::string Bytes;
    String Text;
    bool DecodesOnly = false; ///< another form is what the page writes
    bool Either = false;      ///< the page may write this form or another listed
};

String Utf16(std::string_view utf8) {
    return *DecodeBytes(utf8, kCodePageUtf8);
}

std::map<std::uint32_t, std::vector<TCorpusLine>> ReadCorpora() {
    std::map<std::uint32_t, std::vector<TCorpusLine>> corpora;
    for (const auto& entry : std::filesystem::directory_iterator(kReferenceFolder / "multibyte")) {
        std::vector<TCorpusLine>& lines =
            corpora[static_cast<std::uint32_t>(std::stoul(entry.path().stem().string()))];
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t tab = line.find('\t');
            const std::size_t second = line.find('\t', tab + 1);
            TCorpusLine corpusLine;
            for (std::size_t i = 0; i + 1 < tab; i += 2)
                corpusLine.Bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
            corpusLine.Text = Utf16(line.substr(tab + 1, second - tab - 1));
            const std::string flag = second == std::string::npos ? "" : line.substr(second + 1);
            corpusLine.DecodesOnly = flag == "decodes";
            corpusLine.Either = flag == "either";
            EXPECT_TRUE(flag.empty() || corpusLine.DecodesOnly || corpusLine.Either) << line;
            lines.push_back(std::move(corpusLine));
        }
    }
    return corpora;
}

TEST(CodePageConformance, RealTextInMultiByteCodePagesDecodesAndEncodesAsTheReference) {
    const auto corpora = ReadCorpora();
    EXPECT_GE(corpora.size(), 16u);
    for (const auto& [page, lines] : corpora) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(lines.empty());
        for (const TCorpusLine& line : lines) {
            EXPECT_EQ(DecodeBytes(line.Bytes, page), line.Text);
            if (line.DecodesOnly)
                continue;
            const std::optional<std::string> encoded = EncodeText(line.Text, page);
            ASSERT_TRUE(encoded);
            if (line.Either) {
                EXPECT_TRUE(std::ranges::any_of(lines, [&](const TCorpusLine& other) {
                    return other.Either && other.Text == line.Text && other.Bytes == *encoded;
                })) << "another form of the line";
                continue;
            }
            EXPECT_EQ(*encoded, line.Bytes);
            String text;
            EXPECT_TRUE(RoundTripsUnchanged(line.Bytes, page, TBomType::bomUnknown, text));
        }
    }
}

/// The character table of a multi-byte code page: what each byte sequence
/// stands for, which sequence each character is written as, and the range of
/// characters not checked.
struct TMultiByteReference {
    struct TEntry {
        std::string Bytes;
        Char Character = 0;
        bool DecodesOnly = false;
    };
    std::vector<TEntry> Entries;
    Char UncheckedFirst = 1;
    Char UncheckedLast = 0;
};

std::string BytesOfHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

TMultiByteReference ReadMultiByteReference(const std::filesystem::path& path) {
    TMultiByteReference reference;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "unchecked") {
            std::string range;
            fields >> range;
            reference.UncheckedFirst = static_cast<Char>(std::stoi(range.substr(0, 4), nullptr, 16));
            reference.UncheckedLast = static_cast<Char>(std::stoi(range.substr(5, 4), nullptr, 16));
            continue;
        }
        if (first == "extra") // a mapping the program has beyond the reference
            fields >> first;
        std::string bytes = BytesOfHex(first);
        std::string character;
        fields >> character;
        std::string rest;
        int count = 1;
        bool decodesOnly = false;
        while (fields >> rest) {
            if (rest == "decodes")
                decodesOnly = true;
            else
                count = std::stoi(rest);
        }
        auto c = static_cast<Char>(std::stoi(character, nullptr, 16));
        for (int i = 0; i < count; ++i) {
            reference.Entries.push_back({bytes, c, decodesOnly});
            ++bytes.back();
            ++c;
        }
    }
    return reference;
}

std::string Hex(std::string_view bytes) {
    std::ostringstream out;
    for (const char b : bytes)
        out << std::hex << std::uppercase << (static_cast<unsigned>(b) & 0xFF) << ' ';
    return out.str();
}

TEST(CodePageConformance, EveryCharacterOfTheEastAsianAnsiCodePagesFollowsTheReference) {
    for (const std::uint32_t page : {932u, 936u, 949u, 950u}) {
        SCOPED_TRACE(page);
        const TMultiByteReference reference = ReadMultiByteReference(
            kReferenceFolder / "multibyte-tables" / (std::to_string(page) + ".txt"));
        ASSERT_GT(reference.Entries.size(), 7000u);
        std::vector<std::string> wrong;
        std::map<Char, std::string> written;
        for (const TMultiByteReference::TEntry& entry : reference.Entries) {
            if (DecodeBytes(entry.Bytes, page) != String(1, entry.Character))
                wrong.push_back("decoding " + Hex(entry.Bytes));
            if (!entry.DecodesOnly)
                written.emplace(entry.Character, entry.Bytes);
        }
        for (unsigned c = 0; c <= 0xFFFF; ++c) {
            if ((c >= 0xD800 && c <= 0xDFFF) ||
                (c >= reference.UncheckedFirst && c <= reference.UncheckedLast))
                continue;
            const auto found = written.find(static_cast<Char>(c));
            const std::string expected = found != written.end() ? found->second : "?";
            if (EncodeText(String(1, static_cast<Char>(c)), page) != expected) {
                std::ostringstream what;
                what << "encoding U+" << std::hex << std::uppercase << c;
                wrong.push_back(what.str());
            }
        }
        EXPECT_EQ(wrong.size(), 0u) << "first: " << (wrong.empty() ? "" : wrong.front())
                                    << (wrong.size() > 1 ? ", " + wrong[1] : "")
                                    << (wrong.size() > 2 ? ", " + wrong[2] : "");
    }
}

} // namespace
} // namespace morvane::rtl::strings
