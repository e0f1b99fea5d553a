/*
 * Gives every diagram item its shared behaviour: an identifier from the program-wide counter, the
 * common fields of files and clipboard payloads, and modification marking through the owning
 * document. Storing writes the type code ahead of the common fields, and loading starts after it,
 * so subclasses call the base first and append their own fields in one fixed order.
 * PlaceAtFreeSpot scans the visible area row by row for an empty spot. The export and drawing
 * helpers at the end are shared by the subclasses' Draw methods.
 */
#include "DiagramObject.h"

#include "Archive.h"
#include "ClipboardStream.h"
#include "ItemDocument.h"
#include "ObjectId.h"
#include "VisibleArea.h"
#include "platform/surface.h"

#include <algorithm>

namespace norvane {

namespace {

// Horizontal step between tried spots: the item's width plus a gap of 10. For example, a
// justification steps 2 * 12 + 10 = 34 units.
int32_t FreeSpotStep(ObjectType type)
{
    switch (type) {
    case ObjectType::Entity:
        return EntityWidth + 10;
    case ObjectType::Label:
        return DefaultLabelWidth + 10;
    case ObjectType::DesignJustification:
        return 2 * JustificationRadius + 10;
    default:
        return 100;
    }
}

} // namespace

DiagramObject::DiagramObject()
    : id(TakeObjectId())
{}

void DiagramObject::Serialize(Archive &ar)
{
    // The three branches must stay in one order; loading skips the type code the document already
    // read.
    if (ar.IsStoring()) {
        ar.WriteInt(static_cast<int32_t>(GetType()));
        ar.WriteInt(x);
        ar.WriteInt(y);
        ar.WriteInt(id);
        ar.WriteLine(text);
    } else {
        x = ar.ReadCoordinate();
        y = ar.ReadCoordinate();
        id = ar.ReadInt();
        // Unlike pasting, loading passes the stored identifier to the counter, because a loaded
        // item keeps it.
        RaiseNextObjectId(id);
        text = ar.ReadLine();
    }
}

int32_t DiagramObject::GetClipboardSize() const
{
    // Must match what WriteClipboard puts out; the text adds one per byte of the string.
    return 20 + TextSize(text);
}

void DiagramObject::WriteClipboard(ClipboardStream &stream) const
{
    // ReadClipboard expects these fields in this order once the paster has taken the type code.
    stream.PutInt(static_cast<int32_t>(GetType()));
    stream.PutInt(id);
    stream.PutInt(x);
    stream.PutInt(y);
    stream.PutText(text);
}

// The stored identifier only links the pasted items among themselves until each takes the new
// identifier it was made with; it must not move the counter, or a payload carrying the largest
// identifier would leave every later item sharing it.
void DiagramObject::ReadClipboard(ClipboardStream &stream)
{
    id = stream.GetInt();
    x = stream.GetCoordinate();
    y = stream.GetCoordinate();
    text = stream.GetText();
}

void DiagramObject::RelinkAfterPaste(const PasteMap &) {}

ObjectType DiagramObject::GetType() const
{
    return ObjectType::DiagramObject;
}

void DiagramObject::MarkModified()
{
    // An item not yet adopted by a document marks nothing.
    if (document)
        document->SetModifiedFlag(true);
}

void DiagramObject::Move(int32_t dx, int32_t dy)
{
    // Nothing is marked when MoveBy reports that the item did not move by itself.
    if (MoveBy(dx, dy))
        MarkModified();
}

void DiagramObject::PlaceAtFreeSpot(const VisibleArea &view)
{
    // Example: with a visible area from 0 to 500 across, the tried spots run from 25 to 475; an
    // entity tries x = 25, 125, 225, 325, 425, then wraps to 25 on the row 60 lower.
    const Rect area = view.VisibleDiagramRect().Inflated(-25);
    const int32_t step = FreeSpotStep(GetType());
    const int32_t left = ClampCoordinate(area.left);
    const int32_t right = ClampCoordinate(area.right);
    int32_t cx = left;
    int32_t cy = ClampCoordinate(area.top);
    // Rows go on below the visible area until the edge of the plane, where they stop.
    while (view.Document().HasItemAt(cx, cy, this)) {
        cx = MovedCoordinate(cx, step);
        // The second test wraps a row that stepping can carry no further.
        if (cx > right || cx == CoordinateLimit) {
            cx = left;
            // On the last possible row the loop gives up, and the item takes the left spot of that
            // row even if it is occupied.
            if (cy == CoordinateLimit)
                break;
            cy = MovedCoordinate(cy, 60);
        }
    }
    MarkModified();
    x = cx;
    y = cy;
}

void DiagramObject::DrawItemForExport(Surface &surface, Rect &bounds, const DrawingTools &tools)
{
    // The flag is raised only around Draw, so DrawSelectionMarks and similar checks see it; bounds
    // come from ExtendBounds afterwards.
    exporting = true;
    Draw(surface, tools);
    exporting = false;
    ExtendBounds(bounds);
}

void DiagramObject::DrawSelectionMarks(Surface &surface, const Rect &box) const
{
    // Unselected items and exported pictures get no marks.
    if (!selected || exporting)
        return;
    surface.SelectStock(StockObject::BlackBrush);
    const Point corners[] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    for (const Point &c : corners)
        surface.Ellipse(Rect{c.x, c.y, c.x, c.y}.Inflated(SelectionMarkRadius));
}

Rect DiagramObject::CenteredTextRect(Surface &surface, std::string_view s, Point anchor)
{
    Rect r{0, 0, 1, 1};
    // CalcRect only measures into r; for a 40 by 16 text at anchor (100, 50), r becomes {0, 0, 40,
    // 16} and is offset to {80, 42, 120, 58}.
    surface.DrawText(s, r, TextFormat::CalcRect | TextFormat::SingleLine);
    return r.Offset(anchor.x - r.Width() / 2, anchor.y - r.Height() / 2);
}

Rect DiagramObject::DrawCenteredText(Surface &surface, std::string_view s, Point anchor)
{
    Rect r = CenteredTextRect(surface, s, anchor);
    // NoClip keeps a long text whole, reaching outside the measured rectangle if needed.
    surface.DrawText(s, r, TextFormat::SingleLine | TextFormat::NoClip | TextFormat::Left);
    return r;
}

} // namespace norvane
