// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include "core/codepage.h"

namespace ui {

// 8 points give 768 / 72, so 10 pixels. The product is taken in long long so that it cannot
// overflow an int.
int pointsToPixels(int points)
{
    // MulDiv(points, 96, 72) as the sizes of the forms were computed, rounded down.
    return static_cast<int>((static_cast<long long>(points) * 96) / 72);
}

QFont font(const QString& family, int pixelSize, bool bold, bool underline)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QString fromCp1251(std::string_view bytes)
{
    // The whole text is tried at once; only when that fails is it converted byte by byte, so that
    // a bad byte costs one '?' and not the rest.
    try {
        return QString::fromStdString(trig::cp1251ToUtf8(bytes));
    } catch (const trig::EncodingError&) {
    }
    QString out;
    for (char c : bytes) {
        try {
            out += QString::fromStdString(trig::cp1251ToUtf8(std::string_view(&c, 1)));
        } catch (const trig::EncodingError&) {
            out += QLatin1Char('?');
        }
    }
    return out;
}

std::string toCp1251(const QString& text)
{
    const std::string utf8 = text.toStdString();
    try {
        return trig::utf8ToCp1251(utf8);
    } catch (const trig::EncodingError&) {
    }
    std::string out;
    // Taken by code point, not by QChar, so that a surrogate pair is converted as one character.
    // One that fails is left out without a substitute, and the result is shorter for it.
    for (const uint cp : text.toUcs4()) {
        const std::string one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1).toStdString();
        try {
            out += trig::utf8ToCp1251(one);
        } catch (const trig::EncodingError&) {
        }
    }
    return out;
}

// The painter is held by reference and must outlive the canvas.
Canvas::Canvas(QPainter& painter) : painter_(painter), font_(painter.font()) {}

void Canvas::setFont(const QFont& font)
{
    font_ = font;
}

void Canvas::setFont(const QString& family, int pixelSize, bool bold)
{
    font_ = ui::font(family, pixelSize, bold);
}

void Canvas::textOut(int x, int y, const QString& text)
{
    // `y` is the top of the text, while drawText wants the baseline: with y 10 and an ascent of 12
    // it is drawn at 22. The background goes first, or it would cover the text.
    const QFontMetrics fm(font_);
    if (opaque_)
        painter_.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), brush_);
    painter_.setFont(font_);
    painter_.setPen(fontColour_);
    painter_.drawText(QPoint(x, y + fm.ascent()), text);
}

int Canvas::textWidth(const QString& text) const
{
    // Measured with the canvas's own font, since the painter receives it only in textOut().
    return QFontMetrics(font_).horizontalAdvance(text);
}

int Canvas::textHeight() const
{
    return QFontMetrics(font_).height();
}

void Canvas::draw(int x, int y, const QImage& image)
{
    painter_.drawImage(QPoint(x, y), image);
}

void Canvas::draw(int x, int y, const QPixmap& pixmap)
{
    painter_.drawPixmap(QPoint(x, y), pixmap);
}

void Canvas::fillRect(const QRect& rect)
{
    painter_.fillRect(rect, brush_);
}

void Canvas::fillRect(const QRect& rect, const QColor& colour)
{
    painter_.fillRect(rect, colour);
}

}  // namespace ui
