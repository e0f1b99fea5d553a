#pragma once

#include <cstdint>

namespace norvane {

class Entity;

enum class Cardinality : int32_t { None = 0, One = 1, Many = 2 };
enum class Participation : int32_t { None = 0, Mandatory = 1, Optional = 2 };
enum class AttachSide : int32_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

// One end of a binary relationship: the entity there and the crow's-foot marks at its box.
struct RelationshipEnd
{
    Entity *entity = nullptr;
    int32_t cardinality = 0;
    int32_t participation = 0;
    // 15 units outside the entity box.
    int32_t attachX = 0;
    int32_t attachY = 0;
    int32_t side = 0;
    // Placed by the user: not recomputed on drawing, moves rigidly with the entity.
    bool fixed = false;
};

} // namespace norvane
