#pragma once
// The file-property filter: conditions on the properties of a file (name,
// path, extension, dates, size, encoding) that narrow the source list.

#include "rtl/core/Properties.h"
#include "rtl/files/FileProperties.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/files/MetaSize.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/Types.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

namespace morvane::rtl::files {

/// The comparisons the filter editor offers for a property: the text
/// comparisons for text values; contains, the six order relations and the
/// patterns for integers, sizes and dates; none for flag properties and
/// properties without a comparable value.
TCompareTypes OfferedCompareTypes(TFileProperty AProperty);

/// One condition on one property of a file. Stored with the properties
/// FileProperty, CompareType, SizeUnit, Text, CharType, WholeWordsOnly,
/// IgnoreCase and Active, in that order.
class TFilterItem final : public TPersistent {
public:
    TFileProperty FileProperty = TFileProperty::sokNone;
    TCompareType CompareType = TCompareType::cmpUnknown;
    /// The unit of Text when the property is sokSize.
    TSizeUnit SizeUnit = TSizeUnit::suByte;
    /// Alternatives for text comparisons (one per line, or separated by "|"
    /// when splitting is allowed), a decimal number for integers and sizes,
    /// "yyyymmddThhnnss" for dates, or a pattern.
    strings::String Text;
    strings::TCharType CharType = strings::TCharType::chtDigit;
    bool WholeWordsOnly = false;
    bool IgnoreCase = true;
    /// An inactive item is skipped.
    bool Active = true;

    /// Copies all eight properties.
    void Assign(const TFilterItem& ASource) { *this = ASource; }
    /// One of the six character-class comparisons.
    bool ComparesCharType() const { return IsCharTypeCompareType(CompareType); }

    /// Whether the object's property passes the condition (Active is not
    /// looked at here):
    /// - sokNone passes;
    /// - a flag property passes unless its value reads as false ("False" in
    ///   any case, or the number 0);
    /// - cmpUnknown passes;
    /// - text comparisons, cmpIsEmpty and cmpIsNotEmpty compare the value
    ///   text whatever the property's kind; for sokExtension every
    ///   alternative but those of cmpContainsStr gets a leading "." if it has
    ///   none; a positive comparison passes when one alternative matches, a
    ///   negated one when none does; without any alternative the item passes;
    /// - character-class comparisons test the value text with CharType;
    /// - cmpMatchesRegex passes when the pattern matches somewhere in a
    ///   non-empty value (an invalid pattern never matches);
    ///   cmpDoesNotContainRegex is its negation;
    /// - the order comparisons follow the property's kind: integers and
    ///   sizes (Text in SizeUnit) as numbers, dates against Text read as
    ///   "yyyymmddThhnnss" (to the second; closer than 1 ms is equal); a value
    ///   or a Text that does not read as such fails; a property without a
    ///   comparable value passes.
    /// With AAllowSplitting every "|" of Text also separates alternatives.
    bool IsValid(const IAmFilterable& AObject, bool AAllowSplitting) const;

    std::string_view ClassName() const override { return "TFilterItem"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList();
    /// The names of the stored properties, in stored order.
    static std::vector<std::string_view> GetPropertiesToSerialize();
};

/// The conditions of a file-property filter; a file passes when it passes
/// every active one.
class TFilterItemList : public std::vector<TFilterItem> {
public:
    using std::vector<TFilterItem>::vector;

    /// Replaces the items by copies of the items of ASource.
    void Assign(const TFilterItemList& ASource) {
        static_cast<std::vector<TFilterItem>&>(*this) = ASource;
    }
    /// Every active item passes; an empty list passes.
    bool IsValid(const IAmFilterable& AObject, bool AAllowSplitting) const;

    /// For each item the line "<Item>", one line "name:value" per named
    /// property in the order of ANames (values as plain text: enumeration
    /// members and set members by name, Booleans "True"/"False"), then
    /// "</Item>".
    TStringList SaveToStringList(std::span<const std::string_view> ANames) const;
    /// Replaces the items by those of the string-list form: "<Item>" starts
    /// an item, "</Item>" adds it; any other line inside an item is split at
    /// its first ":" and assigned to the property of that name if there is
    /// one. An item with a value that cannot be assigned is dropped, and so
    /// is an item that is never closed.
    void LoadFromStringList(std::span<const strings::String> ALines);
};

/// The file filter of a profile: its items, the on/off switch and the number
/// of source entries the last list update excluded. Lock guards the items
/// and the switch while a list update evaluates them.
class TProfileFilter : public TFilterItemList {
public:
    using TFilterItemList::TFilterItemList;

    /// Off: the filter is not applied.
    bool Enabled = false;
    std::atomic<std::int32_t> ExcludedCount{0};
    mutable std::mutex Lock;
};

} // namespace morvane::rtl::files
