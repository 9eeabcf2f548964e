#include "app/actions/StoredForms.h"

#include "rtl/strings/Base64.h"
#include "rtl/strings/Unicode.h"

#include <charconv>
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
    return FromAscii(EncodeBase64Text(AEntry.OldText) + ":" + EncodeBase64Text(AEntry.NewText));
}

std::optional<TDictionaryEntry> DecodeDictionaryEntry(StringView AEntry) {
    const auto colon = AEntry.rfind(u':');
    if (colon == StringView::npos)
        return std::nullopt;
    // Base64 is ASCII; anything else makes the entry invalid.
    const std::string entry = ToUtf8(AEntry);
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
    if (digits.empty() || ec != std::errc{} || ptr != digits.data() + digits.size() || value < 1)
        return std::nullopt;
    return value;
}

} // namespace

String EncodeValuePair(const TValuePair& APair) {
    return FromAscii("<V1>" + std::to_string(APair.SearchColumn) + "</V1><V2>" +
                     std::to_string(APair.ReplaceColumn) + "</V2>");
}

std::optional<TValuePair> DecodeValuePair(StringView AEntry) {
    const auto search = TaggedColumn(AEntry, u"<V1>", u"</V1>");
    const auto replace = TaggedColumn(AEntry, u"<V2>", u"</V2>");
    if (!search || !replace)
        return std::nullopt;
    return TValuePair{*search, *replace};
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
    if (info.Kind == TPropertyKind::pkString)
        return EncodeBase64Text(std::get<String>(value));
    return rtl::FormatPropertyValue(info, value, rtl::TSetForm::sfPlain);
}

void ReadItemProperty(const TPropertyInfo& info, const pugi::xml_node& element, TPersistent& item) {
    const std::string_view text = element.text().get();
    if (info.Kind == TPropertyKind::pkString) {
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
    if (open != std::string::npos && text.compare(open, 2, "<>") == 0) {
        text.replace(open, 2, "<r>");
        const auto close = text.rfind("</>");
        if (close != std::string::npos && close > open)
            text.replace(close, 3, "</r>");
    }
    return text;
}

} // namespace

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
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return true;
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default & ~pugi::parse_eol))
        return false;
    const pugi::xml_node items = doc.document_element().child("Items");
    if (!items)
        return false;
    std::size_t count = 0;
    for (const pugi::xml_node& child : items.children())
        if (child.type() == pugi::node_element)
            ++count;
    for (std::size_t i = 0; i < count; ++i) {
        const pugi::xml_node element = items.child(("Item" + std::to_string(i)).c_str());
        if (!element)
            continue;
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
