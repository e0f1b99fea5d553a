/*
 * Draws an entity as a name box 30 high with an attribute list below it, key attributes first. For
 * a supertype, it also draws a bar joined by thick lines to its subtypes' centres. Loading and
 * pasting first collect attribute and subtype identifiers into pending lists. ResolveReferences
 * resolves them through the document, and RelinkAfterPaste through the paste map; either must run
 * before the lists are used. Draw and LayoutSize keep height up to date, and centre, bounds, hit
 * tests and the hierarchy all read it. Moves carry the bar and the connected relationships along.
 */
#include "Entity.h"

#include "Archive.h"
#include "Attribute.h"
#include "ClipboardStream.h"
#include "DrawingTools.h"
#include "ItemDocument.h"
#include "ListUtil.h"
#include "Options.h"
#include "PasteMap.h"
#include "Relationship.h"
#include "platform/surface.h"

#include <algorithm>

namespace norvane {

namespace {

// The box around a list of attributes `listHeight` high, under the name.
int32_t HeightFor(int32_t listHeight)
{
    // Example: three attributes 16 high make a list of 48 and a box of 89.
    return listHeight + 41;
}

} // namespace

Entity::Entity(ItemDocument *doc)
{
    // Without a document the name stays empty.
    if (doc)
        name = "Entity" + std::to_string(doc->NextEntityNumber());
}

void Entity::Serialize(Archive &ar)
{
    // Both branches must list the fields in the same order; attributes and subtypes go to file as
    // identifiers, and loading only collects them for ResolveReferences.
    DiagramObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteFlag('S', isSupertype);
        ar.WriteFlag('C', isComplete);
        ar.WriteFlag('D', isDisjoint);
        ar.WriteInt(height);
        ar.WriteInt(kind);
        ar.WriteLine(name);
        ar.WriteInt(static_cast<int32_t>(attributes.size()));
        for (const Attribute *a : attributes)
            ar.WriteInt(a->Id());
        ar.WriteInt(static_cast<int32_t>(subtypes.size()));
        for (const Entity *e : subtypes)
            ar.WriteInt(e->Id());
        ar.WriteInt(barY);
    } else {
        isSupertype = ar.ReadFlag('S');
        isComplete = ar.ReadFlag('C');
        isDisjoint = ar.ReadFlag('D');
        height = ar.ReadCoordinate();
        kind = ar.ReadInt();
        name = ar.ReadLine();
        pendingAttributeIds.resize(static_cast<size_t>(ar.ReadCount(4)));
        for (int32_t &id_ : pendingAttributeIds)
            id_ = ar.ReadInt();
        pendingSubtypeIds.resize(static_cast<size_t>(ar.ReadCount(4)));
        for (int32_t &id_ : pendingSubtypeIds)
            id_ = ar.ReadInt();
        barY = ar.ReadCoordinate();
    }
}

void Entity::AdoptSubtype(Entity *subtype)
{
    // Links both ways; only the subtype is marked modified.
    subtypes.push_back(subtype);
    subtype->supertypes.push_back(this);
    subtype->MarkModified();
}

void Entity::ResolveReferences()
{
    // Identifiers that match no item are dropped silently.
    for (int32_t attributeId : pendingAttributeIds) {
        if (Attribute *a = document->FindAttribute(attributeId))
            attributes.push_back(a);
    }
    for (int32_t subtypeId : pendingSubtypeIds) {
        if (Entity *e = document->FindEntity(subtypeId))
            AdoptSubtype(e);
    }
    pendingAttributeIds.clear();
    pendingSubtypeIds.clear();
    // The counter restarts at the number of attributes actually found.
    attributeCounter = static_cast<int32_t>(attributes.size());
}

void Entity::SelectIfInside(const Rect &r)
{
    // Only ever selects; an entity outside r keeps its current selection.
    if (AppOptions().ShowEntities && Box().StrictlyInside(r))
        selected = true;
}

bool Entity::MoveBy(int32_t dx, int32_t dy)
{
    // Fixed relationship ends follow by as much as the box really moved.
    const int32_t movedX = MovedCoordinate(x, dx) - x;
    // MovedCoordinate may give less than asked, so if x moves by 10 where dx was 50, each
    // relationship is told 10.
    const int32_t movedY = MovedCoordinate(y, dy) - y;
    x += movedX;
    y += movedY;
    // Only the bar's height is stored; its horizontal extent is recomputed from centres in
    // LayoutBar.
    barY = MovedCoordinate(barY, movedY);
    for (Relationship *r : relationships)
        r->EntityMoved(this, movedX, movedY);
    // Always true, so Move marks the document even when the box could not move.
    return true;
}

bool Entity::HitTest(Point p) const
{
    return AppOptions().ShowEntities && Box().Contains(p);
}

Point Entity::GetCenter() const
{
    // Uses the height left by the last Draw or LayoutSize.
    return {x + EntityWidth / 2, y + height / 2};
}

void Entity::ExtendBounds(Rect &r) const
{
    r.left = std::min(r.left, x);
    r.right = std::max(r.right, x + EntityWidth);
    // A supertype's bar may lie above or below the box, so both edges consider it.
    if (isSupertype) {
        r.bottom = std::max({r.bottom, y + height, barY});
        r.top = std::min({r.top, y, barY});
    } else {
        r.bottom = std::max(r.bottom, y + height);
        r.top = std::min(r.top, y);
    }
}

Entity::ListMetrics Entity::MeasureAttributeList(Surface &surface, const DrawingTools &tools) const
{
    // The box is measured with the screen fonts, also while printing.
    ListMetrics m;
    // Fonts 0 and 2 are picked directly, not through Font(), so printing does not change the box
    // size.
    surface.SelectFont(tools.fonts[0]);
    m.normalHeight = surface.TextHeight();
    surface.SelectFont(tools.fonts[2]);
    m.keyHeight = surface.TextHeight();
    // A damaged file can list one attribute any number of times.
    int64_t sum = 0;
    for (const Attribute *a : attributes)
        sum += a->IsPrimaryKey() ? m.keyHeight : m.normalHeight;
    // The 64-bit sum is clamped, so the list height stays a bounded coordinate offset.
    m.sum = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, CoordinateLimit - 100));
    return m;
}

void Entity::Draw(Surface &surface, const DrawingTools &tools)
{
    const Options &options = AppOptions();
    // Exporting draws even when entities are hidden.
    if (!options.ShowEntities && !exporting)
        return;
    const bool printing = options.PrintingFlag;
    surface.SelectStock(StockObject::BlackPen);
    surface.SelectStock(StockObject::WhiteBrush);
    // The name box is always 30 high; the bold name is centred in a rectangle inset by 5.
    surface.Rectangle({x, y, x + EntityWidth, y + 30});

    surface.SelectFont(tools.Font(1, printing));
    Rect nameRect{x + 5, y + 5, x + 85, y + 25};
    surface.DrawText(
        name, nameRect, TextFormat::SingleLine | TextFormat::Center | TextFormat::VCenter);

    if (!options.ShowAttributes) {
        // Height is a side effect of drawing; hit tests and layout read it afterwards.
        height = 30;
    } else {
        const ListMetrics m = MeasureAttributeList(surface, tools);
        const int32_t sum = m.sum;
        // Starts at y + 29 so the list frame overlaps the name box's bottom line.
        surface.Rectangle({x, y + 29, x + EntityWidth, y + 40 + sum});
        height = HeightFor(sum);
        // Metrics come from screen fonts while the text may use printing fonts; the clip keeps
        // names inside the frame.
        const Rect clip{x + 5, y + 34, x + 85, y + 35 + sum};
        int64_t ty = y + 35;
        surface.SelectFont(tools.Font(2, printing));
        // Keys are drawn first in the underlined font, then the rest in the normal font, each
        // advancing by its measured height.
        for (const Attribute *a : attributes) {
            if (a->IsPrimaryKey()) {
                surface.TextOutClipped({x + 5, SaturateToInt32(ty)}, clip, a->Name());
                ty += m.keyHeight;
            }
        }
        surface.SelectFont(tools.Font(0, printing));
        for (const Attribute *a : attributes) {
            if (!a->IsPrimaryKey()) {
                surface.TextOutClipped({x + 5, SaturateToInt32(ty)}, clip, a->Name());
                ty += m.normalHeight;
            }
        }
    }

    // A weak entity gets short diagonal strokes across its four corners, using the height just
    // set.
    if (Kind() == EntityKind::Weak) {
        const int32_t h = height;
        surface.SelectStock(StockObject::BlackPen);
        surface.MoveTo({x, y + 6});
        surface.LineTo({x + 6, y});
        surface.MoveTo({x + 83, y});
        surface.LineTo({x + 90, y + 7});
        surface.MoveTo({x + 1, y + h - 7});
        surface.LineTo({x + 7, y + h - 1});
        surface.MoveTo({x + 83, y + h - 2});
        surface.LineTo({x + 89, y + h - 8});
    }
    DrawSelectionMarks(surface, Box());
}

void Entity::LayoutSize(Surface &surface, const DrawingTools &tools)
{
    const Options &options = AppOptions();
    if (!options.ShowEntities)
        return;
    // Same height Draw would set; when entities are hidden, height is left as it was.
    height = options.ShowAttributes ? HeightFor(MeasureAttributeList(surface, tools).sum) : 30;
}

void Entity::Layout(Surface &surface, const DrawingTools &tools)
{
    if (DrawsHierarchy())
        LayoutBar(surface, tools);
}

Ink Entity::ItemInk() const
{
    Ink ink;
    // A hidden entity claims no pixels; otherwise its box widened by InkMargin.
    if (AppOptions().ShowEntities)
        ink.AddBox(Box().Inflated(InkMargin));
    return ink;
}

Ink Entity::ConnectorInk() const
{
    Ink ink;
    if (!DrawsHierarchy())
        return ink;
    // The wide lines from each subtype and from this entity to the bar, and the bar; the
    // triangle under the box; the letters under the bar.
    constexpr int32_t wideLineReach = 4;
    const Point c = GetCenter();
    for (const Entity *sub : subtypes) {
        const Point p = sub->GetCenter();
        ink.AddLine(p, {p.x, barY}, wideLineReach);
    }
    ink.AddLine({barLeft, barY}, {barRight, barY}, wideLineReach);
    ink.AddLine(c, {c.x, barY}, wideLineReach);
    const int32_t bottom = y + height;
    // The triangle under the box, then the area where the letters are drawn under the bar.
    ink.AddBox(Rect{c.x - 5, bottom, c.x + 6, bottom + 8}.Inflated(InkMargin));
    ink.AddBox(Rect{c.x - 40, barY, c.x + 41, barY + 40}.Inflated(InkMargin));
    return ink;
}

bool Entity::DrawsHierarchy() const
{
    const Options &options = AppOptions();
    // Shown for a supertype when hierarchies are on, and entities are shown or being exported.
    return (options.ShowEntities || exporting) && isSupertype && options.ShowGenHier;
}

void Entity::DrawConnectors(Surface &surface, const DrawingTools &tools)
{
    if (DrawsHierarchy())
        DrawHierarchy(surface, tools);
}

void Entity::LayoutBar(Surface &surface, const DrawingTools &tools)
{
    // A pending recompute puts the bar 56 units below the top plus the attribute list height.
    if (recomputeBar) {
        recomputeBar = false;
        barY = MovedCoordinate(y, MeasureAttributeList(surface, tools).sum + 56);
    }
    // The bar spans the centres of this entity and its subtypes; an export leaves out unselected
    // subtypes.
    barLeft = barRight = GetCenter().x;
    for (const Entity *sub : subtypes) {
        if (exporting && !sub->selected)
            continue;
        barLeft = std::min(barLeft, sub->GetCenter().x);
        barRight = std::max(barRight, sub->GetCenter().x);
    }
}

void Entity::DrawHierarchy(Surface &surface, const DrawingTools &tools)
{
    // Lays the bar out again so it matches the current positions of the subtypes.
    LayoutBar(surface, tools);
    surface.SelectPen(tools.pens[2]);
    const Point c = GetCenter();
    for (const Entity *sub : subtypes) {
        if (exporting && !sub->selected)
            continue;
        const Point p = sub->GetCenter();
        surface.MoveTo(p);
        surface.LineTo({p.x, barY});
    }
    surface.MoveTo({barLeft, barY});
    surface.LineTo({barRight, barY});
    surface.MoveTo(c);
    surface.LineTo({c.x, barY});

    surface.SelectStock(StockObject::BlackBrush);
    const int32_t bottom = y + height;
    // A filled triangle 10 wide and 7 high pointing up at the box's bottom centre.
    surface.Polygon({{c.x, bottom}, {c.x + 5, bottom + 7}, {c.x - 5, bottom + 7}});

    // D for disjoint, C for complete, both when both are set, and nothing otherwise.
    const char *letters = isDisjoint && isComplete ? "D,C"
                          : isDisjoint             ? "D"
                          : isComplete             ? "C"
                                                   : nullptr;
    if (letters) {
        surface.SelectFont(tools.Font(1, AppOptions().PrintingFlag));
        Rect r{0, 0, 1, 1};
        surface.DrawText(letters, r, TextFormat::CalcRect | TextFormat::SingleLine);
        // Centred on the entity's centre line, with its top half a text height below the bar.
        r = r.Offset(c.x - r.Width() / 2, barY + r.Height() / 2);
        surface.DrawText(
            letters, r, TextFormat::SingleLine | TextFormat::Center | TextFormat::NoClip);
    }
}

void Entity::DrawForExport(Surface &surface,
                           Rect &bounds,
                           bool connectorsPhase,
                           const DrawingTools &tools)
{
    // The connector phase leaves bounds unchanged; only the item phase extends them through
    // DrawItemForExport.
    if (connectorsPhase) {
        exporting = true;
        DrawConnectors(surface, tools);
        exporting = false;
    } else {
        DrawItemForExport(surface, bounds, tools);
    }
}

int32_t Entity::GetClipboardSize() const
{
    const auto selectedSubtypes
        = std::count_if(subtypes.begin(), subtypes.end(), [](auto *e) { return e->selected; });
    // Must stay in step with WriteClipboard; only selected subtypes are counted, matching what is
    // written.
    return DiagramObject::GetClipboardSize() + 4 * static_cast<int32_t>(attributes.size()) + 8
           + 4 * static_cast<int32_t>(selectedSubtypes) + TextSize(name) + 24;
}

void Entity::WriteClipboard(ClipboardStream &stream) const
{
    DiagramObject::WriteClipboard(stream);
    stream.PutInt(static_cast<int32_t>(attributes.size()));
    for (const Attribute *a : attributes)
        stream.PutInt(a->Id());
    const auto selectedSubtypes
        = std::count_if(subtypes.begin(), subtypes.end(), [](auto *e) { return e->selected; });
    stream.PutInt(static_cast<int32_t>(selectedSubtypes));
    // Only selected subtypes are written, since only they travel in the payload; all attributes
    // are written.
    for (const Entity *e : subtypes) {
        if (e->selected)
            stream.PutInt(e->Id());
    }
    stream.PutBool(isSupertype);
    stream.PutBool(isDisjoint);
    stream.PutBool(isComplete);
    stream.PutInt(kind);
    stream.PutText(name);
    stream.PutInt(barY);
}

void Entity::ReadClipboard(ClipboardStream &stream)
{
    // Reads in WriteClipboard's order; the identifiers wait for RelinkAfterPaste.
    DiagramObject::ReadClipboard(stream);
    pendingAttributeIds.resize(static_cast<size_t>(stream.GetCount(4)));
    for (int32_t &id_ : pendingAttributeIds)
        id_ = stream.GetInt();
    pendingSubtypeIds.resize(static_cast<size_t>(stream.GetCount(4)));
    for (int32_t &id_ : pendingSubtypeIds)
        id_ = stream.GetInt();
    isSupertype = stream.GetBool();
    isDisjoint = stream.GetBool();
    isComplete = stream.GetBool();
    kind = stream.GetInt();
    name = stream.GetText();
    barY = stream.GetCoordinate();
}

void Entity::RelinkAfterPaste(const PasteMap &map)
{
    for (int32_t attributeId : pendingAttributeIds) {
        // Only items in this paste count, and the type check rejects an identifier that maps to
        // another kind.
        if (DiagramObject *item = map.Find(attributeId);
            item && item->GetType() == ObjectType::Attribute)
            attributes.push_back(static_cast<Attribute *>(item));
    }
    // Each subtype once, and never the entity itself.
    for (int32_t subtypeId : pendingSubtypeIds) {
        DiagramObject *item = map.Find(subtypeId);
        if (item && item != this && item->GetType() == ObjectType::Entity
            && std::find(subtypes.begin(), subtypes.end(), item) == subtypes.end())
            AdoptSubtype(static_cast<Entity *>(item));
    }
    pendingAttributeIds.clear();
    pendingSubtypeIds.clear();
}

void Entity::RemoveAttribute(int32_t attributeId)
{
    // Each Remove call drops only the first entry carrying the identifier.
    MarkModified();
    RemoveFirstWithId(attributes, attributeId);
}

void Entity::RemoveSupertype(int32_t entityId)
{
    MarkModified();
    RemoveFirstWithId(supertypes, entityId);
}

void Entity::RemoveSubtype(int32_t entityId)
{
    MarkModified();
    RemoveFirstWithId(subtypes, entityId);
}

bool Entity::HasSubtype(int32_t entityId) const
{
    return ContainsId(subtypes, entityId);
}

bool Entity::HasRelationship(int32_t relationshipId) const
{
    return ContainsId(relationships, relationshipId);
}

void Entity::AddRelationship(Relationship *relationship)
{
    // By the relationship itself: while a file is being loaded, two relationships may still
    // share an identifier, and each must be listed to follow the entity.
    if (std::find(relationships.begin(), relationships.end(), relationship) == relationships.end())
        relationships.push_back(relationship);
}

void Entity::RemoveRelationship(int32_t relationshipId)
{
    // This is the one remover here that does not mark the document modified.
    RemoveFirstWithId(relationships, relationshipId);
}

void Entity::SetSupertype(bool flag)
{
    isSupertype = flag;
    MarkModified();
    // Turning the flag on puts the bar 15 below the box; turning it off leaves barY as it was.
    if (flag)
        barY = ClampCoordinate(int64_t{y} + height + 15);
}

void Entity::SetKind(EntityKind k)
{
    MarkModified();
    kind = static_cast<int32_t>(k);
}

void Entity::SetDisjoint(bool flag)
{
    MarkModified();
    isDisjoint = flag;
}

void Entity::SetComplete(bool flag)
{
    MarkModified();
    isComplete = flag;
}

void Entity::PlaceBar(int32_t y_)
{
    MarkModified();
    barY = ClampCoordinate(y_);
}

void Entity::RecomputeBar()
{
    MarkModified();
    // The new position is computed at the next LayoutBar, which needs a surface to measure.
    recomputeBar = true;
}

bool Entity::HitTestBar(Point p) const
{
    if (!isSupertype || !AppOptions().ShowGenHier)
        return false;
    // Uses the extent from the last LayoutBar, with 3 units of slack on every side.
    return Rect{barLeft - 3, barY - 3, barRight + 3, barY + 3}.Contains(p);
}

void Entity::MoveBar(int32_t, int32_t dy)
{
    if (!isSupertype || !AppOptions().ShowGenHier)
        return;
    const int32_t moved = MovedCoordinate(barY, dy);
    // Horizontal movement is ignored; a move clamped to nothing marks nothing.
    if (moved == barY)
        return;
    MarkModified();
    barY = moved;
}

} // namespace norvane
