/*
 * Turns property values into text and back, and joins, searches and compares property lists.
 * FormatPropertyValue and ParsePropertyValue both switch on the property's Kind, which decides the
 * variant alternative they look for or build; neither touches an object, so a caller moves the
 * value through the property's Get and Set. Member names come from the property's MemberNames
 * table, where the position is the ordinal. Nested objects have no text here, but SameProperties
 * reaches them through GetObject and recurses.
 */
#include "rtl/core/Properties.h"

#include "rtl/strings/Unicode.h"

#include <charconv>

namespace morvane::rtl {

// The base list is copied, so the base class's own table stays as it was, and appending keeps the
// base properties first in stored order.
TPropertyList InheritProperties(const TPropertyList& base,
                                std::initializer_list<TPropertyInfo> own) {
    TPropertyList list = base;
    list.insert(list.end(), own.begin(), own.end());
    return list;
}

std::vector<std::string_view> PropertyNames(const TPropertyList& AList) {
    std::vector<std::string_view> names;
    names.reserve(AList.size());
    for (const TPropertyInfo& info : AList)
        names.push_back(info.Name);
    return names;
}

// Compares case too, unlike the lookup of member names. The pointer refers into the list returned
// by Properties() and is valid only while that list is unchanged.
const TPropertyInfo* FindProperty(const TPersistent& object, std::string_view name) {
    for (const TPropertyInfo& info : object.Properties())
        if (info.Name == name)
            return &info;
    return nullptr;
}

bool SameProperties(const TPersistent& a, const TPersistent& b) {
    // The getters below cast both objects to the class the table was built for, so the table of a
    // may be applied to b only once the class names match.
    if (a.ClassName() != b.ClassName())
        return false;
    for (const TPropertyInfo& info : a.Properties()) {
        if (info.Kind == TPropertyKind::pkObject) {
            const TPersistent* nestedA = info.GetObject(a);
            const TPersistent* nestedB = info.GetObject(b);
            // A missing nested object counts as a difference, even when both are missing.
            if (!nestedA || !nestedB || !SameProperties(*nestedA, *nestedB))
                return false;
        } else if (info.Get(a) != info.Get(b)) {
            return false;
        }
    }
    return true;
}

namespace {

std::string_view TrimSpaces(std::string_view text) {
    return detail::TrimSetText(text);
}

// from_chars takes no leading plus sign, so one is dropped first. It must also stop exactly at the
// end of the text: "12x" stops early and is refused, and so is 2147483648 for a signed 32-bit
// property.
template <class Int> std::optional<Int> ParseInteger(std::string_view text) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> MemberOrdinal(const TPropertyInfo& info, std::string_view name) {
    if (!info.MemberNames)
        return std::nullopt;
    const auto names = info.MemberNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (detail::SameName(names[i], name))
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace

std::string FormatPropertyValue(const TPropertyInfo& info, const TPropertyValue& value,
                                TSetForm setForm) {
    switch (info.Kind) {
    case TPropertyKind::pkInteger:
        if (const auto* v = std::get_if<std::int32_t>(&value))
            return std::to_string(*v);
        return {};
    case TPropertyKind::pkCardinal:
        if (const auto* v = std::get_if<std::uint32_t>(&value))
            return std::to_string(*v);
        return {};
    case TPropertyKind::pkBoolean:
        if (const auto* v = std::get_if<bool>(&value))
            return *v ? "True" : "False";
        return {};
    case TPropertyKind::pkString:
        if (const auto* v = std::get_if<strings::String>(&value))
            return strings::ToUtf8(*v);
        return {};
    case TPropertyKind::pkEnumeration:
        if (const auto* v = std::get_if<TEnumValue>(&value); v && info.MemberNames) {
            const auto names = info.MemberNames();
            // The sign is tested before the cast, since a negative ordinal would turn into a huge
            // index.
            if (v->Ordinal >= 0 && static_cast<std::size_t>(v->Ordinal) < names.size())
                return std::string(names[static_cast<std::size_t>(v->Ordinal)]);
        }
        return {};
    case TPropertyKind::pkSet: {
        const auto* v = std::get_if<TSetValue>(&value);
        if (!v || !info.MemberNames)
            return {};
        const auto names = info.MemberNames();
        std::string text;
        // Goes through the bits in ordinal order, so Bits = 5 over members a, b, c gives "[a,c]".
        // The limit of 64 keeps the shift within the width of Bits.
        for (std::size_t i = 0; i < names.size() && i < 64; ++i) {
            if (!(v->Bits >> i & 1u))
                continue;
            if (!text.empty())
                text += ',';
            text += names[i];
        }
        return setForm == TSetForm::sfBracketed ? "[" + text + "]" : text;
    }
    case TPropertyKind::pkStringList: {
        const auto* v = std::get_if<TStringList>(&value);
        if (!v)
            return {};
        std::string text;
        for (std::size_t i = 0; i < v->size(); ++i) {
            if (i > 0)
                text += "\r\n";
            text += strings::ToUtf8((*v)[i]);
        }
        return text;
    }
    case TPropertyKind::pkObject:
        return {};
    }
    return {};
}

std::optional<TPropertyValue> ParsePropertyValue(const TPropertyInfo& info, std::string_view text,
                                                 TSetForm setForm) {
    switch (info.Kind) {
    case TPropertyKind::pkInteger:
        if (auto v = ParseInteger<std::int32_t>(text))
            return TPropertyValue{*v};
        return std::nullopt;
    case TPropertyKind::pkCardinal:
        if (auto v = ParseInteger<std::uint32_t>(text))
            return TPropertyValue{*v};
        return std::nullopt;
    case TPropertyKind::pkBoolean:
        if (detail::SameName(TrimSpaces(text), "True"))
            return TPropertyValue{true};
        if (detail::SameName(TrimSpaces(text), "False"))
            return TPropertyValue{false};
        return std::nullopt;
    case TPropertyKind::pkString:
        // Not trimmed, unlike numbers and names: spaces at either end belong to the string.
        return TPropertyValue{strings::FromUtf8(text)};
    case TPropertyKind::pkEnumeration:
        if (auto ordinal = MemberOrdinal(info, TrimSpaces(text)))
            return TPropertyValue{TEnumValue{*ordinal}};
        return std::nullopt;
    case TPropertyKind::pkSet: {
        if (setForm == TSetForm::sfBracketed) {
            text = TrimSpaces(text);
            if (text.size() < 2)
                return std::nullopt;
            // "[]" leaves an empty text and so gives the empty set; anything shorter has no two
            // ends to remove.
            text = text.substr(1, text.size() - 2);
        }
        TSetValue set;
        for (std::string_view name : detail::SplitEnumMemberList(text)) {
            if (name.empty())
                continue;
            const auto ordinal = MemberOrdinal(info, name);
            if (!ordinal || *ordinal >= 64)
                return std::nullopt;
            // The one must be 64 bits wide for ordinals above 31. "a,c" gives 1 | 4 = 5, and a
            // repeated name changes nothing.
            set.Bits |= std::uint64_t{1} << *ordinal;
        }
        return TPropertyValue{set};
    }
    case TPropertyKind::pkObject:
    case TPropertyKind::pkStringList:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace morvane::rtl
