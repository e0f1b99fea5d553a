#pragma once

#include "document/NorvaneDoc.h"

#include <memory>

namespace norvane::bench {

// A diagram of about `items` items: entities with three attributes each, laid out on a grid,
// joined in a chain by relationships, with one relationship attribute in ten.
std::unique_ptr<NorvaneDoc> GenerateDiagram(int items);

} // namespace norvane::bench
