#include "SampleDiagram.h"

#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

namespace norvane::test {

namespace {

Entity *AddEntity(NorvaneDoc &doc, const char *name, int32_t x, int32_t y)
{
    auto *e = doc.Add(std::make_unique<Entity>(&doc));
    e->name = name;
    e->x = x;
    e->y = y;
    return e;
}

Attribute *
AddAttribute(NorvaneDoc &doc, DiagramObject *owner, const char *name, bool key, int32_t type)
{
    auto *a = doc.Add(std::make_unique<Attribute>(owner));
    a->name = name;
    a->isPrimaryKey = key;
    a->dataType = type;
    if (owner->GetType() == ObjectType::Entity)
        static_cast<Entity *>(owner)->attributes.push_back(a);
    else
        static_cast<Relationship *>(owner)->attributes.push_back(a);
    return a;
}

Relationship *AddRelationship(NorvaneDoc &doc, const char *name, Entity *a, Entity *b)
{
    auto *r = doc.Add(std::make_unique<Relationship>(&doc));
    r->name = name;
    r->SetEnd1(a);
    r->SetEnd2(b);
    r->x = (a->GetCenter().x + b->GetCenter().x) / 2;
    r->y = (a->GetCenter().y + b->GetCenter().y) / 2;
    return r;
}

} // namespace

SampleDiagram::SampleDiagram(NorvaneDoc &doc)
{
    student = AddEntity(doc, "Student", 160, 300);
    student->text = "Someone enrolled";
    course = AddEntity(doc, "Course", 420, 300);
    section = AddEntity(doc, "Section", 420, 480);
    section->kind = static_cast<int32_t>(EntityKind::Weak);
    person = AddEntity(doc, "Person", 90, 60);
    teacher = AddEntity(doc, "Teacher", 20, 300);

    studentId = AddAttribute(doc, student, "StudentId", true, 1);
    studentName = AddAttribute(doc, student, "Name", false, 9);
    studentName->length = "40";
    studentName->allowNull = true;
    courseCode = AddAttribute(doc, course, "Code", true, 8);
    courseCode->length = "6";
    sectionNo = AddAttribute(doc, section, "Number", true, 2);
    AddAttribute(doc, section, "Room", false, 9)->length = "10";

    person->subtypes = {student, teacher};
    student->supertypes = {person};
    teacher->supertypes = {person};
    person->SetSupertype(true);
    person->isDisjoint = true;
    person->isComplete = true;
    person->barY = 230;

    enrols = AddRelationship(doc, "Enrols", student, course);
    enrols->end1.cardinality = static_cast<int32_t>(Cardinality::One);
    enrols->end1.participation = static_cast<int32_t>(Participation::Mandatory);
    enrols->end2.cardinality = static_cast<int32_t>(Cardinality::Many);
    enrols->end2.participation = static_cast<int32_t>(Participation::Optional);
    grade = AddAttribute(doc, enrols, "Grade", false, 8);
    grade->x = enrols->x;
    grade->y = enrols->y - 40;

    offers = AddRelationship(doc, "Offers", course, section);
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
    doc.justificationLabelId = label->id;
    doc.UpdateJustificationLabel();
}

} // namespace norvane::test
