#pragma once
// One file of the source list: its facts, its texts before and after the
// action list, and its comparison figures.

#include "app/shared/DiffInfo.h"
#include "app/sources/FileInfo.h"
#include "rtl/files/FileProperties.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace morvane::app::sources {

using rtl::files::TFileProperty;

class TSourceInfo final : public rtl::files::IAmFilterable {
public:
    /// The user's check mark: only checked entries are processed and written.
    bool Checked = true;
    /// The result of the last validity test (exclusions and filter).
    bool Valid = true;
    /// PreviewText differs from OriginalText after the last processing.
    bool Changed = false;
    /// The store's own bookkeeping (TSourceInfoRoot): whether FullPath is a
    /// symbolic link, and the device and inode of the file when StoredByFile.
    /// The store finds an entry by its FileInfo.FullPath: only the store
    /// changes the path of an entry it holds.
    bool PathIsLink = false;
    bool StoredByFile = false;
    std::uint64_t StoredDevice = 0;
    std::uint64_t StoredInode = 0;
    TFileInfo FileInfo;
    preview::TDiffInfo DiffInfo;
    /// The text as read.
    String OriginalText;
    /// The text after the action list.
    String PreviewText;
    /// The other paths of the same file (hard links, symbolic links to it)
    /// that were added, in ascending ordinal order. The file is processed,
    /// backed up and written once, under FullPath; these are only named.
    std::vector<String> Aliases;
    /// Why the last processing failed, translated; empty when it did not
    /// fail or the failure has no words of its own.
    String ProcessingError;

    bool GetChanged() const { return Changed; }

    /// The value texts of the file's properties:
    /// - sokName, sokNameWithoutExt (without the last extension), sokPath
    ///   (with a trailing separator), sokFullPath, sokExtension (".txt");
    /// - sokCreationDate, sokModificationDate as FileDateToText;
    /// - sokSize in bytes;
    /// - sokTextEncoding, sokNewTextEncoding: the display name of CodePage
    ///   and NewCodePage in the language of the user interface;
    /// - sokData1: "-1" when Changed, else "0"; sokData2 and sokData3: new
    ///   minus original line and character count, "0" when not checked;
    /// - every other property: empty.
    String GetData(TFileProperty AProperty) const override;
};

using TSourceInfoList = std::vector<TSourceInfo*>;

/// Number of entries with Changed set.
std::size_t GetChangedCount(const TSourceInfoList& AList);

} // namespace morvane::app::sources
