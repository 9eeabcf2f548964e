/*
 * Fills the action list of the running program with a nested sample and returns the list, the main
 * window or one of the two dialogs for grabbing. Each shot calls BuildNestedList first, which ends
 * with the limiter focused, so commands triggered afterwards start from there.
 */
#include "ui/shots/Shots.h"

#include "ui/actions/FormActionList.h"

#include <QAction>
#include <QTreeView>

namespace morvane::testing {
namespace {

using app::actions::TOperationType;

/// A small nested list: an action, an area limiter holding an action and a
/// line filter with an action of its own, and a comment on the limiter.
void BuildNestedList(TWindowedProgram& AProgram) {
    auto& commands = AProgram.Windows->ActionList().Commands();
    commands.Add(TOperationType::otTextReplace);
    auto& area = commands.Add(TOperationType::otAreaLimiter);
    // Comment names no target, so it has to follow the Add of the limiter directly.
    commands.Comment(u"Nur der Bereich zwischen den Markierungen wird bearbeitet.");
    commands.Add(TOperationType::otLineTextInsert);
    commands.Focus(&area);
    commands.Add(TOperationType::otLineFilter);
    commands.Add(TOperationType::otLinesRemove);
    // Focus goes back to the limiter, as the next action would otherwise be added from inside the
    // line filter.
    commands.Focus(&area);
    commands.Add(TOperationType::otChangeEncoding);
    commands.Focus(&area);
}

} // namespace
} // namespace morvane::testing

MORVANE_SHOT(actionList) {
    morvane::testing::BuildNestedList(AProgram);
    auto& window = AProgram.Windows->ActionList();
    AProgram.Main().resize(1000, 700);
    AProgram.Main().show();
    return &window;
}

MORVANE_SHOT(actionListInMainWindow) {
    morvane::testing::BuildNestedList(AProgram);
    AProgram.Main().resize(1100, 720);
    AProgram.Main().show();
    return &AProgram.Main();
}

MORVANE_SHOT(actionRenameDialog) {
    morvane::testing::BuildNestedList(AProgram);
    AProgram.Main().show();
    AProgram.Windows->ActionList().findChild<QAction*>("cmdRenameAction")->trigger();
    // The dialog is looked up after trigger, so the command has to return while its dialog is
    // still open.
    return AProgram.Windows->ActionList().findChild<QWidget*>("dlgRenameAction");
}

MORVANE_SHOT(actionCommentDialog) {
    morvane::testing::BuildNestedList(AProgram);
    AProgram.Main().show();
    AProgram.Windows->ActionList().findChild<QAction*>("cmdCommentAction")->trigger();
    return AProgram.Windows->ActionList().findChild<QWidget*>("dlgActionComment");
}
