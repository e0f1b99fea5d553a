#pragma once

#include "model/DiagramObject.h"
#include "model/Label.h"

namespace norvane::test {

// Tests lay out their items through the items' own moves, as a drag would, so that whatever
// follows an item (fixed relationship ends, a supertype's bar, a relationship's attributes)
// follows here too. A label must not have a handle grabbed, or the move resizes it.
inline void MoveTo(DiagramObject &item, Point p)
{
    item.Move(p.x - item.X(), p.y - item.Y());
}

// Points the mouse at handle h of the label, which grabs it for the next move; None points
// away from the label.
inline void GrabHandle(Label &label, LabelHandle h)
{
    const Rect b = label.Box();
    const int32_t midX = b.left + b.Width() / 2;
    const int32_t midY = b.top + b.Height() / 2;
    Point p{b.left - 100, b.top - 100};
    switch (h) {
    case LabelHandle::None:
        break;
    case LabelHandle::Body:
        p = {midX, midY};
        break;
    case LabelHandle::Top:
        p = {midX, b.top};
        break;
    case LabelHandle::Right:
        p = {b.right, midY};
        break;
    case LabelHandle::Bottom:
        p = {midX, b.bottom};
        break;
    case LabelHandle::Left:
        p = {b.left, midY};
        break;
    case LabelHandle::TopLeft:
        p = {b.left, b.top};
        break;
    case LabelHandle::TopRight:
        p = {b.right, b.top};
        break;
    case LabelHandle::BottomRight:
        p = {b.right, b.bottom};
        break;
    case LabelHandle::BottomLeft:
        p = {b.left, b.bottom};
        break;
    }
    label.HitTestHandles(p);
}

// As a drag of the bottom-right handle would; neither side ends up below the label's minimum.
inline void SizeLabel(Label &label, int32_t width, int32_t height)
{
    label.Resize(LabelHandle::BottomRight, width - label.Width(), height - label.Height());
}

} // namespace norvane::test
