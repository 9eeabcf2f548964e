#pragma once
// The check of file parameters: which source files the program refuses to
// edit (content that does not survive a read and write unchanged, binary
// content with NUL bytes, more than 40 MiB, more than two million lines), the
// application's lists of such files and of files that could not be read
// while processing, and what the main thread does with those lists.

#include "app/sources/FileInfo.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace morvane::app::sources {

/// Turns a German program text into the user-interface language.
using TTranslateText = std::function<String(StringView)>;

namespace check_texts {
inline constexpr StringView kInvalidCaption = u"Einige Dateien sind nicht kompatibel ...";
/// %s1: the size limit in MB.
inline constexpr StringView kInvalidMessage =
    u"Folgende Dateien enthalten binären Inhalt, überschreiten die maximal zulässige Dateigröße "
    u"von %s1 MB oder enthalten mehr als zwei Millionen Zeilen und wurden aus der Liste entfernt:";
inline constexpr StringView kConflictedMessage =
    u"Folgende Dateien werden aus der Dateiliste entfernt, da diese nicht gelesen werden konnten";
} // namespace check_texts

/// Outcome of the check of one file.
MORVANE_ENUM(TFileCheckResult, fcrValid, fcrNotReproducible, fcrBinary, fcrTooLarge,
             fcrTooManyLines, fcrUnreadable)

/// A file the check found invalid, with the rule it broke.
struct TInvalidFile {
    String Path;
    TFileCheckResult Reason = TFileCheckResult::fcrNotReproducible;
    bool operator==(const TInvalidFile&) const = default;
};

/// The parameter of msgInvalidFilesRemoved: the dialog's text and the files
/// with their reasons, sorted by path.
struct TInvalidFilesReport {
    String Text;
    std::vector<TInvalidFile> Files;
};

/// Files the check found invalid; one instance for the application
/// (InvalidFiles()). Safe to use from several threads.
class TInvalidFiles {
public:
    /// Adds a path (kept sorted, each once; a path added again keeps its
    /// first reason).
    void Add(const String& path, TFileCheckResult reason = TFileCheckResult::fcrNotReproducible);
    bool ContainsPath(StringView path) const;
    /// The paths, sorted.
    std::vector<String> List() const;
    /// The paths with their reasons, sorted by path.
    std::vector<TInvalidFile> Entries() const;
    bool IsEmpty() const;
    void Clear();
    /// The message, a line break, then each path followed by a line break.
    String GetMsgText(const TTranslateText& translate = {}) const;

private:
    mutable std::mutex FLock;
    std::vector<TInvalidFile> FList; // guarded by FLock
};

/// Files that could not be read while the action list ran over them; one
/// instance for the application (ConflictedFiles()). Safe to use from
/// several threads.
class TConflictedFiles {
public:
    void Add(const String& path);
    bool Contains(StringView path) const;
    bool IsEmpty() const;
    /// The paths in the order they were added, each once.
    std::vector<String> Paths() const;
    /// The message, ":", two line breaks, one path per line.
    String GetMsgText(const TTranslateText& translate = {}) const;
    /// The paths; the list is emptied.
    std::vector<String> TakeAll();

private:
    mutable std::mutex FLock;
    std::vector<String> FPaths; // guarded by FLock
};

TInvalidFiles& InvalidFiles();
TConflictedFiles& ConflictedFiles();

/// Judges the bytes of a text that is no file (standard input) by the rules
/// of CheckFile: the code page and BOM are detected into `info` (pure ASCII
/// taken as `defaultCodePage`, the output encoding the same), its Size set,
/// and on fcrValid `text` holds the decoded text.
TFileCheckResult CheckTextBytes(std::string_view bytes, TFileInfo& info,
                                std::uint32_t defaultCodePage, String& text);

/// Reads the file of `info` once, judges its bytes by the rules of CheckFile
/// (fcrUnreadable when it cannot be read) and, on fcrValid, gives its text
/// in `text`: the code page and BOM found (the user's choice kept) and the
/// size read are set in `info`. For a reading that processes the file right
/// away (the command line's run), so that nothing is read or decoded twice.
TFileCheckResult ReadCheckedText(TFileInfo& info, std::uint32_t defaultCodePage, String& text);

/// The check of file parameters over a list of source files, on the
/// caller's thread (TFileParameterChecker runs it as the scheduler's job).
class TFileCheck {
public:
    /// Books a path for removal from the source list (under the planner's
    /// lock).
    using TBookRemoval = std::function<void(const String& path)>;

    TFileCheck(TFileInfoReader& reader, TInvalidFiles& invalidFiles, TBookRemoval bookRemoval);

    /// Checks `files` (on all cores, leaving out every file not yet begun
    /// once `cancel` is set): each file's facts are read again into its
    /// element (pure-ASCII files taken as `defaultCodePage` throughout). Then,
    /// in order and stopping before a file once `cancel` is set, an invalid
    /// file is booked for removal and added to the invalid files. True when
    /// every file was checked, false when cancelled.
    bool Execute(std::span<TFileInfo> files, const std::atomic<bool>& cancel,
                 std::uint32_t defaultCodePage);
    /// The same with the reader's code page for pure-ASCII files, taken once
    /// at the start.
    bool Execute(std::span<TFileInfo> files, const std::atomic<bool>& cancel);

    /// Reads the facts of one file again and judges it:
    /// - fcrTooLarge above rtl::strings::MaxFileSize() (40 MiB unless the
    ///   options allow more; never read into memory);
    /// - fcrNotReproducible when writing its text back in its code page and
    ///   with its BOM would not give its bytes exactly (binary content, bytes
    ///   the code page does not define, invalid UTF-8 or UTF-16). A file that
    ///   holds nothing but the BOM of its code page, too short to be detected
    ///   (EF BB BF), is the empty text and reproducible;
    /// - fcrBinary when it holds a NUL byte and is read in a code page other
    ///   than UTF-16 and UTF-32 that the user did not choose (CodePageChosen);
    ///   UTF-16 and UTF-32 text without BOM is read in its code page, see
    ///   rtl::strings::DetectUnmarkedWideCodePage;
    /// - fcrTooManyLines above 1 MiB with more than two million lines;
    /// - fcrUnreadable when it cannot be read now (it stays in the list);
    /// - fcrValid otherwise.
    /// When the reader leaves the check to the reading of the text
    /// (TFileInfoReader::CheckedWhenRead), nothing is read: fcrTooLarge for
    /// a size above the limit in the facts as they are, else fcrValid.
    TFileCheckResult CheckFile(TFileInfo& info, std::uint32_t defaultCodePage);
    /// CheckFile with the reader's code page for pure-ASCII files.
    TFileCheckResult CheckFile(TFileInfo& info);

    static bool IsInvalid(TFileCheckResult result);

    TFileInfoReader& Reader() const { return FReader; }

private:
    TFileInfoReader& FReader;
    TInvalidFiles& FInvalidFiles;
    TBookRemoval FBookRemoval;
};

/// What the main thread does when the check has ended.
struct TCheckEndedAction {
    bool ClearSelection = false; ///< the selected file was found invalid
    /// The text of the dialog "Einige Dateien sind nicht kompatibel ...";
    /// nothing when no dialog is shown.
    std::optional<String> DialogText;
    /// The invalid files with their reasons (also when no dialog is shown).
    std::vector<TInvalidFile> Files;
};

/// Decides what follows the end of the check and empties the invalid files.
/// No dialog in command-line mode or when no file was invalid.
TCheckEndedAction HandleCheckEnded(TInvalidFiles& invalidFiles, StringView selectedPath,
                                   bool commandLineMode, const TTranslateText& translate = {});

/// What the main thread does with the files that could not be read.
struct TConflictedFilesAction {
    bool ClearSelection = false;
    std::optional<String> Message; ///< information box; nothing in command-line mode
    std::vector<String> PathsToRemove;
};

/// Decides what to do with the conflicted files and empties their list.
TConflictedFilesAction HandleConflictedFiles(TConflictedFiles& conflictedFiles,
                                             StringView selectedPath, bool commandLineMode,
                                             const TTranslateText& translate = {});

} // namespace morvane::app::sources
