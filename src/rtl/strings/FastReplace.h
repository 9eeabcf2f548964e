#pragma once
// Replacing every occurrence of one text by another: all positions are
// collected first, then the result is built with a single allocation, so the
// work stays linear in the length of the text.

#include "rtl/core/Set.h"
#include "rtl/strings/Types.h"
#include "rtl/strings/Utils.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane::rtl::strings {

/// Options of FastStringReplace and of the multi-text replace. Bit values
/// 1, 2, 4, ... follow the member order. rfReplaceWithSequence and
/// rfReplaceWithVariation matter only when many texts are replaced at once.
MORVANE_ENUM(TReplaceFlag, rfReplaceAll, rfIgnoreCase, rfReplaceFirstOfAll, rfWholeWordsOnly,
             rfReplaceWithSequence, rfReplaceWithVariation)

using TReplaceFlags = TSet<TReplaceFlag>;

/// Calls onFound(index) with the 0-based index of each occurrence of `needle`
/// in `hay`, scanning from the left without overlap: a qualifying occurrence
/// is skipped as a whole, one that fails the whole-word rule (when
/// `wholeWords`) by one unit. With `repeat` false the scan ends after the first
/// qualifying occurrence. Case folding, if any, is the caller's business: both
/// texts are compared unit by unit as given. An empty needle is never found.
template <class OnFound>
void ScanOccurrences(StringView hay, StringView needle, bool wholeWords, bool repeat,
                     OnFound&& onFound) {
    if (needle.empty() || hay.size() < needle.size())
        return;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = hay.find(needle, from);
        if (at == StringView::npos)
            return;
        if (wholeWords && !IsWholeWordAt(hay, needle, static_cast<std::int32_t>(at + 1))) {
            from = at + 1;
            continue;
        }
        onFound(at);
        if (!repeat)
            return;
        from = at + needle.size();
    }
}

/// 0-based indexes of the occurrences of `searchText` that ScanOccurrences
/// finds, with both texts folded first when `ignoreCase`: exactly the
/// occurrences FastStringReplace replaces with the corresponding flags.
std::vector<std::size_t> CollectOccurrences(StringView text, StringView searchText, bool ignoreCase,
                                            bool wholeWords, bool repeat);

/// The text with occurrences of `oldText` replaced by `newText`. The scan goes
/// on after the first occurrence only with rfReplaceAll or rfReplaceFirstOfAll;
/// rfIgnoreCase searches the folded texts (the replaced characters are those of
/// the text, whatever their case); rfWholeWordsOnly applies IsWholeWordAt.
/// An empty old text is never found: the text comes back unchanged.
String FastStringReplace(StringView text, StringView oldText, StringView newText,
                         TReplaceFlags flags);

} // namespace morvane::rtl::strings
