#pragma once
// A message box's standard buttons captioned in the program's language (the
// toolkit would show its own English words, having no translation loaded).

#include "app/forms/MessageBoxTexts.h"
#include "app/forms/OptionsForm.h"
#include "ui/shell/Texts.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <utility>

namespace morvane::ui::shell {

/// Captions ABox's yes, no, cancel and OK buttons, those it has. Call it
/// once the buttons are set, before the box is shown.
inline void CaptionStandardButtons(QMessageBox& ABox) {
    const std::pair<QMessageBox::StandardButton, StringView> captions[] = {
        {QMessageBox::Yes, app::forms::kAnswerYes},
        {QMessageBox::No, app::forms::kAnswerNo},
        {QMessageBox::Cancel, app::forms::kCancel},
        {QMessageBox::Ok, app::forms::kOk}};
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* shown = ABox.button(button))
            shown->setText(Tr(caption));
}

} // namespace morvane::ui::shell
