/*
 * Tests how a failed write is answered: by a question put on a terminal, or by an answerer chosen
 * from the error option and the presence of a terminal. String streams take the place of keyboard
 * and screen, so a test scripts the typed lines beforehand and reads the prompt afterwards. Simple
 * cases go through AskWith, which asks a fresh question on every call; tests that need a cancel
 * flag or another language build the question themselves. The translation table is shared by the
 * process, so the test that fills it has to put it back before it ends.
 */
#include "app/cli/ConflictAnswers.h"

#include "app/shared/Translation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

namespace morvane::app::cli {
namespace {

using enum TConflictResponse;

// Asks once, with a fixed path and error text, and returns the answer. The prompt is copied out
// just when APrompt is not null, so callers that care for the answer alone can leave it off.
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

// An empty line takes the previous answer, and crUnknown means there is none. So "\nx\ns\n" uses
// three reads: the empty line has nothing to fall back on, "x" is no choice, "s" gives crSkip.
// With "maybe\n" the text is not recognised and the input then ends, which counts as crCancel.
TEST(TerminalConflictQuestion, ReadsTheChoiceByKeyOrText) {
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
    EXPECT_NE(prompt.find("*[r] Nochmals versuchen"), std::string::npos) << prompt;
    EXPECT_NE(prompt.find(" [s] Überspringen"), std::string::npos) << prompt;
}

TEST(TerminalConflictQuestion, ThePromptIsInTheLanguageOfTheRunWithTheErrorTranslatedToo) {
    settings::TTranslation& table = settings::Translation();
    // %s1 takes the path and %s2 the error. The error has an item of its own, because it arrives
    // as German text and is looked up separately before it goes into the sentence.
    ASSERT_TRUE(table.LoadFromText(
        "<Translation>"
        "<Item><lngDe>Folgende Datei konnte nicht geschrieben werden: \"%s1\" - Fehlermeldung: "
        "\"%s2\"</lngDe><lngEn>Could not write \"%s1\": \"%s2\"</lngEn></Item>"
        "<Item><lngDe>Datei existiert bereits</lngDe><lngEn>File exists</lngEn></Item>"
        "</Translation>"));
    table.SetLanguage(settings::TLanguageType::lngEn);
    std::istringstream answers("s\n");
    std::ostringstream prompt;
    TTerminalConflictQuestion question(answers, prompt);
    // The output records hold their errors as the program's German texts.
    EXPECT_EQ(question.AnswerConflict(u"/t/a.txt", u"Datei existiert bereits", crUnknown), crSkip);
    // Put back before the last check: the table outlives this test, and other tests here expect
    // German prompts.
    table.SetLanguage(settings::TLanguageType::lngDe);
    EXPECT_TRUE(table.LoadFromText("<Translation/>"));
    EXPECT_NE(prompt.str().find("Could not write \"/t/a.txt\": \"File exists\""), std::string::npos)
        << prompt.str();
}

TEST(TerminalConflictQuestion, ACancelledRunIsNotAskedAndAnAnswerAfterTheCancelCountsForNothing) {
    std::atomic<bool> cancelled{true};
    std::istringstream answers("r\n");
    std::ostringstream prompt;
    TTerminalConflictQuestion before(answers, prompt, &cancelled);
    EXPECT_EQ(before.AnswerConflict(u"/t/a.txt", u"e", crUnknown), crCancel);
    EXPECT_EQ(prompt.str(), "") << "nothing is asked";

    // Cancelled while the question waits: the line read then is no answer.
    cancelled = false;
    // A stream buffer that raises the cancel flag at the moment the question reads its line. The
    // first underflow delivers "r\n"; at the second one gptr() is no longer null, so the input
    // ends.
    struct TCancelOnRead : std::streambuf {
        explicit TCancelOnRead(std::atomic<bool>& AFlag) : FFlag(AFlag) {}
        int_type underflow() override {
            if (gptr() != nullptr)
                return traits_type::eof();
            // The flag has to be set before the characters are handed over. The question then
            // holds a valid "r" but must still answer crCancel instead of crRetry.
            FFlag = true; // the signal comes while the person types
            setg(FLine, FLine, FLine + 2);
            return traits_type::to_int_type(FLine[0]);
        }
        std::atomic<bool>& FFlag;
        char FLine[2] = {'r', '\n'};
    } buffer(cancelled);
    std::istream typed(&buffer);
    TTerminalConflictQuestion waiting(typed, prompt, &cancelled);
    EXPECT_EQ(waiting.AnswerConflict(u"/t/a.txt", u"e", crUnknown), crCancel);
}

// All rows share one input holding a single "r". The row that asks on a terminal has to stay last:
// if an earlier row read the line, that one would meet the end of input and get crCancel instead
// of crRetry.
TEST(ConflictAnswers, OptionsDecideBeforeTheTerminal) {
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
