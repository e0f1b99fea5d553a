#pragma once

#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/DataType.h"
#include "model/Entity.h"
#include "model/Relationship.h"

#include <string>

namespace norvane::test {

// Short-hand for building small diagrams in tests.
class DiagramBuilder
{
public:
    explicit DiagramBuilder(NorvaneDoc &doc)
        : doc_(doc)
    {}

    Entity *AddEntity(const std::string &name, EntityKind kind = EntityKind::Regular);
    Attribute *AddAttribute(DiagramObject *owner,
                            const std::string &name,
                            bool key = false,
                            DataType type = DataType::NoDataType);
    Relationship *AddRelationship(const std::string &name,
                                  Entity *end1,
                                  Entity *end2,
                                  RelationshipKind kind = RelationshipKind::Regular);
    // Sets cardinality and participation of one end.
    static void SetEnd(Relationship *r, int which, Cardinality c, Participation p);
    // Makes sub a direct subtype of super, which becomes a supertype.
    static void AddSubtype(Entity *super, Entity *sub);

private:
    NorvaneDoc &doc_;
};

} // namespace norvane::test
