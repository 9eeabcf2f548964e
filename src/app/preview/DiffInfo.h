#pragma once
// The comparison figures of one source entry: how many lines changed, and
// the line and character counts of the source text and of the result.

#include <cstdint>

namespace morvane::app::preview {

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
};

} // namespace morvane::app::preview
