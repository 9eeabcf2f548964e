#include "rtl/lines/TrailingLbInfo.h"

namespace morvane::rtl::lines {

using text::TLineBreak;

void TTrailingLbInfo::InitializeLines(text::TLines& ALines) {
    const std::int32_t count = ALines.Count();
    if (count == 0)
        return;
    text::TLine& last = ALines[count - 1];
    FLb = TLineBreak::lbrNone;
    FEndsWithLb = last.LineBreak() != TLineBreak::lbrNone;
    if (FEndsWithLb)
        return;
    FLb = count > 1 ? ALines[count - 2].LineBreak() : TLineBreak::lbrAuto;
    if (FLb == TLineBreak::lbrNone)
        FLb = TLineBreak::lbrAuto;
    last.SetLineBreak(FLb);
}

void TTrailingLbInfo::FinalizeLines(text::TLines& ALines) const {
    if (ALines.Count() > 0 && !FEndsWithLb)
        ALines[ALines.Count() - 1].SetLineBreak(TLineBreak::lbrNone);
}

} // namespace morvane::rtl::lines
