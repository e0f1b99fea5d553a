/*
 * Measures text without drawing it. It counts the lines and the characters of the longest line,
 * and takes the height from the cell height of the font selected last.
 */
#include "MeasuringSurface.h"

#include <algorithm>

namespace norvane::fuzz {

int MeasuringSurface::DrawText(std::string_view text, Rect &rect, unsigned format)
{
    int64_t lines = 1;
    int64_t longest = 0;
    int64_t current = 0;
    for (const char c : text) {
        // With SingleLine set, a newline counts as one more character on the current line.
        if (c == '\n' && !(format & TextFormat::SingleLine)) {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    const int64_t height = lines * cellHeight_;
    if (format & TextFormat::CalcRect) {
        // The width is characters times half the cell, using integer division: 5 characters at 14
        // give 35, and at 15 also give 35.
        rect.right = SaturateToInt32(int64_t{rect.left} + longest * (cellHeight_ / 2));
        rect.bottom = SaturateToInt32(int64_t{rect.top} + height);
    }
    return SaturateToInt32(height);
}

} // namespace norvane::fuzz
