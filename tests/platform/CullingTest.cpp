// The canvas lays out every item but paints only what meets the visible area. Its picture must
// be the one a full drawing gives, pixel for pixel, and hit tests must be right after the
// layout alone.
#include "CrowdedDiagram.h"
#include "DiagramBuilder.h"
#include "SampleDiagram.h"

#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/DrawingTools.h"
#include "model/Label.h"
#include "platform/qt/QtSurface.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace norvane::test {
namespace {

const QSize Canvas(640, 480);

// The sample design, with a selected entity and relationship and a hovered note.
std::unique_ptr<NorvaneDoc> Sample()
{
    auto doc = std::make_unique<NorvaneDoc>();
    SampleDiagram sample(*doc);
    sample.student->SetSelected(true);
    sample.offers->SetSelected(true);
    sample.note->HitTestHandles(sample.note->GetCenter());
    return doc;
}

QImage Rendered(const std::function<void(QtSurface &)> &draw, Point origin)
{
    QImage image(Canvas, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtSurface surface(painter);
    surface.SetWindowOrigin(origin);
    draw(surface);
    return image;
}

// The canvas's way: layout, then only what meets the visible part.
QImage Culled(const NorvaneDoc &doc, Point origin)
{
    return Rendered(
        [&](QtSurface &s) {
            LayoutDiagram(s, doc, DrawingTools{});
            DrawDiagramArea(
                s,
                doc,
                DrawingTools{},
                {origin.x, origin.y, origin.x + Canvas.width(), origin.y + Canvas.height()});
        },
        origin);
}

// Everything, as the canvas drew before: a second full drawing, once the first has measured.
QImage FullSettled(const NorvaneDoc &doc, Point origin)
{
    Rendered([&](QtSurface &s) { DrawDiagram(s, doc, DrawingTools{}); }, origin);
    return Rendered([&](QtSurface &s) { DrawDiagram(s, doc, DrawingTools{}); }, origin);
}

int DarkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

// The first pixel where the two pictures differ, for the failure message.
std::string FirstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "none";
}

TEST(Culling, VisiblePartIsPixelIdenticalToTheFullDrawing)
{
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<NorvaneDoc>()> make;
        std::vector<Point> origins;
    } cases[] = {
        // Scrolled so that items straddle every edge, and off to where only lines pass.
        {"sample", Sample, {{0, 0}, {150, 250}, {-300, -200}, {430, 310}}},
        {"large", CrowdedDiagram, {{0, 0}, {-463, -351}, {597, 233}, {-1200, 600}, {1100, -900}}},
    };
    for (const auto &c : cases) {
        for (const Point &origin : c.origins) {
            // Separate documents: the culled picture must be right on the first rendering,
            // with nothing measured by an earlier one.
            const auto full = c.make();
            const auto culled = c.make();
            const QImage expected = FullSettled(*full, origin);
            const QImage actual = Culled(*culled, origin);
            EXPECT_GT(DarkPixels(expected), 200) << c.name << " shows too little to compare";
            EXPECT_TRUE(actual == expected) << c.name << " at " << origin.x << ", " << origin.y
                                            << ": " << FirstDifference(actual, expected);
        }
    }
}

TEST(Culling, LayoutAloneMeasuresWhatHitTestsUse)
{
    // One document only laid out, one drawn twice over: both must agree on every measured
    // size and place, and the layout must paint nothing.
    NorvaneDoc laidOut;
    SampleDiagram sample(laidOut);
    NorvaneDoc drawn;
    SampleDiagram reference(drawn);
    EXPECT_FALSE(sample.enrols->HitTest(sample.enrols->Position())) << "nothing is measured yet";

    const QImage blank
        = Rendered([&](QtSurface &s) { LayoutDiagram(s, laidOut, DrawingTools{}); }, {0, 0});
    EXPECT_EQ(DarkPixels(blank), 0);
    FullSettled(drawn, {0, 0});

    const auto &a = laidOut.Objects();
    const auto &b = drawn.Objects();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        Rect boundsA{0, 0, 0, 0};
        Rect boundsB{0, 0, 0, 0};
        a[i]->ExtendBounds(boundsA);
        b[i]->ExtendBounds(boundsB);
        EXPECT_EQ(boundsA, boundsB) << "item " << i;
    }
    for (const auto &[mine, theirs] : {std::pair{sample.student, reference.student},
                                       std::pair{sample.person, reference.person},
                                       std::pair{sample.section, reference.section}}) {
        EXPECT_EQ(mine->Height(), theirs->Height());
        EXPECT_EQ(mine->BarLeft(), theirs->BarLeft());
        EXPECT_EQ(mine->BarRight(), theirs->BarRight());
        EXPECT_EQ(mine->BarY(), theirs->BarY());
    }
    for (const auto &[mine, theirs] :
         {std::pair{sample.enrols, reference.enrols}, std::pair{sample.offers, reference.offers}}) {
        EXPECT_EQ(mine->TextRect(), theirs->TextRect());
        for (int end : {1, 2}) {
            const RelationshipEnd &m = std::as_const(*mine).End(end);
            const RelationshipEnd &t = std::as_const(*theirs).End(end);
            EXPECT_EQ(m.attachX, t.attachX);
            EXPECT_EQ(m.attachY, t.attachY);
            EXPECT_EQ(m.side, t.side);
        }
    }
    EXPECT_EQ(sample.grade->TextRect(), reference.grade->TextRect());

    // And the hit tests that read them answer.
    EXPECT_TRUE(sample.enrols->HitTest(sample.enrols->Position()));
    EXPECT_TRUE(sample.grade->HitTest(sample.grade->Position()));
    const Rect box = sample.student->Box();
    EXPECT_TRUE(sample.student->HitTest({box.left + 2, box.bottom - 2}));
    EXPECT_FALSE(sample.student->HitTest({box.left + 2, box.bottom + 1}));
    EXPECT_TRUE(sample.person->HitTestBar({sample.person->GetCenter().x, sample.person->BarY()}));
    // An end is grabbed on its first units, from the attachment point towards the box.
    const RelationshipEnd &end = sample.enrols->End1();
    const Point towards[] = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}};
    ASSERT_GE(end.side, 0);
    ASSERT_LT(end.side, 4);
    const Point step = towards[end.side];
    EXPECT_EQ(sample.enrols->HitTestEnds({end.attachX + step.x, end.attachY + step.y}), 1);
}

} // namespace
} // namespace norvane::test
