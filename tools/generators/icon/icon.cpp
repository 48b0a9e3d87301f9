// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/generators/icon/icon.h"

#include <sstream>

namespace icon {
namespace {

// Three helpers build Shape values, shapes() lists them in painting order, and svg() writes such a
// list as text. What a shape's points mean depends on its kind: two opposite corners for a
// rectangle, the centre for a circle, the vertices for a path. svg() indexes them on that basis,
// so kind and points must be set together.
const char* const kTile = "#2f5d8a";
const char* const kBody = "#ffffff";
const char* const kInk = "#1b2a3a";
const char* const kWire = "#f2c14e";

Shape rect(double x, double y, double w, double h, double r, const char* fill, const char* stroke, double width)
{
    Shape s;
    s.kind = Shape::Rect;
    // The far corner is stored instead of the size, and svg() subtracts to get it back: x 80 and w
    // 96 give 80 and 176, written as width 96.
    s.points = {{x, y}, {x + w, y + h}};
    s.radius = r;
    s.fill = fill;
    s.stroke = stroke;
    s.width = width;
    return s;
}

Shape line(std::vector<Point> points, const char* stroke, double width)
{
    Shape s;
    // Kind stays Path and fill stays empty, so svg() writes an unfilled polyline.
    s.points = std::move(points);
    s.closed = false;
    s.stroke = stroke;
    s.width = width;
    return s;
}

Shape circle(double x, double y, double r, const char* fill, const char* stroke, double width)
{
    Shape s;
    s.kind = Shape::Circle;
    s.points = {{x, y}};
    s.radius = r;
    s.fill = fill;
    s.stroke = stroke;
    s.width = width;
    return s;
}

}  // namespace

std::vector<Shape> shapes()
{
    std::vector<Shape> s;
    s.push_back(rect(8, 8, 240, 240, 40, kTile, "", 0));
    // Inputs on the left, outputs on the right, the lower output inverted.
    for (double y : {84.0, 172.0}) {
        // The wires meet the block's edges at x = 80 and 176 (80 + 96). The block must come later
        // so that it covers their round ends.
        s.push_back(line({{28, y}, {80, y}}, kWire, 14));
        s.push_back(line({{176, y}, {228, y}}, kWire, 14));
    }
    s.push_back(rect(80, 44, 96, 168, 10, kBody, kInk, 10));
    // The clock mark on the left edge.
    s.push_back(line({{80, 112}, {104, 128}, {80, 144}}, kInk, 9));
    // With half its stroke the circle reaches 16 units out, x 174 to 206, hiding the start of the
    // lower output wire.
    s.push_back(circle(190, 172, 12, kBody, kInk, 8));
    // A T for trigger inside the block.
    s.push_back(line({{128, 76}, {128, 180}}, kInk, 14));
    s.push_back(line({{104, 76}, {152, 76}}, kInk, 14));
    return s;
}

// Only width and height follow size; the viewBox stays at 256, so at size 64 one unit is a quarter
// pixel.
std::string svg(const std::vector<Shape>& shapes, int size)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 256 256\">\n";
    for (const Shape& s : shapes) {
        std::ostringstream paint;
        // SVG fills with black by default, so "none" must be written out.
        paint << " fill=\"" << (s.fill.empty() ? "none" : s.fill) << "\"";
        if (!s.stroke.empty())
            paint << " stroke=\"" << s.stroke << "\" stroke-width=\"" << s.width
                  << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        switch (s.kind) {
        case Shape::Rect:
            out << "  <rect x=\"" << s.points[0].x << "\" y=\"" << s.points[0].y << "\" width=\""
                << s.points[1].x - s.points[0].x << "\" height=\"" << s.points[1].y - s.points[0].y << "\" rx=\""
                << s.radius << "\"" << paint.str() << "/>\n";
            break;
        case Shape::Circle:
            out << "  <circle cx=\"" << s.points[0].x << "\" cy=\"" << s.points[0].y << "\" r=\"" << s.radius << "\""
                << paint.str() << "/>\n";
            break;
        case Shape::Path:
            out << "  <" << (s.closed ? "polygon" : "polyline") << " points=\"";
            for (std::size_t i = 0; i < s.points.size(); ++i)
                out << (i ? " " : "") << s.points[i].x << "," << s.points[i].y;
            out << "\"" << paint.str() << "/>\n";
            break;
        }
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace icon
