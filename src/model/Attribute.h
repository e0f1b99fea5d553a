#pragma once

#include "DiagramObject.h"

namespace norvane {

// An attribute of an entity (listed inside the entity's box) or of a relationship (a free
// text joined to the relationship's name by a line).
class Attribute : public DiagramObject
{
public:
    // With an owner, the attribute takes the owner's next default attribute name.
    explicit Attribute(DiagramObject *owner = nullptr);

    void Serialize(Archive &ar) override;
    void ResolveReferences() override;
    void SelectIfInside(const Rect &r) override;
    bool HitTest(Point p) const override;
    Point GetCenter() const override;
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
    ObjectType GetType() const override { return ObjectType::Attribute; }

    bool IsRelationshipAttribute() const;
    bool IsEntityAttribute() const;
    // Changes only through the document's edits, which keep the owner's list in step.
    DiagramObject *Owner() const { return owner; }

    // Each setter marks the document modified. A data type is kept as the code it was given,
    // also one outside the table (a file may carry it).
    bool IsPrimaryKey() const { return isPrimaryKey; }
    bool AllowsNull() const { return allowNull; }
    int32_t DataTypeCode() const { return dataType; }
    int32_t ElementType() const { return elementType; }
    void SetPrimaryKey(bool key);
    void SetAllowNull(bool allow);
    void SetDataType(int32_t code);
    void SetElementType(int32_t code);

    const std::string &Name() const { return name; }
    const std::string &Length() const { return length; }
    const std::string &Width() const { return width; }
    const Rect &TextRect() const { return textRect; }

protected:
    bool MoveBy(int32_t dx, int32_t dy) override;

private:
    friend class NorvaneDoc;
    friend class DiagramEdits;
    friend class Relationship;

    std::string name;
    std::string length;
    std::string width;
    // Until the first drawing, an empty rectangle at the name's centre.
    Rect textRect;
    int32_t pendingOwnerId = -1;

    DiagramObject *owner;
    bool isPrimaryKey = false;
    bool allowNull = false;
    int32_t dataType = 0;
    int32_t elementType = 0;

    int32_t OwnerId() const { return owner ? owner->Id() : -1; }
};

} // namespace norvane
