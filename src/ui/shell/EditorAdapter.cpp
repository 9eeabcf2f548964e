/*
 * Wraps a Scintilla editor for callers that count in UTF-16 code units, while Scintilla itself
 * counts UTF-8 bytes. BytePosition and Utf16Offset convert between the two, and selection,
 * indicators and expression search pass through them. Edits, selection changes and scrolling go
 * out through callbacks: the edit notice is queued and gathered, the scroll notice is sent only
 * for a new first line. Plain search works on a kept copy of the text, which must be dropped
 * whenever the text changes.
 */
#include "ui/shell/EditorAdapter.h"

#include <Qsci/qsciscintilla.h>

#include <QScrollBar>
#include <QString>

#include <algorithm>

namespace morvane::ui::shell {

namespace {

using Sci = QsciScintillaBase;

constexpr int kLineNumberMargin = 0;

// Indicators from INDIC_CONTAINER up are the application's to use; lower numbers belong to lexers.
// The last return only answers for a value outside the enumeration.
int IndicatorNumber(TRangeIndicator AIndicator) {
    switch (AIndicator) {
    case TRangeIndicator::riFindMatch:
        return Sci::INDIC_CONTAINER;
    case TRangeIndicator::riMarked:
        return Sci::INDIC_CONTAINER + 1;
    }
    return Sci::INDIC_CONTAINER;
}

// The length is passed along, so AText needs no terminating null.
QString ToQString(StringView AText) {
    return QString::fromUtf16(AText.data(), static_cast<qsizetype>(AText.size()));
}

} // namespace

TEditorAdapter::TEditorAdapter(QWidget* AParent) : FEdit(new QsciScintilla(AParent)) {
    FEdit->setUtf8(true);
    // Line starts in UTF-16 too, so that converting an offset walks one line only.
    Send(Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
    // The margin stays closed until SetLineNumbersShown opens it.
    Send(Sci::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
    for (const TRangeIndicator indicator :
         {TRangeIndicator::riFindMatch, TRangeIndicator::riMarked}) {
        const auto number = static_cast<unsigned long>(IndicatorNumber(indicator));
        Send(Sci::SCI_INDICSETSTYLE, number, Sci::INDIC_FULLBOX);
        // Drawn under the text, the filled box leaves the characters readable.
        Send(Sci::SCI_INDICSETUNDER, number, 1);
    }
    SetIndicatorStyle(TRangeIndicator::riFindMatch, QColor(255, 200, 0), 100);
    SetIndicatorStyle(TRangeIndicator::riMarked, QColor(0, 120, 255), 60);
    // FEdit is the context of these connections, so they end with the widget. The lambdas also use
    // the adapter, whose destructor deletes the widget.
    QObject::connect(FEdit, &QsciScintilla::textChanged, FEdit, [this] { OnTextChanged(); });
    QObject::connect(FEdit, &QsciScintilla::selectionChanged, FEdit, [this] {
        if (FOnSelectionChanged)
            FOnSelectionChanged();
    });
    // The widget tells of scrolling on painting or through its scroll bar,
    // neither of which happens while it is hidden; both lead here.
    QObject::connect(FEdit->verticalScrollBar(), &QScrollBar::valueChanged, FEdit,
                     [this] { NoticeScrolling(); });
    QObject::connect(FEdit, &QsciScintillaBase::SCN_UPDATEUI, FEdit, [this](int AUpdated) {
        if (AUpdated & Sci::SC_UPDATE_V_SCROLL)
            NoticeScrolling();
    });
}

TEditorAdapter::~TEditorAdapter() {
    // The adapter deletes the widget even if it has a Qt parent; a deleted child leaves its
    // parent's list, so the parent does not delete it again.
    delete FEdit.data();
}

QWidget* TEditorAdapter::Widget() const {
    return FEdit;
}

// Const although many messages change the editor: only the adapter's own fields count as its state
// here. The widget must still exist.
long TEditorAdapter::Send(unsigned AMessage, unsigned long AWParam, long ALParam) const {
    Q_ASSERT_X(FEdit, "TEditorAdapter", "the editor widget was deleted before its adapter");
    return FEdit->SendScintilla(AMessage, AWParam, ALParam);
}

// Replaces the whole text without reporting it as an edit: FSettingText holds OnTextChanged back
// from queueing a notice. A notice already queued by an earlier edit still arrives.
void TEditorAdapter::SetText(StringView AText) {
    ForgetPlainSearch();
    const bool readOnly = ReadOnly();
    FSettingText = true;
    // A read-only document refuses changes by the program too, so the lock is lifted for the
    // replacement and then put back as it was.
    Send(Sci::SCI_SETREADONLY, 0);
    FEdit->setText(ToQString(AText));
    // Without this, an undo would bring back the text shown before.
    Send(Sci::SCI_EMPTYUNDOBUFFER);
    Send(Sci::SCI_SETREADONLY, readOnly ? 1 : 0);
    FSettingText = false;
    UpdateLineNumberWidth();
}

// Offsets into the returned string are the same UTF-16 offsets that the adapter's other methods
// take.
String TEditorAdapter::Text() const {
    const QString text = FEdit->text();
    return String(reinterpret_cast<const char16_t*>(text.utf16()),
                  static_cast<std::size_t>(text.size()));
}

// The search copy and the margin are brought up to date at once, but FOnEdited is called later
// from the event loop, outside Scintilla's own change notice. Changes made before then share one
// call: a paste over a selection deletes and inserts, yet FOnEdited runs once.
void TEditorAdapter::OnTextChanged() {
    ForgetPlainSearch();
    UpdateLineNumberWidth();
    if (FSettingText || FEditNoticePending)
        return;
    FEditNoticePending = true;
    QMetaObject::invokeMethod(
        FEdit,
        [this] {
            // Cleared before the callback, so that an edit made inside it queues a notice of its
            // own.
            FEditNoticePending = false;
            if (FOnEdited)
                FOnEdited();
        },
        Qt::QueuedConnection);
}

void TEditorAdapter::SetOnEdited(std::function<void()> AOnEdited) {
    FOnEdited = std::move(AOnEdited);
}

void TEditorAdapter::SetOnSelectionChanged(std::function<void()> AOnSelectionChanged) {
    FOnSelectionChanged = std::move(AOnSelectionChanged);
}

void TEditorAdapter::SetOnScrolled(std::function<void(int)> AOnScrolled) {
    FOnScrolled = std::move(AOnScrolled);
}

// --- positions ---------------------------------------------------------------

std::int64_t TEditorAdapter::TextLength() const {
    return Utf16Offset(Send(Sci::SCI_GETLENGTH));
}

long TEditorAdapter::BytePosition(std::int64_t AOffset) const {
    const std::int64_t offset = std::clamp<std::int64_t>(AOffset, 0, TextLength());
    const long line = Send(Sci::SCI_LINEFROMINDEXPOSITION, static_cast<unsigned long>(offset),
                           Sci::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long lineStartOffset =
        Send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
             Sci::SC_LINECHARACTERINDEX_UTF16);
    const auto units = static_cast<long>(offset - lineStartOffset);
    const long position =
        Send(Sci::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart), units);
    // The step fails (answers 0) into the middle of a surrogate pair: one unit
    // back is the pair's start.
    if (units > 0 && position <= lineStart)
        return Send(Sci::SCI_POSITIONRELATIVECODEUNITS, static_cast<unsigned long>(lineStart),
                    units - 1);
    return position;
}

std::int64_t TEditorAdapter::Utf16Offset(long ABytePosition) const {
    const long line = Send(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(ABytePosition));
    const long lineStart = Send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    return Send(Sci::SCI_INDEXPOSITIONFROMLINE, static_cast<unsigned long>(line),
                Sci::SC_LINECHARACTERINDEX_UTF16) +
           Send(Sci::SCI_COUNTCODEUNITS, static_cast<unsigned long>(lineStart), ABytePosition);
}

// --- line backgrounds --------------------------------------------------------

std::uint32_t TEditorAdapter::BackgroundMarkerMask() const {
    // One bit for each background marker, so with 3 markers (1 << 3) - 1 = 7. kBackgroundMarkers
    // must stay below 32, since shifting by the full width is undefined.
    return (std::uint32_t{1} << kBackgroundMarkers) - 1;
}

// Scintilla colours a marker, not a line, so lines of one colour share a marker. A marker with
// this colour is used again first; otherwise the first one without a colour or without lines is
// defined anew. No more than kBackgroundMarkers different colours may be in use at once.
int TEditorAdapter::BackgroundMarkerFor(const QColor& AColour) {
    for (int marker = 0; marker < kBackgroundMarkers; ++marker)
        if (FMarkerColours[static_cast<std::size_t>(marker)] == AColour)
            return marker;
    // A marker no line carries any more is free for a new colour.
    for (int marker = 0; marker < kBackgroundMarkers; ++marker) {
        auto& colour = FMarkerColours[static_cast<std::size_t>(marker)];
        if (colour && Send(Sci::SCI_MARKERNEXT, 0, long{1} << marker) >= 0)
            continue;
        colour = AColour;
        Send(Sci::SCI_MARKERDEFINE, static_cast<unsigned long>(marker), Sci::SC_MARK_BACKGROUND);
        FEdit->SendScintilla(Sci::SCI_MARKERSETBACK, static_cast<unsigned long>(marker), AColour);
        return marker;
    }
    Q_ASSERT_X(false, "TEditorAdapter::SetLineBackground", "more line colours in use than markers");
    return kBackgroundMarkers - 1;
}

void TEditorAdapter::SetLineBackground(int ALine, const QColor& AColour) {
    // Chosen while the line still carries its old marker, so the old colour counts as in use here.
    const int marker = BackgroundMarkerFor(AColour);
    // Keeps it to one background marker for the line; otherwise the old colour could still show or
    // be the one LineBackground reports.
    ClearLineBackground(ALine);
    Send(Sci::SCI_MARKERADD, static_cast<unsigned long>(ALine), marker);
}

void TEditorAdapter::ClearLineBackground(int ALine) {
    for (int marker = 0; marker < kBackgroundMarkers; ++marker)
        Send(Sci::SCI_MARKERDELETE, static_cast<unsigned long>(ALine), marker);
}

void TEditorAdapter::ClearLineBackgrounds() {
    // FMarkerColours keeps its entries, so a colour set again finds its marker until another
    // colour has taken it.
    for (int marker = 0; marker < kBackgroundMarkers; ++marker)
        Send(Sci::SCI_MARKERDELETEALL, static_cast<unsigned long>(marker));
}

std::optional<QColor> TEditorAdapter::LineBackground(int ALine) const {
    const auto mask =
        static_cast<std::uint32_t>(Send(Sci::SCI_MARKERGET, static_cast<unsigned long>(ALine))) &
        BackgroundMarkerMask();
    // The lowest marker wins if a line carries several, as can happen when Scintilla joins two
    // lines.
    for (int marker = 0; marker < kBackgroundMarkers; ++marker)
        if (mask & (std::uint32_t{1} << marker))
            return FMarkerColours[static_cast<std::size_t>(marker)];
    return std::nullopt;
}

// --- line numbers --------------------------------------------------------------

void TEditorAdapter::SetLineNumbersShown(bool AShown) {
    FLineNumbersShown = AShown;
    Send(Sci::SCI_SETMARGINTYPEN, kLineNumberMargin, Sci::SC_MARGIN_NUMBER);
    UpdateLineNumberWidth();
}

bool TEditorAdapter::LineNumbersShown() const {
    // Asks for the real width too, so it holds only if the margin can be seen.
    return FLineNumbersShown && LineNumberMarginWidth() > 0;
}

int TEditorAdapter::LineNumberMarginWidth() const {
    return static_cast<int>(Send(Sci::SCI_GETMARGINWIDTHN, kLineNumberMargin));
}

// Runs after each change of text or font size, as both alter the room needed. With 120 lines the
// count has 3 digits, so the margin is measured for "9999".
void TEditorAdapter::UpdateLineNumberWidth() {
    if (!FLineNumbersShown) {
        Send(Sci::SCI_SETMARGINWIDTHN, kLineNumberMargin, 0);
        return;
    }
    // The widest number and a digit of room.
    const QString widest =
        QString("9").repeated(QString::number(Send(Sci::SCI_GETLINECOUNT)).size() + 1);
    FEdit->setMarginWidth(kLineNumberMargin, widest);
}

// --- indicators ------------------------------------------------------------------

void TEditorAdapter::SetIndicatorStyle(TRangeIndicator AIndicator, const QColor& AColour,
                                       int AAlpha) {
    const auto number = static_cast<unsigned long>(IndicatorNumber(AIndicator));
    FEdit->SendScintilla(Sci::SCI_INDICSETFORE, number, AColour);
    // Scintilla takes alpha values up to 255; fill and outline get the same one.
    Send(Sci::SCI_INDICSETALPHA, number, std::clamp(AAlpha, 0, 255));
    Send(Sci::SCI_INDICSETOUTLINEALPHA, number, std::clamp(AAlpha, 0, 255));
}

// Adds to what is already marked; clearing is up to the caller. An empty or reversed range marks
// nothing.
void TEditorAdapter::SetIndicatorRange(TRangeIndicator AIndicator, TTextRange ARange) {
    const long start = BytePosition(ARange.Start);
    const long end = BytePosition(ARange.End);
    if (end <= start)
        return;
    // Fill and clear messages work on the editor's current indicator, which the previous call may
    // have left at the other one, so it is set each time.
    Send(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(IndicatorNumber(AIndicator)));
    Send(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), end - start);
}

void TEditorAdapter::ClearIndicatorRange(TRangeIndicator AIndicator, TTextRange ARange) {
    const long start = BytePosition(ARange.Start);
    const long end = BytePosition(ARange.End);
    if (end <= start)
        return;
    Send(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(IndicatorNumber(AIndicator)));
    Send(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), end - start);
}

void TEditorAdapter::ClearIndicator(TRangeIndicator AIndicator) {
    Send(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(IndicatorNumber(AIndicator)));
    // Already in bytes from start to end, so no conversion is needed.
    Send(Sci::SCI_INDICATORCLEARRANGE, 0, Send(Sci::SCI_GETLENGTH));
}

// Steps from run to run, where a run is a stretch with one value, marked or not. Ranges that touch
// come back as one: 0 to 5 and 5 to 8 filled separately give 0 to 8.
std::vector<TTextRange> TEditorAdapter::IndicatorRanges(TRangeIndicator AIndicator) const {
    const auto number = static_cast<unsigned long>(IndicatorNumber(AIndicator));
    const long length = Send(Sci::SCI_GETLENGTH);
    std::vector<TTextRange> ranges;
    for (long position = 0; position < length;) {
        const long end = Send(Sci::SCI_INDICATOREND, number, position);
        // An end that does not lie further on means there are no more runs; without this stop the
        // loop would not finish.
        if (end <= position)
            break;
        if (Send(Sci::SCI_INDICATORVALUEAT, number, position) != 0)
            ranges.push_back({Utf16Offset(position), Utf16Offset(end)});
        position = end;
    }
    return ranges;
}

// Removes the find matches only; ranges marked with riMarked stay.
void TEditorAdapter::ClearHighlights() {
    ClearIndicator(TRangeIndicator::riFindMatch);
}

void TEditorAdapter::Highlight(TTextRange ARange) {
    SetIndicatorRange(TRangeIndicator::riFindMatch, ARange);
}

// --- view ---------------------------------------------------------------------------

int TEditorAdapter::FirstVisibleLine() const {
    return static_cast<int>(Send(Sci::SCI_GETFIRSTVISIBLELINE));
}

void TEditorAdapter::SetFirstVisibleLine(int ALine) {
    Send(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(std::max(ALine, 0)));
    // A hidden widget would not tell of this move. If it was visible and has already told,
    // NoticeScrolling drops the repetition.
    NoticeScrolling();
}

// One move can arrive from the scroll bar, from the update notice and from SetFirstVisibleLine;
// comparing with the last line told turns them into one call.
void TEditorAdapter::NoticeScrolling() {
    const int line = FirstVisibleLine();
    if (line == FNoticedFirstLine)
        return;
    // Noted before the callback, so that a callback which sets this editor to the same line again
    // does not call itself without end.
    FNoticedFirstLine = line;
    if (FOnScrolled)
        FOnScrolled(line);
}

// The start is the smaller position, whichever end the caret is at.
TTextRange TEditorAdapter::Selection() const {
    return {Utf16Offset(Send(Sci::SCI_GETSELECTIONSTART)),
            Utf16Offset(Send(Sci::SCI_GETSELECTIONEND))};
}

void TEditorAdapter::Select(TTextRange ARange) {
    const long start = BytePosition(ARange.Start);
    const long end = BytePosition(ARange.End);
    // The anchor goes to the start and the caret to the end.
    Send(Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
    // The second position has priority, so if the range does not fit the view, its start is what
    // stays visible.
    Send(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(end), start);
}

void TEditorAdapter::Focus() {
    FEdit->setFocus(Qt::OtherFocusReason);
}

void TEditorAdapter::SetReadOnly(bool AReadOnly) {
    Send(Sci::SCI_SETREADONLY, AReadOnly ? 1 : 0);
}

bool TEditorAdapter::ReadOnly() const {
    return Send(Sci::SCI_GETREADONLY) != 0;
}

void TEditorAdapter::SetLineEndsShown(bool AShown) {
    Send(Sci::SCI_SETVIEWEOL, AShown ? 1 : 0);
}

bool TEditorAdapter::LineEndsShown() const {
    return Send(Sci::SCI_GETVIEWEOL) != 0;
}

void TEditorAdapter::SetWhiteSpaceShown(bool AShown) {
    Send(Sci::SCI_SETVIEWWS, AShown ? Sci::SCWS_VISIBLEALWAYS : Sci::SCWS_INVISIBLE);
}

bool TEditorAdapter::WhiteSpaceShown() const {
    return Send(Sci::SCI_GETVIEWWS) != Sci::SCWS_INVISIBLE;
}

void TEditorAdapter::SetFontSize(int APoints) {
    Send(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT, std::max(APoints, 1));
    // Copies the default style to the other styles so that they take the new size. The line number
    // colours are lost by this, so SetLineNumberColours has to come after a change of size; the
    // paper survives, as SetPaper puts it into the default style as well.
    Send(Sci::SCI_STYLECLEARALL);
    UpdateLineNumberWidth();
}

void TEditorAdapter::SetPaper(const QColor& AColour) {
    FEdit->SendScintilla(Sci::SCI_STYLESETBACK, static_cast<unsigned long>(Sci::STYLE_DEFAULT),
                         AColour);
    // Styles already defined do not follow the default style, so each gets the colour itself. The
    // line number style is left to SetLineNumberColours.
    for (int style = 0; style <= Sci::STYLE_DEFAULT; ++style)
        if (style != Sci::STYLE_LINENUMBER)
            FEdit->SendScintilla(Sci::SCI_STYLESETBACK, static_cast<unsigned long>(style), AColour);
}

void TEditorAdapter::SetLineNumberColours(const QColor& ABackground, const QColor& ADigits) {
    FEdit->SendScintilla(Sci::SCI_STYLESETBACK, static_cast<unsigned long>(Sci::STYLE_LINENUMBER),
                         ABackground);
    FEdit->SendScintilla(Sci::SCI_STYLESETFORE, static_cast<unsigned long>(Sci::STYLE_LINENUMBER),
                         ADigits);
}

int TEditorAdapter::LineCount() const {
    return static_cast<int>(Send(Sci::SCI_GETLINECOUNT));
}

// With tracking on, Scintilla widens the scroll range for long lines but does not narrow it again.
// Starting from a small width lets it grow anew to what is shown. While the view is scrolled
// sideways the old width stays, so that the range is not cut off under it.
void TEditorAdapter::ResetHorizontalRange() {
    Send(Sci::SCI_SETSCROLLWIDTHTRACKING, 1);
    if (Send(Sci::SCI_GETXOFFSET) == 0)
        Send(Sci::SCI_SETSCROLLWIDTH, 5);
}

void TEditorAdapter::Repaint() {
    // The text is painted on the scroll area's viewport, so that is the widget to update; the
    // painting itself follows from the event loop.
    FEdit->viewport()->update();
}

void TEditorAdapter::Cut() {
    // In a read-only editor nothing happens at all: the selection is not copied to the clipboard
    // either.
    if (!ReadOnly())
        FEdit->cut();
}

void TEditorAdapter::Copy() {
    FEdit->copy();
}

void TEditorAdapter::Paste() {
    if (!ReadOnly())
        FEdit->paste();
}

void TEditorAdapter::SelectAll() {
    FEdit->selectAll(true);
}

int TEditorAdapter::FontSize() const {
    return static_cast<int>(Send(Sci::SCI_STYLEGETSIZE, Sci::STYLE_DEFAULT));
}

// --- search ---------------------------------------------------------------------------

void TEditorAdapter::ForgetPlainSearch() {
    // The search goes before the text it was built from, so the order is right even if it only
    // refers to that text.
    FPlainSearch.reset();
    FSearchedText.clear();
}

// Keeps the search between calls, so that stepping through matches does not read the document each
// time. A new term or option rebuilds the search but uses the same text copy until OnTextChanged
// or SetText drops it. The regular expression flag is not compared, as Search comes here only
// without it. The reference holds until the next rebuild or ForgetPlainSearch.
const rtl::strings::TOccurrenceSearch& TEditorAdapter::PlainSearch(StringView AText,
                                                                   TSearchFlags AFlags) {
    if (!FPlainSearch || FPlainSearchText != AText ||
        FPlainSearchFlags.MatchCase != AFlags.MatchCase ||
        FPlainSearchFlags.WholeWord != AFlags.WholeWord) {
        FPlainSearch.reset();
        if (FSearchedText.empty())
            FSearchedText = Text();
        FPlainSearchText = String(AText);
        FPlainSearchFlags = AFlags;
        FPlainSearch = std::make_unique<rtl::strings::TOccurrenceSearch>(
            FSearchedText, FPlainSearchText, !AFlags.MatchCase, AFlags.WholeWord);
    }
    return *FPlainSearch;
}

// Finds the first match that starts at AFrom or later and before ATo, both in UTF-16 units. An
// empty term or range gives the untouched default result. Plain terms go through PlainSearch,
// expressions through Scintilla.
TSearchResult TEditorAdapter::Search(StringView AText, std::int64_t AFrom, std::int64_t ATo,
                                     TSearchFlags AFlags) {
    using app::preview::TSearchOutcome;
    TSearchResult result;
    if (AText.empty() || AFrom >= ATo)
        return result;
    if (!AFlags.RegularExpression) {
        // PlainSearch counts from 1, the callers from 0. Example: "bc" in "abcabc" from offset 2
        // is searched from position 3 and found at 5, which gives the range 4 to 6.
        const auto from = std::max<std::int64_t>(AFrom, 0);
        const std::int32_t found =
            PlainSearch(AText, AFlags).FindFromStart(1, static_cast<std::int32_t>(from) + 1);
        if (found <= 0 || found - 1 >= ATo)
            return result;
        result.Outcome = TSearchOutcome::soFound;
        result.Range = {found - 1, found - 1 + static_cast<std::int64_t>(AText.size())};
        return result;
    }
    // The document is held in UTF-8, so the pattern and its length must be in UTF-8 bytes too.
    const QByteArray pattern = ToQString(AText).toUtf8();
    long flags = 0;
    if (AFlags.MatchCase)
        flags |= Sci::SCFIND_MATCHCASE;
    if (AFlags.WholeWord)
        flags |= Sci::SCFIND_WHOLEWORD;
    // SCFIND_CXX11REGEX selects the C++ standard library's expressions in place of Scintilla's own
    // simpler ones.
    if (AFlags.RegularExpression)
        flags |= Sci::SCFIND_REGEXP | Sci::SCFIND_CXX11REGEX;
    Send(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    const long length = Send(Sci::SCI_GETLENGTH);
    const long limit = BytePosition(ATo);
    // The match may reach beyond ATo; only its start must lie before it.
    for (long from = BytePosition(AFrom); from < limit;) {
        Send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), length);
        // Clears a status left by an earlier call, which could otherwise pass for a refusal of
        // this expression.
        Send(Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
        const long found = FEdit->SendScintilla(
            Sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(pattern.size()), pattern.constData());
        // A refused expression answers "not found" with a warning status.
        if (found == -2 || (found < 0 && Send(Sci::SCI_GETSTATUS) == Sci::SC_STATUS_WARNREGEX)) {
            Send(Sci::SCI_SETSTATUS, Sci::SC_STATUS_OK);
            result.Outcome = TSearchOutcome::soInvalidExpression;
            return result;
        }
        if (found < 0 || found >= limit)
            return result;
        // An empty match is accepted only without the whole word option.
        const long end = Send(Sci::SCI_GETTARGETEND);
        // The expression search does not look at word bounds itself.
        if (!AFlags.RegularExpression || !AFlags.WholeWord ||
            (end > found &&
             Send(Sci::SCI_ISRANGEWORD, static_cast<unsigned long>(found), end) != 0)) {
            result.Outcome = TSearchOutcome::soFound;
            result.Range = {Utf16Offset(found), Utf16Offset(end)};
            return result;
        }
        // Goes on one character after the rejected match's start, not after its end, so
        // overlapping matches get their chance. Example: "ab" as a whole word in "xab ab" is
        // rejected at byte 1, sought again from byte 2 and accepted at byte 4.
        from = Send(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(found));
    }
    return result;
}

} // namespace morvane::ui::shell
