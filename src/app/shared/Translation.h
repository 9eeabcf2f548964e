#pragma once
// The translation table: the program's texts are German; English texts come
// from the translation file languages.xml beside the program. Texts with
// parameters carry "%s1" and "%s2", which are replaced after translation, so
// that the translation decides where the values go.

#include "rtl/core/LanguageType.h"
#include "rtl/strings/Types.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

namespace pugi {
class xml_document;
}

namespace morvane::app::shared {

using rtl::TLanguageType;
using rtl::strings::String;
using rtl::strings::StringView;

/// Turns a German program text into the user-interface language.
using TTranslateText = std::function<String(StringView)>;

class TTranslation {
public:
    /// German, with no translations.
    TTranslation() = default;
    TTranslation(const TTranslation&) = delete;
    TTranslation& operator=(const TTranslation&) = delete;

    /// Reads a translation file: root "Translation", one "Item" per text with
    /// the children "lngDe" (the German text, the key) and "lngEn". Items
    /// without a German text or with an empty English text are ignored; a
    /// later item for the same key wins. The entries read replace the table's.
    /// False (and the table unchanged) when the file is missing or is not
    /// such a document.
    bool LoadFromFile(const std::filesystem::path& AFile);
    /// The same for a document held in memory (UTF-8).
    bool LoadFromText(std::string_view AXml);

    void SetLanguage(TLanguageType ALanguage) { FLanguage.store(ALanguage); }
    TLanguageType GetLanguage() const { return FLanguage.load(); }

    /// The text in the current language: the German text itself for German
    /// or when the table has no translation for it. A key may name its use
    /// after kContextMark ("Einfügen¦Zwischenablage"), where one German word
    /// has two translations; the German text is the part before the mark.
    String Translate(StringView AGerman) const;
    /// Translates, then replaces every "%s1" by AParam1 (and every "%s2" by
    /// AParam2). The values are inserted as they are: a "%s2" inside AParam1
    /// stays.
    String Translate(StringView AGerman, StringView AParam1) const;
    String Translate(StringView AGerman, StringView AParam1, StringView AParam2) const;

    /// Whether the table holds an English text for AGerman.
    bool HasTranslation(StringView AGerman) const;
    std::size_t Count() const;

    /// Registers a user-visible German text, so that texts without an
    /// English translation can be listed.
    void Register(StringView AGerman);
    /// The registered texts that have no translation, sorted.
    std::vector<String> MissingTranslations() const;

private:
    /// Takes the table of a parsed translation file; false when it is none.
    bool Adopt(const pugi::xml_document& ADoc);

    std::atomic<TLanguageType> FLanguage{TLanguageType::lngDe};
    mutable std::shared_mutex FLock;
    std::unordered_map<String, String> FEnglish; // guarded by FLock
    std::set<String> FRegistered;                // guarded by FLock
};

/// The application's table, created on first use.
TTranslation& Translation();

/// Separates a key's German text from the use it names.
inline constexpr char16_t kContextMark = u'\u00A6';

/// The German text of a key: without the use it names.
StringView GermanTextOf(StringView AKey);

/// Shorthands for Translation().Translate(...).
String Tr(StringView AGerman);
String Tr(StringView AGerman, StringView AParam1);
String Tr(StringView AGerman, StringView AParam1, StringView AParam2);

/// A function that translates through the application's table, for the
/// components that take a TTranslateText.
TTranslateText TranslateFunction();

/// Replaces "%s1" by AParam1 and "%s2" by AParam2 in one pass over AText.
String ReplaceParams(StringView AText, StringView AParam1, StringView AParam2 = {});

/// The language of the user's system: German when its messages locale is
/// German ("de", "de_DE.UTF-8", "German_Germany", "Deutsch"), English for
/// anything else or when none is set.
TLanguageType SystemLanguage();
/// The rule for a locale name, as SystemLanguage applies it.
TLanguageType LanguageOfLocaleName(std::string_view ALocaleName);

} // namespace morvane::app::shared

namespace morvane::app::settings {
// The table was part of the settings; their users keep the names they know.
using rtl::TLanguageType;
using rtl::strings::String;
using rtl::strings::StringView;
using shared::LanguageOfLocaleName;
using shared::ReplaceParams;
using shared::SystemLanguage;
using shared::Tr;
using shared::TranslateFunction;
using shared::Translation;
using shared::TTranslateText;
using shared::TTranslation;
} // namespace morvane::app::settings
