#include "SampleDiagram.h"

#include "DiagramBuilder.h"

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
    section->kind = static_cast<int32_t>(EntityKind::Weak);
    person = AddEntity(b, "Person", 90, 60);
    teacher = AddEntity(b, "Teacher", 20, 300);

    studentId = b.AddAttribute(student, "StudentId", true, DataType::Integer);
    studentName = b.AddAttribute(student, "Name", false, DataType::Varchar);
    studentName->length = "40";
    studentName->allowNull = true;
    courseCode = b.AddAttribute(course, "Code", true, DataType::Char);
    courseCode->length = "6";
    sectionNo = b.AddAttribute(section, "Number", true, DataType::SmallInt);
    b.AddAttribute(section, "Room", false, DataType::Varchar)->length = "10";

    person->subtypes = {student, teacher};
    student->supertypes = {person};
    teacher->supertypes = {person};
    person->SetSupertype(true);
    person->isDisjoint = true;
    person->isComplete = true;
    person->barY = 230;

    enrols = AddRelationship(b, "Enrols", student, course);
    enrols->end1.cardinality = static_cast<int32_t>(Cardinality::One);
    enrols->end1.participation = static_cast<int32_t>(Participation::Mandatory);
    enrols->end2.cardinality = static_cast<int32_t>(Cardinality::Many);
    enrols->end2.participation = static_cast<int32_t>(Participation::Optional);
    grade = b.AddAttribute(enrols, "Grade", false, DataType::Char);
    grade->x = enrols->x;
    grade->y = enrols->y - 40;

    offers = AddRelationship(b, "Offers", course, section);
    offers->kind = static_cast<int32_t>(RelationshipKind::Identifying);
    offers->end1.cardinality = static_cast<int32_t>(Cardinality::One);
    offers->end1.participation = static_cast<int32_t>(Participation::Mandatory);
    offers->end2.cardinality = static_cast<int32_t>(Cardinality::Many);
    offers->end2.participation = static_cast<int32_t>(Participation::Mandatory);
    offers->end2.fixed = true;
    offers->end2.attachX = 465;
    offers->end2.attachY = 465;
    offers->end2.side = static_cast<int32_t>(AttachSide::Top);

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

    auto *label = doc.Add(std::make_unique<Label>());
    label->x = label->y = 0;
    doc.justificationLabelId = label->Id();
    doc.UpdateJustificationLabel();
}

} // namespace norvane::test
