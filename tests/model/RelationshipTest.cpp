/*
 * Checks how a relationship meets its entities and how it is drawn. FindAttachPoint picks a point
 * just outside an entity box and is compared with SteppingAttachPoint, which visits every
 * candidate in turn. Other tests record what DrawEndNotation, DashedLine, DrawConnectors and Draw
 * send to a RecordingSurface, filtered to the call names that matter. The rest cover grabbing and
 * dragging ends, clearing an end, cardinality queries and how a group move carries attributes;
 * AppOptions flags set in a test change the drawing and moving that follow.
 */
#include "model/Relationship.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/DashedLine.h"
#include "model/EndNotation.h"
#include "model/Entity.h"

#include <cmath>

namespace norvane::test {
namespace {

using Calls = std::vector<std::string>;

class RelationshipTest : public ModelFixture
{
protected:
    // Adds an entity owned by doc and moves it to (x, y).
    Entity *AddEntity(int32_t x, int32_t y)
    {
        auto *e = doc.Add(std::make_unique<Entity>(&doc));
        MoveTo(*e, {x, y});
        return e;
    }

    NorvaneDoc doc;
};

TEST_F(RelationshipTest, AttachPointIsTheNearestCandidateWithEarlierOnesWinningTies)
{
    // Sides come back as 0 left, 1 top, 2 right and 3 bottom, the order in which they are visited.
    struct Case
    {
        const char *name;
        int32_t height;
        Point p;
        AttachPoint expected;
    };
    // Entity box (100, 100, 190, 100 + height).
    const Case cases[] = {
        {"left middle", 40, {0, 120}, {{85, 120}, 0}},
        {"corner tie left before top", 40, {0, 0}, {{85, 110}, 0}},
        {"far below right", 40, {300, 300}, {{180, 155}, 3}},
        {"above", 40, {145, 0}, {{145, 85}, 1}},
        {"right", 40, {400, 125}, {{205, 125}, 2}},
        {"centre tie top before bottom", 40, {145, 120}, {{145, 85}, 1}},
        {"short box ends on its limit", 30, {0, 200}, {{85, 120}, 0}},
        {"top row ends on its limit", 40, {300, -200}, {{180, 85}, 1}},
    };
    // With height 40, left candidates sit at x 85 for y 110 to 130, and top ones at y 85 for x 110
    // to 180. From (0, 0) the left (85, 110) and the top (110, 85) are equally far, and left wins
    // as it is visited first; from (300, 300) the bottom (180, 155) is nearer than the right (205,
    // 130).
    for (const Case &c : cases)
        EXPECT_EQ(FindAttachPoint(c.p, {100, 100}, c.height), c.expected) << c.name;
    Entity *e = AddEntity(100, 100);
    // The Entity overload gives the same point as the explicit corner with height 40, a default
    // entity's height.
    EXPECT_EQ(FindAttachPoint({0, 120}, *e), (AttachPoint{{85, 120}, 0}));
}

// The candidate search as first written: every candidate visited in order, 5 units apart.
AttachPoint SteppingAttachPoint(Point p, Point corner, int32_t height)
{
    // Widened to 64 bits so sums such as ey + h + 15 cannot overflow for heights near the int32
    // range.
    const int64_t ex = corner.x;
    const int64_t ey = corner.y;
    const int64_t h = height;
    AttachPoint best;
    // The strict less-than below keeps the first of equally near candidates, which gives earlier
    // sides priority on ties.
    double bestDistance = 99999999.0;
    auto consider = [&](int64_t cx, int64_t cy, AttachSide side) {
        const double dx = static_cast<double>(p.x - cx);
        const double dy = static_cast<double>(p.y - cy);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = {{static_cast<int32_t>(cx), static_cast<int32_t>(cy)},
                    static_cast<int32_t>(side)};
        }
    };
    // Visits start + 5, start + 10 and so on; the first value at or past limit is replaced by
    // limit itself before stopping, so limit is always the last candidate. For height -20 the left
    // limit is ey - 30, already below the first value ey + 10, so that side has one candidate, at
    // its limit.
    auto steps = [](int64_t start, int64_t limit, auto visit) {
        for (int64_t v = start + 5;; v += 5) {
            if (v >= limit) {
                visit(limit);
                return;
            }
            visit(v);
        }
    };
    // Left and right candidates run down x ex - 15 and ex + 105, top and bottom ones across y ey -
    // 15 and ey + h + 15, with the across runs ending at ex + 80.
    steps(ey + 5, ey + h - 10, [&](int64_t cy) { consider(ex - 15, cy, AttachSide::Left); });
    steps(ex + 5, ex + 80, [&](int64_t cx) { consider(cx, ey - 15, AttachSide::Top); });
    steps(ey + 5, ey + h - 10, [&](int64_t cy) { consider(ex + 105, cy, AttachSide::Right); });
    steps(ex + 5, ex + 80, [&](int64_t cx) { consider(cx, ey + h + 15, AttachSide::Bottom); });
    return best;
}

TEST_F(RelationshipTest, AttachPointMatchesVisitingEveryCandidate)
{
    const Point corners[] = {{0, 0}, {100, 100}, {-37, 12}};
    const int32_t heights[] = {-20, 0, 5, 19, 20, 21, 24, 25, 26, 29, 30, 31, 40, 41, 57, 133};
    int compared = 0;
    for (const Point corner : corners) {
        for (const int32_t height : heights) {
            // Every point around the box, and a few far away.
            std::vector<Point> points;
            // std::max keeps the scan to the 45-unit margin around the corner when the height is
            // negative.
            for (int32_t py = corner.y - 45; py <= corner.y + std::max(height, 0) + 45; ++py) {
                for (int32_t px = corner.x - 45; px <= corner.x + 135; ++px)
                    points.push_back({px, py});
            }
            for (const Point far : {Point{-5000, -5000}, Point{5000, 17}, Point{23, 5000}})
                points.push_back(far);
            for (const Point p : points) {
                const AttachPoint expected = SteppingAttachPoint(p, corner, height);
                const AttachPoint found = FindAttachPoint(p, corner, height);
                if (found != expected) {
                    ADD_FAILURE() << "box at (" << corner.x << ", " << corner.y << ") height "
                                  << height << ", point (" << p.x << ", " << p.y << "): found ("
                                  << found.point.x << ", " << found.point.y << ") side "
                                  << found.side << ", expected (" << expected.point.x << ", "
                                  << expected.point.y << ") side " << expected.side;
                    // Stops at the first mismatch, so one fault is reported once instead of for
                    // every later point.
                    return;
                }
                ++compared;
            }
        }
    }
    // Guards against the loops running over too few points to mean anything.
    EXPECT_GT(compared, 100000);

    // A box two billion units high has four hundred million candidates on each side.
    const Point tall{100, 100};
    const int32_t tallHeight = 2000000000;
    // Left candidates sit at multiples of 5, so from y 1000000003 the nearest is 1000000005, 2
    // away, rather than 1000000000, 3 away.
    EXPECT_EQ(FindAttachPoint({0, 1000000003}, tall, tallHeight),
              (AttachPoint{{85, 1000000005}, 0}));
    EXPECT_EQ(FindAttachPoint({400, 1500000000}, tall, tallHeight),
              (AttachPoint{{205, 1500000000}, 2}));
    // Below the box, y is 100 + 2000000000 + 15 = 2000000115 and x stops at its limit, 180.
    EXPECT_EQ(FindAttachPoint({400, 2100000000}, tall, tallHeight),
              (AttachPoint{{180, 2000000115}, 3}));
}

TEST_F(RelationshipTest, EndNotationCoordinates)
{
    struct Case
    {
        const char *name;
        Point a;
        AttachSide side;
        Cardinality cardinality;
        Participation participation;
        Calls expected;
    };
    const Case cases[] = {
        {"left one mandatory",
         {85, 120},
         AttachSide::Left,
         Cardinality::One,
         Participation::Mandatory,
         {"LineTo 102,120", "MoveTo 94,114", "LineTo 94,127", "MoveTo 89,114", "LineTo 89,127"}},
        {"right many optional",
         {205, 120},
         AttachSide::Right,
         Cardinality::Many,
         Participation::Optional,
         {"LineTo 188,120",
          "MoveTo 188,112",
          "LineTo 196,120",
          "LineTo 188,128",
          "Ellipse 199,114,205,126"}},
        {"left optional",
         {85, 120},
         AttachSide::Left,
         Cardinality::None,
         Participation::Optional,
         {"LineTo 102,120", "Ellipse 85,114,91,126"}},
        {"top one optional",
         {145, 85},
         AttachSide::Top,
         Cardinality::One,
         Participation::Optional,
         {"LineTo 145,102", "MoveTo 139,94", "LineTo 152,94", "Ellipse 139,85,151,91"}},
        {"bottom many mandatory",
         {145, 155},
         AttachSide::Bottom,
         Cardinality::Many,
         Participation::Mandatory,
         {"LineTo 145,138",
          "MoveTo 137,138",
          "LineTo 145,146",
          "LineTo 153,138",
          "MoveTo 139,151",
          "LineTo 152,151"}},
        {"bottom optional",
         {145, 155},
         AttachSide::Bottom,
         Cardinality::None,
         Participation::Optional,
         {"LineTo 145,138", "Ellipse 139,149,151,155"}},
        {"nothing specified",
         {85, 120},
         AttachSide::Left,
         Cardinality::None,
         Participation::None,
         {"LineTo 102,120"}},
    };
    for (const Case &c : cases) {
        RecordingSurface s;
        DrawEndNotation(s,
                        c.a,
                        static_cast<int32_t>(c.side),
                        static_cast<int32_t>(c.cardinality),
                        static_cast<int32_t>(c.participation));
        // Each case begins with a stub 17 units from the attach point towards the box, as 85 to
        // 102 or 155 to 138; the cardinality and participation marks follow, and nothing more when
        // both are None.
        EXPECT_EQ(s.Calls({"LineTo", "MoveTo", "Ellipse"}), c.expected) << c.name;
    }
    AppOptions().ShowCardPart = false;
    RecordingSurface s;
    // With ShowCardPart off, only the stub is drawn, even for cardinality 2 and participation 2.
    DrawEndNotation(s, {85, 120}, 0, 2, 2);
    EXPECT_EQ(s.Calls({"LineTo", "MoveTo", "Ellipse"}), Calls{"LineTo 102,120"});
}

TEST_F(RelationshipTest, DashedLineDrawsFiveUnitDashes)
{
    struct Case
    {
        Point target;
        std::vector<std::string> segments;
        Point endsAt;
    };
    // The pattern {5, 5} draws 5 units and skips 5 from the start point: 23 units end in a cut
    // third dash, and a zero-length line still draws one empty segment.
    const Case cases[] = {
        {{23, 0}, {"0,0-5,0", "10,0-15,0", "20,0-23,0"}, {23, 0}},
        {{20, 0}, {"0,0-5,0", "10,0-15,0"}, {20, 0}},
        {{7, 0}, {"0,0-5,0"}, {5, 0}}, // ends in a gap: the pen waits where the dash ended
        {{0, -12}, {"0,0-0,-5", "0,-10-0,-12"}, {0, -12}},
        {{0, 0}, {"0,0-0,0"}, {0, 0}},
    };
    for (const Case &c : cases) {
        RecordingSurface s;
        DashedLine line(s, {5, 5});
        line.MoveTo({0, 0});
        line.LineTo(c.target);
        EXPECT_EQ(s.Segments(), c.segments) << ToString(c.target);
        EXPECT_EQ(s.CurrentPosition(), c.endsAt) << ToString(c.target);
    }
    RecordingSurface plain;
    // An empty pattern draws the whole line as one solid segment.
    DashedLine solid(plain, {});
    solid.MoveTo({0, 0});
    solid.LineTo({30, 4});
    EXPECT_EQ(plain.Segments(), std::vector<std::string>{"0,0-30,4"});
}

TEST_F(RelationshipTest, ConnectorsUseTheKindsPenAndDashWhilePrinting)
{
    Entity *a = AddEntity(0, 0);
    Entity *b = AddEntity(300, 0);
    Relationship r(&doc);
    EXPECT_EQ(r.Name(), "Relationship1");
    MoveTo(r, {150, 20});
    r.SetEnd1(a);
    r.SetEnd2(b);
    // Setting an end also registers the relationship with that entity.
    EXPECT_TRUE(a->HasRelationship(r.Id()));

    RecordingSurface regular;
    r.DrawConnectors(regular, tools);
    // Each of the two connectors picks the dotted pen and starts at the relationship's point (150,
    // 20); end 1 attaches to a's right side at 0 + 105 and end 2 to b's left side at 300 - 15.
    EXPECT_EQ(regular.Calls({"Pen", "MoveTo 150"}),
              (Calls{"Pen dot 1", "MoveTo 150,20", "Pen dot 1", "MoveTo 150,20"}));
    EXPECT_EQ(r.End1().attachX, 105);
    EXPECT_EQ(r.End1().side, static_cast<int32_t>(AttachSide::Right));
    EXPECT_EQ(r.End2().attachX, 285);

    r.SetKind(RelationshipKind::Identifying);
    RecordingSurface identifying;
    r.DrawConnectors(identifying, tools);
    // The identifying kind picks no pen and draws its first connector as one solid segment from
    // (150, 20) to a's attach point.
    EXPECT_EQ(identifying.Calls({"Pen"}), Calls{});
    EXPECT_EQ(identifying.Segments().front(), "150,20-105,20");

    r.SetKind(RelationshipKind::Regular);
    AppOptions().PrintingFlag = true;
    RecordingSurface printing;
    r.DrawConnectors(printing, tools);
    // While printing no pen is picked either; the dotted look comes from 5-unit dash segments
    // instead.
    EXPECT_EQ(printing.Calls({"Pen"}), Calls{});
    const auto segments = printing.Segments();
    EXPECT_EQ(std::vector<std::string>(segments.begin(), segments.begin() + 2),
              (std::vector<std::string>{"150,20-145,20", "140,20-135,20"}));

    AppOptions().PrintingFlag = false;
    AppOptions().ShowEntities = false;
    RecordingSurface hidden;
    r.DrawConnectors(hidden, tools);
    // With entities hidden, nothing reaches the surface at all.
    EXPECT_TRUE(hidden.calls.empty());
}

TEST_F(RelationshipTest, RecursiveRelationshipSharesTheNearestPoint)
{
    Entity *e = AddEntity(100, 100);
    Relationship r;
    MoveTo(r, {300, 120});
    r.SetEnd1(e);
    r.SetEnd2(e);
    // Two ends on one entity register the relationship only once.
    EXPECT_EQ(e->Relationships().size(), 1u);
    RecordingSurface s;
    r.DrawConnectors(s, tools);
    // Both ends share the nearest point: from (300, 120) that is the right side at (205, 120).
    EXPECT_EQ(r.End1().attachX, r.End2().attachX);
    EXPECT_EQ(r.End1().attachY, r.End2().attachY);
    EXPECT_EQ(r.End1().attachX, 205);
}

TEST_F(RelationshipTest, NameIsCentredAndBecomesTheHitArea)
{
    Relationship &r = *doc.Add(std::make_unique<Relationship>());
    DiagramEdits(doc).SetName(r, "Takes");
    MoveTo(r, {100, 50});
    EXPECT_FALSE(r.HitTest({100, 50})); // nothing drawn yet: an empty rectangle
    RecordingSurface s;
    r.Draw(s, tools);
    EXPECT_EQ(s.Calls({"Text"}), Calls{"Text 'Takes' 83,43,118,57 288"});
    // Draw stores the text's rectangle, 35 by 14 around (100, 50), which is what HitTest checks.
    EXPECT_EQ(r.TextRect(), (Rect{83, 43, 118, 57}));
    EXPECT_TRUE(r.HitTest({83, 43}));
    // The top-left corner is inside the rectangle, the right edge is not.
    EXPECT_FALSE(r.HitTest({118, 50}));
    // It starts inverted so the first extension replaces it; the result is the text rectangle
    // grown by 5 on each side.
    Rect bounds{1000, 1000, -1000, -1000};
    r.ExtendBounds(bounds);
    EXPECT_EQ(bounds, (Rect{78, 38, 123, 62}));
}

TEST_F(RelationshipTest, EndsAreGrabbedByTheirMarksAndFixedByDragging)
{
    Entity *e = AddEntity(100, 100);
    Relationship r;
    r.SetEnd1(e);
    r.SetCardinality(1, Cardinality::One);
    r.SetParticipation(1, Participation::Mandatory);
    r.SetAttachPoint(1, {85, 120}, AttachSide::Left);
    struct Case
    {
        Point p;
        int32_t grabbed;
    };
    for (const Case &c : {Case{{85, 117}, 1},
                          Case{{99, 122}, 1},
                          Case{{100, 120}, 0},
                          Case{{84, 120}, 0},
                          Case{{90, 123}, 0}}) {
        // The expected results mark which points grab end 1: (85, 117) and (99, 122) do, while
        // (100, 120) on the box edge, (84, 120) and (90, 123) do not.
        EXPECT_EQ(r.HitTestEnds(c.p), c.grabbed) << ToString(c.p);
    }
    // Its result is not checked; the call comes before DragEnd, which then moves end 1.
    r.HitTestEnds({90, 120});
    // Dragging to (145, 0) lands on the nearest candidate, (145, 85) on the top side, and fixes
    // the end.
    r.DragEnd({145, 0});
    EXPECT_TRUE(r.End1().fixed);
    EXPECT_EQ(r.End1().attachX, 145);
    EXPECT_EQ(r.End1().side, static_cast<int32_t>(AttachSide::Top));
    // A fixed end moves with its entity: (145, 85) plus (5, 7) gives (150, 92).
    e->Move(5, 7);
    EXPECT_EQ(r.End1().attachX, 150);
    EXPECT_EQ(r.End1().attachY, 92);
}

TEST_F(RelationshipTest, RemovingAnEndEntityClearsItsNotation)
{
    Entity *e = AddEntity(0, 0);
    Relationship r;
    r.SetEnd2(e);
    r.SetCardinality(2, Cardinality::Many);
    r.SetParticipation(2, Participation::Mandatory);
    r.SetEnd2(nullptr);
    // Clearing an end resets its cardinality and participation to 0 and unregisters the
    // relationship from the old entity.
    EXPECT_EQ(r.End2().cardinality, 0);
    EXPECT_EQ(r.End2().participation, 0);
    EXPECT_FALSE(e->HasRelationship(r.Id()));
}

TEST_F(RelationshipTest, CardinalityQueries)
{
    struct Case
    {
        int32_t c1, c2;
        bool oneToOne, oneToMany;
    };
    // One-to-one needs 1 on both ends, one-to-many a 1 and a 2 in either order; a 0 on either end
    // gives neither.
    for (const Case &c : {Case{1, 1, true, false},
                          Case{1, 2, false, true},
                          Case{2, 1, false, true},
                          Case{2, 2, false, false},
                          Case{0, 2, false, false},
                          Case{1, 0, false, false}}) {
        Relationship r;
        r.SetCardinality(1, static_cast<Cardinality>(c.c1));
        r.SetCardinality(2, static_cast<Cardinality>(c.c2));
        EXPECT_EQ(r.IsOneToOne(), c.oneToOne) << c.c1 << c.c2;
        EXPECT_EQ(r.IsOneToMany(), c.oneToMany) << c.c1 << c.c2;
    }
}

TEST_F(RelationshipTest, GroupMoveCarriesOnlyUnselectedAttributes)
{
    auto *r = doc.Add(std::make_unique<Relationship>(&doc));
    auto *loose = doc.Add(std::make_unique<Attribute>(r));
    auto *picked = doc.Add(std::make_unique<Attribute>(r));
    DiagramEdits(doc).SetAttributeOwner(*loose, *r);
    DiagramEdits(doc).SetAttributeOwner(*picked, *r);
    r->SetSelected(true);
    picked->SetSelected(true);
    // Both selected items are counted, and loose, not selected itself, moves along with its
    // selected relationship.
    EXPECT_EQ(doc.MoveSelected(10, 0), 2);
    EXPECT_EQ(loose->X(), 10);
    EXPECT_EQ(picked->X(), 10); // moved once, by the document, not again by the relationship

    AppOptions().GroupMove = false;
    // With GroupMove off, the relationship no longer carries loose, which stays at 10.
    doc.MoveSelected(10, 0);
    EXPECT_EQ(loose->X(), 10);
}

} // namespace
} // namespace norvane::test
