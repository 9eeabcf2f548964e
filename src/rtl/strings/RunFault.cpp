/*
 * Keeps a per-thread chain of open scopes, linked through FOuter, in which the innermost one
 * records the first fault reported.
 */
#include "rtl/strings/RunFault.h"

namespace morvane::rtl::strings {

namespace {
thread_local TRunFaultScope* tInnermost = nullptr;
} // namespace

TRunFaultScope::TRunFaultScope() : FOuter(tInnermost) { tInnermost = this; }

TRunFaultScope::~TRunFaultScope() {
    // Scopes must close in the reverse order of opening, since this restores FOuter without
    // checking tInnermost.
    tInnermost = FOuter;
    if (FOuter && FFault && !FOuter->FFault)
        FOuter->FFault = std::move(FFault);
}

void ReportRunFault(TRunFaultKind AKind, StringView ADetail) {
    TRunFaultScope* scope = tInnermost;
    if (!scope || scope->FFault || AKind == TRunFaultKind::rfkNone)
        return;
    scope->FFault.Kind = AKind;
    scope->FFault.Detail = String(ADetail);
}

bool HasRunFault() { return tInnermost && tInnermost->FFault; }

} // namespace morvane::rtl::strings
