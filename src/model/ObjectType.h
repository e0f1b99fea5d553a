#pragma once

#include <cstdint>

namespace norvane {

// The type code of an item, written at the head of each stored record.
enum class ObjectType : int32_t {
    DiagramObject = 1,
    Entity = 2,
    Relationship = 3,
    Attribute = 4,
    Label = 5,
    DesignJustification = 6,
};

} // namespace norvane
