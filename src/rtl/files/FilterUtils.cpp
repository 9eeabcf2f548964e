/*
 * Supplies the captions of the comparisons, sorts the comparisons into groups and evaluates them.
 * A negated comparison is in most cases reduced to its positive partner, tested as that, and the
 * result flipped, so PositiveCompareType is the one place that defines the pairs. An evaluator
 * given a comparison from outside its group returns false, even for a negated one, so a caller has
 * to pick the evaluator by the comparison's group. The group tests rely on the declaration order
 * of TCompareType. The functions share no state.
 */
#include "rtl/files/FilterUtils.h"

#include "rtl/strings/RegExInfo.h"
#include "rtl/strings/Utils.h"

#include <charconv>
#include <chrono>
#include <string>

namespace morvane::rtl::files {

namespace {

// Both captions view string literals, so they stay valid after Captions returns. An empty
// LineFilter stands for a comparison without a line-filter caption.
struct TCaptions {
    StringView General;
    StringView LineFilter;
};

// The switch has no default label, so a compiler that checks enum switches can report a comparison
// added without captions. The return after it covers a value that is none of the enumerators.
TCaptions Captions(TCompareType AType) {
    using enum TCompareType;
    switch (AType) {
    case cmpUnknown:
        return {};
    case cmpContainsStr:
    case cmpContainsType:
        return {u"Enthält", u"Zeile enthält"};
    case cmpContainsNotStr:
    case cmpContainsNotType:
        return {u"Enthält nicht", u"Zeile enthält nicht"};
    case cmpStartsStr:
    case cmpStartsType:
        return {u"Beginnt mit", u"Zeile beginnt mit"};
    case cmpStartsNotStr:
    case cmpStartsNotType:
        return {u"Beginnt nicht mit", u"Zeile beginnt nicht mit"};
    case cmpEndsStr:
    case cmpEndsType:
        return {u"Endet mit", u"Zeile endet mit"};
    case cmpEndsNotStr:
    case cmpEndsNotType:
        return {u"Endet nicht mit", u"Zeile endet nicht mit"};
    case cmpIsEqualToStr:
        return {u"Entspricht", u"Zeile entspricht"};
    case cmpIsUnequalToStr:
        return {u"Entspricht nicht", u"Zeile entspricht nicht"};
    case cmpIsEqual:
        return {u"Ist gleich", u"Zeile entspricht"};
    case cmpIsUnequal:
        return {u"Ist ungleich", u"Zeile entspricht nicht"};
    case cmpIsEmpty:
        return {u"Ist leer", u"Zeile ist leer"};
    case cmpIsNotEmpty:
        return {u"Ist nicht leer", u"Zeile ist nicht leer"};
    case cmpLessThan:
        return {u"Ist kleiner als", {}};
    case cmpLessThanOrEqual:
        return {u"Ist kleiner gleich", {}};
    case cmpGreaterThan:
        return {u"Ist größer als", {}};
    case cmpGreaterThanOrEqual:
        return {u"Ist größer gleich", {}};
    case cmpMatchesRegex:
        return {u"Enthält Regex-Muster", u"Zeile enthält Regex-Muster"};
    case cmpDoesNotContainRegex:
        return {u"Enthält nicht Regex-Muster", u"Zeile enthält nicht Regex-Muster"};
    }
    return {};
}

// Both ends are inclusive. The test goes by declaration order, so a comparison inserted between
// AFirst and ALast joins that group without further change.
bool Between(TCompareType AType, TCompareType AFirst, TCompareType ALast) {
    return Ord(AType) >= Ord(AFirst) && Ord(AType) <= Ord(ALast);
}

// Line breaks do not count, so ReadInteger rejects "12" followed by a line feed.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}

// Trims the text, narrows it to ASCII and leaves the conversion and the range check to
// std::from_chars. For example, " +42 " is trimmed to "+42" and read as 42, while "4 2" fails at
// the inner space.
template <class Int> std::optional<Int> ReadInteger(StringView AText) {
    while (!AText.empty() && IsSpace(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && IsSpace(AText.back()))
        AText.remove_suffix(1);
    std::string ascii;
    ascii.reserve(AText.size());
    for (std::size_t i = 0; i < AText.size(); ++i) {
        const char16_t c = AText[i];
        // A sign is accepted at the first position only. Without that, "+-5" would lose its plus
        // below and be read as -5.
        const bool sign = i == 0 && (c == u'+' || c == u'-');
        if (!sign && (c < u'0' || c > u'9'))
            return std::nullopt;
        // Only digits and signs get this far, so the cast to char loses nothing.
        ascii += static_cast<char>(c);
    }
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is stepped over here.
    if (first != last && *first == '+')
        ++first;
    Int value{};
    const auto [end, error] = std::from_chars(first, last, value);
    // An empty text and a lone sign have no digits to convert, and a number too large for Int
    // comes back as an error: "2147483648" gives nothing as a 32-bit integer but is read as a
    // 64-bit one.
    if (error != std::errc{} || end != last || first == last)
        return std::nullopt;
    return value;
}

} // namespace

StringView CompareTypeCaption(TCompareType AType) {
    return Captions(AType).General;
}

String CompareTypeCaptionLower(TCompareType AType) {
    String caption(CompareTypeCaption(AType));
    // Only A to Z are lowered, which is enough for the present captions; one starting with an
    // umlaut would stay as it is. The check for empty guards front() for cmpUnknown.
    if (!caption.empty() && caption.front() >= u'A' && caption.front() <= u'Z')
        caption.front() = static_cast<char16_t>(caption.front() - u'A' + u'a');
    return caption;
}

StringView LineFilterCompareTypeCaption(TCompareType AType) {
    return Captions(AType).LineFilter;
}

TCompareTypes TextCompareTypes() {
    using enum TCompareType;
    return {cmpContainsStr, cmpContainsNotStr, cmpStartsStr,    cmpStartsNotStr,
            cmpEndsStr,     cmpEndsNotStr,     cmpIsEqualToStr, cmpIsUnequalToStr,
            cmpIsEmpty,     cmpIsNotEmpty,     cmpMatchesRegex, cmpDoesNotContainRegex};
}

TCompareTypes CharTypeCompareTypes() {
    using enum TCompareType;
    return {cmpContainsType,  cmpContainsNotType, cmpStartsType,
            cmpStartsNotType, cmpEndsType,        cmpEndsNotType};
}

// The set needs several evaluators: the two contains comparisons belong to the text functions, the
// six relations to CompareNumbers or CompareDateTimes, and the patterns to CompareRegex.
TCompareTypes NumberCompareTypes() {
    using enum TCompareType;
    return {cmpContainsStr,  cmpContainsNotStr,     cmpIsEqual,     cmpIsUnequal,
            cmpLessThan,     cmpLessThanOrEqual,    cmpGreaterThan, cmpGreaterThanOrEqual,
            cmpMatchesRegex, cmpDoesNotContainRegex};
}

// Narrower than TextCompareTypes: the empty tests and the patterns are offered for text too, but
// CompareEmpty and CompareRegex evaluate them.
bool IsTextCompareType(TCompareType AType) {
    return Between(AType, TCompareType::cmpContainsStr, TCompareType::cmpIsUnequalToStr);
}

bool IsCharTypeCompareType(TCompareType AType) {
    return Between(AType, TCompareType::cmpContainsType, TCompareType::cmpEndsNotType);
}

bool IsOrderCompareType(TCompareType AType) {
    using enum TCompareType;
    // Two tests are needed because cmpIsEmpty and cmpIsNotEmpty are declared between cmpIsUnequal
    // and cmpLessThan.
    return AType == cmpIsEqual || AType == cmpIsUnequal ||
           Between(AType, cmpLessThan, cmpGreaterThanOrEqual);
}

bool IsNegatedCompareType(TCompareType AType) {
    return PositiveCompareType(AType) != AType;
}

// The order relations are returned unchanged although cmpLessThan and cmpGreaterThanOrEqual are
// opposites, so IsNegatedCompareType is false for both.
TCompareType PositiveCompareType(TCompareType AType) {
    using enum TCompareType;
    switch (AType) {
    case cmpContainsNotStr:
        return cmpContainsStr;
    case cmpStartsNotStr:
        return cmpStartsStr;
    case cmpEndsNotStr:
        return cmpEndsStr;
    case cmpIsUnequalToStr:
        return cmpIsEqualToStr;
    case cmpIsUnequal:
        return cmpIsEqual;
    case cmpIsNotEmpty:
        return cmpIsEmpty;
    case cmpContainsNotType:
        return cmpContainsType;
    case cmpStartsNotType:
        return cmpStartsType;
    case cmpEndsNotType:
        return cmpEndsType;
    case cmpDoesNotContainRegex:
        return cmpMatchesRegex;
    case cmpUnknown:
    case cmpContainsStr:
    case cmpStartsStr:
    case cmpEndsStr:
    case cmpIsEqualToStr:
    case cmpIsEqual:
    case cmpIsEmpty:
    case cmpLessThan:
    case cmpLessThanOrEqual:
    case cmpGreaterThan:
    case cmpGreaterThanOrEqual:
    case cmpContainsType:
    case cmpStartsType:
    case cmpEndsType:
    case cmpMatchesRegex:
        return AType;
    }
    return AType;
}

// The results are views into the characters of AValue and must not outlive them. For example, "a",
// CR LF, CR LF, "b" gives "a" and "b", because the empty line between the pairs is dropped.
std::vector<StringView> SplitAlternatives(StringView AValue) {
    std::vector<StringView> lines;
    std::size_t start = 0;
    // The index runs one past the last character, so a last line without a line break is added as
    // well.
    for (std::size_t i = 0; i <= AValue.size(); ++i) {
        const bool atEnd = i == AValue.size();
        if (!atEnd && AValue[i] != u'\r' && AValue[i] != u'\n')
            continue;
        if (i > start)
            lines.push_back(AValue.substr(start, i - start));
        if (!atEnd && AValue[i] == u'\r' && i + 1 < AValue.size() && AValue[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

std::vector<StringView> LineFilterAlternatives(StringView AValue) {
    // One CR LF pair anywhere switches to full splitting, which then also breaks at a lone LF:
    // "a", CR LF, "b", LF, "c" gives three alternatives.
    if (AValue.find(u"\r\n") != StringView::npos)
        return SplitAlternatives(AValue);
    // An empty value gives no alternative instead of one empty one, so in CompareTextAlternatives
    // the positive comparisons fail and the negated ones pass.
    if (AValue.empty())
        return {};
    return {AValue};
}

bool CompareTextValue(TCompareType AType, StringView AText, StringView AValue, bool AIgnoreCase,
                      bool AWholeWords) {
    if (!IsTextCompareType(AType))
        return false;
    const TCompareType positive = PositiveCompareType(AType);
    bool passes = false;
    using enum TCompareType;
    // The strings functions take the value searched for first and the text second, the reverse of
    // this function's parameters.
    if (positive == cmpContainsStr)
        passes = strings::TextContains(AValue, AText, AIgnoreCase, AWholeWords);
    else if (positive == cmpStartsStr)
        passes = strings::TextStartsWith(AValue, AText, AIgnoreCase, AWholeWords);
    else if (positive == cmpEndsStr)
        passes = strings::TextEndsWith(AValue, AText, AIgnoreCase, AWholeWords);
    else
        passes = AText == AValue;
    // Comparing with the negation flag flips the result for a negated type: with cmpStartsNotStr
    // and a text that does start with the value, true != true gives false.
    return passes != IsNegatedCompareType(AType);
}

bool CompareTextAlternatives(TCompareType AType, StringView AText,
                             std::span<const StringView> AAlternatives, bool AIgnoreCase,
                             bool AWholeWords) {
    if (!IsTextCompareType(AType))
        return false;
    const TCompareType positive = PositiveCompareType(AType);
    // The positive partner is tested even for a negated type, and the first match decides. For
    // "abc" with the alternatives "a" and "x", cmpContainsNotStr fails at "a"; testing the negated
    // type per alternative would let "x" pass it.
    for (StringView alternative : AAlternatives)
        if (CompareTextValue(positive, AText, alternative, AIgnoreCase, AWholeWords))
            return positive == AType;
    return positive != AType;
}

bool CompareEmpty(TCompareType AType, StringView AText) {
    if (AType == TCompareType::cmpIsEmpty)
        return AText.empty();
    if (AType == TCompareType::cmpIsNotEmpty)
        return !AText.empty();
    return false;
}

bool CompareCharType(TCompareType AType, StringView AText, strings::TCharType ACharType) {
    using strings::TCharTypeInfo;
    using enum TCompareType;
    bool passes = false;
    switch (PositiveCompareType(AType)) {
    case cmpContainsType:
        passes = TCharTypeInfo::ContainsType(AText, ACharType);
        break;
    case cmpStartsType:
        passes = TCharTypeInfo::StartsType(AText, ACharType);
        break;
    case cmpEndsType:
        passes = TCharTypeInfo::EndsType(AText, ACharType);
        break;
    default:
        // Returns before the negation step, which would otherwise turn an unrelated negated type
        // such as cmpIsUnequal into a pass.
        return false;
    }
    return passes != IsNegatedCompareType(AType);
}

bool CompareRegex(TCompareType AType, StringView AText, StringView APattern, bool AIgnoreCase) {
    if (PositiveCompareType(AType) != TCompareType::cmpMatchesRegex)
        return false;
    bool matches = false;
    // An empty text never reaches the pattern, so even a pattern that can match nothing, such as
    // "a*", fails on it and cmpDoesNotContainRegex passes.
    if (!AText.empty()) {
        strings::TRegExInfo regEx;
        regEx.SetRegEx(String(APattern));
        regEx.SetMultiLine(false);
        regEx.SetIgnoreCase(AIgnoreCase);
        // Only a start position above 0 counts as a match.
        matches = regEx.GetMatchRange(AText, 1).StartPos > 0;
    }
    return matches != IsNegatedCompareType(AType);
}

std::optional<std::int32_t> ReadInt32(StringView AText) {
    return ReadInteger<std::int32_t>(AText);
}

std::optional<std::int64_t> ReadInt64(StringView AText) {
    return ReadInteger<std::int64_t>(AText);
}

bool CompareNumbers(TCompareType AType, std::int64_t AValue, std::int64_t AFilterValue) {
    using enum TCompareType;
    switch (AType) {
    case cmpIsEqual:
        return AValue == AFilterValue;
    case cmpIsUnequal:
        return AValue != AFilterValue;
    case cmpLessThan:
        return AValue < AFilterValue;
    case cmpLessThanOrEqual:
        return AValue <= AFilterValue;
    case cmpGreaterThan:
        return AValue > AFilterValue;
    case cmpGreaterThanOrEqual:
        return AValue >= AFilterValue;
    default:
        return false;
    }
}

bool CompareDateTimes(TCompareType AType, strings::TDateTime AValue,
                      strings::TDateTime AFilterValue) {
    using std::chrono::milliseconds;
    const auto difference = AValue - AFilterValue;
    // The bounds are exclusive, so a difference of exactly 1 ms is unequal. Equality is not
    // transitive: times at 0, 0.6 and 1.2 ms are equal in neighbouring pairs, but the first and
    // last are not.
    const bool equal = difference < milliseconds(1) && difference > -milliseconds(1);
    // Exactly one of equal, earlier and later is true, which is why "less or equal" can be
    // answered as not later. A value 0.4 ms after the filter's is equal, so it fails
    // cmpGreaterThan and passes cmpGreaterThanOrEqual.
    const bool earlier = !equal && difference < difference.zero();
    const bool later = !equal && difference > difference.zero();
    using enum TCompareType;
    switch (AType) {
    case cmpIsEqual:
        return equal;
    case cmpIsUnequal:
        return !equal;
    case cmpLessThan:
        return earlier;
    case cmpLessThanOrEqual:
        return !later;
    case cmpGreaterThan:
        return later;
    case cmpGreaterThanOrEqual:
        return !earlier;
    default:
        return false;
    }
}

} // namespace morvane::rtl::files
