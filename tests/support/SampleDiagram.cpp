/*
 * Builds the sample design into a document in one pass: DiagramBuilder creates the entities,
 * attributes and relationships, and DiagramEdits places them and sets their text, lengths, subtype
 * links and end marks. Order matters: a relationship is placed from the centres of its entities,
 * so both entities must already be placed, and the attribute grade is placed relative to its
 * relationship, so it follows that relationship. The justification label is asked for last, once
 * both justifications exist, against a fixed 800 by 600 area.
 */
#include "SampleDiagram.h"

#include "DiagramBuilder.h"
#include "FixedArea.h"

#include "document/DiagramEdits.h"

#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

namespace norvane::test {

namespace {

Entity *AddEntity(DiagramBuilder &b, DiagramEdits &edits, const char *name, int32_t x, int32_t y)
{
    Entity *e = b.AddEntity(name);
    edits.PlaceItem(*e, {x, y});
    return e;
}

// Placed midway between the centres of its entities.
Relationship *
AddRelationship(DiagramBuilder &b, DiagramEdits &edits, const char *name, Entity *e1, Entity *e2)
{
    Relationship *r = b.AddRelationship(name, e1, e2);
    // Integer division truncates, e.g. centres at x 200 and 461 give x 330.
    edits.PlaceItem(
        *r,
        {(e1->GetCenter().x + e2->GetCenter().x) / 2, (e1->GetCenter().y + e2->GetCenter().y) / 2});
    return r;
}

} // namespace

SampleDiagram::SampleDiagram(NorvaneDoc &doc)
{
    DiagramBuilder b(doc);
    DiagramEdits edits(doc);
    student = AddEntity(b, edits, "Student", 160, 300);
    course = AddEntity(b, edits, "Course", 420, 300);
    section = AddEntity(b, edits, "Section", 420, 480);
    // Section becomes weak after it is placed; its key is added below like any other attribute.
    section->SetKind(EntityKind::Weak);
    person = AddEntity(b, edits, "Person", 90, 60);
    teacher = AddEntity(b, edits, "Teacher", 20, 300);

    studentId = b.AddAttribute(student, "StudentId", true, DataType::Integer);
    studentName = b.AddAttribute(student, "Name", false, DataType::Varchar);
    // Only Name allows nulls, so the sample holds both a nullable and a non-nullable attribute.
    studentName->SetAllowNull(true);
    courseCode = b.AddAttribute(course, "Code", true, DataType::Char);
    sectionNo = b.AddAttribute(section, "Number", true, DataType::SmallInt);
    Attribute *room = b.AddAttribute(section, "Room", false, DataType::Varchar);

    edits.SetText(*student, "Someone enrolled");
    edits.SetLength(*studentName, "40");
    edits.SetLength(*courseCode, "6");
    edits.SetLength(*room, "10");
    edits.LinkSubtype(*person, *student);
    edits.LinkSubtype(*person, *teacher);
    person->SetSupertype(true);
    person->SetDisjoint(true);
    person->SetComplete(true);
    // The bar is placed after both subtype links exist and the hierarchy flags are set.
    person->PlaceBar(230);

    enrols = AddRelationship(b, edits, "Enrols", student, course);
    edits.SetEndMarks(*enrols, 1, Cardinality::One, Participation::Mandatory);
    edits.SetEndMarks(*enrols, 2, Cardinality::Many, Participation::Optional);
    grade = b.AddAttribute(enrols, "Grade", false, DataType::Char);
    // Grade sits 40 units above the relationship's position, read after that relationship was
    // placed.
    edits.PlaceItem(*grade, {enrols->X(), enrols->Y() - 40});

    offers = AddRelationship(b, edits, "Offers", course, section);
    offers->SetKind(RelationshipKind::Identifying);
    edits.SetEndMarks(*offers, 1, Cardinality::One, Participation::Mandatory);
    edits.SetEndMarks(*offers, 2, Cardinality::Many, Participation::Mandatory);
    // End 2 is attached to the top side of Section at (465, 465) and then marked fixed.
    offers->SetAttachPoint(2, {465, 465}, AttachSide::Top);
    edits.SetEndFixed(*offers, 2, true);

    note = doc.Add(std::make_unique<Label>(&doc));
    // The CRLF splits the note into two lines.
    edits.SetText(*note, "Sections exist only\r\nwithin their course.");
    edits.PlaceItem(*note, {580, 420});
    // Resizing is by deltas from the current size, so the note ends up 160 by 70, e.g. 100 by 40
    // gives deltas 60 and 30.
    edits.ResizeLabel(*note, LabelHandle::BottomRight, 160 - note->Width(), 70 - note->Height());

    why1 = doc.Add(std::make_unique<DesignJustification>(&doc));
    edits.SetText(*why1, "Students and teachers are people.");
    edits.PlaceItem(*why1, {60, 80});
    why2 = doc.Add(std::make_unique<DesignJustification>(&doc));
    edits.SetText(*why2, "A section is known by its course.");
    edits.PlaceItem(*why2, {560, 480});

    // The area is fixed rather than taken from a view, so the label is placed the same way in
    // every test.
    doc.EnsureJustificationLabel(FixedArea(doc, {0, 0, 800, 600}));
}

} // namespace norvane::test
