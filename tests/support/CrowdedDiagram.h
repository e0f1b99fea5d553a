#pragma once

#include "document/NorvaneDoc.h"

#include <memory>

namespace norvane::test {

// Many more items than fit on a canvas: a grid of 240 entities (some weak, some selected, most
// in hierarchies), 300 relationships of both kinds between entities near and far (so that long
// lines cross the canvas with both ends off it), some with fixed ends or an attribute, a
// supertype "Super" with ten subtypes "S0" to "S9", and notes. The grid starts at (-900, -700).
std::unique_ptr<NorvaneDoc> CrowdedDiagram();

} // namespace norvane::test
