// Which pixels the Qt drawing surface covers. Items are laid out to the pixel: a weak entity's
// corner strokes end on the box's last pixel, a bar across a relationship end is 13 pixels
// long, so lines must leave out their end point, and rectangles and ellipses must stay inside
// the pixels of their box, whatever the direction they are drawn in.
#include "platform/geometry.h"
#include "platform/qt/QtSurface.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace norvane {

// Googletest looks up PrintTo by argument-dependent lookup, so it must sit in Rect's own
// namespace; failed comparisons then print the four edges instead of raw bytes.
void PrintTo(const Rect &r, std::ostream *os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace test {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Draws on a white image of size by size units with one pixel per unit, or `scale` pixels.
QImage Drawn(const std::function<void(Surface &)> &draw, qreal scale = 1.0, int size = 48)
{
    // The image is rounded to whole pixels: the default 48 units give 96 pixels at scale 2.0, and
    // 100 units give 50 pixels at scale 0.5.
    QImage image(qRound(size * scale), qRound(size * scale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The scale goes on the painter before the surface wraps it, so each unit the surface draws
    // covers `scale` device pixels; the scaled and shrunk tests below depend on this order.
    painter.scale(scale, scale);
    QtSurface surface(painter);
    draw(surface);
    return image;
}

Pixels Dark(const QImage &image)
{
    Pixels dark;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Gray below 128 counts as dark, so faint anti-aliased fringes are not counted as
            // covered pixels.
            if (qGray(image.pixel(x, y)) < 128)
                dark.emplace(x, y);
        }
    }
    return dark;
}

// The pixels from p towards q, one per step along the longer axis, q itself left out.
Pixels Walk(Point p, Point q)
{
    // dx and dy are the signs of the difference (-1, 0 or 1), so this walk only fits straight and
    // 45-degree lines: {5, 5} to {13, 13} takes 8 steps, (5, 5) through (12, 12). A zero-length
    // line gives an empty set.
    const int dx = (q.x > p.x) - (q.x < p.x);
    const int dy = (q.y > p.y) - (q.y < p.y);
    const int steps = std::max(std::abs(q.x - p.x), std::abs(q.y - p.y));
    Pixels walk;
    for (int i = 0; i < steps; ++i)
        walk.emplace(p.x + i * dx, p.y + i * dy);
    return walk;
}

// The frame lies inside the box, so its right and bottom edges are at right - 1 and bottom - 1;
// the box {5, 5, 6, 6} gives the single pixel (5, 5).
Pixels Outline(const Rect &box)
{
    Pixels outline;
    for (int x = box.left; x < box.right; ++x) {
        outline.emplace(x, box.top);
        outline.emplace(x, box.bottom - 1);
    }
    for (int y = box.top; y < box.bottom; ++y) {
        outline.emplace(box.left, y);
        outline.emplace(box.right - 1, y);
    }
    return outline;
}

Pixels InsideEllipse(const Rect &box)
{
    Pixels inside;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            // EllipseContains is the geometry test the hit test uses, so drawn ellipses are
            // compared against exactly what a click would hit.
            if (EllipseContains(box, {x, y}))
                inside.emplace(x, y);
        }
    }
    return inside;
}

Rect Bounds(const Pixels &pixels)
{
    // Starts inverted and far out so the first Include takes the pixel as it is; an empty set
    // returns this inverted rectangle unchanged.
    Rect r{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const auto &[x, y] : pixels)
        r.Include({x, y, x + 1, y + 1});
    return r;
}

struct LineCase
{
    std::string name;
    Point from;
    Point to;
};

// Lets a failed parameterized case print its name instead of the struct's bytes.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineRule : public ::testing::TestWithParam<LineCase>
{};

TEST_P(LineRule, DrawsFromTheStartUpToButNotIncludingTheEnd)
{
    const LineCase &c = GetParam();
    const Pixels dark = Dark(Drawn([&](Surface &s) {
        s.SelectStock(StockObject::BlackPen);
        s.MoveTo(c.from);
        s.LineTo(c.to);
        // The pen ends on the end point even though its pixel is left out, so a following LineTo
        // continues from there.
        EXPECT_EQ(s.CurrentPosition(), c.to);
    }));
    EXPECT_EQ(dark, Walk(c.from, c.to));
}

// The last argument names each instance after its case, such as
// EveryDirection/LineRule.DrawsFromTheStartUpToButNotIncludingTheEnd/Right.
INSTANTIATE_TEST_SUITE_P(EveryDirection,
                         LineRule,
                         ::testing::Values(LineCase{"Right", {5, 10}, {15, 10}},
                                           LineCase{"Left", {15, 10}, {5, 10}},
                                           LineCase{"Down", {10, 5}, {10, 15}},
                                           LineCase{"Up", {10, 15}, {10, 5}},
                                           LineCase{"DownRight", {5, 5}, {13, 13}},
                                           LineCase{"DownLeft", {13, 5}, {5, 13}},
                                           LineCase{"UpRight", {5, 13}, {13, 5}},
                                           LineCase{"UpLeft", {13, 13}, {5, 5}},
                                           LineCase{"OnePixel", {7, 7}, {8, 7}},
                                           LineCase{"ZeroLength", {7, 7}, {7, 7}}),
                         [](const auto &row) { return row.param.name; });

TEST(SurfaceRules, SlantedLinesTakeOnePixelPerStepAndLeaveOutTheEnd)
{
    const struct
    {
        Point from, to;
    } cases[] = {{{2, 2}, {30, 11}}, {{30, 11}, {2, 2}}, {{20, 3}, {14, 40}}, {{14, 40}, {20, 3}}};
    for (const auto &c : cases) {
        const Pixels dark = Dark(Drawn([&](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.MoveTo(c.from);
            s.LineTo(c.to);
        }));
        // Only the count per major-axis step is checked, not which pixel the minor axis takes: {2,
        // 2} to {30, 11} runs 28 steps across, so it needs 28 dark pixels with 28 distinct x
        // values, the start in and the end out.
        const bool acrossMostly = std::abs(c.to.x - c.from.x) > std::abs(c.to.y - c.from.y);
        const int steps = acrossMostly ? std::abs(c.to.x - c.from.x) : std::abs(c.to.y - c.from.y);
        std::set<int> along;
        for (const auto &[x, y] : dark)
            along.insert(acrossMostly ? x : y);
        const std::string where = std::to_string(c.from.x) + "," + std::to_string(c.from.y);
        EXPECT_EQ(dark.size(), static_cast<size_t>(steps)) << where;
        EXPECT_EQ(along.size(), static_cast<size_t>(steps)) << where;
        EXPECT_TRUE(dark.contains({c.from.x, c.from.y})) << where;
        EXPECT_FALSE(dark.contains({c.to.x, c.to.y})) << where;
    }
}

TEST(SurfaceRules, LinesReachingFarOffTheImageAreCutToIt)
{
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    // The first line spans the whole int32 range and the second runs a million units beyond each
    // side, yet both must come out as exactly the pixels that fall on the 48 by 48 image.
    const Pixels dark = Dark(Drawn([](Surface &s) {
        s.SelectStock(StockObject::BlackPen);
        s.MoveTo({min, 20});
        s.LineTo({max, 20});
        s.MoveTo({-1000000, -999990});
        s.LineTo({1000000, 1000010});
    }));
    Pixels expected;
    for (int x = 0; x < 48; ++x)
        expected.emplace(x, 20);
    // The second line follows y = x + 10, so it is on the image for x from 0 to 37, 38 pixels.
    for (int x = 0; x + 10 < 48; ++x)
        expected.emplace(x, x + 10);
    EXPECT_EQ(dark, expected);
}

TEST(SurfaceRules, DottedLinesAlternateFromTheStart)
{
    // The dots are counted from the start and not from the image: 5 to 15 darkens 5, 7, ..., 13,
    // and the reverse darkens 15, 13, ..., 7. The diagonal {4, 4} to {10, 10} has six steps, so it
    // gets 4, 6 and 8.
    for (const auto &[from, to, expected] :
         {std::tuple{
              Point{5, 10}, Point{15, 10}, Pixels{{5, 10}, {7, 10}, {9, 10}, {11, 10}, {13, 10}}},
          std::tuple{
              Point{15, 10}, Point{5, 10}, Pixels{{15, 10}, {13, 10}, {11, 10}, {9, 10}, {7, 10}}},
          std::tuple{Point{4, 4}, Point{10, 10}, Pixels{{4, 4}, {6, 6}, {8, 8}}}}) {
        const Pixels dark = Dark(Drawn([&](Surface &s) {
            s.SelectPen({PenStyle::Dot, 1, 0x000000});
            s.MoveTo(from);
            s.LineTo(to);
        }));
        EXPECT_EQ(dark, expected) << from.x << "," << from.y;
    }
}

TEST(SurfaceRules, WidePensCoverTheSamePixelsEitherWay)
{
    // The generalization bar: four units thick about its line, with round ends.
    for (const auto &[from, to] :
         {std::pair{Point{10, 20}, Point{30, 20}}, std::pair{Point{20, 10}, Point{20, 30}}}) {
        auto draw = [](Point a, Point b) {
            return Dark(Drawn([&](Surface &s) {
                s.SelectPen({PenStyle::Solid, 4, 0x000000});
                s.MoveTo(a);
                s.LineTo(b);
            }));
        };
        const Pixels forth = draw(from, to);
        // Drawn back to front, the stroke must darken the same pixels.
        EXPECT_EQ(forth, draw(to, from));
        const bool across = from.y == to.y;
        const Rect bounds = Bounds(forth);
        EXPECT_EQ(across ? bounds.Height() : bounds.Width(), 4);
        EXPECT_EQ(across ? bounds.top : bounds.left, 18);
        // The pixels a round-capped stroke of the painter covers, which the surface sets
        // itself for lines like these.
        QImage stroked(48, 48, QImage::Format_RGB32);
        stroked.fill(Qt::white);
        QPainter painter(&stroked);
        painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(from.x, from.y, to.x, to.y);
        painter.end();
        // The wide pen must cover exactly what QPainter's round-capped stroke covers.
        EXPECT_EQ(forth, Dark(stroked));
    }
}

TEST(SurfaceRules, RectanglesKeepTheirRightAndBottomEdgesInside)
{
    // The 2 by 2 and 1 by 1 boxes check that the smallest boxes stay inside their pixels; the 1 by
    // 1 outline is the single pixel (5, 5).
    for (const Rect &box :
         {Rect{2, 2, 12, 12}, Rect{3, 4, 30, 9}, Rect{5, 5, 7, 7}, Rect{5, 5, 6, 6}}) {
        const std::string where = std::to_string(box.left) + "," + std::to_string(box.top) + ","
                                  + std::to_string(box.right) + "," + std::to_string(box.bottom);
        const Pixels hollow = Dark(Drawn([&](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::WhiteBrush);
            s.Rectangle(box);
        }));
        EXPECT_EQ(hollow, Outline(box)) << where;
        const Pixels filled = Dark(Drawn([&](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::BlackBrush);
            s.Rectangle(box);
        }));
        EXPECT_EQ(Bounds(filled), box) << where;
        // Filled with pen and brush, the box must cover each of its pixels exactly once, for
        // example 27 × 5 = 135 pixels for {3, 4, 30, 9}.
        EXPECT_EQ(filled.size(), static_cast<size_t>(box.Width() * box.Height())) << where;
    }
}

TEST(SurfaceRules, EllipsesCoverTheirBoxAndMatchTheHitTest)
{
    // The justification circle, both Optional ovals, a selection mark and an odd size.
    for (const Rect &box : {Rect{10, 10, 34, 34},
                            Rect{10, 10, 16, 22},
                            Rect{10, 10, 22, 16},
                            Rect{10, 10, 14, 14},
                            Rect{7, 9, 20, 18}}) {
        const std::string where = std::to_string(box.Width()) + "x" + std::to_string(box.Height());
        const Pixels filled = Dark(Drawn([&](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::BlackBrush);
            s.Ellipse(box);
        }));
        EXPECT_EQ(Bounds(filled), box) << where;
        EXPECT_EQ(filled, InsideEllipse(box)) << where;

        const Pixels ring = Dark(Drawn([&](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::WhiteBrush);
            s.Ellipse(box);
        }));
        EXPECT_EQ(Bounds(ring), box) << where;
        // The ring is the ellipse's pixels minus those of the box inflated by -1, a one-pixel band
        // that follows the hit test's edge.
        Pixels expected = InsideEllipse(box);
        for (const auto &pixel : InsideEllipse(box.Inflated(-1)))
            expected.erase(pixel);
        EXPECT_EQ(ring, expected) << where;
    }
}

TEST(SurfaceRules, PolygonOutlinesPassThroughEveryCorner)
{
    const std::vector<Point> arrow{{20, 10}, {25, 17}, {15, 17}};
    const Pixels dark = Dark(Drawn([&](Surface &s) {
        s.SelectStock(StockObject::BlackPen);
        s.SelectStock(StockObject::WhiteBrush);
        s.Polygon(arrow);
    }));
    // Unlike LineTo, the closed outline darkens every corner, so the corner (25, 17) pulls the
    // bounds out to right 26 and bottom 18.
    EXPECT_EQ(Bounds(dark), (Rect{15, 10, 26, 18}));
    EXPECT_FALSE(dark.contains({20, 15})); // white inside
    for (const Point &p : arrow)
        EXPECT_TRUE(dark.contains({p.x, p.y})) << p.x << "," << p.y;
}

// On a device with more pixels per unit (a high-resolution screen, a printer) every unit
// becomes a block of device pixels and the shapes keep their places: sharp, never half a
// unit off.
TEST(SurfaceRules, ScaledDrawingCoversWholeUnits)
{
    const Pixels line = Dark(Drawn(
        [](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.MoveTo({5, 10});
            s.LineTo({15, 10});
        },
        2.0));
    // At scale 2, units 5 to 14 of row 10 become pixels 10 to 29 on rows 20 and 21: 20 × 2 = 40
    // pixels.
    EXPECT_EQ(Bounds(line), (Rect{10, 20, 30, 22}));
    EXPECT_EQ(line.size(), 40u);

    // A corner stroke stays within its units: nothing pokes out of the box it cuts.
    const Pixels stroke = Dark(Drawn(
        [](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.MoveTo({10, 16});
            s.LineTo({16, 10});
        },
        2.0));
    // The start unit (10, 16) is drawn and the end unit (16, 10) is not, so the pixels run over x
    // 20 to 31 and y 22 to 33 and never reach the box's top row.
    EXPECT_EQ(Bounds(stroke), (Rect{20, 22, 32, 34}));

    const Pixels box = Dark(Drawn(
        [](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::WhiteBrush);
            s.Rectangle({2, 2, 12, 12});
        },
        3.0));
    EXPECT_EQ(Bounds(box), (Rect{6, 6, 36, 36}));
    // At scale 3, a one-unit frame is three pixels thick: 30 × 30 minus the 24 × 24 inside.
    EXPECT_EQ(box.size(), static_cast<size_t>(30 * 30 - 24 * 24)); // 3 device pixels thick

    const Pixels circle = Dark(Drawn(
        [](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::WhiteBrush);
            s.Ellipse({10, 10, 34, 34});
        },
        2.0));
    EXPECT_EQ(Bounds(circle), (Rect{20, 20, 68, 68}));
    // At scale 2 the circle's centre, unit (22, 22), is pixel (44, 44) and must stay white.
    EXPECT_FALSE(circle.contains({44, 44}));
}

// Shrunk below one pixel per unit, as a preview of a large page does, lines stay visible.
TEST(SurfaceRules, ShrunkDrawingKeepsThinLines)
{
    const Pixels dark = Dark(Drawn(
        [](Surface &s) {
            s.SelectStock(StockObject::BlackPen);
            s.SelectStock(StockObject::WhiteBrush);
            s.Rectangle({10, 10, 70, 50});
            s.MoveTo({10, 80});
            s.LineTo({90, 80});
        },
        0.5,
        100));
    const Rect bounds = Bounds(dark);
    // At scale 0.5 the rectangle's units 10 to 70 fall on pixels 5 to 35 and the line on pixels 5
    // to 45; a pixel of slack on each side allows for rounding.
    EXPECT_GE(bounds.left, 4);
    EXPECT_LE(bounds.right, 46);
    std::set<int> rows;
    for (const auto &[x, y] : dark)
        rows.insert(y);
    // Half-unit positions may round either way, so each edge may land on one of two rows.
    EXPECT_TRUE(rows.contains(5) || rows.contains(6));   // the rectangle's top
    EXPECT_TRUE(rows.contains(40) || rows.contains(39)); // the line
}

} // namespace
} // namespace test
} // namespace norvane
