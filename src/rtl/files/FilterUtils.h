#pragma once
// The comparisons that every filter chooses from (line filters, content
// filters, file-property filters) and the rules they share.
//
// Text comparisons test a text T against a value S: contains, starts with,
// ends with (each optionally ignoring case and requiring whole words) and
// equality (always exact); character-class comparisons test T's characters
// against a class; regular-expression comparisons match a pattern anywhere in
// T. Numeric and date comparisons exist only for file properties and always
// compare the property's value (left) with the filter's value (right).

#include "rtl/core/Set.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace morvane::rtl::files {

using strings::String;
using strings::StringView;

/// The comparison of a filter condition. Profiles store it by name; the names
/// and their order are fixed.
MORVANE_ENUM(TCompareType, cmpUnknown, cmpContainsStr, cmpContainsNotStr, cmpStartsStr,
             cmpStartsNotStr, cmpEndsStr, cmpEndsNotStr, cmpIsEqualToStr, cmpIsUnequalToStr,
             cmpIsEqual, cmpIsUnequal, cmpIsEmpty, cmpIsNotEmpty, cmpLessThan, cmpLessThanOrEqual,
             cmpGreaterThan, cmpGreaterThanOrEqual, cmpContainsType, cmpContainsNotType,
             cmpStartsType, cmpStartsNotType, cmpEndsType, cmpEndsNotType, cmpMatchesRegex,
             cmpDoesNotContainRegex)

using TCompareTypes = TSet<TCompareType>;

/// The caption of a comparison in filters in general ("Enthält", "Ist
/// kleiner als", ...); empty for cmpUnknown. German; callers translate it.
StringView CompareTypeCaption(TCompareType AType);
/// The general caption with its first letter in lower case, as action
/// descriptions use it ("enthält").
String CompareTypeCaptionLower(TCompareType AType);
/// The caption in the line-filter editor ("Zeile enthält", ...); empty for the
/// comparisons that editor does not offer.
StringView LineFilterCompareTypeCaption(TCompareType AType);

/// Offered by line filters, content filters and text-valued file properties.
TCompareTypes TextCompareTypes();
/// The character-class comparisons, which the line-filter editor offers
/// instead of the first six text comparisons.
TCompareTypes CharTypeCompareTypes();
/// Offered for integer, size and date file properties.
TCompareTypes NumberCompareTypes();

/// cmpContainsStr to cmpIsUnequalToStr.
bool IsTextCompareType(TCompareType AType);
/// cmpContainsType to cmpEndsNotType.
bool IsCharTypeCompareType(TCompareType AType);
/// cmpIsEqual, cmpIsUnequal and cmpLessThan to cmpGreaterThanOrEqual.
bool IsOrderCompareType(TCompareType AType);
/// Whether the comparison is the negation of its positive partner
/// (contains not, starts not, ..., is not empty, does not contain the pattern).
bool IsNegatedCompareType(TCompareType AType);
/// The positive partner of a negated comparison; any other comparison itself.
TCompareType PositiveCompareType(TCompareType AType);

/// The non-empty lines of a text, split at CR LF, CR or LF.
std::vector<StringView> SplitAlternatives(StringView AValue);
/// The alternatives of a line-filter value: its non-empty lines when it holds
/// a CR LF pair, otherwise the whole value (a value with LF breaks only is one
/// alternative).
std::vector<StringView> LineFilterAlternatives(StringView AValue);

/// A text comparison (cmpContainsStr to cmpIsUnequalToStr) of a text against
/// one value: contains, starts with and ends with by `TextContains`,
/// `TextStartsWith` and `TextEndsWith` with the two options; equality is exact
/// whatever the options say. The negated types negate the result; false for
/// any other comparison.
bool CompareTextValue(TCompareType AType, StringView AText, StringView AValue, bool AIgnoreCase,
                      bool AWholeWords);
/// A text comparison against alternatives: a positive type passes when one
/// alternative passes, a negated type when none passes the positive test (so
/// without alternatives the positive types fail and the negated ones pass).
/// False for any other comparison.
bool CompareTextAlternatives(TCompareType AType, StringView AText,
                             std::span<const StringView> AAlternatives, bool AIgnoreCase,
                             bool AWholeWords);

/// cmpIsEmpty / cmpIsNotEmpty; false for any other comparison. Spaces are not
/// empty.
bool CompareEmpty(TCompareType AType, StringView AText);

/// A character-class comparison: contains, starts with or ends with a
/// character of the class, or the negation (an empty text starts and ends
/// with no class). False for any other comparison.
bool CompareCharType(TCompareType AType, StringView AText, strings::TCharType ACharType);

/// cmpMatchesRegex: the pattern (newline convention any, not multi-line,
/// caseless only when asked) has a match of at least one character somewhere
/// in the text. An empty text or a pattern that does not compile never
/// matches. cmpDoesNotContainRegex is the negation; false for any other
/// comparison.
bool CompareRegex(TCompareType AType, StringView AText, StringView APattern, bool AIgnoreCase);

/// Reads an optionally signed decimal number, white space around it allowed;
/// nothing for any other text or a value out of range.
std::optional<std::int32_t> ReadInt32(StringView AText);
std::optional<std::int64_t> ReadInt64(StringView AText);

/// The six order relations of a property's value against the filter's value
/// (cmpLessThan: the property's value is smaller); false for any other
/// comparison.
bool CompareNumbers(TCompareType AType, std::int64_t AValue, std::int64_t AFilterValue);
/// The same for date-times; two date-times closer than one millisecond are
/// equal (cmpLessThan: the property's date is earlier).
bool CompareDateTimes(TCompareType AType, strings::TDateTime AValue,
                      strings::TDateTime AFilterValue);

} // namespace morvane::rtl::files
