// Every #include of the sources against the links the layers and the
// modules of app/ allow, so that no change makes a layer point upwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace morvane {
namespace {

namespace fs = std::filesystem;

// The test data folder lies two levels below the root that holds src/, so two steps up lead there.
// lexically_normal folds the steps in the text alone, without asking the disk:
// /r/tests/data/../../src becomes /r/src.
fs::path SourceFolder() {
    return (fs::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "src").lexically_normal();
}

/// What each layer may include of ours, itself included.
const std::map<std::string, std::set<std::string>> kLayers{
    {"platform", {"platform"}},
    {"rtl", {"platform", "rtl"}},
    {"app", {"platform", "rtl", "app"}},
    {"ui", {"platform", "rtl", "app", "ui"}},
    {"main", {"platform", "rtl", "app", "ui", "main"}},
};

/// The modules of app/, each with the modules below it that it may use.
const std::map<std::string, std::set<std::string>> kAppModules{
    {"shared", {}},
    {"jobs", {"shared"}},
    {"sources", {"shared", "jobs"}},
    {"settings", {"shared", "jobs", "sources"}},
    {"actions", {"shared", "jobs", "sources", "settings"}},
    {"preview", {"shared", "jobs", "sources", "settings", "actions"}},
    {"output", {"shared", "jobs", "sources", "settings", "actions"}},
    {"search", {"shared", "jobs", "sources", "settings", "actions"}},
    {"cli", {"shared", "jobs", "sources", "settings", "actions", "preview", "output", "data"}},
    {"data", {"shared", "jobs", "sources", "settings", "actions", "preview"}},
    {"forms", {"shared", "jobs", "sources", "settings", "actions", "preview", "output", "data"}},
};

// One include line as written. Quoted tells quotation marks from angle brackets, because Violation
// judges the latter only as Qt or not, and the former by layer and module.
struct TInclude {
    std::string From; ///< relative to src/
    std::string Target;
    bool Quoted;
};

// Reads each .h and .cpp below ARoot line by line. Group 1 of the pattern is the opening mark,
// group 2 the target. An include that is commented out with slashes does not match, as nothing but
// blanks may stand before the #; one inside an inactive #if is still listed. The generic form of
// the path has forward slashes on every platform, which FirstPart relies on.
std::vector<TInclude> IncludesOf(const fs::path& ARoot) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<TInclude> found;
    for (const auto& entry : fs::recursive_directory_iterator(ARoot)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, include))
                found.push_back({fs::relative(entry.path(), ARoot).generic_string(), match[2],
                                 match[1] == "\""});
    }
    return found;
}

// The part of a path after ASkip slashes, up to the next one. For "app/settings/Options.h" it
// gives "app", and with ASkip 1 "settings", from position 4 with length 8. When no further slash
// follows, substr cuts the huge length at the end: "main/main.cpp" with 1 gives "main.cpp".
std::string FirstPart(const std::string& APath, std::size_t ASkip = 0) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < ASkip; ++i)
        start = APath.find('/', start) + 1;
    return APath.substr(start, APath.find('/', start) - start);
}

/// Why an include breaks the rules; nothing when it keeps them.
std::optional<std::string> Violation(const TInclude& AInclude) {
    const std::string layer = FirstPart(AInclude.From);
    const bool isQt = !AInclude.Quoted && (AInclude.Target.rfind("Q", 0) == 0 ||
                                           AInclude.Target.rfind("Qsci/", 0) == 0);
    if (isQt)
        return layer == "ui" || layer == "main" ? std::nullopt
                                                : std::optional<std::string>("Qt outside ui/");
    if (!AInclude.Quoted)
        return std::nullopt;
    const std::string target = FirstPart(AInclude.Target);
    if (!kLayers.count(target))
        return std::nullopt; // a file of a library, or of the tests
    // at() throws for a source whose top folder has no entry, so a new folder under src/ needs its
    // line in kLayers before it can include one of ours.
    if (!kLayers.at(layer).count(target))
        return layer + "/ includes " + target + "/";
    // The table lets ui/ use all of app/; this takes the command line out again. main/ may still
    // include it.
    if (layer == "ui" && FirstPart(AInclude.Target, 1) == "cli")
        return std::string("ui/ includes the command line");
    if (layer == "app" && target == "app") {
        const std::string from = FirstPart(AInclude.From, 1), to = FirstPart(AInclude.Target, 1);
        // A module may include itself without an entry. A module missing from the table counts as
        // a violation as soon as it includes another one, so new modules must be entered.
        if (from != to && (!kAppModules.count(from) || !kAppModules.at(from).count(to)))
            return "app/" + from + " includes app/" + to;
    }
    return std::nullopt;
}

TEST(IncludeLinks, EveryIncludeKeepsToTheLayersAndTheModulesOfApp) {
    const std::vector<TInclude> includes = IncludesOf(SourceFolder());
    // A wrong or nearly empty folder would give no violations and let the test pass; the lower
    // bound prevents that.
    ASSERT_GT(includes.size(), 500u) << "the sources were not found in " << SourceFolder();
    for (const TInclude& include : includes)
        if (const auto violation = Violation(include))
            ADD_FAILURE() << include.From << " -> " << include.Target << ": " << *violation;
}

TEST(IncludeLinks, TheRulesCatchWhatTheyForbid) {
    // Violation looks at the text alone, so the files named here need not exist. The first case,
    // for instance, has layer rtl and target app, which is not in the set of rtl, and yields "rtl/
    // includes app/".
    struct TCase {
        TInclude Include;
        bool Allowed;
    };
    const TCase cases[] = {
        {{"rtl/strings/X.cpp", "app/settings/Options.h", true}, false},
        {{"app/actions/X.cpp", "ui/main/FormMain.h", true}, false},
        {{"app/jobs/X.h", "QObject", false}, false},
        {{"ui/main/X.cpp", "app/cli/ParamManager.h", true}, false},
        {{"app/settings/X.cpp", "app/actions/OperationTypes.h", true}, false},
        {{"app/sources/X.h", "app/preview/Diff.h", true}, false},
        {{"app/shared/X.cpp", "app/settings/Options.h", true}, false},
        {{"app/sources/X.cpp", "app/shared/Translation.h", true}, true},
        {{"app/preview/X.h", "app/sources/Sources.h", true}, true},
        {{"ui/main/X.cpp", "QLabel", false}, true},
        {{"main/main.cpp", "app/cli/ParamManager.h", true}, true},
        {{"app/jobs/X.h", "vector", false}, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(!Violation(c.Include).has_value(), c.Allowed)
            << c.Include.From << " -> " << c.Include.Target;
}

} // namespace
} // namespace morvane
