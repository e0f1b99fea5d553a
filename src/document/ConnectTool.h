#pragma once

#include "DiagramEdits.h"
#include "platform/geometry.h"

#include <cstdint>

namespace norvane {

class DiagramObject;
class NorvaneDoc;
class Surface;
struct DrawingTools;

// The left-button gesture of Connect mode: a press on an item picks the source, a line follows
// the pointer, and a release on another item connects the two (two entities make a
// relationship, an entity fills a relationship end, an attribute changes owner). Fed with
// diagram points; the caller wraps the release in one undo step.
//
// Undo replaces the items, so the source is remembered by identifier.
class ConnectTool
{
public:
    explicit ConnectTool(NorvaneDoc &doc);

    // The pointer moved, with or without a button. True when the canvas must be repainted
    // because the line follows it.
    bool Move(Point p);
    // Whether the last move was over an item, for the cursor with the ring.
    bool OverItem() const { return overItem_; }

    // Left button down. Several items under the pointer: the source is the last of them in
    // list order, the lowest in the stack. True when a gesture started, and the canvas must
    // show its line.
    bool Press(Point p);

    enum class Outcome {
        // No gesture was running.
        None,
        // Released over empty canvas: nothing changes, the line goes away.
        Abandoned,
        // Released over an item: the connection rules ran, and the document counts as
        // modified even where they did nothing (an item dropped on itself).
        Connected,
    };
    // Left button up at p.
    Outcome Release(Point p);
    // Ends the gesture without connecting, as when the release was handled by another mode or
    // never reached the canvas. True when a gesture was running and its line must go.
    bool Cancel();

    bool Connecting() const { return connecting_; }
    // Under everything else on the canvas, from the press point to the pointer.
    void DrawLine(Surface &surface, const DrawingTools &tools) const;

private:
    NorvaneDoc &doc_;
    DiagramEdits edits_;
    bool connecting_ = false;
    bool overItem_ = false;
    int32_t sourceId_ = -1;
    Point lineStart_;
    Point lineEnd_;
};

} // namespace norvane
