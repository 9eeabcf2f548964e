#include "app/actions/ProfileStore.h"

#include "app/actions/SerProfile.h"
#include "app/settings/DataFolder.h"
#include "app/settings/Options.h"
#include "app/shared/Translation.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace morvane::app::actions {

namespace fs = std::filesystem;
using rtl::strings::PathFromText;
using rtl::strings::PathToText;
using settings::Tr;

namespace {

void SortIgnoringCase(std::vector<String>& ANames) {
    std::ranges::sort(ANames, [](const String& A, const String& B) {
        const String a = rtl::strings::LowerCase(A);
        const String b = rtl::strings::LowerCase(B);
        // Names that differ only in case are ordered by their original spelling, so the order is
        // always the same: "ABC" comes before "abc" because capital letters have the lower codes.
        return a != b ? a < b : A < B;
    });
}

bool HasProfileExtension(const fs::path& APath) {
    const String extension = PathToText(APath.extension());
    return rtl::strings::LowerCase(extension) == rtl::strings::LowerCase(kProfileExtension);
}

bool IsProfileFile(const fs::directory_entry& AEntry) {
    std::error_code error;
    // An entry whose kind cannot be determined counts as not being a profile instead of ending the
    // listing with an exception.
    return AEntry.is_regular_file(error) && HasProfileExtension(AEntry.path());
}

fs::path ProfileFileName(StringView AName) {
    // The extension is appended, not substituted, so a dot in the name survives: "v1.2" keeps its
    // ".2", and stem() in ListProfiles later cuts off only the extension and returns "v1.2" again.
    return PathFromText(String(AName) + String(kProfileExtension));
}

/// The profile files directly in a folder, sorted by name without regard to
/// case.
std::vector<fs::path> ProfileFilesIn(const fs::path& AFolder) {
    std::vector<String> names = ListProfiles(AFolder);
    std::vector<fs::path> files;
    for (const String& name : names)
        files.push_back(AFolder / ProfileFileName(name));
    return files;
}

bool Exists(const fs::path& APath) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing entry and its name as taken.
    return fs::exists(fs::symlink_status(APath, error));
}

String QuotedOnOwnLine(StringView AText) {
    return u"\n\"" + String(AText) + u"\"\n";
}

TStoreResult Failed(String AMessage = {}) {
    return {false, std::move(AMessage)};
}

TStoreResult CategoryExists() {
    return Failed(Tr(u"Es existiert bereits eine Kategorie mit diesem Namen!"));
}

TStoreResult ProfileExists(StringView AName) {
    return Failed(Tr(u"Es existiert bereits ein Profil mit dem Namen:") + u"\n" + String(AName));
}

TStoreResult CouldNotDelete(const fs::path& APath) {
    String message = Tr(u"Die Datei konnte nicht gel\u00F6scht werden:");
    message += u"\n\"" + PathToText(APath) + u"\"";
    return Failed(std::move(message));
}

/// Renames a file or folder, refusing an existing target.
TStoreResult RenameEntry(const fs::path& AFrom, const fs::path& ATo, TStoreResult AExists) {
    // This test is needed because fs::rename can silently replace an existing file. The caller
    // supplies the matching message, which is used only in this case.
    if (Exists(ATo))
        return AExists;
    std::error_code error;
    fs::rename(AFrom, ATo, error);
    return error ? Failed() : TStoreResult{true, {}};
}

} // namespace

TProfileFolders ProfileFoldersOf(const settings::TOptions& AOptions) {
    return {settings::ProfilesFolderPath(), PathFromText(AOptions.SecondaryProfilePath),
            settings::SampleProfilesFolderPath(AOptions.EffectiveLanguage())};
}

bool IsValidStoreName(StringView AName) {
    // A valid name is a single path component, so it cannot lead into another folder. The explicit
    // length 3 keeps the null character in the set; a view made from the pointer alone would end
    // before it.
    return !AName.empty() && AName != u"." && AName != u".." &&
           AName.find_first_of(StringView(u"/\\\0", 3)) == StringView::npos;
}

std::optional<fs::path> ProfileFilePath(const TProfileFolders& AFolders, TProfileType AType,
                                        StringView ACategory, StringView AName) {
    if (!IsValidStoreName(AName))
        return std::nullopt;
    using enum TProfileType;
    // Only a user profile needs a category; for shared and sample profiles ACategory is ignored,
    // as their files lie directly in one folder.
    switch (AType) {
    case proUser:
        if (!IsValidStoreName(ACategory))
            return std::nullopt;
        return AFolders.Profiles / PathFromText(ACategory) / ProfileFileName(AName);
    case proSecondary:
        // Without this check an empty folder would give a relative path, which would be looked up
        // in the current directory.
        if (AFolders.Secondary.empty())
            return std::nullopt;
        return AFolders.Secondary / ProfileFileName(AName);
    case proSample:
        return AFolders.Samples / ProfileFileName(AName);
    case proParam:
    case proHistory:
        return std::nullopt;
    }
    // Reached only for a value outside the enumerators, since the switch has no default.
    return std::nullopt;
}

std::vector<String> ListCategories(const fs::path& AProfileFolder) {
    std::error_code error;
    // A failure here is not reported; the listing below then finds nothing.
    fs::create_directories(AProfileFolder, error);
    const auto list = [&] {
        std::vector<String> names;
        std::error_code listError;
        for (const fs::directory_entry& entry : fs::directory_iterator(AProfileFolder, listError))
            if (std::error_code kindError; entry.is_directory(kindError))
                names.push_back(PathToText(entry.path().filename()));
        SortIgnoringCase(names);
        return names;
    };
    std::vector<String> names = list();
    // A profile folder without categories gets a default one with a translated name. The folder is
    // then listed again instead of adding the name directly, so a failed creation gives an empty
    // list, not a category that does not exist.
    if (names.empty()) {
        fs::create_directory(AProfileFolder / PathFromText(Tr(u"Allgemein")), error);
        names = list();
    }
    return names;
}

std::vector<String> ListProfiles(const fs::path& AFolder) {
    std::vector<String> names;
    std::error_code error;
    // A folder that is missing or cannot be opened yields no entries, so the result is an empty
    // list.
    for (const fs::directory_entry& entry : fs::directory_iterator(AFolder, error))
        if (IsProfileFile(entry))
            names.push_back(PathToText(entry.path().stem()));
    SortIgnoringCase(names);
    return names;
}

// --- Import and export -------------------------------------------------------

String OverwriteQuestionText(StringView AFileName) {
    return Tr(u"Das Profil %s1 existiert bereits! M\u00F6chten Sie dieses Profil \u00FCberschreiben?",
              QuotedOnOwnLine(AFileName));
}

String ImportedText(std::int32_t ACount) {
    return Tr(u"%s1 Profile erfolgreich importiert", rtl::strings::FromAscii(std::to_string(ACount)));
}

String ExportedText(std::int32_t ACount) {
    return Tr(u"%s1 Profile erfolgreich exportiert", rtl::strings::FromAscii(std::to_string(ACount)));
}

bool TProfileCopier::MayOverwrite(const fs::path& ATarget) {
    if (!Exists(ATarget))
        return true;
    // An empty optional means that the question is still open. After "yes to all" or "no to all"
    // it holds that answer for all further existing targets, and Ask is no longer called.
    if (FOverwriteAll)
        return *FOverwriteAll;
    using enum TOverwriteAnswer;
    switch (FQuestion.Ask(OverwriteQuestionText(PathToText(ATarget.filename())))) {
    case oaYes:
        return true;
    case oaYesToAll:
        FOverwriteAll = true;
        return true;
    case oaNo:
        return false;
    case oaNoToAll:
        FOverwriteAll = false;
        return false;
    case oaCancel:
        // Cancelling returns false just like "no"; this flag is what lets Copy tell the two apart.
        FCancelled = true;
        return false;
    }
    return false;
}

// The result says whether the batch should go on, not whether a file was written. A refused
// overwrite, an unreadable source and a failed write all return true and simply leave FCount as it
// is; false means that the user has cancelled.
bool TProfileCopier::Copy(const fs::path& ASource, const fs::path& ATarget) {
    if (FCancelled)
        return false;
    if (!MayOverwrite(ATarget))
        return !FCancelled;
    std::string bytes;
    // The source is read completely before the target is touched, so an unreadable source leaves
    // an existing target as it was.
    if (platform::ReadFileBytes(ASource, bytes) != 0)
        return true;
    std::error_code error;
    // Creates missing subfolders, which ImportProfileFolder and ExportAllCategories rely on. An
    // error is not examined here because the write then fails and the file is not counted.
    fs::create_directories(ATarget.parent_path(), error);
    const std::string_view parts[] = {bytes};
    if (platform::WriteFileSafely(ATarget, parts) == 0)
        ++FCount;
    return true;
}

std::int32_t ImportProfileFiles(std::span<const fs::path> AFiles, const fs::path& ACategoryFolder,
                                IOverwriteQuestion& AQuestion) {
    TProfileCopier copier(AQuestion);
    for (const fs::path& file : AFiles) {
        fs::path name = file.filename();
        // Each imported file gets the profile extension, whatever it had before. Two sources that
        // differ only in their extension therefore share one target, and the second meets the
        // overwrite check.
        name.replace_extension(PathFromText(kProfileExtension));
        if (!copier.Copy(file, ACategoryFolder / name))
            break;
    }
    return copier.Count();
}

std::int32_t ImportProfileFolder(const fs::path& AFolder, const fs::path& AProfileFolder,
                                 IOverwriteQuestion& AQuestion) {
    // The files are collected before the first copy, so files written during the import are not
    // picked up when the target lies inside the source folder.
    std::vector<fs::path> files;
    std::error_code error;
    // An error ends the search, but the files found up to then are still imported.
    for (fs::recursive_directory_iterator it(AFolder, error), end; !error && it != end;
         it.increment(error))
        if (IsProfileFile(*it))
            files.push_back(it->path());
    // The order of a directory walk is unspecified; sorting makes the overwrite questions come in
    // a fixed order.
    std::ranges::sort(files);
    TProfileCopier copier(AQuestion);
    // The path relative to AFolder is kept, so "x/p" below the source folder becomes "x/p" below
    // the profile folder and the subfolder turns into a category.
    for (const fs::path& file : files)
        if (!copier.Copy(file, AProfileFolder / file.lexically_relative(AFolder)))
            break;
    return copier.Count();
}

namespace {

/// Copies the profile files of a folder into another; false once cancelled.
bool CopyProfilesOf(const fs::path& AFrom, const fs::path& ATo, TProfileCopier& ACopier) {
    for (const fs::path& file : ProfileFilesIn(AFrom))
        if (!ACopier.Copy(file, ATo / file.filename()))
            return false;
    return true;
}

} // namespace

std::int32_t ExportCategory(const fs::path& ACategoryFolder, const fs::path& ATargetFolder,
                            IOverwriteQuestion& AQuestion) {
    TProfileCopier copier(AQuestion);
    // The result can be ignored because nothing follows that a cancellation would have to stop.
    CopyProfilesOf(ACategoryFolder, ATargetFolder, copier);
    return copier.Count();
}

std::int32_t ExportAllCategories(const fs::path& AProfileFolder, const fs::path& ATargetFolder,
                                 IOverwriteQuestion& AQuestion) {
    // One copier serves all categories, so an answer given "to all" and a cancellation hold beyond
    // the category in which they were given.
    TProfileCopier copier(AQuestion);
    std::vector<String> categories;
    std::error_code error;
    // The folder is read directly because ListCategories would create a default category in an
    // empty profile folder, and an export should leave its source unchanged.
    for (const fs::directory_entry& entry : fs::directory_iterator(AProfileFolder, error))
        if (std::error_code kindError; entry.is_directory(kindError))
            categories.push_back(PathToText(entry.path().filename()));
    SortIgnoringCase(categories);
    for (const String& category : categories)
        if (!CopyProfilesOf(AProfileFolder / PathFromText(category),
                            ATargetFolder / PathFromText(category), copier))
            break;
    return copier.Count();
}

std::int32_t ExportProfile(const fs::path& AProfileFile, const fs::path& ATargetFolder,
                           IOverwriteQuestion& AQuestion) {
    TProfileCopier copier(AQuestion);
    copier.Copy(AProfileFile, ATargetFolder / AProfileFile.filename());
    // Either 1 or 0; the latter also when the user declined or the file could not be read or
    // written.
    return copier.Count();
}

// --- Managing ----------------------------------------------------------------

TStoreResult CreateCategory(const fs::path& AProfileFolder, StringView AName) {
    if (!IsValidStoreName(AName))
        return Failed();
    const fs::path folder = AProfileFolder / PathFromText(AName);
    // create_directories reports no error for a folder that is already there, so without this test
    // a duplicate name would look like a successful creation.
    if (Exists(folder))
        return CategoryExists();
    std::error_code error;
    fs::create_directories(folder, error);
    return error ? Failed() : TStoreResult{true, {}};
}

TStoreResult RenameCategory(const fs::path& AProfileFolder, StringView AOldName,
                            StringView ANewName) {
    // The old name is checked as well, since ".." would otherwise move the folder above the
    // profile folder.
    if (!IsValidStoreName(AOldName) || !IsValidStoreName(ANewName))
        return Failed();
    return RenameEntry(AProfileFolder / PathFromText(AOldName),
                       AProfileFolder / PathFromText(ANewName), CategoryExists());
}

bool CategoryHoldsProfiles(const fs::path& ACategoryFolder) {
    return !ListProfiles(ACategoryFolder).empty();
}

String DeleteCategoryQuestionText() {
    return Tr(u"Diese Kategorie enth\u00E4lt Profile, welche ebenfalls gel\u00F6scht werden! Soll "
              u"der Vorgang fortgesetzt werden?");
}

TStoreResult DeleteCategory(const fs::path& AProfileFolder, StringView AName) {
    // This check matters most here: "." would make the recursive removal below delete the whole
    // profile folder.
    if (!IsValidStoreName(AName))
        return Failed();
    const fs::path folder = AProfileFolder / PathFromText(AName);
    std::error_code error;
    // remove_all treats a missing folder as nothing to do, so deleting a category that is already
    // gone succeeds.
    fs::remove_all(folder, error);
    return error ? CouldNotDelete(folder) : TStoreResult{true, {}};
}

TStoreResult RenameProfile(const fs::path& AFolder, StringView AOldName, StringView ANewName) {
    if (!IsValidStoreName(AOldName) || !IsValidStoreName(ANewName))
        return Failed();
    return RenameEntry(AFolder / ProfileFileName(AOldName), AFolder / ProfileFileName(ANewName),
                       ProfileExists(ANewName));
}

TStoreResult DeleteProfile(const fs::path& AFolder, StringView AName) {
    if (!IsValidStoreName(AName))
        return Failed();
    const fs::path file = AFolder / ProfileFileName(AName);
    std::error_code error;
    // remove returns false without an error when the file does not exist. Unlike DeleteCategory,
    // this function reports that case as a failure.
    if (!fs::remove(file, error) || error)
        return CouldNotDelete(file);
    return {true, {}};
}

TStoreResult MoveProfile(const fs::path& AFromFolder, const fs::path& AToFolder, StringView AName) {
    if (!IsValidStoreName(AName))
        return Failed();
    // Only the folder changes, not the name. The target folder must already exist, because it is
    // not created here and the rename would fail without a message.
    return RenameEntry(AFromFolder / ProfileFileName(AName), AToFolder / ProfileFileName(AName),
                       ProfileExists(AName));
}

String NewProfileName() {
    return Tr(u"Neues Profil");
}

} // namespace morvane::app::actions
