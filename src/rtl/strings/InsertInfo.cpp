/*
 * Carries out an insert by handing it to the locator that the operation selects; only the
 * character insertions are done here, in one pass over the text. Either way the result pairs the
 * text with a found flag.
 */
#include "rtl/strings/InsertInfo.h"

#include <algorithm>

namespace morvane::rtl::strings {

TReplaceResult TInsertInfo::InsertAtChars(StringView AStr, StringView newText, bool before,
                                          bool after) const {
    // A copy, so sorting it leaves the stored search word in its own order.
    String charSet = FTextPartInfo.Data().SearchWord();
    // binary_search needs sorted units; duplicates do no harm, and an empty set matches nothing.
    std::sort(charSet.begin(), charSet.end());
    const auto inSet = [&](Char unit) {
        return std::binary_search(charSet.begin(), charSet.end(), unit);
    };
    String result;
    result.reserve(AStr.size());
    bool found = false;
    for (const Char unit : AStr) {
        const bool hit = inSet(unit);
        // Set by the hit itself, not by a change of text, so an empty newText still counts as
        // found.
        found = found || hit;
        if (hit && before)
            result.append(newText);
        result.push_back(unit);
        if (hit && after)
            result.append(newText);
    }
    if (!found)
        return {String(AStr), false};
    return {std::move(result), true};
}

TReplaceResult TInsertInfo::InsertText(StringView AStr, StringView newText) const {
    switch (FInsertOperation) {
        using enum TInsertOperation;
    // Before and after share a call because the locator holds the side itself.
    case inoInsertBeforeText:
    case inoInsertAfterText:
        return FTextPartInfo.InsertAtOccurrence(AStr, newText);
    case inoInsertBeforeAllTextOcs:
    case inoInsertAfterAllTextOcs:
        return FTextPartInfo.InsertAtAllOccurrences(AStr, newText);
    case inoInsertBeforeType:
    case inoInsertAfterType:
        return FPartTypeInfo.InsertAtTypeOccurrence(AStr, newText);
    case inoInsertBeforeAllTypeOcs:
    case inoInsertAfterAllTypeOcs:
        return FPartTypeInfo.InsertAtAllTypeOccurrences(AStr, newText);
    case inoInsertBeforePos:
    case inoInsertAfterPos:
        return FPosInfo.InsertAtPosition(AStr, newText);
    case inoInsertBeforeChar:
        return InsertAtChars(AStr, newText, true, false);
    case inoInsertAfterChar:
        return InsertAtChars(AStr, newText, false, true);
    // With the set "-" and newText "+", "a-b" becomes "a+-+b".
    case inoInsertSurroundChar:
        return InsertAtChars(AStr, newText, true, true);
    }
    return {String(AStr), false};
}

} // namespace morvane::rtl::strings
