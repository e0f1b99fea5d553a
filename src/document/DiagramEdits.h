#pragma once

#include "model/DataType.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"
#include "platform/geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norvane {

class Attribute;
class DesignJustification;
class DiagramObject;
class NorvaneDoc;
class VisibleArea;

// The named changes the user interface makes to a diagram. Each one keeps both sides of every
// link between items in step and marks the document modified, so that a view, an editor or a
// command never writes an item's fields itself and no change can be lost without the save
// question.
class DiagramEdits
{
public:
    explicit DiagramEdits(NorvaneDoc &doc)
        : doc_(doc)
    {}

    // New items with their default names, at the first free spot of the view's visible area.
    Entity *NewEntity(const VisibleArea &view);
    Relationship *NewRelationship(const VisibleArea &view);
    Label *NewLabel(const VisibleArea &view);
    DesignJustification *NewJustification(const VisibleArea &view);
    // Appended to the owner's attributes; an entity's relationship ends are placed anew, since
    // its box changes size.
    Attribute *NewAttribute(DiagramObject &owner, const VisibleArea &view);

    // The connection rules of a connect gesture from source to target: two entities make a new
    // relationship between them (returned), an entity fills the first free end of a
    // relationship, an attribute changes owner. A gesture that ends on an item counts as an
    // edit even when the rules do nothing.
    Relationship *Connect(DiagramObject *source, DiagramObject *target);

    // The item and whatever goes with it.
    void Delete(DiagramObject &item);
    void DeleteSelected();

    // Returns how many selected items were moved (dragging and the arrow keys).
    int MoveSelected(int32_t dx, int32_t dy);
    void MoveItem(DiagramObject &item, int32_t dx, int32_t dy);
    // Puts a new item at p (held to the plane) as a new item is put at its free spot: only the
    // item's own position changes, nothing that a move would carry along with it.
    void PlaceItem(DiagramObject &item, Point p);
    void ResizeLabel(Label &label, LabelHandle handle, int32_t dx, int32_t dy);
    // Vertical only; only a shown supertype's bar moves.
    void MoveBar(Entity &entity, int32_t dy);
    // The end grabbed by the relationship's last HitTestEnds snaps to the point nearest p and
    // becomes fixed.
    void DragEnd(Relationship &relationship, Point p);

    // which: 1 or 2. An end given no entity loses its cardinality and participation.
    void SetRelationshipEnd(Relationship &relationship, int which, Entity *entity);
    void SetEndMarks(Relationship &relationship,
                     int which,
                     Cardinality cardinality,
                     Participation participation);
    void SetEndCardinality(Relationship &relationship, int which, Cardinality cardinality);
    void SetEndParticipation(Relationship &relationship, int which, Participation participation);
    // A fixed end keeps its place and follows its entity; a free one is placed on drawing.
    void SetEndFixed(Relationship &relationship, int which, bool fixed);
    // Every end at the entity is placed automatically again.
    void ReleaseEnds(Entity &entity);

    // Making an entity no supertype takes away all its subtypes, in both directions.
    void SetSupertype(Entity &entity, bool supertype);
    void SetDisjoint(Entity &entity, bool disjoint);
    void SetComplete(Entity &entity, bool complete);
    // The bar is placed under the box again at the next drawing.
    void RecomputeBar(Entity &entity);
    void LinkSubtype(Entity &supertype, Entity &subtype);
    void UnlinkSubtype(Entity &supertype, Entity &subtype);

    // Out of the old owner's list, to the end of the new owner's (an entity or a relationship).
    void SetAttributeOwner(Attribute &attribute, DiagramObject &owner);

    // The name of an entity, a relationship or an attribute.
    void SetName(DiagramObject &item, const std::string &name);
    // The comment, note or justification text.
    void SetText(DiagramObject &item, const std::string &text);
    void SetEntityKind(Entity &entity, EntityKind kind);
    void SetRelationshipKind(Relationship &relationship, RelationshipKind kind);
    void SetPrimaryKey(Attribute &attribute, bool key);
    void SetAllowNull(Attribute &attribute, bool allowNull);
    // Size parameters the new type does not use are emptied.
    void SetDataType(Attribute &attribute, DataType type);
    void SetLength(Attribute &attribute, const std::string &length);
    void SetWidth(Attribute &attribute, const std::string &width);
    void SetElementType(Attribute &attribute, DataType type);
    // 1, 2, 3 ... in list order; the next new justification follows the last.
    void RenumberJustifications();
    // The justification label gathers the texts of all justifications: made at the top-left of
    // the visible area when there is none, dropped when no justification is left.
    void RefreshJustificationLabel(const VisibleArea &view);

    void BringToFront(const DiagramObject &item);
    void SendToBack(const DiagramObject &item);

    // Gives the item another identifier; lookups find it by the new one. Refuses -1 and an
    // identifier another item holds.
    bool SetId(DiagramObject &item, int32_t id);

    // An item read from a clipboard payload, still carrying the identifier stored there, and
    // the identifier it was given when it was made.
    struct PastedItem
    {
        std::unique_ptr<DiagramObject> item;
        int32_t newId;
    };
    // Adds the items of one paste, in payload order: their references are resolved among
    // themselves by the stored identifiers, each then takes its new identifier, is selected, and
    // the group keeps its layout with its top-left item 10 units inside the visible area's
    // top-left corner; nothing else stays selected. A justification among them brings the
    // justification label up to date.
    void PasteGroup(std::vector<PastedItem> items, const VisibleArea &view);
    // Text pasted from another program: a note at the visible area's top-left corner, with
    // the default size, not counted among the notes made by Insert, not selected, with nothing
    // else selected.
    Label *PasteNote(const std::string &text, const VisibleArea &view);

private:
    static std::vector<Attribute *> &AttributesOf(DiagramObject &owner);
    // The one place where an edit marks the document modified.
    void Changed();

    NorvaneDoc &doc_;
};

} // namespace norvane
