/*
 * Drives SelectTool and ContextTarget with scripted pointer input over a small laid-out World and
 * checks selection, positions, sizes, cursors and menus. Each gesture case builds a fresh World,
 * captures a DocumentState, runs the gesture, and requires the tool to end out of gesture, the
 * modified flag and stored bytes to change only when the case says so, and one EditStep across the
 * two captures to undo everything. ContextTarget tests first Pick a point, which chooses a menu
 * kind and a target; later commands act on that target or return false when it is of the wrong
 * kind.
 */
#include "document/SelectTool.h"
#include "DiagramBuilder.h"
#include "EndNotation.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "TestLayout.h"
#include "document/ContextTarget.h"
#include "document/DiagramDrawing.h"
#include "document/EditStep.h"
#include "model/Attribute.h"
#include "model/Label.h"

#include <functional>
#include <utility>

namespace norvane::test {
namespace {

// A small diagram laid out by one drawing, so that entity heights, name boxes and end
// attachments are where the canvas would show them.
struct World
{
    // Items sit at fixed points so expectations can be written as numbers: a at 100,100 with key
    // attribute code, b at 400,100, r at 250,300 with since at 250,350, the note at 600,400, super
    // at 100,500 and its subtype sub at 300,700.
    World()
    {
        DiagramBuilder build(doc);
        a = build.AddEntity("Alpha");
        MoveTo(*a, {100, 100});
        keyOfA = build.AddAttribute(a, "code", true);
        b = build.AddEntity("Beta");
        MoveTo(*b, {400, 100});
        r = build.AddRelationship("links", a, b);
        MoveTo(*r, {250, 300});
        since = build.AddAttribute(r, "since");
        MoveTo(*since, {250, 350});
        note = doc.Add(std::make_unique<Label>(&doc));
        MoveTo(*note, {600, 400});
        super = build.AddEntity("Super");
        MoveTo(*super, {100, 500});
        sub = build.AddEntity("Sub");
        MoveTo(*sub, {300, 700});
        DiagramBuilder::AddSubtype(super, sub);
        Layout();
        // Cleared so each test's modified-flag check sees only its own actions.
        doc.SetModifiedFlag(false);
    }

    void Layout()
    {
        // The lines are placed from the sizes the previous drawing measured: draw twice.
        for (int pass = 0; pass < 2; ++pass) {
            // Each pass uses a fresh recording surface; only what the drawing leaves on the items
            // is kept.
            RecordingSurface surface;
            DrawDiagram(surface, doc, DrawingTools{});
        }
    }

    // A point on the end notation of relationship end `which`.
    Point EndPoint(int which) const { return EndNotationPoint(*r, which); }
    // The middle of the supertype's hierarchy bar, where hovering gives the SizeNS cursor.
    Point BarPoint() const { return {(super->BarLeft() + super->BarRight()) / 2, super->BarY()}; }

    // Selected items in list order, so expected selections are written in stacking order, such as
    // a, b, r for the ctrl-click case.
    std::vector<const DiagramObject *> Selection() const
    {
        std::vector<const DiagramObject *> selected;
        for (const auto &item : doc.Objects()) {
            if (item->IsSelected())
                selected.push_back(item.get());
        }
        return selected;
    }

    NorvaneDoc doc;
    Entity *a, *b, *super, *sub;
    Attribute *keyOfA, *since;
    Relationship *r;
    Label *note;
};

using SelectionList = std::vector<const DiagramObject *>;

// A full left-button gesture: press at from, move through the points, release.
void Gesture(SelectTool &tool, Point from, std::initializer_list<Point> path, bool ctrl = false)
{
    // Hovering first puts the pointer over from before the press, as a real pointer arrives there
    // before clicking.
    tool.Hover(from);
    tool.Press(from, ctrl);
    for (Point p : path)
        tool.Drag(p);
    // Release ends the gesture; the gesture loop then requires InGesture to be false.
    tool.Release();
}

// The relationship's name dragged 20 right and 10 up.
void DragRelationship(World &w, SelectTool &t)
{
    Gesture(t, {w.r->X(), w.r->Y()}, {{w.r->X() + 20, w.r->Y() - 10}});
}

void ExpectRelationshipAndAttributeAt(const World &w, Point attribute)
{
    // r starts at 250,300; the drag of 20 right and 10 up brings it to 270,290.
    EXPECT_EQ(Point(w.r->X(), w.r->Y()), Point(270, 290));
    EXPECT_EQ(Point(w.since->X(), w.since->Y()), attribute);
}

// One scripted gesture: optional setup, the gesture, the checks, and whether the stored diagram
// should change.
struct GestureCase
{
    const char *name;
    std::function<void(World &)> before;
    std::function<void(World &, SelectTool &)> gesture;
    std::function<void(World &)> check;
    // False for pure selection gestures: selection changes leave the stored bytes and the modified
    // flag alone.
    bool changesDiagram;
};

class SelectToolTest : public ModelFixture
{};

TEST_F(SelectToolTest, GesturesSelectMoveAndResizeAsOneUndoableStep)
{
    const GestureCase cases[] = {
        {"rubber band selects exactly what lies inside, an entity with its attributes",
         [](World &w) { w.b->SetSelected(true); },
         [](World &w, SelectTool &t) {
             // Only the last drag point sets the band, and b, selected beforehand, ends up
             // deselected.
             Gesture(t, {50, 50}, {{300, 200}, {w.a->X() + 100, w.a->Box().bottom + 10}});
         },
         [](World &w) {
             EXPECT_EQ(w.Selection(), (SelectionList{w.a, w.keyOfA}));
         },
         false},
        {"rubber band dragged up and left is normalised",
         {},
         [](World &w, SelectTool &t) {
             // The same band as above, started from its bottom-right corner.
             Gesture(t, {w.a->X() + 100, w.a->Box().bottom + 10}, {{50, 50}});
         },
         [](World &w) {
             EXPECT_EQ(w.Selection(), (SelectionList{w.a, w.keyOfA}));
         },
         false},
        {"a click on empty canvas clears the selection",
         [](World &w) { w.doc.SelectAll(true); },
         [](World &, SelectTool &t) {
             Gesture(t, {50, 50}, {});
         },
         [](World &w) { EXPECT_TRUE(w.Selection().empty()); },
         false},
        {"a click on an unselected item selects only it",
         [](World &w) {
             w.a->SetSelected(true);
             w.r->SetSelected(true);
         },
         [](World &w, SelectTool &t) { Gesture(t, w.b->GetCenter(), {}); },
         [](World &w) { EXPECT_EQ(w.Selection(), (SelectionList{w.b})); },
         false},
        {"ctrl+click adds to the selection",
         [](World &w) {
             w.a->SetSelected(true);
             w.r->SetSelected(true);
         },
         [](World &w, SelectTool &t) { Gesture(t, w.b->GetCenter(), {}, true); },
         [](World &w) {
             // Ctrl adds b to a and r, listed in stacking order.
             EXPECT_EQ(w.Selection(), (SelectionList{w.a, w.b, w.r}));
         },
         false},
        {"ctrl+click on a selected item never deselects it",
         [](World &w) {
             w.a->SetSelected(true);
             w.b->SetSelected(true);
         },
         [](World &w, SelectTool &t) { Gesture(t, w.a->GetCenter(), {}, true); },
         [](World &w) {
             EXPECT_EQ(w.Selection(), (SelectionList{w.a, w.b}));
         },
         false},
        {"a drag on one of two selected entities moves both by the pointer's travel",
         [](World &w) {
             w.a->SetSelected(true);
             w.b->SetSelected(true);
         },
         [](World &w, SelectTool &t) {
             const Point c = w.a->GetCenter();
             // The pointer travels 30 right and 20 down in total, so a goes from 100,100 to
             // 130,120 and b from 400,100 to 430,120.
             Gesture(t, c, {{c.x + 10, c.y + 5}, {c.x + 30, c.y + 20}});
         },
         [](World &w) {
             EXPECT_EQ(Point(w.a->X(), w.a->Y()), Point(130, 120));
             EXPECT_EQ(Point(w.b->X(), w.b->Y()), Point(430, 120));
             EXPECT_EQ(w.Selection(), (SelectionList{w.a, w.b}));
         },
         true},
        {"pressing on an entity's listed attribute drags its entity",
         {},
         [](World &, SelectTool &t) {
             // 110,125 lies on a's listed key attribute; the 10,10 travel moves a from 100,100 to
             // 110,110 and selects only a.
             Gesture(t, {110, 125}, {{120, 135}});
         },
         [](World &w) {
             EXPECT_EQ(Point(w.a->X(), w.a->Y()), Point(110, 110));
             EXPECT_EQ(w.Selection(), (SelectionList{w.a}));
         },
         true},
        {"group move carries a relationship's unselected attributes",
         {},
         DragRelationship,
         [](World &w) {
             // since is carried by the same 20 and -10, from 250,350 to 270,340.
             ExpectRelationshipAndAttributeAt(w, {270, 340});
         },
         true},
        {"group move moves a selected attribute of the relationship once",
         [](World &w) {
             w.r->SetSelected(true);
             w.since->SetSelected(true);
         },
         DragRelationship,
         [](World &w) {
             // A double move would put since at 290,330; the check requires 270,340.
             ExpectRelationshipAndAttributeAt(w, {270, 340});
         },
         true},
        {"without group move the attributes stay",
         [](World &) { AppOptions().GroupMove = false; },
         DragRelationship,
         [](World &w) {
             // With GroupMove off, since stays at 250,350 while r still moves.
             ExpectRelationshipAndAttributeAt(w, {250, 350});
         },
         true},
        {"a note resized from its right edge stops at 10 units",
         [](World &w) { w.a->SetSelected(true); },
         [](World &w, SelectTool &t) {
             const Point edge{w.note->X() + w.note->Width(), w.note->Y() + 50};
             // The press lands on the right edge, so the drag resizes rather than moves: X and Y
             // stay 600,400, and the note, not a, ends selected.
             Gesture(t, edge, {{edge.x - 100, edge.y + 30}, {edge.x - 145, edge.y}});
         },
         [](World &w) {
             EXPECT_EQ(w.note->Width(), 50);
             EXPECT_EQ(w.note->Height(), 150);
             EXPECT_EQ(Point(w.note->X(), w.note->Y()), Point(600, 400));
             EXPECT_EQ(w.Selection(), (SelectionList{w.note}));
         },
         true},
        {"a note dragged by its body moves",
         {},
         [](World &w, SelectTool &t) {
             // Pressing 50,50 inside the note drags its body; the travel of -10,+20 moves it from
             // 600,400 to 590,420 and leaves the width at its default.
             Gesture(
                 t, {w.note->X() + 50, w.note->Y() + 50}, {{w.note->X() + 40, w.note->Y() + 70}});
         },
         [](World &w) {
             EXPECT_EQ(Point(w.note->X(), w.note->Y()), Point(590, 420));
             EXPECT_EQ(w.note->Width(), DefaultLabelWidth);
         },
         true},
        {"a hierarchy bar moves vertically only and the entity stays",
         {},
         [](World &w, SelectTool &t) {
             const Point bar = w.BarPoint();
             // The 40 sideways is ignored: compared with a freshly built World, the bar is 25
             // lower at the same x, and super stays at 100,500.
             Gesture(t, bar, {{bar.x + 40, bar.y + 25}});
         },
         [](World &w) {
             const Point bar = World().BarPoint();
             EXPECT_EQ(w.BarPoint(), Point(bar.x, bar.y + 25));
             EXPECT_EQ(Point(w.super->X(), w.super->Y()), Point(100, 500));
         },
         true},
        {"a dragged end snaps to the entity side nearest the pointer and stays fixed",
         {},
         [](World &w, SelectTool &t) {
             const Point below{w.a->X() + 45, w.a->Box().bottom + 20};
             // The pointer ends 20 below a's box, so end 1 attaches to a's bottom side and becomes
             // fixed, while end 2 stays automatic.
             Gesture(t, w.EndPoint(1), {{below.x, below.y - 5}, below});
         },
         [](World &w) {
             const RelationshipEnd &end = w.r->End1();
             EXPECT_TRUE(end.fixed);
             EXPECT_EQ(static_cast<AttachSide>(end.side), AttachSide::Bottom);
             EXPECT_EQ(end.attachY, w.a->Box().bottom + 15);
             EXPECT_FALSE(w.r->End2().fixed);
         },
         true},
    };
    for (const GestureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Options are reset for each case because some cases switch them off, and a fresh World
        // starts each case from the same layout.
        AppOptions() = Options{};
        World w;
        if (c.before)
            c.before(w);
        const DocumentState before = DocumentState::Capture(w.doc);
        SelectTool tool(w.doc);
        c.gesture(w, tool);
        EXPECT_FALSE(tool.InGesture());
        c.check(w);
        EXPECT_EQ(w.doc.IsModified(), c.changesDiagram);
        const DocumentState after = DocumentState::Capture(w.doc);
        EXPECT_EQ(after.bytes != before.bytes, c.changesDiagram);
        // The whole gesture is one step: undoing it brings back the diagram as it was.
        ASSERT_TRUE(EditStep(before, after).Undo(w.doc));
        EXPECT_EQ(DocumentState::Capture(w.doc), before);
    }
}

TEST_F(SelectToolTest, MovesWithTheButtonHeldButNoPressMoveNothing)
{
    World w;
    w.a->SetSelected(true);
    SelectTool tool(w.doc);
    // Hover and Drag without a press start no gesture: Drag returns false, and the selected a
    // stays at 100,100 with no modification.
    tool.Hover({10, 10});
    EXPECT_FALSE(tool.Drag({40, 40}));
    EXPECT_EQ(Point(w.a->X(), w.a->Y()), Point(100, 100));
    EXPECT_FALSE(w.doc.IsModified());
}

TEST_F(SelectToolTest, RubberBandIsOrderedAndEndsWithTheGesture)
{
    World w;
    SelectTool tool(w.doc);
    tool.Press({50, 50}, false);
    EXPECT_TRUE(tool.RubberBandActive());
    // The band runs from the press at 50,50 to the last drag point 80,90.
    EXPECT_TRUE(tool.Drag({80, 90}));
    EXPECT_EQ(tool.RubberBand(), (Rect{50, 50, 80, 90}));
    // The band is taken off the canvas.
    EXPECT_TRUE(tool.Release());
    EXPECT_FALSE(tool.RubberBandActive());
    // The pointer comes back onto empty canvas and moves on with no gesture.
    EXPECT_FALSE(tool.Drag({120, 120}));
}

TEST_F(SelectToolTest, ArrowKeysNudgeEverySelectedItemOneUnit)
{
    World w;
    w.a->SetSelected(true);
    w.b->SetSelected(true);
    w.note->SetSelected(true);
    SelectTool tool(w.doc);
    // Nudge returns how many items moved: a, b and the note, each one unit down.
    EXPECT_EQ(tool.Nudge(0, 1), 3);
    EXPECT_EQ(w.a->Y(), 101);
    EXPECT_EQ(w.b->Y(), 101);
    EXPECT_EQ(w.note->Y(), 401);
    EXPECT_TRUE(w.doc.IsModified());
    w.doc.SelectAll(false);
    w.doc.SetModifiedFlag(false);
    // With nothing selected, Nudge moves nothing, returns 0 and leaves the modified flag clear.
    EXPECT_EQ(tool.Nudge(-1, 0), 0);
    EXPECT_FALSE(w.doc.IsModified());
}

TEST_F(SelectToolTest, HoverChoosesTheCursorAndTheNoteFrame)
{
    World w;
    const int32_t right = w.note->X() + w.note->Width();
    const int32_t bottom = w.note->Y() + w.note->Height();
    // The note's edges and corners choose resize cursors by direction; its interior and the other
    // items choose Move, and the hierarchy bar chooses SizeNS.
    const struct
    {
        const char *where;
        Point p;
        PointerShape cursor;
    } cases[] = {
        {"empty canvas", {50, 50}, PointerShape::Arrow},
        {"entity", w.a->GetCenter(), PointerShape::Move},
        {"relationship name", {w.r->X(), w.r->Y()}, PointerShape::Move},
        {"end notation", w.EndPoint(2), PointerShape::Move},
        {"hierarchy bar", w.BarPoint(), PointerShape::SizeNS},
        {"note body", {w.note->X() + 50, w.note->Y() + 50}, PointerShape::Move},
        {"note top", {w.note->X() + 50, w.note->Y()}, PointerShape::SizeNS},
        {"note bottom", {w.note->X() + 50, bottom}, PointerShape::SizeNS},
        {"note left", {w.note->X(), w.note->Y() + 50}, PointerShape::SizeWE},
        {"note right", {right, w.note->Y() + 50}, PointerShape::SizeWE},
        {"note top left", {w.note->X(), w.note->Y()}, PointerShape::SizeNWSE},
        {"note bottom right", {right, bottom}, PointerShape::SizeNWSE},
        {"note top right", {right, w.note->Y()}, PointerShape::SizeNESW},
        {"note bottom left", {w.note->X(), bottom}, PointerShape::SizeNESW},
    };
    SelectTool tool(w.doc);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        tool.Hover(c.p);
        EXPECT_EQ(tool.Cursor(), c.cursor);
    }

    // Entering and leaving the note asks for a repaint once each.
    EXPECT_TRUE(tool.Hover({50, 50}));
    // The last case above hovered the note's bottom-left corner, so the move to empty canvas just
    // above counted as leaving the note and returned true.
    EXPECT_FALSE(w.note->IsHovered());
    EXPECT_TRUE(tool.Hover({w.note->X() + 5, w.note->Y() + 5}));
    EXPECT_TRUE(w.note->IsHovered());
    // A move within the note changes no hover state and asks for no repaint.
    EXPECT_FALSE(tool.Hover({w.note->X() + 6, w.note->Y() + 6}));
    EXPECT_TRUE(tool.Hover({50, 50}));
    EXPECT_FALSE(w.note->IsHovered());

    // A hidden note chooses no cursor.
    AppOptions().ShowLabels = false;
    // With labels hidden the right edge no longer resizes, so the cursor is Arrow.
    tool.Hover({right, w.note->Y() + 50});
    EXPECT_EQ(tool.Cursor(), PointerShape::Arrow);
}

TEST_F(SelectToolTest, DoubleClickFindsTheTopMostItem)
{
    World w;
    SelectTool tool(w.doc);
    EXPECT_EQ(tool.ItemAt(w.a->GetCenter()), w.a);
    EXPECT_EQ(tool.ItemAt({w.since->X(), w.since->Y()}), w.since);
    // A point on a's listed attribute resolves to a, while since, placed on its own, is found
    // itself; empty canvas gives nullptr.
    EXPECT_EQ(tool.ItemAt({110, 125}), w.a);
    EXPECT_EQ(tool.ItemAt({50, 50}), nullptr);
}

class ContextTargetTest : public ModelFixture
{};

TEST_F(ContextTargetTest, RightClickChoosesTheMenuOfTheTopMostClaim)
{
    World w;
    ContextTarget target(w.doc);
    EXPECT_EQ(target.Pick({50, 50}), ContextTarget::Menu::None);
    EXPECT_EQ(target.Pick(w.a->GetCenter()), ContextTarget::Menu::Item);
    EXPECT_EQ(target.Pick(w.EndPoint(2)), ContextTarget::Menu::End);

    // A note laid over the end notation: whichever is higher in the list wins.
    const Point end = w.EndPoint(1);
    MoveTo(*w.note, {end.x - 20, end.y - 20});
    DiagramEdits(w.doc).BringToFront(*w.note);
    // With the note first in the list it claims the point; once r is brought to front, its end
    // notation wins again.
    EXPECT_EQ(target.Pick(end), ContextTarget::Menu::Item);
    DiagramEdits(w.doc).BringToFront(*w.r);
    EXPECT_EQ(target.Pick(end), ContextTarget::Menu::End);
    // The last Pick chose an end, so the item command BringToFront does nothing and returns false.
    EXPECT_FALSE(target.BringToFront());
}

struct EndCommandCase
{
    const char *name;
    std::function<bool(ContextTarget &)> command;
    Cardinality cardinality;
    Participation participation;
};

TEST_F(ContextTargetTest, EndPresetsSetOnlyTheClickedEndAndUndoInOneStep)
{
    const EndCommandCase cases[] = {
        {"One Mandatory",
         [](ContextTarget &t) { return t.SetEndMarks(Cardinality::One, Participation::Mandatory); },
         Cardinality::One,
         Participation::Mandatory},
        {"One Optional",
         [](ContextTarget &t) { return t.SetEndMarks(Cardinality::One, Participation::Optional); },
         Cardinality::One,
         Participation::Optional},
        {"Many Mandatory",
         [](ContextTarget &t) {
             return t.SetEndMarks(Cardinality::Many, Participation::Mandatory);
         },
         Cardinality::Many,
         Participation::Mandatory},
        {"Many Optional",
         [](ContextTarget &t) { return t.SetEndMarks(Cardinality::Many, Participation::Optional); },
         Cardinality::Many,
         Participation::Optional},
        {"Clear",
         [](ContextTarget &t) { return t.SetEndMarks(Cardinality::None, Participation::None); },
         Cardinality::None,
         Participation::None},
    };
    for (const EndCommandCase &c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Both ends start with marks, so every preset changes end 2, and end 1 shows whether it
        // was left alone.
        DiagramBuilder::SetEnd(w.r, 1, Cardinality::Many, Participation::Optional);
        DiagramBuilder::SetEnd(w.r, 2, Cardinality::One, Participation::None);
        w.doc.SetModifiedFlag(false);
        const DocumentState before = DocumentState::Capture(w.doc);
        ContextTarget target(w.doc);
        // The command acts on the end chosen by the last Pick, here end 2.
        ASSERT_EQ(target.Pick(w.EndPoint(2)), ContextTarget::Menu::End);
        EXPECT_TRUE(c.command(target));
        EXPECT_EQ(w.r->End2().cardinality, static_cast<int32_t>(c.cardinality));
        EXPECT_EQ(w.r->End2().participation, static_cast<int32_t>(c.participation));
        EXPECT_EQ(w.r->End1().cardinality, static_cast<int32_t>(Cardinality::Many));
        EXPECT_EQ(w.r->End1().participation, static_cast<int32_t>(Participation::Optional));
        EXPECT_TRUE(w.doc.IsModified());
        const DocumentState after = DocumentState::Capture(w.doc);
        // Each preset is undone by one step from the before capture.
        ASSERT_TRUE(EditStep(before, after).Undo(w.doc));
        EXPECT_EQ(DocumentState::Capture(w.doc), before);
    }
}

TEST_F(ContextTargetTest, AutoPositionTogglesTheClickedEndOnly)
{
    World w;
    ContextTarget target(w.doc);
    ASSERT_EQ(target.Pick(w.EndPoint(2)), ContextTarget::Menu::End);
    // Ends start automatic; each toggle flips the clicked end between automatic and fixed and
    // returns true.
    EXPECT_TRUE(target.EndIsAutomatic());
    EXPECT_TRUE(target.ToggleAutoPosition());
    EXPECT_TRUE(w.r->End2().fixed);
    EXPECT_FALSE(w.r->End1().fixed);
    EXPECT_FALSE(target.EndIsAutomatic());
    // A change of the stored diagram is not lost without the save question.
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_TRUE(target.ToggleAutoPosition());
    EXPECT_FALSE(w.r->End2().fixed);
    EXPECT_TRUE(target.EndIsAutomatic());

    // Item commands do nothing on an end, end commands nothing on an item.
    EXPECT_FALSE(target.SendToBack());
    // SendToBack just above returned false while an end was picked; once a is picked, the end
    // commands return false and EndIsAutomatic reports false.
    ASSERT_EQ(target.Pick(w.a->GetCenter()), ContextTarget::Menu::Item);
    EXPECT_FALSE(target.ToggleAutoPosition());
    EXPECT_FALSE(target.SetEndMarks(Cardinality::One, Participation::Optional));
    EXPECT_FALSE(target.EndIsAutomatic());
}

TEST_F(ContextTargetTest, SendToBackMakesTheOtherOfTwoOverlappingItemsTopMost)
{
    World w;
    // b is moved to overlap a, and a is brought to front so that a is top-most at the overlap
    // point.
    MoveTo(*w.b, {w.a->X() + 20, w.a->Y() + 10});
    DiagramEdits(w.doc).BringToFront(*w.a);
    w.doc.SetModifiedFlag(false);
    const Point overlap{w.a->X() + 50, w.a->Y() + 20};
    ContextTarget target(w.doc);
    ASSERT_EQ(target.Pick(overlap), ContextTarget::Menu::Item);
    const DocumentState before = DocumentState::Capture(w.doc);
    EXPECT_TRUE(target.SendToBack());
    // a now ends the list, so hit-testing at the overlap finds b.
    EXPECT_EQ(w.doc.Objects().back().get(), w.a);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_EQ(SelectTool(w.doc).ItemAt(overlap), w.b);
    ASSERT_EQ(target.Pick(overlap), ContextTarget::Menu::Item);
    // A fresh Pick targets b, and bringing it to front puts it first in the list.
    EXPECT_TRUE(target.BringToFront());
    EXPECT_EQ(w.doc.Objects().front().get(), w.b);
    const DocumentState after = DocumentState::Capture(w.doc);
    // The list changes made by both commands are undone by one step taken across them.
    ASSERT_TRUE(EditStep(before, after).Undo(w.doc));
    EXPECT_EQ(DocumentState::Capture(w.doc), before);
}

} // namespace
} // namespace norvane::test
