/*
 * Checks a translation table keyed by the German texts, from loading its XML to listing the
 * registered texts that have no translation. A lookup takes the entry for the current language or
 * falls back to the German text, and parameter values are put in after that. Loading either
 * replaces the whole table or, when the input cannot be used, leaves it as it was. The last tests
 * hold the shipped language file against the program's own texts and map locale names to a
 * language.
 */
#include "app/shared/Translation.h"

#include "app/data/Startup.h"
#include "rtl/strings/Unicode.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::settings {
namespace {

using morvane::testing::TTempFolder;
using rtl::strings::ToUtf8;

// The entries stand for separate rules: placeholders that change places, an empty translation, a
// line break inside a key, an item without a key, a blank at the end, and one word with and
// without its use after the broken bar.
constexpr std::string_view kTable = R"(<?xml version="1.0" encoding="UTF-8"?>
<Translation>
  <Item><lngDe>Datei</lngDe><lngEn>File</lngEn></Item>
  <Item><lngDe>Kopiere %s1 nach %s2</lngDe><lngEn>%s2 receives a copy of %s1</lngEn></Item>
  <Item><lngDe>Leer</lngDe><lngEn></lngEn></Item>
  <Item><lngDe>Zeilen:
  %s1</lngDe><lngEn>Lines:
  %s1</lngEn></Item>
  <Item><lngEn>no key</lngEn></Item>
  <Item><lngDe>Fehler beim Einlesen </lngDe><lngEn>Error while reading </lngEn></Item>
  <Item><lngDe>Einfügen</lngDe><lngEn>Insert</lngEn></Item>
  <Item><lngDe>Einfügen¦Zwischenablage</lngDe><lngEn>Paste</lngEn></Item>
</Translation>)";

TEST(Translation, TranslatesIntoTheCurrentLanguageOnly) {
    TTranslation table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    EXPECT_EQ(table.Translate(u"Datei"), u"Datei") << "German is the default";
    table.SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(table.Translate(u"Datei"), u"File");
    EXPECT_EQ(table.Translate(u"Ordner"), u"Ordner") << "no entry: the text itself";
    EXPECT_EQ(table.Translate(u"Leer"), u"Leer") << "an empty translation is ignored";
    EXPECT_EQ(table.Translate(u"Fehler beim Einlesen "), u"Error while reading ")
        << "blanks at the end are part of the key";
    // The key holds a line break and two blanks. If reading the XML normalised white space, this
    // lookup would miss its entry.
    EXPECT_EQ(table.Translate(u"Zeilen:\n  %s1", u"3"), u"Lines:\n  3");
    // The table text has eight items. The one with the empty translation and the one without a
    // German text do not count.
    EXPECT_EQ(table.Count(), 6u);
}

TEST(Translation, OneGermanWordWithTwoUsesHasTwoTranslations) {
    TTranslation table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    // The part from the broken bar on belongs to the key but is never displayed, so it has to be
    // cut off even when nothing is translated.
    EXPECT_EQ(table.Translate(u"Einfügen¦Zwischenablage"), u"Einfügen")
        << "German shows the word without its use";
    table.SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(table.Translate(u"Einfügen"), u"Insert");
    EXPECT_EQ(table.Translate(u"Einfügen¦Zwischenablage"), u"Paste");
    EXPECT_EQ(table.Translate(u"Ausschneiden¦Zwischenablage"), u"Ausschneiden")
        << "no entry: the German text, without its use";
}

TEST(Translation, ParametersAreReplacedAfterTranslation) {
    TTranslation table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    EXPECT_EQ(table.Translate(u"Kopiere %s1 nach %s2", u"a.txt", u"b"), u"Kopiere a.txt nach b");
    table.SetLanguage(TLanguageType::lngEn);
    EXPECT_EQ(table.Translate(u"Kopiere %s1 nach %s2", u"a.txt", u"b"),
              u"b receives a copy of a.txt")
        << "the translation decides where the values go";
    // Replacing one placeholder after the other would go wrong here: "%s2 receives a copy of %s1"
    // would first become "%s2 receives a copy of %s2" and then "x receives a copy of x". The text
    // must be scanned once, without looking at inserted values again.
    EXPECT_EQ(table.Translate(u"Kopiere %s1 nach %s2", u"%s2", u"x"), u"x receives a copy of %s2")
        << "a value is inserted as it is";
    EXPECT_EQ(table.Translate(u"Unbekannt %s1 %s1", u"v"), u"Unbekannt v v");
    // A "%s" without a number is plain text. Together with the inserted "1" it happens to form
    // "%s1", which must not be replaced a second time.
    EXPECT_EQ(ReplaceParams(u"%s%s1%s", u"1"), u"%s1%s");
}

TEST(Translation, DamagedFilesKeepTheTable) {
    TTempFolder folder;
    TTranslation table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    table.SetLanguage(TLanguageType::lngEn);
    EXPECT_FALSE(table.LoadFromFile(folder / "missing.xml"));
    EXPECT_FALSE(table.LoadFromFile(folder.Write("empty.xml", "")));
    EXPECT_FALSE(table.LoadFromFile(folder.Write("broken.xml", "<Translation><Item>")));
    // Well-formed XML is not enough: a different root element is refused as well.
    EXPECT_FALSE(table.LoadFromFile(folder.Write("other.xml", "<Options/>")));
    EXPECT_EQ(table.Translate(u"Datei"), u"File");
    // The root element alone is a valid table without entries, so loading succeeds and the old
    // entries are gone.
    EXPECT_TRUE(table.LoadFromFile(folder.Write("new.xml", "<Translation/>")));
    EXPECT_EQ(table.Translate(u"Datei"), u"Datei") << "a table read replaces the old one";
}

TEST(Translation, MissingTranslationsOfRegisteredTexts) {
    TTranslation table;
    ASSERT_TRUE(table.LoadFromText(kTable));
    table.Register(u"Datei");
    table.Register(u"Ordner");
    table.Register(u"Leer");
    // The result is sorted and not in the order of registration. "Leer" is listed because its
    // translation is empty, and the list is complete although the current language is still
    // German.
    EXPECT_EQ(table.MissingTranslations(), (std::vector<String>{u"Leer", u"Ordner"}));
}

TEST(Translation, ShippedFileTranslatesEveryProgramText) {
    TTranslation table;
    const auto file =
        (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
            .lexically_normal();
    ASSERT_TRUE(table.LoadFromFile(file)) << file;
    // The list covers registered texts, so this must come before it is asked for; otherwise there
    // would be nothing to compare with the file.
    data::RegisterProgramTexts(table);
    for (const String& text : table.MissingTranslations())
        ADD_FAILURE() << "no English text for \"" << ToUtf8(text) << "\"";
}

TEST(SystemLanguage, GermanLocalesGiveGerman) {
    // Language names written out count as well as codes. A code must end after "de" or be followed
    // by a separator, which is why "dex" is not German.
    const std::pair<std::string_view, TLanguageType> cases[] = {
        {"de_DE.UTF-8", TLanguageType::lngDe},
        {"de", TLanguageType::lngDe},
        {"de_AT@euro", TLanguageType::lngDe},
        {"German_Germany.1252", TLanguageType::lngDe},
        {"Deutsch", TLanguageType::lngDe},
        {"en_US.UTF-8", TLanguageType::lngEn},
        {"C", TLanguageType::lngEn},
        {"POSIX", TLanguageType::lngEn},
        {"", TLanguageType::lngEn},
        {"dex", TLanguageType::lngEn},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(LanguageOfLocaleName(locale), language) << locale;
}

} // namespace
} // namespace morvane::app::settings
