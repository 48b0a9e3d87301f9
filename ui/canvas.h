// SPDX-License-Identifier: GPL-3.0-or-later
// Painting with the pixel arithmetic of the window handlers: text placed by
// the top of its cell, opaque on the brush colour, integer positions, and the
// fixed colours of the program.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

class QImage;
class QPainter;
class QPixmap;
class QRect;

namespace ui {

// Button face (window backgrounds, fixed grid cells, glyph backgrounds).
inline const QColor kButtonFace{240, 240, 240};
inline const QColor kWhite{255, 255, 255};
inline const QColor kWindowText{0, 0, 0};
// Background and text of a highlighted (selected) grid cell.
inline const QColor kHighlight{0, 0, 128};
inline const QColor kHighlightText{255, 255, 255};

// Point size to pixel size at 96 dpi, rounded down (16 -> 21, 18 -> 24).
int pointsToPixels(int points);
// A font by family and pixel size; "Times New Roman" and "MS Sans Serif"
// resolve through fontconfig to the installed look-alikes.
QFont font(const QString& family, int pixelSize, bool bold = false, bool underline = false);

// Code page 1251 bytes (the record files) to text and back. Bytes that have
// no character become '?', characters without a byte are dropped.
QString fromCp1251(std::string_view bytes);
std::string toCp1251(const QString& text);

class Canvas {
public:
    // Draws on `painter`, whose coordinates are the control's own pixels.
    // Font: the painter's font; brush: white; font colour: window text.
    explicit Canvas(QPainter& painter);

    QPainter& painter() { return painter_; }

    const QFont& font() const { return font_; }
    void setFont(const QFont& font);
    void setFont(const QString& family, int pixelSize, bool bold = false);

    QColor brushColor() const { return brush_; }
    void setBrushColor(const QColor& colour) { brush_ = colour; }
    QColor fontColor() const { return fontColour_; }
    void setFontColor(const QColor& colour) { fontColour_ = colour; }

    // Opaque text fills its text cell with the brush colour first (default).
    bool opaqueText() const { return opaque_; }
    void setOpaqueText(bool opaque) { opaque_ = opaque; }

    // Text whose cell has its top-left corner at (x, y): the baseline is at
    // y + ascent; the cell is textWidth x textHeight.
    void textOut(int x, int y, const QString& text);
    void textOut(int x, int y, std::string_view cp1251) { textOut(x, y, fromCp1251(cp1251)); }
    int textWidth(const QString& text) const;
    int textWidth(std::string_view cp1251) const { return textWidth(fromCp1251(cp1251)); }
    int textHeight() const;

    // A bitmap with its top-left pixel at (x, y), unscaled.
    void draw(int x, int y, const QImage& image);
    void draw(int x, int y, const QPixmap& pixmap);

    // Fills with the brush colour, or with `colour`.
    void fillRect(const QRect& rect);
    void fillRect(const QRect& rect, const QColor& colour);

private:
    QPainter& painter_;
    QFont font_;
    QColor brush_ = kWhite;
    QColor fontColour_ = kWindowText;
    bool opaque_ = true;
};

}  // namespace ui
