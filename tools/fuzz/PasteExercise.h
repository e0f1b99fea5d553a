#pragma once

#include <string>
#include <string_view>

// What the clipboard fuzz target (and the test that replays its findings) asks of a payload.
namespace norvane::fuzz {

// Reads bytes as a clipboard payload. A rejected payload is fine. One that reads must paste
// every item with sound references within the coordinate limits, copy back to a payload that
// reads and pastes again, store and load back to the same bytes, and survive the edit and
// deletion checks, Select All and Delete included. Returns what went wrong, or an empty string.
std::string PasteFaults(std::string_view bytes);

} // namespace norvane::fuzz
