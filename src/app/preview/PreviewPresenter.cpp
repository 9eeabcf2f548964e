/*
 * Brings the texts and figures of the preview into two editors and their labels, and keeps both
 * views in step while scrolling. A dispatched FUpdatePreview job runs ShowResult to its end within
 * the notice: it loads the texts, has FDiff compare them and takes line marks and scroll positions
 * from the comparison. In the other direction OnSourceEdited stores typed free text in the shared
 * entry and announces the change. FLoading, FResetting and FScrollingCtrl keep notices caused by
 * the presenter's own changes from being handled as the user's.
 */
#include "app/preview/PreviewPresenter.h"

#include "app/shared/Translation.h"

namespace morvane::app::preview {

using actions::TProcessingMode;

TPreviewPresenter::TPreviewPresenter(TParts AParts, IPreviewEditor& AOriginal,
                                     IPreviewEditor& AEdited, TPreviewLabels ALabels)
    : FParts(AParts), FOriginal(AOriginal), FEdited(AEdited), FLabels(std::move(ALabels)) {
    FParts.Handler.AddReceiver(*this);
    FParts.Messenger.AddReceiver(*this);
}

TPreviewPresenter::~TPreviewPresenter() {
    FParts.Messenger.RemoveReceiver(*this);
    FParts.Handler.RemoveReceiver(*this);
}

void TPreviewPresenter::SetUp() {
    // OnScrolled and OnSourceEdited return while this is set, so notices the editors send during
    // set-up have no effect.
    FLoading = true;
    FEdited.SetReadOnly(true);
    FEdited.SetBackground(colours::kReadOnlyBackground);
    ApplyMode();
    const int size = FParts.Settings.EditorFontSize;
    FOriginal.SetFontSize(size);
    FEdited.SetFontSize(size);
    FLoading = false;
    ShowDescription();
    ShowLabels();
}

IPreviewEditor& TPreviewPresenter::EditorOf(TEditCtrlType AEditor) const {
    return AEditor == TEditCtrlType::ectOriginal ? FOriginal : FEdited;
}

void TPreviewPresenter::OnStateChanged() {
    jobs::TActionState& job = FParts.States.FUpdatePreview;
    // Notices come for other jobs too; only a dispatched update that has not started yet gets past
    // this test.
    if (!FParts.States.IsDispatched(job) || job.GetIsRunning())
        return;
    job.MarkAsStarted();
    ShowResult();
    job.MarkAsExecuted();
}

void TPreviewPresenter::AssignIfDifferent(IPreviewEditor& AEditor, const String& AText) {
    // An equal text is left alone, so that typed free text keeps its caret
    // and a large text is not loaded again.
    if (AEditor.Text() == AText)
        AEditor.Repaint();
    else
        AEditor.SetText(AText);
}

void TPreviewPresenter::ShowLabels() {
    if (!FShownOnce) { // the bare captions until a first result
        if (FLabels.Headers)
            FLabels.Headers(settings::Tr(kOriginalCaption), settings::Tr(kPreviewCaption));
        return;
    }
    // Asked for anew and not kept from the last ShowResult, so that the headers can follow a
    // change of language.
    const TPreviewContent content = FParts.Preview.Content();
    if (FLabels.FileLabel)
        FLabels.FileLabel(
            FileLabelOf(FParts.Processing.Mode(), content.HasEntry, content.FileName));
    if (content.HasEntry && FLabels.Headers)
        FLabels.Headers(content.OriginalHeader, content.PreviewHeader);
}

void TPreviewPresenter::ShowResult() {
    // Without this, loading the source text in free-text mode could come back through
    // OnSourceEdited as an edit and request yet another preview.
    FLoading = true;
    FShownOnce = true;
    const TProcessingMode mode = FParts.Processing.Mode();
    const TPreviewContent content = FParts.Preview.Content();
    if (FLabels.FileLabel)
        FLabels.FileLabel(FileLabelOf(mode, content.HasEntry, content.FileName));

    if (!content.HasEntry) {
        // Batch mode without a selected file: empty views, the headers stay.
        FDiff.AssignTexts({}, {});
        AssignIfDifferent(FOriginal, {});
        AssignIfDifferent(FEdited, {});
        FOriginal.ResetHorizontalRange();
        FEdited.ResetHorizontalRange();
        FOriginal.SetLineMarks({});
        FEdited.SetLineMarks({});
        FParts.Messenger.InformReceivers(jobs::msgPreviewTextChanged);
    } else {
        AssignIfDifferent(FOriginal, content.OriginalText);
        AssignIfDifferent(FEdited, content.PreviewText);
        // Read after the texts are in place, since loading a text may move the view.
        FDiff.OriginalTopLine = FOriginal.FirstVisibleLine();
        FDiff.EditedTopLine = FEdited.FirstVisibleLine();

        // Two empty texts count as equal, so an unchecked file gets no marks and maps that return
        // each line unchanged; both views then scroll by the same line numbers.
        if (content.Checked)
            FDiff.AssignTexts(content.OriginalText, content.PreviewText);
        else
            FDiff.AssignTexts({}, {});
        // The line counts come from the editors, so the marks can only be set once the texts are
        // loaded.
        FOriginal.SetLineMarks(LineMarksOf(FDiff.Original, FOriginal.LineCount()));
        FEdited.SetLineMarks(LineMarksOf(FDiff.Edited, FEdited.LineCount()));
        // A file's lines may be narrower than the last one's; typed free
        // text keeps the range it grew to.
        if (mode == TProcessingMode::procBatch) {
            FOriginal.ResetHorizontalRange();
            FEdited.ResetHorizontalRange();
        }

        if (FLabels.Headers)
            FLabels.Headers(content.OriginalHeader, content.PreviewHeader);
        // Receivers find texts and marks in place, but the views are positioned only afterwards.
        FParts.Messenger.InformReceivers(jobs::msgPreviewTextChanged);
    }

    if (mode == TProcessingMode::procBatch) {
        if (FDiff.ShowFirstDiff && content.HasEntry)
            PositionViews(true);
    } else {
        // Free text does not jump to the first change, which would pull the view away from the
        // place of typing; the result is set to the source's line number instead.
        PositionViews(false);
    }
    FLastSelPath = FParts.Sources.SelPath;
    FLoading = false;
}

void TPreviewPresenter::PositionViews(bool AFirstChange) {
    if (AFirstChange) {
        FDiff.CurrentIndex = 0;
        FOriginal.SetFirstVisibleLine(FirstChangeTopLine(FDiff));
        // The source view may not reach that line (a short text): the result
        // follows the line it really shows.
        FEdited.SetFirstVisibleLine(FDiff.Edited.GetNewLineIndex(FOriginal.FirstVisibleLine()));
    } else {
        FEdited.SetFirstVisibleLine(FOriginal.FirstVisibleLine());
    }
}

// The reported line is not used: Follow asks the editor for its first visible line, so messages
// that carry no line can call it as well.
void TPreviewPresenter::OnScrolled(TEditCtrlType AEditor, std::int32_t /*AFirstLine*/) {
    // The window's own positioning moves both views itself.
    if (FLoading || FResetting || !FDiff.SyncScroll)
        return;
    Follow(AEditor);
}

void TPreviewPresenter::Follow(TEditCtrlType AEditor) {
    const bool fromOriginal = AEditor == TEditCtrlType::ectOriginal;
    const TScrollingCtrl self =
        fromOriginal ? TScrollingCtrl::slcOriginalMemo : TScrollingCtrl::slcEditedMemo;
    const TScrollingCtrl other =
        fromOriginal ? TScrollingCtrl::slcEditedMemo : TScrollingCtrl::slcOriginalMemo;
    // When the source view leads, FScrollingCtrl holds slcOriginalMemo. Setting the result view's
    // line brings its notice back into this method with other equal to that value, and it stops
    // here. Otherwise the follower would in turn set the view being scrolled.
    if (FScrollingCtrl == other)
        return; // the notice of the scroll this view was made to follow
    FScrollingCtrl = self;
    if (fromOriginal)
        FEdited.SetFirstVisibleLine(FDiff.Edited.GetNewLineIndex(FOriginal.FirstVisibleLine()));
    else
        FOriginal.SetFirstVisibleLine(FDiff.Original.GetNewLineIndex(FEdited.FirstVisibleLine()));
    // The editors tell of scrolling at once, so the follower's notice has
    // been seen; the next scroll may come from either view.
    FScrollingCtrl = TScrollingCtrl::slcNone;
}

void TPreviewPresenter::OnSourceEdited() {
    if (FLoading || FParts.Processing.Mode() != TProcessingMode::procFreeText)
        return;
    sources::TSourceInfo& freeText = FParts.Processing.FSourceInfo;
    const String text = FOriginal.Text();
    if (IsWithinFreeTextLimits(text) && FOriginal.LineCount() <= kMaxFreeTextLines) {
        freeText.OriginalText = text;
        // The source text serves as the result until a run replaces it.
        freeText.PreviewText = text;
    } else {
        // A text over the limit is dropped whole, not cut. The editor still holds it until the
        // next ShowResult loads the emptied entry.
        freeText.OriginalText.clear();
        freeText.PreviewText.clear();
        if (FLabels.FreeTextLimit)
            FLabels.FreeTextLimit();
    }
    // Sent in both cases, because the entry has changed either way.
    FParts.Messenger.InformReceivers(jobs::msgActionListChanged);
}

void TPreviewPresenter::Zoom(bool AIn) {
    // A reference into the settings, so the new size is also the one that SetUp and
    // msgSettingsLoaded apply later.
    int& size = FParts.Settings.EditorFontSize;
    size = AIn ? ZoomedIn(size) : ZoomedOut(size);
    FOriginal.SetFontSize(size);
    FEdited.SetFontSize(size);
}

void TPreviewPresenter::ChangeDescription(const String& AText) {
    // Also ends the circle when ShowDescription fills a field that reports its new text back to
    // this method.
    if (AText == FParts.ActionList.FProfileInfoText)
        return;
    FParts.ActionList.UpdateInfoText(AText);
    ShowDescription();
}

void TPreviewPresenter::ShowDescription() {
    if (FLabels.Description)
        FLabels.Description(FParts.ActionList.FProfileInfoText);
    if (FLabels.DescriptionVisible)
        FLabels.DescriptionVisible(FParts.Settings.InfoTextVisible);
}

// Only the source view depends on the mode; the result view stays read-only from SetUp on.
void TPreviewPresenter::ApplyMode() {
    const bool batch = FParts.Processing.Mode() == TProcessingMode::procBatch;
    FOriginal.SetReadOnly(batch);
    FOriginal.SetBackground(batch ? colours::kReadOnlyBackground : colours::kWritableBackground);
}

void TPreviewPresenter::OnMessage(const jobs::TMsgInfo& AMsg) {
    using namespace jobs;
    switch (AMsg.Msg) {
    case msgSettingsLoaded: {
        FLoading = true;
        FDiff.ShowFirstDiff = FParts.Settings.JumpToFirstChange;
        FDiff.SyncScroll = FParts.Settings.VSyncScrolling;
        const int size = FParts.Settings.EditorFontSize;
        FOriginal.SetFontSize(size);
        FEdited.SetFontSize(size);
        FLoading = false;
        ShowDescription();
        break;
    }
    case msgLanguageApplied:
        if (FLabels.Captions)
            FLabels.Captions();
        ShowLabels(); // their texts in the new language
        break;
    case msgProfileLoaded:
    case msgDescriptionsToggled:
        ShowDescription();
        break;
    case msgProcessingStateChanged:
        ApplyMode();
        break;
    case msgSyncScrollingToggled:
        // Only the flag changes; the views are not aligned until the next scroll.
        FDiff.SyncScroll = FParts.Settings.VSyncScrolling;
        break;
    case msgJumpToFirstChangeToggled:
        // Keeps OnScrolled from answering the two moves that PositionViews makes. Switching the
        // jump off leaves both views where they are.
        FResetting = true;
        FDiff.ShowFirstDiff = FParts.Settings.JumpToFirstChange;
        if (FDiff.ShowFirstDiff)
            PositionViews(true);
        FResetting = false;
        break;
    case msgOriginalMatchSelected:
        // Called past the tests in OnScrolled, so the other view follows a selected match even
        // when SyncScroll is off.
        Follow(TEditCtrlType::ectOriginal);
        break;
    case msgPreviewMatchSelected:
        Follow(TEditCtrlType::ectPreview);
        break;
    case msgShowLineEndsToggled: {
        // The source view alone decides the new state, so both views end up alike even if they
        // differed before.
        const bool shown = !FOriginal.LineEndsShown();
        FOriginal.SetLineEndsShown(shown);
        FEdited.SetLineEndsShown(shown);
        break;
    }
    case msgShowWhiteSpaceToggled: {
        const bool shown = !FOriginal.WhiteSpaceShown();
        FOriginal.SetWhiteSpaceShown(shown);
        FEdited.SetWhiteSpaceShown(shown);
        break;
    }
    default:
        break;
    }
}

} // namespace morvane::app::preview
