/*
 * Sorts the source list by one property and keeps the user's choice of that property. ModeOf picks
 * how values compare, MakeKeyed turns an entry into a ready key plus its folded path, and
 * CompareKeyed ranks two such keys; SortSourceList and CompareSourceEntries both go through these
 * three. TSortingSettings hands out its values as one TSortOrder copy, so a sort can work on fixed
 * settings without holding Lock.
 */
#include "app/sources/Sorting.h"

#include "rtl/strings/NaturalCompare.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <variant>

namespace morvane::app::sources {

using rtl::files::TFileValueKind;
using rtl::strings::TNaturalKey;

namespace {

enum class TKeyMode { Natural, NaturalWithoutZeros, Text };

TKeyMode ModeOf(const TSortOrder& AOrder) {
    const TFileValueKind kind = rtl::files::GetValueKind(AOrder.Kind);
    // These kinds compare in natural order whatever NumbersByValue says. For the rest, "10" comes
    // before "9" in Text mode and after it in Natural mode.
    if (kind == TFileValueKind::fvkInteger || kind == TFileValueKind::fvkSize ||
        AOrder.Kind == TFileProperty::sokData2 || AOrder.Kind == TFileProperty::sokData3)
        return TKeyMode::NaturalWithoutZeros;
    return AOrder.NumbersByValue ? TKeyMode::Natural : TKeyMode::Text;
}

String KeyText(const TSourceInfo& AEntry, TFileProperty AKind) {
    if (AKind == TFileProperty::sokCreationDate)
        return rtl::files::FileDateSortKey(AEntry.FileInfo.Created);
    if (AKind == TFileProperty::sokModificationDate)
        return rtl::files::FileDateSortKey(AEntry.FileInfo.LastModified);
    return AEntry.GetData(AKind);
}

/// An entry with its keys, computed once.
struct TKeyedEntry {
    std::size_t Index = 0;                 ///< position in the list before sorting
    std::variant<TNaturalKey, String> Key; ///< String: folded text
    String FoldedPath;
};

TKeyedEntry MakeKeyed(const TSourceInfo& AEntry, std::size_t AIndex, const TSortOrder& AOrder,
                      TKeyMode AMode) {
    TKeyedEntry keyed;
    keyed.Index = AIndex;
    const String text = KeyText(AEntry, AOrder.Kind);
    switch (AMode) {
    case TKeyMode::Natural:
        keyed.Key = TNaturalKey(text, AOrder.IgnoreLeadingZeros);
        break;
    case TKeyMode::NaturalWithoutZeros:
        keyed.Key = TNaturalKey(text, true);
        break;
    case TKeyMode::Text:
        keyed.Key = rtl::strings::UpperCase(text);
        break;
    }
    keyed.FoldedPath = rtl::strings::UpperCase(AEntry.FileInfo.FullPath);
    return keyed;
}

int Sign(int AValue) {
    return AValue < 0 ? -1 : (AValue > 0 ? 1 : 0);
}

int CompareKeyed(const TKeyedEntry& A, const TKeyedEntry& B, TSortDirection ADirection) {
    int result = 0;
    // Both keys must come from the same mode: std::get throws when B holds the other alternative.
    if (const auto* keyA = std::get_if<TNaturalKey>(&A.Key))
        result = TNaturalKey::Compare(*keyA, std::get<TNaturalKey>(B.Key));
    else
        result = Sign(std::get<String>(A.Key).compare(std::get<String>(B.Key)));
    // The direction is applied before the tie-break, so equal keys stay in ascending path order
    // under sodDown as well.
    if (ADirection == TSortDirection::sodDown)
        result = -result;
    if (result == 0)
        result = Sign(A.FoldedPath.compare(B.FoldedPath));
    return result;
}

} // namespace

TSortOrder TSortingSettings::GetSortOrder() const {
    const std::lock_guard lock(Lock);
    // The values follow the field order of TSortOrder; swapping the two bools would still compile.
    return {Kind, Direction, NumbersByValue, IgnoreLeadingZeros};
}

void TSortingSettings::SelectColumn(TFileProperty AKind) {
    const std::lock_guard lock(Lock);
    if (Kind == AKind) {
        Direction =
            Direction == TSortDirection::sodUp ? TSortDirection::sodDown : TSortDirection::sodUp;
    } else {
        Kind = AKind;
        Direction = TSortDirection::sodUp;
    }
}

const rtl::TPropertyList& TSortingSettings::Properties() const {
    using C = TSortingSettings;
    // Holds pointers to members, not values, so one list built on the first call serves every
    // object.
    static const rtl::TPropertyList list{rtl::Field("Kind", &C::Kind),
                                         rtl::Field("Direction", &C::Direction),
                                         rtl::Field("NumbersByValue", &C::NumbersByValue),
                                         rtl::Field("IgnoreLeadingZeros", &C::IgnoreLeadingZeros)};
    return list;
}

int CompareSourceEntries(const TSourceInfo& A, const TSourceInfo& B, const TSortOrder& AOrder) {
    const TKeyMode mode = ModeOf(AOrder);
    // The indexes 0 and 1 just fill the field, since CompareKeyed does not read it. Keys are built
    // anew on each call, which SortSourceList avoids.
    return CompareKeyed(MakeKeyed(A, 0, AOrder, mode), MakeKeyed(B, 1, AOrder, mode),
                        AOrder.Direction);
}

void SortSourceList(TSourceInfoList& AList, const TSortOrder& AOrder) {
    const TKeyMode mode = ModeOf(AOrder);
    std::vector<TKeyedEntry> keyed;
    keyed.reserve(AList.size());
    // Binary insertion puts an entry before the equal ones inserted earlier:
    // a stable sort of the reversed list gives the same order.
    for (std::size_t i = AList.size(); i-- > 0;)
        keyed.push_back(MakeKeyed(*AList[i], i, AOrder, mode));
    // If entries 0 and 2 compare equal and 1 sorts before them, the reversed list 2, 1, 0 comes
    // out as 1, 2, 0.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyedEntry& a, const TKeyedEntry& b) {
        return CompareKeyed(a, b, AOrder.Direction) < 0;
    });
    TSourceInfoList sorted;
    sorted.reserve(AList.size());
    // Index refers to AList as it was before sorting, so AList must stay unchanged until this loop
    // ends.
    for (const TKeyedEntry& entry : keyed)
        sorted.push_back(AList[entry.Index]);
    AList = std::move(sorted);
}

} // namespace morvane::app::sources
