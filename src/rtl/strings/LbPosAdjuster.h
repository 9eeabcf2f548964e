#pragma once
// Moving the line breaks of a text: its lines are joined and broken again
// before or after every occurrence of a delimiter, or after a number of
// characters, optionally keeping words whole and paragraphs apart.

#include "rtl/strings/StringSettings.h"
#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::rtl::strings {

class TStringLbPosAdjuster {
public:
    /// Where the new line breaks go (initially after MaxChars characters).
    TLineBreakOperation Operation() const { return FOperation; }
    void SetOperation(TLineBreakOperation value) { FOperation = value; }

    /// Maximum line length of lboAfterXChars, in UTF-16 units (initially 80).
    /// Values below 1 count as 1.
    std::int32_t MaxChars() const { return FMaxChars; }
    void SetMaxChars(std::int32_t value) { FMaxChars = value; }

    /// Break only at spaces (initially true).
    bool RetainWords() const { return FRetainWords; }
    void SetRetainWords(bool value) { FRetainWords = value; }

    /// The delimiter of lboBeforeOccurrence and lboAfterOccurrence, matched
    /// case-sensitively (initially empty: no breaks are added).
    const String& DelimitingText() const { return FDelimitingText; }
    void SetDelimitingText(String value) { FDelimitingText = std::move(value); }

    /// Adjust each paragraph on its own and keep the empty lines between
    /// paragraphs (initially true).
    bool RetainParagraphs() const { return FRetainParagraphs; }
    void SetRetainParagraphs(bool value) { FRetainParagraphs = value; }

    /// The text with its line breaks moved. Without RetainParagraphs the whole
    /// text is one block; with it, each run of lines that hold text is a
    /// block (joined with the break that ends it), and every empty line adds
    /// its own break between the adjusted blocks.
    ///
    /// A block: its breaks become single spaces (a break between spaces
    /// leaves one space, not three), then the new breaks are put in, of the
    /// kind the block used (CR LF when it has none):
    ///   lboBeforeOccurrence / lboAfterOccurrence  before / after every
    ///       occurrence of DelimitingText;
    ///   lboAfterXChars with RetainWords: words (split at every space) are
    ///       collected into lines up to MaxChars; a longer word stands alone
    ///       and is not cut;
    ///   lboAfterXChars without RetainWords: every line but the last holds
    ///       exactly MaxChars units (one less where a surrogate pair would be
    ///       cut: a character is never split).
    String Adjust(StringView AStrToProcess) const;

private:
    String AdjustBlock(StringView block) const;

    TLineBreakOperation FOperation = TLineBreakOperation::lboAfterXChars;
    std::int32_t FMaxChars = 80;
    bool FRetainWords = true;
    String FDelimitingText;
    bool FRetainParagraphs = true;
};

} // namespace morvane::rtl::strings
