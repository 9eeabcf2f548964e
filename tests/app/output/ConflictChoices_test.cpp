/*
 * Fixes the rules for answering a failed write: which choices are offered and under which keys,
 * which earlier answer is preselected again, what a closed question means, and how a typed line is
 * turned into a choice. The typed answers are compared with the texts of the language currently
 * set, German in all cases but the last, which loads the settings and switches to English before
 * it asks.
 */
#include "app/output/ConflictChoices.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace morvane::app::output {
namespace {

using enum TConflictResponse;

TEST(ConflictChoices, OfferedInTheOrderOfTheQuestionWithDistinctKeys) {
    std::vector<TConflictResponse> responses;
    std::vector<char> keys;
    for (const TConflictChoice& choice : ConflictChoices()) {
        responses.push_back(choice.Response);
        keys.push_back(choice.Key);
    }
    EXPECT_EQ(responses, (std::vector{crRetry, crSkip, crSkipAll, crCancel}));
    EXPECT_EQ(keys, (std::vector{'r', 's', 'a', 'c'}));
}

// Skip all and cancel come back as crUnknown, so neither can be repeated by merely confirming the
// next question.
TEST(ConflictChoices, OnlyRetryAndSkipArePreselectedAgain) {
    const struct {
        TConflictResponse Previous;
        TConflictResponse Preselected;
    } cases[] = {{crUnknown, crUnknown},
                 {crRetry, crRetry},
                 {crSkip, crSkip},
                 {crSkipAll, crUnknown},
                 {crCancel, crUnknown}};
    for (const auto& c : cases)
        EXPECT_EQ(PreselectedConflictResponse(c.Previous), c.Preselected)
            << rtl::EnumToName(c.Previous);
}

TEST(ConflictChoices, AQuestionClosedWithoutAChoiceCancelsTheOutput) {
    EXPECT_EQ(ConfirmedConflictResponse(crUnknown), crCancel);
    for (const TConflictChoice& choice : ConflictChoices())
        EXPECT_EQ(ConfirmedConflictResponse(choice.Response), choice.Response);
}

// Blanks, tabs and a carriage return around the answer do not count, so "  a\t" is the key a. What
// remains must be one whole key in lower case or a whole text: "rs" and "R" give nullopt even
// though r is a key. An empty remainder takes the preselected choice.
TEST(ConflictChoices, ATypedAnswerNamesAChoiceByKeyOrByItsTextInTheLanguageShown) {
    const struct {
        StringView Answer;
        TConflictResponse Preselected;
        std::optional<TConflictResponse> Expected;
    } cases[] = {
        {u"r", crUnknown, crRetry},
        {u"  a\t", crUnknown, crSkipAll},
        {u"c\r", crSkip, crCancel},
        {u"Überspringen", crUnknown, crSkip},
        {u"Weitere überspringen", crRetry, crSkipAll},
        {u"", crSkip, crSkip},
        {u"   ", crRetry, crRetry},
        // Nothing preselected: an empty line is asked again, never "skip all".
        {u"", crUnknown, std::nullopt},
        {u"x", crSkip, std::nullopt},
        {u"rs", crUnknown, std::nullopt},
        {u"R", crUnknown, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConflictResponseOfAnswer(c.Answer, c.Preselected), c.Expected)
            << rtl::strings::ToUtf8(c.Answer);
}

TEST(ConflictChoices, TheEnglishTextsCountOnceEnglishIsShown) {
    testing::TTempFolder folder;
    testing::TDataModuleRun run(folder);
    run.Data.LoadSettings();
    // Must come after LoadSettings and before the answers are parsed.
    run.Data.Translation.SetLanguage(rtl::TLanguageType::lngEn);
    EXPECT_EQ(ConflictResponseOfAnswer(u"Skip all further", crUnknown), crSkipAll);
    EXPECT_EQ(ConflictResponseOfAnswer(u"Weitere überspringen", crUnknown), std::nullopt);
}

} // namespace
} // namespace morvane::app::output
