#pragma once
// The find bar above one of the preview's editors: the find field, the count
// of matches, first/previous/next and the three search options, over a
// TTextFinder.

#ifndef Q_MOC_RUN
#include "app/jobs/Messages.h"
#include "app/preview/TextFinder.h"
#endif

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace morvane::ui::preview {

class TFrameFindText final : public QFrame {
    Q_OBJECT
public:
    /// AMessenger must outlive the bar. AName prefixes the objectNames.
    TFrameFindText(app::jobs::TMessenger& AMessenger, const QString& AName, QWidget* AParent);
    ~TFrameFindText() override;

    /// Binds the finder to AEdit and shows the count.
    void SetEdit(app::preview::ISearchableEdit* AEdit, app::preview::TEditCtrlType AType);
    /// Activates or deactivates the finder; when activated the find field
    /// takes the keyboard focus.
    void SetActive(bool AActive);

    app::preview::TTextFinder& Finder() { return FFinder; }
    QLineEdit* FindField() const { return FField; }
    /// Every caption anew, in the current language.
    void ApplyTexts();

private:
    void ShowCount();

    app::preview::TTextFinder FFinder;
    QLabel* FLabel = nullptr;
    QLineEdit* FField = nullptr;
    QLabel* FCount = nullptr;
    QToolButton* FFirst = nullptr;
    QToolButton* FPrevious = nullptr;
    QToolButton* FNext = nullptr;
    QToolButton* FRegex = nullptr;
    QToolButton* FWholeWords = nullptr;
    QToolButton* FCaseSensitive = nullptr;
};

} // namespace morvane::ui::preview
