// The windows of writing and restoring: the output dialog before and after a
// run, the conflict question and the restore window with an archive.
#include "ui/OutputFixture.h"
#include "ui/shots/Shots.h"

#include <QPushButton>
#include <QRadioButton>

#include <deque>

namespace {

using morvane::testing::OutputWindows;
using morvane::testing::RunUntil;
using morvane::testing::TWindowedProgram;
using morvane::ui::output::TFormOutput;
namespace forms = morvane::app::forms;

/// The program with three files (two of them to change), its output dialog open.
TFormOutput* OpenOutput(TWindowedProgram& AProgram, const morvane::testing::TTempFolder& AFolder) {
    morvane::testing::StartWithFiles(AProgram, AFolder, morvane::testing::ThreeFiles());
    if (!RunUntil([&] { return morvane::testing::IsSettled(AProgram, 3); }))
        return nullptr;
    AProgram.Main().findChild<QAction*>("cmdSave")->trigger(); // the header's command
    return &OutputWindows(AProgram).Output();
}

/// Writes the files over themselves with a backup and waits for the end.
bool RunOutput(TFormOutput& AOutput) {
    AOutput.findChild<QPushButton*>("btnOutputStart")->click();
    return RunUntil([&] { return AOutput.Form().State() == forms::TOutputFormState::ofsFinished; });
}

/// A fresh folder for each shot, kept until the program ends (the shot's
/// window shows its files after the shot function returned).
morvane::testing::TTempFolder& ShotFolder() {
    static std::deque<morvane::testing::TTempFolder> folders;
    return folders.emplace_back();
}

} // namespace

MORVANE_SHOT(outputSettings) {
    return OpenOutput(AProgram, ShotFolder());
}

MORVANE_SHOT(outputAfterRun) {
    TFormOutput* output = OpenOutput(AProgram, ShotFolder());
    if (!output)
        return nullptr;
    output->findChild<QRadioButton*>("rbNewFile")->setChecked(true);
    return RunOutput(*output) ? output : nullptr;
}

MORVANE_SHOT(outputConflict) {
    morvane::app::output::TConflictQuestion question;
    question.FileName = u"/home/anna/texte/bericht.txt";
    question.ErrorMsg = u"Keine Berechtigung";
    question.Previous = morvane::app::output::TConflictResponse::crSkip;
    auto& conflict = OutputWindows(AProgram).Conflict();
    conflict.AskConflict(question, [](morvane::app::output::TConflictResponse) {});
    return &conflict;
}

MORVANE_SHOT(restoreWindow) {
    TFormOutput* output = OpenOutput(AProgram, ShotFolder());
    if (!output || !RunOutput(*output))
        return nullptr;
    output->reject();
    OutputWindows(AProgram).RestoreChosen();
    return &OutputWindows(AProgram).Restore();
}
