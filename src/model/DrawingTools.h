#pragma once

#include "platform/surface.h"

#include <array>

namespace norvane {

// The application-wide fonts and pens that every item draws with.
struct DrawingTools
{
    // 0 normal, 1 bold, 2 underlined; 3 to 5 the same at the small printing height.
    std::array<FontSpec, 6> fonts;
    // 0 dotted (regular relationship lines), 1 red (connect line), 2 thick (hierarchies).
    std::array<PenSpec, 3> pens;

    DrawingTools();

    // While printing, fonts 0 to 2 give way to 3 to 5.
    const FontSpec &Font(int index, bool printing) const
    {
        return fonts[static_cast<size_t>(printing ? index + 3 : index)];
    }
};

} // namespace norvane
