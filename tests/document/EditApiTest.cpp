/*
 * Checks the document edit operations against shared expectations, then checks a few specific
 * behaviours. A parameterised test applies each row of an edit table to a fresh sample diagram. It
 * requires that the document be marked modified and that ExpectConsistent still find every link
 * agreeing from both sides. An EditStep built from the before and after captures must also undo
 * and redo to exactly those states. The behaviour tests edit one fixture document and check
 * placement, naming, owner changes, writes that change nothing, identifier changes and pasting.
 */
#include "EndNotation.h"
#include "FixedArea.h"
#include "ModelFixture.h"
#include "SampleDiagram.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/DiagramFile.h"
#include "document/EditStep.h"
#include "model/Attribute.h"
#include "model/ClipboardStream.h"
#include "model/DesignJustification.h"
#include "model/ObjectId.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace norvane::test {
namespace {

// The item is taken as const void * so callers can match const pointers against a list of
// non-const ones; a link listed twice counts 2.
template<typename T>
long CountOf(const std::vector<T *> &list, const void *item)
{
    return std::count(list.begin(), list.end(), item);
}

// Every item is found by its identifier, identifiers are unique and no reference leads out of
// the document; every link is seen from both of its sides.
void ExpectConsistent(const NorvaneDoc &doc)
{
    // First pass: each identifier occurs once, each item is found by it, and each belongs to this
    // document.
    std::unordered_set<int32_t> ids;
    for (const auto &item : doc.Objects()) {
        EXPECT_TRUE(ids.insert(item->Id()).second) << "identifier " << item->Id() << " repeats";
        EXPECT_EQ(doc.FindObject(item->Id()), item.get());
        EXPECT_EQ(item->Document(), &doc);
    }
    // inDoc refuses null and any object that the document's lookup does not return for that
    // identifier.
    auto inDoc = [&](const DiagramObject *o) { return o && doc.FindObject(o->Id()) == o; };
    for (const Entity *e : doc.GetEntities()) {
        for (const Attribute *a : e->Attributes()) {
            EXPECT_TRUE(inDoc(a));
            EXPECT_EQ(a->Owner(), e) << e->Name() << " lists " << a->Name();
            // Each attribute appears exactly once in its owner's list.
            EXPECT_EQ(CountOf(e->Attributes(), a), 1);
        }
        for (const Entity *sub : e->Subtypes()) {
            EXPECT_TRUE(inDoc(sub));
            // Subtype and supertype links must occur equally often on both sides, so a one-sided
            // or doubled link fails.
            EXPECT_EQ(CountOf(sub->Supertypes(), e), CountOf(e->Subtypes(), sub))
                << e->Name() << " and its subtype " << sub->Name();
        }
        for (const Entity *super : e->Supertypes()) {
            EXPECT_TRUE(inDoc(super));
            EXPECT_EQ(CountOf(super->Subtypes(), e), CountOf(e->Supertypes(), super))
                << e->Name() << " and its supertype " << super->Name();
        }
        for (const Relationship *r : e->Relationships()) {
            EXPECT_TRUE(inDoc(r));
            // An entity lists only relationships that have it on one of their ends.
            EXPECT_TRUE(r->End1().entity == e || r->End2().entity == e)
                << e->Name() << " lists " << r->Name();
        }
    }
    for (const Relationship *r : doc.GetRelationships()) {
        for (const RelationshipEnd *end : {&r->End1(), &r->End2()}) {
            // A free end has nothing to check.
            if (!end->entity)
                continue;
            EXPECT_TRUE(inDoc(end->entity));
            // An end on an entity means exactly one listing by that entity, even when both ends
            // name the same entity.
            EXPECT_EQ(CountOf(end->entity->Relationships(), r), 1)
                << end->entity->Name() << " and " << r->Name();
        }
        for (const Attribute *a : r->Attributes()) {
            EXPECT_TRUE(inDoc(a));
            EXPECT_EQ(a->Owner(), r) << r->Name() << " lists " << a->Name();
        }
    }
    // Last pass goes from each owned attribute to its owner, catching an owner that does not list
    // the attribute.
    for (const auto &item : doc.Objects()) {
        if (item->GetType() != ObjectType::Attribute)
            continue;
        const auto &a = static_cast<const Attribute &>(*item);
        if (!a.Owner())
            continue;
        EXPECT_TRUE(inDoc(a.Owner())) << a.Name();
        if (a.IsEntityAttribute()) {
            EXPECT_EQ(CountOf(static_cast<const Entity *>(a.Owner())->Attributes(), &a), 1)
                << a.Name();
        } else if (a.IsRelationshipAttribute()) {
            EXPECT_EQ(CountOf(static_cast<const Relationship *>(a.Owner())->Attributes(), &a), 1)
                << a.Name();
        }
    }
    // -1 means no justification label; any other value must name an existing label.
    if (doc.JustificationLabelId() != -1) {
        EXPECT_NE(doc.FindLabel(doc.JustificationLabelId()), nullptr);
    }
}

// References handed to each edit row: the document, its sample items, the edit operations and the
// visible area that new items are placed in.
struct World
{
    NorvaneDoc &doc;
    SampleDiagram &d;
    DiagramEdits &edits;
    const VisibleArea &view;
};

// A named edit for the parameter table; PrintTo makes gtest show the row's name in messages.
struct EditRow
{
    const char *name;
    std::function<void(World &)> edit;

    friend void PrintTo(const EditRow &row, std::ostream *os) { *os << row.name; }
};

class EditApiTest : public ModelFixture, public ::testing::WithParamInterface<EditRow>
{};

// Each edit marks the document modified, leaves every link agreeing from both sides, and is
// undone and redone byte for byte by the step recorded around it.
TEST_P(EditApiTest, MarksModifiedKeepsLinksAndUndoesExactly)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    DiagramEdits edits(doc);
    // Fixed 800 by 600 visible area at the origin, for edits that place new items.
    const FixedArea view(doc, {0, 0, 800, 600});
    World world{doc, d, edits, view};
    // Cleared so that the check after the edit sees only what the edit itself set.
    doc.SetModifiedFlag(false);
    ExpectConsistent(doc);
    const DocumentState before = DocumentState::Capture(doc);

    GetParam().edit(world);

    EXPECT_TRUE(doc.IsModified());
    ExpectConsistent(doc);
    const DocumentState after = DocumentState::Capture(doc);
    // A row that changes nothing stored would make the undo and redo checks pass trivially.
    ASSERT_NE(before.bytes, after.bytes) << "the edit changed nothing that is stored";
    // The step holds both captured states; Undo and Redo must each restore one of them exactly,
    // and consistency is rechecked after both.
    const EditStep step(before, after);
    ASSERT_TRUE(step.Undo(doc));
    EXPECT_EQ(DocumentState::Capture(doc), before);
    ExpectConsistent(doc);
    ASSERT_TRUE(step.Redo(doc));
    EXPECT_EQ(DocumentState::Capture(doc), after);
    ExpectConsistent(doc);
}

// A payload of the student with its attributes, copied from another diagram.
std::vector<DiagramEdits::PastedItem> StudentFromAnotherDiagram()
{
    // A second sample diagram supplies the copied student and its two attributes.
    NorvaneDoc source;
    SampleDiagram other(source);
    std::vector<const DiagramObject *> copied{other.student, other.studentId, other.studentName};
    // The payload starts with a four-byte total size, and those four bytes are counted in the
    // total.
    int32_t size = 4;
    for (const DiagramObject *item : copied)
        size += item->GetClipboardSize();
    ClipboardStream out(static_cast<size_t>(size));
    out.PutInt(size);
    for (const DiagramObject *item : copied)
        item->WriteClipboard(out);

    std::vector<DiagramEdits::PastedItem> pasted;
    ClipboardStream in(std::string_view(out.Bytes()));
    // Skips the size; the loop then reads item records up to the stream limit.
    in.GetInt();
    while (in.Offset() < in.Limit()) {
        std::unique_ptr<DiagramObject> item;
        // The type code is read here to choose the class; this payload holds only an entity and
        // attributes, so anything not an entity is built as an attribute.
        if (in.GetInt() == static_cast<int32_t>(ObjectType::Entity))
            item = std::make_unique<Entity>();
        else
            item = std::make_unique<Attribute>();
        // Taken before ReadClipboard runs, so it is the identifier the new object was constructed
        // with; the paste test expects the pasted items to carry it.
        const int32_t newId = item->Id();
        item->ReadClipboard(in);
        pasted.push_back({std::move(item), newId});
    }
    return pasted;
}

// Moves one item down one unit through the selection; deselecting first keeps the other items
// where they are.
void Nudge(World &w, DiagramObject *item)
{
    w.doc.SelectAll(false);
    item->SetSelected(true);
    w.doc.MoveSelected(0, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Edits,
    EditApiTest,
    ::testing::Values(
        // Moves through the items and the document themselves, as a drag or an arrow key makes
        // them: every kind of item marks the document.
        EditRow{"NudgeEntity", [](World &w) { Nudge(w, w.d.student); }},
        EditRow{"NudgeRelationship", [](World &w) { Nudge(w, w.d.offers); }},
        EditRow{"NudgeRelationshipAttribute", [](World &w) { Nudge(w, w.d.grade); }},
        EditRow{"NudgeLabel", [](World &w) { Nudge(w, w.d.note); }},
        EditRow{"NudgeJustification", [](World &w) { Nudge(w, w.d.why1); }},
        EditRow{"ResizeLabelByItsEdge",
                [](World &w) {
                    // With the right handle grabbed, the following Move resizes the label by that
                    // edge.
                    GrabHandle(*w.d.note, LabelHandle::Right);
                    w.d.note->Move(20, 0);
                }},
        EditRow{"DragBarOfSupertype", [](World &w) { w.d.person->MoveBar(0, 12); }},
        EditRow{"DragEndOfRelationship",
                [](World &w) {
                    const Entity &student = *w.d.student;
                    // Checks that the notation point of end 1 hits end 1, so that the drag takes
                    // that end.
                    ASSERT_EQ(w.d.enrols->HitTestEnds(EndNotationPoint(*w.d.enrols, 1)), 1);
                    // Drops the end 30 right of and 20 above the student's position.
                    w.d.enrols->DragEnd({student.X() + 30, student.Y() - 20});
                }},
        // The edit operations.
        EditRow{"NewEntity", [](World &w) { w.edits.NewEntity(w.view); }},
        EditRow{"NewRelationship", [](World &w) { w.edits.NewRelationship(w.view); }},
        EditRow{"NewLabel", [](World &w) { w.edits.NewLabel(w.view); }},
        EditRow{"NewJustification", [](World &w) { w.edits.NewJustification(w.view); }},
        EditRow{"NewAttributeOfEntity",
                [](World &w) { w.edits.NewAttribute(*w.d.section, w.view); }},
        EditRow{"NewAttributeOfRelationship",
                [](World &w) { w.edits.NewAttribute(*w.d.offers, w.view); }},
        EditRow{"ConnectTwoEntities", [](World &w) { w.edits.Connect(w.d.teacher, w.d.course); }},
        EditRow{"ConnectEntityToFreeEnd",
                [](World &w) {
                    // Frees end 1 of offers so that Connect has an open end to give to teacher.
                    w.edits.SetRelationshipEnd(*w.d.offers, 1, nullptr);
                    w.edits.Connect(w.d.teacher, w.d.offers);
                }},
        EditRow{"ConnectAttributeToRelationship",
                [](World &w) { w.edits.Connect(w.d.grade, w.d.offers); }},
        EditRow{"ConnectEntityToAttribute",
                [](World &w) { w.edits.Connect(w.d.course, w.d.grade); }},
        EditRow{"DeleteEntity", [](World &w) { w.edits.Delete(*w.d.student); }},
        EditRow{"DeleteSupertype", [](World &w) { w.edits.Delete(*w.d.person); }},
        EditRow{"DeleteRelationship", [](World &w) { w.edits.Delete(*w.d.enrols); }},
        EditRow{"DeleteAttribute", [](World &w) { w.edits.Delete(*w.d.studentId); }},
        EditRow{"DeleteLastJustifications",
                [](World &w) {
                    w.edits.Delete(*w.d.why1);
                    w.edits.Delete(*w.d.why2);
                }},
        EditRow{"DeleteSelected",
                [](World &w) {
                    w.doc.SelectAll(true);
                    w.edits.DeleteSelected();
                }},
        EditRow{"MoveSelected",
                [](World &w) {
                    w.doc.SelectAll(true);
                    w.edits.MoveSelected(-4, 9);
                }},
        EditRow{"MoveItem", [](World &w) { w.edits.MoveItem(*w.d.course, 30, 0); }},
        EditRow{"PlaceItem",
                [](World &w) {
                    // Places the section at 700, 20, inside the 800 by 600 view.
                    w.edits.PlaceItem(*w.d.section, {700, 20});
                }},
        EditRow{"ResizeLabel",
                [](World &w) { w.edits.ResizeLabel(*w.d.note, LabelHandle::TopLeft, -5, 7); }},
        EditRow{"MoveBar", [](World &w) { w.edits.MoveBar(*w.d.person, -20); }},
        EditRow{"DragEnd",
                [](World &w) {
                    // Checks that end 1 of offers is the one hit before dragging it onto the
                    // course's centre.
                    ASSERT_EQ(w.d.offers->HitTestEnds(EndNotationPoint(*w.d.offers, 1)), 1);
                    w.edits.DragEnd(*w.d.offers, w.d.course->GetCenter());
                }},
        EditRow{"SetRelationshipEnd",
                [](World &w) { w.edits.SetRelationshipEnd(*w.d.enrols, 2, w.d.section); }},
        EditRow{"ClearRelationshipEnd",
                [](World &w) { w.edits.SetRelationshipEnd(*w.d.enrols, 1, nullptr); }},
        EditRow{"SetEndMarks",
                [](World &w) {
                    w.edits.SetEndMarks(*w.d.enrols, 2, Cardinality::One, Participation::None);
                }},
        EditRow{"SetEndFixed", [](World &w) { w.edits.SetEndFixed(*w.d.enrols, 1, true); }},
        EditRow{"ReleaseEnds", [](World &w) { w.edits.ReleaseEnds(*w.d.section); }},
        EditRow{"UnmakeSupertype", [](World &w) { w.edits.SetSupertype(*w.d.person, false); }},
        EditRow{"MakeSupertype", [](World &w) { w.edits.SetSupertype(*w.d.course, true); }},
        EditRow{"SetDisjointAndComplete",
                [](World &w) {
                    w.edits.SetDisjoint(*w.d.person, false);
                    w.edits.SetComplete(*w.d.person, false);
                }},
        EditRow{"LinkSubtype",
                [](World &w) {
                    w.edits.SetSupertype(*w.d.course, true);
                    w.edits.LinkSubtype(*w.d.course, *w.d.section);
                }},
        EditRow{"UnlinkSubtype",
                [](World &w) { w.edits.UnlinkSubtype(*w.d.person, *w.d.student); }},
        EditRow{"AttributeToEntity",
                [](World &w) { w.edits.SetAttributeOwner(*w.d.grade, *w.d.student); }},
        EditRow{"AttributeToOtherEntity",
                [](World &w) { w.edits.SetAttributeOwner(*w.d.courseCode, *w.d.section); }},
        EditRow{"Rename", [](World &w) { w.edits.SetName(*w.d.offers, "Holds"); }},
        EditRow{"SetComment", [](World &w) { w.edits.SetText(*w.d.course, "Taught yearly"); }},
        EditRow{"SetKinds",
                [](World &w) {
                    w.edits.SetEntityKind(*w.d.course, EntityKind::Weak);
                    w.edits.SetRelationshipKind(*w.d.enrols, RelationshipKind::Identifying);
                }},
        EditRow{"SetAttributeFlags",
                [](World &w) {
                    w.edits.SetPrimaryKey(*w.d.studentName, true);
                    w.edits.SetAllowNull(*w.d.studentName, false);
                }},
        EditRow{"SetDataType",
                [](World &w) { w.edits.SetDataType(*w.d.studentName, DataType::Integer); }},
        EditRow{"SetSizes",
                [](World &w) {
                    w.edits.SetDataType(*w.d.studentName, DataType::Array);
                    w.edits.SetLength(*w.d.studentName, "8");
                    w.edits.SetWidth(*w.d.studentName, "2");
                    w.edits.SetElementType(*w.d.studentName, DataType::Real);
                }},
        EditRow{"RenumberJustifications",
                [](World &w) {
                    // Sending why1 to the back changes the list order before the renumbering runs
                    // over it.
                    w.edits.SendToBack(*w.d.why1);
                    w.edits.RenumberJustifications();
                }},
        EditRow{"BringToFront", [](World &w) { w.edits.BringToFront(*w.d.note); }},
        EditRow{"SendToBack", [](World &w) { w.edits.SendToBack(*w.d.student); }},
        EditRow{"SetId", [](World &w) { ASSERT_TRUE(w.edits.SetId(*w.d.course, 500)); }},
        EditRow{"PasteGroup",
                [](World &w) { w.edits.PasteGroup(StudentFromAnotherDiagram(), w.view); }}),
    [](const ::testing::TestParamInfo<EditRow> &row) { return std::string(row.param.name); });

// Each test gets its own sample document, edit operations and 800 by 600 view; members are built
// in declaration order, so d, edits and view get an already constructed doc.
class EditApiBehaviour : public ModelFixture
{
protected:
    NorvaneDoc doc;
    SampleDiagram d{doc};
    DiagramEdits edits{doc};
    FixedArea view{doc, {0, 0, 800, 600}};
};

TEST_F(EditApiBehaviour, ConnectingTwoEntitiesMakesARelationshipMidwayBetweenThem)
{
    Relationship *r = edits.Connect(d.teacher, d.course);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->End1().entity, d.teacher);
    EXPECT_EQ(r->End2().entity, d.course);
    // The position is the integer midpoint of the two entity centres.
    EXPECT_EQ(r->X(), (d.teacher->GetCenter().x + d.course->GetCenter().x) / 2);
    EXPECT_EQ(r->Y(), (d.teacher->GetCenter().y + d.course->GetCenter().y) / 2);
    EXPECT_EQ(doc.Objects().back().get(), r);
    // The sample already has two relationships, so the default name numbers the new one 3.
    EXPECT_EQ(r->Name(), "Relationship3");

    // An entity onto itself connects nothing, but the gesture still counts as an edit.
    const size_t count = doc.Objects().size();
    doc.SetModifiedFlag(false);
    EXPECT_EQ(edits.Connect(d.teacher, d.teacher), nullptr);
    EXPECT_EQ(doc.Objects().size(), count);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(EditApiBehaviour, AnAttributeChangesOwnerToTheEndOfTheNewList)
{
    // grade starts on enrols; connecting it to offers takes it out of the enrols list and appends
    // it to the offers list.
    edits.Connect(d.grade, d.offers);
    EXPECT_EQ(d.grade->Owner(), d.offers);
    EXPECT_TRUE(d.enrols->Attributes().empty());
    EXPECT_EQ(d.offers->Attributes().back(), d.grade);
    // Connecting an entity to the attribute moves it again, this time to the end of the entity's
    // list.
    edits.Connect(d.student, d.grade);
    EXPECT_EQ(d.student->Attributes().back(), d.grade);
    EXPECT_TRUE(d.offers->Attributes().empty());
}

TEST_F(EditApiBehaviour, UnmakingASupertypeLetsGoOfEverySubtype)
{
    // Clearing the supertype flag also removes both sides of every subtype link.
    edits.SetSupertype(*d.person, false);
    EXPECT_FALSE(d.person->IsSupertype());
    EXPECT_TRUE(d.person->Subtypes().empty());
    EXPECT_TRUE(d.student->Supertypes().empty());
    EXPECT_TRUE(d.teacher->Supertypes().empty());
    // Linking twice, or an entity to itself, adds nothing.
    edits.SetSupertype(*d.person, true);
    edits.LinkSubtype(*d.person, *d.student);
    edits.LinkSubtype(*d.person, *d.student);
    edits.LinkSubtype(*d.person, *d.person);
    EXPECT_EQ(d.person->Subtypes(), std::vector<Entity *>{d.student});
    EXPECT_EQ(d.student->Supertypes(), std::vector<Entity *>{d.person});
}

TEST_F(EditApiBehaviour, ANewAttributeOfAnEntityFreesTheEndsThere)
{
    // End 2 of offers starts fixed, and adding an attribute to section must release it.
    ASSERT_TRUE(d.offers->End2().fixed);
    Attribute *a = edits.NewAttribute(*d.section, view);
    // The section has two attributes already.
    EXPECT_EQ(a->Name(), "Attribute3");
    EXPECT_EQ(d.section->Attributes().back(), a);
    EXPECT_FALSE(d.offers->End2().fixed);
}

TEST_F(EditApiBehaviour, AChangedDataTypeEmptiesTheSizesItDoesNotUse)
{
    struct Case
    {
        DataType type;
        const char *width;
        const char *length;
        int32_t elementType;
    };
    // Width, length and element type are all set before each change. Only Decimal keeps the width,
    // every type but Integer keeps the length, and only Array keeps element type 5.
    const Case cases[] = {
        {DataType::Integer, "", "", 0},
        {DataType::Varchar, "", "40", 0},
        {DataType::Decimal, "9", "40", 0},
        {DataType::Array, "", "40", 5},
    };
    for (const Case &c : cases) {
        edits.SetWidth(*d.studentName, "9");
        edits.SetLength(*d.studentName, "40");
        // Set directly on the attribute rather than through the edit operations, only to give the
        // data type change something to clear.
        d.studentName->SetElementType(5);
        edits.SetDataType(*d.studentName, c.type);
        EXPECT_EQ(d.studentName->Width(), c.width) << DataTypeName(static_cast<int32_t>(c.type));
        EXPECT_EQ(d.studentName->Length(), c.length) << DataTypeName(static_cast<int32_t>(c.type));
        EXPECT_EQ(d.studentName->ElementType(), c.elementType)
            << DataTypeName(static_cast<int32_t>(c.type));
    }
}

// An editor writes every field it shows whenever it changes; writing back what is there must
// not leave an empty undo step or a modified mark behind.
TEST_F(EditApiBehaviour, SettingWhatIsThereIsNoEdit)
{
    // Each entry writes back a value the sample diagram already holds.
    const std::vector<std::pair<const char *, std::function<void()>>> unchanged{
        {"name", [&] { edits.SetName(*d.course, d.course->Name()); }},
        {"text", [&] { edits.SetText(*d.student, d.student->Text()); }},
        {"kind", [&] { edits.SetEntityKind(*d.section, EntityKind::Weak); }},
        {"key", [&] { edits.SetPrimaryKey(*d.studentId, true); }},
        {"data type", [&] { edits.SetDataType(*d.studentName, DataType::Varchar); }},
        {"end marks",
         [&] { edits.SetEndMarks(*d.enrols, 2, Cardinality::Many, Participation::Optional); }},
        {"fixed end", [&] { edits.SetEndFixed(*d.offers, 2, true); }},
        {"released ends", [&] { edits.ReleaseEnds(*d.student); }},
        {"disjoint", [&] { edits.SetDisjoint(*d.person, true); }},
        {"bar at the edge", [&] { edits.MoveBar(*d.person, 5); }},
        {"place", [&] { edits.PlaceItem(*d.course, d.course->Position()); }},
    };
    // Puts person's bar at the coordinate limit, so moving it by 5 is clamped to where it already
    // is.
    d.person->PlaceBar(CoordinateLimit);
    for (const auto &[what, edit] : unchanged) {
        doc.SetModifiedFlag(false);
        // The stored bytes are compared as well, so a silent change is caught even when no
        // modified mark appears.
        const std::string before = StoreDiagram(doc);
        edit();
        EXPECT_FALSE(doc.IsModified()) << what;
        EXPECT_EQ(StoreDiagram(doc), before) << what;
    }
}

// Placing is for a new item: nothing that a move carries along goes with it.
TEST_F(EditApiBehaviour, PlacingMovesOnlyTheItemAndKeepsToThePlane)
{
    // Copy of the fixed end taken before placing, to compare its attach point afterwards.
    const RelationshipEnd fixedEnd = d.offers->End2();
    ASSERT_TRUE(fixedEnd.fixed);
    const int32_t bar = d.section->BarY();
    // x beyond the limit is clamped to CoordinateLimit, while the negative y stays as given.
    edits.PlaceItem(*d.section, {CoordinateLimit + 50, -20});
    EXPECT_EQ(d.section->Position(), (Point{CoordinateLimit, -20}));
    EXPECT_EQ(d.offers->End2().attachX, fixedEnd.attachX);
    EXPECT_EQ(d.offers->End2().attachY, fixedEnd.attachY);
    EXPECT_EQ(d.section->BarY(), bar);
}

TEST_F(EditApiBehaviour, ReidentifyingKeepsLookupsAndTheJustificationLabel)
{
    const int32_t old = d.course->Id();
    ASSERT_TRUE(edits.SetId(*d.course, 700));
    EXPECT_EQ(doc.FindEntity(700), d.course);
    EXPECT_EQ(doc.FindObject(old), nullptr);
    // The counter moves past the new identifier, so later items cannot take it again.
    EXPECT_GT(NextObjectId(), 700);

    Label *label = doc.FindLabel(doc.JustificationLabelId());
    ASSERT_NE(label, nullptr);
    // Giving the justification label a new identifier also changes the document's record of which
    // label that is.
    ASSERT_TRUE(edits.SetId(*label, 701));
    EXPECT_EQ(doc.JustificationLabelId(), 701);

    // -1 means "none" to every reference, and identifiers stay unique.
    EXPECT_FALSE(edits.SetId(*d.student, -1));
    // 700 belongs to course, so the change is refused and course keeps it.
    EXPECT_FALSE(edits.SetId(*d.student, 700));
    EXPECT_EQ(doc.FindEntity(700), d.course);
}

TEST_F(EditApiBehaviour, APastedGroupKeepsItsLayoutAndLinksInsideTheVisibleArea)
{
    // newIds keeps each item's identifier before the items are moved out of the vector by pasting.
    auto pasted = StudentFromAnotherDiagram();
    std::vector<int32_t> newIds;
    for (const auto &p : pasted)
        newIds.push_back(p.newId);
    const size_t count = doc.Objects().size();
    // View scrolled to begin at 100, 200.
    const FixedArea scrolled(doc, {100, 200, 900, 800});
    edits.PasteGroup(std::move(pasted), scrolled);

    ASSERT_EQ(doc.Objects().size(), count + 3);
    // Pasted items are appended after the existing ones, in payload order, with the entity first.
    auto *entity = static_cast<Entity *>(doc.Objects()[count].get());
    EXPECT_EQ(entity->Id(), newIds[0]);
    EXPECT_EQ(entity->Name(), "Student");
    // The entity was the group's top-left item: it lands 10 inside the visible corner.
    EXPECT_EQ(entity->X(), 110);
    EXPECT_EQ(entity->Y(), 210);
    EXPECT_TRUE(entity->IsSelected());
    ASSERT_EQ(entity->Attributes().size(), 2u);
    // The attribute links survive the paste and point at the new entity, which carries the new
    // identifiers.
    EXPECT_EQ(entity->Attributes()[0]->Id(), newIds[1]);
    EXPECT_EQ(entity->Attributes()[0]->Owner(), entity);
}

} // namespace
} // namespace norvane::test
