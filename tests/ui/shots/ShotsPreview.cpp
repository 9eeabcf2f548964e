/*
 * Shows the preview of a letter or of typed text with replace actions applied, and returns the
 * main window once the expected word has turned up in the result. TPreviewScene adds files and
 * actions and does the waiting. When the result does not come, the scene shots return null.
 */
#include "ui/PreviewScene.h"
#include "ui/preview/FrameFindText.h"
#include "ui/shots/Shots.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace {

using morvane::testing::TPreviewScene;

/// The files of a shot go beside its data folder.
std::filesystem::path FilesFolder() {
    // For a data folder "x/data" this gives "x/files", so the sample files stay out of the
    // program's own data.
    return std::filesystem::path(qEnvironmentVariable("MORVANE_DATA_DIR").toStdString())
               .parent_path() /
           "files";
}

const std::string kLetter = "Dear Ms Smith,\r\n"
                            "\r\n"
                            "thank you for your letter of 3 May.\r\n"
                            "The colour samples will reach you next week.\r\n"
                            "We hope the colour suits your kitchen.\r\n"
                            "\r\n"
                            "Kind regards,\r\n"
                            "Jane Doe\r\n";

/// A letter with two changed lines, selected and shown.
QWidget* ShowLetter(morvane::testing::TWindowedProgram& AProgram) {
    TPreviewScene scene(AProgram);
    const auto file = scene.AddFile(FilesFolder(), "letter.txt", kLetter);
    scene.AddReplace(u"colour", u"color");
    scene.Select(file);
    AProgram.Main().show();
    // "color" is not in the letter itself, so finding it proves that the replacement has run.
    return scene.WaitForResultWith(u"color") ? &AProgram.Main() : nullptr;
}

} // namespace

MORVANE_SHOT(preview_marked) {
    return ShowLetter(AProgram);
}

MORVANE_SHOT(preview_find_bars) {
    QWidget* window = ShowLetter(AProgram);
    auto* find = window->findChild<QAction*>("actPreviewFind");
    find->trigger();
    auto& scene = AProgram.Windows->Preview();
    // "col" is part of both "colour" and "color", so the same search has hits in the original and
    // in the preview.
    scene.FindPreview().FindField()->setText(QStringLiteral("col"));
    scene.FindOriginal().Finder().Find(u"col");
    return window;
}

MORVANE_SHOT(preview_free_text) {
    TPreviewScene scene(AProgram);
    scene.AddReplace(u"colour", u"color");
    scene.SwitchToFreeText();
    AProgram.Main().show();
    // The original takes typed text only after the switch has lifted its read-only state, so
    // typing waits for that, for at most ten seconds.
    if (!QTest::qWaitFor([&] { return !scene.Original().ReadOnly(); }, 10000))
        return nullptr;
    scene.Original().Widget()->setFocus();
    QWidget* edit = scene.Original().Widget();
    QTest::keyClicks(edit, QStringLiteral("The colour of the sea,"));
    // The line break is sent as a key of its own between the two typed lines.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, QStringLiteral("the colour of the sky."));
    return scene.WaitForResultWith(u"color") ? &AProgram.Main() : nullptr;
}

MORVANE_SHOT(preview_debug_mode) {
    TPreviewScene scene(AProgram);
    const auto file = scene.AddFile(FilesFolder(), "letter.txt", kLetter);
    scene.AddReplace(u"colour", u"color");
    auto& second = scene.AddReplace(u"samples", u"swatches");
    scene.AddReplace(u"kitchen", u"hall");
    // The middle action is selected, with one action before and one after it. The reference was
    // taken before the third action was added, so the list has to keep its actions in place when
    // it grows.
    scene.Data().ActionList.SelectAction(&second);
    scene.Select(file);
    AProgram.Main().show();
    AProgram.Main().findChild<QCheckBox*>("chkDebugMode")->setChecked(true);
    // "swatches" comes only from the second action, so the wait ends no earlier than its result.
    return scene.WaitForResultWith(u"swatches") ? &AProgram.Main() : nullptr;
}
