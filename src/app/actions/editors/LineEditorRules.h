#pragma once
// The editors of the blank-line deletion, the indentation and the line
// ranges by numbers without their controls.

#include "app/actions/SerTypes.h"
#include "app/actions/editors/EditorTexts.h"

#include <cstdint>
#include <vector>

namespace morvane::app::actions::editors {

// ---- blank lines ----

struct TBlankLineView {
    rtl::lines::TLineDeleteOperation Operation =
        rtl::lines::TLineDeleteOperation::ldoDeleteBlanksSurroundingLines;
    std::int32_t Number = 1; ///< "die Leerzeile Nr." (1-based as shown)
    bool FromEnd = false;
    std::int32_t MoreThan = 1; ///< "mehr als" X "aufeinanderfolgende"
    rtl::strings::TTrimType Ends = rtl::strings::TTrimType::trtBoth;
    bool operator==(const TBlankLineView&) const = default;
};

/// The four blank-line operations in display order, with their captions.
std::vector<rtl::lines::TLineDeleteOperation> BlankLineOperations();
StringView BlankLineOperationCaption(rtl::lines::TLineDeleteOperation AOperation);
/// "am Anfang und Ende", "am Anfang", "am Ende".
std::vector<rtl::strings::TTrimType> BlankLineEnds();
StringView BlankLineEndsCaption(rtl::strings::TTrimType AType);

TBlankLineView LoadBlankLines(const TBlankLineData& ARecord);
/// Value = X for "mehr als" and 1 for the other operations; OcrIndex = the
/// number shown minus one; the other fields as shown.
void SaveBlankLines(const TBlankLineView& AView, TBlankLineData& ARecord);

// ---- indentation (the right side of "Zeilen einrücken") ----

/// The fields the part type's editor shows.
struct TIndentFields {
    bool Amount = false;     ///< "Genau"/"Plus"/"Minus", the count and "Tabs"/"Leerzeichen"
    bool LineNumber = false; ///< "Zeile Nr."
    bool Distance = false;   ///< the distance with "darüber"/"darunter"
    bool Text = false;       ///< "Zeile mit Text:"
    bool operator==(const TIndentFields&) const = default;
};
TIndentFields IndentFieldsOf(TOperationPartType APartType);
StringView AmountCaption(rtl::strings::TAmountType AType);
StringView WhiteSpaceCaption(rtl::strings::TWhiteSpace AType);
/// Only repAbove and repBeyond are offered; any other stored value is shown
/// as "darüber".
bool IndentIsBelow(rtl::strings::TRelativePosition APosition);

// ---- line ranges by numbers ----

/// The three forms of a range of lines by numbers.
enum class TLineRangeForm { lrfFirstLines, lrfLastLines, lrfBetween };

struct TLineRangeView {
    TLineRangeForm Form = TLineRangeForm::lrfFirstLines;
    std::int32_t Start = 1;        ///< X
    bool StartFromEnd = false;     ///< line X "vom Ende"
    std::int32_t End = 1;          ///< Y
    bool EndIsLineFromEnd = false; ///< "bis Zeile X vom Ende", else "genau X Zeilen"
    bool operator==(const TLineRangeView&) const = default;
};

/// Whether the part type is a range of lines by numbers (the record then
/// holds line numbers).
bool IsLineRangeByNumbers(TOperationPartType APartType);
StringView LineRangeFormCaption(TLineRangeForm AForm);
/// Which fields the form shows besides X.
bool LineRangeShowsStartCount(TLineRangeForm AForm);
bool LineRangeShowsEnd(TLineRangeForm AForm);

/// repUntil: the first lines, repFrom: the last lines, anything else the
/// range between.
TLineRangeView LoadLineRange(const TRelCharPosData& ARecord);
/// The form's relative position and X in StartPos; for the range between
/// also the counting of X and the end. Fields a form does not show keep
/// their stored values.
void SaveLineRange(const TLineRangeView& AView, TRelCharPosData& ARecord);

} // namespace morvane::app::actions::editors
