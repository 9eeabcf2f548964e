#pragma once
// One run of the preview: the action list over the selected file, over the
// free text or over every other file of the source list, giving each entry
// its comparison figures and, where they are shown, its texts shortened for
// display.

#include "app/actions/Processor.h"
#include "app/sources/SourceInfo.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/Diff.h"
#include "rtl/strings/Types.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace morvane::app::preview {

using rtl::strings::String;
using rtl::strings::StringView;

/// What one run covers: every file of the source list except the selected
/// one (figures only), the selected file, or the free text.
MORVANE_ENUM(TPreviewMode, pmAllFiles, pmSelectedFile, pmFreeText)

/// Whether the preview over all files (the full preview) is switched on.
MORVANE_ENUM(TPreviewStateType, pstInactive, pstActive)

/// What is kept of a text for display, so that the editors and the
/// comparison of the window stay responsive.
inline constexpr std::int32_t kMaxDisplayedLines = 5000;
inline constexpr std::size_t kMaxDisplayedChars = 2'000'000;

/// Appended (after CR LF) to a text shown shortened.
inline constexpr StringView kEndOfPreview = u" ... Ende der Vorschau";
/// The result text of an unchecked selected file.
inline constexpr StringView kNoPreviewOfUncheckedFile =
    u"Für deaktivierte Dateien ist keine Vorschau verfügbar.";

/// AText cut to its first kMaxDisplayedLines lines and then to its first
/// kMaxDisplayedChars characters. A cut never leaves half of a surrogate
/// pair at the end.
String ShortenForDisplay(StringView AText);

/// Progress of the full preview: the files it visits and those visited so
/// far. Safe from any thread.
class TProgressInfo {
public:
    /// Nothing visited yet, AFileCount files to visit.
    void Reset(std::int32_t AFileCount);
    /// One more file visited.
    void IncComputedCount() { ++FComputedCount; }
    std::int32_t FileCount() const { return FFileCount.load(); }
    std::int32_t ComputedCount() const { return FComputedCount.load(); }
    /// "computed / files", for example "3 / 10".
    String GetProgressValue() const;

private:
    std::atomic<std::int32_t> FFileCount{0};
    std::atomic<std::int32_t> FComputedCount{0};
};

/// The texts a run writes into entries, translated on the main thread.
struct TPreviewTexts {
    String EndOfPreview{kEndOfPreview};
    String NoPreviewOfUncheckedFile{kNoPreviewOfUncheckedFile};
};

/// A run works on private copies of the entries it covers, taken on the main
/// thread when the run is set up: the worker never touches an entry that the
/// main thread may read or change, and the results reach the entries only
/// through Apply, on the main thread, once the owner has made sure they are
/// not stale.
class TPreviewRun {
public:
    struct TItem {
        /// The entry the results go to.
        sources::TSourceInfo* Target = nullptr;
        /// The copy the worker processes.
        sources::TSourceInfo Work;
        /// The entry's original text when the copy was made.
        String StartText;
        /// False for the selected entry in a full preview: it is counted
        /// but left to the preview of the selected file.
        bool Process = true;
        /// Processed to the end (set by the worker).
        bool Done = false;
    };

    /// The entry as a run's item: its check mark, its file facts and, for
    /// free text, its original text.
    static TItem ItemOf(sources::TSourceInfo& AEntry, bool AProcess = true);

    /// AProcessor may be null (no action list): the run then does nothing.
    /// AReader reads unchecked selected files. AProgress must outlive the run.
    TPreviewRun(TPreviewMode AMode, std::unique_ptr<actions::TProcessor> AProcessor,
                std::vector<TItem> AItems, TProgressInfo& AProgress,
                std::shared_ptr<actions::ISourceTextReader> AReader, TPreviewTexts ATexts);
    TPreviewRun(const TPreviewRun&) = delete;
    TPreviewRun& operator=(const TPreviewRun&) = delete;

    /// Worker thread: processes the items in order until ACanceled says
    /// stop (checked before each item and after processing one).
    void Execute(const actions::TFuncIsCanceled& ACanceled);

    /// Main thread, after Execute: writes the results of the items done into
    /// their entries (texts, Changed and figures; for free text the result
    /// text and the figures), except those ApplyFinished wrote already.
    void Apply();
    /// Main thread, while Execute runs: writes the results of the items the
    /// worker has finished since the last call. Whether there were any.
    bool ApplyFinished();
    /// Called on the worker thread after each item Execute finished.
    void SetOnItemFinished(std::function<void()> AOnItemFinished) {
        FOnItemFinished = std::move(AOnItemFinished);
    }

    TPreviewMode Mode() const { return FMode; }
    /// Execute stopped before all items were done.
    bool Canceled() const { return FCanceled; }
    /// Whether every entry still has the original text its copy was made
    /// with (the user may type free text while a run goes on).
    bool SourceTextsUnchanged() const;
    const std::vector<TItem>& Items() const { return FItems; }

private:
    /// A checked or unchecked file; false when cancelled while processing.
    bool ProcessEntry(sources::TSourceInfo& AEntry, const actions::TFuncIsCanceled& ACanceled);
    bool ProcessFreeText(sources::TSourceInfo& AEntry);
    /// An unchecked selected file: its text, and the notice as result.
    void ShowUncheckedEntry(sources::TSourceInfo& AEntry);
    /// A file or free text the action list failed on: the message that says
    /// why is shown as its result (the text as read when there is none).
    static void ShowFailure(sources::TSourceInfo& AEntry);
    /// Shortens both texts for display, counts the changed lines of what is
    /// shown and marks a shortened text at its end.
    void KeepForDisplay(sources::TSourceInfo& AEntry);
    /// Appends the end mark when the shown text is not the whole text.
    void MarkShortened(String& AText, std::int32_t AShownLines, std::int32_t ALines,
                       std::int32_t AChars) const;
    bool KeepsTexts() const { return FMode != TPreviewMode::pmAllFiles; }
    /// Writes the results of the items [FApplied, AEnd) that are done.
    void ApplyUpTo(std::size_t AEnd);

    const TPreviewMode FMode;
    std::unique_ptr<actions::TProcessor> FProcessor;
    rtl::strings::TStandardTextComparer FDiffer;
    std::vector<TItem> FItems;
    TProgressInfo& FProgress;
    std::shared_ptr<actions::ISourceTextReader> FReader;
    const TPreviewTexts FTexts;
    bool FCanceled = false;
    /// The items before this index the worker will not touch again; its
    /// results are visible to the thread that reads it (release/acquire).
    std::atomic<std::size_t> FFinished{0};
    /// The items before this index are written into their entries; main thread.
    std::size_t FApplied = 0;
    std::function<void()> FOnItemFinished;
};

} // namespace morvane::app::preview
