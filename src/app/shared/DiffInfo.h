#pragma once
// The comparison figures of one source entry: how many lines changed, and
// the line and character counts of the source text and of the result.

#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::app::shared {

struct TDiffInfo {
    std::int32_t ChangedLines = 0;
    std::int32_t OriginalLinesCount = 0;
    std::int32_t NewLinesCount = 0;
    std::int32_t DisplayedOriginalLinesCount = -1;
    std::int32_t DisplayedNewLinesCount = -1;
    std::int32_t OriginalCharsCount = 0;
    std::int32_t NewCharsCount = 0;

    /// Counts to 0, the two displayed counts to -1.
    void Reset() { *this = TDiffInfo{}; }

    /// "Original (" [shown "/"] count " Zeilen)": the shown count only when
    /// the text is shown shortened.
    rtl::strings::String OriginalHeader() const;
    /// "Vorschau (...)" as the source header, then " [ +d ]" or " [ -d ]"
    /// when the source has lines and the result has d more or fewer.
    rtl::strings::String PreviewHeader() const;
    /// The change of the line count for the file list: "+d", "+/- 0" or "-d"
    /// and " Zeilen"; "+/- 0 Zeilen" for an unchecked entry.
    rtl::strings::String ChangedLinesText(bool AChecked) const;
    /// The same for the character counts, with " Zeichen".
    rtl::strings::String ChangedCharsText(bool AChecked) const;
    /// "n.v." for an entry no preview covers, else "ja" or "nein".
    static rtl::strings::String ChangeStateText(bool ACovered, bool ADiffers);
};

} // namespace morvane::app::shared

namespace morvane::app::preview {
// The figures are the preview's; the source entries hold them too.
using shared::TDiffInfo;
} // namespace morvane::app::preview
