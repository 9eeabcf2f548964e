/*
 * Turns a noted run fault into the translated message shown for an item, filling in the file path
 * and the size limit where the text has places for them.
 */
#include "app/actions/ProcessingFailure.h"

#include "app/shared/SizeLimitText.h"
#include "app/shared/Translation.h"

namespace morvane::app::actions {

String ProcessingFailureText(const rtl::strings::TRunFault& AFault) {
    using enum rtl::strings::TRunFaultKind;
    switch (AFault.Kind) {
    case rfkNone:
        return {};
    case rfkMatchLimit:
        return settings::Tr(failure_texts::kMatchLimit);
    case rfkTextTooLarge:
        return settings::Tr(failure_texts::kTextTooLarge, shared::MaxFileSizeMBText());
    case rfkSideFileRefused:
        // Argument order matters: the path fills %s1 and the limit %s2.
        return settings::Tr(failure_texts::kSideFileRefused, AFault.Detail,
                            shared::MaxFileSizeMBText());
    case rfkSideFileUnreadable:
        return settings::Tr(failure_texts::kSideFileUnreadable, AFault.Detail);
    case rfkSideFileMissing:
        return settings::Tr(failure_texts::kSideFileMissing, AFault.Detail);
    }
    // Reached when Kind matches no case above; the caller then gets an empty message.
    return {};
}

} // namespace morvane::app::actions
