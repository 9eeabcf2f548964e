// The action settings panel with one part type of every record class, as
// it shows in the main window's actions page.

#ifndef Q_MOC_RUN
#include "app/forms/ActionSettingsForm.h"
#include "ui/actions/FrameActionSettings.h"
#include "ui/shots/Shots.h"
#endif

#include <QSplitter>
#include <QTabWidget>

namespace morvane::testing {
namespace {

using namespace app::actions;
using enum TOperationType;
using enum TOperationPartType;

// One row of the table: the action to add, and the part type to set on one side of it. Side counts
// only when PartType is not optUnKnown.
struct TSettingsShot {
    const char* Name;
    TOperationType Operation;
    TFrameType Side;
    /// optUnKnown: the operation's default part types.
    TOperationPartType PartType;
};

// A name is the key in the map of shots and the start of the file name, so it has to be unique: a
// second row with the same name would replace the first without notice. The part type has to be
// one that the operation offers on the given side.
constexpr TSettingsShot kSettingsShots[] = {
    {"settings-TSerData", otTextReplace, TFrameType::tftLeft, optReplaceTextWholeText},
    {"settings-TTextOcsData", otTextReplace, TFrameType::tftLeft, optUnKnown},
    {"settings-TTextTypeData", otTextReplace, TFrameType::tftLeft, optReplaceTextType},
    {"settings-TTextPartWordData", otTextReplace, TFrameType::tftLeft, optReplaceTextPartByText},
    {"settings-TTextPartTypeData", otTextReplace, TFrameType::tftLeft, optReplaceTextPartByType},
    {"settings-TRelCharPosData", otTextReplace, TFrameType::tftLeft, optReplaceTextPartByPos},
    {"settings-TSimplePosData", otTextInsert, TFrameType::tftLeft, optInsertTextOnPos},
    {"settings-TShiftData", otTextMove, TFrameType::tftRight, optMoveTextToLeftOrRight},
    {"settings-TSequenceData", otLineTextInsert, TFrameType::tftRight,
     optInsertLineTextSequenceOrdered},
    {"settings-TTrimData", otTextRemove, TFrameType::tftLeft, optRemoveTextSpaces},
    {"settings-TStringListData", otTextMultiReplaceDictionary, TFrameType::tftLeft, optUnKnown},
    {"settings-TCsvData", otTextCsvReplace, TFrameType::tftLeft, optUnKnown},
    {"settings-TNotationData", otTextChangeCase, TFrameType::tftRight,
     optChangeTextCaseBySpecification},
    {"settings-TIndentData", otLinesIndent, TFrameType::tftRight, optIndentLinesLikeSpecified},
    {"settings-TVariableData", otSaveToVariableConstant, TFrameType::tftLeft, optUnKnown},
    {"settings-TBlankLineData", otLinesRemove, TFrameType::tftLeft, optRemoveLinesBlanks},
    {"settings-TLineBreakData", otTextInsert, TFrameType::tftRight, optInsertTextLineBreak},
    {"settings-TLineFilterData", otLineFilter, TFrameType::tftLeft, optUnKnown},
    {"settings-TAreaFilterData", otAreaLimiter, TFrameType::tftLeft, optUnKnown},
    {"settings-TTextFilterData", otVariableFilter, TFrameType::tftLeft, optUnKnown},
    {"settings-TRepetitionData", otRepeater, TFrameType::tftLeft, optUnKnown},
    {"settings-TTextAndCountData", otLinesRemove, TFrameType::tftLeft, optRemoveLinesRepetitions},
    {"settings-TEncodingData", otChangeEncoding, TFrameType::tftLeft, optUnKnown},
    {"settings-TLinesAsColumnData", otLineTextReplace, TFrameType::tftRight,
     optReplaceLineTextWithList},
    {"settings-TFileInfoData", otSaveToVariableFileInfo, TFrameType::tftLeft, optUnKnown},
    {"settings-TFileContentData", otSaveToVariableFileContent, TFrameType::tftLeft, optUnKnown},
    {"settings-TDateTimeFormatData", otSaveToVariableCurrentDateTime, TFrameType::tftLeft,
     optUnKnown},
    {"settings-TEvaluationFileData", otApplyEvaluationFile, TFrameType::tftLeft, optUnKnown},
};

// Adds the action of the row to the list, selects it, sets its part type and brings the actions
// page to the front. Only the settings panel is returned, so the picture leaves out the rest of
// the main window.
QWidget* ShowSettings(TWindowedProgram& AProgram, const TSettingsShot& AShot) {
    TOpActionList& list = AProgram.Data.ActionList;
    // The action has to be selected first, because ChangeSelectedPartType is given no action and
    // works on the selected one.
    list.SelectAction(&list.AddAction(AShot.Operation));
    if (AShot.PartType != optUnKnown)
        app::forms::ChangeSelectedPartType(list, AShot.Side, AShot.PartType);
    // The list was changed directly and not through the windows, so they are told by messages.
    // These go out after the part type is set, so that receivers find the finished action, and the
    // message about the list comes before the one about the selection.
    AProgram.Data.Messenger.InformReceivers(app::jobs::msgActionCountOrKindChanged);
    AProgram.Data.Messenger.InformReceivers(app::jobs::msgSelectedActionChanged);
    AProgram.Find<QTabWidget>("pagesBottom")->setCurrentIndex(ui::main::TFormMain::ActionsPage);
    AProgram.Main().resize(1100, 720);
    AProgram.Main().show();
    // The two widths add up to the window width of 1100. The splitter takes them as proportions
    // when it has less room, so the panel gets about two thirds.
    AProgram.Find<QSplitter>("splitActions")->setSizes({380, 720});
    return AProgram.Find<ui::actions::TFrameActionSettings>("FrameActionSettings");
}

// Registers the whole table in one go. MORVANE_SHOT would not do here, since it builds identifiers
// from the name and these names contain a hyphen. The constant only serves to run the lambda
// during static initialization, before main looks at the map.
const bool kRegistered = [] {
    // The inner lambda keeps a reference to the row itself. The table has static storage, so the
    // reference stays valid long after this loop, when the runner calls the shot.
    for (const TSettingsShot& shot : kSettingsShots)
        Shots()[shot.Name] = [&shot](TWindowedProgram& AProgram) {
            return ShowSettings(AProgram, shot);
        };
    return true;
}();

} // namespace
} // namespace morvane::testing
