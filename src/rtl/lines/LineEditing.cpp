/*
 * Rebuilds the owning list of a text from the lines that stay, and makes fresh lines for blocks
 * that a caller puts into one. Removal passes the hidden lines of each dropped line to the nearest
 * kept line above before that line is freed. Blocks that land before the first line get their
 * break kind last, through BreakKindAtTop and SetLineBreaks, because it depends on the text below
 * them.
 */
#include "rtl/lines/LineEditing.h"

#include "rtl/lines/HiddenLines.h"
#include "rtl/lines/TrailingLbInfo.h"

#include <algorithm>

namespace morvane::rtl::lines {

using text::TLine;
using text::TLineBreak;
using text::TLineList;

void RemoveMarkedLines(text::TLines& ALines, const TLineMarks& AMarks) {
    TTrailingLbInfo guard;
    guard.InitializeLines(ALines);
    TLineList& list = ALines.List();
    TLineList kept;
    kept.reserve(static_cast<std::size_t>(std::count(AMarks.begin(), AMarks.end(), false)));
    TLine* receiver = &ALines.LeadLine();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i < AMarks.size() && AMarks[i]) {
            AppendHiddenLines(*receiver, *list[i]);
        } else {
            // The pointer stays valid after the move below, which hands over ownership and leaves
            // the line itself where it is.
            receiver = list[i].get();
            kept.push_back(std::move(list[i]));
        }
    }
    list = std::move(kept); // frees the removed lines, whose levels are empty now
    guard.FinalizeLines(ALines);
}

TLineList CopyLines(const text::TLineArray& ASource) {
    TLineList copies = text::TLines::GetLineArrayCopy(ASource);
    for (std::size_t i = 0; i < copies.size(); ++i)
        copies[i]->AssignFilteredListOnly(*ASource[i]);
    return copies;
}

TLineList NewLines(const text::TLineArray& ASource, TLineBreak AKind, const TLine& ALevelsModel) {
    TLineList lines = text::TLines::GetLineArrayCopy(ASource);
    for (auto& line : lines) {
        line->SetLineBreak(AKind);
        line->AssignFilteredListOnly(ALevelsModel);
    }
    return lines;
}

TLineBreak BreakKindAtTop(const TLineList& AList, std::size_t ABlockSize) {
    // The old second line now sits at ABlockSize + 1: with a block of 2 in a list of 5, the old
    // lines are 2 to 4 and index 3 is read.
    if (AList.size() < ABlockSize + 2)
        return TLineBreak::lbrAuto;
    return AList[ABlockSize + 1]->LineBreak();
}

void SetLineBreaks(TLineList& AList, std::size_t ACount, TLineBreak AKind) {
    for (std::size_t i = 0; i < ACount && i < AList.size(); ++i)
        AList[i]->SetLineBreak(AKind);
}

} // namespace morvane::rtl::lines
