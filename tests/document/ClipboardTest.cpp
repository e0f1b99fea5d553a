// Copy and paste of diagram items through the clipboard payload: what a copy takes along, what
// a paste makes of it, and that no malformed payload gets further than the reader.
#include "DiagramBuilder.h"
#include "FixedArea.h"
#include "HexBytes.h"
#include "ModelFixture.h"
#include "PasteExercise.h"
#include "SampleDiagram.h"
#include "document/ClipboardPayload.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/ClipboardStream.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace norvane::test {
namespace {

// Encodes v as four little-endian bytes, the way these tests build payload numbers by hand.
// Int(258) gives "\x02\x01\x00\x00", and Int(-1) gives four 0xFF bytes because the conversion to
// uint32_t is modular.
std::string Int(int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u & 0xFF),
            static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>((u >> 24) & 0xFF)};
}

// Lists the object type of each read item in payload order, so a test can compare the whole
// sequence in one assertion.
std::vector<ObjectType> Types(const std::vector<DiagramEdits::PastedItem> &items)
{
    std::vector<ObjectType> types;
    for (const auto &item : items)
        types.push_back(item.item->GetType());
    return types;
}

// Holds a source document with the sample diagram and an empty target document. d is declared
// after source because it is built on it, and members are constructed in declaration order.
class ClipboardTest : public ModelFixture
{
protected:
    // Copies what select selects in the sample diagram and pastes it into the target document.
    std::string CopyFromSample(const std::function<void(SampleDiagram &)> &select)
    {
        // Clears whatever is already selected, so only the items that select picks are copied.
        source.SelectAll(false);
        select(d);
        // value() presumes select picked something, because an empty selection writes no payload
        // at all.
        return ClipboardPayload::Write(source).value();
    }
    void Paste(const std::string &payload, const Rect &visible = {0, 0, 800, 600})
    {
        // Read throws PayloadError on a malformed payload; nothing here catches it, so such a
        // payload fails the calling test. FixedArea gives the paste the visible rectangle it
        // places the group in.
        DiagramEdits(target).PasteGroup(ClipboardPayload::Read(payload),
                                        FixedArea(target, visible));
    }

    NorvaneDoc source;
    SampleDiagram d{source};
    NorvaneDoc target;
};

TEST_F(ClipboardTest, PayloadOfOneJustificationIsTheWorkedExample)
{
    NorvaneDoc doc;
    // Fixing the next object identifier makes the identifier written into the payload, and so the
    // expected bytes, the same on every run.
    ResetNextObjectId(7);
    auto *j = doc.Add(std::make_unique<DesignJustification>());
    DiagramEdits(doc).PlaceItem(*j, {100, 50});
    DiagramEdits(doc).SetText(*j, "abc");
    j->SetNumber(3);
    j->SetSelected(true);
    // Compared as hex text, so a failure shows which byte differs.
    EXPECT_EQ(Hex(ClipboardPayload::Write(doc).value()),
              "1F 00 00 00 06 00 00 00 07 00 00 00 64 00 00 00 32 00 00 00 03 00 00 00 61 62 63 "
              "03 00 00 00");
}

TEST_F(ClipboardTest, NothingSelectedWritesNothing)
{
    source.SelectAll(false);
    EXPECT_FALSE(ClipboardPayload::Write(source).has_value());
    // The justification label alone is no selection either: it never travels.
    source.FindObject(source.JustificationLabelId())->SetSelected(true);
    EXPECT_FALSE(ClipboardPayload::Write(source).has_value());
}

TEST_F(ClipboardTest, AnEntityTakesItsAttributesAlongAndLeavesThemSelected)
{
    NorvaneDoc doc;
    DiagramBuilder b(doc);
    Entity *e = b.AddEntity("Solo");
    Attribute *a1 = b.AddAttribute(e, "A1");
    Attribute *a2 = b.AddAttribute(e, "A2");
    b.AddEntity("Other");
    e->SetSelected(true);
    // This is a round trip through Write and Read. Only the entity is selected, yet its two
    // attributes come back after it, while Other, unselected, does not.
    const auto items = ClipboardPayload::Read(ClipboardPayload::Write(doc).value());
    EXPECT_EQ(Types(items),
              (std::vector{ObjectType::Entity, ObjectType::Attribute, ObjectType::Attribute}));
    // Write selects the attributes it takes along and leaves them selected afterwards.
    EXPECT_TRUE(a1->IsSelected());
    EXPECT_TRUE(a2->IsSelected());
}

TEST_F(ClipboardTest, TheJustificationLabelNeverTravels)
{
    source.SelectAll(true);
    // SelectAll includes the label, so the check after Write shows that Write itself clears the
    // label's selection.
    ASSERT_TRUE(source.FindObject(source.JustificationLabelId())->IsSelected());
    const std::string payload = ClipboardPayload::Write(source).value();
    EXPECT_FALSE(source.FindObject(source.JustificationLabelId())->IsSelected());
    const auto items = ClipboardPayload::Read(payload);
    // Every object except the label comes back from the payload.
    EXPECT_EQ(items.size(), source.Objects().size() - 1);
    Paste(payload);
    // The target makes its own label for the pasted justifications.
    ASSERT_NE(target.JustificationLabelId(), -1);
    EXPECT_EQ(target.GetLabels().size(), 2u);
    EXPECT_EQ(target.GetJustifications().size(), 2u);
}

TEST_F(ClipboardTest, OnlySelectedSubtypesAreListed)
{
    Paste(CopyFromSample([](SampleDiagram &s) {
        s.person->SetSelected(true);
        s.student->SetSelected(true);
    }));
    Entity *person = target.FindEntityByName("Person");
    Entity *student = target.FindEntityByName("Student");
    ASSERT_TRUE(person && student);
    // The pasted Person lists only the subtype that was pasted with it.
    EXPECT_EQ(person->Subtypes(), std::vector<Entity *>{student});
    EXPECT_EQ(student->Supertypes(), std::vector<Entity *>{person});
    EXPECT_EQ(target.FindEntityByName("Teacher"), nullptr);
}

TEST_F(ClipboardTest, PastingTwiceGivesTwoIndependentGroupsAtTheSameSpot)
{
    const std::string payload = CopyFromSample([](SampleDiagram &s) {
        s.student->SetSelected(true);
        s.course->SetSelected(true);
        s.enrols->SetSelected(true);
    });
    Paste(payload);
    const size_t first = target.Objects().size();
    Paste(payload);
    // The second paste must add exactly as many objects as the first.
    ASSERT_EQ(target.Objects().size(), 2 * first);

    std::set<int32_t> ids;
    for (const auto &item : target.Objects())
        ids.insert(item->Id());
    // A set drops duplicates, so equal sizes mean that every object has a distinct identifier,
    // although both groups come from the same stored identifiers.
    EXPECT_EQ(ids.size(), target.Objects().size());
    // Pairing by index relies on each paste appending its items in the same order, so item i of
    // the first group matches item first + i of the second.
    for (size_t i = 0; i < first; ++i) {
        const DiagramObject &a = *target.Objects()[i];
        const DiagramObject &b = *target.Objects()[first + i];
        EXPECT_EQ(a.Position(), b.Position());
        // Only the second paste is selected.
        EXPECT_FALSE(a.IsSelected());
        EXPECT_TRUE(b.IsSelected());
    }
    const auto relationships = target.GetRelationships();
    ASSERT_EQ(relationships.size(), 2u);
    // Each relationship copy links its own copy of Student, not the first group's.
    EXPECT_NE(relationships[0]->End1().entity, relationships[1]->End1().entity);
    EXPECT_EQ(relationships[1]->End1().entity->Relationships(),
              std::vector<Relationship *>{relationships[1]});
    // The group keeps its layout with its top-left corner 10 units inside the visible area:
    // Student is the left-most item, the relationship's attribute Grade 20 units above it.
    const Entity *student = relationships[1]->End1().entity;
    // With the visible area starting at 0,0, Grade sits at the group's top-left corner 10,10,
    // which puts Student at 10,30.
    EXPECT_EQ(student->Position(), (Point{10, 30}));
}

// Which relationships and attributes travel: a selected relationship carries all its
// attributes, as a selected entity does; a relationship travels only when selected, keeping
// only the ends whose entities travel with it; an attribute without its owner travels free.
struct RelationshipRow
{
    // Also used as the test name in the instantiation, so it must stay letters, digits and
    // underscores.
    const char *name;
    std::function<void(SampleDiagram &)> select;
    // Number of relationships expected in the target after the paste.
    size_t relationships;
    int endsAttached;  // of the pasted relationship, if any
    size_t attributes; // pasted attributes in all
    bool gradeOwned;   // the pasted Grade, if any, belongs to the pasted relationship
};

class ClipboardRuleTest : public ClipboardTest,
                          public ::testing::WithParamInterface<RelationshipRow>
{};

TEST_P(ClipboardRuleTest, RelationshipsAndTheirAttributes)
{
    const RelationshipRow &row = GetParam();
    // This visible area starts at 200,100, so a lone free item lands at 210,110.
    Paste(CopyFromSample(row.select), {200, 100, 1000, 700});
    const auto relationships = target.GetRelationships();
    ASSERT_EQ(relationships.size(), row.relationships);
    size_t attributes = 0;
    for (const auto &item : target.Objects())
        attributes += item->GetType() == ObjectType::Attribute ? 1 : 0;
    EXPECT_EQ(attributes, row.attributes);
    if (!relationships.empty()) {
        const Relationship &r = *relationships.front();
        int attached = 0;
        // Counts the relationship's attached ends. Each attached end must be an entity of the
        // target and must list the relationship back by its identifier.
        for (int which : {1, 2}) {
            if (const Entity *e = r.End(which).entity) {
                ++attached;
                // Checking the document shows that the end was remapped to the pasted copy and was
                // not left on the source entity.
                EXPECT_EQ(e->Document(), &target);
                EXPECT_TRUE(e->HasRelationship(r.Id()));
            }
        }
        EXPECT_EQ(attached, row.endsAttached);
    }
    for (const auto &item : target.Objects()) {
        if (item->GetType() != ObjectType::Attribute)
            continue;
        // The type check just above is what makes this downcast valid.
        const auto &a = static_cast<const Attribute &>(*item);
        if (a.Name() == "Grade") {
            EXPECT_EQ(a.Owner() != nullptr, row.gradeOwned);
            if (row.gradeOwned) {
                ASSERT_EQ(relationships.front()->Attributes().size(), 1u);
                // An owned Grade must be the relationship's only attribute, compared by pointer.
                EXPECT_EQ(relationships.front()->Attributes().front(), &a);
            }
        }
        if (!a.Owner()) {
            // A free attribute counts for placing like any free item: here it is the only one.
            EXPECT_EQ(a.Position(), (Point{210, 110}));
        }
    }
}

// The attribute counts agree across the rows. Student and Course bring 3 between them, and Course
// alone brings 1 (2 with Grade), so Student brings 2. Grade makes the fourth when the relationship
// travels with both ends.
INSTANTIATE_TEST_SUITE_P(
    Copy,
    ClipboardRuleTest,
    ::testing::Values(RelationshipRow{"RelationshipWithoutItsEnds",
                                      [](SampleDiagram &s) { s.enrols->SetSelected(true); },
                                      1,
                                      0,
                                      1,
                                      true},
                      RelationshipRow{"RelationshipWithBothEnds",
                                      [](SampleDiagram &s) {
                                          s.enrols->SetSelected(true);
                                          s.student->SetSelected(true);
                                          s.course->SetSelected(true);
                                      },
                                      1,
                                      2,
                                      4,
                                      true},
                      RelationshipRow{"RelationshipWithOneEnd",
                                      [](SampleDiagram &s) {
                                          s.enrols->SetSelected(true);
                                          s.course->SetSelected(true);
                                      },
                                      1,
                                      1,
                                      2,
                                      true},
                      RelationshipRow{"EntitiesWithoutTheirRelationship",
                                      [](SampleDiagram &s) {
                                          s.student->SetSelected(true);
                                          s.course->SetSelected(true);
                                      },
                                      0,
                                      0,
                                      3,
                                      false},
                      RelationshipRow{"RelationshipAttributeWithoutOwner",
                                      [](SampleDiagram &s) { s.grade->SetSelected(true); },
                                      0,
                                      0,
                                      1,
                                      false},
                      RelationshipRow{"EntityAttributeWithoutOwner",
                                      [](SampleDiagram &s) { s.studentName->SetSelected(true); },
                                      0,
                                      0,
                                      1,
                                      false}),
    [](const ::testing::TestParamInfo<RelationshipRow> &row) {
        // The row name becomes the suffix of each generated test's name.
        return std::string(row.param.name);
    });

TEST_F(ClipboardTest, AFixedEndKeepsItsPlaceAtItsPastedEntity)
{
    Paste(CopyFromSample([](SampleDiagram &s) {
        s.offers->SetSelected(true);
        s.course->SetSelected(true);
        s.section->SetSelected(true);
    }));
    // at(0) throws rather than reading past an empty list if the relationship did not paste.
    const Relationship *offers = target.GetRelationships().at(0);
    const RelationshipEnd &end = offers->End2();
    ASSERT_TRUE(end.fixed);
    ASSERT_NE(end.entity, nullptr);
    const RelationshipEnd &before = d.offers->End2();
    // The attach point keeps its offset from the entity's top-left corner, so the fixed end moves
    // with the entity to wherever the group lands.
    EXPECT_EQ(end.attachX - end.entity->X(), before.attachX - d.section->X());
    EXPECT_EQ(end.attachY - end.entity->Y(), before.attachY - d.section->Y());
}

// The stored identifiers link the pasted items among themselves and nothing else: a payload
// from anywhere, even one carrying the largest identifier, leaves every item its own.
TEST_F(ClipboardTest, StoredIdentifiersDoNotMoveTheCounter)
{
    std::string records;
    // Two records carrying the two highest identifiers. Each record has the fields Int(5), the
    // identifier, 0, 0, a text length of 1, the text "n", then 40 and 20.
    for (int32_t id : {INT32_MAX, INT32_MAX - 1}) {
        records += Int(5) + Int(id) + Int(0) + Int(0) + Int(1) + "n" + Int(40) + Int(20);
    }
    // The leading total counts its own four bytes. Each record is 29 bytes, so the total is 4 + 58
    // = 62.
    const std::string payload = Int(static_cast<int32_t>(4 + records.size())) + records;
    // Starting the counter at 100 makes the bound below meaningful: the four new items take
    // identifiers from 100 on, and a counter pushed past the stored identifiers could not stay
    // under 200.
    ResetNextObjectId(100);
    Paste(payload);
    Paste(payload);
    std::set<int32_t> ids;
    for (const auto &item : target.Objects())
        ids.insert(item->Id());
    // Two pastes of two records give four items, each with its own identifier.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_LT(*ids.rbegin(), 200);
}

TEST_F(ClipboardTest, MalformedPayloadsAreRejectedWhole)
{
    // Builds a record that states a text length but always carries the three bytes "abc", so any
    // length other than 3 disagrees with the data.
    const auto label = [](int32_t textLength) {
        return Int(5) + Int(1) + Int(0) + Int(0) + Int(textLength) + "abc" + Int(40) + Int(20);
    };
    // Prefixes records with their correct total, so only the record itself is malformed.
    const auto sized = [](const std::string &records) {
        return Int(static_cast<int32_t>(4 + records.size())) + records;
    };
    const std::string entityWithHugeCount
        = Int(2) + Int(1) + Int(0) + Int(0) + Int(0) + Int(INT32_MAX) + Int(0);
    // Each case breaks one thing. "total only partly there" has 2 of the 4 total bytes, and "total
    // below its own size" says 3 where the total alone takes 4. In "text longer than said" the
    // record claims 4 text bytes, so the reader takes "abc" plus the first byte of 40 and then
    // finds 7 bytes where the last two numbers need 8.
    const struct
    {
        const char *name;
        std::string payload;
    } cases[] = {
        {"empty", ""},
        {"total only partly there", "\x08\x00"},
        {"total larger than the data", Int(40) + label(3)},
        {"total below its own size", Int(3) + label(3)},
        {"negative total", Int(-1) + label(3)},
        {"unknown type code", sized(Int(7) + Int(1) + Int(0) + Int(0) + Int(0))},
        {"type code of the base class", sized(Int(1) + Int(1) + Int(0) + Int(0) + Int(0))},
        {"huge attribute count", sized(entityWithHugeCount)},
        {"huge text length", sized(label(INT32_MAX))},
        {"negative text length", sized(label(-3))},
        {"text longer than said", sized(label(4))},
    };
    for (const auto &c : cases) {
        // Names the case in any failure reported inside this iteration.
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ClipboardPayload::Read(c.payload), PayloadError);
    }
    // The same record with its true length reads as one item, so each rejection above comes from
    // the single altered field.
    EXPECT_EQ(ClipboardPayload::Read(sized(label(3))).size(), 1u);

    // A total that ends a payload anywhere but between two records cuts a record short.
    source.SelectAll(true);
    const std::string valid = ClipboardPayload::Write(source).value();
    // Offsets at which a record may end. The list starts at 4, just past the total, which stands
    // for an empty record list.
    std::set<size_t> boundaries{4};
    size_t end = 4;
    // Write has already cleared the label's selection, so summing the sizes of the selected
    // objects walks exactly the records in the payload.
    for (const auto &item : source.Objects()) {
        if (item->IsSelected())
            boundaries.insert(end += static_cast<size_t>(item->GetClipboardSize()));
    }
    // The records fill the payload exactly, with nothing between or after them.
    ASSERT_EQ(end, valid.size());
    // Tries every total from 4, meaning no records, up to the full size, while keeping the bytes
    // after the total unchanged.
    for (size_t n = 4; n <= valid.size(); ++n) {
        const std::string cut = Int(static_cast<int32_t>(n)) + valid.substr(4);
        if (boundaries.contains(n))
            EXPECT_NO_THROW(ClipboardPayload::Read(cut)) << n;
        else
            EXPECT_THROW(ClipboardPayload::Read(cut), PayloadError) << n;
    }
    // Bytes after the total are not part of the payload.
    EXPECT_EQ(ClipboardPayload::Read(valid + "\x05junk").size(), boundaries.size() - 1);
}

// Every finding of the clipboard fuzz target, replayed with the target's own checks.
TEST_F(ClipboardTest, EveryFuzzFindingPastesSoundlyOrIsRejected)
{
    // Counting files makes the final check fail when the directory holds no .clip files, instead
    // of passing with nothing replayed.
    int files = 0;
    // NORVANE_TEST_DATA is joined to "/fuzz" by string literal concatenation, so it must expand to
    // a string literal.
    for (const auto &entry : std::filesystem::directory_iterator(NORVANE_TEST_DATA "/fuzz")) {
        if (entry.path().extension() != ".clip")
            continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        // Binary mode keeps the bytes unchanged on platforms that translate line endings.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Each replay starts from the same identifier counter, so the result does not depend on
        // which files ran before.
        ResetNextObjectId(0);
        // An empty result means the file pasted soundly or was rejected; any other text appears in
        // the failure message.
        EXPECT_EQ(fuzz::PasteFaults(bytes.str()), "");
    }
    EXPECT_GT(files, 0);
}

} // namespace
} // namespace norvane::test
