/*
 * Implements the diagram note, a box at (x, y) with a width and height, whose text wraps inside a
 * 10-unit inset. Draw, HitTest, SelectIfInside, ExtendBounds, ItemInk and HitTestHandles all skip
 * the justification label, and most of them also skip labels while the options hide labels.
 * HitTestHandles records which edge, corner or body lies under the mouse. MoveBy then either moves
 * the whole note or resizes it through Resize, whose edge helpers keep each side at least 10 units
 * long.
 */
#include "Label.h"

#include "Archive.h"
#include "ClipboardStream.h"
#include "DrawingTools.h"
#include "ItemDocument.h"
#include "Options.h"
#include "platform/surface.h"

#include <algorithm>
#include <utility>

namespace norvane {

namespace {
constexpr int32_t MinimumSize = 10;
}

Label::Label(ItemDocument *doc)
{
    if (doc)
        text = "Diagram Note " + std::to_string(doc->NextLabelNumber());
}

bool Label::IsJustificationLabel() const
{
    // An Id of -1 never counts, even if the document reports -1; without a document no label is
    // the justification label.
    return document && Id() != -1 && document->JustificationLabelId() == Id();
}

void Label::Serialize(Archive &ar)
{
    // The text is swapped out only for the write and then restored, so the label keeps its current
    // text in memory.
    if (ar.IsStoring() && IsJustificationLabel()) {
        // Its text is generated from the justifications and rebuilt after loading.
        std::string generated;
        std::swap(generated, text);
        DiagramObject::Serialize(ar);
        std::swap(generated, text);
    } else {
        DiagramObject::Serialize(ar);
    }
    if (ar.IsStoring()) {
        ar.WriteInt(height);
        ar.WriteInt(width);
    } else {
        // Height is read before width, matching the store order above; the clipboard uses the
        // opposite order.
        height = ar.ReadCoordinate();
        width = ar.ReadCoordinate();
    }
}

void Label::SelectIfInside(const Rect &r)
{
    // Only a label lying strictly inside the band is selected; nothing here deselects.
    if (AppOptions().ShowLabels && !IsJustificationLabel() && Box().StrictlyInside(r))
        selected = true;
}

bool Label::MoveBy(int32_t dx, int32_t dy)
{
    const auto handle = Handle();
    // None and Body both move the whole label, while a grabbed edge or corner resizes it; either
    // way the move is reported as made.
    if (handle == LabelHandle::None || handle == LabelHandle::Body) {
        x = MovedCoordinate(x, dx);
        y = MovedCoordinate(y, dy);
    } else {
        Resize(handle, dx, dy);
    }
    return true;
}

namespace {

// The low edge (left or top) of the span pos .. pos + size moves by d; the high edge stays. The
// edge stops where the span would leave the plane or outgrow the coordinate limit, and a move
// that would leave the span shorter than the minimum is not made.
void MoveLowEdge(int32_t &pos, int32_t &size, int32_t d)
{
    const int64_t high = int64_t{pos} + size;
    // The lower clamp bound keeps the new size, high - low, at most CoordinateLimit and keeps the
    // edge inside the plane.
    const int64_t low
        = std::clamp<int64_t>(int64_t{pos} + d,
                              std::max<int64_t>(-CoordinateLimit, high - CoordinateLimit),
                              CoordinateLimit);
    // Example: pos 100, size 50, d 45 gives low 145 and a size of 5, below 10, so nothing changes;
    // d 30 gives pos 130 and size 20.
    if (high - low >= MinimumSize) {
        pos = static_cast<int32_t>(low);
        size = static_cast<int32_t>(high - low);
    }
}

void MoveHighEdge(int32_t &size, int32_t d)
{
    // Only the size changes, capped at CoordinateLimit; a result under 10 keeps the old size, so
    // size 15 with d -8 stays 15.
    const int64_t moved = std::min<int64_t>(int64_t{size} + d, CoordinateLimit);
    if (moved >= MinimumSize)
        size = static_cast<int32_t>(moved);
}

} // namespace

void Label::Resize(LabelHandle h, int32_t dx, int32_t dy)
{
    // Marked modified even when the size limits leave every edge where it was.
    MarkModified();
    // A corner handle matches two of these tests, so it moves one horizontal and one vertical
    // edge.
    if (h == LabelHandle::Left || h == LabelHandle::TopLeft || h == LabelHandle::BottomLeft)
        MoveLowEdge(x, width, dx);
    if (h == LabelHandle::Top || h == LabelHandle::TopLeft || h == LabelHandle::TopRight)
        MoveLowEdge(y, height, dy);
    if (h == LabelHandle::Right || h == LabelHandle::TopRight || h == LabelHandle::BottomRight)
        MoveHighEdge(width, dx);
    if (h == LabelHandle::Bottom || h == LabelHandle::BottomRight || h == LabelHandle::BottomLeft)
        MoveHighEdge(height, dy);
}

bool Label::HitTest(Point p) const
{
    // Three units of slack match the handle strips of HitTestHandles, which reach 3 units outside
    // the box.
    return AppOptions().ShowLabels && !IsJustificationLabel() && Box().Inflated(3).Contains(p);
}

void Label::ExtendBounds(Rect &r) const
{
    if (!IsJustificationLabel())
        r.Include(Box());
}

void Label::Draw(Surface &surface, const DrawingTools &tools)
{
    if (!AppOptions().ShowLabels || IsJustificationLabel())
        return;
    surface.SelectStock(StockObject::BlackPen);
    surface.SelectStock(StockObject::WhiteBrush);
    surface.SelectFont(tools.Font(0, AppOptions().PrintingFlag));
    // The outline appears only while hovered or selected.
    if (hover || selected)
        surface.Rectangle(Box());
    DrawSelectionMarks(surface, Box());
    // Text wraps in a rectangle inset 10 units on every side.
    Rect inner = Box().Inflated(-10);
    surface.DrawText(text, inner, TextFormat::WordBreak | TextFormat::ExpandTabs);
}

Ink Label::ItemInk() const
{
    Ink ink;
    if (AppOptions().ShowLabels && !IsJustificationLabel())
        ink.AddBox(Box().Inflated(InkMargin));
    return ink;
}

void Label::DrawForExport(Surface &surface,
                          Rect &bounds,
                          bool connectorsPhase,
                          const DrawingTools &tools)
{
    // Labels have no connectors, so the connector phase draws nothing.
    if (!connectorsPhase)
        DrawItemForExport(surface, bounds, tools);
}

int32_t Label::GetClipboardSize() const
{
    // Adds room for the two ints that WriteClipboard writes after the common fields.
    return DiagramObject::GetClipboardSize() + 8;
}

void Label::WriteClipboard(ClipboardStream &stream) const
{
    DiagramObject::WriteClipboard(stream);
    stream.PutInt(width);
    stream.PutInt(height);
}

void Label::ReadClipboard(ClipboardStream &stream)
{
    DiagramObject::ReadClipboard(stream);
    width = stream.GetCoordinate();
    height = stream.GetCoordinate();
}

bool Label::HitTestHandles(Point p)
{
    if (!AppOptions().ShowLabels || IsJustificationLabel())
        return false;
    const int32_t r = x + width;
    const int32_t b = y + height;
    LabelHandle handle = LabelHandle::None;
    // Each strip reaches 3 units to either side of its edge. The top and bottom tests run first,
    // so the side tests can turn them into corners. Example: p = (x, y) hits the top strip, then
    // the left one, giving TopLeft.
    if (Rect{x - 3, y - 3, r + 3, y + 3}.Contains(p))
        handle = LabelHandle::Top;
    if (Rect{x - 3, b - 3, r + 3, b + 3}.Contains(p))
        handle = LabelHandle::Bottom;
    if (Rect{x - 3, y - 3, x + 3, b + 3}.Contains(p)) {
        handle = handle == LabelHandle::Top      ? LabelHandle::TopLeft
                 : handle == LabelHandle::Bottom ? LabelHandle::BottomLeft
                                                 : LabelHandle::Left;
    }
    if (Rect{r - 3, y - 3, r + 3, b + 3}.Contains(p)) {
        handle = handle == LabelHandle::Top      ? LabelHandle::TopRight
                 : handle == LabelHandle::Bottom ? LabelHandle::BottomRight
                                                 : LabelHandle::Right;
    }
    // Body applies only when no edge strip matched and p lies inside the box proper.
    if (handle == LabelHandle::None && Box().Contains(p))
        handle = LabelHandle::Body;
    // The grabbed handle is recorded on every call, even when the result is false.
    grabbedHandle = static_cast<int32_t>(handle);
    const bool over = handle != LabelHandle::None;
    // The result reports only a change of hover, not a change of handle.
    if (over == hover)
        return false;
    hover = over;
    return true;
}

} // namespace norvane
