/*
 * Fills a TFileInfo from the file system and from the file's own bytes, collecting each failed
 * reading as a path with a message. The reader's public readings all pass through
 * TakeBasicFileInfo, which checks the text of the path before it asks for the facts; only after it
 * succeeds does ReadEncoding settle the code page and BOM. The problem list is touched only under
 * FLock, so several threads can report to one reader, while the TFileInfo being filled is not
 * locked and belongs to the calling thread.
 */
#include "app/sources/FileInfo.h"

#include "platform/Environment.h"
#include "platform/FileIO.h"
#include "rtl/strings/PathText.h"

#include <cerrno>
#include <utility>

namespace morvane::app::sources {

namespace {

// The only separator the path methods split at; a backslash counts as part of a name.
constexpr rtl::strings::Char kSeparator = u'/';

/// A NUL or a unit that stands for no byte of a name: no file has that path.
bool HasInvalidCharacters(StringView path) {
    return path.find(u'\0') != StringView::npos || !rtl::strings::IsPathText(path);
}

/// The message for a failed look-up of `path` with errno `error`.
StringView MessageForError(const std::filesystem::path& path, int error) {
    switch (error) {
    case ENAMETOOLONG:
        return read_errors::kPathTooLong;
    case ENOTDIR:
        return read_errors::kFolderNotFound;
    // ENOENT does not tell which part of the path is missing, so the parent is looked up too: for
    // /a/b/c.txt the file is reported when /a/b is a folder, otherwise the folder.
    case ENOENT: {
        platform::TFileFacts parent;
        const bool folderExists = platform::QueryFileFacts(path.parent_path(), parent) == 0 &&
                                  parent.IsDirectory;
        return folderExists ? read_errors::kFileNotFound : read_errors::kFolderNotFound;
    }
    default:
        return read_errors::kUnknown;
    }
}

} // namespace

TFileInfo::TFileInfo()
    : CodePage(platform::AnsiCodePage()), NewCodePage(platform::AnsiCodePage()) {}

String TFileInfo::GetName() const {
    const auto slash = FullPath.rfind(kSeparator);
    return slash == String::npos ? FullPath : FullPath.substr(slash + 1);
}

// Keeps the slash, so GetPath() followed by GetName() gives FullPath again: "/a/b.txt" splits into
// "/a/" and "b.txt".
String TFileInfo::GetPath() const {
    const auto slash = FullPath.rfind(kSeparator);
    return slash == String::npos ? String() : FullPath.substr(0, slash + 1);
}

String TFileInfo::GetExtension() const {
    // Searching the name alone keeps a folder's dot out: "/v1.2/readme" has no extension,
    // "/v1.2/x.tar.gz" has ".gz".
    const String name = GetName();
    const auto dot = name.rfind(u'.');
    return dot == String::npos || dot == 0 ? String() : name.substr(dot);
}

void TFileInfo::RereadLastModifiedDate() {
    platform::TFileFacts facts;
    if (platform::QueryFileFacts(rtl::strings::PathFromText(FullPath), facts) == 0)
        LastModified = facts.LastModified;
}

TFileInfoReader::TFileInfoReader(std::uint32_t defaultCodePage)
    : FDefaultCodePage(defaultCodePage) {}

void TFileInfoReader::AddException(StringView path, StringView message) {
    const std::lock_guard lock(FLock);
    FExceptions.push_back({String(path), String(message)});
}

void TFileInfoReader::AddLookUpException(StringView path, int error) {
    AddException(path, MessageForError(rtl::strings::PathFromText(path), error));
}

bool TFileInfoReader::ReadBasicFileInfo(StringView path, TFileInfo& info) {
    return TakeBasicFileInfo(path, nullptr, info);
}

bool TFileInfoReader::TakeBasicFileInfo(StringView pathView, const platform::TFileFacts* facts,
                                        TFileInfo& info) {
    // A copy first: the path may be a view of info.FullPath itself.
    const String path(pathView);
    // Set before the checks, so that a refused entry still carries its path; its times and size
    // stay as they were.
    info.FullPath = path;
    if (path.empty()) {
        AddException(path, read_errors::kUnsupportedFormat);
        return false;
    }
    if (HasInvalidCharacters(path)) {
        AddException(path, read_errors::kInvalidCharacters);
        return false;
    }
    platform::TFileFacts queried;
    // Facts from the caller save the look-up, but the path has passed the same checks by then.
    if (!facts) {
        const std::filesystem::path fsPath = rtl::strings::PathFromText(path);
        if (const int error = platform::QueryFileFacts(fsPath, queried)) {
            AddException(path, MessageForError(fsPath, error));
            return false;
        }
        facts = &queried;
    }
    info.LastModified = facts->LastModified;
    info.Created = facts->Created;
    info.Size = facts->Size;
    return true;
}

void TFileInfoReader::ReadEncoding(TFileInfo& info, std::uint32_t defaultCodePage) {
    if (CheckedWhenRead())
        return;
    const std::filesystem::path path = rtl::strings::PathFromText(info.FullPath);
    // Only the BOM is taken from the file here. NewCodePage and NewBOM are set again as well, so a
    // reading drops an output encoding set earlier.
    if (info.CodePageChosen) {
        AssignReadEncoding(info, info.CodePage, rtl::strings::DetectBomType(path));
        return;
    }
    const rtl::strings::TFileEncoding encoding =
        rtl::strings::DetectFileEncoding(path, defaultCodePage);
    AssignReadEncoding(info, encoding.CodePage, encoding.Bom);
}

bool TFileInfoReader::ReadFileInfo(StringView path, TFileInfo& info) {
    return ReadFileInfo(path, info, DefaultCodePage());
}

bool TFileInfoReader::ReadFileInfo(StringView path, TFileInfo& info,
                                   std::uint32_t defaultCodePage) {
    if (!TakeBasicFileInfo(path, nullptr, info))
        return false;
    ReadEncoding(info, defaultCodePage);
    return true;
}

bool TFileInfoReader::ReadFileInfo(StringView path, const platform::TFileFacts& facts,
                                   TFileInfo& info) {
    if (!TakeBasicFileInfo(path, &facts, info))
        return false;
    ReadEncoding(info, DefaultCodePage());
    return true;
}

void AssignReadEncoding(TFileInfo& info, std::uint32_t codePage, TBomType bom) {
    info.CodePage = codePage;
    info.BomType = bom;
    info.NewCodePage = codePage;
    info.NewBOM = bom;
}

// Leaves BomType and NewBOM alone; the next ReadEncoding that is not left to the check fills them.
void ChooseReadCodePage(TFileInfo& info, std::uint32_t codePage) {
    info.CodePage = codePage;
    info.NewCodePage = codePage;
    info.CodePageChosen = true;
}

std::vector<TExceptionInfo> TFileInfoReader::Exceptions() const {
    const std::lock_guard lock(FLock);
    return FExceptions;
}

std::vector<TExceptionInfo> TFileInfoReader::TakeExceptions() {
    const std::lock_guard lock(FLock);
    // Taking and emptying under one lock loses nothing: a problem added meanwhile by another
    // thread lands in this list or the next.
    return std::exchange(FExceptions, {});
}

} // namespace morvane::app::sources
