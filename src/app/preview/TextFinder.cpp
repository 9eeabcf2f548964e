/*
 * Runs a text search over the attached editor and keeps the result as a list of ranges with an
 * index into it. Find fills the list; Next, Prev and Restart move only the index and select the
 * match there through SelectCurrent. The option setters, activation and msgPreviewTextChanged lead
 * an active finder back to Find, so matches and highlights are rebuilt from scratch. Without an
 * editor a search leaves the list empty.
 */
#include "app/preview/TextFinder.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <algorithm>
#include <string>

namespace morvane::app::preview {

TTextFinder::TTextFinder(jobs::TMessenger& AMessenger) : FMessenger(AMessenger) {
    FMessenger.AddReceiver(*this);
}

TTextFinder::~TTextFinder() {
    FMessenger.RemoveReceiver(*this);
}

void TTextFinder::SetEdit(ISearchableEdit* AEdit, TEditCtrlType AType) {
    FEdit = AEdit;
    FType = AType;
}

void TTextFinder::Find(StringView AText) {
    // The copy is complete before the assignment, so Update and OnTextChanged can pass FText
    // itself.
    FText = String(AText);
    FCurIndex = 0;
    FRangeList.clear();
    if (FEdit)
        FEdit->ClearHighlights();
    if (FText.empty() || !FEdit) {
        Changed();
        return;
    }
    const TSearchFlags flags{FCaseSensitive, FWholeWords, FRegex};
    const std::int64_t end = FEdit->TextLength();
    // An empty text has returned above, so the step is at least 1 and each match moves the start
    // forward, which ends the loop. "aa" in "aaaa" matches at 0 and 2; the search then starts at
    // 4, the end, and finds nothing.
    const auto step = static_cast<std::int64_t>(FText.size());
    std::int64_t from = 0;
    while (from <= end) {
        const TSearchResult found = FEdit->Search(FText, from, end, flags);
        if (found.Outcome == TSearchOutcome::soInvalidExpression) {
            // Nothing counts as found, not even what an earlier step matched.
            FRangeList.clear();
            FEdit->ClearHighlights();
            break;
        }
        // A match before where the search began would never end the loop.
        if (found.Outcome == TSearchOutcome::soNotFound || found.Range.Start < from)
            break;
        FRangeList.push_back(found.Range);
        FEdit->Highlight(found.Range);
        from = found.Range.Start + step;
    }
    Changed();
}

void TTextFinder::Next() {
    // The size is made signed before the subtraction: an empty list gives -1, where an unsigned 0
    // - 1 would wrap and let the index grow.
    if (FCurIndex < static_cast<std::int32_t>(FRangeList.size()) - 1)
        ++FCurIndex;
    SelectCurrent();
    Changed();
}

void TTextFinder::Prev() {
    if (FCurIndex > 0)
        --FCurIndex;
    SelectCurrent();
    Changed();
}

void TTextFinder::Restart() {
    FCurIndex = 0;
    SelectCurrent();
    Changed();
}

void TTextFinder::Reset() {
    FCurIndex = 0;
    FRangeList.clear();
    if (FEdit)
        FEdit->ClearHighlights();
}

void TTextFinder::Update() {
    Find(FText);
    // Find has left index 0, so Prev cannot move it and only selects the first match.
    Prev();
    Changed();
}

void TTextFinder::OnTextChanged() {
    if (!FActive)
        return;
    Find(FText);
    Changed();
}

void TTextFinder::FocusEdit() {
    if (FActive && FEdit)
        FEdit->Focus();
}

String TTextFinder::GetOccurenceString() const {
    const auto count = static_cast<std::int32_t>(FRangeList.size());
    // With five matches and index 2 this is 3; with none, min(0, 1) gives 0.
    const std::int32_t current = std::min(count, FCurIndex + 1);
    return settings::Tr(kOccurrenceCount, rtl::strings::FromAscii(std::to_string(current)),
                        rtl::strings::FromAscii(std::to_string(count)));
}

void TTextFinder::OnMessage(const jobs::TMsgInfo& AMsg) {
    if (AMsg.Msg == jobs::msgPreviewTextChanged)
        OnTextChanged();
}

void TTextFinder::SetActive(bool AActive) {
    FActive = AActive;
    Reset();
    if (FActive)
        Update();
    // Reset does not raise OnChange, so this call reports the cleared list when the finder is
    // switched off.
    Changed();
}

void TTextFinder::SetCaseSensitive(bool AValue) {
    SetOption(FCaseSensitive, AValue);
}
void TTextFinder::SetWholeWords(bool AValue) {
    SetOption(FWholeWords, AValue);
}
void TTextFinder::SetRegex(bool AValue) {
    SetOption(FRegex, AValue);
}

void TTextFinder::SetOption(bool& AOption, bool AValue) {
    AOption = AValue;
    if (FActive)
        Update();
}

void TTextFinder::SelectCurrent() {
    if (!FEdit || FCurIndex < 0 || FCurIndex >= static_cast<std::int32_t>(FRangeList.size()))
        return;
    FEdit->Select(FRangeList[static_cast<std::size_t>(FCurIndex)]);
    FMessenger.InformReceivers(FType == TEditCtrlType::ectOriginal ? jobs::msgOriginalMatchSelected
                                                                   : jobs::msgPreviewMatchSelected);
}

void TTextFinder::Changed() const {
    if (OnChange)
        OnChange();
}

} // namespace morvane::app::preview
