#pragma once
// The one place that speaks to the text editor widget: typed methods over
// its messages, positions as 0-based UTF-16 offsets (the widget itself counts
// UTF-8 bytes). No other file sends the widget a message.

#include "app/preview/SearchableEdit.h"
#include "rtl/strings/Occurrences.h"
#include "rtl/strings/Types.h"

#include <QColor>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QsciScintilla;

namespace morvane::ui::shell {

using app::preview::TSearchFlags;
using app::preview::TSearchResult;
using app::preview::TTextRange;
using rtl::strings::String;
using rtl::strings::StringView;

/// The kinds of range indicators; each has its own colour and transparency.
enum class TRangeIndicator { riFindMatch, riMarked };

/// Owns one editor widget (AParent only places it; the adapter deletes it).
/// Main thread only.
class TEditorAdapter final : public app::preview::ISearchableEdit {
public:
    explicit TEditorAdapter(QWidget* AParent = nullptr);
    ~TEditorAdapter() override;
    TEditorAdapter(const TEditorAdapter&) = delete;
    TEditorAdapter& operator=(const TEditorAdapter&) = delete;

    /// The widget, for layouts and focus chains; never to send it messages.
    QWidget* Widget() const;

    /// Replaces the whole text, also when read-only; no edit notice, no undo step.
    void SetText(StringView AText);
    String Text() const;

    // Whole-line background markers; ALine is 0-based. A line has at most
    // one background: setting one replaces the line's previous colour.
    // Up to 24 colours may be in use at a time.
    void SetLineBackground(int ALine, const QColor& AColour);
    void ClearLineBackground(int ALine);
    void ClearLineBackgrounds();
    /// The line's background colour, none when unmarked.
    std::optional<QColor> LineBackground(int ALine) const;

    /// Shows or hides the line-number margin (wide enough for the line count).
    void SetLineNumbersShown(bool AShown);
    bool LineNumbersShown() const;
    /// The margin's width in pixels; 0 when hidden.
    int LineNumberMarginWidth() const;

    /// The colour and opacity (0 transparent .. 255 opaque) of a kind of indicator.
    void SetIndicatorStyle(TRangeIndicator AIndicator, const QColor& AColour, int AAlpha);
    /// Marks or unmarks ARange (UTF-16 offsets, clamped to the text).
    void SetIndicatorRange(TRangeIndicator AIndicator, TTextRange ARange);
    void ClearIndicatorRange(TRangeIndicator AIndicator, TTextRange ARange);
    void ClearIndicator(TRangeIndicator AIndicator);
    /// The marked ranges in text order; touching ranges read back as one.
    std::vector<TTextRange> IndicatorRanges(TRangeIndicator AIndicator) const;

    /// The first line shown at the top (0-based).
    int FirstVisibleLine() const;
    void SetFirstVisibleLine(int ALine);

    TTextRange Selection() const;

    void SetReadOnly(bool AReadOnly);
    bool ReadOnly() const;

    void SetLineEndsShown(bool AShown);
    bool LineEndsShown() const;
    void SetWhiteSpaceShown(bool AShown);
    bool WhiteSpaceShown() const;

    /// The background of the text (the lines without a marker).
    void SetPaper(const QColor& AColour);
    /// The line-number margin's background and digits.
    void SetLineNumberColours(const QColor& ABackground, const QColor& ADigits);
    /// The lines shown; the empty line behind a final break counts.
    int LineCount() const;
    /// The horizontal scroll range back to 5 pixels, from where it grows
    /// with the widest line shown; left alone while scrolled sideways.
    void ResetHorizontalRange();
    /// Draws anew; text, caret and scroll position stay.
    void Repaint();

    // The clipboard commands of the user (cut and paste only when writable).
    void Cut();
    void Copy();
    void Paste();
    void SelectAll();

    /// The font size in points of all the text.
    void SetFontSize(int APoints);
    int FontSize() const;

    /// Called once after each change of the text that SetText did not make,
    /// on the next turn of the event loop: an edit that deletes and inserts
    /// (typing over a selection) is one notice.
    void SetOnEdited(std::function<void()> AOnEdited);
    /// Called whenever the selection changes (also to and from empty).
    void SetOnSelectionChanged(std::function<void()> AOnSelectionChanged);
    /// Called with the new first visible line whenever it changes, by the
    /// user or through SetFirstVisibleLine.
    void SetOnScrolled(std::function<void(int)> AOnScrolled);

    // ISearchableEdit
    std::int64_t TextLength() const override;
    /// Regular expressions are ECMAScript; whole words hold for them too.
    TSearchResult Search(StringView AText, std::int64_t AFrom, std::int64_t ATo,
                         TSearchFlags AFlags) override;
    void ClearHighlights() override;
    void Highlight(TTextRange ARange) override;
    void Select(TTextRange ARange) override;
    void Focus() override;

private:
    long Send(unsigned AMessage, unsigned long AWParam = 0, long ALParam = 0) const;
    /// A UTF-16 offset (clamped to the text) as a byte position; an offset
    /// inside a surrogate pair goes to the character's start.
    long BytePosition(std::int64_t AOffset) const;
    std::int64_t Utf16Offset(long ABytePosition) const;
    std::uint32_t BackgroundMarkerMask() const;
    int BackgroundMarkerFor(const QColor& AColour);
    void UpdateLineNumberWidth();
    void OnTextChanged();
    /// Tells FOnScrolled of a new first visible line, once per change.
    void NoticeScrolling();
    /// A search for plain text through the program's own case folding and
    /// word rule (the widget folds ASCII letters only); kept while the text
    /// and the search stay the same, since the find bar steps through every
    /// occurrence.
    const rtl::strings::TOccurrenceSearch& PlainSearch(StringView AText, TSearchFlags AFlags);
    void ForgetPlainSearch();

    QPointer<QsciScintilla> FEdit;
    static constexpr int kBackgroundMarkers = 24;
    std::array<std::optional<QColor>, kBackgroundMarkers> FMarkerColours;
    bool FLineNumbersShown = false;
    bool FSettingText = false;
    bool FEditNoticePending = false;
    int FNoticedFirstLine = 0;
    std::function<void()> FOnEdited;
    std::function<void(int)> FOnScrolled;
    std::function<void()> FOnSelectionChanged;
    /// The text searched and the search over it; FPlainSearch views
    /// FSearchedText, so both go together.
    String FSearchedText;
    String FPlainSearchText;
    TSearchFlags FPlainSearchFlags;
    std::unique_ptr<rtl::strings::TOccurrenceSearch> FPlainSearch;
};

} // namespace morvane::ui::shell
