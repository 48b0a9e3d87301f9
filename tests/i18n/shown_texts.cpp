// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_texts.h"

#include "tests/i18n/cyrillic.h"

#include <QAccessible>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/pagecontrol.h"
#include "ui/testing/recording_dialogs.h"

namespace shown {

namespace {

// A paint engine that keeps the text of every text item and draws nothing.
class TextEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating what an engine lacks, so that text
    // arrives at drawTextItem() as text.
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter gives up on the device when this returns false, and no text would be collected.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // The state carries a new transform only when its dirty flag is set, so the last one is
        // kept for the text items that follow.
        if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
    }
    // The base class turns several of these calls into others, such as images into pixmaps and
    // ellipses into paths. The empty overrides end that work at once, since only text matters
    // here.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        // The position is given in the painter's coordinates, so it is mapped to the device first.
        // An item at x 4 under a shift of 10, with a caption 30 pixels wide, is kept as 14 to 44.
        const qreal left = transform_.map(at).x();
        // Whole pixels, as the controls measure their captions.
        texts.push_back({item.text(), left, left + QFontMetrics(item.font()).horizontalAdvance(item.text())});
    }
    Type type() const override { return QPaintEngine::User; }

    struct Drawn {
        QString text;
        qreal left, right;  // in the control's pixels
    };
    std::vector<Drawn> texts;

private:
    QTransform transform_;
};

// A device with the size of a widget but no pixels, which exists to hand its engine to QPainter.
class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because paintEngine() is const in Qt yet has to return a pointer through which the
    // engine can be changed.
    mutable TextEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        // At 96 dots per inch a pixel is 25.4 / 96 mm, written in whole numbers as 254 / 960. The
        // multiplication comes first, so 480 pixels give 127 mm and not zero.
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt reads this metric as a fixed-point ratio, so a ratio of 1 is the scale factor itself.
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
};

// The texts `w` paints itself (not its children), where they fall.
std::vector<TextEngine::Drawn> painted(QWidget& w)
{
    // A widget may have no width or height yet; the device is kept at one pixel or more each way.
    TextDevice device(w.size().expandedTo(QSize(1, 1)));
    // DrawChildren is on by default and is left out of the flags here. The callers visit each
    // child themselves, and with it a text would be reported again under every parent.
    w.render(&device, {}, {}, QWidget::DrawWindowBackground);
    return device.engine.texts;
}

// Gives the class and, when set, the object name: a QPushButton named ok becomes "QPushButton ok".
QString nameOf(const QWidget& w)
{
    QString name = QString::fromLatin1(w.metaObject()->className());
    if (!w.objectName().isEmpty()) name += QLatin1Char(' ') + w.objectName();
    return name;
}

// Where a widget sits: its window's class, then its own class and name.
QString placeOf(const QWidget& w)
{
    // window() returns the widget itself for a top-level one, which is then named once and not as
    // its own parent.
    const QWidget* top = w.window();
    return top == &w ? nameOf(w) : nameOf(*top) + QLatin1String(" / ") + nameOf(w);
}

// Walks the accessibility tree depth first and appends every non-empty text with the place it was
// found. The depth limit ends the walk should an interface lead back to one of its ancestors, and
// a null or invalid interface adds nothing.
void accessibleTexts(QAccessibleInterface* iface, const QString& where, std::vector<Text>& out, int depth)
{
    if (iface == nullptr || !iface->isValid() || depth > 30) return;
    // In hexadecimal, as Qt's role enumeration is written: a push button is 2b.
    const QString role = QString::number(iface->role(), 16);
    const QString here = where + QLatin1String(" [role 0x") + role + QLatin1Char(']');
    for (const auto& [kind, label] : {std::pair{QAccessible::Name, "name"}, std::pair{QAccessible::Description, "description"},
                                      std::pair{QAccessible::Value, "value"}, std::pair{QAccessible::Help, "help"}}) {
        const QString t = iface->text(kind);
        if (!t.isEmpty()) out.push_back({here + QLatin1Char(' ') + QLatin1String(label), t});
    }
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        const QString t = text->text(0, text->characterCount());
        if (!t.isEmpty()) out.push_back({here + QLatin1String(" text"), t});
    }
    // Only the descriptions of columns and rows are read here; cells that the table offers as
    // children are read by the loop below.
    if (QAccessibleTableInterface* table = iface->tableInterface()) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QString d = table->columnDescription(c);
            if (!d.isEmpty()) out.push_back({here + QLatin1String(" column ") + QString::number(c), d});
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString d = table->rowDescription(r);
            if (!d.isEmpty()) out.push_back({here + QLatin1String(" row ") + QString::number(r), d});
        }
    }
    // Children that are windows are passed over, since screenTexts() reads each visible top-level
    // widget by itself and would otherwise report them twice.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) continue;
        // A child widget is read from its own place.
        if (QObject* o = child->object(); o && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) continue;
        // An item without a widget is known by its index, as in " > 3". cyrillicOnes() later
        // replaces that index with a star, so that equal cells fold into one line. A child widget
        // starts a new path from its own name instead.
        QString at = here + QLatin1String(" > ") + QString::number(i);
        if (QObject* o = child->object(); o && o->isWidgetType()) at = placeOf(*static_cast<QWidget*>(o));
        accessibleTexts(child, at, out, depth + 1);
    }
}

}  // namespace


// Gathers what a user can meet in one window: its title, what each control paints and what the
// accessibility tree tells. A caption often comes from more than one of these and is kept each
// time under its own place, so a text missed in one way is still found in another.
std::vector<Text> windowTexts(QWidget& window)
{
    std::vector<Text> out;
    const QString where = nameOf(window);
    if (!window.windowTitle().isEmpty()) out.push_back({where + QLatin1String(" title"), window.windowTitle()});
    // Painted by each visible control on its own, so a text names its control.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren() leaves out the window it is called on, which may paint text too.
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        // Dialogs owned by the window are among its children but are windows themselves, so they
        // are left to their own call.
        if (!w->isVisible() || (w->isWindow() && w != &window)) continue;
        for (const auto& t : painted(*w))
            if (!t.text.isEmpty()) out.push_back({placeOf(*w) + QLatin1String(" painted"), t.text});
    }
    accessibleTexts(QAccessible::queryAccessibleInterface(&window), where, out, 0);
    return out;
}

std::vector<Text> screenTexts()
{
    std::vector<Text> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A window that was hidden but not destroyed stays in Qt's list, and the user does not see
        // its texts.
        if (!w->isVisible()) continue;
        std::vector<Text> more = windowTexts(*w);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Turns the recorded calls from index `from` on into texts. A caller that passes the number of
// calls it has already read gets the new ones alone, and an index at or past the end gives an
// empty list.
std::vector<Text> dialogTexts(const ui::testing::RecordingDialogs& dialogs, std::size_t from)
{
    using Kind = ui::testing::RecordingDialogs::Kind;
    std::vector<Text> out;
    for (std::size_t i = from; i < dialogs.calls.size(); ++i) {
        const auto& call = dialogs.calls[i];
        switch (call.kind) {
        case Kind::Message: out.push_back({QStringLiteral("message box"), call.text}); break;
        case Kind::Error: out.push_back({QStringLiteral("error box"), call.text}); break;
        case Kind::Input:
            out.push_back({QStringLiteral("input dialog caption"), call.text});
            out.push_back({QStringLiteral("input dialog prompt"), call.prompt});
            out.push_back({QStringLiteral("input dialog default"), call.value});
            break;
        // A wait adds no text, though it still counts as a call for the index.
        case Kind::Wait: break;
        }
    }
    return out;
}

// Returns one line for each caption that does not fit, and nothing when all do. Every visible
// control is first checked by what it paints, then by a rule for its kind, so one control can give
// several lines.
std::vector<std::string> misfits(QWidget& window)
{
    std::vector<std::string> out;
    // Compares either two widths or two right edges, whichever `what` names. Equal values fit: a
    // caption of 80 pixels in a field of 80 is not reported.
    auto misfit = [&](const QWidget& w, const QString& caption, int needs, int has, const char* what) {
        if (needs <= has) return;
        out.push_back((placeOf(w) + QStringLiteral(" \"%1\": %2 %3 px, has %4 px")
                                        .arg(caption, QLatin1String(what))
                                        .arg(needs)
                                        .arg(has))
                          .toStdString());
    };
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (!w->isVisible() || (w->isWindow() && w != &window)) continue;
        const QFontMetrics fm(w->font());
        // Whatever the control paints stays inside it: a button's glyph and
        // caption centred together, a panel's caption, the tabs.
        // Labels are measured by their captions below; a scrolled view paints
        // what scrolls.
        if (qobject_cast<ui::Label*>(w) == nullptr && qobject_cast<QAbstractScrollArea*>(w->parentWidget()) == nullptr)
            for (const auto& t : painted(*w)) {
                // Rounded outwards, so any fraction of a pixel outside counts: a left edge at -0.2
                // becomes -1 and is reported.
                const int left = static_cast<int>(std::floor(t.left)), right = static_cast<int>(std::ceil(t.right));
                if (left < 0 || right > w->width())
                    out.push_back((placeOf(*w) + QStringLiteral(" \"%1\": painted from %2 to %3 px, has 0 to %4 px")
                                                     .arg(t.text)
                                                     .arg(left)
                                                     .arg(right)
                                                     .arg(w->width()))
                                      .toStdString());
            }
        if (auto* pc = qobject_cast<ui::PageControl*>(w)) {
            // Goes from the last page back to the first visible tab it meets, since that tab ends
            // furthest to the right and answers for the row. Hidden tabs take no part.
            for (int i = pc->pageCount() - 1; i >= 0; --i)
                if (pc->isTabVisible(i)) {
                    // QRect::right() is the last pixel inside, so 1 is added to get the end: a tab
                    // at 60 that is 40 wide has right() 99 and ends at 100.
                    misfit(*w, pc->page(i)->caption(), pc->tabRect(i).right() + 1, w->width(), "tabs end at");
                    break;
                }
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->currentText().isEmpty()) {
            // The style is asked for the field left beside the arrow, which is narrower than the
            // control. initFrom() copies only what all widgets share, so `editable` has to be set
            // by hand.
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.editable = c->isEditable();
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            misfit(*w, c->currentText(), fm.horizontalAdvance(c->currentText()), field.width(), "needs");
        } else if (auto* l = qobject_cast<ui::Label*>(w); l && !l->caption().isEmpty() && l->parentWidget()) {
            const QRect r = l->geometry();
            // A leader of dots runs on to the label's edge and is cut there;
            // the words before it must fit.
            QString words = l->caption();
            while (words.endsWith(QLatin1Char('.'))) words.chop(1);
            // Only the words are held to the label's width, while the next check holds the label's
            // own right edge to its parent. A caption made of dots alone leaves no words and
            // passes here.
            misfit(*w, words, fm.horizontalAdvance(words), r.width(), "needs");
            misfit(*w, l->caption(), r.right() + 1, l->parentWidget()->width(), "ends at");
            // Siblings share the parent's coordinates, so their rectangles can be compared
            // directly. Children that are not widgets come out of the cast as null, and two labels
            // that overlap are each reported once.
            for (QObject* o : l->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(o);
                if (other == nullptr || other == l || !other->isVisible() || other->isWindow()) continue;
                if (r.intersects(other->geometry()))
                    out.push_back((placeOf(*w) + QStringLiteral(" \"%1\" (%2 to %3) over %4 (%5 to %6)")
                                                     .arg(l->caption())
                                                     .arg(r.left())
                                                     .arg(r.right())
                                                     .arg(placeOf(*other))
                                                     .arg(other->geometry().left())
                                                     .arg(other->geometry().right()))
                                      .toStdString());
            }
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->parentWidget()) {
            // contentsRect() leaves out the frame and the margins, where no text is drawn.
            misfit(*w, l->text(), fm.horizontalAdvance(l->text()), l->contentsRect().width(), "needs");
        }
    }
    return out;
}

// Windows owned by another are not counted twice, because misfits() skips them below their owner.
std::vector<std::string> screenMisfits()
{
    std::vector<std::string> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        std::vector<std::string> more = misfits(*w);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Lists the texts that hold a Cyrillic letter, one line each with their place. The result is empty
// when there are none, so a test can compare it with "" and print it as the failure message.
std::string cyrillicOnes(const std::vector<Text>& texts)
{
    // Cells of one table with the same text are named once; a control with
    // many texts (a help page) by its first few.
    static const QRegularExpression child(QStringLiteral(" > \\d+"));
    QStringList lines;
    std::map<QString, int> perPlace;
    for (const Text& t : texts) {
        if (!testing_texts::hasCyrillic(t.text)) continue;
        QString where = t.where;
        where.replace(child, QStringLiteral(" > *"));
        // A long text from a little before its first Cyrillic letter.
        int first = 0;
        while (first < t.text.size() && !testing_texts::hasCyrillic(t.text.mid(first, 1))) ++first;
        // Texts of up to 120 characters are shown whole. In a longer one whose first Cyrillic
        // letter is at 200, the line starts at 160 after an ellipsis; with that letter at 10 it
        // starts at 0.
        const int from = t.text.size() > 120 ? std::max(0, first - 40) : 0;
        const QString line = where + QLatin1String(": ") + (from > 0 ? QStringLiteral("...") : QString()) + t.text.mid(from, 120);
        if (lines.contains(line)) continue;
        // Duplicates have been dropped by now, so this counts different lines. The first three of
        // a place are listed, the fourth adds a single ellipsis, and later ones only raise the
        // count.
        if (++perPlace[where] == 4) lines.append(where + QLatin1String(": ..."));
        if (perPlace[where] <= 3) lines.append(line);
    }
    return lines.isEmpty() ? std::string() : lines.join(QLatin1Char('\n')).toStdString() + '\n';
}

Heard::Heard()
{
    // The recorder holds a pointer to this object, which must therefore stay where it is until the
    // destructor takes the recorder off.
    ui::testing::setReaderRecorder([this](QAccessibleEvent& event) {
        QAccessibleInterface* about = event.accessibleInterface();
        // An event can concern an object that has no interface or is already going away, and such
        // an event has no text to keep.
        if (about == nullptr || !about->isValid()) return;
        QObject* o = about->object();
        const QString where = QStringLiteral("told to readers of ") +
                              (o && o->isWidgetType() ? placeOf(*static_cast<QWidget*>(o)) : QStringLiteral("an object")) +
                              QStringLiteral(" [role 0x%1]").arg(QString::number(about->role(), 16));
        // The texts are read while the event is delivered and not in take(), as the control may
        // show something else by then.
        for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
            const QString t = about->text(kind);
            if (!t.isEmpty()) texts_.push_back({where, t});
        }
    });
}

// Without this a later event would call into an object that no longer exists.
Heard::~Heard() { ui::testing::setReaderRecorder(nullptr); }

// Hands over what was heard and leaves an empty list, so each step of a walk gets only the texts
// told since the step before.
std::vector<Text> Heard::take() { return std::exchange(texts_, {}); }

}  // namespace shown
