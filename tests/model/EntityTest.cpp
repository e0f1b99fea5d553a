/*
 * Tests entity naming, box layout and hit geometry, weak-entity corners and the generalisation bar
 * that joins a supertype to its subtypes. Layout depends on Draw: until an entity is drawn its box
 * is 90 by 40, and drawing measures the attribute list and sets the height that later hit tests,
 * centres and corners use. AppOptions switches decide what is drawn, hit and selected.
 * RecordingSurface captures the drawing calls as strings for comparison.
 */
#include "model/Entity.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"

namespace norvane::test {
namespace {

// Holds one document and one recording surface per test. MakeStudent adds its entity and
// attributes to that document.
class EntityTest : public ModelFixture
{
protected:
    // An entity at (100, 50) named Student with a non-key attribute before a key attribute.
    Entity *MakeStudent()
    {
        auto *e = doc.Add(std::make_unique<Entity>(&doc));
        MoveTo(*e, {100, 50});
        DiagramEdits(doc).SetName(*e, "Student");
        // The non-key attribute is added first, so the file order is name then id while the drawn
        // box lists id first.
        for (auto [name, key] : {std::pair{"name", false}, std::pair{"id", true}}) {
            auto *a = doc.Add(std::make_unique<Attribute>(e));
            DiagramEdits(doc).SetName(*a, name);
            a->SetPrimaryKey(key);
            // The attribute is named and its key set before it is attached to the entity.
            DiagramEdits(doc).SetAttributeOwner(*a, *e);
        }
        return e;
    }

    NorvaneDoc doc;
    RecordingSurface surface;
};

TEST_F(EntityTest, NamesCountPerDocument)
{
    // Four numbers are handed out, so the constructor takes the fifth. EntityCount then reports 5
    // even though no entity was added to the document.
    for (int i = 0; i < 4; ++i)
        doc.NextEntityNumber();
    Entity e(&doc);
    EXPECT_EQ(e.Name(), "Entity5");
    EXPECT_EQ(Entity().Name(), "");
    EXPECT_EQ(doc.EntityCount(), 5);
}

TEST_F(EntityTest, BoxListsKeyAttributesFirstAndMeasuresHeight)
{
    surface.underlinedHeight = 16; // key rows must use the key font's height
    Entity *e = MakeStudent();
    e->Draw(surface, tools);
    // The header is 90 by 30. The attribute box starts at 79, sharing one pixel with the header.
    // The key row id is drawn at y 85 and name is 16 lower (101), the key font's height. Both rows
    // clip to the same rectangle.
    EXPECT_EQ(surface.Calls({"Rect", "Text", "TextOut"}),
              (std::vector<std::string>{
                  "Rect 100,50,190,80",
                  "Text 'Student' 105,55,185,75 37",
                  "Rect 100,79,190,120",
                  "TextOut 'id' 105,85 clip 105,84,185,115",
                  "TextOut 'name' 105,101 clip 105,84,185,115",
              }));
    EXPECT_EQ(e->Height(), 71);
    // 145 = 100 + 90 / 2, and 85 = 50 + 71 / 2 truncated.
    EXPECT_EQ(e->GetCenter(), (Point{145, 85}));
    // The file keeps the entity's own order.
    EXPECT_EQ(e->Attributes().front()->Name(), "name");
}

TEST_F(EntityTest, HiddenAttributesShrinkTheBoxForEveryGeometricQuery)
{
    Entity *e = MakeStudent();
    AppOptions().ShowAttributes = false;
    e->Draw(surface, tools);
    // With attributes hidden the height is just the 30-pixel header. Hit testing includes y 79 but
    // not 80, so the bottom edge is exclusive.
    EXPECT_EQ(e->Height(), 30);
    EXPECT_EQ(surface.Calls({"Rect"}), (std::vector<std::string>{"Rect 100,50,190,80"}));
    EXPECT_TRUE(e->HitTest({189, 79}));
    EXPECT_FALSE(e->HitTest({189, 80}));
    EXPECT_EQ(e->GetCenter(), (Point{145, 65}));
    e->SelectIfInside({99, 49, 191, 81});
    EXPECT_TRUE(e->IsSelected());
}

TEST_F(EntityTest, WeakCornersFollowTheMeasuredHeight)
{
    struct Case
    {
        bool showAttributes;
        std::vector<std::string> strokes;
    };
    // The top corner strokes are the same in both cases. The bottom strokes move with the height
    // that Draw measured.
    const Case cases[] = {
        {true, {"100,56-106,50", "183,50-190,57", "101,112-107,118", "183,117-189,111"}},
        {false, {"100,56-106,50", "183,50-190,57", "101,73-107,79", "183,78-189,72"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.showAttributes);
        AppOptions().ShowAttributes = c.showAttributes;
        RecordingSurface s;
        // A fresh entity each round, because the measured height from a previous Draw would carry
        // over.
        Entity *e = MakeStudent();
        e->SetKind(EntityKind::Weak);
        e->Draw(s, tools);
        EXPECT_EQ(s.Segments(), c.strokes);
    }
}

TEST_F(EntityTest, HierarchyBarJoinsSubtypesAndShowsLetters)
{
    auto *super = doc.Add(std::make_unique<Entity>(&doc));
    MoveTo(*super, {100, 100});
    for (int32_t sx : {200, 50}) {
        auto *sub = doc.Add(std::make_unique<Entity>(&doc));
        MoveTo(*sub, {sx, 200});
        super->AdoptSubtype(sub);
    }
    super->SetSupertype(true);
    // 155 = 100 + 40 + 15, taken from the undrawn box height of 40.
    EXPECT_EQ(super->BarY(), 155);

    struct Case
    {
        bool disjoint, complete;
        std::vector<std::string> texts;
    };
    // D marks disjoint and C complete, joined by a comma. The text box is centred near x 145, the
    // supertype's centre.
    const Case cases[] = {
        {true, true, {"Text 'D,C' 135,162,156,176 289"}},
        {true, false, {"Text 'D' 142,162,149,176 289"}},
        {false, true, {"Text 'C' 142,162,149,176 289"}},
        {false, false, {}},
    };
    for (const Case &c : cases) {
        RecordingSurface s;
        super->SetDisjoint(c.disjoint);
        super->SetComplete(c.complete);
        super->DrawConnectors(s, tools);
        // Each subtype line runs from its centre (x + 45, y + 20) up to the bar. The bar spans the
        // outermost subtype centres. The supertype's line runs from its centre (145, 120) down to
        // the bar.
        EXPECT_EQ(s.Segments(),
                  (std::vector<std::string>{
                      "245,220-245,155", "95,220-95,155", "95,155-245,155", "145,120-145,155"}));
        // The triangle's tip sits on the supertype's bottom edge at (145, 140), drawn with a solid
        // 4-pixel pen.
        EXPECT_EQ(s.Calls({"Polygon", "Pen"}),
                  (std::vector<std::string>{"Pen solid 4", "Polygon 145,140 150,147 140,147"}));
        EXPECT_EQ(s.Calls({"Text"}), c.texts);
    }
    // The subtype at 200 was adopted first, yet the bar still runs from the smallest centre x to
    // the largest.
    EXPECT_EQ(super->BarLeft(), 95);
    EXPECT_EQ(super->BarRight(), 245);
    // Near the bar at y 155, y 153 hits but y 158 does not.
    EXPECT_TRUE(super->HitTestBar({95, 153}));
    EXPECT_FALSE(super->HitTestBar({95, 158}));

    AppOptions().ShowGenHier = false;
    RecordingSurface hidden;
    super->DrawConnectors(hidden, tools);
    EXPECT_TRUE(hidden.calls.empty());
}

TEST_F(EntityTest, SupertypeWithoutSubtypesDrawsAZeroLengthBar)
{
    Entity e;
    MoveTo(e, {0, 0});
    e.SetSupertype(true);
    e.DrawConnectors(surface, tools);
    // With no subtypes, the bar collapses to the point (45, 55), which is x centre 45 and y 0 + 40
    // + 15. The supertype line still runs from its centre (45, 20).
    EXPECT_EQ(surface.Segments(), (std::vector<std::string>{"45,55-45,55", "45,20-45,55"}));
}

TEST_F(EntityTest, RecomputedBarSitsBelowTheMeasuredAttributeList)
{
    Entity *e = MakeStudent();
    e->SetSupertype(true);
    e->RecomputeBar();
    e->DrawConnectors(surface, tools);
    // After drawing the connectors, the bar sits at 134 rather than the undrawn 105, and no
    // recompute is left pending.
    EXPECT_EQ(e->BarY(), 50 + 28 + 56);
    EXPECT_FALSE(e->RecomputesBar());
}

TEST_F(EntityTest, RubberBandNeedsTheWholeBoxStrictlyInside)
{
    struct Case
    {
        Rect band;
        bool selected;
    };
    // The box is (100, 50, 190, 90) before any drawing.
    const Case cases[] = {
        {{99, 49, 191, 91}, true},
        {{100, 49, 191, 91}, false},
        {{99, 49, 190, 91}, false},
        {{99, 50, 191, 91}, false},
        {{99, 49, 191, 90}, false},
    };
    for (const Case &c : cases) {
        Entity e;
        MoveTo(e, {100, 50});
        e.SelectIfInside(c.band);
        EXPECT_EQ(e.IsSelected(), c.selected) << ToString(c.band);
    }
    Entity hidden;
    // With entities hidden, nothing selects or hits, however large the band.
    AppOptions().ShowEntities = false;
    hidden.SelectIfInside({-1000, -1000, 1000, 1000});
    EXPECT_FALSE(hidden.IsSelected());
    EXPECT_FALSE(hidden.HitTest({10, 10}));
}

TEST_F(EntityTest, MoveCarriesTheBarAndMarksTheDocument)
{
    Entity *e = MakeStudent();
    e->SetSupertype(true);
    doc.SetModifiedFlag(false);
    e->Move(10, -5);
    EXPECT_EQ(e->X(), 110);
    EXPECT_EQ(e->Y(), 45);
    // The bar moves with dy: the undrawn 105 minus 5.
    EXPECT_EQ(e->BarY(), 50 + 40 + 15 - 5);
    EXPECT_TRUE(doc.IsModified());
    // Starting from inverted bounds, the result is exactly the entity's extent. Its bottom of 100
    // is the bar's y, not the box's 85.
    Rect bounds{1000, 1000, -1000, -1000};
    e->ExtendBounds(bounds);
    EXPECT_EQ(bounds, (Rect{110, 45, 200, 100}));
}

TEST_F(EntityTest, SelectionMarksSitOnTheFourCorners)
{
    Entity e;
    MoveTo(e, {10, 20});
    e.SetSelected(true);
    AppOptions().ShowAttributes = false;
    e.Draw(surface, tools);
    // Four-pixel marks sit on the corners of the 90 by 30 box at (10, 20), clockwise from
    // top-left.
    EXPECT_EQ(surface.Calls({"Ellipse"}),
              (std::vector<std::string>{"Ellipse 8,18,12,22",
                                        "Ellipse 98,18,102,22",
                                        "Ellipse 98,48,102,52",
                                        "Ellipse 8,48,12,52"}));
}

} // namespace
} // namespace norvane::test
