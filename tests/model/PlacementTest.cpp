/*
 * Checks where diagram items land and how far they may go: free-spot placement inside a view,
 * moves and label resizes held to the coordinate limit, and justification numbers and object
 * identifiers that stop at, or rise past, given values. The number and identifier counters are
 * shared between tests, so the test that overwrites the justification counter puts it back.
 */
#include "FixedArea.h"
#include "ModelFixture.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

namespace norvane::test {
namespace {

using PlacementTest = ModelFixture;

TEST_F(PlacementTest, FreeSpotsFillRowsLeftToRight)
{
    NorvaneDoc doc;
    const FixedArea view(doc, {200, 100, 500, 400}); // shrunk: (225, 125, 475, 375)
    std::vector<Point> placed;
    for (int i = 0; i < 4; ++i) {
        // Each entity joins doc before it is placed, so the ones already placed occupy their spots
        // and push the next one along.
        auto *e = doc.Add(std::make_unique<Entity>(&doc));
        MoveTo(*e, {-1, -1});
        e->PlaceAtFreeSpot(view);
        placed.push_back({e->X(), e->Y()});
    }
    // The expected points trace the rule: start at the shrunk corner (225, 125), step 100 to the
    // right, and the fourth wraps back to x 225 on a row 60 lower.
    EXPECT_EQ(placed, (std::vector<Point>{{225, 125}, {325, 125}, {425, 125}, {225, 185}}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(PlacementTest, StepDependsOnTheItemType)
{
    struct Case
    {
        std::unique_ptr<DiagramObject> item;
        int32_t x;
    };
    // Only the blocker is in the document, on the first spot (25, 25) of the shrunk view, so each
    // item lands one step to its right and its x minus 25 is the step for its type.
    Case cases[] = {
        {std::make_unique<Label>(), 25 + 160},
        {std::make_unique<DesignJustification>(), 25 + 34},
        {std::make_unique<Entity>(), 25 + 100},
    };
    for (Case &c : cases) {
        NorvaneDoc doc;
        auto *blocker = doc.Add(std::make_unique<Entity>());
        MoveTo(*blocker, {25, 25});
        const FixedArea view(doc, {0, 0, 1000, 1000});
        c.item->PlaceAtFreeSpot(view);
        EXPECT_EQ(c.item->X(), c.x);
        EXPECT_EQ(c.item->Y(), 25);
    }
}

// However far an item is moved or a note resized, it stays on the plane, and what moves with an
// item moves as far as the item really did.
TEST_F(PlacementTest, MovesAndResizingStopAtTheEdgeOfThePlane)
{
    constexpr int32_t L = CoordinateLimit;
    NorvaneDoc doc;
    auto *e = doc.Add(std::make_unique<Entity>(&doc));
    // Ten units inside the top-right corner, so a move towards it can really travel only (10,
    // -10).
    MoveTo(*e, {L - 10, -L + 10});
    e->SetSupertype(true);
    e->PlaceBar(e->Y() + 100);
    auto *r = doc.Add(std::make_unique<Relationship>(&doc));
    r->SetEnd1(e);
    r->SetFixed(1, true);
    r->SetAttachPoint(1, {e->X() - 15, e->Y() + 20}, AttachSide::Left);
    auto *a = doc.Add(std::make_unique<Attribute>(r));
    DiagramEdits(doc).SetAttributeOwner(*a, *r);

    // Clamped to (L, -L), the entity moved (10, -10): the bar goes from -L + 110 to -L + 100 and
    // the fixed attach point from (L - 25, -L + 30) to (L - 15, -L + 20), each by that real
    // distance.
    e->Move(INT32_MAX, INT32_MIN);
    EXPECT_EQ((Point{e->X(), e->Y()}), (Point{L, -L}));
    EXPECT_EQ(e->BarY(), -L + 100);
    EXPECT_EQ((Point{r->End1().attachX, r->End1().attachY}), (Point{L - 15, -L + 20}));
    e->Move(INT32_MAX, INT32_MIN); // already at the edge: nothing moves
    EXPECT_EQ(e->BarY(), -L + 100);
    EXPECT_EQ((Point{r->End1().attachX, r->End1().attachY}), (Point{L - 15, -L + 20}));
    e->MoveBar(0, INT32_MAX);
    EXPECT_EQ(e->BarY(), L);

    r->Move(INT32_MIN, INT32_MAX); // carries its attribute along
    EXPECT_EQ((Point{r->X(), r->Y()}), (Point{-L, L}));
    EXPECT_EQ((Point{a->X(), a->Y()}), (Point{-L, L}));
    r->Move(INT32_MAX, INT32_MIN);
    EXPECT_EQ((Point{r->X(), r->Y()}), (Point{L, -L}));

    DesignJustification j;
    j.Move(INT32_MIN, INT32_MIN);
    EXPECT_EQ((Point{j.X(), j.Y()}), (Point{-L, -L}));

    Label note;
    note.Move(INT32_MAX, INT32_MAX);
    EXPECT_EQ((Point{note.X(), note.Y()}), (Point{L, L}));
    struct Resize
    {
        LabelHandle handle;
        int32_t dx;
        int32_t dy;
        Rect box;
    };
    // From the box (0, 0, 100, 50).
    const Resize resizes[] = {
        {LabelHandle::Right, INT32_MAX, 0, {0, 0, L, 50}},
        {LabelHandle::Bottom, 0, INT32_MAX, {0, 0, 100, L}},
        {LabelHandle::Left, INT32_MIN, 0, {100 - L, 0, 100, 50}},
        {LabelHandle::TopLeft, INT32_MIN, INT32_MIN, {100 - L, 50 - L, 100, 50}},
        {LabelHandle::Left, INT32_MAX, 0, {0, 0, 100, 50}}, // would leave it too narrow
        {LabelHandle::Top, 0, INT32_MAX, {0, 0, 100, 50}},
        {LabelHandle::Right, INT32_MIN, 0, {0, 0, 100, 50}},
    };
    // Each case starts from a fresh 100 by 50 label. The expected boxes cap a stretch at L from
    // the fixed edge, so dragging Left stops at 100 - L, not at -L; the last three would push an
    // edge past the opposite one and leave the box unchanged.
    for (const Resize &c : resizes) {
        Label l;
        SizeLabel(l, 100, 50);
        GrabHandle(l, c.handle);
        l.Move(c.dx, c.dy);
        EXPECT_EQ(l.Box(), c.box) << static_cast<int>(c.handle);
    }
}

TEST_F(PlacementTest, JustificationNumbersStopAtTheLargest)
{
    // A file may carry the largest number.
    NorvaneDoc stored;
    stored.Add(std::make_unique<DesignJustification>(&stored))->SetNumber(INT32_MAX);
    const auto doc = LoadDiagram(StoreDiagram(stored));
    ASSERT_EQ(doc->LastJustificationNumber(), INT32_MAX);
    // A justification made for the loaded document takes INT32_MAX again instead of wrapping, and
    // the document's last number stays there.
    EXPECT_EQ(DesignJustification(doc.get()).Number(), INT32_MAX);
    EXPECT_EQ(doc->LastJustificationNumber(), INT32_MAX);
    const int32_t saved = NextJustificationNumber();
    // The counter is a shared lvalue, saved and put back so later tests start from its previous
    // value.
    NextJustificationNumber() = INT32_MAX;
    EXPECT_EQ(DesignJustification().Number(), INT32_MAX);
    EXPECT_EQ(NextJustificationNumber(), INT32_MAX);
    NextJustificationNumber() = saved;
}

TEST_F(PlacementTest, IdentifiersCountFromZeroAndLoadedOnesRaiseTheCounter)
{
    Entity first;
    Entity second;
    EXPECT_EQ(first.Id(), 0);
    EXPECT_EQ(second.Id(), 1);
    // Raising with the identifier 41 puts the counter one past it, at 42; raising with a smaller
    // one (7) never lowers it.
    ResetNextObjectId(41);
    RaiseNextObjectId(41);
    EXPECT_EQ(NextObjectId(), 42);
    RaiseNextObjectId(7);
    EXPECT_EQ(NextObjectId(), 42);
}

} // namespace
} // namespace norvane::test
