#pragma once
// The message box a window shows for the result of a run: none, an error
// box or an information box, with its text.

#include "rtl/strings/Types.h"

namespace morvane::app::forms {

enum class TBoxKind { bkNone, bkError, bkInformation };

struct TResultBox {
    TBoxKind Kind = TBoxKind::bkNone;
    /// Translated.
    rtl::strings::String Text;
    bool operator==(const TResultBox&) const = default;
};

} // namespace morvane::app::forms
