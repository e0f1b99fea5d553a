#pragma once

#include "model/Relationship.h"

namespace norvane::test {

// A point on the notation drawn at end `which` of r, where a press grabs that end.
inline Point EndNotationPoint(const Relationship &r, int which)
{
    const RelationshipEnd &end = r.End(which);
    switch (static_cast<AttachSide>(end.side)) {
    case AttachSide::Left:
        return {end.attachX + 7, end.attachY};
    case AttachSide::Top:
        return {end.attachX, end.attachY + 7};
    case AttachSide::Right:
        return {end.attachX - 7, end.attachY};
    default:
        return {end.attachX, end.attachY - 7};
    }
}

} // namespace norvane::test
