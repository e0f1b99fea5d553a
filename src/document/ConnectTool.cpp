/*
 * Runs the connect gesture over the document's items. Press records the source's identifier and
 * starts a line, Move drags the line's end, and Release finds the topmost item under the pointer
 * and passes both items to DiagramEdits::Connect. Cancel stops the gesture without making any
 * edit.
 */
#include "ConnectTool.h"

#include "NorvaneDoc.h"
#include "model/DrawingTools.h"
#include "platform/surface.h"

namespace norvane {

namespace {

DiagramObject *TopMostAt(const NorvaneDoc &doc, Point p)
{
    // The first hit in list order is the topmost item; it serves for hover and for the release
    // target, while Press keeps the last hit instead.
    for (const auto &item : doc.Objects()) {
        if (item->HitTest(p))
            return item.get();
    }
    return nullptr;
}

} // namespace

ConnectTool::ConnectTool(NorvaneDoc &doc)
    : doc_(doc)
    , edits_(doc)
{}

bool ConnectTool::Move(Point p)
{
    // Hover is updated on every move, whether or not a gesture is running.
    overItem_ = TopMostAt(doc_, p) != nullptr;
    if (!connecting_)
        return false;
    lineEnd_ = p;
    return true;
}

bool ConnectTool::Press(Point p)
{
    DiagramObject *source = nullptr;
    for (const auto &item : doc_.Objects()) {
        if (item->HitTest(p))
            source = item.get();
    }
    if (!source)
        return false;
    connecting_ = true;
    sourceId_ = source->Id();
    lineStart_ = lineEnd_ = p;
    return true;
}

ConnectTool::Outcome ConnectTool::Release(Point p)
{
    if (!connecting_)
        return Outcome::None;
    connecting_ = false;
    DiagramObject *target = TopMostAt(doc_, p);
    if (!target)
        return Outcome::Abandoned;
    // The source is looked up again by identifier because the document's items may have been
    // replaced since the press.
    edits_.Connect(doc_.FindObject(sourceId_), target);
    return Outcome::Connected;
}

bool ConnectTool::Cancel()
{
    const bool was = connecting_;
    connecting_ = false;
    return was;
}

void ConnectTool::DrawLine(Surface &surface, const DrawingTools &tools) const
{
    if (!connecting_)
        return;
    surface.SelectPen(tools.pens[1]);
    surface.MoveTo(lineStart_);
    surface.LineTo(lineEnd_);
}

} // namespace norvane
