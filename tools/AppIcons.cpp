/*
 * Draws the application's money bag icon and the hospital's cross on transparent canvases. Shapes
 * are painted back to front: a dark or grey shape goes down first and a slightly smaller one over
 * it leaves the rim visible, so the order of the calls matters.
 */
#include "tools/Pictures.h"

namespace zarvok::assets {

namespace {

constexpr double designSize = 32.0; // icons are drawn on a 32-unit grid
constexpr int smoothing = 4;

} // namespace

Canvas appIcon(int size)
{
    // At size 16 the scale is 0.5 pixels per unit, so the coordinates below serve both sizes
    // unchanged.
    Canvas canvas(size, size, size / designSize, smoothing, transparent);
    const Colour outline{70, 45, 20};
    const Colour cloth{205, 165, 95};
    const Point flaps[] = {{9.5, 1.5}, {13.5, 5.0}, {16.0, 2.5}, {18.5, 5.0}, {22.5, 1.5}, {20.5, 9.0}, {11.5, 9.0}};
    canvas.fillPolygon(flaps, outline);
    const Point innerFlaps[] = {{11.0, 3.2}, {13.6, 6.2}, {16.0, 4.0}, {18.4, 6.2}, {21.0, 3.2}, {19.8, 8.5}, {12.2, 8.5}};
    canvas.fillPolygon(innerFlaps, cloth);
    canvas.fillEllipse({16.0, 20.5}, 12.5, 11.0, outline);
    canvas.fillEllipse({16.0, 20.5}, 11.3, 9.8, cloth);
    canvas.fillEllipse({12.5, 17.0}, 4.0, 3.0, {230, 200, 140}); // where the light falls
    canvas.strokeLine({11.0, 9.0}, {21.0, 9.0}, 2.2, {150, 40, 30});

    // The dollar sign: an S from two bowls, and a bar through it.
    const Colour green{0, 110, 40};
    // The angles run backwards, from the upper right over the top and down the left side. This
    // bowl ends at (16, 20.1), exactly where the lower one starts, so the joined points form one
    // unbroken S.
    std::vector<Point> letterS = arc({16.0, 17.6}, 3.4, 2.5, -20.0, -270.0);
    const std::vector<Point> lower = arc({16.0, 22.6}, 3.4, 2.5, -90.0, 160.0);
    letterS.insert(letterS.end(), lower.begin(), lower.end());
    canvas.strokePolyline(letterS, 2.0, green);
    canvas.strokeLine({16.0, 13.5}, {16.0, 27.0}, 1.5, green);
    return canvas;
}

Canvas hospitalIcon()
{
    Canvas canvas(32, 32, 1.0, smoothing, transparent);
    canvas.fillRoundRect(0.5, 0.5, 31.5, 31.5, 5.0, {150, 150, 150});
    canvas.fillRoundRect(1.5, 1.5, 30.5, 30.5, 4.0, {255, 255, 255});
    const Colour red{220, 20, 20};
    canvas.fillRect(12.0, 5.0, 20.0, 27.0, red);
    canvas.fillRect(5.0, 12.0, 27.0, 20.0, red);
    return canvas;
}

} // namespace zarvok::assets
