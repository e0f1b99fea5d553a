/*
 * Tests Label, the document's note box, and DesignJustification, the numbered circle. For labels
 * it covers default numbering and size, handle detection near the edges, resizing through a
 * grabbed handle, hover reporting and drawing that depends on hover and selection. The document's
 * justification label is never drawn, hit, selected or counted in bounds. Justification numbers
 * come from both a document counter and a program-wide counter.
 */
#include "model/Label.h"
#include "FixedArea.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/DesignJustification.h"

namespace norvane::test {
namespace {

using LabelTest = ModelFixture;

TEST_F(LabelTest, NewNoteTakesTheDocumentsNextNumber)
{
    NorvaneDoc doc;
    doc.NextLabelNumber();
    doc.NextLabelNumber();
    Label label(&doc);
    // Two numbers were already taken, so the new note gets the third.
    EXPECT_EQ(label.Text(), "Diagram Note 3");
    EXPECT_EQ(label.Width(), 150);
    EXPECT_EQ(label.Height(), 150);
}

TEST_F(LabelTest, ResizingKeepsTheOppositeEdgeAndAMinimumOfTen)
{
    struct Case
    {
        const char *name;
        LabelHandle handle;
        int32_t width, height;
        int32_t dx, dy;
        Rect expected; // x, y, width, height after the move
    };
    // Each axis is checked separately. A drag that would leave a size below 10 is ignored on that
    // axis, not clamped: width 20 moved by -15 stays 20, while -10 gives exactly 10. Top-left with
    // dy 200 keeps y and height but still applies dx. Edge handles ignore the other axis. Body and
    // None move the whole label.
    const Case cases[] = {
        {"right edge too far left", LabelHandle::Right, 20, 150, -15, 0, {0, 0, 20, 150}},
        {"right edge", LabelHandle::Right, 20, 150, -10, 0, {0, 0, 10, 150}},
        {"top-left too far down", LabelHandle::TopLeft, 150, 150, -5, 200, {-5, 0, 155, 150}},
        {"top-left", LabelHandle::TopLeft, 150, 150, 5, 5, {5, 5, 145, 145}},
        {"bottom-right", LabelHandle::BottomRight, 150, 150, 7, -9, {0, 0, 157, 141}},
        {"left", LabelHandle::Left, 150, 150, 30, 30, {30, 0, 120, 150}},
        {"top", LabelHandle::Top, 150, 150, 30, 30, {0, 30, 150, 120}},
        {"bottom-left", LabelHandle::BottomLeft, 150, 150, 145, 5, {0, 0, 150, 155}},
        {"top-right", LabelHandle::TopRight, 150, 150, 5, 145, {0, 0, 155, 150}},
        {"body moves", LabelHandle::Body, 150, 150, 7, 8, {7, 8, 150, 150}},
        {"no handle moves", LabelHandle::None, 150, 150, -7, 8, {-7, 8, 150, 150}},
    };
    for (const Case &c : cases) {
        Label label;
        SizeLabel(label, c.width, c.height);
        GrabHandle(label, c.handle);
        // GrabHandle must actually set the handle, or the move checks below mean nothing.
        ASSERT_EQ(label.Handle(), c.handle) << c.name;
        label.Move(c.dx, c.dy);
        EXPECT_EQ((Rect{label.X(), label.Y(), label.Width(), label.Height()}), c.expected)
            << c.name;
    }
}

TEST_F(LabelTest, HandlesFollowTheEdgeBands)
{
    // Box (100, 100, 200, 150).
    struct Case
    {
        Point p;
        LabelHandle handle;
    };
    // The box is 100..200 by 100..150. The edge bands reach past the box, so the left band
    // includes x 97 but not 96. Points near a corner pick the corner handle, and points inside
    // pick Body.
    const Case cases[] = {
        {{150, 98}, LabelHandle::Top},
        {{150, 152}, LabelHandle::Bottom},
        {{97, 125}, LabelHandle::Left},
        {{202, 125}, LabelHandle::Right},
        {{99, 99}, LabelHandle::TopLeft},
        {{201, 101}, LabelHandle::TopRight},
        {{199, 149}, LabelHandle::BottomRight},
        {{102, 152}, LabelHandle::BottomLeft},
        {{150, 125}, LabelHandle::Body},
        {{150, 160}, LabelHandle::None},
        {{96, 125}, LabelHandle::None},
    };
    for (const Case &c : cases) {
        Label label;
        MoveTo(label, {100, 100});
        SizeLabel(label, 100, 50);
        label.HitTestHandles(c.p);
        EXPECT_EQ(label.Handle(), c.handle) << ToString(c.p);
    }
}

TEST_F(LabelTest, HoverChangesAreReportedOnce)
{
    Label label;
    MoveTo(label, {100, 100});
    SizeLabel(label, 100, 50);
    // HitTestHandles returns true only when the hover state changes. Moving from one top-edge
    // point to another (160, 101) reports nothing, and leaving the label ends the hover.
    EXPECT_FALSE(label.HitTestHandles({50, 50}));
    EXPECT_TRUE(label.HitTestHandles({150, 100}));
    EXPECT_FALSE(label.HitTestHandles({160, 101}));
    EXPECT_TRUE(label.HitTestHandles({160, 300}));
    EXPECT_FALSE(label.IsHovered());
}

TEST_F(LabelTest, CentreTruncatesHalves)
{
    Label label;
    MoveTo(label, {10, 20});
    SizeLabel(label, 100, 50);
    // 60 = 10 + 100 / 2 and 45 = 20 + 50 / 2. For width 11, 11 / 2 truncates to 5, giving 15.
    EXPECT_EQ(label.GetCenter(), (Point{60, 45}));
    SizeLabel(label, 11, 50);
    EXPECT_EQ(label.GetCenter().x, 15);
}

TEST_F(LabelTest, BorderOnlyWhileHoveredOrSelected)
{
    NorvaneDoc doc;
    Label &label = *doc.Add(std::make_unique<Label>());
    DiagramEdits(doc).SetText(label, "Note");
    MoveTo(label, {100, 100});
    RecordingSurface plain;
    label.Draw(plain, tools);
    // Unselected and unhovered, only the text is drawn, inset 10 from the 150-pixel box. Selection
    // adds the border and four corner marks.
    EXPECT_EQ(plain.Calls({"Rect", "Text", "Ellipse"}),
              std::vector<std::string>{"Text 'Note' 110,110,240,240 80"});
    label.SetSelected(true);
    RecordingSurface marked;
    label.Draw(marked, tools);
    EXPECT_EQ(marked.Calls({"Rect"}), std::vector<std::string>{"Rect 100,100,250,250"});
    EXPECT_EQ(marked.Calls({"Ellipse"}).size(), 4u);
}

TEST_F(LabelTest, JustificationLabelIsNeverDrawnHitOrPicked)
{
    NorvaneDoc doc;
    doc.Add(std::make_unique<DesignJustification>(&doc));
    // With a DesignJustification in the document, this creates the label that is then found by its
    // stored id.
    doc.EnsureJustificationLabel(FixedArea(doc, {0, 0, 800, 600}));
    Label *label = doc.FindLabel(doc.JustificationLabelId());
    ASSERT_NE(label, nullptr);
    RecordingSurface s;
    label->Draw(s, tools);
    EXPECT_TRUE(s.calls.empty());
    EXPECT_FALSE(label->HitTest({10, 10}));
    EXPECT_FALSE(label->HitTestHandles({10, 10}));
    label->SelectIfInside({-10, -10, 1000, 1000});
    EXPECT_FALSE(label->IsSelected());
    Rect bounds{5, 5, 6, 6};
    label->ExtendBounds(bounds);
    // The label leaves the bounds untouched.
    EXPECT_EQ(bounds, (Rect{5, 5, 6, 6}));
}

TEST_F(LabelTest, JustificationNumbering)
{
    // Resetting the program-wide counter makes the loose justification's number predictable. The
    // document's counter is separate: after four calls it hands out 5.
    NextJustificationNumber() = 1;
    NorvaneDoc doc;
    for (int i = 0; i < 4; ++i)
        doc.NextJustificationNumber();
    DesignJustification inDocument(&doc);
    EXPECT_EQ(inDocument.Number(), 5);
    EXPECT_EQ(inDocument.Text(), "Design Justification5");
    DesignJustification loose;
    EXPECT_EQ(loose.Number(), 2); // the program-wide counter moved on for the first one too
    EXPECT_EQ(loose.Text(), "Design Justification2");
}

TEST_F(LabelTest, JustificationCircleGeometry)
{
    DesignJustification j;
    MoveTo(j, {100, 100});
    j.SetNumber(12);
    Rect bounds{0, 0, 1, 1};
    j.ExtendBounds(bounds);
    // The circle's box is 88..112 around (100, 100). Extending small bounds grows only their right
    // and bottom, and inverted bounds become exactly the circle's box.
    EXPECT_EQ(bounds, (Rect{0, 0, 112, 112}));
    Rect far{500, 500, -500, -500};
    j.ExtendBounds(far);
    EXPECT_EQ(far, (Rect{88, 88, 112, 112}));
    EXPECT_TRUE(j.HitTest({100, 100}));
    // y 89 is inside the circle and y 112 is outside. (89, 89) lies inside the box but outside the
    // circle, so hit testing uses distance from the centre.
    EXPECT_TRUE(j.HitTest({100, 89}));
    EXPECT_FALSE(j.HitTest({100, 112}));
    EXPECT_FALSE(j.HitTest({89, 89}));
    RecordingSurface s;
    j.SetSelected(true);
    j.Draw(s, tools);
    // The number is drawn inset 5 inside the circle. The selection marks sit on the corners of the
    // circle's box.
    EXPECT_EQ(s.Calls({"Ellipse", "Text"}),
              (std::vector<std::string>{"Ellipse 88,88,112,112",
                                        "Text '12' 93,93,107,107 288",
                                        "Ellipse 86,86,90,90",
                                        "Ellipse 110,86,114,90",
                                        "Ellipse 110,110,114,114",
                                        "Ellipse 86,110,90,114"}));
    j.SetSelected(false);
    // A band strictly around 88..112 selects the circle.
    j.SelectIfInside({87, 87, 113, 113});
    EXPECT_TRUE(j.IsSelected());
}

} // namespace
} // namespace norvane::test
