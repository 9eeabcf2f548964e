/*
 * Applies a line-break or encoding action to an item's text, choosing by operation type and then
 * by the record's actual type, with unchanged text as the fallback.
 */
#include "app/actions/FileOp.h"

#include "app/sources/FileChanges.h"

namespace morvane::app::actions {

TXTFileOp::TXTFileOp(const TSerInfo& AAction, sources::TFileInfo& AFileInfo)
    : FAction(AAction), FFileInfo(AFileInfo) {}

String TXTFileOp::GetPreviewText(String AText) const {
    if (FAction.FOpType == TOperationType::otChangeLineBreaks) {
        if (const auto* data = dynamic_cast<const TLineBreakData*>(FAction.FFrameLeft.get()))
            return sources::ChangeLineBreaks(AText, data->LineBreak);
    } else if (FAction.FOpType == TOperationType::otChangeEncoding) {
        // The const method can still write here because FFileInfo is a reference; the text itself
        // is not re-encoded.
        if (const auto* data = dynamic_cast<const TEncodingData*>(FAction.FFrameLeft.get()))
            sources::ApplyEncodingChange(FFileInfo, data->CodePage, data->WriteBOM);
    }
    return AText;
}

} // namespace morvane::app::actions
