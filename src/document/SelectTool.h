#pragma once

#include "DiagramEdits.h"
#include "platform/geometry.h"

#include <cstdint>

namespace norvane {

class DiagramObject;
class NorvaneDoc;

// The pointer shapes the select gestures ask the canvas for.
enum class PointerShape { Arrow, Move, SizeNS, SizeWE, SizeNWSE, SizeNESW };

// The left-button gestures of Select mode: picking, Ctrl+click, the rubber band, moving the
// selection, resizing a note, dragging a relationship end and a hierarchy bar, and the nudges.
// Fed with diagram points; every change goes through the document's edits, so the caller only
// has to wrap a press-to-release gesture in one undo step.
//
// Undo replaces the items, so the tool remembers items by identifier and finds them again on
// each event.
class SelectTool
{
public:
    explicit SelectTool(NorvaneDoc &doc);

    // The pointer moved with no button held: picks the cursor and updates the hover frames of
    // notes. True when the canvas must be repainted.
    bool Hover(Point p);
    PointerShape Cursor() const { return cursor_; }

    // Left button down. Always asks for a repaint, since the selection may have changed.
    void Press(Point p, bool ctrl);
    // The pointer moved with the left button held; true when the canvas must be repainted.
    // Without a press first (the button went down elsewhere) nothing happens.
    bool Drag(Point p);
    // Left button up: ends whatever gesture runs. True when the canvas must be repainted.
    bool Release();
    bool InGesture() const { return gesture_ != Gesture::None; }

    bool RubberBandActive() const { return gesture_ == Gesture::RubberBand; }
    // The rubber band with its corners ordered.
    Rect RubberBand() const;

    // Moves the selection by one step of the arrow keys; returns how many items moved.
    int Nudge(int32_t dx, int32_t dy);

    // The top-most item that claims p, or none.
    DiagramObject *ItemAt(Point p) const;

private:
    enum class Gesture { None, RubberBand, EndDrag, BarDrag, Move };

    NorvaneDoc &doc_;
    DiagramEdits edits_;
    Gesture gesture_ = Gesture::None;
    PointerShape cursor_ = PointerShape::Arrow;
    Point lastPoint_;
    Point bandStart_;
    Point bandEnd_;
    // The relationship whose end, or the entity whose bar, is being dragged.
    int32_t dragItemId_ = -1;
};

} // namespace norvane
