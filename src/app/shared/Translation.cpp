#include "app/shared/Translation.h"

#include "app/shared/XmlFiles.h"
#include "platform/Environment.h"
#include "rtl/strings/Unicode.h"

#include <mutex>
#include <pugixml.hpp>

namespace morvane::app::shared {

using rtl::strings::FromUtf8;

namespace {

bool ReadTable(const pugi::xml_document& ADoc, std::unordered_map<String, String>& AEnglish) {
    const pugi::xml_node root = ADoc.child("Translation");
    if (!root)
        return false;
    for (const pugi::xml_node item : root.children("Item")) {
        const String german = FromUtf8(item.child("lngDe").text().get());
        const String english = FromUtf8(item.child("lngEn").text().get());
        if (!german.empty() && !english.empty())
            AEnglish[german] = english;
    }
    return true;
}

} // namespace

bool TTranslation::LoadFromFile(const std::filesystem::path& AFile) {
    pugi::xml_document doc;
    return LoadXmlFile(AFile, doc) && Adopt(doc);
}

bool TTranslation::LoadFromText(std::string_view AXml) {
    pugi::xml_document doc;
    return LoadXmlText(AXml, doc) && Adopt(doc);
}

bool TTranslation::Adopt(const pugi::xml_document& ADoc) {
    std::unordered_map<String, String> english;
    if (!ReadTable(ADoc, english))
        return false;
    const std::unique_lock lock(FLock);
    FEnglish = std::move(english);
    return true;
}

StringView GermanTextOf(StringView AKey) {
    return AKey.substr(0, AKey.find(kContextMark));
}

String TTranslation::Translate(StringView AGerman) const {
    if (GetLanguage() == TLanguageType::lngDe)
        return String(GermanTextOf(AGerman));
    const std::shared_lock lock(FLock);
    const auto found = FEnglish.find(String(AGerman));
    return found == FEnglish.end() ? String(GermanTextOf(AGerman)) : found->second;
}

String TTranslation::Translate(StringView AGerman, StringView AParam1) const {
    return ReplaceParams(Translate(AGerman), AParam1);
}

String TTranslation::Translate(StringView AGerman, StringView AParam1, StringView AParam2) const {
    return ReplaceParams(Translate(AGerman), AParam1, AParam2);
}

bool TTranslation::HasTranslation(StringView AGerman) const {
    const std::shared_lock lock(FLock);
    return FEnglish.contains(String(AGerman));
}

std::size_t TTranslation::Count() const {
    const std::shared_lock lock(FLock);
    return FEnglish.size();
}

void TTranslation::Register(StringView AGerman) {
    const std::unique_lock lock(FLock);
    FRegistered.emplace(AGerman);
}

std::vector<String> TTranslation::MissingTranslations() const {
    const std::shared_lock lock(FLock);
    std::vector<String> missing;
    for (const String& text : FRegistered)
        if (!FEnglish.contains(text))
            missing.push_back(text);
    return missing;
}

TTranslation& Translation() {
    static TTranslation table;
    return table;
}

String Tr(StringView AGerman) {
    return Translation().Translate(AGerman);
}

String Tr(StringView AGerman, StringView AParam1) {
    return Translation().Translate(AGerman, AParam1);
}

String Tr(StringView AGerman, StringView AParam1, StringView AParam2) {
    return Translation().Translate(AGerman, AParam1, AParam2);
}

TTranslateText TranslateFunction() {
    return [](StringView german) { return Translation().Translate(german); };
}

String ReplaceParams(StringView AText, StringView AParam1, StringView AParam2) {
    String result;
    result.reserve(AText.size() + AParam1.size() + AParam2.size());
    std::size_t i = 0;
    while (i < AText.size()) {
        if (AText.compare(i, 3, u"%s1") == 0) {
            result += AParam1;
            i += 3;
        } else if (AText.compare(i, 3, u"%s2") == 0) {
            result += AParam2;
            i += 3;
        } else {
            result += AText[i++];
        }
    }
    return result;
}

TLanguageType LanguageOfLocaleName(std::string_view ALocaleName) {
    // "de", "de_AT.UTF-8", "de-CH@euro"; also the long names other systems use.
    const auto end = ALocaleName.find_first_of("_-.@");
    const std::string_view language = ALocaleName.substr(0, end);
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const char x =
                (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (x != b[i])
                return false;
        }
        return true;
    };
    if (same(language, "de") || same(language, "deu") || same(language, "ger") ||
        same(language, "german") || same(language, "deutsch"))
        return TLanguageType::lngDe;
    return TLanguageType::lngEn;
}

TLanguageType SystemLanguage() {
    return LanguageOfLocaleName(platform::MessagesLocaleName());
}

} // namespace morvane::app::shared
