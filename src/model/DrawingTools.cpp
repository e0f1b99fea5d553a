/*
 * Fills the shared fonts and pens in the index order the header documents: three 14-point Arial
 * fonts, the same three at 8 points for printing, then three pens.
 */
#include "DrawingTools.h"

namespace norvane {

DrawingTools::DrawingTools()
    : fonts{FontSpec{"Arial", 14, 400, false},
            FontSpec{"Arial", 14, 700, false},
            FontSpec{"Arial", 14, 400, true},
            FontSpec{"Arial", 8, 400, false},
            FontSpec{"Arial", 8, 700, false},
            FontSpec{"Arial", 8, 400, true}}
    , pens{PenSpec{PenStyle::Dot, 1, 0x000000},
           PenSpec{PenStyle::Solid, 1, 0xFF0000},
           PenSpec{PenStyle::Solid, 4, 0x000000}}
{}

} // namespace norvane
