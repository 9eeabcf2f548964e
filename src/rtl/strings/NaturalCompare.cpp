/*
 * Orders texts so that the numbers inside them compare by value. The constructor cuts a text into
 * tokens once, and Compare walks two such keys in step until CompareTokens finds a difference.
 * Only when a token's own CR LF blurs where it ends does Compare fall back on the whole texts
 * built by Joined. AppendSortKey writes the same order into one plain string, or returns false for
 * a key it cannot encode.
 */
#include "rtl/strings/NaturalCompare.h"

#include "rtl/strings/Utils.h"

#include <algorithm>

namespace morvane::rtl::strings {

namespace {

constexpr Char kCr = u'\r';
constexpr Char kLf = u'\n';

int Sign(std::ptrdiff_t AValue) {
    return AValue < 0 ? -1 : (AValue > 0 ? 1 : 0);
}

/// The unit at AIndex of APrefix + AText + CR LF (APrefix 0 = none).
Char UnitAt(Char APrefix, StringView AText, std::size_t AIndex) {
    if (APrefix != 0) {
        if (AIndex == 0)
            return APrefix;
        --AIndex;
    }
    if (AIndex < AText.size())
        return AText[AIndex];
    return AIndex == AText.size() ? kCr : kLf;
}

} // namespace

TNaturalKey::TNaturalKey(StringView AText, bool AIgnoreLeadingZeros) {
    bool lastEndsWithDigit = false;
    for (std::size_t i = 0; i < AText.size();) {
        const char32_t c = CodePointAt(AText, i);
        const std::size_t units = CharUnitsAt(AText, i);
        const StringView unitsOfChar = AText.substr(i, units);
        i += units;
        const bool digit = IsDecimalDigitChar(c);
        // A zero extends the last token whatever its kind, and makes it count as ending with a
        // digit. So "a05b" becomes "a05", a Letter token, and "b", while "007" becomes just "7".
        if (!AIgnoreLeadingZeros && c == U'0') {
            if (!FTokens.empty()) {
                FTokens.back().Raw += unitsOfChar;
                lastEndsWithDigit = true;
            }
            continue;
        }
        if (!FTokens.empty() && lastEndsWithDigit == digit) {
            FTokens.back().Raw += unitsOfChar;
        } else {
            TToken token;
            token.Kind = digit ? TTokenKind::Digits
                               : (IsLetterChar(c) ? TTokenKind::Letter : TTokenKind::Other);
            token.Raw = String(unitsOfChar);
            FTokens.push_back(std::move(token));
        }
        lastEndsWithDigit = digit;
    }
    // Runs after the loop because a token can grow until the text ends. Only Letter tokens lose
    // their case, so "-a" and "-A" stay different.
    for (TToken& token : FTokens)
        token.Text = token.Kind == TTokenKind::Letter ? UpperCase(token.Raw) : token.Raw;
}

int TNaturalKey::CompareTokens(const TToken& A, const TToken& B, bool& AAmbiguous) {
    if (A.Kind == TTokenKind::Digits && B.Kind == TTokenKind::Digits) {
        // Left-padded with "0" to the same length; the CR LF that follows
        // is then the same on both sides.
        const std::size_t length = std::max(A.Text.size(), B.Text.size());
        const std::size_t padA = length - A.Text.size();
        const std::size_t padB = length - B.Text.size();
        for (std::size_t k = 0; k < length; ++k) {
            // For "7" against "12", padA is 1, so the first step compares "0" with "1" and returns
            // -1.
            const Char a = k < padA ? u'0' : A.Text[k - padA];
            const Char b = k < padB ? u'0' : B.Text[k - padB];
            if (a != b)
                return a < b ? -1 : 1;
        }
        return 0;
    }
    auto prefix = [](const TToken& token) -> Char {
        switch (token.Kind) {
        case TTokenKind::Letter:
            // The marks enclose the ASCII digits in code order: "." is U+002E, "0" to "9" are
            // U+0030 to U+0039, ":" is U+003A. Digits therefore need no mark.
            return u':';
        case TTokenKind::Other:
            return u'.';
        case TTokenKind::Digits:
            return 0;
        }
        return 0;
    };
    const Char prefixA = prefix(A);
    const Char prefixB = prefix(B);
    // The 2 counts the CR LF that UnitAt supplies past the text. Where "ab" goes on with "B", "a"
    // already gives CR and sorts first; a tab is below CR and would sort before that end.
    const std::size_t lengthA = (prefixA ? 1 : 0) + A.Text.size() + 2;
    const std::size_t lengthB = (prefixB ? 1 : 0) + B.Text.size() + 2;
    const std::size_t common = std::min(lengthA, lengthB);
    for (std::size_t k = 0; k < common; ++k) {
        const Char a = UnitAt(prefixA, A.Text, k);
        const Char b = UnitAt(prefixB, B.Text, k);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (lengthA != lengthB)
        AAmbiguous = true; // a token holds CR LF: the comparison runs on
    return Sign(static_cast<std::ptrdiff_t>(lengthA) - static_cast<std::ptrdiff_t>(lengthB));
}

String TNaturalKey::Joined(const TNaturalKey& AKey, const TNaturalKey& AOther) {
    const std::size_t common = std::min(AKey.FTokens.size(), AOther.FTokens.size());
    String joined;
    for (std::size_t i = 0; i < AKey.FTokens.size(); ++i) {
        const TToken& token = AKey.FTokens[i];
        if (i >= common) {
            joined += token.Raw;
        } else if (token.Kind == TTokenKind::Digits &&
                   AOther.FTokens[i].Kind == TTokenKind::Digits) {
            // Pads as CompareTokens does, so numbers of equal value stay equal text and leave the
            // decision to a later token.
            const std::size_t other = AOther.FTokens[i].Text.size();
            if (other > token.Text.size())
                joined.append(other - token.Text.size(), u'0');
            joined += token.Text;
        } else if (token.Kind == TTokenKind::Letter) {
            joined += u':';
            joined += token.Text;
        } else if (token.Kind == TTokenKind::Other) {
            joined += u'.';
            joined += token.Text;
        } else {
            joined += token.Text;
        }
        joined += u"\r\n";
    }
    return joined;
}

int TNaturalKey::Compare(const TNaturalKey& A, const TNaturalKey& B) {
    const std::size_t common = std::min(A.FTokens.size(), B.FTokens.size());
    for (std::size_t i = 0; i < common; ++i) {
        bool ambiguous = false;
        const int result = CompareTokens(A.FTokens[i], B.FTokens[i], ambiguous);
        // Tested before the result, which in this case reflects only the two token lengths and not
        // what follows the embedded CR LF.
        if (ambiguous)
            return Sign(Joined(A, B).compare(Joined(B, A)));
        if (result != 0)
            return result;
    }
    // All shared tokens are equal here, so the key with fewer tokens comes first: "file" before
    // "file2".
    return Sign(static_cast<std::ptrdiff_t>(A.FTokens.size()) -
                static_cast<std::ptrdiff_t>(B.FTokens.size()));
}

bool TNaturalKey::AppendSortKey(String& AOut) const {
    for (const TToken& token : FTokens) {
        for (const Char unit : token.Text)
            if (unit == kCr || unit == kLf || (token.Kind == TTokenKind::Digits && unit > u'9'))
                return false;
        if (token.Kind == TTokenKind::Digits) {
            // Padding with "0" on the left makes equal lengths compare digit
            // by digit, and a longer number (without its leading zeros) the
            // greater one.
            const std::size_t first = token.Text.find_first_not_of(u'0');
            const StringView digits =
                first == String::npos ? StringView() : StringView(token.Text).substr(first);
            if (digits.size() > 0xFFFF)
                return false;
            // "2" is written as "0", U+0001, "2" and "10" as "0", U+0002, "10", so the length
            // decides before any digit. A number of zeros alone gets length 0 and sorts lowest.
            // The length also marks where the number ends, so no CR LF follows.
            AOut += u'0';
            AOut += static_cast<Char>(digits.size());
            AOut += digits;
            continue;
        }
        AOut += token.Kind == TTokenKind::Letter ? u':' : u'.';
        AOut += token.Text;
        AOut += kCr;
        AOut += kLf;
    }
    return true;
}

int NaturalCompare(StringView A, StringView B, bool AIgnoreLeadingZeros) {
    return TNaturalKey::Compare(TNaturalKey(A, AIgnoreLeadingZeros),
                                TNaturalKey(B, AIgnoreLeadingZeros));
}

} // namespace morvane::rtl::strings
