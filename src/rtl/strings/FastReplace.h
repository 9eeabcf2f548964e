#pragma once
// Replacing every occurrence of one text by another: all positions are
// collected first, then the result is built with a single allocation, so the
// work stays linear in the length of the text.

#include "rtl/core/Set.h"
#include "rtl/strings/Types.h"
#include "rtl/strings/Utils.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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
        const std::size_t at = FindText(hay, needle, from);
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
/// An empty old text is never found: the text comes back unchanged. A result
/// longer than MaxTextLength() (RunFault.h) is not made: the text comes back
/// unchanged and the run's fault is rfkTextTooLarge.
String FastStringReplace(StringView text, StringView oldText, StringView newText,
                         TReplaceFlags flags);

/// Many old texts replaced in one scan of the text, each by its own new text
/// (old text i belongs to new text i).
///
/// The scan finds, from a cursor that starts at the beginning, the nearest
/// position where an active old text occurs; when several occur there, the one
/// that comes first in the list wins, also over a longer one (no longest
/// match). The cursor then moves behind that occurrence, so matches never
/// overlap and a replacement is never searched again. An empty old text is
/// never found.
///
/// Flags: rfIgnoreCase searches the folded texts (the copied characters are
/// always those of the text); rfWholeWordsOnly skips occurrences that fail
/// IsWholeWordAt; the scan goes on after the first match only with
/// rfReplaceAll or rfReplaceFirstOfAll, and with rfReplaceFirstOfAll each old
/// text is replaced at its first occurrence only.
///
/// The replacement of old text i is new text i, the last new text when there
/// are fewer new texts, nothing when there are none. With
/// rfReplaceWithSequence every distinct old text (folded when ignoring case)
/// has a queue of the new texts of its entries, in list order, used one after
/// the other and then from the front again; rfReplaceWithVariation picks an
/// entry of the queue at random instead (RandomBelow), advancing the queue
/// past it. The queues start afresh with every text replaced.
///
/// All old texts are searched together (an Aho-Corasick automaton), so the
/// time grows with the length of the text, not with the number of old texts;
/// the result is built with a single allocation.
class TMultiReplacer {
public:
    TMultiReplacer(std::span<const String> oldTexts, std::span<const String> newTexts,
                   TReplaceFlags flags);
    ~TMultiReplacer();
    TMultiReplacer(TMultiReplacer&&) noexcept;
    TMultiReplacer& operator=(TMultiReplacer&&) noexcept;

    /// The text with the old texts replaced. A result longer than
    /// MaxTextLength() is not made: the text comes back unchanged and the run's
    /// fault is rfkTextTooLarge.
    String Replace(StringView text) const;

private:
    class TAutomaton;
    struct TGroup;
    struct TMatch;

    /// The matches in the (folded) text, in order.
    std::vector<TMatch> FindMatches(StringView hay) const;
    /// Sets the new text of every match, in match order.
    void ChooseNewTexts(std::vector<TMatch>& matches) const;

    std::unique_ptr<const TAutomaton> FAutomaton;
    std::vector<TGroup> FGroups;
    std::vector<String> FNewTexts;
    TReplaceFlags FFlags;
};

/// The text with the old texts replaced by TMultiReplacer. Callers that
/// replace in many texts with the same lists should keep a TMultiReplacer.
String FastMultiReplace(StringView text, std::span<const String> oldTexts,
                        std::span<const String> newTexts, TReplaceFlags flags);

} // namespace morvane::rtl::strings
