#include "app/sources/Sorting.h"

#include "rtl/strings/NaturalCompare.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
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

/// The entries of AList in the order of AOrder, put into ASorted, by their
/// keys as tokens (any key).
void SortByTokenKeys(const TSourceInfoList& AList, const TSortOrder& AOrder,
                     TSourceInfoList& ASorted) {
    const TKeyMode mode = ModeOf(AOrder);
    std::vector<TKeyedEntry> keyed;
    keyed.reserve(AList.size());
    // Binary insertion puts an entry before the equal ones inserted earlier:
    // a stable sort of the reversed list gives the same order.
    for (std::size_t i = AList.size(); i-- > 0;)
        keyed.push_back(MakeKeyed(*AList[i], i, AOrder, mode));
    std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyedEntry& a, const TKeyedEntry& b) {
        return CompareKeyed(a, b, AOrder.Direction) < 0;
    });
    ASorted.reserve(AList.size());
    for (const TKeyedEntry& entry : keyed)
        ASorted.push_back(AList[entry.Index]);
}

/// A text kept in the block of an entry list's keys: where it starts, its
/// length, and the eight units that follow the prefix all keys of its kind
/// share; those decide most comparisons without reading the text.
struct TTextKey {
    std::array<std::uint64_t, 2> Head{};
    std::uint32_t Begin = 0;
    std::uint32_t Length = 0;
};

/// Blocks up to this many units keep their places in 32 bits, which keeps
/// the entries small (a larger list is sorted by the token keys).
constexpr std::size_t kMaxBlockUnits = UINT32_MAX;

/// An entry with its sort key and folded path as plain texts, each in a
/// block shared by the entries it serves (one for all keys, one for the
/// paths of each group of entries whose keys tie): comparing two entries
/// reads no token and follows no pointer of theirs.
struct TTextKeyedEntry {
    TTextKey Key;
    TTextKey Path; ///< only while the entries of equal keys are sorted
    std::uint32_t Index = 0;
};

/// The text ABlock holds from ABegin to its end, as a key without its head.
TTextKey KeepText(const String& ABlock, std::size_t ABegin) {
    return {{}, static_cast<std::uint32_t>(ABegin),
            static_cast<std::uint32_t>(ABlock.size() - ABegin)};
}

StringView TextOf(StringView ABlock, const TTextKey& AKey, std::size_t AFrom = 0) {
    return ABlock.substr(AKey.Begin + AFrom, AKey.Length - AFrom);
}

/// The length of the prefix the texts of AMember in all of AEntries share;
/// their heads are then set to the eight units after it (0 past the end).
std::size_t SetHeads(StringView ABlock, std::span<TTextKeyedEntry> AEntries,
                     TTextKey TTextKeyedEntry::*AMember) {
    if (AEntries.empty())
        return 0;
    const StringView first = TextOf(ABlock, AEntries.front().*AMember);
    std::size_t shared = first.size();
    for (const TTextKeyedEntry& entry : AEntries) {
        const StringView text = TextOf(ABlock, entry.*AMember);
        const std::size_t limit = std::min(shared, text.size());
        std::size_t i = 0;
        while (i < limit && text[i] == first[i])
            ++i;
        shared = i;
    }
    for (TTextKeyedEntry& entry : AEntries) {
        TTextKey& key = entry.*AMember;
        for (std::size_t i = 0; i < 8; ++i) {
            const std::size_t at = shared + i;
            std::uint64_t& part = key.Head[i / 4];
            part = (part << 16) | (at < key.Length ? ABlock[key.Begin + at] : 0);
        }
    }
    return shared;
}

/// Compares two texts that both begin with the AShared units all texts of
/// their kind share.
int CompareTextKeys(StringView ABlock, const TTextKey& A, const TTextKey& B, std::size_t AShared) {
    // Different heads decide as the texts do: a unit past the end counts as
    // 0, and a text that is shorter than the other sorts first anyway.
    if (A.Head != B.Head)
        return A.Head < B.Head ? -1 : 1;
    return Sign(TextOf(ABlock, A, AShared).compare(TextOf(ABlock, B, AShared)));
}

/// Orders entries whose keys tie by their folded paths; entries whose
/// folded paths tie too keep the later of them in the list first (see
/// SortSourceList). The paths are folded for these entries alone, into a
/// block of its exact size.
void SortTiesByPath(const TSourceInfoList& AList, std::span<TTextKeyedEntry> ATied) {
    std::size_t units = 0;
    for (const TTextKeyedEntry& entry : ATied)
        units += AList[entry.Index]->FileInfo.FullPath.size();
    String paths;
    paths.reserve(units);
    for (TTextKeyedEntry& entry : ATied) {
        const std::size_t begin = paths.size();
        paths += rtl::strings::UpperCase(AList[entry.Index]->FileInfo.FullPath);
        entry.Path = KeepText(paths, begin);
    }
    const StringView view(paths);
    const std::size_t shared = SetHeads(view, ATied, &TTextKeyedEntry::Path);
    std::sort(ATied.begin(), ATied.end(), [&](const TTextKeyedEntry& a, const TTextKeyedEntry& b) {
        const int result = CompareTextKeys(view, a.Path, b.Path, shared);
        return result != 0 ? result < 0 : a.Index > b.Index;
    });
}

/// As SortByTokenKeys, with every key made a text whose order by code
/// units is the key's order; false when a natural key has no such text.
bool SortByTextKeys(const TSourceInfoList& AList, const TSortOrder& AOrder,
                    TSourceInfoList& ASorted) {
    const TKeyMode mode = ModeOf(AOrder);
    std::size_t pathUnits = 0;
    for (const TSourceInfo* entry : AList)
        pathUnits += entry->FileInfo.FullPath.size();
    if (pathUnits > kMaxBlockUnits || AList.size() > kMaxBlockUnits)
        return false;
    String keys;
    std::vector<TTextKeyedEntry> keyed;
    keyed.reserve(AList.size());
    for (std::size_t i = 0; i < AList.size(); ++i) {
        TTextKeyedEntry item;
        item.Index = static_cast<std::uint32_t>(i);
        const String text = KeyText(*AList[i], AOrder.Kind);
        const std::size_t keyBegin = keys.size();
        if (mode == TKeyMode::Text) {
            keys += rtl::strings::UpperCase(text);
        } else {
            const bool zeros = mode == TKeyMode::NaturalWithoutZeros || AOrder.IgnoreLeadingZeros;
            if (!TNaturalKey(text, zeros).AppendSortKey(keys))
                return false;
        }
        if (keys.size() > kMaxBlockUnits)
            return false;
        item.Key = KeepText(keys, keyBegin);
        keyed.push_back(item);
    }
    // Lists hold files of a few folders: the texts often share a long
    // prefix, which the comparisons skip.
    const StringView keyView(keys);
    const std::size_t keyShared = SetHeads(keyView, keyed, &TTextKeyedEntry::Key);
    const bool down = AOrder.Direction == TSortDirection::sodDown;
    const auto compareKeys = [&](const TTextKeyedEntry& a, const TTextKeyedEntry& b) {
        const int result = CompareTextKeys(keyView, a.Key, b.Key, keyShared);
        return down ? -result : result;
    };
    // Binary insertion puts an entry before the equal ones inserted before
    // it: of entries that tie throughout, the later one in the list comes
    // first. With that last rule the order is total, so an unstable sort
    // (which needs no second copy of the entries) gives it.
    std::sort(keyed.begin(), keyed.end(), [&](const TTextKeyedEntry& a, const TTextKeyedEntry& b) {
        const int result = compareKeys(a, b);
        return result != 0 ? result < 0 : a.Index > b.Index;
    });
    for (std::size_t begin = 0; begin < keyed.size();) {
        std::size_t end = begin + 1;
        while (end < keyed.size() && compareKeys(keyed[begin], keyed[end]) == 0)
            ++end;
        if (end - begin > 1)
            SortTiesByPath(AList, std::span(keyed).subspan(begin, end - begin));
        begin = end;
    }
    ASorted.reserve(AList.size());
    for (const TTextKeyedEntry& entry : keyed)
        ASorted.push_back(AList[entry.Index]);
    return true;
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
    TSourceInfoList sorted;
    if (!SortByTextKeys(AList, AOrder, sorted))
        SortByTokenKeys(AList, AOrder, sorted);
    AList = std::move(sorted);
}

} // namespace morvane::app::sources
