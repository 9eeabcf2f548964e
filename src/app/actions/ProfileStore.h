#pragma once
// Where profiles are kept: the user's profiles in one folder per category,
// the shared profiles and the samples without categories. Listing, import,
// export and managing of categories and profiles.

#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace morvane::app::settings {
class TOptions;
}

namespace morvane::app::actions {

using rtl::strings::String;
using rtl::strings::StringView;

/// Where a profile comes from: a user profile, a sample, a file given by its
/// full path (the command line), a load from the history (the entry supplies
/// the real kind), a shared profile.
MORVANE_ENUM(TProfileType, proUser, proSample, proParam, proHistory, proSecondary)

/// The three places profiles are kept.
struct TProfileFolders {
    /// One subfolder per category.
    std::filesystem::path Profiles;
    /// Shared with other users; empty when none is set.
    std::filesystem::path Secondary;
    /// The samples of the current language.
    std::filesystem::path Samples;
};

/// The folders as the options set them (the shared folder, the language of
/// the samples).
TProfileFolders ProfileFoldersOf(const settings::TOptions& AOptions);

/// Whether a text can name a category or a profile: not empty, not "." or
/// "..", no path separator and no NUL, so that a name never reaches outside
/// its folder.
bool IsValidStoreName(StringView AName);

/// The file of a user profile (profile folder + category + name +
/// ".LxProfile"), of a shared profile or of a sample (folder + name +
/// ".LxProfile"); nothing for an invalid name or a kind without a folder
/// (proParam, proHistory, or no shared folder set).
std::optional<std::filesystem::path> ProfileFilePath(const TProfileFolders& AFolders,
                                                     TProfileType AType, StringView ACategory,
                                                     StringView AName);

/// The categories: the subfolders of the profile folder, which is created
/// when missing; when it has none, "Allgemein" (translated) is created first.
/// Sorted without regard to case.
std::vector<String> ListCategories(const std::filesystem::path& AProfileFolder);
/// The profiles of a folder: the names of its "*.LxProfile" files without
/// the extension, sorted without regard to case. Empty when the folder does
/// not exist.
std::vector<String> ListProfiles(const std::filesystem::path& AFolder);

// --- Import and export -------------------------------------------------------

/// The answers to "overwrite an existing profile?".
MORVANE_ENUM(TOverwriteAnswer, oaYes, oaYesToAll, oaNo, oaNoToAll, oaCancel)

/// Asks whether an existing profile file may be overwritten; the windows
/// implement it with the five answers.
class IOverwriteQuestion {
public:
    virtual ~IOverwriteQuestion() = default;
    /// AQuestion is the complete, translated question.
    virtual TOverwriteAnswer Ask(StringView AQuestion) = 0;
};

/// The question for an existing target: "Das Profil %s1 existiert
/// bereits! ..." with the file name on its own line in double quotes.
String OverwriteQuestionText(StringView AFileName);
/// "%s1 Profile erfolgreich importiert" / "... exportiert".
String ImportedText(std::int32_t ACount);
String ExportedText(std::int32_t ACount);

/// Copies profile files one by one, asking before a target is overwritten
/// and remembering "yes to all" and "no to all". A copy replaces a target
/// only once the whole new file is written; a file that cannot be copied is
/// skipped.
class TProfileCopier {
public:
    explicit TProfileCopier(IOverwriteQuestion& AQuestion) : FQuestion(AQuestion) {}

    /// Copies one file; false once the user cancelled (nothing more is
    /// copied then).
    bool Copy(const std::filesystem::path& ASource, const std::filesystem::path& ATarget);
    /// How many files were copied.
    std::int32_t Count() const { return FCount; }
    bool Cancelled() const { return FCancelled; }

private:
    bool MayOverwrite(const std::filesystem::path& ATarget);

    IOverwriteQuestion& FQuestion;
    std::optional<bool> FOverwriteAll; ///< set by "yes to all" / "no to all"
    std::int32_t FCount = 0;
    bool FCancelled = false;
};

/// Copies the files into a category folder under their file names, with the
/// extension ".LxProfile" forced. Returns the number copied.
std::int32_t ImportProfileFiles(std::span<const std::filesystem::path> AFiles,
                                const std::filesystem::path& ACategoryFolder,
                                IOverwriteQuestion& AQuestion);
/// Copies the "*.LxProfile" files of a folder with their subfolders into the
/// profile folder, so that a subfolder becomes a category. Returns the
/// number copied.
std::int32_t ImportProfileFolder(const std::filesystem::path& AFolder,
                                 const std::filesystem::path& AProfileFolder,
                                 IOverwriteQuestion& AQuestion);
/// Copies the profiles of one category into a folder.
std::int32_t ExportCategory(const std::filesystem::path& ACategoryFolder,
                            const std::filesystem::path& ATargetFolder,
                            IOverwriteQuestion& AQuestion);
/// Copies every category, each into a subfolder of its name, so that the
/// folder can be imported again.
std::int32_t ExportAllCategories(const std::filesystem::path& AProfileFolder,
                                 const std::filesystem::path& ATargetFolder,
                                 IOverwriteQuestion& AQuestion);
/// Copies one profile file into a folder.
std::int32_t ExportProfile(const std::filesystem::path& AProfileFile,
                           const std::filesystem::path& ATargetFolder,
                           IOverwriteQuestion& AQuestion);

// --- Managing categories and profiles ----------------------------------------

/// The outcome of creating, renaming, moving or deleting; `Message` holds the
/// translated text to show when it failed for a reason the user can mend.
struct TStoreResult {
    bool Ok = false;
    String Message;
};

TStoreResult CreateCategory(const std::filesystem::path& AProfileFolder, StringView AName);
/// Refuses an existing name ("Es existiert bereits eine Kategorie mit diesem
/// Namen!").
TStoreResult RenameCategory(const std::filesystem::path& AProfileFolder, StringView AOldName,
                            StringView ANewName);
/// Whether a category holds profiles, so that deleting it needs the question
/// `DeleteCategoryQuestionText`.
bool CategoryHoldsProfiles(const std::filesystem::path& ACategoryFolder);
String DeleteCategoryQuestionText();
TStoreResult DeleteCategory(const std::filesystem::path& AProfileFolder, StringView AName);
/// Refuses an existing name ("Es existiert bereits ein Profil mit dem
/// Namen:" and the name).
TStoreResult RenameProfile(const std::filesystem::path& AFolder, StringView AOldName,
                           StringView ANewName);
/// "Die Datei konnte nicht gelöscht werden:" and the path when it fails.
TStoreResult DeleteProfile(const std::filesystem::path& AFolder, StringView AName);
/// Moves a profile into another category folder, refusing an existing name.
TStoreResult MoveProfile(const std::filesystem::path& AFromFolder,
                         const std::filesystem::path& AToFolder, StringView AName);

/// The name the save window proposes for a list without one.
String NewProfileName();

} // namespace morvane::app::actions
