#pragma once
// Changing the indentation of lines: by a fixed amount, or like another line
// (a line by number, a line at a distance, the nearest line with a text).

#include "rtl/lines/LineSelection.h"
#include "rtl/strings/StringSettings.h"

#include <optional>

namespace morvane::rtl::lines {

/// An indent, or no indent at all (`std::nullopt`): the value for a line that
/// keeps its indentation because its reference line does not exist. Distinct
/// from every text, the empty indent included.
using TIndent = std::optional<String>;

/// Set, increase or decrease an indent by Value tabs or spaces.
class TIndentPartInfo {
public:
    strings::TAmountType Amount = strings::TAmountType::amtPlus;
    std::int32_t Value = 1;
    strings::TWhiteSpace Whitespace = strings::TWhiteSpace::wstTab;

    /// The new indent derived from a text's indent: amtExactly gives Value
    /// white-space characters, amtPlus the text's indent followed by Value of
    /// them, amtMinus the text's indent without its first Value occurrences
    /// of the white-space character (other characters stay in place). No
    /// indent for no text. A Value below 0 counts as 0.
    TIndent AdjustIndent(std::optional<StringView> ALineText) const;
};

/// How the new indent of a line is found.
class TLineIndentChangeInfo {
public:
    TIndentPartInfo PartInfo;
    /// lioIndentBySpecification: the line's own indent, adjusted;
    /// lioIndentLikeLineX: the indent of line IntValue (1-based), adjusted;
    /// lioIndentLikeLineRel: the indent of the line IntValue lines above
    /// (repAbove) or below (repBeyond), adjusted; lioIndentLikeLineWithTxt:
    /// the indent of the nearest line above or below that contains TextValue
    /// (case ignored), adjusted.
    TLineIndentOperation Operation = TLineIndentOperation::lioIndentBySpecification;
    strings::TRelativePosition RelPos = strings::TRelativePosition::repAbove;
    std::int32_t IntValue = 0;
    /// Variables already expanded.
    String TextValue;

    /// The line whose indent line `ALineNo` (0-based) takes, on the text as it
    /// is; -1 when it does not exist, and for the relative operations with a
    /// RelPos other than repAbove and repBeyond.
    std::int32_t GetReferenceLine(const TLines& ALines, std::int32_t ALineNo) const;
    /// The new indent of line `ALineNo`: the adjusted indent of its reference
    /// line, or no indent when there is none.
    TIndent GetIndent(const TLines& ALines, std::int32_t ALineNo) const;
};

/// The lines whose indentation changes.
class TLineIndentAreaInfo : public TRangeAndFilterInfo {
public:
    /// All lines, one line, a range by numbers, the ranges by text, or the
    /// selected filtered lines.
    TLineIndentArea IndentArea = TLineIndentArea::liaIndentAllLines;
};

class TLineIndenter {
public:
    TLineIndentAreaInfo IndentAreaInfo;
    TLineIndentChangeInfo IndentChangeInfo;

    /// Gives every selected line that lies in the text its new indent followed
    /// by its text without its old indent; a line without a new indent stays
    /// as it is. Every line takes its indent from the text before the
    /// operation: line IntValue's indent is read once, and the relative
    /// operations handle the lines from the last to the first (repAbove) or
    /// from the first to the last (repBeyond), so that a reference line is
    /// read before it changes. Only texts change; breaks and hidden lines do
    /// not.
    text::TLines& Indent(text::TLines& ALines) const;

    /// The indent of a text: its longest prefix of characters up to U+0020
    /// (spaces, tabs, other control characters). A view into `AStr`.
    static StringView GetIndentOfStr(StringView AStr);
    /// The text after its indent. A view into `AStr`.
    static StringView RemoveIndent(StringView AStr);

private:
    TLineNumberList LinesToIndent(const TLines& ALines) const;
};

} // namespace morvane::rtl::lines
