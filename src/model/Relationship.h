#pragma once

#include "DiagramObject.h"
#include "RelationshipEnd.h"

#include <vector>

namespace norvane {

class Attribute;
class Entity;

enum class RelationshipKind : int32_t { Regular = 0, Identifying = 1 };

// A binary relationship: its name at (x, y) and a line to the entity at each end, ending in
// crow's-foot notation.
class Relationship : public DiagramObject
{
public:
    // With a document, the relationship takes the next default name of that document.
    explicit Relationship(ItemDocument *doc = nullptr);

    void Serialize(Archive &ar) override;
    void ResolveReferences() override;
    void SelectIfInside(const Rect &r) override;
    bool HitTest(Point p) const override;
    Point GetCenter() const override { return {x, y}; }
    void ExtendBounds(Rect &r) const override;
    void DrawConnectors(Surface &surface, const DrawingTools &tools) override;
    void Draw(Surface &surface, const DrawingTools &tools) override;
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
    ObjectType GetType() const override { return ObjectType::Relationship; }

    void SetEnd1(Entity *e);
    void SetEnd2(Entity *e);
    void RemoveAttribute(int32_t attributeId);
    void EntityMoved(const Entity *e, int32_t dx, int32_t dy);
    int32_t HitTestEnds(Point p);
    void DragEnd(Point p);
    // The marks and placement of end 1 or 2 (other values change nothing).
    void SetCardinality(int which, Cardinality cardinality);
    void SetParticipation(int which, Participation participation);
    void SetFixed(int which, bool fixed);
    void SetAttachPoint(int which, Point attach, AttachSide side);
    bool IsOneToOne() const;
    bool IsOneToMany() const;

    // The ends and the attribute list change only through the document's edits, which keep
    // the entities' relationship lists and the attributes' owners in step.
    const RelationshipEnd &End(int which) const { return which == 1 ? end1 : end2; }
    const RelationshipEnd &End1() const { return end1; }
    const RelationshipEnd &End2() const { return end2; }
    const std::vector<Attribute *> &Attributes() const { return attributes; }
    RelationshipKind Kind() const { return static_cast<RelationshipKind>(kind); }
    // Marks the document modified.
    void SetKind(RelationshipKind k);

    const std::string &Name() const { return name; }
    const Rect &TextRect() const { return textRect; }
    int32_t GrabbedEnd() const { return grabbedEnd; }

protected:
    bool MoveBy(int32_t dx, int32_t dy) override;

private:
    friend class NorvaneDoc;
    friend class DiagramEdits;
    // Counts the default attribute names handed out.
    friend class Attribute;

    std::string name;
    // Until the first drawing, an empty rectangle at the name's centre.
    Rect textRect;
    int32_t grabbedEnd = 0;
    int32_t pendingEnd1Id = -1;
    int32_t pendingEnd2Id = -1;
    std::vector<int32_t> pendingAttributeIds;
    int32_t attributeCounter = 0;

    RelationshipEnd &End(int which) { return which == 1 ? end1 : end2; }

    RelationshipEnd end1;
    RelationshipEnd end2;
    std::vector<Attribute *> attributes;
    // As stored: a file may carry a value that is neither kind.
    int32_t kind = static_cast<int32_t>(RelationshipKind::Regular);

    void SetEnd(RelationshipEnd &end, Entity *e);
    void DrawEnd(Surface &surface, const DrawingTools &tools, RelationshipEnd &end, bool dashed);
    int32_t SelectedAttributeCount() const;
};

} // namespace norvane
