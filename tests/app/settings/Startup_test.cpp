/*
 * Runs the start sequence against temporary folders and checks its result, what it leaves on disk
 * and the language the translation table ends up in. Options and settings objects are built on
 * their paths first and are then handed, with the table and a language file, to
 * LoadApplicationSettings. A file may therefore still be absent when its object is constructed.
 * The folder tests look at the paths and the take-over of an earlier folder by themselves, while
 * the startup tests see the take-over through the whole sequence. Data folder and locale come from
 * environment variables, which are replaced for the scope of a test.
 */
#include "app/data/Startup.h"

#include "app/settings/DataFolder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::settings {
namespace {

namespace fs = std::filesystem;
using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;
using data::LoadApplicationSettings;
using data::TStartupResult;
using data::LoadLanguage;

// The English value differs from the German key, so a real translation can be told from a lookup
// that falls back to the key.
constexpr std::string_view kEnglish =
    "<Translation><Item><lngDe>Name</lngDe><lngEn>Name (en)</lngEn></Item></Translation>";

TEST(DataFolder, PlacesInTheDataFolder) {
    // The variable names the complete folder including the version, so the expected paths add just
    // a file or folder name to it.
    TScopedEnv dir("MORVANE_DATA_DIR", "/tmp/m/Morvane/1.0.0");
    EXPECT_EQ(OptionsFilePath(), fs::path("/tmp/m/Morvane/1.0.0/Options.xml"));
    EXPECT_EQ(SettingsFilePath(), fs::path("/tmp/m/Morvane/1.0.0/Settings.xml"));
    EXPECT_EQ(ProfilesFolderPath(), fs::path("/tmp/m/Morvane/1.0.0/Profiles"));
    EXPECT_EQ(BackupsFolderPath(), fs::path("/tmp/m/Morvane/1.0.0/Backups"));
    EXPECT_EQ(RecentlyUsedSearchFiltersFilePath().filename(), "RecentlyUsedSearchFilters.dat");
    // Sample profiles are expected below ProgramDataFolder() and not below the overridden folder,
    // with the enumerator's name as the language folder.
    EXPECT_EQ(SampleProfilesFolderPath(TLanguageType::lngEn),
              ProgramDataFolder() / "Languages" / "lngEn" / "Profiles");
}

// The function receives the version folder that is wanted. It renames just when the earlier folder
// exists, the current one does not, and the wanted path lies in the current product's folder.
TEST(DataFolder, TakeOverRenamesTheEarlierProductsFolderOnce) {
    struct Case {
        const char* What;
        bool Earlier;
        bool Current;
        const char* Leaf; ///< folder name above the version folder
        bool Renamed;
    };
    const Case cases[] = {
        {"only the earlier folder", true, false, "Morvane", true},
        {"both exist", true, true, "Morvane", false},
        {"neither exists", false, false, "Morvane", false},
        {"data folder elsewhere", true, false, "portable", false},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        if (c.Earlier) {
            fs::create_directories(folder / "Lexmoor" / "1.0.0" / "Profiles");
            folder.Write("Lexmoor/1.0.0/Options.xml", "<Options/>");
        }
        if (c.Current)
            fs::create_directories(folder / "Morvane" / "1.0.0");
        // In the last case this is "portable/1.0.0" inside the temporary folder. No current folder
        // exists there either, yet the earlier one must stay where it is.
        const fs::path data = folder.Path() / c.Leaf / "1.0.0";
        EXPECT_EQ(TakeOverEarlierProductData(data), c.Renamed) << c.What;
        // The current folder is created without an Options.xml, so finding the file there means
        // that the earlier content has moved.
        EXPECT_EQ(fs::exists(folder / "Morvane" / "1.0.0" / "Options.xml"), c.Renamed) << c.What;
        // After a rename no copy may stay behind. Without one the earlier folder is kept, and
        // where it never existed the expected value is false too.
        EXPECT_EQ(fs::exists(folder / "Lexmoor"), c.Earlier && !c.Renamed) << c.What;
    }
}

TEST(Startup, FirstStartWithOnlyTheEarlierProductsDataFindsItsOptions) {
    TTempFolder folder;
    // The empty subfolder shows that the whole tree moves, not just the files known by name.
    fs::create_directories(folder / "Lexmoor" / "1.0.0" / "Profiles" / "Allgemein");
    folder.Write("Lexmoor/1.0.0/Options.xml", "<Options><General><LanguageType>lngEn</LanguageType>"
                                              "<MaxBackups>4</MaxBackups></General></Options>");
    const fs::path languages = folder.Write("languages.xml", kEnglish);
    const fs::path data = folder / "Morvane" / "1.0.0";

    // At this point the file does not exist at this path. The value 4 expected below can only be
    // read after the folder has been renamed, so the load has to take over first and read second.
    TOptions options(data / "Options.xml");
    TSettings settings(data / "Settings.xml");
    TTranslation translation;
    const TStartupResult result =
        LoadApplicationSettings(options, settings, translation, languages);
    EXPECT_EQ(result, (TStartupResult{true, true, true, false}));
    EXPECT_EQ(options.MaxBackups, 4);
    EXPECT_EQ(translation.GetLanguage(), TLanguageType::lngEn);
    EXPECT_EQ(translation.Translate(u"Name"), u"Name (en)");
    EXPECT_TRUE(fs::is_directory(data / "Profiles" / "Allgemein"));
    // The moved folder holds no Settings.xml, so this is the placement that settings have without
    // a file.
    EXPECT_EQ(settings.MainWindowPlacement().Kind, TPlacementKind::plcCentre);
}

TEST(Startup, FirstStartWithoutAnyDataCreatesNothing) {
    TTempFolder folder;
    const fs::path data = folder / "Morvane" / "1.0.0";
    TOptions options(data / "Options.xml");
    TSettings settings(data / "Settings.xml");
    TTranslation translation;
    // Austria instead of Germany: the language part of the locale decides, not the country.
    TScopedEnv all("LC_ALL", "de_AT.UTF-8");
    const TStartupResult result =
        LoadApplicationSettings(options, settings, translation, folder / "languages.xml");
    EXPECT_EQ(result, TStartupResult{});
    // Starting alone must not leave a folder or file behind, not even the data folder itself.
    EXPECT_EQ(folder.EntryCount(), 0u);
    EXPECT_EQ(translation.GetLanguage(), TLanguageType::lngDe) << "the system's language";
    EXPECT_FALSE(options.LimitBackups);
    EXPECT_EQ(options.MaxBackups, 20);
    EXPECT_EQ(options.GetDefaultCodePage(), 65001u);
}

TEST(Startup, LanguageNotChosenFollowsTheSystem) {
    TTempFolder folder;
    // The saved language is German but marked as not chosen, so it must give way to the locale.
    folder.Write("Options.xml", "<Options><General><LanguageType>lngDe</LanguageType>"
                                "<LanguageChosen>False</LanguageChosen></General></Options>");
    // LC_ALL takes precedence over the other two variables, so a value from the surrounding
    // environment must not reach this test.
    TScopedEnv all("LC_ALL", nullptr);
    TScopedEnv messages("LC_MESSAGES", "en_GB.UTF-8");
    TScopedEnv lang("LANG", "de_DE.UTF-8");
    TOptions options(folder / "Options.xml");
    TSettings settings(folder / "Settings.xml");
    TTranslation translation;
    LoadApplicationSettings(options, settings, translation, folder / "languages.xml");
    EXPECT_EQ(translation.GetLanguage(), TLanguageType::lngEn) << "LC_MESSAGES before LANG";
}

TEST(Startup, WithoutSavedOptionsTheLanguageIsTheSystemsAndSavedOptionsDecideOtherwise) {
    struct Case {
        const char* Name;
        const char* Options; ///< the Options.xml, none when null
        const char* Locale;
        TLanguageType Expected;
    };
    // The saved options have no LanguageChosen element: a LanguageType by itself counts as a
    // choice, unlike the explicit False in the test above. Without options, a locale that names no
    // language, such as C, gives English.
    const Case cases[] = {
        {"no options, English system", nullptr, "en_US.UTF-8", TLanguageType::lngEn},
        {"no options, German system", nullptr, "de_DE.UTF-8", TLanguageType::lngDe},
        {"no options, C locale", nullptr, "C.UTF-8", TLanguageType::lngEn},
        {"German chosen, English system",
         "<Options><General><LanguageType>lngDe</LanguageType></General></Options>", "en_US.UTF-8",
         TLanguageType::lngDe},
        {"English chosen, German system",
         "<Options><General><LanguageType>lngEn</LanguageType></General></Options>", "de_DE.UTF-8",
         TLanguageType::lngEn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        if (c.Options)
            folder.Write("Options.xml", c.Options);
        TScopedEnv all("LC_ALL", c.Locale);
        TOptions options(folder / "Options.xml");
        TSettings settings(folder / "Settings.xml");
        TTranslation translation;
        LoadApplicationSettings(options, settings, translation, folder / "languages.xml");
        EXPECT_EQ(translation.GetLanguage(), c.Expected);
        // The modes without other settings start in the same language.
        TTranslation alone;
        // This way in takes the path of the options file instead of a loaded TOptions, and must
        // come to the same answer.
        LoadLanguage(folder / "Options.xml", alone, folder / "languages.xml");
        EXPECT_EQ(alone.GetLanguage(), c.Expected);
    }
}

} // namespace
} // namespace morvane::app::settings
