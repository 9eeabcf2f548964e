/*
 * Drives a text finder from a row of controls and shows its match count. Typing in the field or
 * switching an option goes straight to FFinder; the count comes back by the other way, through its
 * OnChange callback, which makes ShowCount read the occurrence string anew. The owner binds an
 * editor with SetEdit and then switches the bar on and off with SetActive. ApplyTexts can run
 * again at any time after construction, as it only sets captions.
 */
#include "ui/preview/FrameFindText.h"

#include "app/preview/PreviewWindow.h"
#include "ui/shell/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace morvane::ui::preview {

namespace appview = app::preview;
using shell::ToQString;
using shell::Tr;

namespace {

// AParent owns the button. Icon or text is left to the caller, and ApplyTexts adds the tool tip
// and the accessible name.
QToolButton* Button(QWidget* AParent, const QString& AName, bool ACheckable) {
    auto* button = new QToolButton(AParent);
    button->setObjectName(AName);
    button->setCheckable(ACheckable);
    button->setAutoRaise(true);
    return button;
}

} // namespace

TFrameFindText::TFrameFindText(app::jobs::TMessenger& AMessenger, const QString& AName,
                               QWidget* AParent)
    : QFrame(AParent), FFinder(AMessenger) {
    setObjectName(AName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    FLabel = new QLabel(this);
    FLabel->setObjectName(AName + "Label");
    FField = new QLineEdit(this);
    FField->setObjectName(AName + "Field");
    FField->setClearButtonEnabled(true);
    // As the field's buddy, the label passes its access key on to the field.
    FLabel->setBuddy(FField);
    FCount = new QLabel(this);
    FCount->setObjectName(AName + "Count");
    // Room for two four-digit numbers keeps the buttons from shifting while the count changes.
    FCount->setMinimumWidth(
        FCount->fontMetrics().horizontalAdvance(QStringLiteral("0000 von 0000")));
    FFirst = Button(this, AName + "First", false);
    FFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    FPrevious = Button(this, AName + "Previous", false);
    FPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    FNext = Button(this, AName + "Next", false);
    FNext->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    FRegex = Button(this, AName + "Regex", true);
    FRegex->setText(QStringLiteral("Rx"));
    FWholeWords = Button(this, AName + "WholeWords", true);
    FWholeWords->setText(QStringLiteral("W"));
    FCaseSensitive = Button(this, AName + "CaseSensitive", true);
    FCaseSensitive->setText(QStringLiteral("Aa"));

    layout->addWidget(FLabel);
    // The field alone has a stretch factor, so it takes the width the other controls leave.
    layout->addWidget(FField, 1);
    layout->addWidget(FCount);
    layout->addWidget(FFirst);
    layout->addWidget(FPrevious);
    layout->addWidget(FNext);
    layout->addSpacing(6);
    layout->addWidget(FRegex);
    layout->addWidget(FWholeWords);
    layout->addWidget(FCaseSensitive);

    // The callback holds a bare pointer to this bar, which is why the destructor takes it back.
    FFinder.OnChange = [this] { ShowCount(); };
    connect(FField, &QLineEdit::textChanged, this,
            [this](const QString& AText) { FFinder.Find(shell::FromQString(AText)); });
    connect(FField, &QLineEdit::returnPressed, this, [this] { FFinder.Next(); });
    connect(FFirst, &QToolButton::clicked, this, [this] { FFinder.Restart(); });
    connect(FPrevious, &QToolButton::clicked, this, [this] { FFinder.Prev(); });
    connect(FNext, &QToolButton::clicked, this, [this] { FFinder.Next(); });
    connect(FRegex, &QToolButton::toggled, this, [this](bool AOn) { FFinder.SetRegex(AOn); });
    connect(FWholeWords, &QToolButton::toggled, this,
            [this](bool AOn) { FFinder.SetWholeWords(AOn); });
    connect(FCaseSensitive, &QToolButton::toggled, this,
            [this](bool AOn) { FFinder.SetCaseSensitive(AOn); });
    ApplyTexts();
    // No editor is bound yet, so a fixed text stands here until SetEdit or a change in the finder
    // calls ShowCount.
    FCount->setText(Tr(appview::kInitialOccurrences));
}

TFrameFindText::~TFrameFindText() {
    // FFinder is destroyed only after this body, so the callback goes first: nothing the finder
    // reports while it ends can reach the half-destroyed bar.
    FFinder.OnChange = nullptr;
}

void TFrameFindText::SetEdit(appview::ISearchableEdit* AEdit, appview::TEditCtrlType AType) {
    FFinder.SetEdit(AEdit, AType);
    // Shows the new editor's count whether or not the finder reported a change while binding.
    ShowCount();
}

void TFrameFindText::SetActive(bool AActive) {
    FFinder.SetActive(AActive);
    // Switching off leaves the keyboard focus where it is.
    if (AActive)
        FField->setFocus(Qt::OtherFocusReason);
}

void TFrameFindText::ShowCount() {
    FCount->setText(ToQString(FFinder.GetOccurenceString()));
}

void TFrameFindText::ApplyTexts() {
    FLabel->setText(Tr(appview::kFindLabel));
    FField->setAccessibleName(Tr(appview::kFindText));
    // The buttons show only an icon or a short sign, so one translated text serves both as tool
    // tip and as the name for screen readers.
    const std::pair<QToolButton*, rtl::strings::StringView> tips[] = {
        {FFirst, appview::kFindFirst},
        {FPrevious, appview::kFindPrevious},
        {FNext, appview::kFindNext},
        {FRegex, appview::kFindRegex},
        {FWholeWords, appview::kFindWholeWords},
        {FCaseSensitive, appview::kFindCaseSensitive}};
    for (const auto& [button, text] : tips) {
        button->setToolTip(Tr(text));
        button->setAccessibleName(Tr(text));
    }
}

} // namespace morvane::ui::preview
