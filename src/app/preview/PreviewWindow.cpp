/*
 * Answers the preview window's questions as free functions that keep no state: each result follows
 * from the arguments, apart from the file label's caption, which also depends on the translation.
 * The window's code can therefore ask again whenever mode, selection or text changes, without any
 * order of calls.
 */
#include "app/preview/PreviewWindow.h"

#include "app/preview/PreviewRun.h"
#include "app/shared/Translation.h"

#include <algorithm>

namespace morvane::app::preview {

using actions::TProcessingMode;

// Kept by hand: a text added to the window must be added here too, or the translation table will
// not learn of it. The views point to constants and literals, so they stay valid after the return.
std::vector<StringView> PreviewWindowTexts() {
    return {kShownFile,
            kDescriptionCaption,
            kEditDescription,
            kDescriptionTitle,
            kCut,
            kCopy,
            kPaste,
            kSelectAll,
            kShowFindBar,
            kZoomIn,
            kZoomOut,
            kSyncScrolling,
            kJumpToFirstChange,
            kShowLineEnds,
            kShowWhiteSpace,
            kFindLabel,
            kFindFirst,
            kFindPrevious,
            kFindNext,
            kFindText,
            kFindRegex,
            kFindWholeWords,
            kFindCaseSensitive,
            kInitialOccurrences,
            kOriginalCaption,
            kPreviewCaption,
            kFreeTextLimit,
            kFullPreview,
            kDebugMode,
            kDebugModeOn,
            kViewMenu,
            kEncodingCaption,
            kOccurrenceCount,
            u"Zeilen",
            kEndOfPreview,
            kNoPreviewOfUncheckedFile};
}

std::vector<TLineMarkAt> LineMarksOf(const TDiffOccurrences& ASide, std::int32_t ALineCount) {
    std::vector<TLineMarkAt> marks;
    for (std::int32_t line = 0; line < ALineCount; ++line) {
        if (ASide.ContainsLine(line + 1))
            marks.push_back({line, TLineMark::lmChanged});
        else if (ASide.SurroundsLine(line + 1))
            marks.push_back({line, TLineMark::lmSurrounding});
    }
    return marks;
}

std::optional<String> FileLabelOf(TProcessingMode AMode, bool AHasEntry, StringView AFileName) {
    if (AMode != TProcessingMode::procBatch || !AHasEntry)
        return std::nullopt;
    return settings::Tr(kShownFile) + u": " + String(AFileName);
}

std::int32_t FirstChangeTopLine(const TDiffManager& ADiff) {
    return std::max(ADiff.GetCurrentIndex() - 1, 0);
}

int ZoomedIn(int AFontSize) {
    return std::min(AFontSize + 1, kMaxEditorFontSize);
}

int ZoomedOut(int AFontSize) {
    return std::max(AFontSize - 1, kMinEditorFontSize);
}

TEditCommands EditCommandsOf(TEditCtrlType AEditor, bool AHasSelection, bool AIsEmpty,
                             TProcessingMode AMode) {
    const bool freeText = AMode == TProcessingMode::procFreeText;
    const bool source = AEditor == TEditCtrlType::ectOriginal;
    TEditCommands commands;
    commands.Cut = source && AHasSelection && freeText;
    commands.Copy = AHasSelection;
    commands.Paste = source && freeText;
    commands.SelectAll = !AIsEmpty;
    return commands;
}

std::int32_t EditorLineCount(StringView AText) {
    std::int32_t lines = 1;
    for (std::size_t i = 0; i < AText.size(); ++i) {
        if (AText[i] == u'\r') {
            // Skipping the LF of a CR LF pair keeps it from counting twice: "a\r\nb" gives 2
            // lines, while "a\n\rb" has two separate breaks and gives 3.
            if (i + 1 < AText.size() && AText[i + 1] == u'\n')
                ++i;
            ++lines;
        } else if (AText[i] == u'\n') {
            ++lines;
        }
    }
    return lines;
}

bool IsWithinFreeTextLimits(StringView AText) {
    // The cheap size test comes first, so a text that is too long is not scanned for line breaks.
    return AText.size() <= kMaxFreeTextChars && EditorLineCount(AText) <= kMaxFreeTextLines;
}

TSaveRoute SaveRouteOf(bool ADebugMode, TProcessingMode AMode) {
    // Debug mode is tested first and so refuses saving for free text as well as for files.
    if (ADebugMode)
        return TSaveRoute::srRefuseInDebugMode;
    return AMode == TProcessingMode::procFreeText ? TSaveRoute::srSaveFreeText
                                                  : TSaveRoute::srOutputDialog;
}

} // namespace morvane::app::preview
