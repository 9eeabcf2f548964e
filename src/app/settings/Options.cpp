/*
 * Carries the options to and from an XML file by means of one property table, and turns stored
 * values into the ones the program works with. Load and Save take their names from the same table,
 * so both sides stay in step. The exclusion filter is derived from three of the options: Load
 * rebuilds it, but code that changes them afterwards has to call UpdateExclusionFilter itself.
 */
#include "app/settings/Options.h"

#include "app/shared/XmlFiles.h"
#include "platform/Environment.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/Unicode.h"

#include <pugixml.hpp>

#include <algorithm>

namespace morvane::app::settings {

namespace {
constexpr std::int32_t kOptionsVersion = 1;
}

TOptions::TOptions(std::filesystem::path AFile) : FFile(std::move(AFile)) {}

const rtl::TPropertyList& TOptions::Properties() const {
    using C = TOptions;
    using rtl::Field;
    // The names are also the element names in the file. Renaming one orphans the value users have
    // stored, and the option then keeps its default; an option left out of this list is neither
    // read nor written.
    static const rtl::TPropertyList list{
        Field("LanguageType", &C::LanguageType),
        Field("LanguageChosen", &C::LanguageChosen),
        Field("CheckForUpdates", &C::CheckForUpdates),
        Field("LimitBackups", &C::LimitBackups),
        Field("MaxBackups", &C::MaxBackups),
        Field("ConfirmBackupDeletion", &C::ConfirmBackupDeletion),
        Field("ConfirmClearActionList", &C::ConfirmClearActionList),
        Field("DefaultTextEditor", &C::DefaultTextEditor),
        Field("ActiveExclusions", &C::ActiveExclusions),
        Field("ExcludedFolders", &C::ExcludedFolders),
        Field("ExcludedFiles", &C::ExcludedFiles),
        Field("AnsiAsUtf8", &C::AnsiAsUtf8),
        Field("StartWithFilesTab", &C::StartWithFilesTab),
        Field("SecondaryProfilePath", &C::SecondaryProfilePath),
        Field("ActionInfoTextVisible", &C::ActionInfoTextVisible),
        Field("ActionInfoTextCaptionVisible", &C::ActionInfoTextCaptionVisible),
        Field("YorvEvaluatorPath", &C::YorvEvaluatorPath),
        Field("MaxFileSizeMB", &C::MaxFileSizeMB)};
    return list;
}

std::vector<std::string_view> TOptions::GetPropertiesToSerialize() {
    // Properties needs an object although the names are the same for each one, so an instance
    // without a file stands in and is never loaded or saved.
    static const TOptions prototype{std::filesystem::path()};
    return rtl::PropertyNames(prototype.Properties());
}

bool TOptions::Load() {
    pugi::xml_document doc;
    const bool read = LoadXmlFile(FFile, doc);
    if (read) {
        const pugi::xml_node root = doc.child("Options");
        const pugi::xml_node version = root.child("Info").child("Version");
        // Text that is not a number leaves Version as it was and does not stop the properties from
        // being read.
        if (const auto parsed = rtl::files::ReadInt32(rtl::strings::FromUtf8(version.text().get())))
            Version = *parsed;
        const auto names = GetPropertiesToSerialize();
        ReadProperties(root.child("General"), *this, names, TStringStorage::ssPlain);
    }
    // Runs without a file too, so that the filter matches the current members in either case.
    UpdateExclusionFilter();
    return read;
}

bool TOptions::Save() const {
    pugi::xml_document doc;
    StartXmlDocument(doc);
    pugi::xml_node root = doc.append_child("Options");
    // Writes the format version of this code, not the Version that Load read.
    root.append_child("Info").append_child("Version").text().set(kOptionsVersion);
    const auto names = GetPropertiesToSerialize();
    WriteProperties(root.append_child("General"), *this, names, TStringStorage::ssPlain);
    return SaveXmlFile(doc, FFile);
}

std::optional<String> TOptions::SaveFailureMessage(bool ACommandLineMode) {
    if (ACommandLineMode)
        return std::nullopt;
    return Tr(kOptionsSaveError);
}

void TOptions::UpdateExclusionFilter() {
    FExclusionFilter.UpdateFolders(ActiveExclusions, ExcludedFolders);
    FExclusionFilter.UpdateFiles(ActiveExclusions, ExcludedFiles);
}

String TOptions::GetExcludedFolderMasks() const {
    return sources::DecodeMaskText(ExcludedFolders).value_or(String());
}

String TOptions::GetExcludedFileMasks() const {
    return sources::DecodeMaskText(ExcludedFiles).value_or(String());
}

// Only the stored text changes; ExclusionFilter() goes on using the old masks until
// UpdateExclusionFilter runs.
void TOptions::SetExcludedFolderMasks(StringView AMaskLines) {
    ExcludedFolders = sources::EncodeMaskText(AMaskLines);
}

void TOptions::SetExcludedFileMasks(StringView AMaskLines) {
    ExcludedFiles = sources::EncodeMaskText(AMaskLines);
}

std::int64_t TOptions::MaxFileSizeBytes() const {
    constexpr std::int64_t kMiB = 1'048'576;
    // The 64-bit factor makes the product 64-bit, which the upper limit needs: 4096 MiB are
    // 4,294,967,296 bytes. A stored 0 counts as 1 MiB, or 1,048,576 bytes.
    return std::clamp(MaxFileSizeMB, kMinMaxFileSizeMB, kMaxMaxFileSizeMB) * kMiB;
}

std::uint32_t TOptions::GetDefaultCodePage() const {
    return AnsiAsUtf8 ? rtl::strings::kCodePageUtf8 : platform::AnsiCodePage();
}

TLanguageType TOptions::EffectiveLanguage() const {
    // LanguageChosen starts as true, so without an options file the result is lngDe, not the
    // system's language.
    return LanguageChosen ? LanguageType : SystemLanguage();
}

} // namespace morvane::app::settings
