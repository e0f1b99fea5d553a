#pragma once

#include <cstdint>

namespace norvane {

// Identifiers are unique among all items of the running program, so one counter serves every
// document. Identifiers read back from files or the clipboard raise it.

int32_t NextObjectId();
// Hands out the current value and advances the counter. The counter stops at the largest
// identifier instead of overflowing; only a file or payload that carries identifiers that large
// gets it there, and from then on new items share that identifier.
int32_t TakeObjectId();
// After an identifier was read: the counter becomes id + 1 unless it is already greater.
void RaiseNextObjectId(int32_t id);
// Tests start from a known counter.
void ResetNextObjectId(int32_t value);

} // namespace norvane
