/*
 * Checks how options are kept as XML and what is derived from them. Most tests build a TOptions on
 * a path in a temporary folder, then save or load it and compare single values or, through
 * rtl::SameProperties, the whole set. The rule behind the load tests is that whatever the file
 * lacks or spells wrongly leaves the value the object already had. The remaining tests cover the
 * size limit, a save that cannot succeed, and the code page and language taken from the
 * environment.
 */
#include "app/settings/Options.h"

#include "rtl/strings/Encodings.h"
#include "rtl/strings/Unicode.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace morvane::app::settings {
namespace {

using morvane::testing::TScopedEnv;
using morvane::testing::TTempFolder;
using sources::TExclusion;

/// Options with a value other than the default in every property.
void ChangeEverything(TOptions& AOptions) {
    // A new property needs a line here with a value that is not its default; otherwise the round
    // trip compares default with default and passes even if the property is never stored.
    AOptions.LanguageType = TLanguageType::lngEn;
    AOptions.LanguageChosen = false;
    AOptions.CheckForUpdates = true;
    AOptions.LimitBackups = true;
    AOptions.MaxBackups = 7;
    AOptions.ConfirmBackupDeletion = false;
    AOptions.ConfirmClearActionList = false;
    // Angle brackets, the ampersand and quotes have to be escaped in XML and come back unchanged.
    AOptions.DefaultTextEditor = u"/usr/bin/kate --new <&> \"x\"";
    AOptions.ActiveExclusions = {TExclusion::xclFolders, TExclusion::xclFiles};
    AOptions.SetExcludedFolderMasks(u"Bin\r\nobj");
    // The umlaut checks that masks outside ASCII survive encoding, saving and loading.
    AOptions.SetExcludedFileMasks(u"*.bak\r\nThumbs.db\r\nÜbersicht*");
    AOptions.AnsiAsUtf8 = false;
    AOptions.StartWithFilesTab = true;
    AOptions.SecondaryProfilePath = u"/srv/geteilt/Profile";
    AOptions.ActionInfoTextVisible = false;
    AOptions.ActionInfoTextCaptionVisible = false;
    AOptions.YorvEvaluatorPath = u"/opt/yorv/eval";
    AOptions.MaxFileSizeMB = 400;
}

TEST(Options, DefaultsOfAFirstStart) {
    TTempFolder folder;
    // The parent folder does not exist either, which lets the test see whether loading creates
    // anything.
    TOptions options(folder / "data" / "Options.xml");
    EXPECT_FALSE(options.Load());
    EXPECT_FALSE(std::filesystem::exists(folder / "data")) << "nothing is created by loading";
    EXPECT_EQ(options.LanguageType, TLanguageType::lngDe);
    EXPECT_TRUE(options.LanguageChosen);
    EXPECT_FALSE(options.CheckForUpdates);
    EXPECT_FALSE(options.LimitBackups);
    EXPECT_EQ(options.MaxBackups, 20);
    EXPECT_TRUE(options.ConfirmBackupDeletion);
    EXPECT_TRUE(options.ConfirmClearActionList);
    EXPECT_TRUE(options.DefaultTextEditor.empty());
    EXPECT_TRUE(options.ActiveExclusions.Empty());
    EXPECT_TRUE(options.AnsiAsUtf8);
    EXPECT_EQ(options.GetDefaultCodePage(), rtl::strings::kCodePageUtf8);
    EXPECT_FALSE(options.StartWithFilesTab);
    EXPECT_TRUE(options.ActionInfoTextVisible);
    EXPECT_TRUE(options.ActionInfoTextCaptionVisible);
    EXPECT_TRUE(options.ExclusionFilter().Files().empty());
    // Stays 0 until a file with a version has been read; a saved file carries 1.
    EXPECT_EQ(options.Version, 0);
    EXPECT_EQ(options.MaxFileSizeBytes(), rtl::strings::kMaxFileSize);
}

TEST(Options, SizeLimitInBytesStaysWithinItsRange) {
    TTempFolder folder;
    TOptions options(folder / "Options.xml");
    // Values are held between 1 and 4096 megabytes of 1,048,576 bytes: 0 and -5 give one megabyte,
    // 100,000 gives 4096. The products are formed in 64 bits because 4096 * 1,048,576 is
    // 4,294,967,296 and does not fit into 32.
    const std::pair<std::int32_t, std::int64_t> cases[] = {{400, 400 * 1'048'576LL},
                                                           {1, 1'048'576},
                                                           {0, 1'048'576},
                                                           {-5, 1'048'576},
                                                           {4096, 4096 * 1'048'576LL},
                                                           {100'000, 4096 * 1'048'576LL}};
    for (const auto& [megabytes, bytes] : cases) {
        options.MaxFileSizeMB = megabytes;
        EXPECT_EQ(options.MaxFileSizeBytes(), bytes) << megabytes;
    }
}

TEST(Options, SaveAndLoadKeepEveryProperty) {
    TTempFolder folder;
    const auto file = folder / "a" / "b" / "Options.xml";
    TOptions saved(file);
    ChangeEverything(saved);
    ASSERT_TRUE(saved.Save()) << "the folder is created with its parents";

    // A second object on the same file, so its values can only be defaults or come from the file.
    TOptions loaded(file);
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(rtl::SameProperties(loaded, saved));
    // Checked on its own because SameProperties leaves the version out, as the "no General" case
    // below shows: version 1 there still equals the defaults.
    EXPECT_EQ(loaded.Version, 1);
    EXPECT_EQ(loaded.GetExcludedFileMasks(), u"*.bak\r\nThumbs.db\r\nÜbersicht*");
    EXPECT_EQ(loaded.ExclusionFilter().Files(),
              (std::vector<String>{u"*.bak", u"Thumbs.db", u"Übersicht*"}))
        << "the exclusion filter is rebuilt after loading";
    // The mask is *.bak, so this also shows that case is ignored and that a full path is judged by
    // its file name. It needs the active exclusions to have been loaded as well.
    EXPECT_FALSE(loaded.ExclusionFilter().IsValidFile(u"/x/y.BAK"));
    EXPECT_FALSE(loaded.ExclusionFilter().IsValidFolder(u"/p/Bin"));
}

TEST(Options, FileLayout) {
    TTempFolder folder;
    TOptions options(folder / "Options.xml");
    options.ActiveExclusions = {TExclusion::xclFiles};
    options.MaxBackups = 3;
    ASSERT_TRUE(options.Save());
    const std::string text = TTempFolder::Read(folder / "Options.xml");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", 0), 0u) << text;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str()));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "Options");
    EXPECT_STREQ(root.child("Info").child("Version").text().get(), "1");
    // The views point into names owned by doc, so doc must stay alive and unchanged while they are
    // used.
    std::vector<std::string_view> names;
    for (const pugi::xml_node child : root.child("General").children())
        names.push_back(child.name());
    // Compares number, names and order at once, so a property missing from the file or written
    // twice fails here.
    EXPECT_EQ(names, TOptions::GetPropertiesToSerialize()) << "one element per property, in order";
    const pugi::xml_node general = root.child("General");
    // Enumerations are written by the names of their values and booleans as True or False, so
    // renaming a value would change the file format.
    EXPECT_STREQ(general.child("LanguageType").text().get(), "lngDe");
    EXPECT_STREQ(general.child("AnsiAsUtf8").text().get(), "True");
    EXPECT_STREQ(general.child("MaxBackups").text().get(), "3");
    EXPECT_STREQ(general.child("ActiveExclusions").text().get(), "xclFiles");
}

TEST(Options, DamagedFilesKeepDefaults) {
    struct Case {
        const char* What;
        std::string Content;
        bool Read;
        std::int32_t Version = 0;
    };
    // Read tells whether Load accepts the file: any well-formed document counts, even one with a
    // different root, while broken XML does not. A version that is no number stays 0, and
    // LimitBackups inside a nested General must not be picked up. The binary content is given with
    // its length because it starts with a zero byte, which would otherwise end the string at once.
    const Case cases[] = {
        {"empty file", "", false},
        {"malformed", "<Options><General><MaxBackups>5</MaxBackups>", false},
        {"no General", "<Options><Info><Version>1</Version></Info></Options>", true, 1},
        {"unknown elements and values",
         "<Options><Info><Version>x</Version></Info><General><Nonsense>1</Nonsense>"
         "<MaxBackups>many</MaxBackups><LanguageType>lngFr</LanguageType>"
         "<AnsiAsUtf8>yes</AnsiAsUtf8><ActiveExclusions>xclEverything</ActiveExclusions>"
         "<General><LimitBackups>True</LimitBackups></General></General></Options>",
         true},
        {"binary", std::string("\x00\xff\xfe<Options>", 11), false},
        {"another document", "<Settings><General/></Settings>", true},
    };
    for (const Case& c : cases) {
        TTempFolder folder;
        const auto file = folder.Write("Options.xml", c.Content);
        TOptions options(file);
        EXPECT_EQ(options.Load(), c.Read) << c.What;
        // Never loaded, so it holds the defaults to compare with.
        TOptions defaults(file);
        EXPECT_TRUE(rtl::SameProperties(options, defaults)) << c.What;
        EXPECT_EQ(options.Version, c.Version) << c.What;
    }
}

TEST(Options, MissingElementsKeepTheirValueOthersAreRead) {
    TTempFolder folder;
    const auto file = folder.Write(
        "Options.xml", "<?xml version=\"1.0\"?><Options><General><MaxBackups>5</MaxBackups>"
                       "<ActiveExclusions>xclFolders,xclFiles</ActiveExclusions>"
                       "<ExcludedFolders>Qmlu</ExcludedFolders><LanguageType>lngEn</LanguageType>"
                       "<DefaultTextEditor>  </DefaultTextEditor></General></Options>");
    TOptions options(file);
    // Set before loading, so the test can tell a kept value from a default. The property holds the
    // encoded form of the masks, hence the call to EncodeMaskText.
    options.ExcludedFiles = sources::EncodeMaskText(u"*.tmp");
    ASSERT_TRUE(options.Load());
    EXPECT_EQ(options.MaxBackups, 5);
    EXPECT_EQ(options.LanguageType, TLanguageType::lngEn);
    // XML readers often drop text made only of blanks, so this pins that Load keeps it.
    EXPECT_EQ(options.DefaultTextEditor, u"  ") << "blanks are a value";
    // The file holds the mask in encoded form; the filter shows it decoded, so loading has also
    // rebuilt the filter.
    EXPECT_EQ(options.ExclusionFilter().Folders(), std::vector<String>{u"Bin"});
    EXPECT_EQ(options.GetExcludedFileMasks(), u"*.tmp") << "no ExcludedFiles: kept";
    EXPECT_TRUE(options.AnsiAsUtf8);
}

TEST(Options, FailedSaveKeepsTheOldFile) {
    TTempFolder folder;
    // A file already has the name of the folder that is needed, so creating the folder fails
    // whatever rights the user running the test has.
    folder.Write("blocker", "a file where a folder is needed");
    TOptions options(folder / "blocker" / "Options.xml");
    EXPECT_FALSE(options.Save());
    EXPECT_EQ(TTempFolder::Read(folder / "blocker"), "a file where a folder is needed");

    EXPECT_FALSE(TOptions::SaveFailureMessage(true).has_value()) << "no box in command-line mode";
    const auto message = TOptions::SaveFailureMessage(false);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(*message, kOptionsSaveError);
}

TEST(Options, DefaultCodePageAndLanguage) {
    TScopedEnv ansi("MORVANE_ANSI_CODEPAGE", "1250");
    TOptions options{std::filesystem::path()};
    // Needed for the environment's code page to count; with the default of true the result is
    // UTF-8, as the first test shows.
    options.AnsiAsUtf8 = false;
    EXPECT_EQ(options.GetDefaultCodePage(), 1250u);

    options.LanguageType = TLanguageType::lngEn;
    EXPECT_EQ(options.EffectiveLanguage(), TLanguageType::lngEn);
    // LanguageType is still lngEn, so the German result below shows that the environment decides
    // as long as no language was chosen.
    options.LanguageChosen = false;
    TScopedEnv all("LC_ALL", "de_CH.UTF-8");
    EXPECT_EQ(options.EffectiveLanguage(), TLanguageType::lngDe) << "the system's language";
}

} // namespace
} // namespace morvane::app::settings
