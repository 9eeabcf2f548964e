#pragma once
// Faults that end the processing of one text: an engine that meets one (a
// pattern over its match limit, a text grown past the limits of a source)
// cannot report it through its result, which stays a plain text, so it
// notes the fault here, and whoever runs the actions on the text reads it
// afterwards. Engines still never throw and never show anything.
//
// The record belongs to the current thread and exists only while a
// TRunFaultScope is open on it; without one, a reported fault is dropped
// (the engine then simply keeps its "no further match" behaviour).

#include "rtl/core/Enum.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/Types.h"

#include <cstddef>

namespace morvane::rtl::strings {

/// The longest text (in code units) that the actions may make of a source:
/// as many units as the largest source may have bytes (MaxFileSize). An
/// engine whose result would be longer keeps the text as it was and reports
/// rfkTextTooLarge.
inline std::size_t MaxTextLength() {
    return static_cast<std::size_t>(MaxFileSize());
}

/// - rfkNone: nothing went wrong.
/// - rfkMatchLimit: a regular expression exceeded its match, depth or heap
///   limit, so its matches are unknown.
/// - rfkTextTooLarge: the text grew past the limits of a source.
/// - rfkSideFileRefused: a file an action reads (a CSV table, a word list)
///   is not a regular file or is larger than allowed; Detail holds its path.
/// - rfkSideFileUnreadable: such a file exists but cannot be read; Detail
///   holds its path.
/// - rfkSideFileMissing: such a file does not exist; Detail holds its path.
MORVANE_ENUM(TRunFaultKind, rfkNone, rfkMatchLimit, rfkTextTooLarge, rfkSideFileRefused,
             rfkSideFileUnreadable, rfkSideFileMissing)

/// Whether the fault is about a file an action reads rather than about the
/// text: the text itself could still be passed on unchanged.
inline bool IsSideFileFault(TRunFaultKind AKind) {
    return AKind == TRunFaultKind::rfkSideFileRefused ||
           AKind == TRunFaultKind::rfkSideFileUnreadable ||
           AKind == TRunFaultKind::rfkSideFileMissing;
}

struct TRunFault {
    TRunFaultKind Kind = TRunFaultKind::rfkNone;
    String Detail;

    explicit operator bool() const { return Kind != TRunFaultKind::rfkNone; }
};

/// Collects the first fault reported on this thread while it is open.
/// Scopes nest: an inner scope hides the faults of its extent from the
/// outer one until it closes, when the outer one gets the inner's fault
/// unless it had one already.
class TRunFaultScope {
public:
    TRunFaultScope();
    ~TRunFaultScope();
    TRunFaultScope(const TRunFaultScope&) = delete;
    TRunFaultScope& operator=(const TRunFaultScope&) = delete;

    /// The first fault reported since the scope opened (rfkNone when none).
    const TRunFault& Fault() const { return FFault; }

private:
    friend void ReportRunFault(TRunFaultKind, StringView);
    friend bool HasRunFault();
    TRunFault FFault;
    TRunFaultScope* FOuter;
};

/// Notes a fault in the innermost open scope of this thread; the first one
/// is kept. Without an open scope nothing happens.
void ReportRunFault(TRunFaultKind AKind, StringView ADetail = {});

/// Whether the innermost open scope of this thread holds a fault: the run
/// that opened it should stop.
bool HasRunFault();

} // namespace morvane::rtl::strings
