/*
 * Applies lists of old and new phrases to a text, either to the whole text or line by line. Both
 * adapters keep two parallel vectors in which the same index links an old phrase to its
 * replacement, and both hand them to the replacer with the flags of their record. The dictionary
 * adapter fills them from decoded list entries and expands variables before each use. The CSV
 * adapter reads its table in the constructor and reports load problems as run faults, which the
 * processor checks after an action.
 */
#include "app/actions/PhraseAdapters.h"

#include "app/actions/StoredForms.h"
#include "rtl/files/Csv.h"
#include "rtl/strings/FastReplace.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Unicode.h"

#include <filesystem>
#include <system_error>

namespace morvane::app::actions {

namespace {

/// Runs the replacement over the text of every visible line.
void ReplaceInLines(const rtl::strings::TMultiReplacer& AReplacer, TLines& ALines) {
    // Each line is searched separately, so a match cannot reach from one line into the next.
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        ALines[i].SetText(AReplacer.Replace(ALines[i].Text()));
}

} // namespace

void FillPhraseArrays(const TStringListData& AData, std::vector<String>& AOldPhrases,
                      std::vector<String>& ANewPhrases) {
    // Both vectors grow together, so index i in one belongs to index i in the other. If the second
    // of three entries cannot be decoded, both end with two items and the third entry sits at
    // index 1.
    AOldPhrases.clear();
    ANewPhrases.clear();
    for (const String& entry : AData.List) {
        if (const auto pair = DecodeDictionaryEntry(entry)) {
            AOldPhrases.push_back(pair->OldText);
            ANewPhrases.push_back(pair->NewText);
        }
    }
}

// ---------------------------------------------------------------------------
// Dictionary and sequence
// ---------------------------------------------------------------------------

TXTMultiReplacer::TXTMultiReplacer(const TSerData* ASerL, const TVariables& AVariables)
    : FVariables(AVariables) {
    // A null record leaves FData at its defaults. The variable store is held by reference and must
    // outlive the adapter.
    if (ASerL)
        FData.Assign(*ASerL);
    FillPhraseArrays(FData, FOldPhrases, FNewPhrases);
}

void TXTMultiReplacer::ExpandPhrases() {
    const auto expand = [this](String& APhrase) {
        bool inRange = true;
        String expanded = FVariables.ExpandText(APhrase, 0, TEditingType::editText, inRange);
        // The expanded text is taken over only if inRange is still true after the call; otherwise
        // the phrase keeps its written form.
        if (inRange)
            APhrase = std::move(expanded);
    };
    for (String& phrase : FOldPhrases)
        expand(phrase);
    for (String& phrase : FNewPhrases)
        expand(phrase);
}

String TXTMultiReplacer::EditText(const String& AText) {
    ExpandPhrases();
    return rtl::strings::FastMultiReplace(AText, FOldPhrases, FNewPhrases, FData.ReplaceFlags);
}

void TXTMultiReplacer::EditTextOfLines(TLines& ALines, bool ACancel) {
    if (ACancel)
        return;
    ExpandPhrases();
    // One replacer serves all lines, and the temporary lives until the call returns.
    ReplaceInLines(rtl::strings::TMultiReplacer(FOldPhrases, FNewPhrases, FData.ReplaceFlags),
                   ALines);
}

// ---------------------------------------------------------------------------
// CSV table
// ---------------------------------------------------------------------------

TXTCsvReplacer::TXTCsvReplacer(const TSerData* ASerL) {
    if (ASerL)
        FData.Assign(*ASerL);
    std::vector<rtl::files::TCsvColumnPair> columns;
    for (const String& entry : FData.ValuePairs)
        if (const auto pair = DecodeValuePair(entry))
            columns.push_back({pair->SearchColumn, pair->ReplaceColumn});
    // Column pairs that cannot be decoded have been dropped by now; the others keep their list
    // order.
    const std::filesystem::path path = rtl::strings::PathFromText(FData.FileName);
    rtl::files::TCsvPhrases phrases = rtl::files::ReadCsvPhrases(
        path, FData.EncodingType, FData.DelimType, FData.OtherDelim, columns, FData.IgnoreFirstRow);
    if (phrases.LoadResult == rtl::files::TCsvLoadResult::clrUnreadable) {
        // The fault is noted before the throw because a handler such as the one in TProcessor
        // takes its message from the noted fault, not from the exception.
        rtl::strings::ReportRunFault(rtl::strings::TRunFaultKind::rfkSideFileUnreadable,
                                     FData.FileName);
        throw std::filesystem::filesystem_error("The CSV file cannot be read", path,
                                                std::make_error_code(std::errc::io_error));
    }
    // Unlike an unreadable file, a refused one does not throw: construction goes on, and the noted
    // fault is what makes the processor fail the run.
    if (phrases.LoadResult == rtl::files::TCsvLoadResult::clrRefused)
        rtl::strings::ReportRunFault(rtl::strings::TRunFaultKind::rfkSideFileRefused,
                                     FData.FileName);
    // The text stays as it is, but the run must not pass for one that found
    // nothing to replace. An action without a file name has no table at all.
    if (phrases.LoadResult == rtl::files::TCsvLoadResult::clrMissing && !FData.FileName.empty())
        rtl::strings::ReportRunFault(rtl::strings::TRunFaultKind::rfkSideFileMissing,
                                     FData.FileName);
    FOldPhrases = std::move(phrases.OldTexts);
    FNewPhrases = std::move(phrases.NewTexts);
}

String TXTCsvReplacer::EditText(const String& AText) {
    return rtl::strings::FastMultiReplace(AText, FOldPhrases, FNewPhrases, FData.ReplaceFlags);
}

void TXTCsvReplacer::EditTextOfLines(TLines& ALines, bool ACancel) {
    if (ACancel)
        return;
    ReplaceInLines(rtl::strings::TMultiReplacer(FOldPhrases, FNewPhrases, FData.ReplaceFlags),
                   ALines);
}

} // namespace morvane::app::actions
