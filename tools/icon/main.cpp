// Writes the icon as <dir>/<name>.svg and <dir>/<size>/<name>.png per size.
// Usage: icongen <dir> <name> <size>...
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tools/icon/icon.h"

namespace {

// Writes the icon to disk as one SVG and one PNG per requested size. main() fetches the shape list
// once and passes it to icon::svg() and then to draw() for each size, so both formats come from
// the same data. draw() paints the shapes afresh at each size instead of resampling a larger
// picture.
QColor color(const std::string& c)
{
    return QColor(QString::fromStdString(c));
}

QImage draw(const std::vector<icon::Shape>& shapes, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; clearing them also keeps the area outside the tile's
    // rounded corners transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales pen widths along with coordinates: at size 32 the factor is 0.125, so a 14-unit wire
    // becomes 1.75 pixels wide.
    p.scale(size / 256.0, size / 256.0);
    for (const icon::Shape& s : shapes) {
        // An empty stroke needs NoPen, because a solid pen of width 0 still draws a one-pixel
        // outline in Qt.
        QPen pen = s.stroke.empty() ? QPen(Qt::NoPen) : QPen(color(s.stroke), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(s.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(color(s.fill)));
        switch (s.kind) {
        case icon::Shape::Rect: {
            const QRectF r(QPointF(s.points[0].x, s.points[0].y), QPointF(s.points[1].x, s.points[1].y));
            p.drawRoundedRect(r, s.radius, s.radius);
            break;
        }
        case icon::Shape::Circle:
            p.drawEllipse(QPointF(s.points[0].x, s.points[0].y), s.radius, s.radius);
            break;
        case icon::Shape::Path: {
            QPolygonF polygon;
            for (const icon::Point& pt : s.points)
                polygon << QPointF(pt.x, pt.y);
            if (s.closed)
                p.drawPolygon(polygon);
            else
                p.drawPolyline(polygon);
            break;
        }
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <dir> <name> <size>...\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const std::string name = argv[2];
    const auto shapes = icon::shapes();
    std::ofstream(std::string(argv[1]) + "/" + name + ".svg") << icon::svg(shapes, 256);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi() returns 0 for text that doesn't start with a number, so this rejects that too.
        // Files written for earlier arguments stay.
        if (size <= 0) {
            std::fprintf(stderr, "bad size %s\n", argv[i]);
            return 2;
        }
        const QString sub = dir + QLatin1Char('/') + QString::number(size);
        const QString file = sub + QLatin1Char('/') + QString::fromStdString(name) + QStringLiteral(".png");
        // mkpath() also succeeds when the directory exists, so a rerun works; if it fails, nothing
        // is drawn.
        if (!QDir().mkpath(sub) || !draw(shapes, size).save(file)) {
            std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
