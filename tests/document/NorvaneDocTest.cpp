/*
 * Exercises NorvaneDoc through its object list: stacking order, typed lookups, select-all and
 * rubber-band selection, the label listing design justifications, deletion with its cascades, and
 * export drawing. Most tests build a SampleDiagram in the fixture's document, make one call, then
 * check identifiers, links between items and the modified flag. BringToFront puts an item first in
 * the list and SendToBack puts it last.
 */
#include "document/NorvaneDoc.h"
#include "FixedArea.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "SampleDiagram.h"
#include "TestLayout.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

namespace norvane::test {
namespace {

// Identifiers in list order, so comparing vectors checks the stacking order as well as membership.
std::vector<int32_t> Ids(const NorvaneDoc &doc)
{
    std::vector<int32_t> ids;
    for (const auto &item : doc.Objects())
        ids.push_back(item->Id());
    return ids;
}

class NorvaneDocTest : public ModelFixture
{
protected:
    NorvaneDoc doc;
};

TEST_F(NorvaneDocTest, NewDocumentIsEmptyAndUnmodified)
{
    EXPECT_TRUE(doc.Objects().empty());
    // -1 stands for no justification label; a deletion test below expects it again once the last
    // justification goes.
    EXPECT_EQ(doc.JustificationLabelId(), -1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(NorvaneDocTest, StackingOrderFollowsTheList)
{
    auto *a = doc.Add(std::make_unique<Entity>());
    auto *b = doc.Add(std::make_unique<Label>());
    auto *c = doc.Add(std::make_unique<DesignJustification>());
    EXPECT_EQ(Ids(doc), (std::vector<int32_t>{a->Id(), b->Id(), c->Id()}));
    // The other items keep their relative order: a, b stay in that order behind c.
    doc.BringToFront(c);
    EXPECT_EQ(Ids(doc), (std::vector<int32_t>{c->Id(), a->Id(), b->Id()}));
    doc.SendToBack(c);
    EXPECT_EQ(Ids(doc), (std::vector<int32_t>{a->Id(), b->Id(), c->Id()}));
    doc.SetModifiedFlag(false);
    Entity stranger;
    // An entity not in the document leaves the order unchanged, yet the test still expects the
    // modified flag to be set.
    doc.BringToFront(&stranger);
    EXPECT_EQ(Ids(doc), (std::vector<int32_t>{a->Id(), b->Id(), c->Id()}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(NorvaneDocTest, TypedLookupsOnlyFindTheirType)
{
    SampleDiagram d(doc);
    // The attribute's identifier is found by the generic and attribute lookups but not by the
    // entity lookup; name lookup is case-sensitive.
    EXPECT_EQ(doc.FindEntity(d.studentId->Id()), nullptr);
    EXPECT_EQ(doc.FindObject(d.studentId->Id()), d.studentId);
    EXPECT_EQ(doc.FindAttribute(d.studentId->Id()), d.studentId);
    EXPECT_EQ(doc.FindRelationship(d.offers->Id()), d.offers);
    EXPECT_EQ(doc.FindLabel(d.note->Id()), d.note);
    EXPECT_EQ(doc.FindJustification(d.why2->Id()), d.why2);
    EXPECT_EQ(doc.FindEntityByName("Course"), d.course);
    EXPECT_EQ(doc.FindEntityByName("course"), nullptr);
    EXPECT_EQ(doc.GetEntities().size(), 5u);
    EXPECT_EQ(doc.GetRelationships().size(), 2u);
    EXPECT_EQ(doc.GetLabels().size(), 2u);
    EXPECT_EQ(doc.GetJustifications().size(), 2u);
}

TEST_F(NorvaneDocTest, SelectAllSkipsHiddenTypesAndKeepsTheirState)
{
    SampleDiagram d(doc);
    d.grade->SetSelected(true);
    AppOptions().ShowAttributes = false;
    // Deselecting all clears the hidden attribute too, but selecting all leaves hidden attributes
    // as they were: grade still selected, studentId still not.
    doc.SelectAll(false);
    EXPECT_FALSE(d.grade->IsSelected());
    d.grade->SetSelected(true);
    d.studentId->SetSelected(false);
    doc.SelectAll(true);
    EXPECT_TRUE(d.grade->IsSelected());
    EXPECT_FALSE(d.studentId->IsSelected());
    EXPECT_TRUE(d.student->IsSelected());
    // The justification label is selected along with the rest.
    EXPECT_TRUE(doc.FindLabel(doc.JustificationLabelId())->IsSelected());
}

TEST_F(NorvaneDocTest, JustificationLabelTextListsEveryJustification)
{
    auto *one = doc.Add(std::make_unique<DesignJustification>(&doc));
    auto *two = doc.Add(std::make_unique<DesignJustification>(&doc));
    DiagramEdits(doc).SetText(*one, "a");
    DiagramEdits(doc).SetText(*two, "b");
    // The label is placed at the area's top-left, 40 and 30 here, and lists each justification as
    // its number, a tab, its text and CRLF.
    doc.EnsureJustificationLabel(FixedArea(doc, {40, 30, 400, 300}));
    const Label *label = doc.FindLabel(doc.JustificationLabelId());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "1\ta\r\n2\tb\r\n");
    EXPECT_EQ(label->X(), 40);
    EXPECT_EQ(label->Y(), 30);
}

TEST_F(NorvaneDocTest, DeletingTheLastJustificationDropsTheLabelUntilItIsEnsuredAgain)
{
    SampleDiagram d(doc);
    const int32_t firstLabel = doc.JustificationLabelId();
    doc.DeleteObject(d.why1->Id());
    // Deleting the first justification rewrites the same label, which then lists only number 2.
    EXPECT_EQ(doc.FindLabel(firstLabel)->Text(), "2\tA section is known by its course.\r\n");
    doc.DeleteObject(d.why2->Id());
    EXPECT_EQ(doc.JustificationLabelId(), -1);
    // With no justification left the label itself is removed, not just emptied.
    EXPECT_EQ(doc.FindObject(firstLabel), nullptr);

    auto *again = doc.Add(std::make_unique<DesignJustification>(&doc));
    doc.EnsureJustificationLabel(FixedArea(doc, {160, 120, 600, 500}));
    ASSERT_NE(doc.JustificationLabelId(), -1);
    // Ensuring again creates a label with a new identifier, placed at the new area's corner
    // 160,120.
    EXPECT_NE(doc.JustificationLabelId(), firstLabel);
    const Label *label = doc.FindLabel(doc.JustificationLabelId());
    EXPECT_EQ(label->X(), 160);
    EXPECT_EQ(label->Y(), 120);
    EXPECT_EQ(label->Text(), std::to_string(again->Number()) + "\tDesign Justification3\r\n");
}

TEST_F(NorvaneDocTest, DeletingAnEntityTakesItsAttributesAndEmptiesRelationshipEnds)
{
    SampleDiagram d(doc);
    const int32_t nameId = d.studentName->Id();
    doc.DeleteObject(d.student->Id());
    EXPECT_EQ(doc.FindObject(nameId), nullptr);
    EXPECT_EQ(doc.FindEntity(d.course->Id()), d.course);
    // The deleted entity's end is emptied with cardinality and participation reset to 0, while the
    // other end keeps the course and its cardinality 2.
    EXPECT_EQ(d.enrols->End1().entity, nullptr);
    EXPECT_EQ(d.enrols->End1().cardinality, 0);
    EXPECT_EQ(d.enrols->End1().participation, 0);
    EXPECT_EQ(d.enrols->End2().entity, d.course);
    EXPECT_EQ(d.enrols->End2().cardinality, 2);
    // The deleted entity also leaves its supertype's subtype list.
    EXPECT_EQ(d.person->Subtypes(), std::vector<Entity *>{d.teacher});
}

TEST_F(NorvaneDocTest, DeletingASupertypeLeavesItsSubtypesWithoutIt)
{
    SampleDiagram d(doc);
    doc.DeleteObject(d.person->Id());
    EXPECT_TRUE(d.student->Supertypes().empty());
    EXPECT_TRUE(d.teacher->Supertypes().empty());
    EXPECT_EQ(doc.GetEntities().size(), 4u);
}

TEST_F(NorvaneDocTest, DeletingARelationshipTakesItsAttributesOnly)
{
    SampleDiagram d(doc);
    const int32_t gradeId = d.grade->Id();
    const int32_t enrolsId = d.enrols->Id();
    doc.DeleteObject(enrolsId);
    // The relationship's attribute grade goes with it, and each entity drops the relationship
    // while keeping its others.
    EXPECT_EQ(doc.FindObject(gradeId), nullptr);
    EXPECT_FALSE(d.student->HasRelationship(enrolsId));
    EXPECT_TRUE(d.course->HasRelationship(d.offers->Id()));
    EXPECT_EQ(d.course->Relationships().size(), 1u);
}

TEST_F(NorvaneDocTest, DeletingAnAttributeLeavesItsOwner)
{
    SampleDiagram d(doc);
    doc.DeleteObject(d.studentId->Id());
    EXPECT_EQ(d.student->Attributes(), std::vector<Attribute *>{d.studentName});
    const int32_t looseId = doc.Add(std::make_unique<Attribute>())->Id();
    // An attribute with no owner is deleted like any other item.
    doc.DeleteObject(looseId);
    EXPECT_EQ(doc.FindObject(looseId), nullptr);
}

TEST_F(NorvaneDocTest, DeleteSelectedSparesTheJustificationLabel)
{
    SampleDiagram d(doc);
    AppOptions().ShowDJs = false; // the justifications stay, and with them their label
    doc.SelectAll(true);
    doc.DeleteSelected();
    // Only the two justifications and their label remain, and the label ends up unselected.
    EXPECT_EQ(Ids(doc),
              (std::vector<int32_t>{d.why1->Id(), d.why2->Id(), doc.JustificationLabelId()}));
    EXPECT_FALSE(doc.Objects().back()->IsSelected());
}

TEST_F(NorvaneDocTest, DeleteSelectedTakesDependantsOnce)
{
    SampleDiagram d(doc);
    // An attribute selected with its owner, and a relationship with one of its entities.
    for (DiagramObject *item : std::initializer_list<DiagramObject *>{
             d.studentName, d.student, d.enrols, d.grade, d.why1})
        item->SetSelected(true);
    const int32_t teacherId = d.teacher->Id();
    doc.SetModifiedFlag(false);
    // Attributes and a relationship selected together with an owner that the cascade already
    // removes must not be deleted a second time.
    doc.DeleteSelected();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetEntities().size(), 4u);
    EXPECT_EQ(doc.GetRelationships(), std::vector<Relationship *>{d.offers});
    // teacher is looked up by its saved identifier, so the check also shows it is still in the
    // document.
    EXPECT_EQ(d.person->Subtypes(), std::vector<Entity *>{doc.FindEntity(teacherId)});
    EXPECT_EQ(d.course->Relationships(), std::vector<Relationship *>{d.offers});
    // Deleting why1 leaves the label listing only justification 2.
    EXPECT_EQ(doc.FindLabel(doc.JustificationLabelId())->Text(),
              "2\tA section is known by its course.\r\n");
}

TEST_F(NorvaneDocTest, DeleteSelectedWithOnlyTheLabelSelectedDeletesNothing)
{
    SampleDiagram d(doc);
    const size_t count = doc.Objects().size();
    doc.FindLabel(doc.JustificationLabelId())->SetSelected(true);
    // With only the label selected, nothing is deleted and the label's selection is cleared.
    doc.DeleteSelected();
    EXPECT_EQ(doc.Objects().size(), count);
    EXPECT_FALSE(doc.FindLabel(doc.JustificationLabelId())->IsSelected());
}

TEST_F(NorvaneDocTest, DeletingAnUnknownIdentifierOnlyMarksModified)
{
    SampleDiagram d(doc);
    const size_t count = doc.Objects().size();
    doc.SetModifiedFlag(false);
    doc.DeleteObject(987654);
    EXPECT_EQ(doc.Objects().size(), count);
    // An unknown identifier removes nothing but still sets the modified flag.
    EXPECT_TRUE(doc.IsModified());
}

// An attribute that names an owner which does not list it (possible in a hand-made file) must
// not be left pointing at a deleted owner.
TEST_F(NorvaneDocTest, DeletionDropsReferencesTheCascadeCannotSee)
{
    SampleDiagram d(doc);
    auto *stray = doc.Add(std::make_unique<Attribute>(d.course));
    auto *sharedEnd = doc.Add(std::make_unique<Relationship>());
    sharedEnd->SetEnd1(d.course);
    sharedEnd->SetEnd2(d.course);
    sharedEnd->SetEnd1(d.section); // the course no longer lists it, though end 2 holds it
    // Deleting the course must clear both references, though no list reached from the course leads
    // to either of them.
    doc.DeleteObject(d.course->Id());
    EXPECT_EQ(stray->Owner(), nullptr);
    EXPECT_EQ(sharedEnd->End2().entity, nullptr);
}

TEST_F(NorvaneDocTest, RubberBandSelectsShownItemsStrictlyInside)
{
    SampleDiagram d(doc);
    d.why1->SetSelected(true);
    // The band replaces the selection: student and studentId inside are selected, course is not,
    // and why1, selected before, ends up deselected.
    doc.SelectInRect({150, 290, 260, 360});
    EXPECT_TRUE(d.student->IsSelected());
    EXPECT_TRUE(d.studentId->IsSelected());
    EXPECT_FALSE(d.course->IsSelected());
    EXPECT_FALSE(d.why1->IsSelected());
}

TEST_F(NorvaneDocTest, ExportDrawingFramesTheSelectionInWhite)
{
    auto *e = doc.Add(std::make_unique<Entity>());
    MoveTo(*e, {100, 50});
    auto *other = doc.Add(std::make_unique<Entity>());
    MoveTo(*other, {400, 0});
    e->SetSelected(true);
    AppOptions().ShowEntities = false; // an export draws its entities all the same
    RecordingSurface surface;
    const Rect frame = DrawSelectionForExport(surface, doc, tools);
    // The entity box spans 100,50 to 190,91; the frame grows it by 5 on each side to 95,45,195,96.
    EXPECT_EQ(frame, (Rect{95, 45, 195, 96})); // the box is 41 high without attributes
    // Only rectangles and white-pen selections are recorded: the entity's two boxes, then the
    // white pen, then the frame.
    EXPECT_EQ(
        surface.Calls({"Rect", "Stock WhitePen"}),
        (std::vector<std::string>{
            "Rect 100,50,190,80", "Rect 100,79,190,90", "Stock WhitePen", "Rect 95,45,195,96"}));
    // The entity must not be left in exporting state once the drawing returns.
    EXPECT_FALSE(e->IsExporting());
}

} // namespace
} // namespace norvane::test
