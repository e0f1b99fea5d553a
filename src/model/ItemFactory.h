#pragma once

#include "DiagramObject.h"

#include <cstdint>
#include <memory>

namespace norvane {

// A new item of the class a stored type code names (2 to 6), with the next identifier; null
// for any other code. Files and clipboard payloads pick their items' classes through it.
std::unique_ptr<DiagramObject> NewItemOfType(int32_t type);

} // namespace norvane
