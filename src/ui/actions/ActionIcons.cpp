/*
 * Paints the icons of the action list when they are first asked for and keeps them for later
 * calls. Each of the two public functions looks in its own static map; on a miss it fetches the
 * sign, and for operations the colour, from the forms layer, draws the picture in three sizes and
 * stores the icon under its key. Both kinds of picture share one routine that fits the sign into
 * its square. Pixmaps, the application font and the palette need a running QGuiApplication, so the
 * functions belong on the GUI thread.
 */
#include "ui/actions/ActionIcons.h"

#include "ui/shell/Texts.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <map>

namespace morvane::ui::actions {

namespace {

using app::forms::TActionIconColor;

QColor TileColour(TActionIconColor AColor) {
    using enum TActionIconColor;
    switch (AColor) {
    case aicText:
        return {0x2b, 0x57, 0x97};
    case aicTextOfLines:
        return {0x1f, 0x7a, 0x8c};
    case aicLines:
        return {0x3c, 0x7d, 0x3a};
    case aicVariable:
        return {0x7b, 0x4a, 0x9c};
    case aicFile:
        return {0x8a, 0x5a, 0x2b};
    case aicGroup:
        return {0xc0, 0x6a, 0x00};
    case aicUnknown:
        break;
    }
    // Grey serves aicUnknown. The switch has no default label, so a compiler can warn about a
    // colour that is added to the enumeration but not here.
    return {0x70, 0x70, 0x70};
}

/// The sign centred in a square of ASize pixels, shrunk until it fits.
void DrawSign(QPainter& APainter, const QRectF& ARect, const QString& ASign, int ASize) {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    // For an ASize of 16 the search starts at 12 pixels and goes down one at a time. A sign still
    // too wide at 5 is drawn at 5, because the loop ends with that size set.
    for (int pixels = ASize * 3 / 4; pixels >= 5; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(ASign) <= ARect.width() - 1)
            break;
    }
    APainter.setFont(font);
    APainter.drawText(ARect, Qt::AlignCenter, ASign);
}

QPixmap Tile(const app::forms::TActionIcon& AIcon, int ASize) {
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Half a pixel in on each side: at 16 the shape spans 0.5 to 15.5, so its smoothed edge is not
    // cut off by the pixmap.
    const QRectF rect(0.5, 0.5, ASize - 1.0, ASize - 1.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TileColour(AIcon.Color));
    // Groups are round, so that they stand out from the actions they hold.
    if (AIcon.Color == TActionIconColor::aicGroup)
        painter.drawEllipse(rect);
    else
        painter.drawRoundedRect(rect, ASize / 5.0, ASize / 5.0);
    painter.setPen(Qt::white);
    DrawSign(painter, rect, shell::ToQString(AIcon.Sign), ASize);
    return pixmap;
}

QPixmap Sign(rtl::strings::StringView ASign, int ASize) {
    QPixmap pixmap(ASize, ASize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QGuiApplication::palette().color(QPalette::ButtonText));
    // The larger size raises the start of the search in DrawSign: 16 is passed as 20, so it begins
    // at 15 pixels instead of 12. The width limit still comes from the rectangle.
    DrawSign(painter, QRectF(0, 0, ASize, ASize), shell::ToQString(ASign), ASize + ASize / 4);
    return pixmap;
}

template <class F> QIcon InSizes(F ADraw) {
    QIcon icon;
    for (const int size : {16, 22, 32})
        icon.addPixmap(ADraw(size));
    return icon;
}

} // namespace

QIcon OperationIcon(app::actions::TOperationType AOpType) {
    static std::map<app::actions::TOperationType, QIcon> icons;
    auto found = icons.find(AOpType);
    if (found == icons.end()) {
        const app::forms::TActionIcon icon = app::forms::ActionIconOf(AOpType);
        // The lambda may refer to the local icon because InSizes calls it before returning; the
        // map keeps just the finished pixmaps.
        found = icons.emplace(AOpType, InSizes([&](int ASize) { return Tile(icon, ASize); })).first;
    }
    return found->second;
}

QIcon CommandIcon(app::actions::TActionCommand ACommand) {
    static std::map<app::actions::TActionCommand, QIcon> icons;
    auto found = icons.find(ACommand);
    if (found == icons.end()) {
        const rtl::strings::StringView sign = app::forms::ActionCommandInfo(ACommand).Sign;
        found =
            icons.emplace(ACommand, InSizes([&](int ASize) { return Sign(sign, ASize); })).first;
    }
    return found->second;
}

} // namespace morvane::ui::actions
