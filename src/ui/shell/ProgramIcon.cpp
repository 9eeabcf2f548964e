/*
 * Paints the program's icon with QPainter and collects one drawing per size in a QIcon. The shapes
 * are laid out on a 256 by 256 canvas that the painter scales, so each size is drawn from the
 * shapes and not shrunk from a larger bitmap.
 */
#include "ui/shell/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace morvane::ui::shell {

namespace {

QPixmap Drawn(int ASize) {
    QPixmap pixmap(ASize, ASize);
    // A new QPixmap has undefined pixels; without this fill the corners outside the rounded square
    // would show them.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates below are in 256ths of the icon: at 32 pixels the factor is 0.125, and the 240
    // wide square becomes 30 pixels wide.
    painter.scale(ASize / 256.0, ASize / 256.0);
    painter.setPen(Qt::NoPen);
    const QColor blue(0x2b, 0x57, 0x97);
    painter.setBrush(blue);
    painter.drawRoundedRect(QRectF(8, 8, 240, 240), 40, 40);
    const struct {
        QRectF Rect;
        double Opacity;
    } sheets[] = {{{44, 52, 88, 118}, 0.55}, {{68, 76, 88, 118}, 0.8}, {{92, 100, 120, 112}, 1.0}};
    for (const auto& sheet : sheets) {
        painter.setOpacity(sheet.Opacity);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(sheet.Rect, 8, 8);
    }
    painter.setOpacity(1.0);
    painter.setBrush(blue);
    for (const QRectF& line : {QRectF(108, 122, 84, 10), QRectF(108, 144, 60, 10),
                               QRectF(108, 166, 76, 10), QRectF(108, 188, 44, 10)})
        painter.drawRoundedRect(line, 4, 4);
    QPainterPath arrow;
    arrow.moveTo(176, 138);
    arrow.lineTo(200, 158);
    arrow.lineTo(176, 178);
    arrow.closeSubpath();
    painter.fillPath(arrow, QColor(0xf0, 0xa3, 0x0a));
    return pixmap;
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(Drawn(size));
    return icon;
}

} // namespace morvane::ui::shell
