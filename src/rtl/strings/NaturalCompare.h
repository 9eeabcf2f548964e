#pragma once
// Natural order of texts: runs of digits compare by their value, so "file2"
// comes before "file10".

#include "rtl/strings/Types.h"

#include <vector>

namespace morvane::rtl::strings {

/// A text cut into the tokens of natural comparison, made once and compared
/// often (sorting).
///
/// Tokens: a decimal digit (Unicode Nd) continues a token that ends with a
/// digit and otherwise starts one; any other character continues a token
/// that ends with a non-digit and otherwise starts one. Unless leading zeros
/// are ignored, "0" never starts a token: it is appended to the last token,
/// whatever that ends with, and dropped at the very start.
class TNaturalKey {
public:
    TNaturalKey() = default;
    TNaturalKey(StringView AText, bool AIgnoreLeadingZeros);

    /// Negative, 0 or positive as A sorts before, with or after B:
    /// token by token, two tokens that begin with a digit compare as numbers
    /// (the shorter one padded with "0" in front); any other token is
    /// rewritten by itself — one that begins with a letter as ":" and its
    /// upper case, one that begins with neither letter nor digit as "." and
    /// itself, one that begins with a digit unchanged — and tokens compare as
    /// these texts followed by CR LF, by UTF-16 code units. So at the same
    /// token index punctuation sorts before numbers and numbers before
    /// words; a text whose tokens all equal the first tokens of the other
    /// sorts first.
    static int Compare(const TNaturalKey& A, const TNaturalKey& B);

    /// Appends to AOut a text whose order by UTF-16 code units is the order
    /// of Compare, so that a sort of many keys compares plain texts: each
    /// token as Compare sees it, a number as "0", its length in digits
    /// (leading zeros left out) as one unit, and its digits. False, with
    /// AOut unspecified, for a key no such text exists for: a token holding
    /// CR or LF, a digit outside ASCII (such a number may sort before a word
    /// and after a shorter number that sorts after the same word), or a
    /// number of 65,536 digits or more.
    bool AppendSortKey(String& AOut) const;

private:
    enum class TTokenKind { Digits, Letter, Other };
    struct TToken {
        TTokenKind Kind = TTokenKind::Other;
        String Raw;  ///< as in the text
        String Text; ///< upper case for Letter tokens, else Raw
    };
    static int CompareTokens(const TToken& A, const TToken& B, bool& AAmbiguous);
    static String Joined(const TNaturalKey& AKey, const TNaturalKey& AOther);

    std::vector<TToken> FTokens;
};

/// TNaturalKey::Compare of two texts.
int NaturalCompare(StringView A, StringView B, bool AIgnoreLeadingZeros);

} // namespace morvane::rtl::strings
