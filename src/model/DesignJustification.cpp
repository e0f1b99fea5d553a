/*
 * A numbered circle on the diagram that is drawn, hit and selected only while ShowDJs is set. The
 * constructor takes its number from a program-wide counter, or from the document when one is
 * given, and builds its text from that number. Loading and pasting then overwrite the number with
 * the stored value. Drawing, layout and selection work on Circle(), and textRect is measured from
 * the number text.
 */
#include "DesignJustification.h"

#include "Archive.h"
#include "ClipboardStream.h"
#include "DrawingTools.h"
#include "ItemDocument.h"
#include "Options.h"
#include "platform/surface.h"

namespace norvane {

// A function-local static, so one counter is shared by every justification in every document and
// starts at 1 on first use.
int32_t &NextJustificationNumber()
{
    static int32_t next = 1;
    return next;
}

// The number is taken before the counter is raised: the first justification made without a
// document gets 1 and leaves the counter at 2.
DesignJustification::DesignJustification(ItemDocument *doc)
    : number(NextJustificationNumber())
{
    // Every justification loaded or pasted passes here too; the counter stops rather than
    // overflow in a long-running program.
    if (NextJustificationNumber() < INT32_MAX)
        ++NextJustificationNumber();
    // A document's number replaces the global one, but the global counter has still advanced.
    if (doc)
        number = doc->NextJustificationNumber();
    text = "Design Justification" + GetNumberText();
}

void DesignJustification::SetNumber(int32_t n)
{
    MarkModified();
    number = n;
}

void DesignJustification::Serialize(Archive &ar)
{
    DiagramObject::Serialize(ar);
    if (ar.IsStoring())
        ar.WriteInt(number);
    else
        number = ar.ReadInt();
}

void DesignJustification::SelectIfInside(const Rect &r)
{
    // While justifications are hidden, the rubber band never selects them.
    if (AppOptions().ShowDJs && Circle().StrictlyInside(r))
        selected = true;
}

bool DesignJustification::MoveBy(int32_t dx, int32_t dy)
{
    x = MovedCoordinate(x, dx);
    y = MovedCoordinate(y, dy);
    // Always true: a justification has no owner and moves freely.
    return true;
}

bool DesignJustification::HitTest(Point p) const
{
    return AppOptions().ShowDJs && EllipseContains(Circle(), p);
}

void DesignJustification::ExtendBounds(Rect &r) const
{
    r.Include(Circle());
}

void DesignJustification::Draw(Surface &surface, const DrawingTools &tools)
{
    if (!AppOptions().ShowDJs)
        return;
    surface.SelectStock(StockObject::WhiteBrush);
    surface.SelectStock(StockObject::BlackPen);
    surface.SelectFont(tools.Font(0, AppOptions().PrintingFlag));
    surface.Ellipse(Circle());
    // The measured rectangle is kept for ItemInk.
    textRect = DrawCenteredText(surface, GetNumberText(), {x, y});
    DrawSelectionMarks(surface, Circle());
}

void DesignJustification::Layout(Surface &surface, const DrawingTools &tools)
{
    if (!AppOptions().ShowDJs)
        return;
    surface.SelectFont(tools.Font(0, AppOptions().PrintingFlag));
    textRect = CenteredTextRect(surface, GetNumberText(), {x, y});
}

Ink DesignJustification::ItemInk() const
{
    Ink ink;
    if (AppOptions().ShowDJs) {
        ink.AddBox(Circle().Inflated(InkMargin));
        ink.AddBox(textRect.Inflated(InkMargin));
    }
    return ink;
}

void DesignJustification::DrawForExport(Surface &surface,
                                        Rect &bounds,
                                        bool connectorsPhase,
                                        const DrawingTools &tools)
{
    // A justification has no connectors, so it draws only in the item pass.
    if (!connectorsPhase)
        DrawItemForExport(surface, bounds, tools);
}

int32_t DesignJustification::GetClipboardSize() const
{
    // The 4 bytes are the number written by WriteClipboard. The two must agree, since the block is
    // sized exactly.
    return DiagramObject::GetClipboardSize() + 4;
}

void DesignJustification::WriteClipboard(ClipboardStream &stream) const
{
    DiagramObject::WriteClipboard(stream);
    stream.PutInt(number);
}

void DesignJustification::ReadClipboard(ClipboardStream &stream)
{
    DiagramObject::ReadClipboard(stream);
    // This replaces the number chosen in the constructor with the copied item's number.
    number = stream.GetInt();
}

} // namespace norvane
