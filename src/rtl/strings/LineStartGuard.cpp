#include "rtl/strings/LineStartGuard.h"

namespace morvane::rtl::strings {

namespace {

constexpr StringView kGuardedLineStart = u"(?:^(?!(?<=\\r)\\n))";

bool IsAsciiLetter(Char c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsUpperAsciiLetter(Char c) { return c >= u'A' && c <= u'Z'; }

/// Copies pattern items to the result, guarding the circumflex assertions.
class TGuardWriter {
public:
    explicit TGuardWriter(StringView pattern) : FPattern(pattern) { FOut.reserve(pattern.size()); }

    String Run() && {
        while (FPos < FPattern.size())
            Item();
        return std::move(FOut);
    }

private:
    bool At(StringView text) const { return FPattern.substr(FPos).starts_with(text); }
    Char Peek(std::size_t ahead = 0) const {
        return FPos + ahead < FPattern.size() ? FPattern[FPos + ahead] : Char(0);
    }

    /// Copies n units unchanged.
    void Copy(std::size_t n) {
        n = std::min(n, FPattern.size() - FPos);
        FOut.append(FPattern.substr(FPos, n));
        FPos += n;
    }

    /// Copies up to and including the first `end` from the current position
    /// (to the end of the pattern when there is none).
    void CopyThrough(Char end) {
        const std::size_t found = FPattern.find(end, FPos);
        Copy(found == StringView::npos ? FPattern.size() - FPos : found - FPos + 1);
    }

    void Item() {
        const Char c = Peek();
        if (c == u'\\')
            return Escape();
        if (c == u'[')
            return CharacterClass();
        if (c == u'(')
            return GroupStart();
        if (c == u'^') {
            FOut.append(kGuardedLineStart);
            ++FPos;
            return;
        }
        Copy(1);
    }

    /// An escape sequence, with its braced argument (\p{^Lu}, \x{...}).
    void Escape() {
        const Char next = Peek(1);
        if (next == u'Q') {
            Copy(2);
            const std::size_t end = FPattern.find(u"\\E", FPos);
            Copy(end == StringView::npos ? FPattern.size() - FPos : end - FPos + 2);
            return;
        }
        if (next == u'c') { // \c followed by any character
            Copy(3);
            return;
        }
        Copy(2);
        if (IsAsciiLetter(next) && Peek() == u'{')
            CopyThrough(u'}');
    }

    void CharacterClass() {
        Copy(1);
        if (Peek() == u'^')
            Copy(1);
        if (Peek() == u']') // a leading ] is a member
            Copy(1);
        while (FPos < FPattern.size()) {
            const Char c = Peek();
            if (c == u']') {
                Copy(1);
                return;
            }
            if (c == u'\\') {
                Escape();
            } else if (c == u'[' && (Peek(1) == u':' || Peek(1) == u'.' || Peek(1) == u'=')) {
                // [:alpha:] and its kin end with the same mark and a ].
                const Char mark = Peek(1);
                const Char close[] = {mark, u']'};
                Copy(2);
                const std::size_t end = FPattern.find(StringView(close, 2), FPos);
                Copy(end == StringView::npos ? FPattern.size() - FPos : end - FPos + 2);
            } else {
                Copy(1);
            }
        }
    }

    void GroupStart() {
        if (At(u"(?#")) // comment
            return CopyThrough(u')');
        if (At(u"(?^")) { // option reset
            Copy(3);
            return;
        }
        if (At(u"(?C")) {
            Copy(3);
            return CalloutArgument();
        }
        if (At(u"(*") && IsUpperAsciiLetter(Peek(2))) // a verb with its name
            return CopyThrough(u')');
        Copy(1);
    }

    /// The string of a callout, whose delimiters include ^; a doubled
    /// delimiter stands for itself.
    void CalloutArgument() {
        Char end = Peek();
        if (end == u'{')
            end = u'}';
        else if (StringView(u"`'\"^%#$").find(end) == StringView::npos)
            return;
        Copy(1);
        while (FPos < FPattern.size()) {
            if (Peek() == end && Peek(1) == end) {
                Copy(2);
            } else if (Peek() == end) {
                Copy(1);
                return;
            } else {
                Copy(1);
            }
        }
    }

    StringView FPattern;
    std::size_t FPos = 0;
    String FOut;
};

/// Whether the verbs at the start of the pattern make CR alone the line end.
bool SetsCrNewline(StringView pattern) {
    while (pattern.starts_with(u"(*")) {
        const std::size_t end = pattern.find(u')');
        if (end == StringView::npos)
            return false;
        if (pattern.substr(0, end + 1) == u"(*CR)")
            return true;
        pattern.remove_prefix(end + 1);
    }
    return false;
}

} // namespace

String GuardLineStarts(StringView pattern) {
    if (pattern.find(u'^') == StringView::npos || SetsCrNewline(pattern))
        return String(pattern);
    return TGuardWriter(pattern).Run();
}

} // namespace morvane::rtl::strings
