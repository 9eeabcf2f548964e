#pragma once
// A profile in memory and on disk: the top-level actions of an action list
// and the profile's own settings (description and file filter), saved as
// compact XML files.

#include "app/actions/SerInfo.h"
#include "rtl/core/Enum.h"
#include "rtl/files/FilePropertiesFilter.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace morvane::app::actions {

/// The extension of profile files.
inline constexpr std::u16string_view kProfileExtension = u".LxProfile";
/// The version written to and required of profile files.
inline constexpr int kProfileVersion = 3;
/// Shown (outside command-line mode) when a profile or the defaults file
/// cannot be saved.
inline constexpr std::u16string_view kSaveErrorMessage =
    u"Beim Speichern ist ein Fehler aufgetreten! Bitte stellen Sie sicher, dass das Programm "
    u"für den in den Optionen ausgewählten Speicherordner Schreibrechte hat!";
/// Shown (outside command-line mode) when loading gives ldrIncompatible.
inline constexpr std::u16string_view kIncompatibleMessage =
    u"Die Aktionsliste ist mit dieser Programmversion nicht kompatibel!";

/// The settings a profile carries besides its actions.
struct TProfile {
    /// The file filter that was active when the profile was saved; profiles
    /// keep only each item's FileProperty, CompareType, SizeUnit and Text.
    rtl::files::TFilterItemList FFilterList;
    /// The profile's description.
    String FInfoText;
};

/// Outcome of loading a profile; ldrIncompatibleExtOp is never returned by
/// loading and is kept for callers that name it.
MORVANE_ENUM(TLoadResult, ldrOk, ldrIncompatible, ldrError, ldrIncompatibleExtOp)

/// Why the last load did not read a profile file completely, for messages
/// that tell the user what to do (the first fault found):
/// - pflUnreadable: missing, unreadable or empty (ldrError);
/// - pflNotAProfile: not well-formed XML, or no "Info"/"Version";
/// - pflTooLarge: larger than kMaxProfileBytes;
/// - pflTooDeep, pflTooManyActions: actions beyond kMaxActionDepth or
///   kMaxActionCount;
/// - pflOlderVersion: a "Version" below the one this program reads;
/// - pflNewerVersion: a newer "Version" with actions this program does not
///   know;
/// - pflUnknownAction: an action of an unknown or missing operation type.
MORVANE_ENUM(TProfileFault, pflNone, pflUnreadable, pflNotAProfile, pflTooLarge, pflTooDeep,
             pflTooManyActions, pflOlderVersion, pflNewerVersion, pflUnknownAction)

class TSerInfoList {
public:
    using TLoadResult = actions::TLoadResult;

    /// The top-level actions in order, owned.
    std::vector<std::unique_ptr<TSerInfo>> FList;
    TProfile FSerProfile;

    /// Removes every action and the profile's settings.
    void Clear();
    /// Removes the top-level action at AIndex; an index past the end does
    /// nothing.
    void Delete(std::size_t AIndex);

    /// Writes the profile file: root "Profile" with "Info" (Version 3),
    /// "InfoText", an empty "General", "Filter" (Item0, Item1, ...) and
    /// "Actions" (the action tree with each action's records). The folder is
    /// created with its parents; an existing file is replaced only once the
    /// new one is complete. False when the folder cannot be created or the
    /// file cannot be written; the caller shows kSaveErrorMessage. The
    /// records in memory are not changed.
    bool Save(const std::filesystem::path& AFileName) const;

    /// Appends the actions of a profile file to FList, replaces the file
    /// filter by the file's and takes its description when it has one.
    /// - ldrError: the file is missing, unreadable or empty; nothing changes.
    /// - ldrIncompatible: the file is larger than kMaxProfileBytes, is not
    ///   well-formed XML, has no "Info", or its "Version" is missing or below
    ///   3 (nothing is read); or an action has an unknown or missing
    ///   operation type, lies deeper than kMaxActionDepth or comes after
    ///   kMaxActionCount actions were read: that action and its children are
    ///   dropped, all others are read.
    /// - ldrOk otherwise.
    /// Invalid values inside actions and records leave the defaults; an
    /// unknown part type leaves that side without a record. Operation and
    /// part types of older profiles read as their successors.
    /// FLoadFault and FLoadVersion tell why a load was not complete.
    TLoadResult Load(const std::filesystem::path& AFileName);

    /// Set by Load: the first fault found (pflNone after a complete load)
    /// and the file's "Version" (0 when it has none).
    TProfileFault FLoadFault = TProfileFault::pflNone;
    int FLoadVersion = 0;

    /// Actions nested deeper than this (top level = 1) are not read.
    static constexpr std::size_t kMaxActionDepth = 200;
    /// No more actions than this are read from one file (children counted),
    /// far beyond any list a person builds, so that a hostile file cannot
    /// claim memory without bound.
    static constexpr std::size_t kMaxActionCount = 100'000;
    /// Larger files are not read at all (64 MiB).
    static constexpr std::uintmax_t kMaxProfileBytes = 64u << 20;
};

} // namespace morvane::app::actions
