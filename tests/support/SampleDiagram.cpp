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

Entity *AddEntity(DiagramBuilder &b, const char *name, int32_t x, int32_t y)
{
    Entity *e = b.AddEntity(name);
    e->x = x;
    e->y = y;
    return e;
}

// Placed midway between the centres of its entities.
Relationship *AddRelationship(DiagramBuilder &b, const char *name, Entity *e1, Entity *e2)
{
    Relationship *r = b.AddRelationship(name, e1, e2);
    r->x = (e1->GetCenter().x + e2->GetCenter().x) / 2;
    r->y = (e1->GetCenter().y + e2->GetCenter().y) / 2;
    return r;
}

} // namespace

SampleDiagram::SampleDiagram(NorvaneDoc &doc)
{
    DiagramBuilder b(doc);
    student = AddEntity(b, "Student", 160, 300);
    student->text = "Someone enrolled";
    course = AddEntity(b, "Course", 420, 300);
    section = AddEntity(b, "Section", 420, 480);
    section->SetKind(EntityKind::Weak);
    person = AddEntity(b, "Person", 90, 60);
    teacher = AddEntity(b, "Teacher", 20, 300);

    studentId = b.AddAttribute(student, "StudentId", true, DataType::Integer);
    studentName = b.AddAttribute(student, "Name", false, DataType::Varchar);
    studentName->length = "40";
    studentName->SetAllowNull(true);
    courseCode = b.AddAttribute(course, "Code", true, DataType::Char);
    courseCode->length = "6";
    sectionNo = b.AddAttribute(section, "Number", true, DataType::SmallInt);
    b.AddAttribute(section, "Room", false, DataType::Varchar)->length = "10";

    DiagramEdits edits(doc);
    edits.LinkSubtype(*person, *student);
    edits.LinkSubtype(*person, *teacher);
    person->SetSupertype(true);
    person->SetDisjoint(true);
    person->SetComplete(true);
    person->PlaceBar(230);

    enrols = AddRelationship(b, "Enrols", student, course);
    edits.SetEndMarks(*enrols, 1, Cardinality::One, Participation::Mandatory);
    edits.SetEndMarks(*enrols, 2, Cardinality::Many, Participation::Optional);
    grade = b.AddAttribute(enrols, "Grade", false, DataType::Char);
    grade->x = enrols->x;
    grade->y = enrols->y - 40;

    offers = AddRelationship(b, "Offers", course, section);
    offers->SetKind(RelationshipKind::Identifying);
    edits.SetEndMarks(*offers, 1, Cardinality::One, Participation::Mandatory);
    edits.SetEndMarks(*offers, 2, Cardinality::Many, Participation::Mandatory);
    offers->SetAttachPoint(2, {465, 465}, AttachSide::Top);
    edits.SetEndFixed(*offers, 2, true);

    note = doc.Add(std::make_unique<Label>(&doc));
    note->text = "Sections exist only\r\nwithin their course.";
    note->x = 580;
    note->y = 420;
    note->width = 160;
    note->height = 70;

    why1 = doc.Add(std::make_unique<DesignJustification>(&doc));
    why1->text = "Students and teachers are people.";
    why1->x = 60;
    why1->y = 80;
    why2 = doc.Add(std::make_unique<DesignJustification>(&doc));
    why2->text = "A section is known by its course.";
    why2->x = 560;
    why2->y = 480;

    doc.EnsureJustificationLabel(FixedArea(doc, {0, 0, 800, 600}));
}

} // namespace norvane::test
