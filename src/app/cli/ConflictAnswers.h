#pragma once
// How a command-line run answers a file that cannot be written: asked on the
// terminal, or answered by the option given for it.

#include "app/cli/ParamManager.h"
#include "app/output/OutputGenerator.h"

#include <atomic>
#include <istream>
#include <memory>
#include <ostream>

namespace morvane::app::cli {

using output::IAnswerOutputConflicts;
using output::TAnswerOutputConflictsAtOnce;
using output::TConflictResponse;

/// Gives the same answer to every conflict (the run's summary names the
/// files that failed).
class TFixedConflictAnswer final : public TAnswerOutputConflictsAtOnce {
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
/// Once ACancelled (when given) is set, the answer is crCancel: nothing is
/// asked, and an answer typed after it counts for nothing.
class TTerminalConflictQuestion final : public TAnswerOutputConflictsAtOnce {
public:
    TTerminalConflictQuestion(std::istream& AAnswers, std::ostream& APrompt,
                              const std::atomic<bool>* ACancelled = nullptr)
        : FAnswers(AAnswers), FPrompt(APrompt), FCancelled(ACancelled) {}
    TConflictResponse AnswerConflict(const String& AFileName, const String& AErrorMsg,
                                     TConflictResponse APrevious) override;

private:
    bool IsCancelled() const { return FCancelled && FCancelled->load(); }

    std::istream& FAnswers;
    std::ostream& FPrompt;
    const std::atomic<bool>* FCancelled;
};

/// The answerer for a run: "onerrorskip" skips every failing file,
/// "onerrorabort" cancels at the first; without either the user is asked
/// when standard input is a terminal, and otherwise the run is cancelled at
/// the first failure, as with no one to ask. ACancelled: see
/// TTerminalConflictQuestion.
std::unique_ptr<TAnswerOutputConflictsAtOnce>
MakeConflictAnswers(TErrorHandling AErrorHandling, bool AInputIsTerminal, std::istream& AInput,
                    std::ostream& AErrors, const std::atomic<bool>* ACancelled = nullptr);

} // namespace morvane::app::cli
