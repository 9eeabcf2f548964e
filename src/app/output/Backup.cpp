#include "app/output/Backup.h"

#include "app/output/ZipArchive.h"
#include "platform/FileIO.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>
#include <zip.h>

namespace morvane::app::output {

namespace fs = std::filesystem;

std::string BackupEntryName(const fs::path& AFile) {
    return AFile.relative_path().generic_string();
}

std::string BackupEntryComment(const fs::path& AFile) {
    return rtl::strings::EncodeBase64(AFile.string());
}

std::optional<fs::path> PathOfBackupComment(std::string_view AComment) {
    std::optional<std::string> bytes = rtl::strings::DecodeBase64(AComment);
    if (!bytes)
        return std::nullopt;
    return fs::path(*bytes);
}

bool IsBackupFileName(const fs::path& AFileName) {
    const std::string stem = AFileName.stem().string();
    if (stem.size() != 15 || stem[8] != 'T')
        return false;
    for (std::size_t i = 0; i < stem.size(); ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stem[i])))
            return false;
    return true;
}

std::optional<rtl::strings::TDateTime> BackupDateTime(const fs::path& AFileName) {
    if (!IsBackupFileName(AFileName))
        return std::nullopt;
    return rtl::strings::DateTimeFromText(rtl::strings::PathToText(AFileName.stem()));
}

TBackup::TBackup(const fs::path& AFolder, rtl::strings::TDateTime ACreated,
                 std::function<bool()> ACancel)
    : FZipFileName(AFolder / rtl::strings::PathFromText(rtl::strings::DateTimeToText(ACreated) +
                                                        u".zip")),
      FCancel(std::move(ACancel)) {
    std::error_code error;
    fs::create_directories(AFolder, error);
    if (!error && fs::is_directory(AFolder, error))
        FStatus = kPrepared;
}

TBackup::TBackup(const fs::path& AFolder, std::function<bool()> ACancel)
    : TBackup(AFolder, std::chrono::system_clock::now(), std::move(ACancel)) {}

namespace {

int AskCancel(zip*, void* AState) {
    const auto& cancel = *static_cast<const std::function<bool()>*>(AState);
    return cancel && cancel() ? 1 : 0;
}

} // namespace

bool TBackup::Add(const fs::path& AFile) {
    if (FStatus == kNotPrepared)
        return false;
    TZipHandle archive = OpenZip(FZipFileName, ZIP_CREATE);
    if (!archive)
        return false;
    FStatus = kOpen;

    const std::string name = BackupEntryName(AFile);
    if (zip_name_locate(archive.get(), name.c_str(), ZIP_FL_ENC_UTF_8) >= 0)
        return true; // keeps the older copy
    // The bytes are read now: libzip reads its sources only when the
    // archive is written, and the file is about to be overwritten.
    std::string bytes;
    if (platform::ReadFileBytes(AFile, bytes) != 0)
        return false;
    zip_source_t* source = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const std::string comment = BackupEntryComment(AFile);
    if (zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_STORE,
                                 0) != 0 ||
        comment.size() > 0xFFFF ||
        zip_file_set_comment(archive.get(), static_cast<zip_uint64_t>(index), comment.data(),
                             static_cast<zip_uint16_t>(comment.size()), ZIP_FL_ENC_RAW) != 0)
        return false;
    zip_register_cancel_callback_with_state(archive.get(), AskCancel, nullptr, &FCancel);
    return CommitZip(archive, FZipFileName);
}

} // namespace morvane::app::output
