#include "app/output/ConflictChoices.h"

#include "app/output/OutputGenerator.h"
#include "app/shared/Translation.h"

#include <array>

namespace morvane::app::output {

namespace {

using enum TConflictResponse;
namespace texts = conflict_texts;

constexpr std::array kChoices{
    TConflictChoice{crRetry, 'r', texts::kRetry},
    TConflictChoice{crSkip, 's', texts::kSkip},
    TConflictChoice{crSkipAll, 'a', texts::kSkipAll},
    TConflictChoice{crCancel, 'c', texts::kCancel},
};

bool IsBlank(char16_t AChar) {
    return AChar == u' ' || AChar == u'\t' || AChar == u'\r';
}

StringView Trimmed(StringView AText) {
    while (!AText.empty() && IsBlank(AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && IsBlank(AText.back()))
        AText.remove_suffix(1);
    return AText;
}

} // namespace

std::span<const TConflictChoice> ConflictChoices() {
    return kChoices;
}

TConflictResponse PreselectedConflictResponse(TConflictResponse APrevious) {
    return APrevious == crRetry || APrevious == crSkip ? APrevious : crUnknown;
}

TConflictResponse ConfirmedConflictResponse(TConflictResponse AChosen) {
    return AChosen == crUnknown ? crCancel : AChosen;
}

std::optional<TConflictResponse> ConflictResponseOfAnswer(StringView AAnswer,
                                                          TConflictResponse APreselected) {
    const StringView answer = Trimmed(AAnswer);
    if (answer.empty())
        return APreselected == crUnknown ? std::nullopt : std::optional(APreselected);
    for (const TConflictChoice& choice : kChoices)
        if ((answer.size() == 1 && answer.front() == static_cast<char16_t>(choice.Key)) ||
            answer == settings::Tr(choice.Text))
            return choice.Response;
    return std::nullopt;
}

} // namespace morvane::app::output
