#pragma once
// The condition of a line filter: which lines a line filter lets through, and
// which lines the line operations pick by a filter. A list of conditions is a
// conjunction; the alternatives inside one condition's value are a
// disjunction.

#include "rtl/core/Properties.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Types.h"

#include <string_view>
#include <vector>

namespace morvane::rtl::text {

using files::TCompareType;

/// The four settings of a filter condition: the comparison, the character
/// class of the character-class comparisons, the value and the options.
/// Stored with the properties CompareType, CharType, Value and Flags, in
/// that order; a property missing from a stored form keeps the value of a
/// new condition.
class TFilterCondition : public TPersistent {
public:
    TCompareType CompareType = TCompareType::cmpContainsStr;
    /// Only for the character-class comparisons.
    strings::TCharType CharType = strings::TCharType::chtDigit;
    /// The text compared with, or the pattern.
    strings::String Value;
    /// Only rfIgnoreCase and rfWholeWordsOnly mean anything here.
    strings::TReplaceFlags Flags{strings::TReplaceFlag::rfIgnoreCase,
                                 strings::TReplaceFlag::rfWholeWordsOnly};

    bool IgnoreCase() const { return Flags.Contains(strings::TReplaceFlag::rfIgnoreCase); }
    void SetIgnoreCase(bool AValue);
    bool WholeWordsOnly() const { return Flags.Contains(strings::TReplaceFlag::rfWholeWordsOnly); }
    void SetWholeWordsOnly(bool AValue);

    /// Whether CompareType is one of the character-class comparisons.
    bool ComparesCharType() const { return files::IsCharTypeCompareType(CompareType); }

    static const TPropertyList& PropertyList();
};

/// One condition on a line's text. Several alternatives of a text
/// comparison stand on lines of their own when the value holds a CR LF.
class TFilterItem final : public TFilterCondition {
public:
    /// Copies CompareType, CharType, Value and Flags.
    void Assign(const TFilterItem& ASource) { *this = ASource; }

    /// Whether a line's text (without break) satisfies the condition:
    /// - a comparison that needs a value (all but empty, not empty and the
    ///   character classes) fails when Value is empty;
    /// - text comparisons test the alternatives of Value: a positive one passes
    ///   when one alternative passes, a negated one when none does;
    /// - empty tests, character classes and patterns (case-sensitive unless
    ///   the pattern says otherwise) test the line's text;
    /// - the numeric and date comparisons never pass on a line.
    bool IsValidLine(strings::StringView ALineText) const;

    std::string_view ClassName() const override { return "TFilterItem"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    /// The names of the stored properties, in stored order.
    static std::vector<std::string_view> GetPropertiesToSerialize();
};

/// The conditions of a line filter; a line passes when it passes all of them.
class TFilterItemList : public std::vector<TFilterItem> {
public:
    using std::vector<TFilterItem>::vector;

    /// Replaces the items by copies of the items of `ASource`.
    void Assign(const TFilterItemList& ASource) { *this = ASource; }
    /// True when every item is satisfied, tested in order up to the first
    /// that is not; an empty list is satisfied by every line.
    bool IsValidLine(strings::StringView ALineText) const;
};

} // namespace morvane::rtl::text
