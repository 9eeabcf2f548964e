#include "rtl/lines/TrailingLbInfo.h"

#include "rtl/lines/HiddenLines.h"

namespace morvane::rtl::lines {

using text::TLineBreak;

void TTrailingLbInfo::InitializeLines(text::TLines& ALines) {
    text::TLine* end = LastLineOfText(ALines);
    FEndsWithLb = end && end->LineBreak() != TLineBreak::lbrNone;
    FLb = TLineBreak::lbrNone;
    const std::int32_t count = ALines.Count();
    if (count > 0) {
        text::TLine& last = ALines[count - 1];
        if (last.LineBreak() == TLineBreak::lbrNone) {
            FLb = count > 1 ? ALines[count - 2].LineBreak() : TLineBreak::lbrAuto;
            if (FLb == TLineBreak::lbrNone)
                FLb = TLineBreak::lbrAuto;
            last.SetLineBreak(FLb);
        }
    }
    // A hidden line that ends the text gets a break too, in case lines end up
    // behind it: the kind of the last visible line.
    if (end && end->LineBreak() == TLineBreak::lbrNone) {
        const TLineBreak kind = count > 0 ? ALines[count - 1].LineBreak() : TLineBreak::lbrNone;
        end->SetLineBreak(kind == TLineBreak::lbrNone ? TLineBreak::lbrAuto : kind);
    }
}

void TTrailingLbInfo::FinalizeLines(text::TLines& ALines) const {
    if (FEndsWithLb)
        return;
    if (text::TLine* end = LastLineOfText(ALines))
        end->SetLineBreak(TLineBreak::lbrNone);
}

} // namespace morvane::rtl::lines
