// SPDX-License-Identifier: GPL-3.0-or-later
#include "shown_texts.h"

#include <QAccessible>
#include <QApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QTextItem>
#include <QWidget>

#include <map>
#include <utility>

#include "ui/accessibility.h"
#include "ui/testing/recording_dialogs.h"

namespace shown {

namespace {

// A paint engine that keeps the text of every text item and draws nothing.
class TextEngine : public QPaintEngine {
public:
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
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
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<QString> texts;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable TextEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
};

QString nameOf(const QWidget& w)
{
    QString name = QString::fromLatin1(w.metaObject()->className());
    if (!w.objectName().isEmpty()) name += QLatin1Char(' ') + w.objectName();
    return name;
}

// Where a widget sits: its window's class, then its own class and name.
QString placeOf(const QWidget& w)
{
    const QWidget* top = w.window();
    return top == &w ? nameOf(w) : nameOf(*top) + QLatin1String(" / ") + nameOf(w);
}

void accessibleTexts(QAccessibleInterface* iface, const QString& where, std::vector<Text>& out, int depth)
{
    if (iface == nullptr || !iface->isValid() || depth > 30) return;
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
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) continue;
        // A child widget is read from its own place.
        if (QObject* o = child->object(); o && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) continue;
        QString at = here + QLatin1String(" > ") + QString::number(i);
        if (QObject* o = child->object(); o && o->isWidgetType()) at = placeOf(*static_cast<QWidget*>(o));
        accessibleTexts(child, at, out, depth + 1);
    }
}

}  // namespace

bool cyrillic(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
    return false;
}

std::vector<Text> windowTexts(QWidget& window)
{
    std::vector<Text> out;
    const QString where = nameOf(window);
    if (!window.windowTitle().isEmpty()) out.push_back({where + QLatin1String(" title"), window.windowTitle()});
    // Painted by each visible control on its own, so a text names its control.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow()) continue;
        TextDevice device(w->size().expandedTo(QSize(1, 1)));
        w->render(&device, {}, {}, QWidget::DrawWindowBackground);
        for (const QString& t : device.engine.texts)
            if (!t.isEmpty()) out.push_back({placeOf(*w) + QLatin1String(" painted"), t});
    }
    accessibleTexts(QAccessible::queryAccessibleInterface(&window), where, out, 0);
    return out;
}

std::vector<Text> screenTexts()
{
    std::vector<Text> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        std::vector<Text> more = windowTexts(*w);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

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
        case Kind::Wait: break;
        }
    }
    return out;
}

std::string cyrillicOnes(const std::vector<Text>& texts)
{
    // Cells of one table with the same text are named once; a control with
    // many texts (a help page) by its first few.
    static const QRegularExpression child(QStringLiteral(" > \\d+"));
    QStringList lines;
    std::map<QString, int> perPlace;
    for (const Text& t : texts) {
        if (!cyrillic(t.text)) continue;
        QString where = t.where;
        where.replace(child, QStringLiteral(" > *"));
        const QString line = where + QLatin1String(": ") + t.text.left(120);
        if (lines.contains(line)) continue;
        if (++perPlace[where] == 4) lines.append(where + QLatin1String(": ..."));
        if (perPlace[where] <= 3) lines.append(line);
    }
    return lines.isEmpty() ? std::string() : lines.join(QLatin1Char('\n')).toStdString() + '\n';
}

Heard::Heard()
{
    ui::testing::setReaderRecorder([this](QAccessibleEvent& event) {
        QAccessibleInterface* about = event.accessibleInterface();
        if (about == nullptr || !about->isValid()) return;
        QObject* o = about->object();
        const QString where = QStringLiteral("told to readers of ") +
                              (o && o->isWidgetType() ? placeOf(*static_cast<QWidget*>(o)) : QStringLiteral("an object")) +
                              QStringLiteral(" [role 0x%1]").arg(QString::number(about->role(), 16));
        for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
            const QString t = about->text(kind);
            if (!t.isEmpty()) texts_.push_back({where, t});
        }
    });
}

Heard::~Heard() { ui::testing::setReaderRecorder(nullptr); }

std::vector<Text> Heard::take() { return std::exchange(texts_, {}); }

}  // namespace shown
