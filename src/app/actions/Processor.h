#pragma once
// The processor: runs a snapshot of the action list over one source file or
// over the free text of the preview.

#include "app/actions/ActionList.h"
#include "app/actions/Variables.h"
#include "app/sources/FileInfo.h"
#include "app/sources/FileParameters.h"
#include "app/sources/SourceInfo.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/RunFault.h"
#include "rtl/text/Operations.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace morvane::app::actions {

using rtl::text::TFuncIsCanceled;

/// How reading a source's text ended: read; not readable; or refused by a
/// reader that checks each file as it reads it (content that does not
/// survive a read and write, binary, too large, too many lines).
MORVANE_ENUM(TSourceRead, srdRead, srdUnreadable, srdRefused)

/// Reads the text of a source file. A reader given to a processor that is
/// copied for other threads (TProcessor::CopyForAnotherThread) is used by
/// all of them at once, so it must be safe for that.
class ISourceTextReader {
public:
    virtual ~ISourceTextReader() = default;
    /// The file's text in its code page. False when it cannot be read; AText
    /// then holds what was read (normally nothing).
    virtual bool ReadText(const sources::TFileInfo& AFileInfo, String& AText) = 0;
    /// The text of the source whose facts are AFileInfo, which a reader that
    /// checks the file as it reads it sets to what it found (code page, BOM,
    /// size). By default ReadText.
    virtual TSourceRead ReadSourceText(sources::TFileInfo& AFileInfo, String& AText) {
        return ReadText(AFileInfo, AText) ? TSourceRead::srdRead : TSourceRead::srdUnreadable;
    }
};

/// Reads text files from disk in the code page of their facts.
class TTextFileReader final : public ISourceTextReader {
public:
    bool ReadText(const sources::TFileInfo& AFileInfo, String& AText) override;
};

/// Makes the operation provider for one top-level action run on one item.
using TOpHelperFactory = std::function<std::unique_ptr<rtl::text::IGetOperation>(
    sources::TSourceInfo& AItem, TVariables& AVariables)>;

/// A factory of TOpHelper, which gives the actions their engine adapters.
TOpHelperFactory DefaultOpHelperFactory();

/// How a run over an item ended.
/// - prsDone: the item was processed; its preview text and Changed are set.
/// - prsSkipped: the item is not checked; nothing was touched.
/// - prsCanceled: the run was cancelled; the preview text is the original
///   text (no partial result), Changed is left as it was.
/// - prsUnreadable: the file could not be read; it was listed with the
///   conflicted files, its texts are what was read and Changed is false.
/// - prsRefused: the reader refused the file as it read it (see
///   TSourceRead); its texts are empty and Changed is false.
/// - prsFailed: an operation failed, a regular expression exceeded its
///   match limits, or the text grew past the limits of a source; the preview
///   text is the original text and Changed is false, so nothing of the
///   failed run can be written. The item's ProcessingError says why (empty
///   for a failure without words of its own, such as an unexpected error).
MORVANE_ENUM(TProcessResult, prsDone, prsSkipped, prsCanceled, prsUnreadable, prsFailed, prsRefused)

/// What a processor needs of the program besides the action list.
struct TProcessorEnvironment {
    /// The variable store of the run; reset at the start of every item.
    TVariables* Variables = nullptr;
    /// The scheduler's cancel flag, used when a run is given no cancel
    /// function; none: such runs are never cancelled.
    const std::atomic<bool>* SchedulerCancel = nullptr;
    /// Reads source files; the text-file reader when none is given.
    std::shared_ptr<ISourceTextReader> Reader;
    /// Receives the paths of files that could not be read; none: not listed.
    sources::TConflictedFiles* ConflictedFiles = nullptr;
    /// Makes the operation provider of each top-level action run;
    /// DefaultOpHelperFactory() when none is given.
    TOpHelperFactory MakeOpHelper;
    /// False: a run over a source keeps no text as read once it has decided
    /// Changed (OriginalText is left empty), for runs that only write the
    /// results and show neither text.
    bool KeepsTextAsRead = true;
};

class TProcessor {
public:
    /// Takes the snapshot of AActionList under its lock: copies of the
    /// checked top-level actions with their checked descendants (a node
    /// that is not checked is left out with everything below it), text
    /// actions and file actions in two lists, in list order. With
    /// ADebugMode the copy of the selected action is the break point.
    /// Later edits of the action list do not reach the processor.
    TProcessor(TOpActionList& AActionList, bool ADebugMode, TProcessorEnvironment AEnvironment);
    ~TProcessor();
    TProcessor(const TProcessor&) = delete;
    /// A processor for running items on another thread at the same time as
    /// this one: a copy of the snapshot (the break point too) and of the
    /// environment, but a variable store of its own with the run settings
    /// of the store this one uses. The reader, the list of
    /// conflicted files and the cancel flag stay shared; they are safe for
    /// several threads. Not while this processor runs.
    std::unique_ptr<TProcessor> CopyForAnotherThread() const;
    TProcessor& operator=(const TProcessor&) = delete;

    /// Runs the snapshot over one source file: resets the variables, reads
    /// the file, runs the text actions in order on its text (with the line
    /// break kind the text uses: CR LF, else LF, else CR, else CR LF), then
    /// the file actions, and sets Changed to whether the preview text differs
    /// from the original. A run that meets the break point stops there: no
    /// later action and no file action runs. Without ACancelFunc the
    /// scheduler's cancel flag decides. See TProcessResult for the other
    /// outcomes.
    TProcessResult ProcessItem(sources::TSourceInfo& ASourceInfo,
                               const TFuncIsCanceled& ACancelFunc = {});

    /// Runs the snapshot over ASourceInfo.PreviewText (free text) with the
    /// given line break kind and the scheduler's cancel flag, after resetting
    /// the variables. Changed is not touched. A cancellation during the text
    /// actions leaves the preview text as it was (prsCanceled); one during
    /// the file actions ends them and keeps the result so far. A failure
    /// (prsFailed) leaves the preview text as it was and sets
    /// ProcessingError.
    TProcessResult ProcessText(sources::TSourceInfo& ASourceInfo,
                               rtl::strings::TLineBreak ALineBreak);

    /// True when no action of the snapshot reads a file other than the item's
    /// own, runs a program or reads the item's facts from the disk: the
    /// result for an item then depends on nothing but its file, so items may
    /// be processed ahead of the order they are written in.
    bool ResultsDependOnTheirFileAlone() const;

    /// The number of text actions of the snapshot (file actions not counted).
    std::int32_t GetOpCount() const { return static_cast<std::int32_t>(FSerList.size()); }

    /// The snapshot: text actions and file actions, in list order.
    const std::vector<std::unique_ptr<TSerInfo>>& SerList() const { return FSerList; }
    const std::vector<std::unique_ptr<TSerInfo>>& FileOpSerList() const { return FFileOpSerList; }

private:
    enum class TStop { None, BreakPoint, Canceled, Failed };
    struct TCopyTag {};

    TProcessor(const TProcessor& AOther, TCopyTag);

    /// Ends a failed run over an item (see prsFailed).
    static TProcessResult Fail(sources::TSourceInfo& ASourceInfo,
                               const rtl::strings::TRunFault& AFault);
    /// Ends a run over an item that ran out of memory (prsFailed, saying so).
    static TProcessResult FailForLackOfMemory(sources::TSourceInfo& ASourceInfo);
    /// ProcessItem without its guard against running out of memory.
    TProcessResult ProcessReadItem(sources::TSourceInfo& ASourceInfo,
                                   const TFuncIsCanceled& ACancelFunc);

    TFuncIsCanceled CancelFunc(const TFuncIsCanceled& AGiven) const;
    /// Runs the text actions; stops at the break point or when cancelled
    /// before an action. While AShared is set, it is the input, a text the
    /// caller keeps (the text as read): an action that only reads its input
    /// reads it as it is, any other gets a copy; as long as the actions leave
    /// it as it was it is handed on, and AShared stays set. The first
    /// result that differs from it goes to AText and clears AShared; the
    /// later actions work on AText.
    TStop RunTextActions(sources::TSourceInfo& AItem, const String*& AShared, String& AText,
                         rtl::strings::TLineBreak ALineBreak, const TFuncIsCanceled& ACancel);
    /// One action of RunTextActions on the shared input; true when the run
    /// failed.
    static bool RunOnSharedText(const TSerInfo& AAction, rtl::text::IGetOperation& AHelper,
                                const String*& AShared, String& AText,
                                rtl::strings::TLineBreak ALineBreak,
                                const TFuncIsCanceled& ACancel);
    /// Runs the file actions on AText with AFileInfo as the file's facts.
    TStop RunFileActions(String& AText, sources::TFileInfo& AFileInfo,
                         const TFuncIsCanceled& ACancel) const;

    std::vector<std::unique_ptr<TSerInfo>> FSerList;
    std::vector<std::unique_ptr<TSerInfo>> FFileOpSerList;
    TProcessorEnvironment FEnvironment;
    TVariables FOwnVariables; ///< used when the environment names no store
};

} // namespace morvane::app::actions
