// SPDX-License-Identifier: GPL-3.0-or-later
// The program's icon: a flip-flop block on a tile, as plain shapes on a
// 256-unit square, written as SVG and drawn into PNGs of any size.
#pragma once

#include <string>
#include <vector>

namespace icon {

struct Point {
    double x = 0;
    double y = 0;
};

// A closed polygon (filled when fill is set) or an open polyline.
struct Shape {
    std::vector<Point> points;
    bool closed = true;
    std::string fill;    // "#rrggbb" or empty for none
    std::string stroke;  // "#rrggbb" or empty for none
    double width = 0;
    double radius = 0;   // corner radius of a rectangle, or a circle's radius
    enum Kind { Path, Rect, Circle } kind = Path;
};

// The shapes, back to front.
std::vector<Shape> shapes();

// The shapes as an SVG document of the given size in pixels.
std::string svg(const std::vector<Shape>& shapes, int size);

}  // namespace icon
