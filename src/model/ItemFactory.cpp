/*
 * Maps a stored type code to a newly constructed item of the matching class. The item is built
 * without a document, so it takes no default name. Unknown codes, including the plain
 * DiagramObject code 1, give null.
 */
#include "ItemFactory.h"

#include "Attribute.h"
#include "DesignJustification.h"
#include "Entity.h"
#include "Label.h"
#include "Relationship.h"

namespace norvane {

std::unique_ptr<DiagramObject> NewItemOfType(int32_t type)
{
    switch (static_cast<ObjectType>(type)) {
    case ObjectType::Entity:
        return std::make_unique<Entity>();
    case ObjectType::Relationship:
        return std::make_unique<Relationship>();
    case ObjectType::Attribute:
        return std::make_unique<Attribute>();
    case ObjectType::Label:
        return std::make_unique<Label>();
    case ObjectType::DesignJustification:
        return std::make_unique<DesignJustification>();
    default:
        return nullptr;
    }
}

} // namespace norvane
