/*
 * Rasterises shapes by asking, for sample points spread over each pixel, whether they lie inside.
 * Each public drawing method supplies such a test in design units; fill counts the hits and blend
 * mixes the colour in by the share covered. A later shape therefore covers an earlier one, and
 * painting the same edge twice makes it denser.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvok::assets {

namespace {

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // `along` is the nearest spot on the segment, 0 at a and 1 at b. Clamping it gives strokes
    // round ends, and a segment of zero length is treated as the point a.
    const double along = lengthSquared == 0.0 ? 0.0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy));
}

} // namespace

// Returns 17 points, both ends included. A `toDegrees` below `fromDegrees` walks the arc the other
// way round.
std::vector<Point> arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees)
{
    constexpr int steps = 16;
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i) {
        const double angle = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * std::numbers::pi / 180.0;
        points.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return points;
}

Canvas::Canvas(int width, int height, double scale, int samples, Colour background)
    : width_(width), height_(height), scale_(scale), samples_(samples),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background)
{
}

// Unlike set, this does not check its range, so the caller must stay within the canvas.
Colour Canvas::at(int x, int y) const
{
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Canvas::set(int x, int y, Colour colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = colour;
}

void Canvas::fillRect(double left, double top, double right, double bottom, Colour colour)
{
    // Left and top belong to the rectangle, right and bottom do not, so two rectangles sharing an
    // edge never both claim a sample on it.
    fill([=](Point p) { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }, colour);
}

void Canvas::fillRoundRect(double left, double top, double right, double bottom, double radius, Colour colour)
{
    fill(
        [=](Point p) {
            // How far p reaches into a corner zone, or 0 between the zones. With left 0.5 and
            // radius 5, a point at x = 1.5 gives 4. The radius test can thus fail only near the
            // corners.
            const double dx = std::max({left + radius - p.x, p.x - (right - radius), 0.0});
            const double dy = std::max({top + radius - p.y, p.y - (bottom - radius), 0.0});
            return p.x >= left && p.x < right && p.y >= top && p.y < bottom && dx * dx + dy * dy <= radius * radius;
        },
        colour);
}

void Canvas::fillEllipse(Point centre, double rx, double ry, Colour colour)
{
    fill(
        [=](Point p) {
            const double dx = (p.x - centre.x) / rx;
            const double dy = (p.y - centre.y) / ry;
            return dx * dx + dy * dy <= 1.0;
        },
        colour);
}

void Canvas::fillPolygon(std::span<const Point> corners, Colour colour)
{
    const std::vector<Point> polygon(corners.begin(), corners.end());
    fill(
        [&polygon](Point p) {
            // Even-odd rule: count the edges a ray to the right crosses.
            bool inside = false;
            // j trails i by one and starts at the last corner, so the closing edge is included
            // without repeating the first corner.
            for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
                const Point& a = polygon[i];
                const Point& b = polygon[j];
                // The first comparison holds only when the ends lie on different sides of p.y, so
                // b.y - a.y cannot be zero in the division.
                if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                    inside = !inside;
            }
            return inside;
        },
        colour);
}

void Canvas::strokeLine(Point from, Point to, double thickness, Colour colour)
{
    fill([=](Point p) { return distanceToSegment(p, from, to) <= thickness / 2.0; }, colour);
}

void Canvas::strokePolyline(std::span<const Point> points, double thickness, Colour colour)
{
    const std::vector<Point> line(points.begin(), points.end());
    // One pass over the whole line, so that overlapping joints are not painted twice.
    fill(
        [&line, thickness](Point p) {
            // Starts at 1 because a segment needs two points; a line of fewer paints nothing.
            for (std::size_t i = 1; i < line.size(); ++i)
                if (distanceToSegment(p, line[i - 1], line[i]) <= thickness / 2.0)
                    return true;
            return false;
        },
        colour);
}

// Tests samples in the whole canvas for each shape, however small. With 4 samples a side they sit
// at 0.125, 0.375, 0.625 and 0.875 of the pixel, and dividing by the scale takes them back to
// design units.
void Canvas::fill(const std::function<bool(Point)>& inside, Colour colour)
{
    const double step = 1.0 / samples_;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            int hits = 0;
            for (int sy = 0; sy < samples_; ++sy)
                for (int sx = 0; sx < samples_; ++sx)
                    if (inside({(x + (sx + 0.5) * step) / scale_, (y + (sy + 0.5) * step) / scale_}))
                        ++hits;
            // Skipping pixels without a hit also keeps blend from dividing 0 by 0 on a transparent
            // background.
            if (hits > 0)
                blend(x, y, colour, static_cast<double>(hits) / (samples_ * samples_));
        }
}

// Porter-Duff "over" with the shape's coverage as extra opacity.
void Canvas::blend(int x, int y, Colour colour, double coverage)
{
    const Colour below = at(x, y);
    const double top = coverage * colour.a / 255.0;
    const double under = below.a / 255.0 * (1.0 - top);
    const double alpha = top + under;
    const auto mix = [&](std::uint8_t over, std::uint8_t base) {
        // Colours are stored without alpha multiplied in, hence the division. An opaque red of 220
        // covering half of a transparent pixel gives (220 * 0.5) / 0.5 = 220 with alpha 128, so
        // edges fade without darkening.
        return static_cast<std::uint8_t>(std::lround((over * top + base * under) / alpha));
    };
    set(x, y, {mix(colour.r, below.r), mix(colour.g, below.g), mix(colour.b, below.b),
               static_cast<std::uint8_t>(std::lround(alpha * 255.0))});
}

} // namespace zarvok::assets
