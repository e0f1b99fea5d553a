#pragma once

#include "model/DrawingTools.h"

#include <QCursor>

#include <array>

namespace norvane {

struct Options;

// What every canvas draws and points with: the drawing tools, the cursors and the display
// options. One set serves the whole program; views are handed it rather than reaching for the
// application.
class CanvasTools
{
public:
    enum class CursorShape {
        Arrow,
        Move,
        SizeNS,
        SizeWE,
        SizeNWSE,
        SizeNESW,
        Connect,
        ConnectTarget,
    };

    CanvasTools();

    const DrawingTools &Tools() const { return tools_; }
    const QCursor &Cursor(CursorShape shape) const { return cursors_[static_cast<size_t>(shape)]; }
    // The display and behaviour settings every canvas follows.
    const Options &Settings() const;

private:
    DrawingTools tools_;
    std::array<QCursor, 8> cursors_;
};

} // namespace norvane
