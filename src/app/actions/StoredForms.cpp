/*
 * Converts dictionary entries, CSV column pairs, string lists and line-filter items between their
 * values in memory and their stored text or bytes. Each encoder has a decoder that looks for the
 * same separators, tags and type bytes, so the two sides must change together. String lists are
 * read front to back through a byte reader whose position all the reading steps share, while
 * filter items pass through an XML parser and the property tables of the items themselves. Input
 * whose structure is damaged gives nullopt or false; a single unreadable filter property just
 * leaves that property as it was.
 */
#include "app/actions/StoredForms.h"

#include "app/shared/XmlFiles.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/Unicode.h"

#include <charconv>
#include <limits>
#include <pugixml.hpp>
#include <string>

namespace morvane::app::actions {

using rtl::TPersistent;
using rtl::TPropertyInfo;
using rtl::TPropertyKind;
using namespace rtl::strings;

// ---------------------------------------------------------------------------
// Dictionary entries

String EncodeDictionaryEntry(const TDictionaryEntry& AEntry) {
    // Both texts are Base64, whose alphabet has no colon, so a colon inside either text cannot be
    // confused with the separator.
    return FromAscii(EncodeBase64Text(AEntry.OldText) + ":" + EncodeBase64Text(AEntry.NewText));
}

std::optional<TDictionaryEntry> DecodeDictionaryEntry(StringView AEntry) {
    const auto colon = AEntry.rfind(u':');
    if (colon == StringView::npos)
        return std::nullopt;
    // Base64 is ASCII; anything else makes the entry invalid.
    const std::string entry = ToUtf8(AEntry);
    // Equal sizes prove the entry is pure ASCII, since any other character takes more UTF-8 bytes
    // than UTF-16 units. This also makes the colon index, counted in UTF-16 units, valid as a byte
    // offset below.
    if (entry.size() != AEntry.size())
        return std::nullopt;
    auto oldText = DecodeBase64Text(std::string_view(entry).substr(0, colon));
    auto newText = DecodeBase64Text(std::string_view(entry).substr(colon + 1));
    if (!oldText || !newText)
        return std::nullopt;
    return TDictionaryEntry{std::move(*oldText), std::move(*newText)};
}

// ---------------------------------------------------------------------------
// CSV column pairs

namespace {

// Finds the number between the first open tag and the next close tag after it. For "<V1>3</V1>"
// the tag starts at 0, the digits at 4 and the close tag at 5, which leaves "3".
std::optional<std::int32_t> TaggedColumn(StringView entry, StringView open, StringView close) {
    const auto start = entry.find(open);
    if (start == StringView::npos)
        return std::nullopt;
    const auto first = start + open.size();
    const auto end = entry.find(close, first);
    if (end == StringView::npos)
        return std::nullopt;
    const std::string digits = ToUtf8(entry.substr(first, end - first));
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole content must be a number: from_chars stops at the first foreign character, so "3x"
    // fails the pointer check, and a value too large for 32 bits sets ec. Columns count from 1, so
    // 0 and negative numbers are rejected too.
    if (digits.empty() || ec != std::errc{} || ptr != digits.data() + digits.size() || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

String EncodeValuePair(const TValuePair& APair) {
    return FromAscii("<V1>" + std::to_string(APair.SearchColumn) + "</V1><V2>" +
                     std::to_string(APair.ReplaceColumn) + "</V2>");
}

// Each tag is searched for in the whole entry, so the order of the two and any text around them do
// not matter; both must hold a valid column.
std::optional<TValuePair> DecodeValuePair(StringView AEntry) {
    const auto search = TaggedColumn(AEntry, u"<V1>", u"</V1>");
    const auto replace = TaggedColumn(AEntry, u"<V2>", u"</V2>");
    if (!search || !replace)
        return std::nullopt;
    return TValuePair{*search, *replace};
}

// ---------------------------------------------------------------------------
// String lists in the component-stream form

namespace {

constexpr std::string_view kStringsName = "Strings";
// These bytes are part of the stored data: the encoder writes them and the decoder chooses by
// them, so a changed value makes existing lists unreadable.
constexpr char kListStart = 0x01;
constexpr char kListEnd = 0x00;
constexpr char kShortString = 0x06;
constexpr char kLongString = 0x0C;
constexpr char kWideString = 0x12;
constexpr char kUtf8String = 0x14;

// Writes the lowest byte first whatever the byte order of the machine: 300 (0x12C) becomes 2C 01
// 00 00. TByteReader::Length is the counterpart.
void AppendLength(std::string& out, std::uint32_t length) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((length >> (8 * i)) & 0xFF);
}

bool IsAscii(StringView text) {
    for (Char c : text)
        if (c > 0x7F)
            return false;
    return true;
}

/// Reads bytes from the front of a stream; every read fails once the stream
/// is exhausted.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes) : FBytes(bytes) {}

    std::optional<unsigned char> Byte() {
        if (FBytes.empty())
            return std::nullopt;
        const auto b = static_cast<unsigned char>(FBytes.front());
        FBytes.remove_prefix(1);
        return b;
    }
    std::optional<std::uint32_t> Length() {
        if (FBytes.size() < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(FBytes[static_cast<std::size_t>(i)]);
        FBytes.remove_prefix(4);
        return value;
    }
    // Returns a view into the bytes given to the constructor, not a copy, so that buffer must
    // outlive the result. As in the other reads, a failure consumes nothing.
    std::optional<std::string_view> Bytes(std::size_t count) {
        if (FBytes.size() < count)
            return std::nullopt;
        const auto part = FBytes.substr(0, count);
        FBytes.remove_prefix(count);
        return part;
    }

private:
    std::string_view FBytes;
};

String FromLatin1(std::string_view bytes) {
    String text;
    text.reserve(bytes.size());
    for (char b : bytes)
        text += static_cast<Char>(static_cast<unsigned char>(b));
    return text;
}

// Reads the length and content that follow a type byte the caller has already consumed. Short
// strings have a one-byte length, the other kinds a four-byte one; for wide strings it counts
// UTF-16 units, not bytes. An unknown kind fails, because without its length the next entry cannot
// be found.
std::optional<String> ReadStreamString(TByteReader& reader, unsigned char kind) {
    switch (kind) {
    case kShortString:
    case kLongString:
    case kUtf8String: {
        std::optional<std::uint32_t> length;
        if (kind == kShortString) {
            if (const auto b = reader.Byte())
                length = *b;
        } else {
            length = reader.Length();
        }
        const auto bytes = length ? reader.Bytes(*length) : std::nullopt;
        if (!bytes)
            return std::nullopt;
        return kind == kUtf8String ? FromUtf8(*bytes) : FromLatin1(*bytes);
    }
    case kWideString: {
        const auto count = reader.Length();
        // Keeps the doubled count within 32 bits, so the multiplication below cannot wrap even
        // where size_t has that width.
        if (!count || *count > std::numeric_limits<std::uint32_t>::max() / 2)
            return std::nullopt;
        const auto bytes = reader.Bytes(std::size_t{*count} * 2);
        if (!bytes)
            return std::nullopt;
        // Allocated only after the bytes were found to be present, so a huge count in a short
        // stream fails before it claims memory.
        String text(*count, u'\0');
        for (std::size_t i = 0; i < *count; ++i)
            text[i] = static_cast<Char>(static_cast<unsigned char>((*bytes)[2 * i]) |
                                        static_cast<unsigned char>((*bytes)[2 * i + 1]) << 8);
        return text;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::string EncodeStringListStream(std::span<const String> AList) {
    std::string out;
    out += static_cast<char>(kStringsName.size());
    out += kStringsName;
    out += kListStart;
    for (const String& entry : AList) {
        const std::string utf8 = ToUtf8(entry);
        // Takes UTF-8 only when it is shorter than two bytes per UTF-16 unit. "Ab" (2 < 4) is
        // ASCII and becomes a short string, "aä" (3 < 4) a UTF-8 string, and "ä" (2 against 2) a
        // wide string. An empty entry (0 against 0) is also stored as a wide string, with length
        // 0.
        if (utf8.size() < 2 * entry.size()) {
            if (!IsAscii(entry)) {
                out += kUtf8String;
                AppendLength(out, static_cast<std::uint32_t>(utf8.size()));
            } else if (utf8.size() <= 255) {
                out += kShortString;
                out += static_cast<char>(utf8.size());
            } else {
                out += kLongString;
                AppendLength(out, static_cast<std::uint32_t>(utf8.size()));
            }
            out += utf8;
        } else {
            out += kWideString;
            AppendLength(out, static_cast<std::uint32_t>(entry.size()));
            for (Char c : entry) {
                out += static_cast<char>(c & 0xFF);
                out += static_cast<char>(c >> 8);
            }
        }
    }
    out += kListEnd;
    return out;
}

std::optional<rtl::TStringList> DecodeStringListStream(std::string_view ABytes) {
    TByteReader reader(ABytes);
    const auto nameLength = reader.Byte();
    const auto name = nameLength ? reader.Bytes(*nameLength) : std::nullopt;
    // The evaluation order matters: the list-start byte is consumed only after the name has been
    // read and matched.
    if (!name || *name != kStringsName || reader.Byte() != kListStart)
        return std::nullopt;
    rtl::TStringList list;
    for (;;) {
        const auto kind = reader.Byte();
        // The list must be closed by its end byte; a stream that stops earlier fails as a whole,
        // and the entries read so far are discarded. Bytes after the end byte are ignored.
        if (!kind)
            return std::nullopt;
        if (*kind == kListEnd)
            break;
        auto entry = ReadStreamString(reader, *kind);
        if (!entry)
            return std::nullopt;
        list.push_back(std::move(*entry));
    }
    return list;
}

// ---------------------------------------------------------------------------
// Line-filter items

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
            break;
        }
    }
}

void AppendElement(std::string& out, int depth, std::string_view name, std::string_view text) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += '<';
    out += name;
    if (text.empty()) {
        out += "/>";
    } else {
        out += '>';
        AppendEscaped(out, text);
        out += "</";
        out += name;
        out += '>';
    }
    out += kLineEnd;
}

std::string ItemPropertyText(const TPropertyInfo& info, const TPersistent& item) {
    const auto value = info.Get(item);
    // Strings are stored as Base64, so line breaks and control characters in them cannot disturb
    // the XML. Other kinds are written as plain text, which AppendElement escapes.
    if (info.Kind == TPropertyKind::pkString)
        return EncodeBase64Text(std::get<String>(value));
    return rtl::FormatPropertyValue(info, value, rtl::TSetForm::sfPlain);
}

void ReadItemProperty(const TPropertyInfo& info, const pugi::xml_node& element, TPersistent& item) {
    const std::string_view text = element.text().get();
    if (info.Kind == TPropertyKind::pkString) {
        // A value that cannot be decoded is not set, so the item keeps what it had when it was
        // created; the same holds for the other kinds below.
        if (auto decoded = DecodeBase64Text(text))
            info.Set(item, *decoded);
        return;
    }
    if (auto value = rtl::ParsePropertyValue(info, text, rtl::TSetForm::sfPlain))
        info.Set(item, *value);
}

/// The document with a name given to an unnamed root, so that an XML parser
/// accepts it.
std::string WithNamedRoot(std::string text) {
    const auto open = text.find('<');
    // Only a document whose first tag is "<>" is changed; one with a named root passes through.
    // The closing tag is searched from the end, as the root closes last.
    if (open != std::string::npos && text.compare(open, 2, "<>") == 0) {
        text.replace(open, 2, "<r>");
        const auto close = text.rfind("</>");
        if (close != std::string::npos && close > open)
            text.replace(close, 3, "</r>");
    }
    return text;
}

} // namespace

// Writes an unnamed root with "Items" and in it Item0, Item1 and so on, one element per property.
// The pointers must not be null. Read-only properties are written too, although DecodeFilterItems
// skips them; object properties are left out on both sides.
String EncodeFilterItems(std::span<const TPersistent* const> AItems) {
    std::string out = "<>";
    out += kLineEnd;
    if (AItems.empty()) {
        AppendElement(out, 1, "Items", {});
    } else {
        out += "\t<Items>";
        out += kLineEnd;
        for (std::size_t i = 0; i < AItems.size(); ++i) {
            const std::string name = "Item" + std::to_string(i);
            out += "\t\t<" + name + ">";
            out += kLineEnd;
            for (const TPropertyInfo& info : AItems[i]->Properties())
                if (info.Kind != TPropertyKind::pkObject)
                    AppendElement(out, 3, info.Name, ItemPropertyText(info, *AItems[i]));
            out += "\t\t</" + name + ">";
            out += kLineEnd;
        }
        out += "\t</Items>";
        out += kLineEnd;
    }
    out += "</>";
    return FromUtf8(out);
}

bool DecodeFilterItems(StringView AStored, const std::function<TPersistent&()>& ANewItem) {
    const std::string text = WithNamedRoot(ToUtf8(AStored));
    // An empty or blank stored form means no conditions, which is a success, unlike text that is
    // present but cannot be parsed.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    pugi::xml_document doc;
    // Without parse_eol the parser leaves line breaks in the text as stored instead of turning
    // "\r\n" into "\n".
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_eol))
        return false;
    const pugi::xml_node items = doc.document_element().child("Items");
    if (!items)
        return false;
    for (const pugi::xml_node& element : settings::NumberedElements(items, "Item")) {
        if (!element)
            continue;
        // The caller creates the item and must keep the reference valid until its properties are
        // read. This is reached only after both failure checks, so a false result means that no
        // item was requested.
        TPersistent& item = ANewItem();
        for (const TPropertyInfo& info : item.Properties()) {
            if (info.IsReadOnly() || info.Kind == TPropertyKind::pkObject)
                continue;
            if (const pugi::xml_node property = element.child(std::string(info.Name).c_str()))
                ReadItemProperty(info, property, item);
        }
    }
    return true;
}

} // namespace morvane::app::actions
