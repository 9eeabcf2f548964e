#pragma once
// The order of the source list as the user sees it: by a file property, up
// or down, numbers by their value or as text.

#include "app/sources/SourceInfo.h"
#include "rtl/core/Properties.h"
#include "rtl/files/FileProperties.h"

#include <mutex>
#include <string_view>

namespace morvane::app::sources {

MORVANE_ENUM(TSortDirection, sodUp, sodDown)

/// The four values of a sort order.
struct TSortOrder {
    TFileProperty Kind = TFileProperty::sokName;
    TSortDirection Direction = TSortDirection::sodUp;
    bool NumbersByValue = true;
    bool IgnoreLeadingZeros = false;
    bool operator==(const TSortOrder&) const = default;
};

/// The sort order kept with the window settings. The file list changes it
/// while list updates read it, both under Lock.
class TSortingSettings final : public rtl::TPersistent {
public:
    TFileProperty Kind = TFileProperty::sokName;
    TSortDirection Direction = TSortDirection::sodUp;
    bool NumbersByValue = true;
    bool IgnoreLeadingZeros = false;
    mutable std::mutex Lock;

    TSortingSettings() = default;

    /// The values, read under Lock.
    TSortOrder GetSortOrder() const;
    /// A click on the column of AKind: the column already sorted flips the
    /// direction, another column sorts by its property ascending. Under Lock.
    void SelectColumn(TFileProperty AKind);

    std::string_view ClassName() const override { return "TSortingSettings"; }
    const rtl::TPropertyList& Properties() const override;
};

/// Puts the entries in the order of AOrder, the same order in which the
/// entries, taken in their current order, would end up when each were
/// inserted into a new list by binary insertion before the first entry that
/// does not sort before it (so entries that compare equal end up in reverse).
///
/// Keys: for sokCreationDate and sokModificationDate the 17-digit date
/// (FileDateSortKey), otherwise the property's value text. Integer and size
/// properties, sokData2 and sokData3 compare in natural order with leading
/// zeros ignored; other keys in natural order (IgnoreLeadingZeros as set)
/// when NumbersByValue, else as text without regard to case. sodDown reverses
/// that; ties then go by the full path without regard to case, ascending.
/// Each key is computed once: O(n log n) comparisons.
void SortSourceList(TSourceInfoList& AList, const TSortOrder& AOrder);

/// The comparison SortSourceList uses, for one pair (negative: A first).
int CompareSourceEntries(const TSourceInfo& A, const TSourceInfo& B, const TSortOrder& AOrder);

} // namespace morvane::app::sources
