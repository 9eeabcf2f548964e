/*
 * Builds the list of German source texts that the coupled editors can show and registers them with
 * the translation table. Fixed labels are named one by one, while captions that belong to
 * enumeration values are fetched by walking the same choice lists that the rule modules provide.
 * RegisterCoupledEditorTexts takes that combined list and adds the delimiter captions itself. The
 * texts serve as lookup keys, so they are collected in German and not passed through Tr here.
 */
#include "app/actions/editors/EditorTexts.h"

#include "app/actions/editors/AreaEditorRules.h"
#include "app/actions/editors/LineEditorRules.h"
#include "app/actions/editors/LineFilterEditorRules.h"
#include "app/actions/editors/ListEditorRules.h"
#include "rtl/files/Csv.h"

namespace morvane::app::actions::editors {

// Builds a new vector on each call. Its elements are views that own no characters, so the texts
// behind them, including those the caption functions return, must outlive the vector.
std::vector<StringView> CoupledEditorTexts() {
    // This list is kept by hand: a constant added to the header reaches the table through this
    // function only when it is also named here. Its order follows the groups of the header, which
    // makes the two easy to compare. Equal texts are not merged: kAll and kAllMatching both hold
    // "alle", so that key occurs twice in the result.
    std::vector<StringView> texts = {kStartPage,
                                     kEndPage,
                                     kExtendedPage,
                                     kContinuePage,
                                     kLineNumber,
                                     kOccurrenceNumber,
                                     kFromStart,
                                     kFromEnd,
                                     kMatchCase,
                                     kWholeWords,
                                     kMoveStart,
                                     kMoveEnd,
                                     kUp,
                                     kDown,
                                     kBy,
                                     kLines,
                                     kFindFollowing,
                                     kAll,
                                     kValue,
                                     kCompareText,
                                     kCompareCharType,
                                     kAlternativesHint,
                                     kAddCondition,
                                     kRemoveCondition,
                                     kConditions,
                                     kMatchingLines,
                                     kAllMatching,
                                     kNthFromStart,
                                     kNthFromEnd,
                                     kTextToEdit,
                                     kVariableCaption,
                                     kVariable,
                                     kCurrentName,
                                     kNewName,
                                     kRepeatContained,
                                     kTimes,
                                     kWhileChanged,
                                     kAllow,
                                     kTimesNoChange,
                                     kSearchTexts,
                                     kReplaceTexts,
                                     kRandom,
                                     kImportCsv,
                                     kExportCsv,
                                     kCsvFiles,
                                     kCsvFile,
                                     kDelimiter,
                                     kEncoding,
                                     kColumnPairs,
                                     kSearchColumn,
                                     kReplaceColumn,
                                     kAddPair,
                                     kRemovePair,
                                     kFirstRowHeader,
                                     kPreviewRows,
                                     kCsvMissing,
                                     kCsvUnreadable,
                                     kCsvNoDelimiter,
                                     kCsvShortRow,
                                     kCsvExportRefused,
                                     kCsvExportFailed,
                                     kWriteBom,
                                     kTargetEncoding,
                                     kExactly,
                                     kPlus,
                                     kMinus,
                                     kTabs,
                                     kSpaces,
                                     kAbove,
                                     kBelow,
                                     kLineWithText,
                                     kIndentBy,
                                     kDistance,
                                     kBlankNumber,
                                     kBlankAll,
                                     kBlankMoreThan,
                                     kBlankConsecutive,
                                     kBlankSurrounding,
                                     kBothEnds,
                                     kAtStart,
                                     kAtEnd,
                                     kFirstLines,
                                     kLastLines,
                                     kLinesBetween,
                                     kExactlyLines,
                                     kUntilLineFromEnd,
                                     kImportFolder,
                                     kExportFolder,
                                     kEvaluationFile,
                                     kFilesNeeded,
                                     kUpdateEvaluationFile,
                                     kUpdateFileList,
                                     kUpdating,
                                     kFilesValid,
                                     kUnableToRun,
                                     kEvaluationNotWritten,
                                     kEvaluationReadError};
    // Captions tied to an enumeration are taken from their choice list, so a new restriction is
    // picked up here as soon as it has a caption. AreaRestrictions already leaves out warUnknown,
    // which keeps its empty caption from becoming a key.
    for (const auto restriction : AreaRestrictions())
        texts.push_back(AreaRestrictionCaption(restriction));
    // The wording these operators have in the line filter.
    for (const auto operation : LineFilterOperators())
        texts.push_back(rtl::files::LineFilterCompareTypeCaption(operation));
    // The same operators once more with their general captions, the ones the content filter uses.
    // Each operator thus contributes one text from either function, and both have to be present as
    // keys.
    for (const auto operation : LineFilterOperators())
        texts.push_back(rtl::files::CompareTypeCaption(operation));
    // Character types are offered by the line filter as an alternative to a typed text, and their
    // captions go through the same table.
    for (const auto type : LineFilterCharTypes())
        texts.push_back(CharTypeCaption(type));
    // The encodings come from the CSV rules, so the keys follow the choices made there without a
    // second list in this function.
    for (const auto encoding : CsvEncodings())
        texts.push_back(CsvEncodingCaption(encoding));
    // The delimiter captions are not part of this result; a caller that needs them too has to ask
    // for them separately.
    return texts;
}

// Registers keys only and supplies no translation. A text shown by an editor but not registered by
// this call would not turn up as missing when the English table is checked.
void RegisterCoupledEditorTexts(settings::TTranslation& ATranslation) {
    // A text that occurs twice in the list is also registered twice, as "alle" is.
    for (const StringView text : CoupledEditorTexts())
        ATranslation.Register(text);
    // Delimiters are registered directly because CoupledEditorTexts does not return them. Their
    // captions come from the CSV code in rtl, addressed by the choices that CsvDelimiters offers.
    for (const auto delimiter : CsvDelimiters())
        ATranslation.Register(rtl::files::CsvDelimCaption(delimiter));
}

} // namespace morvane::app::actions::editors
