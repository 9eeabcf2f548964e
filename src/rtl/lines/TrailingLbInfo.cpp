#include "rtl/lines/TrailingLbInfo.h"

#include "rtl/lines/HiddenLines.h"

namespace morvane::rtl::lines {

using text::TLineBreak;

void TTrailingLbInfo::InitializeLines(text::TLines& ALines) {
    const text::TLine* end = LastLineOfText(ALines);
    FEndsWithLb = end && end->LineBreak() != TLineBreak::lbrNone;
    FLb = TLineBreak::lbrNone;
    const std::int32_t count = ALines.Count();
    if (count == 0)
        return;
    text::TLine& last = ALines[count - 1];
    if (last.LineBreak() != TLineBreak::lbrNone)
        return;
    FLb = count > 1 ? ALines[count - 2].LineBreak() : TLineBreak::lbrAuto;
    if (FLb == TLineBreak::lbrNone)
        FLb = TLineBreak::lbrAuto;
    last.SetLineBreak(FLb);
}

void TTrailingLbInfo::FinalizeLines(text::TLines& ALines) const {
    if (FEndsWithLb)
        return;
    if (text::TLine* end = LastLineOfText(ALines))
        end->SetLineBreak(TLineBreak::lbrNone);
}

} // namespace morvane::rtl::lines
