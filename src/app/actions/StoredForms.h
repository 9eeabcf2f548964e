#pragma once
// Stored forms of the list-valued record fields: dictionary entries of
// multi-replace lists, column pairs of CSV replacements and the filter items
// of line filters. Readers never trust the text: damaged entries are
// reported as missing, never guessed.

#include "rtl/core/Properties.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace morvane::app::actions {

using rtl::strings::String;
using rtl::strings::StringView;

/// One pair of a replacement list.
struct TDictionaryEntry {
    String OldText;
    String NewText;
    bool operator==(const TDictionaryEntry&) const = default;
};

/// Base64 of the UTF-8 bytes of the old text, ":", Base64 of the new text (an
/// empty text encodes as nothing).
String EncodeDictionaryEntry(const TDictionaryEntry& AEntry);
/// Splits an entry at its last colon and decodes both halves; nothing when
/// there is no colon or a half is not valid Base64.
std::optional<TDictionaryEntry> DecodeDictionaryEntry(StringView AEntry);

/// The 1-based columns of search texts and replacement texts in a CSV file.
struct TValuePair {
    std::int32_t SearchColumn = 1;
    std::int32_t ReplaceColumn = 2;
    bool operator==(const TValuePair&) const = default;
};

/// "<V1>" column "</V1><V2>" column "</V2>".
String EncodeValuePair(const TValuePair& APair);
/// Nothing when either tag pair is missing or a column is not a positive
/// decimal number.
std::optional<TValuePair> DecodeValuePair(StringView AEntry);

/// The binary component-stream form of a string list: the short string
/// "Strings" (length byte 7, then its bytes), 0x01, one value per entry, 0x00.
/// A pure-ASCII entry is 0x06 with a length byte (at most 255 bytes) or 0x0C
/// with a 32-bit little-endian length; an entry with other characters whose
/// UTF-8 form is shorter than twice its UTF-16 length is 0x14 with a 32-bit
/// length and the UTF-8 bytes; any other entry, the empty one included, is
/// 0x12 with a 32-bit count of UTF-16 units and the UTF-16LE units.
std::string EncodeStringListStream(std::span<const String> AList);
/// Reads the form EncodeStringListStream writes (any of the four value kinds
/// for any entry; 0x06 and 0x0C bytes above 0x7F read as Latin-1). Nothing
/// when the header is not "Strings", a value kind is unknown, a length runs
/// past the end or the list end is missing: a damaged stream never yields a
/// partial list.
std::optional<rtl::TStringList> DecodeStringListStream(std::string_view ABytes);

/// Writes filter items as an XML document without declaration, indented with
/// tabs and CR LF, whose root element has an empty name: the root holds
/// "Items", which holds "Item0", "Item1", ... with one child per property of
/// the item in table order. Enumerations are written by name, sets as names
/// joined by commas without brackets, strings as Base64 of their UTF-8 bytes;
/// an empty element is self-closing.
String EncodeFilterItems(std::span<const rtl::TPersistent* const> AItems);

/// Reads the form EncodeFilterItems writes. For every index below the number
/// of children of "Items" the element "Item" + index, if present, becomes a
/// new item from ANewItem; a property whose element is missing or whose text
/// is not a valid value keeps the item's default. Returns false (and adds
/// nothing) when the text is not such a document; an empty text is an empty
/// list.
bool DecodeFilterItems(StringView AStored, const std::function<rtl::TPersistent&()>& ANewItem);

} // namespace morvane::app::actions
