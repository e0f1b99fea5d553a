#pragma once

#include "document/NorvaneDoc.h"

#include <memory>

namespace norvane::bench {

// A diagram of about `items` items: entities with three attributes each, laid out on a grid,
// joined in a chain by relationships, with one relationship attribute in ten.
std::unique_ptr<NorvaneDoc> GenerateDiagram(int items);

// A design for the checker: entities with three attributes (one key, one copying a neighbour's
// key), every tenth entity weak, small generalization hierarchies, and relationships between
// pseudo-random pairs with every kind of cardinality.
std::unique_ptr<NorvaneDoc> GenerateDesign(int entities, int relationships);

} // namespace norvane::bench
