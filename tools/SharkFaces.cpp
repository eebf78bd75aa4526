/*
 * Paints five cartoon portraits on 32 by 32 canvases. sharkFace picks a painter by position, and
 * each painter combines the shared helpers for clothes, head, ears, eyes and nose with shapes of
 * its own. Later shapes cover earlier ones, so the order of calls is part of the drawing: clothes
 * come first, ears go under the head, and features go on top.
 */
#include "tools/Pictures.h"

#include <algorithm>

namespace zarvok::assets {

namespace {

constexpr Colour outline{45, 30, 25};
constexpr Colour white{255, 255, 255};
constexpr Colour lips{140, 40, 40};
// Shared by head and hair only. Eyes, noses and mouths use absolute positions, so moving this
// would leave them behind.
constexpr Point headCentre{16.0, 15.0};

// Factors below 1 darken and above 1 lighten, capped at 255: 245 * 1.08 is 264.6 and becomes 255.
// Alpha is kept.
Colour shade(Colour c, double factor)
{
    const auto scale = [factor](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255.0, v * factor)); };
    return {scale(c.r), scale(c.g), scale(c.b), c.a};
}

// Shoulders in a suit, a white collar and a tie, with the neck above.
void clothes(Canvas& canvas, Colour suit, Colour tie, Colour skin)
{
    canvas.fillRect(12.5, 20.0, 19.5, 28.0, outline);
    canvas.fillRect(13.5, 20.0, 18.5, 28.0, shade(skin, 0.85));
    // The centre lies below the canvas, so only the top of the ellipse shows, as shoulders rising
    // to y = 26.5. It also covers the foot of the neck.
    canvas.fillEllipse({16.0, 37.0}, 15.5, 10.5, outline);
    canvas.fillEllipse({16.0, 37.0}, 14.5, 9.5, suit);
    const Point collar[] = {{11.5, 26.5}, {16.0, 32.0}, {20.5, 26.5}};
    canvas.fillPolygon(collar, white);
    const Point knot[] = {{14.8, 27.0}, {17.2, 27.0}, {18.0, 32.0}, {14.0, 32.0}};
    canvas.fillPolygon(knot, tie);
}

void head(Canvas& canvas, double rx, double ry, Colour skin)
{
    // The larger ellipse underneath leaves a rim 0.9 wide as the outline; ears and eyes are
    // outlined the same way.
    canvas.fillEllipse(headCentre, rx + 0.9, ry + 0.9, outline);
    canvas.fillEllipse(headCentre, rx, ry, skin);
}

// Hair as a cap over the head's top, down to a hairline `depth` units below the crown.
void hair(Canvas& canvas, double rx, double ry, double depth, Colour colour)
{
    // Angles from 180 to 360 run over the top of an ellipse. The hairline goes back from right to
    // left, so the joined points form one ring; run the same way as the cap, the edges would
    // cross. With ry 11 and depth 5 the hairline peaks at y = 9, five below the crown at 4.
    std::vector<Point> cap = arc(headCentre, rx + 1.2, ry + 1.2, 185.0, 355.0);
    const std::vector<Point> hairline = arc(headCentre, rx - 0.3, ry - depth, -5.0, -175.0);
    cap.insert(cap.end(), hairline.begin(), hairline.end());
    canvas.fillPolygon(cap, colour);
}

void ear(Canvas& canvas, Point centre, double rx, double ry, Colour skin)
{
    canvas.fillEllipse(centre, rx + 0.8, ry + 0.8, outline);
    canvas.fillEllipse(centre, rx, ry, skin);
    canvas.fillEllipse({centre.x, centre.y + 0.3}, rx * 0.5, ry * 0.6, shade(skin, 0.8));
}

void eye(Canvas& canvas, Point centre, double rx, double ry, double look, Colour iris)
{
    canvas.fillEllipse(centre, rx + 0.5, ry + 0.5, outline);
    canvas.fillEllipse(centre, rx, ry, white);
    // The iris takes three quarters of the smaller radius, so it fits a narrow eye. look slides
    // iris and pupil sideways and nothing clips them to the white, so keep look plus r within rx:
    // Lenny's big eye has 0.5 + 2.1 against 3.0.
    const double r = std::min(rx, ry) * 0.75;
    canvas.fillEllipse({centre.x + look, centre.y}, r, r, iris);
    canvas.fillEllipse({centre.x + look, centre.y}, r * 0.5, r * 0.5, outline);
}

void nose(Canvas& canvas, Colour skin)
{
    canvas.fillEllipse({16.0, 19.0}, 1.6, 2.3, shade(skin, 0.82));
    canvas.fillEllipse({15.6, 18.5}, 0.6, 0.9, shade(skin, 1.08));
}

// Odd Lenny: wild orange spikes, one big eye and one small, a crooked mouth.
void oddLenny(Canvas& canvas)
{
    const Colour skin{245, 215, 185};
    clothes(canvas, {110, 60, 140}, {240, 200, 40}, skin);
    head(canvas, 9.0, 11.0, skin);
    // The points zigzag from left to right over the skull, then the last three return along the
    // forehead to close the shape.
    const Point spikes[] = {{6.0, 13.0}, {3.5, 5.0},  {9.0, 7.5},  {9.5, 0.5},  {13.0, 5.0},  {16.5, 0.0},
                            {19.0, 5.0}, {23.0, 0.5}, {23.0, 7.5}, {28.5, 4.5}, {26.0, 13.0}, {24.0, 9.0},
                            {16.0, 7.5}, {8.0, 9.0}};
    canvas.fillPolygon(spikes, {235, 110, 20});
    eye(canvas, {11.8, 14.5}, 3.0, 2.8, 0.5, {40, 140, 60});
    eye(canvas, {20.8, 15.3}, 1.6, 1.4, -0.3, {40, 140, 60});
    canvas.strokeLine({8.5, 10.5}, {14.5, 9.8}, 1.0, outline);
    nose(canvas, skin);
    const Point mouth[] = {{11.5, 23.5}, {13.5, 22.5}, {15.5, 23.6}, {17.8, 22.6}, {20.5, 21.8}};
    canvas.strokePolyline(mouth, 1.2, lips);
}

// One-eyed Wilbur: slicked black hair, an eye patch, a scar and stubble.
void oneEyedWilbur(Canvas& canvas)
{
    const Colour skin{225, 180, 140};
    clothes(canvas, {60, 60, 70}, {150, 20, 20}, skin);
    head(canvas, 9.0, 11.0, skin);
    hair(canvas, 9.0, 11.0, 5.0, {35, 28, 25});
    // The low alpha lets the skin show through. The mouth is drawn later, so it is not tinted.
    canvas.fillEllipse({16.0, 22.5}, 6.5, 4.0, {70, 50, 40, 55}); // stubble
    eye(canvas, {11.5, 15.0}, 2.3, 1.6, 0.3, {90, 60, 30});
    canvas.strokeLine({8.8, 11.8}, {14.2, 13.0}, 1.1, outline);
    // The strap runs across the face first and the patch then sits over it, where a second eye
    // would be; that is why eye is called once here.
    canvas.strokeLine({7.0, 11.0}, {25.5, 17.5}, 0.9, {20, 20, 20});
    canvas.fillEllipse({20.5, 15.0}, 3.2, 2.8, {20, 20, 20});
    const Colour scar{170, 60, 60};
    canvas.strokeLine({9.0, 18.0}, {12.0, 21.5}, 0.8, scar);
    canvas.strokeLine({9.6, 20.4}, {11.6, 19.2}, 0.6, scar);
    nose(canvas, skin);
    canvas.strokePolyline(arc({16.0, 25.5}, 3.2, 1.8, 205.0, 335.0), 1.2, lips);
}

// Laughing Max: bald and shiny, eyes squeezed shut, a wide open laugh.
void laughingMax(Canvas& canvas)
{
    const Colour skin{240, 190, 150};
    clothes(canvas, {170, 30, 30}, {240, 200, 40}, skin);
    // Both ears reach inside the head's edge, and the head drawn next hides that part, so they
    // look attached.
    ear(canvas, {6.8, 15.5}, 1.8, 2.8, skin);
    ear(canvas, {25.2, 15.5}, 1.8, 2.8, skin);
    head(canvas, 9.0, 11.0, skin);
    canvas.fillEllipse({8.0, 11.5}, 1.6, 3.0, {150, 150, 150});
    canvas.fillEllipse({24.0, 11.5}, 1.6, 3.0, {150, 150, 150});
    canvas.fillEllipse({12.0, 7.0}, 2.6, 1.5, {255, 255, 255, 160}); // a shine on the scalp
    canvas.strokePolyline(arc({11.8, 15.8}, 2.2, 1.7, 195.0, 345.0), 1.2, outline);
    canvas.strokePolyline(arc({20.2, 15.8}, 2.2, 1.7, 195.0, 345.0), 1.2, outline);
    canvas.fillEllipse({9.5, 19.5}, 2.0, 1.3, {240, 110, 110, 120});
    canvas.fillEllipse({22.5, 19.5}, 2.0, 1.3, {240, 110, 110, 120});
    nose(canvas, skin);
    // Angles from 0 to 180 give the lower half of an ellipse, flat side up. A smaller half in dark
    // red over the outline colour leaves a rim along the curve.
    std::vector<Point> mouth = arc({16.0, 20.8}, 6.0, 5.0, 0.0, 180.0);
    canvas.fillPolygon(mouth, outline);
    mouth = arc({16.0, 20.8}, 5.0, 4.0, 0.0, 180.0);
    canvas.fillPolygon(mouth, {120, 20, 30});
    // The teeth hang from the flat edge and are narrow enough to stay inside the red at their
    // lower corners. The tongue sits below them.
    canvas.fillRect(11.5, 20.8, 20.5, 22.2, white);
    canvas.fillEllipse({16.0, 23.6}, 2.6, 1.1, {230, 110, 120});
}

// Strange ear Leonard: one huge ear with a gold ring, one small one, shifty eyes.
void strangeEarLeonard(Canvas& canvas)
{
    const Colour skin{235, 195, 160};
    clothes(canvas, {90, 100, 60}, {200, 120, 30}, skin);
    // Reaches from x = 1.2 to 11.2, but the head covers everything right of about x = 8.
    ear(canvas, {6.2, 15.0}, 5.0, 7.5, skin);
    ear(canvas, {24.8, 15.5}, 1.8, 2.8, skin);
    // A full circle, set so that its top overlaps the lobe of the big ear.
    canvas.strokePolyline(arc({5.5, 23.5}, 1.5, 1.5, 0.0, 360.0), 0.8, {230, 190, 40});
    head(canvas, 8.0, 11.0, skin);
    hair(canvas, 8.0, 11.0, 4.5, {110, 70, 40});
    canvas.strokeLine({13.0, 4.2}, {12.0, 8.0}, 0.7, {70, 45, 25}); // the parting
    // Both eyes share the same look of 0.9, so they glance to the same side.
    eye(canvas, {12.5, 15.0}, 2.1, 1.1, 0.9, {60, 90, 160});
    eye(canvas, {19.5, 15.0}, 2.1, 1.1, 0.9, {60, 90, 160});
    nose(canvas, skin);
    const Point moustache[] = {{12.5, 22.3}, {16.0, 21.0}, {19.5, 22.3}, {16.0, 21.9}};
    canvas.fillPolygon(moustache, {70, 45, 25});
    const Point mouth[] = {{13.0, 23.8}, {17.0, 23.8}, {19.5, 23.0}};
    canvas.strokePolyline(mouth, 1.0, lips);
}

// Zezazuz: green skin, horns, pointed ears, yellow slit eyes, a fang and a goatee.
void zezazuz(Canvas& canvas)
{
    const Colour skin{140, 185, 110};
    const Colour horn{235, 225, 195};
    clothes(canvas, {30, 30, 35}, {180, 20, 20}, skin);
    const Point leftEar[] = {{8.5, 12.0}, {0.8, 7.5}, {8.0, 18.5}};
    const Point rightEar[] = {{23.5, 12.0}, {31.2, 7.5}, {24.0, 18.5}};
    canvas.fillPolygon(leftEar, outline);
    canvas.fillPolygon(rightEar, outline);
    // Smaller triangles in skin colour leave the outline showing round the ears. Their inner ends
    // lie under the head, which must therefore be drawn after them.
    const Point leftEarInner[] = {{8.5, 12.8}, {2.5, 9.0}, {8.5, 17.0}};
    const Point rightEarInner[] = {{23.5, 12.8}, {29.5, 9.0}, {23.5, 17.0}};
    canvas.fillPolygon(leftEarInner, skin);
    canvas.fillPolygon(rightEarInner, skin);
    head(canvas, 8.5, 11.0, skin);
    // Horns come after the head so their bases rest on the scalp. Each outline is an open line
    // from base to tip to base, so no stroke separates horn from head.
    const Point leftHorn[] = {{9.0, 7.5}, {4.5, 0.3}, {12.5, 5.0}};
    const Point rightHorn[] = {{23.0, 7.5}, {27.5, 0.3}, {19.5, 5.0}};
    canvas.fillPolygon(leftHorn, horn);
    canvas.fillPolygon(rightHorn, horn);
    canvas.strokePolyline(leftHorn, 0.7, outline);
    canvas.strokePolyline(rightHorn, 0.7, outline);
    // Drawn here rather than with eye, whose pupil is round: this one is 0.5 wide but as tall as
    // the yellow, which makes the slit.
    for (const double x : {12.0, 20.0}) {
        canvas.fillEllipse({x, 15.0}, 2.8, 1.9, outline);
        canvas.fillEllipse({x, 15.0}, 2.3, 1.4, {250, 215, 40});
        canvas.fillEllipse({x, 15.0}, 0.5, 1.4, outline);
    }
    canvas.strokeLine({8.5, 11.0}, {14.0, 13.2}, 1.2, outline);
    canvas.strokeLine({23.5, 11.0}, {18.0, 13.2}, 1.2, outline);
    nose(canvas, skin);
    canvas.strokePolyline(arc({16.0, 20.0}, 5.0, 3.0, 20.0, 160.0), 1.2, outline);
    // The fang's top edge lies on the mouth line, so it has to follow the mouth to hang over it.
    const Point fang[] = {{13.0, 22.6}, {15.0, 22.9}, {14.1, 25.0}};
    canvas.fillPolygon(fang, white);
    const Point goatee[] = {{13.5, 25.3}, {18.5, 25.3}, {16.0, 31.0}};
    canvas.fillPolygon(goatee, {25, 25, 25});
}

} // namespace

Canvas sharkFace(int position)
{
    using Painter = void (*)(Canvas&);
    // The order is the roster order. position is used as an index directly, so it must be 0 to 4.
    constexpr Painter painters[] = {oddLenny, oneEyedWilbur, laughingMax, strangeEarLeonard, zezazuz};
    Canvas canvas(32, 32, 1.0, 4, transparent);
    painters[position](canvas);
    return canvas;
}

} // namespace zarvok::assets
