/*
 * Checks DiagramChecker's consistency findings (codes 100 to 107) and completeness findings (200
 * to 204) on diagrams built with DiagramBuilder, comparing exact message texts and their order.
 * Findings runs every rule and collects the texts of one code from both lists, so a test can focus
 * on a single rule. The generators DiamondLadder and SupertypeChain build deep, branching or
 * cyclic generalization hierarchies to check that the walk over supertypes finishes and limits how
 * much it reports. Case tables loop over variants of one diagram, some building a fresh document
 * each round.
 */
#include "checker/DiagramChecker.h"
#include "DiagramBuilder.h"
#include "ModelFixture.h"

#include <ostream>

namespace norvane {
// Failures show the findings, not their bytes.
void PrintTo(const CheckMessage &m, std::ostream *os)
{
    *os << m.code << " \"" << m.text << '"';
}
} // namespace norvane

namespace norvane::test {
namespace {

using Texts = std::vector<std::string>;
using C = Cardinality;
using P = Participation;

class DiagramCheckerTest : public ModelFixture
{
protected:
    // Runs every rule and returns the texts of the findings with the given code.
    Texts Findings(int32_t code)
    {
        // A fresh checker on each call, so the findings reflect the diagram as it stands,
        // including edits made between calls.
        DiagramChecker checker(doc);
        checker.RunAllChecks();
        Texts texts;
        // Consistency findings come before completeness findings, each in the checker's own order.
        for (const auto *list : {&checker.ConsistencyErrors(), &checker.CompletenessErrors()}) {
            for (const CheckMessage &m : *list) {
                if (m.code == code)
                    texts.push_back(m.text);
            }
        }
        return texts;
    }

    // doc is declared before b so that it is constructed first; b is built on it.
    NorvaneDoc doc;
    DiagramBuilder b{doc};
};

TEST_F(DiagramCheckerTest, EmptyDiagramIsClean)
{
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    EXPECT_TRUE(checker.ConsistencyErrors().empty());
    EXPECT_TRUE(checker.CompletenessErrors().empty());
}

TEST_F(DiagramCheckerTest, DuplicateEntityNamesAreComparedExactly)
{
    // Three exact A's give two findings, one per repeat. Part and part differ in case, and 'A '
    // has a trailing space, so none of those is reported.
    for (const char *name : {"A", "A", "A", "Part", "part", "A "})
        b.AddEntity(name);
    EXPECT_EQ(
        Findings(100),
        Texts(2, "Duplicate entity name 'A'. Entity names must be unique among all entitys."));
}

TEST_F(DiagramCheckerTest, DuplicateAttributeNamesPerOwner)
{
    // Id twice in E gives one finding. id differs in case, and F's Id has another owner. The
    // relationship's doubled x is reported with relationship wording.
    Entity *e = b.AddEntity("E");
    for (const char *name : {"Id", "id", "Id"})
        b.AddAttribute(e, name);
    Entity *other = b.AddEntity("F");
    b.AddAttribute(other, "Id");
    Relationship *r = b.AddRelationship("R", e, other);
    b.AddAttribute(r, "x");
    b.AddAttribute(r, "x");
    EXPECT_EQ(Findings(101),
              (Texts{"Entity 'E' contains duplicate attribute name 'Id'. Attribute names must be "
                     "unique within entity types.",
                     "Relationship 'R' contains duplicate attribute name 'x'. Attribute names "
                     "must be unique within relationships."}));
}

TEST_F(DiagramCheckerTest, InheritedAttributeNamesAreReportedOncePerPath)
{
    // A diamond: E reaches A through B and through C, so its Id clash with A is reported once per
    // path, twice. Other is owned by B and C, neither above the other, and E has no Other, so it
    // gives nothing.
    Entity *a = b.AddEntity("A");
    Entity *bb = b.AddEntity("B");
    Entity *c = b.AddEntity("C");
    Entity *e = b.AddEntity("E");
    b.AddSubtype(a, bb);
    b.AddSubtype(a, c);
    b.AddSubtype(bb, e);
    b.AddSubtype(c, e);
    b.AddAttribute(a, "Id");
    b.AddAttribute(bb, "Other");
    b.AddAttribute(c, "Other"); // shared by two ancestors, but E has no such attribute
    b.AddAttribute(e, "Id");
    const std::string message
        = "Entity 'E' contains attribute 'Id' with same name as an inherited attribute from "
          "entity 'A";
    EXPECT_EQ(Findings(102), (Texts{message, message}));
}

TEST_F(DiagramCheckerTest, InheritedClashesFollowTheBreadthFirstOrderOfPaths)
{
    // E reaches P and Q through X and through Y: the walk meets P, Q, P, Q in this order.
    Entity *e = b.AddEntity("E");
    Entity *x = b.AddEntity("X");
    Entity *y = b.AddEntity("Y");
    Entity *p = b.AddEntity("P");
    Entity *q = b.AddEntity("Q");
    b.AddSubtype(x, e);
    b.AddSubtype(y, e);
    for (Entity *sub : {x, y}) {
        b.AddSubtype(p, sub);
        b.AddSubtype(q, sub);
    }
    // E, X, P and Q own Id; Y does not. Walking up from E, the first level meets X (a clash) and
    // Y; the second meets P and Q from X, then P and Q from Y. X's own clashes with P and Q follow
    // E's, matching the order the entities were added.
    for (Entity *owner : {e, p, q})
        b.AddAttribute(owner, "Id");
    b.AddAttribute(x, "Id");
    const std::string prefix = "Entity 'E' contains attribute 'Id' with same name as an inherited "
                               "attribute from entity '";
    EXPECT_EQ(Findings(102),
              (Texts{prefix + "X",
                     prefix + "P",
                     prefix + "Q",
                     prefix + "P",
                     prefix + "Q",
                     "Entity 'X' contains attribute 'Id' with same name as an inherited attribute "
                     "from entity 'P",
                     "Entity 'X' contains attribute 'Id' with same name as an inherited attribute "
                     "from entity 'Q"}));
}

// Diamonds stacked on each other: T<i> is a subtype of L<i> and R<i>, both subtypes of T<i-1>,
// so the bottom reaches the top T0 along 2^levels paths. Every entity owns an attribute of its
// own name; T0's is the key of the whole hierarchy.
std::vector<Entity *> DiamondLadder(DiagramBuilder &b, int levels)
{
    // tops holds T0 and each level's bottom T<i>, so tops.back() is the deepest entity. The third
    // argument makes T0's attribute a key.
    std::vector<Entity *> tops{b.AddEntity("T0")};
    b.AddAttribute(tops.back(), "T0", true);
    for (int i = 1; i <= levels; ++i) {
        const std::string n = std::to_string(i);
        Entity *next = b.AddEntity("T" + n);
        // Each level puts L<i> and R<i> between the previous bottom and the new T<i>, doubling the
        // paths: with two levels, T2 reaches T0 four ways.
        for (const char *side : {"L", "R"}) {
            Entity *e = b.AddEntity(side + n);
            b.AddAttribute(e, side + n);
            b.AddSubtype(tops.back(), e);
            b.AddSubtype(e, next);
        }
        b.AddAttribute(next, "T" + n);
        tops.push_back(next);
    }
    return tops;
}

TEST_F(DiagramCheckerTest, DeepDiamondLadderWithoutClashesIsCheckedInFull)
{
    // Forty levels give 2^40 paths, yet with distinct names the run finishes with no consistency
    // finding. T0's key is inherited downwards, so only the hierarchy's lack of relationships is
    // reported.
    DiamondLadder(b, 40);
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    EXPECT_TRUE(checker.ConsistencyErrors().empty());
    EXPECT_EQ(checker.CompletenessErrors(),
              (std::vector<CheckMessage>{{204,
                                          "Generalization hierarchy with root entity 'T0' does "
                                          "not participate in any relationships."}}));
}

TEST_F(DiagramCheckerTest, ClashRepeatsPerPathAreBoundedPerEntity)
{
    // The bottom of the ladder owns an attribute named like one of the top: once per path while
    // that makes at most 1000 messages, then once.
    struct Case
    {
        int levels;
        size_t messages;
    };
    // The message count is 2^levels up to nine levels (512). At ten levels, 1024 would exceed
    // 1000, so the clash is reported once, and likewise at forty.
    for (const Case &c : {Case{1, 2}, Case{3, 8}, Case{9, 512}, Case{10, 1}, Case{40, 1}}) {
        NorvaneDoc d;
        DiagramBuilder db(d);
        const auto tops = DiamondLadder(db, c.levels);
        // Id goes on the bottom and the top only, so the single clash is between T<levels> and T0.
        db.AddAttribute(tops.back(), "Id");
        db.AddAttribute(tops.front(), "Id");
        DiagramChecker checker(d);
        // Only the consistency rules run, so ConsistencyErrors holds nothing but the clash
        // messages.
        checker.CheckConsistency();
        EXPECT_EQ(checker.ConsistencyErrors(),
                  std::vector<CheckMessage>(c.messages,
                                            {102,
                                             "Entity 'T" + std::to_string(c.levels)
                                                 + "' contains attribute 'Id' with same name as "
                                                   "an inherited attribute from entity 'T0"}))
            << c.levels << " levels";
    }
}

// C<i> is a subtype of C<i-1>; C<i> owns the attribute A<i>, the middle one a key, and the first
// and the last also own Id.
std::vector<Entity *> SupertypeChain(DiagramBuilder &b, int length)
{
    std::vector<Entity *> chain;
    for (int i = 0; i < length; ++i) {
        const std::string n = std::to_string(i);
        chain.push_back(b.AddEntity("C" + n));
        // i == length / 2 makes the middle attribute the key: A5000 on C5000 for a length of
        // 10000.
        b.AddAttribute(chain.back(), "A" + n, i == length / 2);
        // Each link makes C<i> a subtype of C<i-1>, so chain.front() is the root.
        if (i > 0)
            b.AddSubtype(chain[i - 1], chain.back());
    }
    b.AddAttribute(chain.front(), "Id");
    b.AddAttribute(chain.back(), "Id");
    return chain;
}

TEST_F(DiagramCheckerTest, LongSupertypeChain)
{
    // A chain 10000 deep; the only Id clash is between its two ends.
    const auto chain = SupertypeChain(b, 10000);
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    EXPECT_EQ(checker.ConsistencyErrors(),
              (std::vector<CheckMessage>{{102,
                                          "Entity 'C9999' contains attribute 'Id' with same name "
                                          "as an inherited attribute from entity 'C0"}}));
    // Keys are inherited downwards only: the first half lies above the key.
    std::vector<CheckMessage> expected;
    // C0 to C4999 lie above C5000's key and get a 200 each; C5000 and everything below it have the
    // key.
    for (int i = 0; i < 5000; ++i)
        expected.push_back(
            {200, "Entity 'C" + std::to_string(i) + "' does not have a primary key."});
    expected.push_back({204,
                        "Generalization hierarchy with root entity 'C0' does not participate in "
                        "any relationships."});
    EXPECT_EQ(checker.CompletenessErrors(), expected);
    // C4999 is the last entity without a key, and C9999 the deepest one with it.
    EXPECT_FALSE(checker.HasPrimaryKey(*chain[4999]));
    EXPECT_TRUE(checker.HasPrimaryKey(*chain[9999]));
}

TEST_F(DiagramCheckerTest, LongSupertypeCycle)
{
    const auto chain = SupertypeChain(b, 10000);
    // Closes the chain into a cycle by making C0 a subtype of C9999.
    b.AddSubtype(chain.back(), chain.front());
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    // On a cycle every entity is an ancestor of every other, and of none twice.
    EXPECT_EQ(checker.ConsistencyErrors(),
              (std::vector<CheckMessage>{{102,
                                          "Entity 'C0' contains attribute 'Id' with same name as "
                                          "an inherited attribute from entity 'C9999"},
                                         {102,
                                          "Entity 'C9999' contains attribute 'Id' with same name "
                                          "as an inherited attribute from entity 'C0"}}));
    // The key is everyone's ancestor, and no entity roots the hierarchy.
    EXPECT_TRUE(checker.CompletenessErrors().empty());
    // On the cycle, even C0, which sat above the key in the chain, has C5000 as an ancestor.
    EXPECT_TRUE(checker.HasPrimaryKey(*chain[0]));
}

TEST_F(DiagramCheckerTest, CyclicHierarchiesFinish)
{
    Entity *root = b.AddEntity("Root");
    Entity *s = b.AddEntity("S");
    Entity *e = b.AddEntity("E");
    b.AddSubtype(root, s);
    b.AddSubtype(s, e);
    b.AddSubtype(e, s); // the editor can close a loop
    b.AddAttribute(s, "Id", true);
    b.AddAttribute(e, "Id");
    // S and E are ancestors of each other, so each reports the other exactly once and the walk
    // ends.
    EXPECT_EQ(Findings(102),
              (Texts{"Entity 'S' contains attribute 'Id' with same name as an inherited "
                     "attribute from entity 'E",
                     "Entity 'E' contains attribute 'Id' with same name as an inherited "
                     "attribute from entity 'S"}));
    // Only Root lacks a key: S owns it, and E lies below S.
    EXPECT_EQ(Findings(200), Texts{"Entity 'Root' does not have a primary key."});
    // Root heads the hierarchy, and with no relationships the hierarchy gets a 204.
    EXPECT_EQ(Findings(204),
              Texts{"Generalization hierarchy with root entity 'Root' does not participate in "
                    "any relationships."});
}

TEST_F(DiagramCheckerTest, RelationshipEndsAndWeakEntities)
{
    // Half has one end and Empty none, so both get a 103. Only Empty gets a 105, since Half's one
    // end is weak; W takes part in an identifying relationship, so neither 104 nor 106 appears.
    Entity *weak = b.AddEntity("W", EntityKind::Weak);
    b.AddRelationship("Half", weak, nullptr, RelationshipKind::Identifying);
    b.AddRelationship("Empty", nullptr, nullptr, RelationshipKind::Identifying);
    EXPECT_EQ(Findings(103),
              (Texts{"Relationship 'Half' does not have two entities. All relationships must "
                     "connect two entity types (not necessarily distinct).",
                     "Relationship 'Empty' does not have two entities. All relationships must "
                     "connect two entity types (not necessarily distinct)."}));
    EXPECT_EQ(Findings(105),
              Texts{"The 'Empty' relationship is identifying but neither participating entity "
                    "is weak."});
    EXPECT_TRUE(Findings(106).empty());
    EXPECT_TRUE(Findings(104).empty());
}

TEST_F(DiagramCheckerTest, WeakEntityNeedsAnIdentifyingRelationshipWithOneOneOwner)
{
    Entity *order = b.AddEntity("Order");
    Entity *item = b.AddEntity("Item", EntityKind::Weak);
    // R is not identifying yet, so Item gets a 104.
    Relationship *r = b.AddRelationship("R", order, item);
    EXPECT_EQ(Findings(104),
              Texts{"Entity 'Item' cannot be a weak entity without at least one identifying "
                    "relationship."});
    r->SetKind(RelationshipKind::Identifying);
    const std::string near
        = "The cardinality of the 'R' relationship near 'Order' should be (1, 1).";
    struct Case
    {
        C c;
        P p;
        Texts expected;
    };
    // Each case sets end 1, Order's end; only (One, Mandatory), the (1, 1) of the message, avoids
    // a 106.
    for (const Case &c : {Case{C::One, P::Mandatory, {}},
                          Case{C::Many, P::Mandatory, {near}},
                          Case{C::One, P::Optional, {near}}}) {
        b.SetEnd(r, 1, c.c, c.p);
        EXPECT_TRUE(Findings(104).empty());
        EXPECT_TRUE(Findings(105).empty());
        EXPECT_EQ(Findings(106), c.expected);
    }
    // Owner at end 2.
    Relationship *back = b.AddRelationship("Back", item, order, RelationshipKind::Identifying);
    b.SetEnd(back, 2, C::Many, P::Optional);
    // back() is used because R still carries the last case's (One, Optional), and its message
    // comes first.
    EXPECT_EQ(Findings(106).back(),
              "The cardinality of the 'Back' relationship near 'Order' should be (1, 1).");
}

TEST_F(DiagramCheckerTest, ForeignKeyCopiedIntoTheManySide)
{
    Entity *customer = b.AddEntity("Customer");
    // Customer's key CustNo is copied into Order, the many side of the one-to-many Places, with
    // the same data type, which gives a 107.
    Entity *order = b.AddEntity("Order");
    b.AddAttribute(customer, "CustNo", true, DataType::Integer);
    Attribute *copy = b.AddAttribute(order, "CustNo", false, DataType::Integer);
    Relationship *places = b.AddRelationship("Places", customer, order);
    b.SetEnd(places, 1, C::One, P::Mandatory);
    b.SetEnd(places, 2, C::Many, P::Optional);
    EXPECT_EQ(Findings(107),
              Texts{"The 'CustNo' attribute in the 'Order' entity type is redundant with the "
                    "'Places' relationship. Because 'CustNo' is the primary key of 'Customer' it "
                    "should not be an attribute of 'Order'."});
    // With a different data type, SmallInt against Integer, the attribute is no longer taken as
    // the copied key.
    copy->SetDataType(static_cast<int32_t>(DataType::SmallInt));
    EXPECT_TRUE(Findings(107).empty());
}

TEST_F(DiagramCheckerTest, RecursiveOneToManyMakesEveryKeyRedundantWithItself)
{
    Entity *e = b.AddEntity("E");
    b.AddAttribute(e, "K1", true);
    b.AddAttribute(e, "K2", true);
    Relationship *r = b.AddRelationship("Parent", e, e);
    // On a recursive relationship E is at both ends. With end 1 Many and end 2 One, each of E's
    // two keys is reported, K1 first.
    b.SetEnd(r, 1, C::Many, P::Optional);
    b.SetEnd(r, 2, C::One, P::Optional);
    EXPECT_EQ(Findings(107).size(), 2u);
    EXPECT_EQ(Findings(107).front(),
              "The 'K1' attribute in the 'E' entity type is redundant with the 'Parent' "
              "relationship. Because 'K1' is the primary key of 'E' it should not be an "
              "attribute of 'E'.");
    // Swapping the ends' cardinalities gives no finding, so the rule depends on which end is One,
    // not only on both ends being E.
    b.SetEnd(r, 1, C::One, P::Optional);
    b.SetEnd(r, 2, C::Many, P::Optional);
    EXPECT_TRUE(Findings(107).empty());
}

TEST_F(DiagramCheckerTest, LoneEntityLacksKeyThenRelationships)
{
    b.AddEntity("Student");
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    // A lone entity gets a 200 and then a 203, in that order.
    EXPECT_EQ(
        checker.CompletenessErrors(),
        (std::vector<CheckMessage>{{200, "Entity 'Student' does not have a primary key."},
                                   {203, "Entity 'Student' is not involved in any relationshps"}}));
    // Running the checks again on the same checker replaces its findings instead of adding to
    // them.
    checker.RunAllChecks();
    EXPECT_EQ(checker.CompletenessErrors().size(), 2u); // a second run does not double them
}

TEST_F(DiagramCheckerTest, ValidNamesNeedAnAsciiLetterOrDigit)
{
    struct Case
    {
        std::string name;
        bool valid;
    };
    // Empty, blank and punctuation-only names fail. An underscore with a digit, or a letter inside
    // spaces, passes. A name made only of non-ASCII bytes fails.
    for (const Case &c : {Case{"", false},
                          Case{"   ", false},
                          Case{"---", false},
                          Case{"_1", true},
                          Case{" a ", true},
                          Case{"\xc3\xa9\xc3\xa9", false}}) {
        EXPECT_EQ(DiagramChecker::IsValidName(c.name), c.valid) << '"' << c.name << '"';
    }
}

TEST_F(DiagramCheckerTest, InvalidNamesInListOrder)
{
    Entity *person = b.AddEntity("Person");
    b.AddEntity("   ");
    b.AddAttribute(person, "");
    Relationship *r = b.AddRelationship("", nullptr, person);
    b.AddAttribute(r, "-");
    b.AddRelationship("", nullptr, nullptr);
    // Missing ends print as [none], and an attribute of a relationship names its owner by the
    // relationship's own name, here empty. The two relationships also draw two 202 findings.
    EXPECT_EQ(Findings(201),
              (Texts{"There is an entity with an invalid name or no name",
                     "An attribute owned by entity 'Person' has an invalid name or no name",
                     "A relationship between entity '[none]' and 'Person' has an invalid name or "
                     "no name",
                     "An attribute owned by relationship '' has an invalid name or no name",
                     "A relationship between entity '[none]' and '[none]' has an invalid name or "
                     "no name"}));
    EXPECT_EQ(Findings(202).size(), 2u);
}

TEST_F(DiagramCheckerTest, PrimaryKeysMayBeInheritedOrBorrowedByWeakEntities)
{
    Entity *super = b.AddEntity("Super");
    Entity *sub = b.AddEntity("Sub");
    b.AddSubtype(super, sub);
    // Sub inherits Super's key, so neither gets a 200.
    b.AddAttribute(super, "Id", true);
    EXPECT_TRUE(Findings(200).empty());

    struct Case
    {
        const char *name;
        int identifying;
        C c1, c2;
        bool ownKey;
        bool reported;
    };
    // A weak entity without a key of its own escapes 200 only through its identifying
    // relationships. It does not with none, nor with a single one-to-many unless it owns a partial
    // key. It does with a one-to-one or with two owners.
    const Case cases[] = {
        {"none", 0, C::One, C::Many, false, true},
        {"one-to-many without partial key", 1, C::One, C::Many, false, true},
        {"one-to-many with partial key", 1, C::One, C::Many, true, false},
        {"one-to-one", 1, C::One, C::One, false, false},
        {"two owners", 2, C::Many, C::Many, false, false},
    };
    for (const Case &c : cases) {
        NorvaneDoc d;
        DiagramBuilder db(d);
        Entity *owner = db.AddEntity("Owner");
        db.AddAttribute(owner, "OwnerId", true);
        Entity *weak = db.AddEntity("Weak", EntityKind::Weak);
        if (c.ownKey)
            db.AddAttribute(weak, "Line", true);
        // Two identifying relationships to the same Owner make the two-owner case.
        for (int i = 0; i < c.identifying; ++i) {
            Relationship *r = db.AddRelationship("R", owner, weak, RelationshipKind::Identifying);
            db.SetEnd(r, 1, c.c1, P::Mandatory);
            db.SetEnd(r, 2, c.c2, P::Mandatory);
        }
        DiagramChecker checker(d);
        checker.CheckCompleteness();
        const bool reported
            = std::any_of(checker.CompletenessErrors().begin(),
                          checker.CompletenessErrors().end(),
                          [](const CheckMessage &m) {
                              return m.text == "Entity 'Weak' does not have a primary key.";
                          });
        EXPECT_EQ(reported, c.reported) << c.name;
    }
}

TEST_F(DiagramCheckerTest, IncompleteCardinality)
{
    Entity *e = b.AddEntity("E");
    Relationship *r = b.AddRelationship("R", e, e);
    b.SetEnd(r, 1, C::One, P::Mandatory);
    // P::None on end 2 makes the specification incomplete and gives a 202; setting a participation
    // clears it.
    b.SetEnd(r, 2, C::Many, P::None);
    EXPECT_EQ(Findings(202), Texts{"Relationship 'R' has incomplete cardinality specification"});
    b.SetEnd(r, 2, C::Many, P::Optional);
    EXPECT_TRUE(Findings(202).empty());
}

TEST_F(DiagramCheckerTest, HierarchyMustReachOutsideItself)
{
    Entity *person = b.AddEntity("Person");
    Entity *student = b.AddEntity("Student");
    Entity *staff = b.AddEntity("Staff");
    b.AddSubtype(person, student);
    b.AddSubtype(person, staff);
    // Advises links two members of the Person hierarchy, so neither gets a 203. The hierarchy as a
    // whole still reaches nothing outside itself, which gives a 204.
    b.AddRelationship("Advises", staff, student);
    const Texts reported{"Generalization hierarchy with root entity 'Person' does not "
                         "participate in any relationships."};
    EXPECT_EQ(Findings(204), reported);
    EXPECT_TRUE(Findings(203).empty());
    // A relationship with a single end from Student already counts as reaching outside.
    Relationship *loose = b.AddRelationship("Loose", student, nullptr);
    EXPECT_TRUE(Findings(204).empty());
    // Once Loose's end is cleared, WorksIn to Department is what keeps the 204 away.
    loose->SetEnd1(nullptr);
    Entity *department = b.AddEntity("Department");
    b.AddRelationship("WorksIn", staff, department);
    EXPECT_TRUE(Findings(204).empty());
}

TEST_F(DiagramCheckerTest, OnlyFlaggedSupertypesRootAHierarchy)
{
    Entity *person = b.AddEntity("Person");
    b.AddSubtype(person, b.AddEntity("Student"));
    // Once Person's supertype flag is cleared, Person roots no hierarchy, so there is no 204 even
    // though it has a subtype.
    person->SetSupertype(false);
    EXPECT_TRUE(Findings(204).empty());
}

} // namespace
} // namespace norvane::test
