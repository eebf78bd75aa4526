#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zarvok::assets {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
};

inline constexpr Colour transparent{0, 0, 0, 0};

struct Point {
    double x;
    double y;
};

// Points along an elliptic arc, angles in degrees, 0 pointing right and 90 down.
std::vector<Point> arc(Point centre, double rx, double ry, double fromDegrees, double toDegrees);

// A picture drawn with filled shapes. Shapes are given in design units;
// `scale` pixels per unit lets one drawing serve several icon sizes. Each
// pixel is sampled `samples` × `samples` times: 1 gives hard edges (for
// bitmaps keyed on one transparent colour), more gives smooth edges.
class Canvas {
public:
    Canvas(int width, int height, double scale, int samples, Colour background);

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const;
    void set(int x, int y, Colour colour);

    void fillRect(double left, double top, double right, double bottom, Colour colour);
    void fillRoundRect(double left, double top, double right, double bottom, double radius, Colour colour);
    void fillEllipse(Point centre, double rx, double ry, Colour colour);
    void fillPolygon(std::span<const Point> corners, Colour colour);
    void strokeLine(Point from, Point to, double thickness, Colour colour);
    void strokePolyline(std::span<const Point> points, double thickness, Colour colour);

private:
    void fill(const std::function<bool(Point)>& inside, Colour colour);
    void blend(int x, int y, Colour colour, double coverage);

    int width_;
    int height_;
    double scale_;
    int samples_;
    std::vector<Colour> pixels_;
};

} // namespace zarvok::assets
