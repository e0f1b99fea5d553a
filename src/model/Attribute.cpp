/*
 * Attributes come in two kinds. One owned by an entity has no area of its own and only follows its
 * owner's selection. One owned by a relationship is a free text that is laid out, hit, moved and
 * drawn by itself, and is joined to the owner's centre by a line. Loading and pasting read only
 * the owner's identifier into pendingOwnerId, and ResolveReferences or RelinkAfterPaste then turns
 * it into the owner pointer. The file and the clipboard store the same fields in different orders.
 */
#include "Attribute.h"

#include "Archive.h"
#include "ClipboardStream.h"
#include "DrawingTools.h"
#include "Entity.h"
#include "ItemDocument.h"
#include "Options.h"
#include "PasteMap.h"
#include "Relationship.h"
#include "platform/surface.h"

namespace norvane {

Attribute::Attribute(DiagramObject *owner_)
    : owner(owner_)
{
    // The counter is raised on the owner itself, so a fresh entity's first attribute is named
    // Attribute1 and the next Attribute2. Without an entity or relationship owner, the name stays
    // empty.
    int32_t number = 0;
    if (owner && owner->GetType() == ObjectType::Entity)
        number = ++static_cast<Entity *>(owner)->attributeCounter;
    else if (owner && owner->GetType() == ObjectType::Relationship)
        number = ++static_cast<Relationship *>(owner)->attributeCounter;
    if (number > 0)
        name = "Attribute" + std::to_string(number);
}

void Attribute::SetPrimaryKey(bool key)
{
    MarkModified();
    isPrimaryKey = key;
}

void Attribute::SetAllowNull(bool allow)
{
    MarkModified();
    allowNull = allow;
}

void Attribute::SetDataType(int32_t code)
{
    MarkModified();
    dataType = code;
}

void Attribute::SetElementType(int32_t code)
{
    MarkModified();
    elementType = code;
}

bool Attribute::IsRelationshipAttribute() const
{
    return owner && owner->GetType() == ObjectType::Relationship;
}

bool Attribute::IsEntityAttribute() const
{
    return owner && owner->GetType() == ObjectType::Entity;
}

void Attribute::Serialize(Archive &ar)
{
    // The two branches must handle the same fields in the same order, after the base fields.
    // Otherwise every later field in the file is misread.
    DiagramObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteFlag('N', allowNull);
        ar.WriteFlag('U', isPrimaryKey);
        ar.WriteInt(dataType);
        ar.WriteLine(name);
        ar.WriteInt(OwnerId());
        ar.WriteInt(elementType);
        ar.WriteLine(length);
        ar.WriteLine(width);
    } else {
        allowNull = ar.ReadFlag('N');
        isPrimaryKey = ar.ReadFlag('U');
        dataType = ar.ReadInt();
        name = ar.ReadLine();
        // Only the identifier can be read here, because the owner item may not exist yet.
        // ResolveReferences sets the pointer.
        pendingOwnerId = ar.ReadInt();
        elementType = ar.ReadInt();
        length = ar.ReadLine();
        width = ar.ReadLine();
        textRect = {x, y, x, y};
    }
}

void Attribute::ResolveReferences()
{
    // Turns the identifier read by Serialize into the owner pointer, looked up in the document
    // this attribute belongs to.
    owner = document->FindObject(pendingOwnerId);
}

void Attribute::SelectIfInside(const Rect &r)
{
    if (!AppOptions().ShowAttributes)
        return;
    // An entity attribute is selected together with its owner. The owner is tested first, and the
    // attribute follows whenever the owner ends up selected, including when it was already
    // selected before the band.
    if (IsEntityAttribute()) {
        owner->SelectIfInside(r);
        if (owner->IsSelected())
            selected = true;
    } else if (textRect.StrictlyInside(r)) {
        selected = true;
    }
}

bool Attribute::MoveBy(int32_t dx, int32_t dy)
{
    // Entity attributes move with their entity's box, so false tells the caller nothing moved
    // here.
    if (!IsRelationshipAttribute())
        return false;
    x = MovedCoordinate(x, dx);
    y = MovedCoordinate(y, dy);
    return true;
}

bool Attribute::HitTest(Point p) const
{
    return IsRelationshipAttribute() && AppOptions().ShowAttributes && textRect.Contains(p);
}

Point Attribute::GetCenter() const
{
    // An entity attribute has no position of its own, so the origin is returned.
    if (IsEntityAttribute())
        return {0, 0};
    return {x, y};
}

void Attribute::ExtendBounds(Rect &r) const
{
    if (IsRelationshipAttribute())
        r.Include(textRect.Inflated(5));
}

void Attribute::DrawConnectors(Surface &surface, const DrawingTools &)
{
    const Options &options = AppOptions();
    // The joining line needs both attributes and relationships to be shown.
    if (!IsRelationshipAttribute() || !options.ShowAttributes || !options.ShowRelationships)
        return;
    surface.SelectStock(StockObject::BlackPen);
    surface.MoveTo(owner->GetCenter());
    surface.LineTo({x, y});
}

void Attribute::Layout(Surface &surface, const DrawingTools &tools)
{
    if (!IsRelationshipAttribute() || !AppOptions().ShowAttributes)
        return;
    surface.SelectFont(tools.Font(0, AppOptions().PrintingFlag));
    textRect = CenteredTextRect(surface, name, {x, y});
}

Ink Attribute::ItemInk() const
{
    Ink ink;
    if (IsRelationshipAttribute() && AppOptions().ShowAttributes)
        ink.AddBox(textRect.Inflated(InkMargin));
    return ink;
}

Ink Attribute::ConnectorInk() const
{
    const Options &options = AppOptions();
    Ink ink;
    if (IsRelationshipAttribute() && options.ShowAttributes && options.ShowRelationships)
        ink.AddLine(owner->GetCenter(), {x, y}, 2);
    return ink;
}

void Attribute::Draw(Surface &surface, const DrawingTools &tools)
{
    // An export draws the text even while attributes are hidden. It uses fonts[0] directly instead
    // of the choice that depends on printing.
    if (!IsRelationshipAttribute() || (!AppOptions().ShowAttributes && !exporting))
        return;
    surface.SelectStock(StockObject::WhiteBrush);
    surface.SelectFont(exporting ? tools.fonts[0] : tools.Font(0, AppOptions().PrintingFlag));
    surface.SelectStock(StockObject::BlackPen);
    // Each drawing re-measures textRect, so hit tests and ink follow the last drawn text.
    textRect = DrawCenteredText(surface, name, {x, y});
    DrawSelectionMarks(surface, textRect);
}

void Attribute::DrawForExport(Surface &surface,
                              Rect &bounds,
                              bool connectorsPhase,
                              const DrawingTools &tools)
{
    if (!IsRelationshipAttribute())
        return;
    // In the connectors pass, the line is drawn only when the owning relationship is selected. The
    // text itself goes in the other pass.
    if (connectorsPhase) {
        if (owner->IsSelected()) {
            surface.SelectStock(StockObject::BlackPen);
            surface.MoveTo(owner->GetCenter());
            surface.LineTo({x, y});
        }
    } else {
        DrawItemForExport(surface, bounds, tools);
    }
}

int32_t Attribute::GetClipboardSize() const
{
    // The 32 fixed bytes are five integers (owner, two booleans, data type and element type) plus
    // three 4-byte text lengths. The writing block is sized exactly, so this must match
    // WriteClipboard, or PutInt throws.
    return DiagramObject::GetClipboardSize() + TextSize(name) + TextSize(length) + TextSize(width)
           + 32;
}

void Attribute::WriteClipboard(ClipboardStream &stream) const
{
    DiagramObject::WriteClipboard(stream);
    // This order must match ReadClipboard field for field.
    stream.PutInt(OwnerId());
    stream.PutBool(isPrimaryKey);
    stream.PutBool(allowNull);
    stream.PutInt(dataType);
    stream.PutText(name);
    stream.PutInt(elementType);
    stream.PutText(length);
    stream.PutText(width);
}

void Attribute::ReadClipboard(ClipboardStream &stream)
{
    DiagramObject::ReadClipboard(stream);
    // Kept as an identifier until RelinkAfterPaste looks it up in the paste map.
    pendingOwnerId = stream.GetInt();
    isPrimaryKey = stream.GetBool();
    allowNull = stream.GetBool();
    dataType = stream.GetInt();
    name = stream.GetText();
    elementType = stream.GetInt();
    length = stream.GetText();
    width = stream.GetText();
    textRect = {x, y, x, y};
}

void Attribute::RelinkAfterPaste(const PasteMap &map)
{
    // Only an entity or a relationship lists attributes; any other item named as the owner
    // leaves the attribute free.
    DiagramObject *found = map.Find(pendingOwnerId);
    const bool canOwn = found
                        && (found->GetType() == ObjectType::Entity
                            || found->GetType() == ObjectType::Relationship);
    owner = canOwn ? found : nullptr;
}

} // namespace norvane
