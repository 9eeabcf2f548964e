#pragma once
// Small helpers of window construction: a widget with its object name, and
// captions that get their access keys together.

#include "app/forms/Commands.h"
#include "ui/shell/Texts.h"

#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace morvane::ui::shell {

/// AWidget, named AName (the stable name tests and screen readers use).
template <class T> T* Named(T* AWidget, const char* AName) {
    AWidget->setObjectName(AName);
    return AWidget;
}

/// A caption (German key) and where it goes.
using TKeyedCaption = std::pair<std::function<void(const QString&)>, StringView>;

/// Translates the captions and hands each its text with an access key that
/// no caption before it took.
inline void ApplyKeyedCaptions(const std::vector<TKeyedCaption>& ACaptions) {
    std::vector<String> texts;
    texts.reserve(ACaptions.size());
    for (const TKeyedCaption& caption : ACaptions)
        texts.push_back(app::settings::Tr(caption.second));
    const std::vector<String> keyed = app::forms::WithAccessKeys(texts);
    for (std::size_t i = 0; i < ACaptions.size(); ++i)
        ACaptions[i].first(ToQString(keyed[i]));
}

/// The button a tool bar shows for the commands that do not fit, named for
/// screen readers (it is the tool bar's own, made by Qt).
inline void NameOverflowButton(QToolBar* ABar) {
    if (auto* button = ABar->findChild<QToolButton*>("qt_toolbar_ext_button"))
        button->setAccessibleName(Tr(app::forms::kMoreCommands));
}

} // namespace morvane::ui::shell
