#include "app/output/FreeTextSave.h"

#include "app/output/OutputInfo.h"
#include "app/shared/Translation.h"
#include "rtl/strings/Encodings.h"

#include <utility>

namespace morvane::app::output {

using settings::Tr;

TFreeTextSaveDialog
FreeTextSaveDialog(const sources::TSourceInfo& AFreeText,
                   const std::vector<rtl::strings::TEncodingListEntry>& AEncodings) {
    TFreeTextSaveDialog dialog;
    dialog.DefaultExtension = String(save_texts::kDefaultExtension);
    dialog.Filters = {Tr(save_texts::kTextFilesFilter), Tr(save_texts::kAllFilesFilter)};
    dialog.EncodingIndex =
        rtl::strings::FindEncodingListIndex(AEncodings, AFreeText.FileInfo.NewCodePage);
    return dialog;
}

TFreeTextSaveResult SaveFreeText(actions::TOpActionList& AActionList,
                                 const sources::TSourceInfo& AFreeText,
                                 const std::filesystem::path& AFile,
                                 const rtl::strings::TEncodingListEntry& AEncoding,
                                 actions::TProcessorEnvironment AEnvironment) {
    // The store shared with the preview and the scheduler's cancel flag
    // belong to the preview's runs; this one is the user's save.
    AEnvironment.Variables = nullptr;
    AEnvironment.SchedulerCancel = nullptr;
    actions::TProcessor processor(AActionList, false, std::move(AEnvironment));

    // PreviewText is both input and output: it goes in as the original text and holds the result
    // after the run.
    sources::TSourceInfo result;
    result.FileInfo = AFreeText.FileInfo;
    result.PreviewText = AFreeText.OriginalText;
    // A skipped or cancelled run also counts as a failure here, before AFile is touched.
    if (processor.ProcessText(result, rtl::strings::TLineBreak::lbr1310) !=
        actions::TProcessResult::prsDone)
        return {false, String(output_texts::kUnknownConflict)};

    // Zero means written. The encoding comes from AEncoding, not from the NewCodePage and NewBOM
    // copied into result.
    if (const int error = rtl::strings::WriteTextFileReporting(
            AFile, AEncoding.CodePage, AEncoding.BomType, result.PreviewText))
        return {false, SystemErrorText(error)};
    return {true, {}};
}

} // namespace morvane::app::output
