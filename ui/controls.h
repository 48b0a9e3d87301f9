// SPDX-License-Identifier: GPL-3.0-or-later
// The small controls of the windows: paint box, panel with a bevel, label
// that sizes itself, push button with a caption colour and glyphs, a
// one-character edit box, a combo box, and key preview for a form.
// Place them with setGeometry / move; there are no layouts.
#pragma once

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "ui/canvas.h"
#include "ui/keys.h"

namespace ui {

// A surface painted by its paint callback; transparent where it paints nothing.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Canvas: the box's font, brush = color(), font colour = window text.
    std::function<void(PaintBox& box, Canvas& canvas)> onPaint;
    // Mouse released over the box after being pressed on it.
    std::function<void(PaintBox& box)> onClick;
    std::function<void(PaintBox& box, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> onMouseDown;
    std::function<void(PaintBox& box, Qt::KeyboardModifiers shift, int x, int y)> onMouseMove;
    // What the box shows, as text for screen readers.
    std::function<QString()> onDescribe;
    // Keys while the box has the focus (a box takes it only when given a
    // focus policy); Enter and Space then press a clickable box.
    KeyDownHandler onKeyDown;

    // What a click does, without the mouse: onMouseDown with the left button
    // at the centre, then onClick.
    void press();

    // Brush colour of the canvas (the parent's face: button face).
    QColor color() const { return color_; }
    void setColor(const QColor& colour) { color_ = colour; update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QColor color_ = kButtonFace;
    bool pressed_ = false;
    // The key whose press this box took, until it is let go.
    int heldKey_ = 0;
};

enum class Bevel { None, Raised, Lowered };

// A button-face container with a 1-pixel outer bevel and a centred caption.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    Bevel bevelOuter() const { return bevel_; }
    void setBevelOuter(Bevel bevel);
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor color() const { return color_; }
    void setColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel bevel_ = Bevel::Raised;
    QString caption_;
    QColor color_ = kButtonFace;
};

// Text that sizes itself to its caption (width = text width, height = text
// height) on every change of caption or font, unless autoSize is off.
class Label : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    Label(const QString& caption, QWidget* parent);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    // Font colour.
    QColor color() const { return colour_; }
    void setColor(const QColor& colour);
    void setLabelFont(const QFont& font);  // same as setFont, then resize
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    // Where the text sits when the label is wider than its text.
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void adjust();
    QString caption_;
    QColor colour_ = kWindowText;
    bool autoSize_ = true;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
};

// A push button with a settable caption colour (highlighting under the
// mouse) and an optional glyph strip: image 0 normal, 1 disabled, 2 pressed.
class BitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit BitBtn(QWidget* parent = nullptr);
    BitBtn(const QString& caption, QWidget* parent);

    std::function<void()> onClick;
    std::function<void(Qt::KeyboardModifiers shift, int x, int y)> onMouseMove;
    KeyDownHandler onKeyDown;

    QColor captionColor() const { return captionColour_; }
    void setCaptionColor(const QColor& colour);
    // Cuts `strip` into `count` images of equal width.
    void setGlyph(const QImage& strip, int count);
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor captionColour_ = kWindowText;
    std::vector<QImage> glyphs_;
};

// An edit box; onKeyPress sees each typed character before the box does
// (text() is still the text before the key) and may change it or set it to
// 0 to drop it.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    KeyDownHandler onKeyDown;
    std::function<void(char& key)> onKeyPress;
    std::function<void()> onEnter;  // focus in
    std::function<void()> onExit;   // focus out

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A combo box with an edit field. Adding items selects none of them;
// onChange runs when the user picks an item or edits the text.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::function<void()> onChange;
    KeyDownHandler onKeyDown;

    void addItem(const QString& text);
    int itemCount() const { return count(); }
    QString item(int index) const { return itemText(index); }
    // -1 when no item is selected.
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);
    QString text() const { return currentText(); }
    // Sets the edit text; it selects the item with that text, if any.
    void setText(const QString& text);
    void setMaxLength(int length);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Key preview for a form: sees key-down and key-up of every key typed into
// the form or any of its controls before the focused control does. Setting
// the key to 0 keeps it from the control. Owned by (a child of) the form.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(QWidget* form);
    ~KeyPreview() override;

    // Offers a key event on its way to `receiver`; true when it was consumed.
    // ui::Application calls this once per event; under a plain QApplication
    // the preview filters the application's events itself.
    bool preview(QObject* receiver, QEvent* event);
    // The previews of every form, for ui::Application.
    static const std::vector<KeyPreview*>& all();

    KeyDownHandler onKeyDown;
    std::function<void(int& key, ShiftState shift)> onKeyUp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
};

}  // namespace ui
