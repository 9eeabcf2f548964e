/*
 * Turns the run's error option into an object that answers write conflicts, either with one fixed
 * response or by a dialogue over text streams. The dialogue leaves the choices, the preselection
 * and the reading of a typed answer to the output helpers, and itself does the printing, the line
 * input and the cancel checks.
 */
#include "app/cli/ConflictAnswers.h"

#include "app/output/ConflictChoices.h"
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

} // namespace

TConflictResponse TTerminalConflictQuestion::AnswerConflict(const String& AFileName,
                                                            const String& AErrorMsg,
                                                            TConflictResponse APrevious) {
    if (IsCancelled())
        return crCancel;
    // The same value places the "*" and is passed on with each typed line, so the marked choice is
    // the one an empty line takes.
    const TConflictResponse preselected = output::PreselectedConflictResponse(APrevious);
    FPrompt << '\n'
            << Utf8(settings::Tr(texts::kHeading)) << '\n'
            << Utf8(output::ConflictMessageText(AFileName, settings::Tr(AErrorMsg))) << '\n';
    for (const output::TConflictChoice& choice : output::ConflictChoices())
        FPrompt << (choice.Response == preselected ? "*" : " ") << '[' << choice.Key << "] "
                << Utf8(settings::Tr(choice.Text)) << '\n';
    for (;;) {
        // The prompt ends without a newline, so it is flushed before the read blocks.
        FPrompt << "? " << std::flush;
        std::string line;
        // The flag is tested again because it can be set while getline waits.
        if (!std::getline(FAnswers, line) || IsCancelled())
            return crCancel;
        // An answer without a value repeats only the "? " prompt, not the list of choices.
        if (const auto answer =
                output::ConflictResponseOfAnswer(rtl::strings::FromUtf8(line), preselected))
            return *answer;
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
    // The question keeps references to both streams and the flag's address, so they must outlive
    // the returned object.
    if (AInputIsTerminal)
        return std::make_unique<TTerminalConflictQuestion>(AInput, AErrors, ACancelled);
    return std::make_unique<TFixedConflictAnswer>(crCancel);
}

} // namespace morvane::app::cli
