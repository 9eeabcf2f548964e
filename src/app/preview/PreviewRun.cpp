/*
 * Runs the action list over private copies of source entries on a worker thread and hands the
 * results back on the main thread. ItemOf makes the copies, Execute works through them in order
 * and raises FFinished after each one, and ApplyFinished or Apply then moves the results into the
 * entries, with FApplied recording how far that has got. A selected file's texts are measured
 * whole, then shortened and compared, and only then given their end marks. An item cancelled
 * midway stays without Done, so its results never reach the entry.
 */
#include "app/preview/PreviewRun.h"

#include "app/preview/Diff.h"
#include "rtl/strings/Unicode.h"
#include "rtl/text/Lines.h"

#include <string>

namespace morvane::app::preview {

using rtl::text::TLines;
using sources::TSourceInfo;

namespace {

// Counts UTF-16 code units, so a character stored as a surrogate pair counts as two.
std::int32_t CharCount(const String& AText) {
    return static_cast<std::int32_t>(AText.size());
}

bool IsHighSurrogate(char16_t AChar) {
    return AChar >= 0xD800 && AChar <= 0xDBFF;
}

} // namespace

String ShortenForDisplay(StringView AText) {
    String text = TLines::GetLimitedLineRange(AText, kMaxDisplayedLines);
    if (text.size() > kMaxDisplayedChars) {
        // The last unit kept has index 1,999,999. If it is the first half of a pair, its second
        // half falls behind the cut, so the cut moves back to 1,999,999 units and the whole pair
        // goes.
        std::size_t cut = kMaxDisplayedChars;
        if (IsHighSurrogate(text[cut - 1]))
            --cut;
        text.resize(cut);
    }
    return text;
}

// --- TProgressInfo -----------------------------------------------------------

void TProgressInfo::Reset(std::int32_t AFileCount) {
    // Zeroed before the total changes, so a reader on another thread between the two stores sees 0
    // over the former total, not the former count over a new and perhaps smaller one.
    FComputedCount = 0;
    FFileCount = AFileCount;
}

String TProgressInfo::GetProgressValue() const {
    return rtl::strings::FromAscii(std::to_string(ComputedCount()) + " / " +
                                   std::to_string(FileCount()));
}

// --- TPreviewRun -------------------------------------------------------------

TPreviewRun::TItem TPreviewRun::ItemOf(TSourceInfo& AEntry, bool AProcess) {
    TItem item;
    item.Target = &AEntry;
    item.Process = AProcess;
    // A skipped item carries only its Target. Execute never sets Done for it, so its empty texts
    // are not written over the entry's own.
    if (!AProcess)
        return item;
    item.Work.Checked = AEntry.Checked;
    item.Work.FileInfo = AEntry.FileInfo;
    item.Work.DiffInfo = AEntry.DiffInfo;
    item.Work.Changed = AEntry.Changed;
    item.Work.OriginalText = AEntry.OriginalText;
    item.StartText = AEntry.OriginalText;
    return item;
}

TPreviewRun::TPreviewRun(TPreviewMode AMode, std::unique_ptr<actions::TProcessor> AProcessor,
                         std::vector<TItem> AItems, TProgressInfo& AProgress,
                         std::shared_ptr<actions::ISourceTextReader> AReader, TPreviewTexts ATexts)
    : FMode(AMode), FProcessor(std::move(AProcessor)), FItems(std::move(AItems)),
      FProgress(AProgress), FReader(std::move(AReader)), FTexts(std::move(ATexts)) {
    if (!FReader)
        FReader = std::make_shared<actions::TTextFileReader>();
}

void TPreviewRun::Execute(const actions::TFuncIsCanceled& ACanceled) {
    // Without a processor FFinished stays 0 and no item gets Done, so a later Apply changes
    // nothing and Canceled stays false.
    if (!FProcessor)
        return;
    for (TItem& item : FItems) {
        if (ACanceled()) {
            FCanceled = true;
            return;
        }
        // Counted before the work and also for a skipped item, so the figure includes the file in
        // progress.
        if (FMode == TPreviewMode::pmAllFiles)
            FProgress.IncComputedCount();
        if (item.Process) {
            const bool done = FMode == TPreviewMode::pmFreeText
                                  ? ProcessFreeText(item.Work)
                                  : ProcessEntry(item.Work, ACanceled);
            if (!done) {
                FCanceled = true;
                return;
            }
            item.Done = true;
        }
        // Raised for a skipped item too, because this is an end index into FItems, not a number of
        // results. It must follow the last write to the item: from here on the main thread may
        // move the texts out of Work. The callback comes after it, so an ApplyFinished it prompts
        // already finds this item.
        FFinished.fetch_add(1, std::memory_order_release);
        if (FOnItemFinished)
            FOnItemFinished();
    }
}

bool TPreviewRun::ProcessEntry(TSourceInfo& AEntry, const actions::TFuncIsCanceled& ACanceled) {
    // In a full preview an unchecked file is passed over without being read: it keeps the figures
    // ItemOf copied and still ends as done.
    if (!AEntry.Checked) {
        if (KeepsTexts())
            ShowUncheckedEntry(AEntry);
        return true;
    }
    if (FProcessor->ProcessItem(AEntry, ACanceled) == actions::TProcessResult::prsFailed)
        ShowFailure(AEntry);
    // A pending change of the encoding is a change of the file.
    AEntry.Changed = AEntry.Changed || AEntry.FileInfo.CodePage != AEntry.FileInfo.NewCodePage;
    // An interrupted item may hold half a result, so it is given up before anything is measured.
    if (ACanceled())
        return false;
    TDiffInfo& figures = AEntry.DiffInfo;
    // Sizes of the whole texts. They must be taken before KeepForDisplay shortens the texts,
    // because MarkShortened compares them with what is shown.
    figures.OriginalLinesCount = TLines::CountLines(AEntry.OriginalText);
    figures.NewLinesCount = TLines::CountLines(AEntry.PreviewText);
    figures.OriginalCharsCount = CharCount(AEntry.OriginalText);
    figures.NewCharsCount = CharCount(AEntry.PreviewText);
    if (KeepsTexts()) {
        KeepForDisplay(AEntry);
    } else {
        // Only the figures stay, so that memory follows the largest file.
        String().swap(AEntry.OriginalText);
        String().swap(AEntry.PreviewText);
    }
    return true;
}

void TPreviewRun::ShowUncheckedEntry(TSourceInfo& AEntry) {
    String text;
    // A failed read is shown as an empty source text, without any part the reader may have
    // delivered; the notice still stands as the result.
    if (!FReader->ReadText(AEntry.FileInfo, text))
        text.clear();
    AEntry.OriginalText = std::move(text);
    AEntry.PreviewText = FTexts.NoPreviewOfUncheckedFile;
    TDiffInfo& figures = AEntry.DiffInfo;
    figures.OriginalLinesCount = TLines::CountLines(AEntry.OriginalText);
    figures.NewLinesCount = TLines::CountLines(AEntry.PreviewText);
    figures.OriginalCharsCount = CharCount(AEntry.OriginalText);
    figures.NewCharsCount = CharCount(AEntry.PreviewText);
    figures.DisplayedOriginalLinesCount = figures.OriginalLinesCount;
    figures.DisplayedNewLinesCount = figures.NewLinesCount;
}

void TPreviewRun::ShowFailure(TSourceInfo& AEntry) {
    // The message takes the place of the result, as for an unchecked file.
    if (!AEntry.ProcessingError.empty())
        AEntry.PreviewText = AEntry.ProcessingError;
}

void TPreviewRun::KeepForDisplay(TSourceInfo& AEntry) {
    TDiffInfo& figures = AEntry.DiffInfo;
    AEntry.OriginalText = ShortenForDisplay(AEntry.OriginalText);
    AEntry.PreviewText = ShortenForDisplay(AEntry.PreviewText);
    figures.DisplayedOriginalLinesCount = TLines::CountLines(AEntry.OriginalText);
    figures.DisplayedNewLinesCount = TLines::CountLines(AEntry.PreviewText);
    // Counted on what is shown, so that the figure matches the marks.
    if (AEntry.Changed)
        figures.ChangedLines += CountChangedLines(FDiffer, AEntry.OriginalText, AEntry.PreviewText);
    // The marks come last: added earlier, their extra line would enter the displayed counts and,
    // with only one side shortened, the changed lines.
    MarkShortened(AEntry.OriginalText, figures.DisplayedOriginalLinesCount,
                  figures.OriginalLinesCount, figures.OriginalCharsCount);
    MarkShortened(AEntry.PreviewText, figures.DisplayedNewLinesCount, figures.NewLinesCount,
                  figures.NewCharsCount);
}

void TPreviewRun::MarkShortened(String& AText, std::int32_t AShownLines, std::int32_t ALines,
                                std::int32_t AChars) const {
    // Lines alone are not enough: a single line of 2,500,000 characters is cut to 2,000,000 while
    // its line count stays the same, and only the second test notices.
    if (AShownLines != ALines || CharCount(AText) != AChars)
        AText += u"\r\n" + FTexts.EndOfPreview;
}

bool TPreviewRun::ProcessFreeText(TSourceInfo& AEntry) {
    AEntry.PreviewText = AEntry.OriginalText;
    const actions::TProcessResult result =
        FProcessor->ProcessText(AEntry, rtl::strings::TLineBreak::lbr1310);
    if (result == actions::TProcessResult::prsCanceled)
        return false;
    if (result == actions::TProcessResult::prsFailed)
        ShowFailure(AEntry);
    TDiffInfo& figures = AEntry.DiffInfo;
    // The copy still holds the entry's earlier figures. Reset has to come before the new ones are
    // set, or it would wipe them.
    figures.Reset();
    figures.ChangedLines = CountChangedLines(FDiffer, AEntry.OriginalText, AEntry.PreviewText);
    figures.OriginalLinesCount = TLines::CountLines(AEntry.OriginalText);
    figures.NewLinesCount = TLines::CountLines(AEntry.PreviewText);
    figures.DisplayedOriginalLinesCount = figures.OriginalLinesCount;
    figures.DisplayedNewLinesCount = figures.NewLinesCount;
    return true;
}

void TPreviewRun::Apply() {
    ApplyUpTo(FItems.size());
}

// With 3 items applied and 5 finished, this writes items 3 and 4 and returns true; called again
// before another item finishes, it returns false.
bool TPreviewRun::ApplyFinished() {
    const std::size_t before = FApplied;
    ApplyUpTo(FFinished.load(std::memory_order_acquire));
    return FApplied > before;
}

void TPreviewRun::ApplyUpTo(std::size_t AEnd) {
    for (; FApplied < AEnd; ++FApplied) {
        TItem& item = FItems[FApplied];
        if (!item.Done || !item.Target)
            continue;
        TSourceInfo& target = *item.Target;
        target.DiffInfo = item.Work.DiffInfo;
        // Moving empties the working copy, so an item may be applied only once; FApplied, which
        // only grows, ensures that for ApplyFinished and Apply together.
        target.PreviewText = std::move(item.Work.PreviewText);
        target.ProcessingError = std::move(item.Work.ProcessingError);
        if (FMode == TPreviewMode::pmFreeText)
            continue; // the source text is the user's; Changed is not a free-text figure
        target.OriginalText = std::move(item.Work.OriginalText);
        target.Changed = item.Work.Changed;
    }
}

// For files this has a meaning only before results are applied, since ApplyUpTo replaces the
// entry's OriginalText; for free text it leaves that text alone.
bool TPreviewRun::SourceTextsUnchanged() const {
    for (const TItem& item : FItems)
        if (item.Target && item.Target->OriginalText != item.StartText)
            return false;
    return true;
}

} // namespace morvane::app::preview
