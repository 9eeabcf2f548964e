#include "app/sources/FileParameters.h"

#include "app/shared/SizeLimitText.h"
#include "app/shared/Translation.h"
#include "platform/FileIO.h"
#include "platform/Memory.h"
#include "rtl/core/Parallel.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/TextMemory.h"
#include "rtl/text/Lines.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace morvane::app::sources {

namespace {

/// Line break of the messages shown in dialogs.
constexpr StringView kMessageLineBreak = u"\n";

/// Files up to this size cannot reach the line limit and are not counted.
constexpr std::int64_t kLineCountThreshold = 1'048'576;

String Translated(StringView text, const TTranslateText& translate) {
    return translate ? translate(text) : String(text);
}

} // namespace

void TInvalidFiles::Add(const String& path, TFileCheckResult reason) {
    const std::lock_guard lock(FLock);
    const auto it = std::lower_bound(
        FList.begin(), FList.end(), path,
        [](const TInvalidFile& AFile, const String& APath) { return AFile.Path < APath; });
    if (it == FList.end() || it->Path != path)
        FList.insert(it, TInvalidFile{path, reason});
}

bool TInvalidFiles::ContainsPath(StringView path) const {
    const std::lock_guard lock(FLock);
    const auto it = std::lower_bound(
        FList.begin(), FList.end(), path,
        [](const TInvalidFile& AFile, StringView APath) { return AFile.Path < APath; });
    return it != FList.end() && it->Path == path;
}

std::vector<String> TInvalidFiles::List() const {
    const std::lock_guard lock(FLock);
    std::vector<String> paths;
    paths.reserve(FList.size());
    for (const TInvalidFile& file : FList)
        paths.push_back(file.Path);
    return paths;
}

std::vector<TInvalidFile> TInvalidFiles::Entries() const {
    const std::lock_guard lock(FLock);
    return FList;
}

bool TInvalidFiles::IsEmpty() const {
    const std::lock_guard lock(FLock);
    return FList.empty();
}

void TInvalidFiles::Clear() {
    const std::lock_guard lock(FLock);
    FList.clear();
}

String TInvalidFiles::GetMsgText(const TTranslateText& translate) const {
    String text = shared::ReplaceParams(Translated(check_texts::kInvalidMessage, translate),
                                        shared::MaxFileSizeMBText());
    text += kMessageLineBreak;
    for (const String& path : List()) {
        text += path;
        text += kMessageLineBreak;
    }
    return text;
}

void TConflictedFiles::Add(const String& path) {
    const std::lock_guard lock(FLock);
    if (std::find(FPaths.begin(), FPaths.end(), path) == FPaths.end())
        FPaths.push_back(path);
}

bool TConflictedFiles::Contains(StringView path) const {
    const std::lock_guard lock(FLock);
    return std::find(FPaths.begin(), FPaths.end(), path) != FPaths.end();
}

bool TConflictedFiles::IsEmpty() const {
    const std::lock_guard lock(FLock);
    return FPaths.empty();
}

std::vector<String> TConflictedFiles::Paths() const {
    const std::lock_guard lock(FLock);
    return FPaths;
}

String TConflictedFiles::GetMsgText(const TTranslateText& translate) const {
    String text = Translated(check_texts::kConflictedMessage, translate);
    text += u":";
    text += kMessageLineBreak;
    text += kMessageLineBreak;
    const std::vector<String> paths = Paths();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i > 0)
            text += kMessageLineBreak;
        text += paths[i];
    }
    return text;
}

std::vector<String> TConflictedFiles::TakeAll() {
    const std::lock_guard lock(FLock);
    return std::exchange(FPaths, {});
}

TInvalidFiles& InvalidFiles() {
    static TInvalidFiles instance;
    return instance;
}

TConflictedFiles& ConflictedFiles() {
    static TConflictedFiles instance;
    return instance;
}

TFileCheck::TFileCheck(TFileInfoReader& reader, TInvalidFiles& invalidFiles,
                       TBookRemoval bookRemoval)
    : FReader(reader), FInvalidFiles(invalidFiles), FBookRemoval(std::move(bookRemoval)) {}

bool TFileCheck::IsInvalid(TFileCheckResult result) {
    switch (result) {
        using enum TFileCheckResult;
    case fcrValid:
    case fcrUnreadable:
        return false;
    case fcrNotReproducible:
    case fcrBinary:
    case fcrTooLarge:
    case fcrTooManyLines:
        return true;
    }
    return false;
}

namespace {

/// The rules for a text that survives its round trip: NUL bytes in a code
/// page where they can only be U+0000 mean binary content (unless the user
/// chose that code page), and only texts above 1 MiB are counted at all.
TFileCheckResult JudgeText(const TFileInfo& info, std::int64_t size, StringView text,
                           std::optional<std::string_view> bytes = std::nullopt) {
    // In the code pages of single bytes and in UTF-8 a U+0000 is the byte 00
    // and nothing else: the bytes are searched then, by memchr (the text's
    // search goes unit by unit). UTF-7 spells it otherwise.
    const auto holdsNul = [&] {
        return bytes && info.CodePage != rtl::strings::kCodePageUtf7
                   ? bytes->find('\0') != std::string_view::npos
                   : text.find(u'\0') != StringView::npos;
    };
    if (!info.CodePageChosen && !rtl::strings::IsWideCodePage(info.CodePage) && holdsNul())
        return TFileCheckResult::fcrBinary;
    if (size > kLineCountThreshold &&
        rtl::text::TLines::CountLines(text) > rtl::strings::kMaxLineCount)
        return TFileCheckResult::fcrTooManyLines;
    return TFileCheckResult::fcrValid;
}

} // namespace

namespace {

/// Files up to this size are read once for the whole check: the encoding,
/// the text and the round trip all come from the same bytes. Larger ones are
/// streamed, so that no more than their text is ever held.
constexpr std::int64_t kReadOnceLimit = 8 * 1'048'576;

/// The code page and BOM the check reads a file in: the user's code page
/// when one was chosen, else the detected one.
void AssignCheckedEncoding(TFileInfo& info, const rtl::strings::TFileEncoding& detected) {
    AssignReadEncoding(info, info.CodePageChosen ? info.CodePage : detected.CodePage, detected.Bom);
}

/// A file of nothing but the BOM of the code page it is read in, which is
/// too short to be detected as one (EF BB BF): reading skips it, so its text
/// is empty, and it is written back without it only when an action changes
/// that text.
bool IsBomOfItsCodePageAlone(std::string_view bytes, const TFileInfo& info) {
    return !bytes.empty() && info.BomType == TBomType::bomUnknown &&
           bytes == rtl::strings::GetBomBytes(rtl::strings::CodePageToBomType(info.CodePage));
}

/// The rules of the check applied to the bytes of a whole text.
TFileCheckResult JudgeBytes(std::string_view bytes, TFileInfo& info, std::uint32_t defaultCodePage,
                            String& text) {
    AssignCheckedEncoding(info, {rtl::strings::DetectCodePageOfBytes(bytes, defaultCodePage),
                                 rtl::strings::DetectBomTypeOfBytes(bytes)});
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (size > rtl::strings::MaxFileSize())
        return TFileCheckResult::fcrTooLarge;
    if (IsBomOfItsCodePageAlone(bytes, info)) {
        text.clear();
        return TFileCheckResult::fcrValid;
    }
    if (!rtl::strings::RoundTripsUnchanged(bytes, info.CodePage, info.BomType, text))
        return TFileCheckResult::fcrNotReproducible;
    return JudgeText(info, size, text, bytes);
}

/// The check of a file small enough to be read once (kReadOnceLimit).
TFileCheckResult CheckSmallFile(const std::filesystem::path& path, TFileInfo& info,
                                std::uint32_t defaultCodePage) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.Size) + 1);
    // No more than a byte above the limit: a file that grew since its facts
    // were read is too large all the same.
    const int error = platform::ReadFileHead(path, rtl::strings::MaxFileSize() + 1, bytes);
    String text;
    const TFileCheckResult result = JudgeBytes(bytes, info, defaultCodePage, text);
    return error ? TFileCheckResult::fcrUnreadable : result;
}

} // namespace

TFileCheckResult CheckTextBytes(std::string_view bytes, TFileInfo& info,
                                std::uint32_t defaultCodePage, String& text) {
    text.clear();
    info.Size = static_cast<std::int64_t>(bytes.size());
    return JudgeBytes(bytes, info, defaultCodePage, text);
}

TFileCheckResult ReadCheckedText(TFileInfo& info, std::uint32_t defaultCodePage, String& text) {
    text.clear();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(info.Size, 0)) + 1);
    platform::PrefaultForWriting(bytes.data(), bytes.capacity());
    // No more than a byte above the limit: a file that grew past it is too
    // large all the same.
    if (platform::ReadFileHead(rtl::strings::PathFromText(info.FullPath),
                               rtl::strings::MaxFileSize() + 1, bytes) != 0)
        return TFileCheckResult::fcrUnreadable;
    info.Size = static_cast<std::int64_t>(bytes.size());
    const TFileCheckResult result = JudgeBytes(bytes, info, defaultCodePage, text);
    if (result != TFileCheckResult::fcrValid)
        rtl::strings::ReleaseText(text);
    // The bytes of a large file are done with once decoded: their memory
    // goes back before the actions make their texts (the heap would keep it).
    if (static_cast<std::int64_t>(bytes.size()) > kReadOnceLimit)
        platform::DiscardPages(bytes.data(), bytes.size());
    return result;
}

TFileCheckResult TFileCheck::CheckFile(TFileInfo& info) {
    return CheckFile(info, FReader.DefaultCodePage());
}

TFileCheckResult TFileCheck::CheckFile(TFileInfo& info, std::uint32_t defaultCodePage) {
    if (FReader.CheckedWhenRead())
        return info.Size > rtl::strings::MaxFileSize() ? TFileCheckResult::fcrTooLarge
                                                       : TFileCheckResult::fcrValid;
    const String path = info.FullPath;
    if (!FReader.ReadBasicFileInfo(path, info))
        return TFileCheckResult::fcrUnreadable;
    const std::filesystem::path fsPath = rtl::strings::PathFromText(path);
    if (info.Size <= kReadOnceLimit)
        return CheckSmallFile(fsPath, info, defaultCodePage);
    AssignCheckedEncoding(info, rtl::strings::DetectFileEncoding(fsPath, defaultCodePage));
    // The size rule first: its verdict is the same, and a huge file is never
    // read into memory.
    const std::int64_t maxFileSize = rtl::strings::MaxFileSize();
    if (info.Size > maxFileSize)
        return TFileCheckResult::fcrTooLarge;
    String text;
    switch (
        rtl::strings::CheckFileRoundTrip(fsPath, info.CodePage, info.BomType, maxFileSize, text)) {
        using enum rtl::strings::TRoundTrip;
    case rtUnchanged:
        break;
    case rtChanged:
        return TFileCheckResult::fcrNotReproducible;
    case rtUnreadable:
        return TFileCheckResult::fcrUnreadable;
    case rtTooLarge:
        return TFileCheckResult::fcrTooLarge; // it grew since its facts were read
    }
    return JudgeText(info, info.Size, text);
}

bool TFileCheck::Execute(std::span<TFileInfo> files, const std::atomic<bool>& cancel) {
    return Execute(files, cancel, FReader.DefaultCodePage());
}

bool TFileCheck::Execute(std::span<TFileInfo> files, const std::atomic<bool>& cancel,
                         std::uint32_t defaultCodePage) {
    // The files are checked on all cores; what is found is booked in their
    // order, as long as no cancel has come.
    std::vector<std::optional<TFileCheckResult>> results(files.size());
    rtl::ForEachIndexInParallel(files.size(), [&](std::size_t AIndex) {
        if (!cancel.load(std::memory_order_relaxed))
            results[AIndex] = CheckFile(files[AIndex], defaultCodePage);
    });
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!results[i] || cancel.load(std::memory_order_relaxed))
            return false;
        if (!IsInvalid(*results[i]))
            continue;
        if (FBookRemoval)
            FBookRemoval(files[i].FullPath);
        FInvalidFiles.Add(files[i].FullPath, *results[i]);
    }
    return true;
}

TCheckEndedAction HandleCheckEnded(TInvalidFiles& invalidFiles, StringView selectedPath,
                                   bool commandLineMode, const TTranslateText& translate) {
    TCheckEndedAction action;
    action.ClearSelection = !selectedPath.empty() && invalidFiles.ContainsPath(selectedPath);
    action.Files = invalidFiles.Entries();
    if (!commandLineMode && !action.Files.empty())
        action.DialogText = invalidFiles.GetMsgText(translate);
    invalidFiles.Clear();
    return action;
}

TConflictedFilesAction HandleConflictedFiles(TConflictedFiles& conflictedFiles,
                                             StringView selectedPath, bool commandLineMode,
                                             const TTranslateText& translate) {
    TConflictedFilesAction action;
    if (conflictedFiles.IsEmpty())
        return action;
    action.ClearSelection = !selectedPath.empty() && conflictedFiles.Contains(selectedPath);
    if (!commandLineMode)
        action.Message = conflictedFiles.GetMsgText(translate);
    action.PathsToRemove = conflictedFiles.TakeAll();
    return action;
}

} // namespace morvane::app::sources
