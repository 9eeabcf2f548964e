/*
 * Opens the options dialog over the main window, fitted to its contents.
 */
#include "ui/shots/Shots.h"

#include "ui/main/FormOptions.h"

MORVANE_SHOT(optionsDialog) {
    AProgram.Main().show();
    morvane::ui::main::TFormOptions& options = AProgram.Windows->Options();
    options.Open();
    options.adjustSize();
    return &options;
}
