#include "rtl/text/TextLimits.h"

#include "rtl/strings/RunFault.h"
#include "rtl/text/Lines.h"

namespace morvane::rtl::text {

bool ExceedsTextLimits(strings::StringView AText) {
    if (AText.size() > strings::MaxTextLength())
        return true;
    // A text has at most one line per unit: shorter ones need no count.
    if (AText.size() <= static_cast<std::size_t>(strings::kMaxLineCount))
        return false;
    return TLines::CountLines(AText) > strings::kMaxLineCount;
}

bool CheckTextLimits(strings::StringView AText) {
    if (!ExceedsTextLimits(AText))
        return false;
    strings::ReportRunFault(strings::TRunFaultKind::rfkTextTooLarge);
    return true;
}

} // namespace morvane::rtl::text
