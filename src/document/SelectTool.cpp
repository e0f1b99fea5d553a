/*
 * Turns pointer events into selection changes and edits of one document. Press chooses a gesture
 * from the top-most item under the pointer. Each Drag then applies it through edits_ by the
 * distance from lastPoint_, and Release ends it. Hover only picks the pointer shape. Every scan
 * walks the object list from its head, so the top-most item wins.
 */
#include "SelectTool.h"

#include "NorvaneDoc.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

#include <memory>

namespace norvane {

namespace {

// Edge handles get the resize shape of their axis and corners get a diagonal; Body and anything
// else fall back to Move.
PointerShape ShapeOfHandle(LabelHandle handle)
{
    switch (handle) {
    case LabelHandle::Top:
    case LabelHandle::Bottom:
        return PointerShape::SizeNS;
    case LabelHandle::Left:
    case LabelHandle::Right:
        return PointerShape::SizeWE;
    case LabelHandle::TopLeft:
    case LabelHandle::BottomRight:
        return PointerShape::SizeNWSE;
    case LabelHandle::TopRight:
    case LabelHandle::BottomLeft:
        return PointerShape::SizeNESW;
    default:
        return PointerShape::Move;
    }
}

bool IsResizeHandle(LabelHandle handle)
{
    return handle != LabelHandle::None && handle != LabelHandle::Body;
}

} // namespace

SelectTool::SelectTool(NorvaneDoc &doc)
    : doc_(doc)
    , edits_(doc)
{}

// Stops at the first item that claims the point: an entity bar, a relationship end, a label handle
// or the item's body. No hit leaves the arrow. Returns whether any label visited before the stop
// changed its hover state.
bool SelectTool::Hover(Point p)
{
    bool chosen = false;
    bool labelChanged = false;
    cursor_ = PointerShape::Arrow;
    for (const auto &item : doc_.Objects()) {
        switch (item->GetType()) {
        case ObjectType::Entity:
            if (static_cast<Entity &>(*item).HitTestBar(p)) {
                cursor_ = PointerShape::SizeNS;
                chosen = true;
            }
            break;
        case ObjectType::Relationship:
            if (static_cast<Relationship &>(*item).HitTestEnds(p) > 0) {
                cursor_ = PointerShape::Move;
                chosen = true;
            }
            break;
        case ObjectType::Label: {
            auto &label = static_cast<Label &>(*item);
            // The call comes before the || so that it runs on every visited label instead of being
            // skipped once one has changed.
            labelChanged = label.HitTestHandles(p) || labelChanged;
            if (label.Handle() != LabelHandle::None) {
                cursor_ = ShapeOfHandle(label.Handle());
                chosen = true;
            }
            break;
        }
        default:
            break;
        }
        if (!chosen && item->HitTest(p)) {
            cursor_ = PointerShape::Move;
            chosen = true;
        }
        // Notes further down keep their hover frame until the pointer leaves this item.
        if (chosen)
            break;
    }
    lastPoint_ = p;
    return labelChanged;
}

// Bars and relationship ends of an item are tested before its body, so pressing an end drags that
// end rather than moving the relationship.
void SelectTool::Press(Point p, bool ctrl)
{
    gesture_ = Gesture::None;
    dragItemId_ = -1;
    DiagramObject *hit = nullptr;
    for (const auto &item : doc_.Objects()) {
        if (item->GetType() == ObjectType::Relationship
            && static_cast<Relationship &>(*item).HitTestEnds(p) > 0) {
            gesture_ = Gesture::EndDrag;
        } else if (item->GetType() == ObjectType::Entity
                   && static_cast<Entity &>(*item).HitTestBar(p)) {
            gesture_ = Gesture::BarDrag;
        }
        if (gesture_ != Gesture::None) {
            // The identifier is kept instead of the pointer, so each Drag looks the item up again
            // and does nothing if it is gone.
            dragItemId_ = item->Id();
            hit = item.get();
            break;
        }
        if (item->HitTest(p)) {
            hit = item.get();
            break;
        }
    }
    // An empty spot clears the selection and starts a band of zero size at the press point.
    if (!hit) {
        doc_.SelectAll(false);
        gesture_ = Gesture::RubberBand;
        bandStart_ = bandEnd_ = p;
    } else if (hit->GetType() == ObjectType::Label
               && IsResizeHandle(static_cast<Label &>(*hit).Handle())) {
        // The drag that follows resizes this note alone.
        doc_.SelectAll(false);
        hit->SetSelected(true);
        gesture_ = Gesture::Move;
    } else {
        // Pressing an item that is already selected keeps the whole selection, so a Move drags all
        // of it.
        if (!hit->IsSelected()) {
            // Ctrl adds to the selection and never takes anything out of it.
            if (!ctrl)
                doc_.SelectAll(false);
            hit->SetSelected(true);
        }
        if (gesture_ == Gesture::None)
            gesture_ = Gesture::Move;
    }
    lastPoint_ = p;
}

bool SelectTool::Drag(Point p)
{
    // The difference is taken in 64 bits so that it cannot overflow before being narrowed to 32.
    const int32_t dx = SaturateToInt32(int64_t{p.x} - lastPoint_.x);
    const int32_t dy = SaturateToInt32(int64_t{p.y} - lastPoint_.y);
    bool repaint = false;
    switch (gesture_) {
    // Returns before lastPoint_ is updated, unlike the other cases.
    case Gesture::None:
        return false;
    case Gesture::RubberBand:
        bandEnd_ = p;
        repaint = true;
        break;
    case Gesture::EndDrag:
        if (Relationship *relationship = doc_.FindRelationship(dragItemId_)) {
            edits_.DragEnd(*relationship, p);
            repaint = true;
        }
        break;
    case Gesture::BarDrag:
        if (Entity *entity = doc_.FindEntity(dragItemId_)) {
            edits_.MoveBar(*entity, dy);
            repaint = true;
        }
        break;
    case Gesture::Move:
        repaint = edits_.MoveSelected(dx, dy) > 0;
        break;
    }
    // Updated even when the looked-up item is missing, so the next delta starts from here.
    lastPoint_ = p;
    return repaint;
}

bool SelectTool::Release()
{
    const bool band = gesture_ == Gesture::RubberBand;
    gesture_ = Gesture::None;
    dragItemId_ = -1;
    // The band selects only on release; Drag just widens it and asks for a repaint.
    if (band)
        doc_.SelectInRect(RubberBand());
    return band;
}

Rect SelectTool::RubberBand() const
{
    // Normalises the corners whatever the drag direction: start (50,10) and end (20,40) give 20,10
    // to 50,40.
    return {std::min(bandStart_.x, bandEnd_.x),
            std::min(bandStart_.y, bandEnd_.y),
            std::max(bandStart_.x, bandEnd_.x),
            std::max(bandStart_.y, bandEnd_.y)};
}

int SelectTool::Nudge(int32_t dx, int32_t dy)
{
    // Arrow-key moves go through the same path as dragging the selection and return how many items
    // moved.
    return edits_.MoveSelected(dx, dy);
}

DiagramObject *SelectTool::ItemAt(Point p) const
{
    // Tests bodies only, ignoring bars, relationship ends and label handles.
    for (const auto &item : doc_.Objects()) {
        if (item->HitTest(p))
            return item.get();
    }
    return nullptr;
}

} // namespace norvane
