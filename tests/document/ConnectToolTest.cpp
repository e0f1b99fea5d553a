/*
 * Tests the tool that turns a press, drag and release on the canvas into a connection between
 * diagram items. Each table case starts from a fresh World, a fixed diagram whose items are placed
 * and then drawn so that hit-testing matches the canvas. It then drives ConnectTool through Move,
 * Press, Move and Release. Each case checks the outcome Release reports, the edit made, the
 * modified flag, and that one EditStep built from DocumentState snapshots taken before and after
 * undoes the whole gesture. Two further tests cover the line drawn during the drag, cancelling,
 * and whether the pointer counts as over an item.
 */
#include "document/ConnectTool.h"
#include "DiagramBuilder.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/EditStep.h"
#include "model/Attribute.h"
#include "model/Label.h"

#include <algorithm>
#include <functional>
#include <string>

namespace norvane::test {
namespace {

void PlaceAt(NorvaneDoc &doc, DiagramObject &item, Point p)
{
    // MoveItem takes an offset, so the absolute target is turned into one from the current
    // position. An item at 30,40 sent to 100,100 moves by 70,60.
    DiagramEdits(doc).MoveItem(item, p.x - item.X(), p.y - item.Y());
}

// Entities, relationships with two, one and no free ends, relationship attributes and a note,
// laid out by a drawing so that every item is hit where the canvas shows it.
struct World
{
    World()
    {
        // r joins Alpha and Beta, half has only end 2 on Beta, and onlyA has only end 1 on Alpha.
        // since and until belong to r in that order.
        DiagramBuilder build(doc);
        a = build.AddEntity("Alpha");
        PlaceAt(doc, *a, {100, 100});
        build.AddAttribute(a, "code", true);
        b = build.AddEntity("Beta");
        PlaceAt(doc, *b, {400, 100});
        r = build.AddRelationship("links", a, b);
        PlaceAt(doc, *r, {250, 300});
        half = build.AddRelationship("half", nullptr, b);
        PlaceAt(doc, *half, {550, 300});
        onlyA = build.AddRelationship("onlyA", a, nullptr);
        PlaceAt(doc, *onlyA, {100, 400});
        since = build.AddAttribute(r, "since");
        PlaceAt(doc, *since, {200, 350});
        until = build.AddAttribute(r, "until");
        PlaceAt(doc, *until, {300, 350});
        // The document takes ownership of the label through the unique_ptr, and note only points
        // into it.
        note = doc.Add(std::make_unique<Label>(&doc));
        PlaceAt(doc, *note, {700, 100});
        Layout();
        // Clearing the flag after setup means IsModified afterwards reflects only the gesture
        // under test.
        doc.SetModifiedFlag(false);
    }

    void Layout()
    {
        // The lines are placed from the sizes the previous drawing measured: draw twice.
        for (int pass = 0; pass < 2; ++pass) {
            RecordingSurface surface;
            DrawDiagram(surface, doc, DrawingTools{});
        }
    }

    NorvaneDoc doc;
    // These point at items the document owns, so they stay valid while doc lives and the items are
    // not removed.
    Entity *a, *b;
    Relationship *r, *half, *onlyA;
    Attribute *since, *until;
    Label *note;
};

using Outcome = ConnectTool::Outcome;
using Where = std::function<Point(const World &)>;

Point CentreOf(const DiagramObject &item)
{
    return item.GetCenter();
}

Where At(Point p)
{
    // Ignores the world and always returns the same point.
    return [p](const World &) { return p; };
}

// A point where World places no item, so a press or release there hits nothing.
const Point emptyCanvas{900, 600};

struct ConnectCase
{
    const char *name;
    // Computed from the world after before and the relayout have run, so the point follows any
    // item that setup moved.
    Where from;
    Where to;
    std::function<void(World &)> check;
    // What Release must return. Press is expected to succeed for every outcome except None.
    Outcome outcome;
    // Expected value of IsModified after the gesture.
    bool modified;
    // Set up before the gesture, when the case needs more than the common diagram.
    std::function<void(World &)> before = {};
};

template<typename T>
bool Holds(const std::vector<T *> &list, const T *item)
{
    // Linear search by pointer identity.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The item at the tail of the list, where a new relationship goes; null when that is no
// relationship.
Relationship *NewestRelationship(const World &w)
{
    // back() presumes a non-empty document, which World always is.
    DiagramObject *last = w.doc.Objects().back().get();
    return last->GetType() == ObjectType::Relationship ? static_cast<Relationship *>(last)
                                                        : nullptr;
}

void ExpectNothingAdded(const World &w)
{
    // A freshly built World gives the item count the gesture started from, since construction adds
    // the same items every time.
    EXPECT_EQ(w.doc.Objects().size(), World().doc.Objects().size());
}

class ConnectToolTest : public ModelFixture
{};

TEST_F(ConnectToolTest, GesturesFollowTheConnectionRulesAsOneUndoableStep)
{
    // Entities are hit at their centres, and relationships and attributes at their positions.
    const auto a = [](const World &w) { return CentreOf(*w.a); };
    const auto b = [](const World &w) { return CentreOf(*w.b); };
    const auto r = [](const World &w) { return w.r->Position(); };
    const auto half = [](const World &w) { return w.half->Position(); };
    const auto onlyA = [](const World &w) { return w.onlyA->Position(); };
    const auto since = [](const World &w) { return w.since->Position(); };
    const auto note = [](const World &w) { return CentreOf(*w.note); };
    const ConnectCase cases[] = {
        {"entity to entity makes a relationship midway, end 1 where the drag began",
         b,
         a,
         [](World &w) {
             Relationship *made = NewestRelationship(w);
             ASSERT_NE(made, nullptr);
             // The default name ends in the document's RelationshipCount as read after the
             // gesture.
             EXPECT_EQ(made->Name(), "Relationship" + std::to_string(w.doc.RelationshipCount()));
             EXPECT_EQ(made->End1().entity, w.b);
             EXPECT_EQ(made->End2().entity, w.a);
             const Point ca = w.a->GetCenter();
             const Point cb = w.b->GetCenter();
             // Integer midpoint of the two centres: for example, centres at 150,120 and 451,120
             // give 300,120.
             EXPECT_EQ(made->Position(), Point((ca.x + cb.x) / 2, (ca.y + cb.y) / 2));
             EXPECT_TRUE(Holds(w.a->Relationships(), made));
             EXPECT_TRUE(Holds(w.b->Relationships(), made));
         },
         Outcome::Connected,
         true},
        {"an entity dropped on itself makes nothing but counts as an edit",
         a,
         [](const World &w) {
             // Five and three units inside Alpha's top-left corner, still on Alpha, so source and
             // target are the same entity.
             return Point{w.a->X() + 5, w.a->Y() + 3};
         },
         ExpectNothingAdded,
         Outcome::Connected,
         true},
        {"an entity onto a relationship with both ends taken changes nothing",
         a,
         r,
         [](World &w) {
             // Both ends keep their entities, yet the gesture still reports Connected and marks
             // the document modified.
             EXPECT_EQ(w.r->End1().entity, w.a);
             EXPECT_EQ(w.r->End2().entity, w.b);
             EXPECT_FALSE(Holds(w.a->Relationships(), w.half));
         },
         Outcome::Connected,
         true},
        {"an entity onto a relationship with only end 2 fills end 1",
         a,
         half,
         [](World &w) {
             EXPECT_EQ(w.half->End1().entity, w.a);
             EXPECT_EQ(w.half->End2().entity, w.b);
             EXPECT_TRUE(Holds(w.a->Relationships(), w.half));
         },
         Outcome::Connected,
         true},
        {"a relationship onto the entity already at its end 1 attaches it at end 2 too",
         onlyA,
         a,
         [](World &w) {
             EXPECT_EQ(w.onlyA->End1().entity, w.a);
             EXPECT_EQ(w.onlyA->End2().entity, w.a);
         },
         Outcome::Connected,
         true},
        {"an attribute onto its own relationship goes to the end of its list",
         since,
         r,
         [](World &w) {
             // since moves behind until rather than staying first.
             EXPECT_EQ(w.r->Attributes(), (std::vector<Attribute *>{w.until, w.since}));
             EXPECT_EQ(w.since->Owner(), w.r);
         },
         Outcome::Connected,
         true},
        {"an attribute onto another relationship changes owner",
         since,
         half,
         [](World &w) {
             EXPECT_EQ(w.r->Attributes(), (std::vector<Attribute *>{w.until}));
             EXPECT_EQ(w.half->Attributes(), (std::vector<Attribute *>{w.since}));
             EXPECT_EQ(w.since->Owner(), w.half);
         },
         Outcome::Connected,
         true},
        {"an entity onto a relationship's attribute takes the attribute",
         b,
         since,
         [](World &w) {
             EXPECT_EQ(w.r->Attributes(), (std::vector<Attribute *>{w.until}));
             // The attribute is appended to Beta's list and leaves r's list.
             EXPECT_EQ(w.b->Attributes().back(), w.since);
             EXPECT_EQ(w.since->Owner(), w.b);
         },
         Outcome::Connected,
         true},
        {"two relationships do not connect",
         r,
         half,
         [](World &w) {
             // half's free end 1 stays free.
             EXPECT_EQ(w.half->End1().entity, nullptr);
             ExpectNothingAdded(w);
         },
         Outcome::Connected,
         true},
        {"a note does not connect", note, a, ExpectNothingAdded, Outcome::Connected, true},
        {"a press on empty canvas starts nothing",
         At(emptyCanvas),
         a,
         ExpectNothingAdded,
         Outcome::None,
         false},
        {"a release on empty canvas abandons the gesture",
         a,
         At(emptyCanvas),
         ExpectNothingAdded,
         Outcome::Abandoned,
         false},
        {"of two items under the press the lowest is the source",
         [](const World &w) { return CentreOf(*w.a); },
         b,
         [](World &w) {
             // Had the note on top been the source, nothing would have connected.
             const Relationship *made = NewestRelationship(w);
             ASSERT_NE(made, nullptr);
             EXPECT_EQ(made->End1().entity, w.a);
         },
         Outcome::Connected,
         true,
         [](World &w) {
             // The note moves to 10 units up and left of Alpha's corner and goes on top, so the
             // press at Alpha's centre hits both items.
             PlaceAt(w.doc, *w.note, {w.a->X() - 10, w.a->Y() - 10});
             DiagramEdits(w.doc).BringToFront(*w.note);
         }},
        {"of two items under the release the top-most is the target",
         a,
         [](const World &w) { return CentreOf(*w.b); },
         [](World &w) {
             ExpectNothingAdded(w);
             // Alpha is still in only r and onlyA, because the note on top took the release and no
             // relationship to Beta was made.
             EXPECT_EQ(w.a->Relationships().size(), 2u);
         },
         Outcome::Connected,
         true,
         [](World &w) {
             PlaceAt(w.doc, *w.note, {w.b->X() - 10, w.b->Y() - 10});
             DiagramEdits(w.doc).BringToFront(*w.note);
         }},
    };
    for (const ConnectCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh World for each case keeps one case's edits from reaching the next.
        World w;
        if (c.before) {
            c.before(w);
            // Setup moved items, so the layout is redrawn and the flag cleared before the gesture,
            // as in the constructor.
            w.Layout();
            w.doc.SetModifiedFlag(false);
        }
        const DocumentState before = DocumentState::Capture(w.doc);
        const Point from = c.from(w);
        const Point to = c.to(w);
        ConnectTool tool(w.doc);
        tool.Move(from);
        // Press reports whether a gesture began.
        EXPECT_EQ(tool.Press(from), c.outcome != Outcome::None);
        // A move halfway stands for the drag between press and release.
        tool.Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        tool.Move(to);
        EXPECT_EQ(tool.Release(to), c.outcome);
        EXPECT_FALSE(tool.Connecting());
        c.check(w);
        EXPECT_EQ(w.doc.IsModified(), c.modified);

        // The whole gesture is one step: undoing it brings back the diagram as it was.
        const DocumentState after = DocumentState::Capture(w.doc);
        // A case that marks the document modified without changing its bytes has nothing to undo.
        if (after.bytes != before.bytes) {
            // Undo writes the before state back into doc, so the capture after it must equal
            // before.
            ASSERT_TRUE(EditStep(before, after).Undo(w.doc));
            EXPECT_EQ(DocumentState::Capture(w.doc), before);
        }
    }
}

TEST_F(ConnectToolTest, TheLineRunsFromThePressToThePointerUntilTheRelease)
{
    World w;
    ConnectTool tool(w.doc);
    // Records onto a fresh surface on each call, so the result shows only the line as it stands
    // now.
    const auto drawn = [&] {
        RecordingSurface surface;
        tool.DrawLine(surface, DrawingTools{});
        return surface.Segments();
    };
    const Point from = w.a->GetCenter();
    // Before the press, a move reports false; during the drag it reports true.
    EXPECT_FALSE(tool.Move({from.x + 1, from.y}));
    ASSERT_TRUE(tool.Press(from));
    EXPECT_TRUE(tool.Move({600, 500}));
    EXPECT_EQ(drawn(), (std::vector<std::string>{ToString(from) + "-600,500"}));
    // In the connect pen: solid and thin, where relationship lines are dotted.
    RecordingSurface surface;
    tool.DrawLine(surface, DrawingTools{});
    // Only the Pen calls are compared, which isolates the pen the line is drawn with.
    EXPECT_EQ(surface.Calls({"Pen"}), (std::vector<std::string>{"Pen solid 1"}));

    EXPECT_TRUE(tool.Cancel());
    EXPECT_TRUE(drawn().empty());
    // A second Cancel finds no gesture left to cancel.
    EXPECT_FALSE(tool.Cancel());
    // A release after the cancel ends nothing and edits nothing.
    EXPECT_EQ(tool.Release(w.b->GetCenter()), Outcome::None);
    EXPECT_FALSE(w.doc.IsModified());
}

TEST_F(ConnectToolTest, TheCursorShowsWhetherThePointerIsOverAnItem)
{
    World w;
    ConnectTool tool(w.doc);
    const struct
    {
        const char *where;
        Point p;
        bool overItem;
    } cases[] = {
        {"empty canvas", emptyCanvas, false},
        {"entity", w.a->GetCenter(), true},
        {"relationship name", w.r->Position(), true},
        {"relationship attribute", w.since->Position(), true},
        {"note", w.note->GetCenter(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // Each move updates OverItem from whatever lies under the new point.
        tool.Move(c.p);
        EXPECT_EQ(tool.OverItem(), c.overItem);
    }
    // A hidden kind is not under the pointer.
    AppOptions().ShowRelationships = false;
    tool.Move(w.r->Position());
    EXPECT_FALSE(tool.OverItem());
}

} // namespace
} // namespace norvane::test
