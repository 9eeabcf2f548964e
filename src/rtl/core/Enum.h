#pragma once
// Enumerations with a name table.
//
// Stored formats (profiles, options, history files) keep enumeration values by
// their member names, never by ordinal. MORVANE_ENUM declares an `enum class`
// whose members are numbered 0, 1, 2, ... in order and, next to it, the list
// of member names, so that every enumeration of the program has exactly one
// name table and one way to convert in either direction.
//
//   MORVANE_ENUM(TLineBreak, lbrNone, lbrAuto, lbr1310, lbr13, lbr10)
//   EnumToName(TLineBreak::lbr13)           -> "lbr13"
//   EnumFromName<TLineBreak>("LBR13")       -> TLineBreak::lbr13
//
// Use it at namespace scope; the name list is found by argument-dependent
// lookup. Members must not be given explicit values.

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#define MORVANE_ENUM(Name, ...)                                                                    \
    enum class Name { __VA_ARGS__ };                                                               \
    [[maybe_unused]] constexpr std::string_view MorvaneEnumMemberList(Name) {                      \
        return #__VA_ARGS__;                                                                       \
    }

namespace morvane::rtl {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { MorvaneEnumMemberList(e) } -> std::convertible_to<std::string_view>;
};

namespace detail {
/// Splits "a, b,c" into {"a", "b", "c"} (white space around names dropped).
std::vector<std::string_view> SplitEnumMemberList(std::string_view list);

constexpr std::size_t CountEnumMembers(std::string_view list) {
    std::size_t count = list.empty() ? 0 : 1;
    for (char c : list)
        if (c == ',')
            ++count;
    return count;
}

/// ASCII case-insensitive equality, as stored names are compared.
bool SameName(std::string_view a, std::string_view b);

/// The text without white space at either end.
std::string_view TrimSetText(std::string_view text);
} // namespace detail

/// Number of members of E.
template <NamedEnum E> constexpr std::size_t EnumCount() {
    return detail::CountEnumMembers(MorvaneEnumMemberList(E{}));
}

/// Member names of E in ordinal order.
template <NamedEnum E> std::span<const std::string_view> EnumNames() {
    static const std::vector<std::string_view> names =
        detail::SplitEnumMemberList(MorvaneEnumMemberList(E{}));
    return names;
}

/// Ordinal of a member.
template <NamedEnum E> constexpr int Ord(E value) { return static_cast<int>(value); }

/// The member with the given ordinal, or nothing when it is out of range.
template <NamedEnum E> std::optional<E> EnumFromOrd(long long ordinal) {
    if (ordinal < 0 || ordinal >= static_cast<long long>(EnumCount<E>()))
        return std::nullopt;
    return static_cast<E>(ordinal);
}

/// The member's name; empty for a value outside the enumeration.
template <NamedEnum E> std::string_view EnumToName(E value) {
    const auto names = EnumNames<E>();
    const auto ordinal = static_cast<std::size_t>(value);
    return ordinal < names.size() ? names[ordinal] : std::string_view{};
}

/// The member with the given name (ASCII letters compared without case),
/// or nothing for an unknown name.
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
    const auto names = EnumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (detail::SameName(names[i], name))
            return static_cast<E>(i);
    return std::nullopt;
}

/// All members of E in ordinal order.
template <NamedEnum E> std::vector<E> EnumMembers() {
    // Counted once, at compile time: counting the names of a long list at
    // every step made this quadratic.
    constexpr std::size_t count = EnumCount<E>();
    std::vector<E> members;
    members.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        members.push_back(static_cast<E>(i));
    return members;
}

} // namespace morvane::rtl
