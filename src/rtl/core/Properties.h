#pragma once
// Named, typed properties of objects that the stored formats read and write.
//
// Every class whose values go into profiles, the defaults file, the options or
// the history derives from TPersistent and publishes one static table of
// TPropertyInfo, base-class properties first. A property's name is its name in
// the file; readers and writers walk the table and never know the class.
//
//   const TPropertyList& TMyData::PropertyList() {
//       static const TPropertyList list = InheritProperties(
//           TBase::PropertyList(), {Field("Text", &TMyData::Text),
//                                   ReadOnly("Kind", &TMyData::Kind)});
//       return list;
//   }

#include "rtl/core/Enum.h"
#include "rtl/core/Set.h"
#include "rtl/strings/Types.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace morvane::rtl {

/// What a property holds, which fixes the alternative of TPropertyValue its
/// getter returns and its setter accepts.
MORVANE_ENUM(TPropertyKind, pkInteger, pkCardinal, pkBoolean, pkString, pkEnumeration, pkSet,
             pkObject, pkStringList)

/// An enumeration value by ordinal; the property knows the member names.
struct TEnumValue {
    int Ordinal = 0;
    bool operator==(const TEnumValue&) const = default;
};

/// A set as flag bits (bit i = member with ordinal i).
struct TSetValue {
    std::uint64_t Bits = 0;
    bool operator==(const TSetValue&) const = default;
};

using TStringList = std::vector<strings::String>;

/// The value of any property but an object property, which is reached through
/// TPropertyInfo::GetObject / EditObject instead.
using TPropertyValue = std::variant<std::int32_t, std::uint32_t, bool, strings::String, TEnumValue,
                                    TSetValue, TStringList>;

class TPersistent;

struct TPropertyInfo {
    std::string_view Name;
    TPropertyKind Kind = TPropertyKind::pkInteger;
    /// Member names of the enumeration (pkEnumeration) or of the set's
    /// members (pkSet), in ordinal order; null for other kinds.
    std::span<const std::string_view> (*MemberNames)() = nullptr;
    /// The value; not set for pkObject.
    std::function<TPropertyValue(const TPersistent&)> Get;
    /// Stores a value and reports whether it was accepted: a value of the
    /// wrong alternative, an ordinal outside the enumeration or bits outside
    /// the set are refused and leave the object unchanged. Empty for
    /// read-only properties and for pkObject.
    std::function<bool(TPersistent&, const TPropertyValue&)> Set;
    /// pkObject only: the owned nested object, read in place.
    std::function<const TPersistent*(const TPersistent&)> GetObject;
    std::function<TPersistent*(TPersistent&)> EditObject;

    bool IsReadOnly() const { return Kind != TPropertyKind::pkObject && !Set; }
};

using TPropertyList = std::vector<TPropertyInfo>;

/// Base of every object with a property table.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    /// The class name, which names the object in stored formats.
    virtual std::string_view ClassName() const = 0;
    /// The serialised properties in stored order.
    virtual const TPropertyList& Properties() const = 0;

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;
};

/// The base list followed by the class's own properties.
TPropertyList InheritProperties(const TPropertyList& base,
                                std::initializer_list<TPropertyInfo> own);

/// The names of the properties of a list, in list order.
std::vector<std::string_view> PropertyNames(const TPropertyList& AList);

/// The property with exactly this name, or null.
const TPropertyInfo* FindProperty(const TPersistent& object, std::string_view name);

/// True when both objects have the same class and every property, nested
/// objects included, has the same value.
bool SameProperties(const TPersistent& a, const TPersistent& b);

/// Whether a set is written as "[a,b]" (records) or "a,b" (plain values).
MORVANE_ENUM(TSetForm, sfBracketed, sfPlain)

/// The plain text of a value: integers in decimal, Booleans "True" or
/// "False", enumeration members by name, sets as member names joined by
/// commas, strings as their UTF-8 form, string lists as their entries joined
/// by CR LF. Empty for pkObject or a value that does not fit the property.
std::string FormatPropertyValue(const TPropertyInfo& info, const TPropertyValue& value,
                                TSetForm setForm = TSetForm::sfBracketed);

/// Reads the plain text of a value; nothing when the text is not a valid value
/// of the property (an unknown member name, a number out of range, trailing
/// characters). Names compare without regard to case. A bracketed set is the
/// text between its first and last character; empty names between commas are
/// skipped. Strings are taken from UTF-8 as they are. Never for pkObject or
/// pkStringList.
std::optional<TPropertyValue> ParsePropertyValue(const TPropertyInfo& info, std::string_view text,
                                                 TSetForm setForm = TSetForm::sfBracketed);

namespace detail {

template <class T> struct IsTSet : std::false_type {};
template <NamedEnum E> struct IsTSet<TSet<E>> : std::true_type { using Member = E; };

template <class T> constexpr TPropertyKind PropertyKindOf() {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return TPropertyKind::pkInteger;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return TPropertyKind::pkCardinal;
    else if constexpr (std::is_same_v<T, bool>)
        return TPropertyKind::pkBoolean;
    else if constexpr (std::is_same_v<T, strings::String>)
        return TPropertyKind::pkString;
    else if constexpr (NamedEnum<T>)
        return TPropertyKind::pkEnumeration;
    else if constexpr (IsTSet<T>::value)
        return TPropertyKind::pkSet;
    else if constexpr (std::is_same_v<T, TStringList>)
        return TPropertyKind::pkStringList;
    else {
        static_assert(std::is_base_of_v<TPersistent, T>, "type without a property kind");
        return TPropertyKind::pkObject;
    }
}

template <class T> TPropertyValue ToPropertyValue(const T& value) {
    if constexpr (NamedEnum<T>)
        return TEnumValue{static_cast<int>(value)};
    else if constexpr (IsTSet<T>::value)
        return TSetValue{value.ToBits()};
    else
        return value;
}

/// Converts a variant to T; false when the alternative or range is wrong.
template <class T> bool FromPropertyValue(const TPropertyValue& value, T& out) {
    if constexpr (NamedEnum<T>) {
        const auto* v = std::get_if<TEnumValue>(&value);
        if (!v)
            return false;
        const auto member = EnumFromOrd<T>(v->Ordinal);
        if (!member)
            return false;
        out = *member;
        return true;
    } else if constexpr (IsTSet<T>::value) {
        const auto* v = std::get_if<TSetValue>(&value);
        if (!v)
            return false;
        constexpr std::size_t capacity = T::Capacity;
        static_assert(capacity <= 64, "stored sets have at most 64 members");
        if constexpr (capacity < 64)
            if (v->Bits >> capacity != 0)
                return false;
        out = T::FromBits(v->Bits);
        return true;
    } else {
        const auto* v = std::get_if<T>(&value);
        if (!v)
            return false;
        out = *v;
        return true;
    }
}

template <class T> auto MemberNamesOf() -> std::span<const std::string_view> (*)() {
    if constexpr (NamedEnum<T>)
        return &EnumNames<T>;
    else if constexpr (IsTSet<T>::value)
        return &EnumNames<typename IsTSet<T>::Member>;
    else
        return nullptr;
}

} // namespace detail

/// A property stored in a public data member of C.
template <class C, class T> TPropertyInfo Field(std::string_view name, T C::*member) {
    static_assert(std::is_base_of_v<TPersistent, C>);
    TPropertyInfo info;
    info.Name = name;
    info.Kind = detail::PropertyKindOf<T>();
    if constexpr (std::is_base_of_v<TPersistent, T>) {
        info.GetObject = [member](const TPersistent& o) -> const TPersistent* {
            return &(static_cast<const C&>(o).*member);
        };
        info.EditObject = [member](TPersistent& o) -> TPersistent* {
            return &(static_cast<C&>(o).*member);
        };
    } else {
        info.MemberNames = detail::MemberNamesOf<T>();
        info.Get = [member](const TPersistent& o) {
            return detail::ToPropertyValue(static_cast<const C&>(o).*member);
        };
        info.Set = [member](TPersistent& o, const TPropertyValue& v) {
            return detail::FromPropertyValue(v, static_cast<C&>(o).*member);
        };
    }
    return info;
}

/// A derived property that is written to files but never read back.
template <class C, class T> TPropertyInfo ReadOnly(std::string_view name, T (C::*getter)() const) {
    using Value = std::remove_cvref_t<T>;
    TPropertyInfo info;
    info.Name = name;
    info.Kind = detail::PropertyKindOf<Value>();
    info.MemberNames = detail::MemberNamesOf<Value>();
    info.Get = [getter](const TPersistent& o) {
        return detail::ToPropertyValue<Value>((static_cast<const C&>(o).*getter)());
    };
    return info;
}

/// A property read through a getter and written through a setter of C.
template <class C, class T, class Arg>
TPropertyInfo Accessor(std::string_view name, T (C::*getter)() const, void (C::*setter)(Arg)) {
    using Value = std::remove_cvref_t<T>;
    static_assert(std::is_same_v<Value, std::remove_cvref_t<Arg>>);
    TPropertyInfo info = ReadOnly(name, getter);
    info.Set = [setter](TPersistent& o, const TPropertyValue& v) {
        Value value{};
        if (!detail::FromPropertyValue(v, value))
            return false;
        (static_cast<C&>(o).*setter)(std::move(value));
        return true;
    };
    return info;
}

} // namespace morvane::rtl
