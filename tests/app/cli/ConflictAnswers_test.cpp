/*
 * Plays the user's answers to the question asked when a file cannot be written, using string
 * streams in place of the terminal. AskWith puts one question and returns the answer, and the
 * prompt if wanted. The last test checks how MakeConflictAnswers chooses between a fixed answer
 * and asking.
 */
#include "app/cli/ConflictAnswers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace morvane::app::cli {
namespace {

using enum TConflictResponse;

// APrevious is the answer preselected for an empty input line; crUnknown means that there is none.
TConflictResponse AskWith(const std::string& ALines, TConflictResponse APrevious,
                          std::string* APrompt = nullptr) {
    std::istringstream answers(ALines);
    std::ostringstream prompt;
    TTerminalConflictQuestion question(answers, prompt);
    const TConflictResponse answer =
        question.AnswerConflict(u"/t/a.txt", u"Permission denied", APrevious);
    if (APrompt)
        *APrompt = prompt.str();
    return answer;
}

TEST(TerminalConflictQuestion, ReadsTheChoiceByKeyOrText) {
    // An input that fits no choice leads to the question being asked again: in "\nx\ns\n" the
    // empty line and the x are passed over and the s counts. After "maybe" the input ends, which
    // gives crCancel. The end of input cancels even with crRetry preselected, so it never repeats
    // a write endlessly.
    const struct {
        const char* Lines;
        TConflictResponse Previous;
        TConflictResponse Expected;
    } cases[] = {
        {"r\n", crUnknown, crRetry},
        {"  s \n", crUnknown, crSkip},
        {"a\n", crSkip, crSkipAll},
        {"c\n", crRetry, crCancel},
        {"Weitere überspringen\n", crUnknown, crSkipAll},
        {"\n", crSkip, crSkip},          // the preselected answer
        {"\nx\ns\n", crUnknown, crSkip}, // nothing preselected: asked again
        {"", crRetry, crCancel},         // end of input
        {"maybe\n", crUnknown, crCancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AskWith(c.Lines, c.Previous), c.Expected) << c.Lines;
}

TEST(TerminalConflictQuestion, NamesTheFileTheErrorAndThePreselectedChoice) {
    std::string prompt;
    AskWith("s\n", crRetry, &prompt);
    EXPECT_NE(prompt.find("Folgende Datei konnte nicht geschrieben werden: \"/t/a.txt\" - "
                          "Fehlermeldung: \"Permission denied\""),
              std::string::npos)
        << prompt;
    // The asterisk marks the preselected choice, and the others have a blank in its place.
    EXPECT_NE(prompt.find("*[r] Nochmals versuchen"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find(" [s] Überspringen"), std::string::npos) << prompt;
}

TEST(ConflictAnswers, OptionsDecideBeforeTheTerminal) {
    // Holds a single answer shared by all cases, and only the last case should read it. If an
    // earlier one did, the last would meet the end of input and return crCancel instead of
    // crRetry.
    std::istringstream input("r\n");
    std::ostringstream errors;
    const struct {
        TErrorHandling Handling;
        bool Terminal;
        TConflictResponse Expected;
    } cases[] = {
        {TErrorHandling::ehSkip, true, crSkipAll}, {TErrorHandling::ehSkip, false, crSkipAll},
        {TErrorHandling::ehAbort, true, crCancel}, {TErrorHandling::ehAbort, false, crCancel},
        {TErrorHandling::ehAsk, false, crCancel},  {TErrorHandling::ehAsk, true, crRetry},
    };
    for (const auto& c : cases) {
        const auto answers = MakeConflictAnswers(c.Handling, c.Terminal, input, errors);
        EXPECT_EQ(answers->AnswerConflict(u"/t/a.txt", u"e", crUnknown), c.Expected)
            << rtl::EnumToName(c.Handling) << c.Terminal;
    }
}

} // namespace
} // namespace morvane::app::cli
