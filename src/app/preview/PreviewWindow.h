#pragma once
// What the preview window decides, without the window: the colours of its
// editors, which lines carry which mark, the file label, the zoom limits,
// when its commands can be used, the limits of free text, and what the save
// command does.

#include "app/actions/ProcessingManager.h"
#include "app/preview/Diff.h"
#include "app/preview/TextFinder.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace morvane::app::preview {

// The window's German texts (translated when shown).
inline constexpr StringView kShownFile = u"Angezeigte Datei";
inline constexpr StringView kDescriptionCaption = u"Profilbeschreibung:";
inline constexpr StringView kEditDescription = u"Beschreibung bearbeiten...";
inline constexpr StringView kDescriptionTitle = u"Profilbeschreibung";
inline constexpr StringView kCut = u"Ausschneiden";
inline constexpr StringView kCopy = u"Kopieren";
inline constexpr StringView kPaste = u"Einfügen¦Zwischenablage";
inline constexpr StringView kSelectAll = u"Alles auswählen";
inline constexpr StringView kShowFindBar = u"Suchen";
inline constexpr StringView kZoomIn = u"Vergrößern";
inline constexpr StringView kZoomOut = u"Verkleinern";
inline constexpr StringView kSyncScrolling = u"Synchron scrollen";
inline constexpr StringView kJumpToFirstChange = u"Zur ersten Änderung";
inline constexpr StringView kShowLineEnds = u"Zeilenenden";
inline constexpr StringView kShowWhiteSpace = u"Leerzeichen";
/// The menu of the views' settings.
inline constexpr StringView kViewMenu = u"Ansicht";
/// The free-text save dialog's encoding list.
inline constexpr StringView kEncodingCaption = u"Kodierung";
inline constexpr StringView kFindLabel = u"Finde:";
inline constexpr StringView kFindFirst = u"Erster Treffer";
inline constexpr StringView kFindPrevious = u"Vorheriger Treffer";
inline constexpr StringView kFindNext = u"Nächster Treffer";
inline constexpr StringView kFindText = u"Suchtext";
inline constexpr StringView kFindRegex = u"Regulärer Ausdruck";
inline constexpr StringView kFindWholeWords = u"Nur ganze Wörter";
inline constexpr StringView kFindCaseSensitive = u"Groß-/Kleinschreibung beachten";
/// The count label before the first search.
inline constexpr StringView kInitialOccurrences = u"0 von 999";
inline constexpr StringView kOriginalCaption = u"Original";
inline constexpr StringView kPreviewCaption = u"Vorschau";
inline constexpr StringView kFreeTextLimit =
    u"Text mit mehr als 5000 Zeilen oder einer Größe von mehr als 2 MB kann nur als Datei bzw. "
    u"im Datei-Modus bearbeitet werden";
/// The header's check boxes.
inline constexpr StringView kFullPreview = u"Alle Dateien berechnen";
inline constexpr StringView kDebugMode = u"Debug-Modus";
/// Added to the status bar while the debug mode is on.
inline constexpr StringView kDebugModeOn = u"Debug-Modus ist eingeschaltet";

/// Every German text of the window, for the translation table.
std::vector<StringView> PreviewWindowTexts();

/// Colours as 0xRRGGBB.
namespace colours {
inline constexpr std::uint32_t kMarginBackground = 0xDBDBDB;
inline constexpr std::uint32_t kMarginDigits = 0x6C768C;
inline constexpr std::uint32_t kChangedLine = 0xE9CABC;
inline constexpr std::uint32_t kSurroundingLine = 0xF4EBC4;
inline constexpr std::uint32_t kFindMatch = 0xFF8080;
inline constexpr int kFindMatchAlpha = 128;
/// A read-only editor (the result, and the source in batch mode).
inline constexpr std::uint32_t kReadOnlyBackground = 0xF2F2F2;
inline constexpr std::uint32_t kWritableBackground = 0xFFFFFF;
} // namespace colours
/// The width of the line-number margin in pixels.
inline constexpr int kLineNumberMarginWidth = 50;

/// The background of a line in either editor.
MORVANE_ENUM(TLineMark, lmChanged, lmSurrounding)

struct TLineMarkAt {
    std::int32_t Line = 0; ///< 0-based
    TLineMark Mark = TLineMark::lmChanged;
    friend bool operator==(const TLineMarkAt&, const TLineMarkAt&) = default;
};

/// The marked lines among the first ALineCount lines of one side, in order:
/// a changed line, else a line just before or after a changed block.
std::vector<TLineMarkAt> LineMarksOf(const TDiffOccurrences& ASide, std::int32_t ALineCount);

/// The file label: "Angezeigte Datei: name" in batch mode with a selected
/// file; nothing (hidden) otherwise.
std::optional<String> FileLabelOf(actions::TProcessingMode AMode, bool AHasEntry,
                                  StringView AFileName);

/// The source view's first line for the jump to the first change: the line
/// before the first difference, at least 0.
std::int32_t FirstChangeTopLine(const TDiffManager& ADiff);

/// Zoom: one point more, at most 72; one point less, at least three below
/// the standard interface font size of 9 points.
inline constexpr int kMaxEditorFontSize = 72;
inline constexpr int kMinEditorFontSize = 6;
int ZoomedIn(int AFontSize);
int ZoomedOut(int AFontSize);

/// What an editor's clipboard commands may do now.
struct TEditCommands {
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool SelectAll = false;
    friend bool operator==(const TEditCommands&, const TEditCommands&) = default;
};
/// The source editor cuts and pastes only in free-text mode; either editor
/// copies a selection and selects all of a text that is not empty. The
/// result editor never cuts or pastes.
TEditCommands EditCommandsOf(TEditCtrlType AEditor, bool AHasSelection, bool AIsEmpty,
                             actions::TProcessingMode AMode);

/// Free text is edited only up to these sizes.
inline constexpr std::int32_t kMaxFreeTextLines = 5000;
inline constexpr std::size_t kMaxFreeTextChars = 2'000'000;
/// The number of lines an editor shows for AText: one more than its line
/// breaks (CR LF, CR or LF), so the empty line behind a final break counts.
std::int32_t EditorLineCount(StringView AText);
/// Whether the text of the source view may be free text.
bool IsWithinFreeTextLimits(StringView AText);

/// What the save command does.
MORVANE_ENUM(TSaveRoute, srRefuseInDebugMode, srOutputDialog, srSaveFreeText)
TSaveRoute SaveRouteOf(bool ADebugMode, actions::TProcessingMode AMode);

/// Which view drives the synchronised scrolling at the moment.
MORVANE_ENUM(TScrollingCtrl, slcNone, slcOriginalMemo, slcEditedMemo)

} // namespace morvane::app::preview
