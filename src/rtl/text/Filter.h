#pragma once
// The condition of a content filter: one comparison of a whole text (the
// text being edited or a variable's content) that decides whether the
// actions below the filter run.

#include "rtl/files/FilterUtils.h"
#include "rtl/strings/Types.h"
#include "rtl/text/LineFilter.h"

#include <string_view>

namespace morvane::rtl::text {

/// Stored like a line-filter condition, under its own class name.
class TTextFilter final : public TFilterCondition {
public:
    void Assign(const TTextFilter& ASource) { *this = ASource; }

    /// Whether the whole text satisfies the condition:
    /// - Value is one single alternative, also when it holds line breaks;
    /// - an empty Value fails every comparison but the empty tests and the
    ///   character classes;
    /// - equality and inequality compare exactly; contains, starts and ends
    ///   honour IgnoreCase and WholeWordsOnly;
    /// - the patterns are caseless when IgnoreCase is set; an empty text or a
    ///   pattern that does not compile never matches;
    /// - cmpUnknown and the numeric and date comparisons never pass.
    bool IsValid(strings::StringView AText) const;

    /// The comparisons a content filter offers: cmpContainsStr to
    /// cmpIsUnequalToStr, the empty tests and the two pattern comparisons.
    static files::TCompareTypes GetCompareTypeSet();

    std::string_view ClassName() const override { return "TTextFilter"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
};

} // namespace morvane::rtl::text
