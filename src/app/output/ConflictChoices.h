#pragma once
// The choices of the conflict question, shared by the dialog of the windows
// and the terminal question of the command line, so that both offer the
// same answers in the same order and preselect alike.

#include "app/output/OutputInfo.h"

#include <optional>
#include <span>

namespace morvane::app::output {

struct TConflictChoice {
    TConflictResponse Response;
    /// The letter typed on the terminal for it.
    char Key;
    /// German; translated when shown.
    StringView Text;
};

/// Retry, skip, skip all, cancel, in the order they are offered.
std::span<const TConflictChoice> ConflictChoices();

/// The choice preselected for the answer given last in the run: retry and
/// skip are offered again, anything else preselects nothing (crUnknown), so
/// that "skip all" and "cancel" are never given by just confirming.
TConflictResponse PreselectedConflictResponse(TConflictResponse APrevious);

/// The answer to send for what the user did: the choice confirmed, or, when
/// the question was closed without one (crUnknown), crCancel.
TConflictResponse ConfirmedConflictResponse(TConflictResponse AChosen);

/// The choice a typed answer names: its key or its text in the current
/// language (blanks around it ignored); an empty answer takes APreselected.
/// Nothing when it names none.
std::optional<TConflictResponse> ConflictResponseOfAnswer(StringView AAnswer,
                                                          TConflictResponse APreselected);

} // namespace morvane::app::output
