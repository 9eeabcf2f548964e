#pragma once
// The facts of one source file (path, times, size, the code page and BOM it
// is read in and those it is written with) and the reader that fills them,
// collecting problems instead of raising them.

#include "platform/FileIO.h"
#include "rtl/strings/DateTimeText.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/Types.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace morvane::app::sources {

using rtl::strings::String;
using rtl::strings::StringView;
using rtl::strings::TBomType;
using rtl::strings::TDateTime;

/// Texts of the problems found while reading file facts (German; translated
/// when shown).
namespace read_errors {
inline constexpr StringView kPathTooLong = u"Der angegebene Pfad ist zu lang";
inline constexpr StringView kInvalidCharacters = u"Ungültige Zeichen im Pfad";
inline constexpr StringView kUnsupportedFormat = u"Das Pfadformat wird nicht unterstützt";
inline constexpr StringView kFolderNotFound = u"Der angegebene Pfad wurde nicht gefunden";
inline constexpr StringView kFileNotFound = u"Die angegebene Datei wurde nicht gefunden";
inline constexpr StringView kUnknown = u"Unbekannter Fehler";
/// A FIFO, a device or a socket: never opened, since reading it could wait
/// for ever or never end.
inline constexpr StringView kNotARegularFile = u"Keine gewöhnliche Datei (FIFO, Gerät oder Socket)";
/// Caption and text of the dialog that lists them once adding has finished.
inline constexpr StringView kDialogCaption = u"Fehler beim Einlesen ";
inline constexpr StringView kDialogText = u"Beim Einlesen sind Probleme aufgetreten. Möglicherweise "
                                          u"können folgende Dateien/Ordner nicht bearbeitet werden.";
} // namespace read_errors

class TFileInfo {
public:
    /// Read and written in the ANSI code page, no BOM.
    TFileInfo();

    String FullPath;
    TDateTime LastModified{};
    TDateTime Created{};
    std::int64_t Size = 0;
    TBomType BomType = TBomType::bomUnknown; ///< BOM found in the file
    std::uint32_t CodePage = 0;              ///< code page the file is read in
    std::uint32_t NewCodePage = 0;           ///< code page the result is written in
    TBomType NewBOM = TBomType::bomUnknown;  ///< BOM written in front of the result
    /// The user chose CodePage (the file list's override of the reading code
    /// page): the check keeps it and reads the file in it whatever its bytes,
    /// NUL bytes included.
    bool CodePageChosen = false;
    int ImageIndex = -1;                     ///< icon of the file type; -1 = none

    /// File name with extension.
    String GetName() const;
    /// Folder with a trailing separator; empty when the path has no folder.
    String GetPath() const;
    /// Last extension with its dot (".txt"); empty when there is none. A
    /// leading dot (hidden file) does not start an extension.
    String GetExtension() const;
    int GetImageIndex() const { return ImageIndex; }
    /// Reads the last write time again; errors are ignored.
    void RereadLastModifiedDate();
};

/// A problem met while reading a file's facts.
struct TExceptionInfo {
    String Name;         ///< the path
    String ExceptionMsg; ///< one of read_errors
    bool operator==(const TExceptionInfo&) const = default;
};

/// The code page and BOM a file is read in; the result is written back in
/// the same (NewCodePage, NewBOM) unless an action changes it.
void AssignReadEncoding(TFileInfo& info, std::uint32_t codePage, TBomType bom);

/// The user's choice of the code page a file is read in (and written back
/// in): kept by every later reading of its facts and check of the file
/// (CodePageChosen).
void ChooseReadCodePage(TFileInfo& info, std::uint32_t codePage);

class TFileInfoReader {
public:
    /// `defaultCodePage`: the code page for files that are pure ASCII (the
    /// options' choice; UTF-8 unless the user prefers ANSI).
    explicit TFileInfoReader(std::uint32_t defaultCodePage = rtl::strings::kCodePageUtf8);

    /// Safe while other threads read files: a reading already under way
    /// keeps the code page it started with.
    void SetDefaultCodePage(std::uint32_t codePage) { FDefaultCodePage.store(codePage); }
    std::uint32_t DefaultCodePage() const { return FDefaultCodePage.load(); }

    /// Whether the encoding and the check of each file are left to the one
    /// reading of its text that processes it (the command line's run, see
    /// CheckTextBytes): ReadFileInfo then reads the basic facts alone, and
    /// TFileCheck judges nothing but the size the facts give.
    void SetCheckedWhenRead(bool on) { FCheckedWhenRead.store(on); }
    bool CheckedWhenRead() const { return FCheckedWhenRead.load(); }

    /// Fills FullPath, LastModified, Created, Size and the icon. `path` may
    /// be a view of info.FullPath itself. On a problem
    /// the entry keeps what was read before it, a TExceptionInfo is added and
    /// the result is false.
    bool ReadBasicFileInfo(StringView path, TFileInfo& info);
    /// ReadBasicFileInfo, then the code page and BOM the file is read in
    /// (the code page the user chose is kept, see CodePageChosen);
    /// NewCodePage and NewBOM are set to them, so that a file is written back
    /// as it was read unless an action changes it.
    bool ReadFileInfo(StringView path, TFileInfo& info);
    /// The same with the code page for pure-ASCII files given by the caller
    /// (a job that must use one code page throughout takes it at its start).
    bool ReadFileInfo(StringView path, TFileInfo& info, std::uint32_t defaultCodePage);
    /// ReadFileInfo with the facts of the path that the caller has just
    /// queried, so that the file is not looked up twice.
    bool ReadFileInfo(StringView path, const platform::TFileFacts& facts, TFileInfo& info);

    /// The problems collected so far.
    std::vector<TExceptionInfo> Exceptions() const;
    /// The problems collected so far; the list is emptied (the dialog that
    /// shows them has closed).
    std::vector<TExceptionInfo> TakeExceptions();

    /// Adds a problem met while looking for files (a folder that cannot be
    /// listed, a FIFO or a device that is not read).
    void AddException(StringView path, StringView message);
    /// Adds the problem of a failed look-up of `path` with the errno value
    /// `error` (a path too long, a folder or file not found, ...).
    void AddLookUpException(StringView path, int error);

private:
    /// ReadBasicFileInfo with the facts given, or queried when there are none.
    bool TakeBasicFileInfo(StringView path, const platform::TFileFacts* facts, TFileInfo& info);
    /// The code page and BOM of the file whose basic facts are in `info`.
    void ReadEncoding(TFileInfo& info, std::uint32_t defaultCodePage);

    std::atomic<std::uint32_t> FDefaultCodePage;
    std::atomic<bool> FCheckedWhenRead{false};
    mutable std::mutex FLock;
    std::vector<TExceptionInfo> FExceptions; // guarded by FLock
};

} // namespace morvane::app::sources
