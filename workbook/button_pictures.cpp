// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/button_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace gui {

namespace {

// Paints button images in code as horizontal strips, one square per button state. Each public
// function makes a transparent strip, opens an antialiased painter on it and calls a shape helper
// once per state with that square's left edge, a multiple of the side. The helpers' coordinates
// are fixed numbers, so a new side length needs new shapes too.
constexpr int kTick = 24;
constexpr int kDoor = 16;

void drawTick(QPainter& p, int left, const QColor& colour)
{
    QPainterPath path;
    path.moveTo(left + 4, 13);
    path.lineTo(left + 10, 19);
    path.lineTo(left + 20, 5);
    // Half the pen's width lies outside the path, so the tick spans 2.4 to 21.6 of its 24 pixels
    // and stays off the neighbouring image.
    p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void drawDoor(QPainter& p, int left, const QColor& frame, const QColor& arrow)
{
    p.setPen(QPen(frame, 1.5));
    p.drawRect(QRectF(left + 7.5, 1.5, 7, 13));
    p.setPen(QPen(arrow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(left + 10, 8), QPointF(left + 2, 8));
    p.drawLine(QPointF(left + 2, 8), QPointF(left + 5, 5));
    p.drawLine(QPointF(left + 2, 8), QPointF(left + 5, 11));
}

QImage strip(int size, int count)
{
    QImage image(size * count, size, QImage::Format_ARGB32_Premultiplied);
    // QImage leaves new pixels uninitialised, so the fill must come before any drawing.
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QImage acceptPicture()
{
    QImage image = strip(kTick, 3);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTick(p, 0, QColor(0, 150, 0));
    drawTick(p, kTick, QColor(160, 160, 160));
    drawTick(p, 2 * kTick, QColor(0, 100, 0));
    return image;
}

QImage exitPicture()
{
    QImage image = strip(kDoor, 2);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawDoor(p, 0, QColor(90, 60, 30), QColor(200, 0, 0));
    drawDoor(p, kDoor, QColor(160, 160, 160), QColor(160, 160, 160));
    return image;
}

}  // namespace gui
