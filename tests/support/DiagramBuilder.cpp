/*
 * Adds entities, attributes and relationships to a document in one call each, naming them through
 * DiagramEdits and returning pointers to items the document owns. SetEnd and AddSubtype only
 * change existing items.
 */
#include "DiagramBuilder.h"

#include "document/DiagramEdits.h"
#include "model/DataType.h"

namespace norvane::test {

Entity *DiagramBuilder::AddEntity(const std::string &name, EntityKind kind)
{
    auto *e = doc_.Add(std::make_unique<Entity>(&doc_));
    DiagramEdits(doc_).SetName(*e, name);
    e->SetKind(kind);
    return e;
}

Attribute *
DiagramBuilder::AddAttribute(DiagramObject *owner, const std::string &name, bool key, DataType type)
{
    // The attribute is built with its owner, and SetAttributeOwner then links it to that owner
    // through the edits.
    auto *a = doc_.Add(std::make_unique<Attribute>(owner));
    DiagramEdits(doc_).SetName(*a, name);
    a->SetPrimaryKey(key);
    // The data type is stored as its int32 value.
    a->SetDataType(static_cast<int32_t>(type));
    DiagramEdits(doc_).SetAttributeOwner(*a, *owner);
    return a;
}

Relationship *DiagramBuilder::AddRelationship(const std::string &name,
                                              Entity *end1,
                                              Entity *end2,
                                              RelationshipKind kind)
{
    auto *r = doc_.Add(std::make_unique<Relationship>(&doc_));
    DiagramEdits(doc_).SetName(*r, name);
    r->SetKind(kind);
    // Either end may be nullptr, which leaves that end unattached.
    r->SetEnd1(end1);
    r->SetEnd2(end2);
    return r;
}

void DiagramBuilder::SetEnd(Relationship *r, int which, Cardinality c, Participation p)
{
    r->SetCardinality(which, c);
    r->SetParticipation(which, p);
}

void DiagramBuilder::AddSubtype(Entity *super, Entity *sub)
{
    // Where the bar was, not where making it a supertype would put it.
    const int32_t bar = super->BarY();
    super->SetSupertype(true);
    super->PlaceBar(bar);
    super->AdoptSubtype(sub);
}

} // namespace norvane::test
