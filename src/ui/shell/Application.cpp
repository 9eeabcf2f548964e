/*
 * Builds the windowed program from the inside out (Qt application, main loop, data module,
 * windows), runs Qt's event loop and takes the windows down before what they use.
 */
#include "ui/shell/Application.h"

#include "app/forms/WindowTexts.h"
#include "app/settings/ProgramInfo.h"
#include "ui/main/FormMain.h"
#include "ui/shell/QtMainLoop.h"
#include "ui/shell/Texts.h"
#include "ui/shell/Windows.h"

#include <QApplication>

#include <optional>

namespace morvane::ui::shell {

int RunWindowedProgram(int& AArgc, char** AArgv, app::forms::TWindowStart AStart) {
    QApplication application(AArgc, AArgv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(
        QString::fromUtf8(app::settings::ProgramVersion().data(),
                          static_cast<qsizetype>(app::settings::ProgramVersion().size())));
    QApplication::setDesktopFileName(QStringLiteral("morvane"));

    TQtMainLoop loop;
    std::optional<TWindows> windows;
    auto setup = app::data::TDataModuleSetup::Defaults();
    // The callback is needed before the windows exist, so it refers to the still empty optional; a
    // text that comes before emplace is dropped.
    setup.ShowInformation = [&windows](StringView AText) {
        if (windows)
            windows->ShowInformation(AText);
    };
    app::data::TDataModule data(loop, std::move(setup));
    data.LoadSettings();
    app::forms::RegisterWindowTexts(data.Translation);
    windows.emplace(data, std::move(AStart));
    windows->Main().ApplyWindowSettings();
    data.Handler.StartTimer();
    windows->Main().show();
    const int code = QApplication::exec();
    // Declared before data, the windows would otherwise be destroyed after it, though they work on
    // it.
    windows.reset();
    return code;
}

} // namespace morvane::ui::shell
