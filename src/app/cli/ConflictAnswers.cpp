#include "app/cli/ConflictAnswers.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <string>

namespace morvane::app::cli {

namespace {

using enum TConflictResponse;
namespace texts = output::conflict_texts;

std::string Utf8(StringView AText) {
    return rtl::strings::ToUtf8(AText);
}

std::string Trimmed(const std::string& ALine) {
    const auto first = ALine.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return ALine.substr(first, ALine.find_last_not_of(" \t\r") - first + 1);
}

/// The response a line names; crUnknown for none.
TConflictResponse ResponseOf(const std::string& ALine, TConflictResponse APreselected) {
    const std::string answer = Trimmed(ALine);
    if (answer.empty())
        return APreselected;
    const struct {
        const char* Key;
        StringView Text;
        TConflictResponse Response;
    } choices[] = {{"r", texts::kRetry, crRetry},
                   {"s", texts::kSkip, crSkip},
                   {"a", texts::kSkipAll, crSkipAll},
                   {"c", texts::kCancel, crCancel}};
    for (const auto& choice : choices)
        if (answer == choice.Key || answer == Utf8(settings::Tr(choice.Text)))
            return choice.Response;
    return crUnknown;
}

} // namespace

TConflictResponse TTerminalConflictQuestion::AnswerConflict(const String& AFileName,
                                                            const String& AErrorMsg,
                                                            TConflictResponse APrevious) {
    if (IsCancelled())
        return crCancel;
    const TConflictResponse preselected =
        APrevious == crRetry || APrevious == crSkip ? APrevious : crUnknown;
    const auto mark = [&](TConflictResponse AChoice) { return AChoice == preselected ? "*" : " "; };
    FPrompt << '\n'
            << Utf8(settings::Tr(texts::kHeading)) << '\n'
            << Utf8(output::ConflictMessageText(AFileName, settings::Tr(AErrorMsg))) << '\n'
            << mark(crRetry) << "[r] " << Utf8(settings::Tr(texts::kRetry)) << '\n'
            << mark(crSkip) << "[s] " << Utf8(settings::Tr(texts::kSkip)) << '\n'
            << " [a] " << Utf8(settings::Tr(texts::kSkipAll)) << '\n'
            << " [c] " << Utf8(settings::Tr(texts::kCancel)) << '\n';
    for (;;) {
        FPrompt << "? " << std::flush;
        std::string line;
        if (!std::getline(FAnswers, line) || IsCancelled())
            return crCancel;
        if (const TConflictResponse answer = ResponseOf(line, preselected); answer != crUnknown)
            return answer;
    }
}

std::unique_ptr<TAnswerOutputConflictsAtOnce>
MakeConflictAnswers(TErrorHandling AErrorHandling, bool AInputIsTerminal, std::istream& AInput,
                    std::ostream& AErrors, const std::atomic<bool>* ACancelled) {
    switch (AErrorHandling) {
    case TErrorHandling::ehSkip:
        return std::make_unique<TFixedConflictAnswer>(crSkipAll);
    case TErrorHandling::ehAbort:
        return std::make_unique<TFixedConflictAnswer>(crCancel);
    case TErrorHandling::ehAsk:
        break;
    }
    if (AInputIsTerminal)
        return std::make_unique<TTerminalConflictQuestion>(AInput, AErrors, ACancelled);
    return std::make_unique<TFixedConflictAnswer>(crCancel);
}

} // namespace morvane::app::cli
