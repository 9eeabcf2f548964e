#pragma once
// The behaviour of the preview window over two editors and a few labels:
// showing a result (the job UpdatePreview), its marks and headers, the jump
// to the first change, the synchronised scrolling, editing free text and the
// settings of both views. The window supplies the editors and labels.

#include "app/actions/ActionList.h"
#include "app/actions/ProcessingManager.h"
#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/preview/Diff.h"
#include "app/preview/Preview.h"
#include "app/preview/PreviewWindow.h"
#include "app/settings/Settings.h"
#include "app/sources/Sources.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace morvane::app::preview {

/// One of the two editors, as the window's behaviour needs it.
class IPreviewEditor {
public:
    virtual ~IPreviewEditor() = default;
    virtual String Text() const = 0;
    /// Replaces the whole text, also when read-only; no edit notice.
    virtual void SetText(StringView AText) = 0;
    /// Draws anew without touching text, caret or scroll position.
    virtual void Repaint() = 0;
    virtual void SetReadOnly(bool AReadOnly) = 0;
    /// 0xRRGGBB.
    virtual void SetBackground(std::uint32_t AColour) = 0;
    /// The lines the editor shows (the empty line behind a final break counts).
    virtual std::int32_t LineCount() const = 0;
    virtual std::int32_t FirstVisibleLine() const = 0;
    /// May tell of the scrolling at once (OnScrolled).
    virtual void SetFirstVisibleLine(std::int32_t ALine) = 0;
    /// The horizontal scroll range anew from its smallest width (it grows
    /// with the lines shown), unless the view is scrolled sideways.
    virtual void ResetHorizontalRange() = 0;
    /// Replaces every line mark.
    virtual void SetLineMarks(const std::vector<TLineMarkAt>& AMarks) = 0;
    virtual void SetFontSize(int APoints) = 0;
    virtual bool LineEndsShown() const = 0;
    virtual void SetLineEndsShown(bool AShown) = 0;
    virtual bool WhiteSpaceShown() const = 0;
    virtual void SetWhiteSpaceShown(bool AShown) = 0;
};

/// What the window shows besides the editors.
struct TPreviewLabels {
    /// The file label's text, or nothing to hide it.
    std::function<void(const std::optional<String>&)> FileLabel;
    /// The headers of the source and the result view.
    std::function<void(const String&, const String&)> Headers;
    /// The profile's description.
    std::function<void(const String&)> Description;
    std::function<void(bool)> DescriptionVisible;
    /// The message about free text beyond its limits.
    std::function<void()> FreeTextLimit;
    /// The language changed: every caption anew (the headers and the file
    /// label follow through their own callbacks).
    std::function<void()> Captions;
};

/// Registers with the scheduler and the hub while it lives; main thread.
class TPreviewPresenter final : public jobs::IReadStateInfo, public jobs::IReceiveMessages {
public:
    struct TParts {
        jobs::TActionStates& States;
        jobs::TActionHandler& Handler;
        jobs::TMessenger& Messenger;
        TPreview& Preview;
        actions::TProcessingManager& Processing;
        sources::TSources& Sources;
        settings::TSettings& Settings;
        actions::TOpActionList& ActionList;
    };
    /// Everything passed in must outlive the presenter.
    TPreviewPresenter(TParts AParts, IPreviewEditor& AOriginal, IPreviewEditor& AEdited,
                      TPreviewLabels ALabels);
    ~TPreviewPresenter() override;
    TPreviewPresenter(const TPreviewPresenter&) = delete;
    TPreviewPresenter& operator=(const TPreviewPresenter&) = delete;

    /// The editors' first set-up: the mode's state of the source editor,
    /// the result editor read-only on its grey.
    void SetUp();

    /// Performs UpdatePreview when it is dispatched.
    void OnStateChanged() override;
    /// 2024, 2026, 2032, 2048, 2060, 2061, 2063, 2064, 2065, 2069, 2071.
    void OnMessage(const jobs::TMsgInfo& AMsg) override;

    /// Shows the entry of the current mode with its marks and headers.
    void ShowResult();
    /// An editor tells that its first visible line changed: with
    /// synchronised scrolling on, the other view follows to the mapped line,
    /// and its own notice of that does not move this view back.
    void OnScrolled(TEditCtrlType AEditor, std::int32_t AFirstLine);
    /// The source editor's text was edited (not by SetText): in free-text
    /// mode within the limits the free text takes it and a preview is
    /// planned; beyond them the message shows and the free text empties.
    void OnSourceEdited();
    /// Zoom in or out: the setting and both editors.
    void Zoom(bool AIn);
    /// Stores a new profile description and shows it; nothing when equal.
    void ChangeDescription(const String& AText);

    const TDiffManager& Diff() const { return FDiff; }
    bool Loading() const { return FLoading; }

private:
    IPreviewEditor& EditorOf(TEditCtrlType AEditor) const;
    /// The other view follows AEditor's first line.
    void Follow(TEditCtrlType AEditor);
    /// Both views at the first change, or the result at the source's line.
    void PositionViews(bool AFirstChange);
    void ApplyMode();
    void ShowDescription();
    /// The file label and the headers of what is shown, translated anew.
    void ShowLabels();
    static void AssignIfDifferent(IPreviewEditor& AEditor, const String& AText);

    TParts FParts;
    IPreviewEditor& FOriginal;
    IPreviewEditor& FEdited;
    TPreviewLabels FLabels;
    TDiffManager FDiff;
    bool FLoading = false;
    bool FResetting = false;
    bool FShownOnce = false;
    String FLastSelPath;
    TScrollingCtrl FScrollingCtrl = TScrollingCtrl::slcNone;
};

} // namespace morvane::app::preview
