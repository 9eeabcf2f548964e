/*
 * Makes the new text, replaces with it, then advances the sequence or column if something was
 * found.
 */
#include "rtl/strings/StringReplacer.h"

namespace morvane::rtl::strings {

String TStringReplacer::Replace(StringView AStrToProcess, StringView AFolderName,
                                StringView AExtension) {
    const String newText =
        FInsertPatternInfo.GetNewText(AStrToProcess, AFolderName, AExtension, {});
    TReplaceResult result = FReplaceInfo.ReplaceText(AStrToProcess, newText);
    // The name stays empty as in GetNewText, so both calls address the same counter.
    if (result.Found)
        FInsertPatternInfo.ConsumeNewText(AFolderName, AExtension, {});
    return std::move(result.Text);
}

} // namespace morvane::rtl::strings
