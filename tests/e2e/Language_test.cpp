// The command line speaks one language at a time: under an English locale
// no German text of the program appears, under a German one no English
// text, over runs that produce every kind of message (files left alone, a
// failed file, a failed backup, a missing CSV table, backups listed and
// restored, standard input, refused command lines, a broken profile and
// the usage). Only the summary line keeps its English words
// in every language, for the scripts that read it.

#include "app/actions/ActionList.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using enum TOperationPartType;
using O = TOperationType;
using morvane::testing::Record;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;

std::string Unescaped(std::string AText) {
    const std::pair<const char*, const char*> entities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities)
        for (std::size_t at = AText.find(entity); at != std::string::npos;
             at = AText.find(entity, at + 1))
            AText.replace(at, std::string(entity).size(), character);
    return AText;
}

/// The German and English texts of the translation file beside the program.
std::vector<std::pair<std::string, std::string>> TranslationPairs() {
    std::ifstream file(fs::path(MORVANE_EXECUTABLE).parent_path() / "languages.xml");
    std::stringstream content;
    content << file.rdbuf();
    const std::string xml = content.str();
    const std::regex item(R"(<lngDe>([^<]*)</lngDe>\s*<lngEn>([^<]*)</lngEn>)");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator();
         ++it)
        pairs.emplace_back(Unescaped((*it)[1]), Unescaped((*it)[2]));
    return pairs;
}

/// The pieces of a text between its placeholders and line breaks that are
/// long enough to be told apart from paths and numbers.
std::vector<std::string> Fragments(const std::string& AText) {
    std::vector<std::string> fragments;
    const std::regex placeholder("%s[123]|\n");
    for (auto it = std::sregex_token_iterator(AText.begin(), AText.end(), placeholder, -1);
         it != std::sregex_token_iterator(); ++it) {
        std::string fragment = *it;
        const auto first = fragment.find_first_not_of(" :;,.()\"");
        const auto last = fragment.find_last_not_of(" :;,.()\"");
        if (first == std::string::npos)
            continue;
        fragment = fragment.substr(first, last - first + 1);
        if (fragment.size() >= 6)
            fragments.push_back(fragment);
    }
    return fragments;
}

/// Which texts of the translation table the output holds in the language it
/// should not have: AGerman set, the English texts (that differ from their
/// German one); else the German ones.
std::vector<std::string> TextsOfTheOtherLanguage(const std::string& AOutput, bool AGerman) {
    std::vector<std::string> found;
    for (const auto& [german, english] : TranslationPairs()) {
        if (german == english)
            continue;
        for (const std::string& fragment : Fragments(AGerman ? english : german))
            if (AOutput.find(fragment) != std::string::npos &&
                (AGerman ? german : english).find(fragment) == std::string::npos)
                found.push_back(fragment);
    }
    return found;
}

/// Standard output without its summary line (the last), which stays English.
std::string WithoutSummary(const std::string& AOutput) {
    std::string text = AOutput;
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    const auto lastLine = text.rfind('\n');
    return lastLine == std::string::npos ? std::string() : text.substr(0, lastLine + 1);
}

struct TLanguageCase {
    const char* Locale;
    bool German;
    /// Texts each run shows in this language.
    const char* Skipped;
    const char* Failed;
    const char* NotRegular;
    const char* MissingTable;
    const char* BackupFailed;
    const char* Restored;
    const char* RestoreDone;
    const char* PassedUnchanged;
    /// A refused command line: what is wrong, for an option without its
    /// value and for a missing profile file, and the hint after it.
    const char* MissingValue;
    const char* MissingProfileFile;
    const char* HelpHint;
    const char* StdinWithoutProfile;
    /// A file that is no profile, and what it leaves undone.
    const char* NotAProfile;
    const char* NothingWasRun;
    /// Lines of the usage.
    const char* UsageHeading;
    const char* UsageExitCodes;
};

void PrintTo(const TLanguageCase& ACase, std::ostream* AOut) {
    *AOut << ACase.Locale;
}

class Language : public ::testing::TestWithParam<TLanguageCase> {
protected:
    fs::path Tree() const { return FFolder / "tree"; }
    fs::path Data() const { return FFolder / "data"; }

    fs::path SaveProfile(const std::string& AName,
                         const std::function<void(TOpActionList&)>& AFill) {
        TOpActionList list;
        AFill(list);
        const fs::path profile = FFolder / (AName + ".LxProfile");
        EXPECT_TRUE(list.FSerList.Save(profile));
        return profile;
    }
    /// "colour" becomes "color".
    fs::path ReplaceProfile() {
        return SaveProfile("replace", [](TOpActionList& AList) {
            morvane::testing::AddAction(
                AList, O::otTextReplace,
                Record<TTextOcsData>(optReplaceText,
                                     [](TTextOcsData& r) {
                                         r.Text = u"colour";
                                         r.OcrType = rtl::strings::TOccurrenceType::octAll;
                                     }),
                Record<TTextOcsData>(optReplaceTextWithText,
                                     [](TTextOcsData& r) { r.Text = u"color"; }));
        });
    }
    /// Replaces words from a CSV table that does not exist.
    fs::path MissingTableProfile() {
        const std::u16string table = (FFolder / "WordList.csv").u16string();
        return SaveProfile("table", [&](TOpActionList& AList) {
            morvane::testing::AddAction(AList, O::otTextCsvReplace,
                                        Record<TCsvData>(optCsv, [&](TCsvData& r) {
                                            r.FileName = table;
                                            r.ValuePairs = {u"<V1>1</V1><V2>2</V2>"};
                                        }));
        });
    }

    TProgramResult Run(const std::vector<std::string>& AArguments, std::string_view AInput = {}) {
        const TProgramResult result = RunProgram(MORVANE_EXECUTABLE, AArguments, AInput);
        FAllText += result.Errors;
        return result;
    }
    /// Standard output that is not the summary line joins the checked text.
    void KeepOutput(const std::string& AOutput) { FAllText += AOutput; }

    TTempFolder FFolder;
    TScopedEnv FDataDir{"MORVANE_DATA_DIR", Data().c_str()};
    TScopedEnv FLocale{"LC_ALL", GetParam().Locale};
    std::string FAllText;
};

TEST_P(Language, EveryMessageOfTheCommandLineIsInTheLanguageOfTheLocale) {
    const TLanguageCase& c = GetParam();
    TTempFolder::WriteFile(Tree() / "a.txt", "colour\n");
    TTempFolder::WriteFile(Tree() / "bin.dat", std::string("a\0b", 3));
    ASSERT_EQ(::mkfifo((Tree() / "pipe").c_str(), 0600), 0);
    const std::string missing = (FFolder / "nothere").string();

    // Files left alone and a file the missing table fails, in a preview.
    const TProgramResult preview = Run({"/profilefilename", MissingTableProfile().string(),
                                        Tree().string() + "|" + missing, "/preview"});
    EXPECT_EQ(preview.ExitCode, 3) << preview.Errors;
    KeepOutput(WithoutSummary(preview.Output));
    for (const char* text : {c.Skipped, c.Failed, c.NotRegular, c.MissingTable})
        EXPECT_NE(preview.Errors.find(text), std::string::npos) << text << '\n' << preview.Errors;

    // A backup that cannot be made: a file stands where its folder belongs.
    TTempFolder::WriteFile(Data() / "Backups", "in the way");
    const TProgramResult blocked =
        Run({"/profilefilename", ReplaceProfile().string(), (Tree() / "a.txt").string()});
    EXPECT_EQ(blocked.ExitCode, 5) << blocked.Errors;
    KeepOutput(WithoutSummary(blocked.Output));
    EXPECT_NE(blocked.Errors.find(c.BackupFailed), std::string::npos) << blocked.Errors;
    EXPECT_EQ(TTempFolder::Read(Tree() / "a.txt"), "colour\n");
    fs::remove(Data() / "Backups");

    // A written run, its backup listed and restored.
    const TProgramResult written =
        Run({"/profilefilename", ReplaceProfile().string(), (Tree() / "a.txt").string()});
    ASSERT_EQ(written.ExitCode, 0) << written.Errors;
    KeepOutput(WithoutSummary(written.Output));
    const TProgramResult listed = Run({"/listbackups"});
    KeepOutput(listed.Output);
    ASSERT_GE(listed.Output.size(), 15u) << listed.Errors;
    const TProgramResult restored = Run({"/restore", listed.Output.substr(0, 15)});
    EXPECT_EQ(restored.ExitCode, 0) << restored.Errors;
    KeepOutput(restored.Output);
    EXPECT_NE(restored.Output.find(std::string(c.Restored) + ": " + (Tree() / "a.txt").string()),
              std::string::npos)
        << restored.Output;
    EXPECT_NE(restored.Output.find(c.RestoreDone), std::string::npos) << restored.Output;
    EXPECT_EQ(TTempFolder::Read(Tree() / "a.txt"), "colour\n");

    // Standard input through the missing table.
    const TProgramResult piped =
        Run({"/profilefilename", MissingTableProfile().string(), "/stdin"}, "colour\n");
    EXPECT_EQ(piped.ExitCode, 0) << piped.Errors;
    EXPECT_NE(piped.Errors.find(c.PassedUnchanged), std::string::npos) << piped.Errors;

    // Command lines refused before any run.
    const TProgramResult noValue = Run({"/profilefilename"});
    EXPECT_EQ(noValue.ExitCode, 2) << noValue.Errors;
    const TProgramResult noProfile =
        Run({"/profilefilename", (FFolder / "none.LxProfile").string(), Tree().string()});
    EXPECT_EQ(noProfile.ExitCode, 2) << noProfile.Errors;
    EXPECT_NE(noValue.Errors.find(c.MissingValue), std::string::npos) << noValue.Errors;
    EXPECT_NE(noProfile.Errors.find(std::string(c.MissingProfileFile) + ": " +
                                    (FFolder / "none.LxProfile").string()),
              std::string::npos)
        << noProfile.Errors;
    for (const TProgramResult* refused : {&noValue, &noProfile})
        EXPECT_NE(refused->Errors.find(c.HelpHint), std::string::npos) << refused->Errors;
    const TProgramResult stdinAlone = Run({"/stdin"});
    EXPECT_EQ(stdinAlone.ExitCode, 2) << stdinAlone.Errors;
    EXPECT_NE(stdinAlone.Errors.find(c.StdinWithoutProfile), std::string::npos)
        << stdinAlone.Errors;

    // A file that is no profile.
    const fs::path broken = FFolder / "broken.LxProfile";
    TTempFolder::WriteFile(broken, "<html>no profile</html>\n");
    const TProgramResult notAProfile = Run({"/profilefilename", broken.string(), Tree().string()});
    EXPECT_EQ(notAProfile.ExitCode, 2) << notAProfile.Errors;
    for (const char* text : {c.NotAProfile, c.NothingWasRun})
        EXPECT_NE(notAProfile.Errors.find(text), std::string::npos) << text << '\n'
                                                                    << notAProfile.Errors;

    // The usage.
    const TProgramResult help = Run({"/help"});
    EXPECT_EQ(help.ExitCode, 0) << help.Errors;
    KeepOutput(help.Output);
    for (const char* text : {c.UsageHeading, c.UsageExitCodes})
        EXPECT_NE(help.Output.find(text), std::string::npos) << text << '\n' << help.Output;

    // Nothing was left unsaid in the other language.
    EXPECT_EQ(TextsOfTheOtherLanguage(FAllText, c.German), std::vector<std::string>{}) << FAllText;
}

INSTANTIATE_TEST_SUITE_P(
    EachLocale, Language,
    ::testing::Values(
        TLanguageCase{"en_US.UTF-8", false, "morvane: skipped: ", "morvane: failed: ",
                      "Not a regular file (FIFO, device or socket)",
                      "that an action reads does not exist", "Backup failed: ", "Restored",
                      "Restore successful", "standard input was written unchanged",
                      "morvane: /profilefilename needs a profile file: /profilefilename FILE\n",
                      "morvane: the profile file does not exist",
                      "(morvane /help shows the usage)\n",
                      "morvane: /stdin needs /profilefilename with an existing profile file\n",
                      "is no profile file (no profile of this program", "; nothing was run\n",
                      "\nUsage:\n", "\nExit codes: 0 done"},
        TLanguageCase{
            "de_DE.UTF-8", true, "morvane: übersprungen: ", "morvane: fehlgeschlagen: ",
            "Keine gewöhnliche Datei (FIFO, Gerät oder Socket)",
            "die eine Aktion liest, existiert nicht",
            "Sicherung fehlgeschlagen: ", "Wiederhergestellt", "Wiederherstellung erfolgreich",
            "die Standardeingabe wurde unverändert ausgegeben",
            "morvane: /profilefilename braucht eine Profildatei: /profilefilename DATEI\n",
            "morvane: die Profildatei existiert nicht", "(morvane /help zeigt die Aufrufe)\n",
            "morvane: /stdin braucht /profilefilename mit einer vorhandenen Profildatei\n",
            "ist keine Profildatei (kein Profil dieses Programms", "; nichts wurde ausgeführt\n",
            "\nAufruf:\n", "\nRückgabewerte: 0 fertig"}),
    [](const ::testing::TestParamInfo<TLanguageCase>& AInfo) {
        return std::string(AInfo.param.German ? "German" : "English");
    });

} // namespace
} // namespace morvane::app::actions
