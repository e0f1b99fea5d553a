/*
 * Tests attribute naming, the data-type tables and how an attribute behaves according to its
 * owner. An attribute on an entity never draws, hits or positions itself. An attribute on a
 * relationship draws its name and a line, both governed by AppOptions.
 */
#include "model/Attribute.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/DataType.h"
#include "model/Entity.h"
#include "model/Relationship.h"

namespace norvane::test {
namespace {

using AttributeTest = ModelFixture;

TEST_F(AttributeTest, NamesCountPerOwner)
{
    Entity e;
    Relationship r;
    // Each owner keeps its own count, so the second attribute on e is 2 and the first on r is 1.
    // With no owner, the name is empty.
    EXPECT_EQ(Attribute(&e).Name(), "Attribute1");
    EXPECT_EQ(Attribute(&e).Name(), "Attribute2");
    EXPECT_EQ(Attribute(&r).Name(), "Attribute1");
    EXPECT_EQ(Attribute().Name(), "");
}

TEST_F(AttributeTest, DataTypeNames)
{
    struct Case
    {
        int32_t code;
        const char *name;
    };
    // Codes past the table (27) or below it (-1) give an empty name rather than failing.
    for (const Case &c : {Case{0, "NO DATATYPE"},
                          Case{6, "DOUBLE PRECISION"},
                          Case{21, "TIMESTAMP WITH TIME ZONE"},
                          Case{26, "ANONYMOUS ROW"},
                          Case{27, ""},
                          Case{-1, ""}}) {
        EXPECT_EQ(DataTypeName(c.code), c.name) << c.code;
    }
    EXPECT_EQ(DataTypeParameters(4), SizeParameters::WidthAndLength);
    EXPECT_EQ(DataTypeParameters(16), SizeParameters::Length);
    EXPECT_EQ(DataTypeParameters(25), SizeParameters::LengthAndElementType);
}

TEST_F(AttributeTest, EntityAttributesFollowTheirEntity)
{
    Entity e;
    MoveTo(e, {100, 100});
    Attribute a(&e);
    // Moving an entity's attribute changes nothing: X, centre and hit test all stay at their
    // defaults.
    a.Move(5, 5);
    EXPECT_EQ(a.X(), 0);
    EXPECT_FALSE(a.HitTest({0, 0}));
    EXPECT_EQ(a.GetCenter(), (Point{0, 0}));
    a.SelectIfInside({0, 0, 50, 50});
    EXPECT_FALSE(a.IsSelected());
    // A band strictly around the owning entity's box at (100, 100, 190, 140) selects both the
    // attribute and its entity.
    a.SelectIfInside({99, 99, 191, 141});
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(e.IsSelected());
    RecordingSurface s;
    a.Draw(s, tools);
    a.DrawConnectors(s, tools);
    // Neither drawing call emits anything for an entity's attribute.
    EXPECT_TRUE(s.calls.empty());
}

TEST_F(AttributeTest, RelationshipAttributeDrawsItsNameAndLineByTheOptions)
{
    NorvaneDoc doc;
    Relationship &r = *doc.Add(std::make_unique<Relationship>());
    MoveTo(r, {10, 20});
    Attribute &a = *doc.Add(std::make_unique<Attribute>(&r));
    DiagramEdits(doc).SetName(a, "grade");
    MoveTo(a, {100, 50});
    struct Case
    {
        bool attributes, relationships;
        std::vector<std::string> calls;
    };
    // The name's box, 83..118 by 43..57, is centred on the attribute's position. The line needs
    // both options, and with attributes hidden nothing is drawn at all.
    const Case cases[] = {
        {true, true, {"Text 'grade' 83,43,118,57 288", "LineTo 100,50"}},
        {true, false, {"Text 'grade' 83,43,118,57 288"}},
        {false, true, {}},
    };
    for (const Case &c : cases) {
        AppOptions().ShowAttributes = c.attributes;
        AppOptions().ShowRelationships = c.relationships;
        RecordingSurface s;
        a.Draw(s, tools);
        a.DrawConnectors(s, tools);
        EXPECT_EQ(s.Calls({"Text", "LineTo"}), c.calls);
        // Hit testing follows ShowAttributes alone.
        EXPECT_EQ(a.HitTest({90, 50}), c.attributes);
    }
    a.Move(1, 2);
    // A relationship's attribute does move: (100, 50) plus (1, 2).
    EXPECT_EQ(a.GetCenter(), (Point{101, 52}));
}

} // namespace
} // namespace norvane::test
