/*
 * Carries out each named diagram change on the document's items and sends every change that takes
 * effect through Changed, which sets the document's modified flag. Helpers place new items at a
 * free spot and compare before assigning, so that setting a value that is already there leaves the
 * flag alone. Link changes touch both sides: an attribute's owner pointer and its owner's list, a
 * supertype and its subtype, a relationship end and its entity. A paste resolves references inside
 * the pasted group by the stored identifiers, and only then do the items take new identifiers and
 * join the document.
 */
#include "DiagramEdits.h"

#include "NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/ObjectId.h"
#include "model/PasteMap.h"
#include "model/VisibleArea.h"

#include <algorithm>

namespace norvane {

namespace {

// The item picks its spot in the visible area before the document takes ownership; the returned
// pointer is the one the document now holds.
template<typename T>
T *Place(NorvaneDoc &doc, std::unique_ptr<T> item, const VisibleArea &view)
{
    item->PlaceAtFreeSpot(view);
    return doc.Add(std::move(item));
}

// Whether the field took a new value: setting what is already there is no edit.
template<typename T>
bool Assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Only entities and relationships keep attribute lists. AttributesOf relies on this check having
// passed.
bool CanOwnAttributes(const DiagramObject &item)
{
    return item.GetType() == ObjectType::Entity || item.GetType() == ObjectType::Relationship;
}

} // namespace

// Precondition: owner is an entity or a relationship, because anything that is not an entity is
// cast to Relationship here.
std::vector<Attribute *> &DiagramEdits::AttributesOf(DiagramObject &owner)
{
    if (owner.GetType() == ObjectType::Entity)
        return static_cast<Entity &>(owner).attributes;
    return static_cast<Relationship &>(owner).attributes;
}

void DiagramEdits::Changed()
{
    doc_.SetModifiedFlag(true);
}

Entity *DiagramEdits::NewEntity(const VisibleArea &view)
{
    Entity *entity = Place(doc_, std::make_unique<Entity>(&doc_), view);
    Changed();
    return entity;
}

Relationship *DiagramEdits::NewRelationship(const VisibleArea &view)
{
    Relationship *relationship = Place(doc_, std::make_unique<Relationship>(&doc_), view);
    Changed();
    return relationship;
}

Label *DiagramEdits::NewLabel(const VisibleArea &view)
{
    Label *label = Place(doc_, std::make_unique<Label>(&doc_), view);
    Changed();
    return label;
}

DesignJustification *DiagramEdits::NewJustification(const VisibleArea &view)
{
    DesignJustification *justification
        = Place(doc_, std::make_unique<DesignJustification>(&doc_), view);
    Changed();
    return justification;
}

Attribute *DiagramEdits::NewAttribute(DiagramObject &owner, const VisibleArea &view)
{
    // An owner of another type gets no attribute, and the modified flag stays as it was.
    if (!CanOwnAttributes(owner))
        return nullptr;
    Attribute *attribute = Place(doc_, std::make_unique<Attribute>(&owner), view);
    AttributesOf(owner).push_back(attribute);
    // An entity's box grows with its attribute list, so fixed ends placed on the old box are
    // released to be placed again.
    if (owner.GetType() == ObjectType::Entity)
        ReleaseEnds(static_cast<Entity &>(owner));
    Changed();
    return attribute;
}

Relationship *DiagramEdits::Connect(DiagramObject *source, DiagramObject *target)
{
    // The flag is set before any check, so even a gesture that the rules refuse marks the document
    // modified.
    Changed();
    if (!source || !target || source == target)
        return nullptr;
    const ObjectType from = source->GetType();
    const ObjectType to = target->GetType();
    // Two entities make a relationship midway between their centres, with end 1 at the source and
    // end 2 at the target. For example, centres (100, 40) and (300, 80) put it at (200, 60).
    if (from == ObjectType::Entity && to == ObjectType::Entity) {
        auto relationship = std::make_unique<Relationship>(&doc_);
        const Point a = source->GetCenter();
        const Point b = target->GetCenter();
        // Halved as 64-bit sums, so that two entities far out on the plane meet in the middle.
        relationship->x = static_cast<int32_t>((int64_t{a.x} + b.x) / 2);
        relationship->y = static_cast<int32_t>((int64_t{a.y} + b.y) / 2);
        Relationship *added = doc_.Add(std::move(relationship));
        added->SetEnd1(static_cast<Entity *>(source));
        added->SetEnd2(static_cast<Entity *>(target));
        return added;
    }
    // Matches the two types in either order, so the gesture may start at either item.
    auto pair = [&](ObjectType first, ObjectType second) {
        return (from == first && to == second) || (from == second && to == first);
    };
    if (pair(ObjectType::Entity, ObjectType::Relationship)) {
        auto *entity = static_cast<Entity *>(from == ObjectType::Entity ? source : target);
        auto *relationship
            = static_cast<Relationship *>(from == ObjectType::Relationship ? source : target);
        // End 1 is filled first. When both ends are already taken, the entity is not attached.
        if (!relationship->End1().entity)
            relationship->SetEnd1(entity);
        else if (!relationship->End2().entity)
            relationship->SetEnd2(entity);
    } else if (pair(ObjectType::Attribute, ObjectType::Entity)
               || pair(ObjectType::Attribute, ObjectType::Relationship)) {
        // The attribute goes to whichever of the two items is not the attribute.
        auto *attribute = static_cast<Attribute *>(from == ObjectType::Attribute ? source : target);
        SetAttributeOwner(*attribute, from == ObjectType::Attribute ? *target : *source);
    }
    // Only the entity-to-entity case returns a relationship; every other outcome returns null.
    return nullptr;
}

void DiagramEdits::Delete(DiagramObject &item)
{
    doc_.DeleteObject(item.Id());
    Changed();
}

void DiagramEdits::DeleteSelected()
{
    // A selection of only the justification label deletes nothing.
    const size_t before = doc_.Objects().size();
    doc_.DeleteSelected();
    if (doc_.Objects().size() != before)
        Changed();
}

int DiagramEdits::MoveSelected(int32_t dx, int32_t dy)
{
    const int moved = doc_.MoveSelected(dx, dy);
    // The flag is set only when at least one item actually moved.
    if (moved > 0)
        Changed();
    return moved;
}

void DiagramEdits::MoveItem(DiagramObject &item, int32_t dx, int32_t dy)
{
    item.Move(dx, dy);
    Changed();
}

void DiagramEdits::PlaceItem(DiagramObject &item, Point p)
{
    // Each coordinate is clamped to the plane and compared on its own. The flag is set when either
    // coordinate changes.
    const bool movedX = Assign(item.x, ClampCoordinate(p.x));
    const bool movedY = Assign(item.y, ClampCoordinate(p.y));
    if (movedX || movedY)
        Changed();
}

void DiagramEdits::ResizeLabel(Label &label, LabelHandle handle, int32_t dx, int32_t dy)
{
    label.Resize(handle, dx, dy);
    Changed();
}

void DiagramEdits::MoveBar(Entity &entity, int32_t dy)
{
    // The entity decides whether its bar moves at all. Comparing BarY before and after keeps a
    // refused or zero move from setting the flag.
    const int32_t before = entity.BarY();
    // The horizontal offset is always 0, so the bar moves only vertically.
    entity.MoveBar(0, dy);
    if (entity.BarY() != before)
        Changed();
}

void DiagramEdits::DragEnd(Relationship &relationship, Point p)
{
    relationship.DragEnd(p);
    Changed();
}

void DiagramEdits::SetRelationshipEnd(Relationship &relationship, int which, Entity *entity)
{
    // Any other value of which leaves the relationship alone, but the flag is set either way.
    if (which == 1)
        relationship.SetEnd1(entity);
    else if (which == 2)
        relationship.SetEnd2(entity);
    Changed();
}

void DiagramEdits::SetEndMarks(Relationship &relationship,
                               int which,
                               Cardinality cardinality,
                               Participation participation)
{
    // Each half checks and flags on its own, so a call that changes neither mark leaves the flag
    // untouched.
    SetEndCardinality(relationship, which, cardinality);
    SetEndParticipation(relationship, which, participation);
}

void DiagramEdits::SetEndCardinality(Relationship &relationship, int which, Cardinality cardinality)
{
    // Ends are numbered 1 and 2. Another number, or the cardinality already stored, is no edit.
    // The end stores the mark as an int32_t, hence the cast in the comparison.
    if ((which != 1 && which != 2)
        || relationship.End(which).cardinality == static_cast<int32_t>(cardinality))
        return;
    relationship.SetCardinality(which, cardinality);
    Changed();
}

void DiagramEdits::SetEndParticipation(Relationship &relationship,
                                       int which,
                                       Participation participation)
{
    if ((which != 1 && which != 2)
        || relationship.End(which).participation == static_cast<int32_t>(participation))
        return;
    relationship.SetParticipation(which, participation);
    Changed();
}

void DiagramEdits::SetEndFixed(Relationship &relationship, int which, bool fixed)
{
    if ((which != 1 && which != 2) || relationship.End(which).fixed == fixed)
        return;
    relationship.SetFixed(which, fixed);
    Changed();
}

void DiagramEdits::ReleaseEnds(Entity &entity)
{
    bool changed = false;
    // Only fixed ends attached to this entity are released. A relationship with both ends on this
    // entity has both of them checked.
    for (Relationship *r : entity.Relationships()) {
        for (int which : {1, 2}) {
            if (r->End(which).entity == &entity && r->End(which).fixed) {
                r->SetFixed(which, false);
                changed = true;
            }
        }
    }
    if (changed)
        Changed();
}

void DiagramEdits::SetSupertype(Entity &entity, bool supertype)
{
    entity.SetSupertype(supertype);
    if (!supertype) {
        // Loops over a copy of the subtype list, because UnlinkSubtype removes entries from that
        // same list while the loop runs.
        for (Entity *sub : std::vector<Entity *>(entity.Subtypes()))
            UnlinkSubtype(entity, *sub);
    }
    Changed();
}

void DiagramEdits::SetDisjoint(Entity &entity, bool disjoint)
{
    if (entity.IsDisjoint() == disjoint)
        return;
    entity.SetDisjoint(disjoint);
    Changed();
}

void DiagramEdits::SetComplete(Entity &entity, bool complete)
{
    if (entity.IsComplete() == complete)
        return;
    entity.SetComplete(complete);
    Changed();
}

void DiagramEdits::RecomputeBar(Entity &entity)
{
    entity.RecomputeBar();
    Changed();
}

void DiagramEdits::LinkSubtype(Entity &supertype, Entity &subtype)
{
    // Refuses a self-link and a link that already exists, so a subtype is never listed twice; a
    // refusal sets no flag.
    if (&supertype == &subtype || supertype.HasSubtype(subtype.Id()))
        return;
    supertype.AdoptSubtype(&subtype);
    // Besides the document's flag, the supertype item itself is marked modified once the link is
    // made.
    supertype.MarkModified();
    Changed();
}

void DiagramEdits::UnlinkSubtype(Entity &supertype, Entity &subtype)
{
    // Both sides of the link are cut by identifier, the subtype's reference first.
    subtype.RemoveSupertype(supertype.Id());
    supertype.RemoveSubtype(subtype.Id());
    Changed();
}

void DiagramEdits::SetAttributeOwner(Attribute &attribute, DiagramObject &owner)
{
    // An owner that cannot hold attributes leaves the attribute where it was, and the flag is not
    // set.
    if (!CanOwnAttributes(owner))
        return;
    // The old owner is found through the attribute's own kind and drops it by identifier before
    // the pointer moves. An attribute of neither kind has no list to leave.
    if (attribute.IsEntityAttribute())
        static_cast<Entity *>(attribute.Owner())->RemoveAttribute(attribute.Id());
    else if (attribute.IsRelationshipAttribute())
        static_cast<Relationship *>(attribute.Owner())->RemoveAttribute(attribute.Id());
    // The owner pointer and the new owner's list are set together, so both sides of the link
    // agree; the attribute goes to the end of the list.
    attribute.owner = &owner;
    AttributesOf(owner).push_back(&attribute);
    Changed();
}

void DiagramEdits::SetName(DiagramObject &item, const std::string &name)
{
    bool changed = false;
    // Only entities, relationships and attributes have a name. Any other type keeps its fields
    // unchanged and sets no flag.
    switch (item.GetType()) {
    case ObjectType::Entity:
        changed = Assign(static_cast<Entity &>(item).name, name);
        break;
    case ObjectType::Relationship:
        changed = Assign(static_cast<Relationship &>(item).name, name);
        break;
    case ObjectType::Attribute:
        changed = Assign(static_cast<Attribute &>(item).name, name);
        break;
    default:
        break;
    }
    if (changed)
        Changed();
}

void DiagramEdits::SetText(DiagramObject &item, const std::string &text)
{
    if (Assign(item.text, text))
        Changed();
}

void DiagramEdits::SetEntityKind(Entity &entity, EntityKind kind)
{
    if (Assign(entity.kind, static_cast<int32_t>(kind)))
        Changed();
}

void DiagramEdits::SetRelationshipKind(Relationship &relationship, RelationshipKind kind)
{
    if (Assign(relationship.kind, static_cast<int32_t>(kind)))
        Changed();
}

void DiagramEdits::SetPrimaryKey(Attribute &attribute, bool key)
{
    if (Assign(attribute.isPrimaryKey, key))
        Changed();
}

void DiagramEdits::SetAllowNull(Attribute &attribute, bool allowNull)
{
    if (Assign(attribute.allowNull, allowNull))
        Changed();
}

void DiagramEdits::SetDataType(Attribute &attribute, DataType type)
{
    // The type code is written first, and the switch then reads the parameters of the new type
    // from that stored code. For example, a type with SizeParameters::Length empties the width and
    // sets the element type to 0 but keeps the length.
    bool changed = Assign(attribute.dataType, static_cast<int32_t>(type));
    // Assign stands on the left of ||, so each field is cleared even when changed is already true;
    // with the operands swapped, short-circuiting would skip the clearing.
    const auto empty = [&changed](std::string &size) { changed = Assign(size, {}) || changed; };
    const auto noElement = [&] { changed = Assign(attribute.elementType, 0) || changed; };
    switch (DataTypeParameters(attribute.DataTypeCode())) {
    case SizeParameters::None:
        empty(attribute.width);
        empty(attribute.length);
        noElement();
        break;
    case SizeParameters::Length:
        empty(attribute.width);
        noElement();
        break;
    case SizeParameters::WidthAndLength:
        noElement();
        break;
    case SizeParameters::LengthAndElementType:
        empty(attribute.width);
        break;
    }
    if (changed)
        Changed();
}

void DiagramEdits::SetLength(Attribute &attribute, const std::string &length)
{
    if (Assign(attribute.length, length))
        Changed();
}

void DiagramEdits::SetWidth(Attribute &attribute, const std::string &width)
{
    if (Assign(attribute.width, width))
        Changed();
}

void DiagramEdits::SetElementType(Attribute &attribute, DataType type)
{
    if (Assign(attribute.elementType, static_cast<int32_t>(type)))
        Changed();
}

void DiagramEdits::RenumberJustifications()
{
    // The flag is set whether or not any number changed.
    doc_.RenumberJustifications();
    Changed();
}

void DiagramEdits::RefreshJustificationLabel(const VisibleArea &view)
{
    // The current text of the justification label, or null when the document names no label (-1)
    // or no label has that identifier.
    const auto labelText = [this]() -> const std::string * {
        const int32_t id = doc_.JustificationLabelId();
        const Label *label = id == -1 ? nullptr : doc_.FindLabel(id);
        return label ? &label->Text() : nullptr;
    };
    const std::string *before = labelText();
    // With no label and no justification there is nothing to create or drop, so the flag is left
    // alone.
    if (!before && doc_.GetJustifications().empty())
        return;
    const int32_t idBefore = doc_.JustificationLabelId();
    const std::string textBefore = before ? *before : std::string();
    // The flag as it was before the label is rebuilt, so that a rebuild that changes nothing can
    // put it back.
    const bool wasModified = doc_.IsModified();
    doc_.EnsureJustificationLabel(view);
    const std::string *after = labelText();
    // Regenerating the same text is no edit.
    if (doc_.JustificationLabelId() == idBefore && after && *after == textBefore) {
        doc_.SetModifiedFlag(wasModified);
        return;
    }
    // A label that appeared, vanished, got another identifier or holds different text counts as an
    // edit.
    Changed();
}

void DiagramEdits::BringToFront(const DiagramObject &item)
{
    doc_.BringToFront(&item);
    Changed();
}

void DiagramEdits::SendToBack(const DiagramObject &item)
{
    doc_.SendToBack(&item);
    Changed();
}

bool DiagramEdits::SetId(DiagramObject &item, int32_t id)
{
    // The document decides whether the identifier is allowed. A refusal changes nothing and leaves
    // the flag.
    if (!doc_.Reidentify(item, id))
        return false;
    Changed();
    return true;
}

void DiagramEdits::PasteGroup(std::vector<PastedItem> items, const VisibleArea &view)
{
    // An empty paste leaves both the selection and the flag as they were.
    if (items.empty())
        return;
    // What was pasted is all that is selected afterwards.
    doc_.SelectAll(false);
    // Maps the stored payload identifiers to the pasted objects. The whole group is entered before
    // any relinking, so references to items later in the payload also resolve.
    PasteMap map;
    for (const PastedItem &pasted : items)
        map.Add(pasted.item->Id(), pasted.item.get());
    // References are resolved while the items still carry their stored identifiers; the new
    // identifiers are assigned only in the placement loop.
    for (const PastedItem &pasted : items)
        pasted.item->RelinkAfterPaste(map);
    // A payload not written by a copy may list an attribute under another owner than the one
    // the attribute names, or twice: only links that both sides agree on stay, once.
    for (const PastedItem &pasted : items) {
        DiagramObject &item = *pasted.item;
        if (item.GetType() != ObjectType::Entity && item.GetType() != ObjectType::Relationship)
            continue;
        std::vector<Attribute *> &list = AttributesOf(item);
        std::vector<Attribute *> kept;
        for (Attribute *attribute : list) {
            if (attribute->owner == &item
                && std::find(kept.begin(), kept.end(), attribute) == kept.end())
                kept.push_back(attribute);
        }
        list = std::move(kept);
    }
    // The other half of the agreement: an attribute whose owner no longer lists it loses its
    // owner, so neither side points to the other alone.
    for (const PastedItem &pasted : items) {
        if (pasted.item->GetType() != ObjectType::Attribute)
            continue;
        auto &attribute = static_cast<Attribute &>(*pasted.item);
        if (attribute.owner) {
            const std::vector<Attribute *> &list = AttributesOf(*attribute.owner);
            if (std::find(list.begin(), list.end(), &attribute) == list.end())
                attribute.owner = nullptr;
        }
    }

    // The group's top-left corner, leaving out entity attributes. For example, items at (120, 50)
    // and (300, 200) give (110, 40) after the margin, so with the visible corner at (0, 0) the
    // shift is (-110, -40) and the first item lands at (10, 10).
    int32_t minX = 9999999;
    int32_t minY = 9999999;
    bool justification = false;
    for (const PastedItem &pasted : items) {
        const DiagramObject &item = *pasted.item;
        if (item.GetType() == ObjectType::Attribute
            && static_cast<const Attribute &>(item).IsEntityAttribute())
            continue;
        minX = std::min(minX, item.x);
        minY = std::min(minY, item.y);
        justification = justification || item.GetType() == ObjectType::DesignJustification;
    }
    minX -= 10;
    minY -= 10;

    const Rect visible = view.VisibleDiagramRect();
    for (PastedItem &pasted : items) {
        DiagramObject &item = *pasted.item;
        // Each item its own: two records of a payload that carried one identifier must not
        // become two items sharing it.
        item.id = pasted.newId;
        RaiseNextObjectId(item.Id());
        item.selected = true;
        // Offsets and new positions are computed in 64 bits, so far-out coordinates cannot
        // overflow before they are clamped.
        const int64_t dx = int64_t{visible.left} - minX;
        const int64_t dy = int64_t{visible.top} - minY;
        const int64_t x = item.x + dx;
        const int64_t y = item.y + dy;
        // An end placed by the user stays where it was put relative to its entity, which moves
        // with the group.
        if (item.GetType() == ObjectType::Relationship) {
            auto &relationship = static_cast<Relationship &>(item);
            for (int which : {1, 2}) {
                RelationshipEnd &end = relationship.End(which);
                // The attach points shift by the same offset as the relationship and are clamped
                // the same way.
                end.attachX = ClampCoordinate(end.attachX + dx);
                end.attachY = ClampCoordinate(end.attachY + dy);
            }
        }
        // item still refers to the object, which the document now owns, so its position is written
        // after the Add.
        doc_.Add(std::move(pasted.item));
        item.x = ClampCoordinate(x);
        item.y = ClampCoordinate(y);
        item.MarkModified();
    }
    // The justification label is rebuilt only when a justification was among the pasted items.
    if (justification)
        doc_.EnsureJustificationLabel(view);
    Changed();
}

Label *DiagramEdits::PasteNote(const std::string &text, const VisibleArea &view)
{
    doc_.SelectAll(false);
    auto note = std::make_unique<Label>();
    note->text = text;
    const Rect visible = view.VisibleDiagramRect();
    // Placed at the visible top-left corner and clamped to the plane, with no 10-unit margin as a
    // group paste has.
    note->x = ClampCoordinate(visible.left);
    note->y = ClampCoordinate(visible.top);
    Label *added = doc_.Add(std::move(note));
    Changed();
    return added;
}

} // namespace norvane
