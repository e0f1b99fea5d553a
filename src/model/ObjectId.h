#pragma once

#include <cstdint>

namespace norvane {

// Identifiers are unique among all items of the running program, so one counter serves every
// document. Identifiers read back from files or the clipboard raise it.

// The largest identifier a file or a payload may carry. Above it the counter could run out of
// fresh identifiers for new items, so readers reject such identifiers as damage.
constexpr int32_t MaxStoredObjectId = INT32_MAX - (1 << 20);

int32_t NextObjectId();
// Hands out the current value and advances the counter.
int32_t TakeObjectId();
// After an identifier was read: the counter becomes id + 1 unless it is already greater.
void RaiseNextObjectId(int32_t id);
// Tests start from a known counter.
void ResetNextObjectId(int32_t value);

} // namespace norvane
