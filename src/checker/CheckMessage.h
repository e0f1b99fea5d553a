#pragma once

#include <cstdint>
#include <string>

namespace norvane {

// One finding of the checker: the number of the rule that fired and the text the user reads.
struct CheckMessage
{
    int32_t code = 0;
    std::string text;

    friend bool operator==(const CheckMessage &, const CheckMessage &) = default;
};

} // namespace norvane
