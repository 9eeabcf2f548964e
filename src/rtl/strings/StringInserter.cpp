/*
 * Builds the new text, inserts it, then advances the sequence or column if a place was found.
 */
#include "rtl/strings/StringInserter.h"

namespace morvane::rtl::strings {

String TStringInserter::Insert(StringView AStrToProcess, StringView AFolderName,
                               StringView AExtension) {
    const String newText =
        FInsertPatternInfo.GetNewText(AStrToProcess, AFolderName, AExtension, AStrToProcess);
    TReplaceResult result = FInsertInfo.InsertText(AStrToProcess, newText);
    // The arguments must match those of GetNewText, so that the counter read is the one advanced.
    if (result.Found)
        FInsertPatternInfo.ConsumeNewText(AFolderName, AExtension, AStrToProcess);
    return std::move(result.Text);
}

} // namespace morvane::rtl::strings
