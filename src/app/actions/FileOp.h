#pragma once
// The file actions: they run after all text actions of an item and change
// how the result is written (its line breaks and its encoding).

#include "app/actions/SerInfo.h"
#include "app/sources/FileInfo.h"

namespace morvane::app::actions {

class TXTFileOp {
public:
    /// AAction is a file action; AFileInfo the facts of the item it runs on.
    TXTFileOp(const TSerInfo& AAction, sources::TFileInfo& AFileInfo);

    /// The text after the action:
    /// - otChangeLineBreaks: every line break becomes the record's kind
    ///   (lbrAuto gives CR LF, lbrNone leaves the text); a last line without
    ///   break keeps having none;
    /// - otChangeEncoding: the text stays; the new code page and byte-order
    ///   mark of the file facts are set from the record;
    /// - otApplyEvaluationFile, any other operation and a missing record:
    ///   the text stays.
    String GetPreviewText(String AText) const;

private:
    const TSerInfo& FAction;
    sources::TFileInfo& FFileInfo;
};

} // namespace morvane::app::actions
