/*
 * Implements a relationship: a name centred at (x, y), two ends and a list of attributes. Each end
 * links to an entity and carries a cardinality, a participation and an attach point on one side of
 * that entity's box. Loading from a file or the clipboard keeps entity and attribute identifiers
 * in pending fields. ResolveReferences (through the document) or RelinkAfterPaste (through the
 * paste map) turns them into links and clears them. Layout places each unfixed end and sizes the
 * text rectangle that hit testing, selection, bounds and ink then use.
 */
#include "Relationship.h"

#include "Archive.h"
#include "Attribute.h"
#include "ClipboardStream.h"
#include "DashedLine.h"
#include "DrawingTools.h"
#include "EndNotation.h"
#include "Entity.h"
#include "ItemDocument.h"
#include "ListUtil.h"
#include "Options.h"
#include "PasteMap.h"
#include "platform/surface.h"

#include <algorithm>

namespace norvane {

namespace {

void StoreEnd(Archive &ar, const RelationshipEnd &end)
{
    // An end without an entity stores -1, which LoadEnd returns and ResolveReferences skips.
    ar.WriteInt(end.entity ? end.entity->Id() : -1);
    ar.WriteInt(end.cardinality);
    ar.WriteInt(end.participation);
    ar.WriteInt(end.attachX);
    ar.WriteInt(end.attachY);
    ar.WriteInt(end.side);
    ar.WriteFlag('F', end.fixed);
}

int32_t LoadEnd(Archive &ar, RelationshipEnd &end)
{
    const int32_t entityId = ar.ReadInt();
    end.cardinality = ar.ReadInt();
    end.participation = ar.ReadInt();
    end.attachX = ar.ReadCoordinate();
    end.attachY = ar.ReadCoordinate();
    end.side = ar.ReadInt();
    end.fixed = ar.ReadFlag('F');
    return entityId;
}

void WriteEnd(ClipboardStream &stream, const RelationshipEnd &end)
{
    // An unlinked end still writes seven fields (-1, five zeros and false), so ReadEnd stays
    // aligned with the record.
    if (end.entity) {
        stream.PutInt(end.entity->Id());
        stream.PutInt(end.cardinality);
        stream.PutInt(end.participation);
        stream.PutInt(end.attachX);
        stream.PutInt(end.attachY);
        stream.PutInt(end.side);
        stream.PutBool(end.fixed);
    } else {
        stream.PutInt(-1);
        for (int i = 0; i < 5; ++i)
            stream.PutInt(0);
        stream.PutBool(false);
    }
}

int32_t ReadEnd(ClipboardStream &stream, RelationshipEnd &end)
{
    const int32_t entityId = stream.GetInt();
    end.cardinality = stream.GetInt();
    end.participation = stream.GetInt();
    end.attachX = stream.GetCoordinate();
    end.attachY = stream.GetCoordinate();
    end.side = stream.GetInt();
    end.fixed = stream.GetBool();
    return entityId;
}

// The candidates of a box at the edge of the plane lie up to a box height beyond it; the end
// keeps to the plane like every stored position.
void PlaceEnd(RelationshipEnd &end, const AttachPoint &a)
{
    end.attachX = ClampCoordinate(a.point.x);
    end.attachY = ClampCoordinate(a.point.y);
    end.side = a.side;
}

Entity *PastedEntity(const PasteMap &map, int32_t storedId)
{
    // Only a pasted entity counts; an identifier that was not pasted, or that names another type,
    // gives null.
    DiagramObject *item = map.Find(storedId);
    return item && item->GetType() == ObjectType::Entity ? static_cast<Entity *>(item) : nullptr;
}

} // namespace

Relationship::Relationship(ItemDocument *doc)
{
    // Without a document the name stays empty and no relationship number is used up.
    if (doc)
        name = "Relationship" + std::to_string(doc->NextRelationshipNumber());
}

void Relationship::Serialize(Archive &ar)
{
    DiagramObject::Serialize(ar);
    if (ar.IsStoring()) {
        StoreEnd(ar, end1);
        StoreEnd(ar, end2);
        ar.WriteLine(name);
        ar.WriteInt(kind);
        ar.WriteInt(static_cast<int32_t>(attributes.size()));
        for (const Attribute *a : attributes)
            ar.WriteInt(a->Id());
    } else {
        pendingEnd1Id = LoadEnd(ar, end1);
        pendingEnd2Id = LoadEnd(ar, end2);
        name = ar.ReadLine();
        kind = ar.ReadInt();
        // The attribute identifiers wait for ResolveReferences, when every item of the file
        // exists.
        pendingAttributeIds.resize(static_cast<size_t>(ar.ReadCount(4)));
        for (int32_t &id_ : pendingAttributeIds)
            id_ = ar.ReadInt();
        // The text rectangle stays empty at the centre until the next Layout or Draw sizes it, so
        // the loaded item is not hit or selected before then.
        textRect = {x, y, x, y};
    }
}

void Relationship::ResolveReferences()
{
    // SetEnd1 also adds this relationship to the entity's list; an identifier that is not found
    // leaves the end unlinked, with its cardinality and participation cleared.
    if (pendingEnd1Id != -1)
        SetEnd1(document->FindEntity(pendingEnd1Id));
    if (pendingEnd2Id != -1)
        SetEnd2(document->FindEntity(pendingEnd2Id));
    for (int32_t attributeId : pendingAttributeIds) {
        // Identifiers with no matching attribute are dropped; each attribute found gets this
        // relationship as owner.
        if (Attribute *a = document->FindAttribute(attributeId)) {
            attributes.push_back(a);
            a->owner = this;
            a->MarkModified();
        }
    }
    // Clearing the pending state makes a second call add nothing.
    pendingEnd1Id = pendingEnd2Id = -1;
    pendingAttributeIds.clear();
    // The attribute counter restarts at the number of attributes linked.
    attributeCounter = static_cast<int32_t>(attributes.size());
}

void Relationship::SelectIfInside(const Rect &r)
{
    if (AppOptions().ShowRelationships && textRect.StrictlyInside(r))
        selected = true;
}

bool Relationship::MoveBy(int32_t dx, int32_t dy)
{
    x = MovedCoordinate(x, dx);
    y = MovedCoordinate(y, dy);
    // With group moves on, unselected attributes move by the same offset; selected ones are
    // skipped.
    if (AppOptions().GroupMove) {
        for (Attribute *a : attributes) {
            if (!a->selected)
                a->Move(dx, dy);
        }
    }
    return true;
}

bool Relationship::HitTest(Point p) const
{
    return AppOptions().ShowRelationships && textRect.Contains(p);
}

void Relationship::ExtendBounds(Rect &r) const
{
    r.Include(textRect.Inflated(5));
}

void Relationship::DrawEnd(Surface &surface,
                           const DrawingTools &tools,
                           RelationshipEnd &end,
                           bool dashed)
{
    // A regular relationship draws with the first tool pen, or with a dashed black line when
    // dashed; any other kind draws a solid black line.
    const bool regular = Kind() == RelationshipKind::Regular;
    if (regular && !dashed)
        surface.SelectPen(tools.pens[0]);
    else
        surface.SelectStock(StockObject::BlackPen);
    // An unfixed end is placed again on each draw, at the attach point FindAttachPoint gives for
    // the centre. Callers pass only ends that have an entity.
    if (!end.fixed)
        PlaceEnd(end, FindAttachPoint({x, y}, *end.entity));
    const Point attach{end.attachX, end.attachY};
    if (regular && dashed) {
        DashedLine line(surface, {5, 5});
        line.MoveTo({x, y});
        line.LineTo(attach);
    } else {
        surface.MoveTo({x, y});
        surface.LineTo(attach);
    }
    // The cardinality and participation marks go at the attach point, on the side stored with it.
    DrawEndNotation(surface, attach, end.side, end.cardinality, end.participation);
}

void Relationship::DrawConnectors(Surface &surface, const DrawingTools &tools)
{
    const Options &options = AppOptions();
    if (!options.ShowRelationships || !options.ShowEntities)
        return;
    for (RelationshipEnd *end : {&end1, &end2}) {
        // The printing flag is passed as dashed, so only printed regular relationships get dashed
        // lines.
        if (end->entity)
            DrawEnd(surface, tools, *end, options.PrintingFlag);
    }
}

void Relationship::Layout(Surface &surface, const DrawingTools &tools)
{
    const Options &options = AppOptions();
    if (!options.ShowRelationships)
        return;
    // Attach points are refreshed only while entities are shown; fixed ends keep theirs and move
    // through EntityMoved instead.
    if (options.ShowEntities) {
        for (RelationshipEnd *end : {&end1, &end2}) {
            if (end->entity && !end->fixed)
                PlaceEnd(*end, FindAttachPoint({x, y}, *end->entity));
        }
    }
    surface.SelectFont(tools.Font(0, options.PrintingFlag));
    // The rectangle sized here feeds HitTest, SelectIfInside, ExtendBounds and ItemInk.
    textRect = CenteredTextRect(surface, name, {x, y});
}

Ink Relationship::ItemInk() const
{
    Ink ink;
    if (AppOptions().ShowRelationships)
        ink.AddBox(textRect.Inflated(InkMargin));
    return ink;
}

Ink Relationship::ConnectorInk() const
{
    const Options &options = AppOptions();
    Ink ink;
    if (!options.ShowRelationships || !options.ShowEntities)
        return ink;
    for (const RelationshipEnd *end : {&end1, &end2}) {
        if (!end->entity)
            continue;
        // The line, and the marks within 17 units of the box.
        const Point attach{end->attachX, end->attachY};
        // Uses the attach points stored by the last Layout or draw.
        ink.AddLine({x, y}, attach, 2);
        // A 1-unit box at the attach point, inflated by 20, covers the end marks.
        ink.AddBox(Rect{attach.x, attach.y, attach.x + 1, attach.y + 1}.Inflated(20));
    }
    return ink;
}

void Relationship::Draw(Surface &surface, const DrawingTools &tools)
{
    // While exporting, the name is drawn even when relationships are hidden.
    if (!AppOptions().ShowRelationships && !exporting)
        return;
    surface.SelectStock(StockObject::WhiteBrush);
    surface.SelectFont(tools.Font(0, AppOptions().PrintingFlag));
    surface.SelectStock(StockObject::BlackPen);
    // Drawing replaces the text rectangle with the one actually drawn.
    textRect = DrawCenteredText(surface, name, {x, y});
    DrawSelectionMarks(surface, textRect);
}

void Relationship::DrawForExport(Surface &surface,
                                 Rect &bounds,
                                 bool connectorsPhase,
                                 const DrawingTools &tools)
{
    if (!connectorsPhase) {
        DrawItemForExport(surface, bounds, tools);
        return;
    }
    // The connector phase draws only the ends whose entity is selected, always solid; as in
    // DrawEnd, unfixed ends are placed again.
    for (RelationshipEnd *end : {&end1, &end2}) {
        if (end->entity && end->entity->IsSelected())
            DrawEnd(surface, tools, *end, false);
    }
}

int32_t Relationship::SelectedAttributeCount() const
{
    return static_cast<int32_t>(
        std::count_if(attributes.begin(), attributes.end(), [](auto *a) { return a->selected; }));
}

int32_t Relationship::GetClipboardSize() const
{
    // Attribute identifiers are counted only for selected attributes, because WriteClipboard
    // writes only those.
    return DiagramObject::GetClipboardSize() + TextSize(name) + 64 + 4
           + 4 * SelectedAttributeCount();
}

void Relationship::WriteClipboard(ClipboardStream &stream) const
{
    DiagramObject::WriteClipboard(stream);
    WriteEnd(stream, end1);
    WriteEnd(stream, end2);
    stream.PutText(name);
    stream.PutInt(kind);
    stream.PutInt(SelectedAttributeCount());
    // The count written above equals the number of identifiers that follow.
    for (const Attribute *a : attributes) {
        if (a->selected)
            stream.PutInt(a->Id());
    }
}

void Relationship::ReadClipboard(ClipboardStream &stream)
{
    DiagramObject::ReadClipboard(stream);
    pendingEnd1Id = ReadEnd(stream, end1);
    pendingEnd2Id = ReadEnd(stream, end2);
    name = stream.GetText();
    kind = stream.GetInt();
    // Held as stored identifiers until RelinkAfterPaste maps them to pasted items.
    pendingAttributeIds.resize(static_cast<size_t>(stream.GetCount(4)));
    for (int32_t &id_ : pendingAttributeIds)
        id_ = stream.GetInt();
    textRect = {x, y, x, y};
}

void Relationship::RelinkAfterPaste(const PasteMap &map)
{
    // An end whose entity was not pasted becomes unlinked, and SetEnd clears its cardinality and
    // participation.
    if (pendingEnd1Id != -1)
        SetEnd1(PastedEntity(map, pendingEnd1Id));
    if (pendingEnd2Id != -1)
        SetEnd2(PastedEntity(map, pendingEnd2Id));
    for (int32_t attributeId : pendingAttributeIds) {
        // Only pasted items of attribute type are listed; other identifiers are dropped.
        if (DiagramObject *item = map.Find(attributeId);
            item && item->GetType() == ObjectType::Attribute)
            attributes.push_back(static_cast<Attribute *>(item));
    }
    pendingEnd1Id = pendingEnd2Id = -1;
    pendingAttributeIds.clear();
}

void Relationship::SetEnd(RelationshipEnd &end, Entity *e)
{
    MarkModified();
    // Unregisters from the previous entity by this relationship's identifier before linking the
    // new one, keeping both sides in step.
    if (end.entity)
        end.entity->RemoveRelationship(Id());
    end.entity = e;
    if (!e) {
        // An unlinked end drops its cardinality and participation.
        end.cardinality = 0;
        end.participation = 0;
    } else {
        e->AddRelationship(this);
    }
}

void Relationship::SetEnd1(Entity *e)
{
    SetEnd(end1, e);
}

void Relationship::SetEnd2(Entity *e)
{
    SetEnd(end2, e);
}

void Relationship::RemoveAttribute(int32_t attributeId)
{
    // Marked modified even when no attribute has that identifier.
    MarkModified();
    RemoveFirstWithId(attributes, attributeId);
}

void Relationship::EntityMoved(const Entity *e, int32_t dx, int32_t dy)
{
    for (RelationshipEnd *end : {&end1, &end2}) {
        // Only fixed ends follow the entity here; unfixed ends are placed again by the next Layout
        // or draw.
        if (end->entity && end->entity->Id() == e->Id() && end->fixed) {
            end->attachX = MovedCoordinate(end->attachX, dx);
            end->attachY = MovedCoordinate(end->attachY, dy);
        }
    }
}

int32_t Relationship::HitTestEnds(Point p)
{
    auto hits = [p](const RelationshipEnd &end) {
        if (!end.entity)
            return false;
        const int32_t ax = end.attachX;
        const int32_t ay = end.attachY;
        Rect r;
        // Each side gives a strip 15 units long and 6 wide, starting at the attach point; an
        // unknown side is never hit.
        switch (static_cast<AttachSide>(end.side)) {
        case AttachSide::Left:
            r = {ax, ay - 3, ax + 15, ay + 3};
            break;
        case AttachSide::Top:
            r = {ax - 3, ay, ax + 3, ay + 15};
            break;
        case AttachSide::Right:
            r = {ax - 15, ay - 3, ax, ay + 3};
            break;
        case AttachSide::Bottom:
            r = {ax - 3, ay - 15, ax + 3, ay};
            break;
        default:
            return false;
        }
        return r.Contains(p);
    };
    // End 1 wins when both strips contain p, and 0 means no end. The result stays in grabbedEnd
    // for DragEnd.
    grabbedEnd = hits(end1) ? 1 : hits(end2) ? 2 : 0;
    return grabbedEnd;
}

void Relationship::DragEnd(Point p)
{
    if (grabbedEnd != 1 && grabbedEnd != 2)
        return;
    RelationshipEnd &end = End(grabbedEnd);
    if (!end.entity)
        return;
    MarkModified();
    // A dragged end becomes fixed at the attach point FindAttachPoint picks for the mouse
    // position, so later layouts leave it there.
    end.fixed = true;
    PlaceEnd(end, FindAttachPoint(p, *end.entity));
}

void Relationship::SetKind(RelationshipKind k)
{
    MarkModified();
    kind = static_cast<int32_t>(k);
}

void Relationship::SetCardinality(int which, Cardinality cardinality)
{
    // Only ends 1 and 2 exist; any other value is ignored without marking the document.
    if (which != 1 && which != 2)
        return;
    MarkModified();
    End(which).cardinality = static_cast<int32_t>(cardinality);
}

void Relationship::SetParticipation(int which, Participation participation)
{
    if (which != 1 && which != 2)
        return;
    MarkModified();
    End(which).participation = static_cast<int32_t>(participation);
}

void Relationship::SetFixed(int which, bool fixed)
{
    if (which != 1 && which != 2)
        return;
    MarkModified();
    End(which).fixed = fixed;
}

void Relationship::SetAttachPoint(int which, Point attach, AttachSide side)
{
    if (which != 1 && which != 2)
        return;
    MarkModified();
    // PlaceEnd clamps the point to the plane.
    PlaceEnd(End(which), {attach, static_cast<int32_t>(side)});
}

bool Relationship::IsOneToOne() const
{
    return end1.cardinality == static_cast<int32_t>(Cardinality::One)
           && end2.cardinality == static_cast<int32_t>(Cardinality::One);
}

bool Relationship::IsOneToMany() const
{
    constexpr auto one = static_cast<int32_t>(Cardinality::One);
    constexpr auto many = static_cast<int32_t>(Cardinality::Many);
    // Either order of the two ends counts as one-to-many.
    return (end1.cardinality == one && end2.cardinality == many)
           || (end1.cardinality == many && end2.cardinality == one);
}

} // namespace norvane
