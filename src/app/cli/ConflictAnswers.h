#pragma once
// How a command-line run answers a file that cannot be written: asked on the
// terminal, or answered by the option given for it.

#include "app/cli/ParamManager.h"
#include "app/output/OutputGenerator.h"

#include <istream>
#include <memory>
#include <ostream>

namespace morvane::app::cli {

using output::IAnswerOutputConflicts;
using output::TConflictResponse;

/// Gives the same answer to every conflict (the run's summary names the
/// files that failed).
class TFixedConflictAnswer final : public IAnswerOutputConflicts {
public:
    explicit TFixedConflictAnswer(TConflictResponse AAnswer) : FAnswer(AAnswer) {}
    TConflictResponse AnswerConflict(const String&, const String&, TConflictResponse) override {
        return FAnswer;
    }

private:
    const TConflictResponse FAnswer;
};

/// Puts the conflict question to the user: the question's text and the four
/// choices on APrompt, one line read from AAnswers ("r", "s", "a" or "c", or
/// the choice's text; an empty line takes the preselected retry or skip).
/// Asks again after anything else; the end of the input answers crCancel.
class TTerminalConflictQuestion final : public IAnswerOutputConflicts {
public:
    TTerminalConflictQuestion(std::istream& AAnswers, std::ostream& APrompt)
        : FAnswers(AAnswers), FPrompt(APrompt) {}
    TConflictResponse AnswerConflict(const String& AFileName, const String& AErrorMsg,
                                     TConflictResponse APrevious) override;

private:
    std::istream& FAnswers;
    std::ostream& FPrompt;
};

/// The answerer for a run: "onerrorskip" skips every failing file,
/// "onerrorabort" cancels at the first; without either the user is asked
/// when standard input is a terminal, and otherwise the run is cancelled at
/// the first failure, as with no one to ask.
std::unique_ptr<IAnswerOutputConflicts> MakeConflictAnswers(TErrorHandling AErrorHandling,
                                                            bool AInputIsTerminal,
                                                            std::istream& AInput,
                                                            std::ostream& AErrors);

} // namespace morvane::app::cli
