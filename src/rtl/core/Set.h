#pragma once
// A set over a named enumeration, the counterpart of a Pascal-style set.
//
// Bit i of the set stands for the member with ordinal i, so `ToBits()` gives
// the familiar flag values (1, 2, 4, ...) in member order. Stored forms list
// member names joined by commas, with or without square brackets.

#include "rtl/core/Enum.h"

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::rtl {

template <NamedEnum E> class TSet {
public:
    static constexpr std::size_t Capacity = EnumCount<E>();

    constexpr TSet() = default;
    TSet(std::initializer_list<E> members) {
        for (E m : members)
            Include(m);
    }

    bool Contains(E member) const { return FBits.test(Index(member)); }
    TSet& Include(E member) {
        FBits.set(Index(member));
        return *this;
    }
    TSet& Exclude(E member) {
        FBits.reset(Index(member));
        return *this;
    }
    bool Empty() const { return FBits.none(); }
    std::size_t Size() const { return FBits.count(); }

    TSet operator|(const TSet& other) const { return TSet(FBits | other.FBits); }
    TSet operator&(const TSet& other) const { return TSet(FBits & other.FBits); }
    TSet operator-(const TSet& other) const { return TSet(FBits & ~other.FBits); }
    TSet& operator|=(const TSet& other) {
        FBits |= other.FBits;
        return *this;
    }
    bool operator==(const TSet& other) const = default;

    /// The set as flag bits (bit i = member with ordinal i); only for sets of
    /// at most 64 members.
    std::uint64_t ToBits() const
        requires(Capacity <= 64)
    {
        return FBits.to_ullong();
    }
    static TSet FromBits(std::uint64_t bits)
        requires(Capacity <= 64)
    {
        return TSet(std::bitset<Capacity>(bits));
    }

    /// Member names in ordinal order joined by commas, e.g. "[a,b]" or "a,b".
    std::string ToText(bool withBrackets) const {
        std::string text = withBrackets ? "[" : "";
        bool first = true;
        for (std::size_t i = 0; i < Capacity; ++i) {
            if (!FBits.test(i))
                continue;
            if (!first)
                text += ',';
            text += EnumToName(static_cast<E>(i));
            first = false;
        }
        if (withBrackets)
            text += ']';
        return text;
    }

    /// Reads either stored form; white space around names is ignored and an
    /// empty text is the empty set. An unknown name makes the whole text
    /// invalid.
    static std::optional<TSet> FromText(std::string_view text) {
        text = detail::TrimSetText(text);
        if (!text.empty() && text.front() == '[') {
            if (text.back() != ']')
                return std::nullopt;
            text = detail::TrimSetText(text.substr(1, text.size() - 2));
        }
        TSet set;
        if (text.empty())
            return set;
        for (std::string_view name : detail::SplitEnumMemberList(text)) {
            auto member = EnumFromName<E>(name);
            if (!member)
                return std::nullopt;
            set.Include(*member);
        }
        return set;
    }

private:
    explicit TSet(std::bitset<Capacity> bits) : FBits(bits) {}
    static std::size_t Index(E member) { return static_cast<std::size_t>(member); }

    std::bitset<Capacity> FBits;
};

} // namespace morvane::rtl
