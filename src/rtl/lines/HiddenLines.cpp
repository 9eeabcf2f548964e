#include "rtl/lines/HiddenLines.h"

#include <cstddef>

namespace morvane::rtl::lines {

using text::TLine;

namespace {

/// The last hidden line of a line (in its innermost level that holds a line)
/// and that level; null when the line hides nothing.
TLine* LastHiddenLine(TLine& ALine, std::size_t& ALevel) {
    text::TFilteredLinesList& levels = ALine.FilteredLines();
    for (std::size_t level = levels.size(); level > 0; --level)
        if (!levels[level - 1].empty()) {
            ALevel = level - 1;
            return levels[level - 1].back().get();
        }
    return nullptr;
}

/// The line whose level `ADepth` is the end of `ALine`'s hidden lines for a
/// line of that depth: `ALine` itself, unless its hidden lines end with a line
/// that is hidden deeper than `ADepth` (and so can hide lines of that depth
/// after itself); then the search goes on from that line.
TLine& OwnerAtDepth(TLine& ALine, std::size_t ADepth) {
    TLine* owner = &ALine;
    std::size_t level = 0;
    while (TLine* last = LastHiddenLine(*owner, level)) {
        if (ADepth >= level)
            break;
        // A line hidden at depth `level` passed that many filters.
        if (last->FilteredLines().size() < level)
            last->FilteredLines().resize(level);
        owner = last;
    }
    return *owner;
}

} // namespace

void AppendHiddenLines(TLine& ADest, TLine& ASrc) {
    if (&ADest == &ASrc)
        return;
    text::TFilteredLinesList& source = ASrc.FilteredLines();
    if (ADest.FilteredLines().size() < source.size())
        ADest.FilteredLines().resize(source.size());
    // Outermost first: that is the order of the hidden lines in the text.
    for (std::size_t depth = 0; depth < source.size(); ++depth) {
        if (source[depth].empty())
            continue;
        TLine& owner = OwnerAtDepth(ADest, depth);
        if (owner.FilteredLines().size() <= depth)
            owner.FilteredLines().resize(depth + 1);
        owner.FilteredLines()[depth].AddFromList(source[depth]);
    }
}

text::TLinePtr NewHiddenLinesHolder(const TLine& AModel) {
    text::TLinePtr holder = TLine::Create();
    holder->AssignFilteredListOnly(AModel);
    return holder;
}

text::TLinePtr TakeHiddenLines(text::TLines& ALines, text::TRange ABlock) {
    text::TLinePtr holder = NewHiddenLinesHolder(ALines.LeadLine());
    for (std::int32_t i = ABlock.Start; i <= ABlock.Stop; ++i)
        AppendHiddenLines(*holder, ALines[i]);
    return holder;
}

TLine* LastLineOfText(text::TLines& ALines) {
    TLine* line = ALines.Count() > 0 ? &ALines[ALines.Count() - 1] : &ALines.LeadLine();
    std::size_t level = 0;
    while (TLine* last = LastHiddenLine(*line, level))
        line = last;
    return line == &ALines.LeadLine() ? nullptr : line;
}

} // namespace morvane::rtl::lines
