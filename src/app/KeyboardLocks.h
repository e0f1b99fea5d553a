#pragma once

#include <optional>

namespace norvane {

struct KeyboardLocks
{
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// The lock indicators of the keyboard, where the windowing system tells them (X11);
// nothing elsewhere.
std::optional<KeyboardLocks> QueryKeyboardLocks();

} // namespace norvane
