// While the pointer drags, the canvas paints only the places that changed. What it shows must
// be, pixel for pixel, what a whole new frame shows.
#include "CrowdedDiagram.h"
#include "EndNotation.h"
#include "ModelFixture.h"
#include "app/NorvaneApp.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Relationship.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace norvane::test {
namespace {

std::string FirstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "none";
}

class ChangedRepaintTest : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // A number as long as a file may hold, wider than its circle.
        auto *why = doc.Add(std::make_unique<DesignJustification>(&doc));
        why->SetNumber(123456789);
        DiagramEdits(doc).MoveItem(*why, 230 - why->X(), 140 - why->Y());
        view.resize(640, 480);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > 0; }));
    }

    QWidget *Canvas() { return view.viewport(); }

    // Presses at `from`, moves the pointer by each step in turn, each move shown before the
    // next, and releases. After every move the picture must match a whole new frame.
    void Drag(const char *what, Point from, const std::vector<QPoint> &steps)
    {
        SCOPED_TRACE(what);
        QPoint at(from.x, from.y);
        // The press may select: a whole frame shows it first.
        const int pressed = view.PresentedFrames();
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > pressed; }));
        const int changedBefore = view.ChangedFrames();
        for (const QPoint &step : steps) {
            at += step;
            QTest::mouseMove(Canvas(), at);
            // The frame the move asked for, if any: a snapped end may not have moved.
            QCoreApplication::processEvents();
            const QImage changed = view.ShownFrame().copy();
            const int presented = view.PresentedFrames();
            view.RequestRepaint();
            ASSERT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > presented; }));
            EXPECT_TRUE(changed == view.ShownFrame())
                << "after the move to " << at.x() << ", " << at.y() << ": "
                << FirstDifference(changed, view.ShownFrame());
        }
        // A scaled canvas paints whole frames.
        if (Canvas()->devicePixelRatioF() == 1.0)
            EXPECT_GT(view.ChangedFrames(), changedBefore) << "no move painted only changed places";
        else
            EXPECT_EQ(view.ChangedFrames(), changedBefore) << "a scaled canvas paints whole frames";
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, at);
    }

    Entity &EntityNamed(const std::string &name)
    {
        for (Entity *e : doc.GetEntities()) {
            if (e->Name() == name)
                return *e;
        }
        throw std::runtime_error("no entity " + name);
    }

    DocumentSession session{CrowdedDiagram(), QString(), QStringLiteral("Crowded")};
    NorvaneDoc &doc = session.Doc();
    NorvaneView view{session, NorvaneApp::Instance().Canvas()};
};

TEST_F(ChangedRepaintTest, DragsShowWhatAWholeFrameShows)
{
    // Long steps and short ones, over other boxes and lines, back over where they started.
    const std::vector<QPoint> steps{{13, 7}, {40, -25}, {3, 90}, {-70, 10}, {1, 1}, {-60, -80}};

    // A subtype with attributes, its relationships and both hierarchy lines.
    Drag("entity", EntityNamed("E128").GetCenter(), steps);

    // One of the ten subtypes of a supertype.
    Drag("one of many subtypes", EntityNamed("S4").GetCenter(), steps);

    // The bar of a supertype, which moves up and down only.
    const Entity &super = EntityNamed("E127");
    ASSERT_FALSE(super.Subtypes().empty());
    Drag("hierarchy bar", {(super.BarLeft() + super.BarRight()) / 2, super.BarY()}, steps);

    // An end of a relationship whose end lies on the canvas, dragged around its entity.
    const Relationship *ended = nullptr;
    for (const Relationship *r : doc.GetRelationships()) {
        const Point p = EndNotationPoint(*r, 1);
        if (p.x > 60 && p.x < 580 && p.y > 60 && p.y < 420 && !doc.HasItemAt(p.x, p.y, r)) {
            ended = r;
            break;
        }
    }
    ASSERT_NE(ended, nullptr);
    Drag("relationship end", EndNotationPoint(*ended, 1), steps);

    // The justification circle, and a rubber band from where nothing lies.
    Drag("justification", {230, 140}, steps);
    Point empty{-1, -1};
    for (int32_t x = 300; x < 600 && empty.x < 0; x += 3) {
        for (int32_t y = 300; y < 450 && empty.x < 0; y += 3) {
            if (!doc.HasItemAt(x, y, nullptr))
                empty = {x, y};
        }
    }
    ASSERT_GE(empty.x, 0);
    Drag("rubber band", empty, {{-40, -30}, {-90, -10}, {-30, -60}, {50, 20}});
}

} // namespace
} // namespace norvane::test
