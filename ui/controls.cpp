// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "ui/application.h"
#include "ui/dialogs.h"

namespace ui {
namespace {

// Runs a paint callback; an exception is shown after the paint, never from
// inside it.
template <typename F>
void paintGuarded(QObject* context, F&& paint)
{
    try {
        paint();
    } catch (...) {
        // The text is taken inside the handler because the exception is gone by the time the
        // queued call runs. Queuing also keeps the box's event loop out of the paint, and the call
        // is dropped if `context` is destroyed first.
        const QString text = currentExceptionText();
        QMetaObject::invokeMethod(
            context, [text] { dialogs().error(text); }, Qt::QueuedConnection);
    }
}

void setFace(QWidget* w, const QColor& colour)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Button, colour);
    w->setPalette(pal);
}

}  // namespace

// --- PaintBox ---------------------------------------------------------------

PaintBox::PaintBox(QWidget* parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and onMouseMove would miss
    // plain hovering.
    setMouseTracking(true);
}

// With no onPaint the box stays transparent, and no focus frame is drawn either. An exception from
// the callback is caught in paintGuarded, so the frame is still drawn after a failed paint.
void PaintBox::paintEvent(QPaintEvent*)
{
    if (!onPaint)
        return;
    QPainter p(this);
    Canvas canvas(p);
    canvas.setFont(font());
    canvas.setBrushColor(color_);
    paintGuarded(this, [&] { onPaint(*this, canvas); });
    if (hasFocus()) {
        // The focus frame, as on a button.
        p.resetTransform();
        // The callback draws on this same painter and may leave a transform or clip behind; both
        // are undone so that the frame lands in the box's own pixels.
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kWindowText, 1, Qt::DotLine));
        // A one-pixel outline covers one pixel more than the rectangle's size, hence -2 against 1:
        // in a box 100 wide the frame runs from column 1 to column 98, leaving one pixel free on
        // either side.
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

// An exception in onMouseDown cancels the click. The handler may also delete the box, so `self` is
// tested before onClick is read.
void PaintBox::press()
{
    QPointer<PaintBox> self(this);
    const QPoint centre = rect().center();
    if (onMouseDown && !guarded([&] { onMouseDown(*this, Qt::LeftButton, Qt::NoModifier, centre.x(), centre.y()); }))
        return;
    if (self && onClick)
        guarded([&] { onClick(*this); });
}

// Order: onKeyDown first, then the press keys, then the base class, which lets the key travel on
// to the parent. A held key's repeats, and Enter or Space with Ctrl, Alt or Shift, take that last
// route.
void PaintBox::keyPressEvent(QKeyEvent* event)
{
    QPointer<PaintBox> self(this);
    if (keyDownConsumed(onKeyDown, *event)) {
        event->accept();
        return;
    }
    // onKeyDown may have deleted the box without consuming the key; no member may be touched after
    // that.
    if (!self)
        return;
    const int key = event->key();
    const bool pressKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Enter on the numeric keypad carries KeypadModifier, which must not count as a modifier here.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A held key presses once. A repeat of a press this box never took is
    // a press: under Wine a key that closed the name dialog can have its
    // release land on no window of the program, and Qt then takes the next
    // press of that key for a repeat.
    const bool repeat = event->isAutoRepeat() && heldKey_ == key;
    if (pressKey && onClick && plain && !repeat) {
        // Set before press(), because a handler that opens a dialog takes the focus away and
        // focusOutEvent then clears the value. Setting it afterwards would undo that, and would
        // touch a box the handler may have deleted.
        heldKey_ = key;
        event->accept();
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PaintBox::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat can arrive as release/press pairs. Clearing on such a release would make the
    // next repeat look like a new press and run onClick again.
    if (!event->isAutoRepeat() && event->key() == heldKey_)
        heldKey_ = 0;
    QWidget::keyReleaseEvent(event);
}

void PaintBox::focusOutEvent(QFocusEvent* event)
{
    // The release of a held key goes to whichever widget has the focus by then, so this box can't
    // count on seeing it.
    heldKey_ = 0;
    QWidget::focusOutEvent(event);
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // Pressing another button while the left one is down resets this, so the later left release is
    // no click.
    pressed_ = event->button() == Qt::LeftButton;
    const QPoint pos = event->position().toPoint();
    if (onMouseDown)
        guarded([&] { onMouseDown(*this, event->button(), event->modifiers(), pos.x(), pos.y()); });
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Qt sends the release to the widget that was pressed even when the pointer has left it, hence
    // the position test.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before onClick, which may run a dialog or delete the box.
    pressed_ = false;
    if (click && onClick)
        guarded([&] { onClick(*this); });
}

void PaintBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    if (onMouseMove)
        guarded([&] { onMouseMove(*this, event->modifiers(), pos.x(), pos.y()); });
}

// --- Panel ------------------------------------------------------------------

Panel::Panel(QWidget* parent) : QWidget(parent)
{
    // Qt no longer erases the background for this widget, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::setBevelOuter(Bevel bevel)
{
    bevel_ = bevel;
    update();
}

void Panel::setCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void Panel::setColor(const QColor& colour)
{
    color_ = colour;
    update();
}

void Panel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
    if (bevel_ != Bevel::None) {
        const QColor light = kWhite;
        const QColor dark(160, 160, 160);
        const QColor topLeft = bevel_ == Bevel::Raised ? light : dark;
        const QColor bottomRight = bevel_ == Bevel::Raised ? dark : light;
        const int w = width();
        const int h = height();
        // The bottom and right edges are painted last and so own the shared corners: on a raised
        // panel the top-right and bottom-left pixels are dark.
        p.fillRect(0, 0, w, 1, topLeft);
        p.fillRect(0, 0, 1, h, topLeft);
        p.fillRect(0, h - 1, w, 1, bottomRight);
        p.fillRect(w - 1, 0, 1, h, bottomRight);
    }
    if (!caption_.isEmpty()) {
        p.setPen(kWindowText);
        p.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

// --- Label ------------------------------------------------------------------

Label::Label(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    adjust();
}

Label::Label(const QString& caption, QWidget* parent) : Label(parent)
{
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    caption_ = caption;
    adjust();
    update();
}

void Label::setColor(const QColor& colour)
{
    colour_ = colour;
    update();
}

void Label::setLabelFont(const QFont& f)
{
    setFont(f);
    adjust();
}

void Label::setAutoSize(bool on)
{
    autoSize_ = on;
    adjust();
}

// Only a repaint is needed, as the size never depends on the alignment. It shows only when the
// label's width differs from its text's, which normally means autoSize is off.
void Label::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QSize Label::sizeHint() const
{
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(caption_), fm.height()};
}

void Label::adjust()
{
    if (autoSize_)
        resize(sizeHint());
}

void Label::changeEvent(QEvent* event)
{
    // Catches font changes that bypass setLabelFont, such as a direct setFont or a font inherited
    // from the parent.
    if (event->type() == QEvent::FontChange)
        adjust();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(colour_);
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(caption_);
    // Only the horizontal flags count; the text always starts at the top. With a width of 100 and
    // a text of 40, x is 0, 60 (right) or 30 (centred). A text wider than the label gives a
    // negative x and loses its left end.
    int x = 0;
    if (alignment_ & Qt::AlignRight)
        x = width() - w;
    else if (alignment_ & Qt::AlignHCenter)
        x = (width() - w) / 2;
    p.drawText(QPoint(x, fm.ascent()), caption_);
}

// --- BitBtn -----------------------------------------------------------------

BitBtn::BitBtn(QWidget* parent) : QPushButton(parent)
{
    setMouseTracking(true);
    setFace(this, kButtonFace);
    // clicked also fires for keyboard activation, so onClick covers both mouse and keys.
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick)
            guarded(onClick);
    });
}

BitBtn::BitBtn(const QString& caption, QWidget* parent) : BitBtn(parent)
{
    setText(caption);
}

void BitBtn::setCaptionColor(const QColor& colour)
{
    // Handlers may set the same colour on every mouse move; this saves the repaint.
    if (captionColour_ == colour)
        return;
    captionColour_ = colour;
    update();
}

void BitBtn::setGlyph(const QImage& strip, int count)
{
    glyphs_.clear();
    if (strip.isNull() || count < 1)
        return;
    // Integer division: a strip 64 wide with 3 images gives 21 each and the last column is
    // dropped. More images than pixels gives 0, and the loop then adds none.
    const int w = strip.width() / count;
    for (int i = 0; i < count && w > 0; ++i)
        glyphs_.push_back(strip.copy(i * w, 0, w, strip.height()));
    update();
}

void BitBtn::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws only the bevel; text and icon are emptied because the glyph and caption are
    // placed by hand below.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    const QImage* glyph = nullptr;
    if (!glyphs_.empty()) {
        // Disabled wins over pressed, and a strip without the matching image falls back to image
        // 0.
        std::size_t index = 0;
        if (!isEnabled() && glyphs_.size() > 1)
            index = 1;
        else if (isDown() && glyphs_.size() > 2)
            index = 2;
        glyph = &glyphs_[index];
    }
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(text());
    const int spacing = glyph && !text().isEmpty() ? 4 : 0;
    const int total = (glyph ? glyph->width() : 0) + spacing + textWidth;
    const int shift = isDown() ? 1 : 0;
    // Glyph, gap and caption are centred as one block. In a button 100 wide, a glyph of 16 and a
    // text of 40 make 60, so the glyph starts at 20 and the text at 40; while pressed, everything
    // moves one pixel right and down.
    int x = (width() - total) / 2 + shift;
    if (glyph) {
        p.drawImage(QPoint(x, (height() - glyph->height()) / 2 + shift), *glyph);
        x += glyph->width() + spacing;
    }
    p.setFont(font());
    p.setPen(isEnabled() ? captionColour_ : QColor(160, 160, 160));
    p.drawText(QPoint(x, (height() - fm.height()) / 2 + fm.ascent() + shift), text());
}

void BitBtn::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (onMouseMove)
        guarded([&] { onMouseMove(event->modifiers(), pos.x(), pos.y()); });
    QPushButton::mouseMoveEvent(event);
    // Set after the base class, which ignores moves made without a pressed button; the move would
    // otherwise go on to the parent.
    event->accept();
}

void BitBtn::keyPressEvent(QKeyEvent* event)
{
    if (keyDownConsumed(onKeyDown, *event)) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// --- Edit -------------------------------------------------------------------

Edit::Edit(QWidget* parent) : QLineEdit(parent) {}

// A key passes onKeyDown, then onKeyPress if it yields a character, then QLineEdit. An exception
// in onKeyPress drops the character just as setting it to 0 does.
void Edit::keyPressEvent(QKeyEvent* event)
{
    if (keyDownConsumed(onKeyDown, *event)) {
        event->accept();
        return;
    }
    char ch = keyChar(*event);
    if (ch != 0 && onKeyPress) {
        const char typed = ch;
        if (!guarded([&] { onKeyPress(ch); }) || ch == 0) {
            event->accept();
            return;
        }
        if (ch != typed) {
            // The handler replaced the character: type that one instead.
            if (ch == 8)
                backspace();
            else if (static_cast<unsigned char>(ch) >= 32)
                insert(fromCp1251(std::string_view(&ch, 1)));
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const auto reason = event->reason();
    // Switching windows or opening a popup such as the context menu moves the focus without the
    // user leaving the field, so those reasons don't count; focusOutEvent applies the same test to
    // onExit.
    if (onEnter && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded(onEnter);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const auto reason = event->reason();
    if (onExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        guarded(onExit);
}

// --- ComboBox ---------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    // Must come first: lineEdit() is null until the box is editable.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // activated and textEdited fire only for user actions, so changes made by the program don't
    // run onChange.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (onChange)
            guarded(onChange);
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString&) {
        if (onChange)
            guarded(onChange);
    });
}

void ComboBox::addItem(const QString& text)
{
    const int previous = currentIndex();
    // Saved before the insertion, since selecting the first item and then -1 both overwrite the
    // edit field.
    const QString shown = currentText();
    const QSignalBlocker block(this);
    QComboBox::addItem(text);
    if (previous == -1) {
        // Qt selects the first item added; the program expects no selection.
        setCurrentIndex(-1);
        setEditText(shown);
    }
}

void ComboBox::setItemIndex(int index)
{
    const QSignalBlocker block(this);
    // An index out of range clears the selection and, with it, the edit text.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void ComboBox::setText(const QString& text)
{
    const QSignalBlocker block(this);
    const int index = findText(text, Qt::MatchExactly);
    setCurrentIndex(index);
    // Comes after setCurrentIndex, which writes the item's text into the field, or empties it for
    // -1; a text that matches no item would otherwise be lost.
    setEditText(text);
}

void ComboBox::setMaxLength(int length)
{
    lineEdit()->setMaxLength(length);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (keyDownConsumed(onKeyDown, *event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// --- KeyPreview -------------------------------------------------------------

namespace {
std::vector<KeyPreview*>& previews()
{
    static std::vector<KeyPreview*> list;
    return list;
}
}  // namespace

KeyPreview::KeyPreview(QWidget* form) : QObject(form), form_(form)
{
    // Exactly one route is used: registered for Application to call, or filtering by itself. Using
    // both would offer each key twice.
    if (qobject_cast<Application*>(QCoreApplication::instance()))
        previews().push_back(this);
    else
        QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview()
{
    auto& list = previews();
    // Does nothing for a preview that was never registered; its event filter is removed by Qt when
    // the object goes.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<KeyPreview*>& KeyPreview::all()
{
    return previews();
}

bool KeyPreview::preview(QObject* receiver, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    // isAncestorOf stops at window borders, so keys typed into a separate dialog owned by the form
    // are not previewed.
    if (widget == nullptr || (widget != form_ && !form_->isAncestorOf(widget)))
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // A held key repeats as release/press pairs; the form's key-up means the
    // key was let go, as the original toolkit sent no key-up while repeating.
    if (type == QEvent::KeyRelease && keyEvent->isAutoRepeat())
        return false;
    int key = virtualKey(keyEvent->key());
    if (key == 0)
        return false;
    auto& handler = type == QEvent::KeyPress ? onKeyDown : onKeyUp;
    if (!handler)
        return false;
    // The handler gets a local copy of the key, so a change to any value other than 0 has no
    // effect. A handler that throws also consumes the key.
    if (!guarded([&] { handler(key, keyEvent->modifiers()); }))
        return true;
    return key == 0;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // A key a control ignored travels on to its parents as the same event:
    // the form has seen it already.
    auto* widget = qobject_cast<QWidget*>(watched);
    // lastEvent_ is only compared, never dereferenced. The address alone proves little, since a
    // later event can reuse it, so the receiver must also be an ancestor of the first one.
    // lastReceiver_ stays at that first widget while the key climbs, so each further parent is
    // recognised too.
    if (event == lastEvent_ && lastReceiver_ && widget != nullptr && widget != lastReceiver_) {
        auto* last = qobject_cast<QWidget*>(lastReceiver_.data());
        if (last != nullptr && widget->isAncestorOf(last))
            return false;
    }
    lastEvent_ = event;
    lastReceiver_ = watched;
    return preview(watched, event);
}

}  // namespace ui
