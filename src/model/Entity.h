#pragma once

#include "DiagramObject.h"

#include <vector>

namespace norvane {

class Attribute;
class Relationship;

enum class EntityKind : int32_t { Weak = 0, Regular = 1 };

// An entity type: a box with its name and its attribute list, optionally the supertype of a
// generalization hierarchy drawn as a bar beneath it.
class Entity : public DiagramObject
{
public:
    // With a document, the entity takes the next default name of that document.
    explicit Entity(ItemDocument *doc = nullptr);

    void Serialize(Archive &ar) override;
    void ResolveReferences() override;
    void SelectIfInside(const Rect &r) override;
    bool HitTest(Point p) const override;
    Point GetCenter() const override;
    void ExtendBounds(Rect &r) const override;
    void DrawConnectors(Surface &surface, const DrawingTools &tools) override;
    void Draw(Surface &surface, const DrawingTools &tools) override;
    void LayoutSize(Surface &surface, const DrawingTools &tools) override;
    void Layout(Surface &surface, const DrawingTools &tools) override;
    Ink ItemInk() const override;
    Ink ConnectorInk() const override;
    void DrawForExport(Surface &surface,
                       Rect &bounds,
                       bool connectorsPhase,
                       const DrawingTools &tools) override;
    int32_t GetClipboardSize() const override;
    void WriteClipboard(ClipboardStream &stream) const override;
    void ReadClipboard(ClipboardStream &stream) override;
    void RelinkAfterPaste(const PasteMap &map) override;
    ObjectType GetType() const override { return ObjectType::Entity; }

    void RemoveAttribute(int32_t attributeId);
    // Lists subtype as a direct subtype of this entity, and this entity as its supertype.
    void AdoptSubtype(Entity *subtype);
    void RemoveSupertype(int32_t entityId);
    void RemoveSubtype(int32_t entityId);
    bool HasSubtype(int32_t entityId) const;
    bool HasRelationship(int32_t relationshipId) const;
    void AddRelationship(Relationship *relationship);
    void RemoveRelationship(int32_t relationshipId);
    void SetSupertype(bool flag);
    void SetDisjoint(bool flag);
    void SetComplete(bool flag);
    bool HitTestBar(Point p) const;
    void MoveBar(int32_t dx, int32_t dy);
    // Puts the hierarchy bar at height y, within the plane.
    void PlaceBar(int32_t y);
    // The next drawing puts the bar 15 under the box as measured then.
    void RecomputeBar();

    // The hierarchy symbol changes only through the operations above, each of which marks the
    // document modified.
    bool IsSupertype() const { return isSupertype; }
    bool IsDisjoint() const { return isDisjoint; }
    bool IsComplete() const { return isComplete; }
    int32_t BarY() const { return barY; }
    bool RecomputesBar() const { return recomputeBar; }

    Rect Box() const { return {x, y, x + EntityWidth, y + height}; }
    EntityKind Kind() const { return static_cast<EntityKind>(kind); }
    // Marks the document modified.
    void SetKind(EntityKind k);

    // The links to other items change only through the document's edits, which keep both sides
    // of each in step.
    const std::vector<Attribute *> &Attributes() const { return attributes; }
    const std::vector<Entity *> &Supertypes() const { return supertypes; }
    const std::vector<Entity *> &Subtypes() const { return subtypes; }
    const std::vector<Relationship *> &Relationships() const { return relationships; }

    const std::string &Name() const { return name; }
    int32_t Height() const { return height; }
    int32_t BarLeft() const { return barLeft; }
    int32_t BarRight() const { return barRight; }

protected:
    bool MoveBy(int32_t dx, int32_t dy) override;

private:
    friend class NorvaneDoc;
    friend class DiagramEdits;
    // Counts the default attribute names handed out.
    friend class Attribute;

    std::string name;
    int32_t barLeft = 0;
    int32_t barRight = 0;
    int32_t height = 40;
    std::vector<int32_t> pendingAttributeIds;
    std::vector<int32_t> pendingSubtypeIds;
    int32_t attributeCounter = 0;

    std::vector<Attribute *> attributes;
    std::vector<Entity *> supertypes;
    std::vector<Entity *> subtypes;
    std::vector<Relationship *> relationships;
    // As stored: a file may carry a value that is neither kind.
    int32_t kind = static_cast<int32_t>(EntityKind::Regular);
    bool isSupertype = false;
    bool isDisjoint = false;
    bool isComplete = false;
    int32_t barY = 0;
    bool recomputeBar = false;

    bool DrawsHierarchy() const;
    void LayoutBar(Surface &surface, const DrawingTools &tools);
    void DrawHierarchy(Surface &surface, const DrawingTools &tools);
    struct ListMetrics
    {
        int32_t normalHeight = 0;
        int32_t keyHeight = 0;
        int32_t sum = 0;
    };
    ListMetrics MeasureAttributeList(Surface &surface, const DrawingTools &tools) const;
};

} // namespace norvane
