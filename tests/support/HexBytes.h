#pragma once

#include <string>

namespace norvane::test {

// Bytes as spaced hexadecimal pairs ("2A 00 01"), so that a failed comparison of records shows
// where they differ.
inline std::string Hex(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace norvane::test
