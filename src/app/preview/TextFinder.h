#pragma once
// Find in text: the logic of one find bar over one of the two preview
// editors. It searches with the editor's own search, keeps all matches in
// text order, highlights them and steps through them.

#include "app/jobs/Messages.h"
#include "app/preview/SearchableEdit.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace morvane::app::preview {

using rtl::strings::String;

/// Which of the two preview editors a find bar serves.
MORVANE_ENUM(TEditCtrlType, ectOriginal, ectPreview)

/// The count label's text, "current von matches".
inline constexpr StringView kOccurrenceCount = u"%s1 von %s2";

/// One per find bar. Registered with the hub while it lives: when the
/// editors' texts were shown anew (msgPreviewTextChanged) an active finder
/// searches again. Selecting a match sends msgOriginalMatchSelected or
/// msgPreviewMatchSelected, by the editor it serves. Main thread only.
class TTextFinder final : public jobs::IReceiveMessages {
public:
    /// AMessenger must outlive the finder.
    explicit TTextFinder(jobs::TMessenger& AMessenger);
    ~TTextFinder() override;
    TTextFinder(const TTextFinder&) = delete;
    TTextFinder& operator=(const TTextFinder&) = delete;

    /// The editor searched (may be null: nothing is found) and which one it is.
    /// AEdit must outlive the finder or be replaced first.
    void SetEdit(ISearchableEdit* AEdit, TEditCtrlType AType);

    /// Searches the whole text for AText anew: index 0, every match listed
    /// and highlighted, nothing selected. Each search goes on from the
    /// start of the last match advanced by the length of AText (not of the
    /// match). An empty text, and an expression the editor's search refuses,
    /// find nothing.
    void Find(StringView AText);
    /// The next match, if there is one after the current; selects the current.
    void Next();
    /// The previous match, if there is one before the current; selects the current.
    void Prev();
    /// The first match; selects it.
    void Restart();
    /// Forgets the matches: index 0, list and highlights cleared.
    void Reset();
    /// After an option changed: searches anew and selects the first match.
    void Update();
    /// The editors' texts were shown anew: an active finder searches again,
    /// without selecting a match.
    void OnTextChanged();
    /// Focuses the editor when active.
    void FocusEdit();

    /// "n von m": the current match (1-based, at most m) and the number m of
    /// matches, so "0 von 0" when nothing is found; translated.
    String GetOccurenceString() const;

    /// msgPreviewTextChanged runs OnTextChanged; other numbers are ignored.
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

    bool Active() const { return FActive; }
    /// Shows or hides the bar's search: forgets the matches, and when active
    /// searches anew and selects the first match.
    void SetActive(bool AActive);
    bool CaseSensitive() const { return FCaseSensitive; }
    bool WholeWords() const { return FWholeWords; }
    bool Regex() const { return FRegex; }
    /// The options take effect at once when the finder is active (Update);
    /// an inactive finder searches with them once it is activated.
    void SetCaseSensitive(bool AValue);
    void SetWholeWords(bool AValue);
    void SetRegex(bool AValue);

    const String& Text() const { return FText; }
    std::int32_t CurIndex() const { return FCurIndex; }
    /// All matches, in text order.
    const std::vector<TTextRange>& Ranges() const { return FRangeList; }

    /// Raised after every change of the matches or of the current match.
    std::function<void()> OnChange;

private:
    /// Selects the current match when there is one and tells the window.
    void SelectCurrent();
    void SetOption(bool& AOption, bool AValue);
    void Changed() const;

    jobs::TMessenger& FMessenger;
    ISearchableEdit* FEdit = nullptr;
    TEditCtrlType FType = TEditCtrlType::ectOriginal;
    String FText;
    std::int32_t FCurIndex = 0;
    bool FCaseSensitive = false;
    bool FWholeWords = false;
    bool FRegex = false;
    bool FActive = false;
    std::vector<TTextRange> FRangeList;
};

} // namespace morvane::app::preview
